#pragma once
// Number helpers of qdFuncs: rounding of money and of floating-point numbers, number texts with either
// decimal separator, durations typed by the user, and short texts for byte sizes and elapsed times.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLException.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

// Raised by RoundCurrency for a number of decimals below -3.
class EInvalidArgument : public Exception {
public:
    using Exception::Exception;
};

// --- rounding ------------------------------------------------------------------------------------
// Rounds an amount to `decimals` decimals (4 and more: unchanged; down to -3: tens, hundreds, thousands),
// halves away from zero. Raises EInvalidArgument "RoundCurrency(,<d>): invalid arg" below -3 (not for 0).
Currency RoundCurrency(int decimals, Currency amount);
// The whole part plus the whole part of twice the fraction: 2.5 -> 3, -2.5 -> -3, 2.4 -> 2.
double RoundHalfAwayFromZero(double number);
// RoundHalfAwayFromZero at `decimals` decimals (negative: tens, hundreds ...).
double RoundToDecimals(int decimals, double number);
// Both amounts rounded to cents, then -1, 0 or 1 (0 when they differ by at most 0.009).
int CompareCurrencyCents(Currency a, Currency b);

// --- number texts --------------------------------------------------------------------------------
// The general text of the number (up to 15 significant digits) with a dot as decimal separator.
std::string FloatToDotText(double number);
// Reads "1,5" and "1.5" alike (either separator is the decimal one); `fallback` when the text is no number.
double StrToFloatAnySeparator(std::string_view text, double fallback);
// True when the text is an integer or a floating-point number in the program's format settings.
bool IsNumber(std::string_view text);
// True when the text reads as a date-time in the program's format settings.
bool IsDateTimeStr(std::string_view text);

// --- durations -----------------------------------------------------------------------------------
// Reads a typed duration ("1:30", "1,5", "1d 2h 30m", "2 Tage", "90m", "45") into hours and minutes; for a
// negative duration both carry the sign. A plain integer is minutes for threshold -1, hours for 0, and for
// any other threshold hours when it is above the threshold, else minutes. Always true.
bool ParseDuration(std::string_view text, int& hours, int& minutes, int threshold);
// Hours * 60 + minutes of ParseDuration.
int DurationTextToMinutes(std::string_view text, int threshold);

// --- sizes and elapsed times ---------------------------------------------------------------------
// "1023 Byte", "1,5 KB", "2,0 MB", "3,1 GB" (decimal separator of the program's settings); "?" on failure.
std::string FormatByteSize(std::int64_t bytes);
// "01d 02h" from a day on, "01h:30m" from an hour on, else "01m:15s".
std::string FormatElapsed(TDateTime duration);
// The currency symbol of a locale identifier (Windows LCID, e.g. 1031), at most 7 characters; empty for an
// unknown identifier.
std::string GetCurrencySymbol(int localeId);

// --- program run time ----------------------------------------------------------------------------
// The local date-time at which this process started (when the library was loaded).
TDateTime ProgramStartTime();
// True when the current time is later than ProgramStartTime plus the seconds.
bool IsRunningLongerThan(int seconds);

} // namespace hl
