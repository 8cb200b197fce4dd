/*
 * Marks misspelled words in text documents and offers corrections for the word at the caret. One
 * checker and one set of accepted words serve every field, and HLMisspelled is the single test
 * behind both the red underlines and the menu. A highlighter per document draws the underlines;
 * accepting a word in one field redraws them in all. The shared state has no lock, so it belongs
 * to the GUI thread.
 */
#include "ui/lists/widgets/qdHLTextSpelling.h"

#include "core/HLFuncsUserParams.h"
#include "platform/spelling/HLSpellChecker.h"
#include "ui/qdHLConnect.h"

#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <set>
#include <vector>

namespace hl {

namespace {

std::shared_ptr<IHLSpellChecker>& SharedChecker() {
    static std::shared_ptr<IHLSpellChecker> checker;
    return checker;
}

// Words the user added to the dictionary or chose to ignore, for every field.
std::set<std::string>& AcceptedWords() {
    static std::set<std::string> words;
    return words;
}

const QRegularExpression& WordPattern() {
    // With Unicode properties umlauts count as word characters; without them "für" would fall into
    // "f" and "r". Hyphens and apostrophes still separate, so "E-Mail" is checked as "E" and
    // "Mail".
    static const QRegularExpression word(QStringLiteral("[\\w\u00df]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return word;
}

// TLiveSpelling declares no Q_OBJECT, so findChild cannot tell it from another QSyntaxHighlighter
// by type; this name does.
const char* const kMarkerName = "hlLiveSpelling";

// Red wavy lines under the words the checker does not know.
class TLiveSpelling : public QSyntaxHighlighter {
public:
    explicit TLiveSpelling(QTextDocument* document) : QSyntaxHighlighter(document) {
        setObjectName(kMarkerName);
        Markers().insert(this);
    }
    // The document is the highlighter's parent and deletes it when it goes; leaving the set here
    // keeps Accept from calling a dead one.
    ~TLiveSpelling() override { Markers().erase(this); }

    // Every field's marks, for a word the user accepted in one of them.
    static std::set<TLiveSpelling*>& Markers() {
        static std::set<TLiveSpelling*> markers;
        return markers;
    }

protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat wrong;
        wrong.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        wrong.setUnderlineColor(Qt::red);
        for (auto it = WordPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (HLMisspelled(m.captured().toStdString())) setFormat(m.capturedStart(), m.capturedLength(), wrong);
        }
    }
};

TLiveSpelling* Marker(const QTextDocument* document) {
    return document ? document->findChild<TLiveSpelling*>(kMarkerName, Qt::FindDirectChildrenOnly) : nullptr;
}

void Accept(const std::string& word, bool add) {
    if (const auto& checker = SharedChecker()) add ? checker->AddWord(word) : checker->IgnoreWord(word);
    // The word has to be in the set before the redraw, which asks HLMisspelled again.
    AcceptedWords().insert(word);
    for (TLiveSpelling* marker : TLiveSpelling::Markers()) marker->rehighlight();
}

} // namespace

void HLSetTextSpellChecker(std::shared_ptr<IHLSpellChecker> checker) {
    SharedChecker() = std::move(checker);
    AcceptedWords().clear(); // the words the user accepted are the checker's to keep
}

std::shared_ptr<IHLSpellChecker> HLTextSpellChecker() {
    return SharedChecker();
}

bool HLUseSpellChecker() {
    return HLReadUserParam("Config", "UseSpellChecker", Variant(true)).AsBoolean();
}

bool HLMisspelled(const std::string& word) {
    const auto& checker = SharedChecker();
    // Without a checker nothing counts as misspelled. A true result therefore guarantees a
    // checker, on which HLAddSpellingSuggestions relies when it calls Suggestions.
    return checker && !word.empty() && !AcceptedWords().count(word) && !checker->Correct(word);
}

void HLSetLiveSpelling(QTextDocument* document, bool on) {
    TLiveSpelling* marker = Marker(document);
    if (on && !marker && document) marker = new TLiveSpelling(document);
    if (!on && marker) {
        delete marker; // takes its marks with it
        marker = nullptr;
    }
    // Switching on a second time adds no second highlighter but checks the whole text afresh.
    if (marker) marker->rehighlight();
}

bool HLLiveSpellingOn(const QTextDocument* document) {
    return Marker(document) != nullptr;
}

THLSpellingWord HLSpellingWordAt(const QTextCursor& caret) {
    THLSpellingWord found;
    const QTextBlock block = caret.block();
    const int at = caret.position() - block.position();
    for (auto it = WordPattern().globalMatch(block.text()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The last word starting before the caret wins. In "Ein Wort" the caret at 4 still gives
        // "Ein", since "Wort" starts at 4; at 5 it gives "Wort". At the start of a paragraph Word
        // stays empty.
        if (m.capturedStart() >= at) break;
        found.Position = block.position() + static_cast<int>(m.capturedStart());
        found.Length = static_cast<int>(m.capturedLength());
        found.Word = m.captured().toStdString();
    }
    return found;
}

bool HLAddSpellingSuggestions(QMenu* menu, const QTextCursor& caret, bool enabled) {
    const THLSpellingWord w = HLSpellingWordAt(caret);
    if (!HLMisspelled(w.Word)) return false;
    const std::vector<std::string> suggestions = SharedChecker()->Suggestions(w.Word);
    if (suggestions.empty()) return false;
    menu->addSeparator();
    menu->addAction("&Hinzufügen zu Wörterbuch", menu, HLGuarded([word = w.Word] { Accept(word, true); }))
        ->setEnabled(enabled);
    menu->addAction("&Ignorieren", menu, HLGuarded([word = w.Word] { Accept(word, false); }))->setEnabled(enabled);
    menu->addSeparator();
    // The document may be gone when an entry is chosen, hence the QPointer. w holds document
    // positions taken when the menu was built: a word at 4 with length 4 selects 4 to 8, which the
    // suggestion replaces.
    const QPointer<QTextDocument> document = caret.document();
    for (const std::string& s : suggestions)
        menu->addAction(QString::fromStdString(s), menu, HLGuarded([document, w, s] {
                            if (!document) return;
                            QTextCursor c(document.data());
                            c.setPosition(w.Position);
                            c.setPosition(w.Position + w.Length, QTextCursor::KeepAnchor);
                            c.insertText(QString::fromStdString(s));
                        }))
            ->setEnabled(enabled);
    return true;
}

} // namespace hl
