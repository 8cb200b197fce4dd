#pragma once
// How the sums list shows its cells besides their texts: group rows bold with navy names and grey sums, the footer
// bold with its sums underlined, external prices below the internal costs and ranges of units and rates in maroon,
// amounts of mixed currencies grey and small, the clients', projects' and activities' colours over their rows, the
// tint of the time column and of the charted column, the comment mark, the small grey static texts and the row
// pictures.
#include "screens/reports/HLRPListStyles.h"
#include "screens/reports/HLRPSumsList.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"

namespace hl {

// Whose colour the summed rows take with the sum-up colours on: the client's when summed up by client, the
// project's when summed up by project or main project.
THLRPRowColor HLSumsListSumUpColor(TqdHLTreeReportingSumUpMode mode);
// Whose colour the printed group headings take with the group colours on: grouped by client or by project.
THLRPRowColor HLSumsListPrintGroupColor(TqdHLTreeReportingGroupBy groupBy);

// The style of a cell of the row; firstVisible is the list's first visible column, which carries the row's colour
// and picture.
THLCellStyle HLSumsListCellStyle(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column,
                                 int firstVisible);
// The hint of a cell: in the name column the summed row's name or the group's text; the row's comment (behind
// its corner mark) with the row's date; in the unit and rate columns where the rate comes from. None without any.
std::optional<std::string> HLSumsListHint(const TReportItemRec& rec, int column);

} // namespace hl
