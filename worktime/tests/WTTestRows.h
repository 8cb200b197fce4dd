#pragma once
// The rows the work-time suites insert on a real database: column values (text, number, integer, date-time) and an
// insert with every value bound.
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hl::test::wtrows {

// A column value of an inserted row: a text, an integer or a date-time.
struct TValue {
    std::string Column;
    Variant Value;
    bool DateTime = false;
};
inline TValue V(std::string column, const std::string& text) {
    return {std::move(column), Variant(text)};
}
inline TValue V(std::string column, const char* text) {
    return {std::move(column), Variant(std::string(text))};
}
inline TValue N(std::string column, double number) {
    return {std::move(column), Variant(number)};
}
inline TValue I(std::string column, int number) {
    return {std::move(column), Variant(static_cast<std::int64_t>(number))};
}
inline TValue D(std::string column, TDateTime value) {
    return {std::move(column), Variant::FromDateTime(value), true};
}

// "insert into <table> (...) values (...)" with every value bound; the columns "year" and "month" through the
// identifier escape.
inline void InsertRow(THLADConnection* connection, const std::string& table, const std::vector<TValue>& values) {
    std::string columns, params;
    THLDBParams p;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = "p" + std::to_string(i);
        const std::string& column = values[i].Column;
        columns += (i ? "," : "") + (column == "year" || column == "month" ? "{id " + column + "}" : column);
        params += (i ? ",:" : ":") + name;
        p.Add(name, values[i].Value, values[i].DateTime ? TFieldType::ftDateTime : TFieldType::ftUnknown);
    }
    const std::string sql = "insert into " + table + " (" + columns + ") values (" + params + ")";
    std::int64_t rows = 0;
    ASSERT_TRUE(HLDBExecuteParams(sql, rows, connection, p)) << sql;
}

} // namespace hl::test::wtrows
