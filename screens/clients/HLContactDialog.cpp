/*
 * Carries a contact from opening to saving without touching any widget. Opening fills the record,
 * from the database or with defaults, and stores its JSON text as the unmodified state; the window
 * then asks for its titles and enabled buttons, which are worked out afresh from the record at
 * each call. Saving first makes sure the contact belongs to a client, then writes it, renews the
 * unmodified state and broadcasts the change. The free functions build the letter address and the
 * links and need no dialog.
 */
#include "screens/clients/HLContactDialog.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsClients.h"

#include <vector>

namespace hl {

std::string HLBuildContactLetterAddress(const THLContactLetterAddressInput& in) {
    std::vector<std::string> lines;
    const auto add = [&lines](const std::string& line) {
        if (!line.empty()) lines.push_back(line);
    };
    add(!in.Clientname.empty() ? in.Clientname : in.ClientnameHint);
    add(in.Description);
    // Without a last name the whole person line is dropped, even when a salutation or first name
    // is filled in.
    if (!in.Lastname.empty())
        add((in.SalutationText.empty() ? "" : in.SalutationText + " ") +
            (in.Firstname.empty() ? "" : in.Firstname + " ") + in.Lastname);
    add(in.Address1);
    add(in.Address2);
    // A numeric postcode goes in front, "12345" and "Berlin" giving "12345 Berlin"; one with
    // letters goes behind, as in "London SW1A 1AA".
    if (!in.City.empty())
        add(in.Zip.empty() || IsNumber(in.Zip) ? (in.Zip.empty() ? "" : in.Zip) + " " + in.City
                                               : in.City + " " + in.Zip);
    else
        add(in.Zip);
    // A value still held by a hidden state field must not turn up in the letter.
    if (in.StateShown) add(in.State);
    add(in.Country);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

THLContactClientAttach HLContactAttachClient(THLADConnection& connection, const THLUserContext& user,
                                             const std::string& typedName) {
    // Starts as hlccaStopped, so each early return of this variable tells the caller to give up
    // the save.
    THLContactClientAttach result;
    const std::string name = Trim(typedName);
    if (name.empty()) {
        HLShowInfoMessage("Sie müssen erst einen Kundennamen eingeben um den Kontakt anlegen zu können!",
                          "Pflichteingabe", "", "icoInfo");
        return result;
    }
    THLDBParams p;
    p.Add("name", Variant(name));
    // Both lookups share the bound name; only the fixed condition text differs, so typed text
    // never becomes part of the statement.
    const auto find = [&](const std::string& condition) {
        return HLDBOpenSQLFieldValue<std::string>(&connection, "select client_nr from clients where " + condition, p,
                                                  "client_nr", std::string(), true);
    };
    std::string client = find("{fn UCASE(clientname)} = {fn UCASE(:name)}");
    if (!client.empty()) {
        HLShowInfoMessage("Ein Kunde mit dem Namen\r\n\r\n\"" + name +
                              "\"\r\n\r\nist bereits vorhanden.\r\n\r\nDer neue Kontakt wird für den bestehenden "
                              "Kunden angelegt.",
                          "HINWEIS");
        return {hlccaExisting, client};
    }
    client = find("clientname = :name");
    if (!client.empty()) {
        if (!HLShowQuestion("Es ist bereits ein Kunde mit dem Namen\r\n\r\n\"" + name +
                                "\"\r\n\r\nin der Datenbank vorhanden.\r\n\r\nWollen Sie den Kontakt dort ergänzen?",
                            "Kontakt anlegen"))
            return result;
        return {hlccaExisting, client};
    }
    THLUserRequest request(user, connection);
    THLObjectClientDB created(request);
    // The number is made here rather than by the database, so it is known for the broadcast and
    // the result without reading the record back.
    created.fields.client_nr = CreateGUIDString();
    created.fields.clientname = typedName;
    // Anything but 0 is a failed write; the function then ends before the broadcast, so no list is
    // told of a client that was not stored.
    if (created.WriteToDB(true) != 0) {
        HLShowErrorMessage("Fehler beim Anlegen des Kunden: " + typedName);
        return result;
    }
    HLItemChanged(hlitClient, hlicsRereadItem, created.fields.client_nr);
    return {hlccaCreated, created.fields.client_nr};
}

std::string HLContactWebsiteLink(const std::string& text) {
    const std::string t = Trim(text);
    // Text with a blank or line break inside is taken as no address at all.
    if (t.empty() || t.find_first_of(" \r\n\t") != std::string::npos) return std::string();
    const std::string lower = LowerCase(t);
    // The scheme is compared in lower case, but the text is returned as typed, since the path of
    // an address can depend on case.
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return t;
    const auto colon = t.find(':');
    const auto slash = t.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return std::string();
    return "https://" + t;
}

std::string HLContactMailLink(const std::string& address) {
    const std::string t = Trim(address);
    // Only the ends were trimmed, so a line break found now lies within the address.
    if (t.empty() || t.find_first_of("\r\n") != std::string::npos) return std::string();
    return "mailto:" + t;
}

// --- the dialog ------------------------------------------------------------------------------------------------

THLContactDialogPresenter::THLContactDialogPresenter(THLContactDialogEnvironment env)
    : Contact(env.Connection), fEnv(std::move(env)) {
    // Without a connection the record gets no user context and Save refuses. The request is kept
    // in a member because the record goes on working with it after the constructor.
    if (fEnv.Connection) {
        fRequest.emplace(User(), *fEnv.Connection);
        Contact.SetContext(*fRequest);
    }
}

bool THLContactDialogPresenter::HasRight(const std::string& right) const {
    return HLContextHasRight(fEnv.Context, right);
}

const THLUserContext& THLContactDialogPresenter::User() const {
    return HLContextUser(fEnv.Context);
}

TDateTime THLContactDialogPresenter::Now() const {
    return fEnv.Now();
}

bool THLContactDialogPresenter::MayOpen() const {
    // Without a context the module test is skipped and the right alone decides.
    return HasRight(hlrights::EditContact) && (!fEnv.Context || fEnv.Context->Modules.Clients);
}

bool THLContactDialogPresenter::Open(const std::string& contact_nr, const std::string& client_nr,
                                     const std::string& phone) {
    // Kept for existing contacts too, because "Speichern && Neu" later takes the client from here
    // and not from the contact on display.
    CallerClient = client_nr;
    if (contact_nr.empty()) {
        NewData(phone);
        return true;
    }
    // A failed read returns before the unmodified state and IsNew are touched.
    if (Contact.ReadFromDB(contact_nr) != 0) return false;
    Contact.UnmodifiedData = Contact.ToJSONString();
    IsNew = false;
    THLDBParams p;
    p.Add("nr", Variant(Contact.fields.client_nr));
    ClientName = fEnv.Connection
                     ? HLDBOpenSQLFieldValue<std::string>(fEnv.Connection,
                                                          "select clientname from clients where client_nr = :nr", p,
                                                          "clientname", std::string(), true)
                     : std::string();
    return true;
}

// The order matters: the record is emptied, general and then user defaults are filled in, and the
// fixed values below overwrite both. An empty caller's client leaves the contact without one,
// which Save has to resolve.
void THLContactDialogPresenter::NewData(const std::string& phone) {
    Contact.Clear();
    THLContactData& d = Contact.fields;
    THLContactData::SetDefaults(d);
    THLContactData::SetUserDefaults(d, User());
    d.contact_nr = CreateGUIDString();
    d.client_nr = CallerClient;
    d.datecreated = Now();
    d.contacttype = 0; // "Firmenanschrift"
    d.salutation = 2;  // "Herr"
    d.active = true;
    d.phone1 = phone;
    d.CTI_Active = true;
    // Taken after the defaults and the phone number, so a new contact counts as unchanged until
    // the user enters something.
    Contact.UnmodifiedData = Contact.ToJSONString();
    IsNew = true;
}

THLContactDialogState THLContactDialogPresenter::State() const {
    const THLContactData& d = Contact.fields;
    THLContactDialogState s;
    const bool changed = Contact.HasChanged();
    s.Title = !IsNew                 ? "Kontakt / Adresse bearbeiten"
              : CallerClient.empty() ? "Neuen Kunden und Kontakt anlegen"
                                     : "Neuen Kontakt / Adresse anlegen";
    s.Caption = std::string("Kontakt") + (changed ? " (*)" : "");
    s.TelephonyShown = fEnv.TelephonyModule;
    // Either the first address line or the free letter address is enough; blanks do not count.
    const bool address = !Trim(d.address1).empty() || !Trim(d.textualaddress).empty();
    s.CardsEnabled = address;
    s.BirthdayCardEnabled = address && d.birthday > 0;
    s.DialPhone1 = !d.phone1.empty();
    s.DialPhone2 = !d.phone2.empty();
    s.DialMobile = !d.mobile.empty();
    s.Mail1 = !d.email1.empty();
    s.Mail2 = !d.email2.empty();
    s.Website = !d.website.empty();
    // The test is for a valid GUID, not just for text, and Save uses the same one, so the name
    // edit is open exactly when Save would look for a client by name.
    const bool withoutClient = !IsValidGUID(d.client_nr);
    s.ClientNameEnabled = withoutClient;
    s.ClientNameError = withoutClient && Trim(ClientName).empty();
    s.OpenClientShown = !withoutClient;
    // Address type 0 is a real choice; only a negative value means none is selected and blocks
    // saving.
    s.SaveEnabled = d.contacttype >= 0 && changed;
    s.CancelCaption = changed ? "Abbruch" : "Schließen";
    return s;
}

bool THLContactDialogPresenter::Save() {
    if (!fEnv.Connection) return false;
    THLContactData& d = Contact.fields;
    std::string created;
    if (!IsValidGUID(d.client_nr)) {
        if (Trim(ClientName).empty()) {
            HLShowInfoMessage("Sie müssen erst einen Kundennamen eingeben um den Kontakt anlegen zu können!",
                              "Pflichteingabe", "", "icoInfo");
            return false;
        }
        const THLContactClientAttach attach = HLContactAttachClient(*fEnv.Connection, User(), Trim(ClientName));
        if (attach.Kind == hlccaStopped) return false;
        // Stored in the record before the write. If that write fails, the next attempt finds a
        // valid client number and does not attach or create a client a second time.
        d.client_nr = attach.ClientNr;
    }
    if (Contact.WriteToDB(true) != 0) return false;
    Contact.UnmodifiedData = Contact.ToJSONString();
    IsNew = false;
    // Sent only after a successful write, for the contact and also for its client, so that
    // receivers of either kind can update.
    HLItemChanged(hlitContact, hlicsUpdateAndKeepSelection, d.contact_nr);
    HLItemChanged(hlitClient, hlicsUpdateAndKeepSelection, d.client_nr);
    return true;
}

// After a failed save the entered data stays as it is. Otherwise the next contact starts from the
// caller's client, so a dialog opened without one begins without a client again, even if one was
// just created.
bool THLContactDialogPresenter::SaveAndNew() {
    if (!Save()) return false;
    NewData();
    return true;
}

} // namespace hl
