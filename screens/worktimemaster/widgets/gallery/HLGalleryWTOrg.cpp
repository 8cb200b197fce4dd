// The gallery pages of the company structure on a fixture database at the program's level: the department list by
// site with its employees, the site list, the workplace list by site, and the department, site and workplace
// dialogs on stored records.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktimemaster/HLWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"
#include "ui/lists/HLFuncsTreeVisibility.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"
#include "worktime/records/WTDefaultData.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hl {

namespace {

// Turns a small number into a fixed record key by padding it to the last twelve digits: G(12)
// gives "{00000000-0000-4000-8000-000000000012}". The result has 38 characters, so with its
// terminator it fits the 40-byte buffer. FillDemo and the page builders share these numbers, so a
// row renumbered in one place has to be renumbered in the other.
std::string G(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{00000000-0000-4000-8000-%012d}", n);
    return buf;
}

// Holds everything the pages of this file share. Dir is declared before Connection, so the
// directory exists before the connection and would outlive it on destruction.
struct TWTOrgDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    // Turns true only after the database was created, opened and filled. While it is false
    // Contexts stays empty, so a page builder has to test it before it calls Context() or User().
    bool Ok = false;
};

// Runs one statement with bound values and drops the row count. A failure is printed with its SQL
// and the filling goes on, so Ok can still become true with a row missing; the message on stderr
// is the only sign of it.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Each table has its own range of numbers for G: sites 1 to 3, calendar 9, departments from 11,
// users from 21, employments from 31, workplaces from 41, stamp cards from 51, overtime accounts
// from 61 and vacation accounts from 71. A new row needs an unused number, because G adds nothing
// that tells the tables apart.
void FillDemo(THLADConnection& c) {
    const std::string none(HLEmptyGuid);
    WTCreateDefaultAbsencetypes(&c);
    // The first element is spelled out as std::tuple and fixes the types of all; the braced ones
    // after it are converted to that type. The loops below rely on the same rule. The third card
    // is inactive, so the list has both states to show.
    for (const auto& [n, id, number, name, active, comment] :
         {std::tuple{51, 1, "0004711", "Karte Berger", 1, "Hauptkarte"},
          {52, 2, "0004712", "Karte Lindner", 1, ""},
          {53, 3, "0004713", "Ersatzkarte", 0, "im Tresor"}}) {
        // Texts takes only the string values; the numbers are added one by one as 64-bit integers.
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"number", number}, {"name", name}, {"c", comment}});
        p.Add("id", Variant(static_cast<std::int64_t>(id)));
        p.Add("a", Variant(static_cast<std::int64_t>(active)));
        Exec(c,
             "insert into stampcards (stampcard_nr, cardid, cardnumber, stampcardname, active, comment) values (:nr, "
             ":id, :number, :name, :a, :c)",
             p);
    }
    // This calendar has to keep number 9, because the sites Augsburg and München refer to it by
    // G(9). Ulm gets the empty guid instead and so shows a site without a calendar.
    Exec(c, "insert into holidaycalendars (holidaycalendar_nr, calendarname, active) values (:nr, :n, 1)",
         THLDBParams::Texts({{"nr", G(9)}, {"n", "Bayern"}}));
    for (const auto& [n, name, calendar] : {std::tuple{1, "Augsburg", G(9)}, {2, "München", G(9)}, {3, "Ulm", none}})
        Exec(c,
             "insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr, comment) values (:nr, "
             ":n, 1, :cal, '')",
             THLDBParams::Texts({{"nr", G(n)}, {"n", name}, {"cal", calendar}}));
    // The parameter :l is used twice in the statement, so the last name also becomes the shortcut:
    // user 21 is stored with the shortcut "Berger".
    for (const auto& [n, first, last] : {std::tuple{21, "Anna", "Berger"},
                                         {22, "Carla", "Lindner"},
                                         {23, "Elif", "Pfeiffer"},
                                         {24, "Jonas", "Keller"}})
        Exec(c, "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :l, :f, :l, 1)",
             THLDBParams::Texts({{"nr", G(n)}, {"f", first}, {"l", last}}));
    // The rows cover the cases a department can show: Lager has two supervisors, Einkauf and
    // Montage have one, and Verwaltung has neither a site nor a supervisor. The references are
    // std::string because G returns a temporary that a plain pointer would not keep alive.
    const struct {
        int Nr;
        const char* Name;
        std::string Site, Supervisor, Supervisor2;
        const char* Comment;
    } departments[] = {{11, "Einkauf", G(1), G(21), none, "Lieferanten und Rahmenverträge"},
                       {12, "Lager", G(1), G(22), G(23), ""},
                       {13, "Montage", G(2), G(24), none, "Baustellentrupps"},
                       {14, "Verwaltung", none, none, none, ""}};
    for (const auto& d : departments)
        Exec(c,
             "insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, supervisor2_nr, "
             "active, comment) values (:nr, :n, :s, :a, :b, 1, :c)",
             THLDBParams::Texts({{"nr", G(d.Nr)},
                                 {"n", d.Name},
                                 {"s", d.Site},
                                 {"a", d.Supervisor},
                                 {"b", d.Supervisor2},
                                 {"c", d.Comment}}));
    // Employments tie the users to their departments: 22 and 23 both belong to department 12,
    // while department 14 stays without employees. No end date is written, so all four are open
    // since 1 January 2020.
    for (const auto& [n, user, department] : {std::tuple{31, 21, 11}, {32, 22, 12}, {33, 23, 12}, {34, 24, 13}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"u", G(user)}, {"d", G(department)}});
        p.SetDateTime("start", EncodeDate(2020, 1, 1));
        Exec(c,
             "insert into employments (employment_nr, user_nr, department_nr, date_start) values (:nr, :u, :d, "
             ":start)",
             p);
    }
    // Carla (22) gets one account of each type, Jonas (24) gets none. The balances include a
    // negative one (-3.25) and a zero, so the list shows more than plain positive hours.
    for (const auto& [n, user, type, hours] :
         {std::tuple{61, 21, 0, 12.5}, {62, 22, 0, -3.25}, {63, 22, 1, 6.0}, {64, 23, 0, 0.0}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"u", G(user)}});
        p.Add("t", Variant(static_cast<std::int64_t>(type)));
        p.Add("h", Variant(hours));
        Exec(c,
             "insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:nr, :u, :t, "
             ":h)",
             p);
    }
    // Anna has two consecutive years and the others one each. Type 0 keeps its figures in hours,
    // type 1 in days; account 73 is the only one in hours, and the hours dialog page opens it.
    for (const auto& [n, user, year, type, entitlement, taken, last, closed] :
         {std::tuple{71, 21, 2025, 1, 30.0, 28.0, 3.0, true},
          {72, 21, 2026, 1, 30.0, 12.5, 5.0, false},
          {73, 22, 2026, 0, 200.0, 64.0, 16.0, false},
          {74, 23, 2026, 1, 28.0, 0.0, 0.0, false}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"u", G(user)}});
        p.Add("y", Variant(static_cast<std::int64_t>(year)));
        p.Add("t", Variant(static_cast<std::int64_t>(type)));
        p.Add("en", Variant(entitlement));
        p.Add("tk", Variant(taken));
        p.Add("ly", Variant(last));
        // What is left is the entitlement plus the carry-over less what was taken. Account 71
        // gives 30 + 3 - 28 = 5, which is the carry-over written for the same user's account 72;
        // that one gives 30 + 5 - 12.5 = 22.5. Changing the figures of 2025 means changing the
        // carry-over of 2026 too.
        p.Add("lf", Variant(entitlement + last - taken));
        p.Add("sp", Variant(n == 72 ? 1.0 : 0.0));
        p.SetDateTime("b", EncodeDate(year, 1, 1));
        p.SetDateTime("e", EncodeDate(year, 12, 31));
        // A closed account gets 2 January of the following year, so account 71 for 2025 is closed
        // on 2 January 2026. The open ones pass 0 as their date.
        p.SetDateTime("c", closed ? EncodeDate(year + 1, 1, 2) : 0);
        // The unit is the front part of four column names: type 0 fills hoursentitlement,
        // hourstaken, hourslastyear and hoursleft, type 1 the same four with days. Only these two
        // literals ever enter the SQL text; the values themselves are bound.
        const std::string unit = type == 0 ? "hours" : "days";
        Exec(c,
             "insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, date_begin, date_end, "
             "date_closed, bonusdaysspecial, " +
                 unit + "entitlement, " + unit + "taken, " + unit + "lastyear, " + unit +
                 "left) values (:nr, :u, :y, :t, :b, :e, :c, :sp, :en, :tk, :ly, :lf)",
             p);
    }
    // The site is stored on the workplace as well as on its department, and the two have to agree:
    // department 12 lies at site 1 and department 13 at site 2. Empfang has neither, which gives
    // the list by site a workplace outside every site.
    for (const auto& [n, name, site, department] : {std::tuple{41, "Wareneingang", G(1), G(12)},
                                                    {42, "Kommissionierung", G(1), G(12)},
                                                    {43, "Werkstatt", G(2), G(13)},
                                                    {44, "Empfang", none, none}})
        Exec(c,
             "insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active, comment) "
             "values (:nr, :n, :s, :d, 1, '')",
             THLDBParams::Texts({{"nr", G(n)}, {"n", name}, {"s", site}, {"d", department}}));
    // the month is closed by hand, as the work-time settings store it
    TSysConfiguration settings;
    // The stored settings are read first so that writing them back changes only the closing mode.
    // This happens while the fixture is filled, before the first login, since the dialogs take the
    // settings from the login's context.
    settings.ReadConfig(true, &c);
    settings.WTMonthEndClosingMode = wtmecmManual;
    if (!settings.WriteConfig(true, &c)) std::fprintf(stderr, "hl_gallery: the month closing was not stored\n");
}

// The rights group of Anna, who acts in every entry: the company structure with the employees of a department, the
// stamp cards, the absence types and the overtime and vacation accounts of every user.
std::vector<std::string> AnnasRights() {
    // Besides the rights for viewing and editing there are the three .All visibility rights at
    // different places in the list. They belong to the hlvmAll mode that both account lists switch
    // on; a new list that shows records of other users needs its own one here.
    return {hlrights::NewStampcard,
            hlrights::EditStampcard,
            hlrights::DeleteStampcard,
            hlrights::NewAbsencetype,
            hlrights::EditAbsencetype,
            hlrights::DeleteAbsencetype,
            hlrights::ViewAbsencetypes,
            hlrights::NewCompanysite,
            hlrights::DeleteCompanysite,
            hlrights::EditCompanysite,
            hlrights::ViewCompanysite,
            hlrights::NewDepartment,
            hlrights::DeleteDepartment,
            hlrights::EditDepartment,
            hlrights::ViewDepartment,
            hlrights::NewWorkplace,
            hlrights::DeleteWorkplace,
            hlrights::EditWorkplace,
            hlrights::ViewWorkplace,
            hlrights::ViewUsers,
            hlrights::NewUser,
            hlrights::EditUsers,
            hlrights::DeleteUsers,
            hlrights::ExportData,
            HLVisibilityRightsOfObjectType(hlotUser).All,
            hlrights::NewOvertimeaccount,
            hlrights::EditOvertimeaccount,
            hlrights::DeleteOvertimeaccount,
            hlrights::ViewOvertimeaccount,
            hlrights::NewVacationaccount,
            hlrights::EditVacationaccount,
            hlrights::DeleteVacationaccount,
            hlrights::ViewVacationaccount,
            HLWTOvertimeaccountsVisibilityRights().All,
            HLWTVacationaccountsVisibilityRights().All};
}

// The lambda runs once, on the first call, and the static pointer keeps its result. If the
// database file cannot be created, the demo is returned with Ok still false and is not tried
// again, so every page of this file then shows the label from Failed.
TWTOrgDemo& Fixture() {
    static TWTOrgDemo* demo = [] {
        auto* d = new TWTOrgDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("wtorg.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // The rights check after connecting is switched off and the parameters are set before
        // Open, because both have to be in place when the connection is made.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    return *demo;
}

// The fixture with Anna logged in for the entry.
TWTOrgDemo& Demo() {
    // The database is built once, but each call adds a new login. A page builder therefore calls
    // this once, at its start; a second call in the same builder would give the later parts of the
    // page another context than the earlier ones.
    TWTOrgDemo& demo = Fixture();
    if (demo.Ok) demo.Contexts.push_back(HLGalleryLogIn(demo.Connection, G(21), AnnasRights()));
    return demo;
}

// Anna's context of the entry being drawn (after Demo).
const std::shared_ptr<const THLDesktopContext>& Context() {
    // The reference points into the vector and holds only until the next login is appended, which
    // may move the elements. Code that needs the context for longer has to copy the shared_ptr. On
    // an empty vector back() is undefined, hence the test of Ok before it.
    return Fixture().Contexts.back();
}

// Reaches through the newest context. Since Contexts keeps the older ones too, a window built for
// an earlier entry does not lose its user when the next entry logs in.
const THLUserContext& User() {
    return Context()->User.Context();
}

// Gives the gallery a widget to draw in place of a null pointer. The account dialogs also return
// it when their record cannot be opened, so the text does not always mean a missing database.
QWidget* Failed() {
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

// Works on the nodes that exist at the time of the call, so it has to follow Read; before that it
// would find nothing to expand. Nodes without children are left out, as they have nothing to open.
void ExpandAll(TqdHLListCore& core) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
}

// Columns, options and the flag for showing data without a master are set before Read, so that the
// rows are built with them. G(12) is Lager, the department with two supervisors and two employees.
QWidget* DepartmentsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeDepartments(Context());
    list->List().DisplayDataWithoutMaster = true;
    list->List().ColumnsAvailable.Include(wtdpcUsercount);
    list->List().OptionsExt.Include(wtoedpShowUsers);
    list->Read(d.Connection, G(12));
    ExpandAll(list->Core());
    // ExpandAll changes the state in the list's core, so the tree is told to show that state
    // afterwards. The other grouped lists in this file keep the same order.
    list->Tree().ShowState();
    return list;
}

// This list sets no grouping, so it needs neither ExpandAll nor ShowState after Read.
QWidget* SitesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeCompanysites(User());
    list->Read(d.Connection, G(2));
    return list;
}

QWidget* WorkplacesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeWorkplaces(User());
    // The grouping has to be chosen before Read. It puts workplaces 41 and 42 under Augsburg, 43
    // under München and leaves 44 without a site.
    list->Kit().Kit.GroupBy = wtgbwpCompanysite;
    list->Read(d.Connection, G(42));
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* AbsencetypesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeAbsencetypes(User());
    list->Kit().GroupBy = wtgbabtCategory;
    // Read gets no key here: the absence types come from WTCreateDefaultAbsencetypes, not from a
    // numbered row of FillDemo.
    list->Read(d.Connection);
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* StampcardsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeStampcards(User());
    list->Read(d.Connection, G(52));
    return list;
}

QWidget* OvertimeaccountsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeOvertimeaccounts(User());
    list->Kit().Kit.DisplayDataWithoutMaster = true;
    list->Kit().Kit.GroupBy = wtgbotaUser;
    // The accounts belong to several users while Anna is logged in, so the list is switched to all
    // of them before it reads. The matching right is part of AnnasRights.
    list->Core().SetVisibilitymode(hlvmAll);
    list->Read(d.Connection, G(62));
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* OvertimeaccountDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* form = new TfrmOvertimeaccountEditWT(nullptr, d.Connection, User(), Context());
    // The closing mode has to be known before the record is opened. It comes from the system
    // settings in the context, where FillDemo stored the manual mode.
    form->Closing = HLWTOvertimeaccountClosingOf(Context()->Settings.System); // as the list's opener sets it
    if (!form->OpenEdit(G(62))) {
        // The form has no parent, so nothing else would free it when the record cannot be opened.
        delete form;
        return Failed();
    }
    return form;
}

QWidget* VacationaccountsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeVacationaccounts(User());
    list->Kit().Kit.DisplayDataWithoutMaster = true;
    list->Kit().Kit.GroupBy = wtgbvaUser;
    // A fixed day in place of the clock keeps the drawn list the same whenever the gallery runs.
    // It lies inside 2026, the year of the three open accounts.
    list->Kit().List.Today = [] { return EncodeDate(2026, 6, 15); };
    list->Core().SetVisibilitymode(hlvmAll);
    list->Read(d.Connection, G(72));
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

// The number picks the kind of account: 72 is kept in days, 73 in hours. The system type and the
// fixed day in December 2026 are set before OpenEdit, so the form loads the record with both in
// place.
QWidget* VacationaccountDialog(int nr) {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* form = new TfrmWTVacationaccountEdit(nullptr, d.Connection, User(), Context());
    form->Account().SystemType = HLWTVacationaccountTypeOf(Context()->Settings.System); // as its openers set it
    form->Today = EncodeDate(2026, 12, 10);
    if (!form->OpenEdit(G(nr))) {
        delete form;
        return Failed();
    }
    return form;
}

// Builds a form on a core that it uses by reference, and ties the core's life to the form's. TForm
// is named by the caller, while TCore follows from the core passed in.
template <class TForm, class TCore> QWidget* Dialog(std::unique_ptr<TCore> core, const std::string& key) {
    // From here on the core is held by a plain pointer; left in the unique_ptr, it would be
    // deleted on return while the form still refers to it.
    TCore* owned = core.release();
    TForm* form = nullptr;
    // Forms that accept a context get the current one, the others only the core. The choice is
    // made at compile time, so the call that does not fit a form is not compiled for it.
    if constexpr (std::is_constructible_v<TForm, QWidget*, TCore&, std::shared_ptr<const THLDesktopContext>>)
        form = new TForm(nullptr, *owned, Context());
    else
        form = new TForm(nullptr, *owned);
    // Qt emits destroyed from the QObject base destructor, when the form's own destructor has
    // already run. The core thus outlives everything in the form that may still use it while
    // closing.
    HLConnect(form, &QObject::destroyed, [owned] { delete owned; });
    form->OpenEdit(key);
    return form;
}

QWidget* DepartmentDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    return Dialog<TfrmDepartmentEditWT>(HLWTDepartmentDialogCore(d.Connection, User()), G(12));
}

QWidget* SiteDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    return Dialog<TfrmCompanysiteEditWT>(HLWTCompanysiteDialogCore(d.Connection, User()), G(1));
}

QWidget* WorkplaceDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    // Werkstatt (43) has both a site and a department, so both references in the dialog are
    // filled.
    return Dialog<TfrmWorkplaceEditWT>(HLWTWorkplaceDialogCore(d.Connection, User()), G(43));
}

// Each entry pairs a name and a size with a function that builds the widget when it is called, so
// listing the entries creates no database. The lists give a size of their own; the dialogs pass an
// empty QSize and so ask for none.
std::vector<THLGalleryEntry> WTOrgEntries() {
    return {{"list_wt_departments", QSize(900, 360), [] { return DepartmentsList(); }},
            {"list_wt_companysites", QSize(760, 220), [] { return SitesList(); }},
            {"list_wt_workplaces", QSize(900, 320), [] { return WorkplacesList(); }},
            {"list_wt_absencetypes", QSize(900, 480), [] { return AbsencetypesList(); }},
            {"list_wt_stampcards", QSize(760, 220), [] { return StampcardsList(); }},
            {"dialog_wt_departmentedit", QSize(), [] { return DepartmentDialog(); }},
            {"dialog_wt_companysiteedit", QSize(), [] { return SiteDialog(); }},
            {"dialog_wt_workplaceedit", QSize(), [] { return WorkplaceDialog(); }},
            {"list_wt_overtimeaccounts", QSize(760, 260), [] { return OvertimeaccountsList(); }},
            {"dialog_wt_overtimeaccount", QSize(), [] { return OvertimeaccountDialog(); }},
            {"list_wt_vacationaccounts", QSize(1200, 260), [] { return VacationaccountsList(); }},
            {"dialog_wt_vacationaccount_days", QSize(), [] { return VacationaccountDialog(72); }},
            {"dialog_wt_vacationaccount_hours", QSize(), [] { return VacationaccountDialog(73); }}};
}

// Nothing refers to this object by name: its construction at program start hands the entries to
// the gallery. The unnamed namespace lets another file have its own object called pages.
const THLGalleryPages pages(&WTOrgEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
