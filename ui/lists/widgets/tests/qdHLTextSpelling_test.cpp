// Spelling of the plain memos: which word the caret stands on, the marks under the words the shared checker does not
// know, the suggestions that replace just that word, a word ignored in one memo unmarked in every memo, and the
// switch that takes the marks away and is kept in the memo's settings section.
#include "ui/lists/widgets/qdHLTextSpelling.h"

#include "core/HLFuncsUserParams.h"
#include "platform/spelling/HLSpellChecker.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

// Knows every word but "Fehlr" and "Dachh"; records what the user kept.
class TFakeChecker : public IHLSpellChecker {
public:
    bool Correct(const std::string& word) const override { return word != "Fehlr" && word != "Dachh"; }
    std::vector<std::string> Suggestions(const std::string& word) const override {
        return word == "Fehlr" ? std::vector<std::string>{"Fehler", "Fehle"} : std::vector<std::string>{};
    }
    void AddWord(const std::string& word) override { Added.push_back(word); }
    void IgnoreWord(const std::string& word) override { Ignored.push_back(word); }
    std::vector<std::string> Added, Ignored;
};

// The marked words of the memo, as the user sees them underlined.
std::vector<std::string> Marked(const QPlainTextEdit& memo) {
    std::vector<std::string> words;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words.push_back(b.text().mid(r.start, r.length).toStdString());
    return words;
}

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

QAction* Action(const QMenu& menu, const std::string& caption) {
    for (QAction* a : menu.actions())
        if (a->text().toStdString() == caption) return a;
    return nullptr;
}

class TextSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetHLUserParamStore(&fStore);
        SetHLUserParamUserNumberSource([] { return std::string("{00000000-0000-0000-0000-000000000001}"); });
        HLSetTextSpellChecker(fChecker);
    }
    void TearDown() override {
        HLSetTextSpellChecker(nullptr);
        SetHLUserParamUserNumberSource(nullptr);
        SetHLUserParamStore(nullptr);
    }
    void Type(QPlainTextEdit& memo, const char* text) {
        memo.show();
        memo.setFocus();
        QTest::keyClicks(&memo, QString::fromUtf8(text));
    }
    TqdMemIniFile fStore;
    std::shared_ptr<TFakeChecker> fChecker = std::make_shared<TFakeChecker>();
};

TEST_F(TextSpelling, TheWordAtTheCaretIsTheLastWordBeginningBeforeIt) {
    const struct {
        const char* Text;
        int Caret;
        const char* Word;
    } cases[] = {
        {"Ein Fehlr", 9, "Fehlr"},       // at the word's end
        {"Ein Fehlr, gut", 10, "Fehlr"}, // after the comma: without it
        {"Ein Fehlr, gut", 11, "Fehlr"}, // after the blank behind it
        {"Ein Fehlr", 6, "Fehlr"},       // inside the word
        {"Ein Fehlr", 4, "Ein"},         // before the word's first letter
        {"Maß Tür", 7, "Tür"},           // letters beyond ASCII
        {"Ein\nFehlr", 4, ""},           // the paragraph's start: none (not the line above)
        {"  ", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(c.Text));
        QTextCursor caret(&document);
        caret.setPosition(c.Caret);
        const THLSpellingWord w = HLSpellingWordAt(caret);
        EXPECT_EQ(w.Word, c.Word);
        if (!w.Word.empty()) {
            EXPECT_EQ(document.toPlainText().mid(w.Position, w.Length).toStdString(), c.Word);
        }
    }
}

// The memo of a dialog: what is typed wrong is marked; the menu starts with the suggestions and ends with the switch;
// a suggestion replaces just the word before the caret, punctuation and the rest kept.
TEST_F(TextSpelling, TheMemoMarksTypedWordsAndASuggestionReplacesJustTheWord) {
    QPlainTextEdit memo;
    HLAttachMemoSpelling(&memo, "{S}");
    Type(memo, "Ein Fehlr, Dachh gut");
    EXPECT_EQ(Marked(memo), (std::vector<std::string>{"Fehlr", "Dachh"}));

    QTextCursor caret = memo.textCursor();
    caret.setPosition(11); // behind "Fehlr, "
    memo.setTextCursor(caret);
    std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(*menu),
              (std::vector<std::string>{"-", "&Hinzufügen zu Wörterbuch", "&Ignorieren", "-", "Fehler", "Fehle", "-",
                                        "Kopieren", "Ausschneiden", "Einfügen", "Alles auswählen", "-", "Datum",
                                        "Uhrzeit", "-", "Automatische Rechtschreibprüfung [x]"}));
    Action(*menu, "Fehler")->trigger();
    EXPECT_EQ(memo.toPlainText().toStdString(), "Ein Fehler, Dachh gut");
    EXPECT_EQ(Marked(memo), std::vector<std::string>{"Dachh"});

    // a word without suggestions gets no spelling entries
    caret.setPosition(15);
    memo.setTextCursor(caret);
    menu.reset(HLMemoTextphraseMenu(&memo));
    EXPECT_EQ(Captions(*menu).front(), "Kopieren");

    memo.setReadOnly(true);
    memo.setPlainText("Fehlr");
    memo.moveCursor(QTextCursor::End);
    menu.reset(HLMemoTextphraseMenu(&memo));
    EXPECT_EQ(Captions(*menu)[1], "&Hinzufügen zu Wörterbuch (off)");
    EXPECT_EQ(Captions(*menu).back(), "Automatische Rechtschreibprüfung [x] (off)");
}

// Ignored or added in one memo: the checker keeps it in the user's list and no memo marks it any more.
TEST_F(TextSpelling, AWordAcceptedInOneMemoIsUnmarkedInEvery) {
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add);
        fChecker = std::make_shared<TFakeChecker>();
        HLSetTextSpellChecker(fChecker); // a checker of its own: nothing accepted yet
        QPlainTextEdit one, other;
        HLAttachMemoSpelling(&one, "{S}");
        HLAttachMemoSpelling(&other, "{T}");
        Type(other, "noch ein Fehlr");
        Type(one, "Fehlr");
        ASSERT_EQ(Marked(other), std::vector<std::string>{"Fehlr"});
        std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&one));
        QAction* entry = Action(*menu, add ? "&Hinzufügen zu Wörterbuch" : "&Ignorieren");
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_EQ(add ? fChecker->Added : fChecker->Ignored, std::vector<std::string>{"Fehlr"});
        EXPECT_TRUE(Marked(one).empty());
        EXPECT_TRUE(Marked(other).empty());
    }
}

// Off: the marks go and the choice is the memo kind's; the next memo of that kind starts without marks. Spelling
// off for the user, or no checker: no marks, no suggestions and no switch that could do something.
TEST_F(TextSpelling, TheSwitchIsKeptPerKindAndNothingWithoutSpelling) {
    {
        QPlainTextEdit memo;
        HLAttachMemoSpelling(&memo, "{S}");
        Type(memo, "Dachh");
        ASSERT_EQ(Marked(memo), std::vector<std::string>{"Dachh"});
        std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
        Action(*menu, "Automatische Rechtschreibprüfung")->trigger();
        EXPECT_TRUE(Marked(memo).empty());
    }
    EXPECT_FALSE(HLReadUserParam("{S}", "SpellCheckerActive", Variant(true)).AsBoolean());
    const auto marksOfANewMemo = [this](const char* section) {
        QPlainTextEdit memo;
        HLAttachMemoSpelling(&memo, section);
        Type(memo, "Dachh");
        std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
        return std::make_pair(Marked(memo), Captions(*menu).back());
    };
    EXPECT_EQ(marksOfANewMemo("{S}"),
              std::make_pair(std::vector<std::string>{}, std::string("Automatische Rechtschreibprüfung [ ]")));
    EXPECT_EQ(marksOfANewMemo("{T}"),
              std::make_pair(std::vector<std::string>{"Dachh"}, std::string("Automatische Rechtschreibprüfung [x]")));

    HLSetTextSpellChecker(nullptr);
    EXPECT_EQ(marksOfANewMemo("{T}"),
              std::make_pair(std::vector<std::string>{}, std::string("Automatische Rechtschreibprüfung [ ] (off)")));
    HLSetTextSpellChecker(fChecker);
    HLWriteUserParam("Config", "UseSpellChecker", Variant(false));
    EXPECT_EQ(marksOfANewMemo("{T}"), std::make_pair(std::vector<std::string>{}, std::string("Uhrzeit")));
}

} // namespace
} // namespace hl
