/*
 * Checks tab widgets and desktop alerts after the styling and alert helpers have worked on them.
 * The page tests set the icon look, build tabs with pictures, call a styling function and then
 * read back icons, style sheet text, fonts or a rendered pixel. The look is shared by the whole
 * process and decides which style is written, so the fixture sets it back to modern after each
 * test. The alert tests call Advance on the slide object themselves, so the movement goes step by
 * step without waiting for a timer.
 */
#include "ui/components/HLFuncsGUIModePages.h"

#include "data/HLConfigTypes.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdHLIcons.h"

#include <QColor>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace hl {
namespace {

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    void TearDown() override { HLSetIconLook(gmModern); }
    // Each page gets a picture, so a null icon later means that styling removed it and not that
    // there was none.
    static void AddPages(QTabWidget& tabs) {
        for (const char* caption : {"Allgemein", "Adresse", "Notizen"})
            tabs.addTab(new QWidget, HLIconByResourceName("icoInfo"), caption);
    }
};

TEST_F(PagesTest, ModernPagesAreFlatWithoutPictures) {
    HLSetIconLook(gmModern);
    QTabWidget tabs;
    AddPages(tabs);
    // Qt's default is not movable, so without this line the check below would pass even if styling
    // left the property alone.
    tabs.setMovable(true);
    HLStylePageControl(&tabs);
    EXPECT_FALSE(tabs.isMovable());
    EXPECT_TRUE(tabs.tabIcon(0).isNull());
    EXPECT_TRUE(tabs.styleSheet().contains("QTabBar::tab:selected { background: #ddeeff"));
    EXPECT_TRUE(tabs.styleSheet().contains("border: 1px solid #c0c0c0"));
    EXPECT_TRUE(tabs.styleSheet().contains("padding: 1px 1px 6px 6px"));
    EXPECT_EQ(tabs.tabBar()->font().family().toStdString(), HLGetDefaultFontName());
}

// The modern tabs overlap by one pixel, so that two neighbours share a border; the last tab's right border is drawn
// inside the bar, whichever tab is current.
TEST_F(PagesTest, TheLastModernTabIsDrawnWithItsRightBorder) {
    HLSetIconLook(gmModern);
    struct TCase {
        std::vector<const char*> Captions;
        int Current;
    };
    // The last tab is once the neighbour of the current one, once the current one itself, and once
    // the only tab, which is first and last together.
    const TCase cases[] = {{{"Details", "Abrechnungssätze", "Tages-/ Uhrzeitabhängige Tarife"}, 1},
                           {{"Details", "Abrechnungssätze", "Tages-/ Uhrzeitabhängige Tarife"}, 2},
                           {{"Kontakt"}, 0}};
    for (const TCase& c : cases) {
        QTabWidget tabs;
        for (const char* caption : c.Captions) tabs.addTab(new QWidget, QString::fromUtf8(caption));
        tabs.setCurrentIndex(c.Current);
        HLStylePageControl(&tabs);
        tabs.resize(600, 200);
        tabs.show();
        // The tab rectangles are read only after the window has been shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        QTabBar* bar = tabs.tabBar();
        const QRect last = bar->tabRect(bar->count() - 1);
        // QRect::right() is left + width - 1: a tab at 100 with width 80 ends in column 179, which
        // needs a bar at least 180 wide. This stops the test before a pixel outside the picture is
        // read.
        ASSERT_LE(last.right(), bar->width() - 1);
        const QImage picture = bar->grab().toImage();
        EXPECT_EQ(picture.pixelColor(last.right(), last.center().y()).name().toStdString(), "#c0c0c0")
            << c.Captions.size() << " tabs, current " << c.Current;
    }
}

TEST_F(PagesTest, ClassicPagesKeepTheirPicturesAndNativeTabs) {
    HLSetIconLook(gmClassic);
    QTabWidget tabs;
    AddPages(tabs);
    HLStylePageControl(&tabs);
    EXPECT_FALSE(tabs.tabIcon(2).isNull());
    // The classic look still writes a style sheet, but only for the place of the tab bar. The
    // rules for single tabs must be absent, or Qt would no longer draw them natively.
    EXPECT_FALSE(tabs.styleSheet().contains("QTabBar::tab"));
    EXPECT_TRUE(tabs.styleSheet().contains("QTabWidget::tab-bar { left: 1px; }"));
}

TEST_F(PagesTest, FormsStyleTheirPageControlsExceptTaggedOnes) {
    HLSetIconLook(gmModern);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* styled = new QTabWidget;
    auto* kept = new QTabWidget;
    // The tag has to be on the control before the form is styled, since the styling pass reads it
    // then.
    kept->setProperty("hlTag", 1);
    for (QTabWidget* t : {styled, kept}) {
        AddPages(*t);
        layout->addWidget(t);
    }
    HLApplyGUIModeToForm(&form, false);
    EXPECT_TRUE(styled->tabIcon(0).isNull());
    EXPECT_FALSE(kept->tabIcon(0).isNull());
    // An empty style sheet shows that the tagged control was skipped entirely, not just that its
    // pictures survived.
    EXPECT_TRUE(kept->styleSheet().isEmpty());
}

TEST_F(PagesTest, OtherPageControlsBoldenTheActiveCaption) {
    QTabWidget tabs;
    AddPages(tabs);
    // This caption already ends in a blank and must not get a second one, while "Allgemein" must
    // gain exactly one over both calls.
    tabs.setTabText(1, "Adresse ");
    HLStyleAdvPageControl(&tabs);
    HLStyleAdvPageControl(&tabs); // one blank, however often
    EXPECT_EQ(tabs.tabText(0).toStdString(), "Allgemein ");
    EXPECT_EQ(tabs.tabText(1).toStdString(), "Adresse ");
    EXPECT_TRUE(tabs.styleSheet().contains("font-weight: bold"));
}

TEST_F(PagesTest, AlertSlidesInFromBelowTheWorkArea) {
    TqdHLDesktopalert* alert = HLShowDesktopAlertSimple("Neue Version verfügbar", 0, -1);
    ASSERT_NE(alert, nullptr);
    auto* slide = alert->findChild<THLDesktopAlertSlide*>();
    ASSERT_NE(slide, nullptr);
    const QRect area = HLWorkAreaOf(alert);
    // With a work area whose bottom() is 1039 and an alert 80 high, the final top is 959. The
    // alert then covers rows 959 to 1038 and leaves one row free.
    const int finalTop = area.bottom() - alert->height();
    EXPECT_EQ(alert->y(), area.bottom() + 1); // starts hidden below the work area
    int previous = alert->y();
    while (!slide->Done()) {
        slide->Advance();
        // A step may leave the alert where it is but may never move it down again.
        EXPECT_LE(alert->y(), previous);
        previous = alert->y();
    }
    EXPECT_EQ(alert->y(), finalTop);
    EXPECT_EQ(alert->x(), area.right() - alert->width());
    alert->close();
}

TEST_F(PagesTest, AlertMovedByTheUserStaysWhereItIs) {
    TqdHLDesktopalert* alert = HLShowDesktopAlertSimple("Anruf von 0711 123456", 0, -1);
    ASSERT_NE(alert, nullptr);
    auto* slide = alert->findChild<THLDesktopAlertSlide*>();
    ASSERT_NE(slide, nullptr);
    // One step first, so that the slide is under way when the alert is moved.
    slide->Advance();
    alert->move(50, 60);
    // The step after the move has to end the slide instead of pulling the alert back to its
    // course.
    slide->Advance();
    EXPECT_TRUE(slide->Done());
    EXPECT_EQ(alert->pos(), QPoint(50, 60));
    alert->close();
}

} // namespace
} // namespace hl
