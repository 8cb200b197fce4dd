#include "data/schema/HLDBColumnTypes.h"

#include "data/HLFuncsDBCoreMacros.h"

#include <array>

namespace hl {

namespace {

// One row per kind 0 to 6, then the texts of every other kind.
// clang-format off
constexpr std::array<THLDBColumnTypes, 8> kColumnTypes{{
    // GUID                DateTime     Integer       Float               SmallInt      Money           String       Memo                     Blob              DateTimeMs      Add
    {"uniqueidentifier",  "DATETIME",  "INTEGER",    "FLOAT",            "INTEGER",    "MONEY",        "VARCHAR",   "TEXT",                  "IMAGE",          "DATETIME",     "ADD"}, // 0 MS Access
    {"uniqueidentifier",  "DATETIME",  "INTEGER",    "FLOAT",            "INTEGER",    "MONEY",        "NVARCHAR",  "NVARCHAR(MAX)",         "VARBINARY(MAX)", "DATETIME2(3)", "ADD"}, // 1 MS SQL Server
    {"varchar(38)",       "DATETIME",  "INT(10)",    "DOUBLE",           "INT(10)",    "DOUBLE",       "NVARCHAR",  "LONGTEXT CHARSET utf8", "LONGBLOB",       "DATETIME(6)",  "ADD"}, // 2 MySQL/MariaDB
    {"UNIQUEIDENTIFIER",  "DATETIME",  "INTEGER",    "REAL",             "SMALLINT",   "MONEY",        "NVARCHAR",  "NTEXT",                 "LONGBLOB",       "DATETIME",     "ADD"}, // 3 SQLite
    {"varchar(38)",       "DATE",      "NUMBER(19)", "NUMBER",           "NUMBER(19)", "NUMBER(19,4)", "VARCHAR2",  "CLOB",                  "IMAGE",          "DATE",         "ADD"}, // 4 Oracle
    {"VARCHAR(38)",       "TIMESTAMP", "INTEGER",    "FLOAT",            "INTEGER",    "FLOAT",        "VARCHAR",   "BLOB",                  "BLOB",           "TIMESTAMP",    "ADD"}, // 5 Firebird
    {"varchar(38)",       "TIMESTAMP", "INT",        "double precision", "INT",        "numeric",      "VARCHAR",   "TEXT",                  "BYTEA",          "TIMESTAMP",    "ADD"}, // 6 PostgreSQL
    {"varchar(38)",       "DATETIME",  "INTEGER",    "DECIMAL(19,4)",    "INTEGER",    "DECIMAL(19,4)", "VARCHAR",  "LONGTEXT",              "IMAGE",          "DATETIME",     "ADD"}, // other
}};
// clang-format on

constexpr std::size_t kOtherRow = 7;

} // namespace

std::string THLDBColumnTypes::TypeOf(THLDBColumnRole role, int length) const {
    switch (role) {
    case THLDBColumnRole::crGUID:
        return std::string(GUID);
    case THLDBColumnRole::crDateTime:
        return std::string(DateTime);
    case THLDBColumnRole::crInteger:
        return std::string(Integer);
    case THLDBColumnRole::crFloat:
        return std::string(Float);
    case THLDBColumnRole::crSmallInt:
        return std::string(SmallInt);
    case THLDBColumnRole::crMoney:
        return std::string(Money);
    case THLDBColumnRole::crString:
        return std::string(String) + "(" + std::to_string(length) + ")";
    case THLDBColumnRole::crMemo:
        return std::string(Memo);
    case THLDBColumnRole::crBlob:
        return std::string(Blob);
    case THLDBColumnRole::crDateTimeMs:
        return std::string(DateTimeMs);
    }
    return std::string();
}

const THLDBColumnTypes& HLDBColumnTypesForKind(THLDBKind kind) {
    return kColumnTypes[kind < kOtherRow ? kind : kOtherRow];
}

std::string DBTypeGUID;
std::string DBTypeDateTime;
std::string DBTypeInteger;
std::string DBTypeFloat;
std::string DBTypeSmallInt;
std::string DBTypeMoney;
std::string DBTypeString;
std::string DBTypeMemo;
std::string DBTypeBlob;
std::string DBTypeDateTimeMs;
std::string DBKeywordAdd;

void HLDBSetColumnTypes(THLDBKind kind) {
    if (kind == hldbUnknown) kind = HLDBMainKind();
    const THLDBColumnTypes& types = HLDBColumnTypesForKind(kind);
    DBTypeGUID = types.GUID;
    DBTypeDateTime = types.DateTime;
    DBTypeInteger = types.Integer;
    DBTypeFloat = types.Float;
    DBTypeSmallInt = types.SmallInt;
    DBTypeMoney = types.Money;
    DBTypeString = types.String;
    DBTypeMemo = types.Memo;
    DBTypeBlob = types.Blob;
    DBTypeDateTimeMs = types.DateTimeMs;
    DBKeywordAdd = types.KeywordAdd;
}

THLDBColumnTypes HLDBCurrentColumnTypes() {
    return THLDBColumnTypes{DBTypeGUID,   DBTypeDateTime, DBTypeInteger, DBTypeFloat,      DBTypeSmallInt, DBTypeMoney,
                            DBTypeString, DBTypeMemo,     DBTypeBlob,    DBTypeDateTimeMs, DBKeywordAdd};
}

} // namespace hl
