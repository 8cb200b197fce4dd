#pragma once
// The dialogs of other areas a document's windows and lists open: the clients and projects areas build on the
// invoices area, so they are reached through the program-wide open-dialog broadcast, which the host's receiver
// answers.
#include <string>

namespace hl {

// The client's or project's dialog of the program; true once asked (false without a key).
bool HLDocOpenClient(const std::string& clientNr);
bool HLDocOpenProject(const std::string& projectNr);
// The contact dialog of the recipient, and a new contact (an address) of the client, through the same broadcast
// (the new contact's broadcast carries the client's key); true once asked.
bool HLDocOpenContact(const std::string& contactNr);
bool HLDocNewContact(const std::string& clientNr);

} // namespace hl
