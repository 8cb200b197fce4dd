/*
 * Turns typed durations into minutes in a combo box, and typed dates and times into a TDateTime in
 * a line edit. The combo reads its text anew on demand and stores the minutes in Reformat; the
 * edit parses while the user types if ValidateInput is on, and settles the text in Commit on Enter
 * or loss of focus. Linked controls write to each other relative to Now(), each cutting the
 * other's back link meanwhile. Parsing and typing rules are HL functions on plain strings and edit
 * states; the widgets carry text, caret, events and signals to and from them.
 */
#include "ui/components/qdHLEditDuration.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncText.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "ui/components/qdHint.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <cmath>

namespace hl {
namespace {

// Clears a back-reference for the lifetime of the scope, so that writing the other side does not echo.
template <class T> class ScopedUnlink {
public:
    // The saved copy is a QPointer too, so a control destroyed within the scope comes back as
    // null, not dangling. The link is held by reference: the object that owns it must outlive the
    // scope.
    explicit ScopedUnlink(QPointer<T>& link) : fLink(link), fSaved(link) { fLink = nullptr; }
    ~ScopedUnlink() { fLink = fSaved; }
    ScopedUnlink(const ScopedUnlink&) = delete;
    ScopedUnlink& operator=(const ScopedUnlink&) = delete;

private:
    QPointer<T>& fLink;
    QPointer<T> fSaved;
};

// The fraction of the day, 0 up to but not including 1: 45000.75 gives 0.75, which is 18:00.
double TimeOfDay(TDateTime value) {
    return value - std::floor(value);
}

} // namespace

// --- TqdHLEditDuration ------------------------------------------------------------------------------------------

TqdHLEditDuration::TqdHLEditDuration(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text must not become a list entry on Enter, nor may Qt's completer alter it while it
    // is being typed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    RebuildList();
    HLConnect(this, &QComboBox::activated, this, [this] { Reformat(); });
    // Also fires on setEditText, so a duration set by code moves the linked time as typing does.
    HLConnect(this, &QComboBox::editTextChanged, this, [this] { UpdateLinkedTime(); });
}

void TqdHLEditDuration::SetEntrymode(TqdHLEditDurationEntrymode mode) {
    fEntrymode = mode;
}

void TqdHLEditDuration::SetListmode(TqdHLEditDurationListmode mode) {
    fFormat.Listmode = mode;
    RebuildList();
}

// Signals are blocked because clearing and refilling change the edit text, and each
// editTextChanged would move the linked time.
void TqdHLEditDuration::RebuildList() {
    const QSignalBlocker noEvents(this);
    const QString text = currentText();
    clear();
    const std::vector<std::string> lines = HLDurationPresetTexts(fFormat);
    for (const std::string& line : lines) addItem(HLQ(line));
    setMaxVisibleItems(HLDurationDropDownCount(static_cast<int>(lines.size())));
    // Filling the list may select an entry, and dropping the selection empties the edit text, so
    // the saved text goes back last.
    setCurrentIndex(-1);
    setEditText(text);
}

// Sets this direction only. For the time edit to drive the duration as well, its
// SetDurationControl must be called.
void TqdHLEditDuration::SetDateTimeControl(TqdHLDateTimeEdit* control, TqdHLEditDurationShowTimeMode mode) {
    fDateTimeControl = control;
    fDateTimeControlMode = mode;
}

// Leaves minutes untouched on failure, which MinutesTotal relies on. A maximum of 0 or less sets
// no upper bound. With a minimum of 15, 0 still passes but 10 is refused; with a minimum of -60,
// -30 passes and -90 is refused.
bool TqdHLEditDuration::Read(int& minutes) const {
    std::int64_t read = 0;
    if (!HLReadDurationText(currentText().toStdString(), Borderline(), read)) return false;
    if (read < 0 && read < fFormat.MinutesMinimum) return false; // no negative minimum: none below 0
    if (fFormat.MinutesMaximum > 0 && read > fFormat.MinutesMaximum) return false;
    if (fFormat.MinutesMinimum > 0 && read != 0 && read < fFormat.MinutesMinimum) return false;
    minutes = static_cast<int>(read);
    return true;
}

std::string TqdHLEditDuration::InputError() const {
    int minutes = 0;
    if (Read(minutes)) return std::string();
    const std::string t = TrimBlanks(currentText().toStdString());
    std::int64_t read = 0;
    // Read only says yes or no, so the text is read again without the bounds to pick the message.
    // A value under a positive minimum, unless negative, gets the general message at the end.
    const bool reads = HLReadDurationText(t, Borderline(), read);
    if (reads && read < 0 && fFormat.MinutesMinimum >= 0) return kNegativeDurationMessage;
    if (reads && fFormat.MinutesMaximum > 0 && read > fFormat.MinutesMaximum)
        return "\"" + t + "\" ist zu lang: die Dauer darf höchstens " +
               HLDurationText(fFormat.MinutesMaximum, fFormat) + " betragen.";
    return HLNotADurationMessage(t);
}

// The current text wins; if it is refused, fMinutes stays in place as the fallback. Nothing is
// stored here.
int TqdHLEditDuration::MinutesTotal() const {
    int minutes = fMinutes;
    Read(minutes);
    return minutes;
}

// fMinutes is set before the text, so minutes outside the bounds are kept and shown even though
// Reformat then refuses them.
void TqdHLEditDuration::SetMinutesTotal(int minutes) {
    fMinutes = minutes;
    setEditText(HLQ(HLDurationText(minutes, fFormat)));
    Reformat();
}

int TqdHLEditDuration::Hours() const {
    return MinutesTotal() / 60;
}

// Keeps the sign, as Hours does: -90 minutes give -1 hour and -30 minutes, which add up to the
// total again.
int TqdHLEditDuration::Minutes() const {
    return MinutesTotal() % 60;
}

TDateTime TqdHLEditDuration::Time() const {
    return MinutesToDateTime(MinutesTotal());
}

// Replaces the whole duration, since SetMinutes takes a total and not the minutes part.
void TqdHLEditDuration::SetTime(TDateTime value) {
    SetMinutes(DateTimeToMinutes(value));
}

void TqdHLEditDuration::Reformat() {
    int minutes = 0;
    if (!Read(minutes)) return; // stays as typed, to be answered
    fMinutes = minutes;
    const QString text = HLQ(HLDurationText(minutes, fFormat));
    if (text != currentText()) setEditText(text);
    // Called explicitly because an unchanged text fires no editTextChanged, yet Now() has moved on
    // since the last update.
    UpdateLinkedTime();
}

void TqdHLEditDuration::UpdateLinkedTime() {
    if (!fDateTimeControl || fDateTimeControlMode == hlstmNone) return;
    int typed = 0;
    if (!Read(typed)) return; // a text that does not read moves no time
    TqdHLDateTimeEdit* edit = fDateTimeControl;
    // Until the scope ends, a LiveParse in the edit finds no duration control and writes nothing
    // back.
    ScopedUnlink<TqdHLEditDuration> unlink(edit->fDurationControl);
    const int minutes = MinutesTotal();
    // At 10:00 a duration of 1:30 gives 11:30 when added and 08:30 when subtracted. SetTimeValue
    // takes over the time of day only: 23:00 plus 2 hours shows 01:00 and the edit's date does not
    // advance.
    edit->SetTimeValue(fDateTimeControlMode == hlstmAddToTime ? AddMinutes(minutes, Now())
                                                              : SubtractMinutes(minutes, Now()));
}

void TqdHLEditDuration::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Reformat comes first so that Exited handlers and the check below see the normalised
            // text. Exited is emitted for a refused text as well.
            Reformat();
            lineEdit()->selectAll();
            emit Exited();
            const std::string error = InputError();
            if (!error.empty()) {
                HLAnswerTypedInput(this, error); // also on Ctrl+Enter: the dialog does not save a refused text
                event->accept();
            } else if (event->modifiers() & Qt::ControlModifier) {
                event->ignore(); // the dialog's save
            } else if (AllowEnterKeyEvent) {
                QComboBox::keyPressEvent(event);
            } else {
                event->accept();
            }
            return;
        }
        QComboBox::keyPressEvent(event);
    });
}

void TqdHLEditDuration::focusInEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        // The setters for display mode, unit and bounds change only the format, so the presets are
        // brought up to date here.
        RebuildList();
        QComboBox::focusInEvent(event);
    });
}

void TqdHLEditDuration::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QComboBox::focusOutEvent(event);
        Reformat();
        emit Exited();
        const std::string error = InputError();
        if (!error.empty() && HLAnswersTypedInputOnLeaving(this, event)) HLAnswerTypedInput(this, error);
    });
}

// --- TqdHLDateTimeEdit ------------------------------------------------------------------------------------------

TqdHLDateTimeEdit::TqdHLDateTimeEdit(QWidget* parent)
    : QLineEdit(parent), ValidateInput(HLUses24HourClock()), fIs24h(HLUses24HourClock()) {
    setMinimumWidth(fIs24h ? 36 : 54);
    SetDataType(dtTime);
    // textEdited fires for user edits but not for setText, so ApplyState cannot re-enter this
    // handler. Keys that keyPressEvent handles itself therefore call LiveParse there.
    HLConnect(this, &QLineEdit::textEdited, this, [this] {
        if (!ValidateInput) return;
        TqdEditState s = State();
        HLDateTimeAfterChange(s, fDataType, fMaxLength);
        ApplyState(s);
        LiveParse();
    });
}

void TqdHLDateTimeEdit::SetDataType(TDataType type) {
    fDataType = type;
    fMaxLength = HLDateTimeMaxLength(type, fIs24h);
    const TDateTime value = fDatetime;
    // Makes StoreValue see a change, so DatetimeChange is emitted although the value is the old
    // one.
    fDatetime = -1; // shown again
    SetDatetime(value);
}

// Stores before emitting, so handlers already read the new value from Datetime(); an equal value
// emits nothing.
void TqdHLDateTimeEdit::StoreValue(TDateTime value) {
    const bool changed = value != fDatetime;
    fDatetime = value;
    if (changed) emit DatetimeChange();
}

// Does not go through LiveParse, so a value set by code leaves the linked duration alone. 0 counts
// as no value: with ShowZeroAsEmptyString a bare 00:00 appears as an empty field.
void TqdHLDateTimeEdit::SetDatetime(TDateTime value) {
    fValueAtFocusEntry = value; // what an unreadable text falls back to
    fProposedText.clear();
    if (value != 0)
        setText(HLQ(HLDateTimeShowText(value, fDataType, fIs24h)));
    else if (ShowZeroAsEmptyString)
        clear();
    StoreValue(value);
}

TDateTime TqdHLDateTimeEdit::DateValue() const {
    return std::floor(fDatetime);
}

// Keeps the time of day: 45000.75 set to 45010.25 becomes 45010.75. SetTimeValue does the reverse
// and keeps the date.
void TqdHLDateTimeEdit::SetDateValue(TDateTime value) {
    SetDatetime(std::floor(value) + TimeOfDay(fDatetime));
}

TDateTime TqdHLDateTimeEdit::TimeValue() const {
    return TimeOfDay(fDatetime);
}

void TqdHLDateTimeEdit::SetTimeValue(TDateTime value) {
    SetDatetime(std::floor(fDatetime) + TimeOfDay(value));
}

void TqdHLDateTimeEdit::SetDurationControl(TqdHLEditDuration* control, TqdHLEditDurationShowTimeMode mode) {
    fDurationControl = control;
    fDurationControlMode = mode;
}

TqdEditState TqdHLDateTimeEdit::State() const {
    TqdEditState s;
    s.Text = text().toStdString();
    s.Caret = hasSelectedText() ? selectionStart() : cursorPosition();
    s.SelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    // A proposal lasts only while the text is exactly the proposed one; any other edit ends it.
    s.Proposed = !fProposedText.empty() && s.Text == fProposedText;
    return s;
}

void TqdHLDateTimeEdit::ApplyState(const TqdEditState& s) {
    fProposedText = s.Proposed ? s.Text : std::string();
    const QString t = HLQ(s.Text);
    // setText puts the caret at the end and drops the selection, so caret and selection are
    // applied after it.
    if (t != text()) setText(t);
    if (s.SelLength > 0)
        setSelection(s.Caret, s.SelLength);
    else
        setCursorPosition(s.Caret);
}

void TqdHLDateTimeEdit::LiveParse() {
    TDateTime value = fDatetime;
    if (!HLDateTimeLiveParse(text().toStdString(), fDataType, fIs24h, value)) {
        // A date being typed is no date until it reads: never the last one that read on the way ("29.02.20" of
        // "29.02.2023").
        StoreValue(fValueAtFocusEntry);
        return;
    }
    StoreValue(value);
    // Only a pure time edit drives the duration. Time 0 is left out, so an empty field or 00:00
    // does not change it.
    if (fDataType != dtTime || !fDurationControl || fDurationControlMode == hlstmNone || TimeOfDay(value) == 0) return;
    TqdHLEditDuration* duration = fDurationControl;
    if (!duration->InputError().empty()) return; // the duration typed stays as typed, to be answered
    // SetMinutesTotal changes the combo's text, which would otherwise call UpdateLinkedTime and
    // overwrite the time being typed.
    ScopedUnlink<TqdHLDateTimeEdit> unlink(duration->fDateTimeControl);
    const double now = TimeOfDay(Now());
    const double span = fDurationControlMode == hlstmAddToTime ? TimeOfDay(value) - now : now - TimeOfDay(value);
    // With hlstmAddToTime, 11:30 typed at 10:00:00 gives 0.0625 days, so 90 minutes; at 10:00:30
    // the started minute is dropped and 89 remain. The small addend keeps a product just under a
    // whole minute from losing that minute.
    duration->SetMinutesTotal(static_cast<int>(std::trunc(span * 1440.0 + 1e-9)));
}

bool TqdHLDateTimeEdit::Commit(bool answer) {
    const TqdDateTimeCommit r =
        HLDateTimeCommit(text().toStdString(), fTextAtFocusEntry, fDataType, Allow24hourEntry, MinValue, MaxValue);
    if (r.Cleared) {
        SetDatetime(0);
        // SetDatetime(0) empties the text only with ShowZeroAsEmptyString, so it is cleared here
        // in either case.
        clear();
        return true;
    }
    setText(HLQ(r.Text));
    // This message appears even when answer is false, and the focus returns to the edit.
    if (!r.Message.empty()) {
        HLShowInfoMessage(r.Message);
        setFocus();
        LiveParse();
        return false;
    }
    // setText fires no textEdited, so the completed text has to be parsed by hand before it is
    // checked.
    LiveParse();
    const std::string error = InputError();
    if (error.empty()) return true;
    if (answer) HLAnswerTypedInput(this, error);
    return false;
}

std::string TqdHLDateTimeEdit::InputError() const {
    const std::string t = TrimBlanks(text().toStdString());
    if (t.empty()) return std::string();
    TDateTime value = 0;
    if (fDataType == dtTime) return HLReadTimeText(t, value, Allow24hourEntry) ? std::string() : HLNotATimeMessage(t);
    // The first 11 characters are the date and its separator: "29.02.2024 12:30" leaves "12:30".
    // Checking the time apart lets a bad time get the time message instead of the date one.
    if (fDataType == dtDatetime && t.size() > 11 && !HLReadTimeText(t.substr(11), value, Allow24hourEntry))
        return HLNotATimeMessage(t);
    const std::string completed =
        fDataType == dtDate ? HLCompleteTypedDate(t) : HLCompleteTypedDateTime(t, Allow24hourEntry);
    if (fDataType == dtDate ? TryStrToDate(completed, value) : HLDateTimeTextRead(completed, value))
        return std::string();
    return HLNotADateMessage(t);
}

void TqdHLDateTimeEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An ignored event travels on to the parent. A refused text accepts the key even with
            // Ctrl, so the dialog does not get it.
            if (Commit() && (event->modifiers() & Qt::ControlModifier))
                event->ignore(); // the dialog's save
            else
                event->accept();
            return;
        }
        if (!ValidateInput) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
        const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
        TqdNavKey nav = nkUp;
        // With Ctrl held, arrows, Home and End keep their QLineEdit meaning.
        bool isNav = !ctrl;
        switch (key) {
        case Qt::Key_Up:
            nav = nkUp;
            break;
        case Qt::Key_Down:
            nav = nkDown;
            break;
        case Qt::Key_Left:
            nav = nkLeft;
            break;
        case Qt::Key_Right:
            nav = nkRight;
            break;
        case Qt::Key_Home:
            nav = nkHome;
            break;
        case Qt::Key_End:
            nav = nkEnd;
            break;
        default:
            isNav = false;
        }
        if (isNav) {
            TqdEditState s = State();
            TDateTime value = fDatetime;
            if (HLDateTimeNavigate(s, nav, shift, fDataType, fIs24h, fMaxLength, value)) {
                ApplyState(s);
                LiveParse();
                event->accept();
                return;
            }
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QString typed = key == Qt::Key_Backspace ? QString(QChar(8)) : event->text();
        // Control characters, such as the one Ctrl+C produces, fail this test and reach QLineEdit,
        // which handles its shortcuts.
        if (typed.size() == 1 && (typed.at(0).isPrint() || typed.at(0) == QChar(8) || typed.at(0) == QChar('\n'))) {
            const TqdEditState before = State();
            TqdEditState s = before;
            if (HLDateTimeKeyPress(s, typed.at(0).unicode(), fDataType, fMaxLength, Allow24hourEntry)) {
                ApplyState(s);
                LiveParse();
                event->accept();
                return;
            }
            // The rules may change the text and still decline the key. QLineEdit then inserts it,
            // and the textEdited handler does the follow-up and the parsing.
            if (s != before) ApplyState(s); // the key goes into the text the rules left
        }
        QLineEdit::keyPressEvent(event);
    });
}

void TqdHLDateTimeEdit::focusInEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        // Snapshot for this visit: Commit compares against the text, and LiveParse falls back to
        // the value while the typed text does not read.
        fTextAtFocusEntry = text().toStdString();
        fValueAtFocusEntry = fDatetime;
        fProposedText.clear();
        QLineEdit::focusInEvent(event);
        selectAll();
    });
}

void TqdHLDateTimeEdit::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::focusOutEvent(event);
        Commit(HLAnswersTypedInputOnLeaving(this, event));
    });
}

void TqdHLDateTimeEdit::wheelEvent(QWheelEvent* event) {
    HLGuardHandler([&] {
        const int key = event->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
        // The wheel steps like the arrow keys. The event is posted, so Qt's queue takes ownership
        // and it must come from new.
        QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        event->accept();
    });
}

void TqdHLDateTimeEdit::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::mouseReleaseEvent(event);
        if (fDataType != dtTime || event->button() != Qt::LeftButton || text().isEmpty()) return;
        // Selects hours or minutes as a block, assuming two digits each: in "08:45" a caret up to
        // position 2 selects "08", one further right "45". The base class runs first, so the caret
        // is final by then.
        if (cursorPosition() <= 2)
            setSelection(0, 2);
        else
            setSelection(3, 2);
    });
}

} // namespace hl
