#pragma once
// The rules of the split dialog without widgets: where an entry is split (at a time of day, after a duration from
// its start or its end, at a percentage of its gross duration), how its break is shared, which inputs are invalid
// and when OK is enabled, and the split itself: the entry keeps its key and becomes the first part, a new entry
// the second. A running entry is split at the clock's time: its first part is closed and the second runs on.
#include "core/HLDateTime.h"
#include "screens/timestamps/HLTimeEdit.h"

#include <string>

namespace hl {

enum THLSplitMode : std::uint8_t { hlsmTime, hlsmDuration, hlsmPercentage };
// Where the break goes; the numbers are those of the user parameter "SplitPause" (0: none checked).
enum THLSplitPause : std::uint8_t { hlspNone = 0, hlspFirst = 1, hlspBoth = 2, hlspSecond = 3 };

struct THLSplitSource {
    std::string TimesNr, UserNr;
    TDateTime FromTime = 0, TillTime = 0; // TillTime 0: running
    int Pause = 0, State = 0;
    bool Running() const { return TillTime <= 0; }
};

struct THLSplitInputs {
    THLSplitMode Mode = hlsmTime;
    TDateTime SplitTime = 0; // the split-time edit: date and time
    int DurationMinutes = 60;
    bool DurationFromEnd = false;
    int Percentage = 50;
    THLSplitPause Pause = hlspBoth;
    bool Account1 = false, Account2 = false; // "Verrechnen" of the parts
};

struct THLSplitResult {
    int Total = 0; // the source entry's net minutes
    TDateTime Start1 = 0, End1 = 0, Start2 = 0, End2 = 0;
    int Pause1 = 0, Pause2 = 0, Total1 = 0, Total2 = 0;
};

struct THLSplitStatus {
    bool DurationInvalid = false, SplitTimeInvalid = false, PercentageInvalid = false;
    bool Part1TimesInvalid = false, Part2TimesInvalid = false, Total1Invalid = false, Total2Invalid = false;
    bool AccountVisible = false, PauseGroupVisible = false;
    std::string EndHint; // the current time for a running entry ("hh:mm")
    bool OkEnabled = false;
};

// The split of the source at the inputs; now is the end of a running entry.
THLSplitResult HLCalcSplit(const THLSplitSource& source, const THLSplitInputs& in, TDateTime now);
THLSplitStatus HLSplitStatus(const THLSplitSource& source, const THLSplitInputs& in, const THLSplitResult& r,
                             TDateTime now, bool mayChangeAccountState);

class THLTimestampSplitPresenter {
public:
    explicit THLTimestampSplitPresenter(THLTimestampDialogEnv env = THLTimestampDialogEnv());
    THLTimestampDialogEnv Env;
    THLSplitSource Source;
    THLSplitInputs Inputs;
    THLSplitResult Result;
    std::string NewTimesNr; // the second part after saving

    // Reads the entry; false when it is not found.
    bool Load(const std::string& timesNr);
    // The own entry, or the right to change other users' entries.
    bool MaySplit() const;
    // The inputs from the user parameters of "frmTimestampSplit" and the entry (split time at the start, both
    // "Verrechnen" checked for state 0).
    void Show();
    // "rgmode", "edSplitHours.MinutesTotal", "edSplitPercentage.Value", "SplitPause".
    void WriteSettings() const;
    void CalcSplit();
    THLSplitStatus Status() const;
    // Whether the clock moved to another minute since the last CalcSplit of a running entry.
    bool ClockMoved() const;
    // Shortens the entry and inserts the second part in one transaction; false (nothing changed) on failure.
    bool Save();

private:
    std::string fLastMinute;
};

} // namespace hl
