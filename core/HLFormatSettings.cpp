/*
 * Supplies the English and the locale-neutral rule sets and holds the one set the whole program
 * shares. That set starts with the German defaults of the struct; SetFormatSettings overwrites it
 * in place, so references handed out earlier by FormatSettings show the new values.
 */
#include "core/HLFormatSettings.h"

namespace hl {

TFormatSettings TFormatSettings::English() {
    // Starts with the German defaults, so a field not assigned below would stay German.
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ListSeparator = ',';
    fs.ShortDateFormat = "m/d/yyyy";
    fs.LongDateFormat = "dddd, mmmm d, yyyy";
    // AMPM also switches "h" to the 12-hour clock: 14:05 gives "2:05 PM".
    fs.ShortTimeFormat = "h:nn AMPM";
    fs.LongTimeFormat = "h:nn:ss AMPM";
    fs.TimeAMString = "AM";
    fs.TimePMString = "PM";
    fs.CurrencyString = "$";
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 1;
    fs.CurrencyDecimals = 2;
    fs.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
    fs.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return fs;
}

TFormatSettings TFormatSettings::Invariant() {
    // Names, decimal point and currency placement come from English, so a change there reaches
    // this set too.
    TFormatSettings fs = English();
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy-mm-dd";
    fs.LongDateFormat = "yyyy-mm-dd";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.TimeAMString = "AM";
    fs.TimePMString = "PM";
    fs.CurrencyString = "\xC2\xA4";
    return fs;
}

namespace {
TFormatSettings& current() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static TFormatSettings settings;
    return settings;
}
} // namespace

const TFormatSettings& FormatSettings() {
    return current();
}
void SetFormatSettings(const TFormatSettings& settings) {
    current() = settings;
}

} // namespace hl
