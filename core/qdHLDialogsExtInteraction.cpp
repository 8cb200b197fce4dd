// The dialog object, the icon resources, the installed backend and the suppression store.
#include "core/qdHLDialogsExtInteraction.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExtHeadless.h"

#include <mutex>
#include <utility>

namespace hl {

namespace {

// One lock guards both the installed backend and the installed store. As a local static it is
// created on first use, so the accessors also work while globals of other source files are still
// being initialised.
std::mutex& InstallLock() {
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared pointer itself, so callers must hold InstallLock for as long
// as they use it. It starts out with a headless backend and is never null.
std::shared_ptr<THLDialogInteraction>& InstalledInteraction() {
    static std::shared_ptr<THLDialogInteraction> interaction = std::make_shared<THLHeadlessDialogInteraction>();
    return interaction;
}

std::shared_ptr<THLDialogSettingsStore>& InstalledStore() {
    static std::shared_ptr<THLDialogSettingsStore> store = std::make_shared<THLMemoryDialogSettingsStore>();
    return store;
}

} // namespace

const std::vector<std::string>& HLDialogIconResourceNames() {
    static const std::vector<std::string> names{
        "icoInfo",      "icoQuestion", "icoWarning",  "icoError",   "icoShield",     "icoSave",
        "icoOK",        "icoDelete",   "icoCopy",     "icoStop",    "icoDeactivate", "icoDBPatch",
        "icoDBConnect", "icoClock",    "icoUserInfo", "icoUserAdd", "icoPrinter",    "icoKeys",
        "icoHint",      "icoEmail",    "icoUpdate",   "icoSync",    "icoPhone",      "icoLanguage",
    };
    return names;
}

// Stores the spelling from the list, not the caller's: "ICOQUESTION" is kept as "icoQuestion".
// When nothing matches, the exception leaves the previously loaded name in place.
void THLIcon::LoadFromResourceName(const std::string& name) {
    for (const std::string& known : HLDialogIconResourceNames()) {
        if (SameText(known, name)) {
            fName = known;
            return;
        }
    }
    throw Exception("Resource " + name + " not found");
}

TqdTaskDialogButton* TqdTaskDialog::ButtonById(int id) {
    // as_const selects the const overload, without which this would call itself forever. Casting
    // const away again is valid because this overload runs only on a non-const dialog.
    return const_cast<TqdTaskDialogButton*>(std::as_const(*this).ButtonById(id));
}

// Custom buttons are searched first, so they win if a common button has the same identifier. The
// pointer leads into the dialog's vectors and is invalid once their buttons are added to or
// removed.
const TqdTaskDialogButton* TqdTaskDialog::ButtonById(int id) const {
    for (const std::vector<TqdTaskDialogButton>* row : {&CustomButtons, &CommonButtons})
        for (const TqdTaskDialogButton& button : *row)
            if (button.Id == id) return &button;
    return nullptr;
}

// Hands out a copy of the shared pointer, made under the lock. A caller in the middle of a dialog
// thus keeps its backend alive even if another one is installed meanwhile.
std::shared_ptr<THLDialogInteraction> HLDialogInteraction() {
    std::lock_guard<std::mutex> guard(InstallLock());
    return InstalledInteraction();
}

void HLSetDialogInteraction(std::shared_ptr<THLDialogInteraction> interaction) {
    std::lock_guard<std::mutex> guard(InstallLock());
    // Null is replaced here, which lets callers of HLDialogInteraction use the result without a
    // check. The former backend may be destroyed by this assignment, with the lock still held, so
    // its destructor must not call the functions that take this lock; the mutex is not recursive.
    InstalledInteraction() = interaction ? std::move(interaction) : std::make_shared<THLHeadlessDialogInteraction>();
}

std::shared_ptr<THLDialogSettingsStore> HLDialogSettingsStore() {
    std::lock_guard<std::mutex> guard(InstallLock());
    return InstalledStore();
}

// Values are not carried over from the former store. Passing null therefore also empties the
// memory store, as long as callers fetch it anew through HLDialogSettingsStore.
void HLSetDialogSettingsStore(std::shared_ptr<THLDialogSettingsStore> store) {
    std::lock_guard<std::mutex> guard(InstallLock());
    InstalledStore() = store ? std::move(store) : std::make_shared<THLMemoryDialogSettingsStore>();
}

// Section and name must both match, so the same name may exist in two sections. The pointer is
// good only until the next Write, which can make the vector reallocate.
const THLMemoryDialogSettingsStore::Entry* THLMemoryDialogSettingsStore::Find(const std::string& section,
                                                                              const std::string& name) const {
    for (const Entry& entry : fValues)
        if (SameText(entry.Section, section) && SameText(entry.Name, name)) return &entry;
    return nullptr;
}

bool THLMemoryDialogSettingsStore::ReadBool(const std::string& section, const std::string& name, bool fallback) {
    const Entry* entry = Find(section, name);
    // Booleans and integers share one value per entry, so any number other than 0 reads as true,
    // for instance a button identifier 7 stored with WriteInteger.
    return entry ? entry->Value != 0 : fallback;
}

int THLMemoryDialogSettingsStore::ReadInteger(const std::string& section, const std::string& name, int fallback) {
    const Entry* entry = Find(section, name);
    return entry ? entry->Value : fallback;
}

// Overwrites in place, which keeps one entry per section and name and the spelling of the first
// write.
void THLMemoryDialogSettingsStore::Write(const std::string& section, const std::string& name, int value) {
    for (Entry& entry : fValues) {
        if (SameText(entry.Section, section) && SameText(entry.Name, name)) {
            entry.Value = value;
            return;
        }
    }
    fValues.push_back(Entry{section, name, value});
}

void THLMemoryDialogSettingsStore::WriteBool(const std::string& section, const std::string& name, bool value) {
    Write(section, name, value ? 1 : 0);
}

void THLMemoryDialogSettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
    Write(section, name, value);
}

// Tells a stored 0 or false from a missing value, which the Read functions cannot do when the
// fallback is the same.
bool THLMemoryDialogSettingsStore::Exists(const std::string& section, const std::string& name) const {
    return Find(section, name) != nullptr;
}

} // namespace hl
