#pragma once
// The mail and task store of the desktop: the mail folders, mails, tasks and address books that a Linux user keeps in
// the profile of a mail program, read by our own layer. Its folders are settings (THLMailStoreSettings): mail roots
// that hold Maildir folders, mbox files and folders of single ".eml" and ".msg" files, a folder of iCalendar files
// with tasks, and a folder of vCard address books. Without a mail root the store is not available.
//
// A folder is known by its entry identifier, its path relative to the root with "/" between the parts (empty for the
// root itself), and the store identifier, the number of its root in the settings ("1" for the first). A path that
// leads outside its root ("..", an absolute path, a link out of it) names no folder.
//
// The identifier that an import gave a mail or task (the record it became) is kept by the layer in a sidecar file of
// its own beside the items (kHLMailStoreSidecar in the folder), keyed by the item's file and its Message-ID or UID;
// nothing that a sender controls (a header, a property of the item) is ever read as such an identifier.
#include "core/HLDateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class IHLRegistryStore;

// The sidecar of a folder: one line per item, its key and the identifier, separated by a tab.
inline constexpr const char* kHLMailStoreSidecar = ".hlimport-ids";

struct THLMailStoreSettings {
    std::vector<std::string> MailRoots; // folders with Maildir folders, mbox files, .eml and .msg files
    std::string TaskFolder;             // folder of .ics files with tasks
    std::string AddressBookFolder;      // folder of .vcf files
    bool MailAvailable() const { return !MailRoots.empty(); }
    bool TasksAvailable() const { return !TaskFolder.empty(); }
    bool AddressBookAvailable() const { return !AddressBookFolder.empty(); }
};

// Where the desktop keeps the store's settings in the per-user store.
inline constexpr const char* kHLMailStoreSettingsKey = "Software\\horasync\\MailStore";

// The settings under keyPath of the per-user store: "MailFolders" (a multi-text, or one text with ";" between the
// folders), "TaskFolder", "AddressBookFolder". Missing values stay empty.
THLMailStoreSettings HLReadMailStoreSettings(const IHLRegistryStore& store, const std::string& keyPath);
void HLWriteMailStoreSettings(IHLRegistryStore& store, const std::string& keyPath,
                              const THLMailStoreSettings& settings);
// The settings of the acting user: the process's per-user store (HLRegistryStore) under kHLMailStoreSettingsKey.
THLMailStoreSettings HLReadUserMailStoreSettings();

enum class THLMailFolderKind { Maildir, Mbox, Files };

struct THLMailFolder {
    std::string EntryID;
    std::string StoreID;
    std::string Name;       // the last part of the path; the root's own folder name for the root
    std::string ParentName; // the name of the folder above (the root's name for a folder directly in it)
    std::string Path;       // absolute
    THLMailFolderKind Kind = THLMailFolderKind::Files;
    int Level = 0; // 0 for the root, 1 for a folder in it ...
    // "Parent » Name", as the folder edits show a chosen folder.
    std::string DisplayName() const;
};

// Importance: 0 low, 1 normal, 2 high. FlagStatus: 0 no flag, 2 flagged (the "marked" filter passes values above 1).
struct THLMailItem {
    std::string Key; // the item within its folder: file name (a Maildir name without its ":2," part), "#<n>" in mbox
    std::string MessageID;
    std::string Subject;
    std::string Body;
    std::string HTMLBody;
    std::string SenderName;
    std::string SenderEmailAddress;
    std::string To;
    int Importance = 1;
    TDateTime ReceivedTime = 0; // local, cut to the minute; 0 when unknown
    TDateTime CreationTime = 0;
    bool UnRead = false;
    int FlagStatus = 0;
    std::int64_t Size = 0;
    std::vector<std::string> Attachments; // file names of the attachments
    std::string Path;                     // the file that holds the item
    std::int64_t Offset = 0;              // mbox: the item's bytes in the file
    std::int64_t Length = -1;             // -1: the whole file
    std::string Error;                    // set when the item could not be read; the other fields are then partial
    // The key of the item in the folder's sidecar.
    std::string SidecarKey() const;
};

// The typed form of the folder filter: Flagged 0 all, 1 flagged, 2 not flagged; Status 0 all, 1 read, 2 unread;
// From and Till whole days, 0 for none (Till includes its whole day).
struct THLMailFilter {
    int Flagged = 0;
    int Status = 0;
    TDateTime From = 0;
    TDateTime Till = 0;
    bool Passes(const THLMailItem& item) const;
};

// Called while a folder (or the task folder) is read, after each file or message with the number read so far (from 1)
// and their count (-1 while it is not known: the messages of an mbox file); false stops the reading, and the items
// read so far are the listing.
using THLMailReadProgress = std::function<bool(int read, int count)>;

// Items larger than this are not read into memory: listed with their size and an error text.
inline constexpr std::int64_t kHLMailMaxItemBytes = 64 * 1024 * 1024;

// --- parsing (one item's bytes) -------------------------------------------------------------------------------------
// A MIME message (RFC 5322 with MIME): headers in every encoding, text and HTML bodies, attachments. A text that is
// no message leaves Error set.
THLMailItem HLParseMimeMessage(const std::string& bytes);
// An Outlook message file (a compound file with MAPI properties). A file whose header declares more than it holds is
// refused; the file is read in a child process within the limits below, and one that exceeds them leaves Error set.
struct THLMsgReadLimits {
    std::uint64_t MemoryBytes = 256u * 1024u * 1024u; // beyond what the process had when the reading began
    int Seconds = 10;
};
THLMailItem HLParseMsgFile(const std::string& path);
THLMailItem HLParseMsgFile(const std::string& path, const THLMsgReadLimits& limits);

class THLMailStore {
public:
    explicit THLMailStore(THLMailStoreSettings settings);
    const THLMailStoreSettings& Settings() const { return fSettings; }
    bool Available() const { return fSettings.MailAvailable(); }

    // Every folder of every root, roots first, each followed by its folders in name order.
    std::vector<THLMailFolder> Folders() const;
    std::optional<THLMailFolder> FolderFromId(const std::string& entryId, const std::string& storeId) const;

    // The items of the folder that pass the filter, newest first (by received time; equal times by key).
    std::vector<THLMailItem> Items(const THLMailFolder& folder, const THLMailFilter& filter = {},
                                   const THLMailReadProgress& progress = {}) const;
    // The original bytes of the item; false when they cannot be read.
    bool ReadBytes(const THLMailItem& item, std::string& bytes) const;
    // Writes the original bytes to path (the message file of an import); false on failure.
    bool SaveAs(const THLMailItem& item, const std::string& path) const;

    // The identifier kept for the item, empty when none; SetIdentifier keeps a new one (raises on a write failure).
    std::string Identifier(const THLMailFolder& folder, const THLMailItem& item) const;
    void SetIdentifier(const THLMailFolder& folder, const THLMailItem& item, const std::string& id) const;

private:
    THLMailStoreSettings fSettings;
};

// The sidecar of a folder as a map from key to identifier (an empty map for none); written whole, atomically.
std::map<std::string, std::string> HLReadSidecar(const std::string& folderPath);
void HLWriteSidecar(const std::string& folderPath, const std::map<std::string, std::string>& entries);

// --- tasks ----------------------------------------------------------------------------------------------------------
// Status: 0 not started, 1 in progress, 2 complete, 3 waiting for someone else, 4 deferred. Importance as for mails.
// Dates 0 when the task has none.
struct THLStoreTask {
    std::string Key; // file name and UID
    std::string UID;
    std::string Subject;
    std::string Body;
    TDateTime StartDate = 0;
    TDateTime DueDate = 0;
    TDateTime DateCompleted = 0;
    TDateTime CreationTime = 0;
    int TotalWork = 0;  // minutes
    int ActualWork = 0; // minutes
    int Status = 0;
    int PercentComplete = 0;
    int Importance = 1;
    std::string Path;
    std::string Error;
};

// Unix seconds as local time; 0 (no date) outside the years the system clock holds (about 1678 to 2262), so that
// a date field of any value read from a file never overflows the clock's count.
TDateTime HLMailLocalTime(std::int64_t unixSeconds);

// The VTODO components of an iCalendar text (file names the key).
std::vector<THLStoreTask> HLParseCalendarTasks(const std::string& text, const std::string& fileName);
// An iCalendar text with the task as its one VTODO (the fields HLParseCalendarTasks reads back).
std::string HLCalendarTaskText(const THLStoreTask& task);

class THLTaskStore {
public:
    explicit THLTaskStore(std::string folder) : fFolder(std::move(folder)) {}
    bool Available() const { return !fFolder.empty(); }
    const std::string& Folder() const { return fFolder; }
    // Every task of the folder's .ics files created within from..till (whole days, 0 for none), newest first by
    // creation time. A file that cannot be read gives one task with Error set. The progress counts the files.
    std::vector<THLStoreTask> Tasks(TDateTime createdFrom = 0, TDateTime createdTill = 0,
                                    const THLMailReadProgress& progress = {}) const;
    std::string Identifier(const THLStoreTask& task) const;
    void SetIdentifier(const THLStoreTask& task, const std::string& id) const;
    // Writes the task as the file "<id>.ics" (replaced whole when it was written before) with the identifier as its
    // UID, and keeps the identifier for it, so that an import of the folder finds the record again. The id must be
    // a GUID; false with error set when it is none or the file cannot be written.
    bool Write(THLStoreTask task, const std::string& id, std::string& error) const;

private:
    std::string fFolder;
};

// The .vcf files of the address-book folder in name order.
std::vector<std::string> HLAddressBookFiles(const std::string& folder);

} // namespace hl
