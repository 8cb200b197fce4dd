#pragma once
// How the analytics list shows its cells besides their texts: group rows bold with navy names and grey sums, the
// footer bold with its sums underlined, losses in maroon, amounts of other or mixed currencies grey and small, the
// clients' and projects' colours over their rows, the tint of the profit columns and of the charted column, the
// progress bar of the time spent (green up to 75 %, orange up to 100 %, red beyond), the comment mark, the small
// grey static texts and the row pictures.
#include "screens/reports/HLRPAnalytics.h"
#include "screens/reports/HLRPListStyles.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"

namespace hl {

// The colours of the progress bar.
inline constexpr TColor kHLRPProgressGreen = 0x41CE9D;  // up to 75 %
inline constexpr TColor kHLRPProgressOrange = 0x64C7FC; // 76 % to 100 %
inline constexpr TColor kHLRPProgressRed = 0x0000FF;    // above 100 %
TColor HLAnalyticsProgressColor(int percent);

// Whose colour the summed rows take with the sum-up colours on: the client's when summed up by client, the
// project's when summed up by project or main project.
THLRPRowColor HLAnalyticsSumUpColor(TqdHLTreeReportingAnalysisSumUpMode mode);
// Whose colour the printed group headings take with the group colours on: grouped by client or by project.
THLRPRowColor HLAnalyticsPrintGroupColor(TqdHLTreeReportingAnalysisGroupBy groupBy);
// The columns that show a loss (a profit below 0) in maroon: the profit and its percentage.
bool HLAnalyticsLossColumn(int column);

// The style of a cell of the row; firstVisible is the list's first visible column, which carries the row's colour
// and picture.
THLCellStyle HLAnalyticsCellStyle(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec,
                                  int column, int firstVisible);
// The hint of a cell: in the name column the summed row's name or the master group's text; in the estimate
// column which price group a price-list estimate takes; the row's comment (behind its corner mark). None without
// any.
std::optional<std::string> HLAnalyticsHint(const TReportItemAnalyticsRec& rec, int column);

} // namespace hl
