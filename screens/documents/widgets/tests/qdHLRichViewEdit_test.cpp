// The rich-text editor: the stored string in each text format, the switch between formats, the keys with exactly
// Ctrl, links from typed addresses, the context menu of an editable and a read-only editor with spelling
// suggestions, and the print preview's zoom entries and its refusal of an empty text.
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"

#include "platform/spelling/HLSpellChecker.h"
#include "screens/documents/widgets/FormPrintPreview.h"
#include "screens/documents/widgets/qdHLRichViewEditBars.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIconsLists.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {

namespace {

// Rejects one misspelling, with or without a trailing comma, and offers the same two answers for
// whatever word is asked, so the menu entries expected below do not depend on a dictionary of the
// machine.
class TFakeChecker : public IHLSpellChecker {
public:
    bool Correct(const std::string& word) const override { return word != "Fehlr" && word != "Fehlr,"; }
    std::vector<std::string> Suggestions(const std::string&) const override { return {"Fehler", "Fehle"}; }
};

// Flattens a menu into one string per action, in menu order, so a whole menu can be compared at
// once. A separator becomes "-", a check item gets " [x]" or " [ ]", and a disabled entry ends in
// " (off)". The shortcut stays in the text behind its tab: "Kopieren\tStrg+C".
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

// A text typed key by key over the text of an editable box, then Enter.
void TypeAndEnter(QComboBox& box, const char* text) {
    QLineEdit* edit = box.lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Deleting the selection first matters for the empty case: keyClicks with "" types nothing, so
    // without this key the old text would still stand in the box when Enter comes.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

TEST(RichViewEdit, StoredStringsFollowTheTextFormat) {
    test::HLTestApplication();
    // Plain text loses blank lines and blanks at its end but keeps inner breaks as CRLF: "Zeile
    // 1\r\nZeile 2\r\n \r\n" comes back as "Zeile 1\r\nZeile 2". Input of nothing but blanks and
    // breaks counts as empty, and in hlrvtfHtml even "Text" is expected to store nothing.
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
    // A new editor for each case, with the format set before the text is loaded, so no case sees
    // the content or format another one left.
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
    // rfind with start 0 can match only at the very beginning, so this tests the prefix and not
    // whether the marker occurs somewhere.
    EXPECT_EQ(stored.rfind("{\\rtf", 0), 0u);
    // This editor gets no SetTextformat call: the RTF has to be read as RTF in the format a new
    // editor starts with.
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
    // With the cursor at 1, charFormat() is that of the "f", which was bold before the switch of
    // format.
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
    // Shift held along with Ctrl must leave the weight alone; the key counts only with Ctrl by
    // itself.
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_LT(edit.fontWeight(), QFont::Bold);
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(edit.fontWeight(), QFont::Bold);
    // The second Ctrl+B switches bold off again, so the text typed next starts with normal weight.
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    // The blank ends the first address and the semicolon the second. Counted from 0, "www" starts
    // at 6, "info" at 21, the semicolon stands at 36 and "ok" begins at 37, which are the
    // positions asked below.
    QTest::keyClicks(&edit, "siehe www.example.de info@example.de;ok");
    EXPECT_EQ(edit.toPlainText().toStdString(), "siehe www.example.de info@example.de;ok");
    EXPECT_EQ(Href(edit, 6), "https://www.example.de");
    EXPECT_EQ(Href(edit, 21), "mailto:info@example.de");
    EXPECT_EQ(Href(edit, 37), ""); // typing after a link goes on plain
    EXPECT_EQ(Href(edit, 0), "");
}

TEST(RichViewEdit, ContextMenuOfEditableAndReadOnlyEditorWithSuggestions) {
    test::HLTestApplication();
    // The checker is set for the whole process, not for this editor, so it has to be taken out
    // again at the end or later tests would get the fake answers. The checks in between are
    // EXPECTs, which go on after a failure and so reach that reset.
    HLSetTextSpellChecker(std::make_shared<TFakeChecker>());
    TqdHLRichViewEdit edit;
    edit.TextphrasesActive = false; // the phrase submenu reads the database
    edit.TextphraseVariables = true;
    edit.setPlainText("Ein Fehlr");
    // The suggestions belong to the word at the cursor; at the end of the text that is "Fehlr".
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
    // Index 4 is the first suggestion, "Fehler", after a separator, the two dictionary entries and
    // another separator. Triggering it replaces only the word, so "Ein " has to survive.
    menu->actions()[4]->trigger();
    EXPECT_EQ(edit.toPlainText().toStdString(), "Ein Fehler");
    for (QAction* a : menu->actions())
        if (a->text() == "Automatischer Zeilenumbruch") a->trigger();
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);

    edit.setReadOnly(true);
    edit.setPlainText("Ein Fehlr");
    edit.moveCursor(QTextCursor::End);
    // The editor stays the same, so the line wrap switched off above shows up here as "[ ]".
    // Read-only drops the picture, date, time and spell check entries, greys out what would change
    // text or dictionary, and leaves copying, selecting all and printing enabled.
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
        // Captions carry their shortcut behind a tab, so only the part before it is compared:
        // "Kopieren\tStrg+C" is found as "Kopieren".
        for (const QAction* a : menu->actions())
            if (a->text().section('\t', 0, 0) == QString::fromUtf8(c.Caption)) found = a;
        ASSERT_NE(found, nullptr) << c.Caption;
        ASSERT_FALSE(found->icon().isNull()) << c.Caption;
        // Both sides are turned into QImage because that class compares pixel contents, which
        // QPixmap does not offer.
        EXPECT_EQ(found->icon().pixmap(16, 16).toImage(), images->Pixmap(c.Image).toImage()) << c.Caption;
    }
    for (const QAction* a : menu->actions())
        EXPECT_TRUE(!a->isCheckable() || a->icon().isNull()) << a->text().toStdString();
}

TEST(RichViewEdit, PrintPreviewZoomEntriesAndEmptyText) {
    test::HLTestApplication();
    // Blanks and one percent sign around a whole number from 10 to 500 are accepted. Decimals, a
    // thousands point, other letters and a doubled sign are refused, and the percentage then has
    // to stay at the 0 it was given.
    const struct {
        const char* Entry;
        bool Ok;
        int Percent;
    } cases[] = {{"75", true, 75},    {" 75% ", true, 75}, {"75 %", true, 75}, {"10", true, 10}, {"500%", true, 500},
                 {"5", false, 0},     {"600", false, 0},   {"abc", false, 0},  {"", false, 0},   {"7,5", false, 0},
                 {"1.000", false, 0}, {"75a", false, 0},   {"75%%", false, 0}, {"%", false, 0}};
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
    // 400 lines are meant to overflow one page; with a single page the jump to the end would prove
    // nothing, hence the ASSERT on the page count.
    edit.setPlainText(QString("Zeile\n").repeated(400));
    TfrmPrintPreview form(nullptr, &edit);
    form.show();
    // Lets the pending events of the shown form run before its pages are counted.
    QTest::qWait(0);
    ASSERT_GT(form.rvpp->pageCount(), 1);
    form.btnEnd->click();
    EXPECT_EQ(form.lbPage->text().toStdString(),
              "Seite " + std::to_string(form.rvpp->pageCount()) + " von " + std::to_string(form.rvpp->pageCount()));
    form.cmb->setEditText("75%");
    QTest::keyClick(form.cmb, Qt::Key_Return);
    EXPECT_NEAR(form.rvpp->zoomFactor(), 0.75, 0.001);
    // 600 lies above the limit of 500, so the zoom has to remain at the 75 % set just before.
    form.cmb->setEditText("600");
    QTest::keyClick(form.cmb, Qt::Key_Return);
    EXPECT_NEAR(form.rvpp->zoomFactor(), 0.75, 0.001);
    EXPECT_TRUE(dialogs->WasShown("Skalierung", "Bitte geben Sie eine Zahl zwischen 10 und 500 ein."));
}

// The zoom typed key by key into the box of the preview the editor's "Drucken" opens, then Enter: a percentage from 10
// to 500 zooms; any other text is answered, stays in the box, and the zoom stays.
TEST(RichViewEdit, TheZoomTypedIntoThePreviewIsTakenOrRefusedWithTheTextKept) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TqdHLRichViewEdit edit;
    edit.setPlainText(QString("Zeile\n").repeated(100));
    const struct {
        const char* Typed;
        int Percent; // 0: refused
    } cases[] = {{"75", 75}, {"150%", 150}, {"7,5", 0}, {"1.000", 0}, {"75a", 0}, {"5", 0}, {"", 0}};
    // Without this flag the test would pass even if no preview came up, since the checks on the
    // zoom run only inside the modal step.
    bool opened = false;
    test::TModalScript modals;
    // Print() blocks while the preview is open, so the typing has to happen in a step that runs
    // during that call. The captured locals are still alive then.
    modals.Steps.push_back([&](QWidget& modal) {
        auto* form = qobject_cast<TfrmPrintPreview*>(&modal);
        if (!form) return test::TModalScript::Reject(modal);
        opened = true;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Typed);
            // Each case starts with an empty record, so an answer to an earlier entry cannot count
            // for this one.
            dialogs->Shown.clear();
            // The form is shared by the cases, so the refused ones are measured against the last
            // accepted zoom: after "150%" they all have to keep 1.5.
            const double before = form->rvpp->zoomFactor();
            TypeAndEnter(*form->cmb, c.Typed);
            if (c.Percent > 0) {
                EXPECT_NEAR(form->rvpp->zoomFactor(), c.Percent / 100.0, 0.001);
                EXPECT_TRUE(dialogs->Shown.empty());
                continue;
            }
            EXPECT_TRUE(dialogs->WasShown("Skalierung", "Bitte geben Sie eine Zahl zwischen 10 und 500 ein."));
            EXPECT_EQ(form->cmb->currentText().toStdString(), c.Typed) << "the text stays";
            EXPECT_NEAR(form->rvpp->zoomFactor(), before, 0.001) << "the zoom stays";
        }
        // Closes the preview so that Print() returns, with false because nothing was printed.
        form->reject();
    });
    EXPECT_FALSE(edit.Print()) << "closed without printing";
    EXPECT_TRUE(opened);
}

// A font size typed key by key into the size box of the editor's toolbar, then Enter: a size the box shows is set
// on the selected text; any other text is answered, stays in the box, and the text keeps its size.
TEST(RichViewEdit, TheFontSizeTypedIsTakenOrRefusedWithTheTextKept) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* edit = new TqdHLRichViewEdit(&page);
    auto* bar = new TqdHLRichViewEditToolbar(edit, &page);
    layout->addWidget(bar);
    layout->addWidget(edit);
    edit->setPlainText("Ein Satz");
    page.show();
    const int items = bar->cbFontSize->count();
    // The decimal comma is accepted and the point is not: "10,5" sets 10.5 points, while "10.5" is
    // answered as no valid number.
    const struct {
        const char* Typed;
        double Size; // 0: refused
    } cases[] = {{"14", 14}, {"10,5", 10.5}, {"10.5", 0}, {"12pt", 0}, {"200", 0}, {"10,25", 0}, {"-8", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        dialogs->Shown.clear();
        // Selected anew for each case, because the size is applied to the selection.
        edit->selectAll();
        const double before = edit->textCursor().charFormat().fontPointSize();
        TypeAndEnter(*bar->cbFontSize, c.Typed);
        const QTextCursor word = edit->document()->find("Satz");
        if (c.Size > 0) {
            EXPECT_DOUBLE_EQ(word.charFormat().fontPointSize(), c.Size);
            EXPECT_TRUE(dialogs->Shown.empty());
            continue;
        }
        const std::string answer = "\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.";
        // The message may stand in the caption or in the text of the dialog; either one counts.
        EXPECT_TRUE(std::any_of(dialogs->Shown.begin(), dialogs->Shown.end(), [&](const test::TShownDialog& d) {
            return d.Caption == answer || d.Text == answer;
        })) << answer;
        EXPECT_EQ(bar->cbFontSize->currentText().toStdString(), c.Typed) << "the text stays";
        EXPECT_DOUBLE_EQ(word.charFormat().fontPointSize(), before) << "the size stays";
    }
    // An editable QComboBox adds typed text to its items on Enter unless its insert policy says
    // otherwise, so the count has to be the one taken before the typing.
    EXPECT_EQ(bar->cbFontSize->count(), items) << "no typed text joins the sizes offered";
}

} // namespace hl
