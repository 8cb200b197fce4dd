/*
 * Derives the look of one sums-list cell, and the text of its hint, from the row record, the
 * column and the list's options. HLSumsListCellStyle passes a single style object through the
 * background, font and picture steps and then adds the corner mark and the static text, so a later
 * step works on what an earlier one left. The rules decide which colour or picture applies, while
 * the shared HLRP helpers write it into the style. Several tests compare node types and columns by
 * their enum order, so reordering those enums changes the look.
 */
#include "screens/reports/HLRPSumsListStyles.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/qdFuncsText.h"
#include "screens/reports/HLRPListStyles.h"

namespace hl {

namespace {

// Activity groups are missing here because they take their colour from activitycolor in
// Background, not from nodecolor.
bool ColoredGroup(TReportItemNodeType type) {
    return type == ntrpMasterGroup || type == ntrpClient || type == ntrpProject || type == ntrpMainProject ||
           type == ntrpTodo;
}

// The group rows whose picture is a button picture.
bool ButtonPictureGroup(TReportItemNodeType type) {
    return type == ntrpMasterGroup || type == ntrpClient || type == ntrpUser || type == ntrpWorkgroup ||
           type == ntrpActivity || type == ntrpPricegroup;
}

// The sum-up modes whose rows show a button picture (clients, dates, users).
bool ButtonPictureMode(TqdHLTreeReportingSumUpMode mode) {
    return mode == hlsurpClient || mode == hlsurpDailySum || mode == hlsurpWeek || mode == hlsurpMonth ||
           mode == hlsurpYear || mode == hlsurpUser;
}

// Up to four layers are blended in a fixed order: the group or sum-up colour, the activity colour,
// the tint of the time column and the tint of the charted column. The first is limited to the
// first visible column, while the activity colour goes over every cell of the row.
void Background(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column, int firstVisible,
                THLCellStyle& style) {
    const bool row = rec.Nodetype == ntrpReportItem;
    const TqdHLTreeReportingSumUpMode mode = list.Query.SumUpMode;
    if (column == firstVisible) {
        if (ColoredGroup(rec.Nodetype) && list.OptionsExt.Contains(hloerpShowColorsGroupBy))
            HLRPBlendRowColor(style, rec.nodecolor);
        if (row && list.OptionsExt.Contains(hloerpShowColorsSumBy))
            HLRPBlendRowColor(style, HLRPRowColorOf(HLSumsListSumUpColor(mode), rec.client_color, rec.project_color));
    }
    // White stands for no activity colour, so such rows skip the blend.
    if ((row || rec.Nodetype == ntrpActivity) && rec.activitycolor != kHLRPWhite)
        HLRPBlendRowColor(style, rec.activitycolor);
    if (column == rpcMinutesNeeded) style.Blend(kHLRPColumnTint, kHLRPTintOpacity);
    // A chart mode alone tints nothing, as the chart must also be linked. With times charted, the
    // minutes column gets this tint on top of its own from the line before.
    if (list.ChartLinked && ((list.ChartMode == hlcmShowTimes && column == rpcMinutesNeeded) ||
                             (list.ChartMode == hlcmShowMoney && column == rpcTotalPriceExtern)))
        style.Blend(kHLRPChartTint, kHLRPTintOpacity);
}

void Font(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column, THLCellStyle& style) {
    // Group rows are recognised by enum order, from ntrpMasterGroup upwards, and the sum columns
    // as the span from rpcMinutesNeeded to rpcTotalPriceExtern. A column inserted between those
    // two gets the sum font as well.
    HLRPRowFont(style, rec.Nodetype == ntrpFooter, rec.Nodetype >= ntrpMasterGroup,
                column >= rpcMinutesNeeded && column <= rpcTotalPriceExtern);
    // Costs and price are compared only when the row is in the system currency.
    if (column == rpcTotalPriceExtern && rec.TotalPriceIntern > rec.TotalPriceExtern &&
        HLRPInSystemCurrency(rec.currency_lcid, list.SystemCurrency()))
        style.FontColor = kHLRPMaroon;
    // Different minimum and maximum mean that the summed entries do not share one value: rates
    // from 80 to 100 turn the cell maroon, 80 to 80 does not.
    if ((column == rpcPricePerBillingUnit && rec.PricePerBillingUnitMin != rec.PricePerBillingUnitMax) ||
        (column == rpcBillingUnit && rec.BillingUnitMin != rec.BillingUnitMax))
        style.FontColor = kHLRPMaroon;
    // Runs after the maroon rules, so a rate cell that has both a range and mixed currencies gets
    // the grey look last.
    if ((column == rpcTotalPriceExtern || column == rpcCurrency || column == rpcPricePerBillingUnit) &&
        !rec.issamecurrency)
        HLRPGreySmall(style);
}

void Image(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column, int firstVisible,
           THLCellStyle& style) {
    HLRPRowImage(style, column, firstVisible, rec.Nodetype == ntrpProject,
                 ButtonPictureGroup(rec.Nodetype) || ButtonPictureMode(list.Query.SumUpMode), rec.nodeimageindex);
}

} // namespace

THLRPRowColor HLSumsListSumUpColor(TqdHLTreeReportingSumUpMode mode) {
    return HLRPRowColorFor(mode == hlsurpClient, mode == hlsurpMainProject || mode == hlsurpProject);
}

THLRPRowColor HLSumsListPrintGroupColor(TqdHLTreeReportingGroupBy groupBy) {
    return HLRPRowColorFor(groupBy == hlgbrpClient, groupBy == hlgbrpProject);
}

THLCellStyle HLSumsListCellStyle(const TqdHLTreeReporting& list, const TReportItemRec& rec, int column,
                                 int firstVisible) {
    THLCellStyle style;
    Background(list, rec, column, firstVisible, style);
    Font(list, rec, column, style);
    Image(list, rec, column, firstVisible, style);
    // Trimming keeps a comment made only of blanks from setting the mark, and HLSumsListHint trims
    // the same way, so a marked cell has a comment to show.
    style.CornerMark = column == rpcReportitemname && !Trim(rec.nodecomment).empty();
    style.StaticText = HLSumsListStaticText(list, rec, column);
    // A group's sums of one currency carry the sum sign.
    const bool group = rec.Nodetype >= ntrpMasterGroup;
    // Must follow the assignment of the ordinary static text, which it replaces. A cell whose text
    // is a single blank gets no sign, nor does an amount of 0.
    if (group && rec.issamecurrency && HLSumsListCellText(list, rec, column) != " " &&
        ((column == rpcTotalPriceExtern && rec.TotalPriceExtern != Currency()) ||
         (column == rpcTotalPriceIntern && rec.TotalPriceIntern != Currency())))
        style.StaticText = kHLRPSumSign;
    if (column == rpcReportitemname && rec.timestampstate == hltssDontAccount)
        style.StaticTextStyle.Include(fsStrikeOut);
    return style;
}

// Collects the parts in display order: name, comment with date, origin of the rate. The comment is
// added for every column, not just the one with the corner mark.
std::optional<std::string> HLSumsListHint(const TReportItemRec& rec, int column) {
    std::vector<std::string> parts;
    if (column == rpcReportitemname) {
        if (rec.Nodetype == ntrpReportItem)
            parts.push_back(rec.reportitemname);
        else if (rec.Nodetype >= ntrpMasterGroup && rec.Nodetype <= ntrpProjecttype)
            parts.push_back(rec.groupbytext);
    }
    // An itemdate of 0 means the row has no date, so the comment then stands alone.
    if (const std::string comment = Trim(rec.nodecomment); !comment.empty())
        parts.push_back(rec.itemdate != 0 ? comment + " " + DateToStr(rec.itemdate) : comment);
    if (column == rpcBillingUnit || column == rpcPricePerBillingUnit)
        parts.push_back("Abrechnungssatz aus: " + HLGetPriceFromModeText(rec.GetPriceFrom));
    return HLRPRowHint(parts);
}

} // namespace hl
