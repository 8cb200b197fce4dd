#pragma once
// The SQL console on a database of each kind: queries and commands, the guard of statements from outside (one
// statement, no transaction control, on SQLite no other database files, no writing pragmas, no extensions) and the
// read-only mode, in which the database refuses every change whatever the text looks like.
#include "ui/dialogs/FormSQLConsoleRules.h"

#include "core/HLException.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hl::test::dialogs {

class SQLConsole : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("create table consoletest (id integer, txt varchar(40))");
        Exec("insert into consoletest (id, txt) values (1, 'eins'), (2, 'zwei, drei'), (3, null)");
    }
    int Rows() { return Count("select count(*) from consoletest"); }
    THLSQLConsoleResult Run(const std::string& sql, bool readOnly) { return HLSQLConsoleRun(*C(), sql, readOnly); }
};

TEST_P(SQLConsole, QueriesAndCommands) {
    THLSQLConsoleResult r = Run("select id, txt from consoletest order by id", false);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_TRUE(r.IsQuery);
    ASSERT_EQ(r.Rows.size(), 3u);
    EXPECT_EQ(r.Rows[1][1], "zwei, drei");
    EXPECT_TRUE(r.Nulls[2][1]);
    EXPECT_EQ(HLSQLConsoleResultCaption(r, 61250), "&Ergebnismenge (3) (1:01.250)");

    // begins with DELETE: a command, although it holds a sub-select
    r = Run("DELETE FROM consoletest WHERE id IN (SELECT id FROM consoletest WHERE id = 1)", false);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_FALSE(r.IsQuery);
    EXPECT_EQ(r.RowsAffected, 1);
    EXPECT_EQ(HLSQLConsoleResultCaption(r, 4), "Betroffene Datensätze: 1 (0:00.004)");

    r = Run("select * from missingtable", false);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_EQ(HLSQLConsoleResultCaption(r, 4), "");
}

TEST_P(SQLConsole, TheGuardOfStatementsFromOutside) {
    std::vector<std::string> refused = {"select 1; delete from consoletest", "BEGIN", "COMMIT", "rollback",
                                        "savepoint s1"};
    const std::string copy = (std::filesystem::temp_directory_path() / hl::test::RandomTestName("hlconsole_")).string();
    if (GetParam() == hldbSQLite) {
        refused.push_back("ATTACH DATABASE '" + copy + "' AS other");
        refused.push_back("VACUUM INTO '" + copy + "'");
        refused.push_back("PRAGMA journal_mode = DELETE");
        refused.push_back("PRAGMA writable_schema = 1");
        refused.push_back("select load_extension('libx')");
    }
    for (const std::string& sql : refused) {
        const THLSQLConsoleResult r = Run(sql, false);
        EXPECT_FALSE(r.Ok) << sql;
        EXPECT_FALSE(r.Error.empty()) << sql;
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(Rows(), 3);
    EXPECT_FALSE(C()->InTransaction());
    // a statement may end with ";"
    EXPECT_TRUE(Run("select id from consoletest;", false).Ok);
}

TEST_P(SQLConsole, ReadOnlyIsTheDatabasesOwn) {
    // no SELECT: not run at all
    THLSQLConsoleResult r = Run("delete from consoletest", true);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Info, "Sie können nur SELECT-Statements ausführen.");
    // changes that hold a SELECT reach the database and are refused there
    std::vector<std::string> changes = {
        "insert into consoletest (id, txt) select 9, 'neu' from consoletest",
        "update consoletest set txt = 'x' where id in (select id from consoletest)",
        "select 1 as x from consoletest; delete from consoletest",
    };
    if (GetParam() == hldbPostgreSQL)
        changes.push_back("with gone as (delete from consoletest returning id) select * from gone");
    for (const std::string& sql : changes) {
        r = Run(sql, true);
        EXPECT_FALSE(r.Ok) << sql;
    }
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Count("select count(*) from consoletest where txt = 'x'"), 0);
    // reading works, and afterwards the connection writes again
    r = Run("select * from consoletest", true);
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Rows.size(), 3u);
    EXPECT_FALSE(C()->InTransaction());
    EXPECT_TRUE(Run("delete from consoletest where id = 3", false).Ok);
    EXPECT_EQ(Rows(), 2);
}

// The result rows are edited by the row's key: the navigator's states, a changed cell, "Feldwert auf NULL
// setzen", a new row and a deleted one; a text with quotes and a keyword stays a value (bound, never SQL text).
TEST_P(SQLConsole, EditingTheResultRowsByKey) {
    Exec("create table consolekeyed (nr integer not null primary key, txt varchar(40), amount integer)");
    Exec("insert into consolekeyed (nr, txt, amount) values (1, 'eins', 10), (2, 'zwei', 20)");
    THLSQLConsoleResult r = Run("select txt, amount, nr from consolekeyed order by nr", false);
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_TRUE(r.Query);
    THLADQuery& q = *r.Query;
    const struct {
        TDataSetState State;
        THLSQLConsoleNavigatorState Buttons;
    } states[] = {{TDataSetState::dsBrowse, {true, true, false, false}},
                  {TDataSetState::dsEdit, {true, true, true, true}}};
    EXPECT_EQ(HLSQLConsoleNavigatorState(&q), states[0].Buttons);

    HLSQLConsoleSetField(q, 1, 0, std::string("x'); drop table consolekeyed; --"));
    HLSQLConsoleSetField(q, 1, 1, std::string("25"));
    EXPECT_EQ(q.State(), states[1].State);
    EXPECT_EQ(HLSQLConsoleNavigatorState(&q), states[1].Buttons);
    q.Post();
    EXPECT_EQ(HLSQLConsoleNavigatorState(&q), states[0].Buttons);
    EXPECT_EQ(Count("select count(*) from consolekeyed where nr = 2 and amount = 25 and txt = "
                    "'x''); drop table consolekeyed; --'"),
              1);
    EXPECT_EQ(Count("select count(*) from consolekeyed where nr = 1 and txt = 'eins' and amount = 10"), 1);

    HLSQLConsoleSetField(q, 0, 0, std::nullopt); // "Feldwert auf NULL setzen"
    q.Post();
    EXPECT_EQ(Count("select count(*) from consolekeyed where nr = 1 and txt is null"), 1);
    EXPECT_EQ(HLSQLConsoleCellText(q.Fields(0)), "");

    // a row added, then one deleted, by its key only
    q.Append();
    HLSQLConsoleSetField(q, 2, 2, std::string("3"));
    HLSQLConsoleSetField(q, 2, 0, std::string("drei"));
    q.Post();
    EXPECT_EQ(Count("select count(*) from consolekeyed where nr = 3 and txt = 'drei' and amount is null"), 1);
    q.SetRecNo(2);
    q.Delete();
    EXPECT_EQ(Count("select count(*) from consolekeyed"), 2);
    EXPECT_EQ(Count("select count(*) from consolekeyed where nr = 2"), 0);

    // the read-only mode keeps no result to edit
    r = Run("select txt, nr from consolekeyed", true);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_FALSE(r.Query);
}

// A date-time typed into a cell is written as the moment typed on every engine (day before month, as the cell shows
// it), found by a bound query for that moment; a day or a time that does not exist is refused and nothing written.
TEST_P(SQLConsole, ATypedDateTimeIsWrittenAsTheMomentTyped) {
    const std::string nr = "{00000000-0000-4000-8000-000000000124}";
    const auto at = [&](TDateTime moment) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("d", Variant::FromDateTime(moment));
        return p;
    };
    Exec("insert into invoicereminders (invoicereminder_nr, date_due) values (:nr, :d)",
         at(EncodeDateTime(2026, 4, 1, 9, 0, 0)));
    const auto atMoment = [&](TDateTime moment) {
        return Count("select count(*) from invoicereminders where invoicereminder_nr = :nr and date_due = :d",
                     at(moment));
    };
    THLSQLConsoleResult r = Run("select invoicereminder_nr, date_due from invoicereminders", false);
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_TRUE(r.Query);
    THLADQuery& q = *r.Query;
    HLSQLConsoleSetField(q, 0, 1, std::string("02.03.2027 08:15:00"));
    q.Post();
    EXPECT_EQ(atMoment(EncodeDateTime(2027, 3, 2, 8, 15, 0)), 1);
    for (const char* typed : {"31.04.2024 08:00", "02.03.2027 25:70"}) {
        try {
            HLSQLConsoleSetField(q, 0, 1, std::string(typed));
            ADD_FAILURE() << typed << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("\"") + typed + "\" ist kein gültiges Datum.");
        }
        q.Cancel();
        EXPECT_EQ(atMoment(EncodeDateTime(2027, 3, 2, 8, 15, 0)), 1) << typed << ": nothing written";
    }
}

// A table dropped and made again in the console with another key: a row of a new result is saved by the new key,
// and only that row changes. A save that would change more than one row (a table without key, two equal rows) is
// refused and changes nothing, and so is a delete of more than one row.
TEST_P(SQLConsole, ARowIsSavedByTheTablesKeyOfNowAndAloneOrNotAtAll) {
    const auto run = [this](const std::string& sql) {
        THLSQLConsoleResult r = Run(sql, false);
        EXPECT_TRUE(r.Ok) << sql << ": " << r.Error;
        return r;
    };
    run("create table consolek (nr integer not null primary key, txt varchar(20), grp integer not null)");
    run("insert into consolek (nr, txt, grp) values (1, 'a', 10)");
    run("insert into consolek (nr, txt, grp) values (2, 'b', 20)");
    // the first row's text changed in a new result and saved
    const auto editFirst = [&run](const std::string& select, const std::string& text) {
        THLSQLConsoleResult r = run(select);
        if (!r.Query) return;
        HLSQLConsoleSetField(*r.Query, 0, 1, text);
        r.Query->Post();
    };
    editFirst("select nr, txt, grp from consolek order by nr", "erst"); // the key of "consolek" is now known: nr
    EXPECT_EQ(Count("select count(*) from consolek where txt = 'erst'"), 1);
    run("drop table consolek");
    run("create table consolek (nr integer not null, txt varchar(20), grp integer not null primary key)");
    run("insert into consolek (nr, txt, grp) values (1, 'x', 10)");
    run("insert into consolek (nr, txt, grp) values (1, 'y', 20)");
    editFirst("select nr, txt, grp from consolek order by grp", "geaendert");
    EXPECT_EQ(Count("select count(*) from consolek where txt = 'geaendert' and grp = 10"), 1);
    EXPECT_EQ(Count("select count(*) from consolek where txt = 'y' and grp = 20"), 1);

    run("create table consoledup (txt varchar(20), n integer)");
    run("insert into consoledup (txt, n) values ('gleich', 1)");
    run("insert into consoledup (txt, n) values ('gleich', 1)");
    THLSQLConsoleResult r = run("select txt, n from consoledup");
    ASSERT_TRUE(r.Query);
    HLSQLConsoleSetField(*r.Query, 0, 0, std::string("anders"));
    try {
        r.Query->Post();
        ADD_FAILURE() << "a save of two rows was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("2 Zeilen"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Count("select count(*) from consoledup where txt = 'gleich'"), 2);

    // a delete is bound by the same rule; a row that is alone with its values goes
    run("insert into consoledup (txt, n) values ('allein', 2)");
    r = run("select txt, n from consoledup order by n");
    ASSERT_TRUE(r.Query);
    try {
        r.Query->Delete();
        ADD_FAILURE() << "a delete of two rows was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("nicht gelöscht"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("2 Zeilen"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Count("select count(*) from consoledup where txt = 'gleich'"), 2);
    r.Query->Last();
    r.Query->Delete();
    EXPECT_EQ(Count("select count(*) from consoledup"), 2);
}

} // namespace hl::test::dialogs
