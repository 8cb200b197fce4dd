#pragma once
// The rules of the duration combo box without widgets: the text shown for a number of minutes, the preset
// lists of the drop-down, and the borderline handed to the duration parser.
#include <string>
#include <vector>

namespace hl {

enum TqdHLEditDurationDisplaymode {
    hlddmTime,
    hlddmTextualShort,
    hlddmTextualLong,
    hlddmTextualMinutes,
    hlddmTextualHours
};
enum TqdHLEditDurationEntrymode { hldemHours, hldemMinutes, hldemUseBorderline };
enum TqdHLEditDurationListmode { hldlmPause, hldlmLeadTime, hldlmRemindAgain, hldlmEstimated, hldlmEstimatedLong };
enum TqdHLEditDurationShowTimeMode { hlstmNone, hlstmAddToTime, hlstmSubFromTime };

// How a duration combo shows its minutes.
struct TqdDurationFormat {
    int MinutesMaximum = 0; // 0 or less: no upper bound
    int MinutesMinimum = 0; // 0 or less: no lower bound
    TqdHLEditDurationDisplaymode Displaymode = hlddmTextualLong;
    bool ShowEmptyStringWhenZero = true;
    TqdHLEditDurationListmode Listmode = hldlmPause;
    // The minutes and hours modes without their unit ("45", "1,50"), for a field with the unit's label beside it.
    bool ShowUnit = true;
};

inline constexpr const char* kDurationLeadTimeSuffix = "vorher";

// 0 for hours, -1 for minutes, the entry borderline for hldemUseBorderline.
int HLDurationBorderline(TqdHLEditDurationEntrymode mode, int entryBorderline);
// The minutes clamped into the positive bounds.
int HLDurationClamp(int minutes, const TqdDurationFormat& format);
// The text shown for the minutes: clamped, empty for 0 with ShowEmptyStringWhenZero, else by the display mode;
// lead times end in " vorher".
std::string HLDurationText(int minutes, const TqdDurationFormat& format);
// The minutes of a typed or shown text (a trailing " vorher" is dropped); unreadable parts count as 0.
int HLDurationTextMinutes(const std::string& text, int borderline);
// Text -> minutes -> text: what the combo shows after leaving it, after Enter and after a pick.
std::string HLDurationReformat(const std::string& text, int borderline, const TqdDurationFormat& format);
// Decimal hours to whole minutes, halves to the even neighbour.
int HLDurationDecimalToMinutes(double hours);

// The preset entries of a list mode in minutes.
const std::vector<int>& HLDurationPresetMinutes(TqdHLEditDurationListmode mode);
// The drop-down lines: 0 first (without the bound test) where the mode has it, the others only within the
// positive bounds, each shown by HLDurationText.
std::vector<std::string> HLDurationPresetTexts(const TqdDurationFormat& format);
// Visible lines of the drop-down: the entries, at least 8.
int HLDurationDropDownCount(int entries);

} // namespace hl
