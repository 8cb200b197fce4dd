#pragma once
// The project items list on screen: the list widget over the list core with the project items' definition
// (screens/prices/HLTreeProjectItems.h) and its toolbars; once connected, with its commands on the toolbars, the
// context menu and the keys. Embedded by the project and client dialogs (a master project or client), and in a
// window of its own (ShowProjectItems). Its commands open this area's project item and reminder dialogs; the client,
// project and user dialogs, the new invoice of "Abrechnen" and the project picker of new items are the services of
// its context (a command whose service is not installed is not offered).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/prices/HLProjectItemsCommands.h"
#include "screens/prices/HLProjectItemsItemChanged.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;
struct THLDesktopContext;
class TqdHLChart;
class TqdHLCustomTree;

// What the list's windows open on: the list's connection, user and context.
struct THLProjectItemsWindowContext {
    THLADConnection* Connection = nullptr;
    const THLUserContext* User = nullptr;
    std::shared_ptr<const THLDesktopContext> Context;
};
// This area's project item dialog (ShowProjectItemEdit) for the item (nr set) or a new one for the project, client
// and user; true on OK.
bool HLProjectItemsEditItem(QWidget* owner, std::string& nr, const std::string& project, const std::string& client,
                            const std::string& user, const THLProjectItemsWindowContext& on);
// The documents area's reminder dialog on an item (its name, number and table "projectitems").
void HLProjectItemsAddReminder(QWidget* owner, const std::string& text, const std::string& key,
                               const std::string& table, const THLProjectItemsWindowContext& on);

class TqdHLTreeProjectItems : public QWidget {
    Q_OBJECT
public:
    // The list's settings key (the project dialog and the client dialog keep their own layouts).
    explicit TqdHLTreeProjectItems(const std::string& treeGuid, QWidget* parent = nullptr);
    ~TqdHLTreeProjectItems() override;

    THLProjectItemsBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    TqdHLCustomTree& Tree() { return *fTree; }
    THLProjectItemsItemChangedReceiver& Receiver() { return fReceiver; }
    // What the commands call beyond the list (the window that places it sets its filter hooks).
    THLProjectItemsServices& Services() { return fServices; }
    // The commands for the user's rights on the connection; both outlive the widget.
    void Connect(const THLUserContext& user, THLADConnection& connection);
    // The desktop context of the window that places the list: the time-entry window of an open-time row puts its
    // list out through it.
    std::shared_ptr<const THLDesktopContext> Context;
    // The masters of the list; the list reads them at once when it was read before.
    void SetMasters(const std::string& client_nr, const std::string& project_nr);
    bool Read(const std::string& nr = std::string());
    // The focused item's number, empty for other rows.
    std::string FocusedItem() const;
    // The pie of the accountable amounts beside the list (shown unless its mode is "Kein Diagramm").
    TqdHLChart& Chart() { return *fChart; }

private:
    // The system settings of the list's context; null: none.
    const TSysConfiguration* Sys() const;

    void ShowChart();

    THLProjectItemsBinding fBinding;
    THLProjectItemsServices fServices;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    TqdHLChart* fChart = nullptr;
    THLProjectItemsItemChangedReceiver fReceiver{fCore, fBinding};
    THLConnections fEvents; // the subscriptions to the core, ended before it
};

// The project items of a client or project in a window of their own ("Projektleistungen") for the caller's context:
// its user, its connection unless another is given, and the windows the list opens (the time entries) get it; true.
bool ShowProjectItems(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                      const std::string& client_nr, const std::string& project_nr,
                      THLADConnection* connection = nullptr);

} // namespace hl
