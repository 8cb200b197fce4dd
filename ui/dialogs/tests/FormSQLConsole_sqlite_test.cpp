// labels: sqlite ui
// The SQL console window on an SQLite database: the execute button and F5 in the read-only mode, a query's rows
// and caption, a command's affected rows, an error shown as "SQL-Fehler", and the four texts kept per user.
#include "ui/dialogs/FormSQLConsole.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

class SQLConsoleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLSetDialogInteraction(fDialogs);
        fConnection.SetCheckCreateRightsAfterConnect(false);
        fConnection.SetParamsText(HLDBParamsSQLite(fFile, "", "", "", true));
        fConnection.Open();
        fConnection.ExecuteDirect("create table t (id integer, txt varchar(20))");
        fConnection.ExecuteDirect("insert into t values (1, 'eins'), (2, 'zwei')");
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }

    void Type(TfrmSQLConsole& console, const char* sql) {
        console.ActiveMemo()->setPlainText(sql);
        QTest::keyClick(console.ActiveMemo(), Qt::Key_F5);
    }

    THLFakeRegistryStore fStore;
    THLScopedRegistryStore fScopedStore{fStore};
    std::shared_ptr<test::TRecordingHeadlessDialogs> fDialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    test::TempDir fDir;
    std::string fFile = fDir.Path() + "/console.sqlite";
    THLADConnection fConnection;
};

TEST_F(SQLConsoleWindow, ReadOnlyRunsQueriesOnly) {
    TfrmSQLConsole console(nullptr, true, &fConnection);
    console.ActiveMemo()->setPlainText("delete from t");
    EXPECT_FALSE(console.btnExecute->isEnabled());
    QTest::keyClick(console.ActiveMemo(), Qt::Key_F5); // does nothing
    EXPECT_EQ(console.ResultRows(), 0);
    EXPECT_TRUE(fDialogs->Shown.empty());

    Type(console, "select * from t");
    EXPECT_EQ(console.ResultRows(), 2);
    EXPECT_TRUE(console.gbResult->title().startsWith("&Ergebnismenge (2) (0:"));
    EXPECT_EQ(console.ActiveMemo()->toPlainText().toStdString(), "SELECT *\n\nFROM t");
}

TEST_F(SQLConsoleWindow, CommandsAndErrors) {
    TfrmSQLConsole console(nullptr, false, &fConnection);
    Type(console, "delete from t where id in (select id from t where id = 1)");
    EXPECT_TRUE(console.gbResult->title().startsWith("Betroffene Datensätze: 1 (0:"));
    EXPECT_TRUE(fDialogs->Shown.empty());

    Type(console, "select * from missing");
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"SQL-Fehler"});
    EXPECT_EQ(console.ResultRows(), 0);
    EXPECT_EQ(console.gbResult->title().toStdString(), "&Ergebnismenge");
}

TEST_F(SQLConsoleWindow, TheFourTextsComeBack) {
    {
        TfrmSQLConsole console(nullptr, false, &fConnection);
        for (int i = 0; i < 4; ++i) console.memSQL[i]->setPlainText(QString("select %1").arg(i + 1));
    }
    TfrmSQLConsole again(nullptr, false, &fConnection);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(again.memSQL[i]->toPlainText(), QString("select %1").arg(i + 1));
}

} // namespace
} // namespace hl
