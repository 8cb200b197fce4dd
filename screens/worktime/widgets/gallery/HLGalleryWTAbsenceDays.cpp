// The gallery pages of the absence day list: the absence days of three employees in March 2026 grouped by employee
// (vacation, a half day, sick days, one employee's days before the start of employment), and one employee's
// vacation days grouped by absence type.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTAbsenceDayTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTAbsencetypes.h"

#include <QLabel>

#include <map>
#include <memory>

namespace hl {

namespace {

// A fixed day keeps the pages the same whenever the gallery runs; the absence days below lie
// around it in the same month.
const TDateTime kToday = EncodeDate(2026, 3, 19);
const std::string kVacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}",
                  kVacationHalf = "{811B6F7B-0F61-46D5-BD37-0757B074158D}",
                  kSick = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
// The position is the employee number used by UserKey and by the User column in FillRows, so the
// order must stay in step with both.
const char* const kNames[] = {"Anna Berger", "Bert Krämer", "Clara Dietz"};

// Anna and Bert are the users of the memory pages' database.
std::string UserKey(int i) {
    if (i < 2) return i == 0 ? kHLGalleryAnna : kHLGalleryBen;
    // Number 2 gives a key ending in 0103. Only one digit is left free, so i + 1 must stay below
    // 10 for a well-formed GUID.
    return "{00000000-0000-4000-8000-00000000010" + std::to_string(i + 1) + "}";
}

// Keeps what the list still needs after AbsenceDays has returned. Connection is declared before
// Anna because members are initialised in that order and the login uses it.
struct TAbsenceDaysDemo {
    explicit TAbsenceDaysDemo(THLADConnection& connection) : Connection(connection) {}
    THLADConnection& Connection;
    // Anna logged in with her rights group: the absence days, entering, changing and deleting them
    std::shared_ptr<const THLDesktopContext> Anna = HLGalleryLogIn(
        Connection, kHLGalleryAnna,
        {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences});
    THLMemTable Rows;
};

// Fills the global type cache directly, so the names and half-day marks do not depend on what the
// database holds.
void InstallTypes() {
    std::map<std::string, TWTAbsencetypeRec> types;
    for (const auto& [nr, name, half] :
         {std::tuple{kVacation, "Urlaub", false}, std::tuple{kVacationHalf, "Urlaub ½", true},
          std::tuple{kSick, "Krank", false}}) {
        TWTAbsencetypeRec& t = types[nr];
        t.absencetype_nr = nr;
        t.absencetypename = name;
        t.halfday = half;
        t.active = true;
    }
    gWTAbsencetypeCache.Replace(std::move(types));
}

// Builds the table in memory and writes the 14 days, or only Anna's seven for the page of one
// employee.
void FillRows(THLMemTable& t, bool oneEmployee) {
    for (const char* f : {"absenceday_nr", "user_nr", "absenceblock_nr", "absencetype_nr", "username"})
        t.AddFieldDef(f, TFieldType::ftString, 200);
    t.AddFieldDef("itemdate", TFieldType::ftDateTime);
    t.AddFieldDef("hours", TFieldType::ftFloat);
    t.CreateDataSet();
    const struct {
        int User, Day;
        const std::string* Type;
    } days[] = {{0, 2, &kVacation},  {0, 3, &kVacation},      {0, 4, &kVacationHalf}, {0, 16, &kSick},
                {0, 17, &kSick},     {0, 23, &kVacation},     {0, 24, &kVacation},    {1, 5, &kSick},
                {1, 6, &kSick},      {1, 26, &kVacationHalf}, {2, 3, &kVacation},     {2, 4, &kVacation},
                {2, 10, &kVacation}, {2, 11, &kVacation}};
    // Counts the rows written, not those skipped. The first key ends in 0111 and the fourteenth in
    // 0124; the added 10 keeps the number at two digits.
    int n = 0;
    for (const auto& d : days) {
        if (oneEmployee && d.User != 0) continue;
        t.Append();
        const auto set = [&t](const char* f, const std::string& v) { t.FieldByName(f).SetValue(Variant(v)); };
        set("absenceday_nr", "{00000000-0000-4000-9000-0000000001" + std::to_string(10 + ++n) + "}");
        set("user_nr", UserKey(d.User));
        set("absenceblock_nr", "{00000000-0000-4000-9100-00000000000" + std::to_string(d.User + 1) + "}");
        set("absencetype_nr", *d.Type);
        set("username", kNames[d.User]);
        t.FieldByName("itemdate").SetAsDateTime(EncodeDate(2026, 3, d.Day));
        // The strings are compared, not the pointers: the half-day type gives 4 hours, the others
        // 8.
        t.FieldByName("hours").SetAsFloat(*d.Type == kVacationHalf ? 4 : 8);
        t.Post();
    }
}

QWidget* AbsenceDays(int groupBy, bool oneEmployee) {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    // Without the database the page shows this text, so the gallery still gets a widget.
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // A TDateTime counts in days, so 0.4 sets the clock to 09:36. It is set before the filter on
    // this month, which is meant to cover March 2026.
    HLGallerySetClock(kToday + 0.4);
    // On the heap because the tree goes on using the context and connection after this function
    // returns.
    auto* d = new TAbsenceDaysDemo(*database);
    InstallTypes();
    auto* tree = new TqdWTAbsenceDayTree;
    HLConnect(tree, &QObject::destroyed, [d] { delete d; }); // the demo's rows live as long as its list
    THLWTAbsenceDayList& list = tree->List();
    list.MasterUser_nr = oneEmployee ? UserKey(0) : UserKey(0) + ";" + UserKey(1) + ";" + UserKey(2);
    list.OptionsExt = {hloealShowGroupBy, hloealShowDateFilter};
    // With a single employee the name column would repeat the same name in each row, so it is left
    // out.
    list.ColumnsAvailable = oneEmployee ? std::set<int>{hlalcDate, hlalcAbsencename, hlalcHalfDay}
                                        : std::set<int>{hlalcDate, hlalcAbsencename, hlalcUsername, hlalcHalfDay};
    list.SetFilterDate(hlfdDateThisMonth);
    list.Username = [](const THLUserContext*, const std::string& nr, THLADConnection*) {
        for (int i = 0; i < 3; ++i)
            if (nr == UserKey(i)) return std::string(kNames[i]);
        // A key outside the three employees gives an empty name.
        return std::string();
    };
    // Clara Dietz starts on 9 March.
    list.HasEmployment = [](THLADConnection*, const std::string& nr, TDateTime day) {
        // Of Clara's four days, 3 and 4 March give false, 10 and 11 March give true. The other two
        // employees count as employed on any day.
        return nr != UserKey(2) || day >= EncodeDate(2026, 3, 9);
    };
    THLWTAbsenceDayCommands& commands = tree->Connect(d->Anna->User.Context(), d->Connection);
    commands.GroupBy = groupBy;
    tree->Core().Toolbars.MainCaptions = true;
    tree->Core().Toolbars.FilterCaptions = true;
    commands.Register();
    TqdHLCustomTree& view = tree->Tree();
    view.Initialize(0);
    // The table must be filled before the change below reads it.
    FillRows(d->Rows, oneEmployee);
    view.Model().Change([d, tree] { tree->Core().ReadRows(d->Rows); });
    // Comes after the reading, since the groups to expand exist only then.
    tree->Core().FullExpand();
    view.ShowState();
    return tree;
}

// The entries hold functions, so a tree is built when its page is asked for and not when the list
// is made.
std::vector<THLGalleryEntry> AbsenceDayEntries() {
    return {
        {"WTAbsenceDayListByEmployee", QSize(700, 520), [] { return AbsenceDays(hlgbalUser, false); }},
        {"WTAbsenceDayListByType", QSize(560, 360), [] { return AbsenceDays(hlgbalAbsencetype, true); }},
    };
}

// Hands the entries over in its constructor at program start; nothing else in this code calls
// AbsenceDayEntries.
const THLGalleryPages pages(&AbsenceDayEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
