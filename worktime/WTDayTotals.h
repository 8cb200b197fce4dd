#pragma once
// The daily work-time total of a user and date: the employment pre-check, the computation over the day's stamp
// pairs, models, rules, calendar and absence, the writer of the user's row in `worktimetotals`, the lookups it
// needs, the recalculation of a date range and of all users, and the marking of a day's errors as ignored.
//
// Design
// - WTComputeDayTotal is pure: everything it needs is gathered into TWTDayTotalInput first. WTCalculateDayTotal
//   gathers (caches, stamps, the absence of the day), computes, shows the computation's messages when asked and
//   writes through WTWriteDayTotal.
// - WTWriteDayTotal changes only the columns the computation owns; a row whose values already are the computed
//   ones is not written at all. Every other column (ignored errors, month-total request, overtime booking,
//   creation data, the comment unless one is given) keeps its stored value.
// - A day that belongs to a month-total request with an approval state above 0 is never recomputed.
// - Operations that write several rows run in one transaction of the connection.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsWarnings.h"
#include "worktime/WTWorktimestamps.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// The built-in absence types the computation recognises by key (besides those of WTAbsencetypes.h).
inline constexpr std::string_view WTAbsencetypeDienstreiseNr = "{979D195F-F5B6-4F62-9E7C-E038E242C885}";
inline constexpr std::string_view WTAbsencetypeDienstgangNr = "{16E03B06-1315-4D21-BE9E-3DD902A5134E}";
inline constexpr std::string_view WTAbsencetypeFortbildungNr = "{48E5C767-8AA6-4588-B355-150969F535C2}";
inline constexpr std::string_view WTAbsencetypeKrankOhneAUNr = "{3967974A-A165-4687-A517-2D0C69727973}";
inline constexpr std::string_view WTAbsencetypeKrankAULaterNr = "{A4854694-42EF-40A6-AC19-E8B55CDD8917}";

// Everything one day's computation reads.
struct TWTDayTotalInput {
    TDateTime date = 0;  // whole day
    TDateTime today = 0; // whole day
    std::shared_ptr<const TWTEmployment> employment;
    std::shared_ptr<const TWTWorkmodelweek> week; // the employment's week model (not null)
    std::vector<TWTWorktimestampPair> pairs;      // the day's stamp pairs in list order
    bool isworkday = false;                       // a work day of the user (TWTEmployments::IsWorkday)
    bool isholiday = false;                       // by the employment's calendar
    bool ishalfholiday = false;
    std::string absencetype_nr; // empty when none
    TWTAbsencetypeCategory absencecategory = wtatcNone;
    bool absencehalfday = false;
    bool ShowMessages = false;
};

struct TWTDayTotalMessage {
    std::string Text;
    std::string Caption;
};

struct TWTDayTotalResult {
    bool write = false; // the row is to be written
    TDateTime fromtime = 0, tilltime = 0;
    float actual = 0, target = 0, overtime = 0, breakhours = 0, shortwork = 0, vacation = 0, sick = 0, surcharge = 0;
    int paircount = 0;
    bool hasmanual = false;
    std::string absencetype_nr;
    TWTWarningTypes warnings;
    // The error messages to show when the caller asked for messages (inactive rules).
    std::vector<TWTDayTotalMessage> messages;
};

TWTDayTotalResult WTComputeDayTotal(const TWTDayTotalInput& in);

// 1 ready; 0 empty user; 3 no employment; 4 no week model; 5 the weekday has no day model (day-total mode); 6 no
// holiday calendar. A date of 0 means today. With ShowMessages the failed check is explained, naming the user as the
// acting user may see him.
int WTCheckEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, bool ShowMessages,
                      TDateTime itemdate);

// The user's daily total of the date belongs to a month-total request with an approval state above 0.
bool WTIsDayInMonthtotalRequest(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
// The key of the user's live daily total of that date, else empty.
void WTFindDayTotalNr(THLADConnection& adc, const std::string& user_nr, std::string& worktimetotal_nr,
                      TDateTime itemdate);

struct TWTDayTotalValues {
    TWTWarningTypes warnings;
    std::string workmodelweek_nr;
    TDateTime itemdate = 0, fromtime = 0, tilltime = 0;
    float actualhours = 0, targethours = 0, overtimehours = 0, breakhours = 0, shortworkhours = 0, vacationhours = 0,
          sickhours = 0, surchargehours = 0;
    std::string absencetype_nr;
    std::string comment; // empty: the stored comment stays
    int timestampcount = 0;
    bool hasmanualentries = false;
};
// Writes the row (see above); worktimetotal_nr receives the row's key after a successful write or when the row
// already holds the values, else empty (a failed write is shown as a database error).
void WTWriteDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                     const TWTDayTotalValues& values, std::string& worktimetotal_nr);

// Computes and writes the user's total of the date; worktimetotal_nr is the key of the total, empty when nothing
// was written.
void WTCalculateDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         bool ShowMessages, std::string& worktimetotal_nr, TDateTime itemdate);

// Every day from datefrom to datetill that is not after today, in one transaction; true when the last day
// computed produced a total. Both dates 0: from the start of the employment valid today, else from the user's
// earliest live stamp, else today only; datetill 0: today.
bool WTRecalculateDayTotals(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            TDateTime datefrom, TDateTime datetill);
// With Ask a question first (No: false); re-reads the work-time caches, then recalculates every live user with
// access mode 2 or 0; the result of the last user.
bool WTRecalculateAllDayTotals(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner parentform, bool Ask,
                               TDateTime datefrom, TDateTime datetill);
// Recomputes the user's holidays of that month (years after 2019, months from 1); true when one was computed.
bool RecalculateHolidayTotalsOfMonth(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                     int year, int month);

// Marks the total's errors as ignored by the acting user, or clears the mark; false when the statement failed or
// no row has the key.
bool WTIgnoreDayTotalErrors(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimetotal_nr);
bool WTUnignoreDayTotalErrors(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimetotal_nr);

} // namespace hl
