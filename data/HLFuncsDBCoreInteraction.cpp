/*
 * Holds the one installed user interface object, supplies the headless answers and drives the wait
 * cursor through it. gInteractionLock covers each read and replacement of the pointer, which is
 * never null.
 */
#include "data/HLFuncsDBCoreInteraction.h"

#include "core/HLFuncsLog.h"
#include "data/HLFuncsDBCoreConnection.h"

#include <mutex>

namespace hl {

bool THLDBInteraction::ShowDBConnectionConfig(THLDialogOwner, const std::string&, std::string& params, bool,
                                              const std::string&, int, bool, bool, const std::string&) {
    const bool confirmed = !params.empty();
    HLLog(std::string("Datenbankverbindung (Dialog): ") + (confirmed ? "OK" : "Abbrechen"));
    return confirmed;
}

void THLDBInteraction::TerminateApplication() {
    HLWriteLogLine("Programmende angefordert");
}

namespace {

std::mutex gInteractionLock;
// Returns a reference to the shared pointer itself, so callers must hold gInteractionLock while
// they use it.
std::shared_ptr<THLDBInteraction>& InstalledInteraction() {
    static std::shared_ptr<THLDBInteraction> interaction = std::make_shared<THLDBInteraction>();
    return interaction;
}

} // namespace

// The caller gets its own shared_ptr, so the object stays alive even if another is installed
// meanwhile.
std::shared_ptr<THLDBInteraction> HLDBInteraction() {
    std::lock_guard<std::mutex> lock(gInteractionLock);
    return InstalledInteraction();
}

void HLSetDBInteraction(std::shared_ptr<THLDBInteraction> interaction) {
    std::lock_guard<std::mutex> lock(gInteractionLock);
    InstalledInteraction() = interaction ? std::move(interaction) : std::make_shared<THLDBInteraction>();
}

THLDBWaitCursor::THLDBWaitCursor(bool mainThreadOnly) : fOn(!mainThreadOnly || HLDBIsMainThread()) {
    if (fOn) HLDBInteraction()->SetWaitCursor(true);
}

// Clearing fOn makes a second call do nothing, so the destructor may follow an explicit End.
void THLDBWaitCursor::End() {
    if (fOn) HLDBInteraction()->SetWaitCursor(false);
    fOn = false;
}

} // namespace hl
