/*
 * Checks the logo header's pictures, its hover state, the click that opens a web site, and the
 * fade-out, using events sent straight to the widget and a fake shell that records what would be
 * opened.
 */
#include "ui/components/qdHLLogoHeader.h"

#include "platform/HLShellOpen.h"
#include "tests/support/HLTestQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class LogoHeaderTest : public ::testing::Test {
protected:
    // A widget needs the application object to exist, and members are constructed before SetUp
    // runs, so this one creates it ahead of header.
    struct App {
        App() { test::HLTestApplication(); }
    } app;
    TqdHLLogoHeader header;
};

TEST_F(LogoHeaderTest, BackgroundsByLogoType) {
    header.SetBackgroundId(30);
    EXPECT_EQ(header.BackgroundResource(), "pngTheme24");
    header.SetLogotype(hlltSync);
    EXPECT_EQ(header.BackgroundId(), 18);
    EXPECT_FALSE(header.SymbolPicture().isNull());
    EXPECT_FALSE(header.TextPicture().isNull());
}

TEST_F(LogoHeaderTest, HoverOnlyWithUseHover) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QSignalSpy enters(&header, &TqdHLLogoHeader::MouseEnter);
    QApplication::sendEvent(&header, &enter);
    EXPECT_FALSE(header.Highlight());
    // The signal is emitted even without UseHover; only the highlight depends on it.
    EXPECT_EQ(enters.count(), 1);
    QApplication::sendEvent(&header, &leave);
    header.UseHover = true;
    QApplication::sendEvent(&header, &enter);
    EXPECT_TRUE(header.Highlight());
    QApplication::sendEvent(&header, &leave);
    EXPECT_FALSE(header.Highlight());
}

TEST_F(LogoHeaderTest, ClickOpensTheWebSite) {
    THLFakeShellOpen shell;
    THLScopedShell scoped(shell);
    // mouseClick without a position hits the centre of the widget, so the header gets a definite
    // size first.
    header.resize(400, 38);
    QTest::mouseClick(&header, Qt::LeftButton);
    EXPECT_TRUE(shell.FOpened.empty());
    header.SetClickToWebsite(true, "www.example.org");
    QTest::mouseClick(&header, Qt::LeftButton);
    ASSERT_EQ(shell.FOpened.size(), 1u);
    EXPECT_EQ(shell.FOpened[0], "https://www.example.org");
}

TEST_F(LogoHeaderTest, FadeOutEndsNearlyTransparent) {
    QSignalSpy done(&header, &TqdHLLogoHeader::BlendOutFinish);
    header.BlendOut();
    header.BlendStep();
    EXPECT_EQ(header.Blend(), 254);
    // The steps are called by hand instead of waiting for a timer. After 31 of them the blend is
    // at 5, and it takes one more to emit BlendOutFinish.
    for (int i = 0; i < 30; ++i) header.BlendStep();
    EXPECT_EQ(header.Blend(), 5);
    EXPECT_EQ(done.count(), 0);
    header.BlendStep();
    EXPECT_EQ(done.count(), 1);
}

} // namespace
} // namespace hl
