// labels: unit
// Currency symbols, codes and amount texts of locale identifiers, the same-currency test, Swiss rounding and the
// currency choice list.
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include "core/HLFormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace hl;

namespace {

// Runs the currency functions over tables of input and expected output, with the amounts built by
// Money. The fixture makes LC_ALL German before each test, because LCID 0 follows that variable,
// and afterwards resets the variable, the language state and the format settings, which outlive a
// single test. Tests whose result depends on language or format mode install both through Language
// before they call anything. The choice list is checked through a combo box that only stores what
// it is handed, next to the text the fill function returns.
const std::string kEuro = "\xE2\x82\xAC";

Currency Money(double value) {
    return Currency::FromDouble(value);
}

// The user's locale of the environment for one test, and the language state and format settings put back after.
class CurrencyTexts : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("LC_ALL");
        // getenv returns null for an unset variable, which a std::string cannot be built from. The
        // value is copied because the later setenv may invalidate the pointer.
        fOldLcAll = old ? old : "";
        // Tells an unset variable from one set to an empty text, so that TearDown can remove it
        // again instead of leaving it empty.
        fHadLcAll = old != nullptr;
        SetUserLocale("de_DE.UTF-8");
        fOldSettings = FormatSettings();
    }
    void TearDown() override {
        if (fHadLcAll)
            ::setenv("LC_ALL", fOldLcAll.c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        // An empty state takes out the functions that Language installed; it does not bring back a
        // state from before the test.
        HLSetCurrencyLanguageState({});
        SetFormatSettings(fOldSettings);
    }
    // The last argument 1 overwrites an existing value. Rows with LCID 0 pass only if the lookup
    // follows a change made while the process runs.
    static void SetUserLocale(const char* name) { ::setenv("LC_ALL", name, 1); }
    static void Language(bool german, int mode) {
        // Both values are captured by copy, since the functions are called long after this method
        // has returned.
        HLSetCurrencyLanguageState({[german] { return german; }, [mode] { return mode; }});
    }

    std::string fOldLcAll;
    bool fHadLcAll = false;
    TFormatSettings fOldSettings;
};

// Records what the list gives the combo box.
class TRecordingComboBox : public THLCurrencyComboBox {
public:
    void SetItems(const std::vector<THLCurrencyListEntry>& entries) override { Items = entries; }
    void SetItemIndex(int index) override { Selected = index; }
    std::vector<THLCurrencyListEntry> Items;
    // Starts at -1, so a fill that never sets an index looks the same as one that sets "nothing
    // selected".
    int Selected = -1;
};

// Counts line breaks, not lines: "a\r\nb\r\n" gives 2, and a last line without a break would not
// count. The search goes on two bytes after each hit, past the pair just found.
int CountLines(const std::string& text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

} // namespace

TEST_F(CurrencyTexts, SymbolAndCode) {
    struct Row {
        const char* userLocale;
        int lcid;
        std::string symbol;
        const char* code;
    };
    // LCID 0 gives euro, dollar or franc depending on the row's user locale, while 1031 and the
    // other fixed LCIDs name their own currency. Symbol and code can be equal, as with CHF. An
    // LCID without a locale gives two empty texts, not the user's currency.
    const Row rows[] = {
        {"de_DE.UTF-8", 1031, kEuro, "EUR"},
        {"de_DE.UTF-8", 1033, "$", "USD"},
        {"de_DE.UTF-8", 2057, "\xC2\xA3", "GBP"},
        {"de_DE.UTF-8", 2055, "CHF", "CHF"},
        {"de_DE.UTF-8", 0, kEuro, "EUR"}, // the system default locale
        {"en_US.UTF-8", 0, "$", "USD"},
        {"de_CH.UTF-8", 0, "CHF", "CHF"},
        {"de_DE.UTF-8", -1, "", ""},
        {"de_DE.UTF-8", 0x7FFF, "", ""}, // no locale
    };
    for (const Row& r : rows) {
        SetUserLocale(r.userLocale);
        EXPECT_EQ(HLGetCurrency(r.lcid), r.symbol) << r.lcid << " " << r.userLocale;
        EXPECT_EQ(HLGetCurrencyText(r.lcid), r.code) << r.lcid << " " << r.userLocale;
    }
}

TEST_F(CurrencyTexts, FormatInTheLocalesCurrency) {
    TFormatSettings own = TFormatSettings::German();
    // Symbol and position differ from those of the locales in the table, so the expected text
    // shows which settings were used: 1031 gives the euro sign behind the amount in mode 0, but
    // "SFr. 1.234,50" in mode 2.
    own.CurrencyString = "SFr.";
    own.CurrencyFormat = 2;
    SetFormatSettings(own);
    struct Row {
        int mode; // CurrencyFormatMode
        int lcid;
        int decimals;
        bool same;
        double amount;
        std::string expected;
    };
    // With no decimals 1234.5 becomes 1.235, so a half is rounded up here and not to the even
    // neighbour 1234. The place of the minus sign belongs to the locale: in front of the dollar
    // sign, but between CHF and the amount. When the currencies differ, a fixed text replaces the
    // amount altogether.
    const Row rows[] = {
        {0, 1031, 2, true, 1234.5, "1.234,50 " + kEuro},
        {0, 1031, 2, true, -1234.5, "-1.234,50 " + kEuro},
        {0, 1031, 0, true, 1234.5, "1.235 " + kEuro},
        {0, 0, 2, true, 1234.5, "1.234,50 " + kEuro}, // system default
        {0, 1033, 2, true, 1234.5, "$1,234.50"},
        {0, 1033, 2, true, -1234.5, "-$1,234.50"},
        {0, 2055, 2, true, 1234.5, "CHF 1'234.50"},
        {0, 2055, 2, true, -1234.5, "CHF-1'234.50"},
        {0, 1031, 2, false, 1234.5, "Untersch.W\xC3\xA4hrungen"},
        {2, 0, 2, true, 1234.5, "SFr. 1.234,50"},    // the program's own settings for the system default
        {2, 1031, 2, true, 1234.5, "SFr. 1.234,50"}, // 1031 is the system default here
        {2, 1033, 2, true, 1234.5, "$1,234.50"},     // any other locale keeps its own format
    };
    for (const Row& r : rows) {
        // The mode is installed anew for each row, as the formatting function takes it from the
        // language state and not as an argument.
        Language(true, r.mode);
        EXPECT_EQ(HLFormatCurrency(r.lcid, r.decimals, r.same, Money(r.amount)), r.expected)
            << r.lcid << " mode " << r.mode << " " << r.amount;
    }
    Language(true, 0);
    EXPECT_EQ(HLFormatCurrencyTwoDecimals(1033, true, Money(2.5)), "$2.50");
}

TEST_F(CurrencyTexts, SameCurrencyOfAList) {
    struct Row {
        std::vector<int> lcids;
        int first;
        bool same;
    };
    // Both variables travel through all calls of a row. For 2055, 1031, 2055 the first call stores
    // 2055, the second clears the flag, and the third matches the stored LCID again but leaves the
    // flag false. An empty list leaves the start values as they are.
    const Row rows[] = {
        {{1031, 2055}, 1031, false},       // euro and Swiss franc
        {{1031, 3079, 1036}, 1031, true},  // euro countries
        {{0, 1031}, 1031, true},           // 0 (here German) counts as a currency, but not as the first
        {{-1, 1033, -1}, 1033, true},      // no currency: ignored
        {{2055, 1031, 2055}, 2055, false}, // never true again
        {{}, 0, true},
    };
    for (const Row& r : rows) {
        // 0 means that no first currency has been found yet, and the flag has to start as true
        // because the calls can only clear it.
        int first = 0;
        bool same = true;
        for (int lcid : r.lcids) HLCheckSameCurrency(lcid, first, same);
        EXPECT_EQ(first, r.first) << ::testing::PrintToString(r.lcids);
        EXPECT_EQ(same, r.same) << ::testing::PrintToString(r.lcids);
    }
    int first = 0;
    bool same = true;
    for (int lcid : {1031, 2055}) HLCheckSameCurrency(lcid, first, same);
    EXPECT_EQ(HLFormatCurrencyTwoDecimals(first, same, Money(30)), "Untersch.W\xC3\xA4hrungen");
    EXPECT_TRUE(HLSameCurrency(1031, 1040)); // Germany, Italy
    EXPECT_FALSE(HLSameCurrency(1033, 2057));
}

TEST_F(CurrencyTexts, RoundSwiss) {
    struct Row {
        double amount;
        double expected;
    };
    // Amounts go to the nearest multiple of 0.05. The limit lies at half a step and is rounded
    // away from zero: 10.024 falls to 10.00, 10.025 rises to 10.05, and -10.025 becomes -10.05.
    // 0.0249 is still below the first limit and gives 0.
    const Row rows[] = {
        {10.024, 10.00},   {10.025, 10.05},   {10.074, 10.05}, {10.075, 10.10},
        {-10.025, -10.05}, {-10.024, -10.00}, {0, 0},          {0.0249, 0},
    };
    // The expected value passes through Money as well, so two Currency values are compared and not
    // two doubles.
    for (const Row& r : rows) EXPECT_EQ(HLRoundCurrencySwiss(Money(r.amount)), Money(r.expected)) << r.amount;
}

TEST_F(CurrencyTexts, ChoiceList) {
    // The list names countries in the interface language, and "Vereinigte Staaten ($)" below is
    // the German form.
    Language(true, 0);
    TRecordingComboBox plain;
    const std::string text = HLFillCurrencyList(&plain, 1031, false);
    ASSERT_GT(plain.Items.size(), 50u);
    // Holds only if the returned text ends each entry, the last one too, with a line break.
    EXPECT_EQ(CountLines(text), static_cast<int>(plain.Items.size()));
    // one euro entry, whatever locales there are
    int euroEntries = 0;
    for (const THLCurrencyListEntry& e : plain.Items)
        if (e.Text.find(kEuro) != std::string::npos) ++euroEntries;
    EXPECT_EQ(euroEntries, 1);
    // Has to stop the test on failure, because the next statement uses the value as an index.
    ASSERT_GE(plain.Selected, 0);
    EXPECT_EQ(plain.Items[plain.Selected], (THLCurrencyListEntry{"EURO - " + kEuro, 1031}));
    // no text twice
    std::vector<std::string> texts;
    for (const THLCurrencyListEntry& e : plain.Items) texts.push_back(e.Text);
    // Sorting brings equal texts side by side, where adjacent_find can see them; it returns the
    // end when there is no pair.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());

    struct Row {
        int select;
        int selectedLcid; // 0: nothing selected
    };
    // Of locales with the same text the lowest LCID keeps the entry: the United Kingdom's pound is 1106, not 2057.
    const Row rows[] = {{1106, 1106}, {2057, 0}, {1033, 1033}, {1031, 1031}, {1040, 0}, {0, 0}, {-1, 0}};
    for (const Row& r : rows) {
        TRecordingComboBox box;
        HLFillCurrencyList(&box, r.select, true);
        ASSERT_FALSE(box.Items.empty());
        EXPECT_EQ(box.Items[0].Lcid, 1033) << box.Items[0].Text; // United States dollar first
        EXPECT_EQ(box.Items[0].Text, "Vereinigte Staaten ($)");
        const auto separator = std::find_if(box.Items.begin(), box.Items.end(), [](const THLCurrencyListEntry& e) {
            return e.Text == std::string(HLCurrencyListSeparatorLength, '-');
        });
        ASSERT_NE(separator, box.Items.end());
        const auto euro = std::find_if(box.Items.begin(), box.Items.end(),
                                       [](const THLCurrencyListEntry& e) { return e.Lcid == 1031; });
        // If there were no euro entry, the iterator would be the end and lie behind the separator,
        // so this fails in that case too.
        EXPECT_LT(euro, separator); // the euro entry is a favourite
        // The favourites are moved to the top and not repeated below; the separator is the one
        // additional entry.
        EXPECT_EQ(box.Items.size(), plain.Items.size() + 1);
        if (r.selectedLcid == 0) {
            EXPECT_EQ(box.Selected, -1) << r.select;
        } else {
            ASSERT_GE(box.Selected, 0) << r.select;
            EXPECT_EQ(box.Items[box.Selected].Lcid, r.selectedLcid);
        }
    }
    // Without a combo box the function still builds and returns the same text.
    EXPECT_EQ(HLFillCurrencyList(nullptr, 1031, false), text);
}

TEST_F(CurrencyTexts, CurrencyImageIndex) {
    struct Row {
        bool german;
        const char* currencyString;
        bool large;
        int expected;
    };
    // In German the euro image is used even when the currency text is "$"; in the other language
    // the currency text decides. The large image lies 24 above the small one: 248 and 272, 249 and
    // 273.
    const Row rows[] = {
        {true, "$", false, 249},  {true, "$", true, 273},  {false, "\xE2\x82\xAC", false, 249},
        {false, "$", false, 248}, {false, "$", true, 272}, {false, "\xE2\x82\xAC", true, 273},
    };
    for (const Row& r : rows) {
        Language(r.german, 0);
        TFormatSettings fs = TFormatSettings::German();
        fs.CurrencyString = r.currencyString;
        SetFormatSettings(fs);
        EXPECT_EQ(HLGetCurrencyImageIndex(r.large), r.expected) << r.german << r.currencyString << r.large;
    }
}
