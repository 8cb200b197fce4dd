#include "platform/HLRegistryStore.h"

#include "platform/HLFileContent.h"
#include "platform/HLFolders.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool StartsWithName(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Parts separated by single backslashes, without empty parts ("\a\\b\" is "a\b").
std::string NormalizeKeyPath(const std::string& path) {
    std::string result;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) {
            if (!result.empty()) result += '\\';
            result.append(path, start, end - start);
        }
        start = end + 1;
    }
    return result;
}

// "%" and two hexadecimal digits for control characters, "%" and every character of `special`.
std::string Encode(const std::string& text, const char* special) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%' || std::string_view(special).find(c) != std::string_view::npos) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Decode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

const char* kKeySpecial = "[]";
const char* kNameSpecial = "=[]#;";
const char* kEntrySpecial = ";";

std::string TypeTag(THLRegistryValueType type) {
    switch (type) {
    case THLRegistryValueType::Integer:
        return "integer";
    case THLRegistryValueType::Boolean:
        return "boolean";
    case THLRegistryValueType::Float:
        return "float";
    case THLRegistryValueType::Currency:
        return "currency";
    case THLRegistryValueType::DateTime:
        return "datetime";
    case THLRegistryValueType::Text:
        return "text";
    case THLRegistryValueType::MultiText:
        return "multitext";
    }
    return "text";
}

std::optional<THLRegistryValueType> TypeOfTag(std::string_view tag) {
    static const std::pair<const char*, THLRegistryValueType> tags[] = {
        {"integer", THLRegistryValueType::Integer},    {"boolean", THLRegistryValueType::Boolean},
        {"float", THLRegistryValueType::Float},        {"currency", THLRegistryValueType::Currency},
        {"datetime", THLRegistryValueType::DateTime},  {"text", THLRegistryValueType::Text},
        {"multitext", THLRegistryValueType::MultiText}};
    for (const auto& [name, type] : tags)
        if (tag == name) return type;
    return std::nullopt;
}

std::string DoubleText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

bool ParseInt(std::string_view text, std::int64_t& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string ValueText(const THLRegistryValue& value) {
    switch (value.Type) {
    case THLRegistryValueType::Integer:
    case THLRegistryValueType::Currency:
        return std::to_string(value.Int);
    case THLRegistryValueType::Boolean:
        return value.Int != 0 ? "1" : "0";
    case THLRegistryValueType::Float:
    case THLRegistryValueType::DateTime:
        return DoubleText(value.Number);
    case THLRegistryValueType::Text:
        return Encode(value.Text, "");
    case THLRegistryValueType::MultiText: {
        // Every entry ends with ";", so that no entries and one empty entry differ.
        std::string out;
        for (const auto& entry : value.Texts) out += Encode(entry, kEntrySpecial) + ";";
        return out;
    }
    }
    return {};
}

bool ParseValue(THLRegistryValueType type, std::string_view text, THLRegistryValue& value) {
    value = THLRegistryValue();
    value.Type = type;
    switch (type) {
    case THLRegistryValueType::Integer:
    case THLRegistryValueType::Currency:
        return ParseInt(text, value.Int);
    case THLRegistryValueType::Boolean:
        if (text != "0" && text != "1") return false;
        value.Int = text == "1" ? 1 : 0;
        return true;
    case THLRegistryValueType::Float:
    case THLRegistryValueType::DateTime:
        return ParseDouble(text, value.Number);
    case THLRegistryValueType::Text:
        return Decode(text, value.Text);
    case THLRegistryValueType::MultiText: {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(';', start);
            if (end == std::string_view::npos) return false;
            std::string entry;
            if (!Decode(text.substr(start, end - start), entry)) return false;
            value.Texts.push_back(std::move(entry));
            start = end + 1;
        }
        return true;
    }
    }
    return false;
}

std::string ProgramName() {
    std::string file = HLFolders().ProgramFile();
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

bool ForceFolder(const std::string& folder) {
    if (folder.empty()) return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceFolder(folder.substr(0, slash))) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::atomic<IHLRegistryStore*> currentStore{nullptr};

} // namespace

// --- values ----------------------------------------------------------------------------------------

THLRegistryValue THLRegistryValue::Integer(std::int64_t value) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::Integer;
    v.Int = value;
    return v;
}
THLRegistryValue THLRegistryValue::Boolean(bool value) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::Boolean;
    v.Int = value ? 1 : 0;
    return v;
}
THLRegistryValue THLRegistryValue::Float(double value) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::Float;
    v.Number = value;
    return v;
}
THLRegistryValue THLRegistryValue::CurrencyRaw(std::int64_t tenThousandths) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::Currency;
    v.Int = tenThousandths;
    return v;
}
THLRegistryValue THLRegistryValue::DateTime(double value) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::DateTime;
    v.Number = value;
    return v;
}
THLRegistryValue THLRegistryValue::String(std::string value) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::Text;
    v.Text = std::move(value);
    return v;
}
THLRegistryValue THLRegistryValue::MultiString(std::vector<std::string> values) {
    THLRegistryValue v;
    v.Type = THLRegistryValueType::MultiText;
    v.Texts = std::move(values);
    return v;
}

bool THLRegistryValue::operator==(const THLRegistryValue& other) const {
    if (Type != other.Type) return false;
    switch (Type) {
    case THLRegistryValueType::Integer:
    case THLRegistryValueType::Boolean:
    case THLRegistryValueType::Currency:
        return Int == other.Int;
    case THLRegistryValueType::Float:
    case THLRegistryValueType::DateTime:
        return Number == other.Number;
    case THLRegistryValueType::Text:
        return Text == other.Text;
    case THLRegistryValueType::MultiText:
        return Texts == other.Texts;
    }
    return false;
}

// --- tree ------------------------------------------------------------------------------------------

THLRegistryTree::Key* THLRegistryTree::FindKey(const std::string& normalizedPath) {
    for (auto& key : fKeys)
        if (SameName(key.Path, normalizedPath)) return &key;
    return nullptr;
}

const THLRegistryTree::Key* THLRegistryTree::FindKey(const std::string& normalizedPath) const {
    for (const auto& key : fKeys)
        if (SameName(key.Path, normalizedPath)) return &key;
    return nullptr;
}

bool THLRegistryTree::KeyExists(const std::string& keyPath) const {
    const std::string path = NormalizeKeyPath(keyPath);
    if (path.empty()) return true;
    for (const auto& key : fKeys)
        if (SameName(key.Path, path) || StartsWithName(key.Path, path + "\\")) return true;
    return false;
}

std::optional<THLRegistryValue> THLRegistryTree::ReadValue(const std::string& keyPath, const std::string& name) const {
    const Key* key = FindKey(NormalizeKeyPath(keyPath));
    if (!key) return std::nullopt;
    for (const auto& [valueName, value] : key->Values)
        if (SameName(valueName, name)) return value;
    return std::nullopt;
}

void THLRegistryTree::CreateKey(const std::string& keyPath) {
    const std::string path = NormalizeKeyPath(keyPath);
    if (!FindKey(path)) fKeys.push_back(Key{path, {}});
}

void THLRegistryTree::WriteValue(const std::string& keyPath, const std::string& name, const THLRegistryValue& value) {
    CreateKey(keyPath);
    Key* key = FindKey(NormalizeKeyPath(keyPath));
    for (auto& [valueName, stored] : key->Values) {
        if (SameName(valueName, name)) {
            stored = value;
            return;
        }
    }
    key->Values.emplace_back(name, value);
}

std::string THLRegistryTree::Serialize() const {
    std::string out = "# Per-user settings: [key path], then name=type:value per value.\n";
    for (const auto& key : fKeys) {
        out += "[" + Encode(key.Path, kKeySpecial) + "]\n";
        for (const auto& [name, value] : key.Values)
            out += Encode(name, kNameSpecial) + "=" + TypeTag(value.Type) + ":" + ValueText(value) + "\n";
    }
    return out;
}

THLRegistryTree THLRegistryTree::Parse(const std::string& text) {
    THLRegistryTree tree;
    Key* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            current = nullptr;
            if (line.back() != ']') continue;
            std::string path;
            if (!Decode(line.substr(1, line.size() - 2), path)) continue;
            path = NormalizeKeyPath(path);
            tree.CreateKey(path);
            current = tree.FindKey(path);
            continue;
        }
        if (!current) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::size_t colon = line.find(':', equals + 1);
        if (colon == std::string_view::npos) continue;
        std::string name;
        if (!Decode(line.substr(0, equals), name)) continue;
        auto type = TypeOfTag(line.substr(equals + 1, colon - equals - 1));
        if (!type) continue;
        THLRegistryValue value;
        if (!ParseValue(*type, line.substr(colon + 1), value)) continue;
        current->Values.emplace_back(std::move(name), std::move(value));
    }
    return tree;
}

// --- file store ------------------------------------------------------------------------------------

THLFileRegistryStore::THLFileRegistryStore(std::string fileName) : fFixedFile(std::move(fileName)) {}

std::string THLFileRegistryStore::FileName() const {
    if (!fFixedFile.empty()) return fFixedFile;
    const std::string config = HLFolders().RoamingAppData();
    const std::string program = ProgramName();
    if (config.empty() || program.empty()) return {};
    return config + "/" + program + "/registry.conf";
}

THLRegistryTree THLFileRegistryStore::Load(const std::string& file) const {
    // Called with fLock held.
    FileState state;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        state.Known = true;
        state.Device = info.st_dev;
        state.Inode = info.st_ino;
        state.Size = static_cast<std::uint64_t>(info.st_size);
        state.MTimeNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    if (file == fCachedFile && state.Known == fCachedState.Known && state.Device == fCachedState.Device &&
        state.Inode == fCachedState.Inode && state.Size == fCachedState.Size && state.MTimeNs == fCachedState.MTimeNs)
        return fCached;
    std::string content;
    THLRegistryTree tree;
    if (state.Known && HLReadFileContent(file, content)) tree = THLRegistryTree::Parse(content);
    fCachedFile = file;
    fCachedState = state;
    fCached = tree;
    return tree;
}

bool THLFileRegistryStore::Modify(const std::string& file, const std::function<void(THLRegistryTree&)>& change) {
    if (file.empty()) return false;
    const std::size_t slash = file.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceFolder(file.substr(0, slash))) return false;

    const std::string lockName = file + ".lock";
    int lockFd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return false;
    while (::flock(lockFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(lockFd);
            return false;
        }
    }
    std::lock_guard guard(fLock);
    fCachedFile.clear(); // read the file itself under the lock, another process may just have written it
    THLRegistryTree tree = Load(file);
    change(tree);
    const bool ok = HLWriteFileAtomically(file, tree.Serialize(), 0600);
    fCachedFile.clear();
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return ok;
}

bool THLFileRegistryStore::KeyExists(THLRegistryRoot root, const std::string& keyPath) const {
    if (root != THLRegistryRoot::CurrentUser) return false;
    const std::string file = FileName();
    if (file.empty()) return false;
    std::lock_guard guard(fLock);
    return Load(file).KeyExists(keyPath);
}

std::optional<THLRegistryValue> THLFileRegistryStore::ReadValue(THLRegistryRoot root, const std::string& keyPath,
                                                                const std::string& name) const {
    if (root != THLRegistryRoot::CurrentUser) return std::nullopt;
    const std::string file = FileName();
    if (file.empty()) return std::nullopt;
    std::lock_guard guard(fLock);
    return Load(file).ReadValue(keyPath, name);
}

bool THLFileRegistryStore::CreateKey(THLRegistryRoot root, const std::string& keyPath) {
    if (root != THLRegistryRoot::CurrentUser) return false;
    const std::string file = FileName();
    if (file.empty()) return false;
    {
        // Nothing to write when the key is there already.
        std::lock_guard guard(fLock);
        if (Load(file).KeyExists(keyPath)) return true;
    }
    return Modify(file, [&](THLRegistryTree& tree) { tree.CreateKey(keyPath); });
}

bool THLFileRegistryStore::WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                                      const THLRegistryValue& value) {
    if (root != THLRegistryRoot::CurrentUser) return false;
    return Modify(FileName(), [&](THLRegistryTree& tree) { tree.WriteValue(keyPath, name, value); });
}

// --- fake store ------------------------------------------------------------------------------------

bool THLFakeRegistryStore::KeyExists(THLRegistryRoot root, const std::string& keyPath) const {
    return Tree(root).KeyExists(keyPath);
}

std::optional<THLRegistryValue> THLFakeRegistryStore::ReadValue(THLRegistryRoot root, const std::string& keyPath,
                                                                const std::string& name) const {
    return Tree(root).ReadValue(keyPath, name);
}

bool THLFakeRegistryStore::CreateKey(THLRegistryRoot root, const std::string& keyPath) {
    if (FFailWrites) return false;
    Tree(root).CreateKey(keyPath);
    return true;
}

bool THLFakeRegistryStore::WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                                      const THLRegistryValue& value) {
    if (FFailWrites) return false;
    Tree(root).WriteValue(keyPath, name, value);
    return true;
}

// --- process-wide store ----------------------------------------------------------------------------

IHLRegistryStore& HLRegistryStore() {
    static THLFileRegistryStore defaultStore;
    IHLRegistryStore* store = currentStore.load(std::memory_order_acquire);
    return store ? *store : defaultStore;
}

void HLSetRegistryStore(IHLRegistryStore* store) {
    currentStore.store(store, std::memory_order_release);
}

} // namespace hl
