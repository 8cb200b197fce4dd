/*
 * Decides what edits and combo boxes show from plain texts, indices, colours and flags, with no
 * widget involved. No function keeps state between calls; HLMRUSaveText alone changes an argument,
 * the caller's list. HLMRUMaximum supplies the limit for that list and HLMRUItems turns it into
 * the visible items. In the same way HLCurrencyLabelLocale yields the number that
 * HLCurrencyLabelText turns into a symbol, with -1 standing for the program's own currency.
 */
#include "ui/qdEditRules.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"

#include <algorithm>
#include <cctype>

namespace hl {

const char* HLGlyphResourceName(TGlyphStyle style) {
    switch (style) {
    case gsCheck:
        return "CHECKGLYPH";
    case gsDate:
        return "DATEGLYPH";
    case gsDirectory:
        return "DIRECTORYGLYPH";
    case gsEllipsis:
        return "ELLIPSISGLYPH";
    case gsFile:
        return "FILEGLYPH";
    case gsHelp:
        return "HELPGLYPH";
    case gsHome:
        return "HOMEGLYPH";
    case gsMail:
        return "MAILGLYPH";
    case gsOpen:
        return "OPENGLYPH";
    case gsSave:
        return "SAVEGLYPH";
    case gsSearch:
        return "SEARCHGLYPH";
    case gsTime:
        return "TIMEGLYPH";
    default:
        return "";
    }
}

int HLEditRequiredColor(bool required, bool empty, int colorBeforeFocus, int requiredColor) {
    return required && empty ? requiredColor : colorBeforeFocus;
}

std::string HLFirstCharUpperCase(const std::string& text, const std::string& typed, bool firstCharUpperCase) {
    if (!firstCharUpperCase || !text.empty() || typed.empty()) return typed;
    // In UTF-8 a single byte is an ASCII character; an umlaut takes two bytes and is compared as a
    // whole string below. The cast to unsigned char is needed because std::toupper is undefined
    // for negative values other than EOF.
    if (typed.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0]))));
    static const char* const umlauts[][2] = {{"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"}};
    for (const auto& pair : umlauts)
        if (typed == pair[0]) return pair[1];
    return typed;
}

int HLComboNextByFirstChar(const std::vector<std::string>& captions, int current, char typed) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    // A current index of -1 starts at item 0. The search ends at the last item without wrapping
    // round, and a caption that begins in lower case does not match.
    for (int i = std::max(current + 1, 0); i < static_cast<int>(captions.size()); ++i) {
        const std::string& caption = captions[static_cast<std::size_t>(i)];
        if (!caption.empty() && caption[0] == upper) return i;
    }
    return -1;
}

int HLClampItemIndex(int index, int count) {
    // Must come before the clamp: std::clamp needs an upper bound not below the lower one, and
    // count 0 would make it -1.
    if (count <= 0) return -1;
    return std::clamp(index, 0, count - 1);
}

int HLMRUMaximum(int maxItemCount, int dropDownCount) {
    return maxItemCount != 0 ? maxItemCount : dropDownCount;
}

bool HLMRUSaveText(std::vector<std::string>& entries, const std::string& text, int maximum) {
    // A text already listed keeps its place instead of moving to the top. With maximum 3, saving d
    // into a, b, c gives d, a, b; a negative maximum leaves the list uncut.
    if (std::find(entries.begin(), entries.end(), text) != entries.end()) return false;
    entries.insert(entries.begin(), text);
    if (maximum >= 0 && static_cast<int>(entries.size()) > maximum) entries.resize(static_cast<std::size_t>(maximum));
    return true;
}

std::vector<std::string> HLMRUItems(const std::vector<std::string>& entries) {
    std::vector<std::string> items;
    // Only spaces count as blank. Skipped entries shift the positions: from "a", " ", "b" the item
    // "b" has index 1, not 2.
    for (const std::string& e : entries)
        if (e.find_first_not_of(' ') != std::string::npos) items.push_back(e);
    return items;
}

std::vector<std::string> HLTemplateComboItems(const std::vector<std::string>& names, const std::string& filter,
                                              bool addItemSimple) {
    std::vector<std::string> items;
    if (addItemSimple) items.push_back(kTemplateSimple);
    for (const std::string& name : names)
        if (filter.empty() || MatchesAnyWildcard(name, filter)) items.push_back(name);
    return items;
}

std::string HLTemplateName(const std::string& selectedText, bool hasSelection, const std::string& storedName) {
    if (!hasSelection) return storedName;
    return selectedText == kTemplateSimple ? std::string() : selectedText;
}

int HLCurrencyLabelLocale(bool userHasOwnCurrency, bool hasConfiguration, int configuredLocale) {
    if (userHasOwnCurrency) return -1;
    return hasConfiguration ? configuredLocale : -1;
}

std::string HLCurrencyLabelText(int currencyLocale) {
    if (currencyLocale < 1) return FormatSettings().CurrencyString;
    return GetCurrencySymbol(currencyLocale);
}

} // namespace hl
