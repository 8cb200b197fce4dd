// The debug log: stamped and indented lines, written through WriteLogLine.
#include "core/HLFuncsLog.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsLog.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace hl {

std::atomic<bool> HLDebugLogEnabled{false};
std::atomic<int> HLLogIndent{0};

namespace {

// The login name of the process's user; $USER when the user database does not know it.
std::string LoginName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER")) return user;
    return std::string();
}

} // namespace

void HLWriteLogLine(const std::string& text, int mode) {
    // The indentation never goes below 0, even after a stray decrement by a caller.
    int current = HLLogIndent.load();
    while (current < 0 && !HLLogIndent.compare_exchange_weak(current, 0)) {
    }
    if (mode == HLLogModeBlockEnd) {
        int indent = HLLogIndent.load();
        while (!HLLogIndent.compare_exchange_weak(indent, indent > 3 ? indent - 3 : 0)) {
        }
    }
    const TFormatSettings& fs = FormatSettings();
    const std::string date = DateToStr(Date(), fs);
    const std::string time = FormatDateTime("hh:nn:ss", Time(), fs);
    const int indent = std::max(HLLogIndent.load(), 0);
    WriteLogLine(date + ' ' + time + ' ' + LoginName() + ": " + std::string(static_cast<std::size_t>(indent), ' ') +
                 text);
    if (mode == HLLogModeBlockStart) HLLogIndent += 3;
}

void HLLog(const std::string& text, int mode) {
    if (HLDebugLogEnabled) HLWriteLogLine(text, mode);
}

void ShowSplashStatus(const std::string& text) {
    DebugOutput(text);
}

} // namespace hl
