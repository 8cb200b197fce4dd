/*
 * Shows and saves one overtime booking of an account. The presenter holds the booking and decides
 * what is enabled, valid and captioned, while the dialog only moves values between it and the
 * controls. DisplayData fills the controls, GetData takes them back into the same record, and
 * Displaystatus applies the presenter's state. Saving reads the controls first, then asks that
 * state, and only then lets the base class store. The two functions at the end check the
 * connection and the right before they build a dialog, and give the presenter its presets before
 * the booking is opened.
 */
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace hl {

TfrmOvertimeEditWT::TfrmOvertimeEditWT(QWidget* owner, THLADConnection& connection, const THLUserContext& user)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user) {
    // The presenter is a member and so is built after the base class; it can be handed over only
    // here in the body, and Core() in SaveData relies on it.
    SetCore(fPresenter);
    setObjectName("frmOvertimeEditWT");
    HelpTopic = "overtime_edit.htm";
    dialogheader->setVisible(false);
    btnSave->setVisible(true);
    btnSaveAndNew->setVisible(false);
    InputPanel = nullptr; // the controls follow the booking's kind and the rights
    setMinimumSize(420, 320);
    resize(460, 340);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    paDetail = new QWidget(paMain);
    paDetail->setObjectName("paDetail");
    QGridLayout* grid = wtdaydialogs::Grid(paDetail);
    edTotalhours = new TqdHLEditDuration(paDetail);
    edTotalhours->setObjectName("edTotalhours");
    edTotalhours->SetDisplaymode(hlddmTextualHours);
    edTotalhours->SetEntrymode(hldemHours);
    edTotalhours->SetShowEmptyStringWhenZero(false);
    // The limits are symmetric, so a booking can also take hours away; 999999 minutes are 16666
    // hours and 39 minutes.
    edTotalhours->SetMinutesMinimum(-999999);
    edTotalhours->SetMinutesMaximum(999999);
    edTotalhours->setMinimumWidth(90);
    chkbxManualEntry = new QCheckBox("Nachtrag", paDetail);
    chkbxManualEntry->setObjectName("chkbxManualEntry");
    // The mark is for display: it stays disabled in Displaystatus too, and GetData does not read
    // it back.
    chkbxManualEntry->setEnabled(false);
    tsdialogs::AddRow(grid, 0, "Überstunden", tsdialogs::Row(paDetail, {edTotalhours, chkbxManualEntry}, false));
    edDateFrom = new THLPickDate(paDetail);
    edDateFrom->setObjectName("edDateFrom");
    edDateTill = new THLPickDate(paDetail);
    edDateTill->setObjectName("edDateTill");
    tsdialogs::AddRow(grid, 1, "Zeitraum &Anfang", tsdialogs::Row(paDetail, {edDateFrom}, false));
    tsdialogs::AddRow(grid, 2, "Zeitraum &Ende", tsdialogs::Row(paDetail, {edDateTill}, false));
    outer->addWidget(paDetail);
    edRichViewText = wtdaydialogs::CommentRows(paMain, outer, chkbxAddTextphrase);

    NameField = edTotalhours;
    WatchInputs(paMain);
    // Enter in the hours acts as Save.
    if (QLineEdit* line = edTotalhours->lineEdit())
        HLConnect(line, &QLineEdit::returnPressed, this, [this] {
            // The button carries the result of the last Displaystatus, so Enter does nothing while
            // the booking cannot be saved.
            if (btnOk->isEnabled()) OkClick(btnOk);
        });
}

TfrmOvertimeEditWT::~TfrmOvertimeEditWT() = default;

void TfrmOvertimeEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    // A stored limit can carry a time of day, but the picker gets the whole day: 45000.75 is shown
    // as 45000, and a missing date is passed as 0.
    edDateFrom->SetDate(d.date_begin > 0 ? std::floor(d.date_begin) : 0);
    edDateTill->SetDate(d.date_end > 0 ? std::floor(d.date_end) : 0);
    edTotalhours->SetMinutesTotal(WTHoursToMinutes(d.totalhours));
    chkbxManualEntry->setChecked(d.manualentry);
    edRichViewText->setPlainText(HLQ(HLWTOvertimeComment(d.comment, fPresenter.PresetComment)));
    edRichViewText->moveCursor(QTextCursor::End);
    // The caller's comment is in the editor now, and with the next save in the stored one: it is added once.
    fPresenter.PresetComment.clear();
}

// The counterpart of DisplayData: it must compare with the same conversions that were used for
// showing, or an untouched control would count as changed.
void TfrmOvertimeEditWT::GetData() {
    auto& d = fPresenter.Data();
    // A shown value changes the record only when it differs, so unrounded hours and stored times stay as read.
    if (WTHoursToMinutes(d.totalhours) != edTotalhours->MinutesTotal())
        d.totalhours = WTMinutesToHours(edTotalhours->MinutesTotal());
    // With 45000.75 stored and 45000 shown, both sides are 45000 and the time of day survives.
    // Picking 45001 replaces the whole value, so the old time of day is dropped with the old day.
    const auto day = [](TDateTime& value, TDateTime shown) {
        if ((value > 0 ? std::floor(value) : 0) != shown) value = shown;
    };
    day(d.date_begin, edDateFrom->Date());
    day(d.date_end, edDateTill->Date());
    d.comment = edRichViewText->toPlainText().toStdString();
}

// Setting controls fires their change signals; the guard keeps a half-filled dialog from being
// judged.
void TfrmOvertimeEditWT::Displaystatus() {
    if (IsDisplayingData || NoEvents) return;
    // The base class goes first, so that the button states and the title set below have the last
    // word.
    TfrmWTRecordDialog::Displaystatus();
    const TWTOvertimeEditState s = fPresenter.State();
    edTotalhours->setEnabled(s.HoursEnabled);
    edDateFrom->setEnabled(s.PeriodEnabled);
    edDateTill->setEnabled(s.PeriodEnabled);
    chkbxManualEntry->setEnabled(false);
    edRichViewText->setReadOnly(s.CommentReadOnly);
    // SetValidation takes "is valid" while the state reports "is invalid", hence the negations.
    tsdialogs::SetValidation(edTotalhours, !s.HoursInvalid);
    tsdialogs::SetValidation(edDateFrom, !s.BeginInvalid);
    tsdialogs::SetValidation(edDateTill, !s.EndInvalid);
    btnOk->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.OkEnabled);
    btnSaveAndNew->setEnabled(false);
    btnCancel->setText(HLQ(s.CancelCaption));
    setWindowTitle(HLQ(s.Caption));
}

bool TfrmOvertimeEditWT::SaveData() {
    GetData();
    // Asked again after GetData, because the state must be that of the values being saved and not
    // that of the last display.
    if (!fPresenter.State().OkEnabled) return false;
    const bool ok = TfrmWTRecordDialog::SaveData();
    if (!ok) return false;
    // The phrase is added only after the booking is stored, so a failed save leaves no text phrase
    // behind.
    if (chkbxAddTextphrase->isChecked())
        tsdialogs::AddTextphrase(Core().Connection(), Core().User(), fPresenter.Data().comment);
    return true;
}

bool ShowOvertimeEdit(QWidget* owner, const std::string& overtime_nr, THLADConnection* connection,
                      const THLUserContext* user, const std::string& comment) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || overtime_nr.empty() || !HLUserHasRightByRules(u, WTOvertimeEditRights().View)) return false;
    TfrmOvertimeEditWT dialog(HLGetOwnerForm(owner), *c, u);
    // DisplayData merges the preset comment and then clears it, so it has to be set before the
    // dialog is filled.
    dialog.Presenter().PresetComment = comment;
    if (!dialog.OpenEdit(overtime_nr)) return false;
    return WTExecRecordDialog(dialog);
}

// Without a connection or the right, overtime_nr keeps the caller's value. After that it is
// cleared and filled by OpenNew even if the user then cancels, so the caller must go by the return
// value and not by the key.
bool ShowOvertimeAdd(QWidget* owner, std::string& overtime_nr, const std::string& overtimeaccount_nr,
                     THLADConnection* connection, const THLUserContext* user, const std::string& comment) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !HLUserHasRightByRules(u, WTOvertimeEditRights().Create)) return false;
    TfrmOvertimeEditWT dialog(HLGetOwnerForm(owner), *c, u);
    // The account has to be known before OpenNew sets up the booking that belongs to it.
    dialog.Presenter().Overtimeaccount_nr = overtimeaccount_nr;
    dialog.Presenter().PresetComment = comment;
    overtime_nr.clear();
    dialog.OpenNew(overtime_nr);
    return WTExecRecordDialog(dialog);
}

} // namespace hl
