#pragma once
// Upgrade levels 75 to 82 on a real database: every test starts from the synthetic level-74 database of
// HLDBPatchlevel74Fixture.h and runs the three level steps as the engine does (the patch-level window open).
#include "data/schema/HLDBPatchlevel75_82.h"
#include "data/schema/tests/HLDBPatchlevel74Fixture.h"
#include "data/schema/tests/HLDBPatchlevelLevelSuite.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>
#include <set>

namespace hl::test::patchlevel {

inline constexpr const char* kEmpty75 = "{11111111-1111-1111-1111-111111111111}";

class PatchlevelLevel75 : public PatchlevelLevelSuite {
protected:
    void Create74() {
        CreatePatchlevel74Database(C());
        ASSERT_EQ(HLDBGetPatchlevel(C(), -1), 74);
    }

    void Commit() {
        if (C()->InTransaction()) C()->Commit();
        C()->RereadPatchlevel();
    }

    // One level step with the window open; its result.
    bool Step(THLDBPatchLevelFunc step, bool ignoreErrors = false) {
        ShowPatchlevelProgress(nullptr, false);
        THLDBProgress* progress = nullptr;
        bool ok = false;
        try {
            ok = step(C(), progress, fErrors, ignoreErrors);
        } catch (...) {
            ClosePatchlevelProgress(false);
            throw;
        }
        ClosePatchlevelProgress(false);
        Commit();
        return ok;
    }

    // The three steps in the engine's order; true when all succeeded.
    bool RaiseTo82() {
        const bool a = Step(HLDBPatchLevel75);
        const bool b = Step(HLDBPatchLevel77);
        const bool c = Step(HLDBPatchLevel82);
        return a && b && c;
    }

    // A table, or a column of it (by the database's catalogue: SQLite takes an unknown quoted name for a text).
    bool Exists(std::string_view table, std::string_view column = "*") {
        if (column != "*") return C()->FieldExists(std::string(table), std::string(column));
        return C()->Probe("select * from {id " + std::string(table) + "} where 1 = 0");
    }

    std::string Value(const std::string& sql, const char* nr) {
        THLDBParams p;
        p.Add("nr", Variant(std::string(nr)));
        const Variant v = HLDBOpenSQLFieldValueVariant(C(), sql, Variant(), p);
        return v.IsNull() ? std::string("<null>") : v.AsString();
    }

    void SetLevel(int level) {
        THLDBParams p;
        p.Add("level", Variant(level));
        Exec("update {id system} set patchlevel = :level", p);
        Commit();
    }

    bool SQLite() const { return fKind == hldbSQLite; }

    // The columns a new database has at 82 that an upgraded one gets only from a later level.
    static bool AddedAfter82(std::string_view table, std::string_view column) {
        constexpr std::pair<std::string_view, std::string_view> later[] = {{"itemcategory", "color"}};
        return std::any_of(std::begin(later), std::end(later),
                           [&](const auto& c) { return c.first == table && c.second == column; });
    }

    void Check76Failure(bool ignoreErrors) {
        ASSERT_NO_FATAL_FAILURE(Create74());
        Exec("create table itemunits (itemunit_nr varchar(38))");
        Commit();
        EXPECT_FALSE(Step(HLDBPatchLevel75, ignoreErrors));
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 75);
        EXPECT_EQ(PatchlogRows(75, 1), 1);
        EXPECT_EQ(PatchlogRows(76, 0), 1);
        EXPECT_NE(Text("select errors from patchlog where newpatchlevel = 76").find("FEHLER"), std::string::npos);
        EXPECT_FALSE(fDialogs->Shown.empty());
        // the level's later operations ran all the same
        for (const char* table : {"catalogitems", "reminders", "invoiceitems"}) EXPECT_TRUE(Exists(table)) << table;
        // the next step records its levels above the failed one
        EXPECT_TRUE(Step(HLDBPatchLevel77, ignoreErrors)) << FailedLevels();
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 81);
        EXPECT_EQ(PatchlogRows(76, 1), 0);
    }

    THLDBLogList fErrors;
};

} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelLevel75;
namespace pl = hl::test::patchlevel;

// The fixture raised by the three steps: 82 with one patchlog row per level, its rows kept under the new names
// (under the old ones on SQLite, which only notes the renames), the new tables and columns there with their
// defaults in the old rows.
TEST_P(PatchlevelLevel75, Level74DatabaseReaches82WithItsRowsKept) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(RaiseTo82()) << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 82);
    for (int level = 75; level <= 82; ++level) {
        EXPECT_EQ(PatchlogRows(level, 1), 1) << level << FailedLevels();
        THLDBParams p;
        p.Add("level", Variant(level));
        EXPECT_EQ(Count("select oldpatchlevel from patchlog where newpatchlevel = :level", p), level - 1) << level;
    }
    EXPECT_EQ(Count("select count(*) from patchlog"), 8);

    // the rows: nothing lost, the placeholder project added
    const std::pair<const char*, int> counts[] = {
        {"users", 1}, {"clients", 1}, {"projects", 3}, {"todo", 3},
        {"times", 1}, {"history", 1}, {"notes", 1},    {"documents", 2},
    };
    for (const auto& [table, n] : counts) EXPECT_EQ(Count(std::string("select count(*) from ") + table), n) << table;
    EXPECT_EQ(Value("select projectname from projects where project_nr = :nr", pl::kEmpty75), "");

    // the old values under their new names (servers) or still under the old ones (SQLite)
    struct TValue {
        const char* Table;
        const char* Key;
        const char* Nr;
        const char* OldColumn;
        const char* NewColumn;
        const char* Expected;
    };
    const TValue values[] = {
        {"clients", "client_nr", pl::k74Client, "ersteller_nr", "creator_nr", pl::k74User},
        {"users", "user_nr", pl::k74User, "kostenstelle", "costcenter", "KST-7"},
        {"users", "user_nr", pl::k74User, "passwort", "{id password}", "alt-geheim"},
        {"users", "user_nr", pl::k74User, "einstellungen", "settings", "[User]"},
        {"projects", "project_nr", pl::k74Project, "Auftragnummer", "projectnumber", "A-100"},
        {"projects", "project_nr", pl::k74Project, "abrechnungseinheit", "billingunit", "15"},
        {"projects", "project_nr", pl::k74Project, "zeitkonto", "timeaccount", "1"},
        {"todo", "todo_nr", pl::k74TaskOpen, "ersteller_nr", "creator_nr", pl::k74User},
        {"times", "times_nr", pl::k74Time, "nachtrag", "manualentry", "1"},
        {"notes", "note_nr", pl::k74Note, "betreff", "subject", "Rückruf"},
        {"documents", "document_nr", pl::k74Document, "description", "comment", "Vertrag"},
        {"documents", "document_nr", pl::k74Document, "passwort", "{id password}", "dok"},
        {"documents", "document_nr", pl::k74Document, "CheckedOutVon_Nr", "CheckedOutBy_Nr", pl::k74User},
        {"system", "system_nr", pl::k74System, "einstellungen", "settings", "[Config]"},
    };
    for (const TValue& v : values) {
        const std::string column = SQLite() ? v.OldColumn : v.NewColumn;
        EXPECT_EQ(Value("select " + column + " from {id " + v.Table + "} where " + v.Key + " = :nr", v.Nr), v.Expected)
            << v.Table << "." << column;
    }
    if (!SQLite()) {
        EXPECT_EQ(Value("select count(*) from history where creator_nr = user_nr and date_created = itemdate and "
                        "history_nr = :nr",
                        pl::k74History),
                  "1");
        // accounting mode from the old "not accountable" flag; sub-project order of a sub-project
        EXPECT_EQ(Value("select accountmode from projects where project_nr = :nr", pl::k74Project), "2");
        EXPECT_EQ(Value("select accountmode from projects where project_nr = :nr", pl::k74SubProject), "0");
        EXPECT_EQ(Value("select subprojectorder from projects where project_nr = :nr", pl::k74SubProject), "1");
        EXPECT_EQ(Value("select subprojectorder from projects where project_nr = :nr", pl::k74Project), "0");
        // the retyped columns take their new lengths, their values kept
        EXPECT_EQ(Value("select shortcut from users where user_nr = :nr", pl::k74User), "MM");
        EXPECT_EQ(Value("select vatid from clients where client_nr = :nr", pl::k74Client), "DE123");
        const std::string shortcut(50, 'S'), mail(200, 'm'), vat(18, 'V');
        THLDBParams p;
        p.Add("short", Variant(shortcut));
        p.Add("mail", Variant(mail));
        p.Add("nr", Variant(std::string(pl::k74User)));
        Exec("update users set shortcut = :short, SendEmailReportsTo = :mail where user_nr = :nr", p);
        THLDBParams v;
        v.Add("vat", Variant(vat));
        v.Add("nr", Variant(std::string(pl::k74Client)));
        Exec("update clients set vatid = :vat where client_nr = :nr", v);
        EXPECT_EQ(Value("select shortcut from users where user_nr = :nr", pl::k74User), shortcut);
        EXPECT_EQ(Value("select SendEmailReportsTo from users where user_nr = :nr", pl::k74User), mail);
        EXPECT_EQ(Value("select vatid from clients where client_nr = :nr", pl::k74Client), vat);
    }

    // numbers: the open task and the document not deleted; task states
    EXPECT_EQ(Value("select todonumber from todo where todo_nr = :nr", pl::k74TaskOpen), "1");
    EXPECT_EQ(Value("select todonumber from todo where todo_nr = :nr", pl::k74TaskDone), "<null>");
    EXPECT_EQ(Value("select todonumber from todo where todo_nr = :nr", pl::k74TaskDeleted), "<null>");
    EXPECT_EQ(Value("select taskstate from todo where todo_nr = :nr", pl::k74TaskDone), "6");
    EXPECT_EQ(Value("select progress from todo where todo_nr = :nr", pl::k74TaskDone), "100");
    EXPECT_EQ(Value("select taskstate from todo where todo_nr = :nr", pl::k74TaskOpen), "0");
    EXPECT_EQ(Value("select todocategory_nr from todo where todo_nr = :nr", pl::k74TaskOpen), pl::kEmpty75);
    EXPECT_EQ(Value("select documentnumber from documents where document_nr = :nr", pl::k74Document), "1");
    EXPECT_EQ(Value("select documentnumber from documents where document_nr = :nr", pl::k74DocumentDeleted), "<null>");

    // defaults of the added columns in the old rows
    struct TDefault {
        const char* Sql;
        const char* Nr;
        const char* Expected;
    };
    const TDefault defaults[] = {
        {"select billingunit from clients where client_nr = :nr", pl::k74Client, "60"},
        {"select hasvat from clients where client_nr = :nr", pl::k74Client, "1"},
        {"select documentfolder_nr from documents where document_nr = :nr", pl::k74Document, pl::kEmpty75},
        {"select active from users where user_nr = :nr", pl::k74User, "1"},
        {"select state from times where times_nr = :nr", pl::k74Time, "0"},
        {"select fulltimestampmode from times where times_nr = :nr", pl::k74Time, "0"},
        {"select todotype from todo where todo_nr = :nr", pl::k74TaskOpen, "0"},
        {"select roundmode from projects where project_nr = :nr", pl::k74Project, "0"},
        {"select DBLanguageID from {id system} where system_nr = :nr", pl::k74System, "7"},
        {"select invoice_next_number from {id system} where system_nr = :nr", pl::k74System, "1"},
        {"select logbookmode from {id system} where system_nr = :nr", pl::k74System, "1"},
        {"select messagingactive from {id system} where system_nr = :nr", pl::k74System, "0"},
        {"select messaginginterval from {id system} where system_nr = :nr", pl::k74System, "5"},
    };
    for (const TDefault& d : defaults) EXPECT_EQ(Value(d.Sql, d.Nr), d.Expected) << d.Sql;
    EXPECT_TRUE(Exists("clients", "userdefined10"));

    // every table and column of a new database at 82 is there (SQLite: but the new names of the renames)
    for (const THLDBTableDef& table : HLDBBaseSchemaTables()) {
        ASSERT_TRUE(Exists(table.Name)) << table.Name;
        for (const THLDBColumnDef& column : table.Columns) {
            bool renamed = false;
            for (const pl::T74Rename& r : pl::k74Renames)
                if (pl::fixture74::SameName(r.Table, table.Name) && pl::fixture74::SameName(r.NewName, column.Name))
                    renamed = true;
            if (AddedAfter82(table.Name, column.Name)) continue;
            EXPECT_EQ(Exists(table.Name, column.Name), !(SQLite() && renamed)) << table.Name << "." << column.Name;
        }
    }
    for (const std::string_view column : pl::k74AddedSystem) EXPECT_TRUE(Exists("system", column)) << column;
    // the old names and the dropped columns are gone, but on SQLite
    for (const pl::T74Rename& r : pl::k74Renames)
        EXPECT_EQ(Exists(r.Table, r.OldName), SQLite()) << r.Table << "." << r.OldName;
    for (const pl::T74Column& c : pl::k74Dropped)
        EXPECT_EQ(Exists(c.Table, c.Column), SQLite()) << c.Table << "." << c.Column;
    for (const char* column : {"MostCurrentVersion", "datainfo", "Datenbankname"})
        EXPECT_EQ(Exists("system", column), SQLite()) << column;
    EXPECT_FALSE(Exists("projects", "notaccountable")); // dropped again at 77

    // the tables of 76, 79 and 82 with the columns the levels give them; their default rows and the rights
    for (const auto tables : {HLDBPatchLevel76Tables(), HLDBPatchLevel79Tables(), HLDBPatchLevel82Tables()})
        for (const THLDBTableDef& table : tables)
            for (const THLDBColumnDef& column : table.Columns)
                EXPECT_TRUE(Exists(table.Name, column.Name)) << table.Name << "." << column.Name;
    EXPECT_EQ(Count("select count(*) from todocategory"), 10);
    EXPECT_GT(Count("select count(*) from itemunits"), 0);
    EXPECT_GT(Count("select count(*) from catalogitems"), 0);
    EXPECT_GT(Count("select count(*) from documentfolders"), 0);
    EXPECT_EQ(Count("select count(*) from rights"), pl::kUnconditionalRights);
}

TEST_P(PatchlevelLevel75, SecondRunChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(RaiseTo82()) << FailedLevels();
    const auto before = RowCounts();
    const int patchlog = Count("select count(*) from patchlog");
    EXPECT_TRUE(RaiseTo82());
    EXPECT_EQ(RowCounts(), before);
    EXPECT_EQ(Count("select count(*) from patchlog"), patchlog);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 82);
}

// A new database (level 0) runs none of these levels: it gets 82 from the base schema.
TEST_P(PatchlevelLevel75, DatabaseAtLevelZeroRunsNone) {
    Exec(HLDBCreateTableSystemBuildSQL(fKind, ""));
    HLDBSetColumnTypes(fKind);
    Exec(HLDBCreateTablePatchlogSQL(fKind));
    Exec("insert into {id system} (system_nr, patchlevel) values (:nr, 0)",
         THLDBPatchLevelOps::P({{"nr", Variant(std::string(pl::k74System))}}));
    Commit();
    for (THLDBPatchLevelFunc step : {&HLDBPatchLevel75, &HLDBPatchLevel77, &HLDBPatchLevel82}) EXPECT_TRUE(Step(step));
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 0);
    EXPECT_EQ(Count("select count(*) from patchlog"), 0);
    EXPECT_FALSE(Exists("itemunits"));
    EXPECT_FALSE(Exists("todocategory"));
}

// A failing counted statement leaves the level unrecorded and the level's later statements still run; a step called
// again records its levels above it. As the last level of its step 76 ends the step either way.
TEST_P(PatchlevelLevel75, FailingLevel76KeepsLevel75) {
    Check76Failure(false);
}

TEST_P(PatchlevelLevel75, IgnoreErrorsChangesNothingInTheseLevels) {
    Check76Failure(true);
}

// On the servers a failing rename fails level 75, which ends its step before level 76; SQLite only notes renames, so
// level 75 cannot fail there.
TEST_P(PatchlevelLevel75, FailingRenameKeepsLevel74) {
    if (SQLite()) GTEST_SKIP() << "SQLite only notes renames";
    ASSERT_NO_FATAL_FAILURE(Create74());
    Exec("drop table templategroups");
    Commit();
    EXPECT_FALSE(Step(HLDBPatchLevel75));
    EXPECT_EQ(PatchlogRows(75, 0), 1);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 76"), 0);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 74);
    // the operations after the failed rename ran all the same
    EXPECT_TRUE(Exists("users", "costcenter"));
    EXPECT_FALSE(Exists("users", "Hauptprojekt_Nr"));
}

// A failed level 77 ends its step: no later level is recorded above it, the database stays at 76, and the next start
// repeats 77 once its cause is gone. With errors ignored the step goes on and records its later levels.
TEST_P(PatchlevelLevel75, FailedLevel77StopsItsStepAndIsRepeatedByTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(Step(HLDBPatchLevel75)) << FailedLevels();
    Exec("CREATE INDEX timestodoIndex ON times (todo_nr)");
    Commit();
    EXPECT_FALSE(Step(HLDBPatchLevel77));
    EXPECT_EQ(PatchlogRows(77, 0), 1);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel > 77"), 0);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 76);
    EXPECT_FALSE(Exists("textphrases"));
    // level 77's later operations ran
    EXPECT_TRUE(Exists("users", "lastactivetodo_nr"));
    EXPECT_TRUE(Exists("documents", "documentfolder_nr"));

    Exec("DROP INDEX timestodoIndex" + std::string(fKind == hldbMySQL ? " ON times" : ""));
    Commit();
    EXPECT_TRUE(Step(HLDBPatchLevel77)) << FailedLevels();
    for (int level = 77; level <= 81; ++level) EXPECT_EQ(PatchlogRows(level, 1), 1) << level;
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 81);
    EXPECT_TRUE(Exists("textphrases"));
}

TEST_P(PatchlevelLevel75, WithErrorsIgnoredTheLevelsAfterAFailedLevel77RecordThemselves) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(Step(HLDBPatchLevel75)) << FailedLevels();
    Exec("CREATE INDEX timestodoIndex ON times (todo_nr)");
    Commit();
    EXPECT_FALSE(Step(HLDBPatchLevel77, true));
    EXPECT_EQ(PatchlogRows(77, 0), 1);
    for (int level = 78; level <= 81; ++level) EXPECT_EQ(PatchlogRows(level, 1), 1) << level;
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 81);
}

TEST_P(PatchlevelLevel75, DatabaseAt77RunsOnlyTheLevelsAboveIt) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(Step(HLDBPatchLevel75)) << FailedLevels();
    ASSERT_TRUE(Step(HLDBPatchLevel77)) << FailedLevels();
    // as a database at 77 is: without the table of 79
    Exec("delete from patchlog");
    Exec("drop table textphrases");
    SetLevel(77);
    EXPECT_TRUE(Step(HLDBPatchLevel77)) << FailedLevels();
    EXPECT_EQ(PatchlogRows(77, 1), 0);
    for (int level = 78; level <= 81; ++level) EXPECT_EQ(PatchlogRows(level, 1), 1) << level;
    EXPECT_EQ(Count("select count(*) from patchlog"), 4);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 81);
}

// The user-defined client fields come only after the billing unit could be written to every client.
TEST_P(PatchlevelLevel75, UserdefinedClientFieldsNeedTheBillingUnitUpdate) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(Step(HLDBPatchLevel75)) << FailedLevels();
    Exec("alter table clients add BillingUnit integer check (BillingUnit <> 60)");
    Commit();
    EXPECT_TRUE(Step(HLDBPatchLevel77)) << FailedLevels();
    EXPECT_FALSE(Exists("clients", "userdefined1"));
    EXPECT_FALSE(Exists("clients", "userdefined10"));
    EXPECT_TRUE(Exists("clients", "keywords"));
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 81);
}

// Numbering: on from the highest task number, open tasks only; documents from 1 when none has a number.
TEST_P(PatchlevelLevel75, NumberingGoesOnFromTheHighestNumber) {
    ASSERT_NO_FATAL_FAILURE(Create74());
    ASSERT_TRUE(RaiseTo82()) << FailedLevels();
    Exec("update todo set todonumber = 7 where todo_nr = :nr",
         THLDBPatchLevelOps::P({{"nr", Variant(std::string(pl::k74TaskOpen))}}));
    Exec("update documents set documentnumber = null");
    const char* const tasks[] = {"{75000000-0000-0000-0000-000000000001}", "{75000000-0000-0000-0000-000000000002}",
                                 "{75000000-0000-0000-0000-000000000003}"};
    for (const char* nr : tasks)
        Exec("insert into todo (todo_nr, project_nr) values (:nr, :project)",
             THLDBPatchLevelOps::P(
                 {{"nr", Variant(std::string(nr))}, {"project", Variant(std::string(pl::k74Project))}}));
    Commit();
    THLDBLogList errors;
    const THLDBNumbering done = HLDBPatchLevel82Numbering(C(), errors);
    Commit();
    EXPECT_EQ(done.Tasks, 3);
    EXPECT_EQ(done.Documents, 1);
    std::set<std::string> numbers;
    for (const char* nr : tasks) numbers.insert(Value("select todonumber from todo where todo_nr = :nr", nr));
    EXPECT_EQ(numbers, (std::set<std::string>{"8", "9", "10"}));
    EXPECT_EQ(Value("select documentnumber from documents where document_nr = :nr", pl::k74Document), "1");
    EXPECT_EQ(Value("select documentnumber from documents where document_nr = :nr", pl::k74DocumentDeleted), "<null>");
    // a highest number below 0 starts the tasks at 1
    Exec("update todo set todonumber = null");
    Exec("update todo set todonumber = -5 where todo_nr = :nr",
         THLDBPatchLevelOps::P({{"nr", Variant(std::string(pl::k74TaskOpen))}}));
    Commit();
    EXPECT_EQ(HLDBPatchLevel82Numbering(C(), errors).Tasks, 3);
    numbers.clear();
    for (const char* nr : tasks) numbers.insert(Value("select todonumber from todo where todo_nr = :nr", nr));
    EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}
