// labels: sqlite ui
// The rich-text editor's text phrases on a database: a shortcut expanded by F4 and by the space bar with the caret
// at the phrase's vertical bar, a stored RTF phrase inserted as its text, the phrase submenu, and the editor's text
// stored as a phrase once.
#include "screens/documents/widgets/qdHLRichViewEdit.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestQt.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

// Stores four phrases in a database at program level, which the editor then reads over the same
// connection.
class RichViewEditPhrases : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget, and the test creates its editor
        // right after SetUp.
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // The editor will work with group 5: the phrases of groups 5 and 0 are to be offered, the
        // one of group 6 is not.
        const struct {
            const char *Nr, *Shortcut, *Text;
            int Group;
        } rows[] = {
            {"{P1}", "mfg", "Mit freundlichen Grüßen|, Ihr Team", 5},
            {"{P2}", "fett", "{\\rtf1\\ansi \\b Wichtig\\b0  bitte\\par}", 0},
            {"{P3}", "lang", "Ein sehr langer Textbaustein mit mehr als vierzig Zeichen", 5},
            {"{P4}", "rech", "Andere Gruppe", 6},
        };
        for (const auto& r : rows) {
            THLDBParams p;
            p.Add("n", Variant(r.Nr));
            p.Add("s", Variant(r.Shortcut));
            p.Add("t", Variant(r.Text));
            p.Add("g", Variant(static_cast<std::int64_t>(r.Group)));
            std::int64_t affected = 0;
            ASSERT_TRUE(HLDBExecuteParams("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, "
                                          "active, isglobal) values (:n, :s, :t, :g, 1, 1)",
                                          affected, C(), p));
        }
        Commit();
    }
};

TEST_P(RichViewEditPhrases, ShortcutsExpandAndTheMenuOffersTheGroupsPhrases) {
    if (IsSkipped() || HasFatalFailure()) return;
    TqdHLRichViewEdit edit;
    edit.Connection = C();
    edit.TextphrasesGroupID = 5;
    // With this off the space in "Danke mfg" expands nothing, and F4 alone does the work.
    edit.TextphrasesAutoCorrect = false;
    edit.show();
    QTest::keyClicks(&edit, "Danke mfg");
    QTest::keyClick(&edit, Qt::Key_F4);
    // Shows where the caret was left: the "!" lands where the stored phrase has its bar, before ",
    // Ihr Team", and the bar itself is gone.
    QTest::keyClicks(&edit, "!");
    EXPECT_EQ(edit.toPlainText().toStdString(), "Danke Mit freundlichen Grüßen!, Ihr Team");

    edit.clear();
    QTest::keyClicks(&edit, "fett ");
    EXPECT_EQ(edit.toPlainText().toStdString(), "fett ") << "the space bar expands only with automatic insertion";
    edit.TextphrasesAutoCorrect = true;
    edit.clear();
    // The shortcut is stored as "fett", so case does not matter. The space that triggers the
    // expansion stays in the text before the "x". In the RTF the first space after \b0 ends the
    // control word and only the second is text, hence a single space before "bitte".
    QTest::keyClicks(&edit, "FETT x");
    EXPECT_EQ(edit.toPlainText().toStdString(), "Wichtig bitte x") << "RTF phrases go in as their text";

    edit.clear();
    // The caller owns the menu that BuildContextMenu returns.
    std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
    const QMenu* phrases = menu->actions()[0]->menu();
    ASSERT_NE(phrases, nullptr);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Textbaustein einfügen");
    std::vector<std::string> captions;
    for (const QAction* a : phrases->actions()) captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    // The phrases are ordered by their text, not by insertion, and numbered from 1, with the
    // shortcut in capitals. The long text is cut after 40 characters, at "mehr al", and gets three
    // dots.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"&Suchen", "-", "1. Ein sehr langer Textbaustein mit mehr al... [LANG]",
                                        "2. Mit freundlichen Grüßen|, Ihr Team [MFG]", "3. Wichtig bitte [FETT]"}));
    // Index 3 is the second phrase, after the search entry, the separator and the first phrase.
    // Inserted from the menu, the phrase keeps its bar, unlike with F4.
    phrases->actions()[3]->trigger();
    EXPECT_EQ(edit.toPlainText().toStdString(), "Mit freundlichen Grüßen|, Ihr Team");

    // The editor's text now equals the stored phrase "mfg" including the bar, so nothing is added
    // and the result is empty.
    EXPECT_EQ(edit.AddTextphrase(), "") << "the group holds the phrase";
    edit.setPlainText("Bis morgen");
    EXPECT_FALSE(edit.AddTextphrase().empty());
    EXPECT_EQ(edit.AddTextphrase(), "") << "the group holds it already";
    // Text of nothing but blanks and line breaks is not stored either.
    EXPECT_EQ(edit.AddTextphrase("  \r\n"), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RichViewEditPhrases, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
