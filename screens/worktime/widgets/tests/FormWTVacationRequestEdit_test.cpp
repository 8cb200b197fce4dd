// labels: ui sqlite
// The vacation request dialog through its widgets on SQLite (clock at 15.04.2026): a new request entered and saved
// (requested, to its supervisor), the named supervisor's approval taken in the dialog and written by the model
// on saving (absence days and notices), a rejection with its reason, a supervisor who is not named and the
// requester seeing the decisions disabled, and the entries' refusals. The users log in with the rights of their
// groups and the dialogs and lists open in the context of the one acting, with the system settings the program
// read.
#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"

#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "screens/worktime/tests/HLWTVacationTestNotices.h"
#include "screens/worktime/widgets/tests/FormWTProgramFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTVacationRequests.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace hl::test::wttotals {

// Sets up the state the vacation request tests share: the rows are inserted first, then the
// program starts on them, and each test logs in whoever acts. Form and Tree take the last login,
// so a test that changes the user has to log in before it opens the next dialog or list.
class WTVacationRequestDialogWidget : public WTProgramDialogs {
protected:
    void SetUp() override {
        WTProgramDialogs::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        // Ten days are left for 2026, enough for the requests below, which need 3 or 2.5 days.
        Insert("vacationaccounts", {V("vacationaccount_nr", Id(901)), V("user_nr", kUser), I("year", 2026),
                                    I("accounttype", wtvaDays), N("daysentitlement", 10), N("daysleft", 10)});
        // Comes after the inserts, because it commits them and then starts the program on the
        // database as it stands.
        StartProgram();
        fNotices = std::make_shared<TWTRecordedNotices>();
        // The notifier is set through a free function and not on a dialog, so it stays in place
        // for every dialog of the test until TearDown takes it out.
        WTSetVacationRequestNotifier(fNotices);
    }
    void TearDown() override {
        // Without this the recorder would stay registered beyond its test, since the registration
        // does not belong to the fixture. It goes before the base drops the logins and the program
        // start.
        WTSetVacationRequestNotifier(nullptr);
        WTProgramDialogs::TearDown();
    }
    // The dialog as the lists open it for the user logged in last.
    std::unique_ptr<TfrmVacationrequestEditWT> Form() {
        // The dialog has no parent, so the returned pointer alone owns it. It is built on the
        // context of the last login, which fLogins keeps alive even when another user logs in
        // later.
        return std::make_unique<TfrmVacationrequestEditWT>(nullptr, A(), Acting(), &Sys(), Context());
    }
    // A request of the employee, entered by her.
    std::string Stored() {
        // Leaves the employee logged in, so a test that needs another user logs him in after this
        // call.
        LogIn(kUser, kRequesting);
        const auto opened = Form();
        auto& form = *opened;
        // 4 to 6 May 2026 are Monday to Wednesday, three work days, which is why an approval later
        // gives three absence days.
        form.Presenter().NewRequest(std::string(), kUser, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 6));
        // Written straight into the request before the form is shown. OK stays disabled as long as
        // no supervisor is named.
        form.Presenter().Data().supervisor_nr = kSupervisor;
        form.show();
        form.edRichViewText->setPlainText("Familienurlaub");
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns the key.
        EXPECT_TRUE(form.btnOk->isEnabled()) << form.lbmsginfo->text().toStdString();
        form.btnOk->click();
        return form.Presenter().Key();
    }
    int State(const std::string& nr) {
        return Count("select approvementstate from vacationrequests where vacationrequest_nr = :nr", P(nr));
    }
    // Cancelled days keep their row and carry a value in storniert, so only rows without one
    // count. The count covers all employees, not just the requester.
    int LiveDays() { return Count("select count(*) from absencedays where storniert is null", THLDBParams()); }
    // The list opened for the user logged in last, in his context.
    std::unique_ptr<TqdWTVacationRequestTree> Tree() {
        // The tree is connected but not read, so the caller can still set the visibility or the
        // name lookup before calling Read.
        auto tree = std::make_unique<TqdWTVacationRequestTree>();
        tree->Core().Context = Context();
        tree->List().DisplayDataWithoutMaster = true;
        tree->Connect(Acting(), A());
        return tree;
    }
    // A request's department, whose requests the list shows.
    void InDepartment(const std::string& nr) {
        // The department key is fixed, so this can run only once in a test. P(nr) already binds
        // the request's key, and only the department is added to it.
        Insert("departments", {V("department_nr", Id(950)), V("departmentname", "Lager"), I("active", 1)});
        THLDBParams p = P(nr);
        p.Add("dep", Variant(Id(950)));
        Exec("update vacationrequests set department_nr = :dep where vacationrequest_nr = :nr", p);
        Commit();
    }
    // Leaves out the right to request for others, which is what keeps the employee field disabled
    // in a new request.
    const std::vector<std::string> kRequesting = {hlrights::ViewVacationRequests, hlrights::NewVacationRequest,
                                                  hlrights::EditVacationRequest};
    // Holds every right a decision needs, so when a user with these rights finds Approve disabled,
    // the reason is that the request does not name him.
    const std::vector<std::string> kDeciding = {hlrights::ViewVacationRequests, hlrights::NewVacationRequest,
                                                hlrights::EditVacationRequest, hlrights::ApproveVacationRequest,
                                                hlrights::NewVacationRequestForOthers};
    std::shared_ptr<TWTRecordedNotices> fNotices;
    // Initialised with the fixture and so before SetUp, because Qt allows no widget before the
    // application object exists.
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTVacationRequestDialogWidget, ANewRequestIsSavedAsRequested) {
    LogIn(kUser, kRequesting);
    const auto opened = Form();
    auto& form = *opened;
    // An end date of 0 means none is given yet, which together with the missing supervisor keeps
    // OK disabled.
    form.Presenter().NewRequest(std::string(), kUser, EncodeDate(2026, 5, 4), 0);
    form.show();
    EXPECT_EQ(form.cbApprovementstate->currentText(), "Beantragt");
    EXPECT_EQ(form.Presenter().Data().absencetype_nr, kVacation);
    EXPECT_FALSE(form.btnApprove->isEnabled()) << "not saved yet";
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no end date and no supervisor";
    EXPECT_FALSE(form.paUser->isEnabled()) << "no right to request for others";
    // Setting the end recalculates the total at once: 4 to 6 May gives 3,0 days, and the half day
    // at the beginning then takes off 0.5 and leaves 2,5.
    form.edDateTill->SetDate(EncodeDate(2026, 5, 6));
    EXPECT_EQ(form.edTotalDays->text(), "3,0 Tage");
    form.chkbxHalfdayBegin->setChecked(true);
    EXPECT_EQ(form.edTotalDays->text(), "2,5 Tage");
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no supervisor";
    form.cbSupervisor->Setuser_nr(kSupervisor);
    // Called by hand because the supervisor was set from code. The check of the OK button then
    // does not depend on the picker reporting the change.
    form.Displaystatus();
    ASSERT_TRUE(form.btnOk->isEnabled()) << form.lbmsginfo->text().toStdString();
    form.edRichViewText->setFocus();
    // Ctrl+Return does the work of OK: the request is saved and the dialog closes, even with the
    // remark field focused.
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
    const std::string nr = form.Presenter().Key();
    EXPECT_EQ(State(nr), wtasRequested);
    EXPECT_EQ(Text("select supervisor_nr from vacationrequests where vacationrequest_nr = :nr", P(nr)), kSupervisor);
    // The half day has to reach the database too, not just the label, so the stored value is
    // compared with 2.5.
    EXPECT_NEAR(Hours("vacationrequests", "vacationrequest_nr", nr, "daysneeded"), 2.5, 1e-6);
}

TEST_P(WTVacationRequestDialogWidget, TheNamedSupervisorApprovesAndRejects) {
    const std::string nr = Stored();
    LogIn(kSupervisor, kDeciding);
    const auto opened = Form();
    auto& form = *opened;
    ASSERT_TRUE(form.OpenEdit(nr));
    form.show();
    ASSERT_TRUE(form.btnApprove->isEnabled());
    EXPECT_TRUE(form.btnReject->isEnabled());
    EXPECT_TRUE(form.btnFeedback->isEnabled());
    EXPECT_FALSE(form.btnRetractApprovement->isVisible());
    // Approving changes only the dialog's copy of the request. The row stays requested, and no
    // absence day exists, until a save.
    form.btnApprove->click();
    EXPECT_EQ(form.cbApprovementstate->currentText(), "Genehmigt");
    EXPECT_EQ(State(nr), wtasRequested) << "the decision is written with the save";
    ASSERT_TRUE(form.btnSave->isEnabled());
    // Save writes like OK but leaves the dialog open, so the same form can go on to the retraction
    // and the rejection.
    form.btnSave->click();
    EXPECT_EQ(State(nr), wtasApproved);
    EXPECT_EQ(LiveDays(), 3);
    // The two buttons replace each other: an approved request offers the retraction and hides the
    // approval.
    EXPECT_TRUE(form.btnRetractApprovement->isVisible());
    EXPECT_FALSE(form.btnApprove->isVisible());

    // Leads from approved back to requested, and the save removes the three days written before.
    // The request can then be decided again.
    form.btnRetractApprovement->click();
    form.btnSave->click();
    EXPECT_EQ(State(nr), wtasRequested);
    EXPECT_EQ(LiveDays(), 0) << "taking the approval back removes its days";
    // Stands in for the prompt that asks for the reason and has to be set before the click on
    // Reject. Putting the caption into the remark also proves which caption the prompt was given;
    // returning true accepts the text.
    form.InputRemark = [](const std::string& caption, std::string& remark) {
        remark = caption + ": Betriebsferien";
        return true;
    };
    form.btnReject->click();
    EXPECT_EQ(form.edRejectionComment->text(), "Ablehnen: Betriebsferien");
    form.btnOk->click();
    EXPECT_EQ(State(nr), wtasRejected);
    EXPECT_EQ(Text("select rejectedcomment from vacationrequests where vacationrequest_nr = :nr", P(nr)),
              "Ablehnen: Betriebsferien");
}

TEST_P(WTVacationRequestDialogWidget, OthersSeeTheDecisionsDisabled) {
    const std::string nr = Stored();
    // One user who has nothing to do with the request and the requester herself, both with full
    // deciding rights. The buttons stay visible for them but cannot be clicked.
    for (const std::string& who : {kUser2, kUser}) {
        LogIn(who, kDeciding);
        const auto opened = Form();
        auto& form = *opened;
        ASSERT_TRUE(form.OpenEdit(nr));
        form.show();
        EXPECT_TRUE(form.btnApprove->isVisible()) << who;
        EXPECT_FALSE(form.btnApprove->isEnabled()) << who << ": not named";
        EXPECT_FALSE(form.btnReject->isEnabled()) << who;
    }
    std::string key;
    // Applies to the user logged in last, the requester after the loop. The request exists, so
    // only the missing rights can explain the refusals.
    LogInWithout({hlrights::ViewVacationRequests, hlrights::NewVacationRequest});
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, nr, &A(), &Acting(), &Sys(), Context())) << "without the view right";
    EXPECT_FALSE(ShowVacationRequestNew(nullptr, key, kUser, 0, 0, &A(), &Acting(), &Sys(), Context()))
        << "without the create right";
    LogIn(kSupervisor, kDeciding);
    // With the rights in place again, an empty key and a key without a row are refused as well.
    // Nothing here would answer a modal dialog, so the calls have to return before one runs.
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, std::string(), &A(), &Acting(), &Sys(), Context()));
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, Id(999), &A(), &Acting(), &Sys(), Context()));
}

// A new request for today, as the list opens it, is unchanged until the user types.
TEST_P(WTVacationRequestDialogWidget, ANewRequestIsChangedOnlyByTheUser) {
    std::string opened, typed;
    TModalScript modals;
    // Runs while ShowVacationRequestNew is blocked in its modal dialog, so the titles are read in
    // here and compared after the call has returned. The cast relies on that dialog being the
    // request form.
    modals.Steps = {[&](QWidget& modal) {
        auto& form = static_cast<TfrmVacationrequestEditWT&>(modal);
        opened = form.windowTitle().toStdString();
        QTest::keyClicks(form.edRichViewText, "Familienurlaub");
        typed = form.windowTitle().toStdString();
        // Queued before the rejection, because the form now holds a typed change and closing it
        // may ask a question.
        fDialogs->Answers = {HLDialogIdNo};
        TModalScript::Reject(modal);
    }};
    std::string key;
    LogIn(kSupervisor, kDeciding);
    ShowVacationRequestNew(nullptr, key, kUser, Date(), Date(), &A(), &Acting(), &Sys(), Context());
    // Proves that the step ran. An empty title would pass the next check without any dialog having
    // opened.
    ASSERT_FALSE(opened.empty());
    EXPECT_FALSE(opened.ends_with(" (*)")) << opened;
    EXPECT_EQ(typed, opened + " (*)");
}

// The list shows the rows of the employees the user sees; Enter opens the request, the Delete
// key asks first.
TEST_P(WTVacationRequestDialogWidget, TheListOpensAndDeletesRequests) {
    const std::string nr = Stored();
    ASSERT_FALSE(nr.empty());
    InDepartment(nr);
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const std::vector<std::string> listing = {hlrights::ViewVacationRequests, hlrights::EditVacationRequest,
                                              hlrights::DeleteVacationRequest, hlrights::SeeVacationRequestsOfCompany};
    LogIn(kSupervisor, listing);
    // Takes the company right away again, along with whatever grants it. The supervisor has no
    // request of his own, so his list has to stay empty.
    LogInWithout({hlrights::SeeVacationRequestsOfCompany});
    {
        const auto own = Tree();
        ASSERT_TRUE(own->Read(A()));
        EXPECT_EQ(own->Commands()->RecordCount(), 0) << "own requests only without a visibility right";
    }

    // Gives him the full set back, as the withdrawal before still applies to his rows.
    LogIn(kSupervisor, listing);
    const auto list = Tree();
    TqdWTVacationRequestTree& tree = *list;
    tree.List().Visibility.Mode = hlvmAll;
    tree.resize(700, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // Read is given the request's key, and no later step picks a row, so Enter and Delete act on
    // this request.
    ASSERT_TRUE(tree.Read(A(), nr));
    ASSERT_EQ(tree.Commands()->RecordCount(), 1);
    TqdHLTreeView& view = *tree.Tree().View();
    view.setFocus();
    const auto opened = [&](const std::function<void()>& act) {
        QString shown;
        // The timer has to be started before the key is sent, because the key press returns only
        // when the dialog is closed. It fires inside the dialog's own event loop, notes the title
        // and cancels.
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<TfrmVacationrequestEditWT*>(QApplication::activeModalWidget())) {
                shown = form->windowTitle();
                form->btnCancel->click();
            }
        });
        act();
        return !shown.isEmpty();
    };
    EXPECT_TRUE(opened([&] { HLTestKey(view, Qt::Key_Return); })) << "Enter";

    // Emptied so that the size check counts only the question asked by Delete.
    dialogs->Shown.clear();
    dialogs->Answers = {HLDialogIdNo};
    HLTestKey(view, Qt::Key_Delete);
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_NE(dialogs->Shown[0].find("Urlaubsantrag löschen|Wollen Sie den Urlaubsantrag"), std::string::npos)
        << dialogs->Shown[0];
    EXPECT_EQ(tree.Commands()->RecordCount(), 1) << "No keeps the request";
}

TEST_P(WTVacationRequestDialogWidget, ACheckedRequestShowsWhoCheckedIt) {
    const std::string nr = Stored();
    LogIn(kSupervisor, kDeciding);
    // Checked through the model with a time of 09:00, while the dialog's date field is compared
    // with the bare day. Opening it as a third user shows that the name comes from the request and
    // not from the login.
    ASSERT_TRUE(CheckVacationRequest(A(), Acting(), nullptr, nr, EncodeDate(2026, 4, 2) + EncodeTime(9, 0, 0, 0)));
    LogIn(kUser2, kDeciding);
    const auto opened = Form();
    auto& form = *opened;
    ASSERT_TRUE(form.OpenEdit(nr));
    form.show();
    EXPECT_EQ(form.cbApprovementstate->currentText(), "Geprüft");
    EXPECT_TRUE(form.paCheckedBy->isVisible());
    EXPECT_FALSE(form.paApprovedBy->isVisible());
    EXPECT_EQ(form.cbCheckedBy->user_nr(), kSupervisor);
    EXPECT_EQ(form.edDateChecked->Date(), EncodeDate(2026, 4, 2));
}

// The named supervisor approves from the list's toolbar: the button follows the focused request, the question
// comes first, the row shows the new state.
TEST_P(WTVacationRequestDialogWidget, TheListsApproveButtonDecidesTheFocusedRequest) {
    const std::string nr = Stored();
    InDepartment(nr);
    TInstalledDialogs<TQueuedDialogs> dialogs;
    LogIn(kSupervisor, {hlrights::ViewVacationRequests, hlrights::EditVacationRequest, hlrights::ApproveVacationRequest,
                        hlrights::SeeVacationRequestsOfCompany});
    const auto opened = Tree();
    TqdWTVacationRequestTree& tree = *opened;
    tree.List().Visibility.Mode = hlvmAll;
    // A fixed name for any user, so that the text of the question can be compared word for word.
    tree.List().Username = [](const std::string&, const std::string&) { return std::string("Erika Muster"); };
    tree.resize(900, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_TRUE(tree.Read(A(), nr));
    // Captions may carry an & for the shortcut key, which is removed before comparing. The result
    // is null when the toolbar has no such action.
    const auto action = [&](const QString& text) -> QAction* {
        for (QAction* a : tree.Tree().Toolbar()->actions())
            if (a->text().remove('&') == text) return a;
        return nullptr;
    };
    QAction* approve = action("Genehmigen");
    ASSERT_NE(approve, nullptr);
    EXPECT_TRUE(approve->isVisible());
    ASSERT_TRUE(approve->isEnabled());
    QAction* retract = action("Zurücknehmen");
    ASSERT_NE(retract, nullptr);
    EXPECT_FALSE(retract->isEnabled()) << "a requested request has nothing to take back";
    // Queued before the trigger, because the question is asked and answered inside it.
    dialogs->Answers = {HLDialogIdYes};
    approve->trigger();
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.front(),
              "Urlaubsantrag genehmigen|Wollen Sie den Urlaubsantrag von \"Erika Muster\" genehmigen?");
    // Unlike in the dialog, the list writes the decision at once, with no separate save.
    EXPECT_EQ(State(nr), wtasApproved);
    EXPECT_EQ(tree.Core().Nodes().Find(nr)->Value(1), "Genehmigt");
    // The actions are looked up again by caption, so these checks do not rely on the pointers
    // taken before the decision.
    EXPECT_FALSE(action("Genehmigen")->isEnabled());
    EXPECT_TRUE(action("Zurücknehmen")->isEnabled());
    EXPECT_EQ(action("Zurücknehmen")->toolTip().toStdString(), "'Genehmigt' Zurücknehmen");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationRequestDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
