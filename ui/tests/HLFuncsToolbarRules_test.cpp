// labels: unit
#include "ui/HLFuncsToolbarRules.h"

#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(HLFuncsToolbarRules, TidySeparators) {
    using E = TToolbarEntry;
    struct Case {
        std::vector<E> entries;
        std::vector<bool> hidden;
    } cases[] = {
        // A, |, B, |, |, C: the second of the two adjacent separators only.
        {{{false}, {true}, {false}, {true}, {true}, {false}}, {false, false, false, false, true, false}},
        // The first visible entry is a separator (the buttons before it hidden).
        {{{false, false}, {true}, {false}}, {false, true, false}},
        // The predecessor counts although it is hidden.
        {{{false}, {true, false}, {true}, {false}}, {false, false, true, false}},
        {{}, {}},
        // A, |, (X), |, (Y), |, B: separators with only hidden buttons between them stand side by side: one stays.
        {{{false}, {true}, {false, false}, {true}, {false, false}, {true}, {false}},
         {false, false, false, true, false, true, false}},
        // A, |: a separator at the end goes.
        {{{false}, {true}}, {false, true}},
        // A, |, (X), (|): only hidden buttons after the last separator shown.
        {{{false}, {true}, {false, false}, {true, false}}, {false, true, false, false}},
        // |, A, |, |, B, |, (C): leading, doubled and trailing in one bar; the buttons stay.
        {{{true}, {false}, {true}, {true}, {false}, {true}, {false, false}},
         {true, false, false, true, false, true, false}},
        // Separators only.
        {{{true}, {true}}, {true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(HLSeparatorsToHide(c.entries), c.hidden);
}

TEST(HLFuncsToolbarRules, MarksAndColours) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(HLCellCornerMarkPolygon({10, 20, 50, 18}), (P{{55, 20}, {59, 20}, {59, 24}, {55, 20}}));
    EXPECT_EQ(HLDropDownArrowPolygon({10, 20, 50, 18}, true), (P{{13, 29}, {19, 29}, {16, 32}, {13, 29}}));
    EXPECT_EQ(HLDropDownArrowPolygon({10, 20, 50, 18}, false)[0].first, 51);
    EXPECT_EQ(HLGetValidationColor(true, clWhite), clWhite);
    EXPECT_EQ(HLGetValidationColor(false, clWhite), RGBToColor(241, 176, 107));
    EXPECT_EQ(HLGetValidationColor(false, clWhite, 0x0000FF), 0x0000FF);
    EXPECT_EQ(HLGetValidationColorKeep(false, 6604780, clWhite), RGBToColor(241, 176, 107));
    EXPECT_EQ(HLGetValidationColorKeep(false, 0x123456, clWhite), 0x123456);
    EXPECT_EQ(HLGetValidationColorKeep(true, 0x123456, clWhite), clWhite);
    EXPECT_EQ(RGBToColor(236, 199, 100), 6604780);
}

} // namespace
} // namespace hl
