// labels: sqlite ui
// The SQL console window on an SQLite database: the execute button and F5 in the read-only mode, a query's rows
// and caption, a command's affected rows, an error shown as "SQL-Fehler", the four texts kept per user, and the
// result rows edited in the grid by key presses, the navigator and the grid's menu, and a delete refused that would
// remove more than the current row.
#include "ui/dialogs/FormSQLConsole.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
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

    // The table's rows that meet the condition.
    int Rows(const char* table, const char* where) {
        return HLDBOpenSql(&fConnection, std::string("select count(*) from ") + table + " where " + where,
                           THLDBParams(), false)
            ->Fields(0)
            .AsInteger();
    }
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

TEST_F(SQLConsoleWindow, EditingTheResultRows) {
    fConnection.ExecuteDirect("create table k (nr integer primary key, txt varchar(20))");
    fConnection.ExecuteDirect("insert into k values (1, 'eins'), (2, 'zwei')");
    const auto count = [this](const char* where) { return Rows("k", where); };
    TfrmSQLConsole console(nullptr, false, &fConnection);
    console.show();
    Type(console, "select nr, txt from k order by nr");
    ASSERT_EQ(console.ResultRows(), 2);
    EXPECT_FALSE(console.paNavigator->isHidden());
    EXPECT_TRUE(console.btnAdd->isEnabled());
    EXPECT_TRUE(console.btnDelete->isEnabled());
    EXPECT_FALSE(console.btnPost->isEnabled());

    // typing into a cell edits the row, Enter posts it
    console.dbgrResult->setFocus();
    console.dbgrResult->setCurrentIndex(console.dbgrResult->model()->index(1, 1));
    QTest::keyClick(console.dbgrResult, Qt::Key_F2);
    auto* editor = console.dbgrResult->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "o'neil");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the editor's text queued
    EXPECT_EQ(console.dbgrResult->model()->index(1, 1).data().toString().toStdString(), "o'neil");
    EXPECT_EQ(count("nr = 2 and txt = 'o''neil'"), 1);
    EXPECT_FALSE(console.btnPost->isEnabled());

    // the grid's menu sets the field to NULL; "Verwerfen" takes it back, "Speichern" writes it
    ASSERT_EQ(console.pmGrid->actions().first(), console.actSetNull);
    EXPECT_EQ(console.actSetNull->text().toStdString(), "Feldwert auf NULL setzen");
    console.dbgrResult->setCurrentIndex(console.dbgrResult->model()->index(0, 1));
    const QRect cell = console.dbgrResult->visualRect(console.dbgrResult->model()->index(0, 1));
    emit console.dbgrResult->customContextMenuRequested(cell.center());
    ASSERT_TRUE(console.pmGrid->isVisible());
    console.pmGrid->setActiveAction(console.actSetNull);
    QTest::keyClick(console.pmGrid, Qt::Key_Return);
    EXPECT_TRUE(console.btnCancel->isEnabled());
    EXPECT_EQ(console.dbgrResult->model()->index(0, 1).data().toString(), "");
    QTest::mouseClick(console.btnCancel, Qt::LeftButton);
    EXPECT_EQ(console.dbgrResult->model()->index(0, 1).data().toString(), "eins");
    console.actSetNull->trigger();
    QTest::mouseClick(console.btnPost, Qt::LeftButton);
    EXPECT_EQ(count("nr = 1 and txt is null"), 1);

    // a new row, and a row deleted after the question
    QTest::mouseClick(console.btnAdd, Qt::LeftButton);
    ASSERT_EQ(console.ResultRows(), 3);
    auto* model = console.dbgrResult->model();
    model->setData(model->index(2, 0), "7");
    model->setData(model->index(2, 1), "sieben");
    QTest::mouseClick(console.btnPost, Qt::LeftButton);
    EXPECT_EQ(count("nr = 7 and txt = 'sieben'"), 1);
    fDialogs->Answer = HLDialogIdYes;
    console.dbgrResult->setCurrentIndex(model->index(0, 0));
    QTest::mouseClick(console.btnDelete, Qt::LeftButton);
    EXPECT_TRUE(fDialogs->WasShown("Datensatz löschen", "Aktuellen Datensatz wirklich löschen?"));
    EXPECT_EQ(count("nr = 1"), 0);
    EXPECT_EQ(console.ResultRows(), 2);
}

// "Löschen" on one of two equal rows of a table without key: the delete would take both, so it is refused with a
// message, both rows stay in the table and in the grid.
TEST_F(SQLConsoleWindow, DeletingOneOfTwoEqualRowsIsRefused) {
    fConnection.ExecuteDirect("create table dup (txt varchar(20), n integer)");
    fConnection.ExecuteDirect("insert into dup values ('gleich', 1), ('gleich', 1), ('anders', 2)");
    const auto count = [this](const char* where) { return Rows("dup", where); };
    TfrmSQLConsole console(nullptr, false, &fConnection);
    console.show();
    Type(console, "select txt, n from dup order by n");
    ASSERT_EQ(console.ResultRows(), 3);
    fDialogs->Answer = HLDialogIdYes;
    console.dbgrResult->setCurrentIndex(console.dbgrResult->model()->index(0, 0));
    QTest::mouseClick(console.btnDelete, Qt::LeftButton);
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "Datensatz löschen");
    EXPECT_NE(fDialogs->Shown[1].Text.find("nicht gelöscht"), std::string::npos) << fDialogs->Shown[1].Text;
    EXPECT_EQ(count("txt = 'gleich'"), 2);
    EXPECT_EQ(console.ResultRows(), 3);

    // the row that is alone with its values is deleted
    console.dbgrResult->setCurrentIndex(console.dbgrResult->model()->index(2, 0));
    QTest::mouseClick(console.btnDelete, Qt::LeftButton);
    EXPECT_EQ(count("txt = 'anders'"), 0);
    EXPECT_EQ(count("txt = 'gleich'"), 2);
    EXPECT_EQ(console.ResultRows(), 2);
}

// A table without key whose date-time was typed in by hand (a text other than the one the program writes): its
// rows are found by the text they were read from, so a cell edit and "Löschen" reach the row. A delete whose row
// another changed after the read finds none: it is refused with "SQL-Fehler", and the grid keeps the row.
TEST_F(SQLConsoleWindow, RowsOfAKeylessTableWithATypedDateTimeAreEditedAndDeleted) {
    fConnection.ExecuteDirect("create table stamps (at datetime, txt varchar(20))");
    fConnection.ExecuteDirect("insert into stamps values ('2026-03-01 08:30', 'eins'), ('2026-03-02T09:00:00', "
                              "'zwei'), ('2026-03-03 10:15', 'drei')");
    const auto count = [this](const char* where) { return Rows("stamps", where); };
    TfrmSQLConsole console(nullptr, false, &fConnection);
    console.show();
    Type(console, "select at, txt from stamps order by txt");
    ASSERT_EQ(console.ResultRows(), 3); // drei, eins, zwei
    auto* model = console.dbgrResult->model();

    model->setData(model->index(1, 1), "one");
    QTest::mouseClick(console.btnPost, Qt::LeftButton);
    EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
    EXPECT_EQ(count("at = '2026-03-01 08:30' and txt = 'one'"), 1);

    fDialogs->Answer = HLDialogIdYes;
    console.dbgrResult->setCurrentIndex(model->index(2, 0));
    QTest::mouseClick(console.btnDelete, Qt::LeftButton);
    ASSERT_EQ(fDialogs->Shown.size(), 1u) << fDialogs->Shown.back().Text;
    EXPECT_EQ(count("txt = 'zwei'"), 0);
    EXPECT_EQ(console.ResultRows(), 2);

    // changed by another after the read
    fConnection.ExecuteDirect("update stamps set at = '2026-04-01 00:00' where txt = 'drei'");
    fDialogs->Shown.clear();
    console.dbgrResult->setCurrentIndex(model->index(0, 0));
    QTest::mouseClick(console.btnDelete, Qt::LeftButton);
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[1].Caption, "SQL-Fehler");
    EXPECT_NE(fDialogs->Shown[1].Text.find("The row to delete was not found"), std::string::npos)
        << fDialogs->Shown[1].Text;
    EXPECT_EQ(count("txt = 'drei'"), 1);
    EXPECT_EQ(console.ResultRows(), 2);
    EXPECT_EQ(model->index(0, 1).data().toString().toStdString(), "drei");
}

// A date-time typed into a cell, key by key, and ended by Enter: written as the moment typed, so that a query by
// date finds it, and shown as the database gives it back; a text that names no moment is answered, stays in the
// cell to be corrected, and nothing of it is written.
TEST_F(SQLConsoleWindow, ATypedDateTimeCellIsWrittenAsTypedOrRefusedWithTheTextKept) {
    fConnection.ExecuteDirect("create table moments (nr integer primary key, at datetime)");
    fConnection.ExecuteDirect("insert into moments values (1, '2026-03-01 08:30:00')");
    const struct {
        const char* Typed;
        const char* Stored; // null: refused
        const char* Shown;
    } cases[] = {
        {"02.03.2027 08:15:00", "2027-03-02 08:15:00", "02.03.2027 08:15:00"},
        {"29.02.2024 17:05", "2024-02-29 17:05:00", "29.02.2024 17:05:00"},
        {"31.12.2026", "2026-12-31 00:00:00", "31.12.2026"},
        {"31.04.2024 08:00", nullptr, nullptr},
        {"02.03.2027 25:70", nullptr, nullptr},
        {"2027-03-02 8 Uhr", nullptr, nullptr},
        {"abc", nullptr, nullptr},
    };
    TfrmSQLConsole console(nullptr, false, &fConnection);
    console.show();
    Type(console, "select nr, at from moments");
    ASSERT_EQ(console.ResultRows(), 1);
    auto* model = console.dbgrResult->model();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const std::string before =
            HLDBOpenSql(&fConnection, "select at from moments", THLDBParams(), false)->Fields(0).AsString();
        fDialogs->Shown.clear();
        console.dbgrResult->setFocus();
        console.dbgrResult->setCurrentIndex(model->index(0, 1));
        QTest::keyClick(console.dbgrResult, Qt::Key_F2);
        QLineEdit* editor = nullptr; // the cell's open editor, not one closed before and not yet deleted
        for (QLineEdit* open : console.dbgrResult->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) editor = open;
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, c.Typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the editor's text queued
        if (c.Stored) {
            EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
            const std::string day = std::string(c.Stored).substr(0, 10);
            EXPECT_EQ(Rows("moments", ("strftime('%Y-%m-%d %H:%M:%S', at) = '" + std::string(c.Stored) + "'").c_str()),
                      1);
            EXPECT_EQ(model->index(0, 1).data().toString().toStdString(), c.Shown);
            EXPECT_EQ(Rows("moments", ("date(at) = '" + day + "'").c_str()), 1) << "found by its day";
            EXPECT_FALSE(console.btnPost->isEnabled()) << "the row is written";
        } else {
            ASSERT_EQ(fDialogs->Shown.size(), 1u);
            EXPECT_EQ(fDialogs->Shown[0].Text, std::string("\"") + c.Typed + "\" ist kein gültiges Datum.");
            EXPECT_EQ(model->index(0, 1).data().toString().toStdString(), c.Typed) << "the cell keeps the text";
            EXPECT_EQ(HLDBOpenSql(&fConnection, "select at from moments", THLDBParams(), false)->Fields(0).AsString(),
                      before)
                << "nothing is written";
        }
    }
}

TEST_F(SQLConsoleWindow, ReadOnlyHasNoNavigator) {
    TfrmSQLConsole console(nullptr, true, &fConnection);
    Type(console, "select * from t");
    EXPECT_TRUE(console.paNavigator->isHidden());
    EXPECT_EQ(console.ResultQuery(), nullptr);
    EXPECT_EQ(console.dbgrResult->editTriggers(), QAbstractItemView::NoEditTriggers);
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
