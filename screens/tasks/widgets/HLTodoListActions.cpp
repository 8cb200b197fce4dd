/*
 * Carries out the task list's commands that need dialogs, the shell or the database.
 * HLTodoConnectActions puts a handler in front of the one already in the commands' RunOther; Run
 * picks the action by command and leaves commands it does not know to the earlier handler. The
 * actions look up the row by its key, show their dialog, write through the list's connection and
 * mostly read the list again when something was changed. They hold references to the commands,
 * binding, core and list, so these have to outlive the handler.
 */
#include "screens/tasks/widgets/HLTodoListActions.h"

#include "core/HLURLCodec.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTotals.h"
#include "model/HLItemChanged.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/history/widgets/HLDocumentFileDesktop.h"
#include "screens/tasks/HLTodoExport.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include <QApplication>

namespace hl {

// Both parts are percent-encoded, because a raw & or # in a subject would end the subject value of
// the address early.
std::string HLTodoMailtoAddress(const std::string& recipient, const std::string& subject) {
    return "mailto:" + HLPercentEncode(recipient, "@.-_+,;", false) +
           "?subject=" + HLPercentEncode(subject, "-._~", false);
}

// With project number "4711" the subject "Angebot" becomes "[4711] Angebot"; without a number it
// stays as it is.
std::string HLTodoMailSubject(const std::string& projectnumber, const std::string& subject) {
    return projectnumber.empty() ? subject : "[" + projectnumber + "] " + subject;
}

namespace {

// What the bodies work with: the list, its window and the program's connection and user.
struct TActions {
    THLTodoListCommands& Commands;
    THLTodoListBinding& Binding;
    TqdHLListCore& Core;
    TqdHLTreeTodoBase& List;
    QWidget* Owner;
    THLTodoDialogEnv Env;

    // The list's own connection goes first; the dialog environment's serves only while the list
    // has none.
    THLADConnection& C() const { return Core.Connection ? *Core.Connection : Env.C(); }
    const THLUserContext& User() const { return List.User(); }
    const TTodoRec* Row(const std::string& key) const { return HLTodoRecOf(Core.Nodes().Find(key)); }
    // Null for a package or other group row, so a task command called on such a row does nothing.
    const TTodoRec* Task(const std::string& key) const {
        const TTodoRec* rec = Row(key);
        return rec && rec->Nodetype == nttdTodo ? rec : nullptr;
    }
    const TTodoRec* Package(const std::string& key) const {
        const TTodoRec* rec = Row(key);
        // A group row counts as a package only with a package number; rows that group by something
        // else have nothing to rename or delete.
        return rec && rec->Nodetype == nttdTodogroup && !rec->todogroup_nr.empty() ? rec : nullptr;
    }

    // The selected tasks (";"-separated), the task alone when none is selected; done through the completion dialog.
    void MarkDone(const std::string& todo_nr) {
        std::string tasks;
        for (const THLTreeNode* n : HLTodoSelectedTaskNodes(Core.Nodes()))
            tasks += (tasks.empty() ? "" : ";") + HLTodoRecOf(n)->todo_nr;
        // The selection wins over the row the command was called on: with A and B selected and C
        // given, "A;B" is done and C is not. C alone is done when no task is selected.
        if (tasks.empty()) tasks = todo_nr;
        if (tasks.empty()) return;
        TDateTime done = Date();
        // Read again only when the completion went through; a cancelled dialog leaves the list as
        // it is.
        if (SetTasksDone(Owner, User(), tasks, done, std::string(), true, false, C())) Core.Read(todo_nr);
    }

    void SendEmail(const TTodoRec& rec) {
        // The project's main contact comes first and the client's only when the project gives
        // none. Without either, the mail still opens, with an empty recipient.
        std::string contact = rec.project_nr.empty() ? std::string() : HLProjectGetMainContact_Nr(rec.project_nr, &C());
        if (contact.empty() && !rec.client_nr.empty()) contact = HLClientGetMainContact_Nr(rec.client_nr, &C());
        const std::string recipient = contact.empty() ? std::string() : HLGetContactEmailText(contact, &C());
        ShellOpen(HLTodoMailtoAddress(recipient, HLTodoMailSubject(rec.projectnumber, rec.subject)));
    }

    void NewNote(const std::string& todo_nr) {
        // The number may come from the call's value and not be a task row of this list; the note
        // then carries the task alone, without project and client.
        const TTodoRec* rec = Task(todo_nr);
        THLNoteEditArgs args;
        args.AddForObject = hlobjTodo;
        args.Todo_Nr = todo_nr;
        if (rec) {
            args.Project_Nr = rec->project_nr;
            args.Client_Nr = rec->client_nr;
        }
        // The task's stored note count is renewed only after the dialog reports a written note.
        if (ShowNoteEdit(Owner, args, &C(), &User(), Env.Context)) UpdateTaskNoteCount(todo_nr, true, C());
    }

    void AddAttachment(const std::string& todo_nr) {
        const TTodoRec* rec = Task(todo_nr);
        const THLDocumentPresets presets =
            HLDocumentPresetsFor(rec ? rec->client_nr : std::string(), rec ? rec->project_nr : std::string(), todo_nr);
        // An empty number means no document was made, so the count stays untouched.
        if (!HLNewDocument(presets).empty()) UpdateTaskAttachmentCount(todo_nr, true, C());
    }

    void ViewAttachment(const std::string& document_nr) {
        const TSysConfiguration* sys = HLContextSystemSettings(Env.Context);
        // The file context needs the system settings; without them nothing is opened.
        if (!sys) return;
        OpenDocument(HLDesktopDocumentFileContext(C(), User(), *sys, Owner), document_nr, false, false);
    }

    void RenamePackage(const TTodoRec& rec) {
        // A row without a package name offers the text it is grouped by. InputText changes name in
        // place.
        std::string name = rec.todogroupname.empty() ? rec.groupbytext : rec.todogroupname;
        if (!InputText(Owner, "Aufgabenpaket umbenennen", "Paketname:", name)) return;
        const THLTreeNode* node = Core.Nodes().Find(Core.FocusedKey());
        // Nothing is written to the database here: the name goes to SetCellText as the text of the
        // focused row's first visible column.
        if (node) Commands.SetCellText(*node, HLFirstVisibleColumn(Core.Columns()), name);
    }

    // The package and its tasks or templates go together.
    void DeletePackage(const TTodoRec& rec) {
        const std::string name = rec.todogroupname.empty() ? rec.groupbytext : rec.todogroupname;
        if (!HLShowQuestionOnForm(Owner, "Wollen Sie das Aufgabenpaket \"" + name + "\" wirklich löschen?",
                                  "Aufgabenpaket löschen", "{C3672074-CA93-4582-86A2-3ED3298F430A}"))
            return;
        // The rows are not removed but stamped in storniert, and lastchange is set along with it.
        // Only the package number is given here; :utcnow and :now are left to the database core.
        THLDBParams key;
        key.Add("todogroup_nr", Variant(rec.todogroup_nr));
        // Both updates share one transaction, so a failure in the second does not leave a
        // cancelled package with tasks still open in it.
        const bool deleted = rowcopy::InTransaction(C(), [&] {
            std::int64_t affected = 0;
            HLDBExecuteParams("update todogroups set lastchange=:utcnow,storniert=:now where todogroup_nr = "
                              ":todogroup_nr",
                              affected, &C(), key);
            HLDBExecuteParams("update todo set lastchange=:utcnow,storniert=:now where todogroup_nr = :todogroup_nr",
                              affected, &C(), key);
            return true;
        });
        if (deleted) Core.Read();
    }

    // A new package; the selected rows become its templates when the user wants so.
    void NewPackage() {
        std::string name = "Neues Aufgabenpaket";
        if (!InputText(Owner, "Neues Aufgabenpaket", "Paketname:", name)) return;
        // The number is made here and not by the database, because the insert and the copying of
        // the templates below both need it.
        const std::string package = CreateGUIDString();
        THLDBParams params;
        params.Add("todogroup_nr", Variant(package));
        params.Add("groupname", Variant(name));
        std::int64_t affected = 0;
        try {
            HLDBExecuteParams("insert into todogroups (todogroup_nr, groupname, lastchange) values (:todogroup_nr, "
                              ":groupname, :utcnow)",
                              affected, &C(), params);
        } catch (const std::exception&) {
            // Without the package row there is nothing the templates could belong to, so the rest
            // is skipped.
            return; // shown by the database core
        }
        int selected = 0;
        for (const THLTreeNode* n : Core.Nodes().All())
            if (n->Selected && HLTodoRecOf(n)) ++selected;
        if (selected > 0 && HLShowQuestionOnForm(Owner,
                                                 "Wollen Sie die " + std::to_string(selected) +
                                                     " gewählten Aufgabenvorlagen dem Aufgabenpaket zuordnen?",
                                                 "Neues Aufgabenpaket", "{FE0E3EE9-B054-455B-9C93-45ABCA57FC92}")) {
            // The selected rows are copied as templates of the package and the originals are kept.
            // Other lists are told to read again only when the copying succeeded.
            if (Binding.CopySelectedNodesToTemplates(package)) HLItemChanged(hlitTodo, hlicsRereadList, package);
        } else {
            // Reached both without a selection and when the user declines. The package has been
            // inserted by then and stays, which is why the user is told where it will show up.
            HLShowInfoMessageOnForm(Owner,
                                    "Bitte beachten Sie das ein neues Arbeitspaket erst in der Liste sichtbar wird "
                                    "wenn diesem eine Aufgabenvorlage zugewiesen wurde.",
                                    "Programmhinweis", "{3CAF5BF2-78EB-4DB9-BB5F-4C9A225E3C04}", "icoInfo");
        }
        Core.Read();
    }

    void Export() {
        THLTodoExportContext context;
        context.MultiUser = Commands.Facts.MultiUser;
        context.AnonymousUsernames = HLAnonymousNames();
        context.TreeGuid = Core.TreeGUID();
        QWidget* owner = Owner;
        // Takes copies of the window, GUID and settings instead of this, so the callback does not
        // depend on the TActions object.
        context.ShowOptions = [owner, guid = context.TreeGuid,
                               settings = HLContextUserSettings(Env.Context)](THLExportOptions& options) {
            return ShowExportOptions(owner, options, guid, settings);
        };
        std::string file;
        // The file is opened only when the export succeeded and a name came back.
        if (HLTodoExportToFile(List, Core.Nodes(), Core.IsInitialized(), exExcel, C(), context, file) && !file.empty())
            ShellOpen(file);
    }

    // True means the command belongs here, even when it found no fitting row and did nothing; only
    // an unknown command gives false and goes on to the earlier handler.
    bool Run(THLTodoCommandCall& call) {
        const std::string& nr = call.Todo_Nr;
        switch (call.Command) {
        case pmctDelete:
            Binding.DeleteByNr(nr, true);
            return true;
        case pmctMarkAsDone:
            // The given row itself has to be a task: called on a package row, the command does
            // nothing even if tasks are selected.
            if (Task(nr)) MarkDone(nr);
            return true;
        case pmctMarkActiveTodoAsDone:
            // Works on the running task, whatever row the call names; that row is only used for
            // reading the list again.
            if (!Commands.Facts.RunningTodo_Nr.empty()) {
                TDateTime done = Date();
                if (SetTasksDone(Owner, User(), Commands.Facts.RunningTodo_Nr, done, std::string(), true, false, C()))
                    Core.Read(nr);
            }
            return true;
        case pmctRefresh:
            Core.Read(nr);
            return true;
        case pmctCollapseAll:
            Core.FullCollapse();
            Commands.DisplayStatus();
            return true;
        case pmctExpandAll:
            Core.FullExpand();
            Commands.DisplayStatus();
            return true;
        case pmctDuplicate:
            if (const TTodoRec* rec = Task(nr)) {
                // The copy keeps the project and user of the original. An empty number means no
                // copy was made, and the list is not read.
                const std::string copy = CopyTask(C(), User(), rec->todo_nr, rec->project_nr, rec->user_nr);
                if (!copy.empty()) Core.Read(copy);
            }
            return true;
        case pmctSendEmail:
            if (const TTodoRec* rec = Task(nr)) SendEmail(*rec);
            return true;
        case pmctViewAttachment:
            if (!call.Value.empty()) ViewAttachment(call.Value);
            return true;
        case pmctViewNote:
            // The value holds the number of the note; without one there is nothing to show.
            if (!call.Value.empty()) {
                THLNoteEditArgs args;
                args.Note_Nr = call.Value;
                ShowNoteEdit(Owner, args, &C(), &User(), Env.Context);
            }
            return true;
        case pmctNewNote:
            // A task number in the value goes before the row's, so the command can be meant for
            // another task than the current one.
            NewNote(call.Value.empty() ? nr : call.Value);
            return true;
        case pmctAddAttachement:
            AddAttachment(call.Value.empty() ? nr : call.Value);
            return true;
        case pmctEditTodoGroup:
            if (const TTodoRec* rec = Package(nr)) RenamePackage(*rec);
            return true;
        case pmctDeleteTodoGroup:
            if (const TTodoRec* rec = Package(nr)) DeletePackage(*rec);
            return true;
        // Both commands take the same way: NewPackage finds out by itself whether rows are
        // selected to go into the package.
        case pmctAddTodoGroup:
        case pmctPackTodosToTodoGroup:
            NewPackage();
            return true;
        case pmctExportToExcel:
            Export();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void HLTodoConnectActions(THLTodoListCommands& commands, THLTodoListBinding& binding, TqdHLListCore& core,
                          TqdHLTreeTodoBase& list, QWidget* owner, THLTodoDialogEnv env) {
    // Held by a shared pointer, so copies of the handler work on the same object.
    auto actions = std::make_shared<TActions>(TActions{commands, binding, core, list, owner, std::move(env)});
    // The earlier handler is moved into the new one before RunOther is overwritten. It has to be
    // set when this function is called, as it is run without a test. Connecting twice chains the
    // handlers, the latest one first.
    commands.RunOther = [actions, before = std::move(commands.RunOther)](THLTodoCommandCall& call) {
        return actions->Run(call) || before(call);
    };
}

} // namespace hl
