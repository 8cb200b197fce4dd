// The telephony core: the line, the gates, dialling, texts and sounds. The events are in HLFuncsCTIEvents.cpp, the
// call log rows in HLFuncsCTILog.cpp.
#include "screens/telephony/HLFuncsCTI.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/telephony/HLCTIContactSearch.h"

#include <algorithm>

namespace hl {

const char* const HLCTINotAvailableText =
    "Auf diesem Arbeitsplatz meldet keine Telefonleitung eingehende Anrufe. Anrufe werden über das Programm des "
    "Desktops für Telefonnummern gewählt; eingehende Anrufe werden nicht erfasst.";

namespace {

// Replaces just the first two characters: "004930123" becomes "+4930123", while "030123" with its
// single zero stays as it is.
std::string DoubleZeroToPlus(std::string number) {
    if (number.rfind("00", 0) == 0) number = "+" + number.substr(2);
    return number;
}

} // namespace

std::string CTIGetCallDirectionText(bool outgoing) {
    return outgoing ? "Ausgehender Anruf" : "Eingehender Anruf";
}

// The table is indexed by the values of THLCTIActionFound, so its order must follow that enum: 3
// gives "Kunde öffnen" for hlcafOpenClient. The -1 is replaced before the range check, so a
// configured value outside 0 to 6 gives an empty text too.
std::string CTIGetActionText(int action, int configuredIncoming) {
    static const char* const kTexts[] = {"Auswahldialog öffnen",
                                         "Schnellstartprojekt starten",
                                         "Kundenprojekt starten",
                                         "Kunde öffnen",
                                         "Kunde anspringen",
                                         "Kundennotiz anlegen",
                                         "Telefonnummer in Kundenverwaltung suchen"};
    if (action == -1) action = configuredIncoming;
    if (action < 0 || action >= static_cast<int>(std::size(kTexts))) return std::string();
    return kTexts[action];
}

std::string CTIDebugLogEntry(TDateTime time, const std::string& message, const std::string& status) {
    std::string entry = FormatDateTime("hh:nn:ss", time) + " : " + message;
    // The time already ends in " : ", so an entry without a message reads "10:15:00 : status" and
    // gets no second separator.
    if (!message.empty() && !status.empty()) entry += " : ";
    entry += status;
    entry += "\r\n\r\n" + std::string(100, '=') + "\r\n";
    return entry;
}

// A missing number on either side counts as a match, so a workstation without a configured number
// accepts the calls of every own number. The containment test runs one way: a configured "456" is
// found in an own "+49123456", but a configured number longer than the own one does not match.
bool CTIOwnNumberMatches(const std::string& own, const std::string& configured) {
    const std::string o = CTINormalizeNumber(own), cfg = CTINormalizeNumber(configured);
    if (o.empty() || cfg.empty()) return true;
    return o == cfg || o.find(cfg) != std::string::npos;
}

// Both bounds are inclusive and tested on their own: from 0 and till 0.75 (18:00) admits
// everything from midnight up to and including 18:00.
bool CTITimeInWindow(TDateTime timeOfDay, TDateTime from, TDateTime till) {
    if (from != 0 && timeOfDay < from) return false;
    if (till != 0 && timeOfDay > till) return false;
    return true;
}

THLCTI::THLCTI(THLCTIContext context) : fCtx(std::move(context)) {}

// The event handler and the location source both capture this object, so they are detached before
// its members go. The line is destroyed only after this body, and the location source is global
// and would outlive the object.
THLCTI::~THLCTI() {
    if (fLine) fLine->SetEventHandler({});
    CTISetLineLocationSource({});
}

// --- the line ------------------------------------------------------------------------------------------------------

bool THLCTI::LineRestart(bool showHint) {
    LineClose(showHint);
    LineOpen(fCtx.Settings ? fCtx.Settings->CTI_Line : std::string(), showHint);
    // LineOpen also returns true for a line that stayed inactive, so the result is read from the
    // line itself.
    return fLine && fLine->Active();
}

// The returned guard closes the hint when it leaves the caller's scope, on every return and on an
// exception. When no hint is wanted, or ShowHint gives an empty function, the guard keeps its
// do-nothing Close, because its destructor calls Close without a test.
THLCTI::THintGuard THLCTI::Hint(bool show, const char* text) const {
    THintGuard guard;
    if (!show) return guard;
    if (std::function<void()> close = fCtx.ShowHint("\\hs" + fCtx.ApplicationTitle + "\\he\r" + text))
        guard.Close = std::move(close);
    return guard;
}

bool THLCTI::LineOpen(const std::string& deviceName, bool showHint) {
    const TConfiguration* s = fCtx.Settings;
    const THintGuard hint = Hint(showHint && fCtx.ModuleActive && fCtx.UserHasCTI && s &&
                                     (s->CTI_Incoming_Active || s->CTI_Outgoing_Active) && !s->CTI_Line.empty(),
                                 "Telefonie wird initialisiert ...");
    if (!fCtx.ModuleActive || !fCtx.Provider) return false;
    // From here on the previous line is gone whatever follows, so a user without the telephony
    // switch ends up with no line. The return above, for an inactive module or a missing provider,
    // leaves an existing line as it was.
    fLine.reset();
    CTISetLineLocationSource({});
    if (!fCtx.UserHasCTI) return false;
    fLine = fCtx.Provider->CreateLine(deviceName);
    if (!fLine) return false;
    DebugLog(nullptr, "TAPI-Treiber wird initialisiert.");
    // The handler is set before Open so that events raised while the line opens already reach
    // OnLineEvent.
    fLine->SetEventHandler([this](THLLineEvent event, THLPhoneCall& call) { OnLineEvent(event, call); });
    // The source looks at fLine each time it is asked, not once here: as long as the line is not
    // active it gives no location, and after a successful Open it gives the current country and
    // area code.
    CTISetLineLocationSource([this]() -> std::optional<THLCTILocation> {
        if (!fLine || !fLine->Active()) return std::nullopt;
        const THLLineLocation l = fLine->Location();
        return THLCTILocation{l.CountryCode, l.AreaCode};
    });
    // A line that is unavailable or throws THLPhoneLineError on opening is kept as an inactive
    // object and the result is still true. Callers that need a working line must therefore test
    // Active() as well.
    if (fLine->Available()) {
        try {
            fLine->Open();
        } catch (const THLPhoneLineError& e) {
            HLShowErrorMessage(std::string("Error opening TAPI line device: ") + e.what(), "Telefonie");
        }
    }
    return true;
}

bool THLCTI::LineClose(bool showHint) {
    if (!fLine) return true;
    const THintGuard hint = Hint(showHint, "Telefonie wird freigegeben ...");
    // While this is set, ActionAllowed refuses every call and CallStatusText is empty, so the log
    // entry below carries its message without a status.
    fClosing = true;
    try {
        DebugLog(nullptr, "TAPI-Treiber wird freigegeben.");
        // The handler is removed before Close so that events raised by closing no longer reach the
        // core.
        fLine->SetEventHandler({});
        fLine->Close();
        CTISetLineLocationSource({});
        fLine.reset();
    } catch (...) {
        // Without this reset a failed close would leave ActionAllowed refusing all later calls.
        fClosing = false;
        throw;
    }
    fClosing = false;
    return true;
}

bool THLCTI::IncomingCallsAvailable() const {
    return fLine && fLine->Active() && fLine->ReportsIncomingCalls();
}

// --- calls ---------------------------------------------------------------------------------------------------------

bool THLCTI::Dial(const std::string& clientNr, const std::string& contactNr, bool autoDial, const std::string& number) {
    // The outgoing-call dialog needs both a line and the desktop's callbacks. If either is absent,
    // the number goes to the provider as given, and client, contact and autoDial are not used.
    if (fLine && fCtx.Actions) return fCtx.Actions->ShowMakeCall(clientNr, contactNr, autoDial, number);
    return fCtx.Provider && fCtx.Provider->AssistedMakeCall(number);
}

// The steps build on each other: the number is normalised, then made local, and the "0" is added
// last so that it stands in front of what is really dialled; a local "123456" becomes "0123456".
// Modes 0 and 1 act alike here, as both add the "0" only when CTI_PredialZero is set; mode 2
// leaves it out.
std::string THLCTI::DialNumber(const std::string& number, int predialMode) const {
    std::string n = CTINormalizeNumber(number);
    if (fCtx.Settings && fCtx.Settings->CTI_StripOwnCountryAndAreaCode) n = CTINumberToLocal(n);
    if (fCtx.Settings && fCtx.Settings->CTI_PredialZero && (predialMode == 0 || predialMode == 1)) n = "0" + n;
    return n;
}

bool THLCTI::MakeCall(const std::string& number, int predialMode) {
    // Without a line the provider gets the number as entered; the settings applied by DialNumber
    // do not take part.
    if (!fLine) return fCtx.Provider && fCtx.Provider->AssistedMakeCall(number);
    const std::string n = DialNumber(number, predialMode);
    PlayRingOut();
    try {
        if (!fLine->MakeCall(n)) return false;
    } catch (const THLPhoneLineError& e) {
        HLShowErrorMessage(e.what(), "Telefonie");
        return false;
    }
    HLShowInfoMessage("Der Anruf wurde abgesetzt. Bitte warten Sie bis Ihr Telefon klingelt und nehmen dann ab um "
                      "das Gespräch zu führen.",
                      "Anruf wird vermittelt", "{16F1AC15-9FBE-4487-BCB5-49C79B4A815A}", "icoInfo");
    return true;
}

// The loop does not stop at the first hit, so with several active calls the last one in the line's
// list is returned. The pointer does not own the call and is valid only while something else, such
// as the line, holds it.
THLPhoneCall* THLCTI::ActiveCall() const {
    if (!fLine) return nullptr;
    THLPhoneCall* active = nullptr;
    for (const THLPhoneCallPtr& call : fLine->Calls())
        if (call->Active()) active = call.get();
    return active;
}

bool THLCTI::HasActiveCall() const {
    return fLine && fLine->Active() && ActiveCall();
}

bool THLCTI::DropCall() {
    // ActiveCall gives a call only when fLine exists, so the line needs no test of its own. The
    // result is true even when there was nothing to drop.
    if (THLPhoneCall* call = ActiveCall()) fLine->Drop(*call);
    return true;
}

bool THLCTI::SendDigits(const std::string& digits) {
    if (THLPhoneCall* call = ActiveCall()) fLine->GenerateDigits(*call, digits, 100);
    return true;
}

// --- gates ---------------------------------------------------------------------------------------------------------

THLCTICallNumbers THLCTI::CallNumbers(const THLPhoneCall& call) const {
    THLCTICallNumbers n;
    // The own side is the caller of an outgoing call and the called party of an incoming one.
    n.Own = call.Outgoing() ? call.FCallerAddress : call.FCalledAddress;
    // The notes are the copies OnCallBegin stored, and they stand in when the line has emptied its
    // address fields.
    if (n.Own.empty()) n.Own = call.Note(call.Outgoing() ? "CallerID" : "CalledID");
    n.Remote = call.FRemoteAddress;
    if (n.Remote.empty()) n.Remote = call.Note("RemoteID");
    // Only an outgoing call takes the configured number as its own. An incoming call without one
    // keeps it empty, which CTIOwnNumberMatches accepts.
    if (call.Outgoing() && n.Own.empty() && fCtx.Settings) n.Own = fCtx.Settings->CTI_Phonenumber;
    // The prefix is converted last so that it covers the number from each source: address field,
    // note or setting.
    n.Own = DoubleZeroToPlus(n.Own);
    n.Remote = DoubleZeroToPlus(n.Remote);
    return n;
}

bool THLCTI::IsOwnLineCall(const THLPhoneCall& call) const {
    const std::string cfg = fCtx.Settings ? fCtx.Settings->CTI_Phonenumber : std::string();
    return CTIOwnNumberMatches(CallNumbers(call).Own, cfg);
}

// The gates run in order: not closing, direction switched on, time of day in the window of that
// direction, own number. Without settings only the closing gate can refuse, because the configured
// number is then empty and matches everything. With an incoming window from 8:00 to 18:00, an
// incoming call at 18:01 is refused.
bool THLCTI::ActionAllowed(const THLPhoneCall& call) const {
    if (fClosing) return false;
    if (fCtx.Settings) {
        const TConfiguration& s = *fCtx.Settings;
        const TDateTime t = TimeOf(Now());
        const bool in = call.Incoming();
        if (!(in ? s.CTI_Incoming_Active : s.CTI_Outgoing_Active)) return false;
        if (!CTITimeInWindow(t, in ? s.CTI_Incoming_From : s.CTI_Outgoing_From,
                             in ? s.CTI_Incoming_Till : s.CTI_Outgoing_Till))
            return false;
    }
    return IsOwnLineCall(call);
}

bool THLCTI::ShowInfo(const THLPhoneCall& call) const {
    // Missing settings mean no here, unlike in ActionAllowed, where they leave the gates open.
    if (!fCtx.Settings) return false;
    return call.Incoming() ? fCtx.Settings->CTI_Incoming_ShowInfo : fCtx.Settings->CTI_Outgoing_ShowInfo;
}

std::string THLCTI::FindContact(const std::string& number) const {
    // The hook receives the context itself, so it reads the connection and settings in force at
    // the time of the call; the other look-ups below work the same way.
    return fCtx.FindContact(fCtx, number);
}

std::string THLCTI::FindClient(const std::string& number) const {
    return fCtx.FindClient(fCtx, number);
}

std::string THLCTI::FindProject(const std::string& number, bool incoming) const {
    return fCtx.FindProject(fCtx, number, incoming);
}

std::string THLCTI::ContactName(const std::string& contactNr, bool withComment) const {
    return fCtx.ContactName(fCtx, contactNr, withComment);
}

std::string THLCTI::ProjectName(const std::string& projectNr) const {
    return fCtx.ProjectName(fCtx, projectNr);
}

// --- texts ---------------------------------------------------------------------------------------------------------

std::string THLCTI::CallTypeText(const THLPhoneCall* call) const {
    // An idle call has no type text, and CallInfoText then leaves out its heading as well.
    if (!call || call->FState == THLCallState::Idle) return std::string();
    return CTIGetCallDirectionText(call->Outgoing());
}

std::string THLCTI::CallInfoText(const THLPhoneCall* call, bool withHeader) const {
    if (!fLine || !call) return std::string();
    std::string text;
    const std::string type = CallTypeText(call);
    if (withHeader && !type.empty()) text = type + "\r\n\r\n";
    const THLCTICallNumbers n = CallNumbers(*call);
    if (call->Incoming())
        text += "Anrufer: " + (n.Remote.empty() ? std::string("< Nummer unterdrückt >") : n.Remote);
    else
        text += "Gesprächspartner";
    // A withheld number is not searched for, so such an incoming call reads "Anrufer: < Nummer
    // unterdrückt >" followed by "< unbekannt >".
    const std::string contact = n.Remote.empty() ? std::string() : FindContact(n.Remote);
    const std::string project = n.Remote.empty() ? std::string() : FindProject(n.Remote, call->Incoming());
    // The name look-ups are wrapped so that each runs only in the branch that prints it.
    auto contactName = [&] { return ContactName(contact, true); };
    auto projectName = [&] { return ProjectName(project); };
    if (!contact.empty()) {
        text += "\r\n" + contactName();
        if (!project.empty()) text += "\r\n" + projectName();
    } else if (!project.empty()) {
        text += "\r\n" + projectName();
    } else {
        text += "\r\n< unbekannt >";
    }
    if (!n.Own.empty()) text += std::string("\r\n\r\n") + (call->Incoming() ? "Für" : "Von") + " Anschluss: " + n.Own;
    return text;
}

std::string THLCTI::CallStatusText(const THLPhoneCall* call, bool withLines) const {
    if (fClosing || !fLine || !fLine->Active()) return std::string();
    const std::string lines =
        "Leitungen: " + std::to_string(fLine->Calls().size()) + "/" + std::to_string(fLine->MaxActiveCalls());
    // Without a call the text is either the line count, such as "Leitungen: 1/2" for one call with
    // a maximum of two, or a plain "-".
    if (!call) return withLines ? lines : "-";
    std::string text = call->StateText();
    if (call->FState != THLCallState::Idle) {
        const THLCTICallNumbers n = CallNumbers(*call);
        text += " : " + CallTypeText(call) + " USR:" + n.Own + " REM:" + n.Remote;
        if (!call->FConnectedAddress.empty()) text += " CON:" + call->FConnectedAddress;
    }
    if (withLines) text += " " + lines;
    return text;
}

void THLCTI::DebugLog(const THLPhoneCall* call, const std::string& message) {
    // Returning first without a sink spares building the status text for every event when nobody
    // reads the log.
    if (!fDebugLog) return;
    const std::string status = CallStatusText(call, false);
    if (status.empty() && message.empty()) return;
    fDebugLog(CTIDebugLogEntry(Now(), message, status));
}

// --- sounds --------------------------------------------------------------------------------------------------------

void THLCTI::PlayRingIn() {
    if (!fCtx.Sound || !fCtx.Settings || !fCtx.Settings->CTI_Incoming_PlaySound) return;
    // The previous sound is stopped before the new one starts, and fRinging is set last because
    // StopRing clears it. PlayRingOut keeps the same order.
    StopRing();
    fCtx.Sound->Play("sound_RingIn", 2500);
    fRinging = true;
}

void THLCTI::PlayRingOut() {
    if (!fCtx.Sound || !fCtx.Settings || !fCtx.Settings->CTI_Outgoing_PlaySound) return;
    StopRing();
    fCtx.Sound->Play("sound_RingOut", 3500);
    fRinging = true;
}

void THLCTI::StopRing() {
    if (fCtx.Sound) fCtx.Sound->Stop();
    fRinging = false;
}

int THLCTI::AddCallStateListener(std::function<void(THLPhoneCall*)> listener) {
    fCallStateListeners.emplace_back(fNextListener, std::move(listener));
    // Returns the id just stored and then advances the counter. Ids start at 1 and are not handed
    // out again after a removal.
    return fNextListener++;
}

void THLCTI::RemoveCallStateListener(int id) {
    // An unknown id removes nothing. Removing during a Dispatch is allowed, since that walks a
    // copy; the removed listener may still be called once from the copy.
    std::erase_if(fCallStateListeners, [id](const auto& l) { return l.first == id; });
}

} // namespace hl
