/*
 * Builds the printed sums list as a report in code and takes it from the options dialog to the
 * print dialog. HLSumsListPrint drives the run: options first, then the header texts from the
 * masters and filters, then the report, and last the output. HLSumsListBuildReport copies the
 * tree's summed rows into a dataset named "sqlquery", and nearly everything printed is an
 * expression text over its fields, evaluated when the report is prepared. The bands, the variables
 * and the sums therefore depend on matching names: the dataset name, the band "MasterData" and the
 * field names.
 */
#include "screens/reports/HLRPSumsListPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"
#include "screens/reports/HLRPSumsListExport.h"
#include "screens/reports/HLRPSumsListStyles.h"

#include <algorithm>

namespace hl {

namespace {

// Stands in place of an external sum over several currencies. It is also pasted between single
// quotes into the group footer's expression, so the text must not contain a single quote.
constexpr const char* kMixed = "Untersch.Währungen";

// The prefix must equal the name under which HLSumsListBuildReport registers the dataset.
// Field("itemdate") gives <sqlquery."itemdate">, without the square brackets that turn a text into
// a printed expression, so that it can be nested in function calls.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// The group condition and the group text (an expression in square brackets) of the grouping.
std::pair<std::string, std::string> GroupOf(const TqdHLTreeReporting& list, const THLSumsListPrintHeader& header) {
    const bool clientNumbers = list.OptionsExt.Contains(hloerpShowClientNumbers);
    const bool numbers = list.OptionsExt.Contains(hloerpShowProjectNumbers);
    // The client is blanked when it is the one already named in the page header, so the group
    // headings don't repeat it on every group. The main project below is treated the same way.
    const std::string clientPart =
        "iif((" + Field("clientname") + " = " + HLRPQuote(header.ClientName) + "),''," + Field("clientname") + ")";
    const std::string mainPart = "iif((" + Field("mainprojectname") + " = " + HLRPQuote(header.MainProjectName) +
                                 "),''," + Field("mainprojectname") + ")";
    // The dataset's client name already carries the client id when client numbers are shown.
    const std::string clientid = "0";
    (void)clientNumbers;
    // With numbers switched off, the argument is the expression literal '' and not an empty C++
    // string, which would leave a gap between two commas in the call.
    const std::string mainNumber = numbers ? Field("mainprojectnumber") : "''";
    const std::string project = "HLBuildProjectName(" + clientPart + "," + mainPart + "," + Field("projectname") + "," +
                                (numbers ? Field("projectnumber") : "''") + "," + clientid + "," + mainNumber + ")";
    const std::string empty = HLRPQuote(std::string(HLAllZeroGuid));
    // The first string is the value that opens a new group when it changes from one row to the
    // next, the second the heading. This works only because the dataset keeps the tree's order,
    // where the rows of a group stand together.
    switch (list.Query.GroupBy) {
    case hlgbrpNone:
        // A constant condition never changes, so all rows fall into one group; its bands stay
        // hidden because the caller passes grouped as false.
        return {"1=1", ""};
    case hlgbrpClient:
        return {Field("client_nr"), "[iif(" + Field("client_nr") + " = " + empty +
                                        ",'< ohne Kunde >',HLBuildClientname(" + Field("clientname") + "," + clientid +
                                        "))]"};
    case hlgbrpMainProject:
        return {Field("parent_project_nr"),
                "[HLBuildProjectName(" + clientPart + "," + mainPart + ",'',''," + clientid + "," + mainNumber + ")]"};
    case hlgbrpProject:
        return {Field("project_nr"), "[" + project + "]"};
    case hlgbrpTodo:
        return {Field("todo_nr"), "[" + project + " + ' » ' + " + Field("todosubject") + "]"};
    case hlgbrpUser:
        // Breaks on the name and not on the number, as GroupKey does for the tree: two users of
        // the same name share one group in both.
        return {Field("username"),
                "[iif(" + Field("user_nr") + " = " + empty + ",'< ohne Mitarbeiter >'," + Field("username") + ")]"};
    case hlgbrpMonth:
        return {"MonthOf(" + Field("itemdate") + ")", "[formatdatetime('mmmm yyyy', " + Field("itemdate") + ")]"};
    case hlgbrpYear:
        return {"YearOf(" + Field("itemdate") + ")", "[formatdatetime('yyyy', " + Field("itemdate") + ")]"};
    case hlgbrpWeek:
        return {"HLWeekOf(HLWeekStart(" + Field("itemdate") + "))", "['KW' + inttostr(HLWeekOf(HLWeekStart(" +
                                                                        Field("itemdate") +
                                                                        "))) + '/' + formatdatetime('yyyy', "
                                                                        "HLWeekStart(" +
                                                                        Field("itemdate") + "))]"};
    case hlgbrpCurrency:
        return {Field("currencyname"), "[" + Field("currencyname") + "]"};
    case hlgbrpWorkgroup:
        return {Field("created_workgroupname"), "[iif(" + Field("created_workgroup_nr") + " = " + empty +
                                                    ",'< ohne Arbeitsgruppe >'," + Field("created_workgroupname") +
                                                    ")]"};
    case hlgbrpActivity:
        return {Field("activityname"), "[" + Field("activityname") + "]"};
    case hlgbrpPricegroup:
        return {Field("pricegroupname"), "[" + Field("pricegroupname") + "]"};
    default: {
        // The field number comes from the distance to hlgbrpUserdef1, so the enum values of the
        // user fields must follow each other: hlgbrpUserdef1 gives "userdefined1", the value after
        // it "userdefined2".
        const std::string f = Field(("userdefined" + std::to_string(list.Query.GroupBy - hlgbrpUserdef1 + 1)).c_str());
        return {f, "[iif(" + f + " = '','< ohne Inhalt >'," + f + ")]"};
    }
    }
}

// Whether the summed rows' prices share one currency symbol.
bool ListSameCurrency(const THLTreeNodes& nodes) {
    // 0 means that no currency has been met yet; the check works on this value and on the flag as
    // it goes through the rows.
    int first = 0;
    bool same = true;
    // Groups and the footer are passed over, because they carry sums of the same rows. A row that
    // is mixed in itself is passed as -1 and also clears the flag directly, so one such row is
    // enough to make the whole list mixed.
    for (const THLTreeNode* node : nodes.All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem)
            HLCheckSameCurrency(rec->issamecurrency ? rec->currency_lcid : -1, first, same),
                same = same && rec->issamecurrency;
    return same;
}

// Ties a list column to its memo, alignment, width in centimetres and expression. Memo must begin
// with "mem", since the label's name is made by cutting off these three characters.
struct TPrintColumn {
    int Column;
    const char* Memo;
    int HAlign;
    double Width; // 0: the remaining width
    std::string Expression;
};

} // namespace

// The options are only proposals: the dialog may change them before the report is built, and
// HLSumsListBuildReport reads the result and not the list's settings for the header lines and
// colours.
THLReportOptions HLSumsListReportOptions(const TqdHLTreeReporting& list, const std::string& templateName) {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "Reporttotals";
    o.templatename = templateName;
    o.reporttitle = "Reportsummen";
    o.showheader = true;
    o.orientation = 1;
    o.canchangefontsize = true;
    const THLSumsListQuery& q = list.Query;
    // A header line is offered only where the query gives it something to say: a user filter, or a
    // client or project master that is set and not ignored. The date range is withdrawn only when
    // both dates are 0 and a booking archive is chosen; with neither dates nor archive it is still
    // offered.
    o.hideshowheaderusername = q.FilterUser_Nr.empty();
    o.hideshowheaderclientname = q.MasterClient_Nr.empty() || q.IgnoreMasterClient;
    o.hideshowheaderprojectname = !HLCheckGuidNotEmpty(q.MasterProject_Nr) || q.IgnoreMasterProject;
    o.hideshowheaderdaterange = q.FilterDateFrom == 0 && q.FilterDateTill == 0 && !q.FilterBookingArchive_Nr.empty();
    o.arrOptionalParameter[0] = "Kunden-/Projektfarben drucken";
    o.printcolors =
        list.OptionsExt.Contains(hloerpShowColorsGroupBy) || list.OptionsExt.Contains(hloerpShowColorsSumBy);
    // The dialog works on this parameter value, so it starts with the same state as printcolors;
    // HLSumsListPrint copies the answer back.
    o.arrOptionalParameterValue[0] = Variant(o.printcolors);
    if (q.GroupBy == hlgbrpProject) {
        o.arrOptionalParameter[1] = "Kostenstelle der Gemeinde drucken";
        o.arrOptionalParameterValue[1] = Variant(true);
    }
    return o;
}

// The result is already in square brackets and can be used as a memo text, so the expression
// passed in must be bare. With decimal times, x and 2 give [HLMinutesToTimeStringDecimal(x,2)];
// otherwise decimals has no effect.
std::string FormatMinutesExpression(const TqdHLTreeReporting& list, const std::string& expression, int decimals) {
    return list.OptionsExt.Contains(hloerpDisplayTimesDecimal)
               ? "[HLMinutesToTimeStringDecimal(" + expression + "," + std::to_string(decimals) + ")]"
               : "[HLMinutesToTimeStringNotDecimal(" + expression + ")]";
}

std::unique_ptr<THLReport> HLSumsListBuildReport(TqdHLTreeReporting& list, const THLTreeNodes& nodes,
                                                 const THLTreeColumns& columns, const THLReportOptions& options,
                                                 const THLSumsListPrintHeader& header,
                                                 const THLFRCreateSettings& settings) {
    // This call also stores each row's percentage in its record, which is why the list is not
    // const here.
    std::unique_ptr<THLMemTable> rows = BuildReportDataset(list, nodes);
    if (rows->IsEmpty()) return nullptr;
    std::shared_ptr<THLRPDataset> dataset = THLRPDataset::FromDataSet("sqlquery", *rows);

    THLFRReportArgs args = HLFRReportArgsOf(options);
    // The four optional lines are filled only when the chosen options show them. Project number
    // and booking archive are handed on regardless.
    if (options.showheaderclientname) args.ClientName = header.ClientName;
    if (options.showheaderprojectname) args.ProjectName = header.ProjectName;
    if (options.showheaderusername) args.UserName = header.UserName;
    if (options.showheaderdaterange) args.DateRange = header.DateRange;
    args.ProjectNumber = header.ProjectNumber;
    args.BookingArchiveName = header.BookingArchive;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    const bool grouped = list.Query.GroupBy != hlgbrpNone;

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1 * sizes.RowHeightFactor);
    // The name "MasterData" is repeated as text inside the SUM, MIN and MAX expressions below;
    // renaming the band means changing them too.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    // The first row of each group prints plain, the next one tinted, and so on.
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    master->AlternateFromSecondRow = true;
    // A summed row may cover entries with different billing units. If the smallest and the largest
    // agree, the single value prints, otherwise the range: 15 and 60 give "15 .. 60", to which the
    // column's memo adds "min".
    report->SetVariableExpression("Billingunit", "iif(" + Field("BillingUnitMin") + " = " + Field("BillingUnitMax") +
                                                     ", inttostr(" + Field("BillingUnit") + "), inttostr(" +
                                                     Field("BillingUnitMin") + ") + ' .. ' + inttostr(" +
                                                     Field("BillingUnitMax") + "))");
    // Same rule as for the billing unit, with each end formatted in the row's own currency.
    report->SetVariableExpression(
        "PricePerBillingUnit", "iif(" + Field("PricePerBillingUnitMin") + " = " + Field("PricePerBillingUnitMax") +
                                   ", HLFormatCurrency(" + Field("PricePerBillingUnit") + "," + Field("currency_lcid") +
                                   "), HLFormatCurrency(" + Field("PricePerBillingUnitMin") + "," +
                                   Field("currency_lcid") + ") + ' .. ' + HLFormatCurrency(" +
                                   Field("PricePerBillingUnitMax") + "," + Field("currency_lcid") + "))");
    const auto [condition, groupText] = GroupOf(list, header);
    THLRPBand* groupHeader = AddReportGroupHeader(*page, condition, grouped, 0.8, 6);
    THLRPObject* groupMemo = AddReportGroupHeaderMemo(*groupHeader, groupText, 0, false, 0);
    groupMemo->Name = "memGroup";
    // Printed with colours, a client or project group's heading takes the client's or project's colour (the usual
    // shade where it has none) and a summed row's name that of its client or project.
    if (const std::string field = HLRPRowColorField(HLSumsListPrintGroupColor(list.Query.GroupBy));
        options.printcolors && grouped && list.OptionsExt.Contains(hloerpShowColorsGroupBy) && !field.empty())
        AddReportFieldColorRules(*groupMemo, Field(field.c_str()), kHLFRShade);
    // Stays empty when colours are off in the print options or in the list, or when the sum-up
    // mode has no colour field; an empty name then means that no colour rule is added to the name
    // column.
    const std::string nameColor = options.printcolors && list.OptionsExt.Contains(hloerpShowColorsSumBy)
                                      ? HLRPRowColorField(HLSumsListSumUpColor(list.Query.SumUpMode))
                                      : std::string();

    // Internal prices are formatted in the system currency throughout, external ones in the
    // currency of their row.
    const std::string lcid = std::to_string(list.SystemCurrency());
    const std::string sumIntern = "SUM(" + Field("TotalPriceIntern") + ",MasterData,1)";
    const std::string sumExtern = "SUM(" + Field("TotalPriceExtern") + ",MasterData,1)";
    const std::string sumMinutes = "SUM(" + Field("TotalMinutesNeeded") + ",MasterData,1)";
    // The order here has no influence on the print; it only maps each column to its memo. The name
    // column has width 0 and receives the rest of the page.
    const std::vector<TPrintColumn> table = {
        {rpcReportitemname, "memItemname", 0, 0, "[sqlquery.\"reportitemname\"]"},
        {rpcPercentage, "memPercentage", 1, 1.9, "[" + Field("Percentage") + "]"},
        {rpcAccountmode, "memAccountmode", 0, 2.4, "[HLGetAccountmodetext(" + Field("accountmode") + ")]"},
        {rpcCurrency, "memCurrency", 2, 2.1, "[HLGetCurrency(" + Field("currency_lcid") + ")]"},
        {rpcBillingUnit, "memBillingunit", 1, 1.8, "[<billingunit>]min"},
        {rpcPricePerBillingUnit, "memPricePerBillingUnit", 1, 2.0, "[<priceperbillingunit>]"},
        {rpcTotalPriceIntern, "memTotalPriceIntern", 1, 3.0,
         "[HLFormatCurrency(" + Field("TotalPriceIntern") + "," + lcid + ")]"},
        {rpcTotalPriceExtern, "memTotalPriceExtern", 1, 3.0,
         "[HLFormatCurrency(" + Field("TotalPriceExtern") + "," + Field("currency_lcid") + ")]"},
        {rpcMinutesNeeded, "memTotalMinutesNeeded", 1, 3.0,
         FormatMinutesExpression(list, Field("TotalMinutesNeeded"), 2)},
    };
    // The visible columns in their header order; the name column takes what the others leave.
    const double width = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    // Walks the list's header order, so a column moved on screen moves in print as well. A visible
    // column without an entry in the table is left out.
    std::vector<const TPrintColumn*> shown;
    double fixed = 0;
    for (int index : HLColumnsInHeaderOrder(columns))
        if (columns[static_cast<std::size_t>(index)].Visible)
            for (const TPrintColumn& c : table)
                if (c.Column == index) {
                    shown.push_back(&c);
                    fixed += c.Width;
                }
    double left = 0;
    std::map<int, double> lefts;
    for (const TPrintColumn* c : shown) {
        // For a usable width of 27.0 with percentage, both prices and minutes shown, fixed is 1.9
        // + 3.0 + 3.0 + 3.0 = 10.9 and the name gets 16.1. It never gets less than 2.0.
        const double w = c->Width > 0 ? c->Width : std::max(2.0, width - fixed);
        // The label's position is converted with HLRPcm, while the data memo below takes the same
        // position in centimetres. The last argument marks the leftmost column.
        THLRPObject* label = AddReportColumnHeaderMemoEx(
            *columnHeader, TranslateBusinessTerms(columns[static_cast<std::size_t>(c->Column)].Caption), c->HAlign, w,
            HLRPcm(left), 0, 2, 12, left == 0);
        // Skips "mem": "memCurrency" becomes "memLabelCurrency".
        label->Name = "memLabel" + std::string(c->Memo + 3);
        THLRPObject* memo = AddReportDataMemo(*master, c->Expression, c->HAlign, w, left, 0, 2, "", 0, false, 0);
        memo->Name = c->Memo;
        if (c->Column == rpcReportitemname && !nameColor.empty())
            AddReportFieldColorRules(*memo, Field(nameColor.c_str()), std::nullopt);
        if (c->Column == rpcPercentage) {
            memo->DisplayFormat = "%.2f%%";
            memo->FormatKind = 1;
        }
        // Remembered so that the sums can be placed exactly under their columns; a column missing
        // from this map is not printed and gets no sum.
        lefts[c->Column] = left;
        left += w;
    }
    // The sums of the group and of the report under their columns.
    const struct {
        int Column;
        const char *Sub, *Total;
        // One expression serves both the group footer and the summary. The external one compares
        // the smallest and largest currency_lcid of its rows and prints the mixed text when they
        // differ, so each group decides for itself whether it can show a sum.
        std::string Expression;
    } sums[] = {
        {rpcTotalPriceIntern, "memSubTotalIntern", "memFooterTotalIntern",
         "[HLFormatCurrency(" + sumIntern + "," + lcid + ")]"},
        {rpcTotalPriceExtern, "memSubTotalExtern", "memFooterTotalExtern",
         "[iif(MIN(" + Field("currency_lcid") + ",MasterData) = MAX(" + Field("currency_lcid") +
             ",MasterData), HLFormatCurrency(" + sumExtern + "," + Field("currency_lcid") + "), '" + kMixed + "')]"},
        {rpcMinutesNeeded, "memSubTotalMinutesNeeded", "memFooterTotalMinutesNeeded",
         FormatMinutesExpression(list, sumMinutes, 2)},
    };
    // Without any summable column on the page, neither the group footer nor the summary band is
    // created, so no lone "Summe:" or "Gesamt:" is printed.
    if (std::any_of(std::begin(sums), std::end(sums), [&](const auto& s) { return lefts.count(s.Column) != 0; })) {
        THLRPBand* groupFooter = AddReportGroupFooter(*page, false, 0, 0.8, 8, 0);
        // The band is built for an ungrouped list too and merely hidden, so the code that fills it
        // needs no second path.
        groupFooter->Visible = grouped;
        THLRPBand* summary = AddReportSummary(*page, 0.6);
        // The totals' line is shaded across the page, not only behind its memos.
        AddReportNamedMemo(*summary, "memFooterBackground", "", 0, 0, 0.6, width, 0, 0, sizes.HeaderFontSize, false,
                           false, "")
            ->Style = "reportsum";
        // "Summe:" and "Gesamt:" end where the first sum begins, so that a narrow name column puts no sum under them
        double firstSum = width;
        for (const auto& s : sums)
            if (const auto at = lefts.find(s.Column); at != lefts.end()) firstSum = std::min(firstSum, at->second);
        // With the first sum at 16.1 the label takes 2.2; with the first sum at 2.0 it is cut to
        // 2.0. A sum in the leftmost column leaves no space to measure, and 2.2 is used.
        const double labelWidth = firstSum > 0 ? std::min(2.2, firstSum) : 2.2;
        AddReportNamedMemo(*groupFooter, "memGFFillerLeft", "Summe:", 0, 0, 0.8, labelWidth, 0, 0, sizes.HeaderFontSize,
                           false, false, "");
        AddReportNamedMemo(*summary, "memFooterFillerLeft", "Gesamt:", 0, 0, 0.6, labelWidth, 0, 0,
                           sizes.HeaderFontSize, false, false, "")
            ->Style = "reportsum";
        for (const auto& s : sums) {
            const auto at = lefts.find(s.Column);
            if (at == lefts.end()) continue;
            // with the gap of the column's cells, so that the sum's digits end under theirs
            AddReportNamedMemo(*groupFooter, s.Sub, s.Expression, 0, at->second, 0.8, 3.0, 0, 1, sizes.HeaderFontSize,
                               false, true, "")
                ->GapX = 2;
            // The list knows whether its prices share one currency symbol: a mixed total is named, not added.
            const bool mixed = s.Column == rpcTotalPriceExtern && !ListSameCurrency(nodes);
            // A mixed total prints the notice one point smaller than the data, not bold and
            // without the "reportsum" style, because it is a text and not an amount.
            THLRPObject* total =
                AddReportNamedMemo(*summary, s.Total, mixed ? std::string(kMixed) : s.Expression, 0, at->second, 0.6,
                                   3.0, 0, 1, mixed ? sizes.DataFontSize - 1 : sizes.HeaderFontSize, false, !mixed, "");
            total->GapX = 2;
            if (!mixed) total->Style = "reportsum";
        }
    }
    // Comes last, when all bands and their memos exist.
    SetReportBandFrames(*report, options.fontsize, 1);
    return report;
}

THLSumsListPrintHeader HLSumsListPrintHeaderOf(const TqdHLTreeReporting& list, THLADConnection* connection) {
    THLSumsListPrintHeader h;
    const THLSumsListQuery& q = list.Query;
    const bool clientNumbers = list.OptionsExt.Contains(hloerpShowClientNumbers);
    // A project master takes precedence over a client master; the client is then read from the
    // project itself.
    if (HLCheckGuidNotEmpty(q.MasterProject_Nr) && !q.IgnoreMasterProject) {
        h.ProjectName = HLGetProjectname(q.MasterProject_Nr, false, false, connection);
        THLADQuery query(connection);
        // The self-join fetches the parent's name. A main project is its own parent, so it finds
        // itself and its own name is returned as main project.
        query.SQL =
            "select pp.projectname as mainprojectname, p.client_nr, p.projectnumber from projects p, projects pp "
            "where p.project_nr = :project and p.parent_project_nr = pp.project_nr";
        query.Params.Add("project", Variant(q.MasterProject_Nr));
        query.Open();
        if (!query.Eof()) {
            h.MainProjectName = query.FieldByName("mainprojectname").AsString();
            h.ClientNr = query.FieldByName("client_nr").AsString();
            h.ProjectNumber = query.FieldByName("projectnumber").AsString();
        }
        // If the project was not found, ClientNr is still empty and no client name is looked up.
        if (!h.ClientNr.empty()) h.ClientName = HLGetClientname(h.ClientNr, clientNumbers, connection);
    } else if (!q.MasterClient_Nr.empty() && !q.IgnoreMasterClient) {
        h.ClientName = HLGetClientname(q.MasterClient_Nr, clientNumbers, connection);
        h.ClientNr = q.MasterClient_Nr;
    }
    if (!q.FilterUser_Nr.empty())
        h.UserName = HLGetUsername(list.User(), q.FilterUser_Nr, false, false, true, connection);
    // With a booking archive as filter the range stays empty.
    if (q.FilterBookingArchive_Nr.empty())
        h.DateRange = BuildDaterangeText(false, drdmStandard, true, q.FilterDateFrom, q.FilterDateTill);
    return h;
}

bool HLSumsListPrint(TqdHLTreeReporting& list, TqdHLListCore& core) {
    THLReportOptions options = HLSumsListReportOptions(list, std::string());
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(list.Env.Context.get());
    // Cancelling ends here, before names are queried or the report is built.
    if (!outputs.ReportOptions(options, list.Env.Context.get())) return false;
    // HLSumsListBuildReport looks only at printcolors, so without this line the user's choice in
    // the dialog would have no effect.
    options.printcolors = options.arrOptionalParameterValue[0].AsBoolean();
    const THLSumsListPrintHeader header = HLSumsListPrintHeaderOf(list, core.Connection);
    const std::unique_ptr<THLReport> report = HLSumsListBuildReport(
        list, core.Nodes(), core.Columns(), options, header, HLFRSettingsOf(HLContextSystemSettings(list.Env.Context)));
    // Null means that the list has no summed rows; the print dialog is then not opened.
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = list.Env.Context.get();
    info.Title = options.reporttitle;
    info.FileName = HLSumsListPrintFileName(header, list.Query.FilterDateFrom, list.Query.FilterDateTill);
    info.ClientNr = header.ClientNr;
    info.ProjectNr = list.Query.MasterProject_Nr;
    return outputs.PrintDialog(report->Prepare(), info);
}

std::string HLSumsListPrintFileName(const THLSumsListPrintHeader& header, TDateTime from, TDateTime till) {
    std::string name;
    // Client "Meier" and project "Web" without a user give "Meier_Web_". If the date text is empty
    // too, the loop below cuts this to "Meier_Web".
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName})
        if (!part->empty()) name += *part + "_";
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return HLFRCleanFileName(name);
}

} // namespace hl
