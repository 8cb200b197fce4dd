/*
 * Resets or converts the settings that the acting user holds in memory, writes them back to the
 * database, and looks up the default rectangle of a main window by its class name. The functions
 * that change settings share one path: OwnSettings decides whether there is an object to change,
 * its sections are edited in place, and Store writes it. HLMainWindowPlace stands apart and
 * calculates from its arguments alone.
 */
#include "ui/HLFuncsUserSettings.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace hl {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which the
    // bytes of umlauts can have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The acting user's own settings in the context, when userNr names him; null otherwise.
TConfiguration* OwnSettings(const THLDesktopContext* context, const std::string& userNr) {
    // The checks run from left to right, so the context is known to exist before its user is read.
    // An empty number is refused before the comparison.
    if (!context || !context->User.LoggedIn() || userNr.empty() || !SameText(userNr, context->User.UserNr()))
        return nullptr;
    return context->Settings.User;
}

bool Store(const THLDesktopContext& context, TConfiguration& settings) {
    // The false selects the current storage place, not the old one; it is the same argument that
    // HLPasteUserSettings fills with oldPlace.
    return settings.WriteUserParamsToDB(context.User.UserNr(), false, context.Connections.Main);
}

} // namespace

void HLClearWindowSections(TqdMemIniFile& params) {
    // The names are collected first and the erasing runs over that list, so no section disappears
    // while the sections are being read. "TFrmFavorites" contains "frm" in lower case and goes;
    // "General" stays.
    std::vector<std::string> sections;
    params.ReadSections(sections);
    for (const std::string& section : sections)
        if (Lower(section).find("frm") != std::string::npos) params.EraseSection(section);
}

void HLClearDontShowSections(TqdMemIniFile& params) {
    params.EraseSection("DontShowGUIDS");
    params.EraseSection("DontShowButtons");
}

bool HLConvertTreeOptionsColumns(const THLDesktopContext* context) {
    // Passing the user's own number makes the comparison in OwnSettings succeed, which leaves the
    // login and the presence of settings as the real conditions.
    TConfiguration* own = context ? OwnSettings(context, context->User.UserNr()) : nullptr;
    if (!own) return false;
    HLConvertTreeOptionsColumnsIn(own->userparamsini);
    return Store(*context, *own);
}

bool HLResetUserWindowSettings(void* owner, const THLDesktopContext* context, const std::string& userNr,
                               const std::function<void()>& placeWindows) {
    // Checked before the question, so nobody is asked to confirm a reset that would then be
    // refused.
    TConfiguration* own = OwnSettings(context, userNr);
    if (!own) return false;
    if (!HLShowQuestionOnForm(owner,
                              "Hiermit können Sie die Fenstereinstellungen (Größe, Position, usw.) des Mitarbeiters "
                              "zurücksetzen.\r\n\r\nWollen Sie fortfahren?",
                              kResetSettingsCaption))
        return false;
    HLClearWindowSections(own->userparamsini);
    const bool stored = Store(*context, *own);
    // The windows are placed whether or not storing worked, because the sections in memory are
    // already cleared; the return value reports the storing alone.
    if (placeWindows) placeWindows();
    return stored;
}

bool HLResetUserDontShowSettings(void* owner, const THLDesktopContext* context, const std::string& userNr) {
    TConfiguration* own = OwnSettings(context, userNr);
    if (!own) return false;
    if (!HLShowQuestionOnForm(owner,
                              "Hiermit können Sie die \"Dialog nicht mehr anzeigen\" Einstellungen des Mitarbeiters "
                              "zurücksetzen.\r\n\r\nWollen Sie fortfahren?",
                              kResetSettingsCaption))
        return false;
    HLClearDontShowSections(own->userparamsini);
    return Store(*context, *own);
}

bool HLMainWindowPlace(const std::string& className, const THLRect& workArea, const THLRect& primaryMonitor,
                       const THLRect& current, const THLRect* previous, THLRect& placed) {
    // On a 1920 x 1040 work area the project manager gets min(1890, 1340) = 1340 by min(1010, 750)
    // = 750; on 1280 x 600 it gets 1250 by 500.
    const int h = workArea.Height <= 600 ? 500 : 750;
    const auto centred = [&workArea](int width, int height) {
        return THLRect{CenterPos(workArea.Width, width), CenterPos(workArea.Height, height), width, height};
    };
    const auto rightEdge = [&primaryMonitor, &current](int top) {
        return THLRect{primaryMonitor.Right() - current.Width, top, current.Width, current.Height};
    };
    const std::string n = Lower(className);
    if (n == "tfrmtimepanel") {
        placed = {CenterPos(workArea.Width, current.Width), 0, current.Width, current.Height};
    } else if (n == "tfrmtodolist" || n == "tfrmwtpunchclock") {
        placed = rightEdge(primaryMonitor.Top);
    } else if (n == "tfrmfavorites") {
        // Without a previous window the sum starts at 0, which puts the favourites at the top of
        // the primary monitor.
        placed = rightEdge((previous ? previous->Top + previous->Height : 0) + primaryMonitor.Top);
    } else if (n == "tfrmprojectmanager" || n == "tfrmclientmanager" || n == "tfrmtodomanager") {
        placed = centred(std::min(workArea.Width - 30, 1340), std::min(workArea.Height - 30, h));
    } else if (n == "tfrmctimanager" || n == "tfrminvoicemanager" || n == "tfrmdocumentmanager" ||
               n == "tfrmprojectitemmanager" || n == "tfrmstartcenter" || n == "tfrmwtcenter") {
        placed = centred(std::min(workArea.Width - 30, 1024), std::min(workArea.Height - 30, h));
    } else if (n == "tfrmreporting") {
        placed = centred(1024, workArea.Height <= 600 ? 500 : 800);
        // Only the position follows the previous window, 20 pixels further right and down; the
        // size chosen above stays.
        if (previous) placed.Left = previous->Left + 20, placed.Top = previous->Top + 20;
    } else {
        // The caller's rectangle is left untouched here, so it must not be used as a place when
        // the result is false.
        return false;
    }
    return true;
}

} // namespace hl
