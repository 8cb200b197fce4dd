#pragma once
// The shared text helpers of qdFuncs: delimited fields, wildcard masks, trimming and padding, path
// delimiters, hexadecimal texts, safe file names and word wrapping. (Record identifiers: qdFuncsGUID.h.)
//
// StringToHex, HexToString, RemoveTrailingBackslash, IntToStrPadded, CountDelimitedFields and PosFrom are
// declared in qdStringHelpers.h, one implementation for both units; this header includes it.
//
// Text model: texts are UTF-8. Lengths, widths, padding, cutting, reversing and reported positions count
// characters (code points) - except PosFrom, whose positions are byte offsets like those of Pos and Copy of
// the run-time library. Comparisons without regard to case use the Unicode upper-case mapping of each
// character. Separator characters are single-byte (ASCII) characters.
//
// Path delimiter: the helpers named after the backslash work with the platform's path delimiter (PathDelim,
// the slash on Linux); trailing slashes and backslashes alike are removed before one delimiter is added.
//
// Every operation may be called from any thread; none keeps state (RandomDigits draws from a generator of the
// calling thread).
#include "core/HLFormatSettings.h"
#include "core/qdStringHelpers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// --- delimited fields -----------------------------------------------------------------------------
// A field ends at the separator, CR, LF or NUL. A field that begins with the quote character is quoted: up to
// the next quote character field ends do not count. Field n (from 1; less than 1 is the first) is collected up
// to the next field end outside quotes; when it then begins and ends with the quote character, both are
// removed. Blanks are kept, doubled quotes mean nothing special, a field past the last one is empty.
std::string ExtractDelimitedField(int fieldNumber, std::string_view text, char separator, char quote);
// ExtractDelimitedField with the double quote.
std::string GetDelimitedField(std::string_view text, int fieldNumber, char separator);
// The field as a decimal integer (StrToIntDef), 0 when it is none.
int GetDelimitedFieldInt(std::string_view text, int fieldNumber, char separator);
// 0 for an empty text, else 1 + the number of occurrences of c.
int CountFieldsByChar(std::string_view text, char c);
// Returns the part before the first occurrence of the separator text and removes it from the text together
// with the first character of the separator; without an occurrence (or with an empty separator) the whole
// text is returned and the text becomes empty. A returned part that begins and ends with a double quote, or
// else with a single quote, loses that pair.
std::string SplitFirstItem(std::string& text, std::string_view separator);
// Like SplitFirstItem, but the whole separator text is removed and no quotes are stripped.
std::string SplitAtText(std::string& text, std::string_view separator);

// --- wildcard masks -------------------------------------------------------------------------------
// Without regard to case, from the left: a mask rest of "*" or "*.*" matches any rest of the name (also an
// empty one); "*" matches any run of characters, "?" any one character, every other character itself. Names
// and masks of any length.
bool MatchesWildcard(std::string_view name, std::string_view mask);
// Masks separated by semicolons (fields as GetDelimitedField, each trimmed); true at the first mask that the
// trimmed name matches.
bool MatchesAnyWildcard(std::string_view name, std::string_view masks);

// --- trimming, padding and small conversions -------------------------------------------------------
// Trailing blanks, slashes and backslashes removed, then one PathDelim appended ("" gives "/").
std::string AddTrailingBackslash(std::string_view path);
// Turns a path into the platform's form: every delimiter of the other kind becomes PathDelim (on Linux every
// backslash becomes a slash).
std::string SlashesToBackslashes(std::string_view path);
std::string TrimTrailingLineBreaks(std::string_view text); // trailing CR, LF and blanks
std::string TrimTrailingBlanks(std::string_view text);
// Trailing blanks and trailing occurrences of c, in any mix, removed.
std::string TrimTrailingSeparator(std::string_view text, char c);
// Leading blanks removed, then leading occurrences of c (blanks after those stay).
std::string TrimLeadingSeparator(std::string_view text, char c);
// Appends c unless the text ends with it (an empty text becomes c).
std::string EnsureTrailingChar(std::string_view text, char c);
// The fill text put in front (width - length) times; nothing when the text is long enough.
std::string PadLeft(std::string_view text, int width, std::string_view fill);
std::string ReverseString(std::string_view text);
// The text up to the first CR or LF.
std::string GetFirstLine(std::string_view text);
std::string RemoveBlanks(std::string_view text);
// Removes from the text every character that occurs in `chars`.
std::string RemoveChars(std::string_view chars, std::string_view text);
// Removes every span from a "<" to the next ">" after it; a "<" without a ">" after it and the rest of the
// text are kept.
std::string RemoveTags(std::string_view text);
// A text longer than n characters becomes its first n - 3 characters + "...".
std::string TruncateText(std::string_view text, int n);
// A text longer than n characters becomes its first n div 2 - 3 characters + "..." + its last n div 2.
std::string TruncateTextMiddle(std::string_view text, int n);
// Delimiters become PathDelim; when the path is longer than n characters, the result is the first
// n - (length of the file name) - 4 characters of the folder, "..." + PathDelim and the file name.
std::string ShortenPath(std::string_view path, int n);
// Doubles every ampersand for captions: every "&" becomes "|", then every "|" becomes "&&".
std::string EscapeAmpersands(std::string_view text);
// Only digits and the date separator of fs.
std::string FilterDateChars(std::string_view text, const TFormatSettings& fs = FormatSettings());
// Only digits, the minus sign and the decimal separator of fs.
std::string FilterNumberChars(std::string_view text, const TFormatSettings& fs = FormatSettings());
// Every "+" directly followed by "0" loses that zero; with `zeros` every "+" then becomes "00", without it two
// leading zeros become "+"; then only "+" and digits remain.
std::string NormalizePhoneNumber(std::string_view number, bool zeros);
bool ContainsAtSign(std::string_view text);
// n digits 1..9 from a pseudo-random generator (not for secrets).
std::string RandomDigits(int n);
void AppendToStringArray(std::vector<std::string>& array, std::string_view text);
// Sets size bytes to 0 (also where the buffer is not read again) and returns the buffer.
void* ZeroBuffer(void* buffer, std::size_t size);

// --- replacing and file names ---------------------------------------------------------------------
// Every occurrence of the find text replaced, compared without regard to case; the search goes on after each
// inserted replacement, so nothing inserted is searched again. An empty find text changes nothing.
std::string ReplaceTextAll(std::string_view text, std::string_view find, std::string_view replacement);
// Case-sensitive, non-overlapping, from left to right; an empty find text changes nothing.
std::string ReplaceAllCaseSensitive(std::string_view text, std::string_view find, std::string_view replacement);
// Every  " * / : < > ? \ |  (and with `dots` every ".") becomes "_", then "__" becomes "_", twice. With
// `keepPath` only the part after the last PathDelim is cleaned and the folder is put back in front.
std::string MakeValidFileName(std::string_view text, bool keepPath, bool dots);
// Position of the first of  : / * \ ? " < > |  (tested in this order) that occurs; when none occurs, 1 for a
// text beginning with a dot, else 0.
int InvalidFileNameCharPos(std::string_view text);
// The first of  : / \ * ? " < > |  (tested in this order) that occurs, as text; when none occurs and the text
// begins with a dot "\".\" an erster Stelle"; else empty.
std::string InvalidFileNameCharText(std::string_view text);
// Lines joined by CR LF, each preceded by the prefix; a line gets `indent` blanks in front and holds the width
// minus indent characters, except the first one without `indentFirst`, which gets no blanks and the full
// width. A line of width w ends at a CR before position w (the CR and an LF after it are dropped), else
// before the last blank at or before position w (that blank is dropped), else after w - 1 characters; the
// rest of the text, when it has at most w characters and no CR, is the last line. Widths below 2 count as 2.
std::string WordWrapText(std::string_view text, int width, int indent, std::string_view prefix, bool indentFirst);

} // namespace hl
