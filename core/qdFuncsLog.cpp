// The program's log file: its name and folder, and the writer of one line.
#include "core/qdFuncsLog.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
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

TDebugOutputSink& Sink() {
    static TDebugOutputSink sink;
    return sink;
}

std::atomic<bool>& DebugOutputOff() {
    static std::atomic<bool> off{false};
    return off;
}

std::mutex& WriteLock() {
    static std::mutex lock;
    return lock;
}

std::atomic<std::uint64_t>& MaxBytes() {
    static std::atomic<std::uint64_t> bytes{kLogFileDefaultMaxBytes};
    return bytes;
}

std::atomic<int>& KeptFiles() {
    static std::atomic<int> kept{kLogFileDefaultKept};
    return kept;
}

// The file becomes "<name>.1", the older ones move one number up and the oldest kept is dropped; without files
// to keep the file is dropped.
void Rotate(const std::string& fileName) {
    const int kept = KeptFiles();
    if (kept <= 0) {
        ::unlink(fileName.c_str());
        return;
    }
    ::unlink((fileName + '.' + std::to_string(kept)).c_str());
    for (int i = kept - 1; i >= 1; --i)
        std::rename((fileName + '.' + std::to_string(i)).c_str(), (fileName + '.' + std::to_string(i + 1)).c_str());
    std::rename(fileName.c_str(), (fileName + ".1").c_str());
}

// The file opened for appending a line of the size, rotated first when the line would take it past the cap.
int OpenForLine(const std::string& fileName, std::size_t lineSize) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    int fd = ::open(fileName.c_str(), kFlags, 0600);
    const std::uint64_t cap = MaxBytes();
    struct stat info {};
    if (fd >= 0 && cap > 0 && ::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uint64_t>(info.st_size) + lineSize > cap) {
        ::close(fd);
        Rotate(fileName);
        fd = ::open(fileName.c_str(), kFlags, 0600);
    }
    return fd;
}

std::string WithOneTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + '/';
}

// The user's local application-data folder with its trailing slash (the temporary folder when unknown).
std::string LocalAppDataFolder() {
    const std::string folder = GetLocalAppDataDir();
    return folder.empty() ? GetTempDir() : WithOneTrailingSlash(folder);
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

// The folders found writable by the probe: a log line does not create and delete a probe file each time. A line
// that cannot be written forgets them, so the next line probes again.
std::mutex& ProbeLock() {
    static std::mutex lock;
    return lock;
}
std::map<std::string, bool>& ProbedFolders() {
    static std::map<std::string, bool> probed;
    return probed;
}

bool LogFolderReadOnly(const std::string& folder) {
    {
        std::lock_guard<std::mutex> guard(ProbeLock());
        const auto found = ProbedFolders().find(folder);
        if (found != ProbedFolders().end()) return found->second;
    }
    // A folder that cannot be written is probed again next time (that probe writes nothing): it may be made.
    const bool readOnly = IsFolderReadOnly(folder);
    if (readOnly) return true;
    std::lock_guard<std::mutex> guard(ProbeLock());
    if (ProbedFolders().size() > 64) ProbedFolders().clear();
    ProbedFolders()[folder] = false;
    return false;
}

void ForgetProbedFolders() {
    std::lock_guard<std::mutex> guard(ProbeLock());
    ProbedFolders().clear();
}

} // namespace

void SetLogUserSettingReader(TLogUserSettingReader reader) {
    std::lock_guard<std::mutex> guard(ReaderLock());
    Reader() = std::move(reader);
}

std::string GetLogFileName(LogDatePart datePart) {
    const std::filesystem::path program(GetLongPathText(GetProgramFileName()));
    const std::string baseName = program.stem().string() + DatePartText(datePart) + ".log";

    const std::string programFolder = WithOneTrailingSlash(program.parent_path().string());
    std::string folder = ReadLogFolderSetting(programFolder);
    if (folder.empty()) folder = programFolder; // an empty value names no folder
    // A value without trailing slash names a folder whose parent is probed.
    if (LogFolderReadOnly(ExtractFilePath(folder))) folder = LocalAppDataFolder();

    if (!IsDirectory(folder)) ForceFolders(folder);
    return WithOneTrailingSlash(folder) + baseName;
}

void SetLogFileLimit(std::uint64_t maxBytes, int keptFiles) {
    MaxBytes() = maxBytes;
    KeptFiles() = std::max(keptFiles, 0);
}

std::uint64_t LogFileMaxBytes() {
    return MaxBytes();
}

int WriteLogLine(const std::string& text, LogDatePart datePart) {
    int result = 0;
    try {
        const std::string fileName = GetLogFileName(datePart);
        const std::string line = text + "\r\n";
        std::lock_guard<std::mutex> guard(WriteLock());
        const int fd = OpenForLine(fileName, line.size());
        if (fd < 0) {
            result = errno;
            ForgetProbedFolders();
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
    return result;
}

void DebugOutput(const std::string& text) {
    if (DebugOutputOff()) return;
    const std::string line = std::filesystem::path(GetProgramFileName()).filename().string() + ": " + text;
    TDebugOutputSink sink;
    {
        std::lock_guard<std::mutex> guard(ReaderLock());
        sink = Sink();
    }
    if (sink)
        sink(line);
    else
        ::syslog(LOG_USER | LOG_DEBUG, "%s", line.c_str());
}

void SetDebugOutputOff(bool off) {
    DebugOutputOff() = off;
}

void SetDebugOutputSink(TDebugOutputSink sink) {
    std::lock_guard<std::mutex> guard(ReaderLock());
    Sink() = std::move(sink);
}

} // namespace hl
