// labels: unit
#include "ui/qdHintRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The inputs are raw strings, so \n and \t arrive as a backslash and a letter; the first becomes a
// line break of two characters, the second a real tab.
TEST(qdHintRules, Markup) {
    struct Case {
        std::string text, header, body;
    } cases[] = {
        {"plain", "", "plain"},
        {R"(\hsWort\heZeile 1\nZeile 2)", "Wort", "Zeile 1\r\nZeile 2"},
        {R"(vorher\hsKopf\heRumpf)", "Kopf", "Rumpf"}, // text before the marker is dropped
        {R"(\hsnur Kopf)", "nur Kopf", ""},
        {R"(a\tb)", "", "a\tb"},
        {R"(\hsA\heB\heC)", "A", "B\\heC"}, // the first end marker ends the header
    };
    for (const Case& c : cases) {
        const THintMarkup m = HLHintApplyMarkup(c.text);
        EXPECT_EQ(m.Header, c.header) << c.text;
        EXPECT_EQ(m.Body, c.body) << c.text;
    }
}

TEST(qdHintRules, DuplicatesAndStacking) {
    // Each entry holds top, height and the parsed text of a hint on screen.
    const std::vector<THintPlacement> shown = {
        {100, 40, HLHintApplyMarkup(R"(\hsA\heB)")},
        {142, 30, HLHintApplyMarkup("zweiter")},
        {300, 20, HLHintApplyMarkup("dritter")},
    };
    EXPECT_TRUE(HLHintAlreadyShown(shown, R"(\hsA\heB)"));
    EXPECT_TRUE(HLHintAlreadyShown(shown, "zweiter"));
    // Header and body must both match: "B" equals the first hint's body but lacks its header.
    EXPECT_FALSE(HLHintAlreadyShown(shown, "B"));
    // At 100: below the first (100 + 40 + 2 = 142), which is the top of the second: below that too.
    EXPECT_EQ(HLHintStackedTop(shown, 100), 174);
    EXPECT_EQ(HLHintStackedTop(shown, 300), 322);
    // Nothing starts at 50, so the wished position is kept.
    EXPECT_EQ(HLHintStackedTop(shown, 50), 50);
}

TEST(qdHintRules, TextScaleAndTimeOut) {
    // A text with a carriage return gets another at its end; a single line stays as it is.
    EXPECT_EQ(HLHintPrepareText("a\rb"), "a\rb\r");
    EXPECT_EQ(HLHintPrepareText("ab"), "ab");
    EXPECT_EQ(HLHintScale(350, 96), 350);
    EXPECT_EQ(HLHintScale(350, 120), 350);
    // Scaling starts above 120 dpi: 350 * 144 / 96 = 525.
    EXPECT_EQ(HLHintScale(350, 144), 525);
    // A negative time asks for the default pause, while 0 is passed on as a value of its own.
    EXPECT_EQ(HLHintTimeOut(-1), HLHintHidePause);
    EXPECT_EQ(HLHintTimeOut(0), 0);
    EXPECT_EQ(HLHintTimeOut(800), 800);
    EXPECT_EQ(HLHintStyleResource(hsNone), "");
    EXPECT_EQ(HLHintStyleResource(hsClock), "HINT_ICON_CLOCK");
}

} // namespace
} // namespace hl
