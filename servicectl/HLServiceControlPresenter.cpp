/*
 * Turns the service's state and status block into the texts, colour flags and enabled buttons that
 * the window and the command line show. The label and button functions keep nothing and decide
 * from their arguments alone, while the presenter holds the last state and labels between
 * refreshes. Its Refresh without arguments gathers the state, the block, the date, the program's
 * file time and the time zone and passes them to the other Refresh, which stores the results. The
 * settings files are compared only if ArmInifileCheck was called beforehand.
 */
#include "servicectl/HLServiceControlPresenter.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNumbers.h"
#include "servicectl/HLServiceControl.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace hl {

namespace {

// A count with thousands separators, and the time of its last event when there was one.
std::string CountWithTime(std::int32_t count, TDateTime last) {
    std::string text = FormatFloat("#,##0", count);
    // A last time of 0 means that there was no event, so a count of 0 then shows as a bare "0".
    if (last != 0) text += "  (" + DateToStr(last) + FormatDateTime(" hh:nn:ss", last) + ")";
    return text;
}

// days must not be 0; HLServiceStatusLabels passes at least 1. For example, 3001 bytes over 2 days
// give 1500 per day, as the fraction is cut off.
std::string BytesPerDay(std::int32_t bytes, double days) {
    const auto perDay = static_cast<std::int64_t>(static_cast<double>(bytes) / days);
    return FormatByteSize(bytes) + " (" + FormatByteSize(perDay) + "/Tag)";
}

std::string OptionsText(const THLWebserverInfo& info) {
    std::vector<std::string> parts;
    if (info.Options & kHLWebserverOptionCompression) parts.push_back("Komprimierung aktiv");
    if (info.Options & kHLWebserverOptionLogin) parts.push_back("Login aktiv");
    if (info.Options & kHLWebserverOptionLogging) parts.push_back("Logfile aktiv");
    // SSL is the one option that is also named when it is off.
    parts.push_back(info.Options & kHLWebserverOptionSSL ? "SSL aktiv" : "SSL NICHT aktiv");
    static const char* const encodings[] = {"Ohne", "Standard", "Webkompatibel"};
    const int encoding = info.WebserverEncoding;
    // An encoding outside 0 to 2 shows as "?" instead of reading past the table.
    parts.push_back(std::string("Kodierung: ") + (encoding >= 0 && encoding <= 2 ? encodings[encoding] : "?"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

THLServiceLabel Both(const std::string& text) {
    return {text, text};
}

} // namespace

// The pending states 2, 3, 5 and 6 enable no button, so nothing new is offered while a change is
// under way.
THLServiceControlButtons HLServiceControlButtons(int state) {
    THLServiceControlButtons b;
    const bool stopped = state == kHLServiceStopped, running = state == kHLServiceRunning,
               paused = state == kHLServicePaused;
    b.Start = stopped || paused;
    b.Stop = b.Restart = running || paused;
    b.Pause = running;
    b.Continue = paused;
    b.Install = state == kHLServiceNotFound || state == -1;
    b.Uninstall = stopped || paused;
    return b;
}

bool HLServiceShowsStatus(int state) {
    // Relies on the numbering of the states: 4 to 7 lie side by side, while start pending (2) and
    // stop pending (3) fall outside.
    return state >= kHLServiceRunning && state <= kHLServicePaused;
}

THLServiceStatusLabels HLServiceStatusLabels(int state, const THLWebserverInfo& info,
                                             const THLServiceLabelContext& context) {
    THLServiceStatusLabels l;
    l.Status = HLServiceStateText(state);
    l.StatusGreen = state == kHLServiceRunning;
    // Leaves the remaining labels at "-" and reads neither info nor context, which is why the
    // constructor may pass empty ones.
    if (!HLServiceShowsStatus(state)) return l;

    // Counts calendar days with both ends included: started yesterday at 23:00 and shown today at
    // 01:00 gives 2.
    const double days = std::floor(context.Today) - std::floor(info.DateTimeStarted) + 1;
    l.IP.Text = info.IP == "0.0.0.0" ? "Auto" : info.IP;
    if (!info.ExternalIP.empty()) l.IP.Text += " (Extern: " + info.ExternalIP + ")";
    l.Version = Both(Format("%s | Patchlevel %d | REST-API-Level %d | Erstellt: %s", info.Version,
                            info.PatchlevelApplication, info.REST_API_LEVEL, DateTimeToStr(context.ProgramFileTime)));
    l.Filename = Both(info.Exename);
    // Masking works on the unchanged text, where a value ends at ";" and not at a line break;
    // replacing the breaks first would change how far the stars reach. Text and hint both come
    // from this masked copy.
    const std::string masked = HidePasswordInConnectionString(info.Database);
    l.Database.Text = StringReplaceAll(StringReplaceAll(masked, "\r\n", ";"), "\n", ";");
    l.Database.Hint = masked;
    l.Inifile = Both(info.DatabaseInifile);
    l.Port.Text = std::to_string(info.Port);
    l.Commands.Text = CountWithTime(info.CommandCount, info.DateTimeLastCommand);
    l.Errors.Text = CountWithTime(info.ErrorCount, info.DateTimeLastError);
    l.ErrorsRed = info.ErrorCount >= 1;
    // a paused server has no start time
    if (info.DateTimeStarted != 0)
        l.Started.Text = DateTimeToStr(info.DateTimeStarted) + " (\"" + context.TimeZone + "\")";
    // Without a start time days would count from day 0, and with a start after today it would be 0
    // or less; both cases use 1.
    const double perDays = info.DateTimeStarted != 0 && days >= 1 ? days : 1;
    l.Received.Text = BytesPerDay(info.BytesReceived, perDays);
    l.Sent.Text = BytesPerDay(info.BytesSent, perDays);
    l.Options = Both(OptionsText(info));
    l.WarningSSL = !(info.Options & kHLWebserverOptionSSL) && state == kHLServiceRunning;
    return l;
}

// Hints, colour flags and the SSL warning are not part of the lines; a caller that wants them
// reads the labels itself.
std::vector<std::pair<std::string, std::string>> HLServiceStatusLines(const THLServiceStatusLabels& l) {
    return {{"Status:", l.Status},           {"IP:", l.IP.Text},
            {"Port:", l.Port.Text},          {"Gestartet:", l.Started.Text},
            {"Befehle:", l.Commands.Text},   {"Fehler:", l.Errors.Text},
            {"Empfangen:", l.Received.Text}, {"Gesendet:", l.Sent.Text},
            {"Inidatei:", l.Inifile.Text},   {"Verbindung:", l.Database.Text},
            {"Version:", l.Version.Text},    {"Programmdatei:", l.Filename.Text},
            {"Optionen:", l.Options.Text}};
}

std::string HLLocalTimeZoneText() {
    std::string name;
    // TZ goes before /etc/localtime. A leading ":" is dropped, so ":Europe/Berlin" gives
    // "Europe/Berlin".
    if (const char* tz = std::getenv("TZ"); tz && *tz) name = *tz == ':' ? tz + 1 : tz;
    if (name.empty()) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
        const std::size_t at = target.find("zoneinfo/");
        // The 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Berlin" gives
        // "Europe/Berlin". If /etc/localtime is no link, ec is set and the name stays empty.
        if (!ec && at != std::string::npos) name = target.substr(at + 9);
    }
    const std::string abbreviation = LocalZoneName(Now());
    // Avoids a doubled name such as "UTC UTC".
    if (name.empty() || name == abbreviation) return abbreviation;
    return name + " " + abbreviation;
}

THLServiceControlPresenter::THLServiceControlPresenter(std::string iniFile, std::string serviceProgram)
    : fIniFile(std::move(iniFile)), fServiceProgram(std::move(serviceProgram)) {
    // Until the first refresh the state is -1, which gives "SERVICE_NOT_FOUND" and "-" in the
    // other labels.
    fLabels = HLServiceStatusLabels(fState, {}, {});
}

void THLServiceControlPresenter::Refresh() {
    const int state = ServiceGetStatus(std::string(), kHLServiceName);
    THLWebserverInfo info;
    // The block is read in any state, but the labels use it only for states 4 to 7.
    ReadServiceStatusBlock(info);
    THLServiceLabelContext context;
    context.Today = Date();
    context.ProgramFileTime = FileExists(fServiceProgram) ? FileDateTime(fServiceProgram) : 0;
    context.TimeZone = HLLocalTimeZoneText();
    Refresh(state, info, context);
}

void THLServiceControlPresenter::Refresh(int state, const THLWebserverInfo& info,
                                         const THLServiceLabelContext& context) {
    fState = state;
    fLabels = HLServiceStatusLabels(state, info, context);
    // A warning lasts for one refresh, so the caller has to fetch it before the next.
    fInifileWarning.clear();
    // The check stays armed until a block that names a different file is shown, so a service that
    // is still starting is compared on a later refresh.
    if (HLServiceShowsStatus(state) && fCheckInifile && !info.DatabaseInifile.empty() &&
        !AnsiSameText(info.DatabaseInifile, fIniFile)) {
        // Disarmed here, or each following refresh would raise the same warning again.
        fCheckInifile = false;
        fInifileWarning = Format("Die Konfigurationsdatei des HLZodaZuravi-Dienst\r\r%s\r\rliegt nicht am selben Ort "
                                 "wie die Konfigurationsdatei der HLZodaZuravi-Dienst-Steuerung\r\r%s.\r\rDie "
                                 "Änderungen können deshalb nicht eingelesen werden.",
                                 info.DatabaseInifile, fIniFile);
    }
}

} // namespace hl
