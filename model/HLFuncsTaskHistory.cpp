// Reminders, task state changes and history entries.
#include "model/HLFuncsTaskHistory.h"

#include "funcs/HLFuncsStateTexts.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsTaskCommon.h"
#include "model/HLFuncsTaskExport.h"
#include "model/HLFuncsTotals.h"
#include "model/HLObjectsNotes.h"

#include <mutex>
#include <utility>

namespace hl {

using namespace taskdetail;

// --- services --------------------------------------------------------------------------------------------------------
std::string THLTaskServices::ActiveTodoNr() {
    // With no running entry the answer is empty, and SetTasksDone skips blank keys before it
    // compares. So under the default services no task counts as the running one, and neither
    // StopProject nor ClearActiveTodoNr is called.
    return std::string();
}
void THLTaskServices::ClearActiveTodoNr() {}
void THLTaskServices::StopProject(THLDialogOwner) {}
bool THLTaskServices::ShowTaskDoneDialog(THLDialogOwner, const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&, TDateTime&, int&, std::string&) {
    // The date, the state and the comment are references and stay untouched here, so SetTasksDone
    // goes on with its presets: the given or current date, the state last stored for the user and
    // the caller's comment.
    return true;
}
void THLTaskServices::SendTaskToTicketsystem(THLADConnection& c, const THLUserContext& user, THLDialogOwner owner,
                                             const std::string& todoNr, bool ask) {
    // The hl:: prefix is needed, because inside the class the plain name finds this member first
    // and hides the free function. The result of the post is dropped, so a refused or failed post
    // does not reach SetTasksDone.
    hl::SendTaskToTicketsystem(c, user, owner, todoNr, ask, HLTicketsystemUrl());
}
void THLTaskServices::ShowDesktopAlert(const std::string&, int, int) {}
void THLTaskServices::ProcessMessages() {}
void THLTaskServices::EndWaitCursor() {}
std::string THLTaskServices::FormClassName(THLDialogOwner) {
    return std::string();
}

namespace {

// Guards the pointer below while it is read, created or exchanged. It does not serialise the calls
// made on the services object itself.
std::mutex gServicesGuard;
// Null until the first request, and null again after a reset; HLTaskServices fills it on demand.
std::shared_ptr<THLTaskServices> gServices;

// A reminder is open while it is neither done nor cancelled. The text is a bare condition that
// each statement appends behind its own "and", so it has to stay free of a leading keyword and of
// parameters.
constexpr const char* kOpenReminder = "date_done is null and storniert is null";

// The first open reminder of the object (narrowed to the user when given); empty when there is none.
std::string FirstOpenReminder(THLADConnection* c, const std::string& objectNr, const std::string& userNr) {
    // The statement sets no order, so with several open reminders on one object the database
    // decides which of them counts as the first.
    std::string sql =
        std::string("select reminder_nr from reminders where object_nr = :object_nr and ") + kOpenReminder;
    THLDBParams params = P({{"object_nr", Variant(objectNr)}});
    if (!userNr.empty()) {
        sql = SQLAddWhere(sql, "user_nr = :user_nr");
        params.Add("user_nr", Variant(userNr));
    }
    return ReadText(c, sql, params);
}

// Closes or cancels the first open reminder of the object with the statement's assignments.
bool CloseFirstReminder(THLDialogOwner sender, const std::string& objectNr, const std::string& userNr, bool passSender,
                        THLADConnection& connection, const std::string& assignments, THLDBParams params) {
    if (objectNr.empty()) return false;
    THLADConnection* c = &connection;
    // The key is looked up first and the update is bound to that key alone, so a call closes one
    // reminder even if the object has several. A second call then finds the next one, since the
    // first no longer meets the open condition.
    const std::string reminderNr = FirstOpenReminder(c, objectNr, userNr);
    if (reminderNr.empty()) return false;
    params.Add("reminder_nr", Variant(reminderNr));
    // The caller's assignments are pasted into the statement as text, so they must be fixed
    // program text with values given as parameter names. The caller binds the names it introduces;
    // the reminder key is added here.
    if (!Exec(c, "update reminders set " + assignments + " where reminder_nr = :reminder_nr", params)) return false;
    const std::string senderClass = sender && passSender ? HLTaskServices()->FormClassName(sender) : std::string();
    // Listeners are told of a deletion although the row stays in the table with its done or
    // cancelled stamp: to them the reminder is gone from the open ones.
    HLItemChanged(hlitReminder, hlicsDelete, reminderNr, senderClass);
    return true;
}

struct TTaskRow {
    std::string todo_nr, user_nr, project_nr, creator_nr, text, taskstatecomment;
    int taskstate = 0;
    TDateTime readdate = 0;
    bool readdateNull = true;
};

// Fills the row by key; callers take false as "no such task". A null state becomes 0 and can't be
// told from a stored 0 afterwards, while a null read date keeps its own flag because SetTaskState
// has to recognise a task that was not read yet.
bool ReadTask(THLADConnection* c, const std::string& todoNr, TTaskRow& row) {
    return FirstRow(c,
                    "select todo_nr, user_nr, project_nr, creator_nr, text, taskstatecomment, taskstate, readdate "
                    "from todo where todo_nr = :todo_nr",
                    P({{"todo_nr", Variant(todoNr)}}), [&](THLADQuery& q) {
                        row.todo_nr = q.FieldByName("todo_nr").AsString();
                        row.user_nr = q.FieldByName("user_nr").AsString();
                        row.project_nr = q.FieldByName("project_nr").AsString();
                        row.creator_nr = q.FieldByName("creator_nr").AsString();
                        row.text = q.FieldByName("text").AsString();
                        row.taskstatecomment = q.FieldByName("taskstatecomment").AsString();
                        const THLDBField& state = q.FieldByName("taskstate");
                        row.taskstate = state.IsNull() ? 0 : state.AsInteger();
                        const THLDBField& read = q.FieldByName("readdate");
                        row.readdateNull = read.IsNull();
                        if (!row.readdateNull) row.readdate = read.AsDateTime();
                    });
}

// An unassigned user is skipped quietly, so callers can pass a task's creator or user without
// checking first. The key of the message created is not handed back.
void SendToUser(int command, const std::string& userNr, const std::string& todoNr, THLADConnection* c) {
    if (!HLCheckGuidNotEmpty(userNr)) return;
    std::string messagingNr;
    HLMSGSendMessage(static_cast<std::uint8_t>(command), userNr, todoNr, std::string(), 0, std::string(), *c,
                     messagingNr);
}

// The statement that sets one task to the state; true when it ran.
bool StoreTaskState(THLADConnection* c, const std::string& todoNr, int state, TDateTime doneDate) {
    // Both statements below skip a task that already has the state: setting a done task done again
    // keeps its first donedate and its lastchange. The "is null" part is needed because in SQL a
    // comparison with null is not true, so a task without a state would otherwise be left out. The
    // result says that the statement ran, not that a row changed.
    THLDBParams params = P({{"todo_nr", Variant(todoNr)}, {"state", Variant(state)}});
    if (state == HLTaskstateDone) {
        AddDate(params, "donedate", doneDate);
        return Exec(c,
                    "update todo set taskstate = :state, donedate = :donedate, lastchange = :utcnow where todo_nr = "
                    ":todo_nr and (taskstate <> :state or taskstate is null)",
                    params);
    }
    return Exec(c,
                "update todo set taskstate = :state, lastchange = :utcnow where todo_nr = :todo_nr and (taskstate <> "
                ":state or taskstate is null)",
                params);
}

// Sets one task of the list to the state with what follows from it (running: it is the task of the running
// entry); true when its state statement ran.
bool SetOneTaskDone(THLADConnection* c, const THLUserContext& acting, const std::string& todoNr, int state,
                    TDateTime doneDate, const std::string& comment, bool running) {
    THLTaskServices& services = *HLTaskServices();
    // The state, the comment, the history entry and the reminders of one task belong together. The
    // transaction covers this single task, so a failure here does not undo the tasks of the list
    // handled before it.
    TTransaction transaction(c);
    if (!StoreTaskState(c, todoNr, state, doneDate)) {
        transaction.Finish(false);
        return false;
    }
    bool ok = true;
    // The result is ignored on purpose of the flow: false also means that the comment was the
    // same. Broadcasting is off because SetTasksDone reports the task once after the transaction.
    // An empty comment is stored too and clears the old one, whereas SetTaskState keeps the old
    // one for the other states.
    SetTaskStateComment(acting, todoNr, comment, false, *c);
    if (state == HLTaskstateDone && UserFlag(acting, &TConfiguration::TodoWriteToHistoryWhenDone))
        AddTaskToHistory(acting, todoNr, doneDate, *c);
    if (InternalMessagingAvailable.load())
        SendToUser(
            11, ReadText(c, "select creator_nr from todo where todo_nr = :todo_nr", P({{"todo_nr", Variant(todoNr)}})),
            todoNr, c);
    // Unlike CloseFirstReminder this closes all open reminders of the task, for whichever user,
    // and stamps them with the done date instead of the current time. It is the one step after the
    // state statement whose failure rolls the transaction back.
    if (state == HLTaskstateDone && SysFlag(acting, &TSysConfiguration::ModuleActiveReminders)) {
        THLDBParams params = P({{"todo_nr", Variant(todoNr)}});
        AddDate(params, "donedate", doneDate);
        ok = Exec(c,
                  std::string("update reminders set date_done = :donedate where object_nr = :todo_nr and ") +
                      kOpenReminder,
                  params);
    }
    if (!transaction.Finish(ok)) return false;
    // The running task is forgotten only once the commit has succeeded. The flag comes from the
    // caller because by now the time entry has been stopped and the services might no longer name
    // the task.
    if (running && state == HLTaskstateDone) services.ClearActiveTodoNr();
    return true;
}

} // namespace

std::shared_ptr<THLTaskServices> HLTaskServices() {
    // Testing, creating and copying the pointer happen under one lock, so two first callers get
    // the same default object.
    std::lock_guard lock(gServicesGuard);
    if (!gServices) gServices = std::make_shared<THLTaskServices>();
    return gServices;
}

void HLSetTaskServices(std::shared_ptr<THLTaskServices> services) {
    std::lock_guard lock(gServicesGuard);
    // Null is allowed and makes the next HLTaskServices call create the default services again.
    // The operations in here hold a plain reference to the services while they run, so an exchange
    // has to happen when none is under way.
    gServices = std::move(services);
}

// --- reminders -----------------------------------------------------------------------------------------------------
std::string CreateReminder(const THLUserContext& acting, const std::string& tableName, const std::string& objectNr,
                           const std::string& objectText, TDateTime dueDate, TDateTime leadTime,
                           const std::string& comment, const std::string& userNr, int id, THLADConnection& connection) {
    if (!SysFlag(acting, &TSysConfiguration::ModuleActiveReminders)) return std::string();
    THLUserRequest request(acting, connection);
    THLObjectReminderDB reminder(request);
    const std::string nr = CreateGUIDString();
    reminder.SetUUID(nr);
    THLReminderData& f = reminder.fields;
    f.comment = comment;
    f.date_due = dueDate;
    f.leadtime = leadTime;
    // Dates count in days, so a due date of 45000.5 with a lead time of 0.25 reminds at 45000.25,
    // six hours earlier.
    f.date_remind_again = dueDate - leadTime;
    f.id = id;
    f.tablename = tableName;
    f.objecttext = objectText;
    f.object_nr = objectNr;
    f.user_nr = userNr.empty() ? acting.UserNr : userNr;
    // Without a login the creator is left unset, while the reminder's user may still come from the
    // acting user above.
    if (acting.LoggedIn()) f.creator_nr = acting.UserNr;
    if (reminder.WriteToDB(false) != 0) return std::string();
    HLItemChanged(hlitReminder, hlicsNew, nr);
    return nr;
}

bool SetRemindersDone(THLDialogOwner sender, const std::string& objectNr, const std::string& userNr, bool passSender,
                      THLADConnection& connection) {
    THLDBParams params;
    // The done time is the value of Now(), bound under its own name, while lastchange takes
    // :utcnow. The two columns must not be compared as if they were on the same clock.
    AddDate(params, "now", Now());
    return CloseFirstReminder(sender, objectNr, userNr, passSender, connection,
                              "date_done = :now, lastchange = :utcnow", std::move(params));
}

bool CancelReminder(THLDialogOwner sender, const std::string& objectNr, const std::string& userNr, bool passSender,
                    THLADConnection& connection) {
    // No parameters are needed, since the assignments name nothing but :utcnow. As date_done stays
    // null, a cancelled reminder can still be told from a done one.
    return CloseFirstReminder(sender, objectNr, userNr, passSender, connection,
                              "storniert = :utcnow, lastchange = :utcnow", THLDBParams());
}

bool SetTaskReminderDate(const THLUserContext& acting, const std::string& tableName, const std::string& objectNr,
                         const std::string& userNr, TDateTime newDate, THLADConnection& connection) {
    // The search below is narrowed to one user in every case, unlike in SetRemindersDone and
    // CancelReminder, where an empty user means anybody's reminder.
    const std::string user = HLCheckGuidNotEmpty(userNr) ? userNr : acting.UserNr;
    if (tableName.empty() || objectNr.empty()) return false;
    THLADConnection* c = &connection;
    const std::string nr =
        ReadText(c,
                 std::string("select reminder_nr from reminders where tablename = :tablename and "
                             "object_nr = :object_nr and user_nr = :user_nr and ") +
                     kOpenReminder,
                 P({{"tablename", Variant(tableName)}, {"object_nr", Variant(objectNr)}, {"user_nr", Variant(user)}}));
    if (nr.empty()) return false;
    THLUserRequest request(acting, connection);
    THLObjectReminderDB reminder(request);
    // The whole reminder is loaded before the write, so the fields not changed below keep their
    // values and the stored lead time is there for the calculation.
    if (reminder.ReadFromDB(nr) != 0) return false;
    if (newDate > 0) {
        reminder.fields.date_due = newDate;
        // The lead time moves along with the due date: with 0.5 stored, a new date of 45010
        // reminds at 45009.5. Changing the due date alone would leave the old reminding time in
        // place.
        reminder.fields.date_remind_again = newDate - reminder.fields.leadtime;
        if (reminder.WriteToDB(true) != 0) return false;
        HLItemChanged(hlitReminder, hlicsNew, nr);
        return true;
    }
    // Here the reminder object is deleted, whereas closing or cancelling keeps the row and only
    // stamps it.
    if (!reminder.DeleteFromDB(nr, c)) return false;
    HLItemChanged(hlitReminder, hlicsDelete, nr);
    return true;
}

// --- task states ---------------------------------------------------------------------------------------------------
bool SetTasksDone(THLDialogOwner owner, const THLUserContext& acting, const std::string& todoNrs, TDateTime& doneDate,
                  const std::string& comment, bool ask, bool passSender, THLADConnection& connection) {
    if (HLCheckGuidEmpty(todoNrs)) return false;
    // Set before the dialog opens, so the dialog starts with the current time. All tasks of the
    // list then share one date.
    if (doneDate == 0) doneDate = Now();
    THLTaskServices& services = *HLTaskServices();
    int state = HLTaskstateDone;
    std::string note = comment;
    if (ask) {
        // The preset is the state the user confirmed last time, or done if none is stored. It is
        // written back only after OK, so a cancelled dialog changes neither the preset nor a task.
        // Any state other than done skips the history entry, the reminders and the ticket for
        // these tasks.
        state = static_cast<int>(HLReadUserParam("HLBLTaskDone", "Taskstate", Variant(HLTaskstateDone)).AsInteger());
        if (!services.ShowTaskDoneDialog(owner, "Aufgabe erledigt", "Erledigt am:", "Neuer Aufgabenstatus:", "Notiz:",
                                         "MRUTaskStateComment", doneDate, state, note))
            return false;
        HLWriteUserParam("HLBLTaskDone", "Taskstate", Variant(state));
    }
    services.ProcessMessages();

    THLADConnection* c = &connection;
    const std::string senderClass = owner && passSender ? services.FormClassName(owner) : std::string();
    bool result = false;
    const int count = CountDelimitedFields(todoNrs, ';');
    for (int i = 1; i <= count; ++i) {
        // Fields count from 1. Trimming allows a list such as "A; B", and a blank field, for
        // example after a trailing separator, is passed over without affecting the result.
        const std::string todoNr = Trim(GetDelimitedField(todoNrs, i, ';'));
        if (HLCheckGuidEmpty(todoNr)) continue;
        // the running task as it was before its entry is stopped
        const bool running = SameText(services.ActiveTodoNr(), todoNr);
        if (running) services.StopProject(owner);
        // Each task succeeds or fails by itself; one success is enough for true, so the result
        // does not mean that the whole list was stored.
        if (SetOneTaskDone(c, acting, todoNr, state, doneDate, note, running)) result = true;
        HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr, senderClass);
        // All four conditions must hold, and the post runs outside the task's transaction, so the
        // script's answer can't undo the stored state.
        if (state == HLTaskstateDone && UserFlag(acting, &TConfiguration::TodoSendToTicketsystemOnDone) &&
            IsDeveloperWorkstation() && UserFlag(acting, &TConfiguration::UseTicketsystem))
            services.SendTaskToTicketsystem(*c, acting, owner, todoNr, true);
    }
    return result;
}

bool SetTaskState(const THLUserContext& acting, const std::string& todoNr, int state, const std::string& comment,
                  bool broadcast, THLADConnection& connection) {
    if (HLCheckGuidEmpty(todoNr)) return false;
    THLADConnection* c = &connection;
    bool result = false;
    if (state == HLTaskstateDone) {
        // SetTasksDone takes the date by reference, so a variable is needed. Midnight of today is
        // not 0 and is therefore not replaced by the current time.
        TDateTime today = Date();
        // The single key serves as a list of one. The broadcast flag has no effect on this path,
        // because SetTasksDone reports the change itself; with no owner the sender class stays
        // empty.
        result = SetTasksDone(nullptr, acting, todoNr, today, comment, false, true, *c);
    } else {
        TTransaction transaction(c);
        // A task that leaves the done state loses its done date. If it already has the state this
        // changes no row, but the read date and the comment below are still handled.
        bool ok = Exec(c,
                       "update todo set taskstate = :state, donedate = null, LastChange = :utcnow where todo_nr = "
                       ":todo_nr and (taskstate <> :state or taskstate is null)",
                       P({{"todo_nr", Variant(todoNr)}, {"state", Variant(state)}}));
        TTaskRow row;
        if (ok && ReadTask(c, todoNr, row)) {
            // Changing the state counts as reading the task: a null or zero read date is stamped
            // with the current time, an existing one is kept.
            const bool setRead = row.readdateNull || row.readdate == 0;
            const bool setComment = !comment.empty() && comment != row.taskstatecomment;
            if (setRead || setComment) {
                // One statement writes both columns, so the column that does not change must get
                // its old value back. With a new comment on a task already read, the stored read
                // date is bound again; with an empty comment on an unread task, the stored comment
                // is.
                THLDBParams params = P(
                    {{"todo_nr", Variant(todoNr)}, {"comment", Variant(setComment ? comment : row.taskstatecomment)}});
                if (setRead)
                    AddDate(params, "readdate", Now());
                else if (row.readdateNull)
                    AddDate(params, "readdate", 0, true);
                else
                    AddDate(params, "readdate", row.readdate);
                ok = Exec(c,
                          "update todo set readdate = :readdate, taskstatecomment = :comment where todo_nr = :todo_nr",
                          params);
            }
        }
        result = transaction.Finish(ok);
        // Views and users hear of the change after the commit, so whoever reads the task on being
        // told finds the new state, and a rollback is not announced.
        if (result) {
            if (broadcast) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
            SendToUser(10, row.creator_nr, todoNr, c);
            SendToUser(10, row.user_nr, todoNr, c);
        }
    }
    // The task's transaction has ended by now, so a note that can't be written leaves the state
    // change in place and does not alter the result.
    if (result && UserFlag(acting, &TConfiguration::TodoAddNoteOnStateChange))
        AddTaskNote(acting, std::string(), std::string(), todoNr, HLGetTaskstateText(state, true), comment, true, *c);
    return result;
}

bool SetTaskStateComment(const THLUserContext& acting, const std::string& todoNr, const std::string& comment,
                         bool broadcast, THLADConnection& connection) {
    if (todoNr.empty()) return false;
    THLADConnection* c = &connection;
    TTaskRow row;
    // An unchanged comment ends here as a missing task does, so lastchange stays as it is and no
    // second note is written for the same text.
    if (!ReadTask(c, todoNr, row) || row.taskstatecomment == comment) return false;
    THLDBParams params = P({{"todo_nr", Variant(todoNr)}, {"comment", Variant(comment)}});
    AddDate(params, "lastchange", NowUTC());
    if (!Exec(c, "update todo set LastChange = :lastchange, taskstatecomment = :comment where todo_nr = :todo_nr",
              params))
        return false;
    // The note's subject is the state as just read from the row. SetOneTaskDone therefore stores
    // the state before it calls this function; the other way round the note would name the old
    // state.
    if (UserFlag(acting, &TConfiguration::TodoAddNoteOnStateChange))
        AddTaskNote(acting, std::string(), std::string(), todoNr, HLGetTaskstateText(row.taskstate, true), comment,
                    true, *c);
    if (broadcast) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
    return true;
}

// --- history and notes ---------------------------------------------------------------------------------------------
bool AddTaskToHistory(const THLUserContext& acting, const std::string& todoNr, TDateTime itemDate,
                      THLADConnection& connection) {
    if (HLCheckGuidEmpty(todoNr) || !SysFlag(acting, &TSysConfiguration::ModuleActiveTodo)) return false;
    if (itemDate == 0) itemDate = Now();
    THLTaskServices& services = *HLTaskServices();
    services.ProcessMessages();
    THLADConnection* c = &connection;
    TTaskRow row;
    if (!ReadTask(c, todoNr, row)) return false;

    // The window runs from midnight today up to, but not including, midnight tomorrow: an entry at
    // 23:59 today counts, one at 00:00 tomorrow does not. The user is the one the task is assigned
    // to, not the acting one.
    THLDBParams today = P({{"user_nr", Variant(row.user_nr)}, {"todo_nr", Variant(todoNr)}});
    AddDate(today, "from", Date());
    AddDate(today, "till", Date() + 1);
    const int count = ReadInt(c,
                              "select count(*) from history where user_nr = :user_nr and todo_nr = :todo_nr and "
                              "itemdate >= :from and itemdate < :till",
                              today);
    std::string message;
    // A task already entered today is not an error: the user gets a message, nothing is inserted
    // and the result is still true.
    if (count > 0) {
        message = Format("Aufgabe \"%s\" wurde für heute bereits in die Projekthistorie aufgenommen.", row.text);
    } else {
        const std::string nr = CreateGUIDString();
        // The entry belongs to the task's assigned user, while the acting user is recorded as its
        // creator; the two differ when somebody closes another user's task.
        THLDBParams params = P({{"history_nr", Variant(nr)},
                                {"creator_nr", Variant(Me(acting))},
                                {"todo_nr", Variant(todoNr)},
                                {"user_nr", Variant(row.user_nr)},
                                {"project_nr", Variant(row.project_nr)},
                                {"text", Variant(row.text)}});
        AddDate(params, "itemdate", itemDate);
        AddDate(params, "date_created", Date());
        AddDate(params, "lastchange", NowUTC());
        if (!Exec(c,
                  "insert into history (history_nr, itemdate, date_created, creator_nr, lastchange, todo_nr, user_nr, "
                  "project_nr, text) values (:history_nr, :itemdate, :date_created, :creator_nr, :lastchange, "
                  ":todo_nr, :user_nr, :project_nr, :text)",
                  params))
            return true;
        message = Format("Aufgabe \"%s\" als Tätigkeit in Projekthistorie aufgenommen", row.text);
        HLItemChanged(hlitHistory, hlicsNew, nr);
    }
    services.ShowDesktopAlert(message, 42, 5000);
    return true;
}

bool AddHistoryEntry(const THLUserContext& acting, const std::string& projectNr, const std::string& text, bool system,
                     TDateTime itemDate, const std::string& timesNr, const std::string& userNr,
                     THLADConnection& connection) {
    std::string trimmed = TrimTrailingLineBreaks(text);
    // Blanks are cut only if line breaks were: "  a" followed by a line break becomes "a", while "
    // a" without one keeps its blanks.
    if (trimmed != text) trimmed = Trim(trimmed);
    if (trimmed.empty() || HLCheckGuidEmpty(projectNr)) return true;
    THLADConnection* c = &connection;
    const std::string user = userNr.empty() ? Me(acting) : userNr;
    const std::string nr = CreateGUIDString();
    THLDBParams params = P({{"user_nr", Variant(user)},
                            {"project_nr", Variant(projectNr)},
                            {"history_nr", Variant(nr)},
                            {"text", Variant(trimmed)},
                            {"creator_nr", Variant(Me(acting))}});
    AddDate(params, "itemdate", itemDate == 0 ? Now() : itemDate);
    AddDate(params, "lastchange", NowUTC());
    AddDate(params, "date_created", Date());
    std::string columns = "user_nr, project_nr, history_nr, itemdate, lastchange, text, creator_nr, date_created";
    std::string values = ":user_nr, :project_nr, :history_nr, :itemdate, :lastchange, :text, :creator_nr, "
                         ":date_created";
    // The two optional columns are added only where the table has them, so the insert also works
    // on a database without them. Column and value lists must grow in the same order, since SQL
    // pairs them by position.
    if (c->FieldExists("history", "system")) {
        columns += ", {id system}";
        values += ", :system";
        params.Add("system", Variant(system ? 1 : 0));
    }
    if (c->FieldExists("history", "times_nr")) {
        std::string entry = timesNr;
        // Without a given time entry the open one is used, that is the one without an end time. It
        // is looked up for the acting user, even if the entry is written for another user. If
        // there is none, the column is left out of the insert.
        if (entry.empty())
            entry = ReadText(c, "select times_nr from times where user_nr = :user_nr and tilltime is null",
                             P({{"user_nr", Variant(Me(acting))}}));
        if (!entry.empty()) {
            columns += ", times_nr";
            values += ", :times_nr";
            params.Add("times_nr", Variant(entry));
        }
    }
    // A failed insert shows up only in the missing notification, because the function returns true
    // either way.
    if (Exec(c, "insert into history (" + columns + ") values (" + values + ")", params))
        HLItemChanged(hlitHistory, hlicsNew, nr);
    return true;
}

std::string AddTaskNote(const THLUserContext& acting, const std::string& clientNr, const std::string& projectNr,
                        const std::string& todoNr, const std::string& subject, const std::string& text, bool broadcast,
                        THLADConnection& connection) {
    THLDBWaitCursor wait(true);
    THLADConnection* c = &connection;
    // the note is the acting user's: he created it and changed it last
    THLUserRequest request(acting, connection);
    // The note object works on the request built from the acting user and the caller's connection,
    // so a note written while that connection has a transaction open belongs to it.
    THLObjectNoteDB note(request);
    const std::string nr = CreateGUIDString();
    note.SetUUID(nr);
    note.fields.client_nr = clientNr;
    note.fields.project_nr = projectNr;
    note.fields.todo_nr = todoNr;
    note.fields.subject = subject;
    note.fields.Text = text;
    if (note.WriteToDB(true) != 0) return std::string();
    // The count is refreshed after the note was written, so that it includes the new one. A note
    // without a task has no count to refresh, and the broadcast flag matters for this step alone.
    if (HLCheckGuidNotEmpty(todoNr)) UpdateTaskNoteCount(todoNr, broadcast, *c);
    return nr;
}

} // namespace hl
