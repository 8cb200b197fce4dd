#pragma once
// The database-core suite, written once and run per database kind: each kind's test file instantiates it with a
// target that gives the parameter text (for the server kinds from the HL_TEST_<KIND>_* environment) and the
// column types of the kind. Every test makes its own uniquely named table and drops it.
#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreOutside.h"
#include "data/HLFuncsDBCorePrepare.h"
#include "data/HLFuncsDBCoreStatementCount.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace hl::test {

struct THLDBCoreTarget {
    const char* Name;
    THLDBKind Kind;
    // The parameter text, or none when the kind's server is not configured.
    std::function<std::optional<std::string>()> Params;
    // The parameter text of a server (or file) that cannot be reached.
    std::function<std::string()> UnreachableParams;
    const char* TimestampType;
    const char* BlobType;
    const char* MemoType;
};

inline void PrintTo(const THLDBCoreTarget& target, std::ostream* os) {
    *os << target.Name;
}

// The parameter text of a server kind from HL_TEST_<KIND>_HOST, _PORT, _USER, _PASSWORD, _DATABASE.
inline std::optional<std::string> ServerParamsFromEnv(const std::string& envKind, const std::string& driverId) {
    auto get = [&](const char* part) -> std::optional<std::string> {
        std::string value = EnvText("HL_TEST_" + envKind + "_" + part);
        if (value.empty()) return std::nullopt;
        return value;
    };
    const auto host = get("HOST"), port = get("PORT"), user = get("USER"), password = get("PASSWORD"),
               database = get("DATABASE");
    if (!host || !port || !user || !database) return std::nullopt;
    return "DriverID=" + driverId + "\r\nServer=" + *host + "\r\nPort=" + *port + "\r\nDatabase=" + *database +
           "\r\nUser_Name=" + *user + "\r\nPassword=" + password.value_or("") + "\r\nCharacterSet=UTF8\r\n";
}

class HLDBCoreSuite : public ::testing::TestWithParam<THLDBCoreTarget> {
protected:
    void SetUp() override {
        const auto params = GetParam().Params();
        if (!params) {
            if (DatabasesRequired()) FAIL() << GetParam().Name << ": the test database settings are missing";
            GTEST_SKIP() << GetParam().Name << ": no test database configured";
        }
        fParams = *params;
        fConnection = std::make_unique<THLADConnection>();
        fConnection->SetParamsText(fParams);
        fConnection->Open();
        fTable = RandomTestName("hlt");
        fCreated = true;
        Ddl("create table " + fTable + " (nr varchar(38) not null primary key, i integer, f double precision, " +
            "c numeric(18,4), d " + GetParam().TimestampType + ", b smallint, t varchar(200), m " +
            GetParam().MemoType + ", bl " + GetParam().BlobType + ")");
    }
    void TearDown() override {
        if (!fConnection || !fCreated) return;
        try {
            if (fConnection->InTransaction()) fConnection->Rollback();
            if (!fConnection->Connected()) fConnection->Open();
            for (const auto& t : fDropTables) Ddl("drop table " + t);
            Ddl("drop table " + fTable);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "drop: " << e.what();
        }
        fConnection->Close();
    }

    // Schema changes of tests running side by side on one Firebird server can collide at commit ("deadlock",
    // "update conflicts with concurrent update", the same generated index name); such a change is tried again a few
    // times.
    void Ddl(const std::string& sql) {
        for (int attempt = 1;; ++attempt) {
            try {
                fConnection->ExecuteDirect(dbdetail::PrepareStatementText(*fConnection, sql));
                return;
            } catch (const EHLDBEngineError& e) {
                const std::string text = e.what();
                bool collision = false;
                for (const char* mark :
                     {"deadlock", "update conflicts", "lock conflict", "cannot create index RDB$", "in use"})
                    collision = collision || text.find(mark) != std::string::npos;
                if (!collision || attempt >= 20) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            }
        }
    }
    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(sql, rows, fConnection.get(), params)) << sql;
    }
    void InsertRow(const std::string& nr, int i, const std::string& t) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("i", Variant(i));
        p.Add("t", Variant(t));
        Exec("insert into " + fTable + " (nr, i, t) values (:nr, :i, :t)", p);
    }
    int CountRows(const std::string& condition = "1 = 1") {
        return HLDBOpenSQLFieldValueNE(fConnection.get(), "select count(*) from " + fTable + " where " + condition, 0);
    }

    std::string fParams;
    std::unique_ptr<THLADConnection> fConnection;
    std::string fTable;
    std::vector<std::string> fDropTables;
    bool fCreated = false;
};

// --- connect and run ----------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, ConnectsAndKnowsItsKind) {
    EXPECT_TRUE(fConnection->Connected());
    EXPECT_EQ(fConnection->GetDatabaseType(), GetParam().Kind);
    EXPECT_TRUE(fConnection->CheckConnection());
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(fConnection.get(), "select 1 + 2 as x from " + fTable + " where 1 = 0", 7), 7);
    if (GetParam().Kind == hldbFirebird) {
        EXPECT_GE(fConnection->FirebirdMajorVersion(), 3);
    }
    if (GetParam().Kind == hldbMySQL) {
        EXPECT_FALSE(fConnection->MySQLVersion().empty());
    }
}

TEST_P(HLDBCoreSuite, ANewConnectionHasTheProgramDefaults) {
    THLADConnection c;
    EXPECT_TRUE(c.KeepConnection);
    EXPECT_FALSE(c.LoginPrompt);
    EXPECT_FALSE(c.AutoReconnect);
    EXPECT_EQ(c.CurrentDBConfigId, -1);
    EXPECT_TRUE(c.CheckCreateRightsAfterConnect());
    EXPECT_FALSE(c.Connected());
}

// --- typed values and NULLs
// --------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, ReadsEveryTypeAndNullsAsWritten) {
    const TDateTime when = EncodeDateTime(2026, 12, 16, 17, 5, 9, 0);
    const std::string bytes("\x00\x01\xFF\x7F' \\x", 9);
    THLDBParams p;
    p.Add("nr", Variant("a"));
    p.Add("i", Variant(-42));
    p.Add("f", Variant(1234.5));
    p.Add("c", Variant(Currency::FromRaw(123456789)));
    p.SetDateTime("d", when);
    p.Add("b", Variant(true));
    p.Add("t", Variant("Grüße 'x' :now"));
    p.Add("m", Variant(std::string(5000, 'm')));
    p.SetBytes("bl", bytes);
    Exec("insert into " + fTable + " (nr, i, f, c, d, b, t, m, bl) values (:nr, :i, :f, :c, :d, :b, :t, :m, :bl)", p);
    Exec("insert into " + fTable + " (nr) values ('n')");

    auto q = HLDBOpenSql(fConnection.get(), "select * from " + fTable + " order by nr", false);
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("i").AsInteger(), -42);
    EXPECT_DOUBLE_EQ(q->FieldByName("f").AsFloat(), 1234.5);
    EXPECT_EQ(q->FieldByName("c").AsCurrency(), Currency::FromRaw(123456789));
    EXPECT_NEAR(q->FieldByName("d").AsDateTime(), when, 1.0 / SecsPerDay / 2);
    EXPECT_TRUE(q->FieldByName("b").AsBoolean());
    EXPECT_EQ(q->FieldByName("t").AsString(), "Grüße 'x' :now");
    EXPECT_EQ(q->FieldByName("m").AsString(), std::string(5000, 'm'));
    EXPECT_EQ(q->FieldByName("bl").AsBytes(), bytes);
    q->Next();
    ASSERT_FALSE(q->Eof());
    for (const char* name : {"i", "f", "c", "d", "b", "t", "m", "bl"}) {
        SCOPED_TRACE(name);
        const THLDBField& f = q->FieldByName(name);
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsInteger(), 0);
        EXPECT_EQ(f.AsString(), "");
        EXPECT_FALSE(f.AsBoolean());
    }
    q->Next();
    EXPECT_TRUE(q->Eof());
}

TEST_P(HLDBCoreSuite, ValueReadersConvertByTheDefaultsType) {
    InsertRow("a", 5, "x");
    InsertRow("b", 7, "y");
    THLADConnection* c = fConnection.get();
    const std::string all = "select count(*) as anzahl from " + fTable;
    EXPECT_EQ(HLDBOpenSQLFieldValue(all, "count(*) as anzahl", 0, c, false), 2);
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select i from " + fTable + " where nr = 'b'", -1, false), 7);
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select t from " + fTable + " where nr = 'b'", std::string("-"), false), "y");
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select t from " + fTable + " where nr = 'none'", "default", false), "default");
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select f from " + fTable + " where nr = 'a'", 3.5, false), 3.5); // null
    EXPECT_TRUE(HLDBOpenSQLFieldValue(c, "select i from " + fTable + " where nr = 'a'", false, false));
    EXPECT_EQ(HLDBLookupValue(fTable, "count", "i > 5", c, 0), 1);
    EXPECT_TRUE(HLDBOpenSqlCheck(c, "select nr from " + fTable + " where i = 7", false));
    EXPECT_FALSE(HLDBOpenSqlCheck(c, "select nr from " + fTable + " where i = 8", false));
    EXPECT_TRUE(HLDBOpenSqlCheckCount(c, "select count(*) from " + fTable, false));
    EXPECT_FALSE(HLDBOpenSqlCheckCount(c, "select count(*) from " + fTable + " where i > 100", false));
    EXPECT_FALSE(HLDBOpenSqlCheck(c, "select nothing from nowhere_at_all", false));
    std::vector<std::string> list;
    EXPECT_EQ(HLDBOpenSQLToStringList("nr", "t", "select nr, t from " + fTable + " order by nr", list, c), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"a;x", "b;y"}));
}

// --- bound parameters ------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, BindsNamedAndNumberedParameters) {
    THLADConnection* c = fConnection.get();
    EXPECT_TRUE(HLDBExecSql("insert into " + fTable + " (nr, i, t) values (:param1, :param2, :param3)",
                            {Variant("x1"), Variant(11), Variant("it's ; drop table x; --")}, c));
    THLDBParams p;
    p.Add("v", Variant(11));
    EXPECT_EQ(HLDBOpenSQLFieldValue(c, "select t from " + fTable + " where i = :v and i >= :V", p, "", std::string()),
              "it's ; drop table x; --");
    // a colon inside a quoted text is no parameter; a missing parameter value is an error
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select ':x' from " + fTable + " where i = :v", p, "", std::string()), ":x");
    EXPECT_THROW(HLDBOpenSql(c, "select t from " + fTable + " where i = :missing", THLDBParams(), false),
                 EHLDBEngineError);
}

// --- paging
// ------------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, PagesBySkipAndMax) {
    for (int i = 1; i <= 10; ++i) InsertRow("r" + std::to_string(100 + i), i, "");
    struct Case {
        int Skip, Max;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {3, 4, {4, 5, 6, 7}}, {8, 5, {9, 10}}, {0, 2, {1, 2}}, {12, 3, {}}, {2, 0, {3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.Skip) + "/" + std::to_string(tc.Max));
        auto q = HLDBOpenSqlPage(fConnection.get(), "select i from " + fTable + " order by i", THLDBParams(), tc.Skip,
                                 tc.Max, false);
        std::vector<int> got;
        for (q->First(); !q->Eof(); q->Next()) got.push_back(q->Fields(0).AsInteger());
        EXPECT_EQ(got, tc.Expected);
    }
}

// The rows of a result handed on one by one: each in the fields by their names while none is kept, until the
// consumer stops, or as the row's values themselves (in the fields' order, the fields holding none); the same text a
// second time (kept prepared on some kinds) and an empty result alike. A row's text is its own also where the row
// before had a longer one, and where the consumer took that one's text (giving its own room back).
TEST_P(HLDBCoreSuite, HandsTheRowsOnOneByOneWithoutKeepingThem) {
    const std::string longer = "t3 of a text longer than the others";
    for (int i = 1; i <= 5; ++i) InsertRow("r" + std::to_string(100 + i), i, i == 3 ? longer : "t" + std::to_string(i));
    const struct {
        std::string Condition;
        int StopAt;
        bool Take, Values;
        std::vector<std::string> Expected;
    } cases[] = {
        {"1 = 1", 0, false, false, {"1 t1", "2 t2", "3 " + longer, "4 t4", "5 t5"}},
        {"1 = 1", 0, true, false, {"1 t1", "2 t2", "3 " + longer, "4 t4", "5 t5"}},
        {"1 = 1", 3, false, false, {"1 t1", "2 t2", "3 " + longer}},
        {"i > 3", 0, false, false, {"4 t4", "5 t5"}},
        {"i > 9", 0, false, false, {}},
        {"1 = 1", 0, true, true, {"1 t1", "2 t2", "3 " + longer, "4 t4", "5 t5"}},
        {"1 = 1", 3, false, true, {"1 t1", "2 t2", "3 " + longer}},
        {"i > 9", 0, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Condition + " " + std::to_string(c.StopAt) + (c.Take ? " taken" : "") +
                     (c.Values ? " values" : ""));
        THLADQuery q(fConnection.get());
        q.SQL = "select nr, i, t from " + fTable + " where " + c.Condition + " order by i";
        std::vector<std::string> got;
        std::string taken;
        const auto read = [&](int i) {
            got.push_back(std::to_string(i) + " " + taken);
            return i != c.StopAt;
        };
        if (c.Values) {
            q.OpenEachRow([&](std::vector<Variant>& values) {
                EXPECT_EQ(q.FieldCount(), 3);
                EXPECT_TRUE(q.FieldByName("t").IsNull());
                const auto t = static_cast<std::size_t>(q.FindField("t") - &q.Fields(0));
                if (c.Take)
                    HLDBValueTakeStringTo(values.at(t), taken);
                else
                    HLDBValueAssignStringTo(values.at(t), taken);
                return read(static_cast<int>(HLDBValueAsLargeInt(values.at(1))));
            });
        } else {
            q.OpenEach([&] {
                EXPECT_EQ(q.RecordCount(), 0);
                if (c.Take)
                    q.FieldByName("t").TakeStringTo(taken);
                else
                    taken = q.FieldByName("t").AsString();
                return read(q.FieldByName("I").AsInteger());
            });
        }
        EXPECT_EQ(got, c.Expected);
        EXPECT_FALSE(q.Active());
    }
}

// --- editable rows
// -------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, WritesRowsOfAOneTableSelectByTheirKey) {
    InsertRow("a", 1, "one");
    InsertRow("b", 2, "two");
    auto q = HLDBOpenSql(fConnection.get(), "select * from {id " + fTable + "} where i > 0 order by nr", false);
    ASSERT_EQ(q->RecordCount(), 2);
    q->Next(); // b
    q->Edit();
    q->FieldByName("t").SetAsString("zwei");
    q->FieldByName("d").SetAsDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 58));
    q->Post();
    q->Insert();
    q->FieldByName("nr").SetAsString("c");
    q->FieldByName("i").SetAsInteger(3);
    q->Post();
    q->First(); // a
    q->Delete();
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(fConnection.get(), "select t from " + fTable + " where nr = 'b'", std::string()),
              "zwei");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(fConnection.get(), "select d from " + fTable + " where nr = 'b'", 0.0),
              EncodeDateTime(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(CountRows("nr = 'c' and i = 3"), 1);
    EXPECT_EQ(CountRows("nr = 'a'"), 0);

    auto joined = HLDBOpenSql(fConnection.get(), "select a.nr from " + fTable + " a, " + fTable + " b", false);
    joined->Edit();
    joined->Fields(0).SetAsString("q");
    EXPECT_THROW(joined->Post(), Exception);
    EXPECT_THROW(q->Fields(0).SetAsString("not in edit mode"), Exception);
}

// A row appended for a new key only: where the engine can, the columns come from an earlier opening of the same
// text without a statement, and a taken key is left alone by the insert itself (in a transaction that goes on).
TEST_P(HLDBCoreSuite, ANewRowOnlyInsertLeavesATakenKeyAlone) {
    InsertRow("a", 1, "one");
    const THLDBKind kind = GetParam().Kind;
    const bool folded = kind == hldbPostgreSQL || kind == hldbSQLite;
    const std::string sql = "select * from {id " + fTable + "} where nr = :nr";
    // Appends the row of the key with i; the rows the insert wrote, or -1 where the opening found the row.
    const auto append = [&](const std::string& nr, int i, std::uint64_t& openingStatements) -> std::int64_t {
        THLADQuery q(fConnection.get());
        q.SQL = sql;
        q.Params.Add("nr", Variant(nr));
        const std::uint64_t before = HLDBStatementCount();
        q.OpenForNewRow();
        openingStatements = HLDBStatementCount() - before;
        if (!q.Eof()) return -1;
        q.Append();
        q.FieldByName("nr").SetAsString(nr);
        q.FieldByName("i").SetAsInteger(i);
        q.InsertOnlyNew = true;
        q.Post();
        return q.RowsAffected();
    };
    std::uint64_t opening = 0;
    EXPECT_EQ(append("b", 2, opening), 1);
    EXPECT_GE(opening, 1u) << "the first opening reads the columns";
    fConnection->StartTransaction();
    EXPECT_EQ(append("c", 3, opening), 1);
    if (folded) {
        EXPECT_EQ(opening, 0u) << "the columns are known";
    }
    EXPECT_EQ(append("a", 9, opening), folded ? 0 : -1);
    EXPECT_EQ(CountRows("nr = 'c' and i = 3"), 1) << "the transaction goes on after a taken key";
    fConnection->Commit();
    EXPECT_EQ(CountRows(), 3);
    EXPECT_EQ(CountRows("nr = 'a' and i = 1"), 1);
    EXPECT_EQ(CountRows("nr = 'b' and i = 2"), 1);
}

TEST_P(HLDBCoreSuite, SetFieldValueWritesTheFieldAndTheChangeStamps) {
    const std::string t = RandomTestName("hls");
    fDropTables.push_back(t);
    Ddl("create table " + t + " (nr varchar(38) not null primary key, name varchar(50), amount numeric(18,4), " +
        "lastchange " + GetParam().TimestampType + ", lastchangeby_nr varchar(38))");
    Exec("insert into " + t + " (nr, name) values ('k1', 'old')");
    Exec("insert into " + t + " (nr, name) values ('k2', 'other')");
    fConnection->HLUserNr = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    THLDBParams key;
    key.Add("nr", Variant("k1"));
    EXPECT_TRUE(HLDBSetFieldValue(t, "name", "nr = :nr", "new", true, false, true, key, fConnection.get()));
    EXPECT_TRUE(HLDBSetFieldValueCurrency(t, "amount", "nr = :nr", true, false, Currency::FromRaw(25000), key,
                                          fConnection.get()));
    EXPECT_FALSE(
        HLDBSetFieldValue(t, "name", "nr = 'none'", "x", false, false, false, THLDBParams(), fConnection.get()));
    auto q = HLDBOpenSql(fConnection.get(), "select * from " + t + " order by nr", false);
    EXPECT_EQ(q->FieldByName("name").AsString(), "new");
    EXPECT_EQ(q->FieldByName("amount").AsCurrency(), Currency::FromRaw(25000));
    EXPECT_EQ(q->FieldByName("lastchangeby_nr").AsString(), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_GT(q->FieldByName("lastchange").AsDateTime(), EncodeDate(2020, 1, 1));
    q->Next();
    EXPECT_EQ(q->FieldByName("name").AsString(), "other");
    EXPECT_TRUE(q->FieldByName("lastchange").IsNull());
}

// --- transactions
// ----------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, TransactionsNestWithSavepoints) {
    THLADConnection& c = *fConnection;
    c.StartTransaction();
    InsertRow("a", 1, "");
    c.Rollback();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(CountRows(), 0);

    c.StartTransaction();
    InsertRow("a", 1, "");
    c.StartTransaction();
    EXPECT_EQ(c.TransactionDepth(), 2);
    InsertRow("b", 2, "");
    c.Rollback(); // the inner part only
    c.StartTransaction();
    InsertRow("c", 3, "");
    c.Commit();
    c.Commit();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(CountRows("nr = 'b'"), 0);
    EXPECT_THROW(c.Commit(), Exception);

    // Levels that ended, one after the other and inside each other, before a later level or an outer one ends.
    c.StartTransaction();
    InsertRow("d", 4, "");
    c.StartTransaction();
    InsertRow("e", 5, "");
    c.StartTransaction();
    InsertRow("f", 6, "");
    c.Commit();
    c.Commit();
    c.StartTransaction();
    InsertRow("g", 7, "");
    c.Commit();
    c.StartTransaction();
    InsertRow("h", 8, "");
    c.Rollback(); // h only
    c.StartTransaction();
    InsertRow("i", 9, "");
    c.StartTransaction();
    InsertRow("j", 10, "");
    c.Commit();
    c.Rollback(); // i with j inside it
    c.StartTransaction();
    InsertRow("k", 11, "");
    c.Commit();
    c.Commit();
    // An outer rollback takes what the inner levels kept.
    c.StartTransaction();
    InsertRow("l", 12, "");
    c.StartTransaction();
    InsertRow("m", 13, "");
    c.Commit();
    c.Rollback();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(CountRows(), 7);
    EXPECT_EQ(CountRows("nr in ('d', 'e', 'f', 'g', 'k')"), 5);
}

// A level opened before its transaction has sent anything (a write inside a caller's fresh transaction) costs no
// savepoint; rolling it back still undoes exactly its own work, also after a failed statement, and leaves the
// outer transaction open for what follows.
TEST_P(HLDBCoreSuite, ALevelOpenedRightAtTheBeginUndoesItsWorkWithoutASavepoint) {
    THLADConnection& c = *fConnection;
    const std::uint64_t before = HLDBStatementCount();
    c.StartTransaction();
    c.StartTransaction();
    c.Commit();
    c.Commit();
    EXPECT_EQ(HLDBStatementCount() - before, 2u) << "begin and commit only";

    c.StartTransaction();
    c.StartTransaction();
    InsertRow("a", 1, "");
    c.StartTransaction();
    InsertRow("b", 2, "");
    c.Commit();
    c.Rollback(); // a with b inside it
    EXPECT_EQ(c.TransactionDepth(), 1);
    InsertRow("c", 3, "");
    c.StartTransaction(); // after work of the outer level: a real savepoint
    InsertRow("d", 4, "");
    c.Rollback();
    c.Commit();
    EXPECT_EQ(CountRows(), 1);
    EXPECT_EQ(CountRows("nr = 'c'"), 1);

    c.StartTransaction();
    c.StartTransaction();
    InsertRow("e", 5, "");
    std::int64_t rows = 0;
    EXPECT_ANY_THROW(
        HLDBExecuteParams("insert into nosuchtable_xyz (nr) values ('x')", rows, fConnection.get(), THLDBParams()));
    c.Rollback();
    InsertRow("f", 6, "");
    c.StartTransaction();
    c.StartTransaction();
    InsertRow("g", 7, "");
    c.Rollback(); // g only
    c.Commit();
    c.Commit();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(CountRows("nr in ('c', 'f')"), 2);

    // Levels opened one inside the other before anything is sent are all at the begin, none with a savepoint: an
    // inner one that commits leaves its work to the next one out, whose rollback takes it back, and the outer
    // level's later work stays.
    const std::uint64_t nested = HLDBStatementCount();
    c.StartTransaction();
    c.StartTransaction();
    c.StartTransaction();
    const std::uint64_t beforeRow = HLDBStatementCount();
    InsertRow("h", 8, "");
    const std::uint64_t row = HLDBStatementCount() - beforeRow;
    c.Commit();
    EXPECT_EQ(c.TransactionDepth(), 2);
    c.Rollback(); // h with it
    InsertRow("i", 9, "");
    c.Commit();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(HLDBStatementCount() - nested, 4u + 2u * row) << "begin, h, rollback, begin, i, commit";
    EXPECT_EQ(CountRows("nr in ('h', 'i')"), 1);
    EXPECT_EQ(CountRows("nr = 'i'"), 1);
}

TEST_P(HLDBCoreSuite, FieldExistsFindsColumnsNamedLikeReservedWords) {
    const std::string t = RandomTestName("hlr");
    fDropTables.push_back(t);
    // "admin" and "parameter" are reserved words of Firebird 3, where the schema writes them escaped.
    Ddl("create table " + t + " (nr varchar(38) not null primary key, {id admin} integer, {id parameter} integer)");
    EXPECT_TRUE(fConnection->FieldExists(t, "admin"));
    EXPECT_TRUE(fConnection->FieldExists(t, "PARAMETER"));
    EXPECT_FALSE(fConnection->FieldExists(t, "administrator"));
}

// A missing column's probe is a failed statement on the server: a session asks once, and again only after this
// program changed the schema.
TEST_P(HLDBCoreSuite, AColumnIsProbedOncePerSessionUntilTheSchemaChanges) {
    const std::string t = RandomTestName("hlp");
    fDropTables.push_back(t);
    Ddl("create table " + t + " (nr varchar(38) not null primary key)");
    EXPECT_FALSE(fConnection->FieldExists(t, "extra"));
    EXPECT_TRUE(fConnection->FieldExists(t, "nr"));
    const std::uint64_t before = HLDBStatementCount();
    EXPECT_FALSE(fConnection->FieldExists(t, "extra"));
    EXPECT_FALSE(fConnection->FieldExists(t, "EXTRA"));
    EXPECT_TRUE(fConnection->FieldExists(t, "NR"));
    EXPECT_EQ(HLDBStatementCount(), before) << "kept for the session";
    Ddl("alter table " + t + " add extra integer");
    EXPECT_TRUE(fConnection->FieldExists(t, "extra"));
    // Firebird drops a column without the word "column"
    Ddl("alter table " + t + (GetParam().Kind == hldbFirebird ? " drop extra" : " drop column extra"));
    EXPECT_FALSE(fConnection->FieldExists(t, "extra"));
}

TEST_P(HLDBCoreSuite, AFailedProbeLeavesTheTransactionUsable) {
    THLADConnection& c = *fConnection;
    c.StartTransaction();
    InsertRow("a", 1, "");
    EXPECT_TRUE(c.FieldExists(fTable, "T"));
    EXPECT_FALSE(c.FieldExists(fTable, "nosuchcolumn"));
    EXPECT_FALSE(c.FieldExists("nosuchtable_xyz", "nr"));
    InsertRow("b", 2, "");
    c.Commit();
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(c.PrimaryKeyFields(fTable).size(), 1u);
    EXPECT_TRUE(c.HasIndex(fTable));
}

// --- errors
// --------------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, FailedStatementsGiveFalseAndTheErrorList) {
    THLDBLogList log;
    EXPECT_FALSE(HLDBExecSql("insert into nosuchtable_xyz (a) values (1)", false, &log, fConnection.get()));
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].rfind("FEHLER: ", 0), 0u) << log[0];
    EXPECT_EQ(log[1].rfind("KOMMANDO: INSERT into nosuchtable_xyz (a) VALUES (1)", 0), 0u) << log[1];
    EXPECT_EQ(log[2], " ");
    EXPECT_EQ(log[3], std::string(40, '='));
    EXPECT_EQ(log[4], " ");
    EXPECT_THROW(HLDBExecute("insert into nosuchtable_xyz (a) values (1)", fConnection.get()), EHLDBEngineError);
    EXPECT_THROW(HLDBOpenSql(fConnection.get(), "select * from nosuchtable_xyz", false), EHLDBEngineError);
}

// --- macros and escapes
// -----------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, ReplacesMacrosAndEscapesBeforeRunning) {
    fConnection->HLUserNr = "";
    THLADConnection* c = fConnection.get();
    InsertRow("{11111111-1111-1111-1111-111111111111}", 1, "empty");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select t from {id " + fTable + "} where nr = :emptyguid", std::string()),
              "empty");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select t from " + fTable + " where nr = :hluser_nr", std::string()), "empty");
    Exec("update " + fTable + " set d = :today");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select d from " + fTable, 0.0), Date());
    EXPECT_EQ(CountRows("d = {dt " + FormatDateTime("yyyy-mm-dd", Date()) + " 00:00:00}"), 1);
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select {fn UCASE(t)} from " + fTable, std::string()), "EMPTY");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select {IFNULL(m, 'leer')} from " + fTable, std::string()), "leer");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select {LEFT(t, 3)} from " + fTable, std::string()), "emp");
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select {LENGTH(t)} from " + fTable, 0), 5);
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select t from " + fTable + " where c is null and i = {e 1.0}", std::string()),
              "empty");
    // a backslash in a quoted text reaches every kind as one character
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select 'a\\b' from " + fTable, std::string()), "a\\b");
    // a quoted text keeps what looks like a macro
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c, "select ':now' from " + fTable, std::string()), ":now");
}

TEST_P(HLDBCoreSuite, LongIdentifiersReadBackUnderTheirFullNames) {
    const std::string t = RandomTestName("hll");
    fDropTables.push_back(t);
    Ddl("create table " + t + " (nr integer not null primary key, vacationdaysentitlementfirstyear integer)");
    Exec("insert into " + t + " (nr, vacationdaysentitlementfirstyear) values (1, 25)");
    auto q = HLDBOpenSql(fConnection.get(), "select vacationdaysentitlementfirstyear from " + t, false);
    ASSERT_EQ(q->FieldCount(), 1);
    EXPECT_TRUE(SameText(q->Fields(0).FieldName(), "vacationdaysentitlementfirstyear")) << q->Fields(0).FieldName();
    EXPECT_EQ(q->Fields(0).AsInteger(), 25);
    EXPECT_TRUE(fConnection->FieldExists(t, "vacationdaysentitlementfirstyear"));
}

// --- lost connections
// ----------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, AnUnreachableServerRaisesOnARequestThreadAndOffersTheDialogOnTheMainThread) {
    THLADConnection lost;
    lost.SetParamsText(GetParam().UnreachableParams());
    std::string threadFailure;
    bool threadLost = false;
    int dialogs = 0;
    HLDBSetReconnectHandler([&](const THLDBReconnectRequest& r) {
        ++dialogs;
        EXPECT_EQ(r.Title, "Datenbankverbindung unterbrochen");
        return false;
    });
    std::thread worker([&] {
        THLADQuery q(&lost);
        try {
            HLDBOpenDataset(&q, "select 1 from x", 0, 0);
        } catch (const std::exception& e) {
            threadFailure = e.what();
        }
        threadLost = lost.ConnectionLost;
        // The checking helpers raise it too instead of answering "no rows".
        EXPECT_THROW(HLDBOpenSqlCheck(&lost, "select 1 from x", false), Exception);
        EXPECT_THROW(HLDBOpenSqlCheckCount(&lost, "select count(*) from x", false), Exception);
    });
    worker.join();
    EXPECT_EQ(threadFailure, "Error Locating Server");
    EXPECT_TRUE(threadLost);
    EXPECT_EQ(dialogs, 0);

    HLDBSetMainThread();
    THLADQuery q(&lost);
    EXPECT_THROW(HLDBOpenDataset(&q, "select 1 from x", 0, 0), Exception);
    EXPECT_EQ(dialogs, 1);
    HLDBSetReconnectHandler(nullptr);
}

// --- pooled definitions
// ---------------------------------------------------------------------------------------------------------
TEST_P(HLDBCoreSuite, PooledDefinitionsLendOpenSessionsToThreads) {
    InsertRow("a", 1, "");
    const std::string def = RandomTestName("pool");
    HLDBAddPooledConnectionDef(def, fParams, 3);
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 6; ++n)
        threads.emplace_back([&] {
            for (int k = 0; k < 5; ++k) {
                THLADConnection c;
                c.ConnectionDefName = def;
                c.SetCheckCreateRightsAfterConnect(false);
                if (HLDBOpenSQLFieldValueNE(&c, "select count(*) from " + fTable, 0) == 1) ++ok;
                c.Close();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), 30);
    EXPECT_GE(HLDBPooledSessionCount(def), 1);
    EXPECT_LE(HLDBPooledSessionCount(def), 3);
    // one after the other: the same open session again
    const int before = HLDBPooledSessionCount(def);
    for (int k = 0; k < 3; ++k) {
        THLADConnection c;
        c.ConnectionDefName = def;
        c.Open();
        EXPECT_EQ(c.GetDatabaseType(), GetParam().Kind);
    }
    EXPECT_EQ(HLDBPooledSessionCount(def), before);
    HLDBRemovePooledConnectionDef(def);
    EXPECT_FALSE(HLDBHasPooledConnectionDef(def));
}

// --- statements from outside and the pool --------------------------------------------------------------------------
// A connection of the pooled definition, open.
inline std::unique_ptr<THLADConnection> BorrowPooled(const std::string& def) {
    auto c = std::make_unique<THLADConnection>();
    c->ConnectionDefName = def;
    c->SetCheckCreateRightsAfterConnect(false);
    c->Open();
    return c;
}

// What one borrower of a pooled session left (an open transaction, a temporary table) does not reach the next one.
TEST_P(HLDBCoreSuite, ASessionGoesBackToThePoolClean) {
    if (GetParam().Kind == hldbFirebird) GTEST_SKIP() << "no session-local temporary tables";
    const std::string def = RandomTestName("pool");
    HLDBAddPooledConnectionDef(def, fParams, 1);
    const auto borrow = [&] { return BorrowPooled(def); };
    {
        auto c = borrow();
        c->ExecuteDirect("BEGIN");
        c->ExecuteDirect("insert into " + fTable + " (nr, i) values ('left', 1)");
        c->Close();
    }
    EXPECT_EQ(CountRows(), 0) << "the open transaction was rolled back";
    {
        auto c = borrow();
        THLDBOutsideStatementScope guard(*c, 30);
        c->ExecuteDirect("create temporary table hltmp_left (a integer)");
        c->ExecuteDirect("insert into hltmp_left (a) values (1)");
    }
    {
        auto c = borrow();
        EXPECT_THROW(c->ExecuteDirect("insert into hltmp_left (a) values (2)"), EHLDBEngineError);
        c->Close();
        // a session after a failed statement is usable for the next borrower
        auto next = borrow();
        EXPECT_EQ(HLDBOpenSQLFieldValueNE(next.get(), "select count(*) from " + fTable, -1), 0);
    }
    if (GetParam().Kind == hldbPostgreSQL) {
        // A search path of a peer and a transaction aborted by a failing statement end with the borrower.
        {
            auto c = borrow();
            THLDBOutsideStatementScope guard(*c, 30);
            c->ExecuteDirect("set search_path to pg_catalog");
        }
        {
            auto c = borrow();
            c->ExecuteDirect("BEGIN");
            EXPECT_THROW(c->ExecuteDirect("select nothing from nowhere"), EHLDBEngineError);
        }
        auto c = borrow();
        EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "show search_path", std::string()), "\"$user\", public");
        EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "select count(*) from " + fTable, -1), 0);
    }
    EXPECT_EQ(HLDBPooledSessionCount(def), 1);
    HLDBRemovePooledConnectionDef(def);
}

// A query that runs again and again (kept prepared on the server where the kind does that) gives each run's own
// values: after a failed statement in a transaction, after its table was made anew with other columns, after the
// statements were forgotten, and (PostgreSQL) after its server process ended: outside a transaction the select
// runs on the session connected anew.
TEST_P(HLDBCoreSuite, RepeatedQueriesFollowTheirValuesAndTheirTables) {
    InsertRow("a", 1, "eins");
    InsertRow("b", 2, "zwei");
    const std::string byNr = "select i, t from " + fTable + " where nr = :nr";
    const auto read = [&](const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        auto q = HLDBOpenSql(fConnection.get(), byNr, p, false);
        return q->Eof() ? std::string("-") : std::to_string(q->Fields(0).AsInteger()) + q->Fields(1).AsString();
    };
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(read("a"), "1eins") << "round " << round;
        EXPECT_EQ(read("b"), "2zwei") << "round " << round;
        EXPECT_EQ(read("x"), "-") << "round " << round;
    }
    fConnection->StartTransaction();
    EXPECT_EQ(read("a"), "1eins");
    EXPECT_ANY_THROW(HLDBOpenSql(fConnection.get(), "select nothing from " + fTable, THLDBParams(), false));
    fConnection->Rollback();
    EXPECT_EQ(read("b"), "2zwei") << "after the failed transaction";

    const std::string t = RandomTestName("hlk");
    fDropTables.push_back(t);
    const std::string all = "select * from " + t;
    const auto columns = [&] {
        auto q = HLDBOpenSql(fConnection.get(), all, THLDBParams(), false);
        std::string text;
        for (int i = 0; i < q->FieldCount(); ++i)
            text += LowerCase(q->Fields(i).FieldName()) + "=" + q->Fields(i).AsString() + ";";
        return text;
    };
    Ddl("create table " + t + " (nr integer not null primary key, a varchar(10))");
    Exec("insert into " + t + " (nr, a) values (1, 'x')");
    EXPECT_EQ(columns(), "nr=1;a=x;");
    EXPECT_EQ(columns(), "nr=1;a=x;");
    Ddl("drop table " + t);
    Ddl("create table " + t + " (b varchar(10), nr integer not null primary key)");
    Exec("insert into " + t + " (nr, b) values (2, 'y')");
    EXPECT_EQ(columns(), "b=y;nr=2;") << "the table made anew";
    EXPECT_EQ(columns(), "b=y;nr=2;");
    dbengine::HLDBForgetKeptStatements();
    EXPECT_EQ(read("a"), "1eins") << "after the kept statements were forgotten";

    if (GetParam().Kind != hldbPostgreSQL) return;
    const std::string pid = "select pg_backend_pid()";
    HLDBOpenSQLFieldValueNE(fConnection.get(), pid, 0);
    const int process = HLDBOpenSQLFieldValueNE(fConnection.get(), pid, 0);
    ASSERT_GT(process, 0);
    // Ends the server process of the test's connection from another connection.
    const auto endProcess = [&](int number) {
        THLADConnection other;
        other.SetParamsText(fParams);
        other.Open();
        THLDBParams p;
        p.Add("pid", Variant(number));
        return HLDBOpenSQLFieldValueNE(&other, "select pg_terminate_backend(:pid)", p, std::string(), false);
    };
    ASSERT_TRUE(endProcess(process));
    // The next select runs on the session connected anew, its check included.
    EXPECT_TRUE(fConnection->CheckConnection());
    EXPECT_EQ(read("a"), "1eins") << "after the reconnection";
    EXPECT_EQ(read("b"), "2zwei");
    EXPECT_NE(HLDBOpenSQLFieldValueNE(fConnection.get(), pid, 0), process) << "a new server process";
    // Inside a transaction the broken connection is the statement's failure.
    ASSERT_TRUE(endProcess(HLDBOpenSQLFieldValueNE(fConnection.get(), pid, 0)));
    EXPECT_ANY_THROW({
        fConnection->StartTransaction();
        HLDBOpenSql(fConnection.get(), byNr, THLDBParams(), false);
    });
    try {
        if (fConnection->InTransaction()) fConnection->Rollback();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(read("a"), "1eins") << "the next select outside a transaction";
}

// A text column tells how many characters it holds, so that a write can refuse a longer text on every kind.
TEST_P(HLDBCoreSuite, TextColumnsTellTheirLength) {
    THLDBQueryPtr q =
        HLDBOpenSql(fConnection.get(), "select t, m, i from " + fTable + " where 1 = 0", THLDBParams(), false);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Fields(0).Size(), 200);
    EXPECT_EQ(q->Fields(2).Size(), 0);
}

// A statement from outside is one statement, also for the engine.
TEST_P(HLDBCoreSuite, AStatementFromOutsideIsOneStatement) {
    {
        THLDBOutsideStatementScope guard(*fConnection, 30);
        EXPECT_THROW(fConnection->ExecuteDirect("insert into " + fTable + " (nr, i) values ('a', 1); insert into " +
                                                fTable + " (nr, i) values ('b', 2)"),
                     EHLDBEngineError);
    }
    if (fConnection->InTransaction()) fConnection->Rollback();
    EXPECT_EQ(CountRows(), 0) << "neither statement ran";
}

// A statement from outside stops at its time limit.
TEST_P(HLDBCoreSuite, AStatementFromOutsideStopsAtItsTimeLimit) {
    if (GetParam().Kind == hldbFirebird) GTEST_SKIP() << "recursion is bounded by the engine itself";
    // MariaDB bounds recursion itself (max_recursive_iterations): there a join of billions of rows runs long.
    const std::string endless =
        GetParam().Kind == hldbMySQL
            ? "select count(*) from information_schema.collations a, information_schema.collations b, "
              "information_schema.collations c, information_schema.collations d"
            : "with recursive r(n) as (select 1 union all select n + 1 from r) select count(*) from r";
    THLDBOutsideStatementScope guard(*fConnection, 1);
    EXPECT_THROW(fConnection->ExecuteDirect(endless), EHLDBEngineError);
}

} // namespace hl::test
