/*
 * Runs a date edit that keeps two readings side by side: the date QDateEdit holds, and the digits
 * typed per section, which win while there are any. keyPressEvent records the digits before the
 * base class handles them, and TypedDate turns them into a calendar day or finds that there is
 * none. CheckTyped then tests the result against the bounds and either takes it into fAccepted or
 * sets the edit back to it. fAccepted is also what Date returns while the digits spell no day.
 * SetDate and a valid focusOutEvent end the typing by dropping the digits.
 */
#include "ui/lists/widgets/qdHLPickDate.h"

#include "core/HLException.h"
#include "ui/qdEditRules.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <cmath>

namespace hl {

namespace {

const QColor kHighlight(241, 176, 107);
// This is also the widget's minimum, the one date for which Qt shows the special value text. Both
// directions between it and the value 0 are handled by explicit comparisons.
const QDate kNullDate(1899, 12, 30); // TDateTime 0

QDate ToQDate(TDateTime value) {
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    return QDate(y, m, d);
}

TDateTime FromQDate(const QDate& date) {
    return date == kNullDate ? 0 : EncodeDate(date.year(), date.month(), date.day());
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void SetButtonHint(QCalendarWidget* calendar, const char* name, const char* hint) {
    // The names passed in are object names inside Qt's calendar; if one is not found, the button
    // just goes without a hint.
    if (auto* button = calendar->findChild<QToolButton*>(name)) button->setToolTip(QString::fromUtf8(hint));
}

} // namespace

std::string HLPickDateRangeError(TDateTime value, TDateTime minDate, TDateTime maxDate) {
    // Whole days are compared, so 31.12.2024 18:00 still meets a maximum of 31.12.2024.
    value = std::floor(value);
    if (value == 0) return std::string();
    const bool hasMin = minDate != 0, hasMax = maxDate != 0;
    // The three range cases exclude each other, so the message names exactly the bounds that are
    // set.
    if (hasMin && hasMax && (value < std::floor(minDate) || value > std::floor(maxDate)))
        return "Das Datum " + DateToStr(value) + " liegt nicht zwischen " + DateToStr(minDate) + " und " +
               DateToStr(maxDate) + ".";
    if (hasMin && !hasMax && value < std::floor(minDate))
        return "Das Datum " + DateToStr(value) + " liegt vor dem " + DateToStr(minDate) + ".";
    if (hasMax && !hasMin && value > std::floor(maxDate))
        return "Das Datum " + DateToStr(value) + " liegt nach dem " + DateToStr(maxDate) + ".";
    return std::string();
}

THLPickDate::THLPickDate(QWidget* parent)
    : QDateEdit(parent), fMinDate(EncodeDate(1900, 1, 1)), fMaxDate(EncodeDate(2999, 12, 31)) {
    setCalendarPopup(true);
    setDisplayFormat("dd.MM.yyyy");
    // The widget's own range holds the null date, shown empty; the bounds are checked by SetDate and on Enter.
    setMinimumDate(kNullDate);
    setMaximumDate(QDate(9999, 12, 31));
    // A blank, because Qt takes an empty special value text as having none and would show the null
    // date as 30.12.1899.
    setSpecialValueText(" ");
    setToolTip("Datum wählen");
    // Qt returns a calendar here only once the calendar popup is switched on, so setCalendarPopup
    // has to come first.
    QCalendarWidget* calendar = calendarWidget();
    calendar->setFirstDayOfWeek(Qt::Monday);
    SetButtonHint(calendar, "qt_calendar_prevmonth", "Vorheriger Monat");
    SetButtonHint(calendar, "qt_calendar_nextmonth", "Nächster Monat");
    // Set before the signals are connected, so construction runs neither Colorize nor CheckTyped.
    setDate(kNullDate);
    HLConnect(this, &QDateEdit::dateChanged, this, [this] { Colorize(); });
    HLConnect(this, &QDateEdit::editingFinished, this, [this] { CheckTyped(); });
}

TDateTime THLPickDate::Date() const {
    bool valid = true;
    QDate typed;
    if (TypedDate(valid, typed).empty()) return FromQDate(date());
    // The day the digits spell (the edit's own sections may have moved it to a day of the month on the way), or
    // the date before for a day that does not exist.
    return valid ? FromQDate(typed) : fAccepted;
}

// The result is a reference into the object, so callers append to or clear the stored digits
// directly. Sections other than day and month end at the year.
std::string& THLPickDate::TypedDigits(Section section) {
    switch (section) {
    case DaySection:
        return fDay;
    case MonthSection:
        return fMonth;
    default:
        return fYear;
    }
}

// Sections without typed digits are filled from the date shown, or from today in the empty field.
// With 15.03.2024 shown, a typed month "4" gives "15.04.2024", and a typed year "25" gives
// "15.03.2025". typedDate is written only when valid comes back true, so callers must look at
// valid first.
std::string THLPickDate::TypedDate(bool& valid, QDate& typedDate) const {
    valid = true;
    if (fDay.empty() && fMonth.empty() && fYear.empty()) return std::string();
    const QDate shown = date() == kNullDate ? QDate::currentDate() : date();
    const auto number = [](const std::string& digits, int fallback) {
        return digits.empty() ? fallback : std::stoi(digits);
    };
    const int day = number(fDay, shown.day()), month = number(fMonth, shown.month());
    int year = number(fYear, shown.year());
    if (!fYear.empty() && fYear.size() <= 2) year += 2000; // a two-digit year is one of the 2000s
    valid = day >= 1 && month >= 1 && QDate::isValid(year, month, day);
    if (valid) typedDate = QDate(year, month, day);
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(day) + "." + two(month) + "." + std::to_string(year);
}

void THLPickDate::ForgetTyped() {
    fDay.clear();
    fMonth.clear();
    fYear.clear();
    // Without a last section the next digit starts a new entry instead of continuing an old one.
    fLastTyped = NoSection;
}

std::string THLPickDate::InputError() const {
    bool valid = true;
    QDate typed;
    const std::string text = TypedDate(valid, typed);
    return valid ? std::string() : HLNotADateMessage(text);
}

void THLPickDate::SetDate(TDateTime value) {
    if (!DateAutoBetween) {
        // The check comes before any change, so when it throws, the date, the typed digits and
        // fAccepted are as they were.
        const std::string error = HLPickDateRangeError(value, fMinDate, fMaxDate);
        if (!error.empty()) throw Exception(error);
    }
    // The digits must go before setDate: Date prefers them, so both Colorize and the new fAccepted
    // would otherwise still be based on the old typing.
    ForgetTyped();
    setDate(value == 0 ? kNullDate : ToQDate(value));
    fAccepted = Date();
    // Called explicitly because setDate emits no dateChanged when the date stays the same, for
    // example when ColorizeWhenSet was switched on in between.
    Colorize();
}

void THLPickDate::Colorize() {
    if (!ColorizeWhenSet) return;
    QPalette p = palette();
    p.setColor(QPalette::Base, Date() != 0 ? kHighlight : QApplication::palette().color(QPalette::Base));
    setPalette(p);
}

// Reached from editingFinished and from the release of Enter, so it can run more than once for the
// same typing; the comparison with fAccepted keeps AcceptDate from being emitted again for an
// unchanged date.
void THLPickDate::CheckTyped() {
    if (!InputError().empty()) return; // answered when the field is left or the dialog saves
    bool valid = true;
    QDate spelt;
    // The edit may have moved the day while the sections were still incomplete, so the date the
    // digits spell is put back over its own.
    if (!TypedDate(valid, spelt).empty() && spelt != date()) {
        const QSignalBlocker block(this);
        setDate(spelt);
    }
    const TDateTime typed = Date();
    if (typed == fAccepted) return;
    if (!DateAutoBetween && !HLPickDateRangeError(typed, fMinDate, fMaxDate).empty()) {
        {
            // Listeners of dateChanged do not hear of the step back; InvalidDate tells them
            // instead, and Colorize is called by hand because its connection is blocked too.
            const QSignalBlocker block(this);
            setDate(fAccepted == 0 ? kNullDate : ToQDate(fAccepted));
        }
        Colorize();
        emit InvalidDate();
        return;
    }
    fAccepted = typed;
    emit AcceptDate();
}

// The order of the cases matters: Enter is dealt with first, then digits and separators are
// recorded, and what is left, the digits included, goes on to QDateEdit. Ctrl+Enter with a
// readable date is among the keys passed on.
void THLPickDate::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (IsEnter(event) && (event->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Enter saves the dialog with the date typed: one that does not read is answered here, the text
            // kept, and the dialog does not save.
            if (const std::string error = InputError(); !error.empty()) {
                HLAnswerTypedInput(this, error);
                event->accept();
                return;
            }
        }
        // Only Shift, Ctrl and Alt are masked, since Enter on the number pad carries Qt's keypad
        // modifier and has to count as plain.
        if (IsEnter(event) && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // Enter opens the calendar as a click on the button does.
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            // The style is asked where the arrow lies, so the simulated click hits the button in
            // whatever look is active.
            const QPoint arrow =
                style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
            QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            mousePressEvent(&press);
            event->accept();
            return;
        }
        // Shift is not part of the chord, so a separator typed with Shift still counts as typing.
        const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        const QString typed = event->text();
        if (chord == 0 && typed.size() == 1 && typed.at(0).isDigit() && date() == kNullDate) {
            // The empty field shows no sections to type into: the digits start at the day of today's date, which
            // the sections not typed keep.
            const QSignalBlocker block(this);
            setDate(QDate::currentDate());
            setSelectedSection(DaySection);
            ForgetTyped();
        }
        if (chord == 0 && typed.size() == 1 && typed.at(0).isDigit()) {
            // Read before QDateEdit sees the key, because the base class may move on to the next
            // section once this one is full, and the digit would then be booked there.
            const Section section = currentSection();
            std::string& digits = TypedDigits(section);
            const std::size_t room = section == YearSection ? 4 : 2;
            // A digit continues the entry only in the section typed into last and while there is
            // room. If the day holds "31" and is still current, a further "4" starts it again as
            // "4".
            if (section != fLastTyped || digits.size() >= room) digits.clear();
            digits.push_back(static_cast<char>(typed.at(0).unicode()));
            fLastTyped = section;
        } else if (chord == 0 && typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isLetterOrNumber()) {
            // A separator ends the section typed into; a section the last digit already left takes none.
            const int index = currentSectionIndex();
            // After "1" the day is still current, so "." moves on to the month. After "31" the
            // edit may already stand in the month, which is not fLastTyped, and moving again would
            // skip it.
            if (currentSection() == fLastTyped && index + 1 < sectionCount()) {
                setCurrentSectionIndex(index + 1);
                setSelectedSection(currentSection());
            }
            fLastTyped = NoSection;
            event->accept();
            return;
        } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            // The section's typed digits are dropped as a whole, so TypedDate takes the section
            // from the date shown until a digit is typed again.
            TypedDigits(currentSection()).clear();
            fLastTyped = NoSection;
        }
        QDateEdit::keyPressEvent(event);
    });
}

void THLPickDate::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        const std::string error = InputError();
        if (error.empty()) {
            bool valid = true;
            QDate typed;
            // The spelt date goes into the edit before the base class runs, because that emits
            // editingFinished and so has CheckTyped test the bounds.
            if (!TypedDate(valid, typed).empty() && typed != date()) setDate(typed);
            QDateEdit::focusOutEvent(event);
            return ForgetTyped(); // the typed date is the date now
        }
        // Only the inner line edit learns that the focus is gone. QDateEdit's own handler is left
        // out, as it could interpret the text and replace it with a date.
        static_cast<QObject*>(lineEdit())->event(event); // the text stays as typed
        if (HLAnswersTypedInputOnLeaving(this, event)) HLAnswerTypedInput(this, error);
    });
}

bool THLPickDate::focusNextPrevChild(bool next) {
    return QAbstractSpinBox::focusNextPrevChild(next); // never a step to the month or the year
}

void THLPickDate::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        QDateEdit::keyReleaseEvent(event);
        // Any Enter counts here, whatever its modifiers. Digits that spell no day make CheckTyped
        // return without a signal.
        if (IsEnter(event)) CheckTyped();
    });
}

} // namespace hl
