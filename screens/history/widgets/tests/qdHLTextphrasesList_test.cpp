// labels: ui sqlite
// The text phrases list window on a new SQLite database: its toolbar and context menu, "Neuer Textbaustein" and
// "Löschen" through the toolbar, the group and flag values chosen from their cell's menu, the shortcut edited in the
// cell (a refused one shows its message), the text through its dialog on a click into the text column, and the
// printed list's text.
#include "screens/history/widgets/qdHLTextphrasesList.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "screens/history/HLTextphrasesPrint.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl::test::textphraseslist {

using patchlevel::Id;

namespace {

// Seeds two phrases, signs in user 1 with the four phrase rights and shows the window over them.
// fStore is declared before fWindow because the window's core keeps a pointer to it; members are
// destroyed in reverse order, so the store outlives the window.
class TextphrasesList : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel returns from that function alone,
        // so it is checked here; going on would run the inserts without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Later checks rest on these values: 71 starts in group 0 and is moved to 2, and 72 sorts
        // before 71 by text although it is inserted after it.
        const struct {
            int N;
            const char *Text, *Shortcut;
            int Group;
        } phrases[] = {{71, "Mit freundlichen Grüßen", "mfg", 0}, {72, "Besprechung beim Kunden", "bes", 2}};
        for (const auto& t : phrases) {
            THLDBParams p;
            p.Add("nr", Variant(Id(t.N)));
            p.Add("text", Variant(std::string(t.Text)));
            p.Add("shortcut", Variant(std::string(t.Shortcut)));
            p.Add("group", Variant(t.Group));
            p.Add("me", Variant(Id(1)));
            Exec("insert into textphrases (textphrase_nr, textphrase, shortcut, groupid, isglobal, active, creator_nr) "
                 "values (:nr, :text, :shortcut, :group, 0, 1, :me)",
                 p);
        }
        fStart = std::make_unique<test::TProgramStart>(*C());
        (void)test::LoginWithOwnRights(
            *C(), Id(1),
            {hlrights::NewTextphrase, hlrights::EditTextphrase, hlrights::DeleteTextphrase, hlrights::ViewTextphrases});
        fWindow = std::make_unique<TqdHLTextphrasesList>(fUser, *C());
        fWindow->Context = fStart->ContextPtr(Id(1));
        fUser = fWindow->Context->User.Context();
        fWindow->Core().Store = &fStore;
        fWindow->Core().Toolbars.MainCaptions = true;
        // Set before Read, so that the phrases of group 0 and of group 2 both come into the list.
        fWindow->Definition().Filter.FilterGroupId = kHLTextphraseAllGroups;
        fWindow->Tree().Initialize(0);
        fWindow->resize(700, 300);
        fWindow->show();
        ASSERT_TRUE(fWindow->Read());
    }
    // gtest calls this even after SetUp returned early; resetting an empty pointer does nothing.
    // The window goes first because it works with the context of fStart and with the database
    // connection.
    void TearDown() override {
        fWindow.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The column name is joined into the statement because SQL cannot bind an identifier; the
    // number is a parameter. Reading the database rather than the tree shows that an edit was
    // really written.
    std::string Value(const std::string& column, int n) {
        THLDBParams p;
        p.Add("nr", Variant(Id(n)));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from textphrases where textphrase_nr = :nr", p,
                                     std::string(), std::string("<null>"), true);
    }
    // Compares the whole caption, accelerator marks included: "Löschen" would not find an action
    // captioned "&Löschen".
    QAction* Button(const QString& text) {
        for (QToolBar* bar : fWindow->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
    std::string Texts() {
        std::string out;
        for (QToolBar* bar : fWindow->findChildren<QToolBar*>())
            for (QAction* a : bar->actions()) out += a->text().toStdString() + "|";
        return out;
    }
    // Makes n both the selected and the focused row, then has the tree show that state. The row
    // must still be in the tree, as the result of Find is dereferenced.
    void Focus(int n) {
        TqdHLListCore& core = fWindow->Core();
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(Id(n)), true, true);
        core.SetFocusedKey(Id(n));
        fWindow->Tree().ShowState();
    }
    std::unique_ptr<test::TProgramStart> fStart;
    THLUserContext fUser;
    TqdMemIniFile fStore;
    std::unique_ptr<TqdHLTextphrasesList> fWindow;
};

// The steps build on one another on the same two rows, and the delete of 72 comes last because
// Focus(72) needs its node.
TEST_P(TextphrasesList, ToolbarMenusAndEdits) {
    if (IsSkipped()) GTEST_SKIP();
    for (const char* caption : {"Drucken", "Zu", "Auf", "Löschen", "Neuer Textbaustein"})
        EXPECT_NE(Button(QString::fromUtf8(caption)), nullptr) << caption << Texts();
    TqdHLListCore& core = fWindow->Core();
    Focus(71);
    std::vector<std::string> menu;
    for (const THLMenuItem& item : core.BuildContextMenu(0))
        if (item.Visible) menu.push_back(item.Caption);
    EXPECT_EQ(menu, (std::vector<std::string>{"Neuer Textbaustein", "&Löschen", "-", "Liste &drucken\t\t\tStrg+P"}));

    // The group and flag cells offer their values; the chosen one is written.
    const THLTreeNode& row = *core.Nodes().Find(Id(71));
    const auto cellMenu = core.CellClickMenu(row, hlctpGroupname);
    ASSERT_TRUE(cellMenu.has_value());
    EXPECT_EQ(cellMenu->size(), 16u);
    // The argument is the column number, a bar and the chosen value. "Historie" turns the seeded
    // group 0 into 2, so the check cannot pass on the old value.
    fWindow->Tree().ExecuteCommand(pmctpSetCell, std::to_string(hlctpGroupname) + "|Historie", std::string());
    EXPECT_EQ(Value("groupid", 71), "2");
    fWindow->Tree().ExecuteCommand(pmctpSetCell, std::to_string(hlctpActive) + "|n", std::string());
    EXPECT_EQ(Value("active", 71), "0");

    // The shortcut in its cell: five characters are taken, six refused with the message.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The order matters: "abcdef" has six characters and is refused, so the expected "abcde" is
    // what the first case stored. Run alone, the refused case would find the seeded "bes".
    const struct {
        const char* Typed;
        std::string Stored;
    } shortcuts[] = {{"abcde", "abcde"}, {"abcdef", "abcde"}};
    for (const auto& s : shortcuts) {
        Focus(72);
        TqdHLTreeModel& model = fWindow->Tree().Model();
        // setData is the way a Qt cell editor hands over its text, so the edit takes the same path
        // as typing.
        model.setData(model.IndexOf(core.Nodes().Find(Id(72)), hlctpShortcut), QString(s.Typed));
        EXPECT_EQ(Value("shortcut", 72), s.Stored) << s.Typed;
    }
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Das Kürzel darf maximal 5 Zeichen lang sein."), std::string::npos);

    // A click into the text column opens the text's dialog.
    dialogs->ScriptInput = true;
    dialogs->InputText = "Besprechung vor Ort\r\n";
    Focus(72);
    EXPECT_TRUE(fWindow->Commands().EditFocusedText());
    EXPECT_EQ(Value("textphrase", 72), "Besprechung vor Ort") << "trailing breaks removed";
    // rfind from position 0 can match only at the beginning, so this tests how the recorded dialog
    // starts.
    EXPECT_EQ(dialogs->Shown.back().rfind("Textbaustein ändern|Text|", 0), 0u) << dialogs->Shown.back();

    // New and delete through the toolbar.
    const int before = Count("select count(*) from textphrases where storniert is null");
    Button("Neuer Textbaustein")->trigger();
    EXPECT_EQ(Count("select count(*) from textphrases where storniert is null"), before + 1);
    dialogs->Answers = {HLDialogIdYes};
    // The new phrase may have taken the focus, so 72 is made current again before the delete.
    Focus(72);
    Button(QString::fromUtf8("Löschen"))->trigger();
    EXPECT_NE(Value("storniert", 72), "<null>");
    EXPECT_EQ(core.Nodes().Find(Id(72)), nullptr);
}

TEST_P(TextphrasesList, ThePrintedListInTheHeadersOrder) {
    if (IsSkipped()) GTEST_SKIP();
    const auto dataset = HLTextphrasesPrintDataset(fWindow->Core());
    ASSERT_EQ(dataset->RowCount(), 2);
    const auto report = HLTextphrasesBuildReport(HLTextphrasesPrintColumns(fWindow->Core()), dataset,
                                                 HLTextphrasesReportOptions(std::string()), THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    test::TempDir dir("hltextphrases");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "phrases.pdf", {"Textbausteine", " "}));
    // -layout keeps the text in its place on the page and "-" writes it to standard output, so
    // positions in the string follow the printed order. Error output is dropped.
    const std::string text = test::Shell("pdftotext -layout '" + (dir / "phrases.pdf") + "' - 2>/dev/null");
    const std::size_t first = text.find("Besprechung beim Kunden"), second = text.find("Mit freundlichen");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second) << "by text";
    EXPECT_NE(text.find("Kürzel"), std::string::npos);
    EXPECT_EQ(HLTextphrasesBuildReport({}, HLTextphrasesPrintDataset(TqdHLListCore()),
                                       HLTextphrasesReportOptions(std::string()), THLFRCreateSettings{}),
              nullptr)
        << "no rows, no report";
}

// The name function returns one fixed text, which fits a single value; gtest needs distinct names,
// so a second kind would need a name of its own.
INSTANTIATE_TEST_SUITE_P(Kinds, TextphrasesList, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace

} // namespace hl::test::textphraseslist
