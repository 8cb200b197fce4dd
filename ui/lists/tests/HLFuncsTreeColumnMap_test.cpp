#include "ui/lists/HLFuncsTreeColumnMap.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

using test::lists::DeclareFourColumns;
using test::lists::TTestList;

// One row of two clients' columns, the keywords null.
void FillClients(THLMemTable& table, bool withKeywords) {
    table.AddFieldDef("client_nr", TFieldType::ftString);
    table.AddFieldDef("ClientName", TFieldType::ftString);
    table.AddFieldDef("clientid", TFieldType::ftInteger);
    table.AddFieldDef("userdefined1", TFieldType::ftString);
    if (withKeywords) table.AddFieldDef("keywords", TFieldType::ftString);
    table.CreateDataSet();
    table.Insert();
    table.FieldByName("client_nr").SetValue(Variant(std::string("{1}")));
    table.FieldByName("clientname").SetValue(Variant(std::string("Anker GmbH")));
    table.FieldByName("clientid").SetValue(Variant(7));
    table.Post();
}

// The columns by name in any letter case; a null gives the empty value; a missing column raises with its name.
TEST(TreeColumnMap, ValuesByNameAndAMissingColumnRaises) {
    THLMemTable table;
    FillClients(table, true);
    table.First();
    const THLColumnMap columns(table);
    EXPECT_TRUE(columns.Has("CLIENTNAME"));
    EXPECT_EQ(columns.Text(table, "clientname"), "Anker GmbH");
    EXPECT_EQ(columns.Integer(table, "ClientId"), 7);
    EXPECT_EQ(columns.Text(table, "keywords"), "") << "null";
    EXPECT_EQ(columns.Integer(table, "keywords"), 0) << "null";
    EXPECT_FALSE(columns.Has("projectname"));
    try {
        (void)columns.Text(table, "projectname");
        ADD_FAILURE() << "a missing column gives no value";
    } catch (const THLMissingColumn& e) {
        EXPECT_EQ(e.Column, "projectname");
        EXPECT_NE(std::string(e.what()).find("\"projectname\""), std::string::npos) << e.what();
    }
}

// Resolving with the columns a reader reads checks them once per result: the first one missing raises, whichever
// path of the reader would read it; the same result again is not checked anew.
TEST(TreeColumnMap, ResolvingWithTheReadColumnsChecksThemOncePerResult) {
    THLMemTable table;
    FillClients(table, false);
    table.First();
    const std::vector<THLReadColumn> reads = {{"clientname", TFieldType::ftString},
                                              {"keywords", TFieldType::ftString},
                                              {"projectname", TFieldType::ftString}};
    THLColumnMap columns;
    try {
        columns.Resolve(table, reads);
        ADD_FAILURE() << "a result without the reader's columns resolves";
    } catch (const THLMissingColumn& e) {
        EXPECT_EQ(e.Column, "keywords");
    }
    EXPECT_FALSE(columns.Resolve(table, reads)) << "the same result";
    EXPECT_NO_THROW(columns.Require({reads[0]}));
    THLMemTable complete;
    FillClients(complete, true);
    complete.First();
    EXPECT_THROW(columns.Resolve(complete, reads), THLMissingColumn) << "another result is checked: projectname";
    EXPECT_EQ(columns.Text(complete, "clientname"), "Anker GmbH");
}

// A read whose result lacks a declared column's field or the key field fails with that column's name instead of
// listing empty cells; with every column it lists the row.
TEST(TreeColumnMap, AReadWithoutADeclaredColumnFailsLoudly) {
    const struct {
        const char* Name;
        bool WithKeywords;
        std::string KeyField;
        std::string Missing; // empty: the read lists the row
    } cases[] = {
        {"every column", true, "client_nr", ""},
        {"a declared column missing", false, "client_nr", "keywords"},
        {"the key field missing", true, "project_nr", "project_nr"},
    };
    for (const auto& c : cases) {
        THLMemTable table;
        FillClients(table, c.WithKeywords);
        TTestList list;
        list.Def.OnDeclareColumns = DeclareFourColumns;
        list.KeyField = c.KeyField;
        list.CreateHeader();
        if (c.Missing.empty()) {
            ASSERT_TRUE(list.ReadRows(table)) << c.Name;
            ASSERT_EQ(list.Nodes().Root().Children.size(), 1u) << c.Name;
            EXPECT_EQ(list.Nodes().Root().Children[0]->Key, "{1}") << c.Name;
            EXPECT_EQ(list.Nodes().Root().Children[0]->Value(1), "7") << c.Name;
            continue;
        }
        try {
            list.ReadRows(table);
            ADD_FAILURE() << c.Name << ": the read went through";
        } catch (const THLMissingColumn& e) {
            EXPECT_EQ(e.Column, c.Missing) << c.Name;
        }
    }
}

} // namespace
} // namespace hl
