// labels: sqlite ui
// The workgroup dialog's members page: the stored workgroup's members counted, the users picked with "Hinzufügen"
// become members and the list shows them selected; the assign option warns only in the shown dialog; the dialog's
// keys are those of every record dialog.
#include "screens/users/widgets/FormWorkgroupEdit.h"

#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/HLTreeWorkgroups.h"
#include "screens/users/tests/HLUsersTestDatabase.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace hl::test::users {
namespace {

using patchlevel::Id;

class WorkgroupMembersPage : public UsersDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [sql, values] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"insert into users (user_nr, shortcut, lastname, active, {id admin}) values (:a, 'ANNA', 'Adler', 1, "
                  "1)",
                  {Id(1)}},
                 {"insert into users (user_nr, shortcut, lastname, active) values (:a, 'BERT', 'Brandt', 1)", {Id(2)}},
                 {"insert into users (user_nr, shortcut, lastname, active) values (:a, 'CARL', 'Cramer', 1)", {Id(3)}},
                 {"insert into workgroups (workgroup_nr, groupname, isdefault) values (:a, 'Sued', 0)", {Id(9)}},
                 {"insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:a, :b, :c)",
                  {Id(43), Id(9), Id(2)}}}) {
            THLDBParams p;
            const char* names[] = {"a", "b", "c"};
            for (std::size_t i = 0; i < values.size(); ++i) p.Add(names[i], Variant(values[i]));
            ASSERT_TRUE(HLDBExecSql(C(), sql, p, true)) << sql;
        }
        // Anna, an administrator by her row, and her own rights group
        GrantRights(C(), Id(1), {hlrights::SeeUsersOfCompany});
        // the program starts on the database, in the multi-workgroup mode where the kind has it; she logs in
        InstallSystem();
        WriteWorkgroups(hlwmMultiWorkgroup);
        LogInTo(*fContext, Id(1));
    }
    // The members page shown and read, as the workgroup list opens the dialog; pickUsers gives the users to add.
    static TqdHLTreeUsers* ShowMembers(TFrmWorkgroupEdit& form, std::shared_ptr<THLDesktopContext> context,
                                       THLADConnection& connection, std::function<std::string()> pickUsers,
                                       bool show = true) {
        THLUsersEnvironment env;
        env.Context = std::move(context);
        env.WorkgroupMode = hlwmMultiWorkgroup;
        form.AddMembersPage(env, connection, std::move(pickUsers));
        if (show) form.show();
        auto* members = static_cast<TqdHLTreeUsers*>(form.Members());
        members->Core().SetVisibilitymode(hlvmAll);
        form.ReadMembers();
        return members;
    }
    // The dialog's presenter on the stored workgroup.
    std::unique_ptr<THLWorkgroupEditPresenter> Workgroup() {
        auto presenter = std::make_unique<THLWorkgroupEditPresenter>(*C(), fContext);
        EXPECT_TRUE(presenter->LoadData(Id(9)));
        return presenter;
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
};

// Two users picked at once become members; the list is read again with exactly those two selected, the first
// of them current, and the count says so.
TEST_P(WorkgroupMembersPage, HinzufuegenAddsThePickedUsersAndSelectsThem) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const auto presenter = Workgroup();
    TFrmWorkgroupEdit form(*presenter, {});
    TqdHLTreeUsers* members = ShowMembers(form, fContext, *C(), [] { return Id(1) + ";\"" + Id(3) + "\""; });
    EXPECT_EQ(form.Pages()->tabText(form.Pages()->count() - 1), "Mitarbeiter");
    EXPECT_TRUE(form.MemberCount()->text().startsWith("Anzahl Mitarbeiter: 1 / Ausgewählt: "))
        << form.MemberCount()->text().toStdString();
    form.AddUsersButton()->click();
    EXPECT_EQ(form.MemberCount()->text(), "Anzahl Mitarbeiter: 3 / Ausgewählt: 2");
    THLDBParams p;
    p.Add("wg", Variant(Id(9)));
    EXPECT_EQ(Count("select count(*) from workgroupusers where workgroup_nr = :wg and storniert is null", p), 3);
    TqdHLCustomTree& tree = members->Tree();
    std::set<std::string> selected;
    for (const QModelIndex& row : tree.View()->selectionModel()->selectedRows())
        if (const THLTreeNode* node = tree.Model().Node(row)) selected.insert(node->Key);
    EXPECT_EQ(selected, (std::set<std::string>{Id(1), Id(3)}));
    const THLTreeNode* current = tree.Model().Node(tree.View()->currentIndex());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Key, Id(1));
    EXPECT_TRUE(form.RemoveUsersButton()->isEnabled());
}

// The warning of the members page's assign option comes when the user checks it in the shown dialog, not while the
// dialog is being set up.
TEST_P(WorkgroupMembersPage, TheAssignOptionWarnsOnlyInTheShownDialog) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const auto presenter = Workgroup();
    TFrmWorkgroupEdit form(*presenter, {});
    ShowMembers(form, fContext, *C(), nullptr, false);
    const auto warnings = [&dialogs] {
        return std::count_if(dialogs->Shown.begin(), dialogs->Shown.end(),
                             [](const std::string& d) { return d.rfind("ACHTUNG|", 0) == 0; });
    };
    form.AssignProjectsToMembersBox()->click();
    EXPECT_TRUE(form.AssignProjectsToMembersBox()->isChecked());
    EXPECT_EQ(warnings(), 0) << "the dialog is not shown yet";
    EXPECT_TRUE(form.NotifyMembersBox()->isEnabled());
    form.AssignProjectsToMembersBox()->click(); // unchecked: no warning
    form.show();
    form.AssignProjectsToMembersBox()->click();
    EXPECT_EQ(warnings(), 1);
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Durch das Setzen dieser Option werden einem Mitarbeiter alle Projekte"),
              std::string::npos)
        << dialogs->Shown.back();
}

// The members page follows the rights and the choices: adding and removing members need the right to assign users
// to workgroups ("Entfernen" a selected member too), and a member's projects are notified only while they are
// assigned with him.
TEST_P(WorkgroupMembersPage, MembersButtonsFollowTheRightAndTheSelection) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // no administrator any more, as the user dialog writes it
    THLDBParams anna;
    anna.Add("a", Variant(Id(1)));
    ASSERT_TRUE(HLDBExecSql(C(), "update users set {id admin} = 0 where user_nr = :a", anna, true));
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        std::vector<std::string> rights{hlrights::SeeUsersOfCompany, hlrights::workgroups::EditWorkgroup};
        if (right) rights.emplace_back(hlrights::AssignUsersToWorkgroups);
        SetOwnRights(C(), Id(1), rights);
        LogInTo(*fContext, Id(1));
        THLWorkgroupEditPresenter presenter(*C(), fContext);
        ASSERT_TRUE(presenter.LoadData(Id(9)));
        TFrmWorkgroupEdit form(presenter, {});
        int picked = 0;
        TqdHLTreeUsers* members = ShowMembers(form, fContext, *C(), [&picked] {
            ++picked;
            return Id(1);
        });
        EXPECT_EQ(form.AddUsersButton()->isEnabled(), right);
        TqdHLTreeView& view = *members->Tree().View();
        view.clearSelection();
        EXPECT_FALSE(form.RemoveUsersButton()->isEnabled()) << "no member selected";
        ASSERT_GE(view.model()->rowCount(), 1);
        view.setCurrentIndex(view.model()->index(0, 0));
        view.selectionModel()->select(view.model()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        EXPECT_EQ(form.RemoveUsersButton()->isEnabled(), right);
        EXPECT_TRUE(form.MemberCount()->text().endsWith("Ausgewählt: 1")) << form.MemberCount()->text().toStdString();
        EXPECT_FALSE(form.NotifyMembersBox()->isEnabled());
        form.AssignProjectsToMembersBox()->setChecked(true);
        EXPECT_TRUE(form.NotifyMembersBox()->isEnabled());
        // without the right nothing changes the members, even when asked to
        EXPECT_EQ(presenter.AddMembers(Id(1), false, false).empty(), !right);
        EXPECT_EQ(picked, 0);
        HLDBExecSql(C(), "update workgroupusers set storniert = null", THLDBParams(), true);
        HLDBExecSql(
            C(), "delete from workgroupusers where user_nr = :u",
            [] {
                THLDBParams p;
                p.Add("u", Variant(Id(1)));
                return p;
            }(),
            true);
    }
}

// Esc in a field keeps the dialog and the typed name; Ctrl+Enter (Return or the keypad's Enter) saves and closes.
TEST_P(WorkgroupMembersPage, CtrlEnterSavesAndEscInAFieldKeeps) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "keypad Enter");
        THLWorkgroupEditPresenter presenter(*C(), fContext);
        ASSERT_TRUE(presenter.LoadData(Id(9)));
        TFrmWorkgroupEdit form(presenter, {});
        form.show();
        const QString name = enter == Qt::Key_Return ? "Sued Probe" : "Sued Zwei";
        form.Groupname()->setFocus();
        form.Groupname()->selectAll();
        QTest::keyClicks(form.Groupname(), name);
        QTest::keyClick(form.Groupname(), Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Groupname()->text(), name);
        const Qt::KeyboardModifiers mods =
            enter == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier;
        QTest::keyClick(form.Groupname(), enter, mods);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        THLDBParams p;
        p.Add("wg", Variant(Id(9)));
        EXPECT_EQ(Text("select groupname from workgroups where workgroup_nr = :wg", p), name.toStdString());
    }
}

// The deputy's period typed key by key into the shown dialog and saved by Ctrl+Enter, then read back from the row
// anew: a day of the calendar, with or without its separators, is stored as typed; a text that names no day is
// answered with the text kept, the dialog stays open and the stored end stays what it was.
TEST_P(WorkgroupMembersPage, TheDeputysPeriodIsStoredAsTypedOrRefusedWithTheTextKept) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    const struct {
        const char* Typed;
        TDateTime Stored; // 0: refused
    } cases[] = {{"12.05.2026", EncodeDate(2026, 5, 12)},
                 {"13052026", EncodeDate(2026, 5, 13)},
                 {"31.04.2024", 0},
                 {"31042024", 0},
                 {"29.02.2023", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TInstalledDialogs<TQueuedDialogs> dialogs;
        THLWorkgroupEditPresenter presenter(*C(), fContext);
        ASSERT_TRUE(presenter.LoadData(Id(9)));
        const TDateTime before = presenter.Record().date_secondinchargeactive_till;
        TFrmWorkgroupEdit form(presenter, {});
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QCheckBox* active = nullptr;
        for (QCheckBox* box : form.findChildren<QCheckBox*>())
            if (box->text() == "Aktiv") active = box;
        ASSERT_NE(active, nullptr);
        active->setChecked(true);
        THLPickDate* till = nullptr;
        for (THLPickDate* date : form.findChildren<THLPickDate*>())
            if (date->toolTip() == "Vertretung bis") till = date;
        ASSERT_NE(till, nullptr);
        till->setFocus(Qt::TabFocusReason);
        till->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(till, c.Typed);
        const QString typed = till->findChild<QLineEdit*>()->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        THLWorkgroupEditPresenter stored(*C(), fContext);
        ASSERT_TRUE(stored.LoadData(Id(9)));
        if (c.Stored != 0) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(DateOf(stored.Record().date_secondinchargeactive_till), c.Stored);
            EXPECT_TRUE(stored.Record().secondinchargeactive);
            continue;
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(till->findChild<QLineEdit*>()->text(), typed);
        ASSERT_FALSE(dialogs->Shown.empty());
        EXPECT_NE(dialogs->Shown.back().find("ist kein gültiges Datum."), std::string::npos) << dialogs->Shown.back();
        EXPECT_EQ(stored.Record().date_secondinchargeactive_till, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkgroupMembersPage, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
