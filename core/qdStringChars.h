#pragma once
// Shared internals of the text helpers of qdString and qdFuncs that count, pad, cut, match or compare
// characters. The code points themselves come from DecodeCodePoints / EncodeCodePoints (HLRunTime.h).
#include <string>
#include <string_view>

namespace hl::textcp {

// Upper case of one code point after the simple (one to one) case mapping.
char32_t Upper(char32_t cp);
std::u32string UpperAll(std::u32string_view codePoints);

// Match of "*" (any run) and "?" (any one code point), without backtracking (O(text * pattern) at worst).
// With maskRests, a "*" or "*.*" that ends the pattern matches whatever is left, as file masks do.
bool MatchWildcards(std::u32string_view text, std::u32string_view pattern, bool maskRests);

// The end of a delimited field: the separator, a line break or a NUL.
inline bool IsFieldEnd(char c, char separator) {
    return c == separator || c == '\r' || c == '\n' || c == '\0';
}

} // namespace hl::textcp
