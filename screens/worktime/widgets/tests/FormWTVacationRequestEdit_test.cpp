// labels: ui sqlite
// The vacation request dialog through its widgets on SQLite (clock at 15.04.2026): a new request entered and saved
// (requested, to its supervisor), the named supervisor's approval taken in the dialog and written by the model
// on saving (absence days and notices), a rejection with its reason, a supervisor who is not named and the
// requester seeing the decisions disabled, and the entries' refusals.
#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"

#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace hl::test::wttotals {

namespace {

class TRequestNotices : public TWTVacationRequestNotifier {
public:
    void AskSupervisorsToCheckVacationRequest(THLADConnection&, const std::string&) override { Calls += "ask "; }
    void NotifyVacationRequestUser(THLADConnection&, const std::string&, bool) override { Calls += "user "; }
    void NotifyVacationRequestSubstitute(THLADConnection&, const std::string&) override { Calls += "substitute "; }
    void NotifyVacationRequestConfiguredUser(THLADConnection&, const std::string&) override { Calls += "configured "; }
    void NotifyVacationRequestWorkgroupHeads(THLADConnection&, const std::string&) override { Calls += "heads "; }
    void NotifyVacationRequestSupervisors(THLADConnection&, const std::string&) override { Calls += "supervisors "; }
    std::string Calls;
};

} // namespace

class WTVacationRequestDialogWidget : public WTTotals {
protected:
    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        THLDBLogList errors;
        ASSERT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        for (const THLDBTableDef& table : HLDBPatchLevel83LinkTables())
            if (table.Name == "reminders") Exec(HLDBCreateTableSQL(table, fKind));
        Insert("vacationaccounts", {V("vacationaccount_nr", Id(901)), V("user_nr", kUser), I("year", 2026),
                                    I("accounttype", wtvaDays), N("daysentitlement", 10), N("daysleft", 10)});
        if (C()->InTransaction()) C()->Commit();
        fNotices = std::make_shared<TRequestNotices>();
        WTSetVacationRequestNotifier(fNotices);
        fActing.SetRights({hlrights::ViewVacationRequests, hlrights::NewVacationRequest, hlrights::EditVacationRequest,
                           hlrights::ApproveVacationRequest, hlrights::NewVacationRequestForOthers});
    }
    void TearDown() override {
        WTSetVacationRequestNotifier(nullptr);
        WTTotals::TearDown();
    }
    std::string Stored() {
        fRequester.UserNr = kUser;
        fRequester.SetRights(
            {hlrights::ViewVacationRequests, hlrights::NewVacationRequest, hlrights::EditVacationRequest});
        TfrmVacationrequestEditWT form(nullptr, A(), fRequester);
        form.Presenter().NewRequest(std::string(), kUser, EncodeDate(2026, 5, 4), EncodeDate(2026, 5, 6));
        form.Presenter().Data().supervisor_nr = kSupervisor;
        form.show();
        form.edRichViewText->setPlainText("Familienurlaub");
        EXPECT_TRUE(form.btnOk->isEnabled()) << form.lbmsginfo->text().toStdString();
        form.btnOk->click();
        return form.Presenter().Key();
    }
    int State(const std::string& nr) {
        return Count("select approvementstate from vacationrequests where vacationrequest_nr = :nr", P(nr));
    }
    int LiveDays() { return Count("select count(*) from absencedays where storniert is null", THLDBParams()); }
    std::shared_ptr<TRequestNotices> fNotices;
    THLUserContext fRequester;
    QApplication& fApp = HLTestApplication();
};

TEST_P(WTVacationRequestDialogWidget, ANewRequestIsSavedAsRequested) {
    fRequester.UserNr = kUser;
    fRequester.SetRights({hlrights::NewVacationRequest, hlrights::EditVacationRequest});
    TfrmVacationrequestEditWT form(nullptr, A(), fRequester);
    form.Presenter().NewRequest(std::string(), kUser, EncodeDate(2026, 5, 4), 0);
    form.show();
    EXPECT_EQ(form.cbApprovementstate->currentText(), "Beantragt");
    EXPECT_EQ(form.Presenter().Data().absencetype_nr, kVacation);
    EXPECT_FALSE(form.btnApprove->isEnabled()) << "not saved yet";
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no end date and no supervisor";
    EXPECT_FALSE(form.paUser->isEnabled()) << "no right to request for others";
    form.edDateTill->SetDate(EncodeDate(2026, 5, 6));
    EXPECT_EQ(form.edTotalDays->text(), "3,0 Tage");
    form.chkbxHalfdayBegin->setChecked(true);
    EXPECT_EQ(form.edTotalDays->text(), "2,5 Tage");
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no supervisor";
    form.cbSupervisor->Setuser_nr(kSupervisor);
    form.Displaystatus();
    ASSERT_TRUE(form.btnOk->isEnabled()) << form.lbmsginfo->text().toStdString();
    form.edRichViewText->setFocus();
    QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
    const std::string nr = form.Presenter().Key();
    EXPECT_EQ(State(nr), wtasRequested);
    EXPECT_EQ(Text("select supervisor_nr from vacationrequests where vacationrequest_nr = :nr", P(nr)), kSupervisor);
    EXPECT_NEAR(Hours("vacationrequests", "vacationrequest_nr", nr, "daysneeded"), 2.5, 1e-6);
}

TEST_P(WTVacationRequestDialogWidget, TheNamedSupervisorApprovesAndRejects) {
    const std::string nr = Stored();
    fActing.UserNr = kSupervisor;
    TfrmVacationrequestEditWT form(nullptr, A(), fActing);
    ASSERT_TRUE(form.OpenEdit(nr));
    form.show();
    ASSERT_TRUE(form.btnApprove->isEnabled());
    EXPECT_TRUE(form.btnReject->isEnabled());
    EXPECT_TRUE(form.btnFeedback->isEnabled());
    EXPECT_FALSE(form.btnRetractApprovement->isVisible());
    form.btnApprove->click();
    EXPECT_EQ(form.cbApprovementstate->currentText(), "Genehmigt");
    EXPECT_EQ(State(nr), wtasRequested) << "the decision is written with the save";
    ASSERT_TRUE(form.btnSave->isEnabled());
    form.btnSave->click();
    EXPECT_EQ(State(nr), wtasApproved);
    EXPECT_EQ(LiveDays(), 3);
    EXPECT_TRUE(form.btnRetractApprovement->isVisible());
    EXPECT_FALSE(form.btnApprove->isVisible());

    form.btnRetractApprovement->click();
    form.btnSave->click();
    EXPECT_EQ(State(nr), wtasRequested);
    EXPECT_EQ(LiveDays(), 0) << "taking the approval back removes its days";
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
    for (const std::string& who : {kUser2, kUser}) {
        fActing.UserNr = who;
        TfrmVacationrequestEditWT form(nullptr, A(), fActing);
        ASSERT_TRUE(form.OpenEdit(nr));
        form.show();
        EXPECT_TRUE(form.btnApprove->isVisible()) << who;
        EXPECT_FALSE(form.btnApprove->isEnabled()) << who << ": not named";
        EXPECT_FALSE(form.btnReject->isEnabled()) << who;
    }
    std::string key;
    THLUserContext none;
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, nr, &A(), &none));
    EXPECT_FALSE(ShowVacationRequestNew(nullptr, key, kUser, 0, 0, &A(), &none));
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, std::string(), &A(), &fActing));
    EXPECT_FALSE(ShowVacationRequestEdit(nullptr, Id(999), &A(), &fActing));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTVacationRequestDialogWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
