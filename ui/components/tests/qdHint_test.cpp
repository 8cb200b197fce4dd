/*
 * Exercises the hint windows through the free functions that show, replace and release them. These
 * work on state shared by the whole process, such as the current hint, the timed ones and the
 * number alive, so the fixture has to clear up after each test or its hints would affect the next.
 */
#include "ui/components/qdHint.h"

#include "core/qdFuncsErrors.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class HintTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    // Releasing hides the windows but leaves them allocated, so the ones collected in fMade are
    // deleted afterwards.
    void TearDown() override {
        ReleaseAllHintWindows();
        for (TqdHintwindow* w : fMade) delete w;
    }
    // Passes the window through, so a call can be wrapped in place; a null result, as for a
    // repeated text, is not collected.
    TqdHintwindow* Keep(TqdHintwindow* w) {
        if (w) fMade.push_back(w);
        return w;
    }
    std::vector<TqdHintwindow*> fMade;
};

TEST_F(HintTest, SameTextTwiceShowsOneHint) {
    TqdHintwindow* first = Keep(ShowHintWindow("Bitte eine Zahl eingeben"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->Timed());
    EXPECT_EQ(ShowHintWindow("Bitte eine Zahl eingeben"), nullptr);
    EXPECT_NE(Keep(ShowHintWindow("etwas anderes")), nullptr);
}

TEST_F(HintTest, HeaderMarkupAndLines) {
    // In the raw string \n is two characters, which the hint turns into a line break; \hs and \he
    // enclose the header. The 0 makes the hint untimed.
    TqdHintwindow* w = Keep(ShowHintWindow(R"(\hsWort\heZeile 1\nZeile 2)", 0));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Timed());
    EXPECT_EQ(w->Header().toStdString(), "Wort");
    EXPECT_EQ(w->Body().toStdString(), "Zeile 1\nZeile 2");
    EXPECT_EQ(TqdHintwindow::Current(), w);
}

TEST_F(HintTest, HintsAtOneRowStack) {
    TqdHintwindow* a = Keep(ShowHintWindowAt(50, 100, "erster"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->y(), 100);
    TqdHintwindow* b = Keep(ShowHintWindowAt(50, 100, "zweiter"));
    ASSERT_NE(b, nullptr);
    // Asked for the same spot, the second hint moves below the first with a gap of 2 pixels.
    EXPECT_EQ(b->y(), 100 + a->height() + 2);
}

TEST_F(HintTest, LongHintIsCutAtTheMaximumHeight) {
    std::string text;
    // 400 times 24 characters, far more than fits at a width of 200.
    for (int i = 0; i < 400; ++i) text += "Sehr langer Hinweistext ";
    TqdHintwindow* w = Keep(ShowHintWindowAt(10, 0, text, 0, hsWarning, 200));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->MaxHeightReached());
    EXPECT_LE(w->height(), w->MaxHoehe);
    EXPECT_EQ(w->width(), 206);
}

TEST_F(HintTest, ClickHidesAndReplaceKeepsThePlace) {
    TqdHintwindow* w = Keep(ShowHintWindowAt(40, 60, "klick mich"));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(TqdHintwindow::TimedWindows().empty());

    TqdHintwindow* r = ShowHintWindowAt(40, 200, "alt", 0);
    ASSERT_NE(r, nullptr);
    const int alive = TqdHintwindow::AliveCount();
    ReplaceHintWindowText(r, "neu");
    // Collected only after the replacement, so that fMade holds the window r names by then. The
    // unchanged count shows that no additional window stays alive.
    Keep(r);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pos(), QPoint(40, 200));
    EXPECT_EQ(r->Body().toStdString(), "neu");
    EXPECT_EQ(TqdHintwindow::AliveCount(), alive);
}

TEST_F(HintTest, ReleaseAllHidesEveryHint) {
    TqdHintwindow* a = Keep(ShowHintWindowAt(10, 10, "a"));
    // One timed and one untimed hint, since releasing has to reach both kinds.
    TqdHintwindow* b = Keep(ShowHintWindowAt(300, 10, "b", 0));
    ReleaseAllHintWindows();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(TqdHintwindow::Current(), nullptr);
}

TEST_F(HintTest, ProgramEndTellsTheDeveloperAboutHintsNotFreed) {
    auto dialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    Keep(ShowHintWindow("bleibt", 0));
    HLHintWindowsAtExit();
    EXPECT_TRUE(dialogs->Texts.empty()); // the switch is off
    HLDeveloperSwitch = true;
    HLHintWindowsAtExit();
    // The switch is global, so it is reset before the assertions; a failing ASSERT leaves the test
    // at once and would otherwise keep it on for later tests.
    HLDeveloperSwitch = false;
    HLSetDialogInteraction(nullptr);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_NE(dialogs->Texts[0].find("TqdHintwindows wurden noch nicht freigegeben."), std::string::npos);
}

} // namespace
} // namespace hl
