// The SQL combo box widget: the entries of the statement with their keys, the key kept across a re-read, a
// user's choice changes the key; the activity list keeps a chosen inactive activity.
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hl {

namespace {

class SQLComboWidget : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is constructed, and both test
        // bodies build a combo right away.
        test::HLTestApplication();
        fConnection.ExecuteDirect("create table activities (activity_nr varchar(38), activityname varchar(40), "
                                  "shortcut varchar(8), active integer, storniert timestamp)");
        // {C} is the only inactive row: the first test's statement filters it out, the second test
        // chooses it.
        fConnection.ExecuteDirect("insert into activities values ('{A}', 'Beratung', 'BE', 1, null), ('{B}', "
                                  "'Montage', 'MO', 1, null), ('{C}', 'Altlast', 'AL', 0, null)");
    }

    test::TSQLiteTestDB fDB;
    // Bound to a member of fDB, so it must stay declared below it: members are initialised in
    // declaration order.
    THLADConnection& fConnection = fDB.Connection;
};

TEST_F(SQLComboWidget, RereadKeepsKeyAndChoiceChangesIt) {
    TqdHLSQLComboBoxCustom combo;
    combo.Core().Connection = &fConnection;
    combo.Core().DisplayFieldname = "activityname";
    combo.Core().Keyfieldname = "activity_nr";
    combo.Core().EmptyText = "< keine >";
    combo.Open("select activity_nr, activityname from activities where active = 1 order by activityname");
    // The two active rows plus the entry for EmptyText.
    ASSERT_EQ(combo.count(), 3);
    combo.SetGUID_Nr("{B}");
    EXPECT_EQ(combo.currentText().toStdString(), "Montage");
    // "Abnahme" sorts before "Beratung", so the re-read moves "Montage" from index 2 to 3; a combo
    // that kept the index instead of the key would then show "Beratung".
    fConnection.ExecuteDirect("insert into activities values ('{D}', 'Abnahme', 'AB', 1, null)");
    combo.Reread();
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.GUID_Nr(), "{B}");
    EXPECT_EQ(combo.currentText().toStdString(), "Montage");
    QSignalSpy changed(&combo, &TqdHLSQLComboBoxCustom::GuidChanged);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself; index 1 is now "Abnahme", after the empty entry.
    emit combo.activated(1);
    EXPECT_EQ(combo.GUID_Nr(), "{D}");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SQLComboWidget, ActivityListKeepsAnInactiveChoice) {
    THLActivityPickerCombobox combo;
    combo.Core().Connection = &fConnection;
    // No Open comes before this: setting the key alone has to leave the list filled.
    combo.SetActivity_Nr("{C}");
    EXPECT_EQ(combo.Activity_Nr(), "{C}");
    EXPECT_EQ(combo.currentText().toStdString(), "AL (Altlast)");
    // As many entries as the table has rows, the inactive {C} included.
    EXPECT_EQ(combo.count(), 3);
}

} // namespace

} // namespace hl
