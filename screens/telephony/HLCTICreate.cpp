/*
 * Creates what a phone number needs in the database: a contact, a client with its contact, and a
 * telephone project linked back to that client. The windows come in through the services struct,
 * while reads and writes run on the connection given directly or held by the operations context.
 * Empty strings carry cancelled and failed cases from one step to the next, so each step tests the
 * previous result before going on.
 */
#include "screens/telephony/HLCTICreate.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLItemChanged.h"

namespace hl {

namespace {

// Needed because the contact dialog hands back only the contact, even when it has created the
// client as well.
std::string ClientOfContact(THLADConnection& connection, const std::string& contactNr) {
    THLDBParams p;
    p.Add("nr", Variant(contactNr));
    return HLDBOpenSQLFieldValue<std::string>(&connection, "select client_nr from contacts where contact_nr = :nr", p,
                                              std::string(), std::string(), false);
}

} // namespace

std::string HLCTICreatePhoneProject(const THLOpsContext& ctx, const std::string& clientNr, std::string name,
                                    bool askName) {
    if (clientNr.empty()) return std::string();
    if (name.empty()) name = "Telefon";
    if (askName && !HLShowInputDialogOnForm(ctx.Owner, "Neues Telefonprojekt anlegen", "Projektname", name, false, 250))
        return std::string();
    // Also cuts a name passed in with askName false, where the dialog and its 250 play no part.
    if (name.size() > 250) name.resize(250);
    THLNewProject p;
    p.Name = name;
    p.ClientNr = clientNr;
    p.ProjecttypeNr = kHLCTIPhoneProjectType;
    p.HasTimeAccount = true;
    p.IsInterrupt = true;
    p.Teamproject = true;
    p.AddHistoryMode = 6;
    p.AddTimestampMode = 6;
    p.PlainWrite = true;
    return CreateProject(ctx, p);
}

std::string HLCTIAddContactForNumber(THLADConnection& connection, const THLCTICreateServices& services,
                                     const std::string& number, std::string& newContactNumber, THLDialogOwner owner) {
    // Stays filled while the windows of the loop are open and is cleared once the loop ends.
    newContactNumber = number;
    std::string contact;
    while (services.NewContact) {
        const int answer = HLShowButtonsDialog(
            "Wo wollen Sie den Ansprechpartner anlegen?", "Neuen Ansprechpartner anlegen", "icoQuestion",
            {"Neuer Kunde", "Bestehender Kunde", "Abbruch"}, 0, std::string(), 0, false, std::string(), owner);
        if (answer != 0 && answer != 1) break;
        // Stays empty for answer 0, which makes the contact dialog create the client too.
        std::string client;
        if (answer == 1) {
            const std::optional<std::string> picked = services.PickClient();
            // Cancelling the picker leads back to the question, as does an empty contact further
            // down; only another answer or a new contact leaves the loop.
            if (!picked || picked->empty()) continue;
            client = *picked;
        }
        contact = (*services.NewContact)(client, number);
        if (contact.empty()) continue;
        HLItemChanged(hlitClient, hlicsOpenDialogEdit, ClientOfContact(connection, contact));
        break;
    }
    newContactNumber.clear();
    return contact;
}

std::string HLCTIAddClientContactAndProject(const THLOpsContext& ctx, const THLCTICreateServices& services,
                                            const std::string& number, bool incoming, std::string& project) {
    const std::string contact = services.NewContact ? (*services.NewContact)(std::string(), number) : std::string();
    if (contact.empty()) return std::string();
    const std::string client = ClientOfContact(ctx.Connection, contact);
    const std::string phoneProject = HLCTICreatePhoneProject(ctx, client, "Telefon", false);
    // The contact exists from here on, so it is returned even when the project fails; project then
    // keeps its old value.
    if (phoneProject.empty()) return contact;
    THLDBParams p;
    p.Add("p", Variant(phoneProject));
    p.Add("c", Variant(client));
    std::int64_t rows = 0;
    const bool written = HLDBExecuteParams(
        incoming ? "update clients set cti_incoming_project_nr = :p, lastchange = :utcnow where client_nr = :c"
                 : "update clients set cti_outgoing_project_nr = :p, lastchange = :utcnow where client_nr = :c",
        rows, &ctx.Connection, p);
    // One updated row shows that the client was found and linked. With 0 rows the project is
    // neither started nor reported.
    if (written && rows == 1 && services.StartProject(phoneProject)) project = phoneProject;
    return contact;
}

} // namespace hl
