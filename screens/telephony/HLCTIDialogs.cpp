/*
 * Holds the state and decisions behind the outgoing-call dialog, the call box and the event log
 * window, all working on one shared telephony core. In the call dialog a choice runs downwards:
 * the client fills the contacts, the contact fills the numbers, and the number is what gets
 * dialled. The call box works out its texts and visible items once on construction and looks
 * numbers up again when an item is run. The call dialog and the logger hook callbacks into the
 * core that point at themselves, so the core must outlive both.
 */
#include "screens/telephony/HLCTIDialogs.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/telephony/HLCTIContactSearch.h"

namespace hl {

// --- the outgoing-call dialog --------------------------------------------------------------------------------------

THLCTIMakeCall::THLCTIMakeCall(THLCTI& cti, THLADConnection& connection, bool predialZero, bool closeWhenConnected)
    : FPredialZero(predialZero), FCloseWhenConnected(closeWhenConnected), fCti(cti), fConnection(connection) {
    // The callback captures this, which is why the class cannot be copied and the destructor must
    // remove the listener. The result of Refresh is dropped here; the dialog learns that it should
    // close from its own call to Refresh or Check.
    fListener = fCti.AddCallStateListener([this](THLPhoneCall* call) { Refresh(call); });
}

THLCTIMakeCall::~THLCTIMakeCall() {
    fCti.RemoveCallStateListener(fListener);
}

// The order matters: SetClient selects the first contact and SetContact overwrites the number, so
// the wanted contact comes after the client and the given number comes last. The focus follows the
// last preset applied, so a number beats a contact or client. With no presets the focus stays as
// it was.
void THLCTIMakeCall::Preset(const std::string& clientNr, const std::string& contactNr, bool autoDial,
                            const std::string& number) {
    if (!contactNr.empty()) {
        SetClient(CTIGetClientOfContact(contactNr, fConnection));
        SetContact(contactNr);
        fFocus = "contact";
    } else if (!clientNr.empty()) {
        SetClient(clientNr);
        fFocus = "client";
    }
    if (!number.empty()) {
        fNumber = number;
        fFocus = "number";
    }
    // Assigned on each call, so a later preset without a number cancels an automatic dial that is
    // still due.
    fAutoDialDue = autoDial && !number.empty();
}

void THLCTIMakeCall::SetClient(const std::string& clientNr) {
    fClientNr = clientNr;
    fClientText = clientNr.empty() ? std::string() : HLGetClientname(clientNr, true, &fConnection);
    fContacts.clear();
    THLDBParams p;
    p.Add("c", Variant(clientNr));
    // A query that yields no object leaves the contact list empty, and the selection below is then
    // cleared too. Contacts with storniert set are left out.
    if (THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                      "select contacttype, description, name, firstname, contact_nr, salutation, "
                                      "title from contacts where client_nr = :c and storniert is null order by "
                                      "contacttype",
                                      p, false))
        for (q->First(); !q->Eof(); q->Next())
            fContacts.push_back(
                {q->FieldByName("contact_nr").AsString(),
                 HLBuildContactnameDescription(
                     q->FieldByName("contacttype").AsInteger(), q->FieldByName("description").AsString(),
                     q->FieldByName("name").AsString(), q->FieldByName("firstname").AsString(),
                     q->FieldByName("salutation").AsInteger(), q->FieldByName("title").AsString())});
    // Called even without contacts, because SetContact also clears the numbers and number text of
    // the previous client.
    SetContact(fContacts.empty() ? std::string() : fContacts.front().ContactNr);
}

void THLCTIMakeCall::SetContact(const std::string& contactNr) {
    fContactNr = contactNr;
    fNumbers.clear();
    if (!contactNr.empty()) {
        THLDBParams p;
        p.Add("c", Variant(contactNr));
        // The numbers keep the order phone1, phone2, mobile with empty ones skipped. If only
        // phone2 and mobile are filled, phone2 becomes the number text.
        if (THLDBQueryPtr q = HLDBOpenSql(
                &fConnection, "select phone1, phone2, mobile from contacts where contact_nr = :c", p, false))
            if (!q->Eof())
                for (const char* field : {"phone1", "phone2", "mobile"}) {
                    const std::string n = q->FieldByName(field).AsString();
                    if (!n.empty()) fNumbers.push_back(n);
                }
    }
    fNumber = fNumbers.empty() ? std::string() : fNumbers.front();
}

// Computed afresh from the current fields and the core, so the dialog has to ask again after a
// change. Editing a client or contact needs one selected, OK needs a number, and the keypad shows
// only on a line that generates tone digits.
THLCTIMakeCallStatus THLCTIMakeCall::Status() const {
    THLCTIMakeCallStatus s;
    s.ClientEditEnabled = !fClientNr.empty();
    s.ContactEditEnabled = !fContactNr.empty();
    s.ContactEnabled = !fClientNr.empty();
    s.OkEnabled = !fNumber.empty();
    s.KeypadEnabled = s.DropEnabled = fCti.HasActiveCall();
    s.KeypadVisible = fCti.Line() && fCti.Line()->GeneratesToneDigits();
    return s;
}

bool THLCTIMakeCall::Dial() {
    if (fNumber.empty()) return false;
    return fCti.MakeCall(fNumber, FPredialZero ? 1 : 2);
}

bool THLCTIMakeCall::AutoDial() {
    if (!fAutoDialDue) return false;
    // Cleared before the question opens, so a second call does not ask again, whatever the answer
    // is.
    fAutoDialDue = false;
    if (!Status().OkEnabled) return false;
    if (!HLShowQuestionEx("Die Nummer \"" + fNumber + "\" wird automatisch gewählt.", "Automatische Wahl",
                          "{46B1EF03-45BF-4070-A304-BAF0F981A5F1}", 0, "icoPhone", nullptr, 5))
        return false;
    return Dial();
}

bool THLCTIMakeCall::Refresh(THLPhoneCall* call) {
    const IHLPhoneLine* line = fCti.Line();
    // The text is emptied as well as false returned, so the state of an ended call does not linger
    // while the line is missing, closing or inactive.
    if (!call || !line || fCti.LineClosing() || !line->Active()) {
        fCallState.clear();
        return false;
    }
    fCallState = fCti.CallStatusText(call, true);
    return FCloseWhenConnected && call->Connected();
}

bool THLCTIMakeCall::Check() {
    // The call is fetched once and used for both the refresh and the ring decision, so the two
    // cannot disagree within one tick.
    THLPhoneCall* call = fCti.ActiveCall();
    const bool close = Refresh(call);
    if (!call) fCti.StopRing();
    return close;
}

bool THLCTIMakeCall::SendKey(char key) {
    if (!fCti.Line()) return false;
    // Only line errors become a message here; other exceptions pass on to the caller.
    try {
        return fCti.SendDigits(std::string(1, key));
    } catch (const THLPhoneLineError& e) {
        HLShowErrorMessage(e.what(), "Telefonie");
        return false;
    }
}

void THLCTIMakeCall::DropCall() {
    fCti.DropCall();
    fCti.StopRing();
}

void THLCTIMakeCall::Close() {
    fCti.StopRing();
}

// --- the call box --------------------------------------------------------------------------------------------------

THLCTICallBox::THLCTICallBox(THLCTI& cti, const THLPhoneCall& call, const THLUserContext& user, bool developer)
    : fCti(cti), fIncoming(call.Incoming()) {
    FTitle = cti.CallTypeText(&call) + " (" + FormatDateTime("dd.mm.yyyy hh:nn", Now()) + ")";
    const THLCTICallNumbers n = cti.CallNumbers(call);
    fCaller = n.Remote;
    if (!n.Own.empty()) {
        FLabelUser = fIncoming ? "Für Anschluss:" : "Von Anschluss:";
        FUser = n.Own;
    }
    // A suppressed number is empty and is not looked up, so contact and project stay empty and the
    // box shows the unknown variant.
    if (!fCaller.empty()) {
        FContactNr = cti.FindContact(fCaller);
        FProjectNr = cti.FindProject(fCaller, fIncoming);
    }
    if (!FContactNr.empty() && cti.Connection()) FClientNr = CTIGetClientOfContact(FContactNr, *cti.Connection());
    // A contact gives its name plus the project, if there is one. A project alone leaves the
    // contact text empty, and only when both are missing does the placeholder appear.
    if (!FContactNr.empty()) {
        FContactText = cti.ContactName(FContactNr, false);
        if (!FProjectNr.empty()) FProjectText = cti.ProjectName(FProjectNr);
    } else if (!FProjectNr.empty()) {
        FProjectText = cti.ProjectName(FProjectNr);
    } else {
        FContactText = "< unbekannt >";
    }
    FLabelCall = fIncoming ? "Anrufer:" : "Gesprächs-\r\npartner:";
    FCall = fCaller.empty() ? "< Nummer unterdrückt >" : fCaller;
    FProjectVisible = !FProjectText.empty();
    // Either a contact or a project is enough to count as known, so exactly one of the two
    // variants is visible.
    const bool known = !FContactNr.empty() || !FProjectNr.empty();
    FUnknownVisible = !known;
    FKnownVisible = known;
    const bool viewClients = HLUserHasRightByRules(user, hlrights::ViewClients);
    const bool startProjects = HLUserHasRightByRules(user, hlrights::StartProjects);
    // the client's items only with the caller's client, the quick start only when the user has it on
    const bool client = !fCaller.empty() && !cti.FindClient(fCaller).empty();
    FOpenClientVisible = FGotoClientVisible = viewClients && client;
    FAddNoteVisible = HLUserHasRightByRules(user, hlrights::NewNote) && client;
    // Asks with true for both call directions, just as the ClientProject item does when it runs,
    // so visibility and action rest on the same lookup.
    FClientProjectVisible = startProjects && !fCaller.empty() && !cti.FindProject(fCaller, true).empty();
    FQuickStartVisible = startProjects && cti.Settings() && cti.Settings()->QuickStartActive;
    // a developer's item: it filters the client manager, which the user must be allowed to open
    FPhoneFilterVisible = viewClients && HLUserHasRightByRules(user, hlrights::OpenClientManager) && developer;
}

// Without actions no item runs. The number is looked up again for each client item because the
// assignment may have changed since the box was built. False keeps the box open, for example after
// a cancelled contact dialog.
bool THLCTICallBox::Execute(TItem item) {
    IHLCTIActions* actions = fCti.Actions();
    if (!actions) return false;
    switch (item) {
    case QuickStart:
        FClientNr = fCaller.empty() ? std::string() : fCti.FindClient(fCaller);
        if (!actions->StartQuickStartProject(FClientNr)) return false;
        // The project number is read back from the actions, since starting reports only success
        // and not which project runs.
        fCti.FProjectNr = actions->RunningProject();
        return true;
    case AddContact:
    case AddClientContactAndProject:
        FContactNr = item == AddContact ? actions->AddContactForNumber(fCaller)
                                        : actions->AddClientContactAndProject(fCaller, fIncoming);
        if (FContactNr.empty()) return false;
        if (fCti.Connection()) FClientNr = CTIGetClientOfContact(FContactNr, *fCti.Connection());
        return true;
    case ClientProject:
        FProjectNr = fCaller.empty() ? std::string() : fCti.FindProject(fCaller, true);
        // The core takes over the project only once it has started; the box closes in either case.
        if (!FProjectNr.empty() && actions->StartProject(FProjectNr)) fCti.FProjectNr = FProjectNr;
        return true;
    case OpenClient:
        FClientNr = fCaller.empty() ? std::string() : fCti.FindClient(fCaller);
        if (FClientNr.empty()) return false;
        HLItemChanged(hlitClient, hlicsOpenDialogEdit, FClientNr);
        return true;
    case GotoClient:
        FClientNr = fCaller.empty() ? std::string() : fCti.FindClient(fCaller);
        if (!FClientNr.empty()) HLItemChanged(hlitClientManagerGoto, hlicsNone, FClientNr);
        return true;
    case AddNote:
        FClientNr = fCaller.empty() ? std::string() : fCti.FindClient(fCaller);
        if (FClientNr.empty()) return false;
        return actions->CreateClientNote(FClientNr, FContactNr);
    case PhoneFilter:
        if (!fCaller.empty()) HLItemChanged(hlitClientManagerPhoneFilter, hlicsNone, "", fCaller);
        return true;
    }
    return false;
}

// --- the event log window ------------------------------------------------------------------------------------------

THLCTILogger::THLCTILogger(THLCTI& cti) : fCti(cti) {
    // The callback captures this, so the destructor replaces it with an empty function; otherwise
    // the core would write into a destroyed logger. The text grows before OnEntry fires, so a
    // handler that reads Text() already finds the new entry.
    fCti.SetDebugLog([this](const std::string& entry) {
        fText += entry;
        if (OnEntry) OnEntry(entry);
    });
}

THLCTILogger::~THLCTILogger() {
    fCti.SetDebugLog({});
}

std::string THLCTILogger::Caption() const {
    const IHLPhoneLine* line = fCti.Line();
    if (!line || line->DeviceName().empty()) return "CTI-Logger";
    return "CTI-Logger: \"" + line->DeviceName() + "\"";
}

std::string THLCTILogger::StatusText() const {
    const IHLPhoneLine* line = fCti.Line();
    if (!line) return std::string();
    return "Calls: " + std::to_string(line->Calls().size()) + "/" + std::to_string(line->MaxActiveCalls());
}

std::string THLCTILogger::CheckPhoneNumber(const std::string& number) {
    // Remembered before the search, so the number is kept even when no contact is found.
    fLastNumber = number;
    const std::string contact = fCti.FindContact(number);
    if (contact.empty())
        HLShowInfoMessage("Es konnte kein Kontakt mit der Telefonnummer \"" + number + "\" gefunden werden.",
                          "Nicht gefunden", "{FCCA24AC-362C-4CA0-B049-7EE3B4B25F00}", "icoInfo");
    return contact;
}

} // namespace hl
