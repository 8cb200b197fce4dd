#pragma once
// The cell texts of the project list: the text and the smaller static text of every column of project, user,
// client, group and total rows, with the blank that columns show instead of an empty text.
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <string>

namespace hl {

// What the texts look up beside the rows.
struct THLProjectsCellContext {
    int MainColumn = vtcProjectname; // the first visible column
    std::string RunningProject_nr;   // the logged-in user's running project
    bool RunningPaused = false;      // its time entry is paused
    bool SeeTimesOfOtherUsers = true;
    bool WorkgroupsActive = false;
    std::string Today; // the short date of today, for the missing price table's note
    TDateTime Day = 0; // today, for the date tints; the program's date when 0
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
// The hint of a cell; cut to 1000 characters.
std::string HLProjectsHint(const THLProjectsCellContext& ctx, const THLTreeNode& node, int column);

} // namespace hl
