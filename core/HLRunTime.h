#pragma once
// Number and text conversions in the run-time library's manner, after TFormatSettings.
// (Date-time texts are in HLDateTime.h.) Texts are UTF-8; "characters" of the positional helpers are bytes
// unless a name says otherwise.
#include "core/HLCurrency.h"
#include "core/HLFormatSettings.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hl {

// --- hexadecimal digits --------------------------------------------------------------------------
// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);
// The digit of the lowest four bits of value.
char HexDigitChar(unsigned value, bool lowerCase = false);
// Two digits a byte, the high half first.
std::string BytesToHex(std::string_view bytes, bool lowerCase = false);

// --- integers ------------------------------------------------------------------------------------
std::string IntToStr(std::int64_t value);
// Appends a number >= 0 in decimal with at least `digits` digits (leading zeros); no text is built for it.
void AppendZeroPadded(std::string& out, int number, int digits);
// Hexadecimal, upper case, at least `digits` digits.
std::string IntToHex(std::uint64_t value, int digits);
// Decimal, surrounding blanks allowed, optional sign; "$" or "0x" prefix reads hexadecimal.
bool TryStrToInt(std::string_view text, int& result);
bool TryStrToInt64(std::string_view text, std::int64_t& result);
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback);

// --- floating point ------------------------------------------------------------------------------
// Shortest general form with up to 15 significant digits, the decimal separator of fs, exponent form
// ("1,5E20") outside 1E-5 .. 1E15.
std::string FloatToStr(double value, const TFormatSettings& fs = FormatSettings());
// Format strings "0", "0.00", "#,##0.00", "#.##", "0.0##", with ";" sections for negative and zero,
// quoted literals and "E+00" exponents. Rounds halves away from zero.
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs = FormatSettings());
// Fixed-point text with `decimals` decimals; `thousands` adds the thousands separator.
std::string FloatToStrF(double value, int decimals, bool thousands, const TFormatSettings& fs = FormatSettings());
// Reads a number with the decimal separator of fs (thousands separators are not allowed), optional sign and
// exponent, surrounding blanks allowed.
bool TryStrToFloat(std::string_view text, double& result, const TFormatSettings& fs = FormatSettings());
// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text, const TFormatSettings& fs = FormatSettings());
double StrToFloatDef(std::string_view text, double fallback, const TFormatSettings& fs = FormatSettings());

// --- currency ------------------------------------------------------------------------------------
// Plain number text of up to four decimals without trailing zeros ("12,5").
std::string CurrToStr(Currency value, const TFormatSettings& fs = FormatSettings());
// With thousands separators, fs.CurrencyDecimals decimals and the currency string after CurrencyFormat and
// NegCurrFormat ("1.234,50 €").
std::string CurrToStrMoney(Currency value, const TFormatSettings& fs = FormatSettings());
bool TryStrToCurr(std::string_view text, Currency& result, const TFormatSettings& fs = FormatSettings());
Currency StrToCurr(std::string_view text, const TFormatSettings& fs = FormatSettings());

// --- Booleans ------------------------------------------------------------------------------------
// "True"/"False"; with useBoolStrs false "-1"/"0".
std::string BoolToStr(bool value, bool useBoolStrs = true);
// Accepts "True"/"False" in any letter case and numbers (0 false, any other true).
bool TryStrToBool(std::string_view text, bool& result);

// --- text basics ---------------------------------------------------------------------------------
std::string Trim(std::string_view text); // blanks and control characters at both ends
std::string_view TrimView(std::string_view text);
// The text without the given characters at both ends.
std::string_view TrimCharsView(std::string_view text, std::string_view chars);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string UpperCase(std::string_view text); // ASCII letters only
std::string LowerCase(std::string_view text);
std::string AnsiUpperCase(std::string_view text); // every letter (UTF-8, full case mapping)
std::string AnsiLowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b); // ASCII case-insensitive
// ASCII case-insensitive: text holds word at byte offset `at`.
bool SameTextAt(std::string_view text, std::size_t at, std::string_view word);
bool AnsiSameText(std::string_view a, std::string_view b); // case-insensitive for every letter
int CompareText(std::string_view a, std::string_view b);   // ASCII case-insensitive, <0, 0, >0
bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);
bool ContainsText(std::string_view text, std::string_view part);
// 1-based position of part in text, 0 when absent (from a 1-based start offset).
int Pos(std::string_view part, std::string_view text, int offset = 1);
// 1-based copy of up to count bytes from index; out-of-range parts are clipped.
std::string Copy(std::string_view text, int index, int count);
std::string StringReplaceAll(std::string_view text, std::string_view from, std::string_view to,
                             bool ignoreCase = false);
// The run-time library's Format: %s %d %u %x %f %g %e %n %m %% with index, width and precision
// ("%-10s", "%.2f", "%5d", "%0:s"). Raises EConvertError "Format '<format>' invalid or incompatible with
// argument" when an argument does not fit its directive.
class FormatArg {
public:
    FormatArg(int v) : fKind(Int), fInt(v) {}
    FormatArg(long v) : fKind(Int), fInt(v) {}
    FormatArg(long long v) : fKind(Int), fInt(v) {}
    FormatArg(unsigned v) : fKind(Int), fInt(v) {}
    FormatArg(unsigned long v) : fKind(Int), fInt(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : fKind(Float), fFloat(v) {}
    FormatArg(Currency v) : fKind(Float), fFloat(v.ToDouble()) {}
    FormatArg(const char* v) : fKind(Text), fText(v ? v : "") {}
    FormatArg(std::string_view v) : fKind(Text), fText(v) {}
    FormatArg(const std::string& v) : fKind(Text), fText(v) {}
    enum Kind { Int, Float, Text };
    Kind kind() const { return fKind; }
    std::int64_t asInt() const { return fInt; }
    double asFloat() const { return fFloat; }
    std::string_view asText() const { return fText; }

private:
    Kind fKind;
    std::int64_t fInt = 0;
    double fFloat = 0;
    std::string_view fText;
};
std::string FormatV(std::string_view format, std::initializer_list<FormatArg> args,
                    const TFormatSettings& fs = FormatSettings());
// The same with arguments collected at run time (the report expressions' format function).
std::string FormatV(std::string_view format, const FormatArg* argv, std::size_t argc,
                    const TFormatSettings& fs = FormatSettings());
template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    return FormatV(format, {FormatArg(args)...});
}

// --- UTF-8 ---------------------------------------------------------------------------------------
// Number of code points; a byte that starts no valid sequence counts as one.
int Utf8Length(std::string_view text);
// Code-point based copy (1-based index, count code points).
std::string Utf8Copy(std::string_view text, int index, int count);
bool IsValidUtf8(std::string_view text);
// Latin-1 (Windows-1252 for 0x80..0x9F) to UTF-8 and back ("?" for what Latin-1 cannot hold).
std::string Latin1ToUtf8(std::string_view text);
std::string Utf8ToLatin1(std::string_view text);
// Length in bytes (1 to 4) of the well-formed sequence that starts at text[at], with its code point in cp;
// 0 where none starts there (a continuation byte, an overlong form, an encoded surrogate, a value above
// U+10FFFF or a sequence cut off by the end of the text).
int Utf8SequenceLength(std::string_view text, std::size_t at, char32_t& cp);
// True for the bytes that continue a UTF-8 sequence (10xxxxxx), which never start a character.
constexpr bool IsUtf8ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// The length that a byte announces as the first of a sequence, without looking at the bytes that follow: 2 for
// C0..DF, 3 for E0..EF, 4 for F0..F7, and 1 for any other byte (ASCII, a continuation byte, F8..FF).
int Utf8LeadLength(char c);
// Code points of a text for helpers that work character by character and must read any byte sequence: a
// byte that starts no well-formed sequence is taken as the code point of its own value, so stray Latin-1
// bytes read as their characters and nothing is lost.
std::u32string DecodeCodePoints(std::string_view text);
// UTF-8 of code points; surrogates and values above U+10FFFF are written as U+FFFD.
void AppendCodePoint(std::string& out, char32_t cp);
std::string EncodeCodePoints(std::u32string_view codePoints);

// --- file names ----------------------------------------------------------------------------------
// Texts of paths with "/" between their parts; nothing is looked up on disk.
// The name after the last "/" (the whole path when it has none).
std::string ExtractFileName(std::string_view path);
// The folder before the last "/" without its trailing slash ("/" for a name in the root), "" without a folder.
std::string ExtractFileDir(std::string_view path);
// The folder with its trailing slash, "" without a folder.
std::string ExtractFilePath(std::string_view path);
// The extension of the file name (from its last ".") replaced by `extension` (with its dot; "" removes
// it), or `extension` added when the name has none. Dots in the folder part do not count.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

} // namespace hl
