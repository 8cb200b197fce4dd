#pragma once
// "horasyncctl set-database": the database connection of the settings file written from the command line as the
// database connection dialog of horasync writes it, for servers without a desktop, and the test of a connection
// (does it open, at which schema level is the database).
#include "data/HLFuncsDBKind.h"
#include "servicectl/HLServiceActions.h"

#include <string>
#include <vector>

namespace hl {

// What the words after "set-database" ask for.
struct THLServiceDatabaseOptions {
    THLDBKind Kind = hldbUnknown; // hldbUnknown: no connection given (only --test of the stored one)
    std::string Server = "localhost";
    int Port = 0; // 0: the kind's standard port
    std::string Database, User;
    std::string SSLMode, SSLRootCert; // PostgreSQL only; the root certificate as an absolute path
    bool Test = false;
};

// Parses "<postgresql|mariadb> --database NAME --user NAME [--server HOST] [--port N] [--ssl-mode MODE]
// [--ssl-root-cert FILE] [--test]" or "--test" alone ("--name value" or "--name=value"); false with the reason in
// error.
bool HLParseSetDatabaseArgs(const std::vector<std::string>& words, THLServiceDatabaseOptions& options,
                            std::string& error);
// The usage lines of the command.
std::string HLSetDatabaseUsage();

// The parameter text the connection dialog builds from these fields and the password.
std::string HLServiceDatabaseParams(const THLServiceDatabaseOptions& options, const std::string& password);

// Writes the parameter text as the default configuration of the settings file (the password scrambled, as the
// connection dialog writes it; the configuration's title and description kept), checked and replaced as
// HLSetLoginPassword does. A settings file that does not exist yet is made with the first start's server settings
// beside the connection (the service's first start, which would make an SQLite database, is then skipped); run as
// root, it belongs to the service account when that exists, else to the running user. Raises hl::Exception, writing
// nothing, when the file is refused or cannot be written.
void HLSetDatabaseConnection(const std::string& iniFile, const std::string& params,
                             const std::vector<unsigned>& allowedOwners = HLLoginPasswordFileOwners());

// The parameter text of the settings file's active connection as the service reads it, from a copy of the file
// checked as HLSetDatabaseConnection checks it. Raises hl::Exception when the file is refused or names none.
std::string HLStoredDatabaseConnection(const std::string& iniFile,
                                       const std::vector<unsigned>& allowedOwners = HLLoginPasswordFileOwners());

// The outcome of trying a connection.
struct THLDatabaseTest {
    bool Connected = false;
    int Patchlevel = 0; // 0: no schema yet
    std::string Reason; // why it could not connect (or read the level)
};
// Opens a connection of its own with the parameter text and reads the stored schema level.
THLDatabaseTest HLTestDatabaseConnection(const std::string& params);
// The report of a test for the terminal: the level and what the server does with it, or the reason.
std::string HLDatabaseTestText(const THLDatabaseTest& test);

} // namespace hl
