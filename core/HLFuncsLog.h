#pragma once
// The debug log: stamped, indented lines in the program's log file.
// A line holds the date (short date format), the time "hh:mm:ss", the user's login name, ": ", the
// indentation and the text. Callers mark blocks: a line ending "START" is written with mode 1, the matching
// line ending "END" with mode 2, so that the lines between are indented by 3 more blanks.
#include <atomic>
#include <string>

namespace hl {

// Off at start; while off, HLLog writes nothing (HLWriteLogLine always writes).
extern std::atomic<bool> HLDebugLogEnabled;
// Blanks put in front of each text; changed in steps of 3, never below 0. Meaningful for the main thread's
// nested blocks only.
extern std::atomic<int> HLLogIndent;

// Modes of a log line.
constexpr int HLLogModePlain = 0;
constexpr int HLLogModeBlockStart = 1; // the lines after it are indented by 3 more
constexpr int HLLogModeBlockEnd = 2;   // takes the 3 back before the line is written

// Writes one line to the debug log, whether logging is on or not.
void HLWriteLogLine(const std::string& text, int mode = HLLogModePlain);
// HLWriteLogLine while HLDebugLogEnabled is on; otherwise nothing.
void HLLog(const std::string& text, int mode = HLLogModePlain);

// The start-up progress of the database code ("Verbinde mit Datenbank ...", "Datenbankstruktur aktualisieren
// ..."): one line of the program's file name without folder, ": " and the text on the debug channel
// (DebugOutput). The desktop programs show no start-up window.
void ShowSplashStatus(const std::string& text);

} // namespace hl
