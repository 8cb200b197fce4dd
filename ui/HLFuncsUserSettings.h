#pragma once
// The per-user settings of the logged-in user that the desktop resets or converts: the old column settings of
// the list views, the window sections and the dialog-suppression sections; and the default places of the main
// windows as a table of rules.
#include "core/qdFuncsMemIni.h"
#include "ui/qdFuncsForms.h"

#include <functional>
#include <string>

namespace hl {

// Old "ColWidth<n>", "ColVisible<n>", "ColPos<n>" keys of the "TreeOptions_" sections become "Col<n>" =
// "visible;width[;position]". Sections without "ColWidth0" are left alone.
void HLConvertTreeOptionsColumnsIn(TqdMemIniFile& params);
// Every section whose lower-case name contains "frm" cleared.
void HLClearWindowSections(TqdMemIniFile& params);
// The sections "DontShowGUIDS" and "DontShowButtons" cleared.
void HLClearDontShowSections(TqdMemIniFile& params);

// With the user parameters of the logged-in user (Configuration) and its store: false when nobody is logged in.
bool HLConvertTreeOptionsColumns();
// Only for the logged-in user, after the question; the window sections cleared and stored, the main windows
// placed again (placeWindows).
bool HLResetUserWindowSettings(void* owner, const std::string& userNr, const std::function<void()>& placeWindows);
bool HLResetUserDontShowSettings(void* owner, const std::string& userNr);
inline constexpr const char* kResetSettingsCaption = "Mitarbeitereinstellungen rücksetzen";

// The default place of a main window by class name; false for a class without one. previous: the window the
// rule refers to (the to-do list for the favourites, the project manager for the reports), empty when none is
// open. smallScreen: a work area at most 600 pixels high.
bool HLMainWindowPlace(const std::string& className, const THLRect& workArea, const THLRect& primaryMonitor,
                       const THLRect& current, const THLRect* previous, THLRect& placed);

} // namespace hl
