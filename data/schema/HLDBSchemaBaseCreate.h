#pragma once
// Creating the tables of the base schema on a connected database: every create statement in the order of
// creation, each table's indexes and foreign keys right after it while every table so far succeeded.
// Main thread, on the connection the schema run uses.
#include "data/schema/HLDBSchemaBase.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// Runs the create statements of the 46 tables for the connection's kind (HLDBExecSql, failures into the error
// list; the database-error dialog only for the tables marked ShowErrors). The result is the success of the
// first table and of every later one; a failed table does not stop the run, but from then on no index or
// foreign key is made (the statements of PatchDBCreateIndex and PatchDBAddForeignKey, without a message; their
// success does not count). afterTable, when given, is called after each table with its statements done (for the
// progress steps). None: the global connection. The column types are those of the connection's kind.
bool HLDBCreateBaseSchemaTables(THLADConnection* connection, std::vector<std::string>* errors,
                                const std::function<void(const THLDBTableDef&)>& afterTable = {});

} // namespace hl
