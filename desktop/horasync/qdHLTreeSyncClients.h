#pragma once
// TqdHLTreeSyncClients: the list view of the sync clients with its toolbar and context menu. The rules and the
// statements are in qdHLTreeSyncClientsRules; this class shows, asks and forwards.
#include "desktop/horasync/qdHLTreeSyncClientsRules.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hl {

class TqdMemIniFile;

class TqdHLTreeSyncClients : public QWidget {
    Q_OBJECT
public:
    // Without a connection the list only shows what Fill gives it (the gallery).
    explicit TqdHLTreeSyncClients(THLADConnection* connection, QWidget* parent = nullptr);
    ~TqdHLTreeSyncClients() override;

    THLSyncClientList* List() { return fList.get(); }
    // The desktop's context, whose user holds the rights the commands need; without one every command is refused.
    std::shared_ptr<const THLDesktopContext> Context;
    // Creates an activation for the user (empty: ask for one); true when a client was created or its file written.
    std::function<bool(const std::string& userNr)> CreateActivation;
    // Opens the user's record; true when it was saved.
    std::function<bool(const std::string& userNr)> EditUser;

    bool Read();
    // Shows the clients (and their runs).
    void Fill(const std::vector<TSyncClientRec>& clients);
    // Runs a command on the focused node; true when the database changed.
    bool ExecutePopupmenuCommand(int command);
    const TSyncClientRec* Focused() const;
    void Focus(const std::string& syncClientNr);
    QTreeWidget* Tree() const { return fTree; }
    // Enter or a double click: a client opens its user, a run its log.
    void ExecuteActionEdit();
    // The run's log lines: in the SQL console for a developer or an administrator, otherwise the statement on the
    // clipboard.
    void OpenSyncLog(const std::string& syncRunNr);
    void DisplayStatus();
    // The user parameters: the filter state when the list is made, the filter state and the expanded nodes after
    // every command and when the list closes. The store is the logged-in user's unless one is given.
    void ReadUserparams();
    void WriteUserparams();
    TqdMemIniFile* Store = nullptr;
    // The keys of the expanded nodes and of the focused client; expands the listed nodes (with an empty list first
    // the stored "ExpandState").
    void SaveExpansionState();
    void RestoreExpansionState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Right(const char* right) const { return Context && Context->HasRight(right); }
    std::string UserName(const TSyncClientRec& client) const;
    void BuildToolbar(QWidget* bar);

    THLADConnection* fConnection = nullptr;
    std::unique_ptr<THLSyncClientList> fList;
    std::vector<TSyncClientRec> fShown;
    QTreeWidget* fTree = nullptr;
    std::map<int, QToolButton*> fButtons;
    QMenu* fFilterMenu = nullptr;
    std::vector<std::string> fExpanded;
};

} // namespace hl
