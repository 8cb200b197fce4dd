#pragma once
// Small text operations of qdString: filling and trimming, hexadecimal texts, path delimiters, zero-padded
// numbers, hours texts, delimited fields, case-insensitive replacing, wildcard matching, the first difference
// of two texts and the character scrambler of the stored print-dialog password.
//
// Several of these are twins of the general text helpers of qdFuncs (qdFuncsText.h) and serve both units:
// StringToHex, HexToString, RemoveTrailingBackslash, IntToStrPadded, CountDelimitedFields and PosFrom.
// FormatByteSize of this unit is the 64-bit operation of qdFuncsNumbers.h, which takes 32-bit counts as well.
//
// Text model: texts are UTF-8. Lengths, widths, padding, cutting and reported positions count characters
// (code points; see DecodeCodePoints in HLRunTime.h for bytes that are no valid UTF-8). PosFrom is the exception: its
// positions are byte offsets like those of Pos and Copy of the run-time library, so that the three can be
// combined. Separators and trimmed characters are single-byte (ASCII) characters.
//
// Path delimiter: the helpers named after the backslash work with the path delimiter of the platform, the
// slash on Linux; a backslash is still removed where a trailing delimiter is removed.
//
// Every operation may be called from any thread; none keeps state.
#include "core/HLFormatSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

// The path delimiter of the platform.
inline constexpr char PathDelim = '/';

// 1-based position of the first character position p (p <= length of a and of b) where a and b differ;
// -1 when there is none (also when one text is the beginning of the other).
int FirstDifferencePos(std::string_view a, std::string_view b);
// The first n characters of the text, then the fill text appended (atEnd) or put in front once for every
// character missing to n.
std::string PadToLength(std::string_view text, int n, std::string_view fill, bool atEnd);
// Every character as its code in at least two upper-case hexadecimal digits ("AB" gives "4142"; characters
// above 255 give three or more digits, which HexToString does not read back).
std::string StringToHex(std::string_view text);
// Every two hexadecimal digits become one character with that code (0..255); a last single digit becomes one
// character. Reading stops at the first pair that holds a character other than a hexadecimal digit.
std::string HexToString(std::string_view hex);
// Empty stays empty; otherwise trailing blanks and delimiters are removed and one delimiter appended.
std::string AddTrailingBackslashNonEmpty(std::string_view path);
// Trailing blanks, slashes and backslashes removed.
std::string RemoveTrailingBackslash(std::string_view path);
// Every trailing (leading) occurrence of c removed.
std::string TrimTrailingChar(std::string_view text, char c);
std::string TrimLeadingChar(std::string_view text, char c);
// Leading and trailing blanks removed (the blank character only).
std::string TrimBlanks(std::string_view text);
// Decimal digits with zeros after the sign so that the whole text has at least the width: 7/3 "007",
// -5/4 "-005", 1234/2 "1234".
std::string IntToStrPadded(std::int64_t value, int width);
// Only the digits 0..9, in order.
std::string DigitsOnly(std::string_view text);
// A count of minutes as hours: "1:30" for 90, "0:05" for 5 and "-0:30" for -30; asDecimal formats the hours
// with DecimalHoursMask (90 minutes with 2 decimals give "1,50" on German settings).
std::string MinutesToHoursText(int minutes, bool asDecimal, int minDecimals, int maxDecimals,
                               const TFormatSettings& fs = FormatSettings());
// "0." + minDecimals zeros (at most 9) + (maxDecimals - minDecimals) number signs (at most 9, at least 0).
std::string DecimalHoursMask(int minDecimals, int maxDecimals);
// 1-based byte position of the pattern in the text at or after start (0 or less counts as 1),
// case-sensitive; 0 when not found or when the pattern is empty.
int PosFrom(std::string_view pattern, std::string_view text, int start);
// Field `index` (1-based; 1 or less is the first) of a text whose fields end at the separator, CR, LF or NUL.
// The field is trimmed (Trim); when it then begins and ends with the same quote character (' or "), those two
// are removed. Separators inside quotes are not protected. Empty past the last field.
std::string GetTrimmedField(std::string_view text, int index, char separator);
std::string ExtractTrimmedField(int index, std::string_view text, char separator);
// 0 for an empty text, else 1 + the number of separator, CR, LF and NUL characters (quotes are not
// considered).
int CountDelimitedFields(std::string_view text, char separator);
// True when the text reads as a date-time in the program's format settings.
bool IsValidDateTime(std::string_view text);
// Every occurrence of the pattern replaced, compared without regard to case; the search goes on after each
// inserted replacement, so nothing inserted is replaced again. An empty pattern leaves the text.
std::string ReplaceTextAllNoCase(std::string_view text, std::string_view pattern, std::string_view replacement);
// True when the pattern matches the whole text: "*" matches any run of characters (also an empty one), "?" any
// one character, other characters themselves (case-sensitive).
bool WildcardMatch(std::string_view text, std::string_view pattern);
// WildcardMatch without regard to case; texts of any length.
bool MatchesWildcardText(std::string_view text, std::string_view pattern);

// --- scrambler of the stored print-dialog password ---------------------------------------------------
// Not encryption: it only keeps the stored value from being readable at a glance. The constants are part of
// the stored format and must never change. Callers take the key from the program's settings, whose default
// is PrintPasswordKeyDefault.
inline constexpr std::uint16_t PrintPasswordKeyDefault = 23117;
inline constexpr std::uint16_t TextScrambleConstant = 46531;
inline constexpr std::uint16_t TextScrambleMultiplier = 28445;
// For every character c (its low 8 bits) of the scrambled text: the clear character is c xor (high byte of the
// running key), then key := TextScrambleConstant - (key + c) * TextScrambleMultiplier (16-bit arithmetic).
// The text is the output of HexToString of the stored hexadecimal value; the result holds characters 0..255.
std::string UnscrambleText(std::string_view text, std::uint16_t key);
// The matching scrambler for writing: StringToHex(ScrambleText(password, key)) is the stored value. Only the
// low 8 bits of each character are kept, so passwords are limited to the characters 0..255.
std::string ScrambleText(std::string_view text, std::uint16_t key);

} // namespace hl
