#pragma once
// The date edit of the picker family: a date with a calendar button, the null date (0) shown empty, bounds of
// its own (0: none) that a set date is checked against, and the highlight while a date is set.
#include "core/HLDateTime.h"

#include <QDateEdit>

namespace hl {

class THLPickDate : public QDateEdit {
    Q_OBJECT
public:
    explicit THLPickDate(QWidget* parent = nullptr);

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

private:
    void Colorize();
    void CheckTyped();

    TDateTime fMinDate;
    TDateTime fMaxDate;
    TDateTime fAccepted = 0;
};

// The error text of a date outside the bounds that are set (0: none); empty when the date is within them or is
// the null date.
std::string HLPickDateRangeError(TDateTime value, TDateTime minDate, TDateTime maxDate);

} // namespace hl
