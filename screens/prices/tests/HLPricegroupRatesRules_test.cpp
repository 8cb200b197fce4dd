// The rules of the rate list: the cell texts, the editable cells, the check of edited texts with their messages and
// the values they give (money with four decimals), and the row's colour.
#include "screens/prices/HLPricegroupRatesRules.h"

#include "core/HLDateTime.h"
#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The record both tests start from. Fields not set here keep the record's defaults, and the tests
// lean on that: the day threshold has to show "Aus" and the comment a single blank. It is returned
// by value, so an edit in one test can't reach the other.
TPricegroupRateRec Rate() {
    TPricegroupRateRec r;
    r.pricegroupname = "Beratung";
    // The raw value counts ten-thousandths, so 955000 / 10000 gives 95.50.
    r.priceperunit = Currency::FromRaw(955000); // 95,50
    r.billingunit = 60;
    r.fulltimestampmode = rmm15min;
    r.fulltimestampthreshold = 5;
    r.active = true;
    r.date_created = EncodeDate(2026, 3, 5);
    r.creatorname = "Anna Alt";
    return r;
}

TEST(PricegroupRates, CellTextsAndEditableCells) {
    const TPricegroupRateRec r = Rate();
    const struct {
        int Column;
        const char* Text;
        bool Editable;
    } cases[] = {
        {hlpgrcPricegroupname, "Beratung", false},
        {hlpgrcActive, "J", false},
        {hlpgrcBillingUnit, "60 min", true},
        {hlpgrcFulltimestampmode, "Volle 15 Minuten", true},
        {hlpgrcFulltimestampthreshold, "5 min", true},
        {hlpgrcPricePerDayThreshold, "Aus", true},
        {hlpgrcDateCreated, "05.03.2026", false},
        {hlpgrcCreatorname, "Anna Alt", false},
        {hlpgrcComment, " ", false},
    };
    // The column number is streamed into each check because the loop would otherwise not tell
    // which case failed. The last check runs for editable columns too: a read-only list has to
    // override the per-column answer.
    for (const auto& c : cases) {
        EXPECT_EQ(HLPricegroupRateCellText(r, c.Column), c.Text) << c.Column;
        EXPECT_EQ(HLPricegroupRateEditable(c.Column, false), c.Editable) << c.Column;
        EXPECT_FALSE(HLPricegroupRateEditable(c.Column, true)) << "read-only list, column " << c.Column;
    }
    // Only the amount is searched for, so other text in the cell, before or after it, doesn't
    // break the test.
    EXPECT_NE(HLPricegroupRateCellText(r, hlpgrcPricePerUnit).find("95,50"), std::string::npos);
    EXPECT_TRUE(HLPricegroupRateEditable(hlpgrcPricePerUnit, false));
    // A threshold above zero shows as hours with two decimals, 7.5 giving "7,50 h", where the zero
    // of the base record gave "Aus".
    TPricegroupRateRec day = r;
    day.priceperdaythreshold = 7.5f;
    EXPECT_EQ(HLPricegroupRateCellText(day, hlpgrcPricePerDayThreshold), "7,50 h");
    // Pins the number of rounding modes on offer; adding or removing one means changing this count
    // too.
    EXPECT_EQ(HLPricegroupRateModeTexts().size(), 9u);
    EXPECT_EQ(HLPricegroupRateColor(r), clDefault);
    day.active = false;
    EXPECT_EQ(HLPricegroupRateColor(day), clGray) << "a rate of an inactive group";
}

TEST(PricegroupRates, EditedTexts) {
    // The order of the cases matters, since they all edit one record: the values checked after the
    // loop are those of the last accepted text of each column. Some refused texts deliberately
    // follow an accepted one, such as "7,5" after "15" for the billing unit, to show that a
    // refusal keeps the stored value.
    const struct {
        int Column;
        const char* Text;
        const char* Message; // empty: accepted
    } cases[] = {
        {hlpgrcPricePerUnit, "abc", "\"abc\" ist keine gültige Zahl."},
        {hlpgrcPricePerUnit, "-1", "Sie können hier keinen negativen Preis eingeben."},
        {hlpgrcPricePerUnit, "12,345", ""},
        {hlpgrcPricePerDay, "-0,01", "Sie können hier keinen negativen Preis eingeben."},
        {hlpgrcPricePerDay, "480\r\n", ""},
        {hlpgrcBillingUnit, "0", "Bitte wählen Sie eine Abrechnungseinheit größer als 0."},
        {hlpgrcBillingUnit, "x", "\"x\" ist keine gültige Zahl."},
        {hlpgrcBillingUnit, "15", ""},
        {hlpgrcFulltimestampthreshold, "61", "Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein."},
        {hlpgrcFulltimestampthreshold, "-1", "Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein."},
        {hlpgrcFulltimestampthreshold, "0", ""},
        {hlpgrcFulltimestampthreshold, "60", ""},
        {hlpgrcPricePerDayThreshold, "-1",
         "Sie können hier keine Werte kleiner als 0 eingeben. (0 deaktiviert den Tagessatz)"},
        {hlpgrcPricePerDayThreshold, "8", ""},
        {hlpgrcFulltimestampmode, "Volle Abrechnungseinheit", ""},
        {hlpgrcFulltimestampmode, "irgendwas", "\"irgendwas\" ist keine bekannte Rundungsart."},
        {hlpgrcBillingUnit, "7,5", "\"7,5\" ist keine gültige Zahl."},
        {hlpgrcBillingUnit, "99999999999", "\"99999999999\" ist keine gültige Zahl."},
        {hlpgrcPricePerUnit, "1.20,5", "\"1.20,5\" ist keine gültige Zahl."},
        {hlpgrcPricePerDayThreshold, "7,555", "\"7,555\" ist keine gültige Zahl."},
    };
    TPricegroupRateRec r = Rate();
    for (const auto& c : cases) {
        const TPricegroupRateRec before = r;
        EXPECT_EQ(HLPricegroupRateAcceptText(r, c.Column, c.Text), c.Message) << c.Text;
        // An empty message means accepted, so this branch runs for refusals only and compares the
        // edited cell with its text before the call.
        if (*c.Message) {
            EXPECT_EQ(HLPricegroupRateCellText(r, c.Column), HLPricegroupRateCellText(before, c.Column)) << c.Text;
        }
    }
    // "12,345" becomes 12.345 * 10000 = 123450; the later "1.20,5" was refused and left it alone.
    EXPECT_EQ(r.priceperunit, Currency::FromRaw(123450)) << "four decimals kept";
    // From "480\r\n": a trailing line break doesn't spoil the number.
    EXPECT_EQ(r.priceperday, Currency::FromRaw(4800000));
    EXPECT_EQ(r.billingunit, 15);
    EXPECT_EQ(r.fulltimestampthreshold, 60);
    EXPECT_FLOAT_EQ(r.priceperdaythreshold, 8);
    // What a cell shows reads back as the same value, grouping and units included.
    TPricegroupRateRec shown = Rate();
    // An amount above a thousand, so that a grouping separator can come into play in the round
    // trip.
    shown.priceperunit = Currency::FromDouble(1200.5);
    shown.priceperdaythreshold = 7.5f;
    for (const int column : {hlpgrcPricePerUnit, hlpgrcPricePerDay, hlpgrcBillingUnit, hlpgrcFulltimestampthreshold,
                             hlpgrcPricePerDayThreshold}) {
        TPricegroupRateRec copy = shown;
        const std::string text = HLPricegroupRateCellText(shown, column);
        EXPECT_EQ(HLPricegroupRateAcceptText(copy, column, text), "") << text;
        EXPECT_EQ(HLPricegroupRateCellText(copy, column), text);
    }
    // The word shown for a zero threshold is also accepted as input. The record holds 7.5 before
    // this call, so the zero below must come from the text.
    EXPECT_EQ(HLPricegroupRateAcceptText(shown, hlpgrcPricePerDayThreshold, "Aus"), "");
    EXPECT_FLOAT_EQ(shown.priceperdaythreshold, 0);
    EXPECT_EQ(r.fulltimestampmode, rmmBillingPeriod) << "an unknown mode text leaves the mode as it was";
}

} // namespace
} // namespace hl
