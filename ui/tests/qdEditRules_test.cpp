// labels: unit
#include "ui/qdEditRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdEditRules, RequiredColour) {
    EXPECT_EQ(HLEditRequiredColor(true, true, 0xFFFFFF, kRequiredColorDefault), 0x00FFFF);
    EXPECT_EQ(HLEditRequiredColor(true, false, 0xFFFFFF, kRequiredColorDefault), 0xFFFFFF);
    EXPECT_EQ(HLEditRequiredColor(false, true, 0xFFFFFF, kRequiredColorDefault), 0xFFFFFF);
    EXPECT_STREQ(HLGlyphResourceName(gsDate), "DATEGLYPH");
    EXPECT_STREQ(HLGlyphResourceName(gsDropDown), "");
}

TEST(qdEditRules, FirstCharUpperCase) {
    EXPECT_EQ(HLFirstCharUpperCase("", "m", true), "M");
    EXPECT_EQ(HLFirstCharUpperCase("", "ä", true), "Ä");
    EXPECT_EQ(HLFirstCharUpperCase("M", "m", true), "m");
    EXPECT_EQ(HLFirstCharUpperCase("", "m", false), "m");
}

TEST(qdEditRules, NextItemByFirstLetter) {
    const std::vector<std::string> items = {"Apfel", "Birne", "Avocado"};
    EXPECT_EQ(HLComboNextByFirstChar(items, 0, 'a'), 2);
    EXPECT_EQ(HLComboNextByFirstChar(items, 2, 'a'), -1);
    EXPECT_EQ(HLComboNextByFirstChar(items, -1, 'b'), 1);
    EXPECT_EQ(HLClampItemIndex(7, 3), 2);
    EXPECT_EQ(HLClampItemIndex(-3, 3), 0);
    EXPECT_EQ(HLClampItemIndex(0, 0), -1);
}

TEST(qdEditRules, MostRecentlyUsed) {
    std::vector<std::string> entries = {"x", "y", "z"};
    EXPECT_TRUE(HLMRUSaveText(entries, "w", 3));
    EXPECT_EQ(entries, (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_FALSE(HLMRUSaveText(entries, "x", 3));
    EXPECT_EQ(entries, (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_EQ(HLMRUMaximum(0, 8), 8);
    EXPECT_EQ(HLMRUMaximum(3, 8), 3);
    EXPECT_EQ(HLMRUItems({"a", " ", "", "b"}), (std::vector<std::string>{"a", "b"}));
}

TEST(qdEditRules, PrintTemplates) {
    const std::vector<std::string> names = {"Angebot", "Invoice2", "Rechnung_A"};
    EXPECT_EQ(HLTemplateComboItems(names, kTemplateFilterDefault, true),
              (std::vector<std::string>{"Einfach", "Invoice2", "Rechnung_A"}));
    EXPECT_EQ(HLTemplateComboItems(names, "", false).size(), 3u);
    EXPECT_EQ(HLTemplateName("Einfach", true, "x"), "");
    EXPECT_EQ(HLTemplateName("Invoice2", true, "x"), "Invoice2");
    EXPECT_EQ(HLTemplateName("", false, "x"), "x");
}

TEST(qdEditRules, CurrencyLabel) {
    EXPECT_EQ(HLCurrencyLabelLocale(true, true, 2057), -1);
    EXPECT_EQ(HLCurrencyLabelLocale(false, true, 2057), 2057);
    EXPECT_EQ(HLCurrencyLabelLocale(false, false, 2057), -1);
    EXPECT_EQ(HLCurrencyLabelText(0), "€");
    EXPECT_EQ(HLCurrencyLabelText(2057), "£");
}

// A typed number reads in the form the field shows it, grouping included; a misplaced separator is no number.
TEST(qdEditRules, TypedNumbers) {
    const struct {
        const char* Text;
        bool Reads;
        double Value;
    } cases[] = {
        {"1.200,50", true, 1200.5},
        {"1200,50", true, 1200.5},
        {"-1.234.567,5", true, -1234567.5},
        {" 12 ", true, 12},
        {"", true, 0},
        {"0,005", true, 0.005},
        {"1.20,5", false, 0},
        {"1.2", false, 0},
        {"1.200.", false, 0},
        {".200", false, 0},
        {"1,200.5", false, 0},
        {"1,2,3", false, 0},
        {"2,5 %", false, 0},
        {"12 Euro", false, 0},
        {"1.200,5.0", false, 0},
    };
    for (const auto& c : cases) {
        double value = -7;
        EXPECT_EQ(HLReadNumberText(c.Text, value, TFormatSettings::German()), c.Reads) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Reads ? c.Value : -7) << c.Text;
    }
    double value = 0;
    EXPECT_TRUE(HLReadNumberText("1,200.50", value, TFormatSettings::English()));
    EXPECT_DOUBLE_EQ(value, 1200.5);
    EXPECT_EQ(HLNotANumberMessage("1.20,5"), "\"1.20,5\" ist keine gültige Zahl.");
}

// A typed date names a day of the calendar or is refused; an empty text is no date.
TEST(qdEditRules, TypedDates) {
    const struct {
        const char* Text;
        bool Reads;
        TDateTime Value;
    } cases[] = {
        {"29.02.2024", true, EncodeDate(2024, 2, 29)},
        {"01.04.2024", true, EncodeDate(2024, 4, 1)},
        {"", true, 0},
        {"29.02.2023", false, 0},
        {"31.02.2024", false, 0},
        {"31.04.2024", false, 0},
        {"Probe", false, 0},
        {"1.13.2024", false, 0},
    };
    for (const auto& c : cases) {
        TDateTime value = -7;
        EXPECT_EQ(HLReadDateText(c.Text, value, TFormatSettings::German()), c.Reads) << c.Text;
        EXPECT_DOUBLE_EQ(value, c.Reads ? c.Value : -7) << c.Text;
    }
    EXPECT_EQ(HLNotADateMessage("31.02.2024"), "\"31.02.2024\" ist kein gültiges Datum.");
}

} // namespace
} // namespace hl
