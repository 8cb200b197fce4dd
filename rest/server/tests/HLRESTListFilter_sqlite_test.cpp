// labels: sqlite
// Parsed list filters run through a record pair's list query on a database of the full schema: the filter only
// narrows the list, soft-deleted rows stay out whatever it says, and quotes in a value are data.
#include "rest/server/HLRESTListFilter.h"

#include "core/HLException.h"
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

INSTANTIATE_TEST_SUITE_P(Kinds, ListFilterQuery, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
