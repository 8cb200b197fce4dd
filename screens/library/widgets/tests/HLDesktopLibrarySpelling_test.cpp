// labels: ui sqlite
// Spelling in the plain text fields of the note and the history entry dialogs, with the library installed: a
// misspelled word typed into the text is marked, and "&Hinzufügen zu Wörterbuch" from the field's context menu
// writes it into the user's dictionary file and takes the mark away.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace hl::test::library {
namespace {

// The words of the field the user sees underlined as misspelled.
std::vector<std::string> Marked(const QPlainTextEdit& memo) {
    // The marks are read from each block's layout, where Qt keeps formats laid over the text
    // without changing the document. Start and length count within the block: in "Dach Fenstr",
    // start 5 and length 6 give "Fenstr".
    std::vector<std::string> words;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words.push_back(b.text().mid(r.start, r.length).toStdString());
    return words;
}

// Opens the field's context menu with a right click and chooses the entry as a user does (the arrow keys to it,
// Enter); the menu's entries.
std::vector<std::string> ChooseFromContextMenu(QPlainTextEdit& memo, const QString& entry) {
    std::vector<std::string> entries;
    // The timer is started before the click because an open menu runs its own event loop, and code
    // after sendEvent waits until it closes. The handler fills entries by reference from inside
    // that loop.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Stopped at the first menu found, so the entries are collected once.
        look.stop();
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) entries.push_back(a->text().toStdString());
            if (a->text() == entry) menu->setActiveAction(a);
        }
        // When the entry is missing the menu is closed instead, or it would stay open and block
        // the test; the entries found are still returned.
        if (menu->activeAction() && menu->activeAction()->text() == entry)
            QTest::keyClick(menu, Qt::Key_Return);
        else
            menu->close();
    });
    look.start();
    // cursorRect is in viewport coordinates, so the event goes to the viewport, and the menu is
    // asked for at the caret, on the word the caller put it at.
    const QPoint at = memo.cursorRect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo.viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo.viewport(), &click);
    return entries;
}

// Cutting at the carriage return lets lines of a file with Windows line ends compare equal to the
// bare word. A file that cannot be opened gives no lines.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

} // namespace

TEST_P(DesktopLibrary, TheNoteAndHistoryTextMarkAMisspelledWordAndAddItToTheDictionary) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The history form gets this store's address, so it is declared outside the loop and outlives
    // each form.
    TqdMemIniFile store;
    // Each case has its own misspelled word, since "Fenstr" is already in the dictionary when the
    // history dialog's turn comes.
    const struct {
        const char* Dialog;
        std::function<std::unique_ptr<QWidget>()> Open;
        const char* Typed;
        std::string Word;
    } cases[] = {
        {"note",
         [this]() -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TfrmNoteEdit>(nullptr, *C(), fMe, fContext, nullptr);
             THLNoteEditArgs args;
             args.Note_Nr = Id(80);
             // EXPECT, because an ASSERT cannot return from a lambda that returns a value.
             EXPECT_TRUE(form->Open(args));
             return form;
         },
         "Dach Fenstr", "Fenstr"},
        {"history",
         [this, &store]() -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFrmHistoryEdit>(
                 nullptr, *C(), fMe, fContext, [] { return EncodeDateTime(2026, 3, 2, 10, 0, 0); }, &store);
             THLHistoryEditArgs args;
             args.Project_Nr = Id(21);
             EXPECT_TRUE(form->Open(args));
             return form;
         },
         "Ziegl Dach", "Ziegl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dialog);
        std::unique_ptr<QWidget> form = c.Open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Takes the first plain text field found in the form, so a second one added to a dialog
        // could be picked instead.
        auto* text = form->findChild<QPlainTextEdit*>();
        ASSERT_NE(text, nullptr);
        text->setFocus();
        // The typed text replaces what the record held, so the positions worked out below from
        // Typed hold in the field.
        text->selectAll();
        QTest::keyClicks(text, QString::fromUtf8(c.Typed));
        // Comparing the whole list also fails when the correct "Dach" is marked.
        EXPECT_EQ(Marked(*text), std::vector<std::string>{c.Word});

        QTextCursor caret = text->textCursor();
        const QString typed = QString::fromUtf8(c.Typed);
        // The caret goes to the end of the word: 5 + 6 = 11 in "Dach Fenstr", 0 + 5 = 5 in "Ziegl
        // Dach", where typing left it behind "Dach". size() counts bytes, which equals characters
        // only while the words are plain ASCII.
        caret.setPosition(typed.indexOf(QString::fromStdString(c.Word)) + static_cast<int>(c.Word.size()));
        // textCursor gives a copy, so the move takes effect only when it is set back.
        text->setTextCursor(caret);
        const std::vector<std::string> entries =
            ChooseFromContextMenu(*text, QString::fromUtf8("&Hinzufügen zu Wörterbuch"));
        // Stops here when no menu came up, since front and back need a filled vector.
        ASSERT_FALSE(entries.empty()) << "the context menu opened";
        EXPECT_EQ(entries.front(), "&Hinzufügen zu Wörterbuch");
        EXPECT_EQ(entries[1], "&Ignorieren");
        EXPECT_EQ(entries.back(), "Automatische Rechtschreibprüfung");
        EXPECT_TRUE(Marked(*text).empty());
        // The file is read while the dialog is still open, so the word must be written when the
        // entry is chosen, not when the form closes.
        const std::vector<std::string> kept = Lines(fFolder / "Dokumente/CustomDictionary.txt");
        EXPECT_NE(std::find(kept.begin(), kept.end(), c.Word), kept.end()) << ::testing::PrintToString(kept);
    }
}

} // namespace hl::test::library
