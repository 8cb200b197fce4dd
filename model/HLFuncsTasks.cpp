// Task field setters, reassignment, moves between projects and deletion.
#include "model/HLFuncsTasks.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsTaskCommon.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTotals.h"
#include "model/HLItemChanged.h"

namespace hl {

using namespace taskdetail;

namespace {

THLDBParams Task(const std::string& todoNr) {
    return P({{"todo_nr", Variant(todoNr)}});
}

// Sets one column (a fixed name) to the parameter ":value" of the params, with the change stamp.
bool SetColumn(const std::string& todoNr, const char* column, THLDBParams params, bool broadcast,
               THLADConnection& connection) {
    if (todoNr.empty()) return false;
    // The params arrive by value, so adding the key leaves the caller's set alone. They must
    // already hold "value". The column name goes into the statement as plain text, so it has to be
    // a literal from this code, not input.
    params.Add("todo_nr", Variant(todoNr));
    if (!Exec(&connection,
              std::string("update todo set ") + column + " = :value, LastChange = :utcnow where todo_nr = :todo_nr",
              params))
        return false;
    // Sent after the statement has run, so a list that rereads the task finds the new value.
    if (broadcast) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
    return true;
}

bool SetValue(const std::string& todoNr, const char* column, const Variant& value, bool broadcast,
              THLADConnection& connection) {
    return SetColumn(todoNr, column, P({{"value", value}}), broadcast, connection);
}

bool SetDate(const std::string& todoNr, const char* column, TDateTime value, bool broadcast,
             THLADConnection& connection) {
    THLDBParams params;
    // Dates go through AddDate instead of a plain Variant because a date of 0 has to reach the
    // column as null.
    AddDate(params, "value", value, true);
    return SetColumn(todoNr, column, std::move(params), broadcast, connection);
}

// A user reference as stored: the empty identifier for nobody (the task pool).
std::string UserRef(const std::string& userNr) {
    return userNr.empty() ? std::string(HLEmptyGuid) : userNr;
}

// SameText ignores case, so the same identifier written in other case still counts as the acting
// user. Without a login the answer is false, even if both numbers are empty.
bool IsMe(const THLUserContext& acting, const std::string& userNr) {
    return acting.LoggedIn() && SameText(userNr, acting.UserNr);
}

void Send(int command, const std::string& userNr, const std::string& todoNr, THLADConnection* c) {
    // A task in the pool, or one without a creator, has nobody to tell; the call then ends
    // quietly. Callers get no result, so a message has no influence on whether their operation
    // counts as successful.
    if (!HLCheckGuidNotEmpty(userNr)) return;
    std::string messagingNr;
    // The command must fit into one byte; the callers here pass 7 and 13. The number of the new
    // message comes back in messagingNr and is not needed further.
    HLMSGSendMessage(static_cast<std::uint8_t>(command), userNr, todoNr, std::string(), 0, std::string(), *c,
                     messagingNr);
}

// Every reminder of the task (closed and cancelled ones included) goes to the user.
bool MoveReminders(THLADConnection* c, const std::string& todoNr, const std::string& userNr) {
    // Both callers run this inside the transaction that changes the task's user, so task and
    // reminders change hands together or not at all.
    return Exec(c, "update reminders set user_Nr = :user_nr, lastchange = :utcnow where object_nr = :todo_nr",
                P({{"user_nr", Variant(UserRef(userNr))}, {"todo_nr", Variant(todoNr)}}));
}

// The messages and the note of a task that changed hands.
void TellNewUser(THLADConnection* c, const THLUserContext& acting, const std::string& todoNr, const std::string& userNr,
                 bool broadcast) {
    // Whoever takes a task over personally gets no message 7 about it.
    if (!IsMe(acting, userNr)) Send(7, userNr, todoNr, c);
    // The creator is read from the row at this point, since the callers know just the new user.
    Send(13, ReadText(c, "select creator_nr from todo where todo_nr = :todo_nr", Task(todoNr)), todoNr, c);
    if (UserFlag(acting, &TConfiguration::TodoAddNoteOnStateChange)) {
        // The pool has no user row to take a name from, so a fixed word stands in: the note then
        // reads "Bearbeiter geändert auf Aufgabenpool".
        const std::string name =
            HLCheckGuidNotEmpty(userNr) ? HLGetUsername(acting, userNr, false, false, true, c) : "Aufgabenpool";
        AddTaskNote(acting, std::string(), std::string(), todoNr, Format("Bearbeiter geändert auf %s", name),
                    std::string(), broadcast, *c);
    }
}

// The task's row change to the user (and project), with the read date cleared for somebody else.
bool StoreTaskOwner(THLADConnection* c, const THLUserContext& acting, const std::string& todoNr,
                    const std::string* projectNr, const std::string* userNr) {
    // A null pointer leaves that column as it is, while a pointer to an empty user text means the
    // pool. Keep the two apart when calling.
    THLDBParams params = Task(todoNr);
    // The list starts with the change stamp, so each later part can begin with a comma. With
    // project and another user it becomes "lastchange = :utcnow, project_nr = :project_nr, user_Nr
    // = :user_nr, readdate = null".
    std::string assignments = "lastchange = :utcnow";
    if (projectNr) {
        assignments += ", project_nr = :project_nr";
        params.Add("project_nr", Variant(*projectNr));
    }
    // Placeholder and parameter are added in the same branch, so the statement and its params
    // match in each combination.
    if (userNr) {
        assignments += ", user_Nr = :user_nr";
        params.Add("user_nr", Variant(UserRef(*userNr)));
        if (!IsMe(acting, *userNr)) assignments += ", readdate = null";
    }
    return Exec(c, "update todo set " + assignments + " where todo_nr = :todo_nr", params);
}

} // namespace

// --- single-field setters --------------------------------------------------------------------------------------------
bool SetTaskPriority(const std::string& todoNr, int priority, bool broadcast, THLADConnection& connection) {
    return SetValue(todoNr, "priority", Variant(priority), broadcast, connection);
}

bool SetTaskCategory(const std::string& todoNr, const std::string& todocategoryNr, bool broadcast,
                     THLADConnection& connection) {
    return SetValue(todoNr, "todocategory_nr", Variant(todocategoryNr), broadcast, connection);
}

bool SetTaskGroup(const std::string& todoNr, const std::string& todogroupNr, bool broadcast,
                  THLADConnection& connection) {
    return SetValue(todoNr, "todogroup_nr", Variant(todogroupNr), broadcast, connection);
}

bool SetTaskProgress(const std::string& todoNr, int progress, bool broadcast, THLADConnection& connection) {
    // The number is stored as passed; keeping it in a sensible range is up to the caller.
    return SetValue(todoNr, "progress", Variant(progress), broadcast, connection);
}

bool SetTaskMinutesEstimated(const std::string& todoNr, int minutes, bool broadcast, THLADConnection& connection) {
    return SetValue(todoNr, "minutesestimated", Variant(minutes), broadcast, connection);
}

bool SetTaskProject(const std::string& todoNr, const std::string& projectNr, bool broadcast,
                    THLADConnection& connection) {
    return SetValue(todoNr, "project_nr", Variant(projectNr), broadcast, connection);
}

bool SetTaskReadDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection) {
    return SetDate(todoNr, "readdate", value, broadcast, connection);
}

bool SetTaskDoneDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection) {
    return SetDate(todoNr, "donedate", value, broadcast, connection);
}

bool SetTaskStartDate(const std::string& todoNr, TDateTime value, bool broadcast, THLADConnection& connection) {
    return SetDate(todoNr, "tobedonefrom", value, broadcast, connection);
}

bool SetTaskDueDate(const THLUserContext& acting, const std::string& todoNr, TDateTime value, bool broadcast,
                    THLADConnection& connection) {
    // The broadcast is held back here and sent below, after the reminder has moved too, so
    // listeners find both dates in step.
    if (!SetDate(todoNr, "tobedonetill", value, false, connection)) return false;
    if (!SetTaskReminderDate(acting, "todo", todoNr, acting.UserNr, value, connection)) return false;
    if (broadcast) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
    return true;
}

// --- user and project ------------------------------------------------------------------------------------------------
bool SetTaskUser(const THLUserContext& acting, const std::string& todoNr, const std::string& userNr, bool broadcast,
                 THLADConnection& connection) {
    // Just the task number is required. An empty user is valid and puts the task into the pool.
    if (HLCheckGuidEmpty(todoNr)) return false;
    THLADConnection* c = &connection;
    TTransaction transaction(c);
    const bool ran = Exec(c, "update todo set user_nr = :user_nr, LastChange = :utcnow where todo_nr = :todo_nr",
                          P({{"user_nr", Variant(UserRef(userNr))}, {"todo_nr", Variant(todoNr)}}));
    // The && skips the reminders when the task update failed, and Finish is called either way so
    // that the transaction ends. The read date stays untouched here, unlike in ReassignTask.
    if (!transaction.Finish(ran && MoveReminders(c, todoNr, userNr))) return false;
    TellNewUser(c, acting, todoNr, userNr, broadcast);
    if (broadcast) {
        HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
        // The reminder broadcast carries the task's number, because the reminders were changed
        // through their object_nr and their own numbers are not known here.
        HLItemChanged(hlitReminder, hlicsUpdateAndKeepSelection, todoNr);
    }
    return true;
}

bool ReassignTask(const THLUserContext& acting, const std::string& todoNr, const std::string& userNr, bool notify,
                  THLADConnection& connection) {
    // An empty user is refused here, whereas SetTaskUser takes it as the pool.
    if (todoNr.empty() || userNr.empty()) return false;
    THLADConnection* c = &connection;
    TTransaction transaction(c);
    const bool ran = StoreTaskOwner(c, acting, todoNr, nullptr, &userNr);
    if (!transaction.Finish(ran && MoveReminders(c, todoNr, userNr))) return false;
    // Goes out whatever notify says; notify decides about the messages and the note.
    HLItemChanged(hlitReminder, hlicsUpdateAndKeepSelection, todoNr);
    if (notify) TellNewUser(c, acting, todoNr, userNr, true);
    return true;
}

bool MoveTaskToProject(const THLUserContext& acting, const std::string& todoNr, const std::string& projectNr,
                       const std::string& userNr, bool notify, THLADConnection& connection) {
    if (projectNr.empty() || todoNr.empty()) return false;
    THLADConnection* c = &connection;
    std::string oldProject, oldUser;
    // Must be read before the update, which overwrites both columns. The old project is needed to
    // correct its totals, the old user to tell whether the task really changed hands.
    FirstRow(c, "select project_nr, user_nr from todo where todo_nr = :todo_nr", Task(todoNr), [&](THLADQuery& q) {
        oldProject = q.FieldByName("project_nr").AsString();
        oldUser = q.FieldByName("user_nr").AsString();
    });

    TTransaction transaction(c);
    // An empty user means that the task stays with its present one, so StoreTaskOwner gets a null
    // pointer and leaves user and read date alone.
    const bool withUser = !userNr.empty();
    bool result = StoreTaskOwner(c, acting, todoNr, &projectNr, withUser ? &userNr : nullptr);
    bool moved = false;
    if (result) {
        const THLDBParams params = P({{"todo_nr", Variant(todoNr)}, {"project_nr", Variant(projectNr)}});
        // Rows already in the target project are left out, so their change stamp stays. The null
        // test is needed because in SQL a comparison of null with <> is not true, and links
        // without a project would be missed.
        result = Exec(c,
                      "update documentprojects set lastchange = :utcnow, project_nr = :project_nr where todo_nr = "
                      ":todo_nr and (project_nr <> :project_nr or project_nr is null)",
                      params);
        // Time entries are touched when the project really changes and the task has some;
        // otherwise moved stays false and the totals are not recomputed.
        if (result && !SameText(oldProject, projectNr) &&
            HLDBOpenSqlCheck(c, "select times_nr from times where todo_nr = :todo_nr", Task(todoNr), true)) {
            result = Exec(c,
                          "update times set lastchange = :utcnow, project_nr = :project_nr where todo_nr = :todo_nr "
                          "and (project_nr <> :project_nr or project_nr is null)",
                          params);
            moved = result;
        }
        if (moved) {
            // Runs after the entries have moved and on the same connection, so it counts them in
            // their new project. The old project, if there was one, is recomputed as well because
            // it has lost them.
            RecalcProjectMinutes(projectNr, true, acting.Settings, *c);
            if (HLCheckGuidNotEmpty(oldProject)) RecalcProjectMinutes(oldProject, true, acting.Settings, *c);
        }
    }
    if (!transaction.Finish(result)) return false;
    // Giving the task to the user who already has it sends no message.
    if (notify && withUser && !SameText(userNr, oldUser)) Send(7, userNr, todoNr, c);
    return true;
}

// --- deletion --------------------------------------------------------------------------------------------------------
bool DeleteTask(THLDialogOwner owner, const THLUserContext& acting, const std::string& todoNr, bool ask, bool quiet,
                THLADConnection& connection) {
    if (!HLUserHasAnyRight(acting, {hlrights::DeleteTodos})) return false;
    if (HLCheckGuidEmpty(todoNr)) return false;
    THLADConnection* c = &connection;
    const THLDBParams task = Task(todoNr);
    int minutes = 0, notes = 0, attachments = 0;
    // These stored counters decide below which dependent tables are touched. If the row is missing
    // they stay 0.
    FirstRow(c, "select minutesneeded, notecount, attachmentcount from todo where todo_nr = :todo_nr", task,
             [&](THLADQuery& q) {
                 minutes = IntField(q, "minutesneeded");
                 notes = IntField(q, "notecount");
                 attachments = IntField(q, "attachmentcount");
             });
    // Counts uncancelled entries, and does so when the task has minutes booked. The number drives
    // the question, the cancelling of entries, the project totals and two of the broadcasts.
    const int entries =
        minutes > 0 ? ReadInt(c, "select count(*) from times where todo_nr = :todo_nr and storniert is null", task) : 0;
    // Asked before the transaction opens, so no locks are held while the dialog waits. A refusal
    // leaves the database unchanged.
    if (entries > 0 && ask &&
        !HLShowQuestionOnForm(owner,
                              Format("Es sind %d Zeitstempel für diese Aufgabe erfasst worden.\r\rWollen Sie die "
                                     "Aufgabe trotzdem löschen?",
                                     entries),
                              "Zeitstempel löschen"))
        return false;

    // For statements that also record who cancelled. Those on reminders and documentprojects have
    // no :me and take the plain task params.
    const THLDBParams byMe = P({{"todo_nr", Variant(todoNr)}, {"me", Variant(Me(acting))}});
    TTransaction transaction(c);
    // The test on storniert keeps the stamps of rows that were cancelled earlier; they are not
    // overwritten with today's date and user.
    bool result = Exec(c,
                       "update todo set storniert = :now, storniertvon_nr = :me, LastChange = :utcnow where todo_nr = "
                       ":todo_nr and storniert is null",
                       byMe) &&
                  Exec(c,
                       "update reminders set storniert = :now, LastChange = :utcnow where object_nr = :todo_nr and "
                       "storniert is null",
                       task);
    if (result && notes > 0 && SysFlag(acting, &TSysConfiguration::ModuleActiveNotes))
        result = Exec(c,
                      "update notes set storniert = :now, storniertvon_nr = :me, LastChange = :utcnow where todo_nr = "
                      ":todo_nr and storniert is null",
                      byMe);
    // The documents must come first: their subselect finds them through links that are not yet
    // cancelled. With the links cancelled first it would find none, and the documents would stay
    // active.
    if (result && attachments > 0 && SysFlag(acting, &TSysConfiguration::ModuleActiveDMS))
        result = Exec(c,
                      "update documents set storniert = :now, LastChange = :utcnow, storniertvon_nr = :me where "
                      "storniert is null and document_nr in (select document_nr from documentprojects where todo_nr "
                      "= :todo_nr and storniert is null)",
                      byMe) &&
                 Exec(c,
                      "update documentprojects set storniert = :now, LastChange = :utcnow where todo_nr = :todo_nr "
                      "and storniert is null",
                      task);
    // Stays empty unless time entries were cancelled, and so also tells the end of the method
    // whether to announce a changed project.
    std::string projectNr;
    if (result && entries > 0) {
        result = Exec(c,
                      "update times set storniert = :now, storniertvon_nr = :me, LastChange = :utcnow where todo_nr = "
                      ":todo_nr and storniert is null",
                      byMe);
        if (result) {
            // Cancelling keeps the row, so the project can still be read from it. The
            // recomputation has to follow the update of times to leave the cancelled entries out.
            projectNr = ReadText(c, "select project_nr from todo where todo_nr = :todo_nr", task);
            RecalcProjectMinutes(projectNr, true, acting.Settings, *c);
        }
    }
    if (!transaction.Finish(result)) return false;
    if (!quiet) {
        if (!projectNr.empty()) HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
        HLItemChanged(hlitTodo, hlicsDelete, todoNr);
        // Several entries may have been cancelled at once, so the list is told to reread instead
        // of getting one number.
        if (entries > 0) HLItemChanged(hlitTimestamp, hlicsRereadList);
    }
    return true;
}

} // namespace hl
