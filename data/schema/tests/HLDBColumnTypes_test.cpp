/*
 * Compares the column type texts of each database kind with one expected table, once through the
 * returned THLDBColumnTypes value and once through the global DBType variables. Both forms are
 * flattened into arrays of the same order, so one comparison covers all texts of a kind. The
 * variables and the main kind resolver are process-wide state, so a test sets them before it reads
 * them and takes its resolver away again.
 */
#include "data/schema/HLDBColumnTypes.h"

#include "data/HLFuncsDBCoreMacros.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace hl {
namespace {

// The eleven texts in the order GUID, DateTime, Integer, Float, SmallInt, Money, String, Memo, Blob, DateTimeMs,
// KeywordAdd.
using Texts = std::array<std::string, 11>;

// Copies the members into strings so that the arrays compare by content. The order must stay the
// same as in CurrentVariables and in the expected rows, because a mismatch is found by position
// alone.
Texts TextsOf(const THLDBColumnTypes& t) {
    return {std::string(t.GUID),     std::string(t.DateTime),   std::string(t.Integer),   std::string(t.Float),
            std::string(t.SmallInt), std::string(t.Money),      std::string(t.String),    std::string(t.Memo),
            std::string(t.Blob),     std::string(t.DateTimeMs), std::string(t.KeywordAdd)};
}

// Reads the variables at the moment of the call, so HLDBSetColumnTypes has to run first.
Texts CurrentVariables() {
    return {DBTypeGUID,   DBTypeDateTime, DBTypeInteger, DBTypeFloat,      DBTypeSmallInt, DBTypeMoney,
            DBTypeString, DBTypeMemo,     DBTypeBlob,    DBTypeDateTimeMs, DBKeywordAdd};
}

// The kind is a plain int, so a row can also hold numbers without a named kind, such as 100 or
// 254.
struct KindCase {
    int kind;
    Texts texts;
};

// Must stand before kKindCases, whose rows copy it while the file's constants are initialised in
// order.
const Texts kOther = {"varchar(38)", "DATETIME", "INTEGER", "DECIMAL(19,4)", "INTEGER", "DECIMAL(19,4)",
                      "VARCHAR",     "LONGTEXT", "IMAGE",   "DATETIME",      "ADD"};

// Rows 0 to 7 stand at the index equal to their kind. The test of kind 255 addresses rows by
// index, so a new row belongs at the end.
const KindCase kKindCases[] = {
    {0,
     {"uniqueidentifier", "DATETIME", "INTEGER", "FLOAT", "INTEGER", "MONEY", "VARCHAR", "TEXT", "IMAGE", "DATETIME",
      "ADD"}},
    {1,
     {"uniqueidentifier", "DATETIME", "INTEGER", "FLOAT", "INTEGER", "MONEY", "NVARCHAR", "NVARCHAR(MAX)",
      "VARBINARY(MAX)", "DATETIME2(3)", "ADD"}},
    {2,
     {"varchar(38)", "DATETIME", "INT(10)", "DOUBLE", "INT(10)", "DOUBLE", "NVARCHAR", "LONGTEXT CHARSET utf8",
      "LONGBLOB", "DATETIME(6)", "ADD"}},
    {3,
     {"UNIQUEIDENTIFIER", "DATETIME", "INTEGER", "REAL", "SMALLINT", "MONEY", "NVARCHAR", "NTEXT", "LONGBLOB",
      "DATETIME", "ADD"}},
    {4,
     {"varchar(38)", "DATE", "NUMBER(19)", "NUMBER", "NUMBER(19)", "NUMBER(19,4)", "VARCHAR2", "CLOB", "IMAGE", "DATE",
      "ADD"}},
    {5,
     {"VARCHAR(38)", "TIMESTAMP", "INTEGER", "FLOAT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "BLOB", "TIMESTAMP",
      "ADD"}},
    {6,
     {"varchar(38)", "TIMESTAMP", "INT", "double precision", "INT", "numeric", "VARCHAR", "TEXT", "BYTEA", "TIMESTAMP",
      "ADD"}},
    {7, kOther},
    {100, kOther},
    {254, kOther},
    {255, kOther}, // taken as given by the value form: the global connection is not asked
};

TEST(HLDBColumnTypes, TextsPerKind) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(TextsOf(HLDBColumnTypesForKind(static_cast<THLDBKind>(c.kind))), c.texts);
    }
}

TEST(HLDBColumnTypes, SetColumnTypesFillsTheVariables) {
    for (const KindCase& c : kKindCases) {
        if (c.kind == 255) continue; // resolved through the global connection, see below
        SCOPED_TRACE(c.kind);
        HLDBSetColumnTypes(static_cast<THLDBKind>(c.kind));
        EXPECT_EQ(CurrentVariables(), c.texts);
        EXPECT_EQ(TextsOf(HLDBCurrentColumnTypes()), c.texts);
    }
}

// The resolver reads this variable at each call, so a test changes the answer between cases
// without registering MainKind again.
THLDBKind gMainKind = hldbUnknown;
THLDBKind MainKind() {
    return gMainKind;
}

TEST(HLDBColumnTypes, Kind255TakesTheKindOfTheGlobalConnection) {
    struct Case {
        THLDBKind mainKind;
        int expectedRow; // index into kKindCases
    };
    // SQLite must lead to row 3 and PostgreSQL to row 6. 42 is no listed kind and ends at the
    // "other" texts of row 7, as the unknown kind does.
    const Case cases[] = {{hldbSQLite, 3}, {hldbPostgreSQL, 6}, {hldbMSAccess, 0}, {hldbUnknown, 7}, {42, 7}};
    HLDBSetMainKindResolver(&MainKind);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mainKind));
        gMainKind = c.mainKind;
        HLDBSetColumnTypes(hldbUnknown);
        EXPECT_EQ(CurrentVariables(), kKindCases[c.expectedRow].texts);
    }
    // Without this reset, later calls with kind 255 would still get the last gMainKind.
    HLDBSetMainKindResolver(nullptr);
    // Without a registered global connection the kind stays unknown: the "other" texts.
    HLDBSetColumnTypes(hldbSQLite);
    // The SQLite texts set just before differ from kOther, so the check fails if this call leaves
    // the variables as they were.
    HLDBSetColumnTypes(hldbUnknown);
    EXPECT_EQ(CurrentVariables(), kOther);
}

// A length of 20 gives "NVARCHAR(20)" for a MySQL string, while the same 20 passed for a memo,
// GUID or small integer changes nothing.
TEST(HLDBColumnTypes, TypeOfAppendsTheLengthToTextColumnsOnly) {
    struct Case {
        THLDBKind kind;
        THLDBColumnRole role;
        int length;
        std::string expected;
    };
    const Case cases[] = {
        {hldbMySQL, THLDBColumnRole::crString, 20, "NVARCHAR(20)"},
        {hldbFirebird, THLDBColumnRole::crString, 255, "VARCHAR(255)"},
        {hldbOracle, THLDBColumnRole::crString, 5, "VARCHAR2(5)"},
        // The GUID type carries its own length; nothing is appended to it or to the other roles.
        {hldbMySQL, THLDBColumnRole::crGUID, 20, "varchar(38)"},
        {hldbSQLite, THLDBColumnRole::crSmallInt, 20, "SMALLINT"},
        {hldbMySQL, THLDBColumnRole::crMemo, 20, "LONGTEXT CHARSET utf8"},
        {hldbMSSQL, THLDBColumnRole::crDateTime, 0, "DATETIME"},
        {hldbMSSQL, THLDBColumnRole::crDateTimeMs, 0, "DATETIME2(3)"},
        {hldbFirebird, THLDBColumnRole::crMoney, 0, "FLOAT"},
        {hldbFirebird, THLDBColumnRole::crMemo, 0, "BLOB"},
        {hldbPostgreSQL, THLDBColumnRole::crBlob, 0, "BYTEA"},
        {hldbPostgreSQL, THLDBColumnRole::crFloat, 0, "double precision"},
        {hldbSQLite, THLDBColumnRole::crInteger, 0, "INTEGER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HLDBColumnTypesForKind(c.kind).TypeOf(c.role, c.length), c.expected);
    }
}

} // namespace
} // namespace hl
