#pragma once
// A new MS SQL Server database for the program and the logins of MS SQL Server, behind the database connection
// dialog. The database name, the folder of its files, the login name and the password are outside input: every
// statement declares them as variables from bound values, and the server itself puts the statement together
// (QUOTENAME for identifiers, doubled apostrophes for literals) and runs it. Main thread.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// One statement of a creation: its text, its bound values and how its failure counts.
struct THLDBMSSQLStatement {
    std::string SQL;
    THLDBParams Params;
    bool MustSucceed = true; // a failure ends the creation
    bool ShowError = true;   // a failure is shown as a database error (never for a statement with the password)
};

// The statements of the new database: the database with its data file "<name>_Data" in
// "<folder>\<name>_Data.MDF" (5120 KB, growth 10 %) and its log file "<name>_Log" in "<folder>\<name>_Log.LDF"
// (1024 KB, growth 10 %), collation Latin1_General_CI_AS; recovery model SIMPLE; AUTO_SHRINK on; the table
// dbo.system with the one column Patchlevel and one row of level 0.
std::vector<THLDBMSSQLStatement> HLDBMSSQLCreateDatabaseStatements(const std::string& database,
                                                                   const std::string& folder);
// "DROP DATABASE" of the name.
THLDBMSSQLStatement HLDBMSSQLDropDatabaseStatement(const std::string& database);
// The statements of a login with its database user, roles and grants (after "USE master" and the version query):
// on SQL Server 2000 through the old system procedures.
std::vector<THLDBMSSQLStatement> HLDBMSSQLLoginStatements(const std::string& login, const std::string& password,
                                                          const std::string& database, bool windowsLogin, bool elevated,
                                                          bool sqlServer2000);
// True when the version text ("select @@version") with its blanks removed names SQL Server 2000.
bool HLDBMSSQLIs2000(const std::string& versionText);

// Runs the statements in order on the connection; false at the first failing statement that must succeed.
bool HLDBRunMSSQLStatements(THLADConnection* connection, const std::vector<THLDBMSSQLStatement>& statements);

// Creates the database with the server parameter text of the dialog (its database replaced by "master"), connects
// to it, brings it to the program's level and offers the central and the update login. True when the database
// reached the level; a failure is shown on the owner.
bool HLDBCreateDatabaseMSSQL(THLDialogOwner owner, const std::string& database, const std::string& folder,
                             const std::string& serverParams);

} // namespace hl
