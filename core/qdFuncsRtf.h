#pragma once
// Plain text of RTF notes and descriptions: a small reader of its own (not a full RTF parser) that keeps the
// text with its line breaks and tabs and drops formatting, font, colour and style tables, document
// information, pictures and hidden ("\*") destinations.
//
// The reader accepts any byte sequence: it works without recursion, every step consumes input, and
// truncated groups, escapes or control words simply end the text read so far.
//
// Every operation may be called from any thread.
#include <string>
#include <string_view>

namespace hl {

// The plain text (UTF-8) of an RTF text; any text that is not RTF (IsBalancedRtf) comes back unchanged.
//   - "\par", "\line" and a backslash before a line break give CR LF, "\row" CR LF, "\tab" and "\cell" a tab;
//   - "\'hh" is the byte hh of the Windows-1252 code page; "\uN" is the character N (negative N counts from
//     65536, surrogate pairs are joined) and the next "\ucN" characters (1 unless set) are skipped as its
//     replacement; "\lquote" "\rquote" "\ldblquote" "\rdblquote" "\endash" "\emdash" "\bullet" give their
//     characters; "\~" a blank, "\_" a dash, "\-" nothing; a backslash before any other character gives that
//     character;
//   - a blank right after a control word belongs to it and is dropped; "\binN" skips N raw bytes;
//   - other bytes are text: line breaks in the source are ignored; bytes from 128 on are UTF-8 when the whole
//     text is valid UTF-8, else Windows-1252.
// The result is the text of the first group.
std::string RtfToPlainText(std::string_view text);
// True when the text begins with "{\rtf" and its braces balance: walking the text, every "{" adds 1 and every
// "}" takes 1 from the depth, except an escaped brace (a backslash escapes the character after it, so "\\}"
// ends a group); the walk fails as soon as the depth drops below 0 and succeeds when it ends at 0.
bool IsBalancedRtf(std::string_view text);
// The value of a hexadecimal text (digits 0-9, A-F, a-f, at most 8 significant digits, taken as 32-bit two's
// complement like "$FFFFFFFF"). Raises EConvertError "'<text>' is not a valid integer value" for anything else.
int HexToInt(std::string_view text);
// Codes 1..255 unchanged; 1040..1103 (Cyrillic А..я) become code - 848, their byte in the Windows-1251 code
// page (192..255); every other code becomes 63 ("?").
int UnicodeToCodePageChar(int code);

} // namespace hl
