// labels: unit
#include "ui/qdToolbarLegendRules.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdToolbarLegendRules, EntryTexts) {
    EXPECT_EQ(HLLegendEntryText("Neuer Eintrag", "Neu", "Ins"), "Neuer Eintrag (Ins)");
    EXPECT_EQ(HLLegendEntryText("", "Neu", ""), "Neu");
    EXPECT_EQ(HLLegendEntryText("Löschen (Entf)", "x", "Entf"), "Löschen (Entf)"); // not twice
}

TEST(qdToolbarLegendRules, Size) {
    struct Case {
        int widest, buttons, image, work;
        TqdLegendSize size;
    } cases[] = {
        {200, 30, 16, 1920, {750, 300, 3}}, // 28 x 31 = 868 rows high: three columns of 300
        {300, 5, 16, 1920, {300, 176, 1}},  // 28 x 6 + 8
        {500, 3, 16, 1920, {450, 120, 1}},
        {300, 20, 24, 1920, {900, 400, 3}}, // larger images and many buttons: up to 400
        {300, 30, 16, 700, {690, 300, 3}},  // at most the work area less 10
    };
    for (const Case& c : cases) EXPECT_EQ(HLLegendSize(c.widest, c.buttons, c.image, c.work), c.size) << c.buttons;
}

TEST(qdToolbarLegendRules, Placement) {
    const TqdLegendRect work{0, 0, 1000, 800};
    EXPECT_EQ(HLLegendPlace(0, 5, 5, 200, 100, work), (TqdLegendRect{400, 350, 200, 100}));
    EXPECT_EQ(HLLegendPlace(2, 500, 50, 200, 100, work), (TqdLegendRect{300, 50, 200, 100}));
    EXPECT_EQ(HLLegendPlace(4, 50, 500, 200, 100, work), (TqdLegendRect{50, 400, 200, 100}));
    EXPECT_EQ(HLLegendPlace(1, 900, 780, 200, 100, work), (TqdLegendRect{800, 700, 200, 100})); // kept inside
    EXPECT_EQ(HLLegendPlace(2, 100, 10, 200, 100, work), (TqdLegendRect{0, 10, 200, 100}));
}

} // namespace
} // namespace hl
