/*
 * Turns the server's status record and a few plain inputs into the finished texts, flags and file
 * names that the window shows, without touching a widget. HLBuildMainStatusView is the centre: it
 * fills one view from the record, using the smaller text functions for options, counters and
 * traffic. The current time comes in as a parameter wherever it is needed, so the caller decides
 * which moment a text or log stamp refers to. Only THLServerLog keeps state between calls, namely
 * its list of lines; the other functions work from their arguments.
 */
#include "desktop/horasync/FormMainHorasyncRules.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "exchange/HLUpdate.h"
#include "model/HLObjectMapping.h"

#include <cmath>

namespace hl {

std::string HLHorasyncTitle(bool is32Bit) {
    return is32Bit ? std::string(kHLHorasyncTitle) : std::string(kHLHorasyncTitle) + " " + "(64bit)";
}

namespace {

std::string ShortDateLongTime(TDateTime value) {
    return DateToStr(value) + " " + TimeToStr(value);
}

// Text and Hint start out equal. Code that changes Text afterwards leaves the hint as it was,
// which the Database and Sent labels rely on or show.
THLStatusLabel Label(const std::string& text, bool red = false) {
    THLStatusLabel label;
    label.Text = text;
    label.Hint = text;
    label.Red = red;
    return label;
}

} // namespace

std::string HLServerOptionsText(const THLWebserverInfo& info) {
    std::vector<std::string> options;
    if (info.Options & kHLWebserverOptionCompression) options.push_back("Komprimierung aktiv");
    if (info.Options & kHLWebserverOptionLogin) options.push_back("Login aktiv");
    if (info.Options & kHLWebserverOptionLogging) options.push_back("Logfile aktiv");
    if (info.Options & kHLWebserverOptionSSL) options.push_back("SSL aktiv");
    static const char* const encodings[] = {"Ohne", "Standard", "Webkompatibel"};
    // A value outside 0 to 2 falls back to 1, so 7 reads "Standard" and the index stays inside the
    // array.
    const int encoding = info.WebserverEncoding >= 0 && info.WebserverEncoding <= 2 ? info.WebserverEncoding : 1;
    options.push_back(std::string("Kodierung") + ": " + encodings[encoding]);
    std::string text;
    for (const std::string& option : options) text += (text.empty() ? "" : ", ") + option;
    return text;
}

std::string HLBytesPerDayText(std::int64_t bytes, TDateTime started, TDateTime now) {
    // Dropping the time of day makes this count calendar days, not 24-hour spans: a start at 23:50
    // and a refresh at 00:10 the next day give 2, so 3000 bytes become 1500 per day. On the start
    // day itself it is 1.
    const std::int64_t days =
        static_cast<std::int64_t>(std::floor(now)) - static_cast<std::int64_t>(std::floor(started)) + 1;
    // The count can reach 0 or less when the clock is set back before the start day; the total
    // then stands in for the average and no division by zero occurs.
    const std::int64_t perDay = days > 0 ? bytes / days : bytes;
    return Format("%s (%s/", FormatByteSize(bytes), FormatByteSize(perDay)) + "Tag" + ")";
}

std::string HLCountWithLastText(std::int64_t count, TDateTime last) {
    std::string text = FloatToStrF(static_cast<double>(count), 0, true);
    if (last != 0) text += "  (" + DateToStr(last) + " " + FormatDateTime("hh:nn:ss", last) + ")";
    return text;
}

THLMainStatusView HLBuildMainStatusView(const THLWebserverInfo& info, const THLMainStatusInputs& inputs) {
    THLMainStatusView view;
    view.Status = Label(inputs.Active ? "Aktiv" : "Inaktiv", !inputs.Active);
    view.IP = Label(inputs.IPText);
    view.Version =
        Label(Format("%s | Patchlevel %d | REST-API-Level %d | Erstellt: %s", info.Version,
                     static_cast<std::int64_t>(info.PatchlevelApplication),
                     static_cast<std::int64_t>(info.REST_API_LEVEL), ShortDateLongTime(inputs.ProgramFileDate)));
    view.Filename = Label(info.Exename);
    view.Port = Label(std::to_string(info.Port));
    view.Inifile = Label(info.DatabaseInifile);
    view.Database.Hint = info.Database;
    // "\r\n" has to be replaced before "\n", otherwise a stray "\r" would stay in front of each
    // semicolon. The hint keeps the original line breaks.
    view.Database.Text = StringReplaceAll(StringReplaceAll(info.Database, "\r\n", ";"), "\n", ";");
    if (view.Database.Text.empty()) {
        view.Database.Text = std::string("< ") + "Keine Verbindung" + " >";
        view.Database.Red = true;
    }
    view.Options = Label(HLServerOptionsText(info));
    view.WarningSSLVisible = inputs.Active && !info.WebserverUseSSL;
    // While the server is inactive these five labels keep their default "-" and an empty hint, so
    // no old counters are displayed.
    if (inputs.Active) {
        view.Commands = Label(HLCountWithLastText(info.CommandCount, info.DateTimeLastCommand));
        view.Errors = Label(HLCountWithLastText(info.ErrorCount, info.DateTimeLastError), info.ErrorCount >= 1);
        view.Started = Label(ShortDateLongTime(info.DateTimeStarted) + " (\"" + inputs.ZoneText + "\")");
        view.Received = Label(HLBytesPerDayText(info.BytesReceived, info.DateTimeStarted, inputs.Now));
        view.Sent = Label(HLBytesPerDayText(info.BytesSent, info.DateTimeStarted, inputs.Now));
        // Appended after Label has run, so the suffix appears in the text but not in the hint.
        if (info.Options & kHLWebserverOptionCompression) view.Sent.Text += std::string(" [") + "Komprimiert" + "]";
    }
    return view;
}

std::string HLLogStamp(TDateTime now) {
    return DateToStr(now) + " " + FormatDateTime("hh:nn:ss", now);
}

bool THLServerLog::AddLine(const std::string& text, TDateTime now) {
    bool cleared = false;
    // The size is tested before adding, so the log can reach 5001 lines; the next call empties it
    // and leaves three: the notice, the blank line and the new entry. A true result tells a caller
    // that mirrors the lines to rebuild its copy rather than append.
    if (fLines.size() > kHLServerLogMaxLines) {
        fLines.clear();
        fLines.push_back(
            HLLogStamp(now) + ": " +
            Format("Log cleared every %d lines to prevent overflow", static_cast<std::int64_t>(kHLServerLogMaxLines)));
        fLines.emplace_back();
        cleared = true;
    }
    fLines.push_back(HLLogStamp(now) + ": " + text);
    return cleared;
}

// No limit is checked here. The entry still counts towards the limit that the next AddLine tests,
// as one line even if it contains line breaks.
void THLServerLog::AddText(const std::string& text) {
    fLines.push_back(text);
}

std::string THLServerLog::Text() const {
    std::string text;
    for (std::size_t i = 0; i < fLines.size(); ++i) {
        if (i) text += '\n';
        text += fLines[i];
    }
    return text;
}

std::size_t HLFindInLog(const std::string& text, const std::string& search, std::size_t from) {
    // An empty search would match at once at any valid offset, so it is reported as not found.
    if (search.empty() || from > text.size()) return std::string::npos;
    // The result counts from the start of the text, not from the offset: "ERROR" in "Error error"
    // from 1 gives 6.
    return AnsiLowerCase(text).find(AnsiLowerCase(search), from);
}

std::string HLFindNotFoundText(const std::string& search) {
    return Format("Der Suchtext \"%s\" konnte nicht gefunden werden.", search);
}

std::string THLEncodingShortcut::Apply(const std::string& text, int encoding) const {
    return Decode ? DecodeRESTParameters(text, encoding) : EncodeRESTParameters(text, encoding);
}

THLMainButtons HLMainButtons(bool serverExists, bool active, int databaseType, bool loggingChecked) {
    THLMainButtons buttons;
    // Start and Stop are never enabled together; with no server and nothing active, neither is.
    buttons.StartEnabled = serverExists && !active;
    buttons.StopEnabled = active;
    buttons.BackupVisible = active && databaseType == 0;
    buttons.LogVisible = loggingChecked;
    return buttons;
}

std::string HLProposedLogFileName(const std::string& documentsFolder, const std::string& programFile, TDateTime now) {
    // Trailing slashes and blanks are cut so that exactly one "/" joins folder and name:
    // "/home/u/Docs/ " becomes "/home/u/Docs".
    std::string folder = documentsFolder;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == ' ')) folder.pop_back();
    const std::string name = ChangeFileExt(ExtractFileName(programFile), "");
    // hours and minutes joined by "-" rather than ":", which file dialogs of other systems refuse
    return folder + "/" + name + "_" + FormatDateTime("yyyymmdd", now) + "-" + FormatDateTime("hhnn", now) + ".log";
}

std::string HLUpdateHintText(const THLUpdateResult& result) {
    // A failure is tested first and hides the other fields, even if UpdateAvailable is set as
    // well.
    if (result.Failed)
        return std::string("Es ist ein Fehler bei der Updateprüfung aufgetreten:") + "\n" + result.ErrorText;
    if (result.UpdateAvailable)
        return "Es ist eine neuere Programmversion verfügbar. " +
               HLUpdateVersionLine(result.Version, result.Patchlevel, result.Date);
    return "Sie sind auf dem aktuellen Stand.";
}

} // namespace hl
