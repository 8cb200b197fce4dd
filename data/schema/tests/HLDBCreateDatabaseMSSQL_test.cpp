// labels: unit
// The statements of a new MS SQL Server database and of its logins (no server here to run them on): no outside
// value is part of a statement's text, every value is bound, the literals of each batch are closed, the statement
// with the password shows no error, and SQL Server 2000 gets the old procedures only.
#include "data/schema/HLDBCreateDatabaseMSSQL.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCorePrepare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace hl {
namespace {

// The values carry the characters that end a quoted piece: "]" closes a bracketed name and "'"
// closes a literal. A statement that pasted one of them in unquoted would change its meaning, and
// the tests would see it.
const std::string kDatabase = "HL]'; DROP TABLE x --";
const std::string kFolder = "C:\\Daten's\\SQL";
const std::string kLogin = "dom\\an]na'";
const std::string kPassword = "ge'heim]\"";

// What the server makes of a batch of the form "DECLARE @v type = :param, ...; DECLARE @sql nvarchar(4000) =
// <expression>; EXEC (@sql)": the expression of N'...' literals, variables, QUOTENAME and REPLACE joined by "+",
// evaluated with the bound values.
class TServerText {
public:
    // Works in three steps: collect the declared variables with their bound values, evaluate the
    // expression behind @sql, then demand that nothing but the EXEC follows. Any other shape
    // throws, so a test can use the mere construction as a check of the batch's form.
    explicit TServerText(const THLDBMSSQLStatement& s) : fText(s.SQL) {
        // Matches a declaration such as "@d type(n) = :dbname" and yields "@d" and "dbname". The
        // declaration of @sql itself does not match, because no ":" follows its equals sign.
        static const std::regex declared(R"((@\w+) [a-z]+\(\d+\) = :(\w+))");
        for (std::sregex_iterator m(fText.begin(), fText.end(), declared), end; m != end; ++m)
            fVariables[(*m)[1]] = s.Params.FindParam((*m)[2])->Value.AsString();
        const std::string start = "DECLARE @sql nvarchar(4000) = ";
        fAt = fText.find(start);
        if (fAt == std::string::npos) throw std::runtime_error("no batch");
        fAt += start.size();
        fResult = Expression();
        // Compares the whole remainder, so a further statement behind the EXEC is an error as
        // well.
        if (fText.compare(fAt, std::string::npos, "; EXEC (@sql)") != 0) throw std::runtime_error("no EXEC");
    }
    const std::string& Result() const { return fResult; }

private:
    void Blanks() {
        while (fAt < fText.size() && fText[fAt] == ' ') ++fAt;
    }
    // Consumes the word if it comes next. On a mismatch just the blanks before it are skipped, so
    // the caller can go on to try another word at the same place.
    bool Take(const std::string& word) {
        Blanks();
        if (fText.compare(fAt, word.size(), word) != 0) return false;
        fAt += word.size();
        return true;
    }
    // Joins terms as long as a "+" follows. It also evaluates function arguments, where it stops
    // in front of "," or ")" and leaves the check of that character to the caller.
    std::string Expression() {
        std::string value = Term();
        while (Take("+")) value += Term();
        Blanks();
        return value;
    }
    // Doubles the closing character and leaves the opening one alone, as QUOTENAME does: "a]b" in
    // brackets becomes "[a]]b]", and "a[b" becomes "[a[b]".
    static std::string Quoted(const std::string& text, char open, char close) {
        std::string out(1, open);
        for (const char ch : text) {
            out += ch;
            if (ch == close) out += close;
        }
        return out + close;
    }
    // Starts behind the opening N'. Two quotes in a row stand for one, a single quote ends the
    // literal. For N'''' three quotes are left: the first two give "'", the third closes. N''''''
    // gives "''" in the same way.
    std::string Literal() {
        std::string literal;
        for (;;) {
            if (fAt >= fText.size()) throw std::runtime_error("open literal");
            const char ch = fText[fAt++];
            if (ch != '\'') {
                literal += ch;
            } else if (fAt < fText.size() && fText[fAt] == '\'') {
                literal += '\'';
                ++fAt;
            } else {
                return literal;
            }
        }
    }
    // Evaluates one operand and leaves fAt behind it. The known forms are tried in turn, and text
    // that fits none of them throws, so a new function in the statements has to be added here
    // first.
    std::string Term() {
        Blanks();
        if (Take("N'")) return Literal();
        if (Take("QUOTENAME(")) {
            const std::string name = Expression();
            std::string quote = "[";
            // Without a second argument the name is put in brackets; with "'" it becomes a string
            // literal.
            if (Take(",")) quote = Expression();
            if (!Take(")")) throw std::runtime_error("QUOTENAME");
            return quote == "'" ? Quoted(name, '\'', '\'') : Quoted(name, '[', ']');
        }
        if (Take("REPLACE(")) {
            std::string text = Expression();
            if (!Take(",")) throw std::runtime_error("REPLACE");
            const std::string from = Expression();
            if (!Take(",")) throw std::runtime_error("REPLACE");
            const std::string to = Expression();
            if (!Take(")")) throw std::runtime_error("REPLACE");
            // The position moves on by the length of the replacement. Otherwise replacing "'" with
            // "''" would find its own result again and never end: "a'b" becomes "a''b" and the
            // search goes on at "b".
            for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
                text.replace(at, from.size(), to);
            return text;
        }
        if (fAt < fText.size() && fText[fAt] == '@') {
            std::size_t end = fAt + 1;
            while (end < fText.size() && (std::isalnum(static_cast<unsigned char>(fText[end])) || fText[end] == '_'))
                ++end;
            const std::string name = fText.substr(fAt, end - fAt);
            fAt = end;
            // A variable that was not declared throws from at(), which the tests report like any
            // other malformed batch.
            return fVariables.at(name);
        }
        throw std::runtime_error("unexpected text at " + fText.substr(fAt));
    }

    std::string fText;
    // Read position shared by all parsing methods; it only moves forward.
    std::size_t fAt = 0;
    std::map<std::string, std::string> fVariables;
    std::string fResult;
};

// The line break between the statements keeps a searched part from matching across the end of one
// and the start of the next.
std::string Texts(const std::vector<THLDBMSSQLStatement>& statements) {
    std::string all;
    for (const THLDBMSSQLStatement& s : statements) all += s.SQL + "\n";
    return all;
}

// Every statement: no outside value in its text, each parameter it names bound, its literals closed.
void ExpectSafe(const std::vector<THLDBMSSQLStatement>& statements) {
    for (const THLDBMSSQLStatement& s : statements) {
        SCOPED_TRACE(s.SQL);
        for (const std::string& value : {kDatabase, kFolder, kLogin, kPassword})
            EXPECT_EQ(s.SQL.find(value), std::string::npos);
        // An escaped quote counts as two characters, so properly closed literals give an even
        // number.
        EXPECT_EQ(std::count(s.SQL.begin(), s.SQL.end(), '\'') % 2, 0) << "a literal left open";
        // Checked in both directions: a parameter named in the text must be bound, and a bound one
        // must be named in the text.
        for (const char* param : {"dbname", "dbfolder", "loginname", "loginpassword"})
            EXPECT_EQ(s.SQL.find(std::string(":") + param) != std::string::npos, s.Params.FindParam(param) != nullptr)
                << param;
        // The statement preparation of MS SQL Server leaves the text alone and binds every value.
        THLADConnection connection;
        // Setting the driver is enough to select the rules of MS SQL Server; the test opens no
        // connection.
        connection.SetParamsText("DriverID=MSSQL\r\n");
        EXPECT_EQ(dbdetail::PrepareStatementText(connection, s.SQL), s.SQL);
        const dbdetail::TBoundText bound = dbdetail::BindParameters(connection, s.SQL, s.Params);
        // The number of bound values must equal the number of parameters, so none is lost on the
        // way.
        EXPECT_EQ(bound.Values.size(), static_cast<std::size_t>(s.Params.Count()));
        for (const char* param : {"dbname", "dbfolder", "loginname", "loginpassword"})
            EXPECT_EQ(bound.Text().find(std::string(":") + param), std::string::npos) << bound.Text();
    }
}

TEST(MSSQLCreateDatabase, StatementsBindTheNameAndTheFolder) {
    const auto statements = HLDBMSSQLCreateDatabaseStatements(kDatabase, kFolder);
    ExpectSafe(statements);
    // Stops the test here if the count differs, because the rows below index the list up to 4.
    ASSERT_EQ(statements.size(), 5u);
    const struct {
        std::size_t index;
        const char* part;
    } rows[] = {
        {0, "N'CREATE DATABASE ' + QUOTENAME(@d) + N' ON PRIMARY (NAME = ' + QUOTENAME(@d + N'_Data')"},
        {0, "REPLACE(@f + N'\\' + @d + N'_Data.MDF', N'''', N'''''')"},
        {0, "SIZE = 5120KB, MAXSIZE = UNLIMITED, FILEGROWTH = 10%"},
        {0, "REPLACE(@f + N'\\' + @d + N'_Log.LDF', N'''', N'''''')"},
        {0, "SIZE = 1024KB, MAXSIZE = UNLIMITED, FILEGROWTH = 10%) COLLATE Latin1_General_CI_AS'"},
        {1, "SET RECOVERY SIMPLE"},
        {2, "SET AUTO_SHRINK ON"},
        {3, "QUOTENAME(@d) + N'.[dbo].[system] ([Patchlevel] [int] NULL) ON [PRIMARY]'"},
        {4, "([Patchlevel]) VALUES (0)"},
    };
    for (const auto& row : rows)
        EXPECT_NE(statements[row.index].SQL.find(row.part), std::string::npos) << statements[row.index].SQL;
    EXPECT_EQ(statements[0].Params.FindParam("dbname")->Value.AsString(), kDatabase);
    EXPECT_EQ(statements[0].Params.FindParam("dbfolder")->Value.AsString(), kFolder);
    // The drop statement takes the name through the same bound variable and QUOTENAME as the
    // create statement.
    const THLDBMSSQLStatement drop = HLDBMSSQLDropDatabaseStatement(kDatabase);
    ExpectSafe({drop});
    EXPECT_NE(drop.SQL.find("N'DROP DATABASE ' + QUOTENAME(@d)"), std::string::npos);
}

// The parts are searched in the joined text of all statements, so a row says what a kind of login
// gets, not in which statement. The Windows row must not name :loginpassword although a password
// is passed in.
TEST(MSSQLCreateDatabase, LoginStatementsByVersionAndKind) {
    const struct {
        const char* name;
        bool windows, elevated, v2000;
        std::vector<const char*> present, absent;
    } rows[] = {
        {"SQL login",
         false,
         false,
         false,
         {"N'CREATE LOGIN ' + QUOTENAME(@n) + N' WITH PASSWORD = N''' + REPLACE(@p, N'''', N'''''')",
          "CHECK_EXPIRATION = OFF, CHECK_POLICY = OFF", "N' FOR LOGIN ' + QUOTENAME(@n)", "db_owner", "db_datareader",
          "db_datawriter", "GRANT DELETE, EXECUTE, INSERT, SELECT, UPDATE, REFERENCES TO", "DEFAULT_SCHEMA = [dbo]"},
         {"FROM WINDOWS", "db_ddladmin", "GRANT ALTER", "GRANT ALL", "sp_addlogin"}},
        {"elevated Windows login",
         true,
         true,
         false,
         {"N' FROM WINDOWS WITH DEFAULT_DATABASE = ' + QUOTENAME(@d)", "db_ddladmin", "GRANT ALTER TO", "GRANT ALL TO"},
         {"WITH PASSWORD", ":loginpassword"}},
        {"SQL Server 2000",
         false,
         true,
         true,
         {"EXEC sp_droplogin :loginname", "EXEC sp_addlogin :loginname, :loginpassword, :dbname", "sp_adduser",
          "db_ddladmin", "GRANT ALL TO"},
         {"REFERENCES", "GRANT ALTER", "DEFAULT_SCHEMA", "CREATE LOGIN", "nvarchar(max)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto statements =
            HLDBMSSQLLoginStatements(kLogin, kPassword, kDatabase, row.windows, row.elevated, row.v2000);
        ExpectSafe(statements);
        const std::string all = Texts(statements);
        for (const char* part : row.present) EXPECT_NE(all.find(part), std::string::npos) << part;
        for (const char* part : row.absent) EXPECT_EQ(all.find(part), std::string::npos) << part;
        // The error of such a statement is hidden from the user, so the statement must at least be
        // marked as one that has to succeed; otherwise a failure would pass unnoticed.
        for (const THLDBMSSQLStatement& s : statements)
            if (s.Params.FindParam("loginpassword")) {
                EXPECT_FALSE(s.ShowError) << "a statement with the password is never shown";
                EXPECT_TRUE(s.MustSucceed);
            }
    }
}

// The statements the server runs: the names bracketed with "]" doubled, the files and the password as literals with
// "'" doubled.
TEST(MSSQLCreateDatabase, TheServerQuotesTheBoundValues) {
    const auto create = HLDBMSSQLCreateDatabaseStatements(kDatabase, kFolder);
    // The flags stand for a SQL login, elevated, on a server later than 2000. The indexes 1 and 5
    // used below belong to this combination.
    const auto login = HLDBMSSQLLoginStatements(kLogin, kPassword, kDatabase, false, true, false);
    // The same database name appears in two quoted forms. As a bracketed name its "]" is doubled
    // and its "'" stays; inside a file name literal it is the other way round. In the last row the
    // login ends in "'", so three quotes close the text.
    const struct {
        THLDBMSSQLStatement statement;
        std::string expected;
    } rows[] = {
        {create[0], "CREATE DATABASE [HL]]'; DROP TABLE x --] ON PRIMARY (NAME = [HL]]'; DROP TABLE x --_Data], "
                    "FILENAME = N'C:\\Daten''s\\SQL\\HL]''; DROP TABLE x --_Data.MDF', SIZE = 5120KB, MAXSIZE = "
                    "UNLIMITED, FILEGROWTH = 10%) LOG ON (NAME = [HL]]'; DROP TABLE x --_Log], FILENAME = "
                    "N'C:\\Daten''s\\SQL\\HL]''; DROP TABLE x --_Log.LDF', SIZE = 1024KB, MAXSIZE = UNLIMITED, "
                    "FILEGROWTH = 10%) COLLATE Latin1_General_CI_AS"},
        {create[3], "CREATE TABLE [HL]]'; DROP TABLE x --].[dbo].[system] ([Patchlevel] [int] NULL) ON [PRIMARY]"},
        {HLDBMSSQLDropDatabaseStatement(kDatabase), "DROP DATABASE [HL]]'; DROP TABLE x --]"},
        {login[1], "CREATE LOGIN [dom\\an]]na'] WITH PASSWORD = N'ge''heim]\"', DEFAULT_DATABASE = [HL]]'; DROP TABLE "
                   "x --], CHECK_EXPIRATION = OFF, CHECK_POLICY = OFF"},
        {login[5], "USE [HL]]'; DROP TABLE x --]; CREATE USER [dom\\an]]na'] FOR LOGIN [dom\\an]]na']; EXEC "
                   "sp_addrolemember N'db_owner', 'dom\\an]na'''"},
    };
    for (const auto& row : rows) EXPECT_EQ(TServerText(row.statement).Result(), row.expected) << row.statement.SQL;
    // Evaluates the batches without an expected text too, so each statement of both lists must
    // have the form that the small evaluator accepts.
    for (const auto* list : {&create, &login})
        for (const THLDBMSSQLStatement& s : *list) EXPECT_NO_THROW(TServerText{s}) << s.SQL;
}

// The number 2000 alone does not decide: the 2019 text contains it in "15.0.2000.5" and must give
// false. The first text has two blanks before 2000, and an empty version counts as not 2000.
TEST(MSSQLCreateDatabase, SQLServer2000IsKnownByItsVersionText) {
    const struct {
        const char* version;
        bool is2000;
    } rows[] = {{"Microsoft SQL Server  2000 - 8.00.2039 (Intel X86)", true},
                {"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64)", false},
                {"", false}};
    for (const auto& row : rows) EXPECT_EQ(HLDBMSSQLIs2000(row.version), row.is2000) << row.version;
}

} // namespace
} // namespace hl
