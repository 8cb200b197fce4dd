#pragma once
// A scanned page as a new document: the scanner is the one chosen last (the user's parameter "SelectedSource" of
// the section "TWAIN", the first one at the start), or chosen in the source dialog when Shift is held or none is
// chosen; the page goes as a JPEG file of the user's own in the temporary folder through the document dialog (a
// stored document, the kind not fixed, no links) and the file is removed afterwards. Without a scanner the message
// of a missing scanner. Plain C++ over the scanner interface.
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/scanner/HLScanner.h"
#include "screens/documents/HLDocumentsAdd.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

inline constexpr const char* kHLNoScannerMessage = "Es wurde kein TWAIN-Kompatibler Scanner gefunden.";
inline constexpr const char* kHLScanNotSavedMessage = "Die eingescannte Seite konnte nicht gespeichert werden.";

struct THLDocumentScanServices {
    THLDialogOwner Owner = nullptr;
    // Shift is held: the source dialog is shown; the list's widget tests the keyboard.
    std::function<bool()> ShiftPressed = [] { return false; };
    // The source dialog: the scanner chosen among the sources (in: the one chosen last, -1 for none); false when
    // cancelled (by default no dialog: cancelled).
    std::function<bool(const std::vector<THLScannerSource>& sources, int& index)> ChooseSource =
        [](const std::vector<THLScannerSource>&, int&) { return false; };
    // Looking for the scanners and the scan, which may take a while (the list's widget shows the wait cursor); by
    // default they run as they are.
    std::function<bool(const std::function<bool()>& scan)> Waiting = [](const std::function<bool()>& scan) {
        return scan();
    };
    // The document dialog with the file and the presets; the new document's number, empty when cancelled (by
    // default no dialog: nothing added).
    THLDocumentFileAdd Add = [](const std::string&, const THLDocumentPresets&) { return std::string(); };
};

// Scans a page and adds it with the presets' client and project (no task, folder or record); the new document's
// number, empty when nothing was added. A failed scan, or a page that cannot be saved, shows what failed.
std::string HLScanDocument(IHLScanner& scanner, const THLDocumentScanServices& services,
                           const THLDocumentPresets& presets);

// The page as a JPEG (quality 80) in a new file of the user's own in the temporary folder, its name ending in
// "_hlscanner.jpg"; empty for an empty page or when the file could not be written.
std::string HLWriteScannedPage(const THLScannedPage& page);

} // namespace hl
