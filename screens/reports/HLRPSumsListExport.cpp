/*
 * Turns the rows of a report sums tree into a table in memory, an Excel workbook and the slices of
 * a chart. BuildReportDataset copies the report item rows into the table, and
 * HLSumsListExportToFile hands that table to the workbook writer with the columns
 * HLSumsListExportColumns has chosen. The chart does not use the table: HLSumsListChartSeries
 * walks the tree itself, and HLSumsListChartData turns its slices into chart data. The rows come
 * from the nodes and the grouping, sum-up mode and price visibility from the list, so the nodes
 * passed in must have been built with the list's present settings.
 */
#include "screens/reports/HLRPSumsListExport.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRDocumentPrint.h"

#include <functional>

namespace hl {

namespace {

// One field of the report table. Size is the text length of the string fields; the other types
// give 0.
struct TField {
    const char* Name;
    TFieldType Type;
    int Size;
};
// BuildReportDataset creates the fields from this table and later finds them by name, so a new
// entry also needs a line there that fills it. A field that is exported is named a third time in
// HLSumsListExportColumns. The fields userdefined1 to userdefined10 are missing here because a
// loop adds them.
constexpr TField kFields[] = {
    {"reportitem_nr", TFieldType::ftString, 38},
    {"reportitemname", TFieldType::ftString, 200},
    {"itemdate", TFieldType::ftDateTime, 0},
    {"fromtime", TFieldType::ftDateTime, 0},
    {"tilltime", TFieldType::ftDateTime, 0},
    {"currency_lcid", TFieldType::ftInteger, 0},
    {"currencyname", TFieldType::ftString, 80},
    {"client_nr", TFieldType::ftString, 38},
    {"parent_project_nr", TFieldType::ftString, 38},
    {"project_nr", TFieldType::ftString, 38},
    {"todo_nr", TFieldType::ftString, 38},
    {"user_nr", TFieldType::ftString, 38},
    {"username", TFieldType::ftString, 200},
    {"clientname", TFieldType::ftString, 200},
    {"mainprojectname", TFieldType::ftString, 200},
    {"projectname", TFieldType::ftString, 200},
    {"projecttypename", TFieldType::ftString, 200},
    {"projecttype_nr", TFieldType::ftString, 200},
    {"projectnumber", TFieldType::ftString, 200},
    {"mainprojectnumber", TFieldType::ftString, 200},
    {"clientid", TFieldType::ftInteger, 0},
    {"todosubject", TFieldType::ftString, 300},
    {"todonumber", TFieldType::ftString, 50},
    {"Timeaccount", TFieldType::ftInteger, 0},
    {"accountmode", TFieldType::ftInteger, 0},
    {"GetPriceFrom", TFieldType::ftInteger, 0},
    {"BillingUnit", TFieldType::ftInteger, 0},
    {"BillingUnitMin", TFieldType::ftInteger, 0},
    {"BillingUnitMax", TFieldType::ftInteger, 0},
    {"PricePerBillingUnit", TFieldType::ftCurrency, 0},
    {"PricePerBillingUnitMin", TFieldType::ftCurrency, 0},
    {"PricePerBillingUnitMax", TFieldType::ftCurrency, 0},
    {"FlatratePrice", TFieldType::ftCurrency, 0},
    {"FlatratePriceMP", TFieldType::ftCurrency, 0},
    {"TotalPriceExtern", TFieldType::ftCurrency, 0},
    {"TotalPriceIntern", TFieldType::ftCurrency, 0},
    {"TotalMinutesNeeded", TFieldType::ftInteger, 0},
    {"Percentage", TFieldType::ftFloat, 0},
    {"activityname", TFieldType::ftString, 200},
    {"Pricegroupname", TFieldType::ftString, 200},
    {"client_color", TFieldType::ftInteger, 0},
    {"project_color", TFieldType::ftInteger, 0},
    {"created_workgroup_nr", TFieldType::ftString, 38},
    {"created_workgroupname", TFieldType::ftString, 200},
};

// Visits a parent before its children and the children in their order, so the callback sees the
// rows from top to bottom. The node passed in is not visited itself, which keeps the root out. The
// child pointers are followed unchecked and must not be null.
void Walk(const THLTreeNode& node, const std::function<void(const THLTreeNode&)>& visit) {
    for (const auto& child : node.Children) {
        visit(*child);
        Walk(*child, visit);
    }
}

} // namespace

// Gives the caller a new table with one record for each report item row; group rows and footers
// are left out, so that sums over the table count no time or price twice. Without report items the
// table has its fields but no records.
std::unique_ptr<THLMemTable> BuildReportDataset(TqdHLTreeReporting& list, const THLTreeNodes& nodes) {
    auto t = std::make_unique<THLMemTable>();
    for (const TField& f : kFields) t->AddFieldDef(f.Name, f.Type, f.Size);
    for (int n = 1; n <= 10; ++n) t->AddFieldDef("userdefined" + std::to_string(n), TFieldType::ftString, 200);
    // The table is created from the definitions added above, so all of them must be in place
    // before this call.
    t->CreateDataSet();
    // The fallback name: the first user of the user filter.
    std::string fallbackUser;
    // Runs at most once because of the break: only the first entry of the filter counts, and an
    // empty filter leaves the name empty. The name is looked up here, ahead of the rows, so that
    // it is not fetched again for each record.
    for (const std::string& guid : HLTimestampsGuidList(list.Query.FilterUser_Nr)) {
        fallbackUser = HLGetUsername(list.User(), guid);
        break;
    }
    for (const THLTreeNode* node : nodes.All()) {
        const TReportItemRec* rec = HLReportItemRecOf(node);
        if (!rec || rec->Nodetype != ntrpReportItem) continue;
        // The row's share of the list's total time, as a value that may be absent; the Percentage
        // field then stays unset instead of showing 0. A result of 3333 is stored as 33.33.
        const auto hundredths = HLSumsListPercentHundredths(rec->TotalMinutesNeeded, list.TotalMinutesNeeded);
        // Opens the new record. The assignments below act on it until Post stores it, so a new
        // field has to be set between these two calls.
        t->Insert();
        const auto set = [&t](const char* name, const Variant& value) { t->FieldByName(name).SetValue(value); };
        const auto text = [&set](const char* name, const std::string& value) { set(name, Variant(value)); };
        text("reportitem_nr", rec->reportItem_nr);
        // The addition is joined with a blank, and only when there is one, so that no name ends in
        // a blank. The chart slices build their names the same way.
        text("reportitemname", rec->reportitemname_additional.empty()
                                   ? rec->reportitemname
                                   : rec->reportitemname + " " + rec->reportitemname_additional);
        t->FieldByName("itemdate").SetAsDateTime(rec->itemdate);
        t->FieldByName("fromtime").SetAsDateTime(rec->fromtime);
        t->FieldByName("tilltime").SetAsDateTime(rec->tilltime);
        set("currency_lcid", Variant(rec->currency_lcid));
        text("currencyname", HLGetCurrency(rec->currency_lcid));
        text("client_nr", rec->client_nr);
        text("parent_project_nr", rec->parent_project_nr);
        text("project_nr", rec->project_nr);
        text("todo_nr", rec->todo_nr);
        // Grouped by user with another sum-up mode the user is the group row's.
        const TReportItemRec* parent = HLReportItemRecOf(node->Parent);
        // Only the direct parent is asked. When it has no record, the row's own user is used, and
        // the check for the parent is what makes the two accesses below valid.
        const bool fromParent = list.Query.GroupBy == hlgbrpUser && list.Query.SumUpMode != hlsurpUser && parent;
        text("user_nr", fromParent ? parent->user_nr : rec->user_nr);
        std::string username = fromParent ? parent->username : rec->username;
        // The fallback fills the name only: user_nr keeps the row's value, and an empty name taken
        // from the group row stays empty.
        if (!fromParent && username.empty()) username = fallbackUser;
        text("username", username);
        text("clientname", rec->clientname);
        text("mainprojectname", rec->mainprojectname);
        text("projectname", rec->projectname);
        text("projecttypename", rec->projecttypename);
        text("projecttype_nr", rec->projecttype_nr);
        text("projectnumber", rec->projectnumber);
        text("mainprojectnumber", rec->mainprojectnumber);
        set("clientid", Variant(rec->clientid));
        text("todosubject", rec->todosubject);
        // The field is a string field, so the number is stored as text; a task number of 0 becomes
        // "0", not an empty text.
        text("todonumber", std::to_string(rec->todonumber));
        set("Timeaccount", Variant(rec->Timeaccount ? 1 : 0));
        set("accountmode", Variant(static_cast<int>(rec->accountmode)));
        set("GetPriceFrom", Variant(static_cast<int>(rec->GetPriceFrom)));
        set("BillingUnit", Variant(rec->BillingUnit));
        set("BillingUnitMin", Variant(rec->BillingUnitMin));
        set("BillingUnitMax", Variant(rec->BillingUnitMax));
        t->FieldByName("PricePerBillingUnit").SetAsCurrency(rec->PricePerBillingUnit);
        t->FieldByName("PricePerBillingUnitMin").SetAsCurrency(rec->PricePerBillingUnitMin);
        t->FieldByName("PricePerBillingUnitMax").SetAsCurrency(rec->PricePerBillingUnitMax);
        t->FieldByName("FlatratePrice").SetAsCurrency(rec->FlatratePrice);
        t->FieldByName("FlatratePriceMP").SetAsCurrency(rec->FlatratePriceMP);
        t->FieldByName("TotalPriceExtern").SetAsCurrency(rec->TotalPriceExtern);
        t->FieldByName("TotalPriceIntern").SetAsCurrency(rec->TotalPriceIntern);
        set("TotalMinutesNeeded", Variant(rec->TotalMinutesNeeded));
        // The shown value exactly: hundredths of a percent as a decimal number.
        if (hundredths) t->FieldByName("Percentage").SetAsFloat(static_cast<double>(*hundredths) / 100.0);
        text("activityname", rec->activityname);
        text("Pricegroupname", rec->Pricegroupname);
        set("client_color", Variant(static_cast<std::int64_t>(rec->client_color)));
        set("project_color", Variant(static_cast<std::int64_t>(rec->project_color)));
        text("created_workgroup_nr", rec->created_workgroup_nr);
        text("created_workgroupname", rec->created_workgroupname);
        // The field names count from 1 and the record's array from 0: userdefined1 takes element 0
        // and userdefined10 element 9.
        for (int n = 1; n <= 10; ++n)
            text(("userdefined" + std::to_string(n)).c_str(), rec->userdefined[static_cast<std::size_t>(n - 1)]);
        t->Post();
    }
    // Puts the cursor back on the first record, so that a reader of the table starts at the
    // beginning and not at the record posted last.
    t->First();
    return t;
}

// Adds the columns in the order of the array below. A column that is not offered is not added at
// all, while one that is offered but not visible is passed on as hidden, so that it can still be
// switched on in the options.
void HLSumsListExportColumns(const TqdHLTreeReporting& list, const THLSumsListExportModules& modules,
                             THLExportOptions& options) {
    // Decides on all price columns together. BuildReportDataset fills the price fields whether or
    // not the list shows prices, so a new price column must carry this value as its Offered flag
    // to stay out when prices are hidden.
    const bool prices = list.PricesVisible();
    // The entries are filled by position and end in three flags of the same type, so a swapped
    // pair still compiles. "accountmode" with false, false, true is not summed, starts hidden and
    // is offered.
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Visible, Offered;
    } columns[] = {
        {"reportitemname", "Bezeichnung", hlftString, 50, false, true, true},
        {"USERNAME", "Mitarbeiter", hlftString, 15, false, true, !list.Env.AnonymousUsernames},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, modules.Clients},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, modules.Clients},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false, true},
        {"TODOSUBJECT", "Aufgabe", hlftString, 20, false, false, modules.Todos},
        {"ITEMDATE", "Datum", hlftDate, 10, false, false, true},
        {"fromtime", "Anfangszeit", hlftTime, 10, false, false, true},
        {"tilltime", "Endzeit", hlftTime, 10, false, false, true},
        {"projecttypename", "Projekttyp", hlftString, 20, false, true, true},
        {"accountmode", "Abr.modus", hlftString, 5, false, false, true},
        {"BillingUnit", "Einheit", hlftInteger, 6, false, true, true},
        {"BillingUnitMin", "Einheit Min", hlftInteger, 6, false, false, true},
        {"BillingUnitMax", "Einheit Max", hlftInteger, 6, false, false, true},
        {"FlatratePrice", "Pauschale", hlftCurrency, 8, false, false, prices},
        {"FlatratePriceMP", "Pauschale HP", hlftCurrency, 8, false, false, prices},
        {"PricePerBillingUnit", "Preis/EH", hlftCurrency, 8, false, true, prices},
        {"PricePerBillingUnitMin", "Preis/EH Min", hlftCurrency, 8, false, false, prices},
        {"PricePerBillingUnitMax", "Preis/EH Max", hlftCurrency, 8, false, false, prices},
        {"TotalPriceIntern", "Intern", hlftCurrency, 10, true, true, prices},
        {"TotalPriceExtern", "Preis", hlftCurrency, 10, true, true, prices},
        {"TotalMinutesNeeded", "Zeit benötigt", hlftHoursDecimal, 10, true, true, true},
        {"Percentage", "Prozent", hlftFloat, 7, true, true, true},
        {"currencyname", "Währung", hlftString, 10, false, true, true},
    };
    for (const auto& c : columns)
        if (c.Offered) options.AddColumn(c.Field, c.Caption, c.Visible, c.Sum, c.Width, c.Type);
}

// Returns false when there is nothing to export or when showOptions declines, otherwise the result
// of the workbook writer. An empty showOptions skips the question and exports with the settings
// made here.
bool HLSumsListExportToFile(TqdHLTreeReporting& list, const THLTreeNodes& nodes, THLADConnection& connection,
                            const std::string& treeGuid, const std::string& folder, std::string& fileName,
                            const THLSumsListExportModules& modules,
                            const std::function<bool(THLExportOptions&)>& showOptions) {
    // Built before the options are shown, so that a list without report items ends here without
    // asking anything.
    std::unique_ptr<THLMemTable> rows = BuildReportDataset(list, nodes);
    if (rows->IsEmpty()) return false;
    THLExportOptions options;
    options.SettingsGUID = treeGuid;
    options.exporttitle = "Reportsummen";
    options.exportobject = hleoReporttotals;
    options.exporttype = hletExcel;
    options.exportfilename = HLFRCleanFileName("Reportsummen") + ".xlsx";
    // An empty folder leaves the path the options were created with.
    if (!folder.empty()) options.exportpath = folder;
    // The columns must be in the options before showOptions runs, because it gets the same object
    // and its changes go straight to the writer.
    HLSumsListExportColumns(list, modules, options);
    if (showOptions && !showOptions(options)) return false;
    // The workbook writer writes a private temporary file beside the target and renames it into place.
    return ExportToExcel(connection, nullptr, "Reportsummen", options, fileName, false, rows.get());
}

// Picks one kind of row for the slices: the project type rows when only project types group the
// list, the outermost group rows when it is grouped, and otherwise the report items. Without a
// chart mode or a fitting row the result is empty, with neither caption nor format.
THLSumsListChartSeries HLSumsListChartSeries(const TqdHLTreeReporting& list, const THLTreeNodes& nodes) {
    THLSumsListChartSeries series;
    if (list.ChartMode == hlcmNone) return series;
    // A money chart needs visible prices; without them the chart shows the time instead of staying
    // empty.
    const bool money = list.ChartMode == hlcmShowMoney && list.PricesVisible();
    // Money is the external price, time is in hours: 90 minutes give 1.5. The divisor 60.0 keeps
    // the fraction.
    const auto value = [money](const TReportItemRec& rec) {
        return money ? rec.TotalPriceExtern.ToDouble() : rec.TotalMinutesNeeded / 60.0;
    };
    const bool typesOnly = list.GroupByProjecttype && list.Query.GroupBy == hlgbrpNone;
    const bool groups = list.Query.GroupBy != hlgbrpNone;
    // Tests a range of the node types, so it depends on their order: a type inserted between the
    // two bounds counts as a group. A null record is no group, which topGroup needs for ancestors
    // without one.
    const auto isGroup = [](const TReportItemRec* rec) {
        return rec && rec->Nodetype >= ntrpMasterGroup && rec->Nodetype <= ntrpPricegroup;
    };
    // Each hour is charted once: a group row inside another (a sub-project in its project) is part of that one's
    // slice, so that the shares are the list's.
    const auto topGroup = [&](const THLTreeNode& node) {
        // Goes up through all ancestors, not just the parent, since other rows may lie between two
        // groups. With a project of 5 hours that contains a sub-project of 2, only the project
        // becomes a slice, and the chart adds up to 5 hours, not 7.
        for (const THLTreeNode* up = node.Parent; up; up = up->Parent)
            if (isGroup(HLReportItemRecOf(up))) return false;
        return true;
    };
    Walk(nodes.Root(), [&](const THLTreeNode& node) {
        const TReportItemRec* rec = HLReportItemRecOf(&node);
        // Drops footers and rows with a value of 0 or less before their kind is looked at, so each
        // slice has a positive value.
        if (!rec || rec->Nodetype == ntrpFooter || value(*rec) <= 0) return;
        if (typesOnly ? rec->Nodetype == ntrpProjecttype
            : groups  ? isGroup(rec) && topGroup(node)
                      : rec->Nodetype == ntrpReportItem)
            series.Slices.push_back({rec->Nodetype == ntrpReportItem && !rec->reportitemname_additional.empty()
                                         ? rec->reportitemname + " " + rec->reportitemname_additional
                                     : rec->Nodetype == ntrpReportItem ? rec->reportitemname
                                                                       : rec->groupbytext,
                                     value(*rec)});
    });
    if (!series.Slices.empty()) {
        // Caption and format follow the same flag as the values, so the unit shown is the one the
        // slices were computed in, also when a money chart has fallen back to time.
        series.Caption = money ? "Preis" : "Zeit benötigt";
        series.ValueFormat = money ? "%0.2m" : "%0.2fh";
    }
    return series;
}

// Keeps the order of the slices. An empty series gives chart data without values, which still
// passes through the finishing call.
THLChartData HLSumsListChartData(const THLSumsListChartSeries& series, TqdHLChartOptions options) {
    THLChartData chart;
    chart.SeriesCaption = series.Caption;
    chart.ValueFormat = series.ValueFormat;
    for (const THLSumsListChartSlice& slice : series.Slices) AddChartValue(chart, slice.Value, slice.Name);
    // Comes last because it works on the chart as a whole, together with the options; values added
    // after it would be missed.
    HLFinishListChart(chart, options);
    return chart;
}

} // namespace hl
