/*
 * Marks misspelled words in a text editor and offers corrections in its context menu. The
 * highlighter cuts each block into words and asks the checker about them whenever Qt highlights
 * the block again. The menu handler reaches the same checker through the highlighter.
 */
#include "screens/tasks/widgets/HLTodoSpelling.h"
#include "ui/qdHLConnect.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSyntaxHighlighter>
#include <QTextEdit>

namespace hl {

namespace {

// The words of a text: runs of letters, an apostrophe inside a word included; a run next to a digit is no word.
template <typename F> void ForEachWord(const QString& text, F&& word) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!text[i].isLetter()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && (text[i].isLetter() || (text[i] == '\'' && i + 1 < n && text[i + 1].isLetter()))) ++i;
        // In "Raum12" the digit after the run drops it. Single letters are dropped too, while
        // "gibt's" is passed on whole.
        const bool digits = (start > 0 && text[start - 1].isDigit()) || (i < n && text[i].isDigit());
        if (!digits && i - start > 1) word(start, i - start);
    }
}

class TSpellHighlighter : public QSyntaxHighlighter {
public:
    TSpellHighlighter(QTextDocument* document, std::shared_ptr<const IHLSpellChecker> checker)
        : QSyntaxHighlighter(document), fChecker(std::move(checker)) {
        fFormat.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        fFormat.setUnderlineColor(Qt::red);
    }
    const IHLSpellChecker& Checker() const { return *fChecker; }

protected:
    void highlightBlock(const QString& text) override {
        ForEachWord(text, [&](qsizetype start, qsizetype length) {
            if (!fChecker->Correct(text.mid(start, length).toStdString()))
                setFormat(static_cast<int>(start), static_cast<int>(length), fFormat);
        });
    }

private:
    std::shared_ptr<const IHLSpellChecker> fChecker;
    QTextCharFormat fFormat;
};

} // namespace

std::shared_ptr<const IHLSpellChecker> HLTodoSpellChecker() {
    // Opened at the first call, which needs the application object for its path. A null result is
    // kept as well, so it is not tried again until the next start.
    static const std::shared_ptr<const IHLSpellChecker> checker =
        HLOpenSpellChecker(QCoreApplication::applicationDirPath().toStdString(), "de_DE");
    return checker;
}

void HLTodoAttachSpelling(QTextEdit* edit, std::shared_ptr<const IHLSpellChecker> checker) {
    if (!edit || !checker) return;
    // The document owns the highlighter and deletes it. The menu handler keeps a plain pointer, so
    // the editor must keep this document.
    auto* highlighter = new TSpellHighlighter(edit->document(), std::move(checker));
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    HLConnect(edit, &QWidget::customContextMenuRequested, edit, [edit, highlighter](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QTextCursor cursor = edit->cursorForPosition(at);
        cursor.select(QTextCursor::WordUnderCursor);
        const QString word = cursor.selectedText();
        if (!word.isEmpty() && !edit->isReadOnly() && !highlighter->Checker().Correct(word.toStdString())) {
            // Inserting each suggestion before the first standard entry keeps the checker's order.
            QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
            int added = 0;
            for (const std::string& s : highlighter->Checker().Suggestions(word.toStdString())) {
                // Eight suggestions at most; the ninth only ends the loop.
                if (added++ == 8) break;
                auto* action = new QAction(QString::fromStdString(s), menu);
                // The copied cursor still selects the misspelled word, so inserting replaces it
                // wherever the caret is.
                HLConnect(action, &QAction::triggered, edit, [edit, cursor, s]() mutable {
                    cursor.insertText(QString::fromStdString(s));
                    edit->setTextCursor(cursor);
                });
                menu->insertAction(first, action);
            }
            if (added > 0) menu->insertSeparator(first);
        }
        menu->popup(edit->viewport()->mapToGlobal(at));
    });
}

} // namespace hl
