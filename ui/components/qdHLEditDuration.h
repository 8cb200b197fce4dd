#pragma once
// The duration combo box (TqdHLEditDuration) and the date and time edit (TqdHLDateTimeEdit): a duration typed
// in free form or picked from a preset list, and a date, a time of day or both with typing assistance. A time
// edit and a duration combo can be linked so that time = now + duration (or now - duration) holds. The rules
// without widgets are in ui/qdDurationRules.h and ui/qdDateTimeEditRules.h.
#include "ui/components/qdEdits.h"
#include "ui/qdDateTimeEditRules.h"
#include "ui/qdDurationRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace hl {

class TqdHLDateTimeEdit;

// A typed duration is read as the field shows it (HLReadDurationText: "1:30", "1,5", "30 min", "2 Std."); a text
// that does not read, a negative duration (unless a negative minimum is set: an hours booking that takes hours off)
// and one beyond the bounds set stay as typed and are
// answered when the field is left for another field, on Enter and when the dialog saves (HLCheckTypedInput); the
// minutes stay those of the last text that read.
class TqdHLEditDuration : public QComboBox, public THLTypedInput {
    Q_OBJECT
public:
    explicit TqdHLEditDuration(QWidget* parent = nullptr);
    std::string InputError() const override;

    void SetMinutesMaximum(int value) { fFormat.MinutesMaximum = value; }
    void SetMinutesMinimum(int value) { fFormat.MinutesMinimum = value; }
    void SetDisplaymode(TqdHLEditDurationDisplaymode mode) { fFormat.Displaymode = mode; }
    void SetShowEmptyStringWhenZero(bool on) { fFormat.ShowEmptyStringWhenZero = on; }
    void SetShowUnit(bool on) { fFormat.ShowUnit = on; }
    void SetEntrymode(TqdHLEditDurationEntrymode mode);
    void SetEntryBorderline(int value) { fEntryBorderline = value; }
    // Stores the mode and rebuilds the preset list.
    void SetListmode(TqdHLEditDurationListmode mode);
    const TqdDurationFormat& Format() const { return fFormat; }
    // Enter stays in the control unless this is set; Ctrl+Enter (the dialog's save) always goes on to the dialog.
    bool AllowEnterKeyEvent = false;

    // The linked time edit (not owned) and how the two follow each other.
    void SetDateTimeControl(TqdHLDateTimeEdit* control, TqdHLEditDurationShowTimeMode mode);
    TqdHLDateTimeEdit* DateTimeControl() const { return fDateTimeControl; }
    TqdHLEditDurationShowTimeMode DateTimeControlMode() const { return fDateTimeControlMode; }

    int MinutesTotal() const;
    void SetMinutesTotal(int minutes);
    double MinutesDecimal() const { return MinutesTotal() / 60.0; }
    void SetMinutesDecimal(double hours) { SetMinutesTotal(HLDurationDecimalToMinutes(hours)); }
    int Hours() const;
    int Minutes() const;
    void SetHours(int hours) { SetMinutesTotal(hours * 60); }
    void SetMinutes(int minutes) { SetMinutesTotal(minutes); }
    TDateTime Time() const;
    void SetTime(TDateTime value);

    // Text -> minutes -> text, then the linked time edit follows.
    void Reformat();
    void RebuildList();

signals:
    // Leaving the control, also by Enter.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TqdHLDateTimeEdit;
    int Borderline() const { return HLDurationBorderline(fEntrymode, fEntryBorderline); }
    void UpdateLinkedTime();
    bool Read(int& minutes) const;
    TqdDurationFormat fFormat;
    int fMinutes = 0; // of the last text that read
    TqdHLEditDurationEntrymode fEntrymode = hldemHours;
    int fEntryBorderline = 0;
    QPointer<TqdHLDateTimeEdit> fDateTimeControl;
    TqdHLEditDurationShowTimeMode fDateTimeControlMode = hlstmNone;
};

// A date (or a date and time) whose text does not read keeps the value it had when the edit got the focus and is
// answered '"..." ist kein gültiges Datum.' when the edit is left for another field or the dialog saves
// (HLCheckTypedInput). Enter commits; Ctrl+Enter commits and goes on to the dialog (its save).
class TqdHLDateTimeEdit : public QLineEdit, public THLTypedInput {
    Q_OBJECT
public:
    explicit TqdHLDateTimeEdit(QWidget* parent = nullptr);

    void SetDataType(TDataType type);
    TDataType DataType() const { return fDataType; }
    TDateTime MinValue = 0;
    TDateTime MaxValue = 0;
    bool ShowZeroAsEmptyString = true;
    bool Allow24hourEntry = false;
    // Typing assistance, arrow stepping and live parsing (on with a 24-hour clock).
    bool ValidateInput;

    TDateTime Datetime() const { return fDatetime; }
    void SetDatetime(TDateTime value);
    TDateTime DateValue() const;
    void SetDateValue(TDateTime value);
    TDateTime TimeValue() const;
    void SetTimeValue(TDateTime value);

    void SetDurationControl(TqdHLEditDuration* control, TqdHLEditDurationShowTimeMode mode);
    TqdHLEditDuration* DurationControl() const { return fDurationControl; }

    // Completes the text, checks the limits and reads the value (leaving the edit, Enter); with answer a date
    // that does not read is answered. False when the text was refused (a limit or no date).
    bool Commit(bool answer = true);
    std::string InputError() const override;

signals:
    void DatetimeChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TqdHLEditDuration;
    TqdEditState State() const;
    void ApplyState(const TqdEditState& state);
    void LiveParse();
    void StoreValue(TDateTime value);
    TDataType fDataType = dtTime;
    // The length of the form the typing help completes; a longer text is kept as typed, to be answered.
    int fMaxLength = 10;
    TDateTime fDatetime = 0;
    bool fIs24h;
    std::string fTextAtFocusEntry;
    TDateTime fValueAtFocusEntry = 0;
    std::string fProposedText; // the text while the minutes the typing help filled in are still as proposed
    QPointer<TqdHLEditDuration> fDurationControl;
    TqdHLEditDurationShowTimeMode fDurationControlMode = hlstmNone;
};

} // namespace hl
