/*
 * Builds one select over a document table joined with client, contact, project and main project,
 * and writes its rows as CSV, XML or an Excel workbook. A TDocExport record holds what differs
 * between invoices and quotes, so the public functions just pick a record and pass it to
 * ExportSQL, ExportColumns or ExportToFile. ExportToFile opens the query first to learn whether
 * there are rows, then hands the open dataset or the statement with its parameters to the writer.
 * The settings switch client and amount columns both in the query and in the column list, so the
 * two have to be changed together.
 */
#include "screens/invoices/HLInvoiceExport.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/qdXMLTables.h"

namespace hl {

namespace {

// A workbook column.
struct TDocColumn {
    // Names a column of the query's result. The letter case can differ from the select list, as
    // with PAYMENTTERMS and iv.paymentterms.
    const char* Field;
    const char* Caption;
    THLEXFieldtype Type;
    int Width;
    // Both flags go on to AddColumn. A column with Shown false is still handed over, as the
    // customer number is.
    bool Sum, Shown;
};

// What the export of one kind of document reads and writes; everything else is the same for invoices and quotes.
struct TDocExport {
    const char *Table, *Alias, *Key;
    // The document's fields before the amounts and after them, the contact's fields (in the order its CSV files
    // have them) and the order of the rows.
    const char *Fields, *AfterAmounts, *ContactFields, *OrderBy;
    // The document's workbook columns between the client's and the amounts.
    std::vector<TDocColumn> Columns;
    // Title becomes both the workbook's title and its file name; Empty and Caption are the text
    // and the heading of the message shown when there is nothing to export.
    const char *Title, *Empty, *Caption;
    THLEXExportObject Object;
};

// The record is built on the first call and shared afterwards, so the returned reference stays
// valid while the program runs.
const TDocExport& InvoiceExport() {
    static const TDocExport kind{
        "invoices",
        "iv",
        "invoice_nr",
        "iv.INVOICEDATE,iv.INVOICENUMBER, iv.INVOICENAME, iv.DATE_CREATED, iv.DATE_DUE, iv.date_printed, "
        "iv.date_reminder, iv.date_payed,",
        "iv.hasvat, iv.paymentterms, ",
        "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.FAX , ct.MOBILE , ct.EMAIL1, ct.phone2, "
        "ct.email2, ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY  ",
        "iv.invoicedate, iv.invoicenumber",
        {{"INVOICENUMBER", "Rech.Nr.", hlftString, 8, false, true},
         {"INVOICENAME", "Betreff", hlftString, 20, false, true},
         {"INVOICEDATE", "Rechnungsdat.", hlftDate, 10, false, true},
         {"DATE_CREATED", "Erstellungsdatum", hlftDate, 10, false, true},
         {"DATE_DUE", "Fällig", hlftDate, 10, false, true},
         {"date_printed", "Gedruckt", hlftDate, 10, false, true},
         {"date_reminder", "Erinnerung", hlftDate, 10, false, true},
         {"date_payed", "Bezahlt am", hlftDate, 10, false, true},
         {"PAYMENTTERMS", "Zahlungsbedingungen", hlftString, 10, true, true}},
        "Rechnungen",
        "Es wurden keine Rechnungen gefunden.",
        "Rechnungsexport",
        hleoInvoices};
    return kind;
}

// The field lists have to carry the alias q themselves: ExportSQL pastes them unchanged and
// prefixes just the amounts, the user-defined fields, the key and the join columns.
const TDocExport& QuoteExport() {
    static const TDocExport kind{
        "quotes",
        "q",
        "quote_nr",
        "q.QUOTEDATE,q.QUOTENUMBER, q.QUOTENAME, q.DATE_CREATED, q.state, q.DATE_ACCEPTED, q.date_DECLINED, "
        "q.date_printed, ",
        "q.discountpercentage, q.hasvat, q.deliveryterms, ",
        "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.PHONE2 , ct.FAX , ct.MOBILE , ct.EMAIL1,"
        "ct.EMAIL2, ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY  ",
        "q.quotedate, q.quotenumber",
        {{"QUOTENUMBER", "Angeb.Nr.", hlftString, 8, false, true},
         {"QUOTENAME", "Betreff", hlftString, 20, false, true},
         {"QUOTEDATE", "Angebotsdat.", hlftDate, 10, false, true},
         {"DATE_CREATED", "Erstellungsdatum", hlftDate, 10, false, true},
         {"date_printed", "Gedruckt", hlftDate, 10, false, true},
         {"DATE_ACCEPTED", "Angenommen am", hlftDate, 10, false, true},
         {"date_DECLINED", "Abgelehnt am", hlftDate, 10, false, true},
         {"deliveryterms", "Zahlungsbedingungen", hlftString, 10, false, true},
         {"discountpercentage", "Rabatt", hlftPercentage, 7, false, true}},
        "Angebote",
        "Es wurden keine Angebote gefunden.",
        "Angebotsexport",
        hleoQuotes};
    return kind;
}

// Gives the statement and its bound parameters together; neither is of use without the other.
THLListSQL ExportSQL(const TDocExport& kind, const std::vector<std::string>& nrs,
                     const THLInvoiceExportSettings& settings) {
    THLListSQL sql;
    std::string joined;
    // The keys become one text with semicolons between them, A and B giving "A;B", which is the
    // form handed to HLSQLGuidListCondition along with the parameter list.
    for (const std::string& nr : nrs) joined += (joined.empty() ? "" : ";") + nr;
    const std::string a = kind.Alias;
    const std::string condition = HLSQLGuidListCondition(a + "." + kind.Key, joined, "exp", sql.Params);
    // Without a condition the text stays empty instead of ending in an invalid "and ()".
    // ExportToFile takes the empty text as nothing to export.
    if (condition.empty()) return sql;
    std::string userFields;
    // For invoices this gives iv.USERDEFINED1 to iv.USERDEFINED10. The tenth needs its comma too,
    // because the contact fields follow it.
    for (int n = 1; n <= 10; ++n) userFields += a + ".USERDEFINED" + std::to_string(n) + (n < 10 ? "," : ", ");
    // The parts are joined as they stand, so Fields and AfterAmounts must end with a comma and
    // ContactFields must not. The joins are inner ones: a document comes out only if its client is
    // not deleted and its contact, its project and that project's parent row exist.
    sql.SQL = std::string("select ") +
              (settings.ClientsModule ? "c.clientid as clientnumber, c.clientname,c.client_nr, " : "") +
              "p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, "
              "pp.projectnumber as mainprojectnumber,p.projectnumber, " +
              kind.Fields + (settings.PricesVisible ? a + ".total, " + a + ".vat, " : std::string()) +
              kind.AfterAmounts + userFields + kind.ContactFields + " from " + kind.Table + " " + a +
              ", clients c, contacts ct,projects p, projects pp  where " + a +
              ".client_nr = c.client_nr and c.storniert is null and ct.contact_nr = " + a + ".contact_nr and " + a +
              ".storniert is null   and p.parent_project_nr = pp.project_nr   and p.project_nr = " + a +
              ".project_nr  and (" + condition + ") order by " + kind.OrderBy;
    return sql;
}

void ExportColumns(const TDocExport& kind, const THLInvoiceExportSettings& settings, THLExportOptions& options) {
    const auto add = [&options](const TDocColumn& c) {
        options.AddColumn(c.Field, c.Caption, c.Shown, c.Sum, c.Width, c.Type);
    };
    // The same condition as in ExportSQL: without the clients module the query selects no
    // clientnumber and no clientname to fill these columns.
    if (settings.ClientsModule) {
        add({"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false});
        add({"CLIENTNAME", "Kunde", hlftString, 20, false, true});
    }
    add({"CLIENTNAMEADDRESS", "Kundenname Adresse", hlftString, 20, false, true});
    for (const TDocColumn& c : kind.Columns) add(c);
    // Also tied to the query, which leaves vat and total out when prices are not visible.
    if (settings.PricesVisible) {
        add({"VAT", "Mwst.", hlftCurrency, 10, true, true});
        add({"TOTAL", "Betrag (netto)", hlftCurrency, 10, true, true});
    }
    // The same for both kinds of document, so it is kept out of TDocExport. The two project
    // numbers are handed over with Shown false.
    static const TDocColumn contactAndProject[] = {
        {"FIRSTNAME", "Vorname", hlftString, 10, false, true},
        {"NAME", "Nachname", hlftString, 10, false, true},
        {"ADDRESS1", "Adresse 1", hlftString, 10, false, true},
        {"ADDRESS2", "Adresse 2", hlftString, 10, false, true},
        {"ZIP", "PLZ", hlftString, 5, false, true},
        {"CITY", "Stadt", hlftString, 10, false, true},
        {"STATE", "Bundesland", hlftString, 10, false, true},
        {"COUNTRY", "Land", hlftString, 10, false, true},
        {"PHONE1", "Telefon1", hlftString, 5, false, true},
        {"PHONE2", "Telefon2", hlftString, 5, false, true},
        {"FAX", "Fax", hlftString, 10, false, true},
        {"MOBILE", "Mobil", hlftString, 10, false, true},
        {"EMAIL1", "E-Mail1", hlftString, 10, false, true},
        {"EMAIL2", "E-Mail2", hlftString, 10, false, true},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false},
    };
    for (const TDocColumn& c : contactAndProject) add(c);
    for (int n = 1; n <= 10; ++n)
        options.AddColumn("USERDEFINED" + std::to_string(n), "Benutzerdefiniert" + std::to_string(n), false, false, 20,
                          hlftString);
}

bool ExportToFile(THLADConnection& connection, const TDocExport& kind, const std::vector<std::string>& nrs,
                  THLExportmode mode, std::string& fileName, const THLInvoiceExportSettings& settings,
                  const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    const THLListSQL sql = ExportSQL(kind, nrs, settings);
    // The dataset stays null without a statement, so an empty key list ends in the same message as
    // a query that finds no row.
    THLDBQueryPtr rows = sql.SQL.empty() ? nullptr : HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows || rows->Eof()) {
        HLShowInfoMessageOnForm(owner, kind.Empty, kind.Caption, "", "icoInfo");
        return false;
    }
    switch (mode) {
    case exCSV:
        return ExportDatasetToCSV(owner, *rows, kind.Table, fileName, ",", true, false, false);
    case exXML:
        // The XML writer gets the statement and its parameters, not the rows. The dataset opened
        // to test for rows is released first, so that it isn't held open on the same connection
        // meanwhile.
        rows.reset();
        return ExportTableToXML(connection, owner, kind.Table, sql.SQL, false, false, true, std::string(), {}, false,
                                fileName, TXMLFileEncoding::Utf8, &sql.Params);
    case exExcel: {
        THLExportOptions options;
        options.sqlselect = sql.SQL;
        options.SettingsGUID = settings.TreeGuid;
        options.exporttitle = options.exportfilename = kind.Title;
        options.exportobject = kind.Object;
        options.exporttype = hletExcel;
        ExportColumns(kind, settings, options);
        // The callback gets the options by reference and can change them before the workbook is
        // written, which is why it runs after ExportColumns has filled them.
        if (showOptions && !showOptions(options)) return false;
        // The writer borrows the open dataset for the call; ownership stays with rows here.
        return ExportToExcel(connection, owner, kind.Table, options, fileName, false, rows.get());
    }
    default:
        return false;
    }
}

} // namespace

THLListSQL HLInvoiceExportSQL(const std::vector<std::string>& invoiceNrs, const THLInvoiceExportSettings& settings) {
    return ExportSQL(InvoiceExport(), invoiceNrs, settings);
}

// The settings have to be the ones given to HLInvoiceExportSQL; with others the list could name
// client or amount columns that the query doesn't select.
void HLInvoiceExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options) {
    ExportColumns(InvoiceExport(), settings, options);
}

bool HLInvoiceExportToFile(THLADConnection& connection, const std::vector<std::string>& invoiceNrs, THLExportmode mode,
                           std::string& fileName, const THLInvoiceExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    return ExportToFile(connection, InvoiceExport(), invoiceNrs, mode, fileName, settings, showOptions, owner);
}

THLListSQL HLQuoteExportSQL(const std::vector<std::string>& quoteNrs, const THLInvoiceExportSettings& settings) {
    return ExportSQL(QuoteExport(), quoteNrs, settings);
}

void HLQuoteExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options) {
    ExportColumns(QuoteExport(), settings, options);
}

bool HLQuoteExportToFile(THLADConnection& connection, const std::vector<std::string>& quoteNrs, THLExportmode mode,
                         std::string& fileName, const THLInvoiceExportSettings& settings,
                         const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    return ExportToFile(connection, QuoteExport(), quoteNrs, mode, fileName, settings, showOptions, owner);
}

} // namespace hl
