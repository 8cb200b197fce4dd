/*
 * Checks the toolbar builder: buttons are addressed by a numeric tag, separators show or hide
 * according to the buttons around them, and a button can carry a drop-down menu. Everything is
 * kept on the toolbar and its actions, so each test starts with an empty bar. The order of the add
 * calls matters, because a separator is judged by what is visible before and after it. No bar is
 * ever shown; QAction::isVisible() reads the action's own flag and works without a window.
 */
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
    // The ampersand of the caption is dropped, so the text reads "Neu" afterwards. The 5 is the
    // tag by which the button is found later.
    QAction* a = HLAddToolbutton(&bar, "&Neu", 5, 4, "Neuer Eintrag", true, [&clicked](QAction*) { ++clicked; });
    // The same tag again on purpose: lookup and hint must reach only the button added first.
    QAction* b = HLAddToolbutton(&bar, "Zweiter", 5, 5, "", true, nullptr);
    QAction* sep = HLAddToolbarSeparator(&bar, "sep1");
    // Even a separator that carries a tag must not be returned by the lookup.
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
    // Tag 99 is on no button, so this separator stays hidden. For the list {99, 5} further down,
    // the one match with tag 5 is enough to show it.
    QAction* none = HLAddToolbarSeparatorForTags(&bar, "s", {99});
    HLAddToolbutton(&bar, "Zwischen", 9, 1, "", true, nullptr);
    QAction* some = HLAddToolbarSeparatorForTags(&bar, "s", {99, 5});
    HLAddToolbutton(&bar, "Danach", 9, 1, "", true, nullptr); // neither stands last nor beside the other
    EXPECT_FALSE(none->isVisible());
    EXPECT_TRUE(some->isVisible());
}

// Every toolbar the builder adds to keeps its separators tidy as its buttons come and go: none first, none last,
// never two side by side; a separator its owner hid stays hidden.
TEST_F(ToolbarTest, SeparatorsFollowTheButtonsShown) {
    QToolBar bar;
    QAction* lead = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "A", 1, 0, "", true, nullptr);
    QAction* s1 = HLAddToolbarSeparator(&bar);
    EXPECT_FALSE(lead->isVisible()) << "nothing before it";
    EXPECT_FALSE(s1->isVisible()) << "nothing after it yet";
    HLAddToolbutton(&bar, "B", 2, 0, "", true, nullptr);
    QAction* s2 = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "C", 3, 0, "", false, nullptr);
    // Hidden by request and not by tidying. The two reasons have to be kept apart, or a later
    // tidying would bring it back.
    QAction* off = HLAddToolbarSeparator(&bar, "aus", false);
    HLAddToolbutton(&bar, "D", 4, 0, "", true, nullptr);
    // The bar now holds lead, A, s1, B, s2, C (hidden), off (hidden), D. Hidden entries are
    // skipped, so s2 stands between B and D.
    EXPECT_TRUE(s1->isVisible());
    EXPECT_TRUE(s2->isVisible()) << "B and D on its sides";
    EXPECT_FALSE(off->isVisible()) << "its owner hid it";
    HLSetToolbuttonVisible(&bar, 4, false);
    EXPECT_FALSE(s2->isVisible()) << "only hidden buttons after it";
    // C stands after s2 and gives it a visible button on that side again, even though D is still
    // hidden.
    HLSetToolbuttonVisible(&bar, 3, true);
    EXPECT_TRUE(s2->isVisible());
    EXPECT_FALSE(off->isVisible()) << "still its owner's choice";
    HLSetToolbuttonVisible(&bar, 4, true);
    HLSetToolbuttonVisible(&bar, 1, false);
    EXPECT_FALSE(s1->isVisible()) << "now first";
    HLSetToolbuttonVisible(&bar, 1, true);
    EXPECT_TRUE(s1->isVisible());
    // Without B the visible row is A, s1, s2, C, D. Of two neighbouring separators the earlier one
    // stays.
    bar.removeAction(HLFindToolbutton(&bar, 2));
    EXPECT_TRUE(s1->isVisible());
    EXPECT_FALSE(s2->isVisible()) << "the second of two now side by side";

    // A toolbar built by hand is tidied from the call on.
    QToolBar hand;
    QAction* first = hand.addSeparator();
    hand.addAction("X");
    // The call tidies at once, which hides the leading separator, and then follows later changes
    // made through QToolBar's own methods.
    HLKeepToolbarSeparatorsTidy(&hand);
    EXPECT_FALSE(first->isVisible());
    QAction* last = hand.addSeparator();
    EXPECT_FALSE(last->isVisible());
    hand.addAction("Y");
    EXPECT_TRUE(last->isVisible());
}

TEST_F(ToolbarTest, TidyAndMenuStyles) {
    QToolBar bar;
    HLAddToolbutton(&bar, "A", 1, 0, "", true, nullptr);
    QAction* s1 = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "B", 2, 0, "", true, nullptr);
    QAction* s2 = HLAddToolbarSeparator(&bar);
    QAction* s3 = HLAddToolbarSeparator(&bar);
    HLAddToolbutton(&bar, "C", 3, 0, "", true, nullptr);
    // The order is A, s1, B, s2, s3, C, so only s3 is surplus.
    HLTidyToolbarSeparators(&bar);
    EXPECT_TRUE(s1->isVisible());
    EXPECT_TRUE(s2->isVisible());
    EXPECT_FALSE(s3->isVisible());

    int popups = 0;
    HLSetToolbuttonStyle(
        &bar, 2, HLToolbuttonStyleDropDown, [&popups](QAction*) { ++popups; }, nullptr, true);
    // A QPointer turns null when its object is deleted, so the later check can tell that the menu
    // is gone without touching freed memory.
    QPointer<TqdHLPopupMenu> menu = HLToolbuttonMenu(HLFindToolbutton(&bar, 2));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(HLToolbuttonMenuImages(HLFindToolbutton(&bar, 2)), nullptr);
    // The signal is sent by hand, which runs the popup handler without opening a menu that would
    // wait for input.
    emit menu->aboutToShow();
    EXPECT_EQ(popups, 1);
    // Style 0 takes the menu away. It has to be deleted within the call, as no event loop runs
    // before the check.
    HLSetToolbuttonStyle(&bar, 2, 0, nullptr, nullptr, true);
    EXPECT_TRUE(menu.isNull()); // freed
    HLSetToolbuttonStyle(&bar, 2, HLToolbuttonStyleDropDown, nullptr, nullptr, true);
    ASSERT_NE(HLToolbuttonMenu(HLFindToolbutton(&bar, 2)), nullptr);
    EXPECT_TRUE(HLToolbuttonMenu(HLFindToolbutton(&bar, 2))->actions().isEmpty()); // a fresh, empty menu
}

} // namespace
} // namespace hl
