#pragma once
// The rules of the edits, combo boxes and the currency label without widgets: the required-field colouring,
// the upper-case first character, the jump to the next item by its first letter, the most-recently-used
// list, the list of print templates and the currency shown by a currency label. The readers of typed values
// are those of core/HLFuncsTypedTexts.h, shared with the headless lists.
#include "core/HLFuncsTypedTexts.h"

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

} // namespace hl
