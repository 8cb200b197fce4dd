// The gallery page of the overtime bookings list: an account's bookings of two years grouped by year, with a
// manual booking, one of the month closing and one without dates.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTOvertimeTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>

#include <memory>

namespace hl {

namespace {

// Fills a memory table with fixture bookings and lets the list read it like a query result, so the
// bookings themselves are not written to the database.
QWidget* OvertimeList() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    // Without a database there is no login either, so the page shows the message.
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // Anna logged in with her rights group: the bookings of her overtime account, adding, changing and deleting them.
    const auto anna = HLGalleryLogIn(
        *database, kHLGalleryAnna,
        {hlrights::ViewOvertimes, hlrights::AddOvertimes, hlrights::EditOvertimes, hlrights::DeleteOvertimes});
    TqdWTOvertimeTree* tree = HLWTEmbedOvertimeList(nullptr, anna, anna->User.Context(), *database);
    // The body is empty on purpose: the captured login is held by the connection and released with
    // it when the tree goes.
    HLConnect(tree, &QObject::destroyed, [anna] {}); // the login lives as long as its list
    // The same id is written to overtimeaccount_nr of the rows below; keep the two equal.
    tree->List().MasterOvertimeaccount_Nr = "{00000000-0000-4000-8000-000000000201}";
    // Grouping is chosen before the tree is initialized and before rows arrive.
    tree->Commands()->GroupBy = wtgbotYear;
    tree->Tree().Initialize(0);
    // Fields have to be defined before CreateDataSet, and their names have to match the
    // FieldByName calls below. Dates are float fields, as a TDateTime is a day number.
    THLMemTable rows;
    for (const char* f : {"overtime_nr", "overtimeaccount_nr", "user_nr", "username", "comment"})
        rows.AddFieldDef(f, TFieldType::ftString);
    for (const char* f : {"totalhours", "date_begin", "date_end", "date_created"})
        rows.AddFieldDef(f, TFieldType::ftFloat);
    for (const char* f : {"accounttype", "manualentry"}) rows.AddFieldDef(f, TFieldType::ftInteger);
    rows.CreateDataSet();
    // Two bookings end in 2025 and two in 2026, which gives the year groups. The last has 0 for
    // both dates, meaning none, and the negative hours are time taken off.
    const struct {
        double Hours;
        TDateTime Begin, End;
        int Manual;
        const char* Comment;
    } bookings[] = {
        {12.5, EncodeDate(2025, 11, 1), EncodeDate(2025, 11, 30), 0, "Monatsabschluss November"},
        {8.25, EncodeDate(2025, 12, 1), EncodeDate(2025, 12, 31), 0, "Monatsabschluss Dezember"},
        {-4, EncodeDate(2026, 1, 9), EncodeDate(2026, 1, 9), 1, "Freizeitausgleich Brückentag"},
        {6.75, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 0, "Monatsabschluss Januar"},
        {2, 0, 0, 1, "Übertrag aus dem alten Zeitsystem"},
    };
    int n = 0;
    for (const auto& b : bookings) {
        rows.Insert();
        // One digit completes the last id group of twelve, so this works for up to nine bookings.
        rows.FieldByName("overtime_nr")
            .SetValue(Variant("{00000000-0000-4000-9000-00000000000" + std::to_string(++n) + "}"));
        rows.FieldByName("overtimeaccount_nr").SetValue(Variant(std::string("{00000000-0000-4000-8000-000000000201}")));
        rows.FieldByName("user_nr").SetValue(Variant(anna->User.Context().UserNr));
        rows.FieldByName("username").SetValue(Variant(std::string("A. Berger")));
        rows.FieldByName("comment").SetValue(Variant(std::string(b.Comment)));
        rows.FieldByName("totalhours").SetValue(Variant(b.Hours));
        rows.FieldByName("date_begin").SetValue(Variant(b.Begin));
        rows.FieldByName("date_end").SetValue(Variant(b.End));
        // A booking counts as created the day after its end, 30 November giving 1 December.
        // Without dates that sum would be day number 1, so a fixed date is used.
        rows.FieldByName("date_created").SetValue(Variant(b.End == 0 ? EncodeDate(2026, 2, 2) : b.End + 1));
        rows.FieldByName("accounttype").SetValue(Variant(1));
        rows.FieldByName("manualentry").SetValue(Variant(b.Manual));
        rows.Post();
    }
    // Inserting leaves the table on its last row; reading has to start at the first.
    rows.First();
    tree->Core().ReadRows(rows);
    // The groups exist only after ReadRows, so expanding comes after it, and ShowState follows the
    // finished rows.
    tree->Tree().ChangeRows([&] { tree->Core().FullExpand(); });
    tree->Tree().ShowState();
    return tree;
}

// The tree is built when the lambda is called, not when this list is made.
std::vector<THLGalleryEntry> WorktimeOvertimeEntries() {
    return {{"WTOvertimeListByYear", QSize(760, 360), [] { return OvertimeList(); }}};
}

// Registers the function by its address during program start.
const THLGalleryPages pages(&WorktimeOvertimeEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
