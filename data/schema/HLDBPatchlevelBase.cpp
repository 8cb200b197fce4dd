// The level of the base schema: a new, empty database gets every table of level 82, the default rows, the
// placeholder rows of the empty identifier and the rights catalogue in the frame of level 82.
#include "core/HLFuncsLog.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBDefaultData.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBRights.h"
#include "data/schema/HLDBSchemaBase.h"

namespace hl {

namespace {

constexpr int kBaseSchemaSteps = 35;

// The placeholder rows of the empty identifier, each inactive and already deleted; failures are ignored.
void WritePlaceholderRows(THLADConnection* c) {
    const std::string empty(HLEmptyGuid);
    THLDBParams p;
    p.Add("nr", Variant(empty));
    const char* const statements[] = {
        "INSERT INTO users (user_nr,active,storniert,lastchange) VALUES(:nr,0,:now,:utcnow) ",
        "INSERT INTO clients (client_nr,active,storniert,lastchange) VALUES(:nr,0,:now,:utcnow) ",
        "INSERT INTO projects (project_nr,parent_project_nr,storniert,lastchange,projectname,projecttype_nr,client_nr) "
        "VALUES(:nr,:nr,:now,:utcnow,'',:nr,:nr) ",
        "INSERT INTO todo (todo_nr,project_nr,storniert,lastchange) VALUES(:nr,:nr,:now,:utcnow) ",
    };
    for (const char* sql : statements) HLDBPatchExecSql(c, sql, false, nullptr, p);
}

} // namespace

bool HLDBCreateBaseSchema(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    THLDBPatchLevelFrame frame;
    frame.Level = HLDBBaseSchemaPatchlevel;
    frame.Steps = kBaseSchemaSteps;
    frame.CheckNeeded = false;
    return HLDBRunPatchLevel(c, progress, errors, frame, [&](THLDBPatchLevelResult& result) {
        const THLDBKind kind = c->GetDatabaseType();
        const THLDBColumnTypes& types = HLDBColumnTypesForKind(kind);
        // the tables; each table's indexes and foreign keys only while every table so far succeeded
        // A table already there is one an earlier run made before it was cut off (where the kind commits a new
        // table at once): it is kept, and each of its indexes and keys is made where it is missing (where the
        // catalogue can be looked up; on the other kinds the statement runs again, its failure not listed).
        for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
            const std::string name(table.Name);
            const bool there = HLDBTableComplete(c, table);
            if (there) HLLog("HLDBCreateBaseSchema: table " + name + " is there already.");
            result.Count(there ||
                         HLDBPatchExecSql(c, HLDBCreateTableSQL(table, kind, types), table.ShowErrors, &errors));
            if (result.Ok()) {
                THLDBLogList* listed = there ? nullptr : &errors;
                const std::vector<std::string> indexes = HLDBCreateIndexesSQL(table);
                for (std::size_t i = 0; i < indexes.size(); ++i)
                    if (!there || !PatchDBIndexExists(c, HLDBIndexName(table.Name, table.Indexes[i])))
                        HLDBPatchExecSql(c, indexes[i], false, listed);
                const std::vector<std::string> keys = HLDBAddForeignKeysSQL(table, kind);
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    const THLDBForeignKeyDef& key = table.ForeignKeys[i];
                    if (!there ||
                        !PatchDBForeignKeyExists(c, name, std::string(key.Column), std::string(key.ReferencedTable)))
                        HLDBPatchExecSql(c, keys[i], false, listed);
                }
            }
            PatchlevelProgressStep();
        }
        // Firebird writes rows only into tables whose creation is committed
        if (result.Ok()) PatchlevelProgressCommitSchemaChanges(c);
        PatchlevelProgressSetText("Lege Datensätze an", HLPatchColorNavy);
        // the default rows, each group one step; their results do not count
        HLDBDefaultUsergroups(c);
        PatchlevelProgressStep();
        HLDBDefaultProjecttypes(c);
        PatchlevelProgressStep();
        WritePlaceholderRows(c);
        PatchlevelProgressStep();
        HLDBDefaultTodocategories(c);
        PatchlevelProgressStep();
        HLDBDefaultItemunits(c);
        PatchlevelProgressStep();
        HLDBDefaultItemcategories(c);
        PatchlevelProgressStep();
        HLDBDefaultCatalogitems(c);
        PatchlevelProgressStep();
        HLDBDefaultDocumentfolders(c);
        PatchlevelProgressStep();
        HLDBDefaultReportgroups(c);
        PatchlevelProgressStep();
        // the rights catalogue; its result does not count
        HLUpdateUserrights(c);
        // the level is recorded only with every table of it
        for (const THLDBTableDef& table : HLDBBaseSchemaTables())
            if (!HLDBTableComplete(c, table)) {
                errors.push_back("FEHLER: Tabelle " + std::string(table.Name) + " fehlt oder ist unvollständig.");
                result.Set(false);
            }
    });
}

} // namespace hl
