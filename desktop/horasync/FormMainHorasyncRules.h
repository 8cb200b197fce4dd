#pragma once
// The rules of the desktop server's main status window without widgets: the texts of the status labels from the
// server's status record (the same record the service publishes in its status block), the server log with its
// clearing at 5000 lines, the search in the log, the two encoding shortcuts and which buttons are usable.
#include "core/HLDateTime.h"
#include "service/HLServiceStatusBlock.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hl {

// The window's title and the tray icon's hint.
inline constexpr char kHLHorasyncTitle[] = "HLZodaZuravi Desktop";
inline constexpr char kHLHorasyncTrayHint[] = "Horalog Zodazuravi";
// The log is cleared when a line arrives while it holds more lines than this.
inline constexpr std::size_t kHLServerLogMaxLines = 5000;

// The title of the application: " (64bit)" appended for a build that is no 32-bit x86 program.
std::string HLHorasyncTitle(bool is32Bit);

// One label of the status panels.
struct THLStatusLabel {
    std::string Text = "-";
    std::string Hint;
    bool Red = false;
};

// What the status panels show.
struct THLMainStatusView {
    THLStatusLabel Status, IP, Port, Version, Filename, Inifile, Database, Options;
    THLStatusLabel Started, Commands, Errors, Received, Sent;
    bool WarningSSLVisible = false;
};

// The inputs of a refresh besides the status record.
struct THLMainStatusInputs {
    bool Active = false;
    std::string IPText;            // the server's address text for display
    TDateTime Now = 0;             // local
    TDateTime ProgramFileDate = 0; // last write of the program file
    std::string ZoneText;          // local zone name and abbreviation
};

// The status panels' texts of a refresh.
THLMainStatusView HLBuildMainStatusView(const THLWebserverInfo& info, const THLMainStatusInputs& inputs);

// The options text: "Login aktiv", "Logfile aktiv", "SSL aktiv", then always "Kodierung: ...".
std::string HLServerOptionsText(const THLWebserverInfo& info);
// "%s (%s/Tag)" of the bytes and the bytes per day counted from the start day (both days included).
std::string HLBytesPerDayText(std::int64_t bytes, TDateTime started, TDateTime now);
// A count with thousands separators, followed by "  (date hh:nn:ss)" when last is not 0.
std::string HLCountWithLastText(std::int64_t count, TDateTime last);

// The server log of the window: one text line per entry.
class THLServerLog {
public:
    // Adds "date hh:mm:ss: text"; when the log held more than kHLServerLogMaxLines lines it is emptied first and
    // starts with the line that says so and an empty line. True when it was emptied.
    bool AddLine(const std::string& text, TDateTime now);
    // Adds a text unchanged (the server's status texts).
    void AddText(const std::string& text);
    void Clear() { fLines.clear(); }
    const std::vector<std::string>& Lines() const { return fLines; }
    // The lines joined by "\n".
    std::string Text() const;

private:
    std::vector<std::string> fLines;
};

// The stamp in front of a log line: the date, a blank, "hh:mm:ss".
std::string HLLogStamp(TDateTime now);

// Searches the text for search without regard to letter case, from the byte offset from on; npos when missing.
std::size_t HLFindInLog(const std::string& text, const std::string& search, std::size_t from);
// "Der Suchtext "%s" konnte nicht gefunden werden."
std::string HLFindNotFoundText(const std::string& search);

// The encoding shortcuts: Ctrl+D decodes, Ctrl+E encodes by the REST parameter encoding.
struct THLEncodingShortcut {
    bool Decode = false;
    std::string Caption() const { return Decode ? "Decode Base64-String" : "Encode Base64-String"; }
    std::string ResultCaption() const { return Decode ? "Decoded String" : "Encoded String"; }
    std::string Apply(const std::string& text, int encoding) const;
    // The message shown: the result caption, two carriage returns, the result.
    std::string Message(const std::string& result) const { return ResultCaption() + "\r\r" + result; }
};

// Which buttons can be used.
struct THLMainButtons {
    bool StartEnabled = false;
    bool StopEnabled = false;
    bool BackupVisible = false;
    bool LogVisible = false;
};
THLMainButtons HLMainButtons(bool serverExists, bool active, int databaseType, bool loggingChecked);

// The file name proposed for saving the log: documents folder + program name + "_yyyymmdd-hhnn.log".
std::string HLProposedLogFileName(const std::string& documentsFolder, const std::string& programFile, TDateTime now);

// The update hint of the window ("Es ist eine neuere Programmversion verfügbar. v%s (PL%d) vom %s" and the rest).
struct THLUpdateResult {
    bool Failed = false;
    std::string ErrorText;
    bool UpdateAvailable = false;
    std::string Version;
    int Patchlevel = 0;
    TDateTime Date = 0;
    std::string InfoLink;
    std::string ReleaseNotesLink;
    bool RequirementsMet = true;
    int InstalledPatchlevel = 0; // the database's, when the check read it; else 0
};
std::string HLUpdateHintText(const THLUpdateResult& result);

} // namespace hl
