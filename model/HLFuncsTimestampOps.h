#pragma once
// Operations on single time entries (rows of `times`): cancelling with the correction of the minute totals,
// moving to another project, copying to another day or user, changing start, end, location, price group or
// activity, adding an entry afterwards and the check whether an entry overlaps the user's other entries; and what
// an entry is worth: its external (billable) amount and internal cost from the price settings.
//
// Every operation works on the caller's connection; the acting user (rights, `storniertvon_nr`) is explicit.
// Keys are checked with the strict identifier test and every value is bound. A change of several rows runs in one
// transaction. Money is fixed point with four decimals; every product and quotient is rounded to the nearest
// ten-thousandth, ties to even.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TConfiguration;
class TSysConfiguration;

// True when an entry of the user from start to end may be stored: without force and with the setting
// AvoidOverlappingTimestamps off always; otherwise when no other entry of the user (leaving out excludeTimesNr)
// overlaps, or when the user answers the overlap question with Yes. Entries without end never overlap.
bool CheckTimestampOverlap(THLADConnection& c, const TConfiguration& settings, THLDialogOwner owner,
                           const std::string& userNr, const std::string& excludeTimesNr, bool force, TDateTime end,
                           TDateTime start);
// The number of the user's entries that the entry from start to end overlaps.
int CountOverlappingTimestamps(THLADConnection& c, const std::string& userNr, const std::string& excludeTimesNr,
                               TDateTime end, TDateTime start);

// Cancels the entry (right "Zeitstempel löschen") and, when this call cancelled it, takes its minutes off the
// totals of project, assignment and task in the same transaction; an entry cancelled before leaves the totals
// alone (false). Project, task, minutes and user come from the entry when projectNr is empty.
bool CancelTimestamp(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                     const std::string& timesNr, std::string projectNr = std::string(),
                     std::string todoNr = std::string(), bool broadcast = true, int minutes = 0,
                     std::string userNr = std::string());
// Adds the signed minutes to the totals of the project, of the user's assignment (with project assignments) and of
// the task (when one is given). Raises on a database failure (for the caller's transaction).
void HLAddStopMinutes(THLADConnection& c, const TSysConfiguration& sys, const std::string& actingNr,
                      const std::string& projectNr, const std::string& todoNr, const std::string& userNr, int minutes);

// Moves the entry to the project; with a task to that task, otherwise, when the project changes, to no task.
// True when the entry exists.
bool SetTimestampProject(THLADConnection& c, const std::string& timesNr, const std::string& projectNr,
                         const std::string& todoNr = std::string());
// Copies the entry to the day (start and end keep their time of day) / to the user: a new number, no creator, no
// archive reference; empty when the entry is missing, its project takes no more entries or the write failed.
std::string CopyTimestampToDate(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                                TDateTime date);
std::string CopyTimestampToUser(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                                const std::string& userNr);
// Sets start (and `itemdate`) / end and recomputes `minutesneeded` from start, end and pause; the totals stay.
bool SetTimestampStart(THLADConnection& c, const std::string& timesNr, TDateTime value);
bool SetTimestampEnd(THLADConnection& c, const std::string& timesNr, TDateTime value);

struct THLAfterwardsEntry {
    std::string UserNr; // empty: the acting user
    std::string ProjectNr, TodoNr, ActivityNr, Comment;
    int Pause = 0;
    TDateTime Start = 0, End = 0;
};
// Adds a finished entry (right "Zeitstempel nachtragen"); `state` 1 on a project with account mode 0. Its
// minutes are added to the totals in the same transaction. The new number, empty when refused or failed.
std::string AddTimestampAfterwards(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                                   const THLAfterwardsEntry& entry, bool broadcast = true);

// Location (right "Zeitstempel bearbeiten"), price group and activity of an entry; the latter two are written only
// when they differ. True when the statement ran (for price group and activity: also when nothing differed).
bool SetTimestampLocation(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                          const std::string& location, bool broadcast = true);
bool SetTimestampPricegroup(THLADConnection& c, const std::string& timesNr, const std::string& pricegroupNr,
                            bool broadcast = true);
bool SetTimestampActivity(THLADConnection& c, const std::string& timesNr, const std::string& activityNr,
                          bool broadcast = true);

// --- amounts ------------------------------------------------------------------------------------------------------
// The price settings of an entry's project, main project and user.
struct THLPriceSettings {
    int GetPriceFromP = 0, BillingUnitP = 0;
    Currency PricePerBillingUnitP;
    int GetPriceFromMP = 0, BillingUnitMP = 0;
    Currency PricePerBillingUnitMP;
    int BillingUnitUser = 0; // 60 when not above 0
    Currency PricePerBillingUnitUser, PricePerBillingUnitInternalUser;
};
struct THLTimestampAmounts {
    Currency External, Internal;
};
struct THLUnitPrice {
    int BillingUnit = 60;
    Currency Price;
};
// The external billing unit and price by the price source (account mode 2 only; else 60 and 0).
THLUnitPrice GetTimestampUnitPrices(int accountmode, const THLPriceSettings& prices);
// The amounts of the minutes (rounded up to the unit with roundmode 1: the caller gets the rounded minutes).
THLTimestampAmounts CalcTimestampPrices(int& minutes, int accountmode, int state, int roundmode,
                                        const THLPriceSettings& prices);
// The same with the external unit and price of a price-table rate (already with day factor and discount).
THLTimestampAmounts CalcTimestampPricesFromRate(const THLUnitPrice& rate, int& minutes, int accountmode, int state,
                                                int roundmode, const THLPriceSettings& prices);

} // namespace hl
