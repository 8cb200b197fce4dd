// SQL text editing, the display form, the network-error phrases, the stored date-time forms and the way
// parameters reach the engine's placeholders.
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCorePrepare.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Of the four drivers only PG gives the name back bare; the other three wrap it in the {id ...}
// form. The kind comes from the DriverID line, without the test opening a connection.
TEST(HLFuncsDBCoreSQLText, SQLQuoteIdentifierFollowsTheConnectionsKind) {
    const struct {
        const char* Params;
        const char* Quoted;
    } cases[] = {
        {"DriverID=PG\r\n", "system"},
        {"DriverID=MSSQL\r\n", "{id system}"},
        {"DriverID=SQLite\r\n", "{id system}"},
        {"DriverID=FB\r\n", "{id system}"},
    };
    for (const auto& c : cases) {
        THLADConnection connection;
        connection.SetParamsText(c.Params);
        EXPECT_EQ(SQLQuoteIdentifier("system", &connection), c.Quoted) << c.Params;
    }
    EXPECT_EQ(SQLQuoteIdentifier("system", nullptr), "system");
}

// The condition goes into parentheses, so an OR inside it cannot reach into the rest of the
// clause. It is placed before group by, else before order by, else at the end. An existing where
// keeps its keyword and the new condition goes in front of the old one, whose leading blank stays:
// that is why two blanks follow AND.
TEST(HLFuncsDBCoreSQLText, SQLAddWhere) {
    struct Case {
        const char* Sql;
        const char* Condition;
        const char* Expected;
    };
    const Case cases[] = {
        {"select * from t order by a", "x=1", "select * from t WHERE (x=1) order by a"},
        {"select a from t group by a order by a", "x=1", "select a from t WHERE (x=1) group by a order by a"},
        {"select * from t where y=2", "x=1", "select * from t where (x=1) AND  y=2"},
        {"select * from t", "x=1", "select * from t WHERE (x=1)"},
        {"select * from t", "", "select * from t"},
    };
    for (const auto& c : cases) EXPECT_EQ(SQLAddWhere(c.Sql, c.Condition), c.Expected) << c.Sql;
}

// The blanks are part of the expected texts. The old clause is cut from its keyword on and the
// blank before it stays, while the new one brings a blank on both sides: two blanks before a
// replaced order by, one before an appended one.
TEST(HLFuncsDBCoreSQLText, SQLSetOrderByAndSelectFields) {
    EXPECT_EQ(SQLSetOrderBy("select * from t ORDER BY a", "b"), "select * from t  order by b ");
    EXPECT_EQ(SQLSetOrderBy("select * from t ORDER BY a", ""), "select * from t ");
    EXPECT_EQ(SQLSetOrderBy("select * from t", "c, d"), "select * from t order by c, d ");
    EXPECT_EQ(SQLSetSelectFields("select a, b from t where x", "count(*)"), "select  count(*)  from t where x");
    EXPECT_EQ(SQLSetSelectFields("update t set a = 1", "x"), "update t set a = 1");
    EXPECT_EQ(SQLSetSelectFields("select a from t", ""), "select a from t");
}

// Not every SQL word is raised to capitals: into and null stay small. With Breaks set, a CRLF
// takes the place of the blank before FROM, JOIN and WHERE.
TEST(HLFuncsDBCoreSQLText, SQLFormatForDisplay) {
    struct Case {
        const char* Sql;
        bool Breaks;
        const char* Expected;
    };
    const Case cases[] = {
        {"select a,b from t where x = 1 and y is null order by a", false,
         "SELECT a, b FROM t WHERE x = 1 AND y IS null ORDER BY a"},
        {"select a from t join u on t.x = u.x where a  = 1", true,
         "SELECT a\r\nFROM t\r\nJOIN u ON t.x = u.x\r\nWHERE a = 1"},
        {"insert into t (a, b) values(1,2)", false, "INSERT into t (a, b) VALUES(1, 2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SQLFormatForDisplay(c.Sql, c.Breaks), c.Expected) << c.Sql;
}

// In this table each text that counts while executing also counts while opening, but not the
// reverse: "Lost connection to server" is accepted for Opening only.
TEST(HLFuncsDBCoreSQLText, NetworkErrorPhrasesByUse) {
    struct Case {
        const char* Text;
        bool Opening;
        bool Executing;
    };
    const Case cases[] = {
        {"MySQL server has gone away", true, true},
        {"Lost connection to server", true, false},
        {"Network error", true, false},
        {"[ODBC] Communication link failure", true, true},
        {"Error Locating Server", true, true},
        {"Database not connected", true, false},
        {"Microsoft Access findet die Eingangstabelle oder Abfrage 'x' nicht", true, false},
        {"Lost while waiting for initial communication packet", true, true},
        {"netzwerkfehler", false, false}, // the phrases are case-sensitive
        {"no such table: x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLDBIsNetworkError(c.Text, THLDBNetworkErrorUse::Opening), c.Opening) << c.Text;
        EXPECT_EQ(HLDBIsNetworkError(c.Text, THLDBNetworkErrorUse::Executing), c.Executing) << c.Text;
    }
}

TEST(HLFuncsDBCoreSQLText, StoredDateTimeForms) {
    const TDateTime t = EncodeDateTime(2026, 12, 16, 17, 5, 9, 7);
    EXPECT_EQ(dbengine::DateTimeStorageText(t), "2026-12-16 17:05:09.007");
    // The text of every year the type holds, the digits padded, as it is bound and compared with what was read.
    const struct {
        TDateTime Value;
        const char* Text;
    } written[] = {{EncodeDateTime(1, 1, 1, 0, 0, 0, 0), "0001-01-01 00:00:00.000"},
                   {EncodeDateTime(1899, 12, 30, 23, 59, 59, 999), "1899-12-30 23:59:59.999"},
                   {EncodeDateTime(9999, 12, 31, 9, 8, 7, 60), "9999-12-31 09:08:07.060"},
                   {0, "1899-12-30 00:00:00.000"}};
    // Both overloads have to agree. Serial 0 is 1899-12-30 at midnight, so the year 1 has a
    // negative serial, and 23:59:59.999 must not be rounded up into the next day.
    for (const auto& w : written) {
        dbengine::TDateTimeStorageBuffer buffer;
        EXPECT_EQ(dbengine::DateTimeStorageText(w.Value, buffer), w.Text);
        EXPECT_EQ(dbengine::DateTimeStorageText(w.Value), w.Text);
    }
    struct Case {
        const char* Text;
        bool Ok;
        TDateTime Expected;
    };
    // The fraction .0070 is the same 7 milliseconds as .007, and a final Z is accepted without
    // shifting the time. Missing seconds count as 0, a date alone is midnight, and a time alone
    // falls on day 0.
    const Case cases[] = {
        {"2026-12-16 17:05:09.007", true, t},
        {"2026-12-16T17:05:09.0070", true, t},
        {"2026-12-16 17:05:09.007Z", true, t},
        {"2026-12-16 17:05", true, EncodeDateTime(2026, 12, 16, 17, 5, 0)},
        {"2026-12-16", true, EncodeDate(2026, 12, 16)},
        {"17:05:09", true, EncodeTime(17, 5, 9)},
        {"16.12.2026", false, 0},
        {"2026-13-01", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        TDateTime r = -1;
        EXPECT_EQ(dbengine::ParseStoredDateTime(c.Text, r), c.Ok) << c.Text;
        // For a refused text r is not looked at. The tolerance of 1e-9 days is about 0.09
        // milliseconds, so an error of one millisecond would show.
        if (c.Ok) {
            EXPECT_NEAR(r, c.Expected, 1e-9) << c.Text;
        }
    }
    // numbers: a day serial, a Julian day number
    EXPECT_DOUBLE_EQ(dbengine::NumberToDateTime(46000.5), 46000.5);
    // 2415018.5 is the Julian day of 1899-12-30 at midnight, where the serial is 0. The sum
    // 2461018.75 is therefore taken as a Julian day and gives 46000.25.
    EXPECT_DOUBLE_EQ(dbengine::NumberToDateTime(2415018.5 + 46000.25), 46000.25);
}

// SQLite gets a ? and a value for each occurrence, so :a, :B and :a again make 3 values; the other
// drivers get a named placeholder such as :p1. Names match in any case, and a parameter the
// statement does not use is not bound. Colons in literals, quoted names, comments and the :: cast
// stay as they are; on MySQL a backslash keeps the literal open, so :b in 'x\':b' is text.
TEST(HLFuncsDBCoreSQLText, ParametersBecomeTheEnginesPlaceholders) {
    THLDBParams params;
    params.Add("a", Variant(1));
    params.Add("b", Variant("x"));
    struct Case {
        const char* Driver;
        const char* Sql;
        const char* Expected;
        std::size_t Values;
    };
    const Case cases[] = {
        {"SQLite", "select * from t where a = :a and b = :B or a = :a",
         "select * from t where a = ? and b = ? or a = ?", 3},
        {"PG", "select x::int from t where a = :a and c = ':a' -- :b\n and d = \":b\"",
         "select x::int from t where a = :p1 and c = ':a' -- :b\n and d = \":b\"", 1},
        {"MySQL", "select 'it''s :a', 'x\\':b' from t where b = :b /* :a */",
         "select 'it''s :a', 'x\\':b' from t where b = :p1 /* :a */", 1},
        {"FB", "select a from t where b=:b", "select a from t where b=:p1", 1},
    };
    for (const auto& c : cases) {
        THLADConnection connection;
        connection.SetParamsText(std::string("DriverID=") + c.Driver + "\r\n");
        const auto bound = dbdetail::BindParameters(connection, c.Sql, params);
        EXPECT_EQ(bound.Text(), c.Expected) << c.Sql;
        EXPECT_EQ(bound.Values.size(), c.Values) << c.Sql;
    }
    THLADConnection connection;
    connection.SetParamsText("DriverID=SQLite\r\n");
    // A name without a value raises an error instead of being bound as null.
    EXPECT_THROW(dbdetail::BindParameters(connection, "select :nope", params), EHLDBEngineError);
    // numbered parameters
    const THLDBParams numbered = THLDBParams::Numbered({Variant(5), Variant("y")});
    // Numbered parameters are called param1, param2 and so on, counted from 1. The lookup takes
    // the name with or without the colon and in any case.
    ASSERT_NE(numbered.FindParam(":param2"), nullptr);
    EXPECT_EQ(numbered.FindParam("PARAM2")->Value.AsString(), "y");
}

TEST(HLFuncsDBCoreSQLText, FieldHelpers) {
    // The size 4 counts characters, not bytes: the four that are kept take six bytes in UTF-8.
    THLDBField f("name", TFieldType::ftString, 4);
    f.SetEditable(true);
    SetFieldStringIfChanged(&f, "Grüßen");
    EXPECT_EQ(f.AsString(), "Grüß"); // four characters
    // An empty text makes the field null, and a null field pointer below is simply passed over.
    SetFieldStringIfChanged(&f, "");
    EXPECT_TRUE(f.IsNull());
    SetFieldStringIfChanged(nullptr, "x");
    THLDBField d("d", TFieldType::ftString);
    d.Load(Variant("2024-02-29 10:11:12"));
    EXPECT_EQ(HLDBFieldAsDateTime(&d), EncodeDateTime(2024, 2, 29, 10, 11, 12));
    EXPECT_EQ(HLDBFieldAsDateTime(nullptr), 0);
    THLDBField b("b", TFieldType::ftMemo);
    SetBlobFieldBinary(&b);
    EXPECT_TRUE(b.Binary());
    // The column to read from the result is handed back here, because for COUNT it is the alias
    // Anzahl and not the name that was passed in.
    std::string readField;
    EXPECT_EQ(HLDBLookupValueSQL("times", "COUNT", "", readField), "select count(*) as Anzahl from times");
    EXPECT_EQ(readField, "Anzahl");
    EXPECT_EQ(HLDBLookupValueSQL("times", "name", "nr = 1", readField), "select name from times where nr = 1");
    EXPECT_EQ(HLDBSystemValueSQL("patchlevel", true),
              "select {id patchlevel} from {id system} order by patchlevel desc");
}

// The file name depends on the kind: server and database joined by a backslash on MS SQL Server,
// the path on SQLite, and empty on PostgreSQL, where the database is no file the client could
// name.
TEST(HLFuncsDBCoreSQLText, ConnectionInspectionByKind) {
    THLADConnection c;
    c.SetParamsText("DriverID=MSSQL\r\nServer=TCP:host\r\nDatabase=HL\r\nUser_Name=sa\r\nPassword=pw\r\n");
    EXPECT_EQ(c.DatabaseFilename(), "TCP:host\\HL");
    EXPECT_EQ(c.GetDatabaseType(), hldbMSSQL);
    EXPECT_EQ(c.Username(), "sa");
    c.SetPassword("neu");
    EXPECT_EQ(c.Password(), "neu");
    c.SetParamsText("DriverID=SQLite\r\nDatabase=/tmp/x.sqlite\r\n");
    EXPECT_EQ(c.DatabaseFilename(), "/tmp/x.sqlite");
    c.SetParamsText("DriverID=PG\r\nDatabase=hl\r\n");
    EXPECT_EQ(c.DatabaseFilename(), "");
    EXPECT_TRUE(c.MSSQLIsDBOwner()); // not MS SQL Server
    EXPECT_EQ(c.MSAccessVersionString(), "");
}

} // namespace
} // namespace hl
