#pragma once
// The program's log file: where it lies and how one line is appended to it.
// The file is UTF-8 text with CR LF line ends, opened for appending and closed again for every line. A file that
// reaches its size cap is rotated: it becomes "<name>.1" (an older "<name>.1" becomes "<name>.2", and so on up to
// the files kept; the oldest is dropped) and the line begins a new file.
#include <cstdint>
#include <functional>
#include <string>

namespace hl {

// A date part put after the base name of a log file, with one blank between.
enum class LogDatePart {
    None,  // no date part (the debug log)
    Day,   // "yyyy-mm-dd"
    Month, // "yyyy-mm"
    Year,  // "yyyy"
};

// Reads a text value of the per-user settings (section, value name, default). The log asks it for
// section "Configuration", value "Logfilepath", with the program's folder as default. Until a reader is
// installed the default is used.
using TLogUserSettingReader =
    std::function<std::string(const std::string& section, const std::string& name, const std::string& fallback)>;
// Installs the reader; an empty function returns to the default. Start-up only, before other threads log.
void SetLogUserSettingReader(TLogUserSettingReader reader);

// The path of the log file: the folder of "Logfilepath" (else the program's folder; the user's local
// application-data folder when that cannot be written), created when missing, then the program's file name
// without extension, the date part and ".log".
std::string GetLogFileName(LogDatePart datePart = LogDatePart::None);

// The size cap of a log file and the number of rotated files kept beside it; 0 bytes: no cap.
inline constexpr std::uint64_t kLogFileDefaultMaxBytes = 10u * 1024u * 1024u;
inline constexpr int kLogFileDefaultKept = 3;
void SetLogFileLimit(std::uint64_t maxBytes, int keptFiles = kLogFileDefaultKept);
std::uint64_t LogFileMaxBytes();

// Appends the text as one line to the log file. Never raises: the result is the error number of the last file
// operation, 0 on success. Concurrent writers are serialised. The line does not go to the system log: the file
// holds the debug log, and a busy server with logging on would flood the journal.
int WriteLogLine(const std::string& text, LogDatePart datePart = LogDatePart::None);

// Passes the program's file name, ": " and the text to the system's debug channel (syslog, priority debug);
// nothing while the debug channel is off.
void DebugOutput(const std::string& text);

// Switches the debug channel off (a program running as a service) or on again (the default).
void SetDebugOutputOff(bool off);
// Where DebugOutput sends its line (the syslog call by default); an empty function returns to the default.
// For tests.
using TDebugOutputSink = std::function<void(const std::string& line)>;
void SetDebugOutputSink(TDebugOutputSink sink);

} // namespace hl
