/*
 * Prints the list's summed rows as a banded report, with group sums and totals where the settings
 * ask for them. HLAnalyticsPrint checks for rows, lets the options be changed, has
 * HLAnalyticsBuildReport lay out the bands and hands the prepared pages to the preview or the
 * print dialog. Cell contents, sums, group breaks and colour rules are expression texts evaluated
 * later by the report engine, so a field name in them must match the dataset filled by
 * HLAnalyticsBuildReportDataset. Row order comes from the index set in ReportRows, and it has to
 * suit the break expression from GroupCondition.
 */
#include "screens/reports/HLRPAnalyticsPrint.h"

#include "core/HLRunTime.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "screens/reports/HLRPAnalyticsStyles.h"

#include <algorithm>

namespace hl {

namespace {

// Used both inside the expressions and as the name the rows are registered under; if the two
// differed, no field reference would resolve.
constexpr const char* kDataset = "sqlquery";

// Builds a reference for the report engine, not a value: Field("clientname") gives
// <sqlquery."clientname">.
std::string Field(const std::string& name) {
    return std::string("<") + kDataset + ".\"" + name + "\">";
}

// Both arguments are expression text. The LCID may be a field reference, for a currency that
// differs by row, or a plain number such as the system currency.
std::string Money(const std::string& value, const std::string& lcid) {
    return "HLFormatCurrency(" + value + ", " + lcid + ")";
}

// Column is a THLAnalyticsColumnIndex and Width is in centimetres. Data is finished memo text with
// its square brackets, while Sum is the bare expression and gets its brackets when the memo is
// made.
struct TPrintColumn {
    int Column;
    std::string Caption, Data, Sum; // Sum: the expression of a group or total sum; empty: none
    double Width;
    int HAlign;
};

// The columns the list shows, in header order, with their data and sum expressions.
std::vector<TPrintColumn> PrintColumns(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core) {
    // With the task estimate option, both the price and the time estimate read the "...Task"
    // fields, in the data cells and in the sums. ReportRows makes the same choice for sorting.
    const bool tasks = list.UseEstimateOfTasks();
    // Most amounts print in the row's own currency; the internal costs are formatted in the system
    // currency instead.
    const std::string lcid = Field("currency_lcid"), system = std::to_string(list.SystemCurrency());
    // Condition text that is true when either currency flag of the row is 0. An amount across
    // different currencies has no meaning, so the profit columns then print 'Untersch.Währungen'
    // instead of a number.
    const std::string mixed =
        "(" + Field("IsSameCurrency_projectitems") + " = 0) or (" + Field("IsSameCurrency") + " = 0)";
    // The decimal or hours-and-minutes form is chosen here, while the report is built, so the
    // finished expression holds just one of the two functions.
    const auto minutes = [&list](const std::string& value) {
        return list.OptionsExt.Contains(hloerpaOptionDisplayTimesDecimal)
                   ? "HLMinutesToTimeStringDecimal(" + value + ",2)"
                   : "HLMinutesToTimeStringNotDecimal(" + value + ")";
    };
    // "MasterData" is the name HLAnalyticsBuildReport gives the data band; renaming it there
    // without changing it here would break the sums.
    const auto sum = [](const std::string& field) { return "SUM(" + Field(field) + ", MasterData)"; };
    const std::string estimatePrice = tasks ? "TotalPriceEstimatedTask" : "TotalPriceEstimated";
    const std::string estimate = tasks ? "TotalMinutesEstimatedTask" : "TotalMinutesEstimated";
    // The entries must stand in THLAnalyticsColumnIndex order, because they are picked by column
    // index below. The name and the two percentage columns have no sum, as percentages of single
    // rows do not add up to that of the group. Flat rate, estimated price and project items print
    // blank at 0, while times and the hourly-basis price still print their zero.
    std::vector<TPrintColumn> all = {
        {acName, "Bezeichnung", "[" + Field("reportitemname") + "]", "", 12, 0},
        {acProfitPercentage, "Gewinn %",
         "[iif(" + mixed + ", 'Untersch.Währungen', IntToStr(" + Field("TotalProfitPercentage") + ") + '%')]", "", 2.2,
         1},
        {acProfit, "G/V", "[iif(" + mixed + ", 'Untersch.Währungen', " + Money(Field("TotalPriceProfit"), lcid) + ")]",
         Money(sum("TotalPriceProfit"), lcid), 3, 1},
        {acFlatrate, "Pauschale",
         "[iif(" + Field("TotalPriceFlatrate") + " = 0, '', " + Money(Field("TotalPriceFlatrate"), lcid) + ")]",
         Money(sum("TotalPriceFlatrate"), lcid), 2.6, 1},
        {acExtern, "Preis auf Std.Basis", "[" + Money(Field("TotalPriceExtern"), lcid) + "]",
         Money(sum("TotalPriceExtern"), lcid), 3, 1},
        {acPriceEstimated, "Preisschätz.",
         "[iif(" + Field(estimatePrice) + " = 0, '', " + Money(Field(estimatePrice), lcid) + ")]",
         Money(sum(estimatePrice), lcid), 2.6, 1},
        {acProjectItems, "Leistungen G/V",
         "[iif(" + Field("IsSameCurrency_projectitems") + " = 0, 'Untersch.Währungen', iif(" +
             Field("TotalPriceProjectItems") + " = 0, '', " +
             Money(Field("TotalPriceProjectItems"), Field("currency_lcid_projectitems")) + "))]",
         Money(sum("TotalPriceProjectItems"), lcid), 2.8, 1},
        {acIntern, "Mitarb.kosten", "[" + Money(Field("TotalPriceIntern"), system) + "]",
         Money(sum("TotalPriceIntern"), system), 3, 1},
        {acMinutesNeeded, "Zeit benötigt", "[" + minutes(Field("TotalMinutesNeeded")) + "]",
         minutes(sum("TotalMinutesNeeded")), 2.4, 1},
        {acMinutesEstimated,
         core.Columns().size() > acMinutesEstimated ? core.Columns()[acMinutesEstimated].Caption : "",
         "[" + minutes(Field(estimate)) + "]", minutes(sum(estimate)), 2.5, 1},
        {acProgress, "Zeitverbr.%", "[IntToStr(" + Field("TotalMinutesNeededPercentage") + ") + '%']", "", 2.2, 1},
    };
    // The user's header order and visibility carry over to paper. With the header at name, profit,
    // flat rate and the flat rate hidden, the result is entries 0 and 2 of the table. An index
    // beyond the table is skipped rather than read.
    std::vector<TPrintColumn> shown;
    for (int index : HLColumnsInHeaderOrder(core.Columns()))
        if (core.Columns()[static_cast<std::size_t>(index)].Visible && index < static_cast<int>(all.size()))
            shown.push_back(all[static_cast<std::size_t>(index)]);
    return shown;
}

// The rows of the list's dataset as the report's dataset, with the index of the grouping or the sort column.
std::shared_ptr<THLRPDataset> ReportRows(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core) {
    THLMemTable table;
    HLAnalyticsBuildReportDataset(list, core.Nodes(), table);
    std::shared_ptr<THLRPDataset> rows = THLRPDataset::FromDataSet(kDataset, table);
    // A sort direction of 1 is descending; it applies to the groups when grouped and to the single
    // rows otherwise.
    const bool desc = core.Header().SortDirection == 1;
    std::string field;
    // A group heading starts whenever its condition changes from one row to the next, so rows of
    // one group have to be neighbours. That is why the grouping, when there is one, decides the
    // index and the list's sort column is ignored.
    switch (list.GroupBy) {
    case hlgbrpaClient:
        field = "clientname";
        break;
    case hlgbrpaProject:
    case hlgbrpaMainProject:
        // Three levels are needed here, so this case sets its own index and returns early: clients
        // first, then main projects within a client, then projects within a main project. The
        // direction applies to all three levels.
        rows->AddIndex("idxProjectname", {{"clientname", desc}, {"mainprojectname", desc}, {"projectname", desc}});
        rows->SetIndex("idxProjectname");
        return rows;
    case hlgbrpaActivity:
        field = "activityname";
        break;
    case hlgbrpaPricegroup:
        field = "Pricegroupname";
        break;
    case hlgbrpaWorkgroup:
        field = "created_workgroup_nr";
        break;
    case hlgbrpaNone: {
        const bool tasks = list.UseEstimateOfTasks();
        // One field per tree column, looked up by column index, so a new column in
        // THLAnalyticsColumnIndex needs an entry at the same position.
        static const char* const kBySort[] = {"reportitemname",
                                              "TotalProfitPercentage",
                                              "TotalPriceProfit",
                                              "reportitemname",
                                              "TotalPriceExtern",
                                              "TotalPriceEstimated",
                                              "TotalPriceProjectItems",
                                              "TotalPriceIntern",
                                              "TotalMinutesNeeded",
                                              "TotalMinutesEstimated",
                                              "TotalMinutesNeededPercentage"};
        const int column = core.Header().SortColumn;
        // A sort column outside the table, for example -1, falls back to the row name.
        field = column >= 0 && column <= acProgress ? kBySort[column] : "reportitemname";
        // Sorts by the estimate that is actually printed; otherwise the rows would appear
        // unordered under the task estimate option.
        if (tasks && column == acPriceEstimated) field = "TotalPriceEstimatedTask";
        if (tasks && column == acMinutesEstimated) field = "TotalMinutesEstimatedTask";
        break;
    }
    default:
        // The user-defined groupings must be consecutive in the enum: hlgbrpaUserdef1 gives
        // p_userdefined1, and the value two above it gives p_userdefined3.
        field = "p_userdefined" + std::to_string(list.GroupBy - hlgbrpaUserdef1 + 1);
        break;
    }
    rows->AddIndex("idx" + field, {{field, desc}});
    rows->SetIndex("idx" + field);
    return rows;
}

// Gives the expression whose change begins a new group. Without grouping the constant "1=1" never
// changes, so all rows stay in one group.
std::string GroupCondition(TqdHLTreeReportingAnalysisGroupBy groupBy) {
    switch (groupBy) {
    case hlgbrpaNone:
        return "1=1";
    case hlgbrpaClient:
        return Field("client_nr");
    case hlgbrpaProject:
        return Field("project_nr");
    case hlgbrpaMainProject:
        return Field("parent_project_nr");
    case hlgbrpaActivity:
        return Field("activityname");
    case hlgbrpaPricegroup:
        return Field("Pricegroupname");
    case hlgbrpaWorkgroup:
        return Field("created_workgroupname");
    default:
        return Field("p_userdefined" + std::to_string(groupBy - hlgbrpaUserdef1 + 1));
    }
}

// Gives the heading's memo text; the name is assembled by the report functions when the group
// prints. Numbers that are switched off are passed as the literal 0 for a client or '' for a
// project, so the argument count stays the same.
std::string GroupText(TqdHLTreeReportingAnalysisGroupBy groupBy, bool clientNumbers, bool projectNumbers) {
    const std::string id = clientNumbers ? Field("clientid") : "0";
    switch (groupBy) {
    case hlgbrpaClient:
        return "[iif(" + Field("client_nr") + " = '{11111111-1111-1111-1111-111111111111}', '< ohne Kunde >', " +
               "HLBuildClientname(" + Field("clientname") + ", " + id + "))]";
    case hlgbrpaProject:
        return "[HLBuildProjectname('', " + Field("mainprojectname") + ", " + Field("projectname") + ", " +
               (projectNumbers ? Field("projectnumber") : "''") + ", 0, " +
               (projectNumbers ? Field("mainprojectnumber") : "''") + ")]";
    // The project name and number stay empty, since a main project group can hold rows of several
    // projects and the heading would otherwise show one of them.
    case hlgbrpaMainProject:
        return "[HLBuildProjectname('', " + Field("mainprojectname") + ", '', '', 0, " +
               (projectNumbers ? Field("mainprojectnumber") : "''") + ")]";
    case hlgbrpaActivity:
        return "[" + Field("activityname") + "]";
    case hlgbrpaPricegroup:
        return "[" + Field("Pricegroupname") + "]";
    // Rows without a workgroup carry the all-ones GUID, as clientless rows do above, and get a
    // readable placeholder instead of a name.
    case hlgbrpaWorkgroup:
        return "[iif(" + Field("created_workgroup_nr") +
               " = '{11111111-1111-1111-1111-111111111111}', '< ohne Arbeitsgruppe >', " +
               Field("created_workgroupname") + ")]";
    default: {
        // An empty user-defined field still forms a group of its own; the placeholder keeps its
        // heading from printing blank.
        const std::string f = Field("p_userdefined" + std::to_string(groupBy - hlgbrpaUserdef1 + 1));
        return "[iif(" + f + " = '', '< ohne Inhalt >', " + f + ")]";
    }
    }
}

} // namespace

// Joins the non-empty parts and the date range with underscores: client "A", no project and user
// "B" give "A_B_" plus the range. If the range text is empty, trimming leaves "A_B". With nothing
// at all the result is empty, and the caller has to supply a name.
std::string HLAnalyticsPrintFileName(const std::string& client, const std::string& project, const std::string& user,
                                     TDateTime from, TDateTime till) {
    std::string name;
    for (const std::string& part : {client, project, user})
        if (!part.empty()) name += part + "_";
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

std::unique_ptr<THLReport> HLAnalyticsBuildReport(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core,
                                                  const THLReportOptions& options,
                                                  const THLFRCreateSettings& settings) {
    std::shared_ptr<THLRPDataset> rows = ReportRows(list, core);
    // A null result means there is nothing to print, so callers must test it before using the
    // report.
    if (rows->RowCount() == 0) return nullptr;
    THLFRReportArgs args = HLFRReportArgsOf(options);
    args.DateRange =
        BuildDaterangeText(false, drdmStandard, true, list.Filter.FilterDateFrom, list.Filter.FilterDateTill);
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    THLRPPage& page = *GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    const double factor = sizes.RowHeightFactor;
    THLRPBand* header = AddReportColumnHeader(page, sizes.HeaderFontSize, 1.4 * factor);
    const bool grouped = list.GroupBy != hlgbrpaNone;
    // Added even without grouping; the flag tells the band whether it is in use, and the footer
    // below is left out in that case.
    THLRPBand* group = AddReportGroupHeader(page, GroupCondition(list.GroupBy), grouped, 0.9 * factor, 6);
    // Printed with colours, a client or project group's heading takes the client's or project's colour (the usual
    // shade where it has none) and a summed row's name that of its client or project.
    const bool colors = options.printcolors;
    if (grouped) {
        THLRPObject* memo =
            AddReportGroupHeaderMemo(*group,
                                     GroupText(list.GroupBy, list.OptionsExt.Contains(hloerpaOptionShowClientNumbers),
                                               list.OptionsExt.Contains(hloerpaOptionShowProjectNumbers)),
                                     0, true, 0);
        memo->Name = "memGroup";
        // Three things must agree before a heading is coloured: the print option, the list's own
        // colour setting, and a grouping that has a colour field at all.
        if (const std::string field = HLRPRowColorField(HLAnalyticsPrintGroupColor(list.GroupBy));
            colors && list.OptionsExt.Contains(hloerpaShowColorsGroupBy) && !field.empty())
            AddReportFieldColorRules(*memo, Field(field), kHLFRShade);
    }
    // The band name ties this band to every SUM expression, including the group loss rule below.
    THLRPBand* master = AddReportMasterData(*report, page, kDataset, "MasterData", rows, 0.5 * factor, 7, "");
    // a name that wraps grows its row rather than print over the next one
    master->Stretch = true;
    // The first row of each group prints plain, the next one tinted, and so on.
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    master->AlternateFromSecondRow = true;
    const std::string nameColor = colors && list.OptionsExt.Contains(hloerpaShowColorsSumBy)
                                      ? HLRPRowColorField(HLAnalyticsSumUpColor(list.SumUpMode))
                                      : std::string();
    const std::uint32_t maroon = HLRPPrintColor(kHLRPMaroon);
    // The row rule tests a single row's profit, the group rule the sum over the group. A group can
    // therefore be in profit while some of its rows print maroon, and the other way round.
    const std::string loss = Field("TotalPriceProfit") + " < 0";
    const std::string groupLoss = "SUM(" + Field("TotalPriceProfit") + ", MasterData) < 0";
    // Either pointer may be null: the footer without grouping, the summary when the list does not
    // show its own footer. The column loop tests both before adding to them.
    THLRPBand* footer = grouped ? AddReportGroupFooter(page, false, 0x808080, 0.6 * factor, 8, 0) : nullptr;
    THLRPBand* summary = list.OptionsExt.Contains(hloerpaShowFooter) ? AddReportSummary(page, 0.6) : nullptr;
    // The name column gives way (down to 5 cm) when the columns would leave the paper.
    std::vector<TPrintColumn> columns = PrintColumns(list, core);
    // Up to the project items in index order, the columns need 28.2 cm, which is 0.5 over the 27.7
    // of orientation 1, so the name shrinks from 12 to 11.5. All eleven need 38.3 cm; the name
    // would drop to 1.4 but stops at 5, and the last columns still run past the edge.
    double width = 0;
    for (const TPrintColumn& c : columns) width += c.Width;
    const double paper = options.orientation == 1 ? 27.7 : 19.0;
    for (TPrintColumn& c : columns)
        if (c.Column == acName && width > paper) c.Width = std::max(5.0, c.Width - (width - paper));
    // Running left edge in centimetres. The column heading takes it converted by HLRPcm, the other
    // memos take it as it is.
    double left = 0;
    for (const TPrintColumn& c : columns) {
        // named for their column ("memLabel" and the data memo's name without "mem"): a heading that leaves the
        // paper is marked and the print warns of it
        static const char* const kNames[] = {"Name",          "ProfitPercentage", "PriceProfit",       "PriceFlatrate",
                                             "Extern",        "PriceEstimated",   "PriceProjectItems", "Intern",
                                             "MinutesNeeded", "MinutesEstimated", "Progress"};
        // kNames follows THLAnalyticsColumnIndex as well. The same suffix goes into the heading,
        // data, group sum and total memos, which keeps the memos of one column recognisable by
        // name.
        const std::string name = c.Column >= 0 && c.Column <= acProgress ? kNames[c.Column] : std::to_string(c.Column);
        AddReportColumnHeaderMemo(*header, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, 2, left == 0)->Name =
            "memLabelTotal" + name;
        THLRPObject* memo =
            AddReportDataMemo(*master, c.Data, c.HAlign, c.Width, left, 0, 2, "", 0, false, sizes.DataFontSize);
        memo->Name = "memTotal" + name;
        if (c.Column == acName && !nameColor.empty()) AddReportFieldColorRules(*memo, Field(nameColor), std::nullopt);
        // Only the columns HLAnalyticsLossColumn accepts turn maroon, yet the test is always on
        // the row's profit, not on the value of the column itself.
        if (HLAnalyticsLossColumn(c.Column)) AddReportFontColorRule(*memo, loss, maroon);
        const std::string sumText = c.Sum.empty() ? std::string() : "[" + c.Sum + "]";
        // The name column has no sum and carries the labels instead, so hiding it in the list also
        // removes "Summe:" and "Gesamt:" from the print.
        if (c.Column == acName) {
            if (footer)
                AddReportMemo(*footer, "Summe:", 0, c.Width, 0.05, left, 0, 2, "", 1, sizes.DataFontSize, false);
            if (summary)
                AddReportMemo(*summary, "Gesamt:", 0, c.Width, 0.05, left, 0, 2, "", 1, sizes.DataFontSize, false);
        } else if (!sumText.empty()) {
            // The same sum text serves footer and summary; the band it stands in decides whether
            // it covers one group or the whole report.
            if (footer) {
                THLRPObject* sub = AddReportMemo(*footer, sumText, c.HAlign, c.Width, 0.05, left, 0, 2, "", 1,
                                                 sizes.DataFontSize, false);
                sub->Name = "memGroupTotal" + name;
                // A group that lost in sum shows its profit in maroon.
                if (HLAnalyticsLossColumn(c.Column)) AddReportFontColorRule(*sub, groupLoss, maroon);
            }
            if (summary)
                AddReportMemo(*summary, sumText, c.HAlign, c.Width, 0.05, left, 0, 2, "", 1, sizes.DataFontSize, false)
                    ->Name = "memFooterTotal" + name;
        }
        left += c.Width;
    }
    SetReportBandFrames(*report, options.fontsize, 1);
    return report;
}

// False when there are no rows or the options are not confirmed; otherwise the result is that of
// the preview or the print dialog.
bool HLAnalyticsPrint(const TqdHLTreeReportingAnalytics& list, const TqdHLListCore& core, bool preview,
                      const THLFRCreateSettings& settings) {
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "ProjectAnalytics";
    options.reporttitle = "Gewinn/Verlust";
    options.showheader = true;
    options.orientation = 1;
    options.orientationmode = pomStandard;
    options.canchangefontsize = true;
    // The header names a user, client or project only if the list is restricted to one. A master
    // that is set but ignored counts as no restriction.
    options.hideshowheaderusername = list.Filter.FilterUser_Nr.empty();
    options.hideshowheaderclientname = list.Filter.MasterClient_Nr.empty() || list.Filter.IgnoreMasterClient;
    options.hideshowheaderprojectname = list.Filter.MasterProject_Nr.empty() || list.Filter.IgnoreMasterProject;
    // Slot 0 carries the colour choice through the options dialog: it is offered ticked here and
    // read back from the same slot afterwards.
    options.arrOptionalParameter[0] = "Kunden-/Projektfarben drucken";
    options.arrOptionalParameterValue[0] = Variant(true);
    {
        // Tested before the dialog so that nobody sets options for an empty list. The inner block
        // releases this trial table before the dialog opens.
        THLMemTable probe;
        HLAnalyticsBuildReportDataset(list, core.Nodes(), probe);
        if (probe.IsEmpty()) return false;
    }
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(list.Env.Context.get());
    if (!outputs.ReportOptions(options, list.Env.Context.get())) return false;
    // Must follow the dialog, since the user may have changed the value, and precede the build,
    // which reads printcolors for every colour rule except the maroon loss marking.
    options.printcolors = options.arrOptionalParameterValue[0].AsBoolean();
    std::unique_ptr<THLReport> report = HLAnalyticsBuildReport(list, core, options, settings);
    if (!report) return false;
    const THLRPPrepared pages = report->Prepare();
    THLDocumentPrintInfo info;
    info.Context = list.Env.Context.get();
    info.Title = options.reporttitle;
    // No client, project or user is passed, so the proposed name consists of the date range alone.
    info.FileName =
        HLFRCleanFileName(HLAnalyticsPrintFileName("", "", "", list.Filter.FilterDateFrom, list.Filter.FilterDateTill));
    // Checked after cleaning, so it covers both an empty range text and a name of which the
    // cleaning left nothing.
    if (info.FileName.empty()) info.FileName = "Gewinn-Verlust";
    info.ClientNr = list.Filter.MasterClient_Nr;
    info.ProjectNr = list.Filter.MasterProject_Nr;
    return preview ? outputs.Preview(pages, info) : outputs.PrintDialog(pages, info);
}

} // namespace hl
