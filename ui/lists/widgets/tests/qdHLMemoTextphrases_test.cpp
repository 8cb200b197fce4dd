// labels: sqlite ui
// The text phrases of the multi-line input: which typed word a phrase completes, which phrases a group offers, a
// text stored as a phrase once, and the dialog's F4, space bar and "Als Textbaustein hinzufügen".
#include "ui/lists/widgets/qdHLMemoTextphrases.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsUserContext.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"
#include "ui/lists/widgets/tests/qdHLTestInputDialogs.h"

#include <algorithm>

#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

// The text after the completion at the caret ("|" in the text; the selection of that many characters after it),
// the caret again as "|"; the text unchanged when nothing completes.
std::string Completed(const std::string& marked, int selection, bool space,
                      const std::vector<THLTextphraseShortcut>& phrases) {
    std::u32string text = DecodeCodePoints(marked);
    const int caret = static_cast<int>(text.find(U'|'));
    text.erase(static_cast<std::size_t>(caret), 1);
    const THLTextphraseCompletion c = HLCompleteTextphrase(text, caret, selection, phrases, space);
    if (c.Start < 0) return marked;
    text.replace(static_cast<std::size_t>(c.Start), static_cast<std::size_t>(c.Length), DecodeCodePoints(c.Text));
    text.insert(static_cast<std::size_t>(c.Caret), 1, U'|');
    return EncodeCodePoints(text);
}

TEST(MemoTextphrases, CompletionOfTheCurrentWord) {
    const std::vector<THLTextphraseShortcut> phrases = {
        {"mfg", "Mit freundlichen Grüßen"}, {"Grüße", "Viele Grüße"}, {"a_1", "Anlage 1"}};
    const struct {
        const char* Text;
        int Selection;
        bool Space;
        const char* Expected;
    } cases[] = {
        {"Danke, mfg|", 0, true, "Danke, Mit freundlichen Grüßen |"}, // the space bar appends its blank
        {"Danke, MFG|", 0, false, "Danke, Mit freundlichen Grüßen|"}, // letter case ignored
        {"GRÜSSE|", 0, false, "GRÜSSE|"},                             // no such shortcut
        {"liebe grüße|", 0, false, "liebe Viele Grüße|"},             // umlauts count as word characters
        {"mfg.|", 0, true, "mfg.|"},                                  // the stop belongs to the word
        {"x |mfg y", 0, false, "x Mit freundlichen Grüßeny|"},        // before the word: its separator goes too
        {"siehe a_1| unten", 0, false, "siehe Anlage 1u|nten"},       // the caret one character behind
        {"siehe| a_1 unten", 0, false, "siehe| a_1 unten"},           // "siehe" is no shortcut
        {"xmfg|", 0, false, "xmfg|"},                                 // the whole word counts
        {"mfg |", 0, false, "Mit freundlichen Grüßen|"},              // back over the blank to the word
        {"|mfg x", 3, false, "Mit freundlichen Grüßenx|"},            // from the end of the selection
        {"ab\nmfg|", 0, false, "ab\nMit freundlichen Grüßen|"},       // a line break separates
        {" |", 0, true, " |"},
        {"|", 0, false, "|"},
    };
    for (const auto& c : cases) EXPECT_EQ(Completed(c.Text, c.Selection, c.Space, phrases), c.Expected) << c.Text;

    const THLTextphraseWord word = HLCurrentTextphraseWord(U"hallo welt.", 8);
    EXPECT_EQ(word.Start, 6);
    EXPECT_EQ(word.Length, 5) << "the stop at the end is the separator";
    EXPECT_EQ(EncodeCodePoints(word.Word), "welt.");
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
        for (const auto& [user, name] : {std::pair{kMe, "Ich"}, std::pair{kOther, "Andere"}})
            test::TDataBuilder(C()).User().Key(user).LastName(name).Insert();
        Commit();
        fStart = std::make_unique<test::TProgramStart>(*C());
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The context of a window in which I logged in, my group holding "Textbausteine anzeigen" or not.
    std::shared_ptr<const THLDesktopContext> MyContext(bool right) {
        test::SetOwnRights(C(), kMe,
                           right ? std::vector<std::string>{hlrights::ViewTextphrases} : std::vector<std::string>{});
        return fStart->ContextPtr(kMe);
    }
    std::unique_ptr<test::TProgramStart> fStart;
};

TEST_P(MemoTextphrasesDB, TheGroupsPhrasesAndStoringOnce) {
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<std::string> shortcuts;
    for (const auto& p : HLReadTextphraseShortcuts(5, kMe, C())) shortcuts.push_back(p.Shortcut);
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"dg", "glob", "mfg"}));
    shortcuts.clear();
    for (const auto& p : HLReadTextphraseShortcuts(0, kMe, C())) shortcuts.push_back(p.Shortcut);
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"dg", "glob", "mfg", "rech"})) << "the general group: every group";

    const THLUserContext me = MyContext(true)->User.Context(); // I logged in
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

// The memo's context menu: the group's phrases by text (their captions numbered, cut at 80 characters, the
// shortcut in capitals), the picker through "&Suchen", the clipboard, date and time commands, the switch.
TEST_P(MemoTextphrasesDB, TheContextMenuInsertsPhrases) {
    if (IsSkipped() || HasFatalFailure()) return;
    const struct {
        int Index;
        THLTextphraseShortcut Phrase;
        std::string Caption;
    } captions[] = {
        {1, {"mfg", "Mit freundlichen Grüßen"}, "1. Mit freundlichen Grüßen [MFG]"},
        {2, {"", "Zwei\r\nZeilen"}, "2. ZweiZeilen"},
        {3, {"", std::string(81, 'x')}, "3. " + std::string(80, 'x') + "..."},
        {4, {"", std::string(80, 'y')}, "4. " + std::string(80, 'y')},
    };
    for (const auto& c : captions) EXPECT_EQ(HLTextphraseMenuCaption(c.Index, c.Phrase), c.Caption);

    QPlainTextEdit memo;
    EXPECT_EQ(HLMemoTextphraseMenu(&memo), nullptr) << "a memo without phrases";
    HLAttachMemoTextphrases(&memo, 5, C(), false);
    std::string picked = "Aus der Auswahl";
    int pickerGroup = -1;
    HLSetTextphrasePickerOpener([&](QWidget*, int group, std::string& text) {
        pickerGroup = group;
        text = picked;
        return true;
    });
    const auto menu = [&memo] { return std::unique_ptr<QMenu>(HLMemoTextphraseMenu(&memo)); };
    const auto sub = [](QMenu& m) { return m.actions().front()->menu(); };
    auto m = menu();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> items;
    for (QAction* a : sub(*m)->actions())
        if (!a->isSeparator()) items.push_back(a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"&Suchen", "1. Danke und Gruß [DG]", "2. Für alle [GLOB]"}))
        << "nobody logged in: the global ones of the group and the general group, by text";
    std::vector<std::string> fixed;
    for (QAction* a : m->actions())
        if (!a->isSeparator() && !a->menu()) fixed.push_back(a->text().toStdString());
    EXPECT_EQ(fixed, (std::vector<std::string>{"Kopieren", "Ausschneiden", "Einfügen", "Alles auswählen", "Datum",
                                               "Uhrzeit", "Automatisches Einfügen aktiv"}))
        << "no user name without a logged-in user";

    memo.setPlainText("Hallo ");
    memo.moveCursor(QTextCursor::End);
    sub(*m)->actions()[3]->trigger();
    EXPECT_EQ(memo.toPlainText().toStdString(), "Hallo Für alle");
    m = menu();
    sub(*m)->actions()[0]->trigger();
    EXPECT_EQ(pickerGroup, 5);
    EXPECT_EQ(memo.toPlainText().toStdString(), "Hallo Für alleAus der Auswahl");
    HLSetTextphrasePickerOpener({});
    m = menu();
    EXPECT_EQ(sub(*m)->actions().front()->isSeparator(), true) << "no picker: no \"&Suchen\"";
    memo.setReadOnly(true);
    m = menu();
    EXPECT_FALSE(sub(*m)->isEnabled()) << "read-only: nothing to insert";
}

// The right "Textbausteine anzeigen" of the memo's user decides: without it the memo has no phrase menu, no
// "Automatisches Einfügen aktiv" and completes nothing, not even with F4; with it all three are there.
TEST_P(MemoTextphrasesDB, TheShowRightGatesMenuSwitchAndCompletion) {
    if (IsSkipped() || HasFatalFailure()) return;
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        const auto context = MyContext(right);
        QPlainTextEdit memo;
        HLAttachMemoTextphrases(&memo, 5, C(), true, context);
        std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
        EXPECT_EQ(menu != nullptr, right);
        bool automatic = false;
        if (menu)
            for (QAction* a : menu->actions()) automatic = automatic || a->text() == "Automatisches Einfügen aktiv";
        EXPECT_EQ(automatic, right);
        memo.show();
        QTest::keyClicks(&memo, "mfg");
        QTest::keyClick(&memo, Qt::Key_F4);
        EXPECT_EQ(memo.toPlainText().toStdString(), right ? "Mit freundlichen Grüßen" : "mfg");
    }
}

// A memo given a context offers the phrases of the context's user, by his right (the context's rights test), and
// stores a new phrase as his, whoever logged in to the program after his window opened (nobody, or another user
// holding the right); the connection is the context's when none is given.
TEST_P(MemoTextphrasesDB, TheMemoActsAsTheContextsUser) {
    if (IsSkipped() || HasFatalFailure()) return;
    test::GrantRights(C(), kOther, {hlrights::ViewTextphrases});
    int stored = 0;
    for (const bool programUser : {false, true})
        for (const bool right : {false, true}) {
            SCOPED_TRACE(std::string(programUser ? "another user logged in" : "nobody logged in") +
                         (right ? ", the right" : ", no right"));
            const auto context = MyContext(right);
            if (programUser) (void)fStart->Context(kOther);
            QPlainTextEdit memo;
            HLAttachMemoTextphrases(&memo, 5, nullptr, false, context);
            std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
            ASSERT_EQ(menu != nullptr, right);
            if (!right) continue;
            std::vector<std::string> items, fixed;
            for (QAction* a : menu->actions().front()->menu()->actions())
                if (!a->isSeparator()) items.push_back(a->text().toStdString());
            EXPECT_EQ(items, (std::vector<std::string>{"1. Danke und Gruß [DG]", "2. Für alle [GLOB]",
                                                       "3. Mit freundlichen Grüßen [MFG]"}))
                << "his own, the global ones, not the other user's";
            for (QAction* a : menu->actions()) fixed.push_back(a->text().toStdString());
            EXPECT_NE(std::find(fixed.begin(), fixed.end(), "Benutzername"), fixed.end()) << "he is logged in";

            THLInputMemoOptions options;
            options.TextphrasesGroup = 6; // not the group the menu above shows
            options.Context = context;
            const std::string phrase = "Gespeichert " + std::to_string(++stored);
            std::string text = phrase;
            test::OnDialog([](TFrmHLBaseInputDialog& d) {
                d.findChild<QCheckBox*>("cbAddTextphrase")->setChecked(true);
                QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
            });
            ASSERT_TRUE(InputMemo(nullptr, "Notiz", "Text:", text, options));
            EXPECT_EQ(Count(std::string("select count(*) from textphrases where creator_nr = '") + kMe +
                            "' and textphrase = '" + phrase + "' and groupid = 6"),
                      1);
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MemoTextphrasesDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
