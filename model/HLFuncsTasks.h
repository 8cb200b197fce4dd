#pragma once
// Task deletion, reassignment and the task field setters: one family of single-field setters that the task list
// applies to many tasks at once, the three ways of changing a task's user or project with what follows from it
// (reminders, document links, time entries, totals, messages, notes), and the deletion of a task with everything
// that hangs on it.
//
// Every value is a bound parameter, on the caller's connection. The acting user is the one the
// caller gives (the logged-in user of the program); it names who cancelled a row. Statements show database errors
// and count as failed; nothing raises to the caller. An operation that writes several rows runs in one
// transaction: when one of its statements fails, the rows stay as they were.
//
// The settings read: ModuleActiveNotes, ModuleActiveDMS of the global TSysConfiguration (off without one);
// TodoAddNoteOnStateChange of the global TConfiguration (off without one).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// --- single-field setters --------------------------------------------------------------------------------------------
// Each sets one column of the task's row (cancelled rows included) with `LastChange`; true when the statement
// ran (false for an empty task number). With broadcast the lists are told that the task changed. A date of 0
// stores null.
bool SetTaskPriority(const std::string& todoNr, int priority, bool broadcast, THLADConnection& connection);
bool SetTaskCategory(const std::string& todoNr, const std::string& todocategoryNr, bool broadcast,
                     THLADConnection& connection);
bool SetTaskGroup(const std::string& todoNr, const std::string& todogroupNr, bool broadcast,
                  THLADConnection& connection);
bool SetTaskProgress(const std::string& todoNr, int progress, bool broadcast, THLADConnection& connection);
bool SetTaskMinutesEstimated(const std::string& todoNr, int minutes, bool broadcast, THLADConnection& connection);
// Only the column; MoveTaskToProject moves the task with its follow-up rows.
bool SetTaskProject(const std::string& todoNr, const std::string& projectNr, bool broadcast,
                    THLADConnection& connection);
bool SetTaskReadDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection);
bool SetTaskDoneDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection);
bool SetTaskStartDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection);
// Also moves the acting user's open reminder on the task to the date (0 deletes it); the result and the
// broadcast follow that move.
bool SetTaskDueDate(const THLUserContext& acting, const std::string& todoNr, TDateTime value, bool broadcast,
                    THLADConnection& connection);

// --- user and project ------------------------------------------------------------------------------------------------
// Gives the task and all its reminders to the user (empty: the task pool); the user and the task's creator are
// told. True when the task statement ran.
bool SetTaskUser(const THLUserContext& acting, const std::string& todoNr, const std::string& userNr, bool broadcast,
                 THLADConnection& connection);
// Gives the task and its reminders to the user; the read date is cleared unless the user is the acting user.
bool ReassignTask(const THLUserContext& acting, const std::string& todoNr, const std::string& userNr, bool notify,
                  THLADConnection& connection);
// Moves the task (with the user, when given) to the project, with its document links and time entries; the
// totals of both projects are recomputed when time entries moved.
bool MoveTaskToProject(const THLUserContext& acting, const std::string& todoNr, const std::string& projectNr,
                       const std::string& userNr, bool notify, THLADConnection& connection);

// --- deletion --------------------------------------------------------------------------------------------------------
// Cancels the task with its reminders, notes, attached documents and time entries (asking first about booked
// time entries when ask is on); quiet sends no broadcast. False without the delete right.
bool DeleteTask(THLDialogOwner owner, const THLUserContext& acting, const std::string& todoNr, bool ask, bool quiet,
                THLADConnection& connection);

} // namespace hl
