#pragma once
// The task list as a drop target for mails and files: the drop's data as the headless drop reads it
// (screens/tasks/HLTodoMailDrop.h). A drag is accepted, as a copy, when it offers local files ("text/uri-list") or a
// message of a mail program ("message/rfc822"). HLTodoConnectMail puts the drop and the imports over the mail store
// on the task list widget.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "platform/mail/HLMailStore.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTodoMailDrop.h"
#include "screens/tasks/HLTodoMailExt.h"
#include "screens/tasks/widgets/FormTodoEdit.h"

#include <QPoint>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace hl {

class TqdHLCustomTree;

bool HLTodoDropAccepts(const QMimeData* data);
// The local files in the order given and the dropped messages' bytes.
THLTodoDropData HLTodoDropDataOf(const QMimeData* data);

// Makes the widget (the list's viewport) accept such drags and hands each drop with its point (in the widget's
// coordinates) to onDrop. The filter lives as long as the widget.
void ConnectTodoMailDrop(QWidget* target, std::function<void(const THLTodoDropData& data, QPoint point)> onDrop);

// What the task list's drop and its import commands reach beyond the list.
struct THLTodoMailServices {
    explicit THLTodoMailServices(const THLOpsContext& ops) : Ops(ops) {}
    THLOpsContext Ops;                        // connection, acting user, system settings (the owner is the list)
    THLMailStoreSettings Store;               // the folders of the mail store (HLReadMailStoreSettings)
    bool OpenDialogOnDropOfEmails = true;     // the user setting TodoOpenDialogOnDropOfEmails
    std::string FolderEntryID, FolderStoreID; // the mail folder the user chose last
    // After the e-mail import's folder picker: the new folder, to be kept in the user's settings.
    THLEvent<void(const std::string& entryId, const std::string& storeId)> FolderChosen;
    // The project picker, and the task dialog for a task of a drop as a new one (false when it was cancelled), which
    // the list's part gives from its dialogs' context; unset: a drop without a project ends, a dropped mail's task
    // is not opened.
    std::optional<
        THLHook<bool(const std::string& title, const std::string& text, std::string& clientNr, std::string& projectNr)>>
        AskProject;
    std::optional<THLHook<bool(const std::string& todoNr)>> EditTask;
};

// The drop and the imports on the task list widget:
// - a drop on the list's rows: the client and project of the row under the point, else the list's masters; the list
//   read again with the last new task focused; the items that gave no task in one message; the dialog of the drop
//   after its delay, and when it is cancelled the task deleted again (asking when time was booked on it);
// - "Aufgaben aus der Mailablage" opens the task import, "E-Mail-Import" the e-mail import for tasks with the master
//   project (else the focused row's project) in the assign mode "Vorgegebenes Projekt/Aufgabe"; when one returns
//   true the task lists are read again (the broadcast hlitTodo, hlicsRereadList).
// The other commands go on to the commands' handler as before. Commands, list and widget outlive the connection.
void HLTodoConnectMail(THLTodoListCommands& commands, TqdHLCustomTree& tree, const TqdHLTreeTodoBase& list,
                       THLTodoMailServices services);

// The dialogs of the extended commands that this program has: the task dialog, the template picker, the time entry
// afterwards, the reminder, the questions and messages on the owner; the client and project dialogs through the
// program's openers by record type.
void HLTodoFillExtDialogs(THLTodoExtDialogs& dialogs, QWidget* owner, const THLTodoDialogEnv& env);

} // namespace hl
