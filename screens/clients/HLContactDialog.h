#pragma once
// Rules of the contact dialog without widgets: the client a contact opened without one is attached to when it is
// saved (the typed name compared ignoring case first, then exactly; else a new client), the free letter address
// built from the input fields, and the links the dialog's buttons open (web sites over http or https, e-mail
// addresses as mailto; nothing else). Every value is a bound parameter.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsClients.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;

// The fields the free letter address is built from.
struct THLContactLetterAddressInput {
    std::string Clientname, ClientnameHint; // the edit's text, else its hint (the client's name)
    std::string Description;
    std::string SalutationText; // the salutation's text; empty for the empty entry
    std::string Firstname, Lastname;
    std::string Address1, Address2, Zip, City, State, Country;
    bool StateShown = true;
};
// The lines that have text joined by CR LF: client, position, the person (only with a last name), the address
// lines, postcode and city (the city first when the postcode is no number), the state, the country.
std::string HLBuildContactLetterAddress(const THLContactLetterAddressInput& in);

enum THLContactClientAttachKind : std::uint8_t {
    hlccaStopped,  // no name, the question declined, or the new client could not be written
    hlccaExisting, // attached to a client that has the name
    hlccaCreated,  // a new client with the name
};
struct THLContactClientAttach {
    THLContactClientAttachKind Kind = hlccaStopped;
    std::string ClientNr;
};
// The client of a contact opened without one, by the typed name (cancelled clients included): ignoring case, with
// the notice that the contact goes to that client; else exactly, after the question whether to add the contact
// there; else a new client with the name as typed (broadcast as read again).
THLContactClientAttach HLContactAttachClient(THLADConnection& connection, const THLUserContext& user,
                                             const std::string& typedName);

// The address the web-site button opens: the text with http or https as it stands, a text without a scheme with
// "https://" in front; empty (nothing opens) for any other scheme.
std::string HLContactWebsiteLink(const std::string& text);
// "mailto:" and the trimmed address; empty for an empty address or one with a line break.
std::string HLContactMailLink(const std::string& address);

// --- the dialog ------------------------------------------------------------------------------------------------

struct THLContactDialogEnvironment {
    std::shared_ptr<const THLDesktopContext> Context; // user, rights, modules
    THLADConnection* Connection = nullptr;
    std::function<TDateTime()> Now = [] { return ::hl::Now(); }; // the desktop clock
    bool TelephonyModule = false;
};

// What the window shows after every change.
struct THLContactDialogState {
    std::string Title;           // the header's title
    std::string Caption;         // "Kontakt", " (*)" when changed
    bool TelephonyShown = false; // "Telefonie aktiv"
    bool CardsEnabled = false;   // "Weihnachtskarte", "Weihnachtsgeschenk" and the map: an address
    bool BirthdayCardEnabled = false;
    bool DialPhone1 = false, DialPhone2 = false, DialMobile = false, Mail1 = false, Mail2 = false, Website = false;
    bool ClientNameEnabled = false; // only for a contact without client; its error colour when empty
    bool ClientNameError = false;
    bool OpenClientShown = false;
    bool SaveEnabled = false;  // an address type and a change; "Speichern && Neu" follows it
    std::string CancelCaption; // "Abbruch" when changed, else "Schließen"
};

class THLContactDialogPresenter {
public:
    explicit THLContactDialogPresenter(THLContactDialogEnvironment env);

    // The right to edit contacts and the clients module.
    bool MayOpen() const;
    // Reads the contact, or a new contact of the client (empty: client and contact together) with the phone number
    // as its first phone; false when it cannot be read.
    bool Open(const std::string& contact_nr, const std::string& client_nr, const std::string& phone = std::string());
    // The defaults of a new contact of the caller's client.
    void NewData(const std::string& phone = std::string());

    THLObjectContactDB Contact;
    bool IsNew = false;
    std::string CallerClient; // the client "Speichern && Neu" starts with
    std::string ClientName;   // the client-name edit: the client's name, or typed for a contact without client

    THLContactDialogState State() const;
    // The save: a client name for a contact without client (the information "Pflichteingabe" otherwise), the
    // client attached or made, the record written, then the broadcasts. True when saved.
    bool Save();
    // "Speichern && Neu": saved, then a new contact of the caller's client.
    bool SaveAndNew();

private:
    bool HasRight(const std::string& right) const;
    const THLUserContext& User() const;
    TDateTime Now() const;

    THLContactDialogEnvironment fEnv;
    std::optional<THLUserRequest> fRequest; // the record acts for the window's user on its connection
};

} // namespace hl
