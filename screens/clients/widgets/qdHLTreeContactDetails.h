#pragma once
// The contact cards of a client on screen: the list core with the cards' definition and commands shown by the list
// widget (the clipboard, the desktop's programs for mail, web sites and the map, the contact dialog for new, edit and
// the duplicate, the dial hook), and the answers to the change broadcast.
#include "screens/clients/HLContactCards.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLTreeContactDetails : public QWidget {
    Q_OBJECT
public:
    // The services left empty are the desktop's (clipboard, shell, contact dialog, the telephony's dial hook).
    explicit TqdHLTreeContactDetails(THLClientsEnvironment env, QWidget* parent = nullptr,
                                     THLContactCardsServices services = {});
    ~TqdHLTreeContactDetails() override;

    TqdHLTreeContactDetailsBase& Cards() { return fCards; }
    THLContactCardsBinding& Binding() { return fBinding; }
    TqdHLListCore& Core() { return fCore; }
    THLContactCardsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The printed cards of the last read after the report options ("Kontakte / Adressen", landscape, the system's
    // print template); false when cancelled or nothing was printed.
    bool PrintCards();

private:
    TqdHLTreeContactDetailsBase fCards;
    THLContactCardsBinding fBinding;
    TqdHLListCore fCore;
    THLContactCardsItemChangedReceiver fReceiver;
    std::unique_ptr<THLContactCardsCommands> fCommands;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
