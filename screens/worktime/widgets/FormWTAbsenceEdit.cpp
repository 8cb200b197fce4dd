/*
 * Builds the absence dialog in code and moves one absence block between the widgets and the
 * presenter. DisplayData fills the widgets from the record and GetData takes them back, while
 * Displaystatus asks the presenter for a state and sets captions, validation marks, counted days
 * and buttons from it. Setting a widget can raise the same signals as the user's input, so
 * NoEvents and IsDisplayingData hold back the refresh meanwhile. Saving reads the widgets and asks
 * for the state once more before the base class stores the block. The two Show functions check
 * connection and rights, then load or create the block and run the dialog.
 */
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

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

THLPickDate* DatePicker(QWidget* parent, const char* name, const char* hint = nullptr) {
    THLPickDate* picker = wtdaydialogs::DatePicker(parent, name);
    // Without a hint the picker keeps the tooltip it was created with.
    if (hint) picker->setToolTip(QString::fromUtf8(hint));
    return picker;
}

using wtdaydialogs::TakeDay;
TDateTime Day(TDateTime value) {
    return wtdaydialogs::WholeDay(value);
}

} // namespace

// Builds the widgets but loads no record; OpenEdit or NewBlock supplies that afterwards.
TfrmAbsenceEditWT::TfrmAbsenceEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                     std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    // The base class is constructed before fPresenter, so the presenter is handed over here in the
    // body.
    SetCore(fPresenter);
    setObjectName("frmAbsenceEditWT");
    HelpTopic = "absence_edit.htm";
    dialogheader->SetTitel("Abwesenheit bearbeiten");
    dialogheader->SetText({"Hier können Sie Urlaub oder Kranktage erfassen und bearbeiten."});
    dialogheader->setVisible(false);
    btnSave->setVisible(true);
    btnSaveAndNew->setVisible(false);
    InputPanel = nullptr; // the panels follow the rights and the type
    setMinimumSize(520, 430);
    resize(560, 470);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    // The call creates cbUser and btnEditUser and sets both pointers, so neither may be used
    // before it.
    paUser = wtdaydialogs::EmployeeRow(paMain, "Mitarbeiter", cbUser, btnEditUser, context);
    paUser->setObjectName("paUser");
    btnEditUser->setVisible(false);
    // Can stay empty, so it is tested before each use.
    UserOpener = wtdaydialogs::EmployeeOpener(this, connection, context);
    outer->addWidget(paUser);

    paDetail = new QWidget(paMain);
    paDetail->setObjectName("paDetail");
    QGridLayout* grid = wtdaydialogs::Grid(paDetail);
    edDateFrom = DatePicker(paDetail, "edDateFrom");
    edDateTill = DatePicker(paDetail, "edDateTill");
    tsdialogs::AddRow(grid, 0, "&Anfang", tsdialogs::Row(paDetail, {edDateFrom}, false));
    // The tick is no field of the record: DisplayData and GetData leave it alone, and it is passed
    // to the presenter with each request for the state.
    chkbxHalfdayBegin = new QCheckBox("Halber Tag am Anfang", paDetail);
    chkbxHalfdayBegin->setObjectName("chkbxHalfdayBegin");
    tsdialogs::AddRow(grid, 1, "&Ende", tsdialogs::Row(paDetail, {edDateTill, chkbxHalfdayBegin}, false));
    cbAbsencetype = new QComboBox(paDetail);
    cbAbsencetype->setObjectName("cbAbsencetype");
    cbAbsencetype->setMaxVisibleItems(20);
    // Cancelled and inactive types and the one with the empty key are left out of the list.
    wtdaydialogs::FillKeyCombo(cbAbsencetype, connection,
                               "select absencetypename, absencetype_nr from absencetypes where storniert is null and "
                               "active = 1 and absencetype_nr <> :emptyguid order by absencetypename");
    // Row 0 is the choice of no type; DisplayData falls back to it, so it has to stay first.
    cbAbsencetype->setItemText(0, "< keine >");
    tsdialogs::AddRow(grid, 2, "Abwesenheitsart", cbAbsencetype);
    edTotalDays = new QLineEdit(paDetail);
    edTotalDays->setObjectName("edTotalDays");
    // Shows a computed value and takes no input, like the days left below.
    edTotalDays->setEnabled(false);
    edTotalDays->setMaximumWidth(110);
    edTotalDaysLeft = new QLineEdit(paDetail);
    edTotalDaysLeft->setObjectName("edTotalDaysLeft");
    edTotalDaysLeft->setEnabled(false);
    edTotalDaysLeft->setMaximumWidth(130);
    lbTotalDays = tsdialogs::Label(paDetail, "Urlaub");
    lbTotalDaysLeft = tsdialogs::Label(paDetail, "Verbleibend");
    // Hidden until Displaystatus gets a state with LeftVisible set.
    lbTotalDaysLeft->setVisible(false);
    edTotalDaysLeft->setVisible(false);
    grid->addWidget(lbTotalDays, 3, 0);
    grid->addWidget(tsdialogs::Row(paDetail, {edTotalDays, lbTotalDaysLeft, edTotalDaysLeft}, false), 3, 1);
    lbmsginfo = tsdialogs::MessageLabel(paDetail);
    lbmsginfo->setObjectName("lbmsginfo");
    grid->addWidget(lbmsginfo, 4, 0, 1, 2);
    outer->addWidget(paDetail);

    paSubstitute = new TqdHLHeaderPanel(paMain);
    paSubstitute->setObjectName("paSubstitute");
    paSubstitute->SetCaption("Vertretung");
    paSubstitute->SetCollapsible(true);
    QGridLayout* substitute = wtdaydialogs::Grid(paSubstitute->Body());
    cbSubstitute = new THLPickUser(paSubstitute->Body());
    cbSubstitute->Context = context;
    cbSubstitute->setObjectName("cbSubstitute");
    tsdialogs::AddRow(substitute, 0, "&Vertreten durch", cbSubstitute);
    edSubstituteFrom = DatePicker(paSubstitute->Body(), "edSubstituteFrom", "Vertretung von");
    edSubstituteTill = DatePicker(paSubstitute->Body(), "edSubstituteTill", "Vertretung bis");
    tsdialogs::AddRow(substitute, 1, "&Zeitraum",
                      tsdialogs::Row(paSubstitute->Body(), {edSubstituteFrom, edSubstituteTill}, false));
    // Just the body is hidden. The substitute fields are still filled and read back while the
    // section is closed.
    paSubstitute->Body()->setVisible(false); // collapsed at first
    outer->addWidget(paSubstitute);

    paApproved = new TqdHLHeaderPanel(paMain);
    paApproved->setObjectName("paApproved");
    paApproved->SetCaption("Genehmigung");
    QGridLayout* approved = wtdaydialogs::Grid(paApproved->Body());
    cbApprovedBy = new THLPickUser(paApproved->Body());
    cbApprovedBy->Context = context;
    cbApprovedBy->setObjectName("cbApprovedBy");
    tsdialogs::AddRow(approved, 0, "Genehmigt von", cbApprovedBy);
    edDateApproved = DatePicker(paApproved->Body(), "edDateApproved");
    tsdialogs::AddRow(approved, 1, "Genehmigt am", tsdialogs::Row(paApproved->Body(), {edDateApproved}, false));
    edDateRequested = DatePicker(paApproved->Body(), "edDateRequested");
    tsdialogs::AddRow(approved, 2, "&Beantragt am", tsdialogs::Row(paApproved->Body(), {edDateRequested}, false));
    // Hidden, but its widgets are still in use: the approver and the approval date travel through
    // them from DisplayData to GetData.
    paApproved->setVisible(false);
    outer->addWidget(paApproved);

    paComment = new QWidget(paMain);
    paComment->setObjectName("paComment");
    auto* comment = new QVBoxLayout(paComment);
    comment->setContentsMargins(0, 0, 0, 0);
    edRichViewText = wtdaydialogs::CommentRows(paComment, comment, chkbxAddTextphrase);
    outer->addWidget(paComment, 1);

    NameField = edDateFrom;
    // Gets just the container, so it comes after the panels and their inputs have been built.
    WatchInputs(paMain);
    // Setuser_nr can raise this signal too, so changes made by the code are passed over and the
    // user's own choice refreshes the dialog.
    HLConnect(cbUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (!NoEvents && !IsDisplayingData) Displaystatus();
    });
    HLConnect(cbSubstitute, &THLCustomPicker::SelectionChanged, this, [this] {
        if (!NoEvents && !IsDisplayingData) Displaystatus();
    });
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        if (UserOpener) (*UserOpener)(fPresenter.Data().user_nr);
        // The employee may have been changed in the dialog just closed, so the state is worked out
        // again.
        Displaystatus();
    });
}

// Remembers the type shown last, also when the dialog was cancelled. The combo box can still be
// read here because Qt deletes child widgets later, in the base class destructor. An empty key is
// not stored, so closing without a type keeps the one remembered before.
TfrmAbsenceEditWT::~TfrmAbsenceEditWT() {
    const std::string type = cbAbsencetype->currentData().toString().toStdString();
    if (HLCheckGuidNotEmpty(type) && type != kWTEmptyKey) HLWTSetAbsenceLastType(type);
}

void TfrmAbsenceEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    cbUser->Setuser_nr(d.user_nr);
    edDateFrom->SetDate(Day(d.date_from));
    edDateTill->SetDate(Day(d.date_till));
    const int i = cbAbsencetype->findData(HLQ(WTKeyToCombo(d.absencetype_nr)));
    // findData gives -1 for a type that is not in the list, which then shows as row 0.
    cbAbsencetype->setCurrentIndex(i < 0 ? 0 : i);
    cbSubstitute->Setuser_nr(d.substitute_nr);
    edSubstituteFrom->SetDate(Day(d.date_substitute_from));
    edSubstituteTill->SetDate(Day(d.date_substitute_till));
    cbApprovedBy->Setuser_nr(d.approvedby_nr);
    edDateApproved->SetDate(Day(d.date_approved));
    edDateRequested->SetDate(Day(d.date_requested));
    edRichViewText->setPlainText(HLQ(d.comment));
    // Puts the cursor behind the existing text, so typing continues the comment.
    edRichViewText->moveCursor(QTextCursor::End);
    // In this format "nn" is the minutes, since "mm" is the month. A time of 0, as in a block
    // without a change date, gives "-".
    const auto when = [](TDateTime t) { return t > 0 ? FormatDateTime("dd.mm.yyyy hh:nn", t) : std::string("-"); };
    dialogheader->SetText({HLQ("Angelegt: " + when(d.datecreated) + "   Geändert: " + when(d.lastchange))});
}

void TfrmAbsenceEditWT::GetData() {
    auto& d = fPresenter.Data();
    d.user_nr = cbUser->user_nr();
    TakeDay(d.date_from, edDateFrom->Date());
    TakeDay(d.date_till, edDateTill->Date());
    const std::string type = cbAbsencetype->currentData().toString().toStdString();
    // Keys are compared in the form the combo box uses, and the record is written just when the
    // choice differs. A stored key that merely looks different from its combo form is thus left as
    // it is.
    if (WTKeyToCombo(d.absencetype_nr) != type) d.absencetype_nr = type;
    d.comment = edRichViewText->toPlainText().toStdString();
    d.substitute_nr = cbSubstitute->user_nr();
    TakeDay(d.date_substitute_from, edSubstituteFrom->Date());
    TakeDay(d.date_substitute_till, edSubstituteTill->Date());
    // Taken from the hidden approval panel, so DisplayData must have filled it first, or the
    // approver in the record would be overwritten with an empty one.
    d.approvedby_nr = cbApprovedBy->user_nr();
    TakeDay(d.date_approved, edDateApproved->Date());
}

void TfrmAbsenceEditWT::Displaystatus() {
    // Ends calls that arrive while the record is being shown or while the code itself sets a
    // picker.
    if (IsDisplayingData || NoEvents) return;
    TfrmWTRecordDialog::Displaystatus();
    // Asking for the state can change the employee in the record. The key is kept from before the
    // call so that the picker can follow; NoEvents stops that update from starting another
    // refresh.
    const std::string before = fPresenter.Data().user_nr;
    const THLWTAbsenceEditState s = fPresenter.State(chkbxHalfdayBegin->isChecked());
    if (fPresenter.Data().user_nr != before) {
        NoEvents = true;
        cbUser->Setuser_nr(fPresenter.Data().user_nr);
        NoEvents = false;
    }
    setWindowTitle(HLQ(s.Caption));
    paDetail->setEnabled(s.DetailEnabled);
    paSubstitute->setEnabled(s.DetailEnabled);
    paUser->setEnabled(s.UserEnabled);
    // Needs both the presenter's consent and an employee dialog to open.
    btnEditUser->setEnabled(s.EditUserEnabled && UserOpener);
    tsdialogs::SetValidation(cbUser, s.UserValid);
    tsdialogs::SetValidation(edDateFrom, s.FromValid);
    tsdialogs::SetValidation(edDateTill, s.TillValid);
    tsdialogs::SetValidation(cbAbsencetype, s.TypeValid);
    tsdialogs::ShowMessage(lbmsginfo, s.Message);
    chkbxHalfdayBegin->setVisible(s.HalfdayVisible);
    lbTotalDays->setText(HLQ(s.DaysCaption));
    edTotalDays->setText(HLQ(s.DaysText));
    lbTotalDaysLeft->setVisible(s.LeftVisible);
    edTotalDaysLeft->setVisible(s.LeftVisible);
    edTotalDaysLeft->setText(HLQ(s.LeftText));
    // A disabled main panel blocks saving even when the presenter finds the entries in order.
    const bool ok = paMain->isEnabled() && s.OkEnabled;
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(false);
    // Comes last to undo any disabling done earlier in the refresh, so the comment and Cancel stay
    // usable. In Qt a child of a disabled widget stays disabled, so for the comment this works
    // just while paMain is enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{paComment, edRichViewText, paButtons, btnCancel})
        w->setEnabled(true);
    btnCancel->setText(HLQ(s.CancelCaption));
}

bool TfrmAbsenceEditWT::SaveData() {
    // The widgets are read first, so the check below judges what is on the screen and not an
    // earlier state of the record.
    GetData();
    if (!fPresenter.State(chkbxHalfdayBegin->isChecked()).OkEnabled) return false;
    if (!TfrmWTRecordDialog::SaveData()) return false;
    // Follows the successful save, so a block that could not be stored adds no text phrase.
    if (chkbxAddTextphrase->isChecked())
        tsdialogs::AddTextphrase(Core().Connection(), Core().User(), fPresenter.Data().comment);
    return true;
}

void TfrmAbsenceEditWT::NewData() {
    const auto& d = fPresenter.Data();
    // The next block keeps the employee and the type of the current one, while both dates start at
    // 0 for the user to enter.
    fPresenter.NewBlock(std::string(), d.user_nr, 0, 0, d.absencetype_nr);
    ShowRecord();
    edDateFrom->setFocus();
}

bool ShowAbsenceEdit(QWidget* owner, const std::string& absenceblock_nr, THLADConnection* connection,
                     const THLUserContext* user, const TSysConfiguration* sys,
                     std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    // The connection is tested first, so without one neither the key nor the rights are looked at.
    if (!c || absenceblock_nr.empty() || !HLUserHasRightByRules(u, WTAbsenceEditRights().View)) return false;
    TfrmAbsenceEditWT dialog(HLGetOwnerForm(owner), *c, u, std::move(opener));
    // Not a constructor argument, so it has to be set before OpenEdit loads the block.
    dialog.Presenter().Sys = sys;
    // A block that cannot be opened ends here, before any window is shown.
    if (!dialog.OpenEdit(absenceblock_nr)) return false;
    return WTExecRecordDialog(dialog);
}

bool ShowAbsenceNew(QWidget* owner, std::string& absenceblock_nr, const std::string& user_nr, TDateTime from,
                    TDateTime till, const std::string& absencetype_nr, THLADConnection* connection,
                    const THLUserContext* user, const TSysConfiguration* sys,
                    std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    // On this return the caller's absenceblock_nr is left unchanged.
    if (!c || !HLUserHasRightByRules(u, WTAbsenceEditRights().Create)) return false;
    TfrmAbsenceEditWT dialog(HLGetOwnerForm(owner), *c, u, std::move(opener));
    dialog.Presenter().Sys = sys;
    dialog.Presenter().NewBlock(std::string(), user_nr, from, till, absencetype_nr);
    // Set before the dialog runs, so the caller's string holds the new key even after a cancel;
    // the return value tells the two outcomes apart.
    absenceblock_nr = dialog.Presenter().Key();
    return WTExecRecordDialog(dialog);
}

} // namespace hl
