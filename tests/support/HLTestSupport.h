#pragma once
// Fixtures shared by the test programs of every folder: environment variables (read, and set for one test), the
// time zone for one test, random names, a temporary folder that is removed afterwards, the working folder, whole-file
// reads and writes, and a process-wide setting replaced for one test. Standard library only (and the clock's notice
// of a changed time zone), so that the lowest layers can use it too.
#include "core/HLDateTime.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hl::test {

// The value of an environment variable, empty when unset.
inline std::string EnvText(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? v : "";
}

// HL_TEST_DATABASES_REQUIRED=1 (make test): a test that finds no test server fails instead of being skipped.
inline bool DatabasesRequired() {
    return EnvText("HL_TEST_DATABASES_REQUIRED") == "1";
}

// The prefix and random lower-case hexadecimal digits (ten unless told): a schema, database, table or file name
// that no other test uses.
inline std::string RandomTestName(const std::string& prefix, int hexDigits = 10) {
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    std::string name = prefix;
    const std::lock_guard<std::mutex> guard(lock);
    for (int i = 0; i < hexDigits; ++i) name += "0123456789abcdef"[random() & 15];
    return name;
}

// Sets (or, with std::nullopt, clears) an environment variable for the lifetime of the object and puts the
// previous state back afterwards. The time zone is read again after every change, so that TZ takes effect.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : fName(name) {
        if (const char* old = std::getenv(name)) fOld = old;
        Apply(fName.c_str(), value);
    }
    ~ScopedEnv() { Apply(fName.c_str(), fOld); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
        ::tzset();
    }

    std::string fName;
    std::optional<std::string> fOld;
};

// The local time zone (TZ) for the lifetime of the object; the clock is told of the change, and again when the
// previous zone is back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : fEnv("TZ", zone) { HLTimeZoneChanged(); }

private:
    struct TNotice {
        TNotice() = default;
        TNotice(const TNotice&) = delete;
        TNotice& operator=(const TNotice&) = delete;
        ~TNotice() { HLTimeZoneChanged(); }
    };
    TNotice fNotice; // after fEnv has put the previous zone back
    ScopedEnv fEnv;
};

// A new folder below the system's temporary folder, removed with all its content afterwards (also when a
// test took the owner's rights away from it).
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "hltest") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        fPath = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(fPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(fPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return fPath; }
    // The path of an entry below the folder.
    std::string operator/(const std::string& name) const { return (std::filesystem::path(fPath) / name).string(); }

private:
    std::string fPath;
};

// Folders that take no file of the given name: a folder of the kernel's, the folder itself with a folder standing
// where the file goes, and (unless the test runs as the superuser, who writes any folder) a folder without write
// permission, made below it.
inline std::vector<std::string> FoldersThatTakeNoFile(const TempDir& dir, const std::string& name) {
    std::filesystem::create_directory(dir / name);
    std::vector<std::string> folders = {"/proc/self", dir.Path()};
    if (::geteuid() != 0) {
        std::filesystem::create_directory(dir / "nurlesen");
        std::filesystem::permissions(dir / "nurlesen",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        folders.push_back(dir / "nurlesen");
    }
    return folders;
}

// Makes a folder the working folder for the lifetime of the object and goes back afterwards.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) : fOld(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() {
        std::error_code ec;
        std::filesystem::current_path(fOld, ec);
    }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::filesystem::path fOld;
};

// Writes the bytes as the whole file, making missing parent folders first.
inline void WriteFile(const std::string& file, std::string_view bytes) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a clean-up when the scope ends, also when a failed assertion ends the test early: the uninstall of a hook
// that the test installed.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> cleanUp) : fCleanUp(std::move(cleanUp)) {}
    ~ScopeExit() {
        if (fCleanUp) fCleanUp();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> fCleanUp;
};

// Replaces a process-wide setting for the lifetime of the object and puts the previous value back:
// ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
template <class T> class ScopedValue {
public:
    template <class Get, class Set> ScopedValue(Get get, Set set, const T& value) : fOld(get()), fSet(std::move(set)) {
        fSet(value);
    }
    ~ScopedValue() { fSet(fOld); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T fOld;
    std::function<void(const T&)> fSet;
};

} // namespace hl::test
