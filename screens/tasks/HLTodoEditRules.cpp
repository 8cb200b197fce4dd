// The task dialog's rules beyond reading and saving: the mapping of its controls, when it opens modally, what
// its pages and buttons show, the state of its controls after a change and its actions.
#include "screens/tasks/HLTodoEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <cmath>

namespace hl {

namespace {

constexpr int kStateDone = 6, kStateInProgress = 2;

// The record stores HLEmptyGuid where nothing is chosen, while the pickers use an empty text.
// GetData converts with this function and DisplayData with OrEmpty, so a missing choice survives
// the way there and back.
std::string OrAllOnes(const std::string& guid) {
    return HLCheckGuidEmpty(guid) ? std::string(HLEmptyGuid) : guid;
}

std::string OrEmpty(const std::string& guid) {
    return HLCheckGuidEmpty(guid) ? std::string() : guid;
}

} // namespace

// Client, creator, number and creation date are for display only: GetData does not write them
// back.
THLTodoControls THLTodoEditPresenter::DisplayData() const {
    const THLTaskData& f = Task.fields;
    THLTodoControls c;
    c.Subject = f.subject;
    c.Project_Nr = OrEmpty(f.project_nr);
    c.User_Nr = OrEmpty(f.user_nr);
    c.Creator_Nr = OrEmpty(f.creator_nr);
    c.Todocategory_Nr = OrEmpty(f.todocategory_nr);
    c.Todogroup_Nr = OrEmpty(f.todogroup_nr);
    c.Taskstatecomment = f.taskstatecomment;
    c.Text = f.text;
    c.Priority = f.priority;
    c.Textformat = f.textformat;
    c.Taskstate = f.taskstate;
    c.Progress = f.progress;
    c.Todonumber = f.todonumber;
    c.DateStart = f.datestart;
    c.DateDue = f.datedue;
    c.DateDone = f.datedone;
    c.DateCreated = f.datecreated;
    c.MinutesEstimated = f.MinutesEstimated;
    c.MinutesNeeded = f.MinutesNeeded;
    // Minutes can be typed only while the task has no project; with one they come from its time
    // entries. GetData reads this flag to decide whether the value counts.
    c.MinutesNeededEnabled = HLCheckGuidEmpty(f.project_nr);
    c.Userdefined = {f.userdefined1, f.userdefined2, f.userdefined3, f.userdefined4, f.userdefined5};
    // The client belongs to the project, so without a project there is nothing to query and
    // Client_Nr stays empty.
    if (!c.Project_Nr.empty()) {
        THLDBParams p;
        p.Add("nr", Variant(c.Project_Nr));
        c.Client_Nr = HLDBOpenSQLFieldValue(&fConnection, "select client_nr from projects where project_nr = :nr", p,
                                            std::string(), std::string(), true);
    }
    return c;
}

bool THLTodoEditPresenter::GetData(const THLTodoControls& in) {
    THLTaskData& f = Task.fields;
    f.subject = in.Subject;
    f.datestart = in.DateStart;
    f.datedue = in.DateDue;
    f.progress = in.Progress;
    f.MinutesEstimated = in.MinutesEstimated;
    // While the field is disabled, the record keeps its own minutes instead of what the control
    // happens to show.
    if (in.MinutesNeededEnabled) f.MinutesNeeded = in.MinutesNeeded;
    // Converted before the comparison, so that an empty picker equals a stored HLEmptyGuid and
    // does not reset the read mark. The comparison has to come before user_nr is overwritten.
    const std::string user = OrAllOnes(in.User_Nr);
    if (user != f.user_nr) f.dateread = 0; // a new assignee has not read it yet
    f.project_nr = OrAllOnes(in.Project_Nr);
    f.user_nr = user;
    // Only a combo without selection gives the default 3; a priority of 0 is kept.
    f.priority = in.Priority < 0 ? 3 : in.Priority;
    f.todocategory_nr = OrAllOnes(in.Todocategory_Nr);
    // An empty picker leaves the package of the record in place, unlike project, user and
    // category, which become HLEmptyGuid.
    f.todogroup_nr = in.Todogroup_Nr.empty() ? f.todogroup_nr : in.Todogroup_Nr;
    f.taskstate = in.Taskstate;
    f.taskstatecomment = in.Taskstatecomment;
    // Leaving the done state drops the done date: state 2 with a date still in the control stores
    // 0.
    f.datedone = in.Taskstate == kStateDone ? in.DateDone : 0;
    f.textformat = in.Textformat < 0 ? 2 : in.Textformat;
    f.text = in.Text;
    f.userdefined1 = in.Userdefined[0];
    f.userdefined2 = in.Userdefined[1];
    f.userdefined3 = in.Userdefined[2];
    f.userdefined4 = in.Userdefined[3];
    f.userdefined5 = in.Userdefined[4];
    return Task.HasChanged();
}

bool THLTodoEditPresenter::Modal(bool useModalDialogs, bool isNewTask, bool forceModal, bool isTemplate) {
    return useModalDialogs || isNewTask || forceModal || isTemplate;
}

THLTodoDialogShown THLTodoEditPresenter::Shown(bool outlookModule) const {
    const bool task = !Task.fields.istemplate;
    // Without system settings the pages and fields that depend on a module stay hidden.
    const TSysConfiguration* sys = fContext ? fContext->Settings.System : nullptr;
    const bool notes = sys && sys->ModuleActiveNotes;
    THLTodoDialogShown s;
    s.PageNotes = notes && Has(hlrights::ViewNotes) && task;
    s.PageAttachments = sys && sys->ModuleActiveDMS && task;
    s.PageTimes = task;
    s.SaveAndNew = Has(hlrights::NewTodo);
    s.Print = task;
    s.SendToOutlook = outlookModule && task;
    s.StartTodo = Has(hlrights::StartTodos) && task;
    s.EditCategory = Has(std::string(hlrights::NewTodoCategory) + ";" + hlrights::EditTodoCategory + ";" +
                         hlrights::DeleteTodoCategory);
    // Needs the notes module like the notes page, but not an ordinary task: the box can show for a
    // template too.
    s.AddNoteOnStateChange = notes && Has(hlrights::NewNote);
    s.UserLine = Has(hlrights::SendTodoToOtherUser);
    s.TaskLines = task;
    s.TodoGroupLine = !task;
    s.Reminders = sys && sys->ModuleActiveReminders && Has(hlrights::NewReminder);
    return s;
}

// Judges the record, not the controls, so GetData has to run first. The order matters inside as
// well: Lock is computed before the buttons that depend on it, and NeededEditable before
// TimestampsView.
THLTodoDialogStatus THLTodoEditPresenter::Status(const THLTodoDialogInputs& in) const {
    const THLTaskData& f = Task.fields;
    const bool task = !f.istemplate;
    const bool subject = !Trim(f.subject).empty();
    THLTodoDialogStatus s;
    s.Modified = Task.HasChanged();
    s.Caption = task ? "Aufgabe" : "Aufgabenvorlage";
    // The star needs the edit right, whereas the cancel button below changes its caption with any
    // modification.
    if (s.Modified && Has(hlrights::EditTodos)) s.Caption += " (*)";
    s.CancelCaption = s.Modified ? "Abbruch" : "Schließen";
    s.SubjectInvalid = !subject;
    s.ProjectInvalid = HLCheckGuidEmpty(f.project_nr);
    s.TemplateLabel = !task;
    s.ClientLine = fContext && fContext->Modules.Clients && Has(hlrights::ViewClients) && in.ClientFilter && task;
    s.EstimateVisible = Has(hlrights::ViewEstimates);
    s.NeededVisible = Has(hlrights::TimeSumsVisible);
    // Only text formats 0 and 1 have a toolbar, and only format 0 accepts pictures. A hidden
    // toolbar therefore also takes away the picture button.
    s.EditorToolbar = (f.textformat == 0 || f.textformat == 1) && in.ShowToolbar;
    s.InsertPicture = s.EditorToolbar && f.textformat == 0;
    // ProjectState queries the database whenever a project is set, so each call of Status costs a
    // query.
    s.Lock = Lock(ProjectState());
    s.Save = SaveEnabled(s.Lock.ReadOnly, in.ReminderModified);
    s.Print = Has(hlrights::ViewTodos) && subject && task;
    // The edited state counts here: choosing done in the dialog disables the start even before the
    // save. The task that is already running cannot be started again.
    s.Start = f.todo_nr != in.RunningTodo_Nr && HLCheckGuidNotEmpty(f.project_nr) && f.taskstate != kStateDone &&
              subject && !s.Lock.ReadOnly && task && Has(hlrights::StartTodos);
    s.SendToOutlook = f.lastchange != 0 && subject && task;
    s.NeededEditable = HLCheckGuidEmpty(f.project_nr) && !s.Lock.ReadOnly;
    // With 90 minutes on a task with a project the view shows and the field is not editable.
    // Without a project and unlocked it is the other way round; with 0 minutes the view stays
    // hidden.
    s.TimestampsView = !s.NeededEditable && f.MinutesNeeded > 0;
    s.DateDoneLine = f.taskstate == kStateDone;
    s.ReminderFrom = f.datestart > 0 && !s.Lock.ReadOnly;
    s.ReminderTill = f.datedue > 0 && !s.Lock.ReadOnly;
    s.Reopen = s.Lock.ReadOnly && Has(hlrights::EditTodos);
    s.QuickNote = f.lastchange > 0;
    return s;
}

// A start on the 10th with a due date on the 8th moves to the 8th; a start on the 5th stays. The
// due date itself is never changed here.
void THLTodoEditPresenter::DueDateRule() {
    THLTaskData& f = Task.fields;
    if (f.datedue > 0 && (f.datestart == 0 || f.datedue < f.datestart)) f.datestart = f.datedue;
}

void THLTodoEditPresenter::StateChanged() {
    THLTaskData& f = Task.fields;
    if (f.taskstate != kStateDone) return;
    // A done date already present is kept, so calling this again does not move it.
    if (f.datedone == 0) f.datedone = Now();
    f.progress = 100;
}

// State 1 with progress 10 becomes state 2, while a higher state such as 4 stays. Setting the
// progress back to 0 does not lower the state again.
void THLTodoEditPresenter::ProgressChanged() {
    THLTaskData& f = Task.fields;
    if (f.progress > 0 && f.taskstate < kStateInProgress) f.taskstate = kStateInProgress;
}

// Changes only the record in memory. Clearing DatedoneAsRead removes that reason for the lock,
// though rights and the project's state still count, and IsNewTask enables the save without a
// further edit. As lastchange stays set, SaveData goes on treating the task as stored: it skips
// the check for an open project and reads the minutes from the database.
void THLTodoEditPresenter::Reopen() {
    IsNewTask = true;
    Task.fields.datedone = 0;
    DatedoneAsRead = 0;
    Task.fields.taskstate = kStateInProgress;
}

THLTodoTextSize THLTodoEditPresenter::CheckTextSize(std::size_t textLength) const {
    THLTodoTextSize t;
    // The limit is 524288; a text of exactly that length brings no message yet. The phrase box
    // ends earlier: 1023 still allows it, 1024 does not.
    if (textLength > kHLTodoLargeText)
        t.Message = "Der Inhalt der Aufgabe ist sehr groß (" + FormatByteSize(static_cast<std::int64_t>(textLength)) +
                    "), dies könnte die Gesamtperformanz des Programms negativ beeinflussen.";
    t.PhraseEnabled = textLength < kHLTodoPhraseLimit && Task.fields.datedone == 0 && Has(hlrights::EditTodos);
    t.PhraseVisible = Has(hlrights::NewTextphrase) && t.PhraseEnabled && !Task.fields.istemplate;
    return t;
}

bool THLTodoEditPresenter::NewTodoGroup(const std::string& name, std::string& todogroup_nr) {
    const std::string nr = CreateGUIDString();
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("name", Variant(name));
    if (!HLDBExecSql(&fConnection,
                     "insert into todogroups (todogroup_nr, groupname, lastchange) values (:nr, :name, "
                     ":utcnow)",
                     p, true))
        return false;
    // The caller's number is set only after the insert succeeded, so a failure leaves the previous
    // package selected.
    todogroup_nr = nr;
    return true;
}

// True tells the caller to stop, whatever the user answered and however the save went, as its
// result is dropped. The user gives the command again, and it passes once lastchange is no longer
// 0.
bool THLTodoEditPresenter::RefuseBeforeFirstSave(THLTodoSaveFirstList list, const std::function<bool()>& save) {
    if (Task.fields.lastchange != 0) return false;
    const std::string what = list == THLTodoSaveFirstList::Notes ? "Notizen" : "Anhänge";
    if (HLShowQuestionOnForm(Owner,
                             "Sie müssen die Aufgabe erst speichern bevor Sie " + what +
                                 " anhängen können.\r\n\r\nWollen Sie die Änderungen nun speichern?",
                             "Änderungen speichern", "{F637CB31-6996-483E-8282-65C61EE1C3FC}", 0, "icoSave"))
        static_cast<void>(save ? save() : SaveData());
    return true;
}

void THLTodoEditPresenter::PrepareNextNewTask(const THLTodoNewTask& kept) {
    // Read before Clear wipes the record; the other values to keep must come in through kept for
    // the same reason.
    const bool isTemplate = Task.fields.istemplate;
    Task.Clear();
    THLTodoNewTask next = kept;
    next.IsTemplate = isTemplate;
    // Priority and due date start afresh even if kept carries others.
    next.Priority = 3;
    next.DateDue = 0;
    std::string nr;
    InitNewTask(nr, next);
}

bool THLTodoEditPresenter::ApplyTemplate(const std::string& template_nr) {
    // The template is read into an object of its own, so a failed read leaves the current task
    // untouched. Number, project, assignee and dates of the task stay as they are, and nothing is
    // stored before the next save.
    THLObjectTaskDB source(&fConnection);
    if (source.ReadFromDB(template_nr) != 0) return false;
    THLTaskData& f = Task.fields;
    f.priority = source.fields.priority;
    f.subject = source.fields.subject;
    f.text = source.fields.text;
    f.MinutesEstimated = source.fields.MinutesEstimated;
    f.todocategory_nr = source.fields.todocategory_nr;
    return true;
}

} // namespace hl
