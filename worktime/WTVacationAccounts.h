#pragma once
// Vacation accounts: one account per user and calendar year with the entitlement, the carry-over, the vacation
// taken (counted from the daily totals) and left, in days and in hours; the queries on an account, its
// recalculation, the creation of a year's account from the previous one and from the employment, the closing of a
// year, and the two dialogs of the year change. Every value is a bound parameter.
//
// A user's first account (no account of the year before) takes its amounts from the employment valid at the start
// of the year, else from the one that begins during the year; when the employment begins in that year, the
// entitlement is prorated from the month it begins in and stored as the year's entitlement, so that the
// recalculation, which always gives left = entitlement + carry-over - taken, keeps it.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// A year before this one has no account for the existence tests and the creation.
inline constexpr int WTFirstVacationAccountYear = 2020;

bool VacationAccountExists(THLADConnection& adc, const std::string& user_nr, int year);
bool VacationAccountIsClosed(THLADConnection& adc, const std::string& user_nr, int year);
// The account of the date's year; empty when there is none.
std::string GetVacationAccountNr(THLADConnection& adc, const std::string& user_nr, TDateTime date);
// 1 (days) without an account.
int GetVacationAccountType(THLADConnection& adc, const std::string& user_nr, int year);
float GetVacationDaysEntitlement(THLADConnection& adc, const std::string& user_nr, int year);
float GetVacationHoursEntitlement(THLADConnection& adc, const std::string& user_nr, int year);
float GetVacationDaysLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement);
float GetVacationHoursLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement);
// Hours left of an hours account, days left of a days account, 0 else.
float GetVacationLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement);
bool HasEnoughVacationDays(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement,
                           float needed);
bool HasEnoughVacationHours(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement,
                            float needed);
// "12,5 Stunden" / "3,0 Tage" by the account's type (a user without account: hours); empty for another type.
std::string GetVacationLeftText(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement);
std::string GetVacationAccountUnitText(THLADConnection& adc, const std::string& user_nr, int year, float amount);
// Counted from the user's live daily totals of the year with vacation hours: the built-in full-day vacation days
// plus half the built-in half-day ones; the vacation hours of every type.
float GetVacationDaysTaken(THLADConnection& adc, const std::string& user_nr, int year);
float GetVacationHoursTaken(THLADConnection& adc, const std::string& user_nr, int year);

// Recomputes taken and left of the account and announces it; false for an empty key or when no account changed.
bool RecalcVacationAccount(THLADConnection& adc, const std::string& vacationaccount_nr);
bool RecalcVacationAccountOfYear(THLADConnection& adc, const std::string& user_nr, int year);
// Creates or updates the user's account of the year from the previous account and the employment, recalculates it
// and closes the previous account, in one transaction; the account's key, empty when nothing was written.
std::string CreateOrUpdateVacationAccount(THLADConnection& adc, const std::string& user_nr, int year, int accounttype,
                                          float daysentitlement, float daysleft, float dayslastyear);
// Closes an open account (a closed one keeps its closing time); false when no open account has the key.
bool CloseVacationAccount(THLADConnection& adc, const std::string& vacationaccount_nr);
// entitlement / 12 x (13 - month of the start), rounded to a whole number (a half to the even neighbour); 0
// without a start date.
int GetVacationDaysFirstYear(float entitlement, TDateTime date_start);
// The year-change question; on Yes OpenVacationAccountForYear. False when refused or declined.
bool ConfirmVacationYearChange(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                               const std::string& user_nr, int year, int accounttype, float daysentitlement,
                               float daysleft, float dayslastyear, std::string& vacationaccount_nr);
// Performs the year change and reports it in a message (the refusal of a closed year names the user as the acting
// user may see him); true when an account was written.
bool OpenVacationAccountForYear(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                                const std::string& user_nr, int year, int accounttype, float daysentitlement,
                                float daysleft, float dayslastyear, std::string& vacationaccount_nr);

} // namespace hl
