// A new MS SQL Server database and the logins of MS SQL Server.
#include "data/schema/HLDBCreateDatabaseMSSQL.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSQLLogins.h"

#include <memory>

namespace hl {

namespace {

// The variables of a batch and the bound values they are declared from.
struct TVariable {
    const char* Name;  // "@n"
    const char* Param; // "dbname"
    const char* Type;  // "nvarchar(128)"
};
const TVariable kDatabase{"@d", "dbname", "nvarchar(128)"};
const TVariable kFolder{"@f", "dbfolder", "nvarchar(2000)"};
const TVariable kLogin{"@n", "loginname", "nvarchar(128)"};
const TVariable kPassword{"@p", "loginpassword", "nvarchar(128)"};

// A batch that declares the variables from their bound values, lets the server put the statement together from
// the expression and runs it.
THLDBMSSQLStatement Dynamic(const std::vector<std::pair<TVariable, std::string>>& values, const std::string& expression,
                            bool mustSucceed = true, bool showError = true) {
    THLDBMSSQLStatement s;
    s.SQL = "DECLARE ";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TVariable& v = values[i].first;
        s.SQL += std::string(i ? ", " : "") + v.Name + " " + v.Type + " = :" + v.Param;
        s.Params.Add(v.Param, Variant(values[i].second));
    }
    s.SQL += "; DECLARE @sql nvarchar(4000) = " + expression + "; EXEC (@sql)";
    s.MustSucceed = mustSucceed;
    s.ShowError = showError;
    return s;
}

// A statement of the given text with its bound values as it is.
THLDBMSSQLStatement Plain(const std::string& sql, const std::vector<std::pair<TVariable, std::string>>& values,
                          bool mustSucceed, bool showError) {
    THLDBMSSQLStatement s;
    s.SQL = sql;
    for (const auto& [v, value] : values) s.Params.Add(v.Param, Variant(value));
    s.MustSucceed = mustSucceed;
    s.ShowError = showError;
    return s;
}

// The text of a file name literal of the server: folder, a backslash and the name with its suffix, apostrophes
// doubled by the server.
std::string FileLiteral(const char* suffix) {
    return "N'N''' + REPLACE(@f + N'\\' + @d + N'" + std::string(suffix) + "', N'''', N'''''') + N''''";
}

} // namespace

std::vector<THLDBMSSQLStatement> HLDBMSSQLCreateDatabaseStatements(const std::string& database,
                                                                   const std::string& folder) {
    const std::vector<std::pair<TVariable, std::string>> both = {{kDatabase, database}, {kFolder, folder}};
    const std::vector<std::pair<TVariable, std::string>> name = {{kDatabase, database}};
    return {
        Dynamic(both, "N'CREATE DATABASE ' + QUOTENAME(@d) + N' ON PRIMARY (NAME = ' + QUOTENAME(@d + N'_Data') + "
                      "N', FILENAME = ' + " +
                          FileLiteral("_Data.MDF") +
                          " + N', SIZE = 5120KB, MAXSIZE = UNLIMITED, FILEGROWTH = 10%) LOG ON (NAME = ' + "
                          "QUOTENAME(@d + N'_Log') + N', FILENAME = ' + " +
                          FileLiteral("_Log.LDF") +
                          " + N', SIZE = 1024KB, MAXSIZE = UNLIMITED, FILEGROWTH = 10%) COLLATE Latin1_General_CI_AS'"),
        Dynamic(name, "N'ALTER DATABASE ' + QUOTENAME(@d) + N' SET RECOVERY SIMPLE'"),
        Dynamic(name, "N'ALTER DATABASE ' + QUOTENAME(@d) + N' SET AUTO_SHRINK ON'"),
        Dynamic(name, "N'CREATE TABLE ' + QUOTENAME(@d) + N'.[dbo].[system] ([Patchlevel] [int] NULL) ON [PRIMARY]'"),
        Dynamic(name, "N'INSERT INTO ' + QUOTENAME(@d) + N'.[dbo].[system] ([Patchlevel]) VALUES (0)'"),
    };
}

THLDBMSSQLStatement HLDBMSSQLDropDatabaseStatement(const std::string& database) {
    return Dynamic({{kDatabase, database}}, "N'DROP DATABASE ' + QUOTENAME(@d)");
}

std::vector<THLDBMSSQLStatement> HLDBMSSQLLoginStatements(const std::string& login, const std::string& password,
                                                          const std::string& database, bool windowsLogin, bool elevated,
                                                          bool sqlServer2000) {
    const std::vector<std::pair<TVariable, std::string>> user = {{kLogin, login}, {kDatabase, database}};
    const std::vector<std::pair<TVariable, std::string>> withPassword = {
        {kLogin, login}, {kPassword, password}, {kDatabase, database}};
    // A statement in the new login's database: the batch starts with the switch to it.
    const auto inDatabase = [&](const std::string& expression, bool mustSucceed, bool showError) {
        return Dynamic(user, "N'USE ' + QUOTENAME(@d) + N'; ' + " + expression, mustSucceed, showError);
    };
    const auto role = [&](const char* name) {
        return inDatabase("N'EXEC sp_addrolemember N''" + std::string(name) + "'', ' + QUOTENAME(@n, N'''')", false,
                          true);
    };
    std::vector<THLDBMSSQLStatement> s;
    if (sqlServer2000) {
        s.push_back(Plain("EXEC sp_droplogin :loginname", {{kLogin, login}}, false, false));
        s.push_back(Plain("EXEC sp_addlogin :loginname, :loginpassword, :dbname", withPassword, true, false));
        s.push_back(Dynamic(user, "N'USE ' + QUOTENAME(@d)"));
        s.push_back(inDatabase("N'EXEC sp_dropuser ' + QUOTENAME(@n, N'''')", false, false));
        s.push_back(inDatabase("N'EXEC sp_adduser ' + QUOTENAME(@n, N'''') + N', ' + QUOTENAME(@n, N'''') + "
                               "N', N''db_owner'''",
                               true, true));
        s.push_back(role("db_datareader"));
        s.push_back(role("db_datawriter"));
        if (elevated) {
            s.push_back(role("db_ddladmin"));
            s.push_back(inDatabase("N'GRANT ALL TO ' + QUOTENAME(@n)", false, true));
        }
        return s;
    }
    s.push_back(Dynamic(user, "N'DROP LOGIN ' + QUOTENAME(@n)", false, false));
    if (windowsLogin)
        s.push_back(Dynamic(user, "N'CREATE LOGIN ' + QUOTENAME(@n) + N' FROM WINDOWS WITH DEFAULT_DATABASE = ' + "
                                  "QUOTENAME(@d)"));
    else
        s.push_back(Dynamic(withPassword,
                            "N'CREATE LOGIN ' + QUOTENAME(@n) + N' WITH PASSWORD = N''' + REPLACE(@p, N'''', "
                            "N'''''') + N''', DEFAULT_DATABASE = ' + QUOTENAME(@d) + N', CHECK_EXPIRATION = OFF, "
                            "CHECK_POLICY = OFF'",
                            true, false));
    s.push_back(Dynamic(user, "N'USE ' + QUOTENAME(@d)"));
    s.push_back(inDatabase("N'DROP SCHEMA ' + QUOTENAME(@n)", false, false));
    s.push_back(inDatabase("N'DROP USER ' + QUOTENAME(@n)", false, false));
    s.push_back(inDatabase("N'CREATE USER ' + QUOTENAME(@n) + N' FOR LOGIN ' + QUOTENAME(@n) + N'; EXEC "
                           "sp_addrolemember N''db_owner'', ' + QUOTENAME(@n, N'''')",
                           true, true));
    s.push_back(role("db_datareader"));
    s.push_back(role("db_datawriter"));
    if (elevated) s.push_back(role("db_ddladmin"));
    s.push_back(
        inDatabase("N'GRANT DELETE, EXECUTE, INSERT, SELECT, UPDATE, REFERENCES TO ' + QUOTENAME(@n)", false, true));
    if (elevated) {
        s.push_back(inDatabase("N'GRANT ALTER TO ' + QUOTENAME(@n)", false, true));
        s.push_back(inDatabase("N'GRANT ALL TO ' + QUOTENAME(@n)", false, true));
    }
    s.push_back(inDatabase("N'ALTER USER ' + QUOTENAME(@n) + N' WITH DEFAULT_SCHEMA = [dbo]'", false, true));
    return s;
}

bool HLDBMSSQLIs2000(const std::string& versionText) {
    return ContainsText(StringReplaceAll(versionText, " ", ""), "SQLServer2000");
}

bool HLDBRunMSSQLStatements(THLADConnection* connection, const std::vector<THLDBMSSQLStatement>& statements) {
    for (const THLDBMSSQLStatement& s : statements)
        if (!HLDBExecSql(connection, s.SQL, s.Params, s.ShowError, nullptr) && s.MustSucceed) return false;
    return true;
}

bool HLDBCreateDatabaseMSSQL(THLDialogOwner owner, const std::string& database, const std::string& folder,
                             const std::string& serverParams) {
    auto connection = std::make_unique<THLADConnection>();
    connection->SetCheckCreateRightsAfterConnect(false);
    bool result = false;
    try {
        std::string params = serverParams;
        HLDBParamsSetValue(params, "Database", "master");
        HLDBParamsSetValue(params, "MetaDefCatalog", "master");
        connection->SetParamsText(params);
        connection->Open();
        for (const THLDBMSSQLStatement& s : HLDBMSSQLCreateDatabaseStatements(database, folder))
            if (!HLDBExecSql(connection.get(), s.SQL, s.Params, false, nullptr))
                throw Exception(Format("Die Datenbank \"%s\" konnte nicht erstellt werden.", database));
        connection->Close();
        HLDBParamsSetValue(params, "Database", database);
        HLDBParamsSetValue(params, "MetaDefCatalog", database);
        result = HLDBConnect(params, connection.get()) &&
                 HLDBApplyPatchLevels(connection.get(), nullptr, true, owner, false, false);
        if (result) {
            const THLDBSQLLoginSettings logins = HLDBSQLLoginSettings();
            HLDBOfferSQLLogin(connection.get(), owner, logins.CentralUser, logins.CentralPassword, database, false);
            HLDBOfferSQLLogin(connection.get(), owner, logins.UpdateUser, logins.UpdatePassword, database, true);
        }
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(owner, e.what());
        result = false;
    }
    connection->Close();
    return result;
}

} // namespace hl
