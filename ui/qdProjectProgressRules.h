#pragma once
// The rules of the project progress check without widgets: the target percentage from the booked and the
// estimated minutes, the texts of the time columns, the colour of the target and what OK stores.
#include <string>

namespace hl {

// What the dialog shows and edits of one project.
struct TqdProjectProgressData {
    std::string project_nr;
    std::string Projectname; // display name with client and numbers
    int progress = 0;        // percent
    int minutesneeded = 0;
    int minutesestimated = 0;
    int progressmode = 0; // 0 off, 1 when the time measurement stops, 2 at program end
    int MinutesNeededToday = 0;
    int ProjectTypeIconIndex = 0; // kept only above 10
};

// needed / estimated x 100 cut to a whole number; 0 without an estimate.
int HLProgressTarget(int minutesNeeded, int minutesEstimated);
// "Heute": the short duration text, days allowed.
std::string HLProgressTodayText(int minutes);
// "Insgesamt" / "Geschätzt": the time text and " h", above 55 minutes followed by " (duration)"; the estimate
// drops every ":00" of the time text.
std::string HLProgressTotalText(int minutes, bool dropFullHours);
// "75%".
std::string HLProgressTargetText(int target);
// Red below the target, else green (colour values, red in the low byte).
int HLProgressTargetColor(int entered, int target);
// The icon index of the project type: kept above 10, else 0.
int HLProgressIconIndex(int icon);
// OK stores the percentage and the query mode only when the percentage changed.
bool HLProgressNeedsWrite(int entered, const TqdProjectProgressData& data);

} // namespace hl
