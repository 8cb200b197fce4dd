#pragma once
// The contact list widget: the list core with the contact list's definition and commands shown by the list widget
// (the clipboard, the desktop's programs for mail, web sites and the map, the printed list, the contact dialog for
// new and edit), and the answers to the change broadcast.
#include "screens/clients/HLTreeContacts.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

#include <memory>

namespace hl {

class THLContactListCommands;
struct THLContactsCommandServices;

class TqdHLTreeContactList : public QWidget {
    Q_OBJECT
public:
    // The commands' services (none: none given); those left empty are the desktop's (clipboard, shell, print
    // dialog, contact dialog).
    explicit TqdHLTreeContactList(THLClientsEnvironment env, QWidget* parent = nullptr,
                                  const THLContactsCommandServices* services = nullptr);
    // The list widget goes first: it works on the core.
    ~TqdHLTreeContactList() override;

    TqdHLTreeContactListBase& Contacts() { return fContacts; }
    THLContactListBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    THLContactListCommands& Commands() { return *fCommands; }
    THLContactsItemChangedReceiver& Receiver() { return fReceiver; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The printed list after its options (title, template, "Kundennummern anzeigen" with the clients module), the
    // master client in its header; false when cancelled or nothing was printed.
    bool PrintList(bool preview);

private:
    TqdHLTreeContactListBase fContacts;
    THLContactListBinding fBinding;
    TqdHLListCore fCore;
    THLContactsItemChangedReceiver fReceiver;
    std::unique_ptr<THLContactListCommands> fCommands;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
