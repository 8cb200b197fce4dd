// labels: unit
// The in-memory table: defining, appending, editing, cancelling and deleting rows, walking them, finding fields,
// and the errors of writes and moves that the state does not allow.
#include "data/HLFuncsDBCoreMemTable.h"

#include "data/tests/HLFuncsDBCoreDataSetWalk.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl::test {
namespace {

using Action = std::function<void(THLMemTable&)>;

void AddRow(THLMemTable& t, int nr, const std::string& name) {
    t.Append();
    t.FieldByName("Nr").SetAsInteger(nr);
    t.FieldByName("Name").SetAsString(name);
    t.Post();
}

class MemTableTest : public ::testing::Test {
protected:
    // Nr, Name and Note; rows 1|a, 2|b, 3|c, the first row current.
    static void Fill(THLMemTable& t) {
        t.AddFieldDef("Nr", TFieldType::ftInteger);
        t.AddFieldDef("Name", TFieldType::ftString, 40);
        t.AddFieldDef("Note", TFieldType::ftMemo);
        t.CreateDataSet();
        for (int i = 1; i <= 3; ++i) AddRow(t, i, std::string(1, static_cast<char>('a' + i - 1)));
        t.First();
    }
};

TEST_F(MemTableTest, ChangesRowsAsTheStatesSay) {
    struct Case {
        const char* what;
        Action action;
        TDataSetState state; // after the action
        const char* current; // the current row after the action
        const char* rows;    // every row afterwards
    };
    const auto dsBrowse = TDataSetState::dsBrowse, dsEdit = TDataSetState::dsEdit, dsInsert = TDataSetState::dsInsert;
    const std::vector<Case> cases = {
        {"nothing", [](THLMemTable&) {}, dsBrowse, "1|a|NULL", "1|a|NULL;2|b|NULL;3|c|NULL"},
        {"append and post: at the end, current", [](THLMemTable& t) { AddRow(t, 4, "d"); }, dsBrowse, "4|d|NULL",
         "1|a|NULL;2|b|NULL;3|c|NULL;4|d|NULL"},
        {"insert: a new row of nulls", [](THLMemTable& t) { t.Insert(); }, dsInsert, "NULL|NULL|NULL",
         "1|a|NULL;2|b|NULL;3|c|NULL;NULL|NULL|NULL"},
        {"append and cancel",
         [](THLMemTable& t) {
             t.Next();
             t.Append();
             t.FieldByName("Nr").SetAsInteger(9);
             t.Cancel();
         },
         dsBrowse, "2|b|NULL", "1|a|NULL;2|b|NULL;3|c|NULL"},
        {"edit and post",
         [](THLMemTable& t) {
             t.Next();
             t.Edit();
             t.FieldByName("note").SetAsString("x");
             t.Post();
         },
         dsBrowse, "2|b|x", "1|a|NULL;2|b|x;3|c|NULL"},
        {"edit pending", [](THLMemTable& t) { t.Edit(), t.Fields(1).Clear(); }, dsEdit, "1|NULL|NULL",
         "1|NULL|NULL;2|b|NULL;3|c|NULL"},
        {"edit and cancel: the read values again",
         [](THLMemTable& t) {
             t.Edit();
             t.FieldByName("Name").SetAsString("z");
             t.Cancel();
         },
         dsBrowse, "1|a|NULL", "1|a|NULL;2|b|NULL;3|c|NULL"},
        {"next posts a pending edit",
         [](THLMemTable& t) {
             t.Edit();
             t.FieldByName("Name").SetAsString("z");
             t.Next();
         },
         dsBrowse, "2|b|NULL", "1|z|NULL;2|b|NULL;3|c|NULL"},
        {"append posts a pending edit",
         [](THLMemTable& t) {
             t.Edit();
             t.FieldByName("Name").SetAsString("z");
             t.Append();
         },
         dsInsert, "NULL|NULL|NULL", "1|z|NULL;2|b|NULL;3|c|NULL;NULL|NULL|NULL"},
        {"delete in the middle: the next row current",
         [](THLMemTable& t) {
             t.Next();
             t.Delete();
         },
         dsBrowse, "3|c|NULL", "1|a|NULL;3|c|NULL"},
        {"delete the last row: the one before current",
         [](THLMemTable& t) {
             t.Next(), t.Next();
             t.Delete();
         },
         dsBrowse, "2|b|NULL", "1|a|NULL;2|b|NULL"},
        {"delete while editing drops the change",
         [](THLMemTable& t) {
             t.Edit();
             t.FieldByName("Name").SetAsString("z");
             t.Delete();
         },
         dsBrowse, "2|b|NULL", "2|b|NULL;3|c|NULL"},
        {"delete a pending new row", [](THLMemTable& t) { t.Append(), t.Delete(); }, dsBrowse, "1|a|NULL",
         "1|a|NULL;2|b|NULL;3|c|NULL"},
        {"delete every row",
         [](THLMemTable& t) {
             while (!t.IsEmpty()) t.Delete();
         },
         dsBrowse, "NULL|NULL|NULL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THLMemTable t;
        Fill(t);
        c.action(t);
        EXPECT_EQ(t.State(), c.state);
        EXPECT_EQ(RowText(t), c.current);
        EXPECT_EQ(RowsText(t), c.rows);
        EXPECT_EQ(t.State(), TDataSetState::dsBrowse); // the walk posted
    }
}

TEST_F(MemTableTest, WalksWithFirstNextAndEof) {
    struct Case {
        const char* what;
        Action action;
        bool eof;
        const char* current;
        int count;
    };
    const std::vector<Case> cases = {
        {"first", [](THLMemTable& t) { t.First(); }, false, "1|a|NULL", 3},
        {"next", [](THLMemTable& t) { t.Next(); }, false, "2|b|NULL", 3},
        {"to the last row", [](THLMemTable& t) { t.Next(), t.Next(); }, false, "3|c|NULL", 3},
        {"past the last row: eof, the last row stays",
         [](THLMemTable& t) {
             for (int i = 0; i < 5; ++i) t.Next();
         },
         true, "3|c|NULL", 3},
        {"first after eof", [](THLMemTable& t) { t.Next(), t.Next(), t.Next(), t.First(); }, false, "1|a|NULL", 3},
        {"a posted row ends the eof", [](THLMemTable& t) { t.Next(), t.Next(), t.Next(), AddRow(t, 4, "d"); }, false,
         "4|d|NULL", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THLMemTable t;
        Fill(t);
        c.action(t);
        EXPECT_EQ(t.Eof(), c.eof);
        EXPECT_EQ(RowText(t), c.current);
        EXPECT_EQ(t.RecordCount(), c.count);
    }
}

TEST_F(MemTableTest, OpensEmptyAndClosesKeepingTheDefinitions) {
    THLMemTable t;
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.State(), TDataSetState::dsInactive);
    Fill(t);
    ASSERT_EQ(t.FieldDefs().size(), 3U);
    EXPECT_EQ(t.FieldDefs()[1].Name, "Name");
    EXPECT_EQ(t.FieldDefs()[1].DataType, TFieldType::ftString);
    EXPECT_EQ(t.FieldDefs()[1].Size, 40);
    EXPECT_EQ(t.Fields(1).Size(), 40);
    EXPECT_EQ(t.Fields(2).DataType(), TFieldType::ftMemo);

    t.Close();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_EQ(t.FieldDefs().size(), 3U);
    t.CreateDataSet();
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(MemTableTest, KeepsTheValuesOfEveryType) {
    THLMemTable t;
    t.AddFieldDef("Stamp", TFieldType::ftDateTime);
    t.AddFieldDef("Amount", TFieldType::ftFloat);
    t.AddFieldDef("Price", TFieldType::ftCurrency);
    t.AddFieldDef("Done", TFieldType::ftBoolean);
    t.AddFieldDef("Data", TFieldType::ftBlob);
    t.CreateDataSet();
    const TDateTime stamp = EncodeDateTime(2024, 2, 29, 12, 30, 0);
    const std::string bytes("a\0\xff", 3);
    t.Append();
    t.Fields(0).SetAsDateTime(stamp);
    t.Fields(1).SetAsFloat(2.5);
    t.Fields(2).SetAsCurrency(Currency::FromDouble(1.2345));
    t.Fields(3).SetAsBoolean(true);
    t.Fields(4).SetAsBytes(bytes);
    t.Post();
    t.First();
    EXPECT_EQ(t.Fields(0).AsDateTime(), stamp);
    EXPECT_EQ(t.Fields(0).Value().Kind(), VariantKind::DateTime);
    EXPECT_EQ(t.Fields(1).AsFloat(), 2.5);
    EXPECT_EQ(t.Fields(2).AsCurrency(), Currency::FromDouble(1.2345));
    EXPECT_TRUE(t.Fields(3).AsBoolean());
    EXPECT_EQ(t.Fields(4).AsBytes(), bytes);
    EXPECT_FALSE(t.Fields(4).Modified());
}

TEST_F(MemTableTest, FindsFieldsWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* found; // null: none
    };
    const std::vector<Case> cases = {
        {"Nr", "Nr"}, {"NAME", "Name"}, {"note", "Note"}, {"Nr ", nullptr}, {"", nullptr}, {"Missing", nullptr},
    };
    THLMemTable t;
    Fill(t);
    THLDataSet& d = t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLDBField* f = d.FindField(c.name);
        ASSERT_EQ(f != nullptr, c.found != nullptr);
        if (!f) continue;
        EXPECT_EQ(f->FieldName(), c.found);
        EXPECT_EQ(&d.FieldByName(c.name), f);
    }
}

TEST_F(MemTableTest, RaisesWhereTheStateDoesNotAllowIt) {
    struct Case {
        const char* what;
        Action action;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"write in browse state", [](THLMemTable& t) { t.Fields(0).SetAsInteger(5); },
         "Dataset not in edit or insert mode"},
        {"write after post",
         [](THLMemTable& t) {
             t.Edit();
             t.Post();
             t.FieldByName("Name").SetAsString("x");
         },
         "Dataset not in edit or insert mode"},
        {"write after cancel",
         [](THLMemTable& t) {
             t.Append();
             t.Cancel();
             t.FieldByName("Name").Clear();
         },
         "Dataset not in edit or insert mode"},
        {"edit an empty table", [](THLMemTable& t) { t.Close(), t.CreateDataSet(), t.Edit(); },
         "Cannot perform this operation on an empty dataset"},
        {"delete from an empty table", [](THLMemTable& t) { t.Close(), t.CreateDataSet(), t.Delete(); },
         "Cannot perform this operation on an empty dataset"},
        {"edit a closed table", [](THLMemTable& t) { t.Close(), t.Edit(); },
         "Cannot perform this operation on a closed dataset"},
        {"append to a closed table", [](THLMemTable& t) { t.Close(), t.Append(); },
         "Cannot perform this operation on a closed dataset"},
        {"walk a closed table", [](THLMemTable& t) { t.Close(), t.Next(); },
         "Cannot perform this operation on a closed dataset"},
        {"define while open", [](THLMemTable& t) { t.AddFieldDef("More", TFieldType::ftString); },
         "Cannot perform this operation on an open dataset"},
        {"define a name twice", [](THLMemTable& t) { t.Close(), t.AddFieldDef("NR", TFieldType::ftInteger); },
         "Duplicate field name 'NR'"},
        {"a missing field", [](THLMemTable& t) { t.FieldByName("Missing"); }, "Field 'Missing' not found"},
        {"an index past the fields", [](THLMemTable& t) { t.Fields(3); }, "List index out of bounds (3)"},
        {"a negative index", [](THLMemTable& t) { t.Fields(-1); }, "List index out of bounds (-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THLMemTable t;
        Fill(t);
        EXPECT_EQ(ErrorOf([&] { c.action(t); }), c.error);
    }
}

} // namespace
} // namespace hl::test
