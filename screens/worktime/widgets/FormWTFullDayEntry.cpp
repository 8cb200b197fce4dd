/*
 * Provides widget helpers shared by the day dialogs, and the dialog that enters a whole day at
 * once: come, go, break, workplace and comment. Input turns the widgets into a plain struct,
 * ReadDayInfo fetches what is known about the employee and day into fFacts, and Displaystatus
 * derives messages, marks and buttons from both. SaveData hands the same pair to HLWTFullDaySave.
 * While fNoEvents is set the change handlers do nothing, so code that fills several fields must
 * call Displaystatus itself afterwards.
 */
#include "screens/worktime/widgets/FormWTFullDayEntry.h"

#include "core/HLClock.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/HLWTDialog.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTPunchClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace hl {

namespace {

// The entry holds no record: its Save is the dialog's own.
class TNoRecord final : public THLRecordEditor {
public:
    bool Load(const std::string&) override { return true; }
    // Reports failure, so a save that reached this placeholder would not count as done. The real
    // work lies in TfrmWorktimestampAddFull::SaveData.
    bool Save() override { return false; }
    std::string JSON() const override { return std::string(); }
    std::string Number() const override { return std::string(); }
};

} // namespace

namespace wtdaydialogs {

// Column 0 holds the captions and column 1 takes all spare width. The layout installs itself on
// the panel, so the panel must not have a layout yet.
QGridLayout* Grid(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Hands the picker and the button back through the reference parameters and returns the panel
// around them, so that a caller can place or disable the whole row at once.
QWidget* EmployeeRow(QWidget* parent, const std::string& caption, THLPickUser*& picker, QToolButton*& edit,
                     const std::shared_ptr<const THLDesktopContext>& context) {
    auto* panel = new QWidget(parent);
    picker = new THLPickUser(panel);
    picker->Context = context;
    picker->setObjectName("cbUser");
    edit = tsdialogs::EditButton(panel, "Mitarbeiter öffnen");
    tsdialogs::AddRow(Grid(panel), 0, caption, tsdialogs::WithButtons(panel, picker, {edit}));
    return panel;
}

std::optional<THLHook<void(const std::string& user_nr)>>
EmployeeOpener(QWidget* dialog, THLADConnection& connection, const std::shared_ptr<const THLDesktopContext>& context) {
    const THLDesktopServices* services = HLContextServices(context);
    // An empty result is what the dialogs test in Displaystatus: without an opener the edit button
    // stays disabled.
    if (!services || !services->OpenEmployee) return std::nullopt;
    // The handler keeps its own copy of the service's function, but holds the dialog as a pointer
    // and the connection as a reference, so both must outlive it. An empty employee key opens
    // nothing.
    return [dialog, &connection, open = *services->OpenEmployee](const std::string& user_nr) {
        if (HLCheckGuidNotEmpty(user_nr)) open(dialog, user_nr, connection);
    };
}

QPlainTextEdit* CommentRows(QWidget* parent, QVBoxLayout* box, QCheckBox*& textphrase) {
    auto* line = new QHBoxLayout;
    // made first, as it reads first: the box on the label's line comes before the editor below in the Tab order
    textphrase = new QCheckBox("Als Textbaustein aufnehmen", parent);
    textphrase->setObjectName("chkbxAddTextphrase");
    auto* editor = new QPlainTextEdit(parent);
    editor->setTabChangesFocus(true); // Tab moves on to the next field
    editor->setObjectName("edRichViewText");
    // The label takes the editor as its argument, which is why the editor is made before it
    // although the label stands above.
    line->addWidget(tsdialogs::Label(parent, "Kommen&tar", editor));
    line->addStretch(1);
    line->addWidget(textphrase);
    box->addLayout(line);
    // The stretch gives the editor the height left over in the box, while the label's line keeps
    // its own.
    box->addWidget(editor, 1);
    return editor;
}

// The statement must select the caption first and the key second. "< kein >" with the empty key is
// always item 0, which Preset relies on as its fallback; if the query cannot be opened it is the
// only item.
void FillKeyCombo(QComboBox* combo, THLADConnection& connection, const std::string& sql) {
    combo->clear();
    combo->addItem("< kein >", HLQ(kWTEmptyKey));
    THLDBParams p;
    p.Add("emptyguid", Variant(std::string(kWTEmptyKey)));
    if (THLDBQueryPtr q = HLDBOpenSql(&connection, sql, p, false))
        for (q->First(); !q->Eof(); q->Next())
            combo->addItem(HLQ(q->Fields(0).AsString()), HLQ(q->Fields(1).AsString()));
}

// Takes rows 0 to 2 of the grid, so the caller's own rows start at 3. The day buttons are returned
// unconnected.
TDayTimeRows DayTimeRows(QWidget* panel, QGridLayout* grid) {
    TDayTimeRows r;
    r.Date = tsdialogs::DateEdit(panel);
    r.Date->setObjectName("edDate");
    r.Back = tsdialogs::EditButton(panel, "Vorheriger Tag");
    r.Back->setText("<");
    r.Next = tsdialogs::EditButton(panel, "Nächster Tag");
    r.Next->setText(">");
    tsdialogs::AddRow(grid, 0, "&Datum", tsdialogs::Row(panel, {r.Date, r.Back, r.Next}, false));
    r.Come = tsdialogs::TimeEdit(panel);
    r.Come->setObjectName("edStamptimeFrom");
    r.Go = tsdialogs::TimeEdit(panel);
    r.Go->setObjectName("edStamptimeTill");
    r.Hours = new TqdHLEditDuration(panel);
    r.Hours->SetDisplaymode(hlddmTime);
    // Shows a result and takes no entry; the dialog fills it in Displaystatus.
    r.Hours->setEnabled(false);
    r.Hours->setMinimumWidth(70);
    tsdialogs::AddRow(grid, 1, "&Kommt", tsdialogs::Row(panel, {r.Come}, false));
    tsdialogs::AddRow(grid, 2, "&Geht", tsdialogs::Row(panel, {r.Go, tsdialogs::Label(panel, "="), r.Hours}, false));
    return r;
}

// Zero stands for "no time entered". Preset and SetTimes follow the same convention the other way
// round and clear a field for zero.
TDateTime TimeOrZero(const TqdHLDateTimeEdit* edit) {
    return edit->text().isEmpty() ? 0 : WTTimePart(edit->TimeValue());
}

// Gives out the placeholder as the interface type, so its class can stay local to this file.
std::unique_ptr<THLRecordEditor> NoRecord() {
    return std::make_unique<TNoRecord>();
}

THLPickDate* DatePicker(QWidget* parent, const char* name) {
    auto* picker = new THLPickDate(parent);
    picker->setObjectName(name);
    picker->DateAutoBetween = true;
    return picker;
}

// Cuts off the time of day: 45000.75, which is 18:00, becomes 45000. Zero and negative values
// count as no date and give 0.
TDateTime WholeDay(TDateTime value) {
    return value > 0 ? std::floor(value) : 0;
}

// shown has to be a whole day. A value of 45000.75 stays as it is, with its time, when 45000 is
// shown; when 45001 is shown it becomes 45001 and the old time is gone.
void TakeDay(TDateTime& value, TDateTime shown) {
    if (WholeDay(value) != shown) value = shown;
}

} // namespace wtdaydialogs

TfrmWorktimestampAddFull::TfrmWorktimestampAddFull(QWidget* owner, THLADConnection& connection,
                                                   const THLUserContext& user, const TSysConfiguration& sys,
                                                   std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user), fSys(sys) {
    // The base class works on a record, but this dialog has none to load, so it gets the
    // placeholder.
    SetRecord(wtdaydialogs::NoRecord());
    setObjectName("frmWorktimestampAddFull");
    Title = "Nachtrag Kommt/Geht";
    setWindowTitle(HLQ(Title));
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetShowText(false);
    HelpTopic = "worktimestamp_edit.htm";
    btnSave->setVisible(false);
    setMinimumSize(520, 430);
    resize(560, 460);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    paUser = wtdaydialogs::EmployeeRow(paMain, "&Mitarbeiter", cbUser, btnEditUser,
                                       tsdialogs::DialogContext(opener, user, connection));
    UserOpener = wtdaydialogs::EmployeeOpener(this, connection, opener);
    // Kept as a function that ReadDayInfo calls for each new set of facts. It captures connection
    // and user by reference, so both must outlive the dialog.
    PunchClockPresent = [&connection, &user] { return WTUserPresentToday(connection, user); };
    outer->addWidget(paUser);

    paDetail = new QWidget(paMain);
    paDetail->setObjectName("paDetail");
    QGridLayout* grid = wtdaydialogs::Grid(paDetail);
    const wtdaydialogs::TDayTimeRows rows = wtdaydialogs::DayTimeRows(paDetail, grid);
    edDate = rows.Date;
    btnDateBack = rows.Back;
    btnDateNext = rows.Next;
    edStamptimeFrom = rows.Come;
    edStamptimeTill = rows.Go;
    edWorkhours = rows.Hours;
    edBreakFrom = tsdialogs::TimeEdit(paDetail);
    edBreakFrom->setObjectName("edBreakFrom");
    edBreakTill = tsdialogs::TimeEdit(paDetail);
    edBreakTill->setObjectName("edBreakTill");
    // Built without AddRow because the label is kept as a member: Displaystatus greys it together
    // with the two break fields.
    lbBreak = tsdialogs::Label(paDetail, "Pause Von/Bis", edBreakFrom);
    grid->addWidget(lbBreak, 3, 0);
    btnFillTime = new QToolButton(paDetail);
    btnFillTime->setObjectName("btnFillTime");
    btnFillTime->setText("Standardzeit");
    // With this mode a click on the button itself fills in the standard times, and only its arrow
    // opens the menu. That is why clicked is connected below in addition to the menu entry.
    btnFillTime->setPopupMode(QToolButton::MenuButtonPopup);
    auto* fill = new QMenu(btnFillTime);
    HLConnect(fill->addAction("Standardzeit eintragen"), &QAction::triggered, this, [this] { FillStandardTimes(); });
    fill->addSeparator();
    // The status pass after editing is needed for the button's tooltip, which shows the stored
    // standard times.
    HLConnect(fill->addAction("Standardzeit bearbeiten"), &QAction::triggered, this, [this] {
        EditStandardTime();
        Displaystatus();
    });
    HLConnect(fill->addAction("Standardpause bearbeiten"), &QAction::triggered, this, [this] {
        EditStandardBreak();
        Displaystatus();
    });
    btnFillTime->setMenu(fill);
    HLConnect(btnFillTime, &QToolButton::clicked, this, [this] { FillStandardTimes(); });
    grid->addWidget(tsdialogs::Row(paDetail, {edBreakFrom, edBreakTill, btnFillTime}, false), 3, 1);
    cbWorkplace = new QComboBox(paDetail);
    cbWorkplace->setObjectName("cbWorkplace");
    // As FillKeyCombo adds the empty key itself, the statement excludes it from the table's rows.
    wtdaydialogs::FillKeyCombo(cbWorkplace, fConnection,
                               "select workplacename, workplace_nr from workplaces where storniert is null and "
                               "active = 1 and workplace_nr <> :emptyguid order by workplacename");
    tsdialogs::AddRow(grid, 4, "&Arbeitsplatz", cbWorkplace);
    lbmsginfo = new QLabel(paDetail);
    lbmsginfo->setObjectName("lbmsginfo");
    lbmsginfo->setWordWrap(true);
    grid->addWidget(lbmsginfo, 5, 0, 1, 2);
    lbmsgError = tsdialogs::MessageLabel(paDetail);
    lbmsgError->setObjectName("lbmsgError");
    grid->addWidget(lbmsgError, 6, 0, 1, 2);
    lbMessageIsAccounted = tsdialogs::MessageLabel(paDetail);
    lbMessageIsAccounted->setObjectName("lbMessageIsAccounted");
    lbMessageIsAccounted->setText("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann "
                                  "kein Nachtrag mehr erfasst werden.");
    grid->addWidget(lbMessageIsAccounted, 7, 0, 1, 2);
    outer->addWidget(paDetail);

    edRichViewText = wtdaydialogs::CommentRows(paMain, outer, chkbxAddTextphrase);

    // The handlers are connected after the combo has been filled, so building the dialog starts no
    // status pass.
    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    for (TqdHLDateTimeEdit* e : {edStamptimeFrom, edStamptimeTill, edBreakFrom, edBreakTill}) {
        HLConnect(e, &TqdHLDateTimeEdit::DatetimeChange, this, changed);
        HLConnect(e, &QLineEdit::textChanged, this, changed); // a time cleared
    }
    // A new date needs new facts before the status, since Displaystatus judges the input against
    // fFacts. The read is skipped when date and employee are the same as last time.
    HLConnect(edDate, &TqdHLDateTimeEdit::DatetimeChange, this, [this] {
        if (fNoEvents) return;
        ReadDayInfo(false);
        Displaystatus();
    });
    // Here the read is forced, so the facts are fetched even if the same employee is picked again.
    HLConnect(cbUser, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        ReadDayInfo(true);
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

TfrmWorktimestampAddFull::~TfrmWorktimestampAddFull() = default;

// Fills every field with the handlers muted, then reads the facts and shows the status once. An
// empty user_nr stands for the acting user, and a time of zero leaves its field empty.
void TfrmWorktimestampAddFull::Preset(const std::string& user_nr, const std::string& workplace_nr, TDateTime date,
                                      TDateTime come, TDateTime go, TDateTime breakfrom, TDateTime breaktill,
                                      const std::string& comment) {
    fNoEvents = true;
    cbUser->Setuser_nr(user_nr.empty() ? fUser.UserNr : user_nr);
    edDate->SetDateValue(WTDatePart(date));
    const auto time = [](TqdHLDateTimeEdit* e, TDateTime value) {
        if (WTTimePart(value) == 0)
            e->clear();
        else
            e->SetTimeValue(WTTimePart(value));
    };
    time(edStamptimeFrom, come);
    time(edStamptimeTill, go);
    time(edBreakFrom, breakfrom);
    time(edBreakTill, breaktill);
    // A workplace the list does not offer gives -1 and falls back to item 0, "< kein >".
    const int i = cbWorkplace->findData(HLQ(WTKeyToCombo(workplace_nr)));
    cbWorkplace->setCurrentIndex(i < 0 ? 0 : i);
    edRichViewText->setPlainText(HLQ(comment));
    edRichViewText->moveCursor(QTextCursor::End);
    fNoEvents = false;
    // Forced because NewData presets the same employee and day again. An unforced read would then
    // keep the facts from before the last save.
    ReadDayInfo(true);
    Displaystatus();
}

// ReadDayInfo, Displaystatus, SaveData, NewData and StepDate all work on this snapshot, so they
// agree on what counts as empty: a cleared date or time is 0.
THLWTFullDayInput TfrmWorktimestampAddFull::Input() const {
    THLWTFullDayInput in;
    in.user_nr = cbUser->user_nr();
    in.workplace_nr = cbWorkplace->currentData().toString().toStdString();
    in.comment = edRichViewText->toPlainText().toStdString();
    in.date = edDate->text().isEmpty() ? 0 : WTDatePart(edDate->DateValue());
    in.come = wtdaydialogs::TimeOrZero(edStamptimeFrom);
    in.go = wtdaydialogs::TimeOrZero(edStamptimeTill);
    in.breakfrom = wtdaydialogs::TimeOrZero(edBreakFrom);
    in.breaktill = wtdaydialogs::TimeOrZero(edBreakTill);
    return in;
}

int TfrmWorktimestampAddFull::MinimumBreakOfRule(const std::string& user_nr, TDateTime day) const {
    return GetMinimumBreakOfUser(fConnection, user_nr, day).Minutes;
}

void TfrmWorktimestampAddFull::ReadDayInfo(bool force) {
    const THLWTFullDayInput in = Input();
    // A date before 1 January 2020 starts no read, not even a forced one, and the remembered facts
    // stay. An empty date is 0 and does go on.
    if (in.date != 0 && in.date < EncodeDate(2020, 1, 1)) return;
    // Displaystatus may run on every keystroke, but the facts are fetched only when the employee
    // or the day has changed.
    if (!force && in.date == fFactsDate && in.user_nr == fFactsUser) return;
    fFactsDate = in.date;
    fFactsUser = in.user_nr;
    fFacts = HLWTReadFullDayFacts(fConnection, fUser, fSys, in.user_nr, in.date);
    // Has to follow the assignment above, which replaces the whole struct and would overwrite
    // these two values.
    fFacts.MinimumBreakMinutes = MinimumBreak(in.user_nr, in.date);
    fFacts.PunchClockPresent = PunchClockPresent();
}

// Derives all enabling, marks and messages from the current input, the facts and the present time.
// It reads no facts itself, so ReadDayInfo must have run for this employee and day.
void TfrmWorktimestampAddFull::Displaystatus() {
    const THLWTFullDayInput in = Input();
    const THLWTFullDayState s = HLWTFullDayStatus(in, fFacts, Now());
    // Without this right the employee row is disabled and the fields open only when the chosen
    // employee is the acting user. The right to edit worktime is needed in both cases.
    const bool others = HLUserHasRightByRules(fUser, hlrights::DeleteWorktimeOfOthers);
    paDetail->setEnabled(HLUserHasRightByRules(fUser, hlrights::EditWorktime) &&
                         (others || in.user_nr == fUser.UserNr));
    paUser->setEnabled(others);
    // paUser has to be enabled or disabled before this line, since its isEnabled() is part of the
    // condition.
    btnEditUser->setEnabled(HLUserHasRightByRules(fUser, hlrights::EditUsers) && HLCheckGuidNotEmpty(in.user_nr) &&
                            paUser->isEnabled() && UserOpener);
    tsdialogs::ShowMessage(lbmsgError, s.Error);
    lbmsginfo->setText(HLQ(s.Info));
    lbMessageIsAccounted->setVisible(s.ShowClosed);
    // The cast cuts toward zero, so half a minute is added first, with the sign of the value. 7.76
    // hours are 465.6 minutes, become 466.1 and give 466, where the cast alone would give 465;
    // -0.51 hours are -30.6, become -31.1 and give -31.
    edWorkhours->SetMinutesTotal(static_cast<int>(s.WorkHours * 60 + (s.WorkHours >= 0 ? 0.5 : -0.5)));
    tsdialogs::SetValidation(cbUser, s.UserValid);
    tsdialogs::SetValidation(edDate, s.DateValid);
    tsdialogs::SetValidation(edStamptimeFrom, s.ComeValid);
    tsdialogs::SetValidation(edStamptimeTill, s.GoValid);
    tsdialogs::SetValidation(cbWorkplace, HLCheckGuidNotEmpty(in.workplace_nr));
    tsdialogs::SetValidation(edBreakFrom, s.BreakFromValid);
    tsdialogs::SetValidation(edBreakTill, s.BreakTillValid);
    for (QWidget* w : std::initializer_list<QWidget*>{edBreakFrom, edBreakTill, lbBreak}) w->setEnabled(s.BreakEnabled);
    // The stored times are read again on each pass, so the hint follows an edit of the standard
    // times.
    btnFillTime->setToolTip(HLQ(HLWTFillTimeHint(HLWTReadStandardTimes())));
    // paDetail carries the result of the rights check above, so a missing right disables OK even
    // when the input itself could be saved.
    const bool ok = paMain->isEnabled() && paDetail->isEnabled() && s.SaveEnabled;
    btnOk->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnCancel->setEnabled(true);
    // A disabled bar would disable the Cancel button inside it too, so both are enabled whatever
    // the input is like.
    paButtons->setEnabled(true);
}

// Saves against the facts the status was judged by, but with a fresh Now(). The text phrase
// follows only after a successful save, so a refused entry leaves none behind.
bool TfrmWorktimestampAddFull::SaveData() {
    const THLWTFullDayInput in = Input();
    if (!HLWTFullDaySave(fConnection, fUser, in, fFacts, Now(), worktimetotal_nr)) return false;
    if (chkbxAddTextphrase->isChecked()) tsdialogs::AddTextphrase(fConnection, fUser, in.comment);
    return true;
}

void TfrmWorktimestampAddFull::NewData() {
    // The snapshot is taken first, as Preset overwrites the widgets it comes from. Everything is
    // carried over except the comment, and the date gets the focus as the first field to change.
    const THLWTFullDayInput in = Input();
    Preset(in.user_nr, in.workplace_nr, in.date, in.come, in.go, in.breakfrom, in.breaktill, std::string());
    edDate->setFocus();
}

bool TfrmWorktimestampAddFull::InputTimesDialog(const std::string& caption, TDateTime& from, TDateTime& till) {
    return InputTimes(this, caption, "Anfang", "Ende", from, till);
}

void TfrmWorktimestampAddFull::EditStandardTime() {
    const THLWTStandardTimes t = HLWTReadStandardTimes();
    TDateTime from = t.come, till = t.go;
    // The flag selects what is written: false stores the working time, and true, as in
    // EditStandardBreak, the break. Nothing is written unless the input is confirmed.
    if (InputTimeRange("Arbeitszeit eingeben", from, till)) HLWTWriteStandardTimes(false, from, till);
}

void TfrmWorktimestampAddFull::EditStandardBreak() {
    const THLWTStandardTimes t = HLWTReadStandardTimes();
    TDateTime from = t.breakfrom, till = t.breaktill;
    if (InputTimeRange("Pause eingeben", from, till)) HLWTWriteStandardTimes(true, from, till);
}

void TfrmWorktimestampAddFull::FillStandardTimes() {
    THLWTStandardTimes t = HLWTReadStandardTimes();
    // Asks for the standard times when neither come nor go is stored; one of the two is enough to
    // skip this, and a stored break alone is not. The edits write to the store, so the times are
    // read again afterwards.
    if (t.come == 0 && t.go == 0) {
        EditStandardTime();
        EditStandardBreak();
        t = HLWTReadStandardTimes();
    }
    SetTimes(t.come, t.go, t.breakfrom, t.breaktill);
    // SetTimes mutes the change handlers, so the status has to be refreshed here.
    Displaystatus();
}

void TfrmWorktimestampAddFull::SetTimes(TDateTime come, TDateTime go, TDateTime breakfrom, TDateTime breaktill) {
    // The former value is restored at the end instead of false, so a call from code that has
    // already muted the handlers does not switch them on again.
    const bool before = fNoEvents;
    fNoEvents = true;
    for (const auto& [edit, value] : {std::pair{edStamptimeFrom, come}, std::pair{edStamptimeTill, go},
                                      std::pair{edBreakFrom, breakfrom}, std::pair{edBreakTill, breaktill}}) {
        if (WTTimePart(value) == 0)
            edit->clear();
        else
            edit->SetTimeValue(WTTimePart(value));
    }
    fNoEvents = before;
}

// Moves the date by whole days and does nothing while the date is empty. Facts and status are left
// to the DatetimeChange handler of edDate.
void TfrmWorktimestampAddFull::StepDate(int days) {
    const TDateTime date = Input().date;
    if (date <= 0) return;
    edDate->SetDateValue(date + days);
}

void TfrmWorktimestampAddFull::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool ctrl = event->modifiers() == Qt::ControlModifier;
        // The comment editor is left out because Ctrl with an arrow key moves the cursor by words
        // there.
        if (ctrl && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
            focusWidget() != edRichViewText) {
            StepDate(event->key() == Qt::Key_Right ? 1 : -1);
            return;
        }
        const bool enter =
            event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
        // Enter in the go field or the second break field acts like the OK button. While OK is
        // disabled the key is still consumed, so the base class does not get to handle it.
        if (enter && (focusWidget() == edStamptimeTill || focusWidget() == edBreakTill)) {
            if (btnOk->isEnabled()) OkClick(btnOk);
            return;
        }
        TfrmHLBaseDBObject::keyPressEvent(event);
    });
}

// worktimetotal_nr is both input and output: the dialog starts with it, and the caller's string
// changes only when the dialog is accepted. A missing connection, a missing right and a cancelled
// dialog all return false.
bool ShowWorktimestampAddFull(QWidget* owner, std::string& worktimetotal_nr, const std::string& user_nr, TDateTime date,
                              THLADConnection* connection, const THLUserContext* user, const TSysConfiguration* sys,
                              std::shared_ptr<const THLDesktopContext> opener) {
    THLADConnection* c = connection;
    const THLUserContext& u = HLGivenUser(user);
    if (!c || !HLUserHasRightByRules(u, hlrights::AddWorktime)) return false;
    // Stands in when no configuration is given. Being static, it outlives the dialog, which
    // receives it by reference.
    static const TSysConfiguration none;
    TfrmWorktimestampAddFull dialog(HLGetOwnerForm(owner), *c, u, sys ? *sys : none, std::move(opener));
    dialog.worktimetotal_nr = worktimetotal_nr;
    // Runs before exec, so the dialog opens with its facts read and its status shown: no
    // workplace, and the four times empty.
    dialog.Preset(user_nr, std::string(), date, 0, 0, 0, 0, std::string());
    dialog.CenterOnOwner = true;
    if (dialog.exec() != QDialog::Accepted) return false;
    worktimetotal_nr = dialog.worktimetotal_nr;
    return true;
}

} // namespace hl
