#pragma once
// What the client area reaches in other areas of the program, set once by the program's main: the telephony
// area's dialling (the dial commands of the client and contact lists, the contact cards and the contact dialog) and
// the project dragged from a project list onto a client.
#include <functional>
#include <string>

namespace hl {

struct THLClientsHooks {
    // Dials the number for the client and contact (the telephony area's dial with automatic dialling off); empty:
    // the dial commands stay disabled.
    std::function<void(const std::string& client_nr, const std::string& contact_nr, const std::string& number)> Dial;
    // The project a project list drags (its focused project row); empty: projects are not dropped onto clients.
    std::function<std::string()> DraggedProject;
};
THLClientsHooks& HLClientsHooks();

} // namespace hl
