#pragma once
// Helpers of the record-pair suites: fields of any record by name, the record's JSON as stored, the JSON and
// parameter round trip of a record, and a fixture on a database at the program's level that counts and reads rows by
// key with bound values and makes the cases' twins in a user's request.
#include "model/HLObject.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace hl::test::pairs {

// The record's JSON with `_lastread` cleared (a read sets it).
inline std::string StoredJSON(THLObject& o) {
    if (const THLFieldDef* f = o.DataTypeInfo().FindField("_lastread")) f->SetFloat(o.DataFields(), 0);
    return o.ToJSONString();
}

// --- fields by name ---------------------------------------------------------------------------------------------
inline const THLFieldDef& FieldOf(const THLObject& o, std::string_view name) {
    const THLFieldDef* f = o.DataTypeInfo().FindField(name);
    if (!f) throw std::logic_error("no field " + std::string(name));
    return *f;
}
inline std::string& TextOf(THLObject& o, std::string_view name) {
    return FieldOf(o, name).TextOf(o.DataFields());
}
inline const std::string& TextOf(const THLObject& o, std::string_view name) {
    return FieldOf(o, name).TextOf(o.DataFields());
}
inline double FloatOf(const THLObject& o, std::string_view name) {
    return FieldOf(o, name).FloatOf(o.DataFields());
}
inline std::int64_t OrdinalOf(const THLObject& o, std::string_view name) {
    return FieldOf(o, name).OrdinalOf(o.DataFields());
}
// A text field (raises for a field of another kind).
inline std::string& TextField(THLObject& o, const std::string& name) {
    const THLFieldDef& f = FieldOf(o, name);
    if (f.Kind != THLFieldKind::Text) throw std::logic_error("no text field " + name);
    return f.TextOf(o.DataFields());
}
inline double FloatField(THLObject& o, const std::string& name) {
    return FloatOf(o, name);
}

// The record reads back to the same JSON from its JSON and from its HTTP parameters, each into a new record of
// make().
template <class TMake> void ExpectJSONAndParametersRoundTrip(const THLObject& from, TMake make) {
    const std::string json = from.ToJSONString();
    auto back = make();
    ASSERT_EQ(back->FromJSONString(json), 0);
    EXPECT_EQ(back->ToJSONString(), json);
    auto fromParams = make();
    EXPECT_TRUE(fromParams->FromHTTPParameters(from.ToHTTPParameters()));
    EXPECT_EQ(fromParams->ToJSONString(), json);
}

class PairDatabase : public patchlevel::PatchlevelDatabase {
protected:
    // The rows of the table whose key column holds the key and that meet the further condition (" and ...").
    int Rows(const std::string& table, const std::string& keyColumn, const std::string& key,
             const std::string& condition = std::string()) {
        THLDBParams p;
        p.Add("nr", Variant(key));
        return Count("select count(*) from " + table + " where " + keyColumn + " = :nr" + condition, p);
    }

    // The column of the row as text; empty for null or no row.
    std::string Column(const std::string& table, const std::string& keyColumn, const std::string& column,
                       const std::string& key) {
        THLDBParams p;
        p.Add("nr", Variant(key));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + keyColumn + " = :nr", p,
                                     std::string(), std::string(), true);
    }

    // A twin that the case makes (its Make on a connection), made to act for the request's user on its connection.
    template <class TCase> static std::unique_ptr<THLObject> TwinFor(const TCase& c, THLRequestContext& acting) {
        std::unique_ptr<THLObject> twin = c.Make(&acting.Connection());
        twin->SetContext(acting);
        return twin;
    }

    // Runs the statement with the texts bound under their names.
    void Insert(const std::string& sql, std::initializer_list<std::pair<const char*, std::string>> values) {
        Exec(sql, THLDBParams::Texts(values));
    }
};

} // namespace hl::test::pairs
