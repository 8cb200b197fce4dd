/*
 * Describes the contact list to the shared list export, which does the actual writing.
 * HLContactsExportToFile passes HLListExportToFile a record holding the last statement, the key
 * field and two functions of this file, one building the statement for a set of contact numbers
 * and one declaring the columns. The two belong together: a column is found by its field name, so
 * a renamed alias in the statement needs the same change in the column table.
 */
#include "screens/clients/HLContactsExport.h"

namespace hl {

// The inner join drops a contact that has no matching clients row. The alias clientnumber is what
// the CLIENTNUMBER column refers to.
THLListSQL HLContactsExportSQL(const std::vector<std::string>& contactNrs) {
    THLListSQL sql;
    sql.SQL = "SELECT ct.*,c.clientid as clientnumber, c.clientname  FROM contacts ct, clients c  WHERE ct.storniert "
              "is null and c.storniert is null    and c.client_nr = ct.client_nr ";
    // The condition on the numbers is added to the existing WHERE, and its values go into the same
    // sql.Params that travel with the text.
    HLSQLAddCondition(sql, HLNumbersCondition(contactNrs, "ct.Contact_Nr", "ctexport", sql.Params));
    return sql;
}

void HLContactsExportColumns(THLExportOptions& options) {
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
    } columns[] = {
        {"CLIENTNAME", "Kunde", hlftString, 20},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10},
        {"CLIENTNAMEADDRESS", "Kundenname für Adresse", hlftString, 20},
        {"NAME", "Nachname", hlftString, 20},
        {"FIRSTNAME", "Vorname", hlftString, 20},
        {"TITLE", "Titel", hlftString, 10},
        {"SALUTATION", "Anrede", hlftInteger, 10},
        {"DESCRIPTION", "Pos./Abteilung", hlftString, 10},
        {"ADDRESS1", "Adresse1", hlftString, 20},
        {"ADDRESS2", "Adresse2", hlftString, 20},
        {"ZIP", "PLZ", hlftString, 10},
        {"CITY", "Ort", hlftString, 20},
        {"STATE", "Bundesland", hlftString, 20},
        {"COUNTRY", "Land", hlftString, 20},
        {"TEXTUALADDRESS", "Anschrift", hlftString, 20},
        {"EMAIL1", "E-Mail1", hlftString, 20},
        {"EMAIL2", "E-Mail2", hlftString, 20},
        {"PHONE1", "Telefon1", hlftString, 20},
        {"PHONE2", "Telefon2", hlftString, 20},
        {"MOBILE", "Mobil", hlftString, 20},
        {"FAX", "Fax", hlftString, 20},
        {"WEBSITE", "Web", hlftString, 20},
        {"COMMENT", "Kommentar", hlftString, 20},
        {"BIRTHDAY", "Geburtstag", hlftDate, 10},
        {"DATE_CREATED", "Erfasst", hlftDate, 10},
        {"send_gift_christmas", "Weihnachtsgeschenk", hlftBoolean, 10},
        {"send_card_christmas", "Weihnachtskarte", hlftBoolean, 10},
        {"send_card_birthday", "Geburtstagskarte", hlftBoolean, 10},
    };
    for (const auto& c : columns) options.AddColumn(c.Field, c.Caption, true, false, c.Width, c.Type);
    // Yields USERDEFINED1 to USERDEFINED10; unlike the fixed columns these pass false as the third
    // argument, so they start out not shown.
    for (int i = 1; i <= 10; ++i)
        options.AddColumn("USERDEFINED" + std::to_string(i), "Benutzerdefiniert" + std::to_string(i), false, false, 20,
                          hlftString);
}

bool HLContactsExportToFile(THLADConnection& connection, const THLListSQL& lastRead, THLExportmode mode,
                            std::string& fileName, bool exportGuids, const THLContactsExportContext& context) {
    // The file name is passed on by reference, so the caller sees a name changed by the export.
    return HLListExportToFile(connection,
                              {.LastRead = lastRead,
                               .KeyField = "contact_nr",
                               .ExportSQL = HLContactsExportSQL,
                               .Columns = HLContactsExportColumns,
                               .Table = "contacts",
                               .Title = "Kontakte",
                               .Object = hleoContacts},
                              mode, fileName, exportGuids, context);
}

} // namespace hl
