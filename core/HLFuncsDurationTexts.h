#pragma once
// Duration and date texts of list columns, hints and reports: minutes as "h:mm" or decimal hours by the user's
// settings, readable durations ("Minuten", "Stunden", "Tage"), relative due and start dates ("Heute",
// "Morgen", "in %d Tagen"), the titles of the named date filters, the text of a minute-rounding mode and a few
// conversions between date-times and minutes.
//
// The settings in force are those of HLFuncsTimeSettings.h; "today" comes from hl::Clock; numbers and dates
// follow the given format settings (the program's by default).
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"

#include <string>

namespace hl {

// days x 1440 + hours x 60 + minutes (seconds dropped).
int HLTimeToMinutes(TDateTime value);

// Decimal hours when TimesDecimal is on (at least minDecimals, -1 meaning 2; at most the larger of
// maxDecimals, -1 meaning TimesDecimalDigits, and minDecimals), else "h:mm". With strip and decimal hours an
// all-zero fraction of minDecimals digits is removed ("1,00" gives "1").
std::string HLMinutesToTimeString(int minutes, bool strip, int minDecimals = -1, int maxDecimals = -1,
                                  const TFormatSettings& fs = FormatSettings());
// Always decimal hours, with the same rules.
std::string HLMinutesToTimeStringDecimal(int minutes, bool strip, int minDecimals = -1, int maxDecimals = -1,
                                         const TFormatSettings& fs = FormatSettings());
// Always "h:mm".
std::string HLMinutesToTimeStringNotDecimal(int minutes);
// "45 Minuten" / "45 min.", hours as "1:30 Stunden" / "1:30 h" (decimal hours with TimesDecimal), and with
// allowDays from 1440 minutes on "2,08 Tage" / "2,08 d"; the long forms drop an all-zero fraction.
std::string HLMinutesToDurationText(int minutes, bool shortForm, bool allowDays,
                                    const TFormatSettings& fs = FormatSettings());
// Decimal hours with TimesDecimalDigits decimals and "Stunden" / "h"; the long form drops an all-zero fraction.
std::string HLMinutesToHoursText(int minutes, bool shortForm, const TFormatSettings& fs = FormatSettings());
// "%d Minuten" / "%d min.".
std::string HLMinutesToMinutesText(int minutes, bool shortForm);

// First and last day of an ISO week: Monday to Sunday with WeekStartsWithMonday, else Sunday (the day before
// the Monday) to Saturday.
TDateTime HLWeekFirstDay(int year, int week);
TDateTime HLWeekLastDay(int year, int week);

// The time of day in HLTimeFormat.
std::string HLFormatTime(TDateTime value, const TFormatSettings& fs = FormatSettings());
// Seconds and milliseconds set to 0.
TDateTime HLTruncSeconds(TDateTime value);
// Plus the minutes when they are above 0, else unchanged.
TDateTime HLAddMinutesIfPositive(int minutes, TDateTime value);
// Signed hours and minutes of an offset in minutes: 60 "+01:00", 330 "+05:30", -210 "-3:30", -30 "-0:30".
std::string HLFormatTimezoneBias(int minutes);

// "Aus", "Volle Abrechnungseinheit" or "Volle %d Minuten" for the rounding modes 0 to 8 (empty for others); with
// an unrounded end above 0 the original stamp " (Originalstempel: hh:mm - hh:mm = n Min.)" follows, and when
// the unrounded end equals the rounded end (nothing was rounded) the text is empty.
std::string HLGetFulltimestampmodeText(int mode, TDateTime unroundedStart, TDateTime roundedEnd,
                                       TDateTime unroundedEnd);
// Due-date text: "< Kein Enddatum >" without a date; "Heute", "Morgen", "Gestern", "in %d Tagen" (up to 14
// days ahead), the short date ("seit" before it when past with TodoDateformat), or with countdown "%dT"; with
// weekday the full weekday name follows the relative form. Without showDate the date part is left out; with
// showTime and a time above 0 the time in the long time format follows.
std::string HLGetEndDateText(bool weekday, bool countdown, bool showTime, TDateTime value, bool showDate,
                             const TFormatSettings& fs = FormatSettings());
// Start-date text: "< Kein Startdatum >" without a date; "Heute", "Morgen", "Gestern" (unless TodoDateformat),
// else "dd.mm." (shortForm) with the short weekday, or the short date with the full weekday, when weekday is
// set. showDate and showTime as for the due date, the time in the short time format.
std::string HLGetStartDateText(bool weekday, bool shortForm, bool showTime, TDateTime value, bool showDate,
                               const TFormatSettings& fs = FormatSettings());
// Title of a date filter ("Heute: Di. 24.12.2024", "Diese Woche: KW 52", "Letztes Quartal: Q4/2024" ...); for
// hlfdDateUserdefined the from and till dates ("ab", "bis", "Alles" when neither is set).
std::string HLGetFilterDateText(int filter, TDateTime from, TDateTime till,
                                const TFormatSettings& fs = FormatSettings());

} // namespace hl
