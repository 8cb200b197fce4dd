// labels: postgres sqlite ui
// The project assignment pages: the user dialog's "Projekte" page lists the projects with the user's assignments
// ticked, a tick writes the assignment and the count follows, the assignment filter reads again; the workgroup
// dialog's page ticks projects for the workgroup, refuses to take its main workgroup from a project, and a new
// workgroup is saved before the page opens.
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeProjectsAssign.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/HLWorkgroupsCommands.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace hl::test::users {
namespace {

using patchlevel::Id;

// Drives the project assignment lists of the user and workgroup dialogs against a small database
// and checks each write by counting link rows. SetUp fills the tables and the session's user, Tick
// sets a checkbox through the list's model, and Links reads from the tables what the tick left
// there. The steps inside a test build on each other: a tick changes which projects a later filter
// step shows, so their order matters. The dialogs share fContext, which therefore has to hold user
// and rights before a presenter or a page is made.
class ProjectsAssignPages : public UsersDatabase {
protected:
    // Bert (2) is assigned to Bau (21); Dach (22) is a team project of workgroup Nord (8), its main workgroup.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the helper ends only the helper, so SetUp has to stop
        // here itself before it writes rows.
        if (IsSkipped() || HasFatalFailure()) return;
        InstallSystem();
        TProgramStart::GiveSettings(*fContext); // the dialogs act in the program's settings
        Row("insert into users (user_nr, shortcut, lastname, active, loginmode, hoursday) values (:a, 'BERT', "
            "'Brandt', 1, 0, 8)",
            {{"a", Id(2)}});
        Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:a, 'Nord', 0)", {{"a", Id(8)}});
        // The parameter :a is bound once and used for both project_nr and parent_project_nr, so
        // each project is its own parent. Bau, Dach and Garten accordingly stand side by side at
        // the top level in the dumps below.
        for (const auto& [n, name] : {std::pair{21, "Bau"}, {22, "Dach"}, {23, "Garten"}})
            Row("insert into projects (project_nr, parent_project_nr, projectname, teamproject, user_nr) values (:a, "
                ":a, :b, 1, :c)",
                {{"a", Id(n)}, {"b", name}, {"c", Id(1)}});
        // This link makes Dach ticked in Nord's list. It does not yet make Nord the main
        // workgroup; the update of created_workgroup_nr that follows does. The test of the refused
        // untick needs both rows to agree.
        Row("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (:a, :b, :c)",
            {{"a", Id(30)}, {"b", Id(8)}, {"c", Id(22)}});
        Row("update projects set created_workgroup_nr = :a where project_nr = :b", {{"a", Id(8)}, {"b", Id(22)}});
        Row("insert into userprojects (userproject_nr, user_nr, project_nr) values (:a, :b, :c)",
            {{"a", Id(31)}, {"b", Id(2)}, {"c", Id(21)}});
        // The session is filled by hand instead of by a login: user 1, who also owns the three
        // projects, with the rights for assigning projects to users and to workgroups. Bert (2) is
        // the user being edited, not the one acting.
        fContext->User.Context().UserNr = Id(1);
        fContext->User.Context().Admin = true;
        fContext->User.Context().Rights = {hlrights::AssignProjectToUser, hlrights::AssignProjectsToWorkgroups,
                                           hlrights::SeeProjectsOfCompany, hlrights::ViewWorkgroups,
                                           hlrights::EditWorkgroup};
    }
    // Counts the links between an owner and a project that are not cancelled, so a removed tick
    // gives 0 whether its row was deleted or had storniert set. An expected 1 also shows that no
    // second row was written. Table and column names cannot be bound as parameters and are joined
    // into the text; the two numbers are bound.
    int Links(const std::string& table, const std::string& column, int owner, int project) {
        THLDBParams p;
        p.Add("o", Variant(Id(owner)));
        p.Add("p", Variant(Id(project)));
        return Count("select count(*) from " + table + " where " + column +
                         " = :o and project_nr = :p and storniert "
                         "is null",
                     p);
    }
    // Sets the check state through the model's setData, the call a view also makes for a click on
    // the checkbox. The project must be among the rows currently read, so a filter that hides it
    // has to be lifted first. The result of setData is not looked at: a refused tick shows in the
    // link rows and the dialogs. The assertion on the flags leaves only this helper, and the
    // calling test goes on.
    static void Tick(TqdHLTreeProjectsAssign& list, int project, bool on) {
        TqdHLTreeModel& model = list.Tree().Model();
        const QModelIndex index = model.IndexOf(list.Core().Nodes().Find(Id(project)));
        ASSERT_TRUE(model.flags(index) & Qt::ItemIsUserCheckable);
        model.setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
};

TEST_P(ProjectsAssignPages, TheUserDialogsProjectsPageWritesATick) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    THLUserEditEnvironment env;
    env.Context = fContext;
    THLUserEditModules modules;
    modules.UseProjectAssignments = true;
    THLUserEditPresenter presenter(*C(), env);
    ASSERT_TRUE(presenter.LoadUser(Id(2)));
    TFrmUserEdit form(presenter, {});
    form.ShowForm(presenter.DisplayData());
    form.AddPages(std::make_shared<THLUserEditPages>(*C(), env, modules), *C());
    form.show();
    const int page = form.Pages()->indexOf(form.ProjectsPage());
    // QTabWidget::indexOf gives -1 for a page it does not hold, and 0 would be the first page,
    // where setCurrentIndex would normally bring no page change.
    ASSERT_GT(page, 0);
    EXPECT_EQ(form.Pages()->tabText(page), "Projekte");
    form.Pages()->setCurrentIndex(page);
    auto* list = form.findChild<TqdHLTreeProjectsAssign*>("vtvUserProjects");
    ASSERT_NE(list, nullptr);
    // Each line of the dump is the check state and the caption, with 2 for Qt::Checked and 0 for
    // Qt::Unchecked; indentation shows the level. The last line is a row without a caption, which
    // the count of 3 projects leaves out.
    EXPECT_EQ(HLProjectsAssignDump(list->Core().Nodes()), "2 Bau\n0 Dach\n0 Garten\n0 \n");
    EXPECT_EQ(list->lbProjectCount->text().toStdString(), "Anzahl Projekte: 3 / Zugeordnete Projekte: 1");
    EXPECT_EQ(list->Binding().ProgressText.rfind("Prüfe Zuordnungen \"", 0), 0u) << list->Binding().ProgressText;
    EXPECT_TRUE(list->Progressbar->isHidden()); // fewer than 50 rows

    // Bert starts with Bau alone, so ticking Garten raises the assigned count from 1 to 2.
    // Unticking Bau then leaves him with Garten, which the two filter steps below rely on.
    Tick(*list, 23, true);
    EXPECT_EQ(Links("userprojects", "user_nr", 2, 23), 1);
    EXPECT_EQ(list->lbProjectCount->text().toStdString(), "Anzahl Projekte: 3 / Zugeordnete Projekte: 2");
    Tick(*list, 21, false);
    EXPECT_EQ(Links("userprojects", "user_nr", 2, 21), 0);

    // Changing the filter is enough to read again, no call of Read is needed. The two results
    // split the three projects: Garten here, Bau and Dach under the next filter.
    list->cbFilterDisplayMode->setCurrentIndex(1); // "Zugeordnete"
    EXPECT_EQ(HLProjectsAssignDump(list->Core().Nodes()), "2 Garten\n0 \n");
    list->cbFilterDisplayMode->setCurrentIndex(2); // "Nicht Zugeordnete"
    EXPECT_EQ(HLProjectsAssignDump(list->Core().Nodes()), "0 Bau\n0 Dach\n0 \n");

    // The client filter narrows the rows to the client's projects; the visibility bar offers no "own" button.
    Row("insert into clients (client_nr, clientname) values (:a, 'Huber')", {{"a", Id(40)}});
    // Dach gets its client in the table while the list is open; the list learns of it with the
    // next read, which the filter changes below bring about.
    Row("update projects set client_nr = :a where project_nr = :b", {{"a", Id(40)}, {"b", Id(22)}});
    list->cbFilterDisplayMode->setCurrentIndex(0);
    list->cbFilterClient->Setclient_nr(Id(40));
    // A project with a client stands one level below a row for that client, so Dach is indented
    // under Huber. Bau and Garten have no client and drop out.
    EXPECT_EQ(HLProjectsAssignDump(list->Core().Nodes()), "0 Huber\n  0 Dach\n0 \n");
    list->cbFilterClient->Setclient_nr(std::string());
    // Without the client filter the client's row is sorted among the projects without one: Bau,
    // Garten, Huber. Garten still carries the tick set earlier.
    EXPECT_EQ(HLProjectsAssignDump(list->Core().Nodes()), "0 Bau\n2 Garten\n0 Huber\n  0 Dach\n0 \n");
    EXPECT_FALSE(list->tbVisibilityProjects->Presenter.Offers(hltbOwn));
    EXPECT_TRUE(list->tbVisibilityProjects->Presenter.Offers(hltbAll));
}

// The pages in the multi-workgroup mode, which is the database's: on the kinds that have it.
class ProjectsAssignWorkgroupPages : public ProjectsAssignPages {};

TEST_P(ProjectsAssignWorkgroupPages, TheWorkgroupDialogsProjectsPage) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    if (!WriteWorkgroups(hlwmMultiWorkgroup))
        GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
    THLProjectsEnvironment env;
    env.Context = fContext;
    env.WorkgroupMode = hlwmMultiWorkgroup;
    {
        THLWorkgroupEditPresenter presenter(*C(), fContext);
        // The new workgroup has no name yet, so opening its projects page must be turned back to
        // page 0 with the notice.
        presenter.InitNewWorkgroup(Id(9));
        TFrmWorkgroupEdit form(presenter, {});
        form.ShowForm(presenter.DisplayData());
        form.AddProjectsPage(env, *C());
        form.show();
        form.Pages()->setCurrentIndex(form.Pages()->indexOf(form.Projects()));
        EXPECT_EQ(form.Pages()->currentIndex(), 0); // the name first
        EXPECT_TRUE(dialogs->WasShown("Pflichteingabe", "Bitte geben Sie erst einen Gruppennamen ein."));
    }
    THLWorkgroupEditPresenter presenter(*C(), fContext);
    ASSERT_TRUE(presenter.LoadData(Id(8)));
    TFrmWorkgroupEdit form(presenter, {});
    form.ShowForm(presenter.DisplayData());
    form.AddProjectsPage(env, *C());
    form.show();
    form.Pages()->setCurrentIndex(form.Pages()->indexOf(form.Projects()));
    TqdHLTreeProjectsAssign& list = *form.Projects();
    // With workgroups in use the bar starts on the own workgroups' projects (none here); "all" reads them all.
    EXPECT_EQ(HLProjectsAssignDump(list.Core().Nodes()), "");
    // isHidden asks whether the bar itself was hidden, whatever the state of the windows around
    // it. Its "all" button is needed for the next step.
    ASSERT_FALSE(list.tbVisibilityProjects->isHidden());
    list.tbVisibilityProjects->Button(hltbAll)->trigger();
    EXPECT_EQ(HLProjectsAssignDump(list.Core().Nodes()), "0 Bau\n2 Dach\n0 Garten\n0 \n");
    Tick(list, 21, true);
    EXPECT_EQ(Links("workgroupprojects", "workgroup_nr", 8, 21), 1);
    // Dach's created_workgroup_nr is 8, the workgroup of this dialog, so the untick is refused and
    // the link row stays.
    Tick(list, 22, false); // Nord is Dach's main workgroup
    EXPECT_EQ(Links("workgroupprojects", "workgroup_nr", 8, 22), 1);
    EXPECT_TRUE(dialogs->WasShown("Eingabeprüfung", "Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des "
                                                    "Projekts und kann nicht abgewählt werden."));
    // Coupled to a workgroup list without a selected workgroup: the notice, and nothing to write for.
    list.Binding().CoupledTargets = [] { return std::vector<std::string>(); };
    Tick(list, 22, false);
    // The recorder still holds the earlier notices, so the text is searched among all of them
    // instead of being expected at a fixed place.
    EXPECT_TRUE(std::any_of(dialogs->Shown.begin(), dialogs->Shown.end(),
                            [](const auto& shown) { return shown.Text == "Keine Arbeitsgruppe ausgewählt."; }));
    EXPECT_EQ(Links("workgroupprojects", "workgroup_nr", 8, 22), 1);
}

// The workgroup dialog keeps its project filters and switches and its page in the user's parameters: read when it
// opens (the assignment filter "Zugeordnete" by default), written when it closes.
TEST_P(ProjectsAssignPages, TheWorkgroupDialogKeepsItsFiltersInTheUserParameters) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TqdMemIniFile store;
    // The store and the source of the user number are set for the whole program, while the store
    // lives on this test's stack. Both are taken back at the end, before the store is destroyed.
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    THLProjectsEnvironment env;
    env.Context = fContext;
    env.WorkgroupMode = hlwmMultiWorkgroup;
    THLWorkgroupEditPresenter presenter(*C(), fContext);
    ASSERT_TRUE(presenter.LoadData(Id(8)));
    {
        // This form is never shown, so leaving the block is all the closing it gets. The values
        // have to be in the store after that.
        TFrmWorkgroupEdit form(presenter, {});
        form.ShowForm(presenter.DisplayData());
        form.AddProjectsPage(env, *C());
        // Comes after AddProjectsPage, since the filters it fills sit on that page.
        form.ReadUserparams();
        EXPECT_EQ(form.Projects()->cbFilterDisplayMode->currentIndex(), 1);
        EXPECT_EQ(form.Pages()->currentIndex(), 0);
        form.Projects()->cbFilterDisplayMode->setCurrentIndex(2);
        form.Projects()->edFilterProjectname->setText("Ba");
        form.Projects()->chkbxAssignToAllUsers->setChecked(true);
        form.Pages()->setCurrentIndex(form.Pages()->indexOf(form.Projects()));
    }
    // The defaults passed here (0, an empty text, false) differ from the values chosen in the
    // dialog, so a missing entry fails the check. The checkbox is stored under a key that is not
    // its member's name.
    EXPECT_EQ(store.ReadUserParam("FrmWorkgroupEdit", "displaymode", Variant(0)).AsInteger(), 2);
    EXPECT_EQ(store.ReadUserParam("FrmWorkgroupEdit", "edFilterProjectname", Variant("")).AsString(), "Ba");
    EXPECT_TRUE(
        store.ReadUserParam("FrmWorkgroupEdit", "chkbxWorkgroupAssignProjectToAllUsers", Variant(false)).AsBoolean());
    {
        // A second dialog on the same presenter gets its filters from the store alone, as the
        // first form is gone.
        TFrmWorkgroupEdit form(presenter, {});
        form.ShowForm(presenter.DisplayData());
        form.AddProjectsPage(env, *C());
        form.ReadUserparams();
        EXPECT_EQ(form.Projects()->cbFilterDisplayMode->currentIndex(), 2);
        EXPECT_EQ(form.Projects()->edFilterProjectname->text().toStdString(), "Ba");
        EXPECT_TRUE(form.Projects()->chkbxAssignToAllUsers->isChecked());
        EXPECT_EQ(form.Pages()->currentWidget(), form.Projects()); // the stored workgroup opens on that page
    }
    SetHLUserParamUserNumberSource({});
    SetHLUserParamStore(nullptr);
}

// Coupled to a user list, the list marks the projects of the focused user and writes a tick for every selected
// user; the user list is enabled again after the read.
TEST_P(ProjectsAssignPages, ACoupledUserListGivesTheTargets) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    // Carl has no assignments, so any tick shown later can come only from Bert, and any link Carl
    // has afterwards comes from the tick in this test.
    Row("insert into users (user_nr, shortcut, lastname, active, loginmode, hoursday) values (:a, 'CARL', 'Clausen', "
        "1, 0, 8)",
        {{"a", Id(3)}});
    THLUsersEnvironment usersEnv;
    usersEnv.Context = fContext;
    TqdHLTreeUsers users(usersEnv);
    users.List().OptionsExt.Include(hloeuMultiSelect);
    users.Core().Connection = C();
    users.Tree().Initialize();
    users.Core().SetVisibilitymode(hlvmAll);
    users.Tree().Read();
    users.show();
    QAbstractItemView* view = users.Tree().View();
    const QModelIndex bert = users.Tree().Model().IndexOf(users.Core().Nodes().Find(Id(2)));
    const QModelIndex carl = users.Tree().Model().IndexOf(users.Core().Nodes().Find(Id(3)));
    ASSERT_TRUE(bert.isValid() && carl.isValid());
    // The clicks below aim at the rectangles of the rows, so the list must be shown and large
    // enough for both rows to lie inside the viewport.
    users.resize(400, 300);
    // Carl, then Bert added: Bert is the focused row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(carl).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(bert).center());
    // The numbers come back as 2, 3 although Carl was clicked first. Without both users selected
    // the rest of the test would prove nothing, hence the assertion.
    ASSERT_EQ(HLUsersSplitNumbers(users.Binding().SelectedUser_Nr()), (std::vector<std::string>{Id(2), Id(3)}));

    THLProjectsEnvironment env;
    env.Context = fContext;
    TqdHLTreeProjectsAssign list(hlamUser, env, *C());
    // Coupled before the read, because the marks are taken from the user list's focused row.
    list.CoupleUsers(users);
    list.show();
    ASSERT_TRUE(list.Read());
    EXPECT_TRUE(users.isEnabled());
    TqdHLTreeModel& model = list.Tree().Model();
    EXPECT_EQ(model.data(model.IndexOf(list.Core().Nodes().Find(Id(21))), Qt::CheckStateRole).toInt(), Qt::Checked)
        << "Bert's project";
    EXPECT_EQ(Links("userprojects", "user_nr", 3, 23), 0);
    // One tick, two rows: a link to project 23 for user 2 and another for user 3, though the marks
    // follow Bert alone.
    Tick(list, 23, true);
    EXPECT_EQ(Links("userprojects", "user_nr", 2, 23), 1);
    EXPECT_EQ(Links("userprojects", "user_nr", 3, 23), 1) << "for both selected users";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectsAssignPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });
// A suite of its own lets this case run on PostgreSQL as well. The tests of the base fixture are
// not repeated here, since googletest ties each TEST_P to the suite it names.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectsAssignWorkgroupPages, ::testing::Values(hldbSQLite, hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             // Names the runs after the database kind instead of a running index.
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
