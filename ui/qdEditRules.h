#pragma once
// The rules of the edits, combo boxes and the currency label without widgets: the required-field colouring,
// the upper-case first character, the jump to the next item by its first letter, the most-recently-used
// list, the list of print templates and the currency shown by a currency label.
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

enum TEditStyle { esUnderline, esCtl2D, esCtl3D };
enum TGlyphStyle {
    gsCustom,
    gsDefault,
    gsCheck,
    gsDate,
    gsDirectory,
    gsDropDown,
    gsEllipsis,
    gsFile,
    gsHelp,
    gsHome,
    gsMail,
    gsOpen,
    gsSave,
    gsSearch,
    gsTime
};
enum TKeySet { ksReturn, ksEscape };

inline constexpr int kRequiredColorDefault = 0x00FFFF; // yellow, red in the low byte

// The glyph resource of a glyph style ("DATEGLYPH"); empty for gsCustom, gsDefault and gsDropDown.
const char* HLGlyphResourceName(TGlyphStyle style);
// The colour of an edit after a change of its text or after leaving it: the required colour while it is
// required and empty, else the colour it had before it got the focus.
int HLEditRequiredColor(bool required, bool empty, int colorBeforeFocus, int requiredColor);
// The typed character upper-cased when the first character goes into an empty edit (ASCII and the German
// umlauts; UTF-8).
std::string HLFirstCharUpperCase(const std::string& text, const std::string& typed, bool firstCharUpperCase);

// The next item below `current` whose caption starts with the typed letter or digit in upper case; -1 when
// there is none.
int HLComboNextByFirstChar(const std::vector<std::string>& captions, int current, char typed);
// The index clamped to 0 .. count - 1 (-1 for an empty list).
int HLClampItemIndex(int index, int count);

// The maximum of a most-recently-used list: MaxItemCount, or the drop-down count when that is 0.
int HLMRUMaximum(int maxItemCount, int dropDownCount);
// Puts the text at the top unless it is already in the list, and cuts the list to the maximum; true when the
// list changed.
bool HLMRUSaveText(std::vector<std::string>& entries, const std::string& text, int maximum);
// The items of the list: the non-blank entries.
std::vector<std::string> HLMRUItems(const std::vector<std::string>& entries);

inline constexpr const char* kTemplateFilterDefault = "*INVOICE*;*RECHNUNG*";
inline constexpr const char* kTemplateSimple = "Einfach";
// The items of a template combo: "Einfach" first when asked, then every name that matches one of the filter's
// ";"-separated masks (every name for an empty filter).
std::vector<std::string> HLTemplateComboItems(const std::vector<std::string>& names, const std::string& filter,
                                              bool addItemSimple);
// The template name of a selection: the selected text (empty for "Einfach"), or the stored name without a
// selection.
std::string HLTemplateName(const std::string& selectedText, bool hasSelection, const std::string& storedName);

// The currency locale a new currency label starts with: -1 (the program's own currency format) when the
// user set an own currency text, else the configured locale when there is a configuration, else -1.
int HLCurrencyLabelLocale(bool userHasOwnCurrency, bool hasConfiguration, int configuredLocale);
// The symbol a currency label shows: the program's currency for a locale below 1, else the locale's symbol.
std::string HLCurrencyLabelText(int currencyLocale);

// A typed number in the form a field shows it: the decimal separator of the settings and, in the whole part, their
// thousands separator between groups of three digits ("1.200,50", also "1200,50"); an empty text reads as 0. False
// (value unchanged) for anything else, also for a misplaced separator ("1.20,5"), which would otherwise read as
// another number than the one meant.
bool HLReadNumberText(const std::string& text, double& value, const TFormatSettings& fs = FormatSettings());
// A typed date in the settings' short form (a missing year is this year's, a two-digit one in the 2000s); an empty
// text reads as no date (0). False (value unchanged) for a text that names no day of the calendar ("31.02.2024").
bool HLReadDateText(const std::string& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());
// A typed time of day: "hh:nn" (also "h:nn", "h:n", "hhnn", "hnn", "hh", "h", seconds after a second separator,
// "AM"/"PM" where the settings have them); an empty text reads as 0. False for an hour past 23 (24:00 only with
// allow24) and for minutes or seconds past 59: "25:70" is no time, never the nearest one.
bool HLReadTimeText(const std::string& text, TDateTime& value, bool allow24 = false,
                    const TFormatSettings& fs = FormatSettings());
// A typed duration in minutes in the forms the duration fields show and take: "1:30", "90" (minutes up to the
// borderline, hours above it: -1 always minutes, 0 always hours), decimal hours "1,5" (grouping as numbers have
// it), and numbers with their units ("30 min", "30 min.", "30 Minuten", "2 h", "2 Std.", "2 Stunden", "1 Tag",
// "2 Tage", "1 Woche", "1d 2h 30m"); a leading "-" for negative durations, a trailing "vorher" is dropped, an empty
// text reads as 0. False for anything else and for more minutes than a duration holds.
bool HLReadDurationText(const std::string& text, int borderline, std::int64_t& minutes,
                        const TFormatSettings& fs = FormatSettings());

// A number field: its bounds, the decimals the value holds (-1: any) and the unit it shows before or after the
// number ("%", "€", "Std."), which a typed text may carry or leave out.
struct THLNumberField {
    double Minimum = -1e15;
    double Maximum = 1e15;
    int Decimals = -1;
    std::string Prefix;
    std::string Suffix;
};
// A typed number of the field (HLReadNumberText after the field's unit); the answer to it, empty when it reads
// within the bounds and with no more decimals than the field holds. An empty text reads as 0 when 0 lies within
// the bounds.
std::string HLReadNumberField(const std::string& text, const THLNumberField& field, double& value,
                              const TFormatSettings& fs = FormatSettings());
// An amount in ten-thousandths: up to four decimals, within the range of an amount (no saturation).
inline constexpr double kAmountLimit = 900000000000000.0;
THLNumberField HLAmountField(double minimum = -kAmountLimit, double maximum = kAmountLimit);
// A percentage from -100 to 100 that may carry its "%".
THLNumberField HLPercentField();

// The answers to a typed text that does not read: "\"<text>\" ist keine gültige Zahl.", "\"<text>\" ist kein
// gültiges Datum.", "\"<text>\" ist keine gültige Uhrzeit." and "\"<text>\" ist keine gültige Dauer.".
std::string HLNotANumberMessage(const std::string& text);
std::string HLNotADateMessage(const std::string& text);
std::string HLNotATimeMessage(const std::string& text);
std::string HLNotADurationMessage(const std::string& text);

} // namespace hl
