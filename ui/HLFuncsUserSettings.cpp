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
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsOwnSettings(const THLUserContext& me, const std::string& userNr) {
    return !userNr.empty() && SameText(userNr, me.UserNr) && Configuration;
}

bool Store(const THLUserContext& me) {
    return Configuration->WriteUserParamsToDB(me.UserNr, false);
}

} // namespace

void HLClearWindowSections(TqdMemIniFile& params) {
    std::vector<std::string> sections;
    params.ReadSections(sections);
    for (const std::string& section : sections)
        if (Lower(section).find("frm") != std::string::npos) params.EraseSection(section);
}

void HLClearDontShowSections(TqdMemIniFile& params) {
    params.EraseSection("DontShowGUIDS");
    params.EraseSection("DontShowButtons");
}

bool HLConvertTreeOptionsColumns(const THLUserContext& me) {
    if (!me.LoggedIn() || !Configuration) return false;
    HLConvertTreeOptionsColumnsIn(Configuration->userparamsini);
    return Store(me);
}

bool HLResetUserWindowSettings(void* owner, const THLUserContext& me, const std::string& userNr,
                               const std::function<void()>& placeWindows) {
    if (!IsOwnSettings(me, userNr)) return false;
    if (!HLShowQuestionOnForm(owner,
                              "Hiermit können Sie die Fenstereinstellungen (Größe, Position, usw.) des Mitarbeiters "
                              "zurücksetzen.\r\n\r\nWollen Sie fortfahren?",
                              kResetSettingsCaption))
        return false;
    HLClearWindowSections(Configuration->userparamsini);
    const bool stored = Store(me);
    if (placeWindows) placeWindows();
    return stored;
}

bool HLResetUserDontShowSettings(void* owner, const THLUserContext& me, const std::string& userNr) {
    if (!IsOwnSettings(me, userNr)) return false;
    if (!HLShowQuestionOnForm(owner,
                              "Hiermit können Sie die \"Dialog nicht mehr anzeigen\" Einstellungen des Mitarbeiters "
                              "zurücksetzen.\r\n\r\nWollen Sie fortfahren?",
                              kResetSettingsCaption))
        return false;
    HLClearDontShowSections(Configuration->userparamsini);
    return Store(me);
}

bool HLMainWindowPlace(const std::string& className, const THLRect& workArea, const THLRect& primaryMonitor,
                       const THLRect& current, const THLRect* previous, THLRect& placed) {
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
        placed = rightEdge((previous ? previous->Top + previous->Height : 0) + primaryMonitor.Top);
    } else if (n == "tfrmprojectmanager" || n == "tfrmclientmanager" || n == "tfrmtodomanager") {
        placed = centred(std::min(workArea.Width - 30, 1340), std::min(workArea.Height - 30, h));
    } else if (n == "tfrmctimanager" || n == "tfrminvoicemanager" || n == "tfrmdocumentmanager" ||
               n == "tfrmprojectitemmanager" || n == "tfrmstartcenter" || n == "tfrmwtcenter") {
        placed = centred(std::min(workArea.Width - 30, 1024), std::min(workArea.Height - 30, h));
    } else if (n == "tfrmreporting") {
        placed = centred(1024, workArea.Height <= 600 ? 500 : 800);
        if (previous) placed.Left = previous->Left + 20, placed.Top = previous->Top + 20;
    } else {
        return false;
    }
    return true;
}

} // namespace hl
