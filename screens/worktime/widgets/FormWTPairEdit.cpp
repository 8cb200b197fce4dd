/*
 * Edits the come and go stamps of one employee's day as a pair. fPair holds the loaded pair and
 * the facts of the day and judges the input; the dialog collects its controls into a fresh input
 * and applies the state that comes back. User changes lead through the signal handlers to
 * Displaystatus, and a change of day or employee first has the facts read again. The flag
 * fNoEvents mutes these handlers while code fills the controls, so whoever sets it must clear it
 * and then call Displaystatus once. The pair is loaded before the dialog is run.
 */
#include "screens/worktime/widgets/FormWTPairEdit.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/HLWTDialog.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

TfrmWorktimestampEditPair::TfrmWorktimestampEditPair(QWidget* owner, THLADConnection& connection,
                                                     const THLUserContext& user, const TSysConfiguration& sys,
                                                     std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDBObject(owner), fPair(connection, user, sys), fUser(user) {
    SetRecord(wtdaydialogs::NoRecord()); // the dialog holds its two stamps itself
    setObjectName("frmWorktimestampEditPair");
    Title = "Ändern Kommt/Geht";
    setWindowTitle(HLQ(Title));
    dialogheader->SetTitel("Stempelung bearbeiten");
    dialogheader->SetShowText(false);
    HelpTopic = "worktimestamp_edit.htm";
    btnSave->setVisible(false);
    btnSaveAndNew->setVisible(false);
    setMinimumSize(520, 400);
    resize(560, 430);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    paUser = wtdaydialogs::EmployeeRow(paMain, "&Mitarbeiter", cbUser, btnEditUser,
                                       tsdialogs::DialogContext(opener, user, connection));
    paUser->setObjectName("paUser");
    // Empty when the opener's services have no employee dialog; Displaystatus then keeps the
    // button disabled.
    UserOpener = wtdaydialogs::EmployeeOpener(this, connection, opener);
    outer->addWidget(paUser);

    paDetail = new QWidget(paMain);
    paDetail->setObjectName("paDetail");
    auto* detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    paEdit = new QWidget(paDetail);
    paEdit->setObjectName("paEdit");
    QGridLayout* grid = wtdaydialogs::Grid(paEdit);
    const wtdaydialogs::TDayTimeRows rows = wtdaydialogs::DayTimeRows(paEdit, grid);
    edDate = rows.Date;
    btnDateBack = rows.Back;
    btnDateNext = rows.Next;
    edStamptimeFrom = rows.Come;
    // A come at midnight has the value 0 and must still show as a time. For the go, 0 stands for a
    // missing stamp, and LoadPair clears the edit instead.
    edStamptimeFrom->ShowZeroAsEmptyString = false;
    edStamptimeTill = rows.Go;
    edWorkhours = rows.Hours;
    detail->addWidget(paEdit);
    lbmsginfo = new QLabel(paDetail);
    lbmsginfo->setObjectName("lbmsginfo");
    lbmsginfo->setWordWrap(true);
    detail->addWidget(lbmsginfo);
    paWorkplace = new QWidget(paDetail);
    paWorkplace->setObjectName("paWorkplace");
    cbWorkplace = new QComboBox(paWorkplace);
    cbWorkplace->setObjectName("cbWorkplace");
    // The empty key is left out of the statement because FillKeyCombo already puts "< kein >" in
    // front for it.
    wtdaydialogs::FillKeyCombo(cbWorkplace, connection,
                               "select workplacename, workplace_nr from workplaces where storniert is null and "
                               "active = 1 and workplace_nr <> :emptyguid order by workplacename");
    tsdialogs::AddRow(wtdaydialogs::Grid(paWorkplace), 0, "&Arbeitsplatz", cbWorkplace);
    detail->addWidget(paWorkplace);
    outer->addWidget(paDetail);
    lbMessageIsAccounted = tsdialogs::MessageLabel(paMain);
    lbMessageIsAccounted->setObjectName("lbMessageIsAccounted");
    lbMessageIsAccounted->setText("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann "
                                  "keine Änderung mehr vorgenommen werden.");
    outer->addWidget(lbMessageIsAccounted);
    lbmsgError = tsdialogs::MessageLabel(paMain);
    lbmsgError->setObjectName("lbmsgError");
    outer->addWidget(lbmsgError);
    paComment = new QWidget(paMain);
    paComment->setObjectName("paComment");
    auto* comment = new QVBoxLayout(paComment);
    comment->setContentsMargins(0, 0, 0, 0);
    edRichViewText = wtdaydialogs::CommentRows(paComment, comment, chkbxAddTextphrase);
    outer->addWidget(paComment, 1);

    // The signals are connected only after all controls exist and the workplace list is filled, so
    // building the dialog does not run Displaystatus.
    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    for (TqdHLDateTimeEdit* e : {edStamptimeFrom, edStamptimeTill}) {
        HLConnect(e, &TqdHLDateTimeEdit::DatetimeChange, this, changed);
        HLConnect(e, &QLineEdit::textChanged, this, changed); // a time cleared
    }
    // The facts must be read before Displaystatus, which judges the input against them; the other
    // way round, the new day would be shown with the old day's state.
    HLConnect(edDate, &TqdHLDateTimeEdit::DatetimeChange, this, [this] {
        if (fNoEvents) return;
        fPair.ReadDayInfo(Input(), false);
        Displaystatus();
    });
    // The day stays the same when the employee changes, so the reading is forced here, unlike in
    // the date handler.
    HLConnect(cbUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        fPair.ReadDayInfo(Input(), true);
        Displaystatus();
    });
    HLConnect(cbWorkplace, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(edRichViewText, &QPlainTextEdit::textChanged, this, changed);
    HLConnect(btnDateBack, &QToolButton::clicked, this, [this] { StepDate(-1); });
    HLConnect(btnDateNext, &QToolButton::clicked, this, [this] { StepDate(1); });
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        if (UserOpener) (*UserOpener)(cbUser->user_nr());
        Displaystatus();
    });
}

TfrmWorktimestampEditPair::~TfrmWorktimestampEditPair() = default;

// Takes the values from fPair.Loaded() and not from the arguments, so the controls show what was
// really read. The result is true on every path.
bool TfrmWorktimestampEditPair::LoadPair(const std::string& user_nr, const std::string& come_nr,
                                         const std::string& go_nr, TDateTime date) {
    fPair.LoadPair(user_nr, come_nr, go_nr, date);
    const THLWTPairInput& in = fPair.Loaded();
    // Without this, each setter below would trigger a judgement of a mix of new and old fields,
    // and the date and the employee would read facts as well.
    fNoEvents = true;
    cbUser->Setuser_nr(in.user_nr);
    edDate->SetDateValue(in.date);
    edStamptimeFrom->SetTimeValue(in.come);
    if (in.go == 0)
        edStamptimeTill->clear();
    else
        edStamptimeTill->SetTimeValue(in.go);
    // A workplace that the list does not offer, such as an inactive one, gives -1 and falls back
    // to row 0, "< kein >".
    const int i = cbWorkplace->findData(HLQ(in.workplace_nr));
    cbWorkplace->setCurrentIndex(i < 0 ? 0 : i);
    edRichViewText->setPlainText(HLQ(in.comment));
    edRichViewText->moveCursor(QTextCursor::End);
    fNoEvents = false;
    Displaystatus();
    return true;
}

// Builds a new input at each call and keeps nothing, so the state, the save and the day step all
// work on what is shown at that moment. Come and go are times of day only; the day stands in its
// own field.
THLWTPairInput TfrmWorktimestampEditPair::Input() const {
    THLWTPairInput in;
    in.user_nr = cbUser->user_nr();
    in.workplace_nr = cbWorkplace->currentData().toString().toStdString();
    in.comment = edRichViewText->toPlainText().toStdString();
    // An empty edit gives 0, which StepDate takes as "no day"; otherwise the time of day is cut
    // off.
    in.date = edDate->text().isEmpty() ? 0 : WTDatePart(edDate->DateValue());
    in.come = wtdaydialogs::TimeOrZero(edStamptimeFrom);
    in.go = wtdaydialogs::TimeOrZero(edStamptimeTill);
    return in;
}

void TfrmWorktimestampEditPair::Displaystatus() {
    if (fNoEvents) return;
    const THLWTPairInput in = Input();
    const THLWTPairState s = fPair.State(in);
    setWindowTitle(HLQ(s.Caption));
    paDetail->setEnabled(s.DetailEnabled);
    paUser->setEnabled(s.UserEnabled);
    // Two conditions: the state allows it, and there is an employee dialog to open.
    btnEditUser->setEnabled(s.EditUserEnabled && UserOpener);
    tsdialogs::ShowMessage(lbmsgError, s.Error);
    lbmsginfo->setText(HLQ(s.Info));
    lbMessageIsAccounted->setVisible(s.ShowClosed);
    // These inputs are locked one by one and not through paDetail, so the information line in the
    // same panel stays enabled on a locked day.
    for (QWidget* w : std::initializer_list<QWidget*>{edDate, edStamptimeFrom, edStamptimeTill, btnDateBack,
                                                      btnDateNext, paWorkplace})
        w->setEnabled(s.DayEnabled);
    // Adding 0.5 before the cut rounds to the nearest minute: a product of 485.9999 becomes
    // 486.4999 and then 486, where the bare cast would give 485.
    edWorkhours->SetMinutesTotal(static_cast<int>(s.WorkHours * 60 + 0.5));
    tsdialogs::SetValidation(cbUser, s.UserValid);
    tsdialogs::SetValidation(edDate, s.DateValid);
    tsdialogs::SetValidation(edStamptimeFrom, s.ComeValid);
    tsdialogs::SetValidation(edStamptimeTill, s.GoValid);
    tsdialogs::SetValidation(cbWorkplace, s.WorkplaceValid);
    // An unchanged pair can be saved too; the comment stays open where the day and the times are locked.
    const bool ok = paMain->isEnabled() && s.SaveEnabled;
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    // Runs last, so the comment and Cancel stay usable whatever was locked above. Enabling the
    // button panel does not revive OK, as Qt keeps a child disabled that was disabled itself.
    for (QWidget* w : std::initializer_list<QWidget*>{paComment, edRichViewText, paButtons, btnCancel})
        w->setEnabled(true);
}

// The input is taken once, so the stored pair and the text phrase have the same comment. The base
// class is not called, since its record does nothing, and the phrase is added only after a
// successful save.
bool TfrmWorktimestampEditPair::SaveData() {
    const THLWTPairInput in = Input();
    if (!fPair.Save(in)) return false;
    if (chkbxAddTextphrase->isChecked()) tsdialogs::AddTextphrase(fPair.Connection(), fUser, in.comment);
    return true;
}

// Only moves the date; reading the facts and refreshing are left to the edit's DatetimeChange
// handler. From day 45000 a step of -1 gives 44999, and without a day there is nothing to step
// from.
void TfrmWorktimestampEditPair::StepDate(int days) {
    const TDateTime date = Input().date;
    if (date <= 0) return;
    edDate->SetDateValue(date + days);
}

void TfrmWorktimestampEditPair::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // The comparison is exact, so Ctrl together with Shift does not count. The returns below
        // leave the lambda before the base class call, which therefore never sees the keys handled
        // here.
        const bool ctrl = event->modifiers() == Qt::ControlModifier;
        // In the comment editor Ctrl with an arrow moves the cursor by words, so it is left alone
        // there.
        if (ctrl && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
            focusWidget() != edRichViewText) {
            QToolButton* b = event->key() == Qt::Key_Right ? btnDateNext : btnDateBack;
            // Stepping goes through the button and its enabled state, so the keys cannot leave a
            // locked day either; the key is swallowed all the same.
            if (b->isEnabled() && paDetail->isEnabled()) b->click();
            return;
        }
        // Shift+Enter would start another pair, which this dialog cannot store.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::ShiftModifier)
            return;
        TfrmHLBaseDBObject::keyPressEvent(event);
    });
}

void TfrmWorktimestampEditPair::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Read before the base class handles the event, since that call may set the flag.
        const bool first = !IsInitialized;
        fNoEvents = true;
        TfrmHLBaseDBObject::showEvent(event);
        fNoEvents = false;
        if (!first) return;
        // Has to come after fNoEvents is cleared, because Displaystatus returns at once while it
        // is set. Later shows skip this and leave the focus where it was.
        Displaystatus();
        edStamptimeFrom->setFocus();
    });
}

bool ShowWorktimestampEditPair(QWidget* owner, const std::string& user_nr, const std::string& come_nr,
                               const std::string& go_nr, TDateTime date, THLADConnection* connection,
                               const THLUserContext* user, const TSysConfiguration* sys,
                               std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    // The come stamp is required, while go_nr is not checked, because a pair may still lack its
    // go.
    if (!c || !HLUserHasRightByRules(u, hlrights::AddWorktime) || !HLCheckGuidNotEmpty(come_nr)) return false;
    // Stands in when the caller gives no configuration; being static, it outlives the dialog that
    // receives it by reference.
    static const TSysConfiguration none;
    TfrmWorktimestampEditPair dialog(HLGetOwnerForm(owner), *c, u, sys ? *sys : none, std::move(opener));
    // Loaded before exec, so that the first show already judges the filled controls.
    dialog.LoadPair(user_nr, come_nr, go_nr, date);
    dialog.CenterOnOwner = true;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
