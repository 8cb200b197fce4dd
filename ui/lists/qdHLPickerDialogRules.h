#pragma once
// The rules the selection dialogs share, without widgets: the count label ("Gefundene Kunden: 3", shown only
// with rows), OK only with a chosen record, and the "new" button, which only the desktop client offers.
#include <string>

namespace hl {

struct THLSelectionDialogState {
    std::string CountText;
    bool CountVisible = false;
    bool OkEnabled = false;
};

// objectPlural: "Mitarbeiter", "Kunden", "Aufgaben" ...
THLSelectionDialogState HLSelectionDialogState(const std::string& objectPlural, int rows, bool hasSelection);
// True for the desktop client "horalog" (letter case and a ".exe" ending ignored); the server programs
// ("horasync", "horasyncsvc", "horasyncctl") are none.
bool HLIsDesktopClientProgram(const std::string& programFileName);
// The "new" button: the right to create records, the desktop client, no anonymous names, and the caller allows it.
bool HLSelectionNewButtonVisible(bool hasRight, const std::string& programFileName, bool anonymousNames, bool allowNew);

} // namespace hl
