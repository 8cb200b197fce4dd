/*
 * Calls helper functions for edits, combo boxes, lists, labels and hint windows and compares the
 * sizes, positions and signals with values computed from Qt's own font metrics and geometry.
 * Because fonts and styles differ between machines, the expected widths are measured in the test
 * and are not fixed numbers. Where a rule has a limit, a second widget on its other side shows
 * that it is then left alone.
 */
#include "ui/components/qdFuncsControlsQt.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/qdHint.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ControlsQtTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
};

TEST_F(ControlsQtTest, EditTextSilentlySendsNoChangeSignal) {
    QLineEdit edit;
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    SetEditTextSilently(&edit, "Muster GmbH");
    EXPECT_EQ(edit.text().toStdString(), "Muster GmbH");
    EXPECT_EQ(changes, 0);
    edit.setText("Beispiel AG"); // the signal is attached again
    EXPECT_EQ(changes, 1);
    // A null edit is accepted and nothing happens.
    SetEditTextSilently(nullptr, "x");
}

TEST_F(ControlsQtTest, ComboDropDownsGrowOnlyBeyondTheBox) {
    QComboBox combo;
    combo.resize(80, 24);
    combo.addItems({"Kurz", "Ein sehr langer Vorlagenname für Rechnungen"});
    // The second entry is clearly the longer one, so its width decides how far the list has to
    // grow.
    const int widest = QFontMetrics(combo.view()->font()).horizontalAdvance(combo.itemText(1));
    AdjustComboDropWidth(&combo);
    // The list needs the text's width and 16 more, which is far beyond the 80 of the box.
    EXPECT_EQ(combo.view()->minimumWidth(), widest + 16);

    QComboBox images;
    images.resize(80, 24);
    images.setIconSize(QSize(24, 24));
    QPixmap square(24, 24);
    square.fill(Qt::red);
    images.addItem(QIcon(square), combo.itemText(1));
    AdjustComboBoxExDropWidth(&images);
    // The same text in a box with 24 pixel icons gets 24 more than its width instead of 16.
    EXPECT_EQ(images.view()->minimumWidth(), widest + 24);

    QComboBox wide;
    wide.resize(600, 24);
    wide.addItems({"Kurz"});
    AdjustComboBoxExDropWidth(&wide);
    // The box is already wider than its only entry, so the minimum width is never set and stays at
    // Qt's 0.
    EXPECT_EQ(wide.view()->minimumWidth(), 0);
}

TEST_F(ControlsQtTest, CheckListScrollsToTheEndOfItsWidestLine) {
    QListWidget list;
    list.resize(120, 100);
    list.addItem("kurz");
    const QString longLine = "Kunde 4711 wurde mit allen Projekten und Zeiten übertragen";
    list.addItem(longLine);
    list.show();
    const int width = SetCheckListScrollWidth(&list);
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The frame counts on both sides. The vertical scroll bar's width is added as well, so that
    // the end of the line is not hidden behind it.
    EXPECT_EQ(width, QFontMetrics(list.font()).horizontalAdvance(longLine) + 2 * list.frameWidth() + scrollBar);
    QApplication::processEvents();
    // Qt works out the scroll range during layout, so the layout is forced before the range is
    // read.
    list.doItemsLayout();
    // A scroll bar's maximum is the part of the content that does not fit: the width set less the
    // visible width.
    EXPECT_GE(list.horizontalScrollBar()->maximum(), width - list.viewport()->width());
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ControlsQtTest, AverageCharSize) {
    const QFontMetrics metrics(QFont("DejaVu Sans", 9));
    const THLSize size = GetAverageCharSize(metrics);
    // Integer division, so a fraction of a pixel is dropped.
    EXPECT_EQ(size.Width, metrics.horizontalAdvance(kAverageCharSample) / 52);
    EXPECT_GT(size.Width, 4);
    EXPECT_GE(size.Height, metrics.ascent());
}

TEST_F(ControlsQtTest, HintMessageIsCentredOverTheVisibleForm) {
    QWidget form;
    form.setGeometry(100, 100, 600, 400);
    form.show();
    TqdHintwindow* hint = ShowHintMessageCentered("Die Daten wurden gespeichert.", &form);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // The centre may be off by two pixels, as halving odd sizes rounds.
    EXPECT_NEAR(hint->geometry().center().x(), form.geometry().center().x(), 2);
    EXPECT_NEAR(hint->geometry().center().y(), form.geometry().center().y(), 2);
    // Without a colour of its own the hint takes the tool tip background of the application's
    // palette.
    EXPECT_EQ(hint->Color, HLTColor(QApplication::palette().color(QPalette::ToolTipBase)));
    FreeHintWindow(hint, false);

    // Left given, top centred; an explicit colour.
    hint = ShowHintMessage(130, -1, "Hinweis", 0x00FFFF, &form);
    EXPECT_EQ(hint->x(), 130);
    // -1 as the top asks for centring in that direction only; the left of 130 is taken as given.
    EXPECT_NEAR(hint->geometry().center().y(), form.geometry().center().y(), 2);
    EXPECT_EQ(hint->Color, 0x00FFFF);
    FreeHintWindow(hint, false);
}

TEST_F(ControlsQtTest, LabelBoundsFollowTheOrientation) {
    QWidget parent;
    QLabel label(&parent);
    label.setGeometry(200, 10, 50, 20);
    const QString caption = "Gesamtstunden";
    HLAdjustLabelBounds(&label, caption, 0);
    // The size of the level text is kept as the measure for the turned ones below.
    const QSize flat = label.size();
    EXPECT_GT(flat.width(), flat.height());
    // Angles are in tenths of a degree: 900 is a quarter turn, which swaps width and height.
    HLAdjustLabelBounds(&label, caption, 900);
    EXPECT_EQ(label.size(), flat.transposed());
    // At 45 degrees the bounds are those of the turned rectangle around the level text, and they
    // can be computed without a label.
    const THLSize slanted = HLCaptionBounds(caption, label.font(), 450, false, 0);
    EXPECT_EQ(slanted, HLRotatedBounds(flat.width(), flat.height(), 450));

    // Right alignment keeps the right edge.
    label.setGeometry(200, 10, 300, 20);
    // QRect counts the right edge as left + width - 1, here 200 + 300 - 1 = 499. Shrinking to the
    // text must therefore move the left edge: a text 90 wide starts at 410.
    const int right = label.geometry().right();
    HLAdjustLabelBounds(&label, caption, 0, false, Qt::AlignRight);
    EXPECT_EQ(label.geometry().right(), right);
    EXPECT_EQ(label.width(), flat.width());
}

} // namespace
} // namespace hl
