#pragma once
// What the telephony core creates for a number: the telephone project of a client, a contact for a number (for a
// new or an existing client), and a new client with its contact and its telephone project. The windows they open
// (the client picker, the contact dialog) and the start of a project are the caller's; the projects are made by the
// project operations of model/.
#include "core/HLHook.h"
#include "model/HLFuncsProjectOps.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// The project type of the telephone projects.
inline constexpr const char* kHLCTIPhoneProjectType = "{44A42843-73E5-40E7-B436-E0D20069B8B7}";

struct THLCTICreateServices {
    // The client picker "Anruf zuordnen"; none when cancelled (by default none is picked).
    std::function<std::optional<std::string>()> PickClient = [] { return std::optional<std::string>(); };
    // The contact dialog making a contact for the client (empty: with a new client) with the number preset; the
    // new contact, empty when cancelled. Offered exactly while given (by the desktop's call actions).
    std::optional<THLHook<std::string(const std::string& clientNr, const std::string& number)>> NewContact;
    // Starts the project for the logged-in user; true when it runs (by default it does not).
    std::function<bool(const std::string& projectNr)> StartProject = [](const std::string&) { return false; };
};

// A telephone project of the client ("Telefon" unless named; with askName the name is asked for); its number,
// empty without client, when cancelled or when it could not be made.
std::string HLCTICreatePhoneProject(const THLOpsContext& ctx, const std::string& clientNr, std::string name,
                                    bool askName);

// A contact for the number: the question where ("Neuer Kunde", "Bestehender Kunde", "Abbruch") until a contact is
// made or the user cancels; the new contact's client is opened for editing (broadcast). The new contact, empty when
// cancelled. newContactNumber holds the number meanwhile (the core's FNewContactNumber).
std::string HLCTIAddContactForNumber(THLADConnection& connection, const THLCTICreateServices& services,
                                     const std::string& number, std::string& newContactNumber,
                                     THLDialogOwner owner = nullptr);

// A new client with a contact for the number and its telephone project "Telefon", which becomes the client's
// project of incoming or outgoing calls and is started; project receives it when it runs. The new contact, empty
// when the contact dialog was cancelled.
std::string HLCTIAddClientContactAndProject(const THLOpsContext& ctx, const THLCTICreateServices& services,
                                            const std::string& number, bool incoming, std::string& project);

} // namespace hl
