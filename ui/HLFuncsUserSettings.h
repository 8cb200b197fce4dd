#pragma once
// The per-user settings of the logged-in user that the desktop resets or converts: the old column settings of
// the list views, the window sections and the dialog-suppression sections; and the default places of the main
// windows as a table of rules.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/qdFuncsForms.h"

#include <functional>
#include <string>

namespace hl {

// HLConvertTreeOptionsColumnsIn (the old column keys of the list views) is in core/HLFuncsUserParams.h.
// Every section whose lower-case name contains "frm" cleared.
void HLClearWindowSections(TqdMemIniFile& params);
// The sections "DontShowGUIDS" and "DontShowButtons" cleared.
void HLClearDontShowSections(TqdMemIniFile& params);

// The context is the caller's window's: its user is the acting one, "the own settings" are his, held in the
// context's user settings (Settings.User), changed there and stored as his on the context's connection, so that
// every window of the context reads them as stored. False when nobody acts or the context carries no user settings.
bool HLConvertTreeOptionsColumns(const THLDesktopContext* context);
// Only for the acting user's own settings, after the question; the window sections cleared and stored, the main
// windows placed again (placeWindows).
bool HLResetUserWindowSettings(void* owner, const THLDesktopContext* context, const std::string& userNr,
                               const std::function<void()>& placeWindows);
bool HLResetUserDontShowSettings(void* owner, const THLDesktopContext* context, const std::string& userNr);
inline constexpr const char* kResetSettingsCaption = "Mitarbeitereinstellungen rücksetzen";

// --- the stored settings texts on the caller's connection ------------------------------------------------
class THLADConnection;

// After the question: the stored settings of the user set to NULL (old place: users.settings, else the
// usersettings row of type 0); for the acting user's own settings the context's user settings read them again (with
// his rights) and the main windows are placed.
bool HLResetUserSettings(void* owner, const THLDesktopContext* context, const std::string& userNr, bool oldPlace,
                         THLADConnection& connection, const std::function<void()>& placeWindows = nullptr);
// me's own parameters as they are now in the settings he acts in (his context's); another user's stored text
// (decompressed when stored so), and his own stored one where his context carries no settings.
std::string HLGetUserSettingsText(const THLUserContext& me, const std::string& userNr, bool oldPlace,
                                  THLADConnection& connection);
// Stores the text as the user's settings (not me's own ones, not while the user is logged in, only a valid
// settings text); asks first with ask.
bool HLPasteUserSettings(void* owner, const THLUserContext& me, const std::string& userNr, const std::string& text,
                         bool ask, bool oldPlace, THLADConnection& connection);
// The users the settings go to, separated by ";"; empty when the choice was cancelled. The list offers every
// user but the source and the acting one.
using THLUserChoice = std::function<std::string(const std::string& sourceUserNr)>;
// When me holds the right to copy settings (his rights test): the source's settings pasted onto the chosen
// users, up to the first refusal.
bool HLCopyUserSettings(void* owner, const THLDesktopUser& me, const std::string& sourceUserNr,
                        const THLUserChoice& choose, THLADConnection& connection);
inline constexpr const char* kCopySettingsRight = hlrights::EditUsers;

// The default place of a main window by class name; false for a class without one. previous: the window the
// rule refers to (the to-do list for the favourites, the project manager for the reports), empty when none is
// open. smallScreen: a work area at most 600 pixels high.
bool HLMainWindowPlace(const std::string& className, const THLRect& workArea, const THLRect& primaryMonitor,
                       const THLRect& current, const THLRect* previous, THLRect& placed);

} // namespace hl
