/*
 * Checks how toolbar actions become the entries of a legend, and how the legend's window chooses
 * its size and goes away. The first test reads the texts from a legend of its own; the second goes
 * through ShowToolbarLegend and sends a key to the window.
 */
#include "ui/components/qdToolbarLegende.h"

#include "tests/support/HLTestQt.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ToolbarLegendTest : public ::testing::Test {
protected:
    // Declared above the toolbar, because members are constructed in this order and a widget needs
    // the application object.
    struct App {
        App() { test::HLTestApplication(); }
    } app;
    QToolBar toolbar;
};

TEST_F(ToolbarLegendTest, EntriesWithHintsAndShortcuts) {
    QAction* add = toolbar.addAction("&Neu");
    add->setToolTip("Neuer Eintrag");
    add->setShortcut(QKeySequence(Qt::Key_Insert));
    toolbar.addSeparator();
    QAction* del = toolbar.addAction("Löschen");
    del->setToolTip("Eintrag löschen (Entf)");
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    // Neither the separator nor this hidden action may produce an entry, so the toolbar
    // contributes two.
    toolbar.addAction("Hidden")->setVisible(false);
    QToolBar filter;
    // This action has neither a hint nor a shortcut of its own, so its plain text is the entry. It
    // comes after those of the main toolbar.
    filter.addAction("Filter");
    TqdToolbarLegende legend;
    legend.SetToolbar(&toolbar);
    legend.SetToolbarFilter(&filter);
    EXPECT_EQ(legend.EntryTexts(), (QStringList{"Neuer Eintrag (Einfg)", "Eintrag löschen (Entf)", "Filter"}))
        << "the keys as the German interface names them, a key the hint names already not twice";
}

TEST_F(ToolbarLegendTest, WindowSizeAndClosing) {
    toolbar.setIconSize(QSize(16, 16));
    for (int i = 0; i < 30; ++i) toolbar.addAction(QString("Knopf %1").arg(i));
    // The QPointer turns null when the window is destroyed, which makes its deletion visible
    // below.
    QPointer<QWidget> window = ShowToolbarLegend(&toolbar, nullptr, nullptr, 0, 0, 0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->height(), 300);
    auto* legend = window->findChild<TqdToolbarLegende*>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Columns(), 3);
    QTest::keyClick(window, Qt::Key_A);
    QApplication::processEvents();
    // processEvents() does not carry out deferred deletions, so they are delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ShowToolbarLegend(nullptr, nullptr, nullptr, 0, 0, 0), nullptr);
}

} // namespace
} // namespace hl
