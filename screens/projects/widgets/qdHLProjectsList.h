#pragma once
// The project list window: the list widget over the list core with the project list's definition, its commands on
// the widget and its answer to the change broadcast. What opens a dialog of the program (the project dialog, the
// client and user windows, the printouts) goes through the action hook the window is given.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsItemChanged.h"
#include "screens/projects/HLTreeProjects.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#endif

#include <QWidget>

#include <functional>
#include <memory>

namespace hl {

class TqdHLCustomTree;

// Fills the seams of the commands that the widget answers (the input dialogs of texts, dates and date ranges, the
// drop-down buttons, the status, opening addresses: only http, https and mailto addresses, or files) and the commands
// table. The commands and the widget must outlive each other's use.
void HLProjectsConnectWidget(TqdHLTreeProjectsCommands& commands, TqdHLCustomTree& tree);

// Whether an address may be opened from the list: a web or mail address, or a file without a scheme.
bool HLProjectsMayOpen(const std::string& target);

// The windows of other areas the list opens for its focused row, on the list's context; each answers true when it
// created or changed something. The new project item, quote and reminder are the context's services (NewProjectItem,
// NewQuote, NewReminder): their commands are offered while those are installed.
struct THLProjectsOpeners {
    using TOpener =
        THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                     const std::string& project_nr, const std::string& client_nr, const std::string& user_nr)>;
    // A new task or history entry of the project, client and user; a new document of the project and client.
    TOpener NewTodo = &HLProjectsOpenNewTodo;
    TOpener NewHistory = &HLProjectsOpenNewHistory;
    TOpener NewDocument = &HLProjectsOpenNewDocument;
    // A new note on the project (object kind 2) or, without one, on the client (kind 1).
    THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, int objectKind,
                 const std::string& project_nr, const std::string& client_nr)>
        NewNote = &HLProjectsOpenNewNote;
    // A new invoice of the client, for the project (empty: the client's own).
    THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& client_nr,
                 const std::string& project_nr)>
        NewInvoice = &HLProjectsOpenNewInvoice;
    // The client or user window for the key (an empty client key: a new client, whose key it gives back).
    THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, std::string& client_nr)>
        EditClient = &HLProjectsOpenClient;
    THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner, const std::string& user_nr)>
        EditUser = &HLProjectsOpenUser;
    // The document store for files dropped on a row (see TqdHLTreeProjectsCommands::AddDocument).
    THLHook<bool(const std::shared_ptr<const THLDesktopContext>& context, const std::string& file,
                 const std::string& project_nr, const std::string& client_nr)>
        AddDocument = &HLProjectsAddDocument;
};

class TqdHLProjectsList : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLProjectsList(THLProjectsEnvironment env = {}, THLProjectsRowServices services = {},
                               QWidget* parent = nullptr);
    ~TqdHLProjectsList() override;

    TqdHLListCore& Core() { return *fCore; }
    TqdHLTreeProjectsBase& List() { return fList; }
    THLProjectsListBinding& Binding() { return *fBinding; }
    TqdHLTreeProjectsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree* Tree() { return fTree; }
    // Reads the list with the key to select, shown.
    bool Read(const std::string& project_nr = std::string());

    // The other areas' windows of the list.
    THLProjectsOpeners Openers;

    // The window's answer to the list's dialog commands: "new" and "edit" open the project dialog with the presets
    // of the focused row; assigning users and a client open their pickers; the time-entry command the dialog for
    // adding times afterwards; the windows of other areas go to the openers. True when the list is read again.
    bool RunAction(int command, std::string& guid_nr);
    // Whether RunAction carries the command out (the other areas' windows of the context's services while they are
    // installed).
    bool ActionInstalled(int command) const;
    // Space or Ctrl+Enter: the focused project started, or stopped when it runs.
    bool StartStopKey();

protected:
    // Files dragged from the file manager onto the rows go to the document store (when the commands have one).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RunOpener(int command, std::string& guid_nr);
    // A mail to the main contact of the row's project, or of its client, opened through the list's outputs.
    void SendEmail(const std::string& guid_nr);
    bool OpenProjectDialog(int command, std::string& guid_nr);

    std::unique_ptr<TqdHLListCore> fCore;
    TqdHLTreeProjectsBase fList;
    std::unique_ptr<THLProjectsListBinding> fBinding;
    std::unique_ptr<TqdHLTreeProjectsCommands> fCommands;
    std::unique_ptr<THLProjectsItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
