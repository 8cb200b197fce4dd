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

bool HLInvoiceExportToFile(THLADConnection& connection, const std::vector<std::string>& invoiceNrs, THLExportmode mode,
                           std::string& fileName, const THLInvoiceExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions, THLDialogOwner owner) {
    const THLListSQL sql = HLInvoiceExportSQL(invoiceNrs, settings);
    THLDBQueryPtr rows = sql.SQL.empty() ? nullptr : HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows || rows->Eof()) {
        HLShowInfoMessageOnForm(owner, "Es wurden keine Rechnungen gefunden.", "Rechnungsexport", "", "icoInfo");
        return false;
    }
    switch (mode) {
    case exCSV:
        return ExportDatasetToCSV(owner, *rows, "invoices", fileName, ",", true, false, false);
    case exXML:
        rows.reset();
        return ExportTableToXML(connection, owner, "invoices", sql.SQL, false, false, true, std::string(), {}, false,
                                fileName, TXMLFileEncoding::Utf8, &sql.Params);
    case exExcel: {
        THLExportOptions options;
        options.sqlselect = sql.SQL;
        options.SettingsGUID = settings.TreeGuid;
        options.exporttitle = options.exportfilename = "Rechnungen";
        options.exportobject = hleoInvoices;
        options.exporttype = hletExcel;
        HLInvoiceExportColumns(settings, options);
        if (showOptions && !showOptions(options)) return false;
        return ExportToExcel(connection, owner, "invoices", options, fileName, false, rows.get());
    }
    default:
        return false;
    }
}

} // namespace hl
