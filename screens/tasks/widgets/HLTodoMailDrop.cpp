/*
 * Turns drags of files and mail messages over the task list into tasks, runs the two mail store
 * imports and supplies the dialogs of the extended commands. An event filter on the list's
 * viewport accepts a drag and turns its data into plain paths and bytes, which DropOnList hands to
 * HLTodoDrop with the client and project it found. The drop and the import commands share one
 * services object, held by shared pointer, so a folder chosen in one import is the starting folder
 * of the next. The dialog callbacks are independent of that object and work on the owner window.
 */
#include "screens/tasks/widgets/HLTodoMailDrop.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "model/HLFuncsTasks.h"
#include "model/HLItemChanged.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "ui/exchange/FormToDoImportOutlook.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace hl {

namespace {

constexpr const char* kMessageFormat = "message/rfc822";

// Sits in front of the target's own event handling: true ends an event here, false lets the target
// see it. A drag without local files or a message is therefore left to whatever the widget does
// with it.
class TTodoMailDropFilter : public QObject {
public:
    TTodoMailDropFilter(QWidget* target, std::function<void(const THLTodoDropData&, QPoint)> onDrop)
        : QObject(target), fOnDrop(std::move(onDrop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        // One cast serves both cases because QDragEnterEvent derives from QDragMoveEvent. Both
        // events have to be accepted, or Qt shows the drag as refused and delivers no drop.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!HLTodoDropAccepts(drag->mimeData())) return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!HLTodoDropAccepts(drop->mimeData())) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The mime data belongs to the drag and is valid only during this event, so it is
            // copied out before the callback. A message format that carries no bytes passes the
            // check above but leaves data empty, and the callback is then not called.
            const THLTodoDropData data = HLTodoDropDataOf(drop->mimeData());
            if (fOnDrop && !data.Empty()) fOnDrop(data, drop->position().toPoint());
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    std::function<void(const THLTodoDropData&, QPoint)> fOnDrop;
};

} // namespace

bool HLTodoDropAccepts(const QMimeData* data) {
    if (!data) return false;
    if (data->hasFormat(kMessageFormat)) return true;
    // One local file is enough: a drag of a web address and a file is accepted, and
    // HLTodoDropDataOf later takes just the file.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return true;
    return false;
}

THLTodoDropData HLTodoDropDataOf(const QMimeData* data) {
    THLTodoDropData out;
    if (!data) return out;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) out.Files.push_back(url.toLocalFile().toStdString());
    // Not an alternative to the files: a drag that offers both fills both lists.
    if (data->hasFormat(kMessageFormat)) {
        const QByteArray bytes = data->data(kMessageFormat);
        if (!bytes.isEmpty()) out.Messages.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return out;
}

void ConnectTodoMailDrop(QWidget* target, std::function<void(const THLTodoDropData& data, QPoint point)> onDrop) {
    target->setAcceptDrops(true);
    // The target is the filter's parent and deletes it. Connecting a widget twice would stack two
    // filters, and the one installed last would take the accepted drops.
    target->installEventFilter(new TTodoMailDropFilter(target, std::move(onDrop)));
}

namespace {

// The drop at the point of the list's viewport.
void DropOnList(const std::shared_ptr<THLTodoMailServices>& services, TqdHLCustomTree& tree,
                const TqdHLTreeTodoBase& list, const THLTodoDropData& data, QPoint point) {
    std::string clientNr = list.MasterClient_Nr, projectNr = list.MasterProject_Nr;
    // A task row replaces both values together, even when its own project is empty, so client and
    // project come from the same source. Without a task under the point the list's masters stay.
    if (const TTodoRec* row = HLTodoRecOf(tree.Model().Node(tree.View()->indexAt(point)))) {
        clientNr = row->client_nr;
        projectNr = row->project_nr;
    }
    // A copy, so that setting the owner leaves the shared services unchanged.
    THLOpsContext ops = services->Ops;
    ops.Owner = &tree;
    const THLTodoDropResult result =
        HLTodoDrop(ops, data, clientNr, projectNr, services->OpenDialogOnDropOfEmails,
                   services->AskProject ? services->AskProject->Function() : THLTodoDropProjectQuestion());
    // With several new tasks, say three, the third one gets the focus.
    if (!result.Tasks.empty()) tree.Read(result.Tasks.back());
    if (!result.Errors.empty()) {
        std::string text;
        for (const std::string& error : result.Errors) text += (text.empty() ? "" : "\r") + error;
        HLShowErrorMessageOnForm(&tree, text);
    }
    if (result.OpenTask.empty() || !services->EditTask) return;
    // The dialog opens after the drop has ended.
    HLSingleShot(result.OpenDelayMs, &tree, [services, owner = QPointer<QWidget>(&tree), nr = result.OpenTask] {
        if (!(*services->EditTask)(nr))
            DeleteTask(owner.data(), services->Ops.User, nr, true, false, services->Ops.Connection);
    });
}

} // namespace

void HLTodoConnectMail(THLTodoListCommands& commands, TqdHLCustomTree& tree, const TqdHLTreeTodoBase& list,
                       THLTodoMailServices services) {
    auto state = std::make_shared<THLTodoMailServices>(std::move(services));
    ConnectTodoMailDrop(tree.View()->viewport(), [state, &tree, &list](const THLTodoDropData& data, QPoint point) {
        DropOnList(state, tree, list, data, point);
    });
    // The previous handler is moved into the new one before the assignment replaces it, which
    // keeps the chain of handlers intact. List and core are captured by reference, so the master
    // project and the focus are those at the time of the command.
    commands.RunOther = [state, &tree, &list, &core = tree.List(),
                         other = std::move(commands.RunOther)](THLTodoCommandCall& call) {
        const THLMailImportContext ctx{state->Ops.Connection, state->Ops.User, &tree, &state->Ops.Sys};

        bool done = false;
        switch (call.Command) {
        case pmctImportTasksFromOutlook:
            done = ShowImportOutlookTasks(&tree, ctx, THLTaskStore(state->Store.TaskFolder));
            break;
        case pmctImportEmailsFromOutlook: {
            std::string projectNr = list.MasterProject_Nr;
            const TTodoRec* focused = HLTodoRecOf(core.Nodes().Find(core.FocusedKey()));
            if (HLCheckGuidEmpty(projectNr) && focused && !focused->project_nr.empty()) projectNr = focused->project_nr;
            // Kept for comparison, since the import works on the shared members. A changed folder
            // is reported even if the import itself returns false.
            const std::string entryId = state->FolderEntryID, storeId = state->FolderStoreID;
            done = ShowImportOutlookEmails(&tree, ctx, THLMailStore(state->Store), projectNr, hlolitTodo, hlolamProject,
                                           state->FolderEntryID, state->FolderStoreID);
            if ((entryId != state->FolderEntryID || storeId != state->FolderStoreID) && state->FolderChosen)
                state->FolderChosen(state->FolderEntryID, state->FolderStoreID);
            break;
        }
        default:
            return other(call);
        }
        // An import that returned false causes no reread, but the command still counts as handled
        // and does not go on to the previous handler.
        if (done) HLItemChanged(hlitTodo, hlicsRereadList);
        return true;
    };
}

void HLTodoFillExtDialogs(THLTodoExtDialogs& dialogs, QWidget* owner, const THLTodoDialogEnv& env) {
    QWidget* parent = owner; // the list's window, which outlives its commands
    // Read once while the dialogs are filled; a later change of the setting does not reach them.
    // Without a context or user settings it is false.
    dialogs.UseModalDialogs = env.Context && env.Context->Settings.User && env.Context->Settings.User->UseModalDialogs;
    // The environment is captured by value, as the caller's reference may end before the callback
    // runs.
    dialogs.ShowTodoEdit = [parent, env](std::string& todo_nr, const THLTodoNewTask& presets) {
        return ShowTodoEdit(parent, todo_nr, presets, false, false, env);
    };
    dialogs.PickTemplate = [parent, env](const std::string& user_nr, std::string& todo_nr) {
        return ShowTodoTemplatePicker(
            parent, todo_nr, std::string(), std::string(), user_nr, "Aufgabenvorlage oder Aufgabenpaket auswählen.",
            "Bitte wählen Sie eine Aufgabenvorlage oder ein Aufgabenpaket um sie/es dem Projekt hinzuzufügen.",
            std::string(), true, env);
    };
    dialogs.ShowTimeAdd = [parent, env](const std::string& clientNr, const std::string& projectNr,
                                        const std::string& todoNr, const std::string& userNr, TDateTime when) {
        ShowTimeAdd(parent, clientNr, projectNr, todoNr, userNr, when, 0, 0, std::string(),
                    HLTimeAddEnvOf(env.Context, &env.C()));
    };
    dialogs.ReminderAdd = [parent, env](const std::string& objectText, const std::string& key,
                                        const std::string& table) {
        // Starts empty for each call, and what the dialog leaves in it is dropped. Key and table
        // arrive in the opposite order to the one in which they are passed on; both are strings,
        // so the compiler would not notice a swap.
        std::string reminder;
        ShowReminderEdit(parent, &env.C(), env.User(), env.Context, reminder, objectText, table, key);
    };
    // the client and project dialogs of the areas above, through the program's openers
    dialogs.EditClient = [](const std::string& client_nr) {
        // True means that the request was broadcast, not that a dialog was confirmed.
        if (client_nr.empty()) return false;
        HLItemChanged(hlitClient, hlicsOpenDialogEdit, client_nr);
        return true;
    };
    dialogs.EditProject = [](const std::string& project_nr) {
        if (project_nr.empty()) return false;
        HLItemChanged(hlitProject, hlicsOpenDialogEdit, project_nr);
        return true;
    };
    dialogs.Ask = [parent](const std::string& question) { return HLShowQuestionOnForm(parent, question); };
    dialogs.ShowMessage = [parent](const std::string& text) { HLShowInfoMessageOnForm(parent, text); };
}

} // namespace hl
