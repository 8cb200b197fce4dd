#pragma once
// The project list window: the list widget over the list core with the project list's definition, its commands on
// the widget and its answer to the change broadcast. What opens a dialog of the program (the project dialog, the
// client and user windows, the printouts) goes through the action hook the window is given.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsItemChanged.h"
#include "screens/projects/HLTreeProjects.h"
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

// The windows of other areas the list opens for its focused row, filled once by the program (an empty one: its
// command does nothing). Each answers true when it created or changed something.
struct THLProjectsOpeners {
    // A new task, project item or history entry of the project, client and user; a new document of the project
    // and client.
    std::function<bool(QWidget*owner, const std::string&project_nr, const std::string&client_nr,
                       const std::string&user_nr)>
        NewTodo, NewProjectItem, NewHistory, NewDocument;
    // A new note on the project (object kind 2) or, without one, on the client (kind 1).
    std::function<bool(QWidget* owner, int objectKind, const std::string& project_nr, const std::string& client_nr)>
        NewNote;
    // A new invoice or quote of the client, for the project (empty: the client's own).
    std::function<bool(QWidget*owner, const std::string&client_nr, const std::string&project_nr)> NewInvoice, NewQuote;
    // A new reminder on the object: its table ("users", "clients" or "projects"), key and text.
    std::function<bool(QWidget* owner, const std::string& table, const std::string& key, const std::string& text)>
        NewReminder;
    // The client or user window for the key (an empty client key: a new client, whose key it gives back).
    std::function<bool(QWidget* owner, std::string& client_nr)> EditClient;
    std::function<bool(QWidget* owner, const std::string& user_nr)> EditUser;
    // The document store for files dropped on a row (see TqdHLTreeProjectsCommands::AddDocument).
    std::function<bool(const std::string& file, const std::string& project_nr, const std::string& client_nr)>
        AddDocument;
    // The rows of the other lists dropped on a row (see THLProjectsDropHooks).
    THLProjectsDropHooks Dropped;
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

    // The other areas' windows for every list made afterwards.
    static void SetOpeners(THLProjectsOpeners openers);
    static const THLProjectsOpeners& Openers();

    // The window's answer to the list's dialog commands: "new" and "edit" open the project dialog with the presets
    // of the focused row; assigning users and a client open their pickers; the time-entry command the dialog for
    // adding times afterwards; the windows of other areas go to the openers. True when the list is read again.
    bool RunAction(int command, std::string& guid_nr);
    // Whether RunAction carries the command out (the openers of other areas when they are set).
    static bool ActionInstalled(int command);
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
