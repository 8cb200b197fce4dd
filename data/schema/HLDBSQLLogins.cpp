// Creating the SQL logins of the desktop programs and the updater on MySQL/MariaDB, PostgreSQL and MS SQL Server.
#include "data/schema/HLDBSQLLogins.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreServers.h"
#include "data/schema/HLDBCreateDatabaseMSSQL.h"

#include <mutex>

namespace hl {

namespace {

// Guards every read and write of gSettings; both accessors below take it.
std::mutex gSettingsLock;
// Starts with the defaults of the struct, so both passwords are empty until
// HLDBSetSQLLoginSettings replaces them.
THLDBSQLLoginSettings gSettings;

const char* const kCaption = "Zentralen SQL-Benutzer anlegen";

// Names reach the statements quoted; characters that the statement preparation reads as macros or escapes, and
// control characters, are refused before anything runs.
void CheckName(const std::string& what, const std::string& name) {
    // A refused name is thrown, not returned: CreateSQLLogin catches the exception, shows its text
    // and ends with false.
    if (name.empty()) throw Exception(what + " ist leer.");
    // The bytes are compared as unsigned char because a signed one would make the bytes of an
    // umlaut negative: 0xC3 would count as less than 0x20 and every name with "ü" would be
    // refused.
    for (const unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7F || ch == ':' || ch == '{' || ch == '}')
            throw Exception(what + " \"" + name +
                            "\" enthält ein nicht erlaubtes Zeichen (Steuerzeichen, \":\", \"{\" "
                            "oder \"}\").");
}

// Wraps the text in the quote character and doubles each one inside it, so that a quote in a name
// cannot end the name early: a`b with the backtick becomes `a``b`.
std::string Doubled(const std::string& text, char quote) {
    std::string out(1, quote);
    for (const char ch : text) {
        out += ch;
        if (ch == quote) out += quote;
    }
    return out + quote;
}
// A string literal with the apostrophe doubled; the statement preparation passes a backslash on as it is.
std::string Literal(const std::string& text) {
    return Doubled(text, '\'');
}

// A statement that holds the password: no dialog and no error list, so that its text is shown nowhere.
bool ExecSecret(THLADConnection* c, const std::string& sql) {
    return HLDBExecSql(c, sql, false, static_cast<THLDBLogList*>(nullptr));
}

// Creates the account, or accepts one that already exists, and then grants the rights. An existing
// account keeps its password, because only the CREATE USER statements carry the new one.
bool CreateMySQL(THLADConnection* c, THLDialogOwner owner, const std::string& login, const std::string& password,
                 const std::string& database, bool elevated) {
    // MySQL identifies an account by user and host, so the statements below must use the same
    // pair: the login o'hara becomes 'o''hara'@'%'.
    const std::string account = Literal(login) + "@'%'";
    bool created = ExecSecret(c, "CREATE USER " + account + " IDENTIFIED BY " + Literal(password));
    // Second attempt, with the authentication plugin named in the statement. It also runs, and
    // fails again, when the account already exists; the count query below tells that case from a
    // real failure.
    if (!created)
        created =
            ExecSecret(c, "CREATE USER " + account + " IDENTIFIED WITH mysql_native_password BY " + Literal(password));
    THLDBParams p;
    // The login is bound here and therefore goes in without Literal, which would make its quotes
    // part of the compared value.
    p.Add("login", Variant(login));
    const bool exists =
        created ||
        HLDBOpenSqlCheckCount(c, "select count(*) from mysql.user where User = :login and Host = '%'", p, false);
    const std::string grant =
        "GRANT DELETE, EXECUTE, INSERT, SELECT, UPDATE ON " + Doubled(database, '`') + ".* TO " + account;
    // The grant holds no password, so unlike ExecSecret it may show its error. It is skipped here
    // when there is no account.
    bool result = exists && HLDBExecSql(c, grant, true, static_cast<THLDBLogList*>(nullptr));
    // Runs the grant again unless the account is new and the first grant succeeded; the outcome of
    // this run then replaces the earlier one. For an account that was already there, the grant is
    // therefore sent twice and the second run decides.
    if (!created || !result) result = HLDBExecSql(c, grant, true, static_cast<THLDBLogList*>(nullptr));
    // Runs whatever the grant returned, and does not change the result.
    MySQLCheckPasswordExpiry(owner, c);
    // The additional rights are granted only after the basic ones succeeded, and a failure here
    // makes the whole creation fail.
    if (elevated)
        result = result &&
                 HLDBExecSql(c, "GRANT ALTER, CREATE, DROP, INDEX ON " + Doubled(database, '`') + ".* TO " + account,
                             true, static_cast<THLDBLogList*>(nullptr));
    return result;
}

// Unlike on MySQL, a failed CREATE USER ends the creation, so a login that already exists gives
// false and receives no rights.
bool CreatePostgreSQL(THLADConnection* c, const std::string& login, const std::string& password,
                      const std::string& database, bool elevated) {
    if (!ExecSecret(c, "CREATE USER " + Doubled(login, '"') + " WITH PASSWORD " + Literal(password))) return false;
    const std::string grant =
        "GRANT ALL PRIVILEGES ON DATABASE " + Doubled(database, '"') + " TO " + Doubled(login, '"');
    bool result = HLDBExecSql(c, grant, true, static_cast<THLDBLogList*>(nullptr));
    if (elevated) result = result && HLDBExecSql(c, grant, true, static_cast<THLDBLogList*>(nullptr));
    return result;
}

bool CreateMSSQL(THLADConnection* c, const std::string& login, const std::string& password, const std::string& database,
                 bool windowsLogin, bool elevated) {
    // When the change to master fails, no login statement is sent.
    if (!HLDBExecSql(c, "USE master", true, static_cast<THLDBLogList*>(nullptr))) return false;
    // Stays empty when the query cannot be opened or returns no row; the choice between the old
    // and the current statements is then made on an empty text.
    std::string version;
    if (THLDBQueryPtr q = HLDBOpenSql(c, "select @@version as version", true); q && !q->Eof())
        version = q->FieldByName("version").AsString();
    return HLDBRunMSSQLStatements(
        c, HLDBMSSQLLoginStatements(login, password, database, windowsLogin, elevated, HLDBMSSQLIs2000(version)));
}

} // namespace

// Returns a copy made under the lock, so the caller can go on using it while another thread sets
// new values.
THLDBSQLLoginSettings HLDBSQLLoginSettings() {
    std::lock_guard lock(gSettingsLock);
    return gSettings;
}

// Replaces all four values under one lock, so a reader gets either the old set or the new one,
// never a mixture.
void HLDBSetSQLLoginSettings(const THLDBSQLLoginSettings& settings) {
    std::lock_guard lock(gSettingsLock);
    gSettings = settings;
}

// Checks the input, hands over to the function for the database kind and reports the outcome.
// Those functions signal failure by false or by an exception, and both end in the same general
// message.
bool CreateSQLLogin(THLADConnection* connection, THLDialogOwner owner, const std::string& loginName,
                    const std::string& password, const std::string& databaseName, bool windowsLogin, bool showSuccess,
                    bool elevated) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    bool result = false;
    try {
        // The checks come before the switch, so a refused name or password leaves the server
        // untouched.
        CheckName("Der Benutzername", loginName);
        CheckName("Der Datenbankname", databaseName);
        if (password.find('\0') != std::string::npos) throw Exception("Das Passwort enthält ein Nullzeichen.");
        // Without a connection the kind counts as hldbUnknown, which ends in the default branch
        // and gives false.
        switch (c ? c->GetDatabaseType() : hldbUnknown) {
        case hldbMySQL:
            result = CreateMySQL(c, owner, loginName, password, databaseName, elevated);
            break;
        case hldbPostgreSQL:
            result = CreatePostgreSQL(c, loginName, password, databaseName, elevated);
            break;
        case hldbMSSQL:
            // Only this kind uses windowsLogin; the other branches ignore it.
            result = CreateMSSQL(c, loginName, password, databaseName, windowsLogin, elevated);
            break;
        default:
            result = false;
        }
    } catch (const std::exception& e) {
        // Shows the specific reason first; because the result is false, the general message
        // follows as a second dialog.
        HLShowErrorMessageOnForm(owner, e.what(), kCaption);
        result = false;
    }
    if (!result)
        HLShowErrorMessageOnForm(owner, "Es ist ein Fehler bei der Benutzererstellung aufgetreten.", kCaption);
    else if (showSuccess)
        HLShowInfoMessageOnForm(owner,
                                Format("Benutzer \"%s\" wurde für Datenbank \"%s\" angelegt.", loginName, databaseName),
                                kCaption, std::string(), "icoOK");
    return result;
}

bool HLDBOfferSQLLogin(THLADConnection* connection, THLDialogOwner owner, const std::string& loginName,
                       const std::string& configuredPassword, const std::string& databaseName, bool elevated) {
    const std::string caption = elevated ? "Administrativen SQL-Benutzer anlegen" : kCaption;
    // The last part is a std::string because the conditional yields a plain char pointer, and two
    // of those cannot be added.
    const std::string question =
        (elevated
             ? "Wollen Sie einen SQL-Benutzer mit erhöhten Rechten für das Einspielen von Programm-Updates "
               "anlegen? (empfohlen)"
             : "Wollen Sie einen gemeinsamen Benutzer für die zentrale SQL-Server-Anmeldung anlegen? (empfohlen)") +
        std::string("\r\rName: \"") + loginName + "\"";
    if (!HLShowQuestionOnForm(owner, question, caption, std::string(), 0, elevated ? "icoUserInfo" : "icoUserAdd"))
        return true;
    // A copy, because the input dialog writes the typed text into it.
    std::string password = configuredPassword;
    // The dialog opens only when no password is configured. Cancelling it counts as declining, not
    // as a failure.
    if (password.empty() && !HLShowInputDialogOnForm(owner, caption, "Passwort", password, true, 250)) return true;
    // Reached with an empty password only when the dialog was confirmed with nothing typed in.
    if (password.empty()) {
        HLShowInfoMessageOnForm(owner, Format("Ohne Passwort wird der SQL-Benutzer \"%s\" nicht angelegt.", loginName),
                                caption, std::string(), "icoInfo");
        return true;
    }
    // Passes false for windowsLogin, so MS SQL Server gets an SQL login with this password, and
    // false for showSuccess, so only a failure is reported.
    return CreateSQLLogin(connection, owner, loginName, password, databaseName, false, false, elevated);
}

} // namespace hl
