#include "ui/components/HLFuncsToolbar.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/qdPanels.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
};

TEST_F(ToolbarTest, ButtonsByTag) {
    QToolBar bar;
    int clicked = 0;
    QAction* a = HLAddToolbutton(&bar, "&Neu", 5, 4, "Neuer Eintrag", true, [&clicked](QAction*) { ++clicked; });
    QAction* b = HLAddToolbutton(&bar, "Zweiter", 5, 5, "", true, nullptr);
    QAction* sep = HLAddToolbarSeparator(&bar, "sep1");
    sep->setProperty("hlTag", 7);
    HLAddToolbutton(&bar, "Sieben", 8, 1, "", false, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), "Neu");
    EXPECT_EQ(HLFindToolbutton(&bar, 5), a);       // the first of two with the same tag
    EXPECT_EQ(HLFindToolbutton(&bar, 7), nullptr); // separators are never found
    HLSetToolbuttonHint(&bar, 5, "geändert");
    EXPECT_EQ(a->toolTip().toStdString(), "geändert");
    EXPECT_NE(b->toolTip().toStdString(), "geändert");
    EXPECT_FALSE(HLIsToolbuttonVisible(&bar, 8));
    EXPECT_EQ(HLSetToolbuttonVisible(&bar, 8, true), HLFindToolbutton(&bar, 8));
    EXPECT_TRUE(HLIsToolbuttonVisible(&bar, 8));
    a->trigger();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(HLAddToolbutton(nullptr, "x", 1, 1, "", true, nullptr), nullptr);
    EXPECT_FALSE(HLAddToolbarSeparatorForTags(&bar, "s", {99})->isVisible());
    EXPECT_TRUE(HLAddToolbarSeparatorForTags(&bar, "s", {99, 5})->isVisible());
}

TEST_F(ToolbarTest, TidyAndMenuStyles) {
    QToolBar bar;
    HLAddToolbutton(&bar, "A", 1, 0, "", true, nullptr);
    QAction* s1 = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "B", 2, 0, "", true, nullptr);
    QAction* s2 = HLAddToolbarSeparator(&bar);
    QAction* s3 = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "C", 3, 0, "", true, nullptr);
    HLTidyToolbarSeparators(&bar);
    EXPECT_TRUE(s1->isVisible());
    EXPECT_TRUE(s2->isVisible());
    EXPECT_FALSE(s3->isVisible());

    int popups = 0;
    HLSetToolbuttonStyle(
        &bar, 2, HLToolbuttonStyleDropDown, [&popups](QAction*) { ++popups; }, nullptr, true);
    QPointer<TqdHLPopupMenu> menu = HLToolbuttonMenu(HLFindToolbutton(&bar, 2));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(HLToolbuttonMenuImages(HLFindToolbutton(&bar, 2)), nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(popups, 1);
    HLSetToolbuttonStyle(&bar, 2, 0, nullptr, nullptr, true);
    EXPECT_TRUE(menu.isNull()); // freed
    HLSetToolbuttonStyle(&bar, 2, HLToolbuttonStyleDropDown, nullptr, nullptr, true);
    ASSERT_NE(HLToolbuttonMenu(HLFindToolbutton(&bar, 2)), nullptr);
    EXPECT_TRUE(HLToolbuttonMenu(HLFindToolbutton(&bar, 2))->actions().isEmpty()); // a fresh, empty menu
}

} // namespace
} // namespace hl
