// The choice of the catalogue selection dialog: single mode follows the focus (a group node gives none), multiple
// mode keeps the ticks in their order over new searches, the count line and the "&Ok" rule.
#include "screens/prices/HLCatalogItemsSelection.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(CatalogItemsSelection, SingleModeFollowsTheFocus) {
    THLCatalogItemsSelection s(false);
    EXPECT_FALSE(s.OkEnabled());
    s.Focused("{A}");
    EXPECT_TRUE(s.OkEnabled());
    s.Focused(""); // a category node
    EXPECT_FALSE(s.OkEnabled()) << "a group node gives no choice";
    s.Checked("{B}", true);
    EXPECT_TRUE(s.Chosen().empty()) << "no ticks in single mode";
    s.Focused("{C}");
    EXPECT_EQ(s.CountText(7), "Gefundene Leistungen: 7");
    EXPECT_EQ(s.Accept(), "{C}");
}

TEST(CatalogItemsSelection, MultipleModeKeepsTheTicks) {
    THLCatalogItemsSelection s(true);
    for (const char* nr : {"{A}", "{B}", "{C}"}) s.Checked(nr, true);
    s.Checked("{B}", true); // once
    s.Focused("{X}");       // a new search; the ticks stay
    s.Checked("{D}", true);
    EXPECT_EQ(s.CountText(2), "Gewählte Leistungen: 4");
    EXPECT_TRUE(s.IsChosen("{C}"));
    s.Checked("{C}", false);
    EXPECT_EQ(s.Accept(), "{A};{B};{D}");

    THLCatalogItemsSelection none(true);
    none.Focused("{F}");
    EXPECT_EQ(none.CountText(3), "Gefundene Leistungen: 3");
    EXPECT_EQ(none.Accept(), "{F}") << "without ticks the focused template becomes the choice";
}

} // namespace
} // namespace hl
