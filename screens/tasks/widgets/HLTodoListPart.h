#pragma once
// The task list placed in another window (the project dialog's "Aufgaben" tab, the client dialog's tasks page)
// with every command of the task list: the task dialog, the bulk changes of the selection, the inputs they ask
// for, the printout, the extended commands (templates, time entry, duplicate, the other areas' dialogs), the drop
// of mails and files and the preview of the focused task. One place makes it, so a window never shows a reduced
// copy.
#include "core/qdFuncsMemIni.h"
#include "screens/tasks/HLTodoListCommands.h"
#include "screens/tasks/HLTodoMailExt.h"
#include "screens/tasks/HLTreeTodo.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <string>

class QTextEdit;
class QWidget;

namespace hl {

class TqdHLCustomTree;

class THLTodoListPart {
public:
    // The list under the tree's parent, its dialogs over owner, with the user parameters of the list's GUID (the
    // part's own store when the program keeps none). The owner outlives the part.
    THLTodoListPart(QWidget* owner, QWidget* parent, const THLTodoDialogEnv& env, const std::string& treeGuid);
    ~THLTodoListPart();
    THLTodoListPart(const THLTodoListPart&) = delete;
    THLTodoListPart& operator=(const THLTodoListPart&) = delete;

    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeTodoBase List;
    std::unique_ptr<THLTodoListBinding> Binding;
    std::unique_ptr<THLTodoListCommands> Commands;
    std::unique_ptr<THLTodoListExt> Ext; // none without system settings
    TqdHLCustomTree* Tree = nullptr;
    // The preview of the focused task's text under the tree's parent, shown while the list's preview is on (the
    // window places it below the tree).
    QTextEdit* Preview = nullptr;
    // The user's running task read again from the program: the commands' facts and the rows' mark follow.
    void MarkRunning();

private:
    std::function<std::string()> fRunningTodo; // none: the list knows only what it started itself
};

} // namespace hl
