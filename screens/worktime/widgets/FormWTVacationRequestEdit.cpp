/*
 * Shows one absence request for editing and runs the dialog for a stored or a new one. The
 * constructor lays out and wires the widgets, while fPresenter holds the record and works out what
 * is enabled, visible and valid. DisplayData copies the record into the widgets, GetData takes the
 * editable ones back, and Displaystatus applies the presenter's state to the form. Saving and the
 * decision buttons call GetData before they go on, so the presenter judges what is on screen. The
 * two Show functions check the right first, then build the dialog, load or create the record and
 * execute it.
 */
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTVacationRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

using wtdaydialogs::DatePicker;
using wtdaydialogs::TakeDay;
// DisplayData sends all its dates through this one conversion, so the pickers are filled alike.
TDateTime Day(TDateTime value) {
    return wtdaydialogs::WholeDay(value);
}
// The hint is read as UTF-8 because the texts hold umlauts. The picker has no context yet: the
// constructor sets it later, in one loop over the six pickers made here.
THLPickUser* UserPicker(QWidget* parent, const char* name, const char* hint = nullptr) {
    auto* picker = new THLPickUser(parent);
    picker->setObjectName(name);
    if (hint) picker->setToolTip(QString::fromUtf8(hint));
    return picker;
}
// A "who" and "when" line of the approval area.
QWidget* DecisionRow(QWidget* parent, const char* who, THLPickUser* user, const char* when, THLPickDate* date) {
    auto* panel = new QWidget(parent);
    QGridLayout* grid = wtdaydialogs::Grid(panel);
    tsdialogs::AddRow(grid, 0, who, tsdialogs::Row(panel, {user, tsdialogs::Label(panel, when), date}, true));
    // Who decided and when is for display only. DisplayData fills both widgets and GetData does
    // not read them back, so input here could not reach the record.
    user->setEnabled(false);
    date->setEnabled(false);
    return panel;
}

} // namespace

TfrmVacationrequestEditWT::TfrmVacationrequestEditWT(QWidget* owner, THLADConnection& connection,
                                                     const THLUserContext& user, const TSysConfiguration* sys,
                                                     std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user, sys) {
    // The presenter is a member and is built after the base class, so it can only be handed over
    // here in the body and not through the base constructor.
    SetCore(fPresenter);
    setObjectName("frmVacationrequestEditWT");
    HelpTopic = "vacationrequests.htm";
    dialogheader->SetTitel("Abwesenheit bearbeiten");
    dialogheader->setVisible(false);
    btnSave->setVisible(true);
    btnSaveAndNew->setVisible(false);
    InputPanel = nullptr;
    setMinimumSize(560, 600);
    resize(600, 640);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    // One context serves the employee row, the employee opener and, further down, the six pickers,
    // so all of them act with the same user and connection.
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    paUser = wtdaydialogs::EmployeeRow(paMain, "Mitarbeiter", cbUser, btnEditUser, context);
    paUser->setObjectName("paUser");
    UserOpener = wtdaydialogs::EmployeeOpener(this, connection, context);
    outer->addWidget(paUser);
    auto* requested = new QWidget(paMain);
    edDateRequested = DatePicker(requested, "edDateRequested");
    // Shown only: the day comes from the record's creation date and GetData leaves it alone.
    edDateRequested->setEnabled(false);
    tsdialogs::AddRow(wtdaydialogs::Grid(requested), 0, "&Beantragt am",
                      tsdialogs::Row(requested, {edDateRequested}, false));
    outer->addWidget(requested);
    lbmsginfo = tsdialogs::MessageLabel(paMain);
    lbmsginfo->setObjectName("lbmsginfo");
    outer->addWidget(lbmsginfo);

    paDetail = new QWidget(paMain);
    paDetail->setObjectName("paDetail");
    QGridLayout* grid = wtdaydialogs::Grid(paDetail);
    edDateFrom = DatePicker(paDetail, "edDateFrom");
    edDateTill = DatePicker(paDetail, "edDateTill");
    tsdialogs::AddRow(grid, 0, "&Anfang", tsdialogs::Row(paDetail, {edDateFrom}, false));
    chkbxHalfdayBegin = new QCheckBox("Halber Tag am Anfang", paDetail);
    chkbxHalfdayBegin->setObjectName("chkbxHalfdayBegin");
    tsdialogs::AddRow(grid, 1, "&Ende", tsdialogs::Row(paDetail, {edDateTill, chkbxHalfdayBegin}, false));
    edTotalDays = new QLineEdit(paDetail);
    edTotalDays->setObjectName("edTotalDays");
    // Both totals are texts from the presenter's state, written by each full run of Displaystatus,
    // so nothing typed here would last.
    edTotalDays->setEnabled(false);
    edTotalDays->setMaximumWidth(110);
    edTotalDaysLeft = new QLineEdit(paDetail);
    edTotalDaysLeft->setObjectName("edTotalDaysLeft");
    edTotalDaysLeft->setEnabled(false);
    edTotalDaysLeft->setMaximumWidth(130);
    lbTotalDaysLeft = tsdialogs::Label(paDetail, "Verbleibend");
    tsdialogs::AddRow(grid, 2, "Urlaub",
                      tsdialogs::Row(paDetail, {edTotalDays, lbTotalDaysLeft, edTotalDaysLeft}, false));
    outer->addWidget(paDetail);

    paPeople = new TqdHLHeaderPanel(paMain);
    paPeople->setObjectName("paPeople");
    paPeople->SetCaption("Beteiligte");
    QGridLayout* people = wtdaydialogs::Grid(paPeople->Body());
    const char* supervisorHint = "Der Vorgesetzte des Mitarbeiters der die Genehmigung durchführt";
    cbSupervisor = UserPicker(paPeople->Body(), "cbSupervisor", supervisorHint);
    cbSupervisor2 = UserPicker(paPeople->Body(), "cbSupervisor2", supervisorHint);
    tsdialogs::AddRow(people, 0, "Prüfung durch Vorgesetzten",
                      tsdialogs::Row(paPeople->Body(), {cbSupervisor, cbSupervisor2}, true));
    cbSubstitute =
        UserPicker(paPeople->Body(), "cbSubstitute", "Der Kollege des Mitarbeiters der die Vertretung übernimmt");
    tsdialogs::AddRow(people, 1, "Vertreten durch Kollegen", cbSubstitute);
    outer->addWidget(paPeople);

    paComment = new QWidget(paMain);
    paComment->setObjectName("paComment");
    auto* comment = new QVBoxLayout(paComment);
    comment->setContentsMargins(0, 0, 0, 0);
    edRichViewText = wtdaydialogs::CommentRows(paComment, comment, chkbxAddTextphrase);
    // The stretch of 1 gives the comment the spare height when the dialog grows; the other rows
    // are added without one.
    outer->addWidget(paComment, 1);

    paApprovement = new TqdHLHeaderPanel(paMain);
    paApprovement->setObjectName("paApprovement");
    paApprovement->SetCaption("Genehmigung");
    auto* approvement = new QVBoxLayout(paApprovement->Body());
    approvement->setContentsMargins(0, 0, 0, 0);
    cbCheckedBy = UserPicker(paApprovement->Body(), "cbCheckedBy");
    edDateChecked = DatePicker(paApprovement->Body(), "edDateChecked");
    paCheckedBy = DecisionRow(paApprovement->Body(), "Geprüft von", cbCheckedBy, "Geprüft am", edDateChecked);
    cbRejectedBy = UserPicker(paApprovement->Body(), "cbRejectedBy");
    edDateRejected = DatePicker(paApprovement->Body(), "edDateRejected");
    paRejectedBy = DecisionRow(paApprovement->Body(), "Abgelehnt von", cbRejectedBy, "Abgelehnt am", edDateRejected);
    cbApprovedBy = UserPicker(paApprovement->Body(), "cbApprovedBy");
    // This has to follow the creation of cbApprovedBy, the last of the six: before that the member
    // pointer holds no picker. The employee picker got its context from EmployeeRow.
    for (THLPickUser* picker : {cbSupervisor, cbSupervisor2, cbSubstitute, cbCheckedBy, cbRejectedBy, cbApprovedBy})
        picker->Context = context;
    edDateApproved = DatePicker(paApprovement->Body(), "edDateApproved");
    paApprovedBy = DecisionRow(paApprovement->Body(), "Genehmigt von", cbApprovedBy, "Genehmigt am", edDateApproved);
    for (QWidget* w : {paCheckedBy, paRejectedBy, paApprovedBy}) approvement->addWidget(w);
    auto* stateRow = new QWidget(paApprovement->Body());
    cbApprovementstate = new QComboBox(stateRow);
    cbApprovementstate->setObjectName("cbApprovementstate");
    // The order is fixed by the record: DisplayData uses the numeric approval state as the index,
    // so a state of 2 shows "Abgelehnt". Sorting the list or inserting an entry in the middle
    // would show wrong states.
    for (const char* s : {"Beantragt", "Genehmigt", "Abgelehnt", "Rückfrage", "Zurückgenommen", "Geprüft"})
        cbApprovementstate->addItem(QString::fromUtf8(s));
    // The state changes through the decision buttons and not by picking an entry.
    cbApprovementstate->setEnabled(false);
    const auto button = [&](const char* text, const char* hint, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text), stateRow);
        b->setObjectName(name);
        b->setToolTip(QString::fromUtf8(hint));
        // Qt makes push buttons in a dialog auto-default, so Enter pressed in a field could
        // otherwise click a decision.
        b->setAutoDefault(false);
        return b;
    };
    btnApprove = button("Genehmigen", "Antrag genehmigen", "btnApprove");
    btnReject = button("Ablehnen", "Antrag ablehnen", "btnReject");
    btnFeedback = button("Rückfrage", "Rückfrage erbeten", "btnFeedback");
    btnRetractApprovement = button("Zurückziehen", "Antragsgenehmigung zurückziehen", "btnRetractApprovement");
    tsdialogs::AddRow(wtdaydialogs::Grid(stateRow), 0, "Genehmigungsstatus",
                      tsdialogs::Row(stateRow,
                                     {cbApprovementstate, btnApprove, btnReject, btnFeedback, btnRetractApprovement},
                                     false));
    approvement->addWidget(stateRow);
    auto* remarkRow = new QWidget(paApprovement->Body());
    edRejectionComment = new QLineEdit(remarkRow);
    edRejectionComment->setObjectName("edRejectionComment");
    // The remark is entered through InputRemark in Decide; this line only shows what the record
    // holds.
    edRejectionComment->setEnabled(false);
    tsdialogs::AddRow(wtdaydialogs::Grid(remarkRow), 0, "Bemerkung", edRejectionComment);
    approvement->addWidget(remarkRow);
    outer->addWidget(paApprovement);

    NameField = edDateFrom;
    WatchInputs(paMain);
    // The pickers report a choice through their own signal, so the four that can be edited are
    // connected here. The three of the approval area are disabled and need no connection.
    for (THLPickUser* p : {cbUser, cbSupervisor, cbSupervisor2, cbSubstitute})
        HLConnect(p, &THLCustomPicker::SelectionChanged, this, [this] {
            // Filling the form from the record also sets the pickers; the status must not be
            // worked out from a half-filled form.
            if (!NoEvents && !IsDisplayingData) Displaystatus();
        });
    HLConnect(btnApprove, &QPushButton::clicked, this, [this] { Decide(hlvdApprove); });
    HLConnect(btnReject, &QPushButton::clicked, this, [this] { Decide(hlvdReject); });
    HLConnect(btnFeedback, &QPushButton::clicked, this, [this] { Decide(hlvdFeedback); });
    HLConnect(btnRetractApprovement, &QPushButton::clicked, this, [this] { Decide(hlvdRetract); });
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        // The opener is tested at each click because it is optional and public, so it can be
        // replaced or missing. It gets the employee key of the record, which GetData takes from
        // the picker. The status is refreshed afterwards, as the employee's data may have changed.
        if (UserOpener) (*UserOpener)(fPresenter.Data().user_nr);
        Displaystatus();
    });
}

// Remembers the supervisors and the substitute as user parameters. It runs however the dialog
// ended, so a cancelled dialog stores its choices too. The pickers can still be read here, because
// Qt deletes child widgets in the base destructor, after this body.
TfrmVacationrequestEditWT::~TfrmVacationrequestEditWT() {
    const auto key = [](const THLPickUser* p) {
        const std::string nr = p->user_nr();
        // No choice is stored as an empty string, not as an empty GUID.
        return HLCheckGuidNotEmpty(nr) ? nr : std::string();
    };
    HLWriteUserParam("frmVacationrequestEditWT", "supervisor_nr", Variant(key(cbSupervisor)));
    HLWriteUserParam("frmVacationrequestEditWT", "supervisor2_nr", Variant(key(cbSupervisor2)));
    HLWriteUserParam("frmVacationrequestEditWT", "substitute_nr", Variant(key(cbSubstitute)));
}

void TfrmVacationrequestEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    cbUser->Setuser_nr(d.user_nr);
    edDateFrom->SetDate(Day(d.date_begin));
    edDateTill->SetDate(Day(d.date_end));
    chkbxHalfdayBegin->setChecked(d.halfday_begin);
    cbApprovementstate->setCurrentIndex(static_cast<int>(d.approvementstate));
    cbSupervisor->Setuser_nr(d.supervisor_nr);
    cbSupervisor2->Setuser_nr(d.supervisor2_nr);
    cbSubstitute->Setuser_nr(d.substitute_nr);
    cbApprovedBy->Setuser_nr(d.approvedby_nr);
    cbRejectedBy->Setuser_nr(d.rejectedby_nr);
    edDateApproved->SetDate(Day(d.date_approved));
    edDateRejected->SetDate(Day(d.date_rejected));
    // The checker and the check date come from presenter methods, unlike the approver and the
    // rejecter, which are fields of the record.
    cbCheckedBy->Setuser_nr(fPresenter.CheckedBy());
    edDateChecked->SetDate(Day(fPresenter.DateChecked()));
    edDateRequested->SetDate(Day(d.datecreated));
    edRejectionComment->setText(HLQ(d.rejectedcomment));
    edRichViewText->setPlainText(HLQ(d.comment));
    // setPlainText puts the cursor at the start; moving it to the end lets typing continue an
    // existing comment.
    edRichViewText->moveCursor(QTextCursor::End);
}

// Takes only what the user may edit. The approval state, the deciders with their dates and the
// rejection remark stay as the presenter holds them, so a field added to the form for input must
// be added here too.
void TfrmVacationrequestEditWT::GetData() {
    auto& d = fPresenter.Data();
    d.user_nr = cbUser->user_nr();
    TakeDay(d.date_begin, edDateFrom->Date());
    TakeDay(d.date_end, edDateTill->Date());
    d.halfday_begin = chkbxHalfdayBegin->isChecked();
    d.comment = edRichViewText->toPlainText().toStdString();
    d.supervisor_nr = cbSupervisor->user_nr();
    d.supervisor2_nr = cbSupervisor2->user_nr();
    d.substitute_nr = cbSubstitute->user_nr();
}

void TfrmVacationrequestEditWT::Displaystatus() {
    // DisplayData changes many inputs one after another, and each change may lead here; the state
    // is worked out once the flags are clear again.
    if (IsDisplayingData || NoEvents) return;
    TfrmWTRecordDialog::Displaystatus();
    // The half day is passed from the checkbox, so the state follows a click even if the record
    // still has the old value.
    const THLWTVacationRequestEditState s = fPresenter.State(chkbxHalfdayBegin->isChecked());
    setWindowTitle(HLQ(s.Caption));
    paUser->setEnabled(s.UserEnabled);
    paDetail->setEnabled(s.DetailEnabled);
    // Qt keeps the children of a disabled parent disabled, so the panel must be on when the
    // supervisors may be changed, even if the details are locked.
    paPeople->setEnabled(s.DetailEnabled || s.SupervisorEnabled);
    cbSupervisor->setEnabled(s.SupervisorEnabled);
    cbSupervisor2->setEnabled(s.SupervisorEnabled);
    // Enabling the panel frees the buttons only: the pickers, dates, state list and remark were
    // disabled one by one in the constructor, and Qt keeps that.
    paApprovement->setEnabled(s.ApprovementEnabled);
    // Without an employee dialog the opener is empty and the button stays off, whatever the
    // presenter allows.
    btnEditUser->setEnabled(s.EditUserEnabled && UserOpener);
    const auto show = [](QPushButton* b, const THLWTVacationButton& state) {
        b->setVisible(state.Visible);
        b->setEnabled(state.Enabled);
    };
    show(btnApprove, s.Buttons.Approve);
    show(btnReject, s.Buttons.Reject);
    show(btnFeedback, s.Buttons.Feedback);
    show(btnRetractApprovement, s.Buttons.Retract);
    paRejectedBy->setVisible(s.RejectedVisible);
    paApprovedBy->setVisible(s.ApprovedVisible);
    paCheckedBy->setVisible(s.CheckedVisible);
    tsdialogs::SetValidation(cbUser, s.UserValid);
    tsdialogs::SetValidation(edDateFrom, s.FromValid);
    tsdialogs::SetValidation(edDateTill, s.TillValid);
    tsdialogs::SetValidation(cbSupervisor, s.SupervisorValid);
    tsdialogs::ShowMessage(lbmsginfo, s.Message);
    edTotalDays->setText(HLQ(s.DaysText));
    edTotalDaysLeft->setText(HLQ(s.LeftText));
    edTotalDaysLeft->setVisible(s.LeftVisible);
    lbTotalDaysLeft->setVisible(s.LeftVisible);
    // A disabled main panel blocks saving as well, even when the presenter finds the inputs
    // complete.
    const bool ok = paMain->isEnabled() && s.OkEnabled;
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(false);
    // Whatever the base class set before, these four are switched on last. Inside a disabled
    // paMain the comment still stays locked, as its parent decides.
    for (QWidget* w : std::initializer_list<QWidget*>{paComment, edRichViewText, paButtons, btnCancel})
        w->setEnabled(true);
    btnCancel->setText(HLQ(s.CancelCaption));
}

void TfrmVacationrequestEditWT::Decide(THLWTVacationDecision decision) {
    // A decision needs a stored request, so a click on an unsaved one does nothing.
    if (!fPresenter.Saved()) return;
    // The stored remark is offered as the start text for a rejection or a question; approving and
    // retracting pass it on unchanged.
    std::string remark = fPresenter.Data().rejectedcomment;
    if (decision == hlvdReject || decision == hlvdFeedback) {
        // Cancelling leaves before GetData, so neither the record nor the decision is touched.
        if (!InputRemark(decision == hlvdReject ? "Ablehnen" : "Rücksprache", remark)) {
            Displaystatus();
            return;
        }
    }
    // Takes the current inputs first, so the decision is made on the supervisors, dates and
    // comment now on screen.
    GetData();
    // The record is shown again only after a successful decision; otherwise the inputs stay as
    // they are and only the status is refreshed.
    if (fPresenter.Decide(decision, remark)) ShowRecord();
    Displaystatus();
}

bool TfrmVacationrequestEditWT::SaveData() {
    GetData();
    // The state is asked again after GetData instead of relying on btnOk, so a save started
    // another way meets the same condition.
    if (!fPresenter.State(chkbxHalfdayBegin->isChecked()).OkEnabled) return false;
    if (!TfrmWTRecordDialog::SaveData()) return false;
    // Runs only after the base class has saved, so a failed save adds no text phrase.
    if (chkbxAddTextphrase->isChecked())
        tsdialogs::AddTextphrase(Core().Connection(), Core().User(), fPresenter.Data().comment);
    return true;
}

bool ShowVacationRequestEdit(QWidget* owner, const std::string& vacationrequest_nr, THLADConnection* connection,
                             const THLUserContext* user, const TSysConfiguration* sys,
                             std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    // The null check comes first because the connection is dereferenced below, and the right is
    // checked before any window is built.
    if (!c || vacationrequest_nr.empty() || !HLUserHasRightByRules(u, hlrights::ViewVacationRequests)) return false;
    TfrmVacationrequestEditWT dialog(HLGetOwnerForm(owner), *c, u, sys, std::move(opener));
    // An unreadable request ends here without the dialog being executed.
    if (!dialog.OpenEdit(vacationrequest_nr)) return false;
    return WTExecRecordDialog(dialog);
}

bool ShowVacationRequestNew(QWidget* owner, std::string& vacationrequest_nr, const std::string& user_nr,
                            TDateTime begin, TDateTime end, THLADConnection* connection, const THLUserContext* user,
                            const TSysConfiguration* sys, std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !HLUserHasRightByRules(u, hlrights::NewVacationRequest)) return false;
    TfrmVacationrequestEditWT dialog(HLGetOwnerForm(owner), *c, u, sys, std::move(opener));
    dialog.Presenter().NewRequest(std::string(), user_nr, begin, end);
    // The caller gets the key even if the dialog is then cancelled, so the key alone does not
    // prove a stored request; the return value has to be checked. When the connection or the right
    // is missing, the parameter keeps its old value.
    vacationrequest_nr = dialog.Presenter().Key();
    return WTExecRecordDialog(dialog);
}

// The default behind InputRemark. Decide calls the function object and not this method, so a
// replacement can supply the remark without opening a window.
bool TfrmVacationrequestEditWT::InputRemarkDialog(const std::string& caption, std::string& remark) {
    return InputText(this, caption, "Grund", remark);
}

} // namespace hl
