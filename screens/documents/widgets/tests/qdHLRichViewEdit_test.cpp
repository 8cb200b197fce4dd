// The rich-text editor: the stored string in each text format, the switch between formats, the keys with exactly
// Ctrl, links from typed addresses, the context menu of an editable and a read-only editor with spelling
// suggestions, and the print preview's zoom entries and its refusal of an empty text.
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"

#include "platform/spelling/HLSpellChecker.h"
#include "screens/documents/widgets/FormPrintPreview.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIconsLists.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace hl {

namespace {

class TFakeChecker : public IHLSpellChecker {
public:
    bool Correct(const std::string& word) const override { return word != "Fehlr" && word != "Fehlr,"; }
    std::vector<std::string> Suggestions(const std::string&) const override { return {"Fehler", "Fehle"}; }
};

std::vector<std::string> Captions(const QMenu& menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu.actions()) {
        std::string c = a->isSeparator() ? "-" : a->text().toStdString();
        if (a->isCheckable()) c += a->isChecked() ? " [x]" : " [ ]";
        if (!a->isEnabled()) c += " (off)";
        out.push_back(c);
    }
    return out;
}

std::string Href(const TqdHLRichViewEdit& edit, int position) {
    QTextCursor c(edit.document());
    c.setPosition(position + 1);
    return c.charFormat().anchorHref().toStdString();
}

} // namespace

TEST(RichViewEdit, StoredStringsFollowTheTextFormat) {
    test::HLTestApplication();
    const struct {
        THLRichViewEditTextFormat Format;
        std::string Loaded, Stored;
        bool Empty;
    } cases[] = {
        {hlrvtfText, "Zeile 1\r\nZeile 2\r\n \r\n", "Zeile 1\r\nZeile 2", false},
        {hlrvtfText, "\r\n  \r\n", "", true},
        {hlrvtfText, "Grüße\tmit Tab  \n", "Grüße\tmit Tab", false},
        {hlrvtfRTF, "", "", true},
        {hlrvtfRVF, "\r\n", "", true},
        {hlrvtfHtml, "Text", "", true},
    };
    for (const auto& c : cases) {
        TqdHLRichViewEdit edit;
        edit.SetTextformat(c.Format);
        edit.FromStringAnsi(c.Loaded);
        EXPECT_EQ(edit.ToRTFStringAnsi(), c.Stored) << c.Loaded;
        EXPECT_EQ(edit.IsEmpty(), c.Empty) << c.Loaded;
    }
    // A formatted editor always stores RTF, also without any formatting, and reads it back.
    TqdHLRichViewEdit rtf;
    rtf.SetTextformat(hlrvtfRTF);
    rtf.FromStringAnsi("schlicht");
    const std::string stored = rtf.ToRTFStringAnsi();
    EXPECT_EQ(stored.rfind("{\\rtf", 0), 0u);
    TqdHLRichViewEdit again;
    again.FromStringAnsi(stored);
    EXPECT_EQ(again.toPlainText().toStdString(), "schlicht");
}

TEST(RichViewEdit, PlainTextFormatDropsFormattingButKeepsLinks) {
    test::HLTestApplication();
    TqdHLRichViewEdit edit;
    edit.UseDetectUrls = true;
    edit.FromStringAnsi("{\\rtf1\\ansi \\b fett\\b0  www.example.de\\par}");
    EXPECT_EQ(Href(edit, 5), "https://www.example.de");
    edit.SetTextformat(hlrvtfText);
    QTextCursor bold(edit.document());
    bold.setPosition(1);
    EXPECT_LT(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(Href(edit, 5), "https://www.example.de");
    EXPECT_EQ(edit.ToRTFStringAnsi(), "fett www.example.de");
}

TEST(RichViewEdit, KeysWithExactlyCtrlAndTypedAddressesBecomeLinks) {
    test::HLTestApplication();
    TqdHLRichViewEdit edit;
    edit.TextphrasesActive = false;
    edit.UseDetectUrls = true;
    edit.show();
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_LT(edit.fontWeight(), QFont::Bold);
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(edit.fontWeight(), QFont::Bold);
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&edit, "siehe www.example.de info@example.de;ok");
    EXPECT_EQ(edit.toPlainText().toStdString(), "siehe www.example.de info@example.de;ok");
    EXPECT_EQ(Href(edit, 6), "https://www.example.de");
    EXPECT_EQ(Href(edit, 21), "mailto:info@example.de");
    EXPECT_EQ(Href(edit, 37), ""); // typing after a link goes on plain
    EXPECT_EQ(Href(edit, 0), "");
}

TEST(RichViewEdit, ContextMenuOfEditableAndReadOnlyEditorWithSuggestions) {
    test::HLTestApplication();
    HLSetTextSpellChecker(std::make_shared<TFakeChecker>());
    TqdHLRichViewEdit edit;
    edit.TextphrasesActive = false; // the phrase submenu reads the database
    edit.TextphraseVariables = true;
    edit.setPlainText("Ein Fehlr");
    edit.moveCursor(QTextCursor::End);
    std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
    EXPECT_EQ(Captions(*menu), (std::vector<std::string>{"-",
                                                         "&Hinzufügen zu Wörterbuch",
                                                         "&Ignorieren",
                                                         "-",
                                                         "Fehler",
                                                         "Fehle",
                                                         "-",
                                                         "Kopieren\tStrg+C",
                                                         "Ausschneiden\tStrg+X",
                                                         "Einfügen\tStrg+V",
                                                         "Alles auswählen\tStrg+A",
                                                         "-",
                                                         "Bild einfügen ...",
                                                         "-",
                                                         "Datum",
                                                         "Uhrzeit",
                                                         "-",
                                                         "-",
                                                         "Automatische Rechtschreibprüfung [ ]",
                                                         "-",
                                                         "Automatischer Zeilenumbruch [x]",
                                                         "-",
                                                         "Drucken"}));
    menu->actions()[4]->trigger();
    EXPECT_EQ(edit.toPlainText().toStdString(), "Ein Fehler");
    for (QAction* a : menu->actions())
        if (a->text() == "Automatischer Zeilenumbruch") a->trigger();
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);

    edit.setReadOnly(true);
    edit.setPlainText("Ein Fehlr");
    edit.moveCursor(QTextCursor::End);
    menu.reset(edit.BuildContextMenu());
    EXPECT_EQ(Captions(*menu), (std::vector<std::string>{"-", "&Hinzufügen zu Wörterbuch (off)", "&Ignorieren (off)",
                                                         "-", "Fehler (off)", "Fehle (off)", "-", "Kopieren\tStrg+C",
                                                         "Ausschneiden\tStrg+X (off)", "Einfügen\tStrg+V (off)",
                                                         "Alles auswählen\tStrg+A", "-",
                                                         "Automatischer Zeilenumbruch [ ]", "-", "Drucken"}));
    HLSetTextSpellChecker(nullptr);
}

// Every entry but the check items and the spelling answers shows its picture of the memo images.
TEST(RichViewEdit, ContextMenuEntriesShowTheirPictures) {
    test::HLTestApplication();
    TqdHLRichViewEdit edit;
    edit.TextphrasesActive = false; // the phrase submenu reads the database
    edit.TextphraseVariables = true;
    edit.setPlainText("Ein Text");
    const std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
    const TqdImageList* images = GetMemoImages();
    ASSERT_NE(images, nullptr);
    const struct {
        const char* Caption;
        int Image;
    } kCases[] = {{"Kopieren", 1},          {"Ausschneiden", 2}, {"Einfügen", 0}, {"Alles auswählen", 5},
                  {"Bild einfügen ...", 9}, {"Datum", 6},        {"Uhrzeit", 7},  {"Drucken", 12}};
    for (const auto& c : kCases) {
        const QAction* found = nullptr;
        for (const QAction* a : menu->actions())
            if (a->text().section('\t', 0, 0) == QString::fromUtf8(c.Caption)) found = a;
        ASSERT_NE(found, nullptr) << c.Caption;
        ASSERT_FALSE(found->icon().isNull()) << c.Caption;
        EXPECT_EQ(found->icon().pixmap(16, 16).toImage(), images->Pixmap(c.Image).toImage()) << c.Caption;
    }
    for (const QAction* a : menu->actions())
        EXPECT_TRUE(!a->isCheckable() || a->icon().isNull()) << a->text().toStdString();
}

TEST(RichViewEdit, PrintPreviewZoomEntriesAndEmptyText) {
    test::HLTestApplication();
    const struct {
        const char* Entry;
        bool Ok;
        int Percent;
    } cases[] = {{"75", true, 75}, {" 75% ", true, 75}, {"10", true, 10},  {"500%", true, 500},
                 {"5", false, 0},  {"600", false, 0},   {"abc", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        int percent = 0;
        EXPECT_EQ(HLPrintPreviewZoom(c.Entry, percent), c.Ok) << c.Entry;
        EXPECT_EQ(percent, c.Percent) << c.Entry;
    }
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TqdHLRichViewEdit edit;
    EXPECT_FALSE(edit.Print());
    EXPECT_TRUE(dialogs->WasShown("Hinweis", "Es gibt nicht zu drucken"));
    EXPECT_FALSE(ShowRichViewPrintPreview(nullptr, nullptr));
}

TEST(RichViewEdit, PrintPreviewPagesAndZoomThroughTheCombo) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TqdHLRichViewEdit edit;
    edit.setPlainText(QString("Zeile\n").repeated(400));
    TfrmPrintPreview form(nullptr, &edit);
    form.show();
    QTest::qWait(0);
    ASSERT_GT(form.rvpp->pageCount(), 1);
    form.btnEnd->click();
    EXPECT_EQ(form.lbPage->text().toStdString(),
              "Seite " + std::to_string(form.rvpp->pageCount()) + " von " + std::to_string(form.rvpp->pageCount()));
    form.cmb->setEditText("75%");
    QTest::keyClick(form.cmb, Qt::Key_Return);
    EXPECT_NEAR(form.rvpp->zoomFactor(), 0.75, 0.001);
    form.cmb->setEditText("600");
    QTest::keyClick(form.cmb, Qt::Key_Return);
    EXPECT_NEAR(form.rvpp->zoomFactor(), 0.75, 0.001);
    EXPECT_TRUE(dialogs->WasShown("Skalierung", "Bitte geben Sie eine Zahl zwischen 10 und 500 ein."));
}

} // namespace hl
