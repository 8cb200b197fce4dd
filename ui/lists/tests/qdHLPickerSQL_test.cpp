/*
 * Checks the rules for search text typed into the pickers and the SQL built from it. The text
 * tests run small tables of inputs through the number, cleaning and validity functions. The SQL
 * tests build statements for the picker kinds and inspect their text and bound parameters without
 * running them.
 */
#include "ui/lists/qdHLPickerSQL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

namespace {

// The value is read apart from the verdict: "12" and "#-3" yield 12 and -3 although neither counts
// as a number search, and -1 comes back for the texts with no readable number.
TEST(PickerSearchText, NumberSearch) {
    const struct {
        std::string text;
        bool number;
        int value;
    } cases[]{
        {"#12", true, 12},   {" #12 ", true, 12}, {"#0", true, 0}, {"#-3", false, -3},
        {"#abc", false, -1}, {"12", false, 12},   {"", false, -1}, {"##7", true, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLIsNumberSearch(c.text), c.number) << c.text;
        EXPECT_EQ(HLGetNumberSearchValue(c.text), c.value) << c.text;
    }
}

TEST(PickerSearchText, CleaningAndForbiddenKeys) {
    EXPECT_EQ(HLCleanSearchtext("a{b}[c", true), "abc");
    EXPECT_EQ(HLCleanSearchtext("a{b}[c]", false), "a{b}[c]");
    // The closing ] is kept by the cleaning and is not a forbidden key either, unlike [, { and }.
    EXPECT_EQ(HLCleanSearchtext("x]y", true), "x]y");
    for (char key : {'[', '{', '}'}) {
        EXPECT_TRUE(HLIsForbiddenSearchKey(key, true)) << key;
        EXPECT_FALSE(HLIsForbiddenSearchKey(key, false)) << key;
    }
    EXPECT_FALSE(HLIsForbiddenSearchKey(']', true));
}

// The placeholder is compared trimmed and whole, so "Kunde" fails against " Kunde " while "Kunde
// A" passes. "Suchen" and texts starting with "Search" are refused even without a placeholder;
// lower-case "suchen" is a real search.
TEST(PickerSearchText, Validity) {
    const struct {
        std::string text, placeholder;
        bool valid;
    } cases[]{
        {"Meier", "", true},        {"", "", false},       {"  ", "", false},           {"Suchen", "", false},
        {"Searching x", "", false}, {"Search", "", false}, {"Kunde", " Kunde ", false}, {"Kunde A", "Kunde", true},
        {"suchen", "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(HLIsValidSearchtext(c.text, c.placeholder), c.valid) << c.text;
}

// The search text is a bound value in every kind and carries no braces into it.
TEST(PickerSearchSQL, SearchTextIsBoundAndCleaned) {
    for (auto kind : {THLPickerKind::User, THLPickerKind::Client, THLPickerKind::Contact, THLPickerKind::Invoice,
                      THLPickerKind::Project, THLPickerKind::CatalogItem, THLPickerKind::Todo,
                      THLPickerKind::TodoTemplate, THLPickerKind::Workgroup}) {
        THLPickerSearch search;
        search.Searchtext = "o'{Brien}";
        const THLListSQL sql = HLBuildPickerSearchSQL(kind, search);
        EXPECT_EQ(sql.SQL.find("Brien"), std::string::npos) << sql.SQL;
        const THLDBParam* param = sql.Params.FindParam("search");
        // Ends the test on a missing parameter, because its value is read through the pointer
        // afterwards.
        ASSERT_NE(param, nullptr) << sql.SQL;
        EXPECT_EQ(param->Value.AsString(), "%o'Brien%");
    }
}

TEST(PickerSearchSQL, FilterGoesInBracketsAfterWhere) {
    THLPickerSearch search;
    search.Searchtext = "#5";
    search.FilterSQL = "active <> 0";
    const THLListSQL sql = HLBuildPickerSearchSQL(THLPickerKind::Client, search);
    EXPECT_NE(sql.SQL.find("(active <> 0) AND"), std::string::npos) << sql.SQL;
    EXPECT_NE(sql.SQL.find("(clientid = :number)"), std::string::npos) << sql.SQL;
    EXPECT_EQ(sql.Params.FindParam("number")->Value.AsInteger(), 5);
}

} // namespace
