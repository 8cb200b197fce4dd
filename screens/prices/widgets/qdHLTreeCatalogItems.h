#pragma once
// The service catalogue list on screen: the list widget over the list core with the catalogue's definition
// (screens/prices/HLTreeCatalogItems.h); once connected, with its commands on the tool bar, the context menu and
// the keys, the template dialog for new and edited templates and the name input of a copy.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLEvent.h"
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLCatalogItemsCommands.h"
#include "screens/prices/HLTreeCatalogItems.h"
#endif

#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;

class TqdHLTreeCatalogItems : public QWidget {
    Q_OBJECT
public:
    // The list's settings key (each window keeps its own layout).
    explicit TqdHLTreeCatalogItems(const std::string& treeGuid, QWidget* parent = nullptr);
    ~TqdHLTreeCatalogItems() override;

    THLCatalogItemsBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The commands for the user's rights on the connection; both outlive the widget. Before Connect: the check
    // boxes (multiple choice), the read-only state and the window's context (Core().Context), which the list acts in
    // narrowed to the user and the connection; its system settings give the VAT and currency of new templates.
    void Connect(const THLUserContext& user, THLADConnection& connection);
    bool Read(const std::string& nr = std::string());
    // Runs before every read (the window applies its search and filters).
    THLEvent<void()> BeforeRead;
    // A double click on a template opens it (else the window decides).
    bool DoubleClickToEdit = false;
    // The focused template's number, empty for a group node.
    std::string FocusedTemplate() const;

private:
    THLCatalogItemsBinding fBinding;
    THLCatalogItemsServices fServices;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    THLConnections fEvents;
};

} // namespace hl
