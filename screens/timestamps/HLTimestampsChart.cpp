/*
 * Turns the rows of a time-entry list into what is shown beside them: the selection's totals and
 * hint text, the pie's data, the date column's width and the faces of the toolbar buttons. The
 * functions keep no state; they read the node tree and the list's settings, and only the button
 * faces are written into a table the caller passes in. The hint takes two steps, as the sums are
 * collected first and then formatted, so the visibility of prices matters only in the second.
 */
#include "screens/timestamps/HLTimestampsChart.h"

#include "core/HLFuncsDurationTexts.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/HLTimestampsSums.h"

namespace hl {

namespace {

// Defined by exclusion, so a node type added later counts as a group, and may become a pie slice,
// unless it is excluded here too.
bool IsGroup(const TTimestampRec& rec) {
    return rec.nodetype != nttsTimestamp && rec.nodetype != nttsUser && rec.nodetype != nttsTimestampTotal;
}
// A sub-project's group row below its main project's: its hours are in the main project's slice already.
bool InGroup(const THLTreeNode& node) {
    // Looks at every ancestor, not just the parent, so a user row in between does not hide a group
    // further up; ancestors without a record are passed over.
    for (const THLTreeNode* up = node.Parent; up; up = up->Parent)
        if (const TTimestampRec* rec = HLTimestampRecOf(up); rec && IsGroup(*rec)) return true;
    return false;
}

} // namespace

THLTimestampSelectionSums HLTimestampsSumSelected(const THLTreeNodes& nodes) {
    THLTimestampSelectionSums sums;
    for (const THLTreeNode* node : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        if (!node->Selected || !rec || rec->nodetype != nttsTimestamp) continue;
        ++sums.Count;
        // Prices are added up even when the currencies differ; the hint then leaves them out by
        // IsSameCurrency.
        HLCheckSameCurrency(rec->currency_lcid, sums.Currency_Lcid, sums.IsSameCurrency);
        sums.MinutesNeeded += rec->MinutesNeeded;
        sums.MinutesPause += rec->MinutesPause;
        sums.PriceIntern += rec->PriceIntern;
        // The internal price is summed for every selected entry, the external one only for those
        // that count externally, so the two totals may cover different entries.
        if (HLTimestampCountsExternally(*rec)) sums.PriceExtern += rec->PriceExtern;
    }
    return sums;
}

std::string HLTimestampsSelectionHint(const THLTimestampSelectionSums& sums, bool pricesVisible) {
    if (sums.Count < 2) return {};
    std::string text = "\\hsSumme\\he";
    bool first = true;
    const auto part = [&](const char* label, const std::string& value) {
        if (!first) text += "\r\n";
        first = false;
        text += std::string(label) + ": " + value;
    };
    // A negative time is still shown, while pause and prices appear only above zero.
    if (sums.MinutesNeeded != 0) part("Zeit", HLMinutesToTimeString(sums.MinutesNeeded, false) + "h");
    if (sums.MinutesPause > 0) part("Pause", HLMinutesToTimeString(sums.MinutesPause, false) + "h");
    if (pricesVisible && sums.IsSameCurrency) {
        if (sums.PriceExtern > Currency())
            part("Preis", HLFormatCurrencyTwoDecimals(sums.Currency_Lcid, true, sums.PriceExtern));
        if (sums.PriceIntern > Currency())
            part("Intern", HLFormatCurrencyTwoDecimals(sums.Currency_Lcid, true, sums.PriceIntern));
    }
    return text;
}

THLChartData HLTimestampsChartData(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, bool pricesVisible) {
    THLChartData chart;
    // Without the right to see prices, money mode falls back to hours; caption, format and values
    // all follow this one flag.
    const bool money = list.ChartMode == hlcmShowMoney && pricesVisible;
    chart.SeriesCaption = money ? "Preis" : "Zeit benötigt";
    chart.ValueFormat = money ? "%0.2m" : "%0.2fh";
    const bool byUser = list.CanGroupByUser();
    for (const THLTreeNode* node : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        if (!rec) continue;
        // Minutes become decimal hours: 90 gives 1.5.
        const double value = money ? rec->PriceExtern.ToDouble() : rec->MinutesNeeded / 60.0;
        if (value <= 0) continue;
        // Taking nested groups as well would count time twice: a main project of 120 minutes that
        // includes a sub-project of 30 gives one slice of 2.0 hours.
        if (byUser ? rec->nodetype == nttsUser : IsGroup(*rec) && !InGroup(*node))
            AddChartValue(chart, value, rec->groupbytext);
    }
    TqdHLChartOptions options;
    if (list.ChartShowLegend) options.Include(hlctShowLegend);
    if (list.ChartShow3D) options.Include(hlctShow3D);
    // Runs after the loop because merging small slices needs all the values.
    HLFinishListChart(chart, options);
    return chart;
}

int HLTimestampsDateColumnWidth(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, int current) {
    if (list.GroupBy == hlgbtsDate) return 190;
    // One top-level row with children is enough; a flat or empty list keeps its current width.
    for (const auto& top : nodes.Root().Children)
        if (!top->Children.empty()) return list.RoundMode != rtsmNone ? 190 : 250;
    return current;
}

bool HLTimestampsShowTreeLines(const TqdHLTreeTimestampsBase& list) {
    return list.GroupBy != hlgbtsNone || list.CanGroupByUser();
}

void HLTimestampsButtonFaces(const TqdHLTreeTimestampsBase& list, THLListCommands& commands) {
    const TqdHLTreeFilterDate date = list.FilterDate();
    const bool standardRange =
        date == hlfdDateToday || date == hlfdDateThisWeek || date == hlfdDateThisMonth || date == hlfdDateThisYear;
    // Commands without a case keep their text and image.
    for (THLListCommand& c : commands) switch (c.Id) {
        case pmctsGroupByOpenPopupmenu:
            c.Text = list.GroupBy != hlgbtsNone || list.GroupByUser ? "G:" + list.GroupByText() : "Gruppierung";
            c.ImageIndex = list.GroupBy != hlgbtsNone ? 106 : 65;
            break;
        case pmctsFilterRecordLimitOpenPopupMenu:
            c.Text = list.LimitRecordCount > 0 ? "Anzahl: " + std::to_string(list.LimitRecordCount) : "< Alle >";
            c.ImageIndex = list.LimitRecordCount > 0 ? 323 : 315;
            break;
        case pmctsFilterStatusOpenPopupmenu:
            c.ImageIndex = list.FilterStatus != hlfstsAll ? 124 : 35;
            break;
        case pmctsFilterDateOpenPopupmenu:
            // No date filter gives 16, one of the four standard ranges, such as today, 109, and
            // any other filter 123.
            c.ImageIndex = date == hlfdDateAll ? 16 : standardRange ? 109 : 123;
            break;
        case pmctsFilterAccountmodeOpenPopupMenu:
            c.ImageIndex = list.FilterAccountMode != hlfamAll ? 326 : 19;
            break;
        case pmctsFilterBookingArchiveOpenPopupMenu:
            // The unfiltered image needs both the "all" mode and no single archive chosen.
            c.ImageIndex = list.FilterBookingArchive == hlfbaAll && list.FilterBookingArchive_Nr.empty() ? 267 : 268;
            break;
        case pmctsFilterProjecttypeOpenPopupMenu:
            c.ImageIndex = list.FilterProjecttype_Nr.empty() ? 99 : 121;
            break;
        default:
            break;
        }
}

} // namespace hl
