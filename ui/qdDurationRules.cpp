/*
 * Converts between minutes and the duration texts of an edit and supplies the preset entries of
 * its list. Text is reduced to whole minutes, limited by the TqdDurationFormat and written out
 * again in its display mode, so HLDurationText decides how every duration here looks, presets
 * included.
 */
#include "ui/qdDurationRules.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"

#include <algorithm>
#include <cmath>

namespace hl {

int HLDurationBorderline(TqdHLEditDurationEntrymode mode, int entryBorderline) {
    switch (mode) {
    case hldemHours:
        return 0;
    case hldemMinutes:
        return -1;
    case hldemUseBorderline:
        return entryBorderline;
    }
    return 0;
}

// A limit of 0 or less is not applied. With a maximum of 480, 500 becomes 480.
int HLDurationClamp(int minutes, const TqdDurationFormat& format) {
    if (format.MinutesMaximum > 0 && minutes > format.MinutesMaximum) return format.MinutesMaximum;
    if (format.MinutesMinimum > 0 && minutes < format.MinutesMinimum) return format.MinutesMinimum;
    return minutes;
}

std::string HLDurationText(int minutes, const TqdDurationFormat& format) {
    // The limits come before the zero test: with a minimum of 15, 0 is shown as 15 and not as an
    // empty text.
    const int m = HLDurationClamp(minutes, format);
    if (m == 0 && format.ShowEmptyStringWhenZero) return "";
    std::string text;
    switch (format.Displaymode) {
    case hlddmTime:
        text = HLMinutesToTimeString(m, false);
        break;
    case hlddmTextualShort:
        text = HLMinutesToDurationText(m, true, false);
        break;
    case hlddmTextualLong:
        text = HLMinutesToDurationText(m, false, false);
        break;
    case hlddmTextualMinutes:
        text = format.ShowUnit ? HLMinutesToMinutesText(m, true) : std::to_string(m);
        break;
    case hlddmTextualHours:
        // Dividing by 60.0 keeps the fraction, so 90 minutes are one and a half hours and not 1.
        text = format.ShowUnit ? HLMinutesToHoursText(m, true) : FormatFloat("0.00", m / 60.0);
        break;
    }
    if (format.Listmode == hldlmLeadTime) text += std::string(" ") + kDurationLeadTimeSuffix;
    return text;
}

int HLDurationTextMinutes(const std::string& text, int borderline) {
    std::string t = text;
    const std::string suffix = std::string(" ") + kDurationLeadTimeSuffix;
    // The size is compared first because the unsigned subtraction would wrap for a shorter text.
    // HLDurationText adds this suffix for lead times, and it has to go before the rest is parsed.
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t.erase(t.size() - suffix.size());
    return DurationTextToMinutes(t, borderline);
}

std::string HLDurationReformat(const std::string& text, int borderline, const TqdDurationFormat& format) {
    return HLDurationText(HLDurationTextMinutes(text, borderline), format);
}

int HLDurationDecimalToMinutes(double hours) {
    // Rounds to the nearest minute, with halves going to the even one in the default rounding
    // mode: 0.375 hours are 22.5 minutes and give 22.
    return static_cast<int>(std::nearbyint(hours * 60.0));
}

const std::vector<int>& HLDurationPresetMinutes(TqdHLEditDurationListmode mode) {
    // The lists are built once and returned by reference, so the reference stays valid after the
    // call.
    static const std::vector<int> pause = {0, 5, 10, 15, 30, 45, 60, 120, 180, 240, 360, 480};
    static const std::vector<int> leadTime = {0, 5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};
    static const std::vector<int> remindAgain = {5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};
    static const std::vector<int> estimated = {5, 15, 30, 45, 60, 120, 180, 240, 360, 480};
    static const std::vector<int> estimatedLong = {480, 1440, 2400, 4800, 9600, 19200, 38400};
    switch (mode) {
    case hldlmPause:
        return pause;
    case hldlmLeadTime:
        return leadTime;
    case hldlmRemindAgain:
        return remindAgain;
    case hldlmEstimated:
        return estimated;
    case hldlmEstimatedLong:
        return estimatedLong;
    }
    return pause;
}

std::vector<std::string> HLDurationPresetTexts(const TqdDurationFormat& format) {
    std::vector<std::string> lines;
    const bool withZero = format.Listmode == hldlmPause || format.Listmode == hldlmLeadTime;
    for (int m : HLDurationPresetMinutes(format.Listmode)) {
        if (withZero && m == 0) {
            lines.push_back(HLDurationText(0, format));
            continue;
        }
        // Values outside the limits are left out, since HLDurationText would show each of them as
        // the limit itself. A pause list with a maximum of 60 ends at 60 instead of repeating it
        // for 120 and above.
        if (format.MinutesMaximum > 0 && m > format.MinutesMaximum) continue;
        if (format.MinutesMinimum > 0 && m < format.MinutesMinimum) continue;
        lines.push_back(HLDurationText(m, format));
    }
    return lines;
}

// Eight is the least, not the most: 7 entries give 8 and 12 give 12.
int HLDurationDropDownCount(int entries) {
    return std::max(entries, 8);
}

} // namespace hl
