// The project dialog's pure rules: the day text, the time consumed and its bar colours, the rate page, the
// estimate label, the price presets of a new project, the help topics of the tabs and the barcode's text.
#include "screens/projects/HLProjectDialog.h"

#include "core/qdGraphicFuncs.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <gtest/gtest.h>

namespace hl::test::projectdialog {

// A day counts as 480 minutes and the text stays empty below one full day: 479 gives nothing, 480
// gives 1,0. The figure is rounded to one decimal behind a comma, so 1000 / 480 = 2.08 appears as
// 2,1.
TEST(ProjectDialogRules, DaysText) {
    const struct {
        int Minutes;
        const char* Text;
    } cases[] = {{0, ""}, {400, ""}, {479, ""}, {480, "(~ 1,0 Tage)"}, {2400, "(~ 5,0 Tage)"}, {1000, "(~ 2,1 Tage)"}};
    for (const auto& c : cases) EXPECT_EQ(HLProjectDaysText(c.Minutes), c.Text) << c.Minutes;
}

// The percentage is rounded, not cut: 2 of 3 minutes is 66.7 and gives 67, while 1 of 3 gives 33.
// An estimate of 0 yields 0 instead of a division by zero, and an overrun is not capped, so 900 of
// 600 gives 150.
TEST(ProjectDialogRules, TimeConsumed) {
    const struct {
        int Minutes, Estimate, Percent;
    } cases[] = {{0, 600, 0}, {300, 0, 0}, {300, 600, 50}, {900, 600, 150}, {1, 3, 33}, {2, 3, 67}};
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectTimeConsumed(c.Minutes, c.Estimate), c.Percent) << c.Minutes << "/" << c.Estimate;
}

// The colour follows how far the progress lags behind the time consumed. With 55 consumed, a
// progress of 45 lags by 10 and is still yellow, 44 lags by 11 and turns red. At 55 or above
// nothing lags, so Own is false and both colours are 0.
TEST(ProjectDialogRules, TimeConsumedColours) {
    const TColor red = RGBToColor(211, 41, 49), yellow = RGBToColor(204, 204, 0);
    const struct {
        int Progress, Consumed;
        bool Own;
        TColor End, Start;
    } cases[] = {{40, 55, true, red, LightenColor(red, 70)},
                 {50, 55, true, yellow, LightenColor(yellow, 40)},
                 {45, 55, true, yellow, LightenColor(yellow, 40)},
                 {44, 55, true, red, LightenColor(red, 70)},
                 {60, 55, false, 0, 0},
                 {55, 55, false, 0, 0}};
    for (const auto& c : cases) {
        const THLProjectBarColours got = HLProjectTimeConsumedColours(c.Progress, c.Consumed);
        EXPECT_EQ(got.Own, c.Own) << c.Progress;
        EXPECT_EQ(got.End, c.End) << c.Progress;
        EXPECT_EQ(got.Start, c.Start) << c.Progress;
    }
    // The table computes its start colours with LightenColor too, so fixed numbers pin that
    // function here: the amount is added to each channel up to 255, which turns 211 + 70 = 281
    // into 255, and 41 and 49 into 111 and 119.
    EXPECT_EQ(LightenColor(red, 70), RGBToColor(255, 111, 119));
}

// A project that takes its rate from the main project is followed one step further: if the main
// project uses the user's rate, the user page appears, otherwise the main project's page, even
// when that one uses a price table. For the other sources MainSource does not change the page.
TEST(ProjectDialogRules, RatePage) {
    const struct {
        int Source, MainSource;
        THLProjectRatePage Page;
    } cases[] = {{hlprsUser, hlprsOwn, hlrpUser},
                 {hlprsMainProject, hlprsUser, hlrpUser},
                 {hlprsMainProject, hlprsOwn, hlrpMainProject},
                 {hlprsMainProject, hlprsPricetable, hlrpMainProject},
                 {hlprsPricetable, hlprsUser, hlrpPricetable},
                 {hlprsOwn, hlprsUser, hlrpProject}};
    for (const auto& c : cases) EXPECT_EQ(HLProjectRatePage(c.Source, c.MainSource), c.Page) << c.Source;
}

TEST(ProjectDialogRules, EstimateLabel) {
    EXPECT_EQ(HLProjectEstimateLabel(0), "Geschätzte Stunden");
    EXPECT_EQ(HLProjectEstimateLabel(2), "Geschätzte Stunden aller Unterprojekte");
}

// The mode picks the price source, and a price already present is kept: ten survives in each row
// that starts with it. An empty price is filled with fifty where the source ends up as hlprsOwn,
// and from the user's preset in mode 0. Main counts in mode 2, where it selects the main project
// and leaves the price empty.
TEST(ProjectDialogRules, NewPricePreset) {
    const Currency ten = Currency::FromInt(10), fifty = Currency::FromInt(50), seven = Currency::FromInt(7);
    // Price and unit differ from the starting 60 and from fifty, so a row that gives seven and 15
    // proves that both came from this preset together.
    const THLProjectPricePreset user{hlprsPricetable, seven, 15};
    const struct {
        unsigned Mode;
        bool Main;
        Currency Price; // the price before the preset
        int Source;
        Currency Result;
        int Unit;
    } cases[] = {
        {0, false, Currency(), hlprsPricetable, seven, 15},
        {0, false, ten, hlprsPricetable, ten, 60},
        {1, true, Currency(), hlprsOwn, fifty, 60},
        {1, false, ten, hlprsOwn, ten, 60},
        {2, true, Currency(), hlprsMainProject, Currency(), 60},
        {2, false, Currency(), hlprsOwn, fifty, 60},
        {2, false, ten, hlprsOwn, ten, 60},
        {3, false, ten, hlprsUser, ten, 60},
        {4, true, Currency(), hlprsPricetable, Currency(), 60},
    };
    for (const auto& c : cases) {
        const THLProjectPricePreset got = HLProjectNewPricePreset(c.Mode, c.Main, {hlprsOwn, c.Price, 60}, fifty, user);
        EXPECT_EQ(got.GetPriceFrom, c.Source) << c.Mode << " " << c.Main;
        EXPECT_EQ(got.Price, c.Result) << c.Mode << " " << c.Main;
        EXPECT_EQ(got.BillingUnit, c.Unit) << c.Mode << " " << c.Main;
    }
}

// The lookup goes by the visible German caption, so renaming a tab means changing its entry as
// well. A caption without a topic, or an empty one, gives an empty string.
TEST(ProjectDialogRules, HelpTopicOfTheTab) {
    const struct {
        const char *Tab, *Topic;
    } cases[] = {{"Allgemein", "project_edit_general.htm"},
                 {"Abrechnung", "project_edit_charges.htm"},
                 {"Zeiten", "project_edit_times.htm"},
                 {"Mitarbeiter", "project_edit_users.htm"},
                 {"Aufgaben", "project_edit_todo.htm"},
                 {"Unterprojekte", "project_edit_projects.htm"},
                 {"Leistungen", "project_edit_projectitems.htm"},
                 {"Übersicht", "project_edit_overview.htm"},
                 {"Benachrichtigungen", ""},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(HLProjectDialogHelpTopic(c.Tab), c.Topic) << c.Tab;
}

TEST(ProjectDialogRules, BarcodeText) {
    EXPECT_EQ(HLProjectBarcodeText("1042", "{G}"), "P 1042");
    EXPECT_EQ(HLProjectBarcodeText("", "{G}"), "P {G}") << "without a number the identifier";
}

TEST(ProjectDialogRules, FlatrateProfitText) {
    // The expected amounts go through the same formatter and the same 1031 as the call below, so
    // the test pins the layout of the sum and not the currency format. An item amount of 0 drops
    // its term, and a loss keeps its sign: 300 - 500 = -200.
    const auto m = [](int amount) { return HLFormatCurrency(1031, 2, true, Currency::FromInt(amount)); };
    const struct {
        int Flat, Intern, Items;
        std::string Expected;
    } cases[] = {
        {1000, 400, 0, "G/V: " + m(1000) + " - " + m(400) + " = " + m(600)},
        {1000, 400, 150, "G/V: " + m(1000) + " - " + m(400) + " - " + m(150) + " = " + m(750)},
        {1000, 400, -150, "G/V: " + m(1000) + " - " + m(400) + " + " + m(150) + " = " + m(450)},
        {300, 500, 0, "G/V: " + m(300) + " - " + m(500) + " = " + m(-200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectFlatrateProfitText(Currency::FromInt(c.Flat), Currency::FromInt(c.Intern),
                                              Currency::FromInt(c.Items), 1031),
                  c.Expected)
            << c.Flat << " " << c.Intern << " " << c.Items;
}

} // namespace hl::test::projectdialog
