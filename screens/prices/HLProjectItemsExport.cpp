/*
 * Turns project item rows into an Excel workbook in three steps: an in-memory table takes one
 * record per row, a column list says which of its fields the export may show and how, and the
 * export routine reads both. The last function drives the other two and gives up early when there
 * are no rows or the options step declines. Field names are the only link between table and
 * columns, so a rename has to be made in the field list, the filling code and the column list
 * together.
 */
#include "screens/prices/HLProjectItemsExport.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "reporting/HLFRDocumentPrint.h"

namespace hl {

namespace {

// One field definition of the export table. Size is the length of string fields; the other types
// carry 0.
struct TField {
    const char* Name;
    TFieldType Type;
    int Size;
};
// The table's structure. itemunit_nr is filled but has no entry in the column list, so it is not
// offered as a column; every other field here has one.
const TField kFields[] = {
    {"catalogitemnumber", TFieldType::ftInteger, 0},
    {"projectitemname", TFieldType::ftString, 200},
    {"itemdate", TFieldType::ftDateTime, 0},
    {"comment", TFieldType::ftString, 500},
    {"quantity", TFieldType::ftFloat, 0},
    {"itemunit_nr", TFieldType::ftString, 38},
    {"itemunitname", TFieldType::ftString, 80},
    {"price_payable", TFieldType::ftCurrency, 0},
    {"price_accountable", TFieldType::ftCurrency, 0},
    {"TOTAL_PAYABLE", TFieldType::ftCurrency, 0},
    {"TOTAL_ACCOUNTABLE", TFieldType::ftCurrency, 0},
    {"TOTAL", TFieldType::ftCurrency, 0},
    {"itemcategoryname", TFieldType::ftString, 200},
    {"DATERANGE_FROM", TFieldType::ftDateTime, 0},
    {"DATERANGE_TILL", TFieldType::ftDateTime, 0},
    {"DATERANGE_MINUTESNEEDED", TFieldType::ftInteger, 0},
    {"location", TFieldType::ftString, 200},
    {"PROJECTITEMSTATE", TFieldType::ftInteger, 0},
    {"ACCOUNTABLE", TFieldType::ftInteger, 0},
    {"DATE_ACCOUNTED", TFieldType::ftDateTime, 0},
    {"username", TFieldType::ftString, 200},
    {"clientname", TFieldType::ftString, 200},
    {"mainprojectname", TFieldType::ftString, 200},
    {"projectname", TFieldType::ftString, 200},
    {"clientnumber", TFieldType::ftString, 20},
    {"mainprojectnumber", TFieldType::ftString, 200},
    {"projectnumber", TFieldType::ftString, 200},
    {"userdefined1", TFieldType::ftString, 200},
    {"userdefined2", TFieldType::ftString, 200},
    {"userdefined3", TFieldType::ftString, 200},
    {"userdefined4", TFieldType::ftString, 200},
    {"userdefined5", TFieldType::ftString, 200},
    {"vatpercentage", TFieldType::ftFloat, 0},
};

} // namespace

// Builds the table in a fixed order: field definitions first, then CreateDataSet, then one Insert
// and Post pair per row. The caller owns the result. Without rows it is an empty table with the
// full structure.
std::unique_ptr<THLMemTable> HLProjectItemsExportDataset(const std::vector<THLProjectItemDatasetRow>& rows) {
    auto t = std::make_unique<THLMemTable>();
    for (const TField& f : kFields) t->AddFieldDef(f.Name, f.Type, f.Size);
    t->CreateDataSet();
    for (const THLProjectItemDatasetRow& row : rows) {
        // Item must point to a record, since it is dereferenced unchecked. Quantity, prices,
        // totals, user name and main project come from the row itself, the remaining values from
        // this record.
        const TProjectItemRec& r = *row.Item;
        t->Insert();
        const auto text = [&t](const char* name, const std::string& value) {
            t->FieldByName(name).SetValue(Variant(value));
        };
        const auto number = [&t](const char* name, std::int64_t value) {
            t->FieldByName(name).SetValue(Variant(value));
        };
        number("catalogitemnumber", r.catalogitemnumber);
        text("projectitemname", r.projectitemname);
        t->FieldByName("itemdate").SetAsDateTime(r.itemdate);
        text("comment", r.nodecomment);
        t->FieldByName("quantity").SetAsFloat(row.Quantity);
        text("itemunit_nr", r.itemunit_nr);
        text("itemunitname", r.itemunitname);
        t->FieldByName("price_payable").SetAsCurrency(row.PricePayable);
        t->FieldByName("price_accountable").SetAsCurrency(row.PriceAccountable);
        t->FieldByName("TOTAL_PAYABLE").SetAsCurrency(row.TotalPayable);
        t->FieldByName("TOTAL_ACCOUNTABLE").SetAsCurrency(row.TotalAccountable);
        t->FieldByName("TOTAL").SetAsCurrency(row.TotalProfit);
        text("itemcategoryname", r.itemcategoryname);
        // A zero date means not set. Skipping the assignment leaves the field without a value,
        // where writing 0 would export the calendar's base date as if it were real. The date of
        // accounting below is treated alike.
        if (r.daterange_from != 0) t->FieldByName("DATERANGE_FROM").SetAsDateTime(r.daterange_from);
        if (r.daterange_till != 0) t->FieldByName("DATERANGE_TILL").SetAsDateTime(r.daterange_till);
        // Passed on in minutes without conversion; the column list gives this field an hours type
        // and caption.
        number("DATERANGE_MINUTESNEEDED", r.daterange_minutesneeded);
        text("location", r.location);
        number("PROJECTITEMSTATE", static_cast<int>(r.projectitemstate));
        number("ACCOUNTABLE", r.accountable ? 1 : 0);
        if (r.date_accounted != 0) t->FieldByName("DATE_ACCOUNTED").SetAsDateTime(r.date_accounted);
        text("username", row.Username);
        text("clientname", r.clientname);
        text("mainprojectname", row.Mainprojectname);
        text("projectname", r.projectname);
        // The client number is text here, so a missing one can be blank: id 1042 gives "1042", id
        // 0 gives an empty string instead of "0".
        text("clientnumber", r.clientid != 0 ? std::to_string(r.clientid) : std::string());
        text("mainprojectnumber", row.Mainprojectnumber);
        text("projectnumber", r.projectnumber);
        const std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
        // The field names count from 1 and the array from 0: n = 0 writes userdef1 to
        // "userdefined1", n = 4 writes userdef5 to "userdefined5".
        for (int n = 0; n < 5; ++n) text(("userdefined" + std::to_string(n + 1)).c_str(), *fields[n]);
        t->FieldByName("vatpercentage").SetAsFloat(r.vatpercentage);
        t->Post();
    }
    // After the last Post the cursor stands on a record just written; going back to the first lets
    // a reader start from the top.
    t->First();
    return t;
}

// Adds the columns in the order of the table below. The flags act only on the column list, while
// the dataset is filled the same way whatever they say. With prices off, anonymousUsers on and
// clients off, 8 of the 32 columns drop out: five money columns, the user name, and the client's
// name and number.
void HLProjectItemsExportColumns(THLExportOptions& options, bool prices, bool anonymousUsers, bool clients) {
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        // Sum asks for a total of the column. Visible and Offered differ: a column with Visible
        // false is still added, marked as not shown, whereas one with Offered false never reaches
        // the options at all.
        bool Sum, Visible, Offered;
    } columns[] = {
        {"CATALOGITEMNUMBER", "Nr.", hlftInteger, 5, false, true, true},
        {"PROJECTITEMNAME", "Leistung", hlftString, 30, false, true, true},
        {"ITEMDATE", "Erbracht", hlftDate, 10, false, true, true},
        {"COMMENT", "Kommentar", hlftString, 20, false, true, true},
        {"QUANTITY", "Menge", hlftInteger, 5, true, true, true},
        {"ITEMUNITNAME", "Einheit", hlftString, 5, false, true, true},
        {"PRICE_PAYABLE", "Einkaufspreis", hlftCurrency, 6, false, true, prices},
        {"PRICE_ACCOUNTABLE", "Verkaufspreis", hlftCurrency, 6, false, true, prices},
        {"TOTAL_PAYABLE", "Gesamt(EK)", hlftCurrency, 7, true, true, prices},
        {"TOTAL_ACCOUNTABLE", "Gesamt(VK)", hlftCurrency, 7, true, true, prices},
        {"TOTAL", "Gewinn", hlftCurrency, 7, true, true, prices},
        {"ITEMCATEGORYNAME", "Kategorie", hlftString, 10, false, true, true},
        {"DATERANGE_FROM", "Von", hlftDatetime, 10, false, true, true},
        {"DATERANGE_TILL", "Bis", hlftDatetime, 10, false, true, true},
        {"DATERANGE_MINUTESNEEDED", "Stunden", hlftHoursDecimal, 7, true, true, true},
        {"LOCATION", "Ort", hlftString, 10, false, true, true},
        {"PROJECTITEMSTATE", "Status", hlftInteger, 5, false, true, true},
        {"ACCOUNTABLE", "Verrechenbar", hlftBoolean, 5, false, true, true},
        {"DATE_ACCOUNTED", "Abrechnungsdatum", hlftDate, 10, false, true, true},
        {"USERNAME", "Mitarbeiter", hlftString, 15, false, true, !anonymousUsers},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, clients},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, clients},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false, true},
        {"USERDEFINED1", "Benutzerdefiniert1", hlftString, 20, false, false, true},
        {"USERDEFINED2", "Benutzerdefiniert2", hlftString, 20, false, false, true},
        {"USERDEFINED3", "Benutzerdefiniert3", hlftString, 20, false, false, true},
        {"USERDEFINED4", "Benutzerdefiniert4", hlftString, 20, false, false, true},
        {"USERDEFINED5", "Benutzerdefiniert5", hlftString, 20, false, false, true},
        {"VATPERCENTAGE", "Mwst.%", hlftFloat, 5, false, true, true},
    };
    for (const auto& c : columns)
        if (c.Offered) options.AddColumn(c.Field, c.Caption, c.Visible, c.Sum, c.Width, c.Type);
}

// Returns false for an empty list and for declined options, otherwise the result of the export
// itself, so a caller cannot tell these cases apart by the return value. In the first two cases
// fileName stays as it was passed in.
bool HLProjectItemsExportToFile(const std::vector<THLProjectItemDatasetRow>& rows, THLADConnection& connection,
                                const std::string& treeGuid, const std::string& folder, std::string& fileName,
                                bool prices, bool anonymousUsers, bool clients,
                                const std::function<bool(THLExportOptions&)>& showOptions) {
    if (rows.empty()) return false;
    std::unique_ptr<THLMemTable> table = HLProjectItemsExportDataset(rows);
    THLExportOptions options;
    options.SettingsGUID = treeGuid;
    options.exporttitle = "Leistungen";
    options.exportobject = hleoProjectitems;
    options.exporttype = hletExcel;
    options.exportfilename = HLFRCleanFileName("Leistungen") + ".xlsx";
    // An empty folder keeps the path that the options object already has.
    if (!folder.empty()) options.exportpath = folder;
    HLProjectItemsExportColumns(options, prices, anonymousUsers, clients);
    // The callback runs after the defaults and columns are set, so it sees the complete options
    // and can change them by reference before the export. An empty callback means exporting
    // without asking.
    if (showOptions && !showOptions(options)) return false;
    // The table is only lent to the export: it stays owned here and is destroyed on return, so
    // nothing may keep the pointer beyond this call.
    return ExportToExcel(connection, nullptr, "projectitems", options, fileName, true, table.get());
}

} // namespace hl
