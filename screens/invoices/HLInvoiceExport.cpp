#include "screens/invoices/HLInvoiceExport.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/qdXMLTables.h"

namespace hl {

THLListSQL HLInvoiceExportSQL(const std::vector<std::string>& invoiceNrs, const THLInvoiceExportSettings& settings) {
    THLListSQL sql;
    std::string joined;
    for (const std::string& nr : invoiceNrs) joined += (joined.empty() ? "" : ";") + nr;
    const std::string condition = HLSQLGuidListCondition("iv.invoice_nr", joined, "exp", sql.Params);
    if (condition.empty()) return sql;
    sql.SQL = std::string("select ") +
              (settings.ClientsModule ? "c.clientid as clientnumber, c.clientname,c.client_nr, " : "") +
              "p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, "
              "pp.projectnumber as mainprojectnumber,p.projectnumber, "
              "iv.INVOICEDATE,iv.INVOICENUMBER, iv.INVOICENAME, iv.DATE_CREATED, iv.DATE_DUE, iv.date_printed, "
              "iv.date_reminder, iv.date_payed," +
              (settings.PricesVisible ? "iv.total, iv.vat, " : "") +
              "iv.hasvat, iv.paymentterms, "
              "iv.USERDEFINED1, iv.USERDEFINED2,iv.USERDEFINED3,iv.USERDEFINED4,iv.USERDEFINED5,iv.USERDEFINED6,"
              "iv.USERDEFINED7,iv.USERDEFINED8,iv.USERDEFINED9,iv.USERDEFINED10, "
              "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.FAX , ct.MOBILE , ct.EMAIL1, ct.phone2, "
              "ct.email2, ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY  "
              " from invoices iv, clients c, contacts ct,projects p, projects pp "
              " where iv.client_nr = c.client_nr and c.storniert is null and ct.contact_nr = iv.contact_nr and "
              "iv.storniert is null   and p.parent_project_nr = pp.project_nr   and p.project_nr = iv.project_nr "
              " and (" +
              condition + ") order by iv.invoicedate, iv.invoicenumber";
    return sql;
}

void HLInvoiceExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options) {
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Shown, Exists;
    } columns[] = {
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, settings.ClientsModule},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, settings.ClientsModule},
        {"CLIENTNAMEADDRESS", "Kundenname Adresse", hlftString, 20, false, true, true},
        {"INVOICENUMBER", "Rech.Nr.", hlftString, 8, false, true, true},
        {"INVOICENAME", "Betreff", hlftString, 20, false, true, true},
        {"INVOICEDATE", "Rechnungsdat.", hlftDate, 10, false, true, true},
        {"DATE_CREATED", "Erstellungsdatum", hlftDate, 10, false, true, true},
        {"DATE_DUE", "Fällig", hlftDate, 10, false, true, true},
        {"date_printed", "Gedruckt", hlftDate, 10, false, true, true},
        {"date_reminder", "Erinnerung", hlftDate, 10, false, true, true},
        {"date_payed", "Bezahlt am", hlftDate, 10, false, true, true},
        {"PAYMENTTERMS", "Zahlungsbedingungen", hlftString, 10, true, true, true},
        {"VAT", "Mwst.", hlftCurrency, 10, true, true, settings.PricesVisible},
        {"TOTAL", "Betrag (netto)", hlftCurrency, 10, true, true, settings.PricesVisible},
        {"FIRSTNAME", "Vorname", hlftString, 10, false, true, true},
        {"NAME", "Nachname", hlftString, 10, false, true, true},
        {"ADDRESS1", "Adresse 1", hlftString, 10, false, true, true},
        {"ADDRESS2", "Adresse 2", hlftString, 10, false, true, true},
        {"ZIP", "PLZ", hlftString, 5, false, true, true},
        {"CITY", "Stadt", hlftString, 10, false, true, true},
        {"STATE", "Bundesland", hlftString, 10, false, true, true},
        {"COUNTRY", "Land", hlftString, 10, false, true, true},
        {"PHONE1", "Telefon1", hlftString, 5, false, true, true},
        {"PHONE2", "Telefon2", hlftString, 5, false, true, true},
        {"FAX", "Fax", hlftString, 10, false, true, true},
        {"MOBILE", "Mobil", hlftString, 10, false, true, true},
        {"EMAIL1", "E-Mail1", hlftString, 10, false, true, true},
        {"EMAIL2", "E-Mail2", hlftString, 10, false, true, true},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false, true},
    };
    for (const auto& c : columns)
        if (c.Exists) options.AddColumn(c.Field, c.Caption, c.Shown, c.Sum, c.Width, c.Type);
    for (int n = 1; n <= 10; ++n)
        options.AddColumn("USERDEFINED" + std::to_string(n), "Benutzerdefiniert" + std::to_string(n), false, false, 20,
                          hlftString);
}

namespace {

// What an export of one kind of document writes.
struct TDocExport {
    const char *Table, *Title, *Empty, *Caption;
    THLEXExportObject Object;
    void (*Columns)(const THLInvoiceExportSettings&, THLExportOptions&);
};

bool ExportToFile(THLADConnection& connection, const THLListSQL& sql, const TDocExport& kind, THLExportmode mode,
                  std::string& fileName, const THLInvoiceExportSettings& settings,
                  const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    THLDBQueryPtr rows = sql.SQL.empty() ? nullptr : HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows || rows->Eof()) {
        HLShowInfoMessageOnForm(owner, kind.Empty, kind.Caption, "", "icoInfo");
        return false;
    }
    switch (mode) {
    case exCSV:
        return ExportDatasetToCSV(owner, *rows, kind.Table, fileName, ",", true, false, false);
    case exXML:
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
        kind.Columns(settings, options);
        if (showOptions && !showOptions(options)) return false;
        return ExportToExcel(connection, owner, kind.Table, options, fileName, false, rows.get());
    }
    default:
        return false;
    }
}

} // namespace

bool HLInvoiceExportToFile(THLADConnection& connection, const std::vector<std::string>& invoiceNrs, THLExportmode mode,
                           std::string& fileName, const THLInvoiceExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    static const TDocExport kind{"invoices",        "Rechnungen", "Es wurden keine Rechnungen gefunden.",
                                 "Rechnungsexport", hleoInvoices, &HLInvoiceExportColumns};
    return ExportToFile(connection, HLInvoiceExportSQL(invoiceNrs, settings), kind, mode, fileName, settings,
                        showOptions, owner);
}

THLListSQL HLQuoteExportSQL(const std::vector<std::string>& quoteNrs, const THLInvoiceExportSettings& settings) {
    THLListSQL sql;
    std::string joined;
    for (const std::string& nr : quoteNrs) joined += (joined.empty() ? "" : ";") + nr;
    const std::string condition = HLSQLGuidListCondition("q.quote_nr", joined, "exp", sql.Params);
    if (condition.empty()) return sql;
    sql.SQL = std::string("select ") +
              (settings.ClientsModule ? "c.clientid as clientnumber, c.clientname,c.client_nr, " : "") +
              "p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, "
              "pp.projectnumber as mainprojectnumber,p.projectnumber, "
              "q.QUOTEDATE,q.QUOTENUMBER, q.QUOTENAME, q.DATE_CREATED, q.state, q.DATE_ACCEPTED, q.date_DECLINED, "
              "q.date_printed, " +
              (settings.PricesVisible ? "q.total, q.vat, " : "") +
              "q.discountpercentage, q.hasvat, q.deliveryterms, "
              "q.USERDEFINED1, q.USERDEFINED2,q.USERDEFINED3,q.USERDEFINED4,q.USERDEFINED5,q.USERDEFINED6,"
              "q.USERDEFINED7,q.USERDEFINED8,q.USERDEFINED9,q.USERDEFINED10, "
              "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.PHONE2 , ct.FAX , ct.MOBILE , ct.EMAIL1,"
              "ct.EMAIL2, ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY  "
              " from quotes q, clients c, contacts ct,projects p, projects pp "
              " where q.client_nr = c.client_nr and c.storniert is null and ct.contact_nr = q.contact_nr and "
              "q.storniert is null   and p.parent_project_nr = pp.project_nr   and p.project_nr = q.project_nr "
              " and (" +
              condition + ") order by q.quotedate, q.quotenumber";
    return sql;
}

void HLQuoteExportColumns(const THLInvoiceExportSettings& settings, THLExportOptions& options) {
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Shown, Exists;
    } columns[] = {
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, settings.ClientsModule},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, settings.ClientsModule},
        {"CLIENTNAMEADDRESS", "Kundenname Adresse", hlftString, 20, false, true, true},
        {"QUOTENUMBER", "Angeb.Nr.", hlftString, 8, false, true, true},
        {"QUOTENAME", "Betreff", hlftString, 20, false, true, true},
        {"QUOTEDATE", "Angebotsdat.", hlftDate, 10, false, true, true},
        {"DATE_CREATED", "Erstellungsdatum", hlftDate, 10, false, true, true},
        {"date_printed", "Gedruckt", hlftDate, 10, false, true, true},
        {"DATE_ACCEPTED", "Angenommen am", hlftDate, 10, false, true, true},
        {"date_DECLINED", "Abgelehnt am", hlftDate, 10, false, true, true},
        {"deliveryterms", "Zahlungsbedingungen", hlftString, 10, false, true, true},
        {"discountpercentage", "Rabatt", hlftPercentage, 7, false, true, true},
        {"VAT", "Mwst.", hlftCurrency, 10, true, true, settings.PricesVisible},
        {"TOTAL", "Betrag (netto)", hlftCurrency, 10, true, true, settings.PricesVisible},
        {"FIRSTNAME", "Vorname", hlftString, 10, false, true, true},
        {"NAME", "Nachname", hlftString, 10, false, true, true},
        {"ADDRESS1", "Adresse 1", hlftString, 10, false, true, true},
        {"ADDRESS2", "Adresse 2", hlftString, 10, false, true, true},
        {"ZIP", "PLZ", hlftString, 5, false, true, true},
        {"CITY", "Stadt", hlftString, 10, false, true, true},
        {"STATE", "Bundesland", hlftString, 10, false, true, true},
        {"COUNTRY", "Land", hlftString, 10, false, true, true},
        {"PHONE1", "Telefon1", hlftString, 5, false, true, true},
        {"PHONE2", "Telefon2", hlftString, 5, false, true, true},
        {"FAX", "Fax", hlftString, 10, false, true, true},
        {"MOBILE", "Mobil", hlftString, 10, false, true, true},
        {"EMAIL1", "E-Mail1", hlftString, 10, false, true, true},
        {"EMAIL2", "E-Mail2", hlftString, 10, false, true, true},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false, true},
    };
    for (const auto& c : columns)
        if (c.Exists) options.AddColumn(c.Field, c.Caption, c.Shown, c.Sum, c.Width, c.Type);
    for (int n = 1; n <= 10; ++n)
        options.AddColumn("USERDEFINED" + std::to_string(n), "Benutzerdefiniert" + std::to_string(n), false, false, 20,
                          hlftString);
}

bool HLQuoteExportToFile(THLADConnection& connection, const std::vector<std::string>& quoteNrs, THLExportmode mode,
                         std::string& fileName, const THLInvoiceExportSettings& settings,
                         const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    static const TDocExport kind{"quotes",         "Angebote", "Es wurden keine Angebote gefunden.",
                                 "Angebotsexport", hleoQuotes, &HLQuoteExportColumns};
    return ExportToFile(connection, HLQuoteExportSQL(quoteNrs, settings), kind, mode, fileName, settings, showOptions,
                        owner);
}

} // namespace hl
