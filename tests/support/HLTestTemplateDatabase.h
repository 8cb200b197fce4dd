#pragma once
// Template databases: a database that every test of a suite starts from (a new database raised to the program's
// level) is made once per suite and database kind and copied for each further test, instead of being made anew
// for every test. A template belongs to one build of the test program (the program file's time and size are part
// of its name). A lock file beside it lets one test make it while the tests of the same suite that run at the same
// time wait for it, then copy it. Templates kept on a database server (HLTestServerTemplates.h) use the lock file
// alone.
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace hl::test {

// The running test program's build as a name part: "<modification time in ns>-<size>"; empty when unknown.
inline std::string TestProgramStamp() {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return "";
    const std::int64_t ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return std::to_string(ns) + "-" + std::to_string(static_cast<std::int64_t>(st.st_size));
}

// The folder of the running test program.
inline std::filesystem::path TestProgramFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// A suite's name as a part of a file name: letters and digits kept, everything else "_".
inline std::string TemplateNamePart(const std::string& text) {
    std::string part = text;
    for (char& c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    return part;
}

// A text as 16 hexadecimal digits (64-bit FNV-1a): a short name part that stays the same from run to run.
inline std::string StableNameHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string hex;
    for (int shift = 60; shift >= 0; shift -= 4) hex += "0123456789abcdef"[(hash >> shift) & 15];
    return hex;
}

// One template database file, held under its lock from Acquire until Store or Release (or the object's end).
class TTemplateDatabaseFile {
public:
    explicit TTemplateDatabaseFile(std::filesystem::path file) : fFile(std::move(file)) {}
    ~TTemplateDatabaseFile() { Release(); }
    TTemplateDatabaseFile(const TTemplateDatabaseFile&) = delete;
    TTemplateDatabaseFile& operator=(const TTemplateDatabaseFile&) = delete;

    // Waits for the lock. True: the template exists (CopyTo, then Release). False: the caller makes the database
    // and hands it over with Store (or gives up with Release, and the next test makes it).
    bool Acquire() {
        std::error_code ec;
        return Lock() && std::filesystem::exists(fFile, ec);
    }

    // Waits for the lock alone (true when held): for a template whose presence the caller checks elsewhere.
    bool Lock() {
        std::error_code ec;
        std::filesystem::create_directories(fFile.parent_path(), ec);
        const std::string lock = fFile.string() + ".lock";
        fLock = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fLock >= 0 && ::flock(fLock, LOCK_EX) != 0) Release();
        return fLock >= 0;
    }

    // A copy of the template as `target` (replaced), readable and writable by the database server's own user.
    void CopyTo(const std::filesystem::path& target) const {
        namespace fs = std::filesystem;
        fs::copy_file(fFile, target, fs::copy_options::overwrite_existing);
        fs::permissions(target,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                        fs::perm_options::replace);
    }

    // Keeps a copy of `source` (a closed database file) as the template and releases the lock. The copy is
    // written under another name first, so that a template is always whole.
    void Store(const std::filesystem::path& source) {
        namespace fs = std::filesystem;
        if (fLock < 0) return;
        const fs::path part = fFile.string() + ".part";
        fs::copy_file(source, part, fs::copy_options::overwrite_existing);
        fs::rename(part, fFile);
        Release();
    }

    // Removes the templates of earlier builds: the other files of the folder whose names start with `prefix`.
    void RemoveOthers(const std::string& prefix) const {
        namespace fs = std::filesystem;
        std::error_code ec;
        const std::string own = fFile.filename().string();
        for (const fs::directory_entry& entry : fs::directory_iterator(fFile.parent_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.rfind(own, 0) != 0) fs::remove(entry.path(), ec);
        }
    }

    void Release() {
        if (fLock >= 0) ::close(fLock);
        fLock = -1;
    }

    bool Held() const { return fLock >= 0; }

private:
    std::filesystem::path fFile;
    int fLock = -1;
};

} // namespace hl::test
