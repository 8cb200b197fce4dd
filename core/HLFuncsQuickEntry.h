#pragma once
// Quick entry: one line of German text ("Angebot schicken morgen um 14:30", "Bericht in 3 Tagen") read for a
// date, a clock time, a count ("3x"), a percentage or a number of days. Every operation can cut the words it
// recognised out of the text (every match of the pattern that gave the value), so that the rest becomes the
// subject. Matching ignores letter case; "today" comes from hl::Clock, conversions follow the format settings.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

// A date ("24.12.", "24.12.2026", "Übermorgen", "Morgen", "Gestern", "Heute", a weekday name, "in 3 Tagen",
// "in 2 Wochen") or 0. A matched date that does not exist raises EConvertError (the text is cut first).
TDateTime HLParseQuickEntryDate(std::string& text, bool cut);
// A clock time after "um" ("um 9.15", "14:30", "9 Uhr") or 0.
TDateTime HLParseQuickEntryTimeAt(std::string& text, bool cut);
// A clock time after "von" ("von 8:00", "8 Uhr") or 0.
TDateTime HLParseQuickEntryTimeFrom(std::string& text, bool cut);
// Date plus time: the time alone lies today; the text is trimmed afterwards.
TDateTime HLParseQuickEntryDateTime(std::string& text, bool cut);
// The number directly before an "x" ("3x") or 0.
int HLParseQuickEntryCount(std::string& text, bool cut);
// The number before a "%" (a decimal comma allowed) or 0.
double HLParseQuickEntryPercent(std::string& text, bool cut);
// The number of the n-th "<number> Tag/Tage/Tagen" (the first for n below 2) or 0.
int HLParseQuickEntryDays(std::string& text, bool cut, int n = 1);

} // namespace hl
