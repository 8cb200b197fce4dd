#include "platform/HLMailClient.h"

#include "platform/HLProcess.h"

namespace hl {

namespace {

constexpr const char* kMailProgram = "xdg-email";
constexpr int kMailProgramTimeoutMs = 30000;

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

} // namespace hl
