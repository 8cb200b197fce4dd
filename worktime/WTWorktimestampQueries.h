#pragma once
// Attendance made from project time entries (one come/leave pair per day without stamps, breaks from the entries
// on the pause project) and the small work-time queries the stamp operations and screens share: stamps on given
// days, presence and break tests against a day's stamp pairs, the count of daily totals, time texts and the
// refresh of the site, department and workplace caches.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class TConfiguration;
class THLADConnection;
class THLUserContext;

// Needs the right; an empty user is the acting user. One pair per day from the day's first start to its last end
// for the days without stamps; the number of days for which a pair was made.
int WTCreateStampsFromTimeEntries(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  TDateTime datefrom, TDateTime datetill);
// Needs the right and a pause project (pauseproject_nr, the user's setting of the project started on a pause):
// a break for each entry on that project on a day that has stamps; the number of breaks entered.
int WTCreateBreaksFromTimeEntries(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  const std::string& pauseproject_nr, TDateTime datefrom, TDateTime datetill);

// The days of the range with time entries of the user and no work time yet become working days from their first
// start to their last end; the number of days written (0 without the right to take work time from project times).
int WTImportProjecttimeDays(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            TDateTime datefrom, TDateTime datetill);
// When the settings name a project started on a pause, its entries in the range become breaks on the days with work
// time; the number of breaks entered.
int WTImportPauseProjectBreaks(THLADConnection& adc, const THLUserContext& acting, const TConfiguration& settings,
                               const std::string& user_nr, TDateTime datefrom, TDateTime datetill);

// An empty user is the acting user.
bool WTHasWorktimestamps(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         TDateTime datefrom, TDateTime datetill);
bool WTIsUserPresentInTimeRange(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                bool Completely, TDateTime itemdate, TDateTime fromtime, TDateTime tilltime);
bool WTIsTimeInStampPairs(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                          const std::string& exclude_nr, bool Inclusive, TDateTime stamptime, bool IgnoreFixedBreaks);
bool WTBreakExists(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                   const std::string& exclude_nr, bool IgnoreFixedBreaks, TDateTime breakfrom, TDateTime breaktill);
// The user's live totals from datefrom on (up to and including datetill when it is not 0).
int WTCountDayTotals(THLADConnection& adc, const std::string& user_nr, TDateTime datefrom, TDateTime datetill);

// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz" (milliseconds win over seconds), with the locale's time separator.
std::string WTFormatTime(bool WithSeconds, bool WithMilliseconds, std::string& text, TDateTime time);
// The locale's short date, a blank and WTFormatTime.
std::string WTFormatDateTime(bool WithSeconds, bool WithMilliseconds, std::string& text, TDateTime datetime);

// Refills the site, department and workplace caches (all three even when one fails); true when all succeeded.
bool WTReadSiteCaches(THLADConnection& adc);

} // namespace hl
