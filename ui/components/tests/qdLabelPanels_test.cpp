/*
 * Exercises labels, header panels, menus and text fields by setting properties and reading the
 * outcome back through accessors, signals, sent events or a rendered image. Every test builds its
 * own widgets on the stack once the fixture has asked for the application object, so no widget
 * state passes from one test to the next. Where a result depends on a width or a font, the test
 * sets or measures it first instead of relying on defaults.
 */
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"

#include "core/HLFormatSettings.h"
#include "core/qdFuncsNumbers.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace hl {
namespace {

class LabelPanelTest : public ::testing::Test {
protected:
    // Qt needs the application object before the first widget is constructed. The widgets are
    // local to the test bodies, which run after SetUp, so asking for it here is early enough.
    void SetUp() override { test::HLTestApplication(); }
};

TEST_F(LabelPanelTest, PresetMakesAHeaderBar) {
    TqdLabel label("Projekte");
    label.SetPreset(lpHeader3);
    EXPECT_EQ(label.FontColor(), clWhite);
    EXPECT_EQ(label.Color(), 0xA0A0A0);
    EXPECT_FALSE(label.Transparent());
    EXPECT_EQ(label.CaptionBevel(), cbRaised);
    EXPECT_TRUE(label.font().bold());
    EXPECT_EQ(label.font().pointSize(), 11);
}

TEST_F(LabelPanelTest, GlyphFromTheImageListOrThePicture) {
    TqdLabel label("x");
    const TqdImageList* list = GetLabelMessageImages(true);
    label.SetImages(list);
    // Count() - 1 is the last valid index, so the check holds however many pictures the list has.
    label.SetGlyphImageindex(list->Count() - 1);
    EXPECT_FALSE(label.DrawnGlyph().isNull());
    // Index -1 selects nothing from the list, and no picture has been set yet, so there is nothing
    // to draw.
    label.SetGlyphImageindex(-1);
    EXPECT_TRUE(label.DrawnGlyph().isNull());
    QImage png(10, 12, QImage::Format_ARGB32);
    png.fill(Qt::red);
    // The index is still -1 here, so the 10 x 12 size can only come from the picture itself.
    label.SetGlyphPNG(png);
    EXPECT_EQ(label.DrawnGlyph().size(), QSize(10, 12));
    // The picture stays assigned; switching the glyph off must be enough to draw none.
    label.SetShowGlyph(false);
    EXPECT_TRUE(label.DrawnGlyph().isNull());
}

TEST_F(LabelPanelTest, AutoFontFittingShrinksTheFont) {
    TqdLabel label("Ein recht langer Titel über die ganze Breite");
    QFont f = label.font();
    f.setPointSize(12);
    label.setFont(f);
    // The width is measured with the 12 point font itself plus 2 pixels, so the caption just fits
    // and fitting has no reason to shrink it.
    label.resize(QFontMetrics(f).horizontalAdvance(label.Caption()) + 2, 20);
    label.SetAutoFontFitting(true);
    EXPECT_EQ(label.DrawnFontSize(), 12);
    // The caption cannot fit into 20 pixels at a readable size; shrinking ends at 7 points instead
    // of going on until it fits.
    label.resize(20, 20);
    EXPECT_EQ(label.DrawnFontSize(), 7);
    // With fitting off the 12 points are back, so the fitted size must not overwrite the size the
    // label was given.
    label.SetAutoFontFitting(false);
    EXPECT_EQ(label.DrawnFontSize(), 12);
}

TEST_F(LabelPanelTest, CalcWidthOfAPlainTextIsItsWidth) {
    TqdLabel label;
    EXPECT_EQ(label.CalcWidth("Hallo"), QFontMetrics(label.font()).horizontalAdvance("Hallo"));
}

TEST_F(LabelPanelTest, ThemeAndHover) {
    TqdLabel label("x");
    // Choosing the theme also sets the colours: both are read back below without having been set
    // here.
    label.SetBackgroundResourcename("pngtheme1");
    EXPECT_EQ(label.AlternateColor(), 0x40C9EF);
    EXPECT_EQ(label.FontColor(), clWhite);
    EXPECT_EQ(HLThemeStrip(1).height(), 26);
    // A number without a strip gives a null image, not an error.
    EXPECT_TRUE(HLThemeStrip(25).isNull());
    label.SetUseHover(true);
    // The spy has to exist before the event is sent. sendEvent delivers synchronously, so the
    // count can be read directly afterwards without running the event loop.
    QSignalSpy enter(&label, &TqdLabel::MouseEnter);
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &event);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_TRUE(label.Highlight());
}

TEST_F(LabelPanelTest, MessageLabel) {
    TqdHLLabelMessage label;
    EXPECT_TRUE(label.DrawnGlyph().isNull());
    label.SetMessageType(hllbmtError);
    EXPECT_EQ(label.FontColor(), kLabelMessageRed);
    EXPECT_EQ(label.DrawnGlyph().width(), 24);
    // Changing the type must replace both the picture, 24 pixels wide before and 16 now, and the
    // red left over from the error type.
    label.SetMessageType(hllbmtStopSmall);
    EXPECT_EQ(label.DrawnGlyph().width(), 16);
    EXPECT_NE(label.FontColor(), kLabelMessageRed);
}

TEST_F(LabelPanelTest, CurrencyLabel) {
    TqdLabelCurrency label;
    EXPECT_EQ(label.text().toStdString(), FormatSettings().CurrencyString);
    label.SetCurrencyLcid(2055); // Swiss German
    EXPECT_EQ(label.text().toStdString(), GetCurrencySymbol(2055));
    EXPECT_FALSE(label.text().isEmpty());
    // Number 0 means no particular locale: the label returns to the currency string of the format
    // settings, as it had when constructed.
    label.SetCurrencyLcid(0);
    EXPECT_EQ(label.text().toStdString(), FormatSettings().CurrencyString);
}

TEST_F(LabelPanelTest, WizardHeaderTextAndGlyph) {
    TqdWizardheader header;
    header.SetTitel("Neues Projekt");
    header.SetText({"Geben Sie die Daten des Projekts ein."});
    EXPECT_GE(header.height(), 70);
    // A list holding one empty string counts as no text: the text label disappears and the header
    // falls from at least 70 pixels to 36.
    header.SetText({""});
    EXPECT_EQ(header.height(), 36);
    // The header is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the label would appear once the header does.
    EXPECT_FALSE(header.TextLabel()->isVisibleTo(&header));
    header.SetTyp(itWarning);
    EXPECT_TRUE(header.IconVisible());
    QImage glyph(32, 32, QImage::Format_ARGB32);
    glyph.fill(Qt::blue);
    // An own glyph replaces the icon of the type and resets the type to itNone. Removing the glyph
    // below therefore leaves no icon at all; the warning does not come back.
    header.SetGlyph(glyph);
    EXPECT_EQ(header.Typ(), itNone);
    header.SetGlyph(QImage());
    EXPECT_FALSE(header.IconVisible());
}

TEST_F(LabelPanelTest, RecordInfoPanel) {
    TqdHLWizardHeader header;
    EXPECT_FALSE(header.ObjectInfo()->isVisibleTo(&header)); // never assigned: no panel
    TqdHLObjectInfoCreated* info = header.ObjectInfo();
    // The callback stands in for the lookup of user names, so no database is needed. It knows only
    // "{1}" and returns an empty string for other numbers.
    info->UserName = [](const THLUserContext*, const std::string& nr) {
        return nr == "{1}" ? std::string("Anna Kurz") : std::string();
    };
    EXPECT_EQ(info->lbCreatedDate->text().toStdString(), "-");
    // A date and a time of day add up to one TDateTime; the label shows the day alone, without the
    // 09:30.
    const TDateTime when = EncodeDate(2026, 3, 2) + EncodeTime(9, 30, 0, 0);
    // The empty creator number is shown as "-", while "{1}" goes through UserName and becomes a
    // name.
    header.AssignValues(when, "", when, "{1}");
    EXPECT_TRUE(header.ShowObjectInfoCreated());
    EXPECT_EQ(info->lbCreatedDate->text().toStdString(), "02.03.2026");
    EXPECT_EQ(info->lbCreatedName->text().toStdString(), "-");
    EXPECT_EQ(info->lbChangedName->text().toStdString(), "Anna Kurz");
    // The width is taken while the short name is shown; assigning the long name to both fields
    // must then widen the panel.
    const int narrow = info->width();
    info->UserName = [](const THLUserContext*, const std::string&) {
        return std::string("Maximiliane Mustermann-Langname");
    };
    header.AssignValues(when, "{2}", when, "{2}");
    EXPECT_GT(info->width(), narrow);
}

TEST_F(LabelPanelTest, BusyCircleAndMenus) {
    TQDProgressCircle circle;
    EXPECT_FALSE(circle.Active());
    circle.SetActive(true);
    EXPECT_TRUE(circle.Active());
    circle.SetActive(false);
    TqdHLPopupMenu menu;
    TqdMenuItem* item = menu.AddItem("Projekt öffnen");
    item->guid1 = "{X}";
    item->Integer1 = 7;
    // The cast is unchecked. It relies on AddItem having put the TqdMenuItem itself into the
    // menu's actions, where it is the first one.
    EXPECT_EQ(static_cast<TqdMenuItem*>(menu.actions().front())->Integer1, 7);
    TqdHLHeaderPanel panel;
    panel.SetCaption("Projekte");
    EXPECT_EQ(panel.Caption().toStdString(), "Projekte");
}

TEST_F(LabelPanelTest, ElidedLabelCutsWithDotsAndHintsTheWholeText) {
    TqdElidedLabel label("/opt/horasync/horasync.sqlite und eine lange Verbindungszeichenfolge");
    // At its size hint the label has room for the whole text, so this is the case without dots;
    // 120 pixels below are too few.
    label.resize(label.sizeHint());
    EXPECT_FALSE(label.Elided());
    EXPECT_EQ(label.ShownText(), label.text());
    label.resize(120, label.height());
    EXPECT_TRUE(label.Elided());
    EXPECT_TRUE(label.ShownText().endsWith(QString::fromUtf8("\u2026")) || label.ShownText().endsWith("..."));
    EXPECT_LT(label.minimumSizeHint().width(), 120); // a layout may narrow it
}

TEST_F(LabelPanelTest, ElidedFieldCutsWithDotsAndHintsTheWholeTextWhileNotEdited) {
    QWidget window;
    auto* field = new TqdElidedLineEdit(&window);
    // The second field only serves to take the focus, because the dots are expected while the
    // first one is not being edited. Both belong to the window, which deletes them.
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    const QString whole = QString::fromUtf8("Architekturbüro Lindner & Partner Generalplanung");
    field->setText(whole);
    field->resize(120, field->sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    EXPECT_TRUE(field->Elided());
    EXPECT_TRUE(field->ShownText().endsWith(QString::fromUtf8("\u2026")) || field->ShownText().endsWith("..."));
    EXPECT_EQ(field->text(), whole) << "the field keeps its whole text";
    // Sends the tooltip event directly instead of waiting for the mouse to rest, and returns the
    // text on show, or an empty string if no tooltip appeared.
    const auto hint = [&] {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hint(), whole);
    QToolTip::hideText();
    // typed into, the field is edited as any other: the keys reach the whole text's end
    field->setFocus();
    // End comes first so that the typed text lands behind the last character, wherever the cursor
    // stood when the field got the focus.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, " GmbH");
    EXPECT_EQ(field->text(), whole + " GmbH");
    // The 40 pixels on top of the text width leave room for frame and margins, so the longer text
    // fits without dots.
    field->resize(field->fontMetrics().horizontalAdvance(field->text()) + 40, field->height());
    EXPECT_FALSE(field->Elided());
    EXPECT_EQ(field->ShownText(), field->text());
}

// The side panel's picture lies in its middle at its size on the screen, at scale factor 1 as at 2, where the
// picture has twice as many pixels.
TEST_F(LabelPanelTest, TheSidePanelCentresItsPictureAtEveryScaleFactor) {
    for (const int factor : {1, 2}) {
        QImage glyph(48 * factor, 48 * factor, QImage::Format_ARGB32);
        glyph.fill(Qt::red);
        // With the ratio set, 48 x 48 pixels at factor 1 and 96 x 96 at factor 2 both measure 48 x
        // 48 on the screen.
        glyph.setDevicePixelRatio(factor);
        TqdDialogPanel panel;
        panel.SetGlyph(glyph);
        panel.resize(65, 200);
        QImage drawn(65 * factor, 200 * factor, QImage::Format_ARGB32);
        // The target needs the same ratio, so that the panel's 65 x 200 units fill all of its
        // pixels, 130 x 400 at factor 2.
        drawn.setDevicePixelRatio(factor);
        drawn.fill(Qt::white);
        panel.render(&drawn);
        // Takes x in screen units and converts it to pixels: at factor 2, x = 9 reads pixel 18 in
        // row 80.
        const auto red = [&](int x) { return drawn.pixelColor(x * factor, 40 * factor) == QColor(Qt::red); };
        // (65 - 48) / 2 = 8: the picture from 8 to 55, the panel's colour beside it
        EXPECT_FALSE(red(6)) << "factor " << factor;
        EXPECT_TRUE(red(9)) << "factor " << factor;
        EXPECT_TRUE(red(54)) << "factor " << factor;
        EXPECT_FALSE(red(58)) << "factor " << factor;
    }
}

TEST_F(LabelPanelTest, CollapsibleHeaderPanelFollowsItsBody) {
    TqdHLHeaderPanel panel;
    EXPECT_FALSE(panel.Collapsible());
    panel.SetCollapsible(true);
    EXPECT_TRUE(panel.Collapsible());
    EXPECT_FALSE(panel.Collapsed());
    // The body is hidden directly, not through the panel. As the panel is never shown, the body's
    // isVisible() is false all along, so Collapsed() has to tell an explicit hide from a parent
    // that is not on the screen.
    panel.Body()->hide();
    EXPECT_TRUE(panel.Collapsed());
    panel.Body()->show();
    EXPECT_FALSE(panel.Collapsed());
}

} // namespace
} // namespace hl
