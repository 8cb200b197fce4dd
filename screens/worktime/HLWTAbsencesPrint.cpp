/*
 * Turns the absence list on screen into a printed report. The rows are copied from the tree into a
 * dataset, the options dialog may change the settings, and the report is then laid out in code and
 * handed to the print dialog. HLWTAbsencesPrint runs these steps in order and stops with false
 * when there are no rows, the options are cancelled or no report results. The dataset's name and
 * column names tie the steps together, as the layout refers to them in text expressions.
 */
#include "screens/worktime/HLWTAbsencesPrint.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTranslate.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"

#include <algorithm>

namespace hl {

namespace {

// Gives, for example, <sqlquery."username">. The name before the dot has to match the one the
// dataset is created with, and the field one of its columns.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// A slot without a value counts as switched off, so the reader needs no check of whether the
// option was offered.
bool Option(const THLReportOptions& o, int slot) {
    const Variant& v = o.arrOptionalParameterValue[static_cast<std::size_t>(slot)];
    return !v.IsNull() && v.AsBoolean();
}

} // namespace

// Group nodes are passed over, even when selected. With 1 absence selected out of 20, all 20 are
// returned; with 2 selected, just those 2.
std::vector<TAbsenceRec> HLWTAbsencesPrintRows(const TqdHLListCore& list) {
    std::vector<TAbsenceRec> all, selected;
    for (const THLTreeNode* node : list.Nodes().All())
        if (const TAbsenceRec* r = THLWTAbsenceDayList::Rec(*node); r && r->Nodetype == ntablAbsence) {
            all.push_back(*r);
            if (node->Selected) selected.push_back(*r);
        }
    return selected.size() >= 2 ? selected : all;
}

std::shared_ptr<THLRPDataset> HLWTAbsencesPrintDataset(const std::vector<TAbsenceRec>& rows, int groupBy) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery", std::vector<std::string>{"absenceday_Nr", "itemdate", "absenceblock_nr", "absencetype_nr",
                                             "absencetext", "isabsencehalfday", "username", "user_nr"});
    // The values stand in the order of the column names above; a new column has to be added at the
    // same place in both. An absence without employee gets HLEmptyGuid, which the group caption
    // later compares with.
    for (const TAbsenceRec& r : rows)
        d->AddRow({Variant(r.Absenceday_Nr), Variant::FromDateTime(r.itemdate), Variant(r.absenceblock_nr),
                   Variant(r.absencetype_nr), Variant(r.absencetext),
                   Variant(static_cast<std::int64_t>(r.isabsencehalfday ? 1 : 0)), Variant(r.username),
                   Variant(HLCheckGuidNotEmpty(r.user_nr) ? r.user_nr : std::string(HLEmptyGuid))});
    d->AddIndex("idxAbsenceday_Nr", {{"absenceday_Nr", false}});
    // The date order is applied just to an ungrouped list. A grouped one keeps the tree's order,
    // so that the rows of a group stay next to each other.
    if (groupBy == hlgbalNone) {
        d->AddIndex("idxItemdate", {{"itemdate", false}});
        d->SetIndex("idxItemdate");
    }
    return d;
}

// The filter is compared as a whole string, so the same keys in another order give
// "Abwesenheiten".
std::string HLWTAbsencesPrintTitle(const std::string& filterAbsencetype_Nr) {
    return TranslateBusinessTerms(filterAbsencetype_Nr == kWTVacationAbsencetypeKeys ? "Urlaubsliste"
                                                                                     : "Abwesenheiten");
}

THLReportOptions HLWTAbsencesReportOptions(const std::string& title, bool grouped, TDateTime from, TDateTime till,
                                           const TSysConfiguration* sys) {
    THLReportOptions o;
    // Has to come first: the assignments below replace the initial values it sets.
    InitReportOptions(o);
    o.reportname = "absences";
    o.reporttitle = title;
    o.templatename = sys ? sys->Printtemplate : std::string();
    o.showheader = true;
    o.canchangefontsize = true;
    o.daterangedisplaymodecanchange = true;
    o.daterangestart = from;
    o.daterangeend = till;
    // The page option is offered just for a grouped list. Caption and value share one slot, which
    // HLWTAbsencesBuildReport reads again through the same constant.
    if (grouped) {
        o.arrOptionalParameter[kWTAbsencesNewPagePerGroup] = "Neue Seite pro Gruppe anfangen";
        o.arrOptionalParameterValue[kWTAbsencesNewPagePerGroup] = Variant(false);
    }
    return o;
}

// Lays out the bands from the options as the dialog left them: a group header, the column header
// and one data row per dataset row. The report is created first, since the page, the font sizes
// and the row colour are taken from it or its template.
std::unique_ptr<THLReport> HLWTAbsencesBuildReport(const THLWTAbsencesPrintArgs& args,
                                                   std::shared_ptr<THLRPDataset> dataset,
                                                   const THLReportOptions& options,
                                                   const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = options.reporttitle;
    r.TemplateName = options.templatename;
    r.UserName = args.UserName;
    r.DateRange = args.DateRange;
    r.ShowHeader = options.showheader;
    r.Orientation = options.orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const bool byUser = args.GroupBy == hlgbalUser, byType = args.GroupBy == hlgbalAbsencetype;
    const bool grouped = byUser || byType;

    // Without grouping the condition is the constant 1=1, so the band can be created in the same
    // way and has no value to split the rows by.
    const std::string condition = byUser ? Field("username") : byType ? Field("absencetext") : "1=1";
    THLRPBand* group = AddReportGroupHeader(*page, condition, grouped, 0.8, 6);
    group->Name = "GroupHeader";
    // Tests the grouping as well as the option, so an ungrouped list does not ask for new pages
    // here.
    group->StartNewPage = grouped && Option(options, kWTAbsencesNewPagePerGroup);
    // This is an expression for the report engine, evaluated per group while printing. Rows whose
    // user_nr is the empty key are headed "< ohne Mitarbeiter >" instead of by their name field.
    const std::string caption = byUser ? "[iif(" + Field("user_nr") + "=" + HLRPQuote(std::string(HLEmptyGuid)) + "," +
                                             HLRPQuote("< ohne Mitarbeiter >") + "," + Field("username") + ")]"
                                       : "[" + Field("absencetext") + "]";
    AddReportGroupHeaderMemo(*group, caption, 0, true, 0)->Name = "memGroup";

    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.4 * sizes.RowHeightFactor);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true; // a name or type that wraps makes its row higher, never runs over the next one
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());

    // One printed column: its heading, dataset field, width and the name of its data memo.
    // Collecting the columns first lets the loop below know which one is last.
    struct TColumn {
        const char* Caption;
        const char* Field;
        double Width;
        const char* Name;
    };
    std::vector<TColumn> columns;
    // The order of VisibleColumns is the printed order, and a column left out here takes no width.
    for (int c : args.VisibleColumns) {
        switch (c) {
        case vtcDate:
            columns.push_back({"Datum", "itemdate", 2.5, "memDate"});
            break;
        case vtcAbsencename:
            columns.push_back({"Bezeichnung", "absencetext", 5.5, "memAbsencetext"});
            break;
        case vtcUsername:
            // With a master employee the column is dropped and the ones after it move to the left.
            if (!args.MasterSet) columns.push_back({"Mitarbeiter", "username", 3, "memUsername"});
            break;
        default:
            break; // the half-day column is not printed
        }
    }
    // Running left edge in the unit of the widths. Date, name and employee start at 0, 2.5 and 8.
    // The heading helper gets the edge converted by HLRPcm, the data helper gets it as it is, so a
    // change must keep both in line.
    double left = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumn& c = columns[i];
        THLRPObject* label =
            AddReportColumnHeaderMemoGap2(*columnHeader, c.Caption, 0, c.Width, HLRPcm(left), 0, left == 0);
        // Skips the first three letters of the memo name: "memDate" gives "memLabelDate". Each
        // name in the table must therefore begin with "mem".
        label->Name = std::string("memLabel") + (c.Name + 3);
        if (i + 1 == columns.size()) label->Style = "colheaderright";
        // The date column gets the short date format; the other fields are printed with an empty
        // format.
        const bool date = std::string(c.Field) == "itemdate";
        THLRPObject* memo =
            AddReportDataMemo(*master, "[" + Field(c.Field) + "]", 0, c.Width, left, 0, 2,
                              date ? FormatSettings().ShortDateFormat : std::string(), 0, false, sizes.DataFontSize);
        memo->Name = c.Name;
        left += c.Width;
    }
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

std::string HLWTAbsencesPrintFileName(const std::string& userName, TDateTime from, TDateTime till) {
    std::string name = userName.empty() ? std::string() : userName + "_";
    // The range is asked for in its file-name form. If it came back empty, "Team_" would be left
    // and the loop below would cut it to "Team".
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

bool HLWTAbsencesPrint(const THLWTAbsenceDayList& list, const TqdHLListCore& core, THLDocumentPrintOutputs& outputs) {
    const std::vector<TAbsenceRec> rows = HLWTAbsencesPrintRows(core);
    // Tested before any dialog opens, so an empty list does not ask the user for options.
    if (rows.empty()) return false;
    THLWTAbsencesPrintArgs args;
    args.GroupBy = list.GroupBy();
    const std::shared_ptr<THLRPDataset> dataset = HLWTAbsencesPrintDataset(rows, args.GroupBy);
    THLReportOptions options = HLWTAbsencesReportOptions(
        HLWTAbsencesPrintTitle(list.FilterAbsencetype_Nr), args.GroupBy != hlgbalNone, list.FilterDateFrom(),
        list.FilterDateTill(), HLContextSystemSettings(core.UsedContext()));

    // The dialog may change the options, so the title, date range text and layout below are built
    // from them after this call.
    if (!outputs.ReportOptions(options, core.UsedContext())) return false;
    // The employee counts as fixed when the list has at least one master user and does not ignore
    // it. This drops the employee column and puts the names into the header and the file name
    // instead.
    args.MasterSet = !WTGuidList(list.MasterUser_nr).empty() && !list.IgnoreUserMaster;
    if (args.MasterSet) args.UserName = list.MasterNames(list.Acting, list.MasterUser_nr, core.Connection);
    args.DateRange = BuildDaterangeText(false, static_cast<THLFRDateRangeDisplayMode>(options.daterangedisplaymode),
                                        true, list.FilterDateFrom(), list.FilterDateTill());
    // The header order yields indexes into Columns(), and these same numbers are what the switch
    // over the column constants expects.
    for (int column : HLColumnsInHeaderOrder(core.Columns()))
        if (core.Columns()[static_cast<std::size_t>(column)].Visible) args.VisibleColumns.push_back(column);
    const std::unique_ptr<THLReport> report =
        HLWTAbsencesBuildReport(args, dataset, options, HLFRSettingsOf(HLContextSystemSettings(core.UsedContext())));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = core.UsedContext();
    info.Title = options.reporttitle;
    info.FileName = HLWTAbsencesPrintFileName(args.UserName, list.FilterDateFrom(), list.FilterDateTill());
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
