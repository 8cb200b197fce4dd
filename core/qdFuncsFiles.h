#pragma once
// File and folder helpers of qdFuncs: the program's and the user's folders, the write probe, file sizes,
// dates and attributes, path joining, the trash, file lists by masks, copying with progress and a German
// error text, temporary files removed at program end, and the test whether a program file is 32-bit.
// Paths use "/" as separator and keep their letter case.
#include "core/HLDateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

// --- folders -------------------------------------------------------------------------------------
// Full path of the running program file (/proc/self/exe).
std::string GetProgramFileName();
// The long form of a path. Linux file systems have no short names: the path unchanged.
std::string GetLongPathText(const std::string& path);
// The user's temporary folder with trailing slash.
std::string GetTempDir();
std::string GetMyDocumentsDir();  // XDG documents folder
std::string GetDesktopDir();      // XDG desktop folder
std::string GetAppDataDir();      // roaming application data: the XDG configuration home
std::string GetLocalAppDataDir(); // local application data: the XDG data home
// The documents folder, "/" and the program's file name without extension; created when missing.
std::string GetAppDocumentsDir();
// An identifier of the file system that holds the path (0 when it cannot be asked).
std::uint32_t GetVolumeSerial(const std::string& path);

// --- files and folders ---------------------------------------------------------------------------
// The write probe: true when no file "checkwriteaccess.txt" could be written into the folder and removed
// again. Never raises.
bool IsFolderReadOnly(const std::string& folder);
// Trailing blanks, slashes and backslashes removed; true when the path exists and is a folder.
bool IsDirectory(const std::string& path);
// True when the path is an existing regular file (a link counts as its target).
bool FileExists(const std::string& path);

// Attribute bits of FileHasAttributes.
enum : unsigned {
    HLFileAttrReadOnly = 0x01,  // nobody may write the file (no write permission bit)
    HLFileAttrHidden = 0x02,    // the name begins with a dot
    HLFileAttrDirectory = 0x10, // a folder
    HLFileAttrSymLink = 0x400,  // a symbolic link (the path itself)
};
bool FileHasAttributes(const std::string& path, unsigned attributes);
// Creates the folder with all missing parents; true when it exists afterwards.
bool ForceFolders(const std::string& folder);
// Size in bytes, -1 when the file is missing.
std::int64_t GetFileSize64(const std::string& file);
// Last-write date-time (local), 0 when the file is missing.
TDateTime FileDateTime(const std::string& file);
bool SetFileDateTime(const std::string& file, TDateTime value);
// Clears all write permission bits, or gives the owner write permission again. Always true.
bool SetFileReadOnly(const std::string& file, bool readOnly);

// Access bits of HasFileAccess (0 asks only whether the file exists).
enum : int { HLAccessExecute = 1, HLAccessWrite = 2, HLAccessRead = 4 };
// True when the process's effective user and groups are granted every asked access.
bool HasFileAccess(int access, const std::string& file);

// The folder (with trailing slash) and the relative path joined, "." and ".." resolved; an absolute path
// stays as it is. Empty when both are empty.
std::string CombinePath(const std::string& relativePath, const std::string& folder);
// When path begins with oldFolder, the rest of the path (at most 255 characters) behind newFolder with one
// trailing slash (without newFolder the rest alone); otherwise the path unchanged. Letter case counts.
std::string ReplacePathPrefix(const std::string& path, const std::string& oldFolder, const std::string& newFolder);
// Moves the file or folder to the user's trash (the XDG trash in the data home); true on success.
bool DeleteToRecycleBin(const std::string& path);
// Empties the list, then lists every file (not folder) of the folder whose name matches one of the
// include masks and none of the exclude masks (";"-separated), each once, as folder + "/" + name.
// Returns the total size.
std::int64_t CollectFiles(const std::string& folder, const std::string& includeMasks, const std::string& excludeMasks,
                          std::vector<std::string>& list);

// --- copying ---------------------------------------------------------------------------------------
struct TFileError {
    std::string Source;
    std::string Dest;
    int Error = 0;
    std::string ErrorMessage;
    bool ErrorHandled = false;
    std::string User;
};

// The longest source or target path CopyFileWithProgress accepts.
constexpr int HLMaxCopyPathLength = 4096;
// The size of one copied block.
constexpr int HLCopyBlockSize = 16385;

// Called after every block: user data, source, target, the source's size and the bytes of this block.
// Answering false cancels the copy.
using TCopyProgressProc = std::function<bool(void* userData, const std::string& source, const std::string& target,
                                             std::int64_t size, std::int64_t blockBytes)>;

// Copies source to target, reporting through the error record (Error 0 = success); true on success.
// Raises hl::Exception only for paths longer than HLMaxCopyPathLength.
bool CopyFileWithProgress(const std::string& source, const std::string& target, bool denyWrite, TFileError& error,
                          const TCopyProgressProc& progress = {}, void* userData = nullptr);
// The German text of the record's error code.
std::string GetFileErrorText(const TFileError& error);

// --- temporary files -------------------------------------------------------------------------------
// Creates a unique empty file (mode 0600) in the temporary folder, named by the prefix, "hl", six random characters
// and the extension, and returns its name; nothing else is left in the folder. With `registerFile` it is deleted
// when the program ends. Empty when no file could be made. The name holds nothing of user data: a file named after
// a client or an attachment goes to CreatePrivateTempFile or CreatePrivateTempFolder.
std::string MakeTempFileName(const std::string& extension, const std::string& prefix, bool registerFile);
std::string CreateTempFileName(const std::string& extension, bool registerFile);
std::string CreateTempFileNameWithPrefix(const std::string& extension, const std::string& prefix, bool registerFile);
// Adds the path to the files deleted when the program ends.
void RegisterTempFile(const std::string& path);
// A new empty file of that name (its last path part; "Dokument" when that names no file) in a folder of its own
// inside the program's private temporary folder: the private folder (mode 0700) is made once per run in the
// temporary folder, the file is created exclusively with mode 0600. The file and its folder are removed when the
// program ends, unless KeepPrivateTempFile was called for it. Empty when no file could be made.
std::string CreatePrivateTempFile(const std::string& name);
// A new empty folder (mode 0700, with a trailing "/") inside the program's private temporary folder, removed with
// what it holds when the program ends. Empty when none could be made.
std::string CreatePrivateTempFolder();
// Leaves that file of CreatePrivateTempFile (and its folder) in place when the program ends.
void KeepPrivateTempFile(const std::string& path);

// --- program files ---------------------------------------------------------------------------------
// True for a 32-bit program file: a PE file whose machine field has bit 8 set (x86), or an ELF file of
// class 32. Empty file name: the running program. False for a missing file or any other content.
bool IsExe32Bit(const std::string& file = "");
bool IsExe64Bit(const std::string& file = "");
// True when this code runs inside a shared library (file name ending in ".so" or holding ".so."). False in a build
// that links the project's own libraries as shared objects (HL_SHARED_LIBS): there they are parts of the program.
bool IsLibraryModule();

} // namespace hl
