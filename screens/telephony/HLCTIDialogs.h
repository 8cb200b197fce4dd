#pragma once
// The rules of the call dialogs without widgets: the outgoing-call dialog ("Anruf vornehmen": presets, contacts and
// numbers of the client, dialling, the automatic dial, the call state, the keypad, closing when connected) and the
// call box ("Telefonie": the caller, the texts and the actions for a known or an unknown number).
#include "core/HLEvent.h"
#include "screens/telephony/HLFuncsCTI.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

struct THLCTIContactChoice {
    std::string ContactNr, Text;
};

struct THLCTIMakeCallStatus {
    bool ClientEditEnabled = false, ContactEditEnabled = false, ContactEnabled = false, OkEnabled = false;
    bool KeypadEnabled = false, DropEnabled = false, KeypadVisible = false;
};

class THLCTIMakeCall {
public:
    // closeWhenConnected: the user parameter "chkbxCTICloseWhenConnected" of section "frmCTIMakeCall".
    THLCTIMakeCall(THLCTI& cti, THLADConnection& connection, bool predialZero, bool closeWhenConnected);
    ~THLCTIMakeCall();
    THLCTIMakeCall(const THLCTIMakeCall&) = delete;
    THLCTIMakeCall& operator=(const THLCTIMakeCall&) = delete;

    // The presets: the contact wins over the client (its client replaces the given one); a number becomes the
    // number text. With autoDial and a number the automatic dial is due once the dialog shows.
    void Preset(const std::string& clientNr, const std::string& contactNr, bool autoDial, const std::string& number);
    // A new client: its contacts, the first selected, and that contact's numbers.
    void SetClient(const std::string& clientNr);
    void SetContact(const std::string& contactNr);
    void SetNumber(const std::string& number) { fNumber = number; }

    THLCTIMakeCallStatus Status() const;
    // "&Anruf beginnen": dials the number text (prefix by the check box).
    bool Dial();
    // The automatic dial (once, when due): the question "Automatische Wahl", answered Yes by itself after 5 seconds;
    // Yes dials. True when it dialled.
    bool AutoDial();
    // The call-state refresh: the text of the call state (empty without call); true when the dialog is to close
    // (closing when connected is checked and the call is connected).
    bool Refresh(THLPhoneCall* call);
    // The dialog's timer: the refresh with the line's active call; without one the ring stops. True: close.
    bool Check();
    // A key of the keypad ("1"-"9", "*", "0", "#"); false when the line refused (the message is shown).
    bool SendKey(char key);
    void DropCall();
    void Close(); // the ring stops

    const std::string& ClientNr() const { return fClientNr; }
    // The client's name with its number.
    const std::string& ClientText() const { return fClientText; }
    const std::string& ContactNr() const { return fContactNr; }
    const std::string& Number() const { return fNumber; }
    const std::vector<THLCTIContactChoice>& Contacts() const { return fContacts; }
    const std::vector<std::string>& Numbers() const { return fNumbers; }
    const std::string& CallState() const { return fCallState; }
    // The control that takes the focus after the presets: "client", "contact" or "number".
    const std::string& Focus() const { return fFocus; }
    bool AutoDialDue() const { return fAutoDialDue; }
    bool FPredialZero = false;
    bool FCloseWhenConnected = false;

private:
    THLCTI& fCti;
    THLADConnection& fConnection;
    std::string fClientNr, fClientText, fContactNr, fNumber, fCallState, fFocus;
    std::vector<THLCTIContactChoice> fContacts;
    std::vector<std::string> fNumbers;
    bool fAutoDialDue = false;
    int fListener = 0;
};

// The call box for a connected call.
class THLCTICallBox {
public:
    THLCTICallBox(THLCTI& cti, const THLPhoneCall& call, const THLUserContext& user, bool developer);

    std::string FTitle;            // "Eingehender Anruf (20.03.2024 10:00)"
    std::string FLabelUser, FUser; // "Für Anschluss:" and the own number; empty without one
    std::string FLabelCall, FCall; // "Anrufer:" and the number or "< Nummer unterdrückt >"
    std::string FContactText, FProjectText;
    std::string FContactNr, FClientNr, FProjectNr;
    bool FProjectVisible = false;
    bool FUnknownVisible = false, FKnownVisible = false;
    // The known caller's items (the client's with the caller's client); the quick start, of both, when the user has
    // it on.
    bool FOpenClientVisible = false, FGotoClientVisible = false, FAddNoteVisible = false, FClientProjectVisible = false,
         FQuickStartVisible = false, FPhoneFilterVisible = false;
    // "Kunde in der Kundenverwaltung anspringen" shows greyed: no window of the programs is the client manager to go
    // to.
    bool FGotoClientEnabled = false;

    enum TItem {
        QuickStart,
        AddContact,
        AddClientContactAndProject,
        ClientProject,
        OpenClient,
        GotoClient,
        AddNote,
        PhoneFilter
    };
    // Runs the item; true when the box closes with OK.
    bool Execute(TItem item);

private:
    THLCTI& fCti;
    std::string fCaller;
    bool fIncoming = true;
};

// The telephony event log window "CTI-Logger": the entries of the core's event log, the line in its caption and
// status, the restart of the line and the caller search.
class THLCTILogger {
public:
    explicit THLCTILogger(THLCTI& cti);
    ~THLCTILogger();
    THLCTILogger(const THLCTILogger&) = delete;
    THLCTILogger& operator=(const THLCTILogger&) = delete;

    const std::string& Text() const { return fText; }
    void Clear() { fText.clear(); }
    // Hears each entry as it is appended (the window shows it).
    THLEvent<void(const std::string& entry)> OnEntry;
    // "CTI-Logger" and, with a device name, ": \"<name>\"".
    std::string Caption() const;
    // "Calls: <calls>/<maximum>"; empty without line.
    std::string StatusText() const;
    // "Restart": the line closed and opened again; true when a line is open.
    bool Restart() { return fCti.LineRestart(true); }
    // "Check phone number": the contact of the number, or empty after the information that none was found.
    std::string CheckPhoneNumber(const std::string& number);
    const std::string& LastNumber() const { return fLastNumber; }

private:
    THLCTI& fCti;
    std::string fText, fLastNumber;
};

} // namespace hl
