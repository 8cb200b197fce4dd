#pragma once
// What a time-entry list shows beside its rows: the sums of the selected entries in a floating hint, the pie of its
// group or user rows, the width of the date column and whether the tree shows its lines. Plain C++.
#include "reporting/charts/HLChartData.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <string>
#include <vector>

namespace hl {

struct THLTimestampSelectionSums {
    int Count = 0; // selected entries
    int MinutesNeeded = 0, MinutesPause = 0;
    Currency PriceIntern, PriceExtern;
    bool IsSameCurrency = true;
    int Currency_Lcid = 0;
};

// The sums of the selected entry rows in tree order (group, user and footer rows do not count).
THLTimestampSelectionSums HLTimestampsSumSelected(const THLTreeNodes& nodes);
// The hint text of the selection sums; empty with fewer than two selected entries. Prices only with pricesVisible
// and one currency.
std::string HLTimestampsSelectionHint(const THLTimestampSelectionSums& sums, bool pricesVisible);
// The list's pie: the outermost group rows (a sub-project's group below its main project's is part of that slice),
// or the user rows when the list groups by user, with a value above 0, in money
// with the prices right and money mode, else in hours; the small ones merged into "Weitere" and the style of the
// list's chart options.
THLChartData HLTimestampsChartData(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, bool pricesVisible);
// The width of the date column after a read: 190 when grouping by day; with grouped top-level rows 190, or 250
// when the list does not round; else the current width.
int HLTimestampsDateColumnWidth(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, int current);
// Whether the tree shows its lines, root lines and expand buttons.
bool HLTimestampsShowTreeLines(const TqdHLTreeTimestampsBase& list);
// The captions and images of the grouping, record-limit and filter buttons in the commands table by the list's
// state (the toolbar shows them when it is built next).
void HLTimestampsButtonFaces(const TqdHLTreeTimestampsBase& list, THLListCommands& commands);

} // namespace hl
