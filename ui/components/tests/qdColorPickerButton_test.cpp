/*
 * Opens the colour button's popup, works it by mouse and keyboard and checks the resulting colour,
 * the open state and the number of Change signals. A choice in the popup goes back to the button,
 * which takes the colour, closes the popup and sends Change. Colours are written with red in the
 * lowest byte, so 0x0000FF is red.
 */
#include "ui/components/qdColorPickerButton.h"

#include "tests/support/HLTestQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ColorPickerTest : public ::testing::Test {
protected:
    // Members are constructed in the order of their declaration, so this one has the application
    // running before the button, a widget, is built. SetUp would come too late for that.
    struct App {
        App() { test::HLTestApplication(); }
    } app;
    TqdColorPickerButton button;
};

TEST_F(ColorPickerTest, OpensWithTheColoursCellSelected) {
    button.SetSelectionColor(0x0000FF);
    button.SetDroppedDown(true);
    EXPECT_TRUE(button.Popup()->isVisible());
    EXPECT_EQ(button.Popup()->SelectedIndex(), 8);
    button.SetDroppedDown(false);
    // No cell has this colour, so the second opening selects none instead of keeping cell 8.
    button.SetSelectionColor(0x010203);
    button.SetDroppedDown(true);
    EXPECT_EQ(button.Popup()->SelectedIndex(), kCellNone);
}

TEST_F(ColorPickerTest, ClickOnACellChoosesItsColour) {
    QSignalSpy changes(&button, &TqdColorPickerButton::Change);
    button.SetDroppedDown(true);
    TColorPopup* popup = button.Popup();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CellRect(18).center());
    EXPECT_EQ(button.SelectionColor(), 0x00FFFF); // Yellow
    EXPECT_FALSE(button.DroppedDown());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ColorPickerTest, EscapeKeepsTheColourAndKeysMove) {
    button.SetSelectionColor(0x0000FF);
    QSignalSpy changes(&button, &TqdColorPickerButton::Change);
    button.SetDroppedDown(true);
    QTest::keyClick(button.Popup(), Qt::Key_Right);
    // Right moves from the selected cell 8 to 9, but only the hover; Escape drops it without a
    // Change.
    EXPECT_EQ(button.Popup()->HoverIndex(), 9);
    QTest::keyClick(button.Popup(), Qt::Key_Escape);
    EXPECT_EQ(button.SelectionColor(), 0x0000FF);
    EXPECT_EQ(changes.count(), 0);
    button.SetDroppedDown(true);
    // Down moves by a whole row of eight cells: from 8 to 16, which Return then chooses.
    QTest::keyClick(button.Popup(), Qt::Key_Down);
    QTest::keyClick(button.Popup(), Qt::Key_Return);
    EXPECT_EQ(button.SelectionColor(), HLPaletteCellColor(16));
}

TEST_F(ColorPickerTest, DefaultAndCustomButtons) {
    button.SetDefaultText("Automatisch");
    button.SetCustomText("Weitere Farben ...");
    QObject::connect(&button, &TqdColorPickerButton::DefaultSelected,
                     [this] { button.SetSelectionColor(kColorDefault); });
    button.SetDroppedDown(true);
    // Taken once and used again after the reopening below, so the button has to keep the same
    // popup object.
    TColorPopup* popup = button.Popup();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->DefaultRect().center());
    EXPECT_EQ(button.SelectionColor(), kColorDefault);
    button.SetDroppedDown(true);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->CustomRect().center());
    // The custom button unfolds its area inside the popup, which therefore stays open.
    EXPECT_TRUE(popup->CustomAreaShown());
    EXPECT_TRUE(button.DroppedDown());
}

TEST_F(ColorPickerTest, DropChangingCanVeto) {
    // The flag comes by reference and is read once the handlers have run, so the connection has to
    // be a direct one.
    QObject::connect(&button, &TqdColorPickerButton::DropChanging, [](bool& allowed) { allowed = false; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.DroppedDown());
}

} // namespace
} // namespace hl
