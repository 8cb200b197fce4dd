/*
 * Turns the rows of a document list's SQL statement into a report and hands it to the print
 * dialog. HLDocumentsPrint guards HLDocumentsPrintRun, which copies the rows into a dataset, asks
 * for the options, reads the header names, builds the report and prepares it, in that order. The
 * report's texts are expression strings that refer to the dataset by the name "sqlquery", so the
 * dataset, the master band and the Field helper must agree on that name. The chosen grouping
 * decides both the group band and which columns are left out.
 */
#include "screens/documents/HLDocumentsPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

// Declared ahead because HLDocumentsPrint calls it before its definition further down. It stands
// outside the unnamed namespace, so the declaration and the definition name the same function.
bool HLDocumentsPrintRun(const THLDocumentsPrintArgs& args, const THLUserContext& user,
                         const THLDesktopContext* context, THLADConnection& connection);

namespace {

// Builds the expression for one dataset field: Field("title") gives <sqlquery."title">. The prefix
// must equal the name given to THLRPDataset and to the master band. A name used here should also
// stand in kPrintFields, as the dataset holds just those columns.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// The printed fields, in the dataset's order.
const char* const kPrintFields[] = {
    "document_nr", "title",       "documentnumber", "filename",   "lastchange",  "date_created",
    "client_nr",   "clientname",  "clientid",       "project_nr", "projectname", "mainprojectname",
    "todo_nr",     "todosubject", "todonumber",     "creator_nr", "firstname",   "lastname",
    "user_title",  "nickname",    "securitylevel",  "type",       "comment",     "foldername"};

// A column of the print: its memo's name, caption, text, width (cm), alignment and font size (0: the data size).
struct TPrintColumn {
    // Text is an expression in square brackets, not plain text. Name must start with the three
    // letters "mem", because the label's name is formed by cutting off the first three characters.
    std::string Name, Caption, Text;
    double Width;
    int HAlign;
    double FontSize;
    // Pattern handed to the data memo; the two date columns set it and the others leave it empty.
    std::string Format;
};

// Condition that is true for a row whose key field holds the empty GUID, which marks a document
// without a client, project or creator.
std::string Empty(const char* field) {
    return Field(field) + " = " + HLRPQuote(std::string(HLEmptyGuid));
}

// A row's text unless it equals what the header already names.
std::string UnlessHeader(const char* field, const std::string& header) {
    // The header text becomes a quoted literal inside the expression. With header "Meyer", a row
    // whose field is "Meyer" yields an empty text and a row with "Schulz" yields "Schulz". An
    // empty header changes nothing visible, since only an empty field equals it.
    return "iif((" + Field(field) + " = " + HLRPQuote(header) + "),''," + Field(field) + ")";
}

// Both user name functions take the same arguments, so the group caption and the creator column
// share this helper and differ just in the function name passed in.
std::string UserName(const char* function) {
    return std::string(function) + "(" + Field("firstname") + "," + Field("lastname") + "," + Field("user_title") +
           "," + Field("nickname") + ",0)";
}

// The group condition and caption of the grouping.
std::pair<std::string, std::string> GroupOf(TqdHLTreeDocumentsGroupBy groupBy, const THLDocumentsPrintHeader& header,
                                            bool anonymised) {
    // Each case pairs the key that separates the groups with the caption to print. Grouping by key
    // rather than by caption keeps two clients or projects with the same name apart.
    switch (groupBy) {
    case hlgbdClient:
        return {Field("client_nr"), "[iif(" + Empty("client_nr") + ",'< ohne Kunde >',HLBuildClientname(" +
                                        Field("clientname") + "," + Field("clientid") + "))]"};
    // The level is cut to its whole number, so rows with 2.1 and 2.7 both give 2 and fall under
    // the same condition, while the caption is built from the full value.
    case hlgbdSecuritylevel:
        return {"trunc(" + Field("securitylevel") + ")", "[HLGetSecuritytext(" + Field("securitylevel") + ",false)]"};
    case hlgbdProject:
        // Client and main project are blanked where the header already names them. The client is
        // compared with PlainClientName, not with the ClientName that the header prints, as
        // HLGetClientname is asked for the two in different forms.
        return {Field("project_nr"), "[iif(" + Empty("project_nr") + ",'< ohne Projekt >',HLBuildProjectname(" +
                                         UnlessHeader("clientname", header.PlainClientName) + "," +
                                         UnlessHeader("mainprojectname", header.ProjectName) + "," +
                                         Field("projectname") + ",'',0,''))]"};
    // A missing task is recognised by number 0, not by the empty GUID as in the other cases. The
    // subject is cut to its first 120 characters; copy counts from 1.
    case hlgbdTodo:
        return {Field("todo_nr"),
                "[iif(" + Field("todonumber") + " = 0,'< ohne Aufgabe >',copy(" + Field("todosubject") + ",1,120))]"};
    // Anonymising replaces the caption alone. The condition stays creator_nr, so documents of
    // different creators still form different groups even though their captions read the same.
    case hlgbdCreator:
        return {Field("creator_nr"), "[iif(" + Empty("creator_nr") + ",'< ohne Mitarbeiter >'," +
                                         (anonymised ? std::string("HLGetAnonymousUsername('Mitarbeiter',-1)")
                                                     : UserName("HLBuildUsername")) +
                                         ")]"};
    // Without grouping the condition is constant and the caption empty. HLDocumentsBuildReport
    // then passes an empty condition in its place.
    default:
        return {"true", ""};
    }
}

// The printed columns of the visible list columns in their order.
std::vector<TPrintColumn> PrintColumns(const std::vector<int>& visible, TqdHLTreeDocumentsGroupBy groupBy) {
    // Maps list columns to print columns and keeps the order of the input. Client, project and
    // task are dropped when the list is grouped by them, since the group caption already names
    // them. The result can be empty if no visible column is printable, which the caller must bear.
    const std::string date = "dd.mm.yyyy";
    std::vector<TPrintColumn> columns;
    for (int c : visible) {
        switch (c) {
        case hldcTitle:
            columns.push_back({"memTitle", "Bezeichnung", "[" + Field("title") + "]", 7.5, 0, 0, ""});
            break;
        case hldcDocumentNumber:
            columns.push_back({"memDocumentnumber", "Dok.Nr.", "[" + Field("documentnumber") + "]", 2, 1, 0, ""});
            break;
        // Carries its own font size of 8, whereas 0 in the other columns means the data size of
        // the report template.
        case hldcFilename:
            columns.push_back({"memFilename", "Dateiname", "[" + Field("filename") + "]", 9.5, 0, 8, ""});
            break;
        case hldcFiledate:
            columns.push_back({"memLastchange", "Letzte Änderung", "[" + Field("lastchange") + "]", 3, 0, 0, date});
            break;
        case hldcDateCreated:
            columns.push_back({"memDateCreated", "Erstellt", "[" + Field("date_created") + "]", 2.4, 0, 0, date});
            break;
        case hldcClientname:
            if (groupBy != hlgbdClient)
                columns.push_back({"memClientname", "Kunde", "[" + Field("clientname") + "]", 3, 0, 0, ""});
            break;
        case hldcProjectname:
            if (groupBy != hlgbdProject)
                columns.push_back({"memProjectname", "Projekt", "[" + Field("projectname") + "]", 3, 0, 0, ""});
            break;
        case hldcTodo:
            if (groupBy != hlgbdTodo)
                columns.push_back({"memTodo", "Aufgabe", "[" + Field("todosubject") + "]", 8, 0, 0, ""});
            break;
        case hldcCreator:
            columns.push_back({"memCreator", "Ersteller", "[" + UserName("HLBuildUsernameShort") + "]", 2.2, 0, 0, ""});
            break;
        case hldcSecuritylevel:
            columns.push_back({"memSecuritylevel", "Sicherheitsst.",
                               "[HLGetSecuritytext(" + Field("securitylevel") + ",true)]", 2.3, 0, 0, ""});
            break;
        case hldcDocumenttype:
            columns.push_back({"memType", "Typ", "[HLGetDocumenttypetext(" + Field("type") + ")]", 3, 0, 0, ""});
            break;
        default:
            break; // state, size, folder and description are not printed as columns
        }
    }
    return columns;
}

} // namespace

THLFRReportArgs HLListPrintReportArgs(const THLReportOptions& options, const THLListPrintHeaderNames& names,
                                      std::shared_ptr<THLRPDataset> dataset) {
    // The dataset is moved into the arguments. A caller that still needs it passes a copy of the
    // shared pointer, as HLDocumentsBuildReport does for the master band.
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ClientName = names.Client;
    args.ProjectName = names.Project;
    args.UserName = names.User;
    args.TodoSubject = names.Todo;
    args.DateRange = names.DateRange;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.Dataset = std::move(dataset);
    return args;
}

// Pairs sort by header position first and by column index on a tie. With columns 0, 1 and 2 at
// positions 2, 0 and 1 and column 1 hidden, the pairs (2,0) and (1,2) sort to (1,2), (2,0) and
// give the order 2, 0.
std::vector<int> HLVisibleColumnsInOrder(const TqdHLListCore& core) {
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = core.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].Visible) shown.emplace_back(columns[c].Position, static_cast<int>(c));
    std::sort(shown.begin(), shown.end());
    std::vector<int> order;
    for (const auto& [position, column] : shown) order.push_back(column);
    return order;
}

// Links the bands by name: the master points to "ChildComment", which points to "ChildSpacing".
// The names are fixed and master.Child is overwritten, so use it once per page and not on a master
// that already has a child band.
void HLAddTextBelowRow(THLRPPage& page, THLRPBand& master, const char* field, const std::string& memoName, double left,
                       double gap) {
    THLRPBand* band = AddReportChildBand(page, false, 0, 0.6, 6);
    band->Name = "ChildComment";
    band->Stretch = true;
    // Blanks are trimmed before the test, so a description of spaces alone prints no band.
    band->VisibleWhen = "trim(" + Field(field) + ") <> ''";
    THLRPObject* text = AddReportMemo(*band, "[" + Field(field) + "]", 0, 15, 0, left, 0, 0, "", 0, 8, false);
    text->Name = memoName;
    text->Height = HLRPcm(0.4);
    text->WordWrap = true;
    text->Stretch = 1;
    master.Child = band->Name;
    THLRPBand* spacing = AddReportChildBand(page, false, 0, gap, 8);
    spacing->Name = "ChildSpacing";
    // The gap hangs on the text band and not on the master, which places it after the text.
    band->Child = spacing->Name;
}

THLReportOptions HLDocumentsReportOptions(const std::string& templateName) {
    THLReportOptions o;
    // Must run before the assignments below, which replace its defaults with the values of this
    // list.
    InitReportOptions(o);
    o.reportname = "Documents";
    o.reporttitle = "Dokumentenliste";
    o.templatename = templateName;
    o.showheader = true;
    o.orientation = 1;
    o.canchangefontsize = true;
    return o;
}

THLDocumentsPrintHeader HLDocumentsPrintHeaderOf(const THLDocumentsFilter& filter, const THLReportOptions& options,
                                                 const THLUserContext& user, THLADConnection* connection) {
    // A copy, because the caller's filter is const and ResolveMasterTable works on the object
    // itself. The master keys are read from this copy afterwards.
    THLDocumentsFilter f = filter;
    f.ResolveMasterTable();
    THLDocumentsPrintHeader h;
    // A project takes precedence over a client. The client then comes from the project's own
    // record, and MasterClient_Nr is not looked at; if the query finds no row, the client number
    // and both client names stay empty.
    if (!HLCheckGuidEmpty(f.MasterProject_Nr)) {
        h.ProjectName = HLGetProjectname(f.MasterProject_Nr, false, true, connection);
        THLDBParams p;
        p.Add("project", Variant(f.MasterProject_Nr));
        if (THLDBQueryPtr q = HLDBOpenSql(connection,
                                          "select c.client_nr from clients c, projects p where p.project_nr = "
                                          ":project and c.client_nr = p.client_nr",
                                          p, false);
            q && !q->Eof())
            h.ClientNr = q->FieldByName("client_nr").AsString();
    } else if (!HLCheckGuidEmpty(f.MasterClient_Nr)) {
        h.ClientNr = f.MasterClient_Nr;
    }
    if (!h.ClientNr.empty()) {
        h.ClientName = HLGetClientname(h.ClientNr, true, connection);
        h.PlainClientName = HLGetClientname(h.ClientNr, false, connection);
    }
    if (!f.FilterCreator_Nr.empty())
        h.UserName = HLGetUsername(user, f.FilterCreator_Nr, false, false, true, connection);
    if (!HLCheckGuidEmpty(f.MasterTodo_Nr)) h.TodoText = HLGetTodoname(f.MasterTodo_Nr, false, connection);
    // Done after the client was read through the project, so the client is kept. An empty
    // ProjectName also means that the group captions keep the main project's name and the proposed
    // file name has no project part.
    if (!options.showheader && f.GroupBy == hlgbdProject) h.ProjectName.clear();
    h.DateRange = BuildDaterangeText(false, drdmStandard, true, f.FilterDateFrom, f.FilterDateTill);
    return h;
}

// Returns a dataset in every case, without rows when the statement is empty or the query is null.
// HLDocumentsPrintRun relies on this and asks for RowCount without a null check.
std::shared_ptr<THLRPDataset> HLDocumentsPrintDataset(THLADConnection& connection, const THLListSQL& sql) {
    auto d = std::make_shared<THLRPDataset>("sqlquery",
                                            std::vector<std::string>(std::begin(kPrintFields), std::end(kPrintFields)));
    if (sql.SQL.empty()) return d;
    THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false);
    if (!q) return d;
    for (q->First(); !q->Eof(); q->Next()) {
        std::vector<Variant> row;
        for (const char* name : kPrintFields) {
            // A field the statement lacks still adds an empty Variant. Skipping it would shift the
            // later values of the row under the wrong field names.
            THLDBField* field = q->FindField(name);
            row.push_back(field ? field->Value() : Variant());
        }
        d->AddRow(std::move(row));
    }
    return d;
}

std::unique_ptr<THLReport> HLDocumentsBuildReport(const THLDocumentsPrintArgs& a, std::shared_ptr<THLRPDataset> dataset,
                                                  const THLReportOptions& options,
                                                  const THLDocumentsPrintHeader& header,
                                                  const THLFRCreateSettings& create) {
    // The report is refused here before anything is created, so callers must test the result for
    // null.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    std::unique_ptr<THLReport> report = CreateReport(
        HLListPrintReportArgs(
            options, {header.ClientName, header.ProjectName, header.UserName, header.TodoText, header.DateRange},
            dataset),
        create);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    const TqdHLTreeDocumentsGroupBy groupBy = a.Filter.GroupBy;
    const bool grouped = groupBy != hlgbdNone;

    const auto [condition, caption] = GroupOf(groupBy, header, a.Anonymised);
    // The band is added even without grouping, then with an empty condition and the flag false.
    THLRPBand* group = AddReportGroupHeader(*page, grouped ? condition : "", grouped, 0.8, 6);
    group->Name = "GroupHeader1";
    AddReportGroupHeaderMemo(*group, caption, 0, true, 0)->Name = "memGroup";
    // The folder group comes on top of the chosen grouping and is added after it. Its memo gets
    // level 1 below another group and level 0 when it is the sole grouping.
    if (a.Filter.GroupByFolder) {
        THLRPBand* folder = AddReportGroupHeader(*page, Field("foldername"), true, 0.8, 6);
        folder->Name = "GroupHeader2";
        folder->OutlineText = Field("foldername");
        THLRPObject* memo =
            AddReportGroupHeaderMemo(*folder, "[" + Field("foldername") + "]", grouped ? 1 : 0, true, 0);
        memo->Name = "memGH";
    }

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1 * sizes.RowHeightFactor);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());

    // The file name (else the title) takes the width the other columns leave on the page.
    std::vector<TPrintColumn> columns = PrintColumns(a.VisibleColumns, groupBy);
    // Page sizes are in millimetres and column widths in centimetres. A page 297 mm wide with
    // margins of 10 mm on both sides leaves 27.7 cm.
    const double pageWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    auto stretch =
        std::find_if(columns.begin(), columns.end(), [](const TPrintColumn& c) { return c.Name == "memFilename"; });
    if (stretch == columns.end())
        stretch =
            std::find_if(columns.begin(), columns.end(), [](const TPrintColumn& c) { return c.Name == "memTitle"; });
    // On 27.7 cm, a title of 7.5 and a date of 3 leave 17.2 cm for the file name. If the others
    // took 20 cm, 7.7 would remain and std::max keeps the 9.5 of the column. Without file name and
    // title the widths stay as they are.
    if (stretch != columns.end()) {
        double others = 0;
        for (const TPrintColumn& c : columns) others += &c == &*stretch ? 0 : c.Width;
        stretch->Width = std::max(stretch->Width, pageWidth - others);
    }
    double left = 0;
    for (const TPrintColumn& c : columns) {
        // The label takes its left edge converted by HLRPcm, while the data memo below takes the
        // same edge in centimetres. Mixing the two up would part the captions from their values.
        // The last argument marks the first column.
        THLRPObject* label =
            AddReportColumnHeaderMemoGap2(*columnHeader, c.Caption, c.HAlign, c.Width, HLRPcm(left), 0, left == 0);
        // "memTitle" becomes "memLabelTitle".
        label->Name = "memLabel" + c.Name.substr(3);
        THLRPObject* memo = AddReportDataMemo(*master, c.Text, c.HAlign, c.Width, left, 0, 2, c.Format, 0, false,
                                              c.FontSize > 0 ? c.FontSize : sizes.DataFontSize);
        memo->Name = c.Name;
        // Advances by the final width, so the stretching above must be finished before this loop
        // starts.
        left += c.Width;
    }

    // The description below a document that has one, then a gap.
    HLAddTextBelowRow(*page, *master, "comment", "memComment", 0.5, 0.5);
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

// Client "Meyer" and project "Umbau" give "Meyer_Umbau_" followed by the date range. When the
// range is empty, the loop at the end removes the last underscore. With nothing given, the name is
// empty.
std::string HLDocumentsPrintFileName(const THLDocumentsPrintHeader& header, TDateTime from, TDateTime till) {
    std::string name;
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName})
        if (!part->empty()) name += *part + "_";
    name += BuildDaterangeText(true, drdmMonthYear, true, from, till);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

bool HLDocumentsPrint(const THLDocumentsPrintArgs& args, const THLUserContext& user, const THLDesktopContext* context,
                      THLADConnection& connection) {
    // The whole run lies inside the try block, dialogs included. Exceptions not derived from
    // std::exception pass through to the caller.
    try {
        return HLDocumentsPrintRun(args, user, context, connection);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what()); // a failed read or report: nothing printed
        return false;
    }
}

bool HLDocumentsPrintRun(const THLDocumentsPrintArgs& args, const THLUserContext& user,
                         const THLDesktopContext* context, THLADConnection& connection) {
    // The rows are read before the options dialog, so the user is not asked for options when there
    // is nothing to print.
    std::shared_ptr<THLRPDataset> dataset = HLDocumentsPrintDataset(connection, args.SQL);
    if (args.SQL.SQL.empty() || dataset->RowCount() == 0) {
        CheckPrintDataset(nullptr);
        return false;
    }
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(context);
    THLReportOptions options = HLDocumentsReportOptions(args.TemplateName);
    // Must come before the header and the report, since both depend on the chosen options such as
    // showheader and fontsize. A false result ends the run without a message from here.
    if (!outputs.ReportOptions(options, context)) return false;
    const THLDocumentsPrintHeader header = HLDocumentsPrintHeaderOf(args.Filter, options, user, &connection);
    const std::unique_ptr<THLReport> report =
        HLDocumentsBuildReport(args, dataset, options, header, HLFRSettingsOf(HLContextSystemSettings(context)));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = context;
    info.Title = options.reporttitle;
    info.FileName = HLDocumentsPrintFileName(header, args.Filter.FilterDateFrom, args.Filter.FilterDateTill);
    // Taken from the header and not from the filter, so a list that belongs to a project also
    // passes on that project's client.
    info.ClientNr = header.ClientNr;
    info.ProjectNr = args.Filter.MasterProject_Nr;
    // The report is owned by this function and is destroyed when the dialog call has returned.
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
