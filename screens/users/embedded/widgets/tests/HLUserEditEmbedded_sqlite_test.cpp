// labels: sqlite ui
// The user dialog with the embedded lists installed: "Erfasste Zeiten" lists the edited user's time entries only;
// "Arbeitszeiterfassung" shows a tab per list the viewer may see, and each tab reads its list for the edited user
// when it is entered; without work-time access the page is left out. The viewer logs in to the started program with
// the rights of his own group.
#include "screens/users/embedded/widgets/HLUserEditEmbedded.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormUserEditWorktime.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/users/widgets/tests/FormUserEditTestDialog.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/widgets/qdWTList.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::users {
namespace {

using patchlevel::Id;

// The users differ in the number of their rows, Bert having two vacation accounts, two time
// entries and two vacation days and Anna one of each, so that a list reading without its user
// filter shows up as a wrong count. A case changes rights or rows first and opens the dialog
// afterwards.
class UserEditEmbedded : public UsersDatabase {
protected:
    // The viewer has no time entries or accounts, so whatever a list shows belongs to one of the
    // two edited users.
    const std::string kMe = Id(1), kBert = Id(2), kAnna = Id(3);
    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal assertion in SetUpAtProgramLevel() leaves only that function, and so does a
        // skip. Without this test the inserts would run on a database that was not set up. The
        // cases repeat it for the same reason.
        if (IsSkipped() || HasFatalFailure()) return;
        // Today is in March 2026, the month of the time entries (the list shows the current month at first).
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        InstallSystem();
        // TearDown() empties the registry and loading the library fills it just once, so each case
        // has to install the lists again. With replace, a factory left by other code gives way
        // too.
        HLUsersInstallEmbeddedLists(true);
        for (const auto& [nr, login, name] : {std::tuple{kBert, "BERT", "Brandt"}, std::tuple{kAnna, "ANNA", "Albers"}})
            Row("insert into users (user_nr, shortcut, lastname, active, loginmode, accessmode, hoursday) values "
                "(:u, :l, :n, 1, 0, 0, 8)",
                {{"u", nr}, {"l", login}, {"n", name}});
        Row("insert into clients (client_nr, clientname, active) values (:c, 'Hofmann', 1)", {{"c", Id(20)}});
        // The single parameter p fills both project_nr and parent_project_nr: a project without a
        // project above it names itself as its parent.
        Row("insert into projects (project_nr, parent_project_nr, projectname, client_nr, user_nr, state, accountmode) "
            "values (:p, :p, 'Anbau', :c, :u, 0, 1)",
            {{"p", Id(21)}, {"c", Id(20)}, {"u", kMe}});
        // Ids are handed out in order. Bert's employment and overtime account take 30 and 31, his
        // accounts and entries 32 to 35, Anna's rows 36 to 39 and the vacation days 40 to 42. Rows
        // a case adds with fixed ids need higher numbers; the vacation requests start at 60.
        int key = 30;
        // Bert: one employment, one overtime account, vacation accounts of two years, two time entries; Anna one
        // of each.
        for (const auto& [user, count] : {std::pair{kBert, 2}, {kAnna, 1}}) {
            Row("insert into employments (employment_nr, user_nr, date_start, companysite_nr, department_nr) values "
                "(:e, :u, '2025-01-01', :x, :x)",
                {{"e", Id(key++)}, {"u", user}, {"x", "{11111111-1111-1111-1111-111111111111}"}});
            Row("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:a, :u, "
                "0, 1.5)",
                {{"a", Id(key++)}, {"u", user}});
            // Each round adds a vacation account and a time entry. The account years run from
            // 2025, so Bert gets 2025 and 2026 and Anna 2025 only.
            for (int i = 0; i < count; ++i) {
                THLDBParams v;
                v.Add("a", Variant(Id(key++)));
                v.Add("u", Variant(user));
                v.Add("y", Variant(2025 + i));
                v.SetDateTime("b", EncodeDate(2025 + i, 1, 1));
                ASSERT_TRUE(HLDBExecSql(C(),
                                        "insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, "
                                        "date_begin) values (:a, :u, :y, 1, :b)",
                                        v, true));
                // A TDateTime counts in days, so the 0.25 added below is six hours: the entry runs
                // from 08:00 to 14:00, which agrees with the 360 minutes stored. Round 0 falls on
                // 2 March, round 1 on 3 March.
                const TDateTime from = EncodeDate(2026, 3, 2 + i) + EncodeTime(8, 0, 0, 0);
                THLDBParams t;
                t.Add("nr", Variant(Id(key++)));
                t.Add("u", Variant(user));
                t.Add("p", Variant(Id(21)));
                t.SetDateTime("from", from);
                t.SetDateTime("till", from + 0.25);
                t.SetDateTime("day", DateOf(from));
                ASSERT_TRUE(HLDBExecSql(C(),
                                        "insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, "
                                        "itemdate, minutesneeded) values (:nr, :u, :p, :from, :till, :day, 360)",
                                        t, true));
            }
        }
        THLDBParams vacationType;
        vacationType.Add("t", Variant(std::string("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}")));
        // The database may already hold this absence type. It is added only when it is absent, so
        // that the insert cannot meet an existing key.
        if (Count("select count(*) from absencetypes where absencetype_nr = :t", vacationType) == 0) {
            ASSERT_TRUE(HLDBExecSql(C(),
                                    "insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, "
                                    "active, halfday, category) values (:t, 'Urlaub', 'U', 0, 1, 0, 1)",
                                    vacationType, true));
        }
        // Bert's vacation days in 2026, Anna's one.
        for (const auto& [user, day, type] : {std::tuple{kBert, 9, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"},
                                              std::tuple{kBert, 10, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"},
                                              std::tuple{kAnna, 11, "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"}}) {
            THLDBParams v;
            v.Add("nr", Variant(Id(key++)));
            v.Add("u", Variant(user));
            v.Add("t", Variant(std::string(type)));
            v.SetDateTime("d", EncodeDate(2026, 2, day));
            ASSERT_TRUE(HLDBExecSql(C(),
                                    "insert into absencedays (absenceday_nr, user_nr, itemdate, absencetype_nr, hours, "
                                    "daytime) values (:nr, :u, :d, :t, 8, 0)",
                                    v, true));
        }
        Commit();
        C()->HLUserNr = kMe;
        WTCreateCaches();
        // I view the users: I record work times myself, and my own group holds every right but those a case
        // withholds.
        Row("insert into users (user_nr, shortcut, lastname, active, loginmode, accessmode, hoursday) values (:u, "
            "'ICH', 'Ich', 1, 0, 0, 8)",
            {{"u", kMe}});
        Commit();
        // The login reads the viewer's own row, so this comes after that row's commit. An empty
        // list withholds nothing and gives the viewer the full set of rights.
        Withhold({});
        // The environment refers to the same context object that Withhold() logs in to, so a later
        // change of rights reaches the next dialog without setting the environment again.
        fEnv.Context = fContext;
        fEnv.WorktimeModule = true;
    }
    void TearDown() override {
        // The registry outlives the case. It is put back to an empty one here so that the
        // factories do not leak into tests that expect none.
        HLUserEditEmbeddedLists() = THLUserEditEmbeddedLists();
        // The fixture would release the clock only after TearDown(); resetting it here ends the
        // fixed time before the base class cleans up.
        fClock.reset();
        UsersDatabase::TearDown();
    }
    // My own group holds every right but these (and those that would grant them); I log in again.
    void Withhold(const std::vector<std::string>& rights) {
        // Every call starts from the complete list of named rights, so calls do not add up:
        // withholding one right and then another leaves the first one granted again.
        std::vector<std::string> all;
        for (const THLNamedRight& right : HLNamedRights) all.emplace_back(right.RightNr);
        SetOwnRights(C(), kMe, all);
        WithdrawRightsByRules(C(), kMe, rights);
        // The login comes last because the context takes over the rights as they stand at that
        // moment. A dialog that is already open is not rebuilt, so the cases call this before
        // Open().
        LogInTo(*fContext, kMe);
    }
    using TDialog = TUserEditTestDialog;
    // Each call makes its own set of pages, so two dialogs can be open at once with different
    // edited users. The default modules leave vacation requests switched off.
    TDialog Open(const std::string& user_nr, const THLUserEditModules& modules = THLUserEditModules()) {
        return OpenUserEditTestDialog(*C(), fEnv, user_nr, std::make_shared<THLUserEditPages>(*C(), fEnv, modules));
    }
    // Gives -1 when no page has the caption. QTabWidget ignores an index of -1 in
    // setCurrentIndex(), so a missing page would leave the current one in front and fail the
    // checks that follow.
    static int PageIndex(const QTabWidget* pages, const QString& caption) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption) return i;
        return -1;
    }
    // Keeps the order of the tabs, which the comparisons test as well. QTabWidget also counts tabs
    // that are merely hidden, so an expected absence means that the tab was not added at all.
    static std::vector<std::string> Tabs(const QTabWidget* pages) {
        std::vector<std::string> tabs;
        for (int i = 0; i < pages->count(); ++i) tabs.push_back(pages->tabText(i).toStdString());
        return tabs;
    }
    // The users of the time entries listed, and their number.
    static std::set<std::string> EntryUsers(const TqdHLListCore& core, int& entries) {
        // Rows without a time-entry record or with an empty times_nr are passed over. The set
        // folds repeated users together, which is why the number is returned separately: Bert's
        // two entries give one user and a count of 2.
        std::set<std::string> users;
        entries = 0;
        for (const THLTreeNode* node : core.Nodes().All())
            if (const TTimestampRec* rec = HLTimestampRecOf(node); rec && !rec->times_nr.empty()) {
                users.insert(rec->user_nr);
                ++entries;
            }
        return users;
    }
    // Widgets need an existing QApplication. As a member initialiser this runs when the fixture is
    // constructed, before SetUp() and any dialog.
    QApplication& fApp = HLTestApplication();
    std::unique_ptr<ScopedFixedClock> fClock;
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserEditEnvironment fEnv;
};

TEST_P(UserEditEmbedded, EachWorktimeTabReadsItsListForTheEditedUser) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Declared before the dialog and therefore destroyed after it, so the recorder is still
    // installed while the dialog closes.
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TDialog d = Open(kBert);
    QTabWidget* pages = d.Form->Pages();
    const int page = PageIndex(pages, "Arbeitszeiterfassung");
    ASSERT_GE(page, 0);
    EXPECT_EQ(page, pages->count() - 1) << "the last page";
    // WorktimePage() is null where the page is left out, as the next case shows. The page index
    // asserted above rules that out here.
    auto* worktime = static_cast<TFrmUserEditWorktime*>(d.Form->WorktimePage());
    // No daily totals or clock stamps installed: no "Arbeitszeiten".
    EXPECT_EQ(Tabs(worktime->pcWorktime),
              (std::vector<std::string>{"Arbeitszeiten", "Beschäftigungen", "Überstundenkonto", "Urlaubskonto"}));
    // The tab is chosen while the work-time page is still in the background. This shows that a tab
    // change alone reads nothing, and that entering the page later reads the chosen tab instead of
    // the first one.
    worktime->pcWorktime->setCurrentIndex(1);
    // The lists are found by type and object name, so renaming one of these objects breaks the
    // lookup. They exist as widgets before they have read anything.
    auto* employments = worktime->findChild<TqdWTTreeEmployments*>("vtvEmployments");
    auto* overtimes = worktime->findChild<TqdWTTreeOvertimeaccounts*>("vtvOvertimeAccounts");
    auto* vacation = worktime->findChild<TqdWTTreeVacationaccounts*>("vtvVacationAccounts");
    ASSERT_TRUE(employments && overtimes && vacation);
    EXPECT_FALSE(employments->Core().IsInitialized()) << "nothing read before the page is entered";

    pages->setCurrentIndex(page);
    EXPECT_EQ(employments->Commands().RecordCount(), 1);
    EXPECT_EQ(employments->Definition().MasterUser_nr, kBert);
    for (QToolBar* bar : {employments->Tree().Toolbar(), employments->Tree().FilterToolbar()}) {
        // The command may sit on either toolbar, and a list may lack a toolbar. A missing bar, a
        // missing button and a hidden button all satisfy the check.
        QAction* dates = bar ? HLFindToolbutton(bar, pmcemFilterDateOpenPopupmenu) : nullptr;
        EXPECT_TRUE(!dates || !dates->isVisible()) << "the user's employments have no date filter";
    }
    EXPECT_FALSE(overtimes->Core().IsInitialized()) << "only the active tab reads";

    worktime->pcWorktime->setCurrentIndex(2);
    EXPECT_EQ(overtimes->Kit().Kit.RecordCount(), 1);
    EXPECT_EQ(overtimes->Kit().List.MasterUser_nr, kBert);
    ASSERT_NE(worktime->gbAbsences, nullptr);
    worktime->pcWorktime->setCurrentIndex(3);
    EXPECT_EQ(vacation->Kit().Kit.RecordCount(), 2) << "Bert's two years, not Anna's";
    // The latest year first and focused; the vacation taken in its year: Bert's two days, shown in the box.
    ASSERT_NE(vacation->Kit().Kit.FocusedRecord(), nullptr);
    // The 2026 account is the one from Bert's second round in SetUp(). The title of the box takes
    // its year from this focused record.
    EXPECT_EQ(HLVacationaccountRecOf(vacation->Kit().Kit.FocusedRecord())->year, 2026);
    EXPECT_EQ(worktime->gbAbsences->title().toStdString(), "Genommene Urlaubstage 2026");
    EXPECT_TRUE(worktime->gbAbsences->isVisible());
    EXPECT_EQ(vacation->Kit().List.MasterUser_nr, kBert);

    // Another user's record reads his lists.
    TDialog anna = Open(kAnna);
    anna.Form->Pages()->setCurrentIndex(PageIndex(anna.Form->Pages(), "Arbeitszeiterfassung"));
    auto* annaWorktime = static_cast<TFrmUserEditWorktime*>(anna.Form->WorktimePage());
    annaWorktime->pcWorktime->setCurrentIndex(3);
    EXPECT_EQ(annaWorktime->findChild<TqdWTTreeVacationaccounts*>("vtvVacationAccounts")->Kit().Kit.RecordCount(), 1);
}

TEST_P(UserEditEmbedded, TabsFollowTheViewRightsAndTheWorktimeAccess) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Leaving out a tab shifts those after it: "Urlaubskonto" moves from index 3 to index 2. The
    // fixed tab indexes in the other cases hold only while no right is withheld.
    Withhold({hlrights::ViewOvertimeaccount});
    {
        TDialog d = Open(kBert);
        auto* worktime = static_cast<TFrmUserEditWorktime*>(d.Form->WorktimePage());
        ASSERT_NE(worktime, nullptr);
        EXPECT_EQ(Tabs(worktime->pcWorktime),
                  (std::vector<std::string>{"Arbeitszeiten", "Beschäftigungen", "Urlaubskonto"}));
    }
    Withhold({});
    {
        // A user recording project time only has no work-time page.
        Row("update users set accessmode = 1 where user_nr = :u", {{"u", kBert}});
        Commit();
        TDialog d = Open(kBert);
        EXPECT_EQ(d.Form->WorktimePage(), nullptr);
        EXPECT_EQ(PageIndex(d.Form->Pages(), "Arbeitszeiterfassung"), -1);
        // Bert gets his access back so that the last check depends on the viewer alone.
        Row("update users set accessmode = 0 where user_nr = :u", {{"u", kBert}});
        Commit();
    }
    // I record project time only now: I log in without work-time access
    Row("update users set accessmode = 1 where user_nr = :u", {{"u", kMe}});
    Commit();
    // A plain login is enough here, since the rights stay complete and only the access mode of the
    // viewer has changed. Without it the context would keep the earlier state.
    LogInTo(*fContext, kMe);
    TDialog d = Open(kBert);
    EXPECT_EQ(d.Form->WorktimePage(), nullptr) << "the viewer has no work-time access";
}

TEST_P(UserEditEmbedded, RecordedTimesListTheEditedUsersEntries) {
    if (IsSkipped() || HasFatalFailure()) return;
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TDialog d = Open(kBert);
    QTabWidget* pages = d.Form->Pages();
    const int times = PageIndex(pages, "Erfasste Zeiten");
    ASSERT_GE(times, 0);
    EXPECT_EQ(times + 1, PageIndex(pages, "Reports")) << "before the reports";
    auto* tree = d.Form->TimesPage()->findChild<TqdHLCustomTree*>("vtvTimes");
    ASSERT_NE(tree, nullptr);
    pages->setCurrentIndex(times);
    // This list fetches in the background, so being initialised is not enough: rows may still be
    // arriving. The work-time tabs are checked directly after they are entered, without such a
    // wait.
    ASSERT_TRUE(HLTestWaitFor([tree] { return tree->List().IsInitialized() && !tree->List().IsFetching(); }));
    int entries = 0;
    EXPECT_EQ(EntryUsers(tree->List(), entries), (std::set<std::string>{kBert}));
    // Both entries lie in March 2026, the month shown because of the fixed clock. With the real
    // date the list would open on another month and show neither.
    EXPECT_EQ(entries, 2);
    int buttons = 0;
    // The conditional binds more weakly than &&, so an action counts as 1 only if it is visible
    // and no separator.
    for (QAction* a : tree->Toolbar()->actions()) buttons += a->isVisible() && !a->isSeparator() ? 1 : 0;
    // A lower bound, so that a command may be added to the toolbar without touching this test.
    EXPECT_GT(buttons, 3) << "the list's commands on its toolbar";
}

// "Arbeitszeiten" reads the clock stamps and the daily totals of the edited user in the chosen month.
TEST_P(UserEditEmbedded, WorktimesShowTheUsersMonth) {
    if (IsSkipped() || HasFatalFailure()) return;
    using namespace hl::test::wtrows;
    const std::string empty = "{11111111-1111-1111-1111-111111111111}";
    // Each row rules out one mistake: Anna's day in March would appear if the user filter were
    // lost, Bert's day in February if the month were ignored.
    for (const auto& [user, day] : {std::pair{kBert, EncodeDate(2026, 3, 2)},
                                    {kBert, EncodeDate(2026, 2, 10)},
                                    {kAnna, EncodeDate(2026, 3, 3)}}) {
        // The divisor must be a floating-point number: 8 / 24.0 is a third of a day, 08:00, while
        // the integer division 8 / 24 would give midnight.
        InsertRow(C(), "worktimetotals",
                  {V("worktimetotal_nr", CreateGUIDString()), V("user_nr", user), D("fromtime", day + 8 / 24.0),
                   D("tilltime", day + 16 / 24.0), N("actualhours", 8), N("targethours", 8),
                   V("monthtotalrequest_nr", empty)});
        // One stamp in and one stamp out make a single pair per day, whose start is the 08:00
        // stamp.
        for (const auto& [hour, type] : {std::pair{8, wtstIn}, {16, wtstOut}})
            InsertRow(C(), "worktimestamps",
                      {V("worktimestamp_nr", CreateGUIDString()), V("user_nr", user), D("stamptime", day + hour / 24.0),
                       I("stamptype", type), I("stampmode", wtsmWorktime), V("worktimestamp_pair_nr", empty),
                       V("comment", "")});
    }
    Commit();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TDialog d = Open(kBert);
    d.Form->Pages()->setCurrentIndex(PageIndex(d.Form->Pages(), "Arbeitszeiterfassung"));
    auto* worktime = static_cast<TFrmUserEditWorktime*>(d.Form->WorktimePage());
    ASSERT_EQ(worktime->pcWorktime->currentIndex(), 0);
    auto* stamps = worktime->findChild<TqdWTPairsTree*>("vtvWorktimestamps");
    ASSERT_NE(stamps, nullptr);
    // Reads the binding anew on each call, so the same helper serves before and after the change
    // of month.
    const auto pairs = [stamps] {
        std::vector<std::string> out;
        for (const TWorktimestampPairRec& p : stamps->Binding().Pairs())
            out.push_back(p.user_nr + " " + FormatDateTime("dd.mm. hh:nn", p.fromtime));
        return out;
    };
    // Collects the day rows only; rows of other node types in the totals tree are skipped. The
    // const_cast is needed because Core() is called on a list found through a const pointer.
    const auto days = [worktime] {
        std::vector<std::string> out;
        for (const QObject* o : worktime->findChildren<QObject*>())
            if (const auto* list = dynamic_cast<const TqdWTList*>(o); list && o->objectName() == "vtvWorktimeTotals")
                for (const THLTreeNode* node : const_cast<TqdWTList*>(list)->Core().Nodes().All())
                    if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node);
                        r && r->Nodetype == ntwttWorktimetotal)
                        out.push_back(r->user_nr + " " + FormatDateTime("dd.mm.", r->itemdate));
        return out;
    };
    EXPECT_EQ(pairs(), (std::vector<std::string>{kBert + " 02.03. 08:00"}));
    EXPECT_EQ(days(), (std::vector<std::string>{kBert + " 02.03."}));
    // Enter on the day opens the day's dialog, as a double click does.
    auto* totals = worktime->findChild<TqdWTList*>("vtvWorktimeTotals");
    ASSERT_NE(totals, nullptr);
    QModelIndex day;
    const QAbstractItemModel& model = totals->Tree().Model();
    // A std::function, because a lambda cannot call itself by its own name. The search goes below
    // every row, matching or not, since day rows may lie beneath others; the invalid index stands
    // for the root.
    const std::function<void(const QModelIndex&)> findDay = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex i = model.index(row, 0, parent);
            if (const THLTreeNode* node = totals->Tree().Model().Node(i))
                if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node);
                    r && r->Nodetype == ntwttWorktimetotal)
                    day = i;
            findDay(i);
        }
    };
    findDay(QModelIndex());
    ASSERT_TRUE(day.isValid());
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "double click");
        // Set up before the key or click, because the modal dialog blocks inside that call until
        // the step rejects it. A new script per round keeps the count of opened dialogs at one.
        TModalScript modals;
        modals.Steps = {[](QWidget& modal) { TModalScript::Reject(modal); }};
        QTreeView* view = totals->Tree().View();
        view->setFocus();
        // Enter acts on the current row, so the day has to be current first; the double click
        // carries its index in the signal.
        view->setCurrentIndex(day);
        if (enter)
            QTest::keyClick(view, Qt::Key_Return);
        else
            emit view->doubleClicked(day);
        ASSERT_EQ(modals.Opened.size(), 1u) << ::testing::PrintToString(modals.Opened);
        // The recorded text starts with the class and ends with the title, divided by bars. What
        // stands between them is not compared.
        EXPECT_TRUE(modals.Opened[0].starts_with("hl::TfrmWorktimetotalEditWT|")) << modals.Opened[0];
        EXPECT_TRUE(modals.Opened[0].ends_with("|Tagessumme")) << modals.Opened[0];
    }
    // One button moves both lists back from March to February, and both have read again by the
    // time click() returns.
    worktime->btnMonthPrevWorktimeTotals->click();
    EXPECT_EQ(pairs(), (std::vector<std::string>{kBert + " 10.02. 08:00"}));
    EXPECT_EQ(days(), (std::vector<std::string>{kBert + " 10.02."}));
}

// With vacation requests switched on, "Urlaubsanträge" lists the edited user's requests when it is entered; without
// the setting or the right to view them there is no tab.
TEST_P(UserEditEmbedded, VacationRequestsListTheEditedUsersRequests) {
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string department = Id(60);
    Row("insert into departments (department_nr, departmentname, active) values (:d, 'Technik', 1)",
        {{"d", department}});
    int key = 61;
    // Each request covers two days, such as 4 and 5 May. Anna's lies between Bert's two, so no
    // date range could leave hers out and keep both of his. May also lies outside the month of the
    // fixed clock, so the list must not be limited to that month.
    for (const auto& [user, day] : {std::pair{kBert, 4}, {kBert, 18}, {kAnna, 11}}) {
        THLDBParams p;
        p.Add("nr", Variant(Id(key++)));
        p.Add("u", Variant(user));
        p.Add("d", Variant(department));
        p.SetDateTime("b", EncodeDate(2026, 5, day));
        p.SetDateTime("e", EncodeDate(2026, 5, day + 1));
        ASSERT_TRUE(HLDBExecSql(C(),
                                "insert into vacationrequests (vacationrequest_nr, user_nr, department_nr, date_begin, "
                                "date_end, approvementstate, daystotal, daysneeded) values (:nr, :u, :d, :b, :e, 0, 2, "
                                "2)",
                                p, true));
    }
    Commit();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLUserEditModules modules;
    modules.VacationRequestsActive = true;
    TDialog d = Open(kBert, modules);
    auto* worktime = static_cast<TFrmUserEditWorktime*>(d.Form->WorktimePage());
    ASSERT_NE(worktime, nullptr);
    const std::vector<std::string> tabs = Tabs(worktime->pcWorktime);
    ASSERT_EQ(tabs.back(), "Urlaubsanträge");
    auto* requests = worktime->findChild<TqdWTVacationRequestTree*>("vtvVacationrequests");
    ASSERT_NE(requests, nullptr);
    EXPECT_FALSE(requests->Core().IsInitialized()) << "nothing read before the tab is entered";
    d.Form->Pages()->setCurrentIndex(PageIndex(d.Form->Pages(), "Arbeitszeiterfassung"));
    worktime->pcWorktime->setCurrentIndex(static_cast<int>(tabs.size()) - 1);
    std::vector<std::string> listed;
    for (const THLTreeNode* node : requests->Core().Nodes().All())
        if (const TVacationrequestRec* r = THLWTVacationRequestList::Rec(*node); r && !r->vacationrequest_nr.empty())
            listed.push_back(r->user_nr + " " + FormatDateTime("dd.mm.", r->date_begin));
    // The order of the list is not under test. Sorting as text puts the day before the month,
    // which is enough as both dates are in May.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{kBert + " 04.05.", kBert + " 18.05."}));

    // Without the setting, and without the right, no tab.
    EXPECT_EQ(Tabs(static_cast<TFrmUserEditWorktime*>(Open(kBert).Form->WorktimePage())->pcWorktime).back(),
              "Urlaubskonto");
    Withhold({hlrights::ViewVacationRequests});
    // The reverse of the check before: the setting is on and only the right is missing.
    EXPECT_EQ(Tabs(static_cast<TFrmUserEditWorktime*>(Open(kBert, modules).Form->WorktimePage())->pcWorktime).back(),
              "Urlaubskonto");
}

// The button beside the stamp card opens the work-time settings on their stamp-card page; without the right to
// configure there is no button.
TEST_P(UserEditEmbedded, TheStampcardButtonOpensTheStampcardsOfTheWorktimeSettings) {
    if (IsSkipped() || HasFatalFailure()) return;
    {
        const TDialog d = Open(kBert);
        auto* button = d.Form->findChild<QPushButton*>("btnEditStampcards");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip(), "Stempelkarten bearbeiten");
        QString title, page;
        // Queued before the click, because the click returns only once the dialog has closed; the
        // timer fires in the dialog's own event loop. If no such dialog is active, both texts stay
        // empty and the checks below fail.
        QTimer::singleShot(0, [&title, &page] {
            if (auto* dialog = qobject_cast<TfrmWTConfig*>(QApplication::activeModalWidget())) {
                // The page is looked up after the settings are loaded, so the test also shows that
                // loading leaves the stamp-card page in front.
                dialog->LoadSettings();
                title = dialog->windowTitle();
                page = dialog->pcSystem->tabText(dialog->pcSystem->currentIndex());
                // Ends the modal loop; without it the click would not return.
                dialog->reject();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(title, "Konfiguration Arbeitszeiterfassung");
        EXPECT_EQ(page, "Stempelkarten");
    }
    Withhold({hlrights::EditConfiguration});
    const TDialog d = Open(kBert);
    EXPECT_FALSE(d.Form->findChild<QPushButton*>("btnEditStampcards"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserEditEmbedded, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix, and it must be unique within the suite.
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
