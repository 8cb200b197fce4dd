#include "core/qdFuncsSystem.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLDialogsExt.h"
#include "platform/HLFileContent.h"
#include "platform/HLFolders.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <pwd.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unistd.h>

namespace hl {

namespace {

constexpr std::size_t kSwitchValueLimit = 255;

bool IsSwitchChar(char c) {
    return c == '-' || c == '/' || c == '\\';
}

std::string WithoutEnclosingQuotes(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

std::string ReadLinkText(const std::string& link) {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n <= 0) return {};
    return buffer.substr(0, static_cast<std::size_t>(n));
}

std::string ReadSmallFile(const std::string& path) {
    std::string content;
    HLReadFileContent(path, content);
    return content;
}

bool InAdminGroup() {
    for (const char* name : {"sudo", "wheel", "admin"}) {
        std::vector<char> buffer(16384);
        group entry{};
        group* found = nullptr;
        if (::getgrnam_r(name, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) continue;
        if (::getegid() == found->gr_gid) return true;
        int count = ::getgroups(0, nullptr);
        if (count > 0) {
            std::vector<gid_t> groups(static_cast<std::size_t>(count));
            count = ::getgroups(count, groups.data());
            for (int i = 0; i < count; ++i)
                if (groups[static_cast<std::size_t>(i)] == found->gr_gid) return true;
        }
    }
    return false;
}

// Splits a command line at blanks outside double quotes; the quotes stay in the field.
std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

} // namespace

// --- user, machine and session -------------------------------------------------------------------------

std::string GetWindowsUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    const int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    if (rc != 0 || !found || !found->pw_name)
        throw Exception(rc != 0 ? std::strerror(rc) : "Der Benutzername kann nicht ermittelt werden.");
    return found->pw_name;
}

std::string GetComputer() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        HLShowErrorMessage("Error in function \"GetComputer\": Can not get Local Name !");
        return {};
    }
    return name;
}

std::string GetJoinedDomainName() {
    char name[256] = {};
    if (::getdomainname(name, sizeof name - 1) != 0) return {};
    const std::string domain = name;
    if (domain == "(none)") return {};
    return domain;
}

std::string GetRegisteredOwner() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return {};
    std::string gecos = found->pw_gecos;
    return Trim(gecos.substr(0, gecos.find(',')));
}

bool IsUserAdmin() {
    return ::geteuid() == 0;
}

int GetAdminElevationState() {
    if (::geteuid() == 0) return 2;
    return InAdminGroup() ? 1 : 0;
}

bool IsRemoteSession() {
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

namespace {

// The locale of the system language (LC_ALL, LC_MESSAGES, LANG); none when no language is set.
std::optional<icu::Locale> SystemLanguageLocale() {
    std::string tag;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            tag = value;
            break;
        }
    }
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return std::nullopt;
    icu::Locale locale(tag.c_str());
    if (locale.isBogus() || std::strlen(locale.getLanguage()) == 0) return std::nullopt;
    return locale;
}

} // namespace

std::string GetSystemLanguageName() {
    const std::optional<icu::Locale> locale = SystemLanguageLocale();
    if (!locale) return {};
    icu::UnicodeString display;
    locale->getDisplayName(*locale, display);
    std::string result;
    display.toUTF8String(result);
    if (result.size() > 255) result.resize(255);
    return result;
}

int GetSystemLanguageId() {
    const std::optional<icu::Locale> locale = SystemLanguageLocale();
    return locale ? static_cast<int>(locale->getLCID()) : 0;
}

std::string GetLocalIPAddress(bool all) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::vector<std::string> addresses;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    ::freeifaddrs(list);
    if (addresses.empty()) addresses.emplace_back("127.0.0.1");
    if (!all) return addresses.front();
    std::string result;
    for (std::size_t i = 0; i < addresses.size(); ++i) result += (i ? "\r\n" : "") + addresses[i];
    return result;
}

// --- processes -----------------------------------------------------------------------------------------

bool GetProcessList(std::vector<TProcessListEntry>& list, bool fullPath) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || !end || *end != '\0') continue;
        const std::string base = std::string("/proc/") + entry->d_name;
        std::string name = ReadLinkText(base + "/exe");
        const std::string deleted = " (deleted)";
        if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
            name.resize(name.size() - deleted.size());
        if (name.empty()) {
            // Processes of other users (without rights) and kernel threads: the name the kernel keeps.
            name = Trim(ReadSmallFile(base + "/comm"));
        } else if (!fullPath) {
            name = ExtractFileName(name);
        }
        if (!name.empty()) list.push_back({name, static_cast<int>(pid)});
    }
    ::closedir(proc);
    return true;
}

std::string GetProcessImagePath(int processId) {
    const std::string link = "/proc/" + std::to_string(processId) + "/exe";
    std::string buffer(4096, '\0');
    const ssize_t n = processId > 0 ? ::readlink(link.c_str(), buffer.data(), buffer.size()) : -1;
    if (n <= 0) throw Exception(std::strerror(processId > 0 ? errno : ESRCH));
    return buffer.substr(0, static_cast<std::size_t>(n));
}

// --- environment and command line ----------------------------------------------------------------------

std::string GetEnvironmentVariableText(const std::string& name) {
    if (name.empty()) return {};
    if (const char* value = std::getenv(name.c_str())) return value;
    if (SameText(name, "HOMEDRIVE")) return {};
    if (SameText(name, "HOMEPATH")) return HLFolders().Home();
    return {};
}

std::vector<std::string> GetProgramParameters() {
    const std::string text = ReadSmallFile("/proc/self/cmdline");
    std::vector<std::string> parameters;
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        if (!first) parameters.push_back(text.substr(start, end - start));
        first = false;
        start = end + 1;
    }
    return parameters;
}

std::string GetCommandLineSwitchOf(const std::string& name, const std::vector<std::string>& parameters) {
    if (name.empty()) return {};
    for (const std::string& raw : parameters) {
        const std::string parameter = WithoutEnclosingQuotes(raw);
        if (parameter.size() < 1 + name.size() || !IsSwitchChar(parameter[0])) continue;
        if (!SameText(std::string_view(parameter).substr(1, name.size()), name)) continue;
        if (parameter.size() == 1 + name.size()) return "TRUE";
        const char next = parameter[1 + name.size()];
        if (next == '=' || next == ':')
            return WithoutEnclosingQuotes(parameter.substr(2 + name.size(), kSwitchValueLimit));
        return {};
    }
    return {};
}

std::string GetCommandLineSwitch(const std::string& name) {
    return GetCommandLineSwitchOf(name, GetProgramParameters());
}

bool HasProgramSwitch(const std::string& name) {
    return !GetCommandLineSwitch(name).empty();
}

std::string GetCommandLineSwitchFromText(const std::string& name, const std::string& commandLine) {
    if (name.empty()) return {};
    std::string rest = commandLine;
    const std::string program = GetProgramFileName();
    if (!program.empty()) {
        const std::string quoted = "\"" + program + "\"";
        if (StartsText(quoted, rest)) {
            rest = rest.substr(quoted.size());
        } else if (StartsText(program, rest)) {
            rest = rest.substr(program.size());
        }
    }
    for (const std::string& raw : SplitCommandLine(rest)) {
        const std::string field = WithoutEnclosingQuotes(raw);
        if (field.empty() || !IsSwitchChar(field[0])) continue;
        const std::string body = field.substr(1);
        std::string key = body, value;
        const std::size_t eq = body.find('=');
        if (eq != std::string::npos) {
            key = body.substr(0, eq);
            value = body.substr(eq + 1);
        }
        if (value.empty()) {
            const std::size_t colon = body.find(':');
            if (colon != std::string::npos && (eq == std::string::npos || colon < eq)) {
                key = body.substr(0, colon);
                value = body.substr(colon + 1);
            }
        }
        if (SameText(key, name)) {
            value = WithoutEnclosingQuotes(value);
            return value.empty() ? "TRUE" : value;
        }
    }
    return {};
}

bool HasCommandLineSwitch(const std::string& name, const std::string& commandLine) {
    return !GetCommandLineSwitchFromText(name, commandLine).empty();
}

} // namespace hl
