#pragma once
// The value of a setting or a user parameter. A read is typed by its default: the kind of the default
// (integer, floating point, currency, date-time, Boolean, text) decides how the stored form is converted;
// a null default has no conversion and comes back unchanged, and writing a null value stores nothing.
#include "core/HLRunTime.h"
#include "core/HLVariant.h"

#include <string>

namespace hl {

using TypedSettingValue = Variant;

// Names of sections, keys and parameters compare without regard to letter case, of every letter.
inline bool SettingNamesEqual(const std::string& a, const std::string& b) {
    return SameText(a, b) || AnsiSameText(a, b);
}

// A name or value as stored on one line: line breaks become blanks, so that it cannot add lines.
inline std::string SettingOnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

} // namespace hl
