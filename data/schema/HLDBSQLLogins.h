#pragma once
// SQL logins for the desktop programs and the updater: CreateSQLLogin creates one login with its rights on
// MySQL/MariaDB, PostgreSQL or MS SQL Server. The login name, the password and the database name are outside input:
// names are written as quoted identifiers (or, for MySQL/MariaDB accounts, as literals) quoted by the server itself
// from bound values, the password likewise; no log line, error list or dialog shows a statement that holds the
// password. Main thread, behind the database connection dialog.
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;

// The two logins and their settings. A password is never built in: an empty one is asked when the login is made.
struct THLDBSQLLoginSettings {
    std::string CentralUser = "hluser";
    std::string CentralPassword;
    std::string UpdateUser = "hlupdate";
    std::string UpdatePassword;
};
// The settings in use (the defaults until the connection dialog's settings set them).
THLDBSQLLoginSettings HLDBSQLLoginSettings();
void HLDBSetSQLLoginSettings(const THLDBSQLLoginSettings& settings);

// Creates the login on the connection (connected to the server with administrative rights): MySQL/MariaDB a user
// for every host with DELETE, EXECUTE, INSERT, SELECT, UPDATE on every table of the database (elevated: also ALTER,
// CREATE, DROP, INDEX); PostgreSQL a user with ALL PRIVILEGES on the database (elevated: granted once more). Other
// kinds: false. MS SQL Server: a login (an SQL login with the password, or with windowsLogin a Windows account)
// with the database as its default, its database user in db_owner, db_datareader and db_datawriter with the grants
// of reading and writing (elevated: db_ddladmin, ALTER and ALL); on SQL Server 2000 through the old procedures. A false
// result shows "Es ist ein Fehler bei der Benutzererstellung aufgetreten."; with showSuccess a true result shows the
// login and the database.
bool CreateSQLLogin(THLADConnection* connection, THLDialogOwner owner, const std::string& loginName,
                    const std::string& password, const std::string& databaseName, bool windowsLogin, bool showSuccess,
                    bool elevated);

// Offers one of the two logins of a new database: the question ("Zentralen SQL-Benutzer anlegen" or, elevated,
// "Administrativen SQL-Benutzer anlegen") names the login but never shows a password; on Yes the configured
// password, or when none is configured the one typed into the masked "Passwort" field, and CreateSQLLogin (no
// success message). False only when a creation ran and failed; declined, cancelled or without password: true.
bool HLDBOfferSQLLogin(THLADConnection* connection, THLDialogOwner owner, const std::string& loginName,
                       const std::string& configuredPassword, const std::string& databaseName, bool elevated);

} // namespace hl
