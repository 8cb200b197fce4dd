// The gallery pages of the user area: the user list of a small company grouped by main workgroup (an inactive
// user, a logged-in one, administrator hints on an outdated version) and the user dialog of a stored user.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "gallery/HLGallery.h"
#include "screens/users/HLTreeUsergroups.h"
#include "screens/users/HLTreeWorkgroups.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeUsergroups.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QTabWidget>

#include <memory>
#include <set>
#include <vector>

namespace hl {

namespace {

// Turns a small number into a fixed GUID. Adding 10 keeps the tail at two digits, so the last
// group has its twelve characters: Guid(3) ends in 13, Guid(22) in 32. This holds for n from 0 to
// 89; 90 would add a thirteenth digit. The pages share the range: users 1 to 5, workgroups 21 to
// 23, rights groups 30 and 31, and the entries of their members 40 to 45.
std::string Guid(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

// What one user list works on besides its widget. The list's core gets a plain pointer to Store,
// so a demo has to outlive the list it was made for.
struct TUsersDemo {
    TqdMemIniFile Store;
    THLMemTable Rows;
};

// Entries are added and not removed. They are held by pointer, so a demo keeps its address when
// the vector grows and the Store pointers of earlier lists stay valid.
std::vector<std::unique_ptr<TUsersDemo>>& Demos() {
    static std::vector<std::unique_ptr<TUsersDemo>> demos; // the rows live as long as the gallery
    return demos;
}

// Declares the columns, creates the data set from them and then posts one row per user. Seven
// declared columns (nickname, title, cardnumber, costcenter, HoursDay, HoursDayPlan, DaysWeek) are
// given no value in any row.
void FillRows(THLMemTable& t) {
    using namespace readtypes;
    for (const THLReadColumn& c : std::vector<THLReadColumn>{{"user_nr", S},
                                                             {"active", I},
                                                             {"admin", I},
                                                             {"nickname", S},
                                                             {"title", S},
                                                             {"date_created", D},
                                                             {"HasCTI", I},
                                                             {"HasReporting", I},
                                                             {"HasOutlook", I},
                                                             {"accessmode", I},
                                                             {"cardnumber", S},
                                                             {"mainworkgroup_nr", S},
                                                             {"lastname", S},
                                                             {"firstname", S},
                                                             {"persnr", I},
                                                             {"shortcut", S},
                                                             {"IsLoggedIn", I},
                                                             {"LastLogin", D},
                                                             {"SecurityLevel", I},
                                                             {"Loginmode", I},
                                                             {"email", S},
                                                             {"costcenter", S},
                                                             {"HoursDay", S},
                                                             {"HoursDayPlan", S},
                                                             {"applicationversion", S},
                                                             {"DaysWeek", S},
                                                             {"groupname", S},
                                                             {"workgroup_nr", S}})
        t.AddFieldDef(c.Name, c.Type);
    // The field definitions have to be complete here, because the data set is made from them and
    // the rows below look their fields up by name.
    t.CreateDataSet();
    // N gives the user's GUID and also feeds the dates below, while Persnr runs in another order,
    // so sorting by one differs from sorting by the other. As text "9.10" sorts before "9.9"
    // although its second part is the greater number, which makes Bert's row a test of how
    // versions are compared.
    const struct {
        int N, Persnr, Active, Admin, LoggedIn, Cti;
        const char *Last, *First, *Login, *Email, *Version, *Group;
        int Workgroup;
    } users[] = {
        {1, 1, 1, 1, 1, 1, "Berger", "Anna", "ANNA", "anna.berger@example.org", "9.9", "Büro", 1},
        {2, 4, 1, 0, 0, 0, "Krämer", "Bert", "BERT", "bert.kraemer@example.org", "9.10", "Büro", 1},
        {3, 2, 1, 0, 1, 0, "Lindner", "Carla", "CARLA", "carla.lindner@example.org", "9.9", "Montage", 2},
        {4, 3, 0, 0, 0, 0, "Ostermann", "Dieter", "DIETER", "", "9.8", "Montage", 2},
        {5, 5, 1, 0, 0, 1, "Pfeiffer", "Elif", "ELIF", "elif.pfeiffer@example.org", "9.9", "Montage", 2},
    };
    for (const auto& u : users) {
        t.Insert();
        // Addresses the row that was just inserted, so it may only be used between Insert and
        // Post.
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("user_nr", Variant(Guid(u.N)));
        set("active", Variant(u.Active));
        set("admin", Variant(u.Admin));
        set("HasCTI", Variant(u.Cti));
        set("HasReporting", Variant(u.N == 1 ? 1 : 0));
        set("HasOutlook", Variant(0));
        set("accessmode", Variant(1));
        set("mainworkgroup_nr", Variant(Guid(20 + u.Workgroup)));
        set("workgroup_nr", Variant(Guid(20 + u.Workgroup)));
        set("groupname", Variant(std::string(u.Group)));
        set("lastname", Variant(std::string(u.Last)));
        set("firstname", Variant(std::string(u.First)));
        set("persnr", Variant(u.Persnr));
        set("shortcut", Variant(std::string(u.Login)));
        set("IsLoggedIn", Variant(u.LoggedIn));
        set("SecurityLevel", Variant(u.Admin ? 5 : 1));
        set("Loginmode", Variant(u.N == 5 ? 4 : 0));
        set("email", Variant(std::string(u.Email)));
        set("applicationversion", Variant(std::string(u.Version)));
        // The day and the minute come from N: Carla, with N = 3, gets 17 March 2024, 08:15. The
        // day needs N below 20 and the minute needs it below 12.
        t.FieldByName("LastLogin").SetAsDateTime(EncodeDateTime(2024, 3, 20 - u.N, 8, 5 * u.N, 0));
        // Here N is the month, so Carla was created on 1 March 2023 and N may not pass 12.
        t.FieldByName("date_created").SetAsDateTime(EncodeDate(2023, u.N, 1));
        t.Post();
    }
}

// Makes a list with its own demo, sets what it shows, fills the rows and reads them into the tree.
// The widget is returned without a parent; its store and rows stay behind in Demos().
QWidget* UsersList(TqdHLTreeUsersGroupBy group) {
    auto& demos = Demos();
    demos.push_back(std::make_unique<TUsersDemo>());
    TUsersDemo& d = *demos.back();
    THLUsersEnvironment env;
    env.Context = HLGalleryDesktopContext();
    env.WorkgroupMode = hlwmMultiWorkgroup;
    auto* list = new TqdHLTreeUsers(env);
    list->List().OptionsExt = {hloeuNoHLADMIN, hloeuShowAdminHints, hloeuShowAdminMenu};
    list->List().SetGroupBy(group);
    // Without the filter on all users the inactive Dieter Ostermann could be missing from the
    // list.
    list->List().FilterState = hlfsuAll;
    list->List().ColumnsAvailable.Include(hlcoluMainWorkgroup);
    list->List().ColumnsAvailable.Include(hlcoluApplicationVersion);
    list->List().ColumnsAvailable.Include(hlcoluExtensions);
    list->Core().SetTreeGUID("{3B1E8C52-6A0F-4D7B-9E21-5C4A7F0D8B36}");
    // Both user list pages use the same tree GUID. A store in memory for each keeps the layout of
    // one page from reaching the other.
    list->Core().Store = &d.Store;
    list->Core().Toolbars.MainCaptions = true;
    list->Core().Toolbars.HasFilter = true;
    list->Core().Toolbars.FilterCaptions = true;
    FillRows(d.Rows);
    list->Tree().Initialize(0);
    // Reading and expanding run inside one change of the model. The expanding has to come second,
    // as the nodes exist only after ReadRows; nodes without children are set to not expanded.
    list->Tree().Model().Change([&] {
        list->Core().ReadRows(d.Rows);
        for (const THLTreeNode* node : list->Core().Nodes().All())
            list->Core().SetNodeExpanded(*node, !node->Children.empty());
    });
    list->Tree().ShowState();
    return list;
}

// The user dialog of a stored user; with modules its further pages, the add-on module switches shown.
QWidget* UserDialog(bool modules = false) {
    // The record is put together here and handed over with SetRecord, so this user needs no row in
    // the database. Number, name, personnel number and e-mail repeat Carla's row of the user list.
    THLADConnection& connection = HLGalleryProgramConnection();
    THLUserEditEnvironment env;
    env.Context = HLGalleryDesktopContext();
    env.WorkgroupMode = hlwmMultiWorkgroup;
    auto* presenter = new THLUserEditPresenter(connection, env);
    THLUserData d;
    d.user_nr = Guid(3);
    d.loginname = "CARLA";
    d.firstname = "Carla";
    d.lastname = "Lindner";
    d.persnr = 2;
    d.email = "carla.lindner@example.org";
    d.costcenter = "4711";
    d.active = true;
    d.securitylevel = 1;
    d.loginmode = 0;
    d.accessmode = 1;
    d.hoursday = 8;
    d.hoursdayplan = 6.5;
    d.daysweek = 5;
    d.billingunit = 15;
    d.priceperbillingunitinternal = Currency::FromDouble(42);
    d.priceperbillingunit = Currency::FromDouble(78.5);
    // Has to be one of the workgroups given to the form below; Guid(22) is the one named "Montage"
    // there.
    d.mainworkgroup_nr = Guid(22);
    d.pricegroup_nr = kHLDefaultPricegroupNr;
    d.hasreporting = true;
    presenter->SetRecord(d);
    auto* form = new TFrmUserEdit(*presenter, {{Guid(21), "Büro"}, {Guid(22), "Montage"}});
    // The form works on a reference to the presenter, so the presenter must go last. QObject emits
    // destroyed from its own destructor, after the destructor of the form has run, and so the form
    // can still use the presenter while it closes down.
    HLConnect(form, &QObject::destroyed, [presenter] { delete presenter; });
    if (modules) {
        THLUserEditModules m;
        m.Telephony = m.Outlook = m.Reporting = true;
        form->AddPages(std::make_shared<THLUserEditPages>(connection, env, m), connection);
        // The index can be worked out only after AddPages, since it is the last of the pages then
        // present: with five pages it is 4.
        form->Pages()->setCurrentIndex(form->Pages()->count() - 1);
    }
    return form;
}

// The dialog of a stored workgroup whose deputy is active for a limited period. Like the user
// dialog it takes a record made here and not one loaded from the database.
QWidget* WorkgroupDialog() {
    THLADConnection& connection = HLGalleryProgramConnection();
    auto* presenter = new THLWorkgroupEditPresenter(connection, HLGalleryDesktopContext());
    THLWorkgroupData d;
    d.workgroup_nr = Guid(22);
    d.groupname = "Montage";
    d.shortcut = "MON";
    d.costcenter = "4200";
    // Leader and deputy are given by number and have to be among the users offered to the form
    // below: Guid(3) is Carla Lindner, Guid(5) Elif Pfeiffer.
    d.incharge_nr = Guid(3);
    d.secondincharge_nr = Guid(5);
    d.secondinchargeactive = true;
    d.date_secondinchargeactive_from = EncodeDate(2024, 7, 1);
    d.date_secondinchargeactive_till = EncodeDate(2024, 7, 21);
    d.description = "Montagetrupps der Baustellen, Vertretung während der Betriebsferien.";
    presenter->SetRecord(d);
    auto* form = new TFrmWorkgroupEdit(
        *presenter, {{Guid(1), "Anna Berger"}, {Guid(3), "Carla Lindner"}, {Guid(5), "Elif Pfeiffer"}});
    // The destructor of the dialog still writes the pages' state into the user's parameters.
    // Deleting the presenter on destroyed, which comes after that destructor, keeps the dialog's
    // reference valid until then.
    HLConnect(form, &QObject::destroyed, [presenter] { delete presenter; });
    return form;
}

// The workgroup rows of a small company, read from rows in memory (no members: the page has no database), with the
// list's toolbar.
struct TWorkgroupsDemo {
    TqdMemIniFile Store;
    THLMemTable Rows;
};

// Follows the steps of the user list with a demo type of its own: options and store first, then
// the columns, the rows, and last the reading into the tree.
QWidget* WorkgroupsList() {
    static std::vector<std::unique_ptr<TWorkgroupsDemo>> demos;
    demos.push_back(std::make_unique<TWorkgroupsDemo>());
    TWorkgroupsDemo& d = *demos.back();
    auto* list = new TqdHLTreeWorkgroups(HLGalleryDesktopContext());
    TqdHLListCore& core = list->Core();
    core.SetTreeGUID("{8D2C41F7-3E5A-4B90-A6D1-7F0E2C9B5A14}");
    core.Store = &d.Store;
    core.Toolbars.MainCaptions = true;
    using namespace readtypes;
    for (const THLReadColumn& c : std::vector<THLReadColumn>{{"Workgroup_Nr", S},
                                                             {"groupname", S},
                                                             {"isdefault", I},
                                                             {"costcenter", S},
                                                             {"shortcut", S},
                                                             {"description", S}})
        d.Rows.AddFieldDef(c.Name, c.Type);
    d.Rows.CreateDataSet();
    // One row is the default workgroup and has an empty cost centre, so the list shows both a set
    // and an unset value in these columns.
    const struct {
        int N, Default;
        const char *Name, *Short, *Cost, *Description;
    } rows[] = {{21, 0, "Büro", "BUE", "4100", "Verwaltung und Buchhaltung"},
                {22, 0, "Montage", "MON", "4200", "Montagetrupps der Baustellen"},
                {23, 1, "Standard", "STD", "", "Neue Mitarbeiter"}};
    for (const auto& r : rows) {
        d.Rows.Insert();
        d.Rows.FieldByName("Workgroup_Nr").SetValue(Variant(Guid(r.N)));
        d.Rows.FieldByName("groupname").SetValue(Variant(std::string(r.Name)));
        d.Rows.FieldByName("isdefault").SetValue(Variant(r.Default));
        d.Rows.FieldByName("costcenter").SetValue(Variant(std::string(r.Cost)));
        d.Rows.FieldByName("shortcut").SetValue(Variant(std::string(r.Short)));
        d.Rows.FieldByName("description").SetValue(Variant(std::string(r.Description)));
        d.Rows.Post();
    }
    TqdHLCustomTree& tree = list->Tree();
    tree.Initialize(0);
    tree.Model().Change([&d, &core] { core.ReadRows(d.Rows); });
    // The focus goes to "Montage" by its key. It is set after ReadRows, when a row with that key
    // exists.
    core.SetFocusedKey(Guid(22));
    tree.ShowState();
    return list;
}

// Two rights groups and the built-in one with a few rights of two categories; Vertrieb holds one of them.
struct TUsergroupsDemo {
    TqdMemIniFile Store;
    THLMemTable Rows;
};

// One function for two pages: the groups with their rights and check boxes, or, with members set,
// the groups with their users. The three callbacks capture nothing and build their results anew,
// so the list can call them long after this function has returned.
QWidget* UsergroupsList(bool members = false) {
    static std::vector<std::unique_ptr<TUsergroupsDemo>> demos;
    demos.push_back(std::make_unique<TUsergroupsDemo>());
    TUsergroupsDemo& d = *demos.back();
    auto* widget = new TqdHLTreeUsergroups(HLGalleryDesktopContext());
    TqdHLListCore& core = widget->Core();
    THLUsergroupsList& list = widget->List();
    list.Rights = [] {
        return std::vector<THLListedRight>{
            {hlrights::NewUser, "Mitarbeiter anlegen", "Erlaubt das Anlegen neuer Mitarbeiter", 1},
            {hlrights::EditUsers, "Mitarbeiter bearbeiten", "", 1},
            {hlrights::ViewUsers, "Mitarbeiter anzeigen", "", 1},
            {hlrights::ExportData, "Daten exportieren", "", 3},
            {hlrights::AnonymizeUsers, "Mitarbeiter anonymisieren", "", 8}};
    };
    // Answers for one group at a time. Only Guid(31), "Vertrieb", gets rights, to view users and
    // to export data; the other groups get an empty set, the built-in one included.
    list.Granted = [](const std::string& group) {
        return group == Guid(31) ? std::set<std::string>{hlrights::ViewUsers, hlrights::ExportData}
                                 : std::set<std::string>{};
    };
    if (members) {
        // The members of each group instead of the rights.
        list.ShowUsers = true;
        list.ShowRights = false;
        // "Vertrieb" has two members, "Team" one, and the built-in group none, so the page also
        // shows a group without children.
        list.Members = [](const std::string& group) {
            using M = THLUsergroupsList::TMember;
            if (group == Guid(31))
                return std::vector<M>{{Guid(40), Guid(41), "Anna Albers"}, {Guid(42), Guid(43), "Bert Brandt"}};
            if (group == Guid(30)) return std::vector<M>{{Guid(44), Guid(45), "Carla Christ"}};
            return std::vector<M>{};
        };
    } else {
        core.Options.Include(hlopCheckboxSupport);
        list.FilterState = hlfsugAll;
    }
    core.SetTreeGUID("{5E9A13C8-72B4-4F06-9D3A-1C8B6E2F7A05}");
    core.Store = &d.Store;
    core.Toolbars.MainCaptions = true;
    using namespace readtypes;
    for (const THLReadColumn& c :
         std::vector<THLReadColumn>{{"usergroup_nr", S}, {"groupname", S}, {"isdefault", I}, {"description", S}})
        d.Rows.AddFieldDef(c.Name, c.Type);
    d.Rows.CreateDataSet();
    const struct {
        // A string and not a char pointer like the names beside it: Guid returns a temporary, and
        // a pointer into it would dangle once the table is built.
        std::string Nr;
        const char *Name, *Description;
        int Default;
    } rows[] = {{kHLUsergroupAllRights, "Alle Rechte", "Alle Rechte des Systems", 0},
                {Guid(30), "Team", "", 1},
                {Guid(31), "Vertrieb", "Innen- und Außendienst", 0}};
    for (const auto& r : rows) {
        d.Rows.Insert();
        d.Rows.FieldByName("usergroup_nr").SetValue(Variant(r.Nr));
        d.Rows.FieldByName("groupname").SetValue(Variant(std::string(r.Name)));
        d.Rows.FieldByName("isdefault").SetValue(Variant(r.Default));
        d.Rows.FieldByName("description").SetValue(Variant(std::string(r.Description)));
        d.Rows.Post();
    }
    TqdHLCustomTree& tree = widget->Tree();
    tree.Initialize(0);
    // The callbacks and switches above have to be set by now, because the children to expand come
    // from them.
    tree.Model().Change([&d, &core] {
        core.ReadRows(d.Rows);
        for (const THLTreeNode* node : core.Nodes().All()) core.SetNodeExpanded(*node, !node->Children.empty());
    });
    // With members the focused row is Bert Brandt below "Vertrieb", found by the second number of
    // his entry, Guid(43). Otherwise it is the group "Vertrieb" itself.
    core.SetFocusedKey(members ? Guid(43) : Guid(31));
    tree.ShowState();
    return widget;
}

// Pairs each page's name and size with a function that builds its widget, so listing the pages
// builds none of them. The dialogs pass a default QSize, which Qt treats as invalid, and thus name
// no size of their own.
std::vector<THLGalleryEntry> UsersEntries() {
    return {{"list_users_workgroups", QSize(1280, 420), [] { return UsersList(hlgbuWorkgroup); }},
            {"list_users_plain", QSize(1280, 360), [] { return UsersList(hlgbuNone); }},
            {"dialog_useredit", QSize(), [] { return UserDialog(); }},
            {"dialog_useredit_modules", QSize(), [] { return UserDialog(true); }},
            {"dialog_workgroupedit", QSize(), [] { return WorkgroupDialog(); }},
            {"list_workgroups", QSize(900, 260), [] { return WorkgroupsList(); }},
            {"list_usergroups_rights", QSize(900, 560), [] { return UsergroupsList(); }},
            {"list_usergroups_members", QSize(900, 300), [] { return UsergroupsList(true); }}};
}

// Defining this object is what announces the pages; nothing else here refers to it. It is built
// during static initialisation and therefore takes the address of the function, not the finished
// entries.
const THLGalleryPages pages(&UsersEntries);

} // namespace

} // namespace hl
