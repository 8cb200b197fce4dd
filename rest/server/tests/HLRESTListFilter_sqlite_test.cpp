// labels: sqlite
// Parsed list filters run through a record pair's list query on a database of the full schema: the filter only
// narrows the list, soft-deleted rows stay out whatever it says, and quotes in a value are data. A LIKE written
// for SQLite finds the rows of the plain LIKE, and searches the client list's name index.
#include "rest/server/HLRESTListFilter.h"

#include "core/HLException.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/schema/HLDBListIndexes.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsNotes.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;

const std::string kRed = Id(1);
const std::string kBlue = Id(2);
const std::string kQuoted = Id(3);
const std::string kDeleted = Id(4); // color 1 like kRed, soft-deleted

class ListFilterQuery : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("delete from notecategory");
        struct Row {
            std::string Nr, Name;
            int Color;
            TDateTime Changed;
            Variant Deleted;
        };
        const std::vector<Row> rows = {
            {kRed, "Rot", 1, EncodeDate(2024, 1, 10), Variant()},
            {kBlue, "Blau", 2, EncodeDate(2024, 3, 5), Variant()},
            {kQuoted, "O'Brien", 3, EncodeDate(2024, 3, 6), Variant()},
            {kDeleted, "Alt", 1, EncodeDate(2024, 1, 11), Variant::FromDateTime(EncodeDate(2024, 2, 1))},
        };
        for (const Row& r : rows)
            test::TDataBuilder(C())
                .Row("notecategory", "notecategory_nr")
                .Key(r.Nr)
                .Set({{"categoryname", r.Name}, {"color", r.Color}, {"storniert", r.Deleted}})
                .LastChange(r.Changed)
                .Insert();
        Commit();
    }

    // The identifiers that the pair's list query finds with the parsed filter.
    std::set<std::string> Listed(const std::string& filter) {
        const THLRESTListFilter parsed = HLParseRESTListFilter(filter, THLNoteCategoryData::TypeInfo());
        THLObjectNoteCategoryDB pair(C());
        THLObjectList list;
        const int n = pair.GetList(&list, parsed.Condition, parsed.Params);
        std::set<std::string> ids;
        for (const auto& item : list) ids.insert(item.first);
        EXPECT_EQ(n, static_cast<int>(ids.size())) << filter;
        return ids;
    }
};

TEST_P(ListFilterQuery, FiltersNarrowTheListAndNeverShowDeletedRows) {
    struct Case {
        std::string Filter;
        std::set<std::string> Ids;
    };
    const std::vector<Case> cases = {
        {"", {kRed, kBlue, kQuoted}},
        {"color = 1", {kRed}},
        {"categoryname = 'Alt' or color = 2", {kBlue}},
        {"not (color = 1)", {kBlue, kQuoted}},
        {"storniert is not null", {}},
        {"categoryname = 'O''Brien'", {kQuoted}},
        {"CATEGORYNAME like 'B%' or color in (3, 4)", {kBlue, kQuoted}},
        {"lastchange >= {d '2024-03-01'} and categoryname <> 'Blau'", {kQuoted}},
        {"lastchange < :today", {kRed, kBlue, kQuoted}},
        {"comment is null and (color < 2 or color >= 3)", {kRed, kQuoted}},
        // an injection attempt inside a text is just a text that no row has
        {"categoryname = 'x'' or ''1''=''1'", {}},
        {"categoryname = 'x'' or 1=1 --'", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(c.Filter), c.Ids) << c.Filter;
}

TEST_P(ListFilterQuery, AnInjectionOutsideATextIsRefusedBeforeTheQuery) {
    const std::vector<std::string> filters = {
        "categoryname = 'x' or '1'='1'",
        "categoryname = 'x'; delete from notecategory",
        "color = 1 or 1=1",
        "color in (select color from notecategory)",
    };
    for (const std::string& filter : filters) EXPECT_THROW(Listed(filter), Exception) << filter;
    EXPECT_EQ(Listed("").size(), 3u);
}

// Clients whose names try the LIKE's corners: case, letters beyond ASCII, wildcards and a backslash in the names,
// "@" (one below the letters), digits, a name that is none.
class ListFilterLike : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBLogList errors;
        ASSERT_TRUE(HLDBCreateListIndexes(*C(), errors));
        Exec("delete from clients");
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            test::TDataBuilder(C())
                .Row("clients", "client_nr")
                .Key(Id(static_cast<int>(i) + 1))
                .Set({{"clientname", kNames[i] ? Variant(kNames[i]) : Variant()}})
                .Insert();
        Commit();
    }

    static constexpr const char* kNames[] = {
        "Client 012",   "client 0125",  "CLIENT 013", "Client\xC3\xA8le",
        "\xC3\x84rzte", "\xC3\xA4rzte", "O'Brien",    "a_b",
        "a%b",          "axb",          "a@x",        "aA",
        "a[",           "12 Monkeys",   "120",        "a\\xb",
        nullptr,
    };

    // The names of the clients that the pair's list query finds with the filter written for the kind, in the
    // order of the query.
    std::vector<std::string> Listed(const std::string& filter, THLDBKind kind) {
        const THLRESTListFilter parsed = HLParseRESTListFilter(filter, THLClientData::TypeInfo(), {}, {}, kind);
        THLADQuery q(C());
        q.SQL = SQLAddWhere(SQLSetOrderBy(THLObjectClientDB::SQLList(), "clientname, client_nr"), parsed.Condition);
        q.Params = parsed.Params;
        std::vector<std::string> names;
        for (q.Open(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("clientname").AsString());
        return names;
    }

    // The plan's steps of the client list's query with the filter written for SQLite.
    std::string Plan(const std::string& filter) {
        const THLRESTListFilter parsed = HLParseRESTListFilter(filter, THLClientData::TypeInfo(), {}, {}, hldbSQLite);
        THLADQuery q(C());
        q.SQL = "explain query plan " + SQLAddWhere(THLObjectClientDB::SQLList(), parsed.Condition);
        q.Params = parsed.Params;
        std::string plan;
        for (q.Open(); !q.Eof(); q.Next()) plan += q.FieldByName("detail").AsString() + "\n";
        return plan;
    }
};

TEST_P(ListFilterLike, TheRowsAreThoseOfThePlainLike) {
    struct Case {
        std::string Filter;
        std::vector<std::string> Names; // in the order of name and identifier
    };
    const std::vector<Case> cases = {
        {"clientname like 'Client 012%'", {"Client 012", "client 0125"}},
        {"clientname like 'client%'", {"CLIENT 013", "Client 012", "Client\xC3\xA8le", "client 0125"}},
        {"clientname like 'CLIENT 01_'", {"CLIENT 013", "Client 012"}},
        {"clientname like '%ient 01%'", {"CLIENT 013", "Client 012", "client 0125"}},
        {"clientname like '_lient 01%'", {"CLIENT 013", "Client 012", "client 0125"}},
        {"clientname like '\xC3\x84rz%'", {"\xC3\x84rzte"}},
        {"clientname like '\xC3\xA4rz%'", {"\xC3\xA4rzte"}},
        {"clientname like 'o''brien'", {"O'Brien"}},
        {"clientname like 'a_b'", {"a%b", "a_b", "axb"}},
        {"clientname like 'a%b'", {"a%b", "a\\xb", "a_b", "axb"}},
        {"clientname like 'a\\_b%'", {"a\\xb"}},
        {"clientname like 'a@%'", {"a@x"}},
        {"clientname like 'A%'", {"a%b", "a@x", "aA", "a[", "a\\xb", "a_b", "axb"}},
        {"clientname like '12%'", {"12 Monkeys", "120"}},
        {"clientname like '1%'", {"12 Monkeys", "120"}},
        {"clientname like ''", {}},
        {"clientname like 'client 012' or clientname like 'a@%'", {"Client 012", "a@x"}},
        {"not clientname like 'client%' and not clientname like 'a%'",
         {"12 Monkeys", "120", "O'Brien", "\xC3\x84rzte", "\xC3\xA4rzte"}},
        {"clientname not like 'a%' and clientname not like '%r%'",
         {"12 Monkeys", "120", "CLIENT 013", "Client 012", "Client\xC3\xA8le", "client 0125"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Listed(c.Filter, hldbSQLite), c.Names) << c.Filter;
        EXPECT_EQ(Listed(c.Filter, hldbUnknown), c.Names) << c.Filter << " (as the plain LIKE)";
    }
}

TEST_P(ListFilterLike, ANamesBeginningSearchesTheNameIndex) {
    EXPECT_NE(Plan("clientname like 'Client 012%'").find("USING INDEX clientsclientnamelistIndex"), std::string::npos)
        << Plan("clientname like 'Client 012%'");
    EXPECT_NE(Plan("clientname like 'Cl_ent%'").find("USING INDEX clientsclientnamelistIndex"), std::string::npos)
        << Plan("clientname like 'Cl_ent%'");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListFilterLike, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, ListFilterQuery, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
