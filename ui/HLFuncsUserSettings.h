#pragma once
// The per-user settings of the logged-in user that the desktop resets or converts: the old column settings of
// the list views, the window sections and the dialog-suppression sections; and the default places of the main
// windows as a table of rules.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "ui/qdFuncsForms.h"

#include <functional>
#include <string>

namespace hl {

// HLConvertTreeOptionsColumnsIn (the old column keys of the list views) is in core/HLFuncsUserParams.h.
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

// --- the stored settings texts (connection null: the program's connection) ------------------------------
class THLADConnection;

// After the question: the stored settings of the user set to NULL (old place: users.settings, else the
// usersettings row of type 0); for the logged-in user they are read again and the main windows placed.
bool HLResetUserSettings(void* owner, const std::string& userNr, bool oldPlace,
                         const std::function<void()>& placeWindows = nullptr, THLADConnection* connection = nullptr);
// The logged-in user's parameters as they are now; another user's stored text (decompressed when stored so).
std::string HLGetUserSettingsText(const std::string& userNr, bool oldPlace, THLADConnection* connection = nullptr);
// Stores the text as the user's settings (not the own ones, not while the user is logged in, only a valid
// settings text); asks first with ask.
bool HLPasteUserSettings(void* owner, const std::string& userNr, const std::string& text, bool ask, bool oldPlace,
                         THLADConnection* connection = nullptr);
// The users the settings go to, separated by ";"; empty when the choice was cancelled. The list offers every
// user but the source and the logged-in one.
using THLUserChoice = std::function<std::string(const std::string& sourceUserNr)>;
// With the right to copy settings: the source's settings pasted onto the chosen users, up to the first refusal.
bool HLCopyUserSettings(void* owner, const std::string& sourceUserNr, const THLUserChoice& choose,
                        THLADConnection* connection = nullptr);
inline constexpr const char* kCopySettingsRight = hlrights::EditUsers;

// The default place of a main window by class name; false for a class without one. previous: the window the
// rule refers to (the to-do list for the favourites, the project manager for the reports), empty when none is
// open. smallScreen: a work area at most 600 pixels high.
bool HLMainWindowPlace(const std::string& className, const THLRect& workArea, const THLRect& primaryMonitor,
                       const THLRect& current, const THLRect* previous, THLRect& placed);

} // namespace hl
