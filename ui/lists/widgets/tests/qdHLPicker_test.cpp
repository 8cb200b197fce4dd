// The picker edits: refused characters, a number search with a single hit takes the record without the dialog,
// several hits open the dialog with the text, F3 opens it without, Enter on an empty text clears the choice, the
// empty user reads "SYSTEM".
#include "ui/lists/widgets/qdHLPicker.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {

namespace {

class PickerEdit : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        fConnection.ExecuteDirect("create table clients (client_nr varchar(38), clientname varchar(80), clientid "
                                  "integer, clientreference varchar(20), securitylevel integer, active integer, "
                                  "storniert timestamp)");
        fConnection.ExecuteDirect("insert into clients values ('{C1}', 'Anker GmbH', 7, null, 0, 1, null), "
                                  "('{C2}', 'Zander AG', 12, null, 0, 1, null)");
        fConnection.ExecuteDirect("create table users (user_nr varchar(38), firstname varchar(40), lastname "
                                  "varchar(40), nickname varchar(40), title varchar(40), persnr integer, storniert "
                                  "timestamp)");
    }

    void Type(QWidget& edit, const char* text, Qt::Key finish) {
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, finish);
    }

    test::TSQLiteTestDB fDB;
    THLADConnection& fConnection = fDB.Connection;
};

TEST_F(PickerEdit, RefusedCharactersAndCleanedSearchtext) {
    THLPickClient picker;
    QTest::keyClicks(&picker, "a{b}[c");
    EXPECT_EQ(picker.text().toStdString(), "abc");
    picker.SetSearchtext("x{y}[z");
    EXPECT_EQ(picker.Searchtext(), "xyz");
    picker.SetSearchtext("Suchen");
    EXPECT_EQ(picker.Searchtext(), "");
}

TEST_F(PickerEdit, SearchHitsDialogAndClearing) {
    THLPickClient picker;
    picker.Connection = &fConnection;
    std::vector<std::string> dialogTexts;
    picker.SelectionDialog = [&](const std::string&, const std::string& text) -> std::optional<std::string> {
        dialogTexts.push_back(text);
        return std::string("{C1}");
    };
    QSignalSpy changed(&picker, &THLCustomPicker::SelectionChanged);
    QSignalSpy after(&picker, &THLCustomPicker::AfterSelectionDialog);

    Type(picker, "#12", Qt::Key_Return);
    EXPECT_EQ(picker.client_nr(), "{C2}");
    EXPECT_EQ(picker.text().toStdString(), "[12] Zander AG");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(after.count(), 0);
    EXPECT_TRUE(dialogTexts.empty());

    picker.clear();
    Type(picker, "a", Qt::Key_Return); // both names hold an "a"
    EXPECT_EQ(dialogTexts, std::vector<std::string>{"a"});
    EXPECT_EQ(picker.client_nr(), "{C1}");
    EXPECT_EQ(after.count(), 1);

    Type(picker, "Zander", Qt::Key_F3);
    EXPECT_EQ(dialogTexts.back(), "");
    EXPECT_EQ(after.count(), 2);

    picker.clear();
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.client_nr(), "");
    EXPECT_EQ(after.count(), 3);
}

TEST_F(PickerEdit, EmptyUserReadsSystem) {
    THLPickUser picker;
    picker.Connection = &fConnection;
    picker.Setuser_nr("{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(picker.text().toStdString(), "SYSTEM");
    picker.EmptyUserText = "niemand";
    picker.Reread();
    EXPECT_EQ(picker.text().toStdString(), "niemand");
    picker.EmptyUserText.clear();
    picker.ShowSYSTEMOnEmptyUser = false;
    picker.Reread();
    EXPECT_EQ(picker.text().toStdString(), "");
}

} // namespace

} // namespace hl
