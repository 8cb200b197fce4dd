/*
 * Works out how one cell of the analytics list looks, as a style built afresh for each call.
 * HLAnalyticsCellStyle passes one THLCellStyle through Background, Font and Image and then adds
 * the corner mark and the static text. Later steps may write over earlier ones, so their order
 * decides which font colour or static text stays. Several tests compare node types and columns
 * with >= and <=, so they depend on the order in which those enumerators are declared.
 */
#include "screens/reports/HLRPAnalyticsStyles.h"

#include "core/qdFuncsText.h"
#include "screens/reports/HLRPListStyles.h"

namespace hl {

namespace {

void Background(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec, int column,
                int firstVisible, THLCellStyle& style) {
    const TReportItemAnalyticsNodeType type = rec.Nodetype;
    // The row's own colour goes on the first visible column alone. The two options ask for
    // different node types, so a row takes at most one of these colours.
    if (column == firstVisible) {
        if ((type == ntrpaMasterGroup || type == ntrpaClient || type == ntrpaProject || type == ntrpaMainProject) &&
            list.OptionsExt.Contains(hloerpaShowColorsGroupBy))
            HLRPBlendRowColor(style, rec.nodecolor);
        if (type == ntrpaReportItem && list.OptionsExt.Contains(hloerpaShowColorsSumBy))
            HLRPBlendRowColor(
                style, HLRPRowColorOf(HLAnalyticsSumUpColor(list.SumUpMode), rec.client_color, rec.project_color));
    }
    // These tints are blended after the row colour. A profit column that is also the first visible
    // one gets both.
    if (column == acProfitPercentage || column == acProfit) style.Blend(kHLRPColumnTint, kHLRPTintOpacity);
    // The column the linked pie shows: the time spent, or the price on hourly basis.
    if (list.ChartLinked && ((list.ChartMode == hlcmShowTimes && column == acMinutesNeeded) ||
                             (list.ChartMode == hlcmShowMoney && column == acExtern)))
        style.Blend(kHLRPChartTint, kHLRPTintOpacity);
    // No bar without a progress value or with one of 0 or less, and none in the footer.
    if (column == acProgress && type != ntrpaFooter)
        if (const auto progress = HLAnalyticsProgress(rec, list.UseEstimateOfTasks()); progress && *progress > 0)
            style.SetProgress(*progress, HLAnalyticsProgressColor(*progress));
}

void Font(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec, int column,
          THLCellStyle& style) {
    // The general row font comes first, so that the exceptions below can replace its colour. The
    // last flag covers the column range from acProfit to acMinutesEstimated; a column inserted
    // between them joins it.
    HLRPRowFont(style, rec.Nodetype == ntrpaFooter, rec.Nodetype >= ntrpaMasterGroup,
                column >= acProfit && column <= acMinutesEstimated);
    // The flat rate is billed, not the hours.
    if (rec.Nodetype == ntrpaReportItem && column == acExtern && rec.FlatratePrice > Currency())
        style.FontColor = kHLRPGrey;
    // Both columns look at the profit amount, so the percentage turns maroon together with it.
    if (HLAnalyticsLossColumn(column) && rec.TotalPriceProfit < Currency()) style.FontColor = kHLRPMaroon;
    // Runs after the loss colour, so a loss in a foreign or mixed currency gets this look on top
    // of the maroon.
    if (column >= acProfitPercentage && column <= acPriceEstimated &&
        (!HLRPInSystemCurrency(rec.currency_lcid, list.SystemCurrency()) || !rec.issamecurrency))
        HLRPGreySmall(style);
    // Project items carry their own currency flag. The profit columns are tested here as well as
    // above, so either flag is enough to mark them.
    if ((column == acProfitPercentage || column == acProfit || column == acProjectItems) &&
        !rec.issamecurrency_projectitems)
        HLRPGreySmall(style);
}

void Image(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec, int column, int firstVisible,
           THLCellStyle& style) {
    const TReportItemAnalyticsNodeType type = rec.Nodetype;
    // When summed up by client the second flag is true for every row, whatever its node type.
    HLRPRowImage(style, column, firstVisible, type == ntrpaProject,
                 type == ntrpaMasterGroup || type == ntrpaUser || type == ntrpaClient ||
                     list.SumUpMode == hlrpasuClient,
                 rec.nodeimageindex);
}

// The amount of a money column is not 0.
bool AmountNotZero(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec, int column) {
    // The estimate is taken through HLAnalyticsShownEstimatePrice because it depends on the list's
    // task setting; the other amounts come straight from the row.
    switch (column) {
    case acProfit:
        return rec.TotalPriceProfit != Currency();
    case acFlatrate:
        return rec.FlatratePrice != Currency();
    case acExtern:
        return rec.TotalPriceExtern != Currency();
    case acPriceEstimated:
        return HLAnalyticsShownEstimatePrice(rec, list.UseEstimateOfTasks()) != Currency();
    case acProjectItems:
        return rec.TotalPriceProjectItems != Currency();
    case acIntern:
        return rec.TotalPriceIntern != Currency();
    // Columns without an amount here, the profit percentage among them, never get the sum sign.
    default:
        return false;
    }
}

} // namespace

// A mode that is neither client nor project passes false twice and leaves the choice to
// HLRPRowColorFor.
THLRPRowColor HLAnalyticsSumUpColor(TqdHLTreeReportingAnalysisSumUpMode mode) {
    return HLRPRowColorFor(mode == hlrpasuClient, mode == hlrpasuMainProject || mode == hlrpasuProject);
}

THLRPRowColor HLAnalyticsPrintGroupColor(TqdHLTreeReportingAnalysisGroupBy groupBy) {
    return HLRPRowColorFor(groupBy == hlgbrpaClient, groupBy == hlgbrpaProject);
}

bool HLAnalyticsLossColumn(int column) {
    return column == acProfitPercentage || column == acProfit;
}

// The tests run from the highest limit down: 120 stops at red, 100 falls through to orange and 75
// to green. With the tests swapped, 120 would come out orange.
TColor HLAnalyticsProgressColor(int percent) {
    return percent > 100 ? kHLRPProgressRed : percent > 75 ? kHLRPProgressOrange : kHLRPProgressGreen;
}

THLCellStyle HLAnalyticsCellStyle(const TqdHLTreeReportingAnalytics& list, const TReportItemAnalyticsRec& rec,
                                  int column, int firstVisible) {
    THLCellStyle style;
    Background(list, rec, column, firstVisible, style);
    Font(list, rec, column, style);
    Image(list, rec, column, firstVisible, style);
    // The comment is trimmed first, so one made of blanks sets no mark.
    style.CornerMark = column == acName && !Trim(rec.nodecomment).empty();
    // Set before the sum sign, which may replace it. The two don't collide: this text is for
    // acName, and AmountNotZero is false for that column.
    style.StaticText = HLAnalyticsStaticText(rec, column);
    // A group's amounts of one currency carry the sum sign.
    if (rec.Nodetype >= ntrpaMasterGroup && rec.issamecurrency && AmountNotZero(list, rec, column))
        if (const std::string text = HLAnalyticsCellText(list, rec, column);
            text != " " && text != "Untersch.Währungen")
            style.StaticText = kHLRPSumSign;
    return style;
}

// A group row with a totalcount of 12 gives "/ 12" beside its name; other columns and rows below
// group level give an empty text.
std::string HLAnalyticsStaticText(const TReportItemAnalyticsRec& rec, int column) {
    if (column != acName || rec.Nodetype < ntrpaMasterGroup) return std::string();
    return "/ " + std::to_string(rec.totalcount);
}

std::optional<std::string> HLAnalyticsHint(const TReportItemAnalyticsRec& rec, int column) {
    std::vector<std::string> parts;
    if (column == acName) {
        if (rec.Nodetype == ntrpaReportItem)
            parts.push_back(rec.reportitemname);
        else if (rec.Nodetype == ntrpaMasterGroup)
            parts.push_back(rec.groupbytext);
    }
    // Replaces the list instead of adding to it; nothing is lost, as only the name column has put
    // anything in by now.
    if (column == acPriceEstimated)
        parts = {"Wenn Berechnung nach Preisliste dann wird die Preisgruppe \"Standard\" verwendet."};
    // Added for every column and even when empty, so HLRPRowHint has to decide whether a hint
    // remains.
    parts.push_back(Trim(rec.nodecomment));
    return HLRPRowHint(parts);
}

} // namespace hl
