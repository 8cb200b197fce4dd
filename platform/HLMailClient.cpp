/*
 * Turns a message into a command line for xdg-email and runs it, and asks xdg-mime which program
 * handles mail links. Building the arguments is separate from running them: an empty list means
 * the message was refused, and nothing is started.
 */
#include "platform/HLMailClient.h"

#include "platform/HLProcess.h"

namespace hl {

namespace {

constexpr const char* kMailProgram = "xdg-email";
constexpr int kMailProgramTimeoutMs = 30000;

// Empty text passes, so a message without a recipient is still accepted.
bool SafeArgument(const std::string& value) {
    if (!value.empty() && value.front() == '-') return false;
    return value.find_first_of("\r\n") == std::string::npos;
}

} // namespace

std::vector<std::string> HLDesktopMailArguments(const THLMailMessage& message) {
    if (!SafeArgument(message.Recipient)) return {};
    std::vector<std::string> argv{kMailProgram, "--utf8"};
    if (!message.Subject.empty()) {
        argv.push_back("--subject");
        argv.push_back(message.Subject);
    }
    if (!message.Body.empty()) {
        argv.push_back("--body");
        argv.push_back(message.Body);
    }
    for (const std::string& file : message.Attachments) {
        if (file.empty()) continue;
        // One unsuitable attachment refuses the whole message instead of being left out unnoticed;
        // empty names are merely skipped.
        if (!SafeArgument(file)) return {};
        argv.push_back("--attach");
        argv.push_back(file);
    }
    if (!message.Recipient.empty()) argv.push_back(message.Recipient);
    return argv;
}

bool HLDesktopMailSend(const THLMailMessage& message) {
    const std::vector<std::string> argv = HLDesktopMailArguments(message);
    if (argv.empty()) return false;
    const THLProcessResult result = HLRunProcess(argv, kMailProgramTimeoutMs, THLProcessOutput::Discard);
    return result.Started && result.Finished && result.ExitCode == 0;
}

std::string HLDesktopMailClientName() {
    const THLProcessResult r = HLRunProcess({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, 5000);
    // A failed query counts as an empty answer, which leads to the fallback name below.
    std::string name = r.Finished && r.ExitCode == 0 ? r.Output : "";
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
    const std::string suffix = ".desktop";
    // "org.example.Mail.desktop" becomes "org.example.Mail". The name must be longer than the
    // suffix, so cutting never leaves it empty.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name.empty() ? kMailProgram : name;
}

} // namespace hl
