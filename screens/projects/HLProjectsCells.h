#pragma once
// The cell texts of the project list: the text and the smaller static text of every column of project, user,
// client, group and total rows, with the blank that columns show instead of an empty text.
#include "funcs/HLFuncsTables.h"
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

// Every other half second, by the steady clock: the blink phase of the running project's picture.
bool HLProjectsBlinkHalfSecond();

// What the texts look up beside the rows.
struct THLProjectsCellContext {
    int MainColumn = vtcProjectname; // the first visible column
    std::string RunningProject_nr;   // the logged-in user's running project
    bool RunningPaused = false;      // its time entry is paused
    // Whether this half second shows the blink picture of the running project.
    std::function<bool()> BlinkPhase = HLProjectsBlinkHalfSecond;
    bool SeeTimesOfOtherUsers = false; // by the rights of the list's user at each read
    bool WorkgroupsActive = false;
    std::string Today; // the short date of today, for the missing price table's note
    TDateTime Day = 0; // today, for the date tints; the program's date when 0
    // The quick-access hot keys: the user's settings UseHotkeys and the text of HotKeyModifier, and whether the hot
    // key of a virtual key code is registered (the program's registered hot keys).
    bool UseHotkeys = false;
    std::string HotkeyModifierText;
    std::function<bool(int key)> HotkeyRegistered = [](int key) {
        return HLIsHotkeyAvailable(static_cast<std::uint32_t>(key));
    };
};

std::string HLProjectsCellText(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx,
                               const THLTreeNode& node, int column);
std::string HLProjectsStaticText(const THLProjectsCellContext& ctx, const THLTreeNode& node, int column);
// The texts of every node's columns (Values and StaticTexts).
void HLProjectsFillTexts(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, THLTreeNodes& nodes);

// The look of a cell (HLProjectsCellStyle.cpp): font style and colour by row kind and column, the tints and bars
// behind it, the corner mark of a comment, its picture and, on the focused row of a list (given) whose cells change
// through its menu, the drop-down arrow.
THLCellStyle HLProjectsCellStyle(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx,
                                 const THLTreeNode& node, int column, const TqdHLListCore* core = nullptr);
// The blink check of the running project's picture (with the user's setting to blink it): each row in tree order is
// marked blinking when it is a row of the running project, up to the first such row. True when one blinks.
bool HLProjectsCheckItems(THLTreeNodes& nodes, bool blinkWhenRunning, const std::string& runningProject_nr);
// Whether the user's settings blink the running project's picture.
bool HLProjectsBlinkWhenRunning(const TqdHLTreeProjectsBase& list);
// The hint of a cell; cut to 1000 characters.
std::string HLProjectsHint(const THLProjectsCellContext& ctx, const THLTreeNode& node, int column);

} // namespace hl
