#pragma once
// The date edit of the picker family: a date with a calendar button, the null date (0) shown empty, bounds of
// its own (0: none) that a set date is checked against, and the highlight while a date is set.
#include "core/HLDateTime.h"
#include "ui/components/qdEdits.h"

#include <QDateEdit>

namespace hl {

// Typing goes through day, month and year: a separator ("." or another) moves to the next section inside the field
// (a section already left by its last digit takes none), Tab leaves the field. The digits typed are read as the
// date they spell: one that names no day of the calendar ("31.04.2024", also as "31042024") is never taken as the
// nearest day; it is answered '"31.04.2024" ist kein gültiges Datum.' when the field is left for another field and
// when the dialog saves (HLCheckTypedInput), and the date stays the one before the typing.
class THLPickDate : public QDateEdit, public THLTypedInput {
    Q_OBJECT
public:
    explicit THLPickDate(QWidget* parent = nullptr);
    std::string InputError() const override;

    bool ColorizeWhenSet = false;
    // Without it a set date outside the bounds raises an error and leaves the date unchanged.
    bool DateAutoBetween = false;

    TDateTime Date() const;
    // Raises Exception when the date (not the null date) lies outside the bounds that are set.
    void SetDate(TDateTime value);
    TDateTime MinDate() const { return fMinDate; }
    TDateTime MaxDate() const { return fMaxDate; }
    void SetMinDate(TDateTime value) { fMinDate = value; }
    void SetMaxDate(TDateTime value) { fMaxDate = value; }

signals:
    // A typed date outside the bounds; the edit went back to the date before.
    void InvalidDate();
    // A typed date within the bounds was taken.
    void AcceptDate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab passes the focus on at once, as in every other field (the cursor keys and typing go through day, month
    // and year).
    bool focusNextPrevChild(bool next) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Colorize();
    void CheckTyped();
    // The digits typed into each section since the date was last set or taken ("" where none was typed).
    std::string& TypedDigits(Section section);
    // The typed date as text ("31.04.2024"); empty when nothing was typed; valid tells whether it is a day.
    std::string TypedDate(bool& valid, QDate& date) const;
    void ForgetTyped();

    TDateTime fMinDate;
    TDateTime fMaxDate;
    TDateTime fAccepted = 0;
    std::string fDay, fMonth, fYear;
    Section fLastTyped = NoSection; // the section of the last digit typed
};

// The error text of a date outside the bounds that are set (0: none); empty when the date is within them or is
// the null date.
std::string HLPickDateRangeError(TDateTime value, TDateTime minDate, TDateTime maxDate);

} // namespace hl
