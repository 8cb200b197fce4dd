#pragma once
// The client list widget: the list core with the client list's definition shown by the list widget, renaming a
// client in place through the field setter, and the answers to the change broadcast.
#include "screens/clients/HLTreeClients.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

namespace hl {

class TqdHLTreeClients : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLTreeClients(THLClientsEnvironment env, QWidget* parent = nullptr);
    // The list widget goes first: it works on the core.
    ~TqdHLTreeClients() override;

    TqdHLTreeClientsBase& Clients() { return fClients; }
    THLClientsListBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    THLClientsItemChangedReceiver& Receiver() { return fReceiver; }
    TqdHLCustomTree& Tree() { return *fTree; }

private:
    TqdHLTreeClientsBase fClients;
    THLClientsListBinding fBinding;
    TqdHLListCore fCore;
    THLClientsItemChangedReceiver fReceiver;
    TqdHLCustomTree* fTree = nullptr;
    THLConnection fChecked;
};

} // namespace hl
