#pragma once
// Creating a new SQLite or Firebird database and raising it to the program's patch level with the patch-level
// engine. (An MS Access database file cannot be created on Linux, and the MariaDB server installer is a Windows
// download; neither is offered here.) The statements of new databases on the MySQL/MariaDB and PostgreSQL servers. Main
// thread, behind the database connection dialog.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBKind.h"

#include <string>

namespace hl {

// The folder of the file is created first when it does not exist; the file is created when the connection opens
// (open mode "CreateUTF16"), then HLDBApplyPatchLevels runs (asking allowed, not silent, errors not ignored). True
// when the database was created and raised to the engine's level. A failure shows its text on the owner form.
bool CreateSQLiteDatabase(THLDialogOwner owner, const std::string& fileName, const std::string& user,
                          const std::string& password);

// The database file on the server (open mode "OpenOrCreate": a file that exists is opened, else it is created
// with the character set UTF8), then as above.
bool CreateFirebirdDatabase(THLDialogOwner owner, const std::string& server, const std::string& databaseFile,
                            const std::string& user, const std::string& password, bool sqlLogin, int port = 3050);

// Creates the Firebird database file when it does not exist yet: the file, the user name and the password travel in
// the database parameter block of the client library, never in SQL text. True when the database exists afterwards;
// a failure raises hl::Exception with the server's text.
// --- databases on a MySQL/MariaDB or PostgreSQL server ------------------------------------------------------------
// The statements of a new database and of dropping one; the name is a quoted identifier with its quote character
// doubled (the database-name check refuses quotes, slashes, dots and blanks before). Empty for other kinds.
std::string HLDBCreateServerDatabaseSQL(THLDBKind kind, const std::string& databaseName);
std::string HLDBDropServerDatabaseSQL(THLDBKind kind, const std::string& databaseName);
// The address of the page on the maker's help site that explains the rights to create databases.
inline constexpr const char* HLDBGiveDBRightsHelpPage = "https://www.horalog.de/hilfe/hladmin_giveDBRights.htm";

bool HLDBFirebirdCreateDatabaseFile(const std::string& server, int port, const std::string& databaseFile,
                                    const std::string& user, const std::string& password);

} // namespace hl
