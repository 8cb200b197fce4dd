/*
 * Turns a time-entry list into a printed report. HLTimestampsPrint drives the whole path: it makes
 * a dataset from the list's nodes, lets the user change the options, reads the header texts, has
 * the report built and hands the prepared result to the print dialog. Most cells are not filled
 * here; the builder writes expressions as text, which the report engine evaluates per row or per
 * band. The layout is computed in centimetres from the visible columns in their header order, and
 * the sums are placed under the finished columns, so they have to come after them.
 */
#include "screens/timestamps/HLTimestampsPrint.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsExport.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>
#include <map>

namespace hl {

namespace {

constexpr const char* kLongDateFormat = "dddd, d. mmmm yyyy";
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kRed = 0xFF0000;

// The name sqlquery must agree with the one given to the dataset in HLTimestampsPrintReportDataset
// and to the MasterData band.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// The upper-case form is meant for group conditions, where texts that differ only in case or after
// the 80th character then fall into one group. The captions use the plain form.
std::string First80(const char* name, bool upper) {
    const std::string copy = "copy(" + Field(name) + ",1,80)";
    return upper ? "uppercase(" + copy + ")" : copy;
}

// The slot is one of the tspo constants. A value that is null reads as switched off.
bool Option(const THLReportOptions& o, int slot) {
    const Variant& v = o.arrOptionalParameterValue[static_cast<std::size_t>(slot)];
    return !v.IsNull() && v.AsBoolean();
}

bool Grouped(const TqdHLTreeTimestampsBase& list) {
    return list.GroupBy != hlgbtsNone;
}

// The project path of a row: the parts the header already names are left out. The print table names no main
// project for a project that is its own main project: the main-project path (withProject false) then takes the
// project's own name and number.
std::string ProjectPathExpression(const THLReportOptions& o, const THLTimestampsPrintHeader& header, bool withProject) {
    // Falls back to the project's own field when the row's mainprojectname is empty, and only for
    // the main-project path. The test is on the name even when the number is wanted, so both come
    // from the same project.
    const auto ownMain = [&](const char* mainField, const char* ownField) {
        return withProject
                   ? Field(mainField)
                   : "iif(" + Field("mainprojectname") + " = '', " + Field(ownField) + ", " + Field(mainField) + ")";
    };
    // Compared with the client's name without its number. The header's ClientName may carry the
    // number and would then not match the field.
    const std::string client =
        "iif((" + Field("clientname") + " = " + HLRPQuote(header.PlainClientName) + "),''," + Field("clientname") + ")";
    const std::string mainName = ownMain("mainprojectname", "projectname");
    const std::string main = "iif((" + mainName + " = " + HLRPQuote(header.ProjectName) + "),''," + mainName + ")";
    const bool numbers = Option(o, tspoProjectNumbers);
    // Parts that are switched off are passed as literals, '' for texts and 0 for the client
    // number, so that the function gets the same number of arguments in each case.
    return "HLBuildProjectName(" + client + "," + main + "," + (withProject ? Field("projectname") : "''") + "," +
           (withProject && numbers ? Field("projectnumber") : "''") + "," +
           (Option(o, tspoClientNumbers) ? Field("clientnumber") : "0") + "," +
           (numbers ? ownMain("mainprojectnumber", "projectnumber") : "''") + ")";
}

// With task numbers switched on, task 12 prints as "[12] " followed by the subject.
std::string TodoExpression(const THLReportOptions& o, bool first80) {
    const std::string subject = first80 ? First80("todosubject", false) : Field("todosubject");
    return Option(o, tspoTodoNumbers) ? "'[' + inttostr(" + Field("todonumber") + ") + '] ' + " + subject : subject;
}

// Condition is the expression whose change starts a new group, Caption the text of the group
// header, and DisplayFormat the format of a caption that is a bare field.
struct TGroup {
    std::string Condition, Caption, DisplayFormat;
};

// Captions stand in square brackets because the engine evaluates what is inside them, while
// conditions are bare expressions.
TGroup GroupOf(const TqdHLTreeTimestampsBase& list, const THLReportOptions& o, const THLTimestampsPrintHeader& h) {
    const auto text = [](const std::string& e) { return "[" + e + "]"; };
    const auto orEmpty = [&](const char* field, const char* none) {
        return text("iif(" + Field(field) + " = '','" + none + "'," + First80(field, false) + ")");
    };
    switch (list.GroupBy) {
    // An ungrouped list shares the date case, so the condition of the group band is never empty.
    // Whether the list is grouped at all is passed to the band separately.
    case hlgbtsNone:
    case hlgbtsDate:
        // trunc drops the time of day, so that entries of one day stay in one group.
        return {"trunc(" + Field("itemdate") + ")", "[" + Field("itemdate") + "]", kLongDateFormat};
    case hlgbtsProject:
        return {Field("project_nr"), text(ProjectPathExpression(o, h, true)), ""};
    case hlgbtsParentProject:
        return {Field("parent_project_nr"), text(ProjectPathExpression(o, h, false)), ""};
    case hlgbtsWeek:
        return {"HLWeekOf(" + Field("itemdate") + ")",
                text("'KW' + ' ' + inttostr(HLWeekOf(" + Field("itemdate") + ")) + ' / ' + inttostr(yearof(" +
                     Field("itemdate") + "))"),
                ""};
    case hlgbtsMonth:
        return {"monthof(" + Field("itemdate") + ")", text("formatdatetime('mmmm yyyy'," + Field("itemdate") + ")"),
                ""};
    case hlgbtsYear:
        return {"yearof(" + Field("itemdate") + ")", text("formatdatetime('yyyy'," + Field("itemdate") + ")"), ""};
    case hlgbtsComment:
        return {First80("comment", true), text(First80("comment", false)), ""};
    case hlgbtsTodo:
        // A task number of 0 stands for an entry without a task.
        return {Field("todo_nr"),
                text("iif(" + Field("todonumber") + " = 0,'< ohne Aufgabe >'," + TodoExpression(o, true) + ")"), ""};
    case hlgbtsLocation:
        return {First80("location", true), orEmpty("location", "Ohne Ort"), ""};
    case hlgbtsInvoiceitem:
        // The number is tested besides the key, so an entry whose invoice has no number is
        // captioned like one without an invoice.
        return {Field("invoiceitem_nr"),
                text("iif((" + Field("invoiceitem_nr") + " = '') or (" + Field("invoicenumber") +
                     " = nil),'keine Rechnung','Rechnung' + ': ' + '[' + " + Field("invoicenumber") +
                     " + '] ' + datetostr(" + Field("invoicedate") + "))"),
                ""};
    case hlgbtsProjectitem:
        return {Field("projectitem_nr"),
                text("iif(" + Field("projectitem_nr") + " = '','keine Projektleistung','Leistung' + ': ' + " +
                     Field("projectitemname") + ")"),
                ""};
    case hlgbtsClient:
        return {Field("client_nr"),
                text("iif(" + Field("clientname") + " = '','< ohne Kunde >',HLBuildClientname(" + Field("clientname") +
                     "," + (Option(o, tspoClientNumbers) ? Field("clientnumber") : "0") + "))"),
                ""};
    case hlgbtsActivity:
        return {First80("activityname", true), orEmpty("activityname", "Ohne Tätigkeit"), ""};
    case hlgbtsPricegroup:
        return {First80("pricegroupname", true), orEmpty("pricegroupname", "< ohne Preisgruppe >"), ""};
    case hlgbtsTimestampState:
        return {Field("timestampstate"), text("HLGetTimestampStateText(" + Field("timestampstate") + ")"), ""};
    case hlgbtsProjecttype:
        return {First80("projecttypename", true), orEmpty("projecttypename", "< ohne Projekttyp >"), ""};
    }
    return {};
}

// The minutes argument is itself an expression, which lets the cells and the sums share this
// method. Without the options button the plain conversion is used; with it, the list's own option
// chooses between decimal and clock notation.
std::string MinutesExpression(const TqdHLTreeTimestampsBase& list, const THLTimestampsPrintContext& ctx,
                              const std::string& minutes) {
    if (!list.OptionsExt.Contains(hltsShowOptionsButton)) return "[HLMinutesToTimeString(" + minutes + ")]";
    return list.OptionsExt.Contains(hltsOptionDisplayTimesDecimal)
               ? "[HLMinutesToTimeStringDecimal(" + minutes + "," + std::to_string(ctx.TimesDecimalDigits) + ")]"
               : "[HLMinutesToTimeStringNotDecimal(" + minutes + ")]";
}

// One kind of printed column.
enum TPrintKind {
    pkDate,
    pkFrom,
    pkTill,
    pkMinutes,
    pkPause,
    pkPriceIntern,
    pkPriceExtern,
    pkPricePerUnit,
    pkBillingUnit,
    pkState,
    pkUser,
    pkProject,
    pkTodo,
    pkComment,
    pkLocation,
    pkActivity,
    pkPricegroup,
    pkPricetable,
    pkProjectnumber,
};

// Width is in centimetres and may still be changed by the layout step. Kind is the key under which
// the finished memo is filed, and by which a sum finds the column it belongs to.
struct TPrintColumn {
    TPrintKind Kind;
    int ListColumn;
    // Must begin with "mem": the header label's name is made by replacing these three letters, so
    // that memDate gets the label memLabelDate.
    const char* Memo;
    std::string Header;
    int HAlign; // 0 left, 1 right
    double Width;
    double Gap;
    std::string Expression, DisplayFormat;
    bool HideZeros = false;
    bool Text = false;       // the text mode (class T)
    bool PacksRight = false; // the columns after it are packed against the right margin
};

// Master, User and Summary are the memo names in the group footer, the user footer and the report
// summary. The three share one expression.
struct TSum {
    TPrintKind Kind;
    const char *Master, *User, *Summary;
    std::string Expression;
};

// Prices are added up while their currencies have one symbol (two locales may share one): an expression that gives
// each row's currency the number of its symbol among those of the dataset; empty when they all have one.
std::string CurrencySymbolKey(const THLRPDataset& rows) {
    // With ids 1 and 2 both showing one symbol and id 3 another, the symbols are numbered 0 and 1,
    // and the result is a nested iif that gives 1 for id 3 and 0 for the others. Comparing ids
    // directly would keep apart two locales with the same symbol.
    std::map<std::int64_t, std::string> symbols;
    for (int r = 0; r < rows.RowCount(); ++r) {
        Variant lcid;
        // Without the currency column there is no key, and the caller then adds up the prices
        // unconditionally.
        if (!rows.Value(r, "currency_lcid", lcid)) return {};
        const std::int64_t id = lcid.IsNull() ? 0 : lcid.AsInteger();
        // Looked up once per currency id, not once per row.
        if (!symbols.count(id)) symbols[id] = HLGetCurrency(static_cast<int>(id));
    }
    std::vector<std::string> distinct;
    for (const auto& [id, symbol] : symbols)
        if (std::find(distinct.begin(), distinct.end(), symbol) == distinct.end()) distinct.push_back(symbol);
    // One symbol or none needs no comparison; the empty key tells the caller so.
    if (distinct.size() < 2) return {};
    std::string key = "0";
    for (const auto& [id, symbol] : symbols) {
        const auto number = std::find(distinct.begin(), distinct.end(), symbol) - distinct.begin();
        key = "iif(" + Field("currency_lcid") + " = " + std::to_string(id) + "," + std::to_string(number) + "," + key +
              ")";
    }
    return key;
}

// Takes left edge and width from the data cell, so the sum lines up with its column. The cell must
// already have its final place when this is called.
THLRPObject* SumMemo(THLRPBand& band, const std::string& name, const std::string& text, const THLRPObject& data,
                     double height, const char* style, double fontSize) {
    THLRPObject* memo = AddReportNamedMemo(band, name, text, 0, 0, height, 2.2, 0, 1, fontSize, false, true, "");
    memo->Left = data.Left;
    memo->Width = data.Width;
    memo->GapX = 2;
    memo->Font.Style = 1;
    memo->Style = style;
    return memo;
}

// Starts at the left edge of the band, which is why callers add it only when the date column is
// visible.
THLRPObject* CaptionMemo(THLRPBand& band, const std::string& name, const std::string& text, double width, double gap,
                         double height, const char* style) {
    THLRPObject* memo = AddReportNamedMemo(band, name, text, 0, 0, height, width, 0, 0, 10, false, false, "");
    memo->GapX = gap;
    memo->Font.Style = 1;
    memo->WordWrap = false;
    memo->Style = style;
    return memo;
}

// An empty memo over the full width that gives the band its style even where no sum stands.
THLRPObject* Background(THLRPBand& band, const std::string& name, double width, double height, const char* style) {
    THLRPObject* memo = AddReportNamedMemo(band, name, "", 0, 0, height, width, 0, 0, 8, false, false, "");
    memo->GapX = 2;
    memo->Style = style;
    return memo;
}

} // namespace

THLTimestampsPrintContext HLTimestampsPrintCurrentContext(const TqdHLTreeTimestampsBase& list) {
    THLTimestampsPrintContext ctx;
    // Without system settings the context keeps its default values.
    if (const TSysConfiguration* sys = HLContextSystemSettings(list.Env.Context)) {
        ctx.SystemCurrency = sys->currency_lcid;
        ctx.ClientModule = sys->ModuleActiveClients;
        ctx.TodoModule = sys->ModuleActiveTodo;
    }
    if (const TConfiguration* settings = HLContextUserSettings(list.Env.Context))
        ctx.TimesDecimalDigits = settings->TimesDecimalDigits;

    ctx.TimeFormat = HLTimeFormat();
    // Derived from the format text. A 12-hour clock needs wider time columns: 2.2 instead of 1.8
    // cm for the start and 1.6 instead of 1.2 cm for the end.
    ctx.TwelveHourClock = ctx.TimeFormat.find("AM") != std::string::npos;
    ctx.Anonymised = list.HasRight(hlrights::AnonymizeUsers);
    return ctx;
}

THLReportOptions HLTimestampsReportOptions(const TqdHLTreeTimestampsBase& list, const THLTreeColumns& columns,
                                           const THLTimestampsPrintContext& ctx, const std::string& templateName) {
    THLReportOptions o;
    // Has to come first; the assignments below replace just the values that matter for this
    // report.
    InitReportOptions(o);
    o.reportname = "times";
    o.reporttitle = "Erfasste Zeiten";
    o.templatename = templateName;
    o.showheader = true;
    // The hideshow flags are set where the list has no value to print in that header line, or
    // where it ignores the master record the value would come from.
    o.hideshowheaderusername = list.FilterUser_Nr.empty();
    o.hideshowheaderclientname = list.MasterClient_Nr.empty() || list.IgnoreMaster.Contains(hlimClient);
    o.hideshowheaderprojectname =
        (HLCheckGuidEmpty(list.MasterProject_Nr) && HLCheckGuidEmpty(list.MasterParent_Project_Nr)) ||
        list.IgnoreMaster.Contains(hlimProject);
    // A list without dates still offers the date range, unless it is filtered by a booking
    // archive.
    o.hideshowheaderdaterange =
        list.FilterDateFrom == 0 && list.FilterDateTill == 0 && !list.FilterBookingArchive_Nr.empty();
    o.daterangedisplaymode = HLFRDateRangeModeOf(list.FilterDate());
    o.daterangedisplaymodecanchange = true;
    o.canchangefontsize = true;
    // Tests the size first, so that a list with fewer columns reads as not showing the column.
    const auto visible = [&](int c) { return columns.size() > static_cast<std::size_t>(c) && columns[c].Visible; };
    // Comment and project are the widest columns with 6 cm each, and only the two together change
    // the preset orientation.
    o.orientation = visible(tscComment) && visible(tscProject) ? 1 : 0;
    const bool masterProject =
        !HLCheckGuidEmpty(list.MasterProject_Nr) || !HLCheckGuidEmpty(list.MasterParent_Project_Nr);
    // The position in this table is the slot that Option reads later, so the order must agree with
    // the tspo constants. A new row in the middle would shift the meaning of those behind it.
    const struct {
        const char* Caption;
        bool Offered, Preset;
    } slots[] = {
        {"Kundennummern anzeigen", ctx.ClientModule, true},
        {"Projektnummern anzeigen", true, true},
        {"Aufgabennummern anzeigen", ctx.TodoModule && (list.GroupBy == hlgbtsTodo || visible(tscTodo)), true},
        {"Feld \"Beschreibung\" in Reportkopf drucken", masterProject, true},
        {"Neue Seite pro Gruppe anfangen", Grouped(list), false},
        {"Kunden-/Projektfarben drucken", true, true},
    };
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        // A slot that is not offered gets an empty caption but keeps its preset, and the builder
        // still acts on that value.
        o.arrOptionalParameter[i] = slots[i].Offered ? slots[i].Caption : "";
        o.arrOptionalParameterValue[i] = Variant(slots[i].Preset);
    }
    return o;
}

std::shared_ptr<THLRPDataset>
HLTimestampsPrintReportDataset(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes,
                               const std::function<std::string(const std::string&)>& userName) {
    return THLRPDataset::FromDataSet("sqlquery", *HLTimestampsPrintDataset(list, nodes, userName));
}

// Returns null for a missing or empty dataset. Otherwise the bands come first, then the columns
// with their cells, and last the sums, which need the cells' positions.
std::unique_ptr<THLReport> HLTimestampsBuildReport(const TqdHLTreeTimestampsBase& list, const THLTreeColumns& columns,
                                                   std::shared_ptr<THLRPDataset> dataset,
                                                   const THLReportOptions& options,
                                                   const THLTimestampsPrintHeader& header,
                                                   const THLTimestampsPrintContext& ctx,
                                                   const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    // The header texts are passed on only where the options ask for them. The workgroup, project
    // number, task and description are passed whatever the options say.
    if (options.showheaderclientname) args.ClientName = header.ClientName;
    if (options.showheaderprojectname) args.ProjectName = header.ProjectName;
    if (options.showheaderusername) args.UserName = header.UserName;
    args.WorkgroupName = header.WorkgroupName;
    if (options.showheaderdaterange) args.DateRange = header.DateRange;
    args.FilterName = list.FilterStatusText();
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.ProjectNumber = header.ProjectNumber;
    args.TodoSubject = header.TodoName;
    args.Description = header.Description;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    const bool grouped = Grouped(list);
    const bool byUser = list.CanGroupByUser();
    const bool newPage = Option(options, tspoNewPagePerGroup);

    // The cells and sums use these short names, such as <PriceExtern>, instead of the field
    // expressions. A renamed variable would have to be renamed in those texts too.
    for (const char* name :
         {"MinutesNeeded", "MinutesPause", "PriceIntern", "PriceExtern", "PricePerBillingUnitExtern"})
        report->SetVariableExpression(name, Field(name));
    report->SetVariableExpression("Billingunit", Field("BillingUnit"));
    report->SetVariableExpression("BillingunitIntern", Field("BillingUnitIntern"));
    report->SetVariableExpression("PricePerUnitIntern", Field("PricePerBillingUnitIntern"));
    // An empty filter key is passed as HLAllZeroGuid, so the variable has the form of a key even
    // then.
    const auto key = [](const std::string& k) { return HLRPQuote(k.empty() ? std::string(HLAllZeroGuid) : k); };
    report->SetVariableExpression("user_nr", key(list.FilterUser_Nr));
    report->SetVariableExpression("client_nr", key(list.MasterClient_Nr));
    report->SetVariableExpression("project_nr", key(list.MasterProject_Nr));
    report->SetVariableExpression("parent_project_nr", key(list.MasterParent_Project_Nr));

    // Bands: column header, the user level, the grouping, the rows, the two footers.
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.0);
    // The band name MasterData is used again in the SUM, MIN and MAX expressions below, which name
    // the band whose rows they run over.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    master->AlternateFromSecondRow = true; // the first row after a group header prints plain
    double groupTop = 6;
    // Grouping by user adds an outer level, so its header has to stand above that of the ordinary
    // group.
    if (byUser) {
        THLRPBand* user = AddReportGroupHeader(*page, Field("user_nr"), true, 0.8, 6);
        user->Name = "GroupHeaderUser";
        // Set on both levels, so the option starts a new page for each user as well as for each
        // group.
        user->StartNewPage = newPage;
        const std::string name =
            ctx.Anonymised ? "[HLGetAnonymousUsername('Mitarbeiter',-1)]" : "[" + Field("username") + "]";
        THLRPObject* caption = AddReportGroupHeaderMemo(*user, name, 0, true, 0);
        caption->Name = "memGroupUser";
        caption->Style = "mastergroupheader";
        // Top is converted back to centimetres. A user header at 6 cm puts the group header at 6 +
        // 0.8 + 0.001 = 6.801, just below it and still above the rows at 7.
        groupTop = user->Top / HLRPcm(1) + 0.8 + 0.001;
    }
    const TGroup group = GroupOf(list, options, header);
    THLRPBand* groupHeader = AddReportGroupHeader(*page, group.Condition, grouped, 0.8, groupTop);
    groupHeader->Name = "GroupHeaderMaster";
    groupHeader->StartNewPage = newPage;
    groupHeader->OutlineText = group.Condition;
    THLRPObject* groupMemo =
        AddReportMemo(*groupHeader, group.Caption, 0, 0, 0.1, 0, 4, byUser ? 17 : 11, group.DisplayFormat, 1, 10, true);
    groupMemo->Name = "memGroup";
    groupMemo->Height = HLRPcm(0.6);
    groupMemo->VAlign = 2;
    groupMemo->Style = "groupheader";
    groupMemo->Frame.Lines = 15;
    groupMemo->Frame.Color = kHLFRSilver;
    // Print colours: the caption of a client or project group takes the client's or project's colour, the usual
    // shading where it has none.
    const char* colorField =
        list.GroupBy == hlgbtsClient ? "client_color" : (list.GroupBy == hlgbtsProject ? "project_color" : nullptr);
    if (Option(options, tspoPrintColors) && colorField)
        AddReportFieldColorRules(*groupMemo, Field(colorField), kHLFRShade);
    // The columns in the list's header order.
    const bool dateOnly = list.OptionsExt.Contains(hltsShowDateOnly);
    // Also decides whether the footers get a caption, since the caption stands at the left edge
    // with the 2.6 cm of the date column.
    const bool dateVisible = columns.size() > tscDate && columns[tscDate].Visible;
    const std::string anonymousTime = ctx.Anonymised ? "'xx:xx'" : "";
    // Internal prices are shown in the system's currency, external ones in the currency of their
    // row.
    const std::string lcid = std::to_string(ctx.SystemCurrency);
    // With exactly one user in the filter the user column would repeat one name in each row, so it
    // is left out below.
    const bool singleUser = CountDelimitedFields(list.FilterUser_Nr, ';') == 1;
    const auto caption = [&](int c) { return columns[static_cast<std::size_t>(c)].Caption; };
    std::vector<TPrintColumn> printed;
    // Anonymised times are fixed text without brackets, so no expression is evaluated. The columns
    // drop their time format in that case.
    const auto time = [&](const char* field) {
        return ctx.Anonymised ? std::string("xx:xx") : "[" + Field(field) + "]";
    };
    for (int c : HLColumnsInHeaderOrder(columns)) {
        if (!columns[static_cast<std::size_t>(c)].Visible) continue;
        const auto add = [&](TPrintColumn col) { printed.push_back(std::move(col)); };
        switch (c) {
        case tscDate:
            // The list's single date column becomes up to three printed ones. The day itself is
            // left out when the group header already names it.
            if (list.GroupBy != hlgbtsDate)
                add({pkDate, c, "memDate", "Datum", 0, 2.6, 10, "[" + Field("fromtime") + "]", ctx.DateFormat});
            if (!dateOnly) {
                add({pkFrom, c, "memFromTime", "Von", 0, ctx.TwelveHourClock ? 2.2 : 1.8, 10, time("fromtime"),
                     ctx.Anonymised ? "" : ctx.TimeFormat});
                // With rounding, the printed minutes can differ from the span between start and
                // end; the end is printed only without it.
                if (list.RoundMode == rtsmNone)
                    add({pkTill, c, "memTillTime", "Bis", 0, ctx.TwelveHourClock ? 1.6 : 1.2, 2, time("tilltime"),
                         ctx.Anonymised ? "" : ctx.TimeFormat, true});
            }
            break;
        case tscMinutes:
            add({pkMinutes, c, "memMinutesNeeded", caption(c), 1, dateVisible ? 2.2 : 2.5, 2,
                 MinutesExpression(list, ctx, "<MinutesNeeded>"), "", true});
            break;
        case tscPause:
            add({pkPause, c, "memMinutesPause", caption(c), 1, 2.2, 2, MinutesExpression(list, ctx, "<MinutesPause>"),
                 "", true});
            break;
        case tscPriceIntern:
            // A price of 0 prints as an empty cell, not as a zero amount.
            add({pkPriceIntern, c, "memPriceIntern", caption(c), 1, 2.2, 2,
                 "[iif(<PriceIntern> = 0,'',HLFormatCurrency(<PriceIntern>," + lcid + "))]", "", true});
            break;
        case tscPriceExtern:
            add({pkPriceExtern, c, "memPriceExtern", caption(c), 1, 2.6, 2,
                 "[iif(<PriceExtern> = 0,'',HLFormatCurrency(<PriceExtern>," + Field("currency_lcid") + "))]", "",
                 true});
            break;
        case tscPricePerUnit:
            add({pkPricePerUnit, c, "memPricePerUnitExtern", caption(c), 1, 2.1, 2,
                 "[iif(<PricePerBillingUnitExtern> = 0,'',HLFormatCurrency(<PricePerBillingUnitExtern>," +
                     Field("currency_lcid") + "))]",
                 "", true});
            break;
        case tscBillingUnit:
            add({pkBillingUnit, c, "memBillingUnit", caption(c), 1, 2.1, 2,
                 "[iif(<Billingunit> = 0,'',inttostr(<Billingunit>) + 'min')]", "", true});
            break;
        case tscState:
            add({pkState, c, "memTimestampstate", caption(c), 0, 3.0, 10,
                 "[HLGetTimestampStateText(" + Field("timestampstate") + ")]", ""});
            break;
        case tscUser:
            // Left out when the user is already named by the outer group header or when the filter
            // holds a single user.
            if (!byUser && !singleUser)
                add({pkUser, c, "memUsername", caption(c), 0, 3.0, 10, "[" + Field("username") + "]", ""});
            break;
        case tscProject:
            // Both project groupings name the project path in their header, so the column would
            // repeat it.
            if (list.GroupBy != hlgbtsProject && list.GroupBy != hlgbtsParentProject)
                add({pkProject, c, "memProjectname", caption(c), 0, 6.0, 15,
                     "[" + ProjectPathExpression(options, header, true) + "]", ""});
            break;
        case tscTodo:
            // The first flag after the format is HideZeros; the two that are set make this a
            // wrapping text column and a candidate for the one that fills the page.
            if (list.GroupBy != hlgbtsTodo)
                add({pkTodo, c, "memTodoSubject", caption(c), 0, 5.0, 10,
                     "[iif(" + Field("todonumber") + " = 0,''," + TodoExpression(options, false) + ")]", "", false,
                     true, true});
            break;
        case tscComment:
            add({pkComment, c, "memComment", caption(c), 0, 6.0, 10, "[" + Field("comment") + "]", "", false, true,
                 true});
            break;
        case tscLocation:
            add({pkLocation, c, "memLocation", caption(c), 0, 3.0, 10, "[" + Field("location") + "]", "", false, true,
                 true});
            break;
        case tscActivity:
            // Wraps like the other texts but does not fill the page, so it keeps its width of 1.5
            // cm unless it is the last column of a report without a filler.
            add({pkActivity, c, "memActivity", caption(c), 0, 1.5, 10, "[" + Field("activityname") + "]", "", false,
                 true});
            break;
        case tscPricegroup:
            add({pkPricegroup, c, "memPricegroupname", caption(c), 0, 2.5, 10, "[" + Field("pricegroupname") + "]", "",
                 false, true});
            break;
        case tscPricetable:
            add({pkPricetable, c, "memPricetablename", caption(c), 0, 2.5, 10, "[" + Field("pricetablename") + "]", "",
                 false, true});
            break;
        case tscProjectnumber:
            add({pkProjectnumber, c, "memProjectnumber", caption(c), 0, 2.5, 10, "[" + Field("projectnumber") + "]", "",
                 false, true});
            break;
        default:
            break; // the last change and start/stop are never printed
        }
    }

    // Across the page: packed from the left up to the first task, comment or location column, which takes the width
    // the others leave; the later ones packed against the right margin. Without such a column the last one
    // stretches to the right margin.
    const double pageWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    double total = 0;
    for (const TPrintColumn& c : printed) total += c.Width;
    // Only the first such column fills the page. Later ones keep their own width, although they
    // carry the same flag.
    const auto filler =
        std::find_if(printed.begin(), printed.end(), [](const TPrintColumn& c) { return c.PacksRight; });
    if (filler != printed.end())
        filler->Width = std::max(1.0, pageWidth - (total - filler->Width));
    else if (!printed.empty())
        printed.back().Width = std::max(printed.back().Width, pageWidth - (total - printed.back().Width));
    std::map<TPrintKind, THLRPObject*> data;
    double left = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        TPrintColumn& c = printed[i];
        // Compares positions, not flags: the columns behind the filler are packed right, whatever
        // their kind.
        if (filler != printed.end() && static_cast<std::ptrdiff_t>(i) > filler - printed.begin()) {
            // Packed right: what stands after this column ends at the right margin.
            double after = 0;
            for (std::size_t j = i; j < printed.size(); ++j) after += printed[j].Width;
            // The larger value wins, so a column is never pushed back over the one before it. When
            // room is short the columns run past the right margin instead, which the check on the
            // labels finds later.
            left = std::max(left, pageWidth - after);
        }
        // The label gets its left edge converted with HLRPcm, the data cell below gets the same
        // edge in centimetres.
        THLRPObject* label =
            AddReportColumnHeaderMemoEx(*columnHeader, c.Header, c.HAlign, c.Width, HLRPcm(left), 0, c.Gap, 12, i == 0);
        // The memLabel prefix is what the width check further down searches for.
        label->Name = "memLabel" + std::string(c.Memo + 3);
        label->VAlign = 2;
        label->Height = columnHeader->Height - HLRPcm(0.2);
        THLRPObject* memo =
            AddReportDataMemo(*master, c.Expression, c.HAlign, c.Width, left, 0, c.Gap, c.DisplayFormat, 0, false, 0);
        memo->Name = c.Memo;
        memo->Height = HLRPcm(0.55);
        // A text grows its row to hold all its lines; the other cells grow with the row.
        memo->Stretch = c.Text ? 1 : 2;
        memo->HideZeros = c.HideZeros;
        if (c.Text) memo->WordWrap = true;
        // Entries with account mode 0 are greyed because the minutes sum leaves them out.
        if (c.Kind == pkMinutes) AddReportFontColorRule(*memo, Field("accountmode") + " = 0", kHLFRGray);
        // Filed under its kind, so that the sums and the total caption find position and width
        // again. A column that was not printed has no entry here and therefore gets no sum.
        data[c.Kind] = memo;
        left += c.Width;
    }

    // The sums of the group, the user level and the report under their columns.
    const std::string sumExtern = "SUM(<PriceExtern>,MasterData,1)";
    const std::string currency = CurrencySymbolKey(*dataset);
    // If the smallest and the largest symbol number in the band agree, its rows share one currency
    // symbol. Numbers 0 and 1 together make the test false; without a key it is constantly true.
    const std::string sameCurrency =
        currency.empty() ? "true" : "(MIN(" + currency + ",MasterData) = MAX(" + currency + ",MasterData))";
    // Minutes count only where the account mode is above 0: rows of 60 minutes with mode 0 and 30
    // minutes with mode 1 sum to 30. Pauses and prices are added up without that condition.
    const std::vector<TSum> sums = {
        {pkMinutes, "memoSubTotal", "memoSubTotalUser", "memoSubTotalSummary",
         MinutesExpression(list, ctx, "SUM(<MinutesNeeded>*IIF((" + Field("accountmode") + " > 0),1,0),MasterData,1)")},
        {pkPause, "memoSubTotalPause", "memoSubTotalPauseUser", "memoSubTotalPauseSummary",
         MinutesExpression(list, ctx, "SUM(<MinutesPause>,MasterData,1)")},
        {pkPriceIntern, "memoSubTotalPriceIntern", "memoSubTotalPriceInternUser", "memoSubTotalPriceInternSummary",
         "[HLFormatCurrency(SUM(<PriceIntern>,MasterData,1)," + lcid + ")]"},
        // Prices of several currencies are not added up: the sum is left empty.
        {pkPriceExtern, "memoSubTotalPriceExtern", "memoSubTotalPriceExternUser", "memoSubTotalPriceExternSummary",
         "[iif(" + sameCurrency + ",HLFormatCurrency(" + sumExtern + "," + Field("currency_lcid") + "),'')]"},
    };
    // Without a column that can be summed, the user footer and the summary are not created and the
    // group footer stays hidden.
    const bool anySum = std::any_of(sums.begin(), sums.end(), [&](const TSum& s) { return data.count(s.Kind) != 0; });
    // The rows begin at 7 cm and are 0.5 high, so the group footer stands at 7.501. The user
    // footer follows at 7.501 + 0.6 + 0.001 = 8.102.
    const double footerTop = 7 + 0.5 + 0.001;
    THLRPBand* footer = AddReportGroupFooter(*page, false, 0, 0.6, footerTop, 0);
    footer->Name = "GroupFooterMaster";
    // This footer is hidden and not left out, because the loop over the sums writes into it
    // unconditionally. The user footer and the summary may be null and are tested there.
    footer->Visible = grouped && anySum;
    Background(*footer, "memoGFBackground", pageWidth, 0.6, "groupfooter");
    if (dateVisible) CaptionMemo(*footer, "memoSubTotalCaption", "Summe:", 2.6, byUser ? 16 : 10, 0.6, "groupfooter");
    THLRPBand* userFooter = nullptr;
    if (byUser && anySum) {
        userFooter = AddReportGroupFooter(*page, false, 0, 0.7, footerTop + 0.6 + 0.001, 0);
        userFooter->Name = "GroupFooterUser";
        Background(*userFooter, "memoGF_UserBackground", pageWidth, 0.7, "mastergroupfooter");
        if (dateVisible)
            CaptionMemo(*userFooter, "memoSubTotalUserCaption", "Summe:", 2.6, 10, 0.7, "mastergroupfooter");
    }
    THLRPBand* summary = nullptr;
    if (anySum) {
        summary = AddReportSummary(*page, 0.6);
        Background(*summary, "memoRSBackground", pageWidth, 0.6, "reportsum");
        // The total's caption is placed at the left edge, so it is added only if the date is the
        // first visible column in header order; otherwise it would cover another column's sum.
        const std::vector<int> order = HLColumnsInHeaderOrder(columns);
        const auto firstVisible = std::find_if(order.begin(), order.end(),
                                               [&](int c) { return columns[static_cast<std::size_t>(c)].Visible; });
        if (dateVisible && firstVisible != order.end() && *firstVisible == tscDate) {
            // Spans those of the date, start and end columns that were really printed: 2.6 + 1.8 +
            // 1.2 = 5.6 cm with all three and the 24-hour clock, less when grouping by date drops
            // the first.
            double width = 0;
            for (TPrintKind k : {pkDate, pkFrom, pkTill})
                if (data.count(k)) width += data[k]->Width / HLRPcm(1);
            CaptionMemo(*summary, "memoLabelGesamt", "Gesamt:", width, 10, 0.6, "reportsum");
        }
    }
    // Column headers that leave the paper or have no room print red; the external-price sums are then left out.
    bool tooWide = false;
    for (THLRPObject& label : columnHeader->Objects) {
        if (!StartsText("memLabel", label.Name)) continue;
        // The half unit of tolerance keeps a label that ends exactly at the margin from failing
        // through rounding of the converted widths.
        if (label.Left + label.Width <= HLRPcm(pageWidth) + 0.5 && label.Width > 0 && label.Left >= 0) continue;
        AddReportFontColorRule(label, "true", kRed);
        // Remembered for the loop below, so the labels have to be checked before the sums are
        // placed.
        tooWide = true;
    }
    for (const TSum& s : sums) {
        const auto at = data.find(s.Kind);
        if (at == data.end()) continue;
        // Gathers the memos made for this sum in up to three bands, so that they can be hidden
        // together.
        std::vector<THLRPObject*> memos = {
            SumMemo(*footer, s.Master, s.Expression, *at->second, 0.6, "groupfooter", sizes.HeaderFontSize)};
        if (userFooter) {
            memos.push_back(SumMemo(*userFooter, s.User, s.Expression, *at->second, 0.7, "mastergroupfooter",
                                    sizes.HeaderFontSize));
            memos.back()->Font.Color = kNavy;
        }
        if (summary)
            memos.push_back(
                SumMemo(*summary, s.Summary, s.Expression, *at->second, 0.6, "reportsum", sizes.HeaderFontSize));
        // The memos stay in the report and are merely made invisible.
        if (s.Kind == pkPriceExtern && tooWide)
            for (THLRPObject* memo : memos) memo->Visible = false;
    }
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

// Reads the texts that the list's filters and master records call for. The result serves three
// uses: the printed header, the file name and the project path, which drops the names already
// given here.
THLTimestampsPrintHeader HLTimestampsPrintHeaderOf(const TqdHLTreeTimestampsBase& list, const THLReportOptions& options,
                                                   THLADConnection* connection, const THLTreeNodes* nodes) {
    THLTimestampsPrintHeader h;
    const bool clientNumbers = Option(options, tspoClientNumbers);
    // Shared by the main project and the project, since both are rows of the same table.
    const auto projectValues = [&](const std::string& projectNr) {
        h.ProjectName = HLGetProjectname(projectNr, false, false, connection);
        // The inner join returns no row for a project without a client. Number, description and
        // client then stay empty, while the project name, read separately, is still set.
        THLADQuery query(connection);
        query.SQL = "select p.client_nr, p.projectnumber, p.comment from projects p "
                    "inner join clients c on c.client_nr = p.client_nr where p.project_nr = :project";
        query.Params.Add("project", Variant(projectNr));
        query.Open();
        if (!query.Eof()) {
            h.ClientNr = query.FieldByName("client_nr").AsString();
            h.ProjectNumber = query.FieldByName("projectnumber").AsString();
            if (Option(options, tspoDescription)) h.Description = query.FieldByName("comment").AsString();
        }
        if (!h.ClientNr.empty()) h.ClientName = HLGetClientname(h.ClientNr, clientNumbers, connection);
    };
    const bool projectIgnored = list.IgnoreMaster.Contains(hlimProject);
    // The first match wins: main project, then project, then client. When the list ignores its
    // project master, both project branches are passed over and the client is used.
    if (!HLCheckGuidEmpty(list.MasterParent_Project_Nr) && !projectIgnored)
        projectValues(list.MasterParent_Project_Nr);
    else if (!HLCheckGuidEmpty(list.MasterProject_Nr) && !projectIgnored)
        projectValues(list.MasterProject_Nr);
    else if (!list.MasterClient_Nr.empty() && list.MasterClient_Nr != "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}") {
        h.ClientName = HLGetClientname(list.MasterClient_Nr, clientNumbers, connection);
        h.ClientNr = list.MasterClient_Nr;
    }
    // ProjectPathExpression leaves out a name equal to this one. Without a printed header the name
    // would then appear nowhere, so it is cleared to let the group captions show it. The file name
    // loses the project along with it.
    if (!options.showheader && (list.GroupBy == hlgbtsProject || list.GroupBy == hlgbtsParentProject))
        h.ProjectName.clear();
    if (!list.MasterTodo_Nr.empty())
        h.TodoName = HLGetTodoname(list.MasterTodo_Nr, Option(options, tspoTodoNumbers), connection);
    // Fetched again without the number, for the comparison with the dataset's client names.
    if (!h.ClientName.empty()) h.PlainClientName = HLGetClientname(h.ClientNr, false, connection);
    if (!list.FilterUser_Nr.empty())
        h.UserName = HLGetUsername(list.User(), list.FilterUser_Nr, false, false, true, connection);
    if (!list.MasterWorkgroup_Nr.empty())
        h.WorkgroupName = HLGetWorkgroupname(list.User(), list.MasterWorkgroup_Nr, connection);
    // Copies of the filter dates, so that the search for the span below does not change the list's
    // own filter.
    TDateTime from = list.FilterDateFrom, till = list.FilterDateTill;
    // An invoice's entries are listed without a date filter: the header names the span they cover.
    if (!list.FilterInvoice_Nr.empty() && from == 0 && till == 0 && nodes) {
        for (const THLTreeNode* node : nodes->All()) {
            const TTimestampRec* rec = HLTimestampRecOf(node);
            // Group rows and other nodes that are not time entries must not affect the span.
            if (!rec || rec->nodetype != nttsTimestamp) continue;
            // Takes the earliest start and the latest end: entries from day 3 to 5 and from day 1
            // to 4 give 1 to 5. A running entry with TillTime 0 cannot lower the end.
            if (from == 0 || rec->FromTime < from) from = rec->FromTime;
            till = std::max(till, rec->TillTime);
        }
    }
    h.DateRange = BuildDaterangeText(false, static_cast<THLFRDateRangeDisplayMode>(options.daterangedisplaymode), true,
                                     from, till);
    return h;
}

// Joins the names that are present and the date range with underscores. A client A and a user B
// without a range give "A_B_", and the trimming at the end makes it "A_B".
std::string HLTimestampsPrintFileName(const THLTimestampsPrintHeader& header, TDateTime from, TDateTime till) {
    std::string name;
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName})
        if (!part->empty()) name += *part + "_";
    // Uses the standard form of the range, not the display mode chosen for the header.
    name += BuildDaterangeText(true, drdmStandard, true, from, till);
    while (!name.empty() && (name.back() == '_' || name.back() == ' ')) name.pop_back();
    return name;
}

// Returns false when there is nothing to print or the options are not confirmed, otherwise the
// answer of the print dialog.
bool HLTimestampsPrint(TqdHLTreeTimestampsBase& list, TqdHLListCore& core, THLADConnection* connection) {
    // Captures the list by reference, so it may only be used while the list exists; it is called
    // when the dataset is made.
    const auto userName = [&list, connection](const std::string& userNr) {
        return HLGetUsername(list.User(), userNr, false, false, true, connection);
    };
    std::shared_ptr<THLRPDataset> dataset = HLTimestampsPrintReportDataset(list, core.Nodes(), userName);
    // Checked before the options are shown, so an empty list ends without a dialog.
    if (dataset->RowCount() == 0) return false;
    const THLTimestampsPrintContext ctx = HLTimestampsPrintCurrentContext(list);
    THLReportOptions options = HLTimestampsReportOptions(list, core.Columns(), ctx, std::string());
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(list.Env.Context.get());
    // The options are passed as a changeable object, and everything after this call works with the
    // user's choices.
    if (!outputs.ReportOptions(options, list.Env.Context.get())) return false;
    // A list opened for a task takes project and client from that task. They are written into the
    // list itself and must be in place before the header is read from it and the report's key
    // variables are set.
    if (!list.MasterTodo_Nr.empty()) {
        list.MasterProject_Nr = HLGetProjectNrFromTodo(list.MasterTodo_Nr, connection);
        list.MasterClient_Nr = HLGetClientNrFromTodo(list.MasterTodo_Nr, connection);
    }
    // The nodes are passed so that the header of an invoice's list can name the span of its
    // entries.
    const THLTimestampsPrintHeader header = HLTimestampsPrintHeaderOf(list, options, connection, &core.Nodes());
    const std::unique_ptr<THLReport> report = HLTimestampsBuildReport(
        list, core.Columns(), dataset, options, header, ctx, HLFRSettingsOf(HLContextSystemSettings(list.Env.Context)));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = list.Env.Context.get();
    info.Title = options.reporttitle;
    // The file name takes the list's own filter dates, so the span found for an invoice appears in
    // the header but not here.
    info.FileName = HLTimestampsPrintFileName(header, list.FilterDateFrom, list.FilterDateTill);
    info.ClientNr = header.ClientNr;
    info.ProjectNr = list.MasterProject_Nr;
    // Prepare evaluates the expressions written above; until then the report is only a layout. The
    // info goes along so that the dialog has title, file name, client and project.
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
