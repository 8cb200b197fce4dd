/*
 * Exports list rows to XML, CSV or Excel and builds the texts for e-mail distribution and map
 * markers from clients and their contacts. HLClientsExportToFile describes the client list to the
 * general HLListExportToFile, which runs the last list query for the keys and then a second, wider
 * query for just those keys. The client queries here are narrowed through HLNumbersCondition,
 * which binds each number as a parameter. Results that end up in a script pass through
 * HLScriptStringLiteral first.
 */
#include "screens/clients/HLClientsExport.h"

#include "core/HLFuncsAddressTexts.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/qdXMLTables.h"

#include <cstdio>

namespace hl {

namespace {

// Fixes the field to c.client_nr, so a query using it must give the clients table the alias c.
std::string ClientsCondition(const std::vector<std::string>& clientNrs, const std::string& prefix,
                             THLDBParams& params) {
    return HLNumbersCondition(clientNrs, "c.client_nr", prefix, params);
}

// Callers test the returned pointer before reading, so a query that yields none counts as having
// no rows.
THLDBQueryPtr Open(THLADConnection& connection, const THLListSQL& sql) {
    return HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
}

} // namespace

// Builds one OR term per number and adds the matching parameters. Two numbers with field
// "c.client_nr" and prefix "clmail" give "(c.client_nr = :clmail1) OR (c.client_nr = :clmail2)",
// apart from extra spaces. An empty list gives an empty text and adds no parameter.
std::string HLNumbersCondition(const std::vector<std::string>& numbers, const std::string& field,
                               const std::string& prefix, THLDBParams& params) {
    std::string terms;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Names count from 1. The prefix must not clash with other parameters of the same query.
        const std::string name = prefix + std::to_string(i + 1);
        params.Add(name, Variant(numbers[i]));
        terms += (terms.empty() ? "" : " OR ") + std::string(" (") + field + " = :" + name + ") ";
    }
    return terms;
}

// Returns false without writing when there is no read query, the mode is not one of the three, or
// the query returns no rows.
bool HLListExportToFile(THLADConnection& connection, const THLListExport& list, THLExportmode mode,
                        std::string& fileName, bool exportGuids, const THLClientsExportContext& context) {
    if (list.LastRead.SQL.empty() || (mode != exCSV && mode != exXML && mode != exExcel)) return false;
    std::vector<std::string> numbers;
    // Runs the list's query again instead of reading the tree, so the export covers what the
    // database returns now. The query must contain the column named by KeyField.
    if (THLDBQueryPtr q = Open(connection, list.LastRead))
        for (q->First(); !q->Eof(); q->Next()) numbers.push_back(q->FieldByName(list.KeyField).AsString());
    // Stops here because the export query for an empty list of numbers would carry no restriction
    // to them.
    if (numbers.empty()) return false;
    // Kept in a local because the XML export receives a pointer to its parameters.
    const THLListSQL sql = list.ExportSQL(numbers);
    // The XML data file of the table; the file asked for only when none is named.
    if (mode == exXML)
        return ExportTableToXML(connection, nullptr, list.Table, sql.SQL, false, false,
                                fileName.empty() && !context.Silent, "", {}, false, fileName, TXMLFileEncoding::Utf8,
                                &sql.Params);
    // Semicolon-separated; exportGuids has an effect in this branch only.
    if (mode == exCSV) {
        THLDBQueryPtr rows = Open(connection, sql);
        return rows && ExportDatasetToCSV(nullptr, *rows, list.Table, fileName, ";", true, exportGuids, context.Silent);
    }
    THLExportOptions options;
    options.sqlselect.clear();
    options.exporttitle = list.Title;
    options.exportobject = list.Object;
    options.exporttype = hletExcel;
    options.showheader = true;
    options.SettingsGUID = context.TreeGuid;
    options.exportfilename = list.Title;
    // The columns must be in the options before ShowOptions gets them.
    list.Columns(options);
    // Declining the options ends the export before the wide query is run.
    if (!context.ShowOptions(options)) return false;
    THLDBQueryPtr rows = Open(connection, sql);
    return rows && ExportToExcel(connection, nullptr, list.Table, options, fileName, context.Silent, rows.get());
}

// One row per contact: a client with three contacts appears three times. The left join keeps a
// client without contacts as one row, since ct.storniert is null there too.
THLListSQL HLClientsExportSQL(const std::vector<std::string>& clientNrs) {
    THLListSQL sql;
    sql.SQL = "select c.clientname as CLIENTNAME, c.clientid as CLIENTNUMBER, c.CLIENT_NR, c.INFO,c.USERDEFINED1, "
              "c.USERDEFINED2,c.USERDEFINED3,c.USERDEFINED4,c.USERDEFINED5,c.USERDEFINED6,c.USERDEFINED7,"
              "c.USERDEFINED8,c.USERDEFINED9,c.USERDEFINED10,  ct.CONTACT_NR,ct.CONTACTTYPE,ct.ACTIVE,"
              "ct.DATE_CREATED, ct.CLIENTNAMEADDRESS, ct.SEND_GIFT_CHRISTMAS, ct.TITLE, ct.SALUTATION, "
              "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME, ct.PHONE1 , ct.PHONE2 , ct.FAX , ct.MOBILE , ct.EMAIL1 , "
              "ct.EMAIL2 , ct.WEBSITE ,  ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY , ct.BIRTHDAY , "
              "ct.COMMENT, ct.SEND_CARD_BIRTHDAY, ct.SEND_CARD_CHRISTMAS from clients c  left outer JOIN contacts "
              "ct ON c.client_nr = ct.client_nr  where c.storniert is null and ct.storniert is null";
    // Building the condition also fills sql.Params; this is done before HLSQLAddCondition starts,
    // so text and parameters arrive together.
    HLSQLAddCondition(sql, ClientsCondition(clientNrs, "clexport", sql.Params));
    return sql;
}

// The field names must match the column names and aliases in HLClientsExportSQL, such as
// CLIENTNUMBER for c.clientid. A column added to one usually needs its counterpart in the other.
void HLClientsExportColumns(THLExportOptions& options) {
    const struct {
        const char* Field;
        std::string Caption;
        THLEXFieldtype Type;
        int Width;
    } columns[] = {
        {"CLIENTNAME", "Kunde", hlftString, 20},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10},
        {"CLIENTNAMEADDRESS", "Kundenname Adresse", hlftString, 20},
        {"INFO", "Info", hlftString, 20},
        {"CONTACTTYPE", "Adressart", hlftString, 20},
        {"ACTIVE", "Aktiv", hlftBoolean, 5},
        {"TITLE", "Titel", hlftString, 10},
        {"SALUTATION", "Anrede", hlftString, 10},
        {"DESCRIPTION", "Pos./Abteilung", hlftString, 20},
        {"NAME", "Nachname", hlftString, 20},
        {"FIRSTNAME", "Vorname", hlftString, 20},
        {"PHONE1", "Telefon 1", hlftString, 20},
        {"PHONE2", "Telefon 2", hlftString, 20},
        {"FAX", "Fax", hlftString, 20},
        {"MOBILE", "Mobil", hlftString, 20},
        {"EMAIL1", "E-Mail 1", hlftString, 20},
        {"EMAIL2", "E-Mail 2", hlftString, 20},
        {"WEBSITE", "Webseite", hlftString, 20},
        {"ADDRESS1", "Adresse 1", hlftString, 20},
        {"ADDRESS2", "Adresse 2", hlftString, 20},
        {"ZIP", "PLZ", hlftString, 20},
        {"CITY", "Stadt", hlftString, 20},
        {"COUNTRY", "Land", hlftString, 20},
        {"BIRTHDAY", "Geburtstag", hlftDate, 20},
        {"COMMENT", "Kommentar", hlftString, 20},
        {"SEND_CARD_BIRTHDAY", "Geburtstagskarte", hlftBoolean, 20},
        {"SEND_CARD_CHRISTMAS", "Weihnachtskarte", hlftBoolean, 20},
        {"SEND_GIFT_CHRISTMAS", "Weihnachtsgeschenk", hlftBoolean, 20},
    };
    for (const auto& c : columns) options.AddColumn(c.Field, c.Caption, true, false, c.Width, c.Type);
    // The user fields follow the fixed columns: i = 3 adds USERDEFINED3 with the caption
    // "Benutzerdefiniert3".
    for (int i = 1; i <= 10; ++i)
        options.AddColumn("USERDEFINED" + std::to_string(i), "Benutzerdefiniert" + std::to_string(i), false, false, 20,
                          hlftString);
    options.AddColumn("CLIENT_NR", "client_nr", true, false, 38, hlftString);
}

// Supplies the client list's key, query builder and columns; the steps themselves are in
// HLListExportToFile. The list's last query must therefore return client_nr.
bool HLClientsExportToFile(THLADConnection& connection, const THLListSQL& lastRead, THLExportmode mode,
                           std::string& fileName, bool exportGuids, const THLClientsExportContext& context) {
    return HLListExportToFile(connection,
                              {.LastRead = lastRead,
                               .KeyField = "client_nr",
                               .ExportSQL = HLClientsExportSQL,
                               .Columns = HLClientsExportColumns,
                               .Table = "clients",
                               .Title = "Kunden",
                               .Object = hleoClients},
                              mode, fileName, exportGuids, context);
}

// Gives one entry per contact with an address, in order of client name. An address used by two
// contacts appears twice.
std::string HLBuildEmailDistributionList(THLADConnection& connection, const std::vector<std::string>& clientNrs) {
    THLListSQL sql;
    sql.SQL = "select email1 from clients c, contacts ct where c.storniert is null and ct.storniert is null and "
              "ct.email1 is not null and c.client_nr = ct.client_nr order by c.clientname";
    HLSQLAddCondition(sql, ClientsCondition(clientNrs, "clmail", sql.Params));
    std::string list;
    if (THLDBQueryPtr q = Open(connection, sql))
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string mail = q->FieldByName("email1").AsString();
            // Entries without an @ are dropped. The separator goes in front of every address but
            // the first, so the list has none at either end.
            if (mail.find('@') != std::string::npos) list += (list.empty() ? "" : " , ") + mail;
        }
    return list;
}

bool HLClientsEmailDistributionCommand(THLADConnection& connection, const std::vector<std::string>& checked,
                                       const std::function<void(const std::string&)>& copyToClipboard) {
    // Without checked clients the user is told to choose some, and the clipboard keeps its
    // content.
    if (checked.empty()) {
        HLShowInfoMessage("Bitte wählen Sie erst ein oder mehrere Kunden aus um einen E-Mail-Verteiler zu erzeugen.",
                          "", "", "icoInfo");
        return false;
    }
    if (copyToClipboard) copyToClipboard(HLBuildEmailDistributionList(connection, checked));
    HLShowInfoMessage("Die Liste der E-Mailadressen wurde in die Zwischenablage kopiert.\r\n\r\nBitte kopieren Sie "
                      "diese in das Feld BCC Ihres E-Mailclients um eine Serienemail zu verschicken.",
                      "E-Mail-Verteiler erzeugt", "{89868D0D-E97E-442B-8A52-AA6A42AD6032}", "icoInfo");
    return true;
}

std::string HLScriptStringLiteral(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned: with a signed char, bytes from 0x80 up would be negative, miss the
        // 0xE2 test and fall under the control character test.
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 end a line in a script
        if (ch == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // The character takes three bytes: two are skipped here, the third by the loop's own
            // step.
            i += 2;
            continue;
        }
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '<':
        case '>':
        case '&':
        default:
            // Control characters without a short form and the characters <, > and & are written as
            // codes, so text such as a closing script tag cannot end the surrounding script
            // element.
            if (ch < 0x20 || ch == '<' || ch == '>' || ch == '&') {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
                out += buffer;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

// Writes one showAddress call per contact that has an address, ordered by client name. The script
// defines neither showAddress nor a declaration for latlngbounds; the page that runs it has to
// provide the function.
std::string HLClientsMapMarkersScript(THLADConnection& connection, const std::vector<std::string>& checked) {
    THLListSQL sql;
    sql.SQL = "select c.clientname,ct.* from clients c, contacts ct where c.storniert is null and ct.storniert is null "
              "and c.client_nr = ct.client_nr order by c.clientname";
    HLSQLAddCondition(sql, ClientsCondition(checked, "clmap", sql.Params));
    // Resets the bounds first, so the script has this line even when no address follows.
    std::string script = " latlngbounds = new google.maps.LatLngBounds();\r\n";
    if (THLDBQueryPtr q = Open(connection, sql))
        for (q->First(); !q->Eof(); q->Next()) {
            // Reads a field of the current row, with null as empty text, so that address parts
            // without a value add no text of their own.
            const auto text = [&](const char* name) {
                const THLDBField& f = q->FieldByName(name);
                return f.IsNull() ? std::string() : f.AsString();
            };
            // The address as it is: the script string carries every character escaped.
            const std::string address =
                HLBuildAddressText(text("textualaddress"), text("address1"), text("address2"), text("zip"),
                                   text("city"), text("country"), text("state"), ",", false);
            // A contact with an empty address gets no call. The literal brings its own quotes, so
            // none are added here.
            if (!address.empty()) script += "\r\nshowAddress(" + HLScriptStringLiteral(address) + ",false);";
        }
    return script;
}

} // namespace hl
