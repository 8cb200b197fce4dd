// The program's log file: its name and folder, and the writer of one line.
#include "core/qdFuncsLog.h"

#include "core/HLDateTime.h"
#include "platform/HLFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <syslog.h>
#include <system_error>
#include <unistd.h>

namespace hl {

namespace {

std::mutex& ReaderLock() {
    static std::mutex lock;
    return lock;
}

TLogUserSettingReader& Reader() {
    static TLogUserSettingReader reader;
    return reader;
}

std::mutex& WriteLock() {
    static std::mutex lock;
    return lock;
}

// Full path of the running program.
std::string ProgramPath() {
    return HLFolders().ProgramFile();
}

// The folder of a path with its trailing slash ("" when the path has no folder).
std::string FolderPartOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string WithOneTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + '/';
}

// The user's local application-data folder with its trailing slash (the temporary folder when unknown).
std::string LocalAppDataFolder() {
    std::string folder = HLFolders().LocalAppData();
    if (folder.empty()) folder = HLFolders().Temp();
    return WithOneTrailingSlash(folder);
}

// The write probe: a file "checkwriteaccess.txt" holding "Test" is written into the folder, looked for and
// deleted. True when the folder can be written; any failure counts as not writable.
bool FolderIsWritable(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string probe = WithOneTrailingSlash(folder) + "checkwriteaccess.txt";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char line[] = "Test\r\n";
    const bool written = ::write(fd, line, sizeof line - 1) == static_cast<ssize_t>(sizeof line - 1);
    ::close(fd);
    const bool found = ::access(probe.c_str(), F_OK) == 0;
    ::unlink(probe.c_str());
    return written && found;
}

std::string DatePartText(LogDatePart datePart) {
    switch (datePart) {
    case LogDatePart::Day:
        return " " + FormatDateTime("yyyy-mm-dd", Date());
    case LogDatePart::Month:
        return " " + FormatDateTime("yyyy-mm", Date());
    case LogDatePart::Year:
        return " " + FormatDateTime("yyyy", Date());
    case LogDatePart::None:
        break;
    }
    return std::string();
}

std::string ReadLogFolderSetting(const std::string& fallback) {
    TLogUserSettingReader reader;
    {
        std::lock_guard<std::mutex> guard(ReaderLock());
        reader = Reader();
    }
    if (!reader) return fallback;
    try {
        return reader("Configuration", "Logfilepath", fallback);
    } catch (...) {
        return fallback; // an unreadable setting must not stop the log
    }
}

} // namespace

void SetLogUserSettingReader(TLogUserSettingReader reader) {
    std::lock_guard<std::mutex> guard(ReaderLock());
    Reader() = std::move(reader);
}

std::string GetLogFileName(LogDatePart datePart) {
    const std::filesystem::path program(ProgramPath());
    const std::string baseName = program.stem().string() + DatePartText(datePart) + ".log";

    const std::string programFolder = WithOneTrailingSlash(program.parent_path().string());
    std::string folder = ReadLogFolderSetting(programFolder);
    if (folder.empty()) folder = programFolder; // an empty value names no folder
    // A value without trailing slash names a folder whose parent is probed.
    if (!FolderIsWritable(FolderPartOf(folder))) folder = LocalAppDataFolder();

    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directories(folder, ec);
    return WithOneTrailingSlash(folder) + baseName;
}

int WriteLogLine(const std::string& text, LogDatePart datePart) {
    int result = 0;
    try {
        const std::string fileName = GetLogFileName(datePart);
        const std::string line = text + "\r\n";
        std::lock_guard<std::mutex> guard(WriteLock());
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            result = errno;
        } else {
            std::size_t done = 0;
            while (done < line.size()) {
                const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    result = errno;
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            if (::close(fd) != 0 && result == 0) result = errno;
        }
    } catch (...) {
        if (result == 0) result = EIO; // the line is lost; the caller goes on
    }
    DebugOutput(text);
    return result;
}

void DebugOutput(const std::string& text) {
    const std::string program = std::filesystem::path(ProgramPath()).filename().string();
    ::syslog(LOG_USER | LOG_DEBUG, "%s: %s", program.c_str(), text.c_str());
}

} // namespace hl
