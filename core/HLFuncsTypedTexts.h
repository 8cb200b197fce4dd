#pragma once
// The readers of typed values: numbers, dates, times of day, durations, amounts and percentages in the form the
// fields and cells show them in the user's formats, and the answers to a text that does not read. Every edit,
// spin box and cell editor reads its text with these, so that a value is stored as typed or refused.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"

#include <cstdint>
#include <string>

namespace hl {

// A typed number in the form a field shows it: the decimal separator of the settings and, in the whole part, their
// thousands separator between groups of three digits ("1.200,50", also "1200,50"); an empty text reads as 0. False
// (value unchanged) for anything else, also for a misplaced separator ("1.20,5"), which would otherwise read as
// another number than the one meant.
bool HLReadNumberText(const std::string& text, double& value, const TFormatSettings& fs = FormatSettings());
// A typed date in the settings' short form (a missing year is this year's, a two-digit one in the 2000s); an empty
// text reads as no date (0). False (value unchanged) for a text that names no day of the calendar ("31.02.2024").
bool HLReadDateText(const std::string& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());
// A typed date and time: the date as HLReadDateText reads it, then, after a blank, a time of day as HLReadTimeText
// reads it (none: the start of the day); an empty text reads as no date (0). False (value unchanged) when either
// part does not read: "31.04.2024 08:00" and "02.03.2027 25:70" name no moment.
bool HLReadDateTimeText(const std::string& text, TDateTime& value, const TFormatSettings& fs = FormatSettings());
// A typed time of day: "hh:nn" (also "h:nn", "h:n", "hhnn", "hnn", "hh", "h", seconds after a second separator,
// "AM"/"PM" where the settings have them); an empty text reads as 0. False for an hour past 23 (24:00 only with
// allow24) and for minutes or seconds past 59: "25:70" is no time, never the nearest one.
bool HLReadTimeText(const std::string& text, TDateTime& value, bool allow24 = false,
                    const TFormatSettings& fs = FormatSettings());
// A typed duration in minutes in the forms the duration fields show and take: "1:30", "90" (minutes up to the
// borderline, hours above it: -1 always minutes, 0 always hours), decimal hours "1,5" (grouping as numbers have
// it), and numbers with their units ("30 min", "30 min.", "30 Minuten", "2 h", "2 Std.", "2 Stunden", "1 Tag",
// "2 Tage", "1 Woche", "1d 2h 30m"); a leading "-" for negative durations, a trailing "vorher" is dropped, an empty
// text reads as 0. False for anything else and for more minutes than a duration holds.
bool HLReadDurationText(const std::string& text, int borderline, std::int64_t& minutes,
                        const TFormatSettings& fs = FormatSettings());

// A typed duration of a field (HLReadDurationText); the answer to it, empty when it reads: a negative one only where
// the field allows it, else kNegativeDurationMessage, and no more minutes than a whole number holds.
inline constexpr const char* kNegativeDurationMessage = "Sie können keine Dauer kleiner als 0 eingeben.";
std::string HLReadDurationField(const std::string& text, int borderline, int& minutes, bool allowNegative = false,
                                const TFormatSettings& fs = FormatSettings());

// A number field: its bounds, the decimals the value holds (-1: any) and the unit it shows before or after the
// number ("%", "€", "Std."), which a typed text may carry or leave out.
struct THLNumberField {
    double Minimum = -1e15;
    double Maximum = 1e15;
    int Decimals = -1;
    std::string Prefix;
    std::string Suffix;
};
// A typed number of the field (HLReadNumberText after the field's unit); the answer to it, empty when it reads
// within the bounds and with no more decimals than the field holds. An empty text reads as 0 when 0 lies within
// the bounds.
std::string HLReadNumberField(const std::string& text, const THLNumberField& field, double& value,
                              const TFormatSettings& fs = FormatSettings());
// An amount in ten-thousandths: up to four decimals, within the range of an amount (no saturation).
inline constexpr double kAmountLimit = 900000000000000.0;
THLNumberField HLAmountField(double minimum = -kAmountLimit, double maximum = kAmountLimit);
// A typed amount of the field (HLReadNumberField, bounds and decimals as the field has them), exact to the
// ten-thousandth: the digits typed make the stored integer, never through a double, so "123.456.789.012,3456"
// stores as typed. The answer, empty when it reads (value unchanged otherwise).
std::string HLReadAmountField(const std::string& text, const THLNumberField& field, Currency& value,
                              const TFormatSettings& fs = FormatSettings());
// An amount as the amount fields show it, "#,##0.00##" made from the stored ten-thousandths, never through a
// double: grouped, two decimals and the third and fourth where the amount has them ("1.234,56", "1,005").
// HLReadAmountField reads it back as the same amount.
std::string HLAmountText(Currency value, const TFormatSettings& fs = FormatSettings());
// A whole number within the range of an integer (or the bounds given).
THLNumberField HLWholeNumberField(double minimum = -2147483647.0, double maximum = 2147483647.0);
// A percentage from -100 to 100 that may carry its "%".
THLNumberField HLPercentField();

// A typed yes or no as the cells show it: "J" or "N" (either case, blanks around them); false for anything else.
bool HLReadYesNoText(const std::string& text, bool& value);

// The answers to a typed text that does not read: "\"<text>\" ist keine gültige Zahl.", "\"<text>\" ist kein
// gültiges Datum.", "\"<text>\" ist keine gültige Uhrzeit." and "\"<text>\" ist keine gültige Dauer.".
std::string HLNotANumberMessage(const std::string& text);
std::string HLNotADateMessage(const std::string& text);
std::string HLNotATimeMessage(const std::string& text);
std::string HLNotADurationMessage(const std::string& text);
// "\"<text>\": bitte geben Sie J oder N ein."
std::string HLNotYesNoMessage(const std::string& text);

} // namespace hl
