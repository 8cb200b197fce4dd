/*
 * Turns the loaded rows of a time-entry list into a table for printing, an Excel workbook or a
 * text for the clipboard. Print and workbook share one path: the entries are picked from the tree,
 * copied record by record into an in-memory table, and read from there by field name. The workbook
 * adds a choice of columns that depends on rights and active modules. The clipboard text walks the
 * tree itself and follows the columns visible on screen. Grouping and sorting are not done here; a
 * separate function only describes them as an index over the table's field names.
 */
#include "screens/timestamps/HLTimestampsExport.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTimestampsRows.h"

namespace hl {

namespace {

// One column of the print table. Size is the length of a text field and 0 for the other types.
struct TField {
    const char* Name;
    TFieldType Type;
    int Size;
};
// Short names for the field types, so that the table below stays readable.
constexpr TFieldType S = TFieldType::ftString, D = TFieldType::ftDateTime, I = TFieldType::ftInteger,
                     M = TFieldType::ftCurrency;
// The names are the contract with AppendRecord, the index fields and the export columns, all of
// which refer to them as text. A renamed field has to be changed there too, and the compiler will
// not notice a miss. The spelling differs in case between these places, for example activityname
// and ACTIVITYNAME, so the lookup must not depend on it.
constexpr TField kFields[] = {
    {"times_nr", S, 38},
    {"itemdate", D, 0},
    {"fromtime", D, 0},
    {"tilltime", D, 0},
    {"currency_lcid", I, 0},
    {"currencyname", S, 80},
    {"client_nr", S, 38},
    {"parent_project_nr", S, 38},
    {"project_nr", S, 38},
    {"todo_nr", S, 38},
    {"user_nr", S, 38},
    {"invoiceitem_nr", S, 38},
    {"invoiceitemname", S, 200},
    {"projectitem_nr", S, 38},
    {"projectitemname", S, 200},
    {"invoicenumber", S, 40},
    {"invoicedate", D, 0},
    {"username", S, 200},
    {"comment", S, 5000},
    {"location", S, 200},
    {"manualentry", I, 0},
    {"timestampstate", I, 0},
    {"MinutesNeeded", I, 0},
    {"MinutesPause", I, 0},
    {"Pricetablename", S, 100},
    {"pricetable_id_nr", S, 38},
    {"bookingarchivename", S, 38},
    {"activityname", S, 100},
    {"activitycolor", I, 0},
    {"clientname", S, 200},
    {"mainprojectname", S, 200},
    {"projectname", S, 200},
    {"projectnumber", S, 200},
    {"projecttypename", S, 40},
    {"projecttype_nr", S, 38},
    {"mainprojectnumber", S, 200},
    {"clientnumber", I, 0},
    {"todosubject", S, 300},
    {"todonumber", I, 0},
    {"client_color", I, 0},
    {"project_color", I, 0},
    {"roundmode", I, 0},
    {"accountmode", I, 0},
    {"GetPriceFrom", I, 0},
    {"FlatratePrice", M, 0},
    {"BillingUnit", I, 0},
    {"BillingUnitIntern", I, 0},
    {"PricePerBillingUnit", M, 0},
    {"PricePerBillingUnitExtern", M, 0},
    {"PricePerBillingUnitIntern", M, 0},
    {"PriceExtern", M, 0},
    {"PriceIntern", M, 0},
    {"Pricegroupname", S, 100},
    {"pricegroup_nr", S, 38},
    {"bookingarchive_nr", S, 38},
    {"activity_nr", S, 38},
    {"activityshortcut", S, 100},
    {"lastchange", D, 0},
};

// Gives the fields that bring the records of one group together, outermost level first and
// separated by semicolons. There is no default branch, so a compiler that warns about unhandled
// enum values can point to a group kind added later.
const char* GroupFields(TqdHLTreeTimestampsGroupBy groupBy, bool byUser) {
    switch (groupBy) {
    case hlgbtsProject:
        return "clientname;mainprojectname;projectname";
    case hlgbtsParentProject:
        return "clientname;mainprojectname";
    case hlgbtsDate:
    case hlgbtsWeek:
    case hlgbtsMonth:
    case hlgbtsYear:
        // One field serves all four periods, because records in date order are also in order of
        // week, month and year.
        return "itemdate";
    case hlgbtsComment:
        return "comment";
    case hlgbtsTodo:
        return "clientname;mainprojectname;projectname;todosubject";
    case hlgbtsLocation:
        return "location";
    case hlgbtsInvoiceitem:
        return "invoiceitem_nr";
    case hlgbtsProjectitem:
        return "projectitem_nr";
    case hlgbtsClient:
        return "clientname";
    case hlgbtsActivity:
        return "Activityname";
    case hlgbtsPricegroup:
        return "pricegroupname";
    case hlgbtsTimestampState:
        return "timestampstate";
    case hlgbtsProjecttype:
        return "projecttypename";
    case hlgbtsNone:
        break;
    }
    // Reached only without a grouping: by user name if the list groups by user, otherwise by start
    // time.
    return byUser ? "username" : "fromtime";
}

// Has to handle the same kinds as GroupFields, since HLTimestampsPrintIndex takes the name from
// here and the fields from there.
const char* GroupIndexName(TqdHLTreeTimestampsGroupBy groupBy, bool byUser) {
    switch (groupBy) {
    case hlgbtsProject:
        return "idxProjectname";
    case hlgbtsParentProject:
        return "idxMainProjectname";
    case hlgbtsDate:
    case hlgbtsWeek:
    case hlgbtsMonth:
    case hlgbtsYear:
        return "idxItemdate";
    case hlgbtsComment:
        return "idxComment";
    case hlgbtsTodo:
        return "idxTodosubject";
    case hlgbtsLocation:
        return "idxLocation";
    case hlgbtsInvoiceitem:
        return "idxInvoiceitem";
    case hlgbtsProjectitem:
        return "idxProjectitem";
    case hlgbtsClient:
        return "idxClientname";
    case hlgbtsActivity:
        return "idxActivity";
    case hlgbtsPricegroup:
        return "idxPricegroup";
    case hlgbtsTimestampState:
        return "idxTimestampstate";
    case hlgbtsProjecttype:
        return "idxProjecttype";
    case hlgbtsNone:
        break;
    }
    // The list without any grouping shares its index name with the date groups, although
    // GroupFields gives fromtime for it and itemdate for them. The name alone therefore does not
    // tell the fields.
    return byUser ? "idxUsername" : "idxItemdate";
}

// Maps a list column to the field to sort by. Columns without a case, such as the price columns,
// give an empty text and add no sort field to the index.
const char* SortField(int column) {
    switch (column) {
    case tscDate:
        return "fromtime";
    case tscPause:
        return "minutespause";
    case tscMinutes:
        return "minutesneeded";
    case tscState:
        return "timestampstate";
    case tscUser:
        return "username";
    case tscProject:
        return "projectname";
    case tscTodo:
        return "todosubject";
    case tscLocation:
        return "location";
    case tscActivity:
        return "Activityname";
    case tscProjectnumber:
        return "projectnumber";
    default:
        return "";
    }
}

// Finds the name that stands in for rows without a user name. With several users in the filter the
// first one is taken; without a filter or a lookup function the name is empty.
std::string FirstFilterUser(const TqdHLTreeTimestampsBase& list,
                            const std::function<std::string(const std::string&)>& userName) {
    if (list.FilterUser_Nr.empty() || !userName) return {};
    const std::vector<std::string> users = HLTimestampsGuidList(list.FilterUser_Nr);
    // A filter text that is not empty can still yield no key, so the list is tested before front()
    // is called.
    return users.empty() ? std::string() : userName(users.front());
}

// Copies one tree row into a new record of the table. The values come from the record in the tree,
// so the output shows what the list has loaded.
void AppendRecord(THLMemTable& t, const TqdHLTreeTimestampsBase& list, const THLTreeNode& node,
                  const std::string& filterUserName) {
    const TTimestampRec& rec = *HLTimestampRecOf(&node);
    // Opens the new record; the setters below write into it until Post stores it, so each field
    // has to be set between the two.
    t.Insert();
    const auto text = [&t](const char* name, const std::string& value) { t.FieldByName(name).SetAsString(value); };
    const auto integer = [&t](const char* name, std::int64_t value) { t.FieldByName(name).SetAsInteger(value); };
    const auto date = [&t](const char* name, TDateTime value) { t.FieldByName(name).SetAsDateTime(value); };
    const auto money = [&t](const char* name, Currency value) { t.FieldByName(name).SetAsCurrency(value); };
    const TTimestampRec* parent = HLTimestampRecOf(node.Parent);
    // In a list grouped by user the user is taken from the row above the entry. A row without a
    // parent record uses its own values, which is why the pointer is tested before it is read.
    if (list.GroupByUser && parent) {
        text("user_nr", parent->user_nr);
        text("username", parent->username.empty() ? rec.username : parent->username);
    } else {
        text("user_nr", rec.user_nr);
        // The row's own name comes first, then the name of the filtered user, so a list limited to
        // one user is not printed with blank names.
        text("username", rec.username.empty() ? filterUserName : rec.username);
    }
    text("times_nr", rec.times_nr);
    text("project_nr", rec.project_nr);
    text("parent_project_nr", rec.parent_project_nr);
    text("client_nr", rec.client_nr);
    text("clientname", rec.clientname);
    integer("clientnumber", rec.clientid);
    text("projectname", rec.projectname);
    text("projectnumber", rec.projectnumber);
    text("projecttypename", rec.projecttypename);
    text("projecttype_nr", rec.projecttype_nr);
    text("todosubject", rec.todosubject);
    integer("todonumber", rec.todonumber);
    text("todo_nr", rec.todo_nr);
    integer("client_color", rec.client_color);
    integer("project_color", rec.project_color);
    text("invoiceitem_nr", rec.invoiceitem_nr);
    text("projectitem_nr", rec.projectitem_nr);
    text("invoicenumber", rec.invoicenumber);
    date("invoicedate", rec.invoicedate);
    // The field is an integer, so the flag is stored as 1 or 0.
    integer("manualentry", rec.manualentry ? 1 : 0);
    integer("timestampstate", rec.timestampstate);
    text("comment", rec.nodecomment);
    text("location", rec.location);
    date("itemdate", rec.itemdate);
    date("fromtime", rec.FromTime);
    date("tilltime", rec.TillTime);
    integer("MinutesNeeded", rec.MinutesNeeded);
    integer("MinutesPause", rec.MinutesPause);
    integer("roundmode", rec.roundmode);
    integer("accountmode", rec.Accountmode);
    integer("GetPriceFrom", rec.GetPriceFrom);
    money("FlatratePrice", rec.Flatrateprice);
    text("Pricegroupname", rec.Pricegroupname);
    text("Pricetablename", rec.Pricetablename);
    text("pricetable_id_nr", rec.Pricetable_id_nr);
    text("pricegroup_nr", rec.Pricegroup_nr);
    text("activity_nr", rec.Activity_nr);
    text("activityname", rec.Activityname);
    text("activityshortcut", rec.Activityshortcut);
    integer("activitycolor", rec.Activitycolor);
    date("lastchange", rec.LastChange);
    // The main project is filled in only when its name differs from the project's; otherwise the
    // same name would appear twice in the output. With equal names both fields stay unset, the
    // number included.
    if (rec.mainprojectname != rec.projectname) {
        text("mainprojectname", rec.mainprojectname);
        text("mainprojectnumber", rec.mainprojectnumber);
    }
    // An entry priced from the booking archive takes the prices, units and currency kept there.
    // The key must be present as well; without it the entry is handled like any other in the
    // branch below.
    if (rec.GetPriceFrom == gpmBookingArchive && !rec.bookingarchive_nr.empty()) {
        text("bookingarchive_nr", rec.bookingarchive_nr);
        // With a round mode set on the list the row's own PriceExtern is used, otherwise the
        // archived total. The internal price is always the archived one in this branch.
        money("PriceExtern", list.RoundMode != rtsmNone ? rec.PriceExtern : rec.ba_totalprice_extern);
        money("PriceIntern", rec.ba_totalprice_intern);
        money("PricePerBillingUnitExtern", rec.ba_priceperunit_extern);
        money("PricePerBillingUnitIntern", rec.ba_priceperunit_intern);
        integer("BillingUnitIntern", rec.ba_billingunit_intern);
        integer("BillingUnit", rec.ba_billingunit_extern);
        integer("currency_lcid", rec.ba_currency_lcid_extern);
    } else {
        money("PriceIntern", rec.PriceIntern);
        money("PriceExtern", rec.PriceExtern);
        money("PricePerBillingUnitExtern", rec.PricePerBillingUnitExtern);
        money("PricePerBillingUnitIntern", rec.PricePerBillingUnitIntern);
        integer("BillingUnit", rec.BillingUnit);
        integer("BillingUnitIntern", rec.BillingUnitIntern);
        integer("currency_lcid", rec.currency_lcid);
    }
    text("currencyname", HLGetCurrency(rec.currency_lcid));
    // Completes the record; only now does it belong to the table.
    t.Post();
}

} // namespace

// Describes the order of the printed records: the user if grouped by user, then the group fields,
// then the sort column. Example: grouped by project and user and sorted by tscDate descending,
// Fields is "Username;clientname;mainprojectname;projectname;fromtime" and DescFields is
// "fromtime".
THLTimestampsPrintIndex HLTimestampsPrintIndex(const TqdHLTreeTimestampsBase& list, int sortColumn, bool descending) {
    THLTimestampsPrintIndex index;
    index.Name = GroupIndexName(list.GroupBy, list.GroupByUser);
    if (list.GroupByUser) index.Fields = "Username;";
    index.Fields += GroupFields(list.GroupBy, list.GroupByUser);
    const std::string sort = SortField(sortColumn);
    // Without a sort field no separator is added and descending has no effect. The direction
    // applies to the sort field alone; the group fields are not listed in DescFields.
    if (!sort.empty()) {
        index.Fields += ";" + sort;
        if (descending) index.DescFields = sort;
    }
    return index;
}

// Picks the time entries for print and export in tree order. The result points into the tree, so
// it may be used only as long as the nodes exist.
std::vector<const THLTreeNode*> HLTimestampsOutputEntries(const THLTreeNodes& nodes) {
    std::vector<const THLTreeNode*> all, selected;
    for (const THLTreeNode* node : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        // Group, project and task rows are skipped, even when they are selected.
        if (!rec || rec->nodetype != nttsTimestamp) continue;
        all.push_back(node);
        if (node->Selected) selected.push_back(node);
    }
    // A single selected entry does not count as a choice. Of 40 entries, 40 go out with none or
    // one selected, and 3 with three selected.
    return selected.size() < 2 ? all : selected;
}

// Builds the table and hands it to the caller, who owns it. A list without entries gives a table
// that has its fields but no records.
std::unique_ptr<THLMemTable> HLTimestampsPrintDataset(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes,
                                                      const std::function<std::string(const std::string&)>& userName) {
    auto t = std::make_unique<THLMemTable>();
    // The fields have to be defined before CreateDataSet, which builds the table from them.
    for (const TField& f : kFields) t->AddFieldDef(f.Name, f.Type, f.Size);
    t->CreateDataSet();
    // Resolved once before the loop, because the filter is the same for all rows.
    const std::string filterUserName = FirstFilterUser(list, userName);
    for (const THLTreeNode* node : HLTimestampsOutputEntries(nodes)) AppendRecord(*t, list, *node, filterUserName);
    // Back to the first record, so that a reader starts at the top and not at the record added
    // last.
    t->First();
    return t;
}

// Hands the columns to the export options in the order of the table below. Rights and active
// modules are evaluated first, because the table uses the results in its last field.
void HLTimestampsExportColumns(const TqdHLTreeTimestampsBase& list, const THLTimestampsExportContext& context,
                               THLExportOptions& options) {
    // Decides about the billing rate and both price columns; without the right these are not
    // offered at all.
    const bool prices = list.HasRight(hlrights::PricesVisible);
    // the user anonymisation: the program's switch, or the right under which the list shows colleagues anonymised
    const bool users = !context.AnonymousUsernames && !list.HasRight(hlrights::AnonymizeUsers);
    const bool clients = list.ModuleActive("Clients");
    const bool todos = list.ModuleActive("Todos") && list.HasRight(hlrights::ViewTodos);
    const bool pricetables = list.ModuleActive("Pricetables") && list.HasRight(hlrights::ViewPricetables);
    // Offered and Visible are two different things. A column that is not offered never reaches the
    // options, while one that is offered but not visible, such as LOCATION, is passed on with
    // Visible false. Sum is set for the minutes and the prices, which can be added up over the
    // rows.
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Visible, Offered;
    } columns[] = {
        {"ITEMDATE", "Datum", hlftDate, 20, false, true, true},
        {"FROMTIME", "Von", hlftTime, 5, false, true, true},
        {"TILLTIME", "Bis", hlftTime, 5, false, true, true},
        {"MINUTESNEEDED", "Stunden", hlftHoursDecimal, 7, true, true, true},
        {"MINUTESPAUSE", "Pause", hlftHoursDecimal, 6, true, true, true},
        {"MANUALENTRY", "Nachtrag", hlftBoolean, 7, false, true, true},
        {"TIMESTAMPSTATE", "Status", hlftString, 10, false, true, true},
        {"COMMENT", "Kommentar", hlftString, 20, false, true, true},
        {"LOCATION", "Ort", hlftString, 20, false, false, true},
        {"USERNAME", "Bearbeiter", hlftString, 20, false, true, users},
        {"PERSNR", "Personalnummer", hlftInteger, 10, false, true, users},
        {"USER_NR", "USER_NR", hlftString, 38, false, false, true},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, clients},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, clients},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 5, false, false, true},
        {"TODOSUBJECT", "Aufgabe", hlftString, 20, false, true, todos},
        {"TODONUMBER", "Aufgabenummer", hlftInteger, 5, false, true, todos},
        {"ACCOUNTMODE", "Abr.modus", hlftString, 10, false, false, true},
        {"PRICEPERBILLINGUNITEXTERN", "Abrechnungssatz", hlftCurrency, 5, false, false, prices},
        {"BILLINGUNIT", "Einheit", hlftInteger, 5, false, false, true},
        {"PRICEEXTERN", "Preis", hlftCurrency, 6, true, true, prices},
        {"PRICEINTERN", "Intern", hlftCurrency, 6, true, true, prices},
        {"CURRENCYNAME", "Währung", hlftString, 10, false, true, true},
        {"ACTIVITYNAME", "Tät.", hlftString, 10, false, false, true},
        {"PROJECTTYPENAME", "Projekttyp", hlftString, 40, false, false, true},
        {"PRICETABLENAME", "Preisliste", hlftString, 40, false, false, pricetables},
        {"PRICEGROUPNAME", "Preisgruppe", hlftString, 40, false, false, pricetables},
    };
    for (const auto& c : columns)
        if (c.Offered) options.AddColumn(c.Field, c.Caption, c.Visible, c.Sum, c.Width, c.Type);
}

// Exports the list's entries to a workbook. Returns false if the list has not been queried, has no
// entries, or the options are declined; after that the result is the writer's.
bool HLTimestampsExportToExcel(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, bool queried,
                               THLADConnection& connection, const THLTimestampsExportContext& context,
                               std::string& fileName) {
    if (!queried) return false;
    std::unique_ptr<THLMemTable> rows = HLTimestampsPrintDataset(list, nodes, context.UserName);
    // Tested before the options are shown, so nobody has to choose columns for an empty export.
    if (rows->IsEmpty()) return false;
    THLExportOptions options;
    options.SettingsGUID = context.TreeGuid;
    options.exporttitle = "Zeiten";
    options.exportobject = hleoTimes;
    options.exporttype = hletExcel;
    options.exportfilename = HLFRCleanFileName("Zeiten") + ".xlsx";
    // No query is given, because the records come from the table passed to the writer below.
    options.sqlselect.clear();
    // An empty folder leaves the path that the options start with.
    if (!context.Folder.empty()) options.exportpath = context.Folder;
    // The columns have to be in place before ShowOptions receives the options.
    HLTimestampsExportColumns(list, context, options);
    if (!context.ShowOptions(options)) return false;
    // The workbook writer writes a private temporary file beside the target and renames it into place.
    return ExportToExcel(connection, nullptr, "Zeiten", options, fileName, false, rows.get());
}

// Writes a heading, one line for each selected entry and a closing total, and puts the number of
// entries into count. Unlike the print selection, a single selected entry counts here; with none
// selected only the heading and a total of zero minutes remain.
std::string HLTimestampsClipboardText(const THLTreeNodes& nodes, const std::function<bool(int column)>& columnVisible,
                                      int sysCurrencyLcid, int& count) {
    // Without a visibility function all columns are treated as visible.
    const auto visible = [&columnVisible](int column) { return !columnVisible || columnVisible(column); };
    std::string text = "Zeiten";
    int minutes = 0;
    count = 0;
    for (const THLTreeNode* node : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        if (!node->Selected || !rec || rec->nodetype != nttsTimestamp) continue;
        ++count;
        // The minutes enter the total even when their column is hidden. Two entries of 90 and 45
        // minutes give a total of 135 minutes.
        minutes += rec->MinutesNeeded;
        // The line break comes before each line, so the finished text does not end with an empty
        // one. Date and times are written whatever columns are visible.
        text += "\r\n" + FormatDateTime("ddddd", rec->itemdate) + ", " + FormatDateTime(HLTimeFormat(), rec->FromTime) +
                "-" + FormatDateTime(HLTimeFormat(), rec->TillTime);
        const auto part = [&text](const std::string& value) { text += ", " + value; };
        if (visible(tscMinutes)) part(HLMinutesToTimeString(rec->MinutesNeeded, false) + "h");
        if (visible(tscPause)) part(HLMinutesToTimeString(rec->MinutesPause, false) + "h");
        // The internal price is shown in the system currency passed in, while the external price
        // below uses the currency of the entry itself.
        if (visible(tscPriceIntern)) part(HLFormatCurrencyTwoDecimals(sysCurrencyLcid, true, rec->PriceIntern));
        if (visible(tscPriceExtern)) part(HLFormatCurrencyTwoDecimals(rec->currency_lcid, true, rec->PriceExtern));
        if (visible(tscUser)) part(rec->username);
        if (visible(tscProject)) part(rec->fullprojectname);
        if (visible(tscTodo)) part(rec->fulltodosubject);
        // The comment has no column test; an empty one is left out, so the line does not end in a
        // loose comma.
        if (!rec->nodecomment.empty()) part(rec->nodecomment);
    }
    text += "\r\nSumme: " + HLMinutesToTimeString(minutes, false) + "h";
    return text;
}

} // namespace hl
