/*
 * Each opener turns a record key into one HLItemChanged broadcast, varying just the record type
 * and the edit or new state, and an empty key sends nothing.
 */
#include "screens/invoices/HLDocOpeners.h"

#include "model/HLItemChanged.h"

namespace hl {

namespace {

// The broadcast that opens the record's dialog; false without a key.
bool Broadcast(THLItemType type, THLItemChangedState state, const std::string& nr) {
    if (nr.empty()) return false;
    HLItemChanged(type, state, nr);
    // True says that the broadcast was sent, not that a dialog opened: nothing HLItemChanged might
    // report is looked at.
    return true;
}

} // namespace

bool HLDocOpenClient(const std::string& clientNr) {
    return Broadcast(hlitClient, hlicsOpenDialogEdit, clientNr);
}
bool HLDocOpenProject(const std::string& projectNr) {
    return Broadcast(hlitProject, hlicsOpenDialogEdit, projectNr);
}
bool HLDocOpenContact(const std::string& contactNr) {
    return Broadcast(hlitContact, hlicsOpenDialogEdit, contactNr);
}
bool HLDocNewContact(const std::string& clientNr) {
    return Broadcast(hlitContact, hlicsOpenDialogNew, clientNr);
}

} // namespace hl
