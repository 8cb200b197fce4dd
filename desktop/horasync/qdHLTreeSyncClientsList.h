#pragma once
// The sync-client list on the list core, without widgets: its definition (the ten columns by the available ones,
// the clients' statement, a client node with its runs beneath it, the cells' colours and second texts, the sort of
// each column), its commands table (toolbar, filter drop-down, context menu) and the commands that ask and change
// the database through THLSyncClientList. The filter state is kept in the list's user parameters beside the
// core's own settings, and the expanded nodes of the last session come back on the first read.
#include "core/HLHook.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "desktop/horasync/qdHLTreeSyncClientsRules.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// What the list reaches outside itself. The activation and the user's record are installed by whoever places the
// list: while one is empty, its commands are disabled.
struct THLSyncClientsServices {
    std::function<bool(const char* right)> HasRight = [](const char*) { return false; }; // the window's user's
    // Creates an activation for the user (empty: ask for one); true when a client was created or its file written.
    // None: creating and resending activations is not offered.
    std::optional<THLHook<bool(const std::string& userNr)>> CreateActivation;
    // Opens the user's record; true when it was saved. None: opening the user is not offered.
    std::optional<THLHook<bool(const std::string& userNr)>> EditUser;
    // Shows the statement of a run's log lines (the SQL console, or the clipboard); by default it is not shown.
    std::function<void(const std::string& sql)> ShowLog = [](const std::string&) {};
    // Opens an address (a mail to the user) with the desktop's program for it.
    std::function<void(const std::string& url)> OpenUrl = [](const std::string& url) { ShellOpen(url); };
    THLDialogOwner Owner = nullptr; // of the questions
};

class THLSyncClientsDefinition : public IHLListDefinition {
public:
    // Sets itself up as the core's definition with its commands, tree GUID and names; both must outlive it.
    THLSyncClientsDefinition(TqdHLListCore& core, THLSyncClientList& data);

    THLSyncClientsServices Services;
    THLSyncClientList& Data() { return fData; }

    // The focused node's record; null without focus.
    const TSyncClientRec* Focused() const;
    // Shows the records as nodes without reading (fixtures).
    void Show(const std::vector<TSyncClientRec>& clients);
    // Runs a command on the focused node; true when the database changed (the list was then read again).
    bool ExecutePopupmenuCommand(int command);
    bool CheckEnabled(int command) const;
    // Enter or a double click: a client opens its user, a run its log.
    void ExecuteActionEdit();
    void OpenSyncLog(const std::string& syncRunNr);
    // The filter state from the user parameters; the filter state and the expanded nodes into them.
    void ReadUserparams();
    void WriteUserparams();

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    // The first read of the list expands the nodes expanded when it was last shown ("ExpandState").
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    // Clients by the column's rule; the runs keep their order under their client.
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SpansRow(const THLTreeNode& node) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override { return action == THLListAction::Edit; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;

private:
    bool Right(const char* right) const { return right && Services.HasRight(right); }
    // The right a command needs (null: none).
    static const char* RightOf(int command);
    bool Enabled(int command) const;
    TqdMemIniFile* Store() const;
    void AddClient(THLTreeNode& parent, TSyncClientRec client);
    void BuildCommands();
    bool Ask(const std::string& text, const std::string& caption, const std::string& guid,
             const std::string& icon = std::string());
    void Inform(const std::string& text, const std::string& icon = std::string());
    bool RunCommand(int command, const TSyncClientRec& focused, const std::string& name);

    TqdHLListCore& fCore;
    THLSyncClientList& fData;
    bool fExpansionRestored = false;
    THLConnections fEvents;
};

} // namespace hl
