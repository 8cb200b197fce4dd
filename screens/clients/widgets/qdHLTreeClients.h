#pragma once
// The client list widget: the list core with the client list's definition shown by the list widget, renaming a
// client in place through the field setter, and the answers to the change broadcast.
#include "screens/clients/HLTreeClients.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class TqdHLTreeClients : public QWidget {
    Q_OBJECT
public:
    // print: the holding form's print of the list, given the focused client (empty without one); true when
    // printed. Empty: the list offers no print command (it has no printout of its own).
    explicit TqdHLTreeClients(THLClientsEnvironment env, QWidget* parent = nullptr,
                              std::function<bool(const std::string& client_nr)> print = {});
    // The list widget goes first: it works on the core.
    ~TqdHLTreeClients() override;

    TqdHLTreeClientsBase& Clients() { return fClients; }
    THLClientsListBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    THLClientsItemChangedReceiver& Receiver() { return fReceiver; }
    TqdHLCustomTree& Tree() { return *fTree; }

protected:
    // Files dropped from the desktop go to the client under the drop; a drag from another list is remembered so
    // that the project it carries can be asked for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TqdHLTreeClientsBase fClients;
    THLClientsListBinding fBinding;
    TqdHLListCore fCore;
    THLClientsItemChangedReceiver fReceiver;
    TqdHLCustomTree* fTree = nullptr;
    THLConnection fChecked, fRootLines;
};

// The user-field definitions of the key ("userfields" for clients, "userfields_contacts" for contacts), one a line.
THLUserDefFieldList HLClientsReadUserFields(const std::string& key, THLADConnection& connection);

// The project of a project list's focused project, sub-project or main-project row; empty for any other row or
// list.
std::string HLClientsDraggedProjectOf(const TqdHLListCore& source);

} // namespace hl
