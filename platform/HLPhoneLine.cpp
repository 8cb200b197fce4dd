/*
 * Drives simulated phone calls by script and, for the desktop, dials by opening a "tel:" link. On
 * the simulated line a step changes the call first and then tells the single handler, on the
 * caller's thread, so the handler sees the new state. Calls are shared objects, listed from
 * ringing or dialling until they are hung up. Dialling needs an open line.
 */
#include "platform/HLPhoneLine.h"

#include "platform/HLShellOpen.h"

#include <algorithm>
#include <cctype>

namespace hl {

std::string THLPhoneCall::StateText() const {
    switch (FState) {
    case THLCallState::Idle:
        return "Frei";
    case THLCallState::Offering:
        return "Klingelt";
    case THLCallState::Accepted:
        return "Angenommen";
    case THLCallState::Dialing:
        return "Wählt";
    case THLCallState::Proceeding:
        return "Wird vermittelt";
    case THLCallState::Ringback:
        return "Freizeichen";
    case THLCallState::Connected:
        return "Verbunden";
    case THLCallState::Disconnected:
        return "Getrennt";
    }
    return std::string();
}

std::string THLPhoneCall::Note(const std::string& name) const {
    const auto it = FNotes.find(name);
    return it == FNotes.end() ? std::string() : it->second;
}

// --- the desktop provider ------------------------------------------------------------------------------------------

std::string HLTelURI(const std::string& number) {
    // "+49 (30) 12-34" gives "tel:+49301234". A plus counts only before the first digit; later
    // ones are dropped like other characters.
    std::string digits;
    for (const char ch : number) {
        if (std::isdigit(static_cast<unsigned char>(ch)))
            digits += ch;
        else if (ch == '+' && digits.empty())
            digits += ch;
    }
    if (digits.empty() || digits == "+") return std::string();
    return "tel:" + digits;
}

std::unique_ptr<IHLPhoneLine> THLDesktopTelephonyProvider::CreateLine(const std::string&) {
    return nullptr;
}

bool THLDesktopTelephonyProvider::AssistedMakeCall(const std::string& number) {
    const std::string uri = HLTelURI(number);
    return !uri.empty() && HLShell().Open(uri);
}

// --- the simulated line --------------------------------------------------------------------------------------------

void THLSimulatedPhoneLine::Open() {
    // Throws before the line becomes active, so a failed opening does not activate it.
    if (!FOpenError.empty()) throw THLPhoneLineError(FOpenError);
    fActive = true;
}

void THLSimulatedPhoneLine::Emit(THLLineEvent event, THLPhoneCall& call) {
    if (fHandler) fHandler(event, call);
}

void THLSimulatedPhoneLine::SetState(THLPhoneCall& call, THLCallState state) {
    call.FState = state;
    Emit(THLLineEvent::CallState, call);
}

// The list shares ownership of the call; the plain pointer does not extend its life, so do not
// keep it past the hang-up.
THLPhoneCall* THLSimulatedPhoneLine::Call(int callId) const {
    for (const THLPhoneCallPtr& call : fCalls)
        if (call->FCallID == callId) return call.get();
    return nullptr;
}

int THLSimulatedPhoneLine::Ring(const std::string& remote, const std::string& own) {
    auto call = std::make_shared<THLPhoneCall>();
    call->FCallID = fNextID++;
    call->FIncoming = true;
    call->FCallerAddress = remote;
    call->FRemoteAddress = remote;
    call->FCalledAddress = own;
    // Listed before the first event, so a handler can already find the call by its id. NewCall and
    // CallBegin arrive while the state is still Idle.
    fCalls.push_back(call);
    Emit(THLLineEvent::NewCall, *call);
    Emit(THLLineEvent::CallBegin, *call);
    SetState(*call, THLCallState::Offering);
    // A call without a remote number sends no CallerID event.
    if (!remote.empty()) Emit(THLLineEvent::CallerID, *call);
    return call->FCallID;
}

bool THLSimulatedPhoneLine::MakeCall(const std::string& number) {
    // A set dial error throws even on a closed line; otherwise a closed line returns false and the
    // number is not recorded.
    if (!FDialError.empty()) throw THLPhoneLineError(FDialError);
    if (!fActive) return false;
    FDialled.push_back(number);
    auto call = std::make_shared<THLPhoneCall>();
    call->FCallID = fNextID++;
    call->FIncoming = false;
    call->FCallerAddress = FOwnNumber;
    call->FCalledAddress = number;
    call->FRemoteAddress = number;
    fCalls.push_back(call);
    Emit(THLLineEvent::NewCall, *call);
    Emit(THLLineEvent::CallBegin, *call);
    // Set directly, so Dialing arrives without a CallState event; the move to Proceeding sends
    // both.
    call->FState = THLCallState::Dialing;
    Emit(THLLineEvent::Dialing, *call);
    SetState(*call, THLCallState::Proceeding);
    Emit(THLLineEvent::Proceeding, *call);
    return true;
}

void THLSimulatedPhoneLine::Answer(int callId) {
    THLPhoneCall* call = Call(callId);
    // An unknown or ended call is ignored without any event.
    if (!call || !call->Active()) return;
    // Only an incoming call passes through Accepted; a dialled one goes straight to Connected.
    if (call->Incoming()) {
        call->FState = THLCallState::Accepted;
        Emit(THLLineEvent::Accepted, *call);
    }
    call->FConnectedAddress = call->FRemoteAddress;
    SetState(*call, THLCallState::Connected);
    Emit(THLLineEvent::Connected, *call);
}

void THLSimulatedPhoneLine::HangUp(int callId) {
    // This shared copy keeps the call alive after it leaves the list, because the last event still
    // hands out a reference to it.
    THLPhoneCallPtr call;
    for (const THLPhoneCallPtr& c : fCalls)
        if (c->FCallID == callId) call = c;
    if (!call) return;
    SetState(*call, THLCallState::Disconnected);
    Emit(THLLineEvent::CallEnd, *call);
    SetState(*call, THLCallState::Idle);
    Emit(THLLineEvent::Idle, *call);
    // Removed before CallDeallocate, so a handler of that event no longer finds the id on the
    // line.
    fCalls.erase(std::remove(fCalls.begin(), fCalls.end(), call), fCalls.end());
    Emit(THLLineEvent::CallDeallocate, *call);
}

void THLSimulatedPhoneLine::GenerateDigits(THLPhoneCall& call, const std::string& digits, int) {
    // Active covers every state but Idle and Disconnected, so digits are also accepted while a
    // call is still ringing or dialling.
    if (!FToneDigits || !call.Active()) throw THLPhoneLineError("Der Anschluss sendet keine Wähltöne.");
    FDigitsSent.push_back(digits);
}

std::unique_ptr<IHLPhoneLine> THLSimulatedTelephonyProvider::CreateLine(const std::string& deviceName) {
    auto line = std::make_unique<THLSimulatedPhoneLine>(deviceName.empty() ? "Simulierte Leitung" : deviceName);
    // Runs before the caller gets the line, so an opening error set here already affects the first
    // Open.
    if (FSetUpLine) FSetUpLine(*line);
    // The caller owns the line; this pointer only observes it and is replaced by the next line
    // made.
    fLine = line.get();
    return line;
}

} // namespace hl
