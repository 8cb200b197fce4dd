// labels: sqlite
// The SQL combo box: entries with keys and images from the statement, the empty entry, unknown keys, and a
// re-read that keeps the selected key when the rows changed.
#include "ui/lists/qdHLSQLComboBoxRules.h"

#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

class SQLCombo : public ::testing::Test {
protected:
    void SetUp() override {
        fConnection.SetCheckCreateRightsAfterConnect(false);
        fConnection.SetParamsText(HLDBParamsSQLite(fFile, "", "", "", true));
        fConnection.Open();
        fConnection.ExecuteDirect("create table groups (nr varchar(38), name varchar(40), icon integer, kind "
                                  "integer)");
        fConnection.ExecuteDirect("insert into groups values ('{A}', 'Bau & Holz', 4, 1), ('{B}', 'Büro', 7, 1), "
                                  "('{C}', 'Lager', 2, 2)");
        fCombo.Connection = &fConnection;
        fCombo.DisplayFieldname = "name";
        fCombo.Keyfieldname = "nr";
        fCombo.SQL = "select nr, name from groups where kind = :kind order by name";
        fCombo.Params.Add("kind", Variant(1));
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& item : fCombo.Items()) keys.push_back(item.GUID_NR);
        return keys;
    }

    test::TempDir fDir;
    std::string fFile = fDir.Path() + "/combo.sqlite";
    THLADConnection fConnection;
    TqdHLSQLComboCore fCombo;
};

TEST_F(SQLCombo, EntriesImagesAndTexts) {
    fCombo.RenumberImageindex = true;
    fCombo.Open();
    ASSERT_EQ(Keys(), (std::vector<std::string>{"{A}", "{B}"}));
    EXPECT_EQ(fCombo.Items()[0].Text, "Bau & Holz");
    EXPECT_EQ(fCombo.Items()[0].ImageIndex, 0); // the offset -1 plus one
    EXPECT_EQ(fCombo.Items()[1].ImageIndex, 1);
    fCombo.Close();
    fCombo.Open("select nr, name, icon from groups order by name");
    EXPECT_EQ(fCombo.Items()[2].ImageIndex, 2); // "Lager" carries its own image
    EXPECT_EQ(fCombo.Items()[0].ImageIndex, 4);
}

TEST_F(SQLCombo, EmptyEntryAndUnknownKeys) {
    fCombo.EmptyText = "< keine >";
    fCombo.Open();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "{A}", "{B}"}));
    EXPECT_EQ(fCombo.ItemIndex(), 0);
    fCombo.SetGUID_Nr("{B}");
    EXPECT_EQ(fCombo.ItemIndex(), 2);
    fCombo.SetGUID_Nr("{X}"); // unknown: the first entry, the key still held
    EXPECT_EQ(fCombo.ItemIndex(), 0);
    EXPECT_EQ(fCombo.GUID_Nr(), "{X}");
    fCombo.EmptyUseMinusOneWhenEmpty = true;
    fCombo.SetGUID_Nr("{X}");
    EXPECT_EQ(fCombo.ItemIndex(), -1);
    fCombo.SetGUID_Nr("");
    EXPECT_EQ(fCombo.ItemIndex(), -1);
    fCombo.Choose(1);
    EXPECT_EQ(fCombo.GUID_Nr(), "{A}");
    fCombo.Choose(-1);
    EXPECT_EQ(fCombo.GUID_Nr(), "");
}

TEST_F(SQLCombo, RereadKeepsTheKey) {
    fCombo.Open();
    fCombo.SetGUID_Nr("{B}");
    EXPECT_EQ(fCombo.ItemIndex(), 1);
    // A new row sorts before the chosen one: the index moves, the key stays.
    fConnection.ExecuteDirect("insert into groups values ('{D}', 'Atelier', 1, 1)");
    fCombo.Reread();
    EXPECT_EQ(fCombo.GUID_Nr(), "{B}");
    ASSERT_EQ(fCombo.ItemIndex(), 2);
    EXPECT_EQ(fCombo.Items()[2].GUID_NR, "{B}");
    EXPECT_TRUE(fCombo.Active());
}

TEST_F(SQLCombo, NothingWithoutConnection) {
    fConnection.Close();
    fCombo.Open();
    EXPECT_FALSE(fCombo.Active());
    EXPECT_TRUE(fCombo.Items().empty());
}

} // namespace

} // namespace hl
