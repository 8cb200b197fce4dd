#pragma once
// Per-user settings kept in the manner of a registry: keys named by paths with "\" between their parts, each
// holding named values that keep their type. Names of keys and values compare without regard to ASCII letter
// case and keep the spelling of their first write. The store only keeps typed values; what a reader does
// with a value of another type is decided by the caller.
//
// Linux has no machine-wide store: the machine root answers as an empty store that cannot be written.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hl {

enum class THLRegistryRoot { CurrentUser, LocalMachine };

enum class THLRegistryValueType { Integer, Boolean, Float, Currency, DateTime, Text, MultiText };

struct THLRegistryValue {
    THLRegistryValueType Type = THLRegistryValueType::Text;
    std::int64_t Int = 0;           // Integer, Boolean (0 or 1) and Currency (the amount times 10000)
    double Number = 0;              // Float and DateTime (days since 30 December 1899)
    std::string Text;               // Text
    std::vector<std::string> Texts; // MultiText

    static THLRegistryValue Integer(std::int64_t value);
    static THLRegistryValue Boolean(bool value);
    static THLRegistryValue Float(double value);
    static THLRegistryValue CurrencyRaw(std::int64_t tenThousandths);
    static THLRegistryValue DateTime(double value);
    static THLRegistryValue String(std::string value);
    static THLRegistryValue MultiString(std::vector<std::string> values);

    bool operator==(const THLRegistryValue& other) const;
};

class IHLRegistryStore {
public:
    virtual ~IHLRegistryStore() = default;
    // True when the key exists. The empty path is the root itself (it exists when the root can be used).
    virtual bool KeyExists(THLRegistryRoot root, const std::string& keyPath) const = 0;
    // The value; none when the key or the value does not exist.
    virtual std::optional<THLRegistryValue> ReadValue(THLRegistryRoot root, const std::string& keyPath,
                                                      const std::string& name) const = 0;
    // Creates the key with all missing parents; false when that is not possible.
    virtual bool CreateKey(THLRegistryRoot root, const std::string& keyPath) = 0;
    // Creates missing keys and writes the value; false when the store cannot be written (nothing changed).
    virtual bool WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                            const THLRegistryValue& value) = 0;
};

// The keys and values of one root in memory; the common part of the stores below.
class THLRegistryTree {
public:
    bool KeyExists(const std::string& keyPath) const;
    std::optional<THLRegistryValue> ReadValue(const std::string& keyPath, const std::string& name) const;
    void CreateKey(const std::string& keyPath);
    void WriteValue(const std::string& keyPath, const std::string& name, const THLRegistryValue& value);

    // The text form of the file store: a bracketed key path per key, then one line "name=type:value" per
    // value ("integer", "boolean", "float", "currency", "datetime", "text", "multitext"). Characters that
    // would break the layout are written as "%" and two hexadecimal digits.
    std::string Serialize() const;
    // Reads that text form; lines that do not follow it are skipped.
    static THLRegistryTree Parse(const std::string& text);

private:
    struct Key {
        std::string Path; // as first written, parts separated by "\"
        std::vector<std::pair<std::string, THLRegistryValue>> Values;
    };
    Key* FindKey(const std::string& normalizedPath);
    const Key* FindKey(const std::string& normalizedPath) const;
    std::vector<Key> fKeys;
};

// The store of the running program and user: one file below the configuration home
// ($XDG_CONFIG_HOME, else $HOME/.config), "<program>/registry.conf", where <program> is the program's file
// name. The file is read again when it changed on disk and written through a temporary file that replaces it,
// readable by its owner only; writers of several processes are serialised by a lock file beside it.
class THLFileRegistryStore : public IHLRegistryStore {
public:
    // Empty file name: the file of the running program and user, found anew for every operation.
    explicit THLFileRegistryStore(std::string fileName = {});
    std::string FileName() const;

    bool KeyExists(THLRegistryRoot root, const std::string& keyPath) const override;
    std::optional<THLRegistryValue> ReadValue(THLRegistryRoot root, const std::string& keyPath,
                                              const std::string& name) const override;
    bool CreateKey(THLRegistryRoot root, const std::string& keyPath) override;
    bool WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                    const THLRegistryValue& value) override;

private:
    struct FileState {
        bool Known = false;
        std::uint64_t Device = 0, Inode = 0, Size = 0;
        std::int64_t MTimeNs = 0;
    };
    // The content of the file (empty when it is missing or unreadable), read again when it changed.
    THLRegistryTree Load(const std::string& file) const;
    bool Modify(const std::string& file, const std::function<void(THLRegistryTree&)>& change);

    std::string fFixedFile;
    mutable std::mutex fLock;
    mutable std::string fCachedFile;
    mutable FileState fCachedState;
    mutable THLRegistryTree fCached;
};

// Both roots in memory (tests). FFailWrites makes every creation and write fail.
class THLFakeRegistryStore : public IHLRegistryStore {
public:
    bool FFailWrites = false;
    bool KeyExists(THLRegistryRoot root, const std::string& keyPath) const override;
    std::optional<THLRegistryValue> ReadValue(THLRegistryRoot root, const std::string& keyPath,
                                              const std::string& name) const override;
    bool CreateKey(THLRegistryRoot root, const std::string& keyPath) override;
    bool WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                    const THLRegistryValue& value) override;

private:
    THLRegistryTree& Tree(THLRegistryRoot root) { return root == THLRegistryRoot::CurrentUser ? fUser : fMachine; }
    const THLRegistryTree& Tree(THLRegistryRoot root) const {
        return root == THLRegistryRoot::CurrentUser ? fUser : fMachine;
    }
    THLRegistryTree fUser, fMachine;
};

// The process-wide store: the file store of the running program unless a test installed another.
IHLRegistryStore& HLRegistryStore();
// Installs another store (none: back to the default); it must outlive its use. Start-up and tests only.
void HLSetRegistryStore(IHLRegistryStore* store);

class THLScopedRegistryStore {
public:
    explicit THLScopedRegistryStore(IHLRegistryStore& store) { HLSetRegistryStore(&store); }
    ~THLScopedRegistryStore() { HLSetRegistryStore(nullptr); }
    THLScopedRegistryStore(const THLScopedRegistryStore&) = delete;
    THLScopedRegistryStore& operator=(const THLScopedRegistryStore&) = delete;
};

} // namespace hl
