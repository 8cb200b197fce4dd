// labels: unit
#include "ui/qdEditRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks small rules shared by edits and combo boxes: colours, first letters, list positions,
// recent entries, template names and currency labels. Each rule takes plain values and returns its
// answer, except that saving a recent entry changes the list it is given. In the index and locale
// rules, -1 means that there is nothing to select or show.
TEST(qdEditRules, RequiredColour) {
    // Both flags must be true for the marking colour, yellow with red in the lowest byte.
    EXPECT_EQ(HLEditRequiredColor(true, true, 0xFFFFFF, kRequiredColorDefault), 0x00FFFF);
    EXPECT_EQ(HLEditRequiredColor(true, false, 0xFFFFFF, kRequiredColorDefault), 0xFFFFFF);
    EXPECT_EQ(HLEditRequiredColor(false, true, 0xFFFFFF, kRequiredColorDefault), 0xFFFFFF);
    EXPECT_STREQ(HLGlyphResourceName(gsDate), "DATEGLYPH");
    EXPECT_STREQ(HLGlyphResourceName(gsDropDown), "");
}

TEST(qdEditRules, FirstCharUpperCase) {
    EXPECT_EQ(HLFirstCharUpperCase("", "m", true), "M");
    // The umlaut takes two bytes in UTF-8, so changing the first byte alone would not be enough.
    EXPECT_EQ(HLFirstCharUpperCase("", "ä", true), "Ä");
    EXPECT_EQ(HLFirstCharUpperCase("M", "m", true), "m");
    EXPECT_EQ(HLFirstCharUpperCase("", "m", false), "m");
}

TEST(qdEditRules, NextItemByFirstLetter) {
    const std::vector<std::string> items = {"Apfel", "Birne", "Avocado"};
    EXPECT_EQ(HLComboNextByFirstChar(items, 0, 'a'), 2);
    // The search starts behind the current item, ignores case and does not wrap, so "Apfel" at 0
    // is not found from 2.
    EXPECT_EQ(HLComboNextByFirstChar(items, 2, 'a'), -1);
    EXPECT_EQ(HLComboNextByFirstChar(items, -1, 'b'), 1);
    EXPECT_EQ(HLClampItemIndex(7, 3), 2);
    EXPECT_EQ(HLClampItemIndex(-3, 3), 0);
    EXPECT_EQ(HLClampItemIndex(0, 0), -1);
}

// A new text goes to the front and pushes out the last one beyond the limit. A known text returns
// false and keeps its place.
TEST(qdEditRules, MostRecentlyUsed) {
    std::vector<std::string> entries = {"x", "y", "z"};
    EXPECT_TRUE(HLMRUSaveText(entries, "w", 3));
    EXPECT_EQ(entries, (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_FALSE(HLMRUSaveText(entries, "x", 3));
    EXPECT_EQ(entries, (std::vector<std::string>{"w", "x", "y"}));
    // A limit of 0 selects the default given as the second argument.
    EXPECT_EQ(HLMRUMaximum(0, 8), 8);
    EXPECT_EQ(HLMRUMaximum(3, 8), 3);
    EXPECT_EQ(HLMRUItems({"a", " ", "", "b"}), (std::vector<std::string>{"a", "b"}));
}

TEST(qdEditRules, PrintTemplates) {
    const std::vector<std::string> names = {"Angebot", "Invoice2", "Rechnung_A"};
    EXPECT_EQ(HLTemplateComboItems(names, kTemplateFilterDefault, true),
              (std::vector<std::string>{"Einfach", "Invoice2", "Rechnung_A"}));
    EXPECT_EQ(HLTemplateComboItems(names, "", false).size(), 3u);
    // "Einfach" is an entry added to the list and not a template, so it maps to an empty name.
    EXPECT_EQ(HLTemplateName("Einfach", true, "x"), "");
    EXPECT_EQ(HLTemplateName("Invoice2", true, "x"), "Invoice2");
    EXPECT_EQ(HLTemplateName("", false, "x"), "x");
}

TEST(qdEditRules, CurrencyLabel) {
    // The first flag suppresses the label even when the second one asks for it.
    EXPECT_EQ(HLCurrencyLabelLocale(true, true, 2057), -1);
    EXPECT_EQ(HLCurrencyLabelLocale(false, true, 2057), 2057);
    EXPECT_EQ(HLCurrencyLabelLocale(false, false, 2057), -1);
    EXPECT_EQ(HLCurrencyLabelText(0), "€");
    EXPECT_EQ(HLCurrencyLabelText(2057), "£");
}

} // namespace
} // namespace hl
