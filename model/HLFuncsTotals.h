#pragma once
// Minute totals and counters: the stored sums of booked minutes (`minutesneeded`) of projects, user-project
// assignments and tasks, recomputed from the time entries or adjusted by a signed number of minutes, and the
// numbers of a task's notes and attached documents (`notecount`, `attachmentcount` of `todo`).
//
// Counted time entries are the active `times` rows (`storniert` null) with a `minutesneeded` value; a project's
// total takes in its active sub-projects whose `accountmode` is above 0 (hlamNone sub-projects are left out).
// The user-project totals are kept only when `UseProjectAssignments` is on; the task totals only when
// `ModuleActiveTodo` is on or the system settings text is empty. Both switches come from the system settings the
// caller acts in (its window's, request's or record's; null: each its default).
//
// Every value is a bound parameter, on the caller's connection; the acting user is the
// connection's THLADConnection::HLUserNr (":hluser_nr"). The recalculations show no database error and raise
// none: a failing statement leaves its total as it was. A total is written only when it changes (then with
// `lastchange`), so that unchanged rows are not synchronised again; MS Access databases get their recomputed
// totals written every time.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class TQDHLProgress;
class TSysConfiguration;

// Recomputes the totals of the active, not archived projects, narrowed to the client and to the main project's
// sub-projects when those are assigned, to the projects created since createdSince (0: all) and with onlyActive to
// state 0. Shows the given progress window (none: one of its own for the owner form, freed at the end) with a
// details line per changed total, and with showResult the number of changes. The result is the number of totals
// that changed from one positive value to another.
int RecalcAllProjectTotals(THLDialogOwner owner, const std::string& clientNr, const std::string& mainProjectNr,
                           const TSysConfiguration* settings, THLADConnection& connection, TQDHLProgress* progress,
                           TDateTime createdSince, bool showResult, bool onlyActive);
// The project's total (and those of its user assignments and tasks) from its counted time entries; with
// recalcParent then its main project's (one level only). The new total; -1 when the project has no counted time
// entries (its total is then 0) or the number is not a valid GUID.
int RecalcProjectMinutes(const std::string& projectNr, bool recalcParent, const TSysConfiguration* settings,
                         THLADConnection& connection);
// The task's total from its counted time entries. False only when the number is not a valid GUID.
bool RecalcTaskMinutes(const std::string& todoNr, const TSysConfiguration* settings, THLADConnection& connection);

// Counts the task's active notes / attached documents and stores the count in the task (database errors shown);
// with broadcast the lists are told that the task changed. The count; 0 when no task is assigned.
int UpdateTaskNoteCount(const std::string& todoNr, bool broadcast, THLADConnection& connection);
int UpdateTaskAttachmentCount(const std::string& todoNr, bool broadcast, THLADConnection& connection);
// The same counts without storing them.
int GetTaskNoteCount(const std::string& todoNr, THLADConnection& connection);
int GetTaskAttachmentCount(const std::string& todoNr, THLADConnection& connection);

// Adds the signed minutes to the totals of the user's assignment to the project (with UseProjectAssignments), of
// the project and of the task, each when assigned and the minutes are not 0 (database errors shown). True when
// every statement that had to run ran; the task is left alone once an earlier statement failed.
bool AddMinutesToTotals(const std::string& projectNr, const std::string& todoNr, const std::string& userNr, int minutes,
                        const TSysConfiguration* settings, THLADConnection& connection);
// Subtracts the minutes from the task's total; false when no task is assigned, the minutes are 0 or the statement
// failed.
bool SubtractTaskMinutes(const std::string& todoNr, int minutes, THLADConnection& connection);

} // namespace hl
