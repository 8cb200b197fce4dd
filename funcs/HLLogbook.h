#pragma once
// The database logbook: short event entries in the table `logbook`, the hook into the application's handler of
// exceptions that nothing else caught (each of them logged as an error), emptying the table after a question and
// the export of the table as a text file. One instance lives for the whole program (HLLogbookInstance); the
// business rules write through HLLogbookAddEntry.
//
// The entries are written on the given connection, else on the global connection; the creator of an entry is that
// connection's acting user (THLADConnection::HLUserNr). Every operation shows its dialogs through the dialog
// interaction interface and belongs to the main thread; an instance that was never initialised writes nothing, so
// on any other thread HLLogbookAddEntry answers false unless a host initialised the logbook.
#include "core/HLDateTime.h"
#include "core/HLException.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;

// Stored as its ordinal in `entrytype`.
enum THLLogEntrytype : std::uint8_t {
    etInfo,
    etSystem,
    etError,
    etEntryNew,
    etEntryDeleted,
    etEntryChanged,
    etHLAPIDLL
};

// --- the application's exception handler ------------------------------------------------------------------------
// The handler the program's event loop calls (on the main thread) with an exception that nothing else caught, and
// the object that raised it (may be null). Empty until a handler is installed.
using THLExceptionEvent = std::function<void(void* sender, const std::exception* e)>;
THLExceptionEvent HLApplicationOnException();
void HLSetApplicationOnException(THLExceptionEvent handler);

// Ends the current operation without any message (the event loop drops it silently).
class EHLSilentAbort : public Exception {
public:
    EHLSilentAbort() : Exception("Operation aborted") {}
};

// --- the logbook ------------------------------------------------------------------------------------------------
class THLLogbook {
public:
    // Enabled, not initialised.
    THLLogbook();
    virtual ~THLLogbook() = default;
    THLLogbook(const THLLogbook&) = delete;
    THLLogbook& operator=(const THLLogbook&) = delete;

    // Installs MyOnException as the application's exception handler, keeping the one installed before; true the
    // first time, false afterwards (the handler kept is never put back).
    bool Initialize();
    // The installed exception handler: logs the exception as an etError entry (an office automation error with its
    // source, error code and facility) unless its message contains "Fehler beim Verbinden", then calls the handler
    // kept by Initialize. A message containing "c0000006" on a developer workstation is shown and ends the current
    // operation (EHLSilentAbort) instead.
    void MyOnException(void* sender, const std::exception* e);
    // Writes one entry; false (and nothing written) while the logbook is not ready: not enabled or not initialised,
    // no connection, not connected or marked as lost. A failed write shows "Fehler beim Schreiben in das Logbuch."
    // unless the failure's text contains "c0000006".
    bool AddEntry(const std::string& msg, THLLogEntrytype entrytype, THLADConnection* connection = nullptr);
    // Empties the table after the question "Wollen Sie wirklich den Inhalt des Logbuchs löschen?"; true when it was
    // emptied.
    bool ClearLogbook(THLADConnection* connection = nullptr);
    // No viewer: does nothing and returns false.
    bool ShowLogbook(const std::string& user_nr);
    // Writes the entries (newest first; of the user when user_nr is given, from the day of DatumVon and up to the
    // day of DatumBis when they are above 0) as text lines ended by CR LF into fname (empty: "hllogbook.txt" in the
    // user's temporary folder) and, with ShowLogbuch, opens the file with the desktop's program. Errors are shown
    // with the caption "Fehler beim Export des Logbuchs". The result is always false.
    bool ExportLogbook(const std::string& fname, bool ShowLogbuch, const std::string& user_nr, TDateTime DatumVon,
                       TDateTime DatumBis, THLADConnection* connection = nullptr);

    bool Initialized() const { return FInitialized.load(); }
    bool Enabled() const { return FEnabled.load(); }

protected:
    // The version text written into `appversion`: the running program's version.
    virtual std::string AppVersionText() const;

private:
    bool Ready(THLADConnection* connection) const;

    std::atomic<bool> FInitialized{false};
    std::atomic<bool> FEnabled{true};
    THLExceptionEvent FOldOnException;
};

// The program's logbook: created when the program starts, freed when it ends (null afterwards).
THLLogbook* HLLogbookInstance();
// AddEntry of the program's logbook; false when there is none.
bool HLLogbookAddEntry(const std::string& msg, THLLogEntrytype entrytype, THLADConnection* connection = nullptr);

} // namespace hl
