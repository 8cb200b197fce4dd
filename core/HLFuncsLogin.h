#pragma once
// Login names and connection texts: the character filter of login-name fields and the masking of passwords
// in database connection texts before they are logged or shown. Both are pure and thread-safe.
#include <string>
#include <string_view>

namespace hl {

// True when the character may be typed into a login-name field: letters and digits (Unicode), blank, "+",
// "-", ".", "/", "@", "\", "_", backspace and the editing keys Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X.
bool HLIsValidLoginnameChar(char32_t c);
// The UTF-8 text without the characters HLIsValidLoginnameChar rejects (also bytes that are no valid UTF-8).
// Quotes, commas and line breaks never remain.
std::string HLCleanLoginname(std::string_view text);
// Copy of a connection text in which the value of every password key ("Password=", "PWD=", any letter case,
// blanks allowed before "=") is replaced by one asterisk per character. A text with a line break is the
// line-based parameter text (one "Name=value" per line): a value there runs to the end of its line, ";", "=",
// quotes and blanks included. In a one-line ";"-separated connection string a value ends at ";" or the end of
// the text; a value that starts with "{", '"' or "'" ends at its closing character (doubled closing characters
// belong to the value), so separators inside it are masked as well.
std::string HLMaskPasswordInConnectionString(std::string_view connectionText);

} // namespace hl
