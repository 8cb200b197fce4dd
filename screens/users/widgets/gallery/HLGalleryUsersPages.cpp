// The gallery pages of the user and workgroup dialogs' further pages, on a fixture database at the program's level:
// a client with a main project and its sub-projects, a project led by another user, a user assigned to some of
// them and a workgroup holding some of them.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "gallery/HLGallery.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLUsersPrint.h"
#include "screens/users/embedded/widgets/HLUserEditEmbedded.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormUserEditReports.h"
#include "screens/users/widgets/FormUserEditWorktime.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeProjectsAssign.h"
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <tuple>

namespace hl {

namespace {

// Appends the number as it is, without padding, so different numbers give different keys. The rows
// below divide the numbers among themselves: users 10 and 11, the client 20, the workgroup 30,
// projects 40 to 46, assignments from 50, time entries from 70, rights groups from 80, absences
// from 130. A new row needs a number that is still free in its table.
std::string Key(int n) {
    return "{00000000-0000-4000-8000-0000000003" + std::to_string(n) + "}";
}

// The database of all pages in this file, with the login that goes with it. Ok stays false until
// the last step of the set-up is done, and the pages test it before they use Connection or Admin.
struct TPagesDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    std::shared_ptr<const THLDesktopContext> Admin; // the administrator logged in: he opens every page
    bool Ok = false;
};

// A failed statement is reported on stderr and the filling goes on, so one row that does not fit
// costs its own data and not the whole gallery. The number of changed rows is not used.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Writes the company the pages show. Carla (10) carries the project side: assignments, booked
// time, rights group and sync client. Bert (11) carries the work-time side: employments, accounts,
// day totals, stamps and absences. UserPage picks the user by this split.
void FillDemo(THLADConnection& c) {
    const std::string me = HLDBAdminUserNr; // the administrator leads the company's projects
    // he records project and work time, as the user dialog stores it
    Exec(c, "update users set accessmode = 0 where user_nr = :nr", THLDBParams::Texts({{"nr", me}}));
    Exec(c,
         "insert into users (user_nr, shortcut, firstname, lastname, active, persnr, hoursday, accessmode) values "
         "(:nr, 'CARLA', 'Carla', 'Lindner', 1, 2, 8, 1)",
         THLDBParams::Texts({{"nr", Key(10)}}));
    Exec(c,
         "insert into users (user_nr, shortcut, firstname, lastname, active, accessmode) values (:nr, 'BERT', 'Bert', "
         "'Krämer', 1, 0)",
         THLDBParams::Texts({{"nr", Key(11)}}));
    Exec(c, "insert into clients (client_nr, clientname, active) values (:nr, 'Familie Hofmann', 1)",
         THLDBParams::Texts({{"nr", Key(20)}}));
    Exec(c, "insert into workgroups (workgroup_nr, groupname, shortcut, isdefault) values (:nr, 'Montage', 'MON', 0)",
         THLDBParams::Texts({{"nr", Key(30)}}));
    // A main project names itself as its parent (40, 40), a sub-project names the main one (41,
    // 40). Lead 0 stands for the administrator; only project 45 names another leader, Bert, and it
    // is also the only one that is not a team project.
    const struct {
        int N, Parent;
        const char* Name;
        const char* Number;
        int Team;
        int Lead;
    } projects[] = {
        {40, 40, "Anbau Wintergarten", "P-2024-01", 1, 0},     {41, 40, "Fundament", "P-2024-01-1", 1, 0},
        {42, 40, "Verglasung", "P-2024-01-2", 1, 0},           {43, 40, "Elektrik", "P-2024-01-3", 1, 0},
        {44, 44, "Dachsanierung", "P-2024-02", 1, 0},          {45, 45, "Gutachten Statik", "P-2024-03", 0, 11},
        {46, 46, "Wartungsvertrag Heizung", "P-2024-04", 1, 0}};
    for (const auto& p : projects) {
        THLDBParams v = THLDBParams::Texts({{"nr", Key(p.N)},
                                            {"parent", Key(p.Parent)},
                                            {"name", p.Name},
                                            {"number", p.Number},
                                            {"client", Key(20)},
                                            {"lead", p.Lead ? Key(p.Lead) : me},
                                            {"wg", Key(30)}});
        // Added apart from the others because Texts binds strings and this column takes a number.
        v.Add("team", Variant(p.Team));
        Exec(c,
             "insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, user_nr, "
             "teamproject, state, created_workgroup_nr, accountmode) values (:nr, :parent, :name, :number, :client, "
             ":lead, :team, 0, :wg, 1)",
             v);
    }
    // One counter runs through both loops: Carla's assignments get 50 to 52, the workgroup's 53 to
    // 57. Projects 41 and 42 are then held by both, 46 by Carla alone, 40, 43 and 44 by the
    // workgroup alone, and 45 by neither.
    int key = 50;
    for (int project : {41, 42, 46})
        Exec(c, "insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
             THLDBParams::Texts({{"nr", Key(key++)}, {"u", Key(10)}, {"p", Key(project)}}));
    for (int project : {40, 41, 42, 43, 44})
        Exec(c, "insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:nr, :w, :p)",
             THLDBParams::Texts({{"nr", Key(key++)}, {"w", Key(30)}, {"p", Key(project)}}));
    // Carla's booked time in 2026: a few days each in January to April.
    int entry = 70;
    // By month the rows add up to 720, 450, 420 and 300 minutes, that is 12, 7.5, 7 and 5 hours
    // for January to April, the figures to compare the report of 2026 with.
    for (const auto& [month, day, project, minutes] : {std::tuple{1, 12, 41, 240},
                                                       {1, 13, 41, 480},
                                                       {2, 3, 42, 360},
                                                       {2, 17, 46, 90},
                                                       {3, 9, 42, 420},
                                                       {4, 21, 43, 300}}) {
        const TDateTime from = EncodeDate(2026, month, day) + EncodeTime(8, 0, 0, 0);
        THLDBParams v = THLDBParams::Texts({{"nr", Key(entry++)}, {"u", Key(10)}, {"p", Key(project)}});
        v.SetDateTime("from", from);
        // A date and time counts in days, so minutes are divided by the 1440 of a day: 240 minutes
        // from 08:00 end at 12:00. The divisor has to be a double, as the whole-number division
        // 240 / 1440 would give 0.
        v.SetDateTime("till", from + minutes / 1440.0);
        v.SetDateTime("day", EncodeDate(2026, month, day));
        v.Add("m", Variant(minutes));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, itemdate, minutesneeded) values "
             "(:nr, :u, :p, :from, :till, :day, :m)",
             v);
    }
    // Carla's entries of the current month ("Erfasste Zeiten" starts on it).
    for (int day = 1; day <= 3; ++day) {
        int y = 0, m = 0, d = 0;
        DecodeDate(Date(), y, m, d);
        // The entries move with the day: the 1st runs from 08:30 for 180 minutes to 11:30, the 3rd
        // from 10:30 for 300 minutes to 15:30. Days 1 to 3 exist in any month, so the date is
        // valid whenever the gallery runs.
        const TDateTime from = EncodeDate(y, m, day) + EncodeTime(7 + day, 30, 0, 0);
        THLDBParams v = THLDBParams::Texts({{"nr", Key(entry++)}, {"u", Key(10)}, {"p", Key(40 + day)}});
        v.SetDateTime("from", from);
        v.SetDateTime("till", from + (120 + 60 * day) / 1440.0);
        v.SetDateTime("day", DateOf(from));
        v.Add("m", Variant(120 + 60 * day));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, itemdate, minutesneeded, comment) "
             "values (:nr, :u, :p, :from, :till, :day, :m, 'Montage vor Ort')",
             v);
    }
    // Bert's work-time data: two employments, an overtime account, the vacation accounts of two years.
    THLDBParams em =
        THLDBParams::Texts({{"nr", Key(96)}, {"u", Key(11)}, {"x", "{11111111-1111-1111-1111-111111111111}"}});
    em.SetDateTime("start", EncodeDate(2024, 3, 1));
    em.SetDateTime("end", EncodeDate(2025, 12, 31));
    Exec(c,
         "insert into employments (employment_nr, user_nr, date_start, date_end, positionname, companysite_nr, "
         "department_nr) values (:nr, :u, :start, :end, 'Monteur', :x, :x)",
         em);
    // Assigned anew and not extended, so that the end date of the first employment is not carried
    // over. The second one starts the day after the first ends, and its statement names no end
    // date.
    em = THLDBParams::Texts({{"nr", Key(97)}, {"u", Key(11)}, {"x", "{11111111-1111-1111-1111-111111111111}"}});
    em.SetDateTime("start", EncodeDate(2026, 1, 1));
    Exec(c,
         "insert into employments (employment_nr, user_nr, date_start, positionname, companysite_nr, department_nr) "
         "values (:nr, :u, :start, 'Vorarbeiter', :x, :x)",
         em);
    Exec(c,
         "insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:nr, :u, 0, "
         "12.5)",
         THLDBParams::Texts({{"nr", Key(98)}, {"u", Key(11)}}));
    // The first tuple fixes the types of the list, so its 2.0 has to be a double; with a plain 2
    // the 18.5 of the next one would not be kept. The statement works out the days taken from the
    // 30 of the year: 28 for 2025 and 11.5 for 2026. The absences further down have to add up to
    // that 11.5.
    for (const auto& [n, year, left] : {std::tuple{99, 2025, 2.0}, {100, 2026, 18.5}}) {
        THLDBParams v = THLDBParams::Texts({{"nr", Key(n)}, {"u", Key(11)}});
        v.Add("y", Variant(year));
        v.Add("left", Variant(left));
        v.SetDateTime("b", EncodeDate(year, 1, 1));
        v.SetDateTime("e", EncodeDate(year, 12, 31));
        Exec(c,
             "insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, date_begin, date_end, "
             "daysentitlement, daysleft, daystaken) values (:nr, :u, :y, 1, :b, :e, 30, :left, 30 - :left)",
             v);
    }
    // Bert's days of the current month: the daily totals and their clock stamps.
    for (int day = 1; day <= 3; ++day) {
        int y = 0, m = 0, d = 0;
        DecodeDate(Date(), y, m, d);
        const TDateTime date = EncodeDate(y, m, day);
        // Gives 8, 8.5 and 9 hours for the three days, and against the target of 8 an overtime of
        // 0, 0.5 and 1.
        const double hours = 7.5 + day * 0.5;
        THLDBParams t = THLDBParams::Texts(
            {{"nr", Key(110 + day)}, {"u", Key(11)}, {"x", "{11111111-1111-1111-1111-111111111111}"}});
        t.SetDateTime("from", date + 7.5 / 24);
        // The end is the start at 07:30 plus the hours worked plus the half-hour break: 16:00 on
        // the first day, 17:00 on the third.
        t.SetDateTime("till", date + (7.5 + hours + 0.5) / 24);
        t.Add("h", Variant(hours));
        Exec(c,
             "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
             "overtimehours, breakhours, monthtotalrequest_nr) values (:nr, :u, :from, :till, :h, 8, :h - 8, 0.5, :x)",
             t);
        int stamp = 0;
        // The two stamps repeat the start and end of the day total above, so both lists agree. A
        // change to one formula has to be made in the other as well.
        for (const auto& [hour, type] : {std::pair{7.5, 0}, {7.5 + hours + 0.5, 1}}) {
            // Two numbers per day: 122 and 123 for the first, 126 and 127 for the third.
            THLDBParams v = THLDBParams::Texts({{"nr", Key(120 + day * 2 + stamp++)},
                                                {"u", Key(11)},
                                                {"x", "{11111111-1111-1111-1111-111111111111}"}});
            v.SetDateTime("at", date + hour / 24);
            v.Add("type", Variant(type));
            Exec(c,
                 "insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                 "worktimestamp_pair_nr, comment) values (:nr, :u, :at, :type, 0, :x, '')",
                 v);
        }
    }
    // Bert's vacation days of 2026, the 11,5 days taken of his account: two weeks of five days, a day and a half day
    // between the years (the vacation taken below his accounts).
    Exec(c,
         "insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, category) "
         "select :t, 'Urlaub', 'U', 6737766, 1, 0, 1 where not exists (select 1 from absencetypes where "
         "absencetype_nr = :t)",
         THLDBParams::Texts({{"t", "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"}}));
    Exec(c,
         "insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, category) "
         "select :t, 'Urlaub ½', 'U½', 10083737, 1, 1, 1 where not exists (select 1 from absencetypes where "
         "absencetype_nr = :t)",
         THLDBParams::Texts({{"t", "{811B6F7B-0F61-46D5-BD37-0757B074158D}"}}));
    int absence = 130;
    // Each tuple is a run of days, written as one row per day: 5 + 5 + 1 full days and one half
    // day make twelve rows and the 11.5 days of the account. The runs start on Mondays, so the
    // five-day ones end on a Friday, and none crosses the end of its month.
    for (const auto& [month, first, days, type, hours] :
         {std::tuple{8, 10, 5, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", 8},
          {10, 19, 5, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", 8},
          {12, 28, 1, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", 8},
          {12, 29, 1, "{811B6F7B-0F61-46D5-BD37-0757B074158D}", 4}})
        for (int day = 0; day < days; ++day) {
            THLDBParams v = THLDBParams::Texts({{"nr", Key(absence++)}, {"u", Key(11)}, {"t", type}});
            v.SetDateTime("d", EncodeDate(2026, month, first + day));
            v.Add("h", Variant(hours));
            Exec(c,
                 "insert into absencedays (absenceday_nr, user_nr, itemdate, absencetype_nr, hours, daytime) values "
                 "(:nr, :u, :d, :t, :h, 0)",
                 v);
        }
    for (const auto& [n, user] : {std::pair{94, 10}, {95, 11}})
        Exec(c, "insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:nr, :w, :u)",
             THLDBParams::Texts({{"nr", Key(n)}, {"w", Key(30)}, {"u", Key(user)}}));
    // Two rights groups, Carla a member of the first; her sync client with one finished run.
    for (const auto& [n, name] : {std::pair{80, "Projektleitung"}, {81, "Vertrieb"}})
        Exec(c, "insert into usergroups (usergroup_nr, groupname, description) values (:nr, :name, :name)",
             THLDBParams::Texts({{"nr", Key(n)}, {"name", name}}));
    // This membership links Carla to the rights granted below. The second group, "Vertrieb", gets
    // neither members nor rights here.
    Exec(c, "insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (:nr, :u, :g)",
         THLDBParams::Texts({{"nr", Key(82)}, {"u", Key(10)}, {"g", Key(80)}}));
    int grant = 83;
    for (const char* right : {hlrights::ViewUsers, hlrights::EditProject, hlrights::AssignProjectToUser})
        Exec(c, "insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (:nr, :g, :r)",
             THLDBParams::Texts({{"nr", Key(grant++)}, {"g", Key(80)}, {"r", right}}));
    Exec(c,
         "insert into syncclients (syncclient_nr, user_nr, serverdatabase_nr, clientdatabase_nr, isactive) values "
         "(:nr, :u, :s, :d, 1)",
         THLDBParams::Texts({{"nr", Key(90)}, {"u", Key(10)}, {"s", Key(91)}, {"d", Key(92)}}));
    // The run belongs to sync client 90, Carla's, and has both a start and an end one minute
    // apart, which makes it a finished one.
    THLDBParams run = THLDBParams::Texts({{"nr", Key(93)}, {"c", Key(90)}});
    run.SetDateTime("start", EncodeDate(2026, 4, 22) + EncodeTime(7, 45, 0, 0));
    run.SetDateTime("end", EncodeDate(2026, 4, 22) + EncodeTime(7, 46, 0, 0));
    Exec(c, "insert into syncruns (syncrun_nr, syncclient_nr, timestart, timeend) values (:nr, :c, :start, :end)", run);
    if (c.InTransaction()) c.Commit();
}

// Builds the database at the first call and hands out the same one afterwards. If the file cannot
// be created, the demo is kept with Ok false; the set-up is not tried again, and each page then
// shows its message instead.
TPagesDemo& Demo() {
    static TPagesDemo* demo = [] {
        auto* d = new TPagesDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("users.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // Has to be set before Open, since it governs a check made after connecting.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        // the workgroups, sync and reporting modules on, telephony, the mail program's module and the vacation
        // requests off, the project assignments used, as the settings dialogs store them
        TSysConfiguration sys;
        // The stored settings are read first, so that writing them back changes only the switches
        // set below.
        sys.ReadConfig(true, &d->Connection);
        sys.ModuleActiveWorkgroups = sys.ModuleActiveSync = sys.ModuleActiveReporting = true;
        sys.ModuleActiveCTI = sys.ModuleActiveOutlook = sys.WTVacationRequestActive = false;
        sys.UseProjectAssignments = true;
        if (!sys.WriteConfig(true, &d->Connection)) std::fprintf(stderr, "hl_gallery: the settings were not stored\n");
        // The administrator logged in with his rights group (his administrator flag: the report's statement shows
        // every user's times): the work-time lists of the staff seen with their accounts, day totals and absences.
        d->Admin =
            HLGalleryLogIn(d->Connection, HLDBAdminUserNr,
                           {hlrights::ViewEmployments, hlrights::ViewOvertimeaccount, hlrights::ViewVacationaccount,
                            HLWTOvertimeaccountsVisibilityRights().All, HLWTVacationaccountsVisibilityRights().All,
                            hlrights::SeeAbsencesOfCompany, hlrights::ViewDayTotals, hlrights::SeeDayTotalsOfCompany,
                            hlrights::ViewWorktime, hlrights::SeeWorktimeOfCompany});
        // Set last, so a demo that returned early is not taken for a complete one.
        d->Ok = true;
        return d;
    }();
    // Done at each call and not just at the first, so the program's main connection is this
    // database whenever one of these pages is built.
    if (demo->Ok) HLGalleryUseMainConnection(demo->Connection);
    return *demo;
}

// Every row of the list expanded.
void Expand(TqdHLTreeProjectsAssign& list) {
    for (const THLTreeNode* node : list.Core().Nodes().All())
        if (!node->Children.empty()) list.Core().SetNodeExpanded(*node, true);
    list.Tree().ShowState();
}

enum TUserPage { upProjects, upReports, upUsergroups, upModules, upTimes, upWorktime, upVacation };

// The user dialog of Carla on one of its pages: "Projekte", "Reports" (the booked hours per month of 2026),
// "Rechtegruppen" (her memberships and the rights they give her), "Zusatzmodule" (her sync client).
QWidget* UserPage(TUserPage which) {
    // The pages come in two ways: rights groups, modules, times and work time are looked up by the
    // text of their tab, while reports and projects are reached through the form's own pointers.
    TPagesDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Datenbank fehlt.");
    // The gallery's database is SQLite, which keeps no workgroup mode: the pages as a company with several
    // workgroups per user sees them.
    THLUserEditEnvironment env = HLUserEditEnvironmentOf(d.Admin);
    env.WorkgroupMode = hlwmMultiWorkgroup;
    // Must run before the dialog is made: a page or tab whose list has no factory is not shown,
    // and the times and work-time pages below could then not be found.
    HLUsersInstallEmbeddedLists();
    // Only Bert has employments, accounts and absences; the other pages need Carla's data.
    const bool bert = which == upWorktime || which == upVacation;
    std::unique_ptr<TFrmUserEdit> made = HLMakeUserEdit(nullptr, Key(bert ? 11 : 10), "", "", d.Connection, env);
    if (!made) return new QLabel("Der Mitarbeiter fehlt.");
    TFrmUserEdit* form = made.release();
    if (which != upProjects && which != upReports) {
        // Both upWorktime and upVacation end in the last case, and the vacation page then also
        // selects a tab inside it. If no tab has the caption, the loop changes nothing and the
        // dialog stays on its current page.
        const QString caption = which == upUsergroups ? "Rechtegruppen"
                                : which == upModules  ? "Zusatzmodule"
                                : which == upTimes    ? "Erfasste Zeiten"
                                                      : "Arbeitszeiterfassung";
        for (int i = 0; i < form->Pages()->count(); ++i)
            if (form->Pages()->tabText(i) == caption) form->Pages()->setCurrentIndex(i);
        if (which == upVacation)
            if (auto* worktime = static_cast<TFrmUserEditWorktime*>(form->WorktimePage()))
                for (int i = 0; i < worktime->pcWorktime->count(); ++i)
                    if (worktime->pcWorktime->tabText(i) == "Urlaubskonto") worktime->pcWorktime->setCurrentIndex(i);
        // The time entries are fetched in the background: the page shows them once they are there.
        if (auto* tree = which == upTimes ? form->findChild<TqdHLCustomTree*>("vtvTimes") : nullptr)
            for (int i = 0; i < 100 && tree->List().IsFetching(); ++i) {
                QThread::msleep(20);
                QApplication::processEvents();
            }
        return form;
    }
    if (which == upReports) {
        if (auto* page = static_cast<TFrmUserEditReports*>(form->ReportsPage())) {
            // Keeps the spin box from signalling the new year to its listeners. The blocker ends
            // with this block, so signals work again when the page is opened below.
            const QSignalBlocker blocker(page->edReportFilterYear);
            page->edReportFilterYear->setValue(2026);
        }
        form->Pages()->setCurrentIndex(form->Pages()->indexOf(form->ReportsPage()));
        return form;
    }
    form->Pages()->setCurrentIndex(form->Pages()->indexOf(form->ProjectsPage()));
    // The list is found by its object name; if the page has none of that name, it is simply not
    // expanded.
    if (auto* list = form->findChild<TqdHLTreeProjectsAssign*>("vtvUserProjects")) Expand(*list);
    return form;
}

// The workgroup dialog of "Montage" on its "Projekte" page (multi-workgroup mode).
QWidget* WorkgroupProjectsPage() {
    TPagesDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Datenbank fehlt.");
    auto* presenter = new THLWorkgroupEditPresenter(d.Connection, d.Admin);
    // Unlike the workgroup dialog of the other gallery pages, this one loads a stored workgroup,
    // the one FillDemo wrote under 30, so its projects can be read from the database.
    if (!presenter->LoadData(Key(30))) return new QLabel("Die Arbeitsgruppe fehlt.");
    auto* form = new TFrmWorkgroupEdit(*presenter, {{Key(10), "Carla Lindner"}, {Key(11), "Bert Krämer"}});
    HLConnect(form, &QObject::destroyed, [presenter] { delete presenter; });
    // Fills the fields before any page is changed: the dialog lets its pages change only as the
    // presenter allows, which asks for a name and for a new workgroup to be saved first.
    form->ShowForm(presenter->DisplayData());
    THLProjectsEnvironment env = HLProjectsEnvironmentOf(d.Admin);
    env.WorkgroupMode = hlwmMultiWorkgroup; // SQLite keeps none (see UserPage)
    form->AddProjectsPage(env, d.Connection);
    // Projects() is null until AddProjectsPage has run, so neither this step nor the expanding may
    // be moved up.
    form->Pages()->setCurrentIndex(form->Pages()->indexOf(form->Projects()));
    Expand(*form->Projects());
    return form;
}

// The first page of the printed user list, grouped by workgroup, with the list's default columns.
QWidget* UsersPrint() {
    TPagesDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Datenbank fehlt.");
    THLUsersEnvironment env = HLUsersEnvironmentOf(d.Admin);
    env.WorkgroupMode = hlwmMultiWorkgroup; // SQLite keeps none (see UserPage)
    // The list without its widget, used only to describe the columns, the grouping and the
    // statement. It lives on the stack, which is enough because the report is built and rendered
    // before the function returns.
    TqdHLTreeUsersBase list(env);
    THLTreeColumns columns;
    list.DeclareColumns(columns);
    // Visibility goes by position, so the index has to be that of the declared columns.
    for (std::size_t i = 0; i < columns.size(); ++i) list.ColumnVisible[i] = columns[i].Visible;
    list.SetGroupBy(hlgbuWorkgroup);
    // The statement is made from the list, so grouping and column choice have to be settled before
    // this line.
    const THLListSQL sql = HLUsersPrintSQL(list, {});
    std::vector<std::pair<std::string, Variant>> params;
    for (const THLDBParam& p : sql.Params.Items()) params.emplace_back(p.Name, p.Value);
    auto* label = new QLabel;
    label->setStyleSheet("background: #808080; padding: 8px;");
    const auto report =
        HLUsersBuildReport(list, columns, THLRPDataset::FromQuery(d.Connection, "sqlquery", sql.SQL, params),
                           HLUsersReportOptions(""), "Nur Aktive", THLFRCreateSettings{});
    // Without a report, or with one that has no pages, the label is returned empty. Otherwise its
    // first page is turned into a picture, which the label keeps after the report is gone.
    if (report) {
        const THLRPPrepared pages = report->Prepare();
        if (!pages.Pages.empty()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(pages.Pages[0], 80)));
    }
    return label;
}

// Each entry builds its page when its function is called, so the database is not created until one
// of them is asked for.
std::vector<THLGalleryEntry> UsersPagesEntries() {
    return {{"dialog_useredit_projects", QSize(900, 640), [] { return UserPage(upProjects); }},
            {"dialog_useredit_reports", QSize(900, 700), [] { return UserPage(upReports); }},
            {"dialog_useredit_usergroups", QSize(900, 640), [] { return UserPage(upUsergroups); }},
            {"dialog_useredit_sync", QSize(900, 640), [] { return UserPage(upModules); }},
            {"dialog_useredit_times", QSize(1000, 640), [] { return UserPage(upTimes); }},
            {"dialog_useredit_worktime", QSize(1000, 640), [] { return UserPage(upWorktime); }},
            {"dialog_useredit_vacation", QSize(1000, 700), [] { return UserPage(upVacation); }},
            {"print_users", QSize(), [] { return UsersPrint(); }},
            {"dialog_workgroupedit_projects", QSize(900, 600), [] { return WorkgroupProjectsPage(); }}};
}

// Announces these pages as the other gallery file does. The equal name does not clash, because
// both objects lie in unnamed namespaces.
const THLGalleryPages pages(&UsersPagesEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
