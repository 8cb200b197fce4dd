#pragma once
// Changing a user's clock stamps and keeping the daily totals in step: one stamp inserted with automatic pairing,
// a stamp cancelled, its time, comment or workplace changed, a come/leave pair with an optional break entered, a
// break entered, a daily total cancelled with the stamps of its day; the stamp change log; the announcement of
// changes through the item-changed broadcast; virtual breaks written as real stamps.
//
// Rules every operation here keeps:
// - The month lock: a stamp on a day that belongs to a month-total request with an approval state above 0 is never
//   inserted, changed or cancelled; the refusal is explained in a message.
// - Everything one operation writes (stamps, unpaired partners, the log rows, the recomputed totals) is written in
//   one transaction of the connection.
// - Rows are stamped with the acting user passed in; times come from hl::Clock.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLItemChanged.h"
#include "worktime/WTWorktimestamps.h"
#include "worktime/records/WTTypes.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// Change modes of the stamp change log.
inline constexpr int WTStampLogInsert = 0;
inline constexpr int WTStampLogChangeTime = 1;
inline constexpr int WTStampLogCancel = 2;

// Appends one row to `worktimestampslog` with the stamp's values as they stand in the database (a cancelled stamp
// too); worktimestampslog_nr is the new row's key, empty when the stamp key is empty or names no row, or when the
// insert failed (no message: a failed log never undoes the change).
void WTLogWorktimestampChange(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                              int changemode, std::string& worktimestampslog_nr);

// The message "Der Tag "<date>" wurde für Mitarbeiter "<name>" bereits abgeschlossen." when the user's day belongs
// to a month-total request with an approval state above 0, else empty. The user is named as the acting user may see
// him (under anonymous names only the acting user keeps his own name).
std::string WTStampDayClosedText(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                 TDateTime itemdate);
// False, after the message of WTStampDayClosedText with the caption, when the user's day belongs to a month-total
// request with an approval state above 0.
bool WTCheckStampDayOpen(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         TDateTime itemdate, const std::string& caption);

// Inserts one stamp. A stamp time of 0 is now; a bare time of day inserts nothing. Without a pair key an In stamp
// opens a new pair and an Out stamp closes the latest earlier stamp of its day when that is an In (taking its pair
// key, or its key; other stamps that claimed that pair key are unpaired). An Out in the same minute as that In
// cancels the In instead and inserts nothing. worktimestamp_nr is the new stamp's key, empty when nothing was
// inserted.
void WTAddWorktimestamp(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                        TWTStampType stamptype, const std::string& workplace_nr, TDateTime stamptime,
                        TWTStampMode stampmode, TWTStampDevice stampdevice, const std::string& comment, bool Broadcast,
                        bool ismanualentry, bool ShowMessages, bool RecalcDayTotal,
                        const std::string& worktimestamp_pair_nr, std::string& worktimestamp_nr);
// Soft-deletes a live stamp and recomputes its day; false for an empty or unknown key, a locked day or a failure.
bool WTCancelWorktimestamp(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                           bool Broadcast);
// Moves a live stamp (marked as a manual entry) and recomputes the day it left and the day it reached; refused when
// either day is locked.
bool WTChangeWorktimestampTime(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                               bool Broadcast, TDateTime newtime);
bool WTSetWorktimestampComment(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                               const std::string& comment, bool Broadcast);
bool WTSetWorktimestampWorkplace(THLADConnection& adc, const THLUserContext& acting,
                                 const std::string& worktimestamp_nr, const std::string& workplace_nr, bool Broadcast);
// A come/leave pair on itemdate (a leave earlier than the come lies on the next day and is split at midnight), with
// an optional break; true when every stamp was inserted and the day totals were written. A failure leaves
// nothing behind.
bool WTAddWorktimestampPair(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            const std::string& workplace_nr, TWTStampMode stampmode, TDateTime itemdate,
                            TDateTime fromtime, TDateTime tilltime, TDateTime breakfrom, TDateTime breaktill,
                            TWTStampDevice stampdevice, const std::string& comment);
// A break inside the day's presence: the work period is closed at its start and reopened at its end.
bool WTAddBreak(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                TWTStampDevice stampdevice, bool IgnoreFixedBreaks, TDateTime itemdate, TDateTime breakfrom,
                TDateTime breaktill);
// Cancels the daily total and every live stamp of its day; refused for a locked day.
bool WTCancelDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimetotal_nr);

// The date-and-time input of the offer below: caption, label, information and the value it starts with; false when
// the user cancels. The desktop gives its date-time picker; tests give a scripted one.
using TWTInputDateTimeFunc = std::function<bool(const std::string& caption, const std::string& label,
                                                const std::string& info, TDateTime& value)>;
// Offers the acting user to close the stamp pairs left open on the last days (today only with IncludeToday):
// a question per pair, latest first, then the end time, which must not lie before the come time. Nothing while
// the work-time module is not active for the user or while an offer runs already; true when a leave stamp was
// entered.
bool WTCheckUnfinishedWorktimestamps(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner parentform,
                                     bool moduleactive, int days, bool IncludeToday,
                                     const TWTInputDateTimeFunc& inputdatetime);

// Announces a work-time change through the item-changed broadcast; a receiver's failure is caught (shown only
// with the developer switch).
void WTItemChanged(THLItemType itemtype, THLItemChangedState state, const std::string& key,
                   const std::string& data = std::string(), const std::string& sender = std::string());

// Stores the list's virtual pause pairs (of the user, every user when empty) as breaks.
void WTWriteVirtualBreaksToDatabase(THLADConnection& adc, const THLUserContext& acting, const TWTWorktimestamps& stamps,
                                    const std::string& user_nr);
bool WTWriteVirtualBreaksForUsers(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  TDateTime datefrom, TDateTime datetill);
// The fixed breaks of the user's week model (an empty user is the acting user) on each day of the range that has
// stamps, entered as break stamps unless a break already lies there; the number of breaks entered.
int WTWriteFixedBreaks(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                       TDateTime datefrom, TDateTime datetill);

} // namespace hl
