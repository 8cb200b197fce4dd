#pragma once
// Record identifiers: GUID texts of 38 characters, "{" + 32 upper-case hexadecimal digits in groups of 8, 4,
// 4, 4 and 12 separated by dashes + "}". Every record key is made by CreateGUIDString.
//
// Which check to use: IsValidGUID keeps its long-standing answers (it accepts a trailing ";..." part and, with
// the expand flag, the short forms), so a text that passed it is not necessarily a GUID as a whole. Where
// outside input (REST paths and bodies, imported files) becomes a record key, test it with HLIsStrictGUID,
// which accepts exactly one GUID in the braced 38-character form and nothing else. Identifiers are always
// bound as SQL parameters, never pasted into SQL text.
//
// Every operation may be called from any thread.
#include <string>
#include <string_view>

namespace hl {

// A new random GUID (version 4) in the 38-character form with upper-case digits.
std::string CreateGUIDString();
// False for an empty text; otherwise only the part before the first semicolon is tested, first passed through
// ExpandGUID when `expand` is set: true when it is exactly the braced 38-character form with hexadecimal
// digits of either case.
bool IsValidGUID(std::string_view text, bool expand = false);
// True when the whole text is exactly one GUID in the braced 38-character form with hexadecimal digits (either
// case): no blanks, no further text, no short form. The check for outside input that becomes a record key.
bool HLIsStrictGUID(std::string_view text);
// A text of 38 or more characters unchanged; 32 characters get dashes after the 8th, 12th, 16th and 20th
// character; 36 characters (also just dashed) get braces around them; other lengths unchanged.
std::string ExpandGUID(std::string_view text);
// StripGUIDBraces with dashes: the 32 hexadecimal digits of a GUID.
std::string CompressGUID(std::string_view text);
// Every brace removed, and every dash with `dashes`.
std::string StripGUIDBraces(std::string_view text, bool dashes);
// "{00000000-0000-0000-0000-000000000000}" with every zero digit replaced by the decimal text of `digit`
// when it is above 0: 1 gives the empty identifier of the system ("{11111111-...}"), 0 the all-zero
// identifier that no record carries.
std::string GetSpecialGUID(int digit);
// The all-zero identifier, GetSpecialGUID(0).
inline constexpr std::string_view HLAllZeroGuid = "{00000000-0000-0000-0000-000000000000}";

} // namespace hl
