// labels: unit
#include "ui/HLFuncsDesktopRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(HLFuncsDesktopRules, Pages) {
    const std::vector<TPageState> three = {{}, {}, {}};
    EXPECT_EQ(HLChooseActivePage(three, 99), 2);
    EXPECT_EQ(HLChooseActivePage(three, -4), 0);
    // Only page 1 has both flags set, so the request for page 2 ends there. With no such page, or
    // no page at all, the answer is -1.
    EXPECT_EQ(HLChooseActivePage({{false, true}, {true, true}, {true, false}}, 2), 1);
    EXPECT_EQ(HLChooseActivePage({{false, true}}, 0), -1);
    EXPECT_EQ(HLChooseActivePage({}, 0), -1);
}

TEST(HLFuncsDesktopRules, MarkerCaptionsAndFont) {
    EXPECT_EQ(HLSetModifiedMarker("Projekt (*)", true), "Projekt (*)");
    // Clearing takes away repeated markers together with the blanks before them, while setting
    // does not add a second one.
    EXPECT_EQ(HLSetModifiedMarker("Projekt (*) (*)", false), "Projekt");
    EXPECT_EQ(HLSetModifiedMarker("Projekt", true), "Projekt (*)");
    EXPECT_EQ(HLGetCancelButtonCaption(true), "Abbruch");
    EXPECT_EQ(HLGetCancelButtonCaption(false), "Schließen");
    EXPECT_FALSE(HLFontNeedsDefault(HLGetDefaultFontName()));
    EXPECT_TRUE(HLFontNeedsDefault("Times"));
}

TEST(HLFuncsDesktopRules, AlertButtons) {
    const auto none = [](const std::string&) { return false; };
    const auto all = [](const std::string&) { return true; };
    EXPECT_TRUE(HLDesktopAlertButtons("todo", "{1}", none).empty());
    const auto todo = HLDesktopAlertButtons("todo", "{1}", all);
    ASSERT_EQ(todo.size(), 4u);
    EXPECT_EQ(todo[2], (TDesktopAlertButton{14, 3, "Starten"}));
    const auto onlyDelete = HLDesktopAlertButtons(
        "todo", "", [](const std::string& r) { return r == "{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}"; });
    EXPECT_EQ(onlyDelete, (std::vector<TDesktopAlertButton>{{1, 2, "Löschen"}}));
    EXPECT_EQ(HLDesktopAlertButtons("client", "", none), (std::vector<TDesktopAlertButton>{{114, 5, "Neu"}}));
    EXPECT_EQ(HLDesktopAlertButtons("client", "{2}", none).size(), 2u);
    EXPECT_EQ(HLDesktopAlertButtons("update", "", none).size(), 2u);
    EXPECT_TRUE(HLDesktopAlertButtons("", "", all).empty());
}

TEST(HLFuncsDesktopRules, AlertTextAndSize) {
    // 25 times 7 characters make 175, which must be broken into three lines. The breaks are
    // carriage returns without line feeds, and the text also ends with one, so counting them gives
    // the lines.
    std::string message;
    for (int i = 0; i < 25; ++i) message += "Termin ";
    const std::string text = HLDesktopAlertText(message);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(HLDesktopAlertLines(text), 3);
    // Each line takes the font height of 15 plus 2, giving 97 in all; the flag adds another 20.
    EXPECT_EQ(HLDesktopAlertHeight(3, 15, false), 3 * 17 + 46);
    EXPECT_EQ(HLDesktopAlertHeight(3, 15, true), 3 * 17 + 66);
    EXPECT_EQ(HLDesktopAlertWidth(1920), 400);
    EXPECT_EQ(HLDesktopAlertWidth(900), 300);
    EXPECT_EQ(HLDesktopAlertLines("\r"), 1);
}

} // namespace
} // namespace hl
