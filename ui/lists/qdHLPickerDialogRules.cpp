/*
 * Derives the state of a selection dialog and the visibility of its "new" button from plain
 * values, so each result depends on the arguments alone and no order of calls matters.
 */
#include "ui/lists/qdHLPickerDialogRules.h"

#include "core/HLRunTime.h"

namespace hl {

THLSelectionDialogState HLSelectionDialogState(const std::string& objectPlural, int rows, bool hasSelection) {
    THLSelectionDialogState state;
    state.CountText = "Gefundene " + objectPlural + ": " + std::to_string(rows > 0 ? rows : 0);
    state.CountVisible = rows > 0;
    state.OkEnabled = rows > 0 && hasSelection;
    return state;
}

bool HLIsDesktopClientProgram(const std::string& programFileName) {
    std::string name = LowerCase(programFileName);
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The lowering above lets this match ".EXE" too: "bin/HoraLog.EXE" becomes "horalog.exe" and
    // then "horalog". A name of just ".exe" stays whole.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name == "horalog";
}

bool HLSelectionNewButtonVisible(bool hasRight, const std::string& programFileName, bool anonymousNames,
                                 bool allowNew) {
    return hasRight && HLIsDesktopClientProgram(programFileName) && !anonymousNames && allowNew;
}

} // namespace hl
