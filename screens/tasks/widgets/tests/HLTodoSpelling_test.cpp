// Spell checking in the task text's editor with a small dictionary: words not in it are underlined as typed, words
// in it, words next to digits and single letters are not; a new line is checked as it is typed; without a checker
// nothing is underlined.
#include "screens/tasks/widgets/HLTodoSpelling.h"

#include "tests/support/HLTestQt.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace hl {

namespace {

// The underlined words of the editor's blocks, "block:start+length" each.
std::vector<std::string> Underlined(const QTextEdit& edit) {
    std::vector<std::string> found;
    int number = 0;
    for (QTextBlock b = edit.document()->firstBlock(); b.isValid(); b = b.next(), ++number)
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                found.push_back(std::to_string(number) + ":" + std::to_string(r.start) + "+" +
                                std::to_string(r.length));
    return found;
}

TEST(TodoSpelling, MisspelledWordsAreUnderlined) {
    test::HLTestApplication();
    std::shared_ptr<const IHLSpellChecker> checker = HLOpenSpellChecker(std::string(HL_SPELLING_FIXTURES), "de_TEST");
    ASSERT_NE(checker, nullptr);
    QTextEdit edit;
    edit.setAcceptRichText(false);
    HLTodoAttachSpelling(&edit, checker);
    edit.setPlainText(QString::fromUtf8("Dach Fenstr Ziegel Dahc 3Dahc x Tür"));
    EXPECT_EQ(Underlined(edit), (std::vector<std::string>{"0:5+6", "0:19+4"}));
    edit.moveCursor(QTextCursor::End);
    edit.show();
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "Maß Tuer");
    EXPECT_EQ(Underlined(edit), (std::vector<std::string>{"0:5+6", "0:19+4", "1:4+4"}));

    QTextEdit plain;
    HLTodoAttachSpelling(&plain, nullptr);
    plain.setPlainText("Fenstr");
    EXPECT_TRUE(Underlined(plain).empty());
}

} // namespace

} // namespace hl
