#pragma once
// Reminders, task state changes and history entries: the small reminder operations (create, close, cancel, move
// the due date), setting tasks done or to another state with what follows from it (the task's reminders closed,
// the state comment stored and noted, the task written into the project history, the creator told), the general
// history entry of the time entries and the note that documents a task change.
//
// Every value is a bound parameter, on the caller's connection. The acting user is the one the
// caller gives (the logged-in user of the program); the change stamps `creator_nr` come from it. Statements show
// database errors and count as not run; none of these operations raises to its caller. An operation that writes
// several rows for one task runs in one transaction: a failure leaves the rows as they were.
//
// The settings read: ModuleActiveReminders, ModuleActiveTodo of the global TSysConfiguration (off without one);
// TodoWriteToHistoryWhenDone, TodoAddNoteOnStateChange, TodoSendToTicketsystemOnDone, UseTicketsystem of the
// global TConfiguration (off without one).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLItemChanged.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The done state of a task.
inline constexpr int HLTaskstateDone = 6;

// --- what the task operations need of higher layers ---------------------------------------------------------------
// The running time measurement, the task-done dialog, the ticket posting and the desktop alert belong to higher
// layers; those register their implementation. The default one has no running entry, confirms the task-done
// dialog with the values it was given, posts no ticket, shows no alert and has no wait cursor.
class THLTaskServices {
public:
    virtual ~THLTaskServices() = default;
    // HLActiveTodoNr: the task of the logged-in user's running time entry (empty: none), and clearing it.
    virtual std::string ActiveTodoNr();
    virtual void ClearActiveTodoNr();
    // StopProject: stops the logged-in user's running time entry.
    virtual void StopProject(THLDialogOwner owner);
    // The task-done dialog: caption, the three labels, the done date, the state and the comment (in: the
    // preset, out: the choice); the comment history is named by mruName. True on OK.
    virtual bool ShowTaskDoneDialog(THLDialogOwner owner, const std::string& caption, const std::string& dateLabel,
                                    const std::string& stateLabel, const std::string& commentLabel,
                                    const std::string& mruName, TDateTime& doneDate, int& state, std::string& comment);
    // SendTaskToTicketsystem: posts the task to the ticket script of the user's settings (HLFuncsTaskExport.h), or
    // says that none is configured.
    virtual void SendTaskToTicketsystem(THLADConnection& c, const THLUserContext& user, THLDialogOwner owner,
                                        const std::string& todoNr, bool ask);
    // HLShowDesktopAlert: a passing note on the desktop with an image, closing after the milliseconds.
    virtual void ShowDesktopAlert(const std::string& text, int image, int closeAfterMs);
    // Lets the window process pending messages.
    virtual void ProcessMessages();
    // Ends the wait cursor before a message is shown.
    virtual void EndWaitCursor();
    // The class name of a sending form (empty without one).
    virtual std::string FormClassName(THLDialogOwner form);
};
// The installed services (the default ones until another is installed).
std::shared_ptr<THLTaskServices> HLTaskServices();
// Installs services (null: back to the default ones). Start-up and tests only.
void HLSetTaskServices(std::shared_ptr<THLTaskServices> services);

// --- reminders -----------------------------------------------------------------------------------------------------
// A new reminder on the object for the user (empty: the acting user), due at dueDate, reminding leadTime
// before; its `reminder_nr`, empty when the reminders module is off or the write failed.
std::string CreateReminder(const THLUserContext& acting, const std::string& tableName, const std::string& objectNr,
                           const std::string& objectText, TDateTime dueDate, TDateTime leadTime,
                           const std::string& comment, const std::string& userNr, int id, THLADConnection& connection);
// Closes (done now) / cancels the first open reminder of the object (narrowed to the user when one is given); one
// reminder per call. True when a reminder was found and its statement ran.
bool SetRemindersDone(THLDialogOwner sender, const std::string& objectNr, const std::string& userNr, bool passSender,
                      THLADConnection& connection);
bool CancelReminder(THLDialogOwner sender, const std::string& objectNr, const std::string& userNr, bool passSender,
                    THLADConnection& connection);
// Moves the user's (unassigned: the acting user's) first open reminder on the object to the new due date; a
// date of 0 or below deletes it. True when the write or the deletion succeeded.
bool SetTaskReminderDate(const THLUserContext& acting, const std::string& tableName, const std::string& objectNr,
                         const std::string& userNr, TDateTime newDate, THLADConnection& connection);

// --- task states ---------------------------------------------------------------------------------------------------
// Sets the tasks (";"-separated) done (state 6, or with ask the state chosen in the task-done dialog) at doneDate
// (0: now; the caller sees the value used). True when at least one task statement ran.
bool SetTasksDone(THLDialogOwner owner, const THLUserContext& acting, const std::string& todoNrs, TDateTime& doneDate,
                  const std::string& comment, bool ask, bool passSender, THLADConnection& connection);
// Sets the task's state; state 6 sets it done today (00:00).
bool SetTaskState(const THLUserContext& acting, const std::string& todoNr, int state, const std::string& comment,
                  bool broadcast, THLADConnection& connection);
// Stores the state comment; true when it differed from the stored one. The note of the change follows the acting
// user's settings.
bool SetTaskStateComment(const THLUserContext& acting, const std::string& todoNr, const std::string& comment,
                         bool broadcast, THLADConnection& connection);

// --- history and notes ---------------------------------------------------------------------------------------------
// Writes the task into its project's history once a day per user (itemDate 0: now); false when no task is
// assigned or the task module is off.
bool AddTaskToHistory(const THLUserContext& acting, const std::string& todoNr, TDateTime itemDate,
                      THLADConnection& connection);
// Appends a history entry of the project (text without trailing line breaks and blanks; empty: nothing); the user
// is the given one or the acting user, the time entry the given one or the acting user's running one. Always true.
bool AddHistoryEntry(const THLUserContext& acting, const std::string& projectNr, const std::string& text, bool system,
                     TDateTime itemDate, const std::string& timesNr, const std::string& userNr,
                     THLADConnection& connection);
// A note on the task by the acting user (its creator and last editor); its `note_nr`, empty on failure. The task's
// note count is refreshed.
std::string AddTaskNote(const THLUserContext& acting, const std::string& clientNr, const std::string& projectNr,
                        const std::string& todoNr, const std::string& subject, const std::string& text, bool broadcast,
                        THLADConnection& connection);

} // namespace hl
