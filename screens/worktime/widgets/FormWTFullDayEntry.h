#pragma once
// The full-day entry "Nachtrag Kommt/Geht" (rules in screens/worktime/HLWTFullDayEntry.h): employee, day with its
// previous/next buttons, come, go and the break, the hours they make, the workplace, the day's information line,
// its first problem and the warning of a closed month, and the comment. It holds no record: Save writes the day's
// clock stamps and its total.
#ifndef Q_MOC_RUN
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "screens/worktime/HLWTFullDayEntry.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace hl {

class THLADConnection;
class THLPickDate;
class THLPickUser;
class THLRecordEditor;
class THLUserContext;
class TSysConfiguration;
struct THLDesktopContext;
class TqdHLDateTimeEdit;
class TqdHLEditDuration;

// The pieces the day dialogs of the work-time records share.
namespace wtdaydialogs {
// A grid without margins whose second column stretches.
QGridLayout* Grid(QWidget* panel);
// The panel of the employee row: the picker (acting as the context's user) with the button that opens the employee.
QWidget* EmployeeRow(QWidget* parent, const std::string& caption, THLPickUser*& picker, QToolButton*& edit,
                     const std::shared_ptr<const THLDesktopContext>& context);
// What that button opens: the employee's dialog on the connection, owned by the dialog, while the context's services
// have it (OpenEmployee); none otherwise.
std::optional<THLHook<void(const std::string& user_nr)>>
EmployeeOpener(QWidget* dialog, THLADConnection& connection, const std::shared_ptr<const THLDesktopContext>& context);
// The comment's label line with "Als Textbaustein aufnehmen" at its right, then the editor, into the box.
QPlainTextEdit* CommentRows(QWidget* parent, QVBoxLayout* box, QCheckBox*& textphrase);
// The rows of the statement (name, key; the empty key bound as :emptyguid) after "< kein >" for the empty key.
void FillKeyCombo(QComboBox* combo, THLADConnection& connection, const std::string& sql);
// The rows "&Datum" with "Vorheriger Tag" and "Nächster Tag", "&Kommt", and "&Geht" with "=" and the hours between
// (disabled), from row 0 of the panel's grid.
struct TDayTimeRows {
    TqdHLDateTimeEdit *Date, *Come, *Go;
    QToolButton *Back, *Next;
    TqdHLEditDuration* Hours;
};
TDayTimeRows DayTimeRows(QWidget* panel, QGridLayout* grid);
// The time of day of the edit; 0 while it is empty.
TDateTime TimeOrZero(const TqdHLDateTimeEdit* edit);
// The record of a dialog that saves on its own (the base's record does nothing).
std::unique_ptr<THLRecordEditor> NoRecord();
// A date picker of the dialogs (the range checked on Enter, not on setting), the whole day of a stored date (0 for
// none), and a shown day taken into the stored value only when it differs (so that a stored time of day stays).
THLPickDate* DatePicker(QWidget* parent, const char* name);
TDateTime WholeDay(TDateTime value);
void TakeDay(TDateTime& value, TDateTime shown);
} // namespace wtdaydialogs

class TfrmWorktimestampAddFull : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The employee picker acts in the opener's context narrowed to the user and the connection.
    TfrmWorktimestampAddFull(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                             const TSysConfiguration& sys, std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TfrmWorktimestampAddFull() override;

    // The employee (the logged-in user when empty), the day and the times of day, the workplace and the comment;
    // the day's facts are read again.
    void Preset(const std::string& user_nr, const std::string& workplace_nr, TDateTime date, TDateTime come,
                TDateTime go, TDateTime breakfrom, TDateTime breaktill, const std::string& comment);
    // Reads the facts of the shown employee and day: for another day than the last read or when forced; days before
    // 2020 keep the facts as they were.
    void ReadDayInfo(bool force);
    THLWTFullDayInput Input() const;
    const THLWTFullDayFacts& Facts() const { return fFacts; }

    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    // What the day's facts do not hold: the employee's minimum break at the day (by default that of the break rule
    // of the employment's week model), and whether the logged-in user's punch clock is present (by default by his
    // stamps of today). The clock for tests.
    std::function<int(const std::string& user_nr, TDateTime day)> MinimumBreak =
        [this](const std::string& user_nr, TDateTime day) { return MinimumBreakOfRule(user_nr, day); };
    std::function<bool()> PunchClockPresent = [] { return false; }; // the dialog reads the stamps
    std::function<TDateTime()> Now = [] { return ::hl::Now(); };
    // Opens the employee (the employee dialog lives in the users area; by default wtdaydialogs::EmployeeOpener):
    // none while the context's services have no employee dialog.
    std::optional<THLHook<void(const std::string& user_nr)>> UserOpener;
    // The input of two times of day (caption; labels "Anfang", "Ende"); false when cancelled. By default the input
    // dialog over this one.
    bool InputTimesDialog(const std::string& caption, TDateTime& from, TDateTime& till);
    std::function<bool(const std::string& caption, TDateTime& from, TDateTime& till)> InputTimeRange =
        [this](const std::string& caption, TDateTime& from, TDateTime& till) {
            return InputTimesDialog(caption, from, till);
        };

    // The standard times: put into the edits (asked first while none are stored), and edited.
    void FillStandardTimes();
    void EditStandardTime();
    void EditStandardBreak();
    void SetTimes(TDateTime come, TDateTime go, TDateTime breakfrom, TDateTime breaktill);

    std::string worktimetotal_nr; // of the saved day

    QWidget *paUser, *paDetail;
    THLPickUser* cbUser;
    QToolButton *btnEditUser, *btnDateBack, *btnDateNext, *btnFillTime;
    TqdHLDateTimeEdit *edDate, *edStamptimeFrom, *edStamptimeTill, *edBreakFrom, *edBreakTill;
    TqdHLEditDuration* edWorkhours;
    QComboBox* cbWorkplace;
    QLabel *lbmsginfo, *lbmsgError, *lbMessageIsAccounted, *lbBreak;
    QPlainTextEdit* edRichViewText;
    QCheckBox* chkbxAddTextphrase;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepDate(int days);
    // The default of MinimumBreak: the minimum break of the employee's break rule at the day.
    int MinimumBreakOfRule(const std::string& user_nr, TDateTime day) const;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSys;
    THLWTFullDayFacts fFacts;
    TDateTime fFactsDate = -1;
    std::string fFactsUser;
    bool fNoEvents = false;
};

// Opens the entry for the employee and day: false without the right to add work time, or when cancelled; else
// worktimetotal_nr holds the key of the saved day's total.
bool ShowWorktimestampAddFull(QWidget* owner, std::string& worktimetotal_nr, const std::string& user_nr, TDateTime date,
                              THLADConnection* connection, const THLUserContext* user,
                              const TSysConfiguration* sys = nullptr,
                              std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
