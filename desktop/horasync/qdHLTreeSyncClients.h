#pragma once
// TqdHLTreeSyncClients: the list view of the sync clients, the list widget over the list core with the sync-client
// list's definition and commands (qdHLTreeSyncClientsList). This class supplies what the commands reach outside the
// list (rights, the user's record, the activation, the SQL console) and forwards.
#include "data/HLFuncsDBCoreConnection.h"
#include "desktop/horasync/qdHLTreeSyncClientsList.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace hl {

class TqdMemIniFile;

class TqdHLTreeSyncClients : public QWidget {
    Q_OBJECT
public:
    // Without a connection the list only shows what Fill gives it (the gallery).
    explicit TqdHLTreeSyncClients(THLADConnection* connection, QWidget* parent = nullptr);
    ~TqdHLTreeSyncClients() override;

    THLSyncClientList* List() { return fList.get(); }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree* ListWidget() const { return fTree; }
    TqdHLTreeView* Tree() const { return fTree->View(); }
    // The desktop's context, whose user holds the rights the commands need; without one every command is refused.
    std::shared_ptr<const THLDesktopContext> Context;
    // What the commands reach outside the list: whoever places it installs the activation and the user's record
    // here; until then their commands are disabled.
    THLSyncClientsServices& Services() { return fDefinition->Services; }
    // The user parameters (the filter state, the expanded nodes, the columns); the logged-in user's when null.
    TqdMemIniFile* Store = nullptr;

    bool Read();
    // Shows the clients (and their runs).
    void Fill(const std::vector<TSyncClientRec>& clients);
    // Runs a command on the focused node; true when the database changed.
    bool ExecutePopupmenuCommand(int command);
    const TSyncClientRec* Focused() const { return fDefinition->Focused(); }
    void Focus(const std::string& syncClientNr);
    // Enter or a double click: a client opens its user, a run its log.
    void ExecuteActionEdit();
    // The run's log lines: in the SQL console for a developer or an administrator, otherwise the statement on the
    // clipboard.
    void OpenSyncLog(const std::string& syncRunNr);
    // The filter state from the user parameters; the filter state and the expanded nodes into them.
    void ReadUserparams();
    void WriteUserparams();

private:
    // The store into the core, which is initialised once.
    void Prepare();

    THLADConnection* fConnection = nullptr;
    std::unique_ptr<THLADConnection> fOwnConnection; // the unopened one of a list without a database
    std::unique_ptr<THLSyncClientList> fList;
    TqdHLListCore fCore;
    std::unique_ptr<THLSyncClientsDefinition> fDefinition;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
