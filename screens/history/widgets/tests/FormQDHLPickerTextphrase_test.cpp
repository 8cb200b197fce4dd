// labels: ui sqlite
// The text phrase picker on a new SQLite database: the group, search and public-only filters read the list again,
// the count line, OK only with a chosen phrase, Enter chooses, and "Neu" stores a phrase of the chosen group.
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace hl::test::textphrasepicker {

using patchlevel::Id;

namespace {

// Each test runs on the same four phrases and one logged-in user. SetUp inserts the rows, logs the
// user in, commits and starts the program; the tests then build pickers from Env(), which lends
// them pointers to the fixture's own members, so a picker must not outlive the test body.
class TextphrasePicker : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // The base set-up can skip or fail, and a return there does not stop this function, so the
        // inserts must not run after it.
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int N;
            const char* Text;
            int Group, Global;
            std::string Creator;
        } phrases[] = {{71, "Mit freundlichen Grüßen", 0, 0, Id(1)},
                       {72, "Besprechung beim Kunden", 2, 0, Id(1)},
                       {73, "Fremd für alle", 0, 1, Id(2)},
                       {74, "Fremd privat", 0, 0, Id(2)}};
        // User 1 owns 71 (group 0) and 72 (group 2), user 2 owns the public 73 and the private 74.
        // 74 is the control row: it matches the search "fremd" and lies in group 0, yet may not
        // show up in a list of user 1.
        for (const auto& t : phrases) {
            THLDBParams p;
            p.Add("nr", Variant(Id(t.N)));
            p.Add("text", Variant(std::string(t.Text)));
            p.Add("group", Variant(t.Group));
            p.Add("global", Variant(t.Global));
            p.Add("creator", Variant(t.Creator));
            Exec("insert into textphrases (textphrase_nr, textphrase, shortcut, groupid, isglobal, active, creator_nr) "
                 "values (:nr, :text, '', :group, :global, 1, :creator)",
                 p);
        }
        // the program starts on the database and the user logs in from his row and his own rights group
        fUser = LoginWithOwnRights(*C(), Id(1), {hlrights::NewTextphrase});
        // Rows and login rights are committed before the program start is built on the same
        // connection.
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
    }
    void TearDown() override {
        // The program start was given the connection, so it goes before the base class tears the
        // database down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The program path matters: with "/opt/horalog" the new button can show, with another
    // program's path it stays hidden even when AllowNew is set.
    THLTextphrasePickerEnv Env() { return THLTextphrasePickerEnv{C(), &fUser, &fStore, "/opt/horalog", {}}; }
    static std::string Texts(TFrmQDHLPickerTextphrase& form) {
        std::string out;
        // Joins the texts in node order with "|", so one comparison checks both content and
        // sorting. The pointer form of any_cast yields null for another type, so each node must
        // carry a TTextphraseRec.
        for (const THLTreeNode* n : form.Core().Nodes().All())
            out += (out.empty() ? "" : "|") + std::any_cast<TTextphraseRec>(&n->Record)->text;
        return out;
    }
    THLUserContext fUser;
    std::unique_ptr<TProgramStart> fStart;
    TqdMemIniFile fStore;
};

TEST_P(TextphrasePicker, FiltersCountAndChoice) {
    if (IsSkipped()) GTEST_SKIP();
    TFrmQDHLPickerTextphrase form(nullptr, Env());
    form.AllowNew = true;
    form.Open(hltpGeneral, "");
    form.show();
    EXPECT_EQ(Texts(form), "Fremd für alle|Mit freundlichen Grüßen") << "own and public phrases of the group";
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gefundene Textbausteine: 2");
    EXPECT_FALSE(form.btnNew->isHidden());

    const struct {
        std::function<void()> Change;
        std::string Expected;
    } cases[] = {
        {[&] { form.cbGroup->setCurrentIndex(0), emit form.cbGroup->activated(0); },
         "Besprechung beim Kunden|Fremd für alle|Mit freundlichen Grüßen"},
        {[&] { QTest::keyClicks(form.edSearch, "fremd"); }, "Fremd für alle"},
        {[&] { form.edSearch->clear(), form.chkbxGlobalOnly->click(); }, "Fremd für alle"},
        {[&] { form.edSearch->setText("nichts"); }, ""},
    };
    // The cases build on each other: the group stays at index 0 after the first, and the
    // public-only box stays ticked after the third. setCurrentIndex does not emit activated, which
    // Qt keeps for user action, so the first case emits it by hand.
    for (const auto& c : cases) {
        c.Change();
        EXPECT_EQ(Texts(form), c.Expected);
    }
    EXPECT_FALSE(form.lbCount->isVisible()) << "no count line for none";
    EXPECT_FALSE(form.btnOk->isEnabled());
    // Still with public-only ticked, "alle" leaves just phrase 73, and OK is enabled without a
    // click on the row: the list chooses it by itself.
    form.edSearch->setText("alle");
    EXPECT_TRUE(form.btnOk->isEnabled());
    QTest::keyClick(form.edSearch, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Text, "Fremd für alle");
}

TEST_P(TextphrasePicker, NewStoresAPhraseOfTheChosenGroup) {
    if (IsSkipped()) GTEST_SKIP();
    // Installed before the click on the new button, so that the name prompt is answered with
    // InputText instead of waiting for a user.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    dialogs->ScriptInput = true;
    dialogs->InputText = "Abnahme erfolgt";
    {
        TFrmQDHLPickerTextphrase form(nullptr, Env());
        form.AllowNew = true;
        form.Open(hltpHistory, "");
        form.btnNew->click();
        EXPECT_EQ(form.Text, "Abnahme erfolgt") << "read with the new phrase chosen";
    }
    THLDBParams p;
    p.Add("t", Variant(std::string("Abnahme erfolgt")));
    // The stored group is 2, the one phrase 72 has too, and comes from opening with hltpHistory.
    // Without a stored row the result could not be "2".
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select groupid from textphrases where textphrase = :t", p, std::string(),
                                    std::string("<none>"), true),
              "2");
    TFrmQDHLPickerTextphrase other(nullptr, THLTextphrasePickerEnv{C(), &fUser, &fStore, "/opt/horaexport", {}});
    other.AllowNew = true;
    other.Open(hltpHistory, "");
    // This form is never shown, so isVisible() would be false in any case; isHidden() tells that
    // the button itself was hidden.
    EXPECT_TRUE(other.btnNew->isHidden()) << "only in the time-tracking program";
}

// Installed, the picker opens from a text field's phrase menu with the field's group and inserts the chosen text.
TEST_P(TextphrasePicker, TheTextFieldsMenuOpensIt) {
    if (IsSkipped()) GTEST_SKIP();
    HLInstallTextphrasePicker(Env());
    QPlainTextEdit memo;
    // Login gave the user just the right to add phrases. The view right is granted and committed
    // before the field gets its context.
    GrantRights(C(), Id(1), {hlrights::ViewTextphrases}); // the field's writer sees the phrases
    Commit();
    HLAttachMemoTextphrases(&memo, hltpGeneral, C(), false, fStart->ContextPtr(Id(1)));
    std::unique_ptr<QMenu> menu(HLMemoTextphraseMenu(&memo));
    ASSERT_NE(menu, nullptr);
    // The search command is the first entry of the submenu that the menu's first action opens.
    QAction* search = menu->actions().front()->menu()->actions().front();
    EXPECT_EQ(search->text().toStdString(), "&Suchen");
    std::string group;
    // The picker reads its list before it runs; it is answered once it is the modal window.
    QTimer answer;
    // Trigger blocks in the picker's modal loop, so the answer has to come from a timer started
    // beforehand. With interval 0 it fires again on each pass of the loop until the picker is the
    // active modal window, then stops itself before it accepts. The search "alle" leaves phrase 73
    // as the chosen one.
    QObject::connect(&answer, &QTimer::timeout, [&group, &answer] {
        if (auto* form = qobject_cast<TFrmQDHLPickerTextphrase*>(QApplication::activeModalWidget())) {
            answer.stop();
            group = form->cbGroup->currentText().toStdString();
            form->edSearch->setText("alle");
            form->accept();
        }
    });
    answer.start(0);
    search->trigger();
    EXPECT_EQ(group, "< Allgemein >");
    EXPECT_EQ(memo.toPlainText().toStdString(), "Fremd für alle");
    // The opener is kept outside the fixture, while its environment points to fixture members; it
    // is emptied before they are destroyed.
    HLSetTextphrasePickerOpener({});
}

// With a single database kind the name can be fixed; a second kind would need a name of its own,
// since test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, TextphrasePicker, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace

} // namespace hl::test::textphrasepicker
