#include "screens/history/HLHistoryPrint.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"

namespace hl {

namespace {

constexpr const char* kLongDateFormat = "dddd, d. mmmm yyyy";

std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

bool Option(const THLReportOptions& o, int slot) {
    const Variant& v = o.arrOptionalParameterValue[static_cast<std::size_t>(slot)];
    return !v.IsNull() && v.AsBoolean();
}

// The first field of the first row of a statement over one project (empty when there is none).
std::string ProjectValue(THLADConnection* connection, const std::string& sql, const char* field,
                         const std::string& projectNr) {
    THLADQuery query(connection);
    query.SQL = sql;
    query.Params.Add("project", Variant(projectNr));
    query.Open();
    return query.Eof() ? std::string() : query.FieldByName(field).AsString();
}

// A row's text unless it equals what the header already names.
std::string UnlessHeader(const char* field, const std::string& header) {
    return "iif((" + Field(field) + " = " + HLRPQuote(header) + "),''," + Field(field) + ")";
}

} // namespace

THLReportOptions HLHistoryReportOptions(const THLHistoryPrintSettings& s) {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "History";
    o.reporttitle = "Tätigkeitshistorie";
    o.templatename = s.TemplateName;
    o.showheader = true;
    o.daterangedisplaymode = HLFRDateRangeModeOf(s.FilterDate);
    o.daterangedisplaymodecanchange = true;
    o.canchangefontsize = true;
    const struct {
        const char* Caption;
        bool Offered, Preset;
    } slots[] = {
        {"Kundennummern anzeigen", s.ClientModule, true},
        {"Projektnummern anzeigen", true, true},
        {"Neue Seite pro Gruppe anfangen", s.GroupBy != hlgbhNone, false},
    };
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        o.arrOptionalParameter[i] = slots[i].Offered ? slots[i].Caption : "";
        o.arrOptionalParameterValue[i] = Variant(slots[i].Preset);
    }
    return o;
}

THLHistoryPrintHeader HLHistoryPrintHeaderOf(const THLHistoryFilter& f, const THLReportOptions& options,
                                             const THLUserContext& user, THLADConnection* connection) {
    THLHistoryPrintHeader h;
    const bool clientNumbers = Option(options, hpoClientNumbers);
    if (!HLCheckGuidEmpty(f.MasterProject_Nr)) {
        const std::string& nr = f.MasterProject_Nr;
        h.ProjectName = HLGetProjectname(nr, false, false, connection);
        h.MainProjectName = ProjectValue(connection,
                                         "select pp.projectname as mainprojectname from projects p, projects pp "
                                         "where p.project_nr = :project and (p.parent_project_nr = pp.project_nr)",
                                         "mainprojectname", nr);
        h.ClientNr = ProjectValue(connection,
                                  "select c.client_nr from clients c, projects p where p.project_nr = :project and "
                                  "c.client_nr = p.client_nr",
                                  "client_nr", nr);
        if (!h.ClientNr.empty()) h.ClientName = HLGetClientname(h.ClientNr, clientNumbers, connection);
        h.ProjectNumber = ProjectValue(
            connection, "select p.projectnumber from projects p where p.project_nr = :project", "projectnumber", nr);
    } else if (!f.MasterClient_Nr.empty()) {
        h.ClientName = HLGetClientname(f.MasterClient_Nr, clientNumbers, connection);
        h.ClientNr = f.MasterClient_Nr;
    }
    if (!h.ClientName.empty()) h.PlainClientName = HLGetClientname(h.ClientNr, false, connection);
    if (!f.FilterUser_Nr.empty()) h.UserName = HLGetUsername(user, f.FilterUser_Nr, false, false, true, connection);
    h.DateRange = BuildDaterangeText(false, static_cast<THLFRDateRangeDisplayMode>(options.daterangedisplaymode), true,
                                     f.FilterDateFrom, f.FilterDateTill);
    return h;
}

std::unique_ptr<THLReport> HLHistoryBuildReport(const THLHistoryFilter& filter, std::shared_ptr<THLRPDataset> dataset,
                                                const THLReportOptions& options, const THLHistoryPrintHeader& header,
                                                const THLHistoryPrintSettings& settings,
                                                const THLFRCreateSettings& create) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ClientName = header.ClientName;
    args.ProjectName = header.ProjectName;
    args.UserName = header.UserName;
    args.DateRange = header.DateRange;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.ProjectNumber = header.ProjectNumber;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, create);
    THLRPPage* page = GetReportPage(*report);

    // One group per day under its long date.
    const std::string day = "trunc(" + Field("itemdate") + ")";
    THLRPBand* group = AddReportGroupHeader(*page, day, true, 0.7, 6);
    group->Name = "GroupHeader";
    group->OutlineText = day;
    group->StartNewPage = Option(options, hpoNewPagePerGroup);
    THLRPObject* date =
        AddReportMemo(*group, "[" + Field("itemdate") + "]", 0, 0, 0.1, 0, 4, 11, kLongDateFormat, 1, 10, true);
    date->Name = "memGroup";
    date->Height = HLRPcm(0.6);
    date->Style = "groupheader";

    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    // The small font scales the tops and widths of the row's memos (SetReportBandFrames below), the left edge of
    // the text beside the time is scaled here.
    const double factor = sizes.RowHeightFactor;
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 1.8, 7, "");
    master->Stretch = true;

    // The time of day, or a bullet for an entry without one.
    const double width = options.fontsize == 0 ? 1.8 : 2.0;
    const std::string bullet = HLRPQuote("\u2022");
    const std::string time = settings.ShowTime
                                 ? "[iif(frac(" + Field("itemdate") + ") = 0," + bullet + ",formatdatetime(" +
                                       HLRPQuote(settings.TimeFormat) + "," + Field("itemdate") + "))]"
                                 : "[" + bullet + "]";
    THLRPObject* timeMemo = AddReportMemo(*master, time, 1, width, 0.2, 0, 1, 8, "", 1, sizes.DataFontSize, false);
    timeMemo->Name = "memTime";
    const double x = (width + 0.1) * factor;

    const bool projectNumbers = Option(options, hpoProjectNumbers);
    const std::string project = "[HLBuildProjectName(" + UnlessHeader("clientname", header.PlainClientName) + "," +
                                UnlessHeader("mainprojectname", header.MainProjectName) + "," + Field("projectname") +
                                "," + (projectNumbers ? Field("projectnumber") : "''") + "," +
                                (Option(options, hpoClientNumbers) ? Field("clientid") : "0") + "," +
                                (projectNumbers ? Field("mainprojectnumber") : "''") + ")]";
    THLRPObject* projectMemo = AddReportMemo(*master, project, 0, 15.9, 0.2, x, 0, 2, "", 0, sizes.DataFontSize, false);
    projectMemo->Name = "memProject";

    THLRPObject* text = AddReportMemo(*master, "[" + Field("text") + "]", 0, 15.9, 0.75, x, 0, 2, "", 0, 8, false);
    text->Name = "memText";
    text->Height = HLRPcm(0.4);
    text->VAlign = 2;
    text->WordWrap = true;
    text->Stretch = 1;
    // a project path that wraps moves the text down, and the text the user line, rather than print over them
    text->ShiftMode = 2;

    if (header.UserName.empty() && filter.FilterState == hlfshAll) {
        THLRPObject* user =
            AddReportMemo(*master, "['(' + trim(" + Field("firstname") + " + ' ' + " + Field("lastname") + ") + ')']",
                          0, 10, 1.25, x, 0, 2, "", 0, 6, false);
        user->Name = "memUser";
        user->VAlign = 2;
        user->Stretch = 0;
        user->ShiftMode = 2;
    }
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

std::string HLHistoryPrintFileName(const THLHistoryPrintHeader& header, TDateTime from, TDateTime till) {
    std::string name;
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName})
        if (!part->empty()) name += *part + "_";
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

bool HLHistoryPrint(const THLListSQL& listSQL, const THLHistoryFilter& filter, const THLHistoryPrintSettings& settings,
                    const THLUserContext& user, const THLDesktopContext* context, THLADConnection& connection) {
    std::shared_ptr<THLRPDataset> dataset;
    if (!listSQL.SQL.empty()) {
        std::vector<std::pair<std::string, Variant>> params;
        for (const THLDBParam& p : listSQL.Params.Items()) params.emplace_back(p.Name, p.Value);
        dataset = THLRPDataset::FromQuery(connection, "sqlquery", listSQL.SQL, params);
    }
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(context);
    if (!dataset || dataset->RowCount() == 0) {
        CheckPrintDataset(nullptr);
        return false;
    }
    THLReportOptions options = HLHistoryReportOptions(settings);
    if (!outputs.ReportOptions(options, context)) return false;
    const THLHistoryPrintHeader header = HLHistoryPrintHeaderOf(filter, options, user, &connection);
    const std::unique_ptr<THLReport> report = HLHistoryBuildReport(filter, dataset, options, header, settings,
                                                                   HLFRSettingsOf(HLContextSystemSettings(context)));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = context;
    info.Title = options.reporttitle;
    info.FileName = HLHistoryPrintFileName(header, filter.FilterDateFrom, filter.FilterDateTill);
    info.ClientNr = header.ClientNr;
    info.ProjectNr = filter.MasterProject_Nr;
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
