#include "screens/history/HLHistoryExport.h"

#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

std::vector<std::string> HLHistoryExportKeys(const THLTreeNodes& nodes) {
    std::vector<std::string> keys;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == nthHistory && !node->Key.empty()) keys.push_back(node->Key);
    return keys;
}

THLListSQL HLHistoryExportSQL(const std::vector<std::string>& entries, bool clientsModule, THLDBKind kind) {
    THLListSQL sql;
    std::string joined;
    for (const std::string& e : entries) joined += (joined.empty() ? "" : ";") + e;
    const std::string condition = HLSQLGuidListCondition("h.history_nr", joined, "exp", sql.Params);
    if (condition.empty()) return sql;
    sql.SQL = std::string("select h.*,") +
              (clientsModule ? "c.clientid as clientnumber, c.clientname,c.client_nr, " : "") +
              "p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, pp.projectnumber as "
              "mainprojectnumber,p.projectnumber, " +
              SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", false) +
              " as username  from history h, projects p, projects pp,projecttypes pt, clients c, users u  where "
              "h.user_nr = u.user_nr  and pt.projecttype_nr = p.projecttype_nr  and p.parent_project_nr = "
              "pp.project_nr and h.project_nr = p.project_nr and p.client_nr = c.client_nr and p.storniert is null "
              "and h.storniert is null and " +
              condition + " order by h.itemdate";
    return sql;
}

void HLHistoryExportColumns(const THLHistoryExportSettings& settings, THLExportOptions& options) {
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Shown, Exists;
    } columns[] = {
        {"itemdate", "Datum", hlftDate, 10, true, true},
        {"TEXT", "Text", hlftString, 40, true, true},
        {"location", "Ort", hlftString, 10, true, true},
        {"USERNAME", "Mitarbeiter", hlftString, 15, true, !settings.AnonymousUsernames},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, settings.ClientsModule},
        {"CLIENTNAME", "Kunde", hlftString, 20, true, settings.ClientsModule},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, true, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 10, false, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, true, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 10, false, true},
    };
    for (const auto& c : columns)
        if (c.Exists) options.AddColumn(c.Field, c.Caption, c.Shown, false, c.Width, c.Type);
}

bool HLHistoryExportToFile(const THLTreeNodes& nodes, THLADConnection& connection, THLExportmode mode,
                           std::string& fileName, const THLHistoryExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions) {
    if (mode != exCSV && mode != exExcel) {
        HLShowInfoMessage("Es wurden keine Einträge gefunden.", "Historienexport");
        return false;
    }
    const THLListSQL sql =
        HLHistoryExportSQL(HLHistoryExportKeys(nodes), settings.ClientsModule, connection.GetDatabaseType());
    if (sql.SQL.empty()) return false;
    THLDBQueryPtr rows = HLDBOpenSql(&connection, sql.SQL, sql.Params, true);
    if (!rows) return false;
    if (mode == exCSV) return ExportDatasetToCSV(nullptr, *rows, "history", fileName, ",", true, false, false);
    THLExportOptions options;
    options.sqlselect = sql.SQL;
    options.exporttitle = "Tätigkeitshistorie";
    options.exportfilename = "Tätigkeitshistorie";
    options.exportobject = hleoHistory;
    options.exporttype = hletExcel;
    options.showheader = true;
    options.SettingsGUID = settings.TreeGuid;
    HLHistoryExportColumns(settings, options);
    if (showOptions && !showOptions(options)) return false;
    return ExportToExcel(connection, nullptr, "history", options, fileName, false, rows.get());
}

} // namespace hl
