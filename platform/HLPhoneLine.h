#pragma once
// The telephone line layer: one line of the workstation with its calls, their states and party numbers, dialling,
// hanging up, tone digits and the line's events. A telephony provider makes lines and hands numbers to the desktop
// for dialling when no line is open.
//
// Two providers: the simulated one (tests and the gallery script calls that come in, are answered and end) and the
// desktop one of Linux, which has no line device and dials through the desktop's handler of "tel:" links (the
// shell open of HLShellOpen.h). A line reports its events on the thread that drives it (the desktop's main thread).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hl {

// The states of a call as the telephony core tells them apart.
enum class THLCallState { Idle, Offering, Accepted, Dialing, Proceeding, Ringback, Connected, Disconnected };

// The events of a line, each delivered with the call it is about.
enum class THLLineEvent {
    CallState,
    CallInfo,
    Proceeding,
    Dialing,
    NewCall,
    Accepted,
    CallDeallocate,
    CallerID,
    Idle,
    CallBegin,
    CallEnd,
    Connected
};

// A failure of the line (opening, dialling, digits); the text says what went wrong.
class THLPhoneLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IHLPhoneLine;

// One call of a line. The party numbers are the addresses the line reports; the notes are texts the telephony
// core keeps with the call (the numbers, so that they stay known once the line has dropped them).
class THLPhoneCall {
public:
    int FCallID = 0;
    bool FIncoming = false;
    THLCallState FState = THLCallState::Idle;
    std::string FCallerAddress, FCalledAddress, FConnectedAddress, FRemoteAddress;
    std::map<std::string, std::string> FNotes;

    bool Incoming() const { return FIncoming; }
    bool Outgoing() const { return !FIncoming; }
    bool Connected() const { return FState == THLCallState::Connected; }
    // Not idle and not disconnected.
    bool Active() const { return FState != THLCallState::Idle && FState != THLCallState::Disconnected; }
    // The state as the line names it ("Verbunden", "Klingelt", ...).
    std::string StateText() const;
    std::string Note(const std::string& name) const;
    void SetNote(const std::string& name, const std::string& value) { FNotes[name] = value; }
};

using THLPhoneCallPtr = std::shared_ptr<THLPhoneCall>;
using THLLineEventHandler = std::function<void(THLLineEvent event, THLPhoneCall& call)>;

// The location of a line: country code and area code ("49", "30").
struct THLLineLocation {
    std::string CountryCode;
    std::string AreaCode;
};

class IHLPhoneLine {
public:
    virtual ~IHLPhoneLine() = default;
    virtual std::string DeviceName() const = 0;
    virtual bool Available() const = 0;
    // Opens the line; raises THLPhoneLineError when the device refuses.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;
    // Whether the line reports calls that come in (a line that only dials does not).
    virtual bool ReportsIncomingCalls() const = 0;
    virtual const std::vector<THLPhoneCallPtr>& Calls() const = 0;
    virtual int MaxActiveCalls() const = 0;
    // Whether the device sends tone digits.
    virtual bool GeneratesToneDigits() const = 0;
    virtual THLLineLocation Location() const = 0;
    // Places a call; raises THLPhoneLineError when the line refuses. True when the call was placed.
    virtual bool MakeCall(const std::string& number) = 0;
    virtual void Drop(THLPhoneCall& call) = 0;
    // Sends tone digits on the call; raises THLPhoneLineError when the line refuses.
    virtual void GenerateDigits(THLPhoneCall& call, const std::string& digits, int durationMs) = 0;
    // The one receiver of the line's events (empty: none).
    virtual void SetEventHandler(THLLineEventHandler handler) = 0;
};

class IHLTelephonyProvider {
public:
    virtual ~IHLTelephonyProvider() = default;
    // The line of the device (empty name: the default device); none when the provider has no line device.
    virtual std::unique_ptr<IHLPhoneLine> CreateLine(const std::string& deviceName) = 0;
    // Hands the number to the desktop for dialling without a line; true when it took it.
    virtual bool AssistedMakeCall(const std::string& number) = 0;
};

// Linux: no line device; dialling opens "tel:" with the number through the desktop's shell (HLShell()). Only "+"
// and digits are handed on; a number without digits is refused.
class THLDesktopTelephonyProvider : public IHLTelephonyProvider {
public:
    std::unique_ptr<IHLPhoneLine> CreateLine(const std::string& deviceName) override;
    bool AssistedMakeCall(const std::string& number) override;
};

// The "tel:" address of a number: "+" and the digits it holds; empty when it holds no digit.
std::string HLTelURI(const std::string& number);

// A line whose calls a script drives: calls come in, are answered, dialled calls are answered by the remote side,
// and calls end. Every step delivers the events a real line delivers, synchronously.
class THLSimulatedPhoneLine : public IHLPhoneLine {
public:
    explicit THLSimulatedPhoneLine(std::string deviceName) : fDeviceName(std::move(deviceName)) {}

    std::string DeviceName() const override { return fDeviceName; }
    bool Available() const override { return FAvailable; }
    void Open() override;
    void Close() override { fActive = false; }
    bool Active() const override { return fActive; }
    bool ReportsIncomingCalls() const override { return true; }
    const std::vector<THLPhoneCallPtr>& Calls() const override { return fCalls; }
    int MaxActiveCalls() const override { return FMaxActiveCalls; }
    bool GeneratesToneDigits() const override { return FToneDigits; }
    THLLineLocation Location() const override { return FLocation; }
    bool MakeCall(const std::string& number) override;
    void Drop(THLPhoneCall& call) override { HangUp(call.FCallID); }
    void GenerateDigits(THLPhoneCall& call, const std::string& digits, int durationMs) override;
    void SetEventHandler(THLLineEventHandler handler) override { fHandler = std::move(handler); }

    // --- the script
    // A call comes in from the remote number for the own number (either may be empty); gives its id.
    int Ring(const std::string& remote, const std::string& own);
    // The call is answered (own side for an incoming call, the remote side for a dialled one).
    void Answer(int callId);
    // The call ends: disconnected, then idle, then it leaves the line.
    void HangUp(int callId);
    THLPhoneCall* Call(int callId) const;
    int LastCallID() const { return fNextID - 1; }

    bool FAvailable = true;
    std::string FOpenError; // not empty: opening fails with this text
    std::string FDialError; // not empty: dialling fails with this text
    std::string FOwnNumber; // the own side of dialled calls (empty: the line does not tell it)
    int FMaxActiveCalls = 1;
    bool FToneDigits = true;
    THLLineLocation FLocation{"49", "30"};
    std::vector<std::string> FDialled, FDigitsSent;

private:
    void Emit(THLLineEvent event, THLPhoneCall& call);
    void SetState(THLPhoneCall& call, THLCallState state);

    std::string fDeviceName;
    bool fActive = false;
    int fNextID = 1;
    std::vector<THLPhoneCallPtr> fCalls;
    THLLineEventHandler fHandler;
};

// Makes simulated lines; the last one made stays reachable for the script. Assisted dialling is recorded.
class THLSimulatedTelephonyProvider : public IHLTelephonyProvider {
public:
    std::unique_ptr<IHLPhoneLine> CreateLine(const std::string& deviceName) override;
    bool AssistedMakeCall(const std::string& number) override {
        FAssisted.push_back(number);
        return FAssistedResult;
    }
    // The line made last (none before the first); valid while the telephony core holds it.
    THLSimulatedPhoneLine* Line() const { return fLine; }

    std::vector<std::string> FAssisted;
    bool FAssistedResult = true;
    // Set up each new line (availability, errors, numbers) before it is handed out; by default as it is made.
    std::function<void(THLSimulatedPhoneLine&)> FSetUpLine = [](THLSimulatedPhoneLine&) {};

private:
    THLSimulatedPhoneLine* fLine = nullptr;
};

} // namespace hl
