/*
 * Exports the users shown in the list, reading their data again from the database instead of
 * taking it from the tree. The tree supplies the user numbers, these become the condition of one
 * select, and the mode decides who consumes that select: the XML writer gets the statement and its
 * parameters, the CSV and workbook writers get the opened rows. An empty statement is the signal
 * between the steps that there is nothing to export.
 */
#include "screens/users/HLUsersExport.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/qdXMLTables.h"
#include "screens/users/HLUsersRows.h"

#include <set>

namespace hl {

// A user can stand under several group nodes, so the set filters repeats while the vector keeps
// the order: rows A, B, A give A, B. Nodes without a user record and group nodes are skipped.
std::vector<std::string> HLUsersExportKeys(const THLTreeNodes& nodes) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const THLTreeNode* n : nodes.All())
        if (const TUserRec* r = HLUserRecOf(n);
            r && r->nodetype == ntuUser && !r->user_nr.empty() && seen.insert(r->user_nr).second)
            keys.push_back(r->user_nr);
    return keys;
}

THLListSQL HLUsersExportSQL(const std::vector<std::string>& users) {
    THLListSQL sql;
    if (users.empty()) return sql;
    std::string joined;
    for (const std::string& u : users) joined += (joined.empty() ? "" : ";") + u;
    // The helper takes the numbers as one semicolon-separated string and puts their values into
    // sql.Params, so statement and parameters have to travel together.
    const std::string condition = HLSQLGuidListCondition("u.user_nr", joined, "exu", sql.Params);
    if (condition.empty()) return sql;
    // A user deleted since the list was read drops out here through storniert. The statement has
    // no order by, so the tree order of the numbers does not fix the order of the exported rows.
    sql.SQL = "select u.persnr,u.firstname,u.lastname,u.shortcut, u.nickname,u.title, u.email,u.date_created,u.admin,"
              "u.active,u.costcenter,u.securitylevel, wg.groupname  from users u, workgroups wg where u.storniert is "
              "null and u.mainworkgroup_nr = wg.workgroup_nr and " +
              condition;
    return sql;
}

void HLUsersExportColumns(THLExportOptions& options) {
    // Each Field is a column of the select in HLUsersExportSQL; a change to the select list has to
    // be repeated here.
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
    } columns[] = {
        {"date_created", "Erstellungsdatum", hlftDate, 10},
        {"persnr", "Pers.Nr.", hlftInteger, 6},
        {"firstname", "Vorname", hlftString, 10},
        {"lastname", "Nachname", hlftString, 20},
        {"shortcut", "Benutzername", hlftString, 14},
        {"nickname", "Kurzname", hlftString, 10},
        {"title", "Titel", hlftString, 10},
        {"email", "E-Mail", hlftString, 15},
        {"admin", "Admin", hlftBoolean, 6},
        {"active", "Aktiv", hlftBoolean, 4},
        {"securitylevel", "Sicherh.", hlftInteger, 6},
        {"costcenter", "Kostenstelle", hlftString, 12},
        {"groupname", "Hauptarbeitsgruppe", hlftString, 20},
    };
    for (const auto& c : columns) options.AddColumn(c.Field, c.Caption, true, false, c.Width, c.Type);
}

bool HLUsersExportToFile(const THLTreeNodes& nodes, THLADConnection& connection, THLExportmode mode,
                         std::string& fileName, const std::function<bool(THLExportOptions&)>& showOptions,
                         const std::string& treeGuid) {
    if (mode == exClipboard) return false;
    const THLListSQL sql = HLUsersExportSQL(HLUsersExportKeys(nodes));
    if (sql.SQL.empty()) return false;
    if (mode == exXML)
        return ExportTableToXML(connection, nullptr, "users", sql.SQL, false, false, true, "", {}, false, fileName,
                                TXMLFileEncoding::Utf8, &sql.Params);
    // Opened before the options are asked for, so a failing query ends the export without showing
    // that dialog.
    THLDBQueryPtr rows = HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows) return false;
    if (mode == exCSV) return ExportDatasetToCSV(nullptr, *rows, "users", fileName, ",", true, false, false);
    THLExportOptions options;
    options.sqlselect = sql.SQL;
    options.exporttitle = "Mitarbeiter";
    options.exportfilename = "Mitarbeiter";
    options.exportobject = hleoUsers;
    options.exporttype = hletExcel;
    options.showheader = true;
    options.SettingsGUID = treeGuid;
    HLUsersExportColumns(options);
    // Asked after the defaults and columns are set, since the dialog receives the options by
    // reference and its changes go into the workbook.
    if (showOptions && !showOptions(options)) return false;
    return ExportToExcel(connection, nullptr, "users", options, fileName, false, rows.get());
}

} // namespace hl
