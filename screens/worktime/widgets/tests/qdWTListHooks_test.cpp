// labels: ui sqlite
// test program of its own (it links the host library that fills the hooks)
// The work-time lists' default hooks through the widgets on SQLite: the vacation request list opens the employee's
// dialog, the vacation account's dialog and a new reminder (Ctrl+R); the pairs list and the calendar take theirs.
// Each dialog is modal and is closed as soon as it shows. The program starts on the database, the supervisor logs in
// with the rights of his group and the hooks are installed with his context.
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/tests/HLWTVacationTestNotices.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "screens/worktime/widgets/qdWTListHooks.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTVacationRequests.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace hl::test::wttotals {

class WTListHooksWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        Insert("vacationaccounts", {V("vacationaccount_nr", Id(901)), V("user_nr", kUser), I("year", 2026),
                                    I("accounttype", wtvaDays), N("daysentitlement", 10), N("daysleft", 10)});
        StartProgram();
        WTSetVacationRequestNotifier(std::make_shared<TWTRecordedNotices>());
        SetOwnRights(C(), kUser,
                     {hlrights::ViewVacationRequests, hlrights::NewVacationRequest, hlrights::EditVacationRequest});
        LogIn(kSupervisor, {hlrights::ViewVacationRequests, hlrights::NewVacationRequest, hlrights::EditVacationRequest,
                            hlrights::SeeVacationRequestsOfCompany, hlrights::ViewUsers, hlrights::ViewVacationaccount,
                            hlrights::NewReminder});
        HLInstallWorktimeListHooks(Context());
    }
    void TearDown() override {
        WTSetVacationRequestNotifier(nullptr);
        WTProgramDialogs::TearDown();
    }
    // A request of the employee, stored through the dialog she opens; then the supervisor is the one logged in
    // again.
    std::string Stored() {
        LogInAgain(kUser);
        TfrmVacationrequestEditWT form(nullptr, A(), Acting(), &Sys(), Context());
        form.Presenter().NewRequest(std::string(), kUser, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 6));
        form.Presenter().Data().supervisor_nr = kSupervisor;
        form.show();
        form.edRichViewText->setPlainText("Sommer");
        EXPECT_TRUE(form.btnOk->isEnabled());
        form.btnOk->click();
        LogInAgain(kSupervisor);
        return form.Presenter().Key();
    }
    // The class of the modal dialog that the action opened (closed at once); empty when none opened.
    static std::string Opened(const std::function<void()>& act) {
        std::string shown;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->metaObject()->className();
                dialog->reject();
            }
        });
        act();
        return shown;
    }

    QApplication& fApp = HLTestApplication();
};

TEST_P(WTListHooksWidget, TheVacationRequestListOpensEmployeeAccountAndReminder) {
    const std::string nr = Stored();
    ASSERT_FALSE(nr.empty());
    // The program installs the services on the context of the supervisor's login; the employee's dialog needs the
    // users area's whole schema: its service records here.
    HLInstallWorktimeListHooks(Context());
    THLDesktopServices& services = *Context()->Services;
    ASSERT_TRUE(services.OpenEmployee && services.OpenVacationAccount && services.NewReminder);
    std::vector<std::string> employees;
    services.OpenEmployee = [&](QWidget*, const std::string& user_nr, THLADConnection&) {
        employees.push_back(user_nr);
    };
    // The list shows requests of a department.
    Insert("departments", {V("department_nr", Id(950)), V("departmentname", "Lager"), I("active", 1)});
    THLDBParams p = P(nr);
    p.Add("dep", Variant(Id(950)));
    Exec("update vacationrequests set department_nr = :dep where vacationrequest_nr = :nr", p);
    if (C()->InTransaction()) C()->Commit();
    fDialogs->Shown.clear();
    TqdWTVacationRequestTree tree;
    tree.Core().Context = Context();
    tree.List().DisplayDataWithoutMaster = true;
    tree.Connect(Acting(), A());
    ASSERT_TRUE(tree.Read(A()));
    tree.List().Visibility.Mode = hlvmAll;
    tree.resize(700, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_TRUE(tree.Read(A(), nr));
    ASSERT_EQ(tree.Commands()->RecordCount(), 1);
    TqdHLTreeView& view = *tree.Tree().View();
    view.setFocus();
    // the settings dialog switches the reminders on
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
    // both are items of the request's context menu, where a user finds them (they have no button)
    std::vector<std::string> menu;
    for (const THLMenuItem& item : tree.Core().BuildContextMenu(-1))
        if (item.Visible && !item.IsSeparator()) menu.push_back(item.Caption);
    for (const char* caption : {"Mitarbeiter öffnen", "Urlaubskonto öffnen"})
        EXPECT_NE(std::find(menu.begin(), menu.end(), caption), menu.end()) << caption << " in " << menu.size();
    tree.Tree().ExecuteCommand(pmcvrOpenUser);
    EXPECT_EQ(employees, std::vector<std::string>{kUser});
    EXPECT_EQ(Opened([&] { tree.Tree().ExecuteCommand(pmcvrOpenVacationAccount); }), "hl::TfrmWTVacationaccountEdit");
    EXPECT_EQ(Opened([&] { HLTestKey(view, Qt::Key_R, Qt::ControlModifier); }), "hl::TFrmReminderEdit");
}

// The pairs list and the calendar take the employee's and the vacation account's dialogs when connected.
TEST_P(WTListHooksWidget, PairsAndCalendarTakeTheHooks) {
    std::vector<std::string> opened;
    Context()->Services->OpenEmployee = [&](QWidget*, const std::string& user_nr, THLADConnection&) {
        opened.push_back(user_nr);
    };
    TqdWTPairsTree pairs;
    pairs.Core().Context = Context();
    pairs.Connect(Acting(), A());
    ASSERT_TRUE(pairs.Commands()->Services.OpenUser);
    (*pairs.Commands()->Services.OpenUser)(kUser);
    TqdWTAbsencesTeamTree calendar;
    calendar.Core().Context = Context();
    calendar.Connect(Acting(), A());
    ASSERT_TRUE(calendar.Kit()->Services.OpenUser);
    (*calendar.Kit()->Services.OpenUser)(kUser2);
    EXPECT_EQ(opened, (std::vector<std::string>{kUser, kUser2}));
    ASSERT_TRUE(calendar.Kit()->Services.OpenVacationAccount);
    EXPECT_EQ(Opened([&] { (*calendar.Kit()->Services.OpenVacationAccount)(Id(901)); }),
              "hl::TfrmWTVacationaccountEdit");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTListHooksWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
