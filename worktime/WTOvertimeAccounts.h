#pragma once
// Overtime accounts and their bookings: creating and finding a user's account of a type, booking hours into it and
// cancelling a booking (which undoes the closing of the month that booked it), recomputing an account's total from
// its bookings, and the overtime of the days that are not accounted yet. Bookings are stamped with the acting user
// through the ":hluser_nr" macro of the connection for the time of the call; texts are bound, never SQL text.
#include "core/HLDateTime.h"
#include "worktime/records/WTTypes.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The new account's key; empty for an empty user, when the user has an active account of the type or when the
// insert failed.
std::string WTCreateOvertimeAccount(THLADConnection& adc, const std::string& user_nr, int accounttype);
std::string WTGetOvertimeAccountNr(THLADConnection& adc, const std::string& user_nr, int accounttype);
bool WTIsUserOvertimeAccount(THLADConnection& adc, const std::string& user_nr, int accounttype,
                             const std::string& overtimeaccount_nr);
float WTGetOvertimeAccountTotalHours(THLADConnection& adc, const std::string& user_nr, int accounttype);
// Stores the sum of the account's live bookings as its total; false for an empty key or when no account was
// changed.
bool RecalcOvertimeAccountTotal(THLADConnection& adc, const std::string& overtimeaccount_nr);
// The new booking's key; empty for 0 hours, an empty account, or a failure (the booking, its comment and the
// account's total are written together or not at all).
std::string WTInsertOvertimeBooking(THLADConnection& adc, const THLUserContext& acting,
                                    const std::string& overtimeaccount_nr, const std::string& comment,
                                    TDateTime date_begin, TDateTime date_end, double hours);
std::string WTInsertOvertimeBooking(THLADConnection& adc, const THLUserContext& acting,
                                    const std::string& overtimeaccount_nr, TDateTime date_begin, TDateTime date_end,
                                    double hours);
// Cancels a live booking, undoes the closing of the month that booked it and recomputes the account, in one
// transaction; false when no live booking has the key.
bool WTCancelOvertimeBooking(THLADConnection& adc, const THLUserContext& acting, const std::string& overtime_nr);
// The overtime of the user's days not accounted yet, up to and including yesterday.
double WTGetOpenOvertimeHours(THLADConnection& adc, const std::string& user_nr);
// The same before today, of one month when year and month are above 0.
double WTGetOpenOvertimeHoursOfMonth(THLADConnection& adc, const std::string& user_nr, int year, int month);

} // namespace hl
