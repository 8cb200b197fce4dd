#pragma once
// Locale-dependent formatting rules (separators, date and time layouts, names, currency).
// German by default: decimal ",", thousands ".", dates "dd.mm.yyyy".
#include <array>
#include <cstdint>
#include <string>

namespace hl {

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char ListSeparator = ';';
    std::string ShortDateFormat = "dd.mm.yyyy";
    std::string LongDateFormat = "dddd, d. mmmm yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString; // empty: 24-hour clock
    std::string TimePMString;
    std::string CurrencyString = "\xE2\x82\xAC"; // the euro sign, UTF-8
    // Placement of the currency string: 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €".
    std::uint8_t CurrencyFormat = 3;
    // Negative amounts, numbered as in the common locale tables: 8 is "-1 €", 1 is "-€1", 5 is "-1€" ...
    std::uint8_t NegCurrFormat = 8;
    std::uint8_t CurrencyDecimals = 2;
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                                                "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    std::array<std::string, 12> LongMonthNames{"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                                               "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    // Day names start with Sunday.
    std::array<std::string, 7> ShortDayNames{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    std::array<std::string, 7> LongDayNames{"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                            "Donnerstag", "Freitag", "Samstag"};

    static TFormatSettings German() { return TFormatSettings{}; }
    // English (United States) rules: "m/d/yyyy", "h:nn AM/PM", "." decimals, "," thousands, "$".
    static TFormatSettings English();
    // Locale-neutral rules for stored and exchanged texts: "." decimals, no thousands, ISO dates.
    static TFormatSettings Invariant();
};

// The program's settings, German unless start-up chose others. Read from any thread;
// SetFormatSettings belongs to start-up, before other threads run.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

} // namespace hl
