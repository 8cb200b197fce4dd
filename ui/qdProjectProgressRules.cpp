/*
 * Computes the target percentage of a project from its minutes and formats the texts, colour and
 * icon index for the check dialog. The functions are stateless; the duration texts come from the
 * shared helpers.
 */
#include "ui/qdProjectProgressRules.h"

#include "core/HLFuncsDurationTexts.h"

namespace hl {

int HLProgressTarget(int minutesNeeded, int minutesEstimated) {
    if (minutesEstimated <= 0) return 0;
    // Dividing as double keeps the fraction: 90 of 120 gives 75. Booking beyond the estimate gives
    // more than 100.
    return static_cast<int>(static_cast<double>(minutesNeeded) / minutesEstimated * 100);
}

std::string HLProgressTodayText(int minutes) {
    return HLMinutesToDurationText(minutes, true, true);
}

std::string HLProgressTotalText(int minutes, bool dropFullHours) {
    std::string time = HLMinutesToTimeString(minutes, false);
    if (dropFullHours)
        for (auto at = time.find(":00"); at != std::string::npos; at = time.find(":00")) time.erase(at, 3);
    std::string text = time + " h";
    if (minutes > 55) text += " (" + HLMinutesToDurationText(minutes, true, true) + ")";
    return text;
}

std::string HLProgressTargetText(int target) {
    return std::to_string(target) + "%";
}

int HLProgressTargetColor(int entered, int target) {
    // Reaching the target exactly already counts as green.
    return entered < target ? 0x0000FF : 0x008000;
}

int HLProgressIconIndex(int icon) {
    return icon > 10 ? icon : 0;
}

bool HLProgressNeedsWrite(int entered, const TqdProjectProgressData& data) {
    return entered != data.progress;
}

} // namespace hl
