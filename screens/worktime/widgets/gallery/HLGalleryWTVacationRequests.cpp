// The gallery page of the vacation request list: the requests of a team grouped by their state, seen by the
// supervisor they name, with the date filter and the decision buttons on the toolbar.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"
#include "worktime/records/WTTypes.h"

#include <QLabel>

#include <map>
#include <memory>

namespace hl {

namespace {

// The same key is used for the login, for the name table and for the supervisor_nr of each request
// row. It has to stay one value, or the logged-in user is no longer the supervisor the rows name.
const std::string kBoss = kHLGalleryAnna;

// Builds a fixed GUID from a small number. The last group already has ten zeros, so n must fill
// exactly two digits: Key(1) ends in 01 and Key(51) in 51. The range is therefore 0 to 99; a third
// digit would make the group too long.
std::string Key(int n) {
    return "{00000000-0000-4000-9000-0000000000" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "}";
}

QWidget* VacationRequestList() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    // Without a database the page is a label with the message, so the caller still gets a widget
    // to show.
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The supervisor logged in with her rights group: the vacation requests of the whole company, entering, changing,
    // deleting and deciding them.
    const auto boss = HLGalleryLogIn(*database, kBoss,
                                     {hlrights::ViewVacationRequests, hlrights::NewVacationRequest,
                                      hlrights::EditVacationRequest, hlrights::DeleteVacationRequest,
                                      hlrights::ApproveVacationRequest, hlrights::SeeVacationRequestsOfCompany});
    auto* tree = new TqdWTVacationRequestTree;
    HLConnect(tree, &QObject::destroyed, [boss] {}); // the login lives as long as its list
    // Static, because the Username function below reads the table after this function has
    // returned.
    static const std::map<std::string, std::string> names = {{kBoss, "Petra Vogt"},
                                                             {Key(51), "Anna Berger"},
                                                             {Key(52), "Jonas Keller"},
                                                             {Key(53), "Mia Schulz"},
                                                             {Key(54), "Tim Wagner"}};
    // A number that is not in the table gives an empty name. The second argument is ignored.
    tree->List().Username = [](const std::string& nr, const std::string&) {
        const auto it = names.find(nr);
        return it == names.end() ? std::string() : it->second;
    };
    tree->List().Departmentname = [](const std::string&) { return std::string("Vertrieb"); };
    tree->List().DisplayDataWithoutMaster = true;
    tree->List().Visibility.Mode = hlvmAll;
    // The grouping is set on the object Connect returns, ahead of ReadRows below.
    tree->Connect(boss->User.Context(), *database, true).GroupBy = wtgbvrApprovementstate;
    tree->Tree().Initialize(0);
    // The rows come from a table in memory, not from a query. All fields must be defined before
    // CreateDataSet.
    THLMemTable rows;
    // Some of these columns, such as absencetype_nr and rejectedcomment, are defined but stay
    // unset in every row.
    for (const char* f : {"vacationrequest_nr", "user_nr", "username", "absencetype_nr", "department_nr",
                          "supervisor_nr", "supervisor2_nr", "substitute_nr", "comment", "approvedby_nr",
                          "rejectedby_nr", "rejectedcomment", "creator_nr"})
        rows.AddFieldDef(f, TFieldType::ftString);
    // Dates are kept as floating-point day numbers, and the day counts need fractions such as 2.5.
    for (const char* f :
         {"date_begin", "date_end", "daystotal", "daysneeded", "date_approved", "date_rejected", "date_created"})
        rows.AddFieldDef(f, TFieldType::ftFloat);
    rows.AddFieldDef("approvementstate", TFieldType::ftInteger);
    rows.CreateDataSet();
    // User and Substitute are numbers for Key, so 51 stands for Anna Berger. Days is entered by
    // hand and not calculated: 6 to 17 July 2026 is twelve calendar days but ten weekdays. The
    // five rows cover four states, with two requests in wtasRequested, so that one group holds
    // more than one row.
    const struct {
        int User, Substitute, State;
        TDateTime Begin, End;
        double Days;
        const char* Comment;
    } requests[] = {
        {51, 52, wtasRequested, EncodeDate(2026, 7, 6), EncodeDate(2026, 7, 17), 10, "Sommerurlaub"},
        {53, 54, wtasRequested, EncodeDate(2026, 8, 3), EncodeDate(2026, 8, 5), 2.5, ""},
        {52, 51, wtasApproved, EncodeDate(2026, 5, 26), EncodeDate(2026, 5, 29), 4, "Brückentage"},
        {54, 53, wtasFeedbackRequired, EncodeDate(2026, 9, 14), EncodeDate(2026, 9, 25), 10, "Messezeit?"},
        {53, 51, wtasRejected, EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 5), 5, ""},
    };
    int n = 0;
    for (const auto& r : requests) {
        rows.Insert();
        // Writes into the row just inserted, so it may be called only between Insert and Post.
        const auto set = [&](const char* field, Variant value) { rows.FieldByName(field).SetValue(std::move(value)); };
        set("vacationrequest_nr", Variant(Key(++n)));
        set("user_nr", Variant(Key(r.User)));
        set("username", Variant(names.at(Key(r.User))));
        set("department_nr", Variant(Key(90)));
        set("supervisor_nr", Variant(kBoss));
        set("substitute_nr", Variant(Key(r.Substitute)));
        set("comment", Variant(std::string(r.Comment)));
        set("date_begin", Variant(r.Begin));
        set("date_end", Variant(r.End));
        set("daystotal", Variant(r.Days));
        set("daysneeded", Variant(r.Days));
        set("date_created", Variant(EncodeDate(2026, 3, 2)));
        set("date_approved", Variant(r.State == wtasApproved ? EncodeDate(2026, 3, 4) : 0.0));
        set("date_rejected", Variant(r.State == wtasRejected ? EncodeDate(2026, 3, 5) : 0.0));
        set("approvementstate", Variant(r.State));
        rows.Post();
    }
    // The inserts leave the cursor away from the start, so it goes back to the first row before
    // the list reads.
    rows.First();
    tree->Core().ReadRows(rows, Key(1));
    tree->Tree().ChangeRows([&] { tree->Core().FullExpand(); });
    tree->Tree().ShowState();
    return tree;
}

// The entry holds a function, so asking for the entries neither builds the list nor opens the
// database.
std::vector<THLGalleryEntry> WorktimeVacationRequestEntries() {
    return {{"WTVacationRequestListByState", QSize(1100, 360), [] { return VacationRequestList(); }}};
}

// Constructed at program start with the address of the function above; nothing else in this file
// refers to it.
const THLGalleryPages pages(&WorktimeVacationRequestEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
