#include "core/qdFuncsShell.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "platform/HLProcess.h"
#include "platform/HLShellOpen.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLinkTextLimit = 260;

bool HoldsScheme(const std::string& text) {
    return ContainsText(text, "https:") || ContainsText(text, "http:") || ContainsText(text, "mailto:");
}

std::string Limited(std::string text) {
    if (text.size() > kLinkTextLimit) text.resize(kLinkTextLimit);
    return text;
}

// Splits the Exec line of a launcher at blanks outside double quotes; quotes are removed.
std::vector<std::string> SplitExec(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == '\\' && quoted && i + 1 < line.size()) {
            field += line[++i];
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any || !field.empty()) fields.push_back(field);
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any || !field.empty()) fields.push_back(field);
    return fields;
}

} // namespace

bool ShellOpen(const std::string& fileOrAddress) {
    if (HoldsScheme(fileOrAddress)) return HLShell().Open(fileOrAddress);
    struct stat info {};
    if (!fileOrAddress.empty() && ::stat(fileOrAddress.c_str(), &info) == 0) {
        std::error_code ec;
        const std::string path = fs::absolute(fileOrAddress, ec).string();
        if (!ec) return HLShell().Open(path);
    }
    HLShowErrorMessage(Format("Datei nicht gefunden \"%s\"", fileOrAddress));
    return false;
}

bool OpenURL(const std::string& address) {
    if (!HoldsScheme(address)) {
        HLShowErrorMessage(Format("Kein gültiges URL-Format \"%s\"", address));
        return false;
    }
    if (HLShell().Open(address)) return true;
    HLShowErrorMessage(Format("Fehler beim Öffnen von \"%s\"", address));
    return false;
}

bool OpenPDF(const std::string& file) {
    if (HLShell().HasDefaultApplication("application/pdf")) return ShellOpen(file);
    HLShowErrorMessage("Sie müssen erst den Acrobat Reader oder ein anderes PDF-Anzeigeprogramm installieren "
                       "um eine PDF-Datei öffnen zu können.",
                       "Kein PDF-Reader installiert");
    return false;
}

int RunAndWait(const std::vector<std::string>& argv, int milliseconds) {
    const THLProcessResult run = HLRunProcess(argv, milliseconds, THLProcessOutput::Inherit);
    if (!run.Started) return -1;
    if (!run.Finished) return HLStillActive;
    return run.ExitCode;
}

TShellLinkInfo ResolveShellLink(const std::string& linkFile) {
    TShellLinkInfo info;
    struct stat st {};
    if (linkFile.empty() || ::lstat(linkFile.c_str(), &st) != 0) return info;
    if (S_ISLNK(st.st_mode)) {
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(linkFile.c_str(), target.data(), target.size());
        if (n > 0) info.PathName = Limited(target.substr(0, static_cast<std::size_t>(n)));
        return info;
    }
    if (!S_ISREG(st.st_mode) || !EndsText(".desktop", linkFile)) return info;
    std::ifstream in(linkFile);
    std::string line;
    bool entry = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            entry = line == "[Desktop Entry]";
            continue;
        }
        if (!entry) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "Exec") {
            std::vector<std::string> fields = SplitExec(value);
            if (!fields.empty()) {
                info.PathName = Limited(fields[0]);
                std::string arguments;
                for (std::size_t i = 1; i < fields.size(); ++i) arguments += (i > 1 ? " " : "") + fields[i];
                info.Arguments = Limited(arguments);
            }
        } else if (key == "URL" && info.PathName.empty()) {
            info.PathName = Limited(value);
        } else if (key == "Path") {
            info.WorkingDirectory = Limited(value);
        } else if (key == "Comment") {
            info.Description = Limited(value);
        } else if (key == "Icon") {
            info.IconLocation = Limited(value);
        }
    }
    return info;
}

} // namespace hl
