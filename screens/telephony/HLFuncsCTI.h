#pragma once
// The telephony core: one line of the workstation (platform/HLPhoneLine.h), its call events, one row of the call log
// `ctilog` per connected call, the look-up of contact, client and project of a number (model/telephony/), the
// action configured for found and unknown numbers, dialling, hanging up, the ring sound and the event log.
//
// Main thread only: the line delivers its events on the thread that drives it. What the core asks of the desktop
// (the call box, the outgoing-call dialog, starting and stopping projects, notes, new contacts, alerts) are the
// callbacks of IHLCTIActions; the ring sound is IHLCTIRingSound. Questions and messages go through the interaction
// interface. Without a line that reports incoming calls the core says so (HLCTINotAvailableText).
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/telephony/HLCTIContactSearch.h"
#include "platform/HLPhoneLine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;
class TConfiguration;

// Actions for a known number (value = the setting's value).
enum THLCTIActionFound : int {
    hlcafCallBox = 0,
    hlcafQuickStart = 1,
    hlcafClientProject = 2,
    hlcafOpenClient = 3,
    hlcafGotoClient = 4,
    hlcafClientNote = 5,
    hlcafPhoneFilter = 6
};
// Actions for an unknown number.
enum THLCTIActionNotFound : int {
    hlcanCallBox = 0,
    hlcanNone = 1,
    hlcanQuickStart = 2,
    hlcanAddContact = 3,
    hlcanAddClientContactAndProject = 4
};

// What the core asks of the desktop. Every call comes on the main thread; a modal window opened here lets further
// line events arrive, which the core expects.
class IHLCTIActions {
public:
    virtual ~IHLCTIActions() = default;
    // The call box for the call; true when an action closed it with OK; gives the box's contact and client.
    virtual bool ShowCallBox(IHLPhoneLine& line, THLPhoneCall& call, std::string& contactNr, std::string& clientNr) = 0;
    // Closes an open call box; true when there was one.
    virtual bool CloseCallBox() = 0;
    // The outgoing-call dialog with its presets; true when it closed with OK.
    virtual bool ShowMakeCall(const std::string& clientNr, const std::string& contactNr, bool autoDial,
                              const std::string& number) = 0;
    // Starts a quick-start project for the client (empty: none); true when it runs.
    virtual bool StartQuickStartProject(const std::string& clientNr) = 0;
    virtual bool StartProject(const std::string& projectNr) = 0;
    virtual void StopProject() = 0;
    // The logged-in user's running project; empty when none runs.
    virtual std::string RunningProject() = 0;
    // The note dialog for a new note of the client with the contact preset; true when the note was saved.
    virtual bool CreateClientNote(const std::string& clientNr, const std::string& contactNr) = 0;
    // A new contact for the number (asks where); its identifier, empty when cancelled.
    virtual std::string AddContactForNumber(const std::string& number) = 0;
    // A new client with a contact and a telephone project; the contact, empty when cancelled.
    virtual std::string AddClientContactAndProject(const std::string& number, bool incoming) = 0;
    // A desktop alert: text, milliseconds until it hides, the number it is about and the client found for it.
    virtual void ShowAlert(const std::string& text, int hideAfterMs, const std::string& number,
                           const std::string& clientNr) = 0;
};

// The ring sound: a sound resource played again every interval until stopped. One at a time.
class IHLCTIRingSound {
public:
    virtual ~IHLCTIRingSound() = default;
    virtual void Play(const std::string& resource, int intervalMs) = 0;
    virtual void Stop() = 0;
};

// The numbers of a call: own side and remote side ("00" in front turned into "+").
struct THLCTICallNumbers {
    std::string Own, Remote;
};

// What the core works with; given by the program's main (tests: fixtures).
struct THLCTIContext {
    THLADConnection* Connection = nullptr;
    const TConfiguration* Settings = nullptr;
    bool ModuleActive = true; // the system switch "CTIActive"
    bool UserHasCTI = false;  // the logged-in user's telephony switch
    IHLTelephonyProvider* Provider = nullptr;
    IHLCTIActions* Actions = nullptr;
    IHLCTIRingSound* Sound = nullptr;
    std::string ApplicationTitle = "Horalog";
    // A hint window with the text (its heading marked "\\hs...\\he") while the line opens or closes; it closes when
    // the returned function runs. By default none (the desktop shows its hint window).
    std::function<std::function<void()>(const std::string& text)> ShowHint = [](const std::string&) {
        return std::function<void()>([] {});
    };
    // The contact, the client and the project found for a number; by default the look-ups of model/telephony/ on
    // the context's connection (none without one).
    THLHook<std::string(const THLCTIContext& ctx, const std::string& number)> FindContact =
        [](const THLCTIContext& ctx, const std::string& number) {
            return ctx.Connection ? CTIFindContactByNumber(number, *ctx.Connection) : std::string();
        };
    THLHook<std::string(const THLCTIContext& ctx, const std::string& number)> FindClient =
        [](const THLCTIContext& ctx, const std::string& number) {
            return ctx.Connection ? CTIFindClientByNumber(number, *ctx.Connection) : std::string();
        };
    THLHook<std::string(const THLCTIContext& ctx, const std::string& number, bool incoming)> FindProject =
        [](const THLCTIContext& ctx, const std::string& number, bool incoming) {
            return ctx.Connection ? CTIFindProjectByNumber(number, incoming, ctx.Settings, *ctx.Connection)
                                  : std::string();
        };
    // Display names for the info texts; by default from the context's connection.
    THLHook<std::string(const THLCTIContext& ctx, const std::string& contactNr, bool withComment)> ContactName =
        [](const THLCTIContext& ctx, const std::string& contactNr, bool withComment) {
            return HLGetContactnameExt(contactNr, true, true, withComment, true, ctx.Connection);
        };
    THLHook<std::string(const THLCTIContext& ctx, const std::string& projectNr)> ProjectName =
        [](const THLCTIContext& ctx, const std::string& projectNr) {
            return HLGetProjectname(projectNr, true, true, ctx.Connection);
        };
};

// The text shown where no line reports incoming calls.
extern const char* const HLCTINotAvailableText;

// "Ausgehender Anruf" / "Eingehender Anruf".
std::string CTIGetCallDirectionText(bool outgoing);
// The text of an action for a known number (-1: the configured incoming one, given as configured).
std::string CTIGetActionText(int action, int configuredIncoming = 0);
// One entry of the event log: "hh:mm:ss : message : status", two line breaks, 100 "=" and a line break.
std::string CTIDebugLogEntry(TDateTime time, const std::string& message, const std::string& status);
// Whether a call's own number belongs to the configured own number: either empty, or the normalised own number
// equals the normalised configured one or holds it (an extension matches the full number that ends in it).
bool CTIOwnNumberMatches(const std::string& own, const std::string& configured);
// Whether the time of day lies in the window (a bound of 0 is none).
bool CTITimeInWindow(TDateTime timeOfDay, TDateTime from, TDateTime till);

class THLCTI {
public:
    explicit THLCTI(THLCTIContext context);
    ~THLCTI();
    THLCTI(const THLCTI&) = delete;
    THLCTI& operator=(const THLCTI&) = delete;

    // --- the line
    // Closes and opens the line again; true when a line is open (active) afterwards.
    bool LineRestart(bool showHint);
    // true when a line object exists afterwards (it may be inactive: unavailable or refused).
    // The logged-in user's telephony switch as his record has it now (the user dialog changed it).
    void SetUserHasCTI(bool on) { fCtx.UserHasCTI = on; }
    bool UserHasCTI() const { return fCtx.UserHasCTI; }
    bool LineOpen(const std::string& deviceName, bool showHint);
    bool LineClose(bool showHint);
    IHLPhoneLine* Line() const { return fLine.get(); }
    bool LineClosing() const { return fClosing; }
    // Whether a line reports incoming calls; else HLCTINotAvailableText applies.
    bool IncomingCallsAvailable() const;
    std::string AvailabilityText() const { return IncomingCallsAvailable() ? std::string() : HLCTINotAvailableText; }

    // --- calls
    bool Dial(const std::string& clientNr, const std::string& contactNr, bool autoDial, const std::string& number);
    // predialMode 0 follows the setting, 1 the caller asks for the prefix, 2 suppresses it.
    bool MakeCall(const std::string& number, int predialMode);
    bool DropCall();
    bool SendDigits(const std::string& digits);
    bool HasActiveCall() const;
    THLPhoneCall* ActiveCall() const;
    // The number as dialled: normalised, local when the setting strips the own codes, "0" in front when asked.
    std::string DialNumber(const std::string& number, int predialMode) const;

    // --- gates
    bool IsOwnLineCall(const THLPhoneCall& call) const;
    bool ActionAllowed(const THLPhoneCall& call) const;
    THLCTICallNumbers CallNumbers(const THLPhoneCall& call) const;

    // --- look-ups (the context's; by default those of model/telephony/ on the connection)
    std::string FindContact(const std::string& number) const;
    std::string FindClient(const std::string& number) const;
    std::string FindProject(const std::string& number, bool incoming) const;
    std::string ContactName(const std::string& contactNr, bool withComment) const;
    std::string ProjectName(const std::string& projectNr) const;
    IHLCTIActions* Actions() const { return fCtx.Actions; }
    THLADConnection* Connection() const { return fCtx.Connection; }
    const TConfiguration* Settings() const { return fCtx.Settings; }

    // --- the call log rows
    std::string LogInsert(const THLPhoneCall& call);
    void LogAssign(const std::string& ctilogNr, std::string clientNr, const std::string& contactNr,
                   const std::string& projectNr);
    bool LogFinish(const std::string& ctilogNr);

    // --- texts
    std::string CallTypeText(const THLPhoneCall* call) const;
    std::string CallInfoText(const THLPhoneCall* call, bool withHeader) const;
    std::string CallStatusText(const THLPhoneCall* call, bool withLines) const;

    // --- sounds
    void PlayRingIn();
    void PlayRingOut();
    void StopRing();

    // --- events (the line's handler; public for providers that deliver through the core)
    void OnLineEvent(THLLineEvent event, THLPhoneCall& call);

    // The event log window's sink (empty: no window; entries go nowhere).
    void SetDebugLog(std::function<void(const std::string& entry)> sink) { fDebugLog = std::move(sink); }
    void DebugLog(const THLPhoneCall* call, const std::string& message);
    // The call-state refresh of every open outgoing-call dialog; gives an id for RemoveCallStateListener.
    int AddCallStateListener(std::function<void(THLPhoneCall* call)> listener);
    void RemoveCallStateListener(int id);

    // The shared state of the current call.
    std::string FCurrentLogNr;     // the open `ctilog` row
    std::string FProjectNr;        // the project an action started for the call
    std::string FNewContactNumber; // the number while a contact is made for it
    int LoggedCallID() const { return fLoggedCallID; }
    bool CallLogged() const { return fCallLogged; }

private:
    // The hint shown while it lives.
    struct THintGuard {
        std::function<void()> Close = [] {}; // by default no hint is shown
        THintGuard() = default;
        THintGuard(const THintGuard&) = delete;
        THintGuard& operator=(const THintGuard&) = delete;
        THintGuard(THintGuard&& other) noexcept : Close(std::exchange(other.Close, [] {})) {}
        THintGuard& operator=(THintGuard&&) = delete;
        ~THintGuard() { Close(); }
    };
    THintGuard Hint(bool show, const char* text) const;
    void Dispatch(THLPhoneCall* call, const std::string& name);
    void DispatchAll(const std::string& name);
    void OnCallBegin(THLPhoneCall& call);
    void OnConnected(THLPhoneCall& call);
    void OnCallEnd(THLPhoneCall& call);
    void OnDialing(THLPhoneCall& call);
    bool ShowInfo(const THLPhoneCall& call) const;
    bool UpdateLogColumn(const std::string& ctilogNr, const char* column, const std::string& value);

    THLCTIContext fCtx;
    std::unique_ptr<IHLPhoneLine> fLine;
    bool fClosing = false;
    bool fRinging = false;
    // The logged call: a flag of its own, as a line may number its calls from 0.
    bool fCallLogged = false;
    int fLoggedCallID = -1;
    std::weak_ptr<THLPhoneCall> fCurrentCall;
    std::function<void(const std::string&)> fDebugLog;
    std::vector<std::pair<int, std::function<void(THLPhoneCall*)>>> fCallStateListeners;
    int fNextListener = 1;
};

} // namespace hl
