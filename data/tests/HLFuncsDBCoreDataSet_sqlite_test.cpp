// labels: sqlite
// A query on SQLite and an in-memory table holding the same rows answer alike through THLDataSet.
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreQuery.h"

#include "data/tests/HLFuncsDBCoreDataSetWalk.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl::test {
namespace {

class DataSetSqliteTest : public ::testing::Test {
protected:
    DataSetSqliteTest() {
        fConnection.SetParamsText("DriverID=SQLite\r\nDatabase=" + (fDir / "dataset.sqlite") + "\r\n");
        fConnection.Open();
    }

    // The table anew, and a query of it opened.
    void OpenQuery(THLADQuery& q) {
        fConnection.ExecuteDirect("drop table if exists items");
        fConnection.ExecuteDirect("create table items (nr integer primary key, name varchar(40), amount float)");
        fConnection.ExecuteDirect("insert into items values (1, 'a', 2.5), (2, 'b', null), (3, 'c', 0.75)");
        q.SetConnection(&fConnection);
        q.SQL = "select nr, name, amount from items order by nr";
        q.Open();
    }

    // A table with the query's fields and rows; the query is left on its first row.
    static void CopyInto(THLADQuery& q, THLMemTable& t) {
        for (int i = 0; i < q.FieldCount(); ++i)
            t.AddFieldDef(q.Fields(i).FieldName(), q.Fields(i).DataType(), q.Fields(i).Size());
        t.CreateDataSet();
        for (q.First(); !q.Eof(); q.Next()) {
            t.Append();
            for (int i = 0; i < q.FieldCount(); ++i) t.Fields(i).SetValue(q.Fields(i).Value());
            t.Post();
        }
        q.First();
        t.First();
    }

    TempDir fDir{"hldataset"};
    THLADConnection fConnection;
};

std::string Flags(THLDataSet& d) {
    return std::to_string(d.RecordCount()) + " " + std::to_string(d.IsEmpty()) + " " + std::to_string(d.FieldCount()) +
           " " + std::to_string(d.Active()) + " " + std::to_string(d.Eof());
}

TEST_F(DataSetSqliteTest, QueryAndMemTableAnswerAlike) {
    struct Case {
        const char* what;
        std::function<std::string(THLDataSet&)> run;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"counts and flags", Flags, "3 0 3 1 0"},
        {"the rows", RowsText, "1|a|2,5;2|b|NULL;3|c|0,75"},
        {"past the last row",
         [](THLDataSet& d) {
             for (int i = 0; i < 4; ++i) d.Next();
             const std::string flags = Flags(d);
             return flags + " " + RowText(d);
         },
         "3 0 3 1 1 3|c|0,75"},
        {"fields found without regard to case",
         [](THLDataSet& d) {
             return d.FindField("NAME")->FieldName() + " " + d.FieldByName("Amount").FieldName() + " " +
                    std::to_string(d.FindField("missing") == nullptr);
         },
         "name amount 1"},
        {"a missing field", [](THLDataSet& d) { return ErrorOf([&] { d.FieldByName("missing"); }); },
         "Field 'missing' not found"},
        {"an index past the fields", [](THLDataSet& d) { return ErrorOf([&] { d.Fields(3); }); },
         "List index out of bounds (3)"},
        {"write in browse state", [](THLDataSet& d) { return ErrorOf([&] { d.Fields(1).SetAsString("x"); }); },
         "Dataset not in edit or insert mode"},
        {"edit and post",
         [](THLDataSet& d) {
             d.Next();
             d.Edit();
             const bool editing = d.State() == TDataSetState::dsEdit;
             d.FieldByName("amount").SetAsFloat(1.5);
             d.Post();
             const std::string current = std::to_string(editing) + " " + RowText(d);
             return current + " " + RowsText(d);
         },
         "1 2|b|1,5 1|a|2,5;2|b|1,5;3|c|0,75"},
        {"edit and cancel",
         [](THLDataSet& d) {
             d.Edit();
             d.FieldByName("name").SetAsString("z");
             d.Cancel();
             return RowText(d) + " " + std::to_string(d.State() == TDataSetState::dsBrowse);
         },
         "1|a|2,5 1"},
        {"append and post",
         [](THLDataSet& d) {
             d.Append();
             const std::string fresh = RowText(d) + " " + std::to_string(d.State() == TDataSetState::dsInsert);
             d.FieldByName("nr").SetAsInteger(4);
             d.FieldByName("name").SetAsString("d");
             d.Post();
             const std::string current = fresh + " " + RowText(d) + " " + std::to_string(d.RecordCount());
             return current + " " + RowsText(d);
         },
         "NULL|NULL|NULL 1 4|d|NULL 4 1|a|2,5;2|b|NULL;3|c|0,75;4|d|NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THLADQuery q;
        OpenQuery(q);
        THLMemTable t;
        CopyInto(q, t);
        EXPECT_EQ(c.run(q), c.expected);
        EXPECT_EQ(c.run(t), c.expected);
    }
}

TEST_F(DataSetSqliteTest, RowsReadOnceGiveTheSameValuesForwardAndRefuseTheRest) {
    const std::string once = "The rows of this result are read once, forward";
    struct Case {
        const char* what;
        std::function<std::string(THLADQuery&)> run;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the rows, First again on the first row", [](THLADQuery& q) { return RowsText(q); },
         "1|a|2,5;2|b|NULL;3|c|0,75"},
        {"a field read twice on its row",
         [](THLADQuery& q) {
             q.Next();
             const std::string first = q.FieldByName("name").AsString();
             return first + q.FieldByName("name").AsString();
         },
         "bb"},
        {"back to the first row", [](THLADQuery& q) { return ErrorOf([&] { q.Next(), q.First(); }); }, once},
        {"edit", [](THLADQuery& q) { return ErrorOf([&] { q.Edit(); }); }, once},
        {"append", [](THLADQuery& q) { return ErrorOf([&] { q.Append(); }); }, once},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THLADQuery q;
        q.ReadOnce = true;
        OpenQuery(q);
        EXPECT_EQ(c.run(q), c.expected);
    }
}

} // namespace
} // namespace hl::test
