#pragma once
// Code points of UTF-8 texts, for helpers that work character by character and must read any byte sequence.
#include <string>
#include <string_view>

namespace hl {

// Code points of a UTF-8 text. A byte that starts no valid sequence (also overlong forms and encoded
// surrogates) is taken as the code point of its own value, so Latin-1 bytes read as their characters.
std::u32string DecodeCodePoints(std::string_view text);
// UTF-8 of code points (values above U+10FFFF and surrogates are not expected).
void AppendCodePoint(std::string& out, char32_t cp);
std::string EncodeCodePoints(const std::u32string& codePoints);

} // namespace hl
