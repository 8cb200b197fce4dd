/*
 * Takes a task record from creation or reading to a checked write. InitNewTask or ReadTask has to
 * run first: they fill Task.fields and note the state, comment and done date the dialog starts
 * from. Lock and SaveEnabled judge by that noted done date rather than by the one being edited.
 * SaveData checks the fields, possibly asking the user, writes the state note before the record,
 * and after a successful write takes the stored values as the new starting point, so a second save
 * compares with them.
 */
#include "screens/tasks/HLTodoEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTotals.h"
#include "model/HLItemChanged.h"

namespace hl {

namespace {

// Reads one integer of any meaning, not just counts: the next task number, the project state and
// the stored minutes come through here as well. The 0 is handed over as the default value.
int CountOf(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue(&c, sql, params, std::string(), 0, true);
}

// Values travel as bound parameters, so GUIDs never become part of the SQL text.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

} // namespace

// Members are initialised in the order of their declaration, not of this list: fRequest reads
// context first, Task then refers to fRequest, and only later does fContext take the pointer over
// by move. Declaring fContext ahead of fRequest would leave an empty context for HLContextUser.
THLTodoEditPresenter::THLTodoEditPresenter(std::shared_ptr<const THLDesktopContext> context,
                                           THLADConnection& connection)
    : fRequest(HLContextUser(context), connection), Task(fRequest), fContext(std::move(context)),
      fConnection(connection) {
    // the task's own write follows the settings of the window's user
    Task.UserSettings = HLContextUserSettings(fContext.get());
}

// The assignment of the domain layer, which asks for the price group over the dialog's owner.
bool THLTodoEditPresenter::AssignUserOnConnection(const std::string& project_nr, const std::string& user_nr) {
    // The hl:: is essential: inside the class the plain name means the std::function member, whose
    // default calls this method, so the two would call each other without end. An empty result of
    // the domain function counts as not assigned.
    return !hl::AssignUserToProject(Owner, project_nr, user_nr, false, true, std::string(),
                                    HLContextSystemSettings(fContext), fConnection)
                .empty();
}

// The context's clock goes before the system's, so all dates set by the presenter follow one
// source. The hl:: keeps the fallback from calling this method itself.
TDateTime THLTodoEditPresenter::Now() const {
    return fContext && fContext->Now ? TimePointToLocalDateTime(fContext->Now()) : hl::Now();
}

// Without a context every right is denied.
bool THLTodoEditPresenter::Has(const std::string& right) const {
    return fContext && fContext->HasRight(right);
}

// Fills the record in memory only; SaveData stores it. Fields not set here keep their values,
// which is why PrepareNextNewTask clears the record before it calls this.
bool THLTodoEditPresenter::InitNewTask(std::string& todo_nr, const THLTodoNewTask& presets) {
    if (todo_nr.empty()) todo_nr = CreateGUIDString();
    IsNewTask = true;
    THLTaskData& f = Task.fields;
    const std::string me = fContext ? fContext->User.Context().UserNr : std::string();
    f.todo_nr = todo_nr;
    f.datecreated = Now();
    f.priority = presets.Priority;
    f.user_nr = presets.User_Nr.empty() ? me : presets.User_Nr;
    f.creator_nr = me;
    f.project_nr = presets.Project_Nr;
    f.istemplate = presets.IsTemplate;
    if (!presets.IsTemplate) {
        // a task without the template flag (an old database's) is no template: its number counts
        const int next = CountOf(fConnection,
                                 "select (max(todonumber)+1) as todonumber from todo where istemplate <> 1 or "
                                 "istemplate is null",
                                 THLDBParams());
        // With 41 as the highest number the query gives 42. A result that is not positive, such as
        // the default 0, makes this task number 1.
        f.todonumber = next > 0 ? next : 1;
    } else if (!presets.Todogroup_Nr.empty()) {
        // Only templates take the preset package, and they get no number; for an ordinary task the
        // package preset is ignored.
        f.todogroup_nr = presets.Todogroup_Nr;
    }
    // The preset category goes first, then the user's default. The one chosen must exist and not
    // be cancelled, else the task gets HLEmptyGuid; a preset that fails this test does not fall
    // back to the user's default.
    std::string category = presets.Todocategory_Nr;
    if (category.empty() && fContext && fContext->Settings.User)
        category = fContext->Settings.User->TodoDefaultCategory_Nr;
    const bool exists =
        !category.empty() &&
        CountOf(fConnection,
                "select count(*) as anzahl from todocategory where storniert is null and todocategory_nr = :nr",
                Params({{"nr", category}})) > 0;
    f.todocategory_nr = exists ? category : std::string(HLEmptyGuid);
    f.datedue = presets.DateDue;
    f.textformat = presets.Textformat >= 0 ? presets.Textformat : 2;
    // Noting the initial state keeps the first save from writing a state note when the user has
    // not touched the state.
    fReadState = f.taskstate;
    fReadStateComment = f.taskstatecomment;
    DatedoneAsRead = 0;
    return true;
}

bool THLTodoEditPresenter::ReadTask(const std::string& todo_nr) {
    // An empty number reads the current record again.
    if (Task.ReadFromDB(todo_nr.empty() ? Task.fields.todo_nr : todo_nr) != 0) return false;
    // The snapshot is taken before dateread may be set below, so the read mark counts as a
    // difference from it.
    Task.UnmodifiedData = Task.ToJSONString();
    IsNewTask = false;
    fReadState = Task.fields.taskstate;
    fReadStateComment = Task.fields.taskstatecomment;
    DatedoneAsRead = Task.fields.datedone;
    const std::string me = fContext ? fContext->User.Context().UserNr : std::string();
    // The assignee's first opening marks the task read (stored with the next save).
    if (!me.empty() && Task.fields.user_nr == me && Task.fields.dateread == 0) Task.fields.dateread = Now();
    return true;
}

int THLTodoEditPresenter::ProjectState() const {
    // No project gives -1, which is none of the states that lock the dialog in Lock.
    if (HLCheckGuidEmpty(Task.fields.project_nr)) return -1;
    return CountOf(fConnection, "select state from projects where project_nr = :nr",
                   Params({{"nr", Task.fields.project_nr}}));
}

// For example, a done task in a project of state 3 gives {true, true}, while a done task in a
// project of state 1 gives {true, false}: the message appears whenever the project is closed, even
// if another reason locks the task too.
THLTodoLock THLTodoEditPresenter::Lock(int projectState) const {
    const THLTaskData& f = Task.fields;
    const std::string me = fContext ? fContext->User.Context().UserNr : std::string();
    const bool closedProject = projectState == 2 || projectState == 3 || projectState == 5;
    const bool mine = f.user_nr == me || f.creator_nr == me || Has(hlrights::EditOthersTodos);
    const bool editable = DatedoneAsRead == 0 && Has(hlrights::EditTodos) && mine && !closedProject;
    return {!editable, !editable && closedProject};
}

bool THLTodoEditPresenter::SaveEnabled(bool locked, bool reminderModified) const {
    // The noted date counts, not the edited one: a task just set to done has DatedoneAsRead 0 and
    // can still be saved. After that save the date is noted and the buttons go off.
    const bool doneLocked = DatedoneAsRead != 0; // a done task keeps its done date until it is reopened
    return !Trim(Task.fields.subject).empty() && Has(hlrights::EditTodos) && !doneLocked && !locked &&
           (Task.HasChanged() || IsNewTask || reminderModified);
}

// Works on Task.fields, so GetData must have taken over the controls before. It tests neither the
// edit right nor the lock; those answers come from SaveEnabled and Lock.
bool THLTodoEditPresenter::SaveData() {
    THLTaskData& f = Task.fields;
    // A lastchange of 0 marks a task that was never stored; only then must the project be open for
    // new tasks.
    if (f.lastchange == 0 && HLCheckGuidNotEmpty(f.project_nr) &&
        !CheckProjectOpenForTasks(Owner, f.project_nr, true, fConnection))
        return false;
    const auto refuse = [this](const char* field, const char* text) {
        if (FocusField) FocusField(field);
        HLShowErrorMessageOnForm(Owner, text, "Eingabeprüfung");
        return false;
    };
    if (Trim(f.subject).empty()) return refuse("subject", "Bitte geben Sie erst einen Betreff ein.");
    if (HLCheckGuidEmpty(f.project_nr) && !f.istemplate)
        return refuse("project", "Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll.");
    const TSysConfiguration* sys = fContext ? fContext->Settings.System : nullptr;
    // The assignment matters only if the system settings demand it and both project and user are
    // set. Cancelled assignments do not count.
    if (HLCheckGuidNotEmpty(f.project_nr) && sys && sys->UseProjectAssignments && HLCheckGuidNotEmpty(f.user_nr) &&
        CountOf(fConnection,
                "select count(*) as anzahl from userprojects where user_nr = :u and project_nr = :p and storniert is "
                "null",
                Params({{"u", f.user_nr}, {"p", f.project_nr}})) == 0) {
        if (!HLShowQuestionOnForm(Owner,
                                  "Sie haben diesem Mitarbeiter das entsprechende Projekt noch nicht "
                                  "zugeordnet.\r\rWollen Sie dies nun tun?",
                                  "Projekt nicht zugeordnet"))
            return false;
        // The right is tested only after the user agreed; answering no, lacking the right or a
        // failed assignment each end the save before the record is written.
        if (!Has(hlrights::AssignProjectToUser)) {
            HLShowInfoMessageOnForm(Owner, "Sie haben keine Rechte um Projekte an Mitarbeiter zuzuweisen.",
                                    "Rechtesystem", std::string(), "icoShield");
            return false;
        }
        if (!AssignUserToProject(f.project_nr, f.user_nr)) {
            HLShowErrorMessageOnForm(Owner, "Der Mitarbeiter konnte dem Projekt nicht zugeordnet werden.",
                                     "Projekt nicht zugeordnet");
            return false;
        }
    }
    if (AddNoteOnStateChange && (f.taskstate != fReadState || f.taskstatecomment != fReadStateComment))
        AddTaskNote(HLContextUser(fContext), std::string(), f.project_nr, f.todo_nr,
                    HLGetTaskstateText(f.taskstate, true), f.taskstatecomment, false, fConnection);
    // Counted after the state note was added, so that note is included.
    f.notecount = CountOf(fConnection, "select count(*) from notes where todo_nr = :t and storniert is null",
                          Params({{"t", f.todo_nr}}));
    f.attachmentcount =
        CountOf(fConnection, "select count(*) from documentprojects where todo_nr = :t and storniert is null",
                Params({{"t", f.todo_nr}}));
    // A task saved as done ends the running entry on it first, as every completion of a task does.
    if (f.taskstate == HLTaskstateDone && fReadState != HLTaskstateDone && HLCheckGuidNotEmpty(f.todo_nr)) {
        THLTaskServices& services = *HLTaskServices();
        // Another task that is running goes on. The stop comes before the minutes are read below,
        // so minutes it books can still enter the record.
        if (SameText(services.ActiveTodoNr(), f.todo_nr)) services.StopProject(Owner);
    }
    // The minutes of a stored task come from its time entries.
    if (f.lastchange != 0)
        f.MinutesNeeded =
            CountOf(fConnection, "select minutesneeded from todo where todo_nr = :t", Params({{"t", f.todo_nr}}));
    // On failure the snapshot, the noted state and IsNewTask stay as they were, so the dialog
    // still treats the task as unsaved.
    if (Task.WriteToDB(true) != 0) return false;
    Task.UnmodifiedData = Task.ToJSONString();
    RecalcTaskMinutes(f.todo_nr, HLContextSystemSettings(fContext), fConnection);
    fReadState = f.taskstate;
    fReadStateComment = f.taskstatecomment;
    DatedoneAsRead = f.datedone;
    // IsNewTask must keep its old value until this call, since it chooses the kind of
    // announcement; it is cleared right after. Templates are not announced.
    if (!f.istemplate) HLItemChanged(hlitTodo, IsNewTask ? hlicsNew : hlicsUpdateAndKeepSelection, f.todo_nr);
    IsNewTask = false;
    return true;
}

} // namespace hl
