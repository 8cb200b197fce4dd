// The telephony core's answer to the events of its line: the gates, the dispatch to the open windows, the call
// alerts and ring sounds, and at the connected event the call log row and the configured action.
#include "screens/telephony/HLFuncsCTI.h"

#include "core/HLException.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "model/HLItemChanged.h"

namespace hl {

void THLCTI::Dispatch(THLPhoneCall* call, const std::string& name) {
    // While item changes are suspended the event is dropped whole: no log entry, no status
    // refresh, no listener call, and nothing is delivered later.
    if (HLItemChangedSuspended) return;
    try {
        DebugLog(call, name);
        HLItemChanged(hlitCTIRefreshStatus, hlicsNone);
        // A listener may remove itself (its dialog closes): walk a copy.
        const auto listeners = fCallStateListeners;
        for (const auto& [id, listener] : listeners) listener(call);
    } catch (const Exception& e) {
        HLShowErrorMessage(e.what());
    }
}

void THLCTI::DispatchAll(const std::string& name) {
    if (!fLine) return;
    // The copied shared pointers keep each call alive until the loop ends, even if a listener
    // makes the line drop one.
    const std::vector<THLPhoneCallPtr> calls = fLine->Calls();
    for (const THLPhoneCallPtr& c : calls) Dispatch(c.get(), name);
}

void THLCTI::OnLineEvent(THLLineEvent event, THLPhoneCall& call) {
    // This stands before the gate so that the ring also ends when the user's telephony switch went
    // off during the call.
    if (event == THLLineEvent::CallEnd) StopRing();
    // The telephony gate.
    if (!fLine || !fCtx.UserHasCTI) return;
    const bool own = IsOwnLineCall(call);
    switch (event) {
    case THLLineEvent::CallState: {
        if (!own) return;
        if (call.FState == THLCallState::Disconnected || call.FState == THLCallState::Idle) StopRing();
        DispatchAll("HLCTIEventOnCallState");
        // Remembers the latest call that showed a remote number, for OnConnected to fall back on.
        // The event brings only a reference, so the owning pointer is found by comparing
        // addresses; it is held weakly and does not prolong the call's life.
        if (!CallNumbers(call).Remote.empty())
            for (const THLPhoneCallPtr& c : fLine->Calls())
                if (c.get() == &call) fCurrentCall = c;
        // The remembered call can be another one than the call of this event, and it is dispatched
        // once more under its own name.
        if (const THLPhoneCallPtr current = fCurrentCall.lock())
            Dispatch(current.get(), "HLCTIEventOnCallState: CurrentCall");
        return;
    }
    case THLLineEvent::CallInfo:
        if (own) Dispatch(&call, "HLCTIEventOnCallInfo");
        return;
    case THLLineEvent::Proceeding:
        if (own) Dispatch(&call, "HLCTIEventOnProceeding");
        return;
    case THLLineEvent::Dialing:
        // No own-number test happens here: OnDialing dispatches every call, and ActionAllowed
        // applies the test before any sound or alert.
        OnDialing(call);
        return;
    case THLLineEvent::NewCall:
        if (!own) return;
        StopRing();
        Dispatch(&call, "HLCTIEventOnNewCall");
        return;
    case THLLineEvent::Accepted:
        if (own) Dispatch(&call, "HLCTIEventOnAccepted");
        return;
    case THLLineEvent::CallDeallocate:
        if (!own) return;
        Dispatch(&call, "HLCTIEventOnCallDeallocate");
        StopRing();
        return;
    case THLLineEvent::CallerID:
        StopRing();
        if (own) Dispatch(&call, "HLCTIEventOnCallerID");
        return;
    case THLLineEvent::Idle:
        StopRing();
        if (own) Dispatch(&call, "HLCTIEventOnIdle");
        return;
    case THLLineEvent::CallBegin:
        OnCallBegin(call);
        return;
    case THLLineEvent::CallEnd:
        OnCallEnd(call);
        return;
    case THLLineEvent::Connected:
        OnConnected(call);
        return;
    }
}

void THLCTI::OnDialing(THLPhoneCall& call) {
    Dispatch(&call, "HLCTIEventOnDialing");
    if (!ActionAllowed(call) || !ShowInfo(call)) return;
    // The sound has its own switch inside PlayRingOut, so an alert can appear without it.
    PlayRingOut();
    const std::string remote = CallNumbers(call).Remote;
    if (fCtx.Actions)
        fCtx.Actions->ShowAlert(CallInfoText(&call, true), 20000, remote,
                                remote.empty() ? std::string() : FindClient(remote));
}

void THLCTI::OnCallBegin(THLPhoneCall& call) {
    // The numbers stay known with the call after the line has dropped them.
    for (const THLPhoneCallPtr& c : fLine->Calls()) {
        // The notes must be written before the own-number test below, because that test reads them
        // through CallNumbers. Only filled fields are copied, so an address the line has emptied
        // does not erase the number noted earlier.
        if (!c->FCallerAddress.empty()) c->SetNote("CallerID", c->FCallerAddress);
        if (!c->FCalledAddress.empty()) c->SetNote("CalledID", c->FCalledAddress);
        if (!c->FRemoteAddress.empty()) c->SetNote("RemoteID", c->FRemoteAddress);
    }
    if (!IsOwnLineCall(call)) return;
    DispatchAll("HLCTIEventOnCallBegin");
    const std::string remote = CallNumbers(call).Remote;
    // An incoming call with a withheld number still rings and shows its alert, while an outgoing
    // call without a remote number stays silent.
    if (!ActionAllowed(call) || !ShowInfo(call) || (!call.Incoming() && remote.empty())) return;
    const std::string client = remote.empty() ? std::string() : FindClient(remote);
    PlayRingIn();
    if (fCtx.Actions) fCtx.Actions->ShowAlert(CallInfoText(&call, true), 20000, remote, client);
}

void THLCTI::OnConnected(THLPhoneCall& event) {
    StopRing();
    THLPhoneCall* call = &event;
    // The connected event may come for a call without a remote number while the remembered call
    // has one. If both are connected, the remembered call takes its place: an event call with an
    // empty number next to a current one with "+4930123" is handled as the latter.
    if (const THLPhoneCallPtr current = fCurrentCall.lock())
        if (event.Connected() && CallNumbers(event).Remote.empty() && current->Connected() &&
            !CallNumbers(*current).Remote.empty())
            call = current.get();
    if (!IsOwnLineCall(*call)) return;
    Dispatch(call, "HLCTIEventOnConnected");
    const THLCTICallNumbers numbers = CallNumbers(*call);
    const bool incoming = call->Incoming();
    std::string contact = numbers.Remote.empty() ? std::string() : FindContact(numbers.Remote);
    const std::string project = numbers.Remote.empty() ? std::string() : FindProject(numbers.Remote, incoming);
    const bool found = !contact.empty() || !project.empty();
    // One logged call at a time: until OnCallEnd clears the flag, a further connected event is
    // dispatched above but gets neither a log row nor an action.
    if (!ActionAllowed(*call) || fCallLogged) return;

    const TConfiguration* s = fCtx.Settings;
    // Without settings both actions are 0, which is the call box in either enum.
    const int foundAction = s ? (incoming ? s->CTI_Incoming_ActionNumberFound : s->CTI_Outgoing_ActionNumberFound) : 0;
    const int unknownAction =
        s ? (incoming ? s->CTI_Incoming_ActionNumberNotFound : s->CTI_Outgoing_ActionNumberNotFound) : 0;
    const bool ask = s && (incoming ? s->CTI_Incoming_AskBeforeAction : s->CTI_Outgoing_AskBeforeAction);
    // Value 0, the call box, is not asked about, as it only opens a selection. A "no" returns
    // before the flag is set, so no log row is written for the call.
    if (ask && foundAction > 0) {
        const std::string text = CallInfoText(call, false) + "\r\n\r\nCTI-Aktion\r\r\"" +
                                 CTIGetActionText(foundAction) + "\"\r\rdurchführen?";
        if (!HLShowQuestion(text, CTIGetCallDirectionText(!incoming))) return;
    }
    // Set before the row is written and before any dialog opens. The actions below can show modal
    // windows in which more line events arrive, and a nested connected event must find the call
    // already logged.
    fCallLogged = true;
    fLoggedCallID = call->FCallID;
    LogInsert(*call);
    HLCloseMessageDialogs(qdftCTI);
    if (fCtx.Actions) fCtx.Actions->CloseCallBox();
    IHLCTIActions* actions = fCtx.Actions;
    if (!actions) return;

    if (found) {
        const std::string client = numbers.Remote.empty() ? std::string() : FindClient(numbers.Remote);
        switch (foundAction) {
        case hlcafCallBox: {
            std::string boxContact, boxClient;
            actions->ShowCallBox(*fLine, *call, boxContact, boxClient);
            break;
        }
        case hlcafQuickStart:
            // The start call reports only success, so the number is read back from the running
            // project. OnCallEnd needs it to stop that same project.
            if (actions->StartQuickStartProject(client)) FProjectNr = actions->RunningProject();
            break;
        case hlcafClientProject: {
            const std::string p = FindProject(numbers.Remote, true);
            // The number is kept only when the start succeeded; otherwise OnCallEnd has no project
            // to stop.
            if (!p.empty() && actions->StartProject(p)) FProjectNr = p;
            break;
        }
        case hlcafOpenClient:
            if (!client.empty()) HLItemChanged(hlitClient, hlicsOpenDialogEdit, client);
            break;
        case hlcafGotoClient:
            if (!client.empty()) HLItemChanged(hlitClientManagerGoto, hlicsNone, client);
            break;
        case hlcafClientNote:
            if (!client.empty()) actions->CreateClientNote(client, contact);
            break;
        case hlcafPhoneFilter:
            if (!numbers.Remote.empty()) HLItemChanged(hlitClientManagerPhoneFilter, hlicsNone, "", numbers.Remote);
            break;
        default:
            break;
        }
        // The branch for known numbers ends here and does not go through the LogAssign call below.
        return;
    }
    std::string client;
    switch (unknownAction) {
    case hlcanCallBox:
        // contact is still empty at this point, since nothing was found. The box fills contact and
        // client, and both go into the log row below.
        actions->ShowCallBox(*fLine, *call, contact, client);
        break;
    case hlcanNone:
        // Returns instead of breaking, so LogAssign is skipped and the row stays as LogInsert left
        // it.
        return;
    case hlcanQuickStart:
        if (actions->StartQuickStartProject("")) FProjectNr = actions->RunningProject();
        break;
    case hlcanAddContact:
        contact = actions->AddContactForNumber(numbers.Remote);
        break;
    case hlcanAddClientContactAndProject:
        contact = actions->AddClientContactAndProject(numbers.Remote, incoming);
        break;
    default:
        break;
    }
    LogAssign(FCurrentLogNr, client, contact, FProjectNr);
}

void THLCTI::OnCallEnd(THLPhoneCall& call) {
    // Without an open log row the end of a call causes no dispatch, no alert and no clean-up.
    if (FCurrentLogNr.empty()) return;
    DispatchAll("HLCTIEventOnCallEnd");
    if (!ActionAllowed(call)) return;
    LogFinish(FCurrentLogNr);
    if (ShowInfo(call) && fCtx.Actions)
        fCtx.Actions->ShowAlert("Aufgelegt\r\n\r\n" + CallInfoText(&call, false), 10000, std::string(), std::string());
    // With call 7 logged, the end of call 9 leaves the running project and the call box alone,
    // while the end of call 7 closes both. If no call is logged, every ending call counts as the
    // own one.
    const bool own = !fCallLogged || call.FCallID == fLoggedCallID;
    if (own) {
        // The project is stopped only if it is still the running one; if the user has switched to
        // another in the meantime, that one keeps running.
        if (!FProjectNr.empty() && fCtx.Actions && FProjectNr == fCtx.Actions->RunningProject())
            fCtx.Actions->StopProject();
        HLCloseMessageDialogs(qdftCTI);
        if (fCtx.Actions) fCtx.Actions->CloseCallBox();
    }
    // Clearing the flag lets the next connected event pass the gate in OnConnected and be logged.
    fCallLogged = false;
    fLoggedCallID = -1;
    FProjectNr.clear();
}

} // namespace hl
