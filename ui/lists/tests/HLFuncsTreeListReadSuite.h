#pragma once
// A list of clients read with its rows fetched on a worker thread over a connection of its own: the same tree as a
// read on the main thread, a newer read superseding an older one, a failing fetch reported with the rows kept, a
// cancelled read and a list gone while its rows are fetched. One test file per kind instantiates the suite.
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/HLFuncsTreeListRead.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestMainQueue.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hl::test::lists {

using patchlevel::Id;

class ListReadThread : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int N;
            const char* Name;
            int Number;
        } clients[] = {{11, "Anker GmbH", 7}, {12, "Zander & Söhne", 12}, {13, "Mahler KG", 9}, {14, "Ahorn OHG", 3}};
        for (const auto& c : clients) {
            THLDBParams p;
            p.Add("c", Variant(Id(c.N)));
            p.Add("n", Variant(std::string(c.Name)));
            p.Add("i", Variant(c.Number));
            Exec("insert into clients (client_nr, clientname, clientid, keywords) values (:c, :n, :i, 'lists')", p);
        }
        Commit(); // the worker's connection sees committed rows only
    }

    // A list grouped by the first letter of the name, read with the search text; on a worker thread when queue.
    std::unique_ptr<TTestList> NewList(TMainQueue* queue) {
        std::unique_ptr<TTestList> list = MakeList(fStore);
        list->Connection = C();
        list->KeyField = "client_nr";
        list->Def.OnBuildSQL = [this](const TqdHLListCore&) {
            if (fBroken) return THLListSQL{"select client_nr from no_such_table", {}};
            THLListSQL sql{"select c.client_nr, c.clientname, c.clientid, c.keywords, c.userdefined1 from clients c "
                           "where c.storniert is null and c.keywords = :kw and {ucase(c.clientname)} like "
                           "{ucase(:search)} order by c.clientname",
                           {}};
            sql.Params.Add("kw", Variant("lists"));
            sql.Params.Add("search", Variant("%" + fSearch + "%"));
            return sql;
        };
        list->Def.OnParentOfRow = [](TqdHLListCore& l, THLDataSet& row) {
            const std::string letter = row.FieldByName("clientname").AsString().substr(0, 1);
            THLTreeNode& root = l.ChangingNodes().Root(); // inside the read
            for (auto& node : root.Children)
                if (node->Value(0) == letter) return node.get();
            return root.Add({letter, "", "", ""});
        };
        list->Def.OnFillNode = [](TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
            node.Record = row.FieldByName("clientid").AsString();
        };
        list->Subscriptions += list->ReadFinished.Connect([this] { ++fAfterReads; });
        if (queue) {
            list->IsThread = true;
            list->Services.PostToMainThread = queue->Poster();
            if (fKind != hldbSQLite)
                list->Services.ThreadConnection = [this](const THLWorkerConnectionSpec&) { return OpenOwn(); };
        }
        list->Initialize();
        return list;
    }

    // Every node with its depth, key and texts, in tree order.
    static std::vector<std::string> Tree(const TqdHLListCore& list) {
        std::vector<std::string> lines;
        const auto walk = [&lines](const auto& self, const THLTreeNode& node, int depth) -> void {
            for (const auto& child : node.Children) {
                std::string line = std::to_string(depth) + "|" + child->Key;
                for (int c = 0; c < 4; ++c) line += "|" + child->Value(c);
                lines.push_back(line);
                self(self, *child, depth + 1);
            }
        };
        walk(walk, list.Nodes().Root(), 0);
        return lines;
    }

    TqdMemIniFile fStore;
    std::string fSearch;
    bool fBroken = false;
    int fAfterReads = 0;
};

// The rows fetched on the worker give the tree that a read on the main thread gives; nothing changes before the
// rows are taken on the main thread. On SQLite the worker opens its connection from the list's (the default).
TEST_P(ListReadThread, SameTreeAsTheMainThreadRead) {
    std::unique_ptr<TTestList> plain = NewList(nullptr);
    ASSERT_TRUE(plain->Read());
    const std::vector<std::string> expected = Tree(*plain);
    ASSERT_EQ(expected.size(), 7U) << "three letters, four clients";

    TMainQueue queue;
    std::unique_ptr<TTestList> list = NewList(&queue);
    std::vector<bool> fetching;
    list->Subscriptions += list->FetchingChanged.Connect([&](bool f) { fetching.push_back(f); });
    std::vector<bool> done;
    ASSERT_TRUE(list->ReadThread(Id(13), [&](bool ok) { done.push_back(ok); }));
    EXPECT_TRUE(list->IsFetching());
    EXPECT_TRUE(list->IsReading());
    EXPECT_TRUE(list->Nodes().Empty()) << "the tree waits for the rows";
    ASSERT_TRUE(queue.RunUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(Tree(*list), expected);
    EXPECT_EQ(list->FocusedKey(), Id(13)) << "the record asked for is focused";
    EXPECT_FALSE(list->IsFetching());
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(fetching, (std::vector<bool>{true, false}));

    // Read goes to the worker as well when the list reads on a thread.
    fSearch = "er";
    done.clear();
    ASSERT_TRUE(list->Read());
    ASSERT_TRUE(list->IsFetching());
    ASSERT_TRUE(queue.RunUntil([&] { return !list->IsFetching(); }));
    EXPECT_EQ(list->Nodes().All().size(), 6U) << "Anker, Mahler and Zander under their letters";
}

// A read asked while one fetches supersedes it: only the newer one's rows come, and only it ends; the rows are
// built once.
TEST_P(ListReadThread, NewerReadSupersedesOlder) {
    TMainQueue queue;
    std::unique_ptr<TTestList> list = NewList(&queue);
    fSearch = "Anker";
    int first = 0, second = 0;
    ASSERT_TRUE(list->ReadThread("", [&](bool) { ++first; }));
    fSearch = "Mahler";
    ASSERT_TRUE(list->ReadThread("", [&](bool) { ++second; }));
    ASSERT_TRUE(queue.RunUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Tree(*list), (std::vector<std::string>{"0||M|||", "1|" + Id(13) + "|Mahler KG|9|lists|"}));
    EXPECT_EQ(fAfterReads, 1);

    // A read on this thread supersedes a fetch as well; only the read that finished ends.
    fSearch = "Anker";
    ASSERT_TRUE(list->ReadThread("", [&](bool) { ++first; }));
    fSearch = "Zander";
    ASSERT_TRUE(list->ReadNow());
    EXPECT_FALSE(list->IsFetching());
    EXPECT_EQ(fAfterReads, 2);
    fSearch = "Ahorn";
    ASSERT_TRUE(list->ReadThread("", [&](bool) { ++second; }));
    ASSERT_TRUE(queue.RunUntil([&] { return second > 1; }));
    EXPECT_EQ(first, 0) << "the superseded fetch never ends";
    EXPECT_EQ(list->Nodes().All().back()->Value(0), "Ahorn OHG");
}

// A failing fetch shows the database error and keeps the rows there were; a cancelled one keeps them too.
TEST_P(ListReadThread, FailureAndCancelKeepTheRows) {
    TMainQueue queue;
    std::unique_ptr<TTestList> list = NewList(&queue);
    ASSERT_TRUE(list->ReadNow());
    const std::vector<std::string> before = Tree(*list);
    ASSERT_EQ(before.size(), 7U);
    fBroken = true;
    std::vector<bool> done;
    const int afterReads = fAfterReads;
    ASSERT_TRUE(list->ReadThread("", [&](bool ok) { done.push_back(ok); }));
    ASSERT_TRUE(queue.RunUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(Tree(*list), before);
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(fAfterReads, afterReads + 1) << "the read ends over the kept rows";
    const std::vector<std::string> captions = fDialogs->Captions();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Datenbankfehler"), captions.end());

    fBroken = false;
    fSearch = "Mahler";
    ASSERT_TRUE(list->ReadThread("", [&](bool ok) { done.push_back(ok); }));
    list->CancelRead();
    EXPECT_FALSE(list->IsFetching());
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(Tree(*list), before);
    fSearch = "";
    ASSERT_TRUE(list->ReadThread("", [&](bool ok) { done.push_back(ok); }));
    ASSERT_TRUE(queue.RunUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<bool>{false, true})) << "the cancelled read never ends";
    EXPECT_EQ(Tree(*list), before);
}

// A list that goes while its rows are fetched: the worker ends with it, and its result, posted or not, is dropped.
TEST_P(ListReadThread, ListGoneWhileFetching) {
    TMainQueue queue;
    bool ended = false;
    {
        std::unique_ptr<TTestList> list = NewList(&queue);
        ASSERT_TRUE(list->ReadThread("", [&](bool) { ended = true; }));
    }
    queue.RunPending();
    EXPECT_FALSE(ended);
}

// The fetched rows: a copy of the source's fields and rows, names without regard to case, read-only; a stop asked
// for ends the copy.
TEST_P(ListReadThread, FetchedRows) {
    THLADQuery q(C());
    ASSERT_TRUE(HLDBOpenDataset(&q, "select clientname, clientid from clients where keywords = 'lists' order by "
                                    "clientid"));
    THLListRows rows;
    ASSERT_TRUE(rows.Take(q));
    ASSERT_EQ(rows.RecordCount(), 4);
    ASSERT_NE(rows.FindField("CLIENTNAME"), nullptr);
    EXPECT_EQ(rows.FindField("nosuchfield"), nullptr);
    std::vector<std::string> names;
    for (rows.First(); !rows.Eof(); rows.Next()) names.push_back(rows.FieldByName("ClientName").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ahorn OHG", "Anker GmbH", "Mahler KG", "Zander & Söhne"}));
    EXPECT_EQ(rows.FieldByName("clientid").AsString(), "") << "past the end";
    EXPECT_THROW(rows.Edit(), Exception);
    THLListRows stopped;
    EXPECT_FALSE(stopped.Take(q, [] { return true; }));
    EXPECT_EQ(stopped.RecordCount(), 0);
    EXPECT_EQ(stopped.FieldCount(), 2);
}

} // namespace hl::test::lists
