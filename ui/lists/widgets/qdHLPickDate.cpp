#include "ui/lists/widgets/qdHLPickDate.h"

#include "core/HLException.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <cmath>

namespace hl {

namespace {

const QColor kHighlight(241, 176, 107);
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
    if (auto* button = calendar->findChild<QToolButton*>(name)) button->setToolTip(QString::fromUtf8(hint));
}

} // namespace

std::string HLPickDateRangeError(TDateTime value, TDateTime minDate, TDateTime maxDate) {
    value = std::floor(value);
    if (value == 0) return std::string();
    const bool hasMin = minDate != 0, hasMax = maxDate != 0;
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
    setSpecialValueText(" ");
    setToolTip("Datum wählen");
    QCalendarWidget* calendar = calendarWidget();
    calendar->setFirstDayOfWeek(Qt::Monday);
    SetButtonHint(calendar, "qt_calendar_prevmonth", "Vorheriger Monat");
    SetButtonHint(calendar, "qt_calendar_nextmonth", "Nächster Monat");
    setDate(kNullDate);
    HLConnect(this, &QDateEdit::dateChanged, this, [this] { Colorize(); });
    HLConnect(this, &QDateEdit::editingFinished, this, [this] { CheckTyped(); });
}

TDateTime THLPickDate::Date() const {
    return FromQDate(date());
}

void THLPickDate::SetDate(TDateTime value) {
    if (!DateAutoBetween) {
        const std::string error = HLPickDateRangeError(value, fMinDate, fMaxDate);
        if (!error.empty()) throw Exception(error);
    }
    setDate(value == 0 ? kNullDate : ToQDate(value));
    fAccepted = Date();
    Colorize();
}

void THLPickDate::Colorize() {
    if (!ColorizeWhenSet) return;
    QPalette p = palette();
    p.setColor(QPalette::Base, Date() != 0 ? kHighlight : QApplication::palette().color(QPalette::Base));
    setPalette(p);
}

void THLPickDate::CheckTyped() {
    const TDateTime typed = Date();
    if (typed == fAccepted) return;
    if (!DateAutoBetween && !HLPickDateRangeError(typed, fMinDate, fMaxDate).empty()) {
        {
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

void THLPickDate::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (IsEnter(event) && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // Enter opens the calendar as a click on the button does.
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            const QPoint arrow =
                style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
            QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            mousePressEvent(&press);
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
    });
}

bool THLPickDate::focusNextPrevChild(bool next) {
    return QAbstractSpinBox::focusNextPrevChild(next); // never a step to the month or the year
}

void THLPickDate::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        QDateEdit::keyReleaseEvent(event);
        if (IsEnter(event)) CheckTyped();
    });
}

} // namespace hl
