#pragma once
// URL encoding and decoding (RFC 3986 percent escapes).
#include <string>
#include <string_view>

namespace hl {

// Every byte but the unreserved characters (A-Z, a-z, 0-9, "-", ".", "_", "~") as %XX with upper-case digits.
std::string URLEncode(const std::string& text);
// Percent-encoding with upper-case hexadecimal digits: ASCII letters, digits and the characters of `keep` stay as
// they are; a blank becomes "+" when `spaceAsPlus` is set (HTML form values).
std::string HLPercentEncode(std::string_view text, std::string_view keep, bool spaceAsPlus);
// %XX decoded (a malformed escape stays as it is); with plusAsSpace "+" becomes a blank.
std::string HLURLDecode(std::string_view text, bool plusAsSpace);

} // namespace hl
