#pragma once
// Time zone, UTC and fixed-layout date texts of datefunc: NowUTC for the change stamps of records, the
// daylight-saving transitions and UTC offsets of the local zone (the system's tz database; tests set TZ), the
// ISO 8601 text with the local offset that the REST server writes, and the readers of fixed-layout texts.
//
// All may be called from any thread. The local zone's yearly rule is cached per zone name and year.
#include "core/HLDateTime.h"

#include <string>
#include <string_view>

namespace hl {

// --- time zone -------------------------------------------------------------------------------------
// Now as UTC (from hl::Clock).
TDateTime NowUTC();
// Converted with the offset of the local zone at that moment; 0 or less gives 0.
TDateTime LocalToUTCDateTime(TDateTime local);
TDateTime UTCToLocalDateTime(TDateTime utc);
// The local date-times of the change to daylight time (standard time) and back (daylight time) in a year;
// 0 when the local zone keeps one offset all year.
TDateTime DaylightStartOfYear(int year);
TDateTime DaylightEndOfYear(int year);
// Offset of the local zone from UTC at a local date-time, in hours (5.5 for +05:30): the daylight offset from
// the daylight start to the daylight end of the date's year (both included; for a zone whose daylight time
// spans the turn of the year, from the start to the year's end and from its beginning to the end), else the
// standard offset. A zone without daylight time gives its standard offset.
double GetUTCOffsetHours(TDateTime value);
// The daylight offset of the local zone in hours (this year's rule), whatever the date; the standard offset
// for a zone without daylight time.
double GetDaylightUTCOffsetHours();
// Abbreviated name of the local zone now ("CET", "CEST").
std::string GetLocalTimeZoneName();

// --- ISO 8601 and fixed-layout texts -----------------------------------------------------------------
// "yyyy-mm-ddThh:nn:ss" and the offset as sign, two-digit hours, a colon and two-digit minutes
// ("2024-12-24T18:30:15+01:00", "+05:30"); the sign is "-" for a negative offset, else "+".
std::string DateTimeToISO8601(double offsetHours, TDateTime value);
// Reads "yyyy-mm-ddThh:nn:ss+hh:mm" by position: characters 1-10 the date, 12-19 the time (a point read as a
// colon), 20 the sign and 21-25 the offset ("hh:mm"; "hh" alone counts as whole hours). Gives the date-time
// as written and the signed offset in hours. Raises EConvertError on a text it cannot read.
TDateTime ParseISO8601WithOffset(std::string_view text, double& offsetHours);
// Characters 1-10 as "yyyy-mm-dd" and 12-19 as the time, no offset. Raises EConvertError.
TDateTime ParseSQLDateTime(std::string_view text);
// Reads an ISO 8601 date or date-time in the extended or basic form ("2024-12-24", "2024-12-24T18:30",
// "2024-12-24T18:30:15.250Z", "20241224T183015+0100"). A value with a zone is taken as that zone's time, one
// without as local time; the result is UTC when returnUTC is set, else local time. False (result unchanged)
// when the text is no such value.
bool TryParseISO8601(std::string_view text, bool returnUTC, TDateTime& result);
// Hyphens, colons and blanks removed; 4 or 6 characters are a time hhnn[ss]; fewer than 8 give 0; else
// yyyymmdd and, from 14 characters on, hhnnss and the milliseconds at 16-18 (after a separator at 15).
// Missing or non-numeric time parts count as 0; an invalid date raises EConvertError.
TDateTime ParseDateTimeYMD(std::string_view text);
// 5 or 8 characters are a time hh:nn[:ss]; fewer than 10 give 0; else dd.mm.yyyy and, from 16 characters on,
// the time at 12-13, 15-16 and 18-19. Missing or non-numeric time parts count as 0; an invalid or
// non-numeric date raises EConvertError.
TDateTime ParseDateTimeDMY(std::string_view text);

} // namespace hl
