// The gallery pages of the history list: two days of fixture entries of two users in the list widget, grouped by
// day and project, with the toolbar of its commands table (user and date filter drop-downs) and the time and place
// shown in the entries.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/history/widgets/qdHLHistoryList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>

#include <memory>

namespace hl {

namespace {

// The list's state lives as long as the gallery program.
struct THistoryDemo {
    explicit THistoryDemo(THLADConnection& connection) : Connection(connection) {}
    TqdMemIniFile Store;
    // Declared before Context, whose initializer already logs in through it: members are
    // initialized in the order of their declaration.
    THLADConnection& Connection;
    // Anna logged in with her rights group: the history of the whole company, its entries and their export
    std::shared_ptr<const THLDesktopContext> Context =
        HLGalleryLogIn(Connection, kHLGalleryAnna,
                       {hlrights::NewHistory, hlrights::EditHistory, hlrights::DeleteHistory, hlrights::ViewHistory,
                        hlrights::SeeHistoryOfCompany, hlrights::ExportData});
    THLMemTable Rows;
    // The list is built on this reference, so Context must not be replaced while the list lives.
    const THLUserContext& User() const { return Context->User.Context(); }
};

// Defines the fields first, then creates the data set, then appends the rows; a field used by the
// loop below has to be among the definitions above CreateDataSet.
void FillRows(THLMemTable& t) {
    for (const char* f : {"history_nr", "user_nr", "project_nr", "text", "location", "projectname", "mainprojectname",
                          "projectnumber", "clientname", "firstname", "lastname", "title", "nickname"})
        t.AddFieldDef(f, TFieldType::ftString);
    t.AddFieldDef("itemdate", TFieldType::ftDateTime);
    t.AddFieldDef("clientid", TFieldType::ftInteger);
    t.AddFieldDef("icon", TFieldType::ftInteger);
    t.CreateDataSet();
    const struct {
        int N, Day, Hour, Minute;
        const char *User, *Project, *Main, *Number, *Text, *Location;
    } rows[] = {
        {1, 2, 8, 30, "Anna", "Rohbau", "Haus Berger", "P-21", "Baustelle eingerichtet, Kran aufgestellt", "Ulm"},
        {2, 2, 10, 15, "Ben", "Rohbau", "Haus Berger", "P-21", "Bewehrung der Bodenplatte abgenommen", ""},
        {3, 2, 14, 0, "Anna", "Elektro", "Haus Berger", "P-23",
         "Leitungsplan mit dem Elektriker besprochen; Änderungen im Obergeschoss eingezeichnet", ""},
        {4, 3, 9, 0, "Ben", "Dach", "Haus Berger", "P-22", "Ziegel bestellt (Lieferung KW 12)", "Büro"},
        {5, 3, 11, 45, "Anna", "Dach", "Haus Berger", "P-22", "Dachfenster mit dem Bauherrn ausgewählt", ""},
    };
    // The ids are put together from the row. Row 3 gets a history_nr ending in 3, Anna's user_nr
    // ending in 1 (by the first letter of her name) and, from "P-23" without its first two
    // characters, a project_nr ending in 23. The prefixes leave room for one digit of N and two of
    // the project number; a longer one would make the id too long.
    for (const auto& r : rows) {
        t.Append();
        // Writes to the record opened by Append, so it is of use only until Post.
        const auto set = [&t](const char* f, const std::string& v) { t.FieldByName(f).SetValue(Variant(v)); };
        set("history_nr", "{B0000000-0000-0000-0000-00000000000" + std::to_string(r.N) + "}");
        set("user_nr", std::string("{A0000000-0000-0000-0000-00000000000") + (r.User[0] == 'A' ? "1}" : "2}"));
        set("project_nr", std::string("{C0000000-0000-0000-0000-0000000000") + (r.Number + 2) + "}");
        set("text", r.Text);
        set("location", r.Location);
        set("projectname", r.Project);
        set("mainprojectname", r.Main);
        set("projectnumber", r.Number);
        set("clientname", "Berger Bau");
        set("firstname", r.User);
        set("lastname", r.User[0] == 'A' ? "Arndt" : "Brandt");
        t.FieldByName("itemdate").SetAsDateTime(EncodeDateTime(2026, 3, r.Day, r.Hour, r.Minute, 0));
        t.FieldByName("clientid").SetValue(Variant(1042));
        t.Post();
    }
}

// Builds the page without a query: the rows go from the memory table straight into the core.
// Without a database a label takes the list's place.
QWidget* HistoryList() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* d = new THistoryDemo(*database);
    auto* list = new TqdHLHistoryList(d->User(), d->Connection);
    list->Context = d->Context;
    // The signal comes from the base class destructors, when the list's own destructor has run and
    // its members are gone, so nothing of the list still uses the user, the store or the
    // connection reference kept in d.
    HLConnect(list, &QObject::destroyed, [d] { delete d; }); // the demo's rows live as long as its list
    TqdHLListCore& core = list->Core();
    core.Store = &d->Store;
    core.Toolbars.MainCaptions = true;
    core.Toolbars.FilterCaptions = true;
    list->Definition().Filter.FilterState = hlfshAll;
    // Set by hand because this page does not call the list's Read, which would take both switches
    // from the user's settings.
    list->Definition().TextOptions.ShowTime = list->Definition().TextOptions.ShowLocation = true;
    FillRows(d->Rows);
    TqdHLCustomTree& tree = list->Tree();
    tree.Initialize(0);
    // Runs after Initialize and inside the model's Change, so that the view learns of the rows as
    // one change.
    tree.Model().Change([d, &core] { core.ReadRows(d->Rows); });
    // The key of row 2 in FillRows, Ben's entry of 10:15; it can be found only once the rows are
    // read.
    core.SetFocusedKey("{B0000000-0000-0000-0000-000000000002}");
    tree.ShowState();
    return list;
}

// The lambda puts the work off: listing the entries creates neither a database nor a widget.
std::vector<THLGalleryEntry> HistoryEntries() {
    return {{"list_history", QSize(900, 380), [] { return HistoryList(); }}};
}

// The constructor of this namespace-level object hands over the function, so no other code here
// has to call it.
const THLGalleryPages pages(&HistoryEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
