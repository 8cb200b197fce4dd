#pragma once
// Table export and import as XML data files: the rows of one table (or of an SQL result under a table name) as
// one table element of "records" elements, and such files read back into the database, inserting new rows and
// updating existing ones by their identifier. Every database access goes through the connection passed in;
// table names are taken from the database's own table list and column names from the table's own fields, never
// from the file into SQL text; every value is bound.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "exchange/qdXML.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLADQuery;

// Row callback of the export: false leaves that row's "records" element empty.
using TXMLExportRowCallback =
    std::function<bool(const std::string& tableName, THLADQuery& query, std::vector<std::string>& lines)>;
// Record callback of the import: false skips the record.
using TXMLImportRecordCallback = std::function<bool(const std::string& tableName, std::vector<std::string>& values,
                                                    std::vector<std::string>& names)>;

// True for a table of the program's own schema (any level; case ignored).
bool XMLIsProgramTable(const std::string& table);

// What the importing user may write. The tables of users and rights are written only by an administrator;
// CanChangeTable (every table by default) decides for every other table (lower-case name).
struct THLXMLImportRights {
    bool Administrator = false;
    std::function<bool(const std::string& table)> CanChangeTable = [](const std::string&) { return true; };
    // Which tables an import may write at all: the tables of the program's own schema (XMLIsProgramTable).
    std::function<bool(const std::string& table)> OwnTable = [](const std::string& table) {
        return XMLIsProgramTable(table);
    };
};
// The tables of users, user groups and rights.
bool XMLIsUserOrRightsTable(const std::string& table);

// Appends the table element's text (one line) to the lines. A table name with a leading "_" loses it and
// includes cancelled rows. Without SQL all rows of the table (a table of the database; "storniert is null"
// unless cancelled rows are included and the table has that column). An error is shown with "Durchlauf: " and
// the counter and gives false. The SQL's values are bound from params (when given).
bool TableToXML(THLADConnection& connection, const std::string& tableName, std::vector<std::string>& lines,
                const std::string& sql, bool base64, bool includeCancelled,
                const TXMLExportRowCallback& rowCallback = {}, const THLDBParams* params = nullptr);

// The whole export of a table into a file (".zip" with zip, else ".xml"), the SQL's values bound from params (when
// given). True when the file was written.
bool ExportTableToXML(THLADConnection& connection, THLDialogOwner owner, const std::string& tableName,
                      const std::string& sql, bool base64, bool zip, bool askForFile, const std::string& initialDir,
                      const TXMLExportRowCallback& rowCallback, bool askNewIds, std::string& fileName,
                      TXMLFileEncoding encoding = TXMLFileEncoding::Utf8, const THLDBParams* params = nullptr);

// One record: 1 written, 0 skipped (the stored row is as new or newer), -1 error (errorText says why).
int ImportXMLRecord(THLADConnection& connection, const std::string& tableName, const std::vector<std::string>& values,
                    const std::vector<std::string>& names, bool base64, bool compareLastchange,
                    const THLXMLImportRights& rights, std::string& errorText);

// Reads a file (an open dialog when it does not exist) and imports its records. True unless the import was
// cancelled or could not start; lastFolder becomes the file's folder.
bool ImportXMLData(THLADConnection& connection, std::string fileName, std::string& lastFolder,
                   const TXMLImportRecordCallback& recordCallback, bool base64Default, bool compareLastchange,
                   const std::string& expectedKindName, const std::string& expectedRootName,
                   const THLXMLImportRights& rights);
bool ImportXMLFile(THLADConnection& connection, const std::string& fileName,
                   const TXMLImportRecordCallback& recordCallback, bool compareLastchange, bool base64Default,
                   const THLXMLImportRights& rights);

} // namespace hl
