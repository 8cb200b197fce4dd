#pragma once
// The pieces of JSON text that replies are written from, byte for byte the same on every run.
#include <string>
#include <string_view>

namespace hl {

// The JSON string literal of the UTF-8 text with every character below 32, DEL and every character above 127
// written as \uXXXX (surrogate pairs above U+FFFF); a byte that starts no well-formed UTF-8 sequence is U+FFFD.
std::string HLJSONQuote(std::string_view text);
// The same literal appended to out.
void HLJSONQuoteTo(std::string& out, std::string_view text);
// The JSON number of a double (shortest form that reads back the same; non-finite values as 0).
std::string HLJSONNumber(double value);
// The same number appended to out.
void HLJSONNumberTo(std::string& out, double value);

} // namespace hl
