#pragma once
// The member rules and record locks that decide whether a user may write a record as it stands: the desktop's dialogs
// and lists lock what these rules refuse, and the REST server asks them before a token's write. A time entry that is
// billed (state 2) is written only with the right to change the billing state, one in a booking archive or before the
// back-dating limit not at all, and none is booked on a closed project; the billing state of an entry needs the right
// to change it, a project's state the right to change project states; a project another user leads is deleted only with
// the right to delete the projects of others; a task is given to another user only with the right to send tasks to
// others; a read-only invoice or quote and its items are not written. A billed or archived entry's comment is an
// administrator's to change; an entry whose own project is inactive is changed only by moving it to another project; a
// project without a leader is deleted only with the right to delete the projects of others; a project is archived, or
// its archive lifted, only with the right to archive projects. A time measurement starts only on a project with a time
// account that is neither archived nor billed and whose state takes times (as the desktop's start asks it).
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;
class THLObject;
class THLUserContext;
class TSysConfiguration;

// "Too old": the start day lies before today minus ManualEntryRange days (while active) or minus EditTimesRange
// days (while active); never for an administrator.
bool HLTimestampTooOld(TDateTime dateFrom, TDateTime today, const TSysConfiguration& sys, bool admin);
// "Zeiten können nur %d Tage rückwirkend bearbeitet werden." with the smallest active range.
std::string HLTimestampTooOldText(const TSysConfiguration& sys);

// An entry's own project in this state keeps its times as they are (below 2, or 100 to 109, is active), except for
// an administrator.
bool HLTimeEditProjectActive(int state, bool admin);
// The message of an inactive project; changed: the project differs from the entry's stored one.
std::string HLTimeEditProjectInactiveText(int state, bool changed);

// What a write does with a record.
enum class THLRecordWrite : std::uint8_t { New, Edit, Delete };

// A refusal: 403 for a right the user lacks, 409 for a record whose state locks it; Status 0 when the write may go
// on. Text is the message the desktop shows for it.
struct THLRecordRefusal {
    int Status = 0;
    std::string Text;
    explicit operator bool() const { return Status != 0; }
};

// The refusal of a write of the route's record (route names as the object routes: "timestamp", "project", "task",
// "invoice", "invoiceitem", "quote", "quoteitem"; every other route is not ruled here). before: the stored row (for
// a new row, the record with its class defaults); after: the row as it would be written (unused for a deletion).
// today: the day the back-dating limit counts from. The rights follow HLUserHasRightByRules; a user with the
// administrator flag passes the back-dating limits, the inactive project of an entry and the comment of a billed or
// archived entry, and no other lock (an archived entry's deletion or other members, a closed project, a read-only
// invoice or quote hold for him too).
THLRecordRefusal HLRecordWriteRefusal(const std::string& route, THLRecordWrite write, const THLObject& before,
                                      const THLObject& after, const THLUserContext& user, const TSysConfiguration& sys,
                                      TDateTime today, THLADConnection& connection);

// The refusal of a time measurement that starts on the project, for any user as the desktop's start asks it: 409 with
// the desktop's message of its first failing project check (no time account, archived, billed, a state that takes no
// times); Status 0 when the project may be started.
THLRecordRefusal HLTimeStartRefusal(const std::string& projectNr, const THLUserContext& user,
                                    THLADConnection& connection);
// The refusal of the stop (or pause) of the running entry: the locks of the stored entry (a booking archive, billed
// without the right to change the billing state, too old), with the exemptions of the administrator flag that an
// entry's write has (the back-dating limits); the stop books the entry where it runs, whatever the state of its
// project.
THLRecordRefusal HLTimeStopRefusal(const THLObject& running, const THLUserContext& user, const TSysConfiguration& sys,
                                   TDateTime today);

} // namespace hl
