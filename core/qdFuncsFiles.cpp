/*
 * Does the program's file work on top of POSIX calls and std::filesystem: well-known folders,
 * attributes and times, path texts, the trash, mask-based listing, copying, temporary files and a
 * look at program headers. Failures mostly come back as false, 0, -1 or an empty text; the copy
 * instead fills a TFileError, whose code GetFileErrorText turns into a message. The temporary-file
 * functions share one locked registry that deletes what is still listed when the program ends, so
 * a file meant to outlive the program must be left unregistered or taken out through
 * KeepPrivateTempFile.
 */
#include "core/qdFuncsFiles.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "platform/HLFolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace hl {

namespace fs = std::filesystem;

namespace {

// An empty folder stays empty; adding a slash would turn it into the root.
std::string WithTrailingSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

// The mount point of the file system holding the path, without trailing slash ("" for the root): the
// Linux counterpart of a drive.
std::string DriveOf(const std::string& path) {
    // Starts at the nearest existing ancestor, so it also works for a target not yet created, then
    // climbs while the parent lies on the same device. With a mount at /mnt/data, "/mnt/data/a/b"
    // gives "/mnt/data".
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return {};
    while (!p.empty() && !fs::exists(p, ec) && p != p.root_path()) p = p.parent_path();
    struct stat info {};
    if (::stat(p.c_str(), &info) != 0) return {};
    const dev_t device = info.st_dev;
    while (p != p.root_path()) {
        fs::path parent = p.parent_path();
        struct stat up {};
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device) break;
        p = parent;
    }
    std::string text = p.string();
    // The messages write a slash after this text, so an empty root shows as "/" and not as "//".
    if (text == "/") return {};
    return text;
}

// --- wildcard masks ("*" any run, "?" any one character, letter case ignored) -------------------------
bool MaskMatches(std::string_view name, std::string_view mask) {
    // Walks name and mask together and remembers the last star. On a mismatch that star takes one
    // more character and matching resumes behind it, so no recursion is needed.
    std::string n = UpperCase(name), m = UpperCase(mask);
    // starMask is npos until a star has been met; starName is where the text after that star is
    // currently tried.
    std::size_t ni = 0, mi = 0, starMask = std::string::npos, starName = 0;
    while (ni < n.size()) {
        // A remaining "*.*" accepts any rest, even one without a point, so "README" matches "*.*".
        if (mi < m.size() && (m.substr(mi) == "*" || m.substr(mi) == "*.*")) return true;
        if (mi < m.size() && m[mi] == '*') {
            // The star first stands for no characters at all; the mismatch branch below lengthens
            // it.
            starMask = mi++;
            starName = ni;
        } else if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (starMask != std::string::npos) {
            // For "AAB" against "*AB", the first A matches but the second is not B; the star then
            // takes the first A and "AB" matches from the second.
            mi = starMask + 1;
            ni = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so the rest of the mask must be able to match nothing: stars, or a
    // final "*.*" as in "a*.*" for the name "a".
    while (mi < m.size() && m[mi] == '*') {
        if (m.substr(mi) == "*.*") return true;
        ++mi;
    }
    return mi == m.size();
}

std::vector<std::string> SplitMasks(const std::string& masks) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= masks.size()) {
        std::size_t end = masks.find(';', start);
        // Without this the last piece would leave end at npos, end + 1 would wrap to 0 and the
        // loop would start over.
        if (end == std::string::npos) end = masks.size();
        std::string mask = Trim(masks.substr(start, end - start));
        // Blank pieces are dropped: "*.txt; ;*.doc" gives two masks.
        if (!mask.empty()) result.push_back(mask);
        start = end + 1;
    }
    return result;
}

// False for an empty list, so an empty exclude list excludes nothing.
bool MatchesAny(const std::string& name, const std::vector<std::string>& masks) {
    return std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return MaskMatches(name, m); });
}

// --- registered temporary files --------------------------------------------------------------------
class TTempFileRegistry {
public:
    // The order matters: the private folders lie inside the roots, and rmdir removes a root only
    // once it is empty. A folder taken out by Keep therefore also preserves its root.
    ~TTempFileRegistry() {
        for (const auto& path : fPaths) ::unlink(path.c_str());
        std::error_code e;
        // The form with an error code reports failure without a filesystem exception, which must
        // not leave a destructor.
        for (const auto& folder : fFolders) std::filesystem::remove_all(folder, e);
        for (const auto& [temp, root] : fPrivateRoots) ::rmdir(root.c_str()); // only when nothing was kept in it
    }
    void Add(const std::string& path) {
        std::lock_guard lock(fLock);
        fPaths.push_back(path);
    }
    // A new folder (mode 0700) inside the private folder of the temporary folder, which is made on first use;
    // removed with its contents when the program ends. Empty when none could be made.
    std::string NewPrivateFolder(const std::string& temp) {
        std::lock_guard lock(fLock);
        // A reference into the map: the entry stays empty when mkdtemp fails, so the next call
        // tries again.
        std::string& root = fPrivateRoots[temp];
        if (root.empty()) {
            // The folder text is joined directly and so must end in a slash, as GetTempDir
            // supplies it. mkdtemp then overwrites the six X in place.
            std::string pattern = temp + "hlprivate-XXXXXX";
            if (!::mkdtemp(pattern.data())) return std::string();
            root = pattern;
        }
        std::string pattern = root + "/XXXXXX";
        if (!::mkdtemp(pattern.data())) return std::string();
        // Stored without a trailing slash; Keep compares the exact text.
        fFolders.push_back(pattern);
        return pattern;
    }
    void Keep(const std::string& folder) {
        std::lock_guard lock(fLock);
        // A folder that is not listed changes nothing.
        fFolders.erase(std::remove(fFolders.begin(), fFolders.end(), folder), fFolders.end());
    }

private:
    std::mutex fLock;
    std::vector<std::string> fPaths;
    std::vector<std::string> fFolders;
    std::map<std::string, std::string> fPrivateRoots; // by temporary folder
};

// Built on first use and destroyed at normal program exit, which is when the deletion runs. A
// crash or _exit skips it and leaves the files behind.
TTempFileRegistry& TempFiles() {
    static TTempFileRegistry registry;
    return registry;
}

// Fills only the first "%s", so a text with two placeholders needs two nested calls, the inner one
// for the first. A text without one comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& value) {
    std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// Conditions that may pass by themselves, such as a busy file or too many open files; the copy
// waits and retries on these and gives up at once on others.
bool IsTransientOpenError(int err) {
    return err == EINTR || err == EAGAIN || err == EBUSY || err == ETXTBSY || err == ENFILE || err == EMFILE;
}

// Reads up to size bytes; fewer only at the end of the file. -1 on a read error.
ssize_t ReadBlock(int fd, char* buffer, std::size_t size) {
    // read may deliver less than asked before the end of the file, so it is repeated until the
    // block is full. The copy loop relies on this to take a short block as the end.
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool WriteBlock(int fd, const char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, yet the copy puts errno in its message; EIO
            // gives it a defined value.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// --- folders ---------------------------------------------------------------------------------------

std::string GetProgramFileName() {
    return HLFolders().ProgramFile();
}

std::string GetLongPathText(const std::string& path) {
    return path;
}

// MakeTempFileName and the registry append names directly and depend on this trailing slash.
std::string GetTempDir() {
    return WithTrailingSlash(HLFolders().Temp());
}
std::string GetMyDocumentsDir() {
    return HLFolders().Documents();
}
std::string GetDesktopDir() {
    return HLFolders().Desktop();
}
std::string GetAppDataDir() {
    return HLFolders().RoamingAppData();
}
std::string GetLocalAppDataDir() {
    return HLFolders().LocalAppData();
}

// Creates the folder named after the program file, without its extension, as a side effect. The
// path is returned whether or not the creation worked; it is empty only without a documents
// folder.
std::string GetAppDocumentsDir() {
    const std::string documents = GetMyDocumentsDir();
    if (documents.empty()) return {};
    const std::string name = ChangeFileExt(ExtractFileName(GetProgramFileName()), "");
    const std::string folder = WithTrailingSlash(documents) + name;
    ForceFolders(folder);
    return folder;
}

std::uint32_t GetVolumeSerial(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return 0;
    while (!fs::exists(p, ec) && p != p.root_path()) p = p.parent_path();
    struct statvfs info {};
    if (::statvfs(p.c_str(), &info) != 0) return 0;
    // Folds the 64-bit file system id into 32 bits by combining both halves: 0x0000000100000002
    // gives 2 xor 1 = 3. The error returns above give 0.
    return static_cast<std::uint32_t>(info.f_fsid ^ (static_cast<std::uint64_t>(info.f_fsid) >> 32));
}

// --- files and folders -----------------------------------------------------------------------------

bool IsFolderReadOnly(const std::string& folder) {
    // Finds out by really writing a file, because permission bits alone do not show a file system
    // mounted read-only. Any failure, a full disk included, counts as read-only.
    try {
        if (folder.empty()) return true;
        // A file of the probe's name that is already there belongs to someone else: probe with a unique name.
        std::string probe = WithTrailingSlash(folder) + "checkwriteaccess.txt";
        // O_EXCL makes the open fail on an existing file, so the probe neither overwrites nor
        // later deletes a file it did not create.
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            probe = WithTrailingSlash(folder) + "checkwriteaccessXXXXXX.txt";
            // The 4 is the length of ".txt", which tells mkstemps that the X characters end before
            // it.
            fd = ::mkstemps(probe.data(), 4);
        }
        if (fd < 0) return true;
        const bool written = WriteBlock(fd, "Test\n", 5);
        ::close(fd);
        struct stat info {};
        // Has to be asked before the probe is deleted.
        const bool exists = ::stat(probe.c_str(), &info) == 0;
        ::unlink(probe.c_str());
        return !(written && exists);
    } catch (...) {
        return true;
    }
}

bool IsDirectory(const std::string& path) {
    std::string p = path;
    while (!p.empty() && (p.back() == ' ' || p.back() == '/' || p.back() == '\\')) p.pop_back();
    // Stripping "/" leaves nothing, so the root is put back; a text of blanks alone stays empty
    // and gives false.
    if (p.empty() && !path.empty() && path[0] == '/') p = "/";
    if (p.empty()) return false;
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when all the requested attributes are present, so 0 is true for any path that exists. A
// link to a folder has both the directory and the link attribute.
bool FileHasAttributes(const std::string& path, unsigned attributes) {
    struct stat link {};
    if (path.empty() || ::lstat(path.c_str(), &link) != 0) return false;
    struct stat info = link;
    // Type and write bits come from the link's target; a dangling link falls back to its own data.
    if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &info) != 0) info = link;
    unsigned have = 0;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) have |= HLFileAttrReadOnly;
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name = ExtractFileName(name);
    // Hidden means a leading point, as in ".git"; the entries "." and ".." are exempt.
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") have |= HLFileAttrHidden;
    if (S_ISDIR(info.st_mode)) have |= HLFileAttrDirectory;
    if (S_ISLNK(link.st_mode)) have |= HLFileAttrSymLink;
    return (have & attributes) == attributes;
}

// Follows links and accepts regular files only; folders and devices give false.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ForceFolders(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Asks for the end state, since create_directories also returns false when the folder was
    // already there.
    return fs::is_directory(folder, ec);
}

// -1 means the file cannot be examined; a folder or device exists but gives 0.
std::int64_t GetFileSize64(const std::string& file) {
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0) return -1;
    return S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
}

TDateTime FileDateTime(const std::string& file) {
    try {
        struct stat info {};
        if (file.empty() || ::stat(file.c_str(), &info) != 0) return 0;
        // Seconds and nanoseconds are joined in the system clock's own tick before the conversion
        // to local time.
        const auto since =
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                            std::chrono::nanoseconds(info.st_mtim.tv_nsec));
        return TimePointToLocalDateTime(Clock::TimePoint(since));
    } catch (...) {
        HLShowErrorMessage(ReplaceFirst("Exception in FileDateTime(\"%s\")", file));
        return 0;
    }
}

bool SetFileDateTime(const std::string& file, TDateTime value) {
    try {
        const auto point = LocalDateTimeToTimePoint(value);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
        timespec times[2];
        times[0].tv_sec = 0;
        // UTIME_OMIT leaves the access time untouched, so only the modification time changes.
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
        times[1].tv_nsec = static_cast<long>(ns % 1000000000);
        // Division truncates toward zero, so times before 1970 can leave a negative remainder that
        // utimensat rejects. -1.5 s gives -1 and -500000000, corrected to -2 and 500000000.
        if (times[1].tv_nsec < 0) {
            times[1].tv_nsec += 1000000000;
            times[1].tv_sec -= 1;
        }
        return !file.empty() && ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
    } catch (...) {
        return false;
    }
}

bool SetFileReadOnly(const std::string& file, bool readOnly) {
    struct stat info {};
    if (!file.empty() && ::stat(file.c_str(), &info) == 0) {
        mode_t mode = info.st_mode & 07777;
        // Removes write permission for owner, group and others but gives it back to the owner
        // alone: 0664 becomes 0444 and then 0644.
        mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
        ::chmod(file.c_str(), mode);
    }
    return true;
}

bool HasFileAccess(int access, const std::string& file) {
    // Bits outside read, write and execute are refused; 0 asks only whether the file exists.
    if (file.empty() || (access & ~(HLAccessRead | HLAccessWrite | HLAccessExecute)) != 0) return false;
    const int mode = access == 0 ? F_OK
                                 : ((access & HLAccessRead) ? R_OK : 0) | ((access & HLAccessWrite) ? W_OK : 0) |
                                       ((access & HLAccessExecute) ? X_OK : 0);
    // AT_EACCESS tests with the effective user and group, the ones a later open is judged by.
    return ::faccessat(AT_FDCWD, file.c_str(), mode, AT_EACCESS) == 0;
}

std::string CombinePath(const std::string& relativePath, const std::string& folder) {
    if (relativePath.empty() && folder.empty()) return {};
    try {
        // An absolute relativePath replaces the folder altogether; this is how the path operator
        // works.
        fs::path joined = fs::path(WithTrailingSlash(folder)) / relativePath;
        // Resolves "." and ".." in the text alone, without touching the disk or following links:
        // "/a/b" and "../c.txt" give "/a/c.txt".
        std::string result = joined.lexically_normal().string();
        // A normalised "a/b/.." keeps the trailing slash; a path without one given stays without.
        if (result.size() > 1 && result.back() == '/' && !relativePath.empty() && relativePath.back() != '/' &&
            relativePath.back() != '.')
            result.pop_back();
        return result;
    } catch (...) {
        return {};
    }
}

// Works on the text alone. Give oldFolder with its trailing slash: "/old/a.txt" with "/old/" and
// "/new" becomes "/new/a.txt", while "/old" would leave a double slash. An empty newFolder gives
// just "a.txt".
std::string ReplacePathPrefix(const std::string& path, const std::string& oldFolder, const std::string& newFolder) {
    if (oldFolder.empty() || path.compare(0, oldFolder.size(), oldFolder) != 0) return path;
    const std::string rest = path.substr(oldFolder.size(), 255);
    if (newFolder.empty()) return rest;
    return WithTrailingSlash(newFolder) + rest;
}

// Uses the usual desktop trash layout: the file moves to Trash/files, and a file of the same name
// plus ".trashinfo" in Trash/info records the old path and the time.
bool DeleteToRecycleBin(const std::string& path) {
    try {
        if (path.empty()) return false;
        std::error_code ec;
        fs::path source = fs::absolute(path, ec);
        if (ec) return false;
        std::string sourceText = source.string();
        while (sourceText.size() > 1 && sourceText.back() == '/') sourceText.pop_back();
        // Without its trailing slashes a folder path has a last part; "a/" would give an empty
        // file name below.
        source = sourceText;
        struct stat info {};
        // lstat, so a link itself is moved, even when its target is gone.
        if (::lstat(sourceText.c_str(), &info) != 0) return false;

        const std::string dataHome = GetLocalAppDataDir();
        if (dataHome.empty()) return false;
        const fs::path trash = fs::path(dataHome) / "Trash";
        fs::create_directories(trash / "files", ec);
        fs::create_directories(trash / "info", ec);
        if (!fs::is_directory(trash / "files", ec) || !fs::is_directory(trash / "info", ec)) return false;

        // Reserve a name by creating its information file exclusively.
        const std::string base = source.filename().string();
        std::string name;
        int fd = -1;
        // Tries "a.txt", then "a.txt.2", "a.txt.3" and so on up to 9999. Only a name already taken
        // leads to the next number; any other error ends the attempt.
        for (int n = 1; n < 10000 && fd < 0; ++n) {
            name = n == 1 ? base : base + "." + std::to_string(n);
            const fs::path infoFile = trash / "info" / (name + ".trashinfo");
            if (fs::exists(trash / "files" / name, ec)) continue;
            fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST) return false;
        }
        if (fd < 0) return false;

        std::string encoded;
        // Percent-encodes byte by byte: a blank becomes %20 and a UTF-8 "ä" becomes %C3%A4. The
        // unsigned type keeps isalnum and the hex output in range for bytes above 127.
        for (unsigned char c : sourceText) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
                encoded += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                encoded += hex;
            }
        }
        const std::string when = FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", Now());
        const std::string content = "[Trash Info]\nPath=" + encoded + "\nDeletionDate=" + when + "\n";
        const bool written = WriteBlock(fd, content.data(), content.size());
        ::close(fd);
        const fs::path infoFile = trash / "info" / (name + ".trashinfo");
        // rename cannot cross file systems, so a file on another one gives false and stays where
        // it was. The information file is then removed, so that no entry remains without its file.
        if (!written || ::rename(sourceText.c_str(), (trash / "files" / name).c_str()) != 0) {
            ::unlink(infoFile.c_str());
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Lists the files directly in the folder with full paths and returns their total size. The result
// is ordered by include mask first and by name within a mask. The former contents of list are
// discarded.
std::int64_t CollectFiles(const std::string& folder, const std::string& includeMasks, const std::string& excludeMasks,
                          std::vector<std::string>& list) {
    list.clear();
    std::int64_t total = 0;
    const std::vector<std::string> include = SplitMasks(includeMasks);
    if (folder.empty() || include.empty()) return 0;
    const std::vector<std::string> exclude = SplitMasks(excludeMasks);

    std::vector<std::pair<std::string, std::int64_t>> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Folders are skipped, links to folders included, and subfolders are not searched.
        if (it->is_directory(typeError)) continue;
        const std::string name = it->path().filename().string();
        std::int64_t size = 0;
        struct stat info {};
        if (::stat(it->path().c_str(), &info) == 0) size = info.st_size;
        files.emplace_back(name, size);
    }
    // The directory delivers its entries in no fixed order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());

    const std::string prefix = WithTrailingSlash(folder);
    // Marks files already listed, so one that matches several masks appears and is counted once,
    // under the first of them.
    std::vector<bool> taken(files.size(), false);
    for (const std::string& mask : include) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (taken[i] || !MaskMatches(files[i].first, mask)) continue;
            if (MatchesAny(files[i].first, exclude)) continue;
            taken[i] = true;
            list.push_back(prefix + files[i].first);
            total += files[i].second;
        }
    }
    return total;
}

// --- copying ---------------------------------------------------------------------------------------

std::string GetFileErrorText(const TFileError& error) {
    switch (error.Error) {
    case 1:
        return "Backup von Benutzer abgebrochen.";
    case 2:
        return ReplaceFirst("Datei\r\r%s\r\rnicht gefunden.", error.Source);
    case 3:
        return ReplaceFirst("Pfad \"%s\" nicht gefunden.", error.Source);
    case 5:
        return ReplaceFirst("Datei\r\r%s\r\rZugriff verweigert.", error.Dest);
    case 6:
        return ReplaceFirst("Prüffehler \"%s\".", error.Dest);
    case 15:
        return ReplaceFirst("Ungültiges Laufwerk \"%s/\"", DriveOf(error.Dest));
    case 16:
        return ReplaceFirst("Verzeichnis \"%s\" kann nicht gelöscht werden.", ExtractFileDir(error.Dest));
    case 17:
        return ReplaceFirst("Datei \"%s\" kann nicht umbenannt werden.", error.Dest);
    case 18:
        return error.ErrorMessage;
    case 20:
        // The inner call fills the drive and the outer one the file name.
        return ReplaceFirst(
            ReplaceFirst("Nicht genug freier Speicher auf Laufwerk \"%s/\" um Datei \"%s\" zu kopieren.",
                         DriveOf(error.Dest)),
            error.Dest);
    case 100:
        return ReplaceFirst("Datei\r\r%s\r\rLesefehler.", error.Source);
    case 101:
        return ReplaceFirst("Datei\r\r%s\r\rSchreibfehler.", error.Dest);
    case 102:
        return ReplaceFirst("Datei\r\r%s\r\rkann nicht geöffnet werden.", error.Source);
    case 103:
        return "Schreibfehler beim aufteilen auf mehrere Datenträger.";
    default:
        return {};
    }
}

// Copies contents, times and mode, and returns true exactly when error.Error ends as 0. Over-long
// paths raise an exception before error is filled in; later failures are reported through error.
bool CopyFileWithProgress(const std::string& source, const std::string& target, bool denyWrite, TFileError& error,
                          const TCopyProgressProc& progress, void* userData) {
    (void)denyWrite; // Linux has no share modes: other programs cannot be kept from writing the source.
    std::error_code ec;
    const std::string dest = target.empty() ? target : fs::absolute(target, ec).string();
    for (const std::string* p : {&source, &dest}) {
        if (p->size() > static_cast<std::size_t>(HLMaxCopyPathLength))
            throw Exception("   FEHLER: " +
                            Format("Dateipfad ist länger als %d Zeichen (\"%s\")", HLMaxCopyPathLength, *p));
    }
    // Cleared first, so a record reused from an earlier copy does not carry its old result along.
    error.Error = 0;
    error.ErrorMessage.clear();
    error.Source = source;
    error.Dest = dest;

    // Keeps a message that already holds the system's reason and otherwise supplies the standard
    // text for the code.
    auto finish = [&]() {
        if (error.Error != 0 && error.ErrorMessage.empty()) error.ErrorMessage = GetFileErrorText(error);
        return error.Error == 0;
    };

    struct stat sourceInfo {};
    if (source.empty() || ::stat(source.c_str(), &sourceInfo) != 0 || S_ISDIR(sourceInfo.st_mode)) {
        error.Error = 2;
        return finish();
    }

    // Open the source; a busy file is tried again every second for up to 10 seconds.
    const auto start = std::chrono::steady_clock::now();
    int in = -1;
    for (;;) {
        in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (in >= 0) break;
        // Errors such as a denied access end the wait at once. The steady clock keeps the limit
        // independent of changes to the system time.
        if (!IsTransientOpenError(errno) || std::chrono::steady_clock::now() - start >= std::chrono::seconds(10)) break;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (in < 0) {
        error.Error = 102;
        return finish();
    }

    const std::string folder = ExtractFileDir(dest);
    if (!folder.empty()) ForceFolders(folder);
    struct stat destInfo {};
    // An existing read-only target could not be opened for writing, so its owner gets write
    // permission first; a successful copy sets the source's mode at the end.
    if (::stat(dest.c_str(), &destInfo) == 0) ::chmod(dest.c_str(), (sourceInfo.st_mode & 07777) | S_IWUSR);
    int out = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        error.Error = 5;
        return finish();
    }

    struct statvfs space {};
    // Measured after the open has truncated the target, so space freed from its old contents can
    // count. Floating point avoids an overflow in the product.
    if (::fstatvfs(out, &space) == 0 &&
        static_cast<long double>(space.f_bavail) * space.f_frsize < static_cast<long double>(sourceInfo.st_size)) {
        error.Error = 20;
    }

    std::vector<char> buffer(HLCopyBlockSize);
    // Skipped altogether when the space check has already set an error.
    while (error.Error == 0) {
        const ssize_t got = ReadBlock(in, buffer.data(), buffer.size());
        if (got < 0) {
            error.Error = 100;
            break;
        }
        if (got > 0 && !WriteBlock(out, buffer.data(), static_cast<std::size_t>(got))) {
            // Saved first, because later library calls may change errno.
            const int err = errno;
            error.Error = 101;
            error.ErrorMessage = Format("[%d] %s", err, std::strerror(err));
            break;
        }
        // Called after each block is written; returning false cancels. A file of exactly two
        // blocks gives a third call with 0 bytes, and an empty file gives one such call.
        if (progress && !progress(userData, source, dest, sourceInfo.st_size, got)) {
            error.Error = 1;
            break;
        }
        if (got < HLCopyBlockSize) break;
    }

    // Set after the last write, since writing would move the modification time again.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::futimens(out, times);
    // Some file systems report a failed write only on closing, so a failure here also spoils the
    // copy, unless an earlier error is already recorded.
    const bool closed = ::close(out) == 0;
    ::close(in);
    if (!closed && error.Error == 0) {
        const int err = errno;
        error.Error = 101;
        error.ErrorMessage = Format("[%d] %s", err, std::strerror(err));
    }
    // A cancelled or failed copy is deleted, so no partial file stays behind.
    if (error.Error == 1 || error.Error == 5 || error.Error == 20 || error.Error == 100 || error.Error == 101) {
        ::unlink(dest.c_str());
    } else {
        ::chmod(dest.c_str(), sourceInfo.st_mode & 07777);
    }
    return finish();
}

// --- temporary files ---------------------------------------------------------------------------------

std::string MakeTempFileName(const std::string& extension, const std::string& prefix, bool registerFile) {
    // The name is reserved by creating the file itself, exclusively: no second file is left beside it. A prefix or
    // an extension that would reach into another folder is no part of the name.
    const auto plain = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '/'), text.end());
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
        return text;
    };
    const std::string suffix = plain(extension);
    // The extension must bring its own point: prefix "rep" and extension ".pdf" give a name like
    // "rephlAb12Cd.pdf".
    std::string pattern = GetTempDir() + plain(prefix) + "hlXXXXXX" + suffix;
    // The suffix length tells mkstemps where the six X characters end. On success the empty file
    // already exists.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {};
    ::close(fd);
    // Registered files are deleted at program end; otherwise the caller has to remove the file.
    if (registerFile) RegisterTempFile(pattern);
    return pattern;
}

std::string CreateTempFileName(const std::string& extension, bool registerFile) {
    return MakeTempFileName(extension, "", registerFile);
}

std::string CreateTempFileNameWithPrefix(const std::string& extension, const std::string& prefix, bool registerFile) {
    return MakeTempFileName(extension, prefix, registerFile);
}

void RegisterTempFile(const std::string& path) {
    TempFiles().Add(path);
}

// A new folder on each call, so files of the same name do not collide. The slash is added for
// joining and left off when no folder could be made.
std::string CreatePrivateTempFolder() {
    const std::string folder = TempFiles().NewPrivateFolder(GetTempDir());
    return folder.empty() ? folder : folder + "/";
}

std::string CreatePrivateTempFile(const std::string& name) {
    // Keeps only the last part, so the file cannot land outside the new folder: "../x/report.pdf"
    // becomes "report.pdf", and "a/" falls back to "Dokument".
    std::string file = std::filesystem::path(name).filename().string();
    if (file.empty() || file == "." || file == "..") file = "Dokument";
    const std::string folder = CreatePrivateTempFolder();
    if (folder.empty()) return std::string();
    const std::string path = folder + file;
    // Mode 0600 leaves reading and writing to the owner alone; O_EXCL accepts only a file created
    // by this very call.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string();
    ::close(fd);
    return path;
}

void KeepPrivateTempFile(const std::string& path) {
    // parent_path yields the folder without a trailing slash, the form in which the registry
    // stored it. Pass the path as CreatePrivateTempFile returned it.
    TempFiles().Keep(std::filesystem::path(path).parent_path().string());
}

// --- program files -----------------------------------------------------------------------------------

bool IsExe32Bit(const std::string& file) {
    const std::string path = file.empty() ? GetProgramFileName() : file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data(32768);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const std::size_t size = static_cast<std::size_t>(in.gcount());
    // The fifth byte of an ELF file is its class: 1 for 32 bits, 2 for 64.
    if (size >= 5 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F') return data[4] == 1;
    if (size < 0x40 || data[0] != 'M' || data[1] != 'Z') return false;
    // The little-endian offset of the PE header. The top byte is widened before its shift, so it
    // cannot run into an int's sign bit.
    const std::size_t header =
        data[0x3C] | (data[0x3D] << 8) | (data[0x3E] << 16) | (static_cast<std::size_t>(data[0x3F]) << 24);
    // The first test keeps the subtraction from wrapping below zero. Six bytes are needed, four of
    // signature and two of machine type, and they must lie within the 32768 bytes read.
    if (header > size || size - header < 6) return false;
    if (data[header] != 'P' || data[header + 1] != 'E' || data[header + 2] != 0 || data[header + 3] != 0) return false;
    const unsigned machine = data[header + 4] | (data[header + 5] << 8);
    // Tells the usual machine types apart by one bit: x86 is 0x014C and has it, x64 is 0x8664 and
    // lacks it.
    return (machine & 0x100) != 0;
}

bool IsExe64Bit(const std::string& file) {
    return !IsExe32Bit(file);
}

bool IsLibraryModule() {
#ifdef HL_SHARED_LIBS
    return false;
#else
    Dl_info info{};
    // Asks the loader which file holds this function's own address; its name then decides, as in
    // "x.so" or "x.so.2".
    if (::dladdr(reinterpret_cast<void*>(&IsLibraryModule), &info) == 0 || !info.dli_fname) return false;
    const std::string name = ExtractFileName(info.dli_fname);
    return EndsText(".so", name) || ContainsText(name, ".so.");
#endif
}

} // namespace hl
