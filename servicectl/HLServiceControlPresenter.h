#pragma once
// The rules of the service control window without widgets: which buttons the service's state enables, the
// status labels made from the state and the status block (all "-" unless the service runs, is paused or a
// change is pending), and the one-time warning about a service that reads another settings file. The window
// (desktop/horasyncctl) shows what Refresh returns once a second and forwards its buttons to the actions
// (servicectl/HLServiceActions.h); the command line form prints the same labels.
#include "core/HLDateTime.h"
#include "service/HLServiceStatusBlock.h"

#include <string>
#include <vector>

namespace hl {

struct THLServiceControlButtons {
    bool Start = false, Stop = false, Restart = false, Pause = false, Continue = false;
    bool Install = false, Uninstall = false;
    bool operator==(const THLServiceControlButtons&) const = default;
};

// Start: stopped or paused (a paused service continues); Stop, Restart: running or paused; Pause: running;
// Continue: paused; Install: not installed (0) or not yet known (-1); Uninstall: stopped or paused.
THLServiceControlButtons HLServiceControlButtons(int state);

// One status label: its text and hint.
struct THLServiceLabel {
    std::string Text = "-";
    std::string Hint;
    bool operator==(const THLServiceLabel&) const = default;
};

struct THLServiceStatusLabels {
    std::string Status; // "SERVICE_RUNNING" ...
    bool StatusGreen = false;
    THLServiceLabel IP, Port, Started, Commands, Errors, Received, Sent;
    THLServiceLabel Inifile, Database, Version, Filename, Options;
    bool ErrorsRed = false;
    bool WarningSSL = false;
};

// What the labels need besides the state and the block.
struct THLServiceLabelContext {
    TDateTime Today = 0;           // the local date (whole days)
    TDateTime ProgramFileTime = 0; // the date-time of the service program file
    std::string TimeZone;          // the local time zone's name and abbreviation
};

// True for the states in which the status block is shown: running, continue pending, pause pending, paused.
bool HLServiceShowsStatus(int state);
THLServiceStatusLabels HLServiceStatusLabels(int state, const THLWebserverInfo& info,
                                             const THLServiceLabelContext& context);
// The captions and texts of the labels in the window's order ("IP:", "Port:", "Status:", "Gestartet:" ...).
std::vector<std::pair<std::string, std::string>> HLServiceStatusLines(const THLServiceStatusLabels& labels);
// The local time zone as the start label shows it: its name and abbreviation.
std::string HLLocalTimeZoneText();

// The window's changing state: the last service state and the once-only settings-file warning.
class THLServiceControlPresenter {
public:
    // iniFile: the control program's settings file; serviceProgram: the service program beside it.
    THLServiceControlPresenter(std::string iniFile, std::string serviceProgram);

    // Asks the service manager and reads the status block; the labels and buttons to show.
    void Refresh();
    // As Refresh, with the state and block given (tests, gallery).
    void Refresh(int state, const THLWebserverInfo& info, const THLServiceLabelContext& context);

    int State() const { return fState; }
    const THLServiceStatusLabels& Labels() const { return fLabels; }
    THLServiceControlButtons Buttons() const { return HLServiceControlButtons(fState); }
    // The settings-file warning that the last refresh raised, once after each ArmInifileCheck; empty: none.
    const std::string& InifileWarning() const { return fInifileWarning; }
    // Armed by Start and Restart.
    void ArmInifileCheck() { fCheckInifile = true; }
    const std::string& IniFile() const { return fIniFile; }
    const std::string& ServiceProgram() const { return fServiceProgram; }

private:
    std::string fIniFile, fServiceProgram;
    int fState = -1;
    bool fCheckInifile = false;
    std::string fInifileWarning;
    THLServiceStatusLabels fLabels;
};

} // namespace hl
