/*
 * Works out the user's folders from environment variables, the password database and the desktop's
 * user-dirs.dirs file. THLXdgFolders caches nothing: each query reads its sources again. Documents
 * and desktop depend on the configuration folder, which itself falls back to a path below the home
 * folder. A process-wide pointer selects an installed set of folders, or a default one made on
 * first use.
 */
#include "platform/HLFolders.h"

#include <atomic>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace hl {

namespace {

// Keeps a lone "/" as the root folder; "/home/a//" becomes "/home/a".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The value of a line KEY="..." of user-dirs.dirs: "$HOME/..." or an absolute path; other forms are ignored.
std::optional<std::string> ReadUserDirsValue(const std::string& file, const std::string& key, const std::string& home) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    std::optional<std::string> found;
    // Reads to the end of the file, so the last valid line for the key wins.
    while (std::getline(in, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // Comparing with the "=" included keeps a longer key with the same beginning from
        // matching.
        if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
        std::string value = line.substr(start + key.size() + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // With the home "/home/a", "$HOME/Docs" becomes "/home/a/Docs". The sixth character must
        // be a slash, so "$HOMEX/Docs" is ignored.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    if (found) return WithoutTrailingSlash(*found);
    return std::nullopt;
}

const IHLFolders& DefaultFolders() {
    // Must be declared before the folders, which keep a reference to it: statics are destroyed in
    // reverse order, so it outlives them.
    static const THLProcessEnvironment environment;
    static const THLXdgFolders folders(environment);
    return folders;
}

std::atomic<const IHLFolders*> currentFolders{nullptr};

} // namespace

THLXdgFolders::THLXdgFolders(const IHLEnvironment& environment) : fEnv(environment) {}

std::string THLXdgFolders::Home() const {
    // An empty HOME counts as unset; the password entry of the effective user is then asked.
    if (auto home = fEnv.Get("HOME"); home && !home->empty()) return WithoutTrailingSlash(*home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return WithoutTrailingSlash(found->pw_dir);
    return {};
}

std::string THLXdgFolders::BaseDir(const std::string& variable, const std::string& fallbackBelowHome) const {
    // Relative values are invalid by the base-directory rules and are ignored.
    if (auto value = fEnv.Get(variable); value && !value->empty() && (*value)[0] == '/')
        return WithoutTrailingSlash(*value);
    std::string home = Home();
    if (home.empty()) return {};
    return home + "/" + fallbackBelowHome;
}

std::string THLXdgFolders::UserDir(const std::string& key, const std::string& fallbackName) const {
    std::string home = Home();
    std::string config = BaseDir("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        if (auto dir = ReadUserDirsValue(config + "/user-dirs.dirs", key, home)) return *dir;
    }
    if (home.empty()) return {};
    // Without a fallback name the home folder itself is the answer, as for documents.
    return fallbackName.empty() ? home : home + "/" + fallbackName;
}

std::string THLXdgFolders::Documents() const {
    return UserDir("XDG_DOCUMENTS_DIR", "");
}
std::string THLXdgFolders::Desktop() const {
    return UserDir("XDG_DESKTOP_DIR", "Desktop");
}
std::string THLXdgFolders::RoamingAppData() const {
    return BaseDir("XDG_CONFIG_HOME", ".config");
}
std::string THLXdgFolders::LocalAppData() const {
    return BaseDir("XDG_DATA_HOME", ".local/share");
}

std::string THLXdgFolders::Temp() const {
    if (auto dir = fEnv.Get("TMPDIR"); dir && !dir->empty() && (*dir)[0] == '/') return WithoutTrailingSlash(*dir);
    return "/tmp";
}

std::string THLXdgFolders::ProgramFile() const {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path without saying so. Only a result shorter than the buffer is
        // surely complete; a full buffer is doubled and the link read again.
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

const IHLFolders& HLFolders() {
    // Pairs with the release store in HLSetFolders, so a thread that sees the pointer also sees
    // the finished object behind it.
    const IHLFolders* folders = currentFolders.load(std::memory_order_acquire);
    return folders ? *folders : DefaultFolders();
}

void HLSetFolders(const IHLFolders* folders) {
    currentFolders.store(folders, std::memory_order_release);
}

} // namespace hl
