#pragma once
// What the telephony core asks of the desktop (IHLCTIActions), answered with the program's windows: the call box and
// the outgoing-call dialog of this area, the creation helpers with the client picker and the contact dialog of the
// program, and the desktop alert as a hint window. Starting and stopping projects and the client note belong to
// the program around it (its time panel and notes): they are services it fills; empty ones do nothing.
#include "screens/telephony/HLCTICreate.h"
#include "screens/telephony/HLFuncsCTI.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

namespace hl {

class TfrmCTIDialogBox;
class TfrmDebugCTViewer;
class TqdHintwindow;

// The time measurement and the client notes of the program; by default nothing starts, runs or is written.
struct THLCTIDesktopServices {
    std::function<bool(const std::string& clientNr)> StartQuickStartProject = [](const std::string&) { return false; };
    std::function<bool(const std::string& projectNr)> StartProject = [](const std::string&) { return false; };
    std::function<void()> StopProject = [] {};
    std::function<std::string()> RunningProject = [] { return std::string(); };
    std::function<bool(const std::string& clientNr, const std::string& contactNr)> CreateClientNote =
        [](const std::string&, const std::string&) { return false; };
    // The client picker and the contact dialog of the creation helpers (StartProject is taken from above).
    THLCTICreateServices Create;
};

class TqdHLCTIDesktopActions : public IHLCTIActions {
public:
    // The connection, the user and the system settings must outlive the actions; the core is set once it exists.
    TqdHLCTIDesktopActions(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& sys,
                           QWidget* owner = nullptr);
    ~TqdHLCTIDesktopActions() override;
    void SetCore(THLCTI* cti) { fCti = cti; }
    THLCTIDesktopServices Services;
    bool PredialZero = false, CloseWhenConnected = true;
    // The open call box and the alert shown; null for none.
    TfrmCTIDialogBox* CallBox() const { return fBox.data(); }
    TqdHintwindow* Alert() const;

    bool ShowCallBox(IHLPhoneLine& line, THLPhoneCall& call, std::string& contactNr, std::string& clientNr) override;
    bool CloseCallBox() override;
    bool ShowMakeCall(const std::string& clientNr, const std::string& contactNr, bool autoDial,
                      const std::string& number) override;
    bool StartQuickStartProject(const std::string& clientNr) override;
    bool StartProject(const std::string& projectNr) override;
    void StopProject() override;
    std::string RunningProject() override;
    bool CreateClientNote(const std::string& clientNr, const std::string& contactNr) override;
    std::string AddContactForNumber(const std::string& number) override;
    std::string AddClientContactAndProject(const std::string& number, bool incoming) override;
    void ShowAlert(const std::string& text, int hideAfterMs, const std::string& number,
                   const std::string& clientNr) override;

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSys;
    QPointer<QWidget> fOwner;
    THLCTI* fCti = nullptr;
    QPointer<TfrmCTIDialogBox> fBox;
    QPointer<TfrmDebugCTViewer> fLogger; // the line's event log, opened from the call's window
    QPointer<QWidget> fAlert;
};

} // namespace hl
