// The gallery pages of the project list: fixture projects of two clients and one without client in the list window
// with its toolbar from the commands table, by client with the assigned users, grouped by state, and its menus (the
// row's context menu, the state column's values and the grouping drop-down).
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace hl {

namespace {

// The fixture rows, the users' database and the User service in Demo name the two users by these
// keys; a key changed in one place alone would leave an assignment without its name or login.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}";

// Builds a fixed key from a small number: Key(11) ends in 000000000111. The ranges must stay
// apart, because clients, projects and assignments share this one function: clients take 1 and 2,
// projects 10 to 60, assignments 101 upward.
std::string Key(int n) {
    return "{00000000-0000-4000-8000-0000000001" + std::to_string(n) + "}";
}

// The rows as the list query gives them (client, main project, sub-project, then each assigned user; grouped by
// state, by state first).
void FillRows(THLMemTable& t, TqdHLTreeProjectsGroupBy groupBy) {
    using namespace readtypes;
    // FieldByName below finds the columns by these names, so a field must be declared here, before
    // CreateDataSet, to be set later. Some, such as clientid, archived and storniert, are declared
    // but filled by none of the fixture rows.
    const THLReadColumn columns[] = {
        {"client_nr", S},
        {"clientname", S},
        {"active", I},
        {"clientid", I},
        {"project_nr", S},
        {"parent_project_nr", S},
        {"projectname", S},
        {"mainprojectname", S},
        {"projectnumber", S},
        {"state", I},
        {"priority", I},
        {"progress", I},
        {"minutesneeded", I},
        {"minutesestimated", I},
        {"timeaccount", I},
        {"teamproject", I},
        {"accountmode", I},
        {"getpricefrom", I},
        {"billingunit", I},
        {"priceperbillingunit", C},
        {"flatrateprice", C},
        {"flatratepricemp", C},
        {"priceperbillingunitmp", C},
        {"incharge_nr", S},
        {"comment", S},
        {"color", I},
        {"StartDate", D},
        {"EndDate", D},
        {"archived", D},
        {"storniert", D},
        {"storniertuser", D},
        {"assigneduser_nr", S},
        {"userproject_nr", S},
        {"minutesneededuser", I},
        {"useractive", I},
        {"typename", S},
        {"icon", I},
        {"subprojectorder", I},
    };
    for (const THLReadColumn& c : columns) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const std::string lindner = Key(1), sommer = Key(2);
    // One project of the fixture. Project and Parent are numbers for Key; a main project names
    // itself as its Parent, as 10 does, while 11 and 12 name 10. Users pairs each assigned user
    // with the minutes worked, and each pair becomes a record of its own.
    struct TRow {
        std::string Client;
        const char* ClientName;
        int Project, Parent;
        const char *Name, *Number;
        int State, Priority, Progress, Needed, Estimated;
        bool Team;
        std::vector<std::pair<std::string, int>> Users;
        const char* Comment;
    };
    // Already in the order of the ungrouped list: the project without client first, then client by
    // client, each sub-project after its main project. The users' minutes add up to Needed, as
    // 1500 + 900 = 2400 for "Neubau Haus", and must still do so after a change. "Dach" stands over
    // its estimate, 1500 of 1200 minutes.
    std::vector<TRow> rows = {
        {"", "", 60, 60, "Interne Schulung", "", 0, 3, 0, 240, 0, true, {{kAnna, 120}, {kBert, 120}}, ""},
        {sommer, "Bäckerei Sommer", 50, 50, "Ladenumbau", "2024-11", 1, 2, 30, 900, 1200, false, {{kBert, 900}}, ""},
        {sommer,
         "Bäckerei Sommer",
         51,
         51,
         "Website",
         "2024-12",
         3,
         4,
         100,
         480,
         600,
         false,
         {{kAnna, 480}},
         "Abgenommen am 12.03."},
        {lindner,
         "Familie Lindner",
         10,
         10,
         "Neubau Haus",
         "2024-07",
         0,
         1,
         60,
         2400,
         6000,
         true,
         {{kAnna, 1500}, {kBert, 900}},
         "Bauherr ruft gern abends an"},
        {lindner, "Familie Lindner", 11, 10, "Dach", "2024-07-1", 0, 0, 40, 1500, 1200, true, {{kBert, 1500}}, ""},
        {lindner, "Familie Lindner", 12, 10, "Keller", "2024-07-2", 3, 3, 100, 600, 600, true, {{kAnna, 600}}, ""},
    };
    // the query orders the rows by their group first
    if (groupBy == hlgbprStatus)
        std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) { return a.State < b.State; });
    // The sort has to be stable so that projects of equal priority keep the client order from
    // above. By priority the projects come as 11, 10, 50, 60, 12, 51: 60 and 12 both have priority
    // 3, and 60 stays ahead.
    if (groupBy == hlgbprPriority)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TRow& a, const TRow& b) { return a.Priority < b.Priority; });
    // Counts on over all projects instead of starting again for each, so every assignment gets a
    // key of its own. The eight assignments of the fixture get Key(101) to Key(108).
    int assignment = 0;
    for (const TRow& r : rows)
        for (const auto& [user, minutes] : r.Users) {
            // A project with two users gives two records that repeat its own fields and differ in
            // the user, the assignment key and the user's minutes. "Neubau Haus" comes once with
            // 1500 minutes for Anna and once with 900 for Bert.
            t.Insert();
            // Serves the text and integer fields; the price and the dates go through their own
            // typed setters below.
            const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
            set("client_nr", Variant(r.Client));
            set("clientname", Variant(std::string(r.ClientName)));
            set("active", Variant(1));
            set("project_nr", Variant(Key(r.Project)));
            set("parent_project_nr", Variant(Key(r.Parent)));
            set("projectname", Variant(std::string(r.Name)));
            set("mainprojectname", Variant(std::string(r.Parent == 10 ? "Neubau Haus" : r.Name)));
            set("projectnumber", Variant(std::string(r.Number)));
            set("state", Variant(r.State));
            set("priority", Variant(r.Priority));
            set("progress", Variant(r.Progress));
            set("minutesneeded", Variant(r.Needed));
            set("minutesestimated", Variant(r.Estimated));
            set("timeaccount", Variant(r.Project == 10 ? 0 : 1));
            set("teamproject", Variant(r.Team ? 1 : 0));
            set("accountmode", Variant(static_cast<int>(hlamInternalAndExternal)));
            set("getpricefrom", Variant(static_cast<int>(gpmProject)));
            set("billingunit", Variant(15));
            t.FieldByName("priceperbillingunit").SetAsCurrency(Currency::FromDouble(68.5));
            set("incharge_nr", Variant(r.Project == 50 ? kBert : kAnna));
            set("comment", Variant(std::string(r.Comment)));
            set("color", Variant(r.Project == 10 ? 0xC9E6C8 : 0));
            t.FieldByName("StartDate").SetAsDateTime(EncodeDateTime(2024, 3, 1, 0, 0, 0));
            // Only "Dach" has an end date, 20 March 2024. Demo sets the list's day to 25 March, so
            // this project is five days past its end on the pages while the others have none.
            if (r.Project == 11) t.FieldByName("EndDate").SetAsDateTime(EncodeDateTime(2024, 3, 20, 0, 0, 0));
            set("assigneduser_nr", Variant(user));
            set("userproject_nr", Variant(Key(100 + ++assignment)));
            set("minutesneededuser", Variant(minutes));
            set("useractive", Variant(1));
            set("typename", Variant(std::string("Bau")));
            t.Post();
        }
}

// The rows read into the list, every row expanded, the sub-project "Dach" focused.
void ShowRows(TqdHLListCore& c, THLMemTable& rows, TqdHLCustomTree& tree) {
    // The nodes exist only once the rows are read, so expanding and focusing must follow this
    // call. Rows without children are left alone in the loop.
    c.ReadRows(rows);
    for (const THLTreeNode* n : c.Nodes().All())
        if (!n->Children.empty()) c.SetNodeExpanded(*n, true);
    // Find gives null when the rows hold no such project; then nothing is focused and the rows are
    // still shown.
    if (const THLTreeNode* dach = c.Nodes().Find(Key(11))) {
        c.SetNodeState(*dach, true, true);
        c.SetFocusedKey(dach->Key);
    }
    // Expansion, selection and focus were changed in the core only, so the widget takes them over
    // last.
    tree.ShowState();
}

// The users the rows name, for what the windows read beside their rows (their user's login among them): a database
// of the program's level with Anna, a project manager of security level 3, and Bert. Null when it could not be made.
THLADConnection* UsersDatabase() {
    // Ok starts as false, so leaving the set-up early already counts as a failure.
    struct TUsers {
        QTemporaryDir Dir;
        THLADConnection Connection;
        bool Ok = false;
    };
    // The initializer runs at the first call only, and its result is kept even when it failed:
    // later pages get null at once instead of trying again.
    static TUsers* users = [] {
        auto* u = new TUsers; // lives as long as the gallery
        std::string file = QDir(u->Dir.path()).filePath("projectusers.sqlite").toStdString();
        // The tables must exist before the connection opens the file and the inserts below run.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return u;
        u->Connection.SetCheckCreateRightsAfterConnect(false);
        u->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        u->Connection.Open();
        u->Ok = true;
        for (const auto& [nr, first, last, level] :
             {std::tuple{kAnna, "Anna", "Berger", 3}, std::tuple{kBert, "Bert", "Krämer", 0}}) {
            // The first name is bound once and used twice in the statement, as shortcut and as
            // firstname. The level is added apart from the texts because it is a number.
            THLDBParams row = THLDBParams::Texts({{"nr", nr}, {"f", first}, {"l", last}});
            row.Add("level", Variant(level));
            // The insert stands left of the &&, so Bert is written even if Anna's insert failed.
            // The old value on the right keeps that earlier failure: false for Anna and true for
            // Bert still ends as false.
            u->Ok = HLDBExecSql(&u->Connection,
                                "insert into users (user_nr, shortcut, firstname, lastname, active, securitylevel) "
                                "values (:nr, :f, :f, :l, 1, :level)",
                                row, false) &&
                    u->Ok;
        }
        // Commits only when the inserts left a transaction open.
        if (u->Connection.InTransaction()) u->Connection.Commit();
        if (!u->Ok) std::fprintf(stderr, "hl_gallery: the users of the project pages were not written\n");
        return u;
    }();
    return users->Ok ? &users->Connection : nullptr;
}

// Anna logged in on the users' database with her rights group, which holds every right.
std::shared_ptr<const THLDesktopContext> LogInAnna(THLADConnection& database) {
    // Taken from the whole table of named rights, so a right added there is held by Anna here
    // without a change.
    std::vector<std::string> rights;
    for (const THLNamedRight& right : HLNamedRights) rights.emplace_back(right.RightNr);
    return HLGalleryLogIn(database, kAnna, rights);
}

// What one page needs for as long as it is shown. The list core keeps a pointer to Store, so Store
// is declared before Window and is destroyed after it. When a page takes the window over, the rest
// stays here.
struct TProjectsDemo {
    TqdMemIniFile Store;
    std::shared_ptr<const THLDesktopContext> Context;
    THLMemTable Rows;
    std::unique_ptr<TqdHLProjectsList> Window;
};

// The list window with a user who holds every right, its rows from the fixture.
TProjectsDemo& Demo(THLADConnection& database, TqdHLTreeProjectsGroupBy groupBy, bool users) {
    // Holds pointers instead of the demos themselves: the vector may move its elements when a page
    // is added, while the address of Store given to a core must stay the same.
    static std::vector<std::unique_ptr<TProjectsDemo>> demos; // the lists live as long as the gallery
    demos.push_back(std::make_unique<TProjectsDemo>());
    TProjectsDemo& d = *demos.back();
    d.Context = LogInAnna(database);
    THLProjectsEnvironment env;
    env.Context = d.Context;
    // States 0 to 6 count as active. The fixture uses 0, 1 and 3, so all its projects do.
    env.ProjectstateActive = [](int state) { return state <= 6; };
    THLProjectsRowServices services;
    // An unknown key gives no user. The names repeat those written by UsersDatabase and should be
    // changed together with them.
    services.User = [](const std::string& nr) -> std::optional<THLProjectsUser> {
        if (nr == kAnna) return THLProjectsUser{"Anna Berger", true};
        if (nr == kBert) return THLProjectsUser{"Bert Krämer", true};
        return std::nullopt;
    };
    d.Window = std::make_unique<TqdHLProjectsList>(env, services);
    TqdHLListCore& c = d.Window->Core();
    // Each demo has its own store in memory, so the column settings of one page don't reach the
    // next.
    c.Store = &d.Store;
    c.Toolbars.MainCaptions = true;
    c.Toolbars.HasFilter = true;
    c.Toolbars.FilterCaptions = true;
    TqdHLTreeProjectsBase& list = d.Window->List();
    list.SetGroupBy(groupBy);
    // This is a copy; the changes reach the list only through SetOptionsExt below.
    auto options = list.OptionsExt();
    if (users) options.Include(hlpoShowUsers);
    options.Include(hlpoCanStartStopProject);
    list.SetOptionsExt(options);
    // A fixed day instead of today keeps whatever depends on the day the same on every run.
    d.Window->Binding().CellContext().Day = EncodeDateTime(2024, 3, 25, 0, 0, 0);
    // The window's constructor has registered the commands once already; this call repeats it
    // after the toolbars, the grouping and the options were changed.
    d.Window->Commands().RegisterCommands();
    // The same grouping went to SetGroupBy above. The two must agree, because the rows come sorted
    // for it.
    FillRows(d.Rows, groupBy);
    TqdHLCustomTree* tree = d.Window->Tree();
    tree->Initialize(0);
    // the columns a project manager works with; he has answered "Nein" to reading the list again for them and ticked
    // "Dialog nicht wieder anzeigen" (the rows are the fixture's)
    HLDialogSettingsStore()->WriteBool("DontShowGUIDS", "{C72972F5-4C51-43B6-BB2C-4BFA75B68EE2}", true);
    // Counts through the enumeration, so the ten user-defined columns must keep consecutive
    // values.
    for (int column = vtcUserdefined1; column <= vtcUserdefined10; ++column) c.SetColumnVisible(column, false);
    for (int column : {vtcPriority, vtcInCharge, vtcProgress_actual, vtcProgress_target, vtcMinutesNeededTotal,
                       vtcMinutesEstimated, vtcEndDate})
        c.SetColumnVisible(column, true);
    ShowRows(c, d.Rows, *tree);
    return d;
}

QWidget* ProjectList(TqdHLTreeProjectsGroupBy groupBy, bool users) {
    THLADConnection* database = UsersDatabase();
    // Without the database the page is a label with the message, so the gallery can go on with its
    // other pages.
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    TProjectsDemo& d = Demo(*database, groupBy, users);
    // Demo has already shown the rows, hence the second ShowState at the end. The running project
    // goes to two places, the context the cells are drawn from and the facts the commands decide
    // by, and both must name the same key.
    if (users) {
        // the roof runs: its mark, and the start/stop column beside the names
        d.Window->Binding().CellContext().RunningProject_nr = Key(11);
        d.Window->Commands().Facts.RunningProject_Nr = Key(11);
        d.Window->Core().SetColumnVisible(vtcActions, true);
        d.Window->Tree()->ShowState();
    }
    // The caller takes the window over. Its store, context and rows stay in the demo, which lives
    // on.
    return d.Window.release();
}

// A menu of the list as a picture of its own.
QWidget* ProjectMenu(int which) {
    THLADConnection* database = UsersDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    TProjectsDemo& d = Demo(*database, hlgbprNone, false);
    TqdHLProjectsList* window = d.Window.release();
    // 0 is the context menu on the project name, 1 the menu on the state column; any other number
    // gives the grouping menu.
    const THLMenuItems items = which == 0   ? window->Core().BuildContextMenu(vtcProjectname)
                               : which == 1 ? window->Core().BuildContextMenu(vtcState)
                                            : window->Commands().DropDownMenu(pmcprGroupByOpenPopupmenu);
    QMenu* menu = window->Tree()->BuildMenu(items, nullptr);
    // The menu is the page, so it becomes the owner of the window: its items can still reach the
    // list's commands, and Qt deletes the window together with the menu.
    window->setParent(menu);
    window->hide();
    // Lets Qt show and lay out the menu without it appearing on the screen.
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    return menu;
}

// The project types the picker's filter offers: a database of that one table (the rows are the fixture's).
THLADConnection& ProjecttypesConnection() {
    // Dir stands before Connection so that it is destroyed after it: the database is closed before
    // its directory is removed.
    struct TTypes {
        QTemporaryDir Dir;
        THLADConnection Connection;
    };
    static std::unique_ptr<TTypes> types; // lives as long as the gallery
    if (!types) {
        types = std::make_unique<TTypes>();
        types->Connection.SetCheckCreateRightsAfterConnect(false);
        std::string file = QDir(types->Dir.path()).filePath("projecttypes.sqlite").toStdString();
        types->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        types->Connection.Open();
        types->Connection.ExecuteDirect("create table projecttypes (projecttype_nr varchar(38), typename varchar(40), "
                                        "active integer, storniert timestamp)");
        // The one type has the same name as the typename in every fixture row.
        types->Connection.ExecuteDirect("insert into projecttypes values ('{T1}', 'Bau', 1, null)");
    }
    return types->Connection;
}

// The project picker over the fixture, the sub-project "Dach" chosen.
QWidget* ProjectPicker() {
    THLADConnection* database = UsersDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // Window stays empty in these demos, since the form brings its own list. Only the store, the
    // context and the rows are used, and they must outlive the form that points to the store.
    static std::vector<std::unique_ptr<TProjectsDemo>> demos;
    demos.push_back(std::make_unique<TProjectsDemo>());
    TProjectsDemo& d = *demos.back();
    d.Context = LogInAnna(*database);
    THLProjectsEnvironment env;
    env.Context = d.Context;
    auto* form = new TfrmHLPickerProject(nullptr, env, dopAllowTimeAccountsOnly | dopFilterByClient, "");
    form->cbFilterProjektTyp->Core().Connection = &ProjecttypesConnection();
    form->setModal(true); // its buttons show as when it runs
    form->dialogheader->SetTitel(HLQ(form->Presenter().Title("Zeitstempel umbuchen")));
    form->Store = &d.Store;
    TqdHLListCore& c = form->vtvProjects->Core();
    c.Store = &d.Store;
    form->vtvProjects->Tree()->Initialize(0);
    form->Open(Key(11), "", "", "");
    // The fixture is read after Open, so its rows are the ones the list ends up with.
    // Displaystatus comes last because ShowRows has moved the focus.
    FillRows(d.Rows, hlgbprNone);
    ShowRows(c, d.Rows, *form->vtvProjects->Tree());
    form->Displaystatus();
    return form;
}

// Each page is built only when its function is called, so listing the entries opens no database.
// The menus give an empty QSize and so ask for no size of their own.
std::vector<THLGalleryEntry> ProjectEntries() {
    return {{"list_projects_clients", QSize(1280, 520), [] { return ProjectList(hlgbprNone, true); }},
            {"list_projects_states", QSize(1280, 460), [] { return ProjectList(hlgbprStatus, false); }},
            {"list_projects_priorities", QSize(1280, 460), [] { return ProjectList(hlgbprPriority, false); }},
            {"menu_projects_context", QSize(), [] { return ProjectMenu(0); }},
            {"menu_projects_state", QSize(), [] { return ProjectMenu(1); }},
            {"menu_projects_grouping", QSize(), [] { return ProjectMenu(2); }},
            {"dialog_project_picker", QSize(720, 520), [] { return ProjectPicker(); }}};
}

// Constructed while the program starts; it gets just the address of ProjectEntries.
const THLGalleryPages pages(&ProjectEntries);

} // namespace

} // namespace hl
