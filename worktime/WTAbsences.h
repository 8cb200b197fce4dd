#pragma once
// Absences: one absence day per user and calendar day in `absencedays`, the days entered together sharing a row of
// `absenceblocks`. Inserting and deleting blocks, setting, changing and clearing the absence of one user and day
// with the check against the remaining vacation, and what that does to the daily total and the vacation account.
//
// Rules kept here:
// - Every operation writes in one transaction of the connection; rows are stamped with the acting user.
// - A vacation day that the remaining-vacation check refuses leaves everything as it was: the vacation day it would
//   have replaced is released only inside the transaction that the refusal rolls back.
// - Deleting a block's days recomputes their daily totals and recalculates the vacation accounts of their years.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The key of the new block (absenceblock_nr, or a new one when empty); empty for an empty user or a failure.
std::string InsertAbsenceBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                               const std::string& absencetype_nr, const std::string& absenceblock_nr,
                               TDateTime date_from, TDateTime date_till, bool halfday_begin);
// Deletes the block and its days (physically); false when no block has the key.
bool DeleteAbsenceBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceblock_nr);
// Deletes every day of the block (physically), recomputes their daily totals and recalculates the vacation accounts
// of their users and years; false for an empty key or a failed statement.
bool DeleteAbsenceDaysOfBlock(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceblock_nr);
// Sets (a type), changes or clears (an empty type) the user's absence of the day; the key of the absence day
// written, changed or cleared, empty when nothing was written. A vacation type of the current year is checked
// against the vacation left first; a refusal is explained in a message.
std::string SetAbsenceForDateRange(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                   const std::string& absencetype_nr, const std::string& absenceblock_nr,
                                   TDateTime itemdate);
// Soft-deletes the absence day and recomputes its daily total; false for an empty key or no live day.
bool CancelAbsenceDay(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceday_nr);
// Recomputes the daily total of the absence day's user and date; true when a total was stored.
bool RecalcDayOfAbsenceDay(THLADConnection& adc, const THLUserContext& acting, const std::string& absenceday_nr);
// The type of the user's live absence day at the date; empty for date 0, an empty user or no day.
std::string GetAbsencetypeNrOfDay(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);
bool IsFullVacationDay(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate);

} // namespace hl
