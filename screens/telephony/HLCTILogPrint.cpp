/*
 * Turns the call list into a printed report in steps that share one THLCTILogPrintArgs. The rows
 * are read with the list's statement, copied into a dataset of named fields, and laid out as bands
 * whose memos refer to those fields by name. HLCTILogPrintHeader writes client and project names
 * into the arguments, so it has to run before the report is built or the file name is made, as
 * both only read them. The grouping given to the dataset must equal the filter's grouping, or the
 * group bands show other groups than the report expects.
 */
#include "screens/telephony/HLCTILogPrint.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

#include <algorithm>

namespace hl {

namespace {

// Yields the bare field expression: callers put square brackets around it for a memo's text, while
// the group condition and SUM take it without them. The prefix has to stay equal to the dataset's
// name.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// One printed column after the grouping has been considered. Caption is more than a heading, as
// the layout loop recognises the time and duration columns by it.
struct TPrintColumn {
    const char* Caption;
    std::string Text;
    double Width; // cm
    int HAlign;   // 0 left, 1 right
};

} // namespace

std::vector<THLCTILogRow> HLCTILogPrintRows(THLADConnection& connection, const THLUserContext& acting,
                                            const THLCTILogPrintArgs& args) {
    THLCTILogFilter f = args.Filter;
    // Works on a copy, so the caller's filter stays as it was. With one call selected the whole
    // filtered list is printed; with two, just those two.
    if (args.Selected.size() > 1) f.SelectedNrs = args.Selected;
    const THLListSQL sql = HLCTILogBuildSQL(f);
    std::vector<THLCTILogRow> rows;
    // A query that could not be opened gives no rows, which later ends in a null report instead of
    // an empty page.
    if (THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false))
        for (q->First(); !q->Eof(); q->Next()) rows.push_back(HLCTILogReadRow(acting, *q));
    return rows;
}

std::shared_ptr<THLRPDataset> HLCTILogPrintDataset(const std::vector<THLCTILogRow>& rows, THLCTILogGroupBy groupBy) {
    // The values added per row are matched to these names by position, so a new field needs its
    // name and its value at the same place.
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery", std::vector<std::string>{"ctilog_nr", "calltype", "phonenumber", "phonenumber_user", "contact",
                                             "fromtime", "tilltime", "duration", "username", "comment", "client",
                                             "project", "project_noclient", "groupkey", "groupcaption"});
    // Rows keep the order of the statement; nothing here sorts by group key. A TillTime of 0 or
    // less becomes an empty Variant, so no date is stored for it.
    for (const THLCTILogRow& r : rows)
        d->AddRow({Variant(r.CtilogNr), Variant(r.Calltype), Variant(r.Phonenumber), Variant(r.PhonenumberUser),
                   Variant(r.ContactText), Variant::FromDateTime(r.FromTime),
                   r.TillTime > 0 ? Variant::FromDateTime(r.TillTime) : Variant(), Variant(r.Duration),
                   Variant(r.UserText), Variant(r.Comment), Variant(r.ClientText), Variant(r.ProjectText),
                   Variant(r.ProjectTextWithoutClient), Variant(HLCTILogGroupKey(r, groupBy)),
                   Variant(HLCTILogGroupCaption(r, groupBy))});
    return d;
}

std::string HLCTILogPrintCallTypeText(THLCTILogFilterState state) {
    if (state == hlclfsIncoming) return "Eingegangen";
    if (state == hlclfsOutgoing) return "Ausgegangen";
    return std::string();
}

std::unique_ptr<THLReport> HLCTILogBuildReport(const THLCTILogPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                               const THLFRCreateSettings& settings) {
    // Callers must test for null: a missing dataset and one without rows both end here, before any
    // report is created.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ProjectName = args.ProjectName;
    r.UserName = args.UserName;
    r.DateRange = args.DateRange;
    r.FilterName = HLCTILogPrintCallTypeText(args.Filter.State);
    r.ShowHeader = args.ShowHeader;
    r.Orientation = args.Orientation;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    // Font sizes, and the alternate row colour below, come from the created report's template, so
    // CreateReport has to run first.
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), args.FontSize);
    const THLCTILogGroupBy groupBy = args.Filter.GroupBy;
    const bool grouped = groupBy != hlgbctiNone;
    const auto visible = [&](int c) {
        return std::find(args.VisibleColumns.begin(), args.VisibleColumns.end(), c) != args.VisibleColumns.end();
    };
    const bool withDuration = visible(hlcolDuration);

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    // The name "MasterData" is used again in the SUM expression further down; both must change
    // together.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // The band is added even without grouping, then with an empty condition and the flag false.
    THLRPBand* groupHeader = AddReportGroupHeader(*page, grouped ? Field("groupkey") : "", grouped, 0.8, 6);
    groupHeader->Name = "GroupHeaderMaster";
    THLRPObject* gh = AddReportGroupHeaderMemo(*groupHeader, "[" + Field("groupcaption") + "]", 0, true, 0);
    gh->Name = "memGH";

    // When the client already appears as group or column, the project column takes the text
    // without the client, so the name isn't printed twice on a row.
    const bool clientShown = groupBy == hlgbctiClient || visible(hlcolClient);
    const std::string time = "dd.mm.yyyy hh:nn";
    // Follows the list's display order but leaves out the column that is grouped by, since the
    // group header carries its value. Ungrouped with all eleven columns the widths add up to 34.5
    // cm, more than the 29.7 cm of a landscape A4 sheet.
    std::vector<TPrintColumn> columns;
    for (int c : args.VisibleColumns) {
        switch (c) {
        case hlcolCalltype:
            if (groupBy != hlgbctiCalltype)
                columns.push_back({"Typ", "[HLGetCallTypeStringPast(" + Field("calltype") + ")]", 2.5, 0});
            break;
        case hlcolPhonenumber:
            columns.push_back({"Telefonnummer", "[" + Field("phonenumber") + "]", 3, 0});
            break;
        case hlcolPhonenumberUser:
            columns.push_back({"Mitarbeiternummer", "[" + Field("phonenumber_user") + "]", 3, 0});
            break;
        case hlcolContact:
            if (groupBy != hlgbctiContact) columns.push_back({"Kontakt", "[" + Field("contact") + "]", 3, 0});
            break;
        case hlcolFromTime:
            columns.push_back({"Von", "[" + Field("fromtime") + "]", 2.5, 0});
            break;
        case hlcolTillTime:
            columns.push_back({"Bis", "[" + Field("tilltime") + "]", 2.5, 0});
            break;
        case hlcolDuration:
            columns.push_back({"Dauer", "[HLMinutesToTimeString(" + Field("duration") + ")]", 2, 1});
            break;
        case hlcolUser:
            if (groupBy != hlgbctiUser) columns.push_back({"Mitarbeiter", "[" + Field("username") + "]", 3, 0});
            break;
        case hlcolComment:
            columns.push_back({"Kommentar", "[" + Field("comment") + "]", 3, 0});
            break;
        case hlcolClient:
            if (groupBy != hlgbctiClient) columns.push_back({"Kunde", "[" + Field("client") + "]", 3, 0});
            break;
        case hlcolProject:
            if (groupBy != hlgbctiProject)
                columns.push_back({"Projekt", "[" + Field(clientShown ? "project_noclient" : "project") + "]", 7, 0});
            break;
        default:
            break;
        }
    }
    // Positions run in cm; the heading memo gets them through HLRPcm, the data memo as they are.
    // The -1 means no duration column, because 0 is a valid position. Grouped by call type with
    // type, contact and duration visible, the type is dropped, contact starts at 0 and duration at
    // 3.
    double left = 0, durationLeft = -1;
    for (const TPrintColumn& c : columns) {
        // named as column headings, so that one leaving the paper is marked and reported
        // with the data's gap, so that a right-aligned heading keeps apart from the next one
        AddReportColumnHeaderMemoGap2(*columnHeader, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, left == 0)->Name =
            "memLabel" + std::to_string(&c - columns.data());
        // Compared as std::string because Caption is a char pointer, and == on two pointers would
        // compare addresses. Renaming a caption in the switch without changing it here loses the
        // date format or, for "Dauer", the sums.
        const bool isTime = c.Caption == std::string("Von") || c.Caption == std::string("Bis");
        THLRPObject* memo = AddReportDataMemo(*master, c.Text, c.HAlign, c.Width, left, 0, 2, isTime ? time : "", 0,
                                              false, sizes.DataFontSize);
        if (c.Caption == std::string("Dauer")) {
            memo->Name = "memDuration";
            durationLeft = left;
        }
        left += c.Width;
    }
    if (withDuration && durationLeft >= 0) {
        // One expression serves both bands: placed in the group footer it gives the group's sum,
        // in the summary the total. Each label fills the width left of the duration column, and
        // the sums repeat that column's 2 cm so that the figures line up beneath it.
        const std::string sum = "[HLMinutesToTimeString(SUM(" + Field("duration") + ",MasterData))]";
        if (grouped) {
            THLRPBand* footer = AddReportGroupFooter(*page, false, kHLFRSilver, 0.6, 8, 0);
            AddReportMemo(*footer, "Summe:", 0, durationLeft, 0, 0, 0, 0, "", 1, sizes.DataFontSize, true);
            THLRPObject* subtotal =
                AddReportMemo(*footer, sum, 1, 2, 0, durationLeft, 0, 2, "", 1, sizes.DataFontSize, true);
            subtotal->Name = "memSubTotalDuration";
            subtotal->Style = "groupfooter";
        }
        THLRPBand* summary = AddReportSummary(*page, 0.8);
        THLRPObject* label =
            AddReportMemo(*summary, "Gesamt:", 0, durationLeft, 0, 0, 0, 0, "", 1, sizes.DataFontSize, false);
        label->Name = "memFooterLeft";
        label->Style = "reportsum";
        THLRPObject* total =
            AddReportMemo(*summary, sum, 1, 2, 0, durationLeft, 0, 2, "", 1, sizes.DataFontSize, false);
        total->Name = "memFooterDuration";
        total->Style = "reportsum";
    }
    return report;
}

void HLCTILogPrintHeader(THLADConnection& connection, THLCTILogPrintArgs& args) {
    const THLCTILogFilter& f = args.Filter;
    // An empty key and HLEmptyGuid both count as not set.
    const auto named = [](const std::string& nr) { return !nr.empty() && nr != HLEmptyGuid; };
    // The master project wins over the parent project, and either wins over the master client,
    // which is then ignored even if the project yields no client. Names for which no key is set
    // keep what the caller put in.
    const std::string project = named(f.MasterProjectNr) ? f.MasterProjectNr : f.MasterParentProjectNr;
    if (named(project)) {
        args.ProjectName = HLGetProjectname(project, false, true, &connection);
        THLDBParams p;
        p.Add("p", Variant(project));
        const std::string client = HLDBOpenSQLFieldValue<std::string>(
            &connection,
            "select c.client_nr from clients c, projects p where p.project_nr = :p and c.client_nr = "
            "p.client_nr",
            p, std::string(), std::string(), false);
        if (named(client)) args.ClientName = HLGetClientname(client, false, &connection);
    } else if (named(f.MasterClientNr)) {
        args.ClientName = HLGetClientname(f.MasterClientNr, false, &connection);
    }
}

std::string HLCTILogPrintFileName(const THLCTILogPrintArgs& args) {
    std::string name;
    for (const std::string* part : {&args.ClientName, &args.ProjectName, &args.UserName, &args.DateRange})
        if (!part->empty()) name += *part + "_";
    // Guarded because pop_back on an empty string is undefined; with all four parts empty the
    // result is empty. Client "A" and user "B" alone give "A_B_", then "A_B".
    if (!name.empty()) name.pop_back();
    return name;
}

} // namespace hl
