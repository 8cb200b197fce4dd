/*
 * Exports the projects shown in the tree to XML, CSV or Excel. The project numbers are collected
 * from the nodes, turned into one select with bound parameters, and the result goes to the
 * exporter for the chosen mode. An empty SQL text is the sign for nothing to export and ends the
 * run. The contacts flag must be the same for the select and for the Excel columns, so it is
 * determined once and passed to both.
 */
#include "screens/projects/HLProjectsExport.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/qdXMLTables.h"
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <set>

namespace hl {

// Takes the numbers in the order of the nodes and leaves out client and user rows. A project that
// appears in several places is exported once: rows A, B, A give A, B.
std::vector<std::string> HLProjectsExportKeys(const THLTreeNodes& nodes) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const THLTreeNode* n : nodes.All()) {
        const TProjectRec* r = HLProjectRecOf(n);
        // The insert stands last, so a number enters seen only after the other tests have passed;
        // second is false when the number was already there.
        if (r && (r->Nodetype == ntProject || r->Nodetype == ntSubProject || r->Nodetype == ntMainProject) &&
            !r->project_nr.empty() && seen.insert(r->project_nr).second)
            keys.push_back(r->project_nr);
    }
    return keys;
}

// Builds the select and its parameters together; both must be handed on, since the condition
// refers to the values in Params. With no projects, or no usable condition, SQL stays empty.
THLListSQL HLProjectsExportSQL(const TqdHLTreeProjectsBase& list, const std::vector<std::string>& projects,
                               bool contacts) {
    THLListSQL sql;
    if (projects.empty()) return sql;
    std::string joined;
    // HLSQLGuidListCondition takes the list as one string, so the numbers are joined by
    // semicolons, "A;B;C", with none at the front.
    for (const std::string& p : projects) joined += (joined.empty() ? "" : ";") + p;
    const std::string condition = HLSQLGuidListCondition("p.project_nr", joined, "exp", sql.Params);
    // Without this return the where clause would end in a bare "and" and the statement would be
    // invalid.
    if (condition.empty()) return sql;
    const bool clients = list.ModuleActive("Clients");
    const THLDBKind kind = list.Env.Kind;
    std::string columns =
        "p.USERDEFINED1, p.USERDEFINED2,p.USERDEFINED3,p.USERDEFINED4,p.USERDEFINED5,p.USERDEFINED6,p.USERDEFINED7,"
        "p.USERDEFINED8,p.USERDEFINED9,p.USERDEFINED10, ";
    if (clients) columns += "c.clientname as CLIENTNAME, c.clientid as CLIENTNUMBER, c.client_nr,";
    columns += "pp.projectname as MAINPROJECTNAME, p.projectname as PROJECTNAME, p.Project_nr, p.Parent_Project_nr, "
               "pp.projectnumber as MAINPROJECTNUMBER, p.PROJECTNUMBER, p.lastchange, p.roundmode ,p.STATE ,"
               "pt.TYPENAME ,p.STARTDATE ,p.ENDDATE ,p.DATESTARTED ,p.DATEFINISHED ,p.PRIORITY ,p.PROGRESS ,"
               "p.MINUTESESTIMATED ,p.MINUTESNEEDED ,p.flatrateprice,p.SECURITYLEVEL,p.ESCALATIONSTATE,"
               "p.escalationstate_comment,p.COMMENT as DESCRIPTION";
    columns += ", " +
               SQLUserNameExpressionForKind(kind, "u1.firstname", "u1.lastname", "u1.title", "u1.nickname", false) +
               " as INCHARGE ";
    // These columns use the aliases ct and ctc, which exist only if the from and where parts below
    // add them under the same flag. All three places must change together.
    if (contacts)
        columns += ", " + SQLConcat({"ct.firstname", "' '", "ct.name"}, kind) +
                   " as CONTACTNAME, ct.firstname as firstname_contact, ct.name as lastname_contact,ct.title as "
                   "title_contact, ct.salutation as salutation_contact , " +
                   SQLConcat({"ctc.firstname", "' '", "ctc.name"}, kind) +
                   " as CLIENT_CONTACTNAME, c.maincontact_nr as client_maincontact_nr,ctc.firstname as "
                   "client_firstname_contact, ctc.name as client_lastname_contact,ctc.title as client_title_contact, "
                   "ctc.salutation as client_salutation_contact ";
    // Project and main project have the same price columns, so the aliases ending in P and MP keep
    // the two apart in the result.
    columns += ", p.PricePerBillingUnit as PricePerBillingUnitP, p.BillingUnit as BillingUnitP , "
               "pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP , p.accountmode, "
               "p.GetPriceFrom as GetPriceFromP, pp.GetPriceFrom as GetPriceFromMP";
    // The tables are joined as inner joins: a project appears only if its user, type, parent and
    // client are all found, and with contacts also both contact rows. A top project must therefore
    // have its own number as parent to find its pp row.
    sql.SQL = "select " + columns + " from users u1, projects p, projects pp, clients c, projecttypes pt " +
              (contacts ? ", contacts ct , contacts ctc " : "") +
              " where p.storniert is null and u1.user_nr = p.user_nr and pt.projecttype_nr = p.projecttype_nr " +
              (contacts ? " and p.maincontact_nr = ct.contact_nr and c.maincontact_nr = ctc.contact_nr " : "") +
              " and p.parent_project_nr = pp.project_nr and p.client_nr = c.client_nr and " + condition +
              " order by clientname, pp.projectname, p.projectname";
    return sql;
}

// Describes the columns for the Excel export in the order in which they are added. Module and
// rights decide some of them, so the table is built on each call.
void HLProjectsExportColumns(const TqdHLTreeProjectsBase& list, bool contacts, THLExportOptions& options) {
    const bool clients = list.ModuleActive("Clients");
    const bool prices = list.HasRight(hlrights::PricesVisible);
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Shown;
    } columns[] = {
        {"CLIENTNAME", "Kunde", hlftString, 20, false, clients},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, clients},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 10, false, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 10, false, true},
        {"STARTDATE", "Start", hlftDate, 8, false, true},
        {"ENDDATE", "Ende", hlftDate, 8, false, true},
        {"MINUTESNEEDED", "Zeit benötigt", hlftHoursDecimal, 7, true, true},
        {"MINUTESESTIMATED", "Geschätzt", hlftHoursDecimal, 7, true, list.HasRight(hlrights::ViewEstimates)},
        {"PRIORITY", "Priorität", hlftInteger, 5, false, true},
        {"PROGRESS", "Fortschritt", hlftPercentage, 5, false, true},
        {"STATE", "Status", hlftInteger, 5, false, true},
        {"DESCRIPTION", "Beschreibung", hlftString, 20, false, true},
        {"TYPENAME", "Projekttyp", hlftString, 20, false, true},
        {"ESCALATIONSTATE", "Eskalation", hlftInteger, 5, false, true},
        {"ESCALATIONSTATE_COMMENT", "Eskalationsnotiz", hlftString, 20, false, true},
        {"SECURITYLEVEL", "Sicherh.", hlftInteger, 5, false, true},
        {"INCHARGE", "Verantwortlicher", hlftString, 20, false, true},
        {"CONTACTNAME", "Ansprechpartner", hlftString, 20, false, contacts},
        {"FLATRATEPRICE", "Pauschale", hlftCurrency, 8, true, prices},
        {"ACCOUNTMODE", "Abr.modus", hlftInteger, 5, false, true},
        {"PRICEPERBILLINGUNIT", "Abrechnungssatz", hlftCurrency, 5, false, prices},
        {"BILLINGUNIT", "Einheit", hlftInteger, 5, false, true},
        {"PRICE", "Preis", hlftCurrency, 10, true, prices},
    };
    // A column that is not shown is left out of the options altogether, so the callback that may
    // edit the options does not get to see it.
    for (const auto& c : columns)
        if (c.Shown) options.AddColumn(c.Field, c.Caption, true, c.Sum, c.Width, c.Type);
    // Ten further columns, USERDEFINED1 to USERDEFINED10, added with false as third argument where
    // the other columns pass true.
    for (int i = 1; i <= 10; ++i)
        options.AddColumn("USERDEFINED" + std::to_string(i), "Benutzerdefiniert" + std::to_string(i), false, false, 20,
                          hlftString);
    options.AddColumn("DATESTARTED", "Tatsächlicher Start", true, false, 8, hlftDate);
    options.AddColumn("DATEFINISHED", "Tatsächliches Ende", true, false, 8, hlftDate);
    options.AddColumn("LASTCHANGE", "Letzte Änderung", true, false, 8, hlftDatetime);
    options.AddColumn("PROJECT_NR", "project_nr", true, false, 38, hlftString);
}

// Returns false for the clipboard mode, for an empty tree, if the query gives no rows object or if
// the options are declined; otherwise the result is that of the exporter. A mode other than
// clipboard, XML or CSV ends up in the Excel branch.
bool HLProjectsExportToFile(const TqdHLTreeProjectsBase& list, const THLTreeNodes& nodes, THLADConnection& connection,
                            THLExportmode mode, std::string& fileName, bool exportGuids,
                            const std::function<bool(THLExportOptions&)>& showOptions, const std::string& treeGuid) {
    if (mode == exClipboard) return false;
    // Contacts need both the visible column and the right to view them; a visible column alone
    // does not bring them into the select.
    const bool contacts = list.ColumnVisible[vtcContactname] && list.HasRight(hlrights::ViewContacts);
    const THLListSQL sql = HLProjectsExportSQL(list, HLProjectsExportKeys(nodes), contacts);
    if (sql.SQL.empty()) return false;
    // Branches off before the query is opened, because this exporter takes the SQL text and the
    // parameters itself. The parameters must go with it, or the project condition would have no
    // values.
    if (mode == exXML)
        return ExportTableToXML(connection, nullptr, "projects", sql.SQL, false, false, true, "", {}, false, fileName,
                                TXMLFileEncoding::Utf8, &sql.Params);
    THLDBQueryPtr rows = HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows) return false;
    // CSV writes the dataset as selected, separated by semicolons. The options and their callback
    // play no part here, and exportGuids is used in this branch alone.
    if (mode == exCSV) return ExportDatasetToCSV(nullptr, *rows, "projects", fileName, ";", true, exportGuids, false);
    THLExportOptions options;
    options.sqlselect = sql.SQL;
    options.exporttitle = "Projekte";
    options.exportfilename = "Projekte";
    options.exportobject = hleoProjects;
    options.exporttype = hletExcel;
    options.showheader = true;
    options.SettingsGUID = treeGuid;
    HLProjectsExportColumns(list, contacts, options);
    // Runs after the columns have been added, so the callback receives the complete options and
    // may change them. Returning false cancels the export before ExportToExcel is called; without
    // a callback the options are used as built.
    if (showOptions && !showOptions(options)) return false;
    // The open dataset is lent as a plain pointer; rows keeps ownership and holds it until the
    // call has returned.
    return ExportToExcel(connection, nullptr, "projects", options, fileName, false, rows.get());
}

} // namespace hl
