/*
 * Runs the functions for levels 91, 92 and 93 one at a time and compares tables, columns, indexes,
 * defaults and log rows with fixed expectations. SetUp installs a callback for the work-time
 * defaults that writes nothing and only notes in fDefaultsCalls what the database held when it was
 * called. RaiseTo90 and RunTo92 bring a database to the start of a level and clear those notes, so
 * a test sees only the calls of its own levels. The failure tests go through their body twice,
 * first stopping at errors and then ignoring them, each time on a fixture set up anew.
 */
#pragma once
// Upgrade levels 91 to 93 on a real database (the fixture of HLDBPatchlevelFixture.h). Every test starts from an
// empty database raised by the engine as far as level 90 and stopped there, then runs the levels themselves.
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "data/schema/tests/HLDBPatchlevelLevelSuite.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace hl::test::patchlevel {

using TLevelFunc91 = bool (*)(THLADConnection*, THLDBProgress*&, THLDBLogList&, bool);

// One call of the work-time defaults: the level and what the database held at that point.
struct TDefaultsCall {
    // Level number handed to the callback, which tells the call made by level 91 from the one made
    // by level 92.
    int Level = 0;
    bool LastTableThere = false;    // breaktimerules, the last table of level 91
    bool PlaceholdersThere = false; // the placeholder row of companysites
    // Stays at -1 when users has no such column, which keeps that case apart from a count of 0.
    int UsersWithWorktime = -1;     // users with hasworktime = 1 (level 92 clears them before)
};

// Adds to the base suite the recording of the work-time defaults, the starting points for the
// three levels, and look-ups in the catalogues of the four kinds.
class PatchlevelLevel91 : public PatchlevelLevelSuite {
protected:
    void SetUp() override {
        // The base class goes first because everything after it relies on the state the base
        // prepares.
        PatchlevelLevelSuite::SetUp();
        // A skip or a fatal failure in the base class returns only from that call, so it has to be
        // tested here; otherwise the callback would be installed for a test that does not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The lambda holds a pointer to this fixture and must not outlive it, which is why
        // TearDown replaces it with an empty function. Every field of the note is read through the
        // connection that is passed in, at the moment of the call.
        HLDBSetWorktimeDefaults([this](THLADConnection* c, int level) {
            TDefaultsCall call;
            call.Level = level;
            call.LastTableThere = c->Probe("select * from breaktimerules where 1 = 0");
            // The probe stands first so that the count is not sent to a table that does not exist
            // yet; in that case the field is simply false.
            call.PlaceholdersThere = c->Probe("select * from companysites where 1 = 0") &&
                                     HLDBOpenSqlCheckCount(c,
                                                           "select count(*) from companysites where "
                                                           "companysite_nr = :emptyguid",
                                                           false);
            if (c->FieldExists("users", "hasworktime"))
                call.UsersWithWorktime = HLDBOpenSQLFieldValue(c, "select count(*) from users where hasworktime = 1",
                                                               THLDBParams(), std::string(), -1, false);
            fDefaultsCalls.push_back(call);
        });
    }

    void TearDown() override {
        // Taken out before the base class tears down, so that nothing can call into a fixture that
        // is going away.
        HLDBSetWorktimeDefaults({});
        PatchlevelLevelSuite::TearDown();
    }

    // An empty database raised to level 90, or as far as the levels written so far go.
    void RaiseTo90() {
        ASSERT_NO_FATAL_FAILURE(ApplyUpTo(90));
        // employments is a table of level 91. If it is there, the database has already gone past
        // the starting point and the checks of that level would prove nothing.
        ASSERT_FALSE(Exists("employments"));
        // Calls noted on the way up are dropped, so the first entry afterwards belongs to the
        // first level that the test runs.
        fDefaultsCalls.clear();
    }

    // Runs one level as the engine does: with the patch-level window open, the gate included (a level runs when the
    // stored level is below it).
    bool Run(TLevelFunc91 level, int n, bool ignoreErrors = false) {
        // A level that is already stored would be passed over and still report success, so the
        // test could pass without having run anything. A repeated run therefore has to call
        // RunAsStored directly.
        EXPECT_LT(HLDBGetPatchlevel(C(), -1), n);
        return RunAsStored(level, ignoreErrors);
    }

    // Level 91 and 92 in a row on a database at 90.
    void RunTo92() {
        // Each level is asserted before the next one starts, since level 92 works on columns that
        // level 91 adds to users.
        ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
        ASSERT_TRUE(Run(HLDBPatchLevel92, 92)) << FailedLevels();
        // The tests of level 93 start with an empty record, without the calls that levels 91 and
        // 92 made.
        fDefaultsCalls.clear();
    }

    // A column whose name needs escaping on this kind is passed on in the {id ...} form; the
    // others go through as they are.
    bool ColumnExists(const THLDBTableDef& table, const THLDBColumnDef& column) {
        const std::string name(column.Name);
        return Exists(std::string(table.Name), column.IsEscapedOn(fKind) ? "{id " + name + "}" : name);
    }

    // Whether an index of that name exists, from the catalogue of the kind.
    bool IndexExists(const std::string& name) {
        THLDBParams p;
        std::string sql;
        switch (fKind) {
        case hldbSQLite:
            // SQLite keeps index names in the case in which they were written, so both sides are
            // lowered.
            sql = "select count(*) from sqlite_master where type = 'index' and lower(name) = lower(:n)";
            p.Add("n", Variant(name));
            break;
        case hldbPostgreSQL:
            // PostgreSQL folds unquoted names to lower case when it stores them, so only the name
            // asked for has to be lowered.
            sql = "select count(*) from pg_indexes where schemaname = current_schema() and indexname = lower(:n)";
            p.Add("n", Variant(name));
            break;
        case hldbMySQL:
            sql = "select count(*) from information_schema.statistics where table_schema = database() and "
                  "lower(index_name) = lower(:n)";
            p.Add("n", Variant(name));
            break;
        default: {
            // Firebird up to version 3 allows identifiers of at most 31 characters. A longer index
            // name has to go through the same mapping here to be found, while a major version of 0
            // or above 3 leaves it as it is.
            const std::string mapped = C()->FirebirdMajorVersion() > 0 && C()->FirebirdMajorVersion() <= 3
                                           ? HLFirebird3MapIdentifiers(name)
                                           : name;
            sql = "select count(*) from rdb$indices where rdb$index_name = :n";
            // Unquoted names are stored in capitals on Firebird, so the mapped name is raised to
            // upper case before the comparison.
            p.Add("n", Variant(UpperCase(mapped)));
        }
        }
        // MySQL lists one catalogue row for each column of an index, so an index on two columns
        // counts as 2. That is why the test asks for more than 0 and not for exactly 1.
        return Count(sql, p) > 0;
    }

    // The parameters are Variants, so texts and numbers can be bound side by side. The field comes
    // back as text, which the tests compare directly or turn into a number with Num.
    std::string Value(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> values) {
        return HLDBOpenSQLFieldValue(C(), sql, THLDBPatchLevelOps::P(values), std::string(), std::string("<none>"),
                                     true);
    }

    // The kinds may write the same decimal differently, such as 0 and 0.00, so numbers are
    // compared by value. A text that does not begin with a number gives 0.
    static double Num(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

    // A table replaced by a view of the same name: statements that change it fail.
    void ReplaceByView(const std::string& table) {
        Exec("drop table " + table);
        // The drop is committed on its own so that the name is free before the view takes it over.
        Commit();
        // Firebird knows no select without a from clause, so the view reads its one-row system
        // table rdb$database there.
        Exec("create view " + table + " as select 1 as x" + (fKind == hldbFirebird ? " from rdb$database" : ""));
        Commit();
    }

    // Filled by the callback from SetUp in the order of the calls. Tests assert the size before
    // they read an entry by index.
    std::vector<TDefaultsCall> fDefaultsCalls;
};

// Default of reference columns such as employments.department_nr. Level 93 also writes it where
// such a reference is null.
inline constexpr const char* kEmptyNr = "{11111111-1111-1111-1111-111111111111}";
// Fixed keys for seeded rows. They also serve as keys of invoices, project items, employments and
// card readers, which is no conflict because a key has to be unique only within its own table.
inline constexpr const char* kUser1 = "{00000000-0000-0000-0000-0000000000A1}";
inline constexpr const char* kUser2 = "{00000000-0000-0000-0000-0000000000A2}";
inline constexpr const char* kUser3 = "{00000000-0000-0000-0000-0000000000A3}";

// The column count of every table, counted in the list of the level's tables.
struct TTableCount {
    const char* Table;
    int Columns;
};
// The tests compare entry i with entry i of the level's own list, so a new table needs the same
// place in both. Two ends of the order matter elsewhere too: worktimestampslog is the table that
// the failure test plants in advance, and breaktimerules is the one the callback looks for as the
// last.
inline constexpr TTableCount kTableCounts91[] = {
    {"worktimestampslog", 10}, {"employments", 27},    {"companysites", 15},     {"departments", 15},
    {"workplaces", 14},        {"worktimestamps", 20}, {"worktimetotals", 28},   {"monthtotalrequests", 35},
    {"overtimeaccounts", 14},  {"overtimes", 15},      {"overtimerequests", 18}, {"vacationaccounts", 24},
    {"vacationrequests", 25},  {"absenceblocks", 20},  {"absencedays", 13},      {"absencetypes", 16},
    {"holidaycalendars", 11},  {"holidays", 10},       {"holidaytemplates", 12}, {"workmodelweeks", 33},
    {"workmodeldays", 33},     {"overtimerules", 25},  {"breaktimerules", 21},
};
// Paired by position with the tables of level 93, in the same way as the list above.
inline constexpr TTableCount kTableCounts93[] = {
    {"stampcards", 10}, {"stampcardusers", 13}, {"cardreaders", 18}, {"cardreaderlog", 10}, {"cardreadercommands", 12},
};

} // namespace hl::test::patchlevel

using namespace hl::test::patchlevel;

// --- level 91 -----------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel91, Level91CreatesTheWorktimeTablesColumnsIndexesAndPlaceholders) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    // Rows older than the level: they show that its new columns are filled in existing rows, and
    // that an invoice number already stored keeps its text.
    Insert("insert into users (user_nr, lastname, firstname, shortcut) values (:nr, :name, :name, :short)",
           {{"nr", T(kUser1)}, {"name", T("Muster")}, {"short", T("MU")}});
    Insert("insert into projectitems (projectitem_nr) values (:nr)", {{"nr", T(kUser2)}});
    Insert("insert into invoices (invoice_nr, invoicenumber) values (:nr, :number)",
           {{"nr", T(kUser3)}, {"number", T("R-2024-0001")}});
    Commit();

    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    ExpectRecorded(91);

    // every table with every column, counted as in the level's list
    ASSERT_EQ(HLDBPatchLevel91Tables().size(), std::size(kTableCounts91));
    // The lengths have been asserted equal, so one index is valid in both lists. Comparing the
    // names first makes a shifted order show up as such and not as a wrong column count.
    for (std::size_t i = 0; i < std::size(kTableCounts91); ++i) {
        const THLDBTableDef& table = HLDBPatchLevel91Tables()[i];
        EXPECT_EQ(table.Name, kTableCounts91[i].Table);
        EXPECT_EQ(static_cast<int>(table.Columns.size()), kTableCounts91[i].Columns) << table.Name;
        for (const THLDBColumnDef& column : table.Columns)
            EXPECT_TRUE(ColumnExists(table, column)) << table.Name << "." << column.Name;
    }
    // the added columns, with their defaults in the existing rows
    const struct {
        const char* Sql;
        const char* Expected;
    } values[] = {
        {"select accessmode from users where user_nr = :nr", "1"},
        {"select hasworktime from users where user_nr = :nr", "0"},
        {"select invoicenumber from invoices where invoice_nr = :nr", "R-2024-0001"},
    };
    // The key is chosen by the table named in the statement: the query on invoices gets kUser3,
    // the two on users get kUser1.
    for (const auto& v : values)
        EXPECT_EQ(Value(v.Sql, {{"nr", T(std::string(v.Sql).find("invoices") != std::string::npos ? kUser3 : kUser1)}}),
                  v.Expected)
            << v.Sql;
    EXPECT_EQ(Num(Value("select discountpercentage from projectitems where projectitem_nr = :nr", {{"nr", T(kUser2)}})),
              0.0);
    for (const char* column : {"referencenumber", "date_datev_upload"}) EXPECT_TRUE(Exists("invoices", column));
    // SQLite keeps history.system; every other kind drops it
    EXPECT_EQ(Exists("history", "{id system}"), fKind == hldbSQLite);
    // the indexes
    const char* indexes[] = {
        "timestilltimeIndex",           "timesproject_nrtilltimeIndex",
        "employmentsuser_nrIndex",      "employmentsdate_startIndex",
        "worktimestampsuser_nrIndex",   "worktimestampsstamptimeIndex",
        "worktimetotalsuser_nrIndex",   "worktimetotalsfromtimeIndex",
        "worktimetotalstilltimeIndex",  "monthtotalrequestsuser_nrIndex",
        "overtimeaccountsuser_nrIndex", "vacationaccountsuser_nrIndex",
        "vacationrequestsuser_nrIndex", "absenceblocksuser_nrIndex",
        "absencedaysuser_nrIndex",
    };
    for (const char* index : indexes) EXPECT_TRUE(IndexExists(index)) << index;
    // the index on holidays.year names the column without escape: made where year is no reserved word
    EXPECT_EQ(IndexExists("holidaysyearIndex"), fKind != hldbFirebird);
}

TEST_P(PatchlevelLevel91, Level91PlaceholderRowsAreEmptyInactiveAndCancelled) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    const struct {
        const char* Table;
        const char* Key;
        const char* Name; // the name column, or nullptr
        // False for monthtotalrequests, which is not checked for an active flag and has no name
        // column in this list either.
        bool HasActive;
    } rows[] = {
        {"companysites", "companysite_nr", "sitename", true},
        {"departments", "department_nr", "departmentname", true},
        {"workplaces", "workplace_nr", "workplacename", true},
        {"monthtotalrequests", "monthtotalrequest_nr", nullptr, false},
    };
    ASSERT_EQ(HLDBPatchLevel91PlaceholderTables().size(), std::size(rows));
    for (const auto& r : rows) {
        const std::string table = r.Table, key = r.Key;
        // The first count covers the whole table, so the placeholder must be its only row; the
        // second then checks the key and the two stamps of that row.
        EXPECT_EQ(Count("select count(*) from " + table), 1) << table;
        EXPECT_EQ(Count("select count(*) from " + table + " where " + key +
                        " = :emptyguid and storniert is not null "
                        "and lastchange is not null"),
                  1)
            << table;
        if (r.HasActive) {
            EXPECT_EQ(Count("select count(*) from " + table + " where active = 0"), 1) << table;
        }
        if (r.Name) {
            EXPECT_EQ(Text("select " + std::string(r.Name) + " from " + table), "") << table;
        }
    }
    // The placeholder of this table also refers to the empty user and carries January 1900 as its
    // month. The names year and month are escaped because a kind may reserve these words.
    EXPECT_EQ(Count("select count(*) from monthtotalrequests where user_nr = :emptyguid and {id year} = 1900 and "
                    "{id month} = 1"),
              1);
}

TEST_P(PatchlevelLevel91, Level91TablesCarryTheirDefaults) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    // a row with only its key gets the defaults of the table
    const struct {
        const char* Table;
        const char* Key;
        const char* Column;
        const char* Expected;
    } defaults[] = {
        {"employments", "employment_nr", "department_nr", kEmptyNr},
        {"employments", "employment_nr", "supervisor2_nr", kEmptyNr},
        {"employments", "employment_nr", "employmenttype", "0"},
        {"companysites", "companysite_nr", "active", "1"},
        {"worktimestamps", "worktimestamp_nr", "monthtotalrequest_nr", kEmptyNr},
        {"worktimestampslog", "worktimestampslog_nr", "ismanualentry", "0"},
        {"absencedays", "absenceday_nr", "absenceblock_nr", kEmptyNr},
        {"absencetypes", "absencetype_nr", "active", "1"},
        {"workmodelweeks", "workmodelweek_nr", "flextimeactive", "1"},
        {"overtimerules", "overtimerule_nr", "factor_saturday", "100"},
        {"overtimerules", "overtimerule_nr", "factor_extracharge50", "50"},
        {"breaktimerules", "breaktimerule_nr", "maximumworkhoursday", "11"},
        {"breaktimerules", "breaktimerule_nr", "minimumbreakmode", "2"},
        {"breaktimerules", "breaktimerule_nr", "breakrulemode", "2"},
    };
    // One key serves all the tables, since each of them gets at most one row with it.
    const std::string nr = "{00000000-0000-0000-0000-000000000D01}";
    for (const auto& d : defaults) {
        const std::string table = d.Table, key = d.Key;
        THLDBParams p;
        p.Add("nr", Variant(nr));
        // Several entries look at the same table, employments three times for example. Only the
        // first of them inserts the row; a second insert would break on the key.
        if (Count("select count(*) from " + table + " where " + key + " = :nr", p) == 0)
            Exec("insert into " + table + " (" + key + ") values (:nr)", p);
        const std::string v = Value("select " + std::string(d.Column) + " from " + table + " where " + key + " = :nr",
                                    {{"nr", Variant(nr)}});
        // An expected GUID begins with a brace and is compared as text. Everything else is
        // compared by value, so 100 and 100.00 agree. The call of front needs a text that is not
        // empty, so an empty default cannot be listed in this table.
        if (std::string(d.Expected).front() == '{') {
            EXPECT_EQ(v, d.Expected) << table << "." << d.Column;
        } else {
            EXPECT_EQ(Num(v), Num(d.Expected)) << table << "." << d.Column;
        }
    }
    // vacation request comments default to null
    Insert("insert into vacationrequests (vacationrequest_nr) values (:nr)", {{"nr", Variant(nr)}});
    EXPECT_EQ(Count("select count(*) from vacationrequests where comment is null and rejectedcomment is null"), 1);
    // stamp times keep fractions of a second on MySQL/MariaDB (DATETIME(6)); other dates are plain
    if (fKind == hldbMySQL) {
        const std::string sql = "select datetime_precision from information_schema.columns where table_schema = "
                                "database() and table_name = 'worktimestamps' and column_name = :c";
        EXPECT_EQ(Value(sql, {{"c", T("stamptime")}}), "6");
        EXPECT_EQ(Value(sql, {{"c", T("date_created")}}), "0");
    }
}

TEST_P(PatchlevelLevel91, Level91WritesTheWorktimeDefaultsOnceAfterItsTables) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    // Asserted before the entry is read, because without a call there would be no element 0.
    ASSERT_EQ(fDefaultsCalls.size(), 1u);
    EXPECT_EQ(fDefaultsCalls[0].Level, 91);
    // Both flags were noted inside the callback, so they prove the order within the level: tables
    // first, then placeholder rows, then the defaults. A look at the finished database could not
    // show that.
    EXPECT_TRUE(fDefaultsCalls[0].LastTableThere);
    EXPECT_TRUE(fDefaultsCalls[0].PlaceholdersThere);
    // a second run changes nothing
    const int patchlog = Count("select count(*) from patchlog");
    // RunAsStored is called directly because Run expects a stored level below 91, and it is 91 by
    // now.
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel91));
    EXPECT_EQ(Count("select count(*) from patchlog"), patchlog);
    // The size is still 1, so the repeated run did not call for the defaults again.
    EXPECT_EQ(fDefaultsCalls.size(), 1u);
    EXPECT_EQ(Count("select count(*) from companysites"), 1);
    ExpectRecorded(91);
}

// A hand-made worktimestampslog fails the first table: without ignore errors every later work-time table is
// skipped and the level is not recorded; with it every table is tried and the level succeeds.
TEST_P(PatchlevelLevel91, Level91FailsOnAnExistingTableUnlessErrorsAreIgnored) {
    for (const bool ignoreErrors : {false, true}) {
        SCOPED_TRACE(ignoreErrors ? "ignore errors" : "stop at errors");
        if (ignoreErrors) {
            // The second pass needs a database without the leftovers of the first, so the fixture
            // is taken down and set up by hand. SetUp also installs the callback again, which
            // TearDown has removed.
            TearDown();
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(RaiseTo90());
        HLSetPatchlevelUseTransactions([] { return false; }); // what ran stays, to be looked at
        // Takes the name of the first table in the level's list, so the failure comes before any
        // other work-time table is made.
        Exec("create table worktimestampslog (worktimestampslog_nr varchar(38))");
        Commit();
        const bool ok = Run(HLDBPatchLevel91, 91, ignoreErrors);
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        // The callback is reached once in both passes, even in the one where the level fails.
        ASSERT_EQ(fDefaultsCalls.size(), 1u);
        EXPECT_EQ(fDefaultsCalls[0].Level, 91);
        EXPECT_TRUE(Exists("users", "hasworktime")); // before the tables
        // The first table is left out because the hand-made one exists in either pass. For the
        // others one expectation serves both: present when errors are ignored, missing when they
        // are not.
        for (const THLDBTableDef& table : HLDBPatchLevel91Tables().subspan(1))
            EXPECT_EQ(Exists(std::string(table.Name)), ignoreErrors) << table.Name;
        if (ignoreErrors) {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(91);
            EXPECT_EQ(Count("select count(*) from companysites where companysite_nr = :emptyguid"), 1);
        } else {
            EXPECT_FALSE(ok);
            ExpectFailed(91);
            // The callback came although its tables had been skipped, so code installed for the
            // defaults has to cope with missing tables.
            EXPECT_FALSE(fDefaultsCalls[0].LastTableThere);
        }
    }
}

// --- level 92 -----------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel91, Level92SetsTheAccessModeOfEveryActiveUser) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    // users.accessmode exists already (level 91): the values are set all the same
    const struct {
        const char* Nr;
        int Worktime;
        bool Cancelled;
        int Mode;          // access mode afterwards
        int WorktimeAfter; // hasworktime afterwards
    } users[] = {
        {kUser1, 0, false, 1, 0},
        {kUser2, 1, false, 0, 0},
        {kUser3, 1, true, 7, 1},
    };
    // All three start with access mode 7, which is not among the values expected for active users,
    // so a 7 afterwards means an untouched row. An active user with hasworktime 0 ends with mode
    // 1, one with hasworktime 1 ends with mode 0, and the flag is cleared. The cancelled user
    // keeps both values.
    for (const auto& u : users) {
        // The key has 38 characters, and skipping 35 of them leaves "A1}" for kUser1, "A2}" for
        // kUser2 and "A3}" for kUser3. Each user so gets a shortcut of its own.
        THLDBParams p = THLDBPatchLevelOps::P(
            {{"nr", T(u.Nr)}, {"short", T(u.Nr + 35)}, {"w", Variant(u.Worktime)}, {"mode", Variant(7)}});
        Exec(std::string("insert into users (user_nr, shortcut, hasworktime, accessmode, storniert) values (:nr, "
                         ":short, :w, :mode, ") +
                 (u.Cancelled ? ":now" : "null") + ")",
             p);
    }
    Commit();
    ASSERT_TRUE(Run(HLDBPatchLevel92, 92)) << FailedLevels();
    ExpectRecorded(92);
    for (const auto& u : users) {
        EXPECT_EQ(Value("select accessmode from users where user_nr = :nr", {{"nr", T(u.Nr)}}), std::to_string(u.Mode))
            << u.Nr;
        EXPECT_EQ(Value("select hasworktime from users where user_nr = :nr", {{"nr", T(u.Nr)}}),
                  std::to_string(u.WorktimeAfter))
            << u.Nr;
    }
    // the work-time defaults once more, after the users were updated
    ASSERT_EQ(fDefaultsCalls.size(), 2u);
    // Entry 0 is the call of level 91, because nothing cleared the record between the two levels
    // here.
    EXPECT_EQ(fDefaultsCalls[1].Level, 92);
    EXPECT_EQ(fDefaultsCalls[1].UsersWithWorktime, 1); // only the cancelled user keeps it
}

TEST_P(PatchlevelLevel91, Level92AddsAMissingAccessMode) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
    if (fKind == hldbSQLite) GTEST_SKIP() << "SQLite drops no columns";
    // Firebird's ALTER TABLE drops a column without the word COLUMN, while the other kinds get it
    // written out.
    Exec("alter table users drop " + std::string(fKind == hldbFirebird ? "" : "column ") + "accessmode");
    Commit();
    // Makes sure that the drop took effect; otherwise the level would find the column and the test
    // would not reach the part that adds it.
    ASSERT_FALSE(Exists("users", "accessmode"));
    ASSERT_TRUE(Run(HLDBPatchLevel92, 92)) << FailedLevels();
    ExpectRecorded(92);
    EXPECT_TRUE(Exists("users", "accessmode"));
}

// users replaced by a view without accessmode: the add fails, the level is not recorded unless errors are ignored.
TEST_P(PatchlevelLevel91, Level92FailsWhenTheAccessModeCannotBeAdded) {
    if (fKind == hldbFirebird) GTEST_SKIP() << "the users table cannot be dropped under its foreign keys here";
    for (const bool ignoreErrors : {false, true}) {
        SCOPED_TRACE(ignoreErrors ? "ignore errors" : "stop at errors");
        if (ignoreErrors) {
            TearDown();
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(RaiseTo90());
        ASSERT_TRUE(Run(HLDBPatchLevel91, 91)) << FailedLevels();
        // Without a transaction around the level, a failure does not take back the steps that ran
        // before it.
        HLSetPatchlevelUseTransactions([] { return false; });
        // MySQL and MariaDB refuse to drop a table that foreign keys point to while the checks are
        // on. PostgreSQL reaches the same end with cascade, which removes the constraints that
        // depend on the table.
        if (fKind == hldbMySQL) Exec("set foreign_key_checks = 0");
        Exec(std::string("drop table users") + (fKind == hldbPostgreSQL ? " cascade" : ""));
        Commit();
        // The view offers hasworktime and storniert but no accessmode. The level therefore finds
        // the column missing, and adding it fails because a view takes no new column.
        Exec("create view users as select 'x' as user_nr, 0 as hasworktime, 0 as storniert");
        Commit();
        // Drops the call of level 91, so the single entry expected below must come from level 92.
        fDefaultsCalls.clear();
        const bool ok = Run(HLDBPatchLevel92, 92, ignoreErrors);
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        ASSERT_EQ(fDefaultsCalls.size(), 1u); // the defaults are written all the same
        if (ignoreErrors) {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(92);
        } else {
            EXPECT_FALSE(ok);
            ExpectFailed(92);
        }
        // The setting belongs to the session, so the checks are switched on again for whatever
        // still runs on this connection.
        if (fKind == hldbMySQL) Exec("set foreign_key_checks = 1");
    }
}

// --- level 93 -----------------------------------------------------------------------------------------------------

TEST_P(PatchlevelLevel91, Level93AddsColumnsTablesAndMendsReferences) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_NO_FATAL_FAILURE(RunTo92());
    const char* builtIn = "{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}";
    const char* other = "{00000000-0000-0000-0000-0000000000E1}";
    // Both absence types start with category 3. Only the one with the built-in key may change to
    // 0; the other shows that the update is tied to that key and not to the category.
    Insert("insert into absencetypes (absencetype_nr, category) values (:nr, 3)", {{"nr", T(builtIn)}});
    Insert("insert into absencetypes (absencetype_nr, category) values (:nr, 3)", {{"nr", T(other)}});
    // The nulls are written out on purpose: leaving department_nr out would store its default, and
    // there would be no empty reference to mend.
    Insert("insert into employments (employment_nr, department_nr, companysite_nr) values (:nr, null, null)",
           {{"nr", T(kUser1)}});
    Insert("insert into absenceblocks (absenceblock_nr) values (:nr)", {{"nr", T(kUser2)}});
    Commit();
    // If the column were there already, finding 0 in it later would say nothing about level 93.
    if (Exists("absenceblocks", "halfday_begin")) GTEST_FAIL() << "absenceblocks.halfday_begin before level 93";

    ASSERT_TRUE(Run(HLDBPatchLevel93, 93)) << FailedLevels();
    ExpectRecorded(93);

    ASSERT_EQ(HLDBPatchLevel93Tables().size(), std::size(kTableCounts93));
    for (std::size_t i = 0; i < std::size(kTableCounts93); ++i) {
        const THLDBTableDef& table = HLDBPatchLevel93Tables()[i];
        EXPECT_EQ(table.Name, kTableCounts93[i].Table);
        EXPECT_EQ(static_cast<int>(table.Columns.size()), kTableCounts93[i].Columns) << table.Name;
        for (const THLDBColumnDef& column : table.Columns)
            EXPECT_TRUE(ColumnExists(table, column)) << table.Name << "." << column.Name;
    }
    for (const char* index : {"stampcardusersuser_nrIndex", "stampcardusersstampcard_nrIndex", "cardreadersserialIndex",
                              "cardreaderlogcardreader_nrIndex", "cardreadercommandscardreader_nrIndex"})
        EXPECT_TRUE(IndexExists(index)) << index;
    EXPECT_TRUE(Exists("invoiceitems", "daterange_todo_nr"));
    EXPECT_TRUE(Exists("users", "cardnumber"));
    // The block was inserted before the column existed, so the 0 was filled in by the level.
    EXPECT_EQ(Value("select halfday_begin from absenceblocks where absenceblock_nr = :nr", {{"nr", T(kUser2)}}), "0");
    EXPECT_EQ(Value("select department_nr from employments where employment_nr = :nr", {{"nr", T(kUser1)}}), kEmptyNr);
    EXPECT_EQ(Value("select companysite_nr from employments where employment_nr = :nr", {{"nr", T(kUser1)}}), kEmptyNr);
    EXPECT_EQ(Value("select category from absencetypes where absencetype_nr = :nr", {{"nr", T(builtIn)}}), "0");
    EXPECT_EQ(Value("select category from absencetypes where absencetype_nr = :nr", {{"nr", T(other)}}), "3");
    // a card reader's defaults
    Insert("insert into cardreaders (cardreader_nr) values (:nr)", {{"nr", T(kUser3)}});
    EXPECT_EQ(Value("select port from cardreaders where cardreader_nr = :nr", {{"nr", T(kUser3)}}), "8000");
    EXPECT_EQ(Value("select PollingInterval from cardreaders where cardreader_nr = :nr", {{"nr", T(kUser3)}}), "5");
    EXPECT_EQ(Value("select Timeout from cardreaders where cardreader_nr = :nr", {{"nr", T(kUser3)}}), "3000");
    // a second run changes nothing
    const int patchlog = Count("select count(*) from patchlog");
    // Level 93 is stored by now, which the check in Run would object to, so the level is called
    // through RunAsStored.
    EXPECT_TRUE(RunAsStored(HLDBPatchLevel93));
    EXPECT_EQ(Count("select count(*) from patchlog"), patchlog);
}

TEST_P(PatchlevelLevel91, Level93AddsTheVacationColumnsWhenMissing) {
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_NO_FATAL_FAILURE(RunTo92());
    Exec("drop table vacationrequests");
    Commit();
    // The bare table has neither halfday_begin nor supervisor2_nr, so the level has to add both.
    // The row put into it shows that halfday_begin is filled with 0 in rows that were there
    // before.
    Exec("create table vacationrequests (vacationrequest_nr varchar(38))");
    Insert("insert into vacationrequests (vacationrequest_nr) values (:nr)", {{"nr", T(kUser1)}});
    Commit();
    ASSERT_TRUE(Run(HLDBPatchLevel93, 93)) << FailedLevels();
    ExpectRecorded(93);
    EXPECT_EQ(Value("select halfday_begin from vacationrequests where vacationrequest_nr = :nr", {{"nr", T(kUser1)}}),
              "0");
    EXPECT_TRUE(Exists("vacationrequests", "supervisor2_nr"));
}

// vacationrequests replaced by a view: its columns cannot be added (on MySQL/MariaDB not even after the row-format
// change); the gated tables are skipped, the card reader log is made all the same.
TEST_P(PatchlevelLevel91, Level93FailsWhenTheVacationColumnsCannotBeAdded) {
    for (const bool ignoreErrors : {false, true}) {
        SCOPED_TRACE(ignoreErrors ? "ignore errors" : "stop at errors");
        if (ignoreErrors) {
            TearDown();
            SetUp();
        }
        ASSERT_NO_FATAL_FAILURE(RaiseTo90());
        ASSERT_NO_FATAL_FAILURE(RunTo92());
        HLSetPatchlevelUseTransactions([] { return false; }); // what ran stays, to be looked at
        // Adding a column to a view fails on each kind, so the failure comes from the vacation
        // columns and not from a table that is missing.
        ReplaceByView("vacationrequests");
        fDialogs->Shown.clear();
        const bool ok = Run(HLDBPatchLevel93, 93, ignoreErrors);
        EXPECT_TRUE(ErrorsHold("FEHLER"));
        // the second attempt after the row-format change only on MySQL/MariaDB
        EXPECT_EQ(ErrorsHold("ROW_FORMAT=DYNAMIC"), fKind == hldbMySQL);
        EXPECT_TRUE(Exists("cardreaderlog"));
        // These four creates depend on the level having had no failure so far. They are skipped
        // when errors stop the level and carried out when errors are ignored, so one flag gives
        // the expectation for both passes.
        for (const char* table : {"stampcards", "stampcardusers", "cardreaders", "cardreadercommands"})
            EXPECT_EQ(Exists(table), ignoreErrors) << table;
        EXPECT_TRUE(Exists("users", "cardnumber"));                              // counted, not gated
        EXPECT_EQ(IndexExists("cardreaderlogcardreader_nrIndex"), ignoreErrors); // gated
        if (ignoreErrors) {
            EXPECT_TRUE(ok) << FailedLevels();
            ExpectRecorded(93);
        } else {
            EXPECT_FALSE(ok);
            ExpectFailed(93);
        }
    }
}

// MySQL/MariaDB: a compact vacationrequests row too long for the new column takes the row-format change and a second
// attempt, which succeeds.
TEST_P(PatchlevelLevel91, Level93RetriesTheVacationColumnsAfterTheRowFormatChange) {
    if (fKind != hldbMySQL) GTEST_SKIP() << "the row-format retry is MySQL/MariaDB's";
    ASSERT_NO_FATAL_FAILURE(RaiseTo90());
    ASSERT_NO_FATAL_FAILURE(RunTo92());
    Exec("drop table vacationrequests");
    std::string columns;
    // InnoDB's compact format keeps up to 768 bytes of each long text inside the row. Eleven such
    // columns can take 11 * 768 = 8448 bytes, more than the roughly 8100 that a row may have in a
    // 16 KB page.
    for (int i = 1; i <= 11; ++i) columns += ", t" + std::to_string(i) + " text";
    // Strict mode would refuse to create a table whose rows may grow this long, so it is off for
    // this one statement. It has to be on again before the level runs, because only then does
    // adding a column fail and lead to the second attempt.
    Exec("set session innodb_strict_mode = 0");
    Exec("create table vacationrequests (vacationrequest_nr varchar(38)" + columns + ") row_format=compact");
    Exec("set session innodb_strict_mode = 1");
    Commit();
    ASSERT_TRUE(Run(HLDBPatchLevel93, 93)) << FailedLevels();
    ExpectRecorded(93);
    EXPECT_TRUE(ErrorsHold("FEHLER")); // the first attempt
    EXPECT_TRUE(Exists("vacationrequests", "halfday_begin"));
    EXPECT_TRUE(Exists("vacationrequests", "supervisor2_nr"));
    // The dynamic format can move long texts out of the row entirely, which makes room for the new
    // columns. Finding it here shows that the level changed the format and did not get through on
    // the first attempt.
    EXPECT_EQ(Value("select row_format from information_schema.tables where table_schema = database() and "
                    "table_name = :t",
                    {{"t", T("vacationrequests")}}),
              "Dynamic");
}
