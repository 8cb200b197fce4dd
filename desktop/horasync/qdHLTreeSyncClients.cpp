/*
 * Puts the sync client list on screen as a Qt widget: the constructor wires data, core and
 * definition together, and the methods forward to them. Store and Context are plain members set
 * from outside, so Prepare hands them to the core before a read or a fill. Commands go to the
 * definition, and ShowState then brings the tree in line with the core.
 */
#include "desktop/horasync/qdHLTreeSyncClients.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "ui/dialogs/FormSQLConsole.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeSyncClients::TqdHLTreeSyncClients(THLADConnection* connection, QWidget* parent)
    : QWidget(parent), fConnection(connection) {
    // The data list takes a reference, so a list without a database gets an own connection object.
    // fConnection stays null and marks that case, which also keeps ShowLog off the SQL console.
    if (!connection) fOwnConnection = std::make_unique<THLADConnection>();
    fList = std::make_unique<THLSyncClientList>(connection ? *connection : *fOwnConnection);
    fCore.Connection = connection ? connection : fOwnConnection.get();
    fDefinition = std::make_unique<THLSyncClientsDefinition>(fCore, *fList);
    THLSyncClientsServices& services = fDefinition->Services;
    // Context is looked up when a command asks, so it may be set or replaced after construction.
    services.HasRight = [this](const char* right) { return Context && Context->HasRight(right); };
    services.ShowLog = [this](const std::string& sql) {
        if ((IsDeveloperWorkstation() || IsUserAdmin()) && fConnection)
            ShowSQLConsole(this, sql, false, fConnection, Context);
        else
            QApplication::clipboard()->setText(QString::fromStdString(sql));
    };
    services.Owner = this;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore);
    column->addWidget(fTree);
}

TqdHLTreeSyncClients::~TqdHLTreeSyncClients() {
    // This comes first because it reads the expanded and focused nodes and closes the core, which
    // needs the definition and the core alive.
    WriteUserparams();
    delete fTree; // it shows the core, which goes before the children
}

void TqdHLTreeSyncClients::Prepare() {
    fCore.Store = Store;
    fCore.Context = Context;
    // Store and Context are renewed at each call; the steps below run only while the core is not
    // initialised.
    if (fCore.IsInitialized()) return;
    fTree->Initialize();
    fDefinition->ReadUserparams();
}

void TqdHLTreeSyncClients::ReadUserparams() {
    fCore.Store = Store;
    fDefinition->ReadUserparams();
    fCore.DisplayStatus();
}

void TqdHLTreeSyncClients::WriteUserparams() {
    fCore.Store = Store;
    fDefinition->WriteUserparams();
    if (fCore.IsInitialized()) fCore.Close();
}

bool TqdHLTreeSyncClients::Read() {
    Prepare();
    return fTree->Read();
}

void TqdHLTreeSyncClients::Fill(const std::vector<TSyncClientRec>& clients) {
    Prepare();
    fDefinition->Show(clients);
    fTree->ShowState();
}

void TqdHLTreeSyncClients::Focus(const std::string& syncClientNr) {
    fCore.SetFocusedKey(syncClientNr);
    fTree->ShowState();
}

bool TqdHLTreeSyncClients::ExecutePopupmenuCommand(int command) {
    const bool changed = fDefinition->ExecutePopupmenuCommand(command);
    fTree->ShowState();
    return changed;
}

void TqdHLTreeSyncClients::ExecuteActionEdit() {
    fDefinition->ExecuteActionEdit();
    fTree->ShowState();
}

void TqdHLTreeSyncClients::OpenSyncLog(const std::string& syncRunNr) {
    fDefinition->OpenSyncLog(syncRunNr);
}

} // namespace hl
