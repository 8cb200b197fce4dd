/*
 * Steers one REST server object through start, stop, a restart with new settings and the sleep of
 * the computer. Suspend stops the server, saves the text of the global connection adcMain and
 * closes it; Resume merely arms a timer, and RecoverTimerFired reconnects and starts the server.
 * The global flags PowerSuspended and PowerSuspending tie these steps together: recovery is armed
 * only after a Suspend that got past stopping the server.
 */
#include "desktop/horasync/HLHorasyncControl.h"

#include "core/HLException.h"
#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "platform/HLPing.h"
#include "server/HLHTTPServer.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "service/UnitWebServerService.h"

#include <exception>

namespace hl {

bool PowerSuspended = false;
bool PowerSuspending = false;

std::string HLStandbyHintText() {
    return std::string("HLZodazuravi") + "\r\n\r\n" + "Ruhezustand/Energiesparen wurde erkannt" + "\r\n\r\n" +
           "Die Datenbankverbindung wird geschlossen" + "\r\n";
}

THLHorasyncControl::THLHorasyncControl(THLDialogOwner owner) : fOwner(owner) {
    PowerSuspended = false;
    PowerSuspending = false;
    fServer = std::make_unique<THLRestServer>();
    fServer->OnLog = [this](const THLRestServerNotify&, const std::string& text) {
        if (OnLog) OnLog(text);
    };
    fServer->OnCommand = [this](const THLRestServerNotify&, const std::string& method, const std::string& url,
                                const std::string& params) {
        if (OnCommand) OnCommand(method, url, params);
    };
    fServer->OnResponse = [](const THLRestServerNotify&, int, const std::string&) {};
    HLServerWireRestServer(*fServer);
}

THLHorasyncControl::~THLHorasyncControl() {
    // An exception leaving a destructor would end the program, so a failing stop is swallowed.
    try {
        if (fServer->Active()) fServer->SetActive(false);
    } catch (...) {
    }
}

bool THLHorasyncControl::Active() const {
    return fServer->Active();
}

void THLHorasyncControl::StartupConnect() {
    if (fServer->ConnectToDB(true)) Start();
}

bool THLHorasyncControl::Start() {
    try {
        fServer->SetActive(true);
    } catch (const EIdCouldNotBindSocket& e) {
        HLShowErrorMessageOnForm(fOwner, std::string(e.what()) + "\r\n\r\n" + kHLStartBindHint, kHLStartFailedCaption);
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(fOwner, e.what(), kHLStartFailedCaption);
    }
    // The result is the server's own state, not the absence of an exception.
    return fServer->Active();
}

void THLHorasyncControl::Stop() {
    fServer->SetActive(false);
}

void THLHorasyncControl::RestartWithSettings(bool logging) {
    // Unlike in Start, nothing is caught here: an exception goes to the caller and skips the later
    // steps, so a failing ReadSettings leaves the server stopped.
    fServer->SetActive(false);
    fServer->ReadSettings();
    fServer->SetUseLogging(logging);
    fServer->SetActive(true);
}

void THLHorasyncControl::SetLogging(bool logging) {
    fServer->SetUseLogging(logging);
}

THLWebserverInfo THLHorasyncControl::StatusRecord() const {
    return HLBuildWebserverInfo(*fServer, THoralogWebserver::DisplayName);
}

void THLHorasyncControl::Suspend() {
    if (PowerSuspended || PowerSuspending) return;
    ShowHint(HLStandbyHintText());
    // A sleep announced by the login manager cannot be refused: the steps always run.
    PowerSuspending = true;
    try {
        Stop();
        // Set between the two halves on purpose: if saving or closing the connection throws,
        // Resume still recovers; if Stop throws, the flag stays false and Resume does nothing.
        PowerSuspended = true;
        if (adcMain) {
            fSavedConnectionText = adcMain->ParamsText();
            adcMain->Close();
        }
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("Standby: ") + e.what());
    }
    PowerSuspending = false;
    CloseHint();
}

void THLHorasyncControl::Resume() {
    if (!PowerSuspended) return;
    // Stopping first makes a repeated wake-up begin the wait anew.
    StopRecoverTimer();
    StartRecoverTimer(kHLStandbyRecoverInterval);
}

bool THLHorasyncControl::DatabaseAnswers(const std::string& host) const {
    if (host.empty()) return true;
    return PingDatabase(host);
}

void THLHorasyncControl::RecoverTimerFired() {
    StopRecoverTimer();
    if (adcMain) {
        adcMain->SetReconnectActive(true);
        if (!fSavedConnectionText.empty()) adcMain->SetParamsText(fSavedConnectionText);
    }
    // When the dialog did not connect, the server stays stopped and PowerSuspended stays true, so
    // a later Resume can arm the timer again.
    if (!ReconnectDialog(kHLResumeTitle, kHLResumeText)) return;
    if (adcMain && !adcMain->ParamsText().empty()) {
        adcMain->Close();
        const std::string host = Trim(adcMain->ParamValue("Server"));
        for (int i = 0; i < kHLStandbyConnectTries; ++i) {
            if (DatabaseAnswers(host)) {
                try {
                    adcMain->Open();
                } catch (const std::exception& e) {
                    HLWriteLogLine(std::string("Standby: ") + e.what());
                }
                if (adcMain->Connected()) break;
            }
            // The pause also follows the last failed try: three failures wait 3 * 2000 = 6000 ms
            // in all, besides the pings. An Open that throws is logged and counts as a failed try.
            Wait(kHLStandbyConnectPause);
        }
    }
    // Reached even when no try connected; clearing the flag lets the next Suspend run its steps.
    PowerSuspended = false;
    Start();
}

} // namespace hl
