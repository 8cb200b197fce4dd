// The folders of the mail store, the listing of a folder with its filter and order, the original bytes of an item
// and the sidecar of the identifiers.
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"
#include "core/HLRunTime.h"
#include "platform/HLRegistryStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>

namespace hl {

namespace fs = std::filesystem;

namespace {

// A negative length reads from the offset to the end of the file, otherwise at most that many
// bytes are read. Throws when the file cannot be opened, which the callers turn into an item error
// or a false result.
std::string ReadWhole(const fs::path& path, std::int64_t offset = 0, std::int64_t length = -1) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Datei \"" + path.string() + "\" kann nicht gelesen werden.");
    if (offset > 0) in.seekg(offset);
    if (length < 0) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    // The file may end before the requested length; the buffer is cut to what was really read, so
    // no filler zeros remain.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The extension is expected in lower case with its dot: ".eml" matches "A.EML" too.
bool HasExtension(const fs::path& path, const char* extension) {
    return LowerCase(path.extension().string()) == extension;
}

// "cur" and "new" are enough; a missing "tmp" does not matter for reading.
bool IsMaildir(const fs::path& dir) {
    std::error_code e;
    return fs::is_directory(dir / "cur", e) && fs::is_directory(dir / "new", e);
}

bool IsMbox(const fs::path& file) {
    std::error_code e;
    if (!fs::is_regular_file(file, e) || file.filename().string().front() == '.') return false;
    std::ifstream in(file, std::ios::binary);
    char head[5] = {};
    in.read(head, 5);
    // The separator line at the very start identifies the format, whatever the file is called.
    // Files of fewer than five bytes fail the count.
    return in.gcount() == 5 && std::string(head, 5) == "From ";
}

// The path inside root, or none when it leads outside it (also through a link).
std::optional<fs::path> Inside(const fs::path& root, const std::string& relative) {
    const fs::path rel(relative);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The check on ".." sees only the written path. Resolving both paths also catches a link on
    // the way that leads elsewhere.
    std::error_code e;
    const fs::path base = fs::weakly_canonical(root, e);
    if (e) return std::nullopt;
    const fs::path full = fs::weakly_canonical(root / rel, e);
    if (e) return std::nullopt;
    // Compared component by component and not as text: with the root /srv/mail, the path
    // /srv/mail2/x stops at "mail" against "mail2" and is refused, although the strings share a
    // prefix.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (end != base.end()) return std::nullopt;
    return full;
}

std::string FolderName(const fs::path& path) {
    std::string name = path.filename().string();
    if (name.size() > 1 && name.front() == '.') name.erase(0, 1); // a Maildir++ folder
    return name;
}

// StoreID is the position of the root counted from 1, and EntryID the path below it, empty for the
// root itself. FolderFromId turns this pair back into a folder, so both must change together.
THLMailFolder MakeFolder(const fs::path& root, const fs::path& path, std::size_t rootIndex, THLMailFolderKind kind) {
    THLMailFolder f;
    f.StoreID = std::to_string(rootIndex + 1);
    f.Path = path.string();
    f.Kind = kind;
    const fs::path rel = path.lexically_relative(root);
    f.EntryID = rel == "." ? std::string() : rel.generic_string();
    f.Name = FolderName(f.EntryID.empty() ? root : path);
    f.Level = 0;
    // With the root /srv/mail, the folder /srv/mail/team/old gets the EntryID "team/old", Level 2
    // and the parent "team"; for /srv/mail/team it is Level 1 and the parent is the root's name
    // "mail".
    for (const auto& part : fs::path(f.EntryID))
        if (!part.empty()) ++f.Level;
    f.ParentName = f.Level == 0 ? std::string() : FolderName(f.Level == 1 ? root : path.parent_path());
    return f;
}

std::optional<THLMailFolderKind> KindOf(const fs::path& path) {
    std::error_code e;
    // An existing directory yields a kind in either case, which is why Walk and Folders
    // dereference the result after their own directory test.
    if (fs::is_directory(path, e)) return IsMaildir(path) ? THLMailFolderKind::Maildir : THLMailFolderKind::Files;
    if (IsMbox(path)) return THLMailFolderKind::Mbox;
    return std::nullopt;
}

// A folder's identity on its file system (links followed); none when it cannot be read.
std::optional<std::pair<dev_t, ino_t>> Identity(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// What the walk of one root has seen: every folder entered, and those on the way down to the current one.
struct TWalk {
    // Measured by the size of Path, in which the root counts as well: a folder with 32 folders
    // above it is still listed but not entered.
    static constexpr int kMaxDepth = 32;
    std::set<std::pair<dev_t, ino_t>> Entered, Path;
};

// Goes depth first and appends a folder before its children, so a parent precedes its subfolders
// in the list. The root itself is added by the caller.
void Walk(const fs::path& root, const fs::path& dir, std::size_t rootIndex, std::vector<THLMailFolder>& out,
          TWalk& walk) {
    const auto self = Identity(dir);
    if (!self || walk.Path.size() >= TWalk::kMaxDepth) return;
    walk.Path.insert(*self);
    walk.Entered.insert(*self);
    std::vector<fs::path> entries;
    std::error_code e;
    // Iterates with an error code, so a folder that cannot be read ends with the entries seen so
    // far and does not throw.
    for (fs::directory_iterator it(dir, e), end; !e && it != end; it.increment(e)) entries.push_back(it->path());
    // Directory iteration has no defined order. Sorting makes the listing repeatable, and also
    // settles which of several links to one folder is followed.
    std::sort(entries.begin(), entries.end());
    const bool maildir = IsMaildir(dir);
    for (const fs::path& p : entries) {
        const std::string name = p.filename().string();
        // These hold the messages of the Maildir itself and are no folders of their own.
        if (maildir && (name == "cur" || name == "new" || name == "tmp")) continue;
        const bool link = fs::is_symlink(p, e);
        if (link && !Inside(root, p.lexically_relative(root).string())) continue;
        if (fs::is_directory(p, e)) {
            // Hidden directories are skipped unless they are a Maildir, because Maildir++ names
            // its subfolders with a leading dot.
            if (name.front() == '.' && !IsMaildir(p)) continue;
            // No folder is entered inside itself, and a link leads to no folder that was walked already: folders
            // that link back into the root would make the walk endless or its size exponential.
            const auto id = Identity(p);
            if (!id || walk.Path.count(*id) || (link && walk.Entered.count(*id))) continue;
            out.push_back(MakeFolder(root, p, rootIndex, *KindOf(p)));
            Walk(root, p, rootIndex, out, walk);
        } else if (IsMbox(p)) {
            out.push_back(MakeFolder(root, p, rootIndex, THLMailFolderKind::Mbox));
        }
    }
    // Path describes only the way down to the current folder, so the folder leaves it on return;
    // Entered keeps it for the rest of the walk. The early return above happens before the
    // insertion, so the two stay balanced.
    walk.Path.erase(*self);
}

// Cuts in the same way as the mail parsers, so that file times and header times sort and compare
// on equal terms.
TDateTime CutToMinute(TDateTime t) {
    return std::floor(t * 1440.0 + 1e-7) / 1440.0;
}

TDateTime FileTime(const fs::path& path) {
    std::error_code e;
    const auto written = fs::last_write_time(path, e);
    // 0 stands for "no time", as it does for a missing date header.
    if (e) return 0;
    const auto system = std::chrono::file_clock::to_sys(written);
    return TimePointToLocalDateTime(std::chrono::time_point_cast<Clock::TimePoint::duration>(system));
}

// The item from its file; the received time falls back to the file's time.
THLMailItem ReadFileItem(const fs::path& path) {
    THLMailItem item;
    std::error_code e;
    const auto size = fs::file_size(path, e);
    // The size is tested before anything is read, so an oversized file is never loaded into
    // memory. Its file name serves as the subject, since the real one is unknown.
    if (!e && static_cast<std::int64_t>(size) > kHLMailMaxItemBytes) {
        item.Error = "Die Nachricht ist zu groß (" + std::to_string(size) + " Bytes).";
        item.Subject = path.filename().string();
    } else if (HasExtension(path, ".msg")) {
        item = HLParseMsgFile(path.string());
    } else {
        // A file that cannot be read becomes an item with an error text, so one bad file does not
        // end the listing of the folder.
        try {
            item = HLParseMimeMessage(ReadWhole(path));
        } catch (const std::exception& failure) {
            item.Error = failure.what();
        }
    }
    // Set only now because the parsers return a whole new item, which replaces anything assigned
    // earlier.
    item.Path = path.string();
    // The size on disk wins; the parser's value stays only when the size could not be determined.
    item.Size = e ? item.Size : static_cast<std::int64_t>(size);
    if (item.ReceivedTime == 0) item.ReceivedTime = CutToMinute(FileTime(path));
    return item;
}

// Reads the files in order, the progress after each; false when it stopped the reading.
bool ReadFiles(const std::vector<fs::path>& files, const std::function<void(const fs::path&, THLMailItem&)>& fill,
               std::vector<THLMailItem>& out, const THLMailReadProgress& progress) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        THLMailItem item = ReadFileItem(files[i]);
        // Runs after parsing, so the state that the folder format gives overrides what the message
        // itself said.
        fill(files[i], item);
        out.push_back(std::move(item));
        // The progress gets the number of files done and the total. The item just read is already
        // in the list when it asks to stop.
        if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(files.size()))) return false;
    }
    return true;
}

void ListMaildir(const fs::path& dir, std::vector<THLMailItem>& out, const THLMailReadProgress& progress) {
    std::vector<fs::path> files;
    for (const char* sub : {"new", "cur"}) {
        std::error_code e;
        for (fs::directory_iterator it(dir / sub, e), end; !e && it != end; it.increment(e))
            if (it->is_regular_file(e) && it->path().filename().string().front() != '.') files.push_back(it->path());
    }
    ReadFiles(
        files,
        [](const fs::path& p, THLMailItem& item) {
            const std::string name = p.filename().string();
            const std::size_t info = name.find(":2,");
            // The key leaves out the flags, which change when a mail program marks or moves the
            // message, so the identifier in the sidecar is still found. "123.host:2,FS" has the
            // key "123.host" and the flags "FS": seen, with FlagStatus 2.
            item.Key = name.substr(0, name.find(':'));
            const std::string flags = info == std::string::npos ? std::string() : name.substr(info + 3);
            // A message in "new" counts as unread whatever its flags say; in "cur" the S flag
            // decides.
            item.UnRead = p.parent_path().filename() == "new" || flags.find('S') == std::string::npos;
            item.FlagStatus = flags.find('F') != std::string::npos ? 2 : 0;
        },
        out, progress);
}

void ListFiles(const fs::path& dir, std::vector<THLMailItem>& out, const THLMailReadProgress& progress) {
    std::vector<fs::path> files;
    std::error_code e;
    // Only the folder's own .eml and .msg files are taken; subfolders are listed by Walk as
    // folders of their own.
    for (fs::directory_iterator it(dir, e), end; !e && it != end; it.increment(e))
        if (it->is_regular_file(e) && (HasExtension(it->path(), ".eml") || HasExtension(it->path(), ".msg")))
            files.push_back(it->path());
    ReadFiles(
        files, [](const fs::path& p, THLMailItem& item) { item.Key = p.filename().string(); }, out, progress);
}

} // namespace

// Defined with the MIME parser: the messages of an mbox file.
void HLListMboxItems(const std::string& path, std::vector<THLMailItem>& out, const THLMailReadProgress& progress);

std::string THLMailFolder::DisplayName() const {
    return ParentName.empty() ? Name : ParentName + " » " + Name;
}

std::string THLMailItem::SidecarKey() const {
    // An mbox key such as "#3" is only a position and shifts when messages are removed, so the
    // message identifier is preferred. The file name comes first because the mbox files of one
    // directory share a sidecar: "inbox|abc@host", or "inbox|#3" without an identifier.
    if (!Key.empty() && Key.front() == '#')
        return fs::path(Path).filename().string() + "|" + (MessageID.empty() ? Key : MessageID);
    return Key + "|" + MessageID;
}

bool THLMailFilter::Passes(const THLMailItem& item) const {
    // 0 in a criterion switches it off. Flagged 1 wants a FlagStatus above 1 and Flagged 2 wants
    // exactly 0, so an item with FlagStatus 1 passes neither.
    if (Flagged == 1 && item.FlagStatus <= 1) return false;
    if (Flagged == 2 && item.FlagStatus != 0) return false;
    // Status 1 lets only read messages through, Status 2 only unread ones.
    if (Status == 1 && item.UnRead) return false;
    if (Status == 2 && !item.UnRead) return false;
    if (From != 0 && item.ReceivedTime <= DateOf(From)) return false;
    // A whole day is added so that messages received in the course of the Till day still pass.
    if (Till != 0 && item.ReceivedTime >= DateOf(Till) + 1) return false;
    return true;
}

THLMailStoreSettings HLReadMailStoreSettings(const IHLRegistryStore& store, const std::string& keyPath) {
    THLMailStoreSettings s;
    auto text = [&](const char* name) {
        // A missing value and one of another type both read as empty text.
        const auto v = store.ReadValue(THLRegistryRoot::CurrentUser, keyPath, name);
        return v && v->Type == THLRegistryValueType::Text ? v->Text : std::string();
    };
    const auto roots = store.ReadValue(THLRegistryRoot::CurrentUser, keyPath, "MailFolders");
    // The roots may be stored as a list or as one text separated by semicolons.
    if (roots && roots->Type == THLRegistryValueType::MultiText) {
        s.MailRoots = roots->Texts;
    } else if (roots && roots->Type == THLRegistryValueType::Text) {
        std::size_t start = 0;
        while (start <= roots->Text.size()) {
            // Without a further semicolon the piece runs to the end of the text. "a; b;;" gives
            // "a", " b" and two empty pieces, of which "a" and "b" remain after the trimming
            // below.
            const std::size_t end = std::min(roots->Text.find(';', start), roots->Text.size());
            s.MailRoots.push_back(roots->Text.substr(start, end - start));
            start = end + 1;
        }
    }
    // Serves both forms. StoreID counts the entries that remain here, so blank ones take no
    // number.
    std::erase_if(s.MailRoots, [](std::string& r) { return (r = Trim(r)).empty(); });
    s.TaskFolder = Trim(text("TaskFolder"));
    s.AddressBookFolder = Trim(text("AddressBookFolder"));
    return s;
}

void HLWriteMailStoreSettings(IHLRegistryStore& store, const std::string& keyPath,
                              const THLMailStoreSettings& settings) {
    store.CreateKey(THLRegistryRoot::CurrentUser, keyPath);
    // Saved as a list in any case, also when the roots were read from the semicolon form.
    store.WriteValue(THLRegistryRoot::CurrentUser, keyPath, "MailFolders",
                     THLRegistryValue::MultiString(settings.MailRoots));
    store.WriteValue(THLRegistryRoot::CurrentUser, keyPath, "TaskFolder",
                     THLRegistryValue::String(settings.TaskFolder));
    store.WriteValue(THLRegistryRoot::CurrentUser, keyPath, "AddressBookFolder",
                     THLRegistryValue::String(settings.AddressBookFolder));
}

THLMailStoreSettings HLReadUserMailStoreSettings() {
    return HLReadMailStoreSettings(HLRegistryStore(), kHLMailStoreSettingsKey);
}

THLMailStore::THLMailStore(THLMailStoreSettings settings) : fSettings(std::move(settings)) {}

std::vector<THLMailFolder> THLMailStore::Folders() const {
    std::vector<THLMailFolder> out;
    for (std::size_t i = 0; i < fSettings.MailRoots.size(); ++i) {
        const fs::path root(fSettings.MailRoots[i]);
        std::error_code e;
        // A root that is absent at the moment is skipped while the index goes on counting: with
        // the first root missing, the second keeps StoreID "2".
        if (!fs::is_directory(root, e)) continue;
        out.push_back(MakeFolder(root, root, i, *KindOf(root)));
        // Fresh for each root, so a folder that can be reached from two roots appears under both.
        TWalk walk;
        Walk(root, root, i, out, walk);
    }
    return out;
}

std::optional<THLMailFolder> THLMailStore::FolderFromId(const std::string& entryId, const std::string& storeId) const {
    std::size_t index = 0;
    try {
        std::size_t used = 0;
        index = std::stoul(storeId, &used);
        // The whole text must be a number within the list: "2x" uses one of its two characters and
        // is refused, as is "0". Text without a number makes stoul throw, with the same result.
        if (used != storeId.size() || index < 1 || index > fSettings.MailRoots.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const fs::path root(fSettings.MailRoots[index - 1]);
    // An empty entryId leads to the root itself.
    const auto path = Inside(root, entryId);
    if (!path) return std::nullopt;
    const auto kind = KindOf(*path);
    if (!kind) return std::nullopt;
    std::error_code e;
    // Inside returns a resolved path, so the root is resolved too. Otherwise a root that is
    // reached through a link would give a relative path beginning with "..", and with it a wrong
    // EntryID and Level.
    return MakeFolder(fs::weakly_canonical(root, e), *path, index - 1, *kind);
}

std::vector<THLMailItem> THLMailStore::Items(const THLMailFolder& folder, const THLMailFilter& filter,
                                             const THLMailReadProgress& progress) const {
    std::vector<THLMailItem> all;
    // Everything in the folder is read before the filter applies, so the progress counts all
    // messages and not only the matching ones.
    switch (folder.Kind) {
    case THLMailFolderKind::Maildir:
        ListMaildir(folder.Path, all, progress);
        break;
    case THLMailFolderKind::Mbox:
        HLListMboxItems(folder.Path, all, progress);
        break;
    case THLMailFolderKind::Files:
        ListFiles(folder.Path, all, progress);
        break;
    }
    std::vector<THLMailItem> out;
    for (THLMailItem& item : all)
        if (filter.Passes(item)) out.push_back(std::move(item));
    // Newest first; messages of the same minute are ordered by Key, compared as text.
    std::stable_sort(out.begin(), out.end(), [](const THLMailItem& a, const THLMailItem& b) {
        return a.ReceivedTime != b.ReceivedTime ? a.ReceivedTime > b.ReceivedTime : a.Key < b.Key;
    });
    return out;
}

bool THLMailStore::ReadBytes(const THLMailItem& item, std::string& bytes) const {
    try {
        bytes = ReadWhole(item.Path, item.Offset, item.Length);
        // An mbox message starts with its "From " separator line, which is no part of the message.
        if (!item.Key.empty() && item.Key.front() == '#' && bytes.compare(0, 5, "From ") == 0) {
            // Cuts through the first line break. If there is none, the separator was all there was
            // and the message is empty.
            const std::size_t eol = bytes.find('\n');
            bytes.erase(0, eol == std::string::npos ? bytes.size() : eol + 1);
        }
        // Lines that the mbox file quoted as ">From " (">>From " ...) lose one ">".
        if (!item.Key.empty() && item.Key.front() == '#') {
            std::string plain;
            plain.reserve(bytes.size());
            std::size_t start = 0;
            while (start < bytes.size()) {
                // A last line without a line break ends at the last byte. The loop runs only on
                // non-empty content, so the subtraction cannot wrap around.
                const std::size_t eol = std::min(bytes.find('\n', start), bytes.size() - 1);
                // Finds the first character after the leading ">" signs. For ">>From x" that is
                // position 2, "From " follows there, and copying starts at 1, which leaves ">From
                // x". A line such as ">Hello" stays as it is.
                const std::size_t quotes = bytes.find_first_not_of('>', start);
                const bool quoted = quotes != std::string::npos && quotes > start && quotes <= eol &&
                                    bytes.compare(quotes, 5, "From ") == 0;
                plain.append(bytes, quoted ? start + 1 : start, eol + 1 - (quoted ? start + 1 : start));
                start = eol + 1;
            }
            bytes = std::move(plain);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool THLMailStore::SaveAs(const THLMailItem& item, const std::string& path) const {
    std::string bytes;
    // Read before the target is opened, so a failed read does not truncate an existing file.
    if (!ReadBytes(item, bytes)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write error that shows only then is still part of the
    // result.
    out.close();
    return static_cast<bool>(out);
}

namespace {
std::string SidecarFolder(const THLMailFolder& folder) {
    // An mbox is a file, so its sidecar lies in the directory around it; the other kinds keep
    // theirs inside the folder.
    return folder.Kind == THLMailFolderKind::Mbox ? fs::path(folder.Path).parent_path().string() : folder.Path;
}
} // namespace

std::string THLMailStore::Identifier(const THLMailFolder& folder, const THLMailItem& item) const {
    // The sidecar is read anew on each call, so changes on disk are seen. No entry and no sidecar
    // both give an empty identifier.
    const auto entries = HLReadSidecar(SidecarFolder(folder));
    const auto it = entries.find(item.SidecarKey());
    return it == entries.end() ? std::string() : it->second;
}

void THLMailStore::SetIdentifier(const THLMailFolder& folder, const THLMailItem& item, const std::string& id) const {
    // The whole sidecar is read, changed and written back, which keeps the other entries. A
    // failure to write reaches the caller as an exception from HLWriteSidecar.
    auto entries = HLReadSidecar(SidecarFolder(folder));
    entries[item.SidecarKey()] = id;
    HLWriteSidecar(SidecarFolder(folder), entries);
}

std::map<std::string, std::string> HLReadSidecar(const std::string& folderPath) {
    std::map<std::string, std::string> out;
    std::ifstream in(fs::path(folderPath) / kHLMailStoreSidecar, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the last tab. Lines without a tab or with nothing before it are passed over,
        // and of two lines with the same key the later one counts.
        const std::size_t tab = line.rfind('\t');
        if (tab != std::string::npos && tab > 0) out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

void HLWriteSidecar(const std::string& folderPath, const std::map<std::string, std::string>& entries) {
    const fs::path target = fs::path(folderPath) / kHLMailStoreSidecar;
    // Written beside the target, and so in the same directory, for the rename to replace the old
    // sidecar in one step.
    const fs::path temp = fs::path(folderPath) / (std::string(kHLMailStoreSidecar) + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& [key, id] : entries) {
            // A key is a file name and a message identifier: line breaks and tabs would break the file.
            if (key.find_first_of("\t\r\n") != std::string::npos || id.find_first_of("\t\r\n") != std::string::npos)
                continue;
            out << key << '\t' << id << '\n';
        }
        // Closed before the test so that errors on flushing count. The exception leaves the old
        // sidecar as it was, because the rename has not happened yet.
        out.close();
        if (!out)
            throw std::runtime_error("Die Zuordnungsdatei in \"" + folderPath + "\" kann nicht geschrieben werden.");
    }
    std::error_code e;
    fs::rename(temp, target, e);
    if (e) throw std::runtime_error("Die Zuordnungsdatei in \"" + folderPath + "\" kann nicht geschrieben werden.");
}

std::vector<std::string> HLAddressBookFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code e;
    for (fs::directory_iterator it(folder, e), end; !e && it != end; it.increment(e))
        if (it->is_regular_file(e) && HasExtension(it->path(), ".vcf")) out.push_back(it->path().string());
    // Sorted for a repeatable order; a folder that cannot be read gives an empty list.
    std::sort(out.begin(), out.end());
    return out;
}

TDateTime HLMailLocalTime(std::int64_t unixSeconds) {
    // 64 signed bits of nanoseconds reach about 9.22 billion seconds to either side, so this limit
    // leaves some room before the multiplication would overflow. Times beyond it come back as 0,
    // which the callers treat as no date.
    constexpr std::int64_t kLimit = 9'000'000'000; // seconds; the clock counts nanoseconds in 64 bits
    if (unixSeconds < -kLimit || unixSeconds > kLimit) return 0;
    return TimePointToLocalDateTime(Clock::TimePoint(std::chrono::seconds(unixSeconds)));
}

} // namespace hl
