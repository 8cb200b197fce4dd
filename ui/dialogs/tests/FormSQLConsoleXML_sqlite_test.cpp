// labels: sqlite ui
// The SQL console's XML entries on a database of the program: "Exportieren in XML" writes the active query's rows
// under the table name asked for into the file chosen in the save dialog, "Importieren aus XML" reads a file chosen
// in the open dialog back into the database; both are chosen from the "Import/Export" menu as a user does. Only
// the message boxes and the file dialogs are scripted.
#include "ui/dialogs/FormSQLConsole.h"

#include "exchange/HLFuncsExport.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl::test::sqlconsolexml {

using patchlevel::Id;

class SQLConsoleXML : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p;
        p.Add("c", Variant(Id(10)));
        Exec("insert into clients (client_nr, clientname) values (:c, 'Anker GmbH')", p);
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        fDialogs = std::make_shared<TQueuedDialogs>();
        fDialogs->ScriptInput = true;
        HLSetDialogInteraction(fDialogs);
        HLSetExportFileDialog([this](const THLExportFileDialogRequest& request, std::string& fileName) {
            fRequests.push_back(request);
            if (fChosen.empty()) return false;
            fileName = fChosen;
            return true;
        });
    }
    void TearDown() override {
        HLSetExportFileDialog(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // A user whose row has the administrator flag or not, as the user dialog writes it; his number.
    std::string User(const std::string& nr, bool admin) {
        THLDBParams key;
        key.Add("u", Variant(nr));
        if (Count("select count(*) from users where user_nr = :u", key) == 0)
            TDataBuilder(C()).User().Key(nr).LastName("Konsole").Set({{"active", 1}}).Insert();
        THLDBParams flag = key;
        flag.Add("a", Variant(admin ? 1 : 0));
        Exec("update users set {id admin} = :a where user_nr = :u", flag);
        Commit();
        return nr;
    }
    // The context of a window an administrator opened.
    std::shared_ptr<const THLDesktopContext> Administrator() { return fStart->ContextPtr(User(Id(1), true)); }
    // Chooses the entry of the "Import/Export" menu the way a user does: the button drops the menu down.
    void Choose(TfrmSQLConsole& console, QAction* entry) {
        QTest::mouseClick(console.btnExportQueryXML, Qt::LeftButton);
        ASSERT_TRUE(console.pmImportExport->isVisible());
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        console.pmImportExport->setActiveAction(entry);
        QTest::keyClick(console.pmImportExport, Qt::Key_Return);
    }
    int Clients() {
        return Count("select count(*) from clients where clientname = 'Anker GmbH' and storniert is null");
    }

    THLFakeRegistryStore fStore;
    THLScopedRegistryStore fScopedStore{fStore};
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::vector<THLExportFileDialogRequest> fRequests;
    std::string fChosen;
    TempDir fDir{"hlsqlxml"};
    std::unique_ptr<TProgramStart> fStart;
};

TEST_P(SQLConsoleXML, ExportsTheQueryAndImportsTheFileBack) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmSQLConsole console(nullptr, false, C(), Administrator());
    console.show();
    console.ActiveMemo()->setPlainText("select * from clients");
    fDialogs->InputText = "clients";
    fChosen = fDir / "kunden.xml";
    Choose(console, console.actExportXML);
    ASSERT_EQ(fRequests.size(), 1u);
    EXPECT_TRUE(fRequests[0].Save);
    EXPECT_EQ(fRequests[0].Title, "Bitte wählen Sie den Namen der Ausgabedatei für den Export");
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.front().substr(0, 32), "Tablename for XML-Header|Table:|");
    std::ifstream in(fChosen, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<clients"), std::string::npos) << "the rows under the table name asked for";

    Exec("delete from clients");
    Commit();
    ASSERT_EQ(Clients(), 0);
    fRequests.clear();
    Choose(console, console.actImportXML);
    ASSERT_EQ(fRequests.size(), 1u);
    EXPECT_FALSE(fRequests[0].Save);
    EXPECT_EQ(fRequests[0].Title, "Bitte wählen Sie eine XML-Datei");
    EXPECT_EQ(Clients(), 1) << "the exported row is back";
}

TEST_P(SQLConsoleXML, CancelledDialogsWriteNothing) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmSQLConsole console(nullptr, false, C(), Administrator());
    console.show();
    console.ActiveMemo()->setPlainText("select * from clients");
    fDialogs->InputOk = false; // no table name
    fChosen = fDir / "nie.xml";
    Choose(console, console.actExportXML);
    EXPECT_TRUE(fRequests.empty()) << "no table name: no file is asked for";
    fDialogs->InputOk = true;
    fDialogs->InputText = "clients";
    fChosen.clear(); // the save dialog cancelled
    Choose(console, console.actExportXML);
    EXPECT_EQ(fRequests.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(fDir.Path()));
    Choose(console, console.actImportXML); // the open dialog cancelled
    EXPECT_EQ(Clients(), 1);
}

TEST_P(SQLConsoleXML, TheEntriesFollowTheTextAndTheMode) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmSQLConsole console(nullptr, false, C(), Administrator());
    console.ActiveMemo()->setPlainText("delete from clients");
    EXPECT_FALSE(console.actExportXML->isEnabled()) << "only a query is exported";
    EXPECT_TRUE(console.actImportXML->isEnabled());
    console.ActiveMemo()->setPlainText("select * from clients");
    EXPECT_TRUE(console.actExportXML->isEnabled());
    TfrmSQLConsole readOnly(nullptr, true, C(), Administrator());
    readOnly.ActiveMemo()->setPlainText("select * from clients");
    EXPECT_TRUE(readOnly.actExportXML->isEnabled());
    EXPECT_FALSE(readOnly.actImportXML->isEnabled()) << "a read-only console writes nothing";
}

// The import writes the users table only for an administrator: the console's context's user, not the one who logged
// in to the program after the console opened.
TEST_P(SQLConsoleXML, TheImportWritesAsTheContextsUser) {
    if (IsSkipped()) GTEST_SKIP();
    test::TDataBuilder(C()).User().Key(Id(30)).LastName("Kontext").Set({{"active", 1}}).Insert();
    Commit();
    const auto users = [this] { return Count("select count(*) from users where lastname = 'Kontext'"); };
    fChosen = fDir / "users.xml";
    {
        TfrmSQLConsole console(nullptr, false, C(), fStart->ContextPtr(User(Id(2), false)));
        console.show();
        console.ActiveMemo()->setPlainText("select * from users where lastname = 'Kontext'");
        fDialogs->InputText = "users";
        Choose(console, console.actExportXML);
        ASSERT_TRUE(std::filesystem::exists(fChosen));
    }
    const struct {
        const char* Name;
        bool LoggedInAdmin, ContextAdmin;
        int Written;
    } cases[] = {
        {"an administrator's context, no administrator logged in since", false, true, 1},
        {"a context without the flag, an administrator logged in since", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from users where lastname = 'Kontext'");
        Commit();
        TfrmSQLConsole console(nullptr, false, C(), fStart->ContextPtr(User(Id(2), c.ContextAdmin)));
        (void)fStart->Context(User(Id(1), c.LoggedInAdmin));
        console.show();
        Choose(console, console.actImportXML);
        EXPECT_EQ(users(), c.Written);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SQLConsoleXML, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLite"); });

} // namespace hl::test::sqlconsolexml
