// labels: sqlite ui
// The text phrases of the multi-line input: which typed word a phrase completes, which phrases a group offers, a
// text stored as a phrase once, and the dialog's F4, space bar and "Als Textbaustein hinzufügen".
#include "ui/lists/widgets/qdHLMemoTextphrases.h"

#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsUserContext.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/tests/qdHLTestInputDialogs.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(MemoTextphrases, CompletionOfTheWordBeforeTheCaret) {
    const std::vector<THLTextphraseShortcut> phrases = {
        {"mfg", "Mit freundlichen Grüßen"}, {"Grüße", "Viele Grüße"}, {"a_1", "Anlage 1"}};
    const struct {
        const char32_t* Text;
        int Caret;
        int Start, Length;
        const char* Phrase;
    } cases[] = {
        {U"Danke, mfg", 10, 7, 3, "Mit freundlichen Grüßen"},
        {U"Danke, MFG", 10, 7, 3, "Mit freundlichen Grüßen"}, // letter case ignored
        {U"GRÜSSE", 6, -1, 0, ""},                            // no such shortcut
        {U"liebe grüße", 11, 6, 5, "Viele Grüße"},            // umlauts count as word characters
        {U"siehe a_1 unten", 9, 6, 3, "Anlage 1"},
        {U"siehe a_1 unten", 5, -1, 0, ""}, // "siehe" is no shortcut
        {U"xmfg", 4, -1, 0, ""},            // the whole word counts
        {U"mfg ", 4, -1, 0, ""},            // after a blank there is no word
        {U"", 0, -1, 0, ""},
    };
    for (const auto& c : cases) {
        const THLTextphraseCompletion r = HLCompleteTextphrase(c.Text, c.Caret, phrases);
        EXPECT_EQ(r.Start, c.Start) << EncodeCodePoints(c.Text);
        EXPECT_EQ(r.Length, c.Length) << EncodeCodePoints(c.Text);
        EXPECT_EQ(r.Text, c.Phrase) << EncodeCodePoints(c.Text);
    }
    for (const char32_t c : {U'A', U'z', U'0', U'_', U'ß', U'ä', U'Ü'}) EXPECT_TRUE(HLIsTextphraseWordChar(c));
    for (const char32_t c : {U' ', U'-', U'é', U'.', U'\n'}) EXPECT_FALSE(HLIsTextphraseWordChar(c));
}

constexpr const char* kMe = "{00000000-0000-0000-0000-00000000000A}";
constexpr const char* kOther = "{00000000-0000-0000-0000-00000000000B}";

class MemoTextphrasesDB : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            const char *Nr, *Shortcut, *Text;
            int Group, Active, Global;
            const char* Creator;
            bool Cancelled;
        } rows[] = {
            {"{P1}", "mfg", "Mit freundlichen Grüßen", 5, 1, 0, kMe, false},
            {"{P2}", "dg", "Danke und Gruß", 0, 1, 1, kMe, false},
            {"{P3}", "alt", "Storniert", 5, 1, 1, kMe, true},
            {"{P4}", "inakt", "Nicht aktiv", 5, 0, 1, kMe, false},
            {"{P5}", "fremd", "Von anderen", 5, 1, 0, kOther, false},
            {"{P6}", "glob", "Für alle", 5, 1, 1, kOther, false},
            {"{P7}", "rech", "Andere Gruppe", 6, 1, 1, kMe, false},
        };
        for (const auto& r : rows) {
            THLDBParams p;
            p.Add("n", Variant(r.Nr));
            p.Add("s", Variant(r.Shortcut));
            p.Add("t", Variant(r.Text));
            p.Add("g", Variant(static_cast<std::int64_t>(r.Group)));
            p.Add("a", Variant(static_cast<std::int64_t>(r.Active)));
            p.Add("i", Variant(static_cast<std::int64_t>(r.Global)));
            p.Add("c", Variant(r.Creator));
            std::int64_t affected = 0;
            ASSERT_TRUE(HLDBExecuteParams(
                std::string("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal, "
                            "creator_nr, storniert) values (:n, :s, :t, :g, :a, :i, :c, ") +
                    (r.Cancelled ? ":now" : "null") + ")",
                affected, C(), p));
        }
        Commit();
    }
};

TEST_P(MemoTextphrasesDB, TheGroupsPhrasesAndStoringOnce) {
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<std::string> shortcuts;
    for (const auto& p : HLReadTextphraseShortcuts(5, kMe, C())) shortcuts.push_back(p.Shortcut);
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"dg", "glob", "mfg"}));

    THLUserContext me;
    me.UserNr = kMe;
    const auto store = [&](const std::string& text, int group) {
        return HLAddTextphrase(*C(), me, text, group, false);
    };
    const std::string nr = store("Bis morgen", 5);
    EXPECT_FALSE(nr.empty());
    EXPECT_EQ(store("Bis morgen", 5), "") << "the group holds it already";
    EXPECT_FALSE(store("Bis morgen", 6).empty()) << "another group";
    EXPECT_EQ(store("  \n ", 5), "");
    EXPECT_EQ(Count("select count(*) from textphrases where textphrase_nr = '" + nr +
                    "' and groupid = 5 and active <> 0 and (isglobal is null or isglobal = 0)"),
              1);
}

// F4 completes a shortcut, the space bar only with automatic insertion; the ticked check box stores the text. The
// dialog offers the phrases of the logged-in user (here nobody: the global ones).
TEST_P(MemoTextphrasesDB, TheDialogCompletesAndStores) {
    if (IsSkipped() || HasFatalFailure()) return;
    THLInputMemoOptions options;
    options.TextphrasesGroup = 5;
    options.TextphrasesAutoCorrect = true;
    options.Connection = C();
    std::string text;
    test::OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* memo = d.findChild<QPlainTextEdit*>("edMemo");
        auto* add = d.findChild<QCheckBox*>("cbAddTextphrase");
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->isChecked());
        QTest::keyClicks(memo, "Hallo dg");
        QTest::keyClick(memo, Qt::Key_F4);
        QTest::keyClicks(memo, ", glob");
        QTest::keyClick(memo, Qt::Key_Space);
        QTest::keyClicks(memo, "xyz");
        QTest::keyClick(memo, Qt::Key_F4); // no shortcut: the text stays
        add->setChecked(true);
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(InputMemo(nullptr, "Notiz", "Text:", text, options));
    EXPECT_EQ(text, "Hallo Danke und Gruß, Für alle xyz");
    EXPECT_EQ(Count("select count(*) from textphrases where groupid = 5 and storniert is null"), 5);

    options.TextphrasesAutoCorrect = false;
    test::OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* memo = d.findChild<QPlainTextEdit*>("edMemo");
        memo->clear();
        QTest::keyClicks(memo, "mfg");
        QTest::keyClick(memo, Qt::Key_Space);
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(InputMemo(nullptr, "Notiz", "Text:", text, options));
    EXPECT_EQ(text, "mfg ");

    test::OnDialog([](TFrmHLBaseInputDialog& d) {
        EXPECT_EQ(d.findChild<QCheckBox*>("cbAddTextphrase"), nullptr) << "no group: no phrases";
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputMemo(nullptr, "Notiz", "Text:", text));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MemoTextphrasesDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
