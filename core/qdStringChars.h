#pragma once
// Code points of UTF-8 texts for the text helpers of qdString and qdFuncs that count, pad, cut or compare
// characters. Any byte sequence can be read: a byte that starts no valid UTF-8 sequence (also overlong
// forms and encoded surrogates) is taken as the code point of its own value, so stray Latin-1 bytes read as
// their characters and nothing is ever lost.
#include <string>
#include <string_view>

namespace hl::textcp {

std::u32string Decode(std::string_view text);
// Surrogates and values above U+10FFFF are written as U+FFFD.
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view codePoints);
// Upper case of one code point after the simple (one to one) case mapping.
char32_t Upper(char32_t cp);
std::u32string UpperAll(std::u32string_view codePoints);

} // namespace hl::textcp
