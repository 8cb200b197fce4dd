/*
 * Runs the patch-level engine against a live database: from empty to the target level, a second
 * time without effect, and from states that it has to refuse or fail on. Apply drives the whole
 * engine and RunLevel a single step; the checks then read level, schema, rows and patchlog back
 * through the connection C(). Dialogs and progress texts are collected by the fixture and compared
 * by their wording. Tests that rerun level 83 raise the database first and then set it back with
 * BackToLevel82. Interactions and recount callbacks are installed globally, so a test that sets
 * one takes it out again before it ends.
 */
#pragma once
// The patch-level engine on a real database (the fixture of HLDBPatchlevelFixture.h).
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>

namespace hl::test::patchlevel {
// Adds nothing to the fixture. The separate class gives these tests a suite name of their own,
// which the source file of each database kind instantiates with its THLDBKind.
class PatchlevelEngine : public PatchlevelDatabase {};
} // namespace hl::test::patchlevel

using hl::test::patchlevel::PatchlevelEngine;

// Compares the finished database with the schema and row definitions in the code, so a new default
// row moves the expected count with it. Fixed numbers such as the 599 columns have to be changed
// by hand when the base schema grows.
TEST_P(PatchlevelEngine, EmptyDatabaseGetsTheBaseSchemaInOneLevel) {
    ASSERT_TRUE(Apply()) << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), HLDBTargetPatchlevel());
    EXPECT_EQ(C()->Patchlevel(), HLDBTargetPatchlevel());
    // every table and column of the base schema, and of system and patchlog
    int columns = 0;
    for (const THLDBTableDef& table : HLDBBaseSchemaTables())
        for (const THLDBColumnDef& column : table.Columns) {
            // a reserved word of the kind is probed through the identifier escape, as the schema wrote it
            const std::string name(column.Name), tableName(table.Name);
            // Counted before the skip below, so the total of 599 includes the columns of the
            // tables that level 83 makes anew.
            ++columns;
            // the tables that level 83 makes anew have their new form (tested with that level)
            bool remade = false;
            // Matched by table name; one hit is enough to leave out the whole table, because its
            // columns may differ from the base definition.
            for (const THLDBTableDef& t : HLDBPatchLevel83LinkTables()) remade = remade || t.Name == table.Name;
            if (remade) continue;
            // the users' settings move to their own table at level 89 and history.system goes at 91; SQLite drops
            // no column
            const bool dropped =
                tableName + "." + name == "users.settings" || tableName + "." + name == "history.system";
            // The condition 1 = 0 returns no row, so the probe tests just whether the names
            // resolve. For users.settings dropped is true: SQLite still expects the column to
            // exist, the other kinds expect it to be gone. For a column that was not dropped the
            // expectation is true on any kind.
            EXPECT_EQ(column.IsEscapedOn(fKind)
                          ? C()->Probe("select {id " + name + "} from {id " + tableName + "} where 1 = 0")
                          : C()->FieldExists(tableName, name),
                      !dropped || fKind == hldbSQLite)
                << table.Name << "." << column.Name;
        }
    EXPECT_EQ(columns, 599);
    for (const char* column : {"system_nr", "database_nr", "patchlevel", "usepassword", "isdemodb", "settings",
                               "serverip", "lastchange", "lastbackup", "datainfoext", "invoice_next_number",
                               "DBLanguageID", "logbookmode", "messagingactive", "messaginginterval"})
        EXPECT_TRUE(C()->FieldExists("system", column)) << column;
    // the user-field definitions move to their own table at level 88
    EXPECT_EQ(C()->FieldExists("system", "userfields"), fKind == hldbSQLite);
    for (const char* column : {"patchlog_nr", "date_created", "username", "oldpatchlevel", "newpatchlevel", "appname",
                               "appversion", "successfull", "errors"})
        EXPECT_TRUE(C()->FieldExists("patchlog", column)) << column;
    // one system row and one patchlog row per level from 82 on
    EXPECT_EQ(Count("select count(*) from {id system}"), 1);
    EXPECT_EQ(Count("select DBLanguageID from {id system}"), 7);
    EXPECT_EQ(Count("select invoice_next_number from {id system}"), 1);
    // With target 93 and base level 82 this is 93 - 82 + 1 = 12 rows: one for the base schema and
    // eleven for the levels 83 to 93.
    EXPECT_EQ(Count("select count(*) from patchlog"), HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1);
    // The base schema is a single jump from 0 to 82, so its row does not fit the pattern of the
    // loop below, where old is new minus one.
    EXPECT_EQ(Count("select count(*) from patchlog where oldpatchlevel = 0 and newpatchlevel = 82 and "
                    "successfull = 1"),
              1);
    // Asks for each pair by itself. The total alone would not notice a level logged twice while
    // another one is absent.
    for (int level = HLDBBaseSchemaPatchlevel + 1; level <= HLDBTargetPatchlevel(); ++level) {
        THLDBParams p;
        p.Add("old", Variant(level - 1));
        p.Add("new", Variant(level));
        EXPECT_EQ(Count("select count(*) from patchlog where oldpatchlevel = :old and newpatchlevel = :new and "
                        "successfull = 1",
                        p),
                  1)
            << level;
    }
    // the rights catalogue and the default rows
    EXPECT_EQ(Count("select count(*) from rights"), hl::test::patchlevel::kUnconditionalRights);
    // The expected numbers come from the default row lists where such a list exists. The
    // placeholder project points to its own identifier as parent, client and project type, so one
    // comparison chain covers the three references.
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from usergroups", static_cast<int>(HLDBDefaultUsergroupRows().size())},
        {"select count(*) from projecttypes", static_cast<int>(HLDBDefaultProjecttypeRows().size())},
        {"select count(*) from itemunits", static_cast<int>(HLDBDefaultItemunitRows().size())},
        {"select count(*) from itemcategory", static_cast<int>(HLDBDefaultItemcategoryRows().size())},
        {"select count(*) from todocategory", static_cast<int>(HLDBDefaultTodocategoryRows().size())},
        {"select count(*) from catalogitems", static_cast<int>(HLDBDefaultCatalogitemRows().size()) + 1},
        {"select count(*) from documentfolders", static_cast<int>(HLDBDefaultDocumentfolderRows().size())},
        {"select count(*) from reportgroups", static_cast<int>(HLDBDefaultReportgroupRows().size())},
        // the placeholders of the empty identifier and the built-in administrator
        {"select count(*) from users where user_nr = '{11111111-1111-1111-1111-111111111111}' and active = 0 and "
         "storniert is not null",
         1},
        {"select count(*) from clients where client_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from projects where project_nr = '{11111111-1111-1111-1111-111111111111}' and "
         "parent_project_nr = project_nr and client_nr = project_nr and projecttype_nr = project_nr",
         1},
        {"select count(*) from todo where todo_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
    EXPECT_GT(Count("select count(*) from usergrouprights"), 0);
    // no question on a new database; the window reported the level and the result
    EXPECT_TRUE(fDialogs->Shown.empty()) << fDialogs->Shown.front().Text;
    // Looks for the whole text at any position, since the number of progress messages between the
    // two expected ones is not fixed here.
    const auto shown = [&](const std::string& text) {
        return std::find(fWindowTexts.begin(), fWindowTexts.end(), text) != fWindowTexts.end();
    };
    EXPECT_TRUE(shown("Patchlevel 82 abgeschlossen"));
    EXPECT_TRUE(shown("Die Datenbank (PL " + std::to_string(HLDBTargetPatchlevel()) + ") wurde erfolgreich erstellt."));
    // The run has to close its progress window itself; one left open would be found by the next
    // caller.
    EXPECT_EQ(PatchlevelProgressWindow(), nullptr);
}

// The administrator has a fixed identifier and is active, unlike the placeholder user with the
// empty identifier, which the new database holds with active = 0.
TEST_P(PatchlevelEngine, NewDatabaseGetsTheBuiltInAdministrator) {
    ASSERT_TRUE(Apply());
    EXPECT_EQ(Count("select count(*) from users where user_nr = '{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}' and "
                    "shortcut = 'HLADMIN' and active = 1"),
              1);
}

// Row counts alone would miss an update in place, so the lastchange stamp of the system row is
// compared too.
TEST_P(PatchlevelEngine, SecondRunChangesNothing) {
    ASSERT_TRUE(Apply());
    const auto before = RowCounts();
    const std::string lastchange = Text("select lastchange from {id system}");
    // Drops what the first run showed, so that the final check judges the second run alone.
    fDialogs->Shown.clear();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(RowCounts(), before);
    EXPECT_EQ(Text("select lastchange from {id system}"), lastchange);
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), HLDBTargetPatchlevel());
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// Tries both ends of the refused range and a value between them: 73 is the last refused level,
// since 74 is the lowest that can be upgraded.
TEST_P(PatchlevelEngine, LevelsOneToSeventyThreeAreRefused) {
    // Creates just the system table. The check for users.user_nr at the end of the loop then
    // proves that no base schema was laid over the old database.
    Exec(HLDBCreateTableSystemBuildSQL(fKind, ""));
    Exec("insert into {id system} (system_nr, patchlevel) values ('{00000000-0000-0000-0000-000000000001}', 1)");
    if (C()->InTransaction()) C()->Commit();
    for (const int level : {1, 50, 73}) {
        THLDBParams p;
        p.Add("level", Variant(level));
        Exec("update {id system} set patchlevel = :level", p);
        // The dialog list is shared by the three rounds; without this a message of an earlier
        // round would still be in it.
        fDialogs->Shown.clear();
        EXPECT_FALSE(Apply()) << level;
        EXPECT_TRUE(DialogShown("Kein Datenbankupdate möglich",
                                "Diese Datenbank ist auf Patchlevel " + std::to_string(level) +
                                    ". Das Update auf Patchlevel 93 (V5.x) ist jedoch erst ab Patchlevel 74 (V2.x) "
                                    "möglich."))
            << level;
        // A refusal must leave the stored level as it was and must not write a patchlog row.
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), level);
        EXPECT_EQ(Count("select count(*) from patchlog"), 0);
        EXPECT_FALSE(C()->FieldExists("users", "user_nr"));
    }
}

TEST_P(PatchlevelEngine, FailedBaseSchemaLeavesTheDatabaseAndSaysSo) {
    // a table of the base schema that exists already with other columns makes its create statement fail
    const THLDBTableDef& last = HLDBBaseSchemaTables().back();
    Exec("create table " + std::string(last.Name) + " (other integer)");
    // Ends the setup's own transaction. Otherwise a rollback of the failed level could take the
    // prepared table with it, and the last check expects that table to stay.
    if (C()->InTransaction()) C()->Commit();
    EXPECT_FALSE(Apply());
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 0);
    // The row about the failure has to outlive the rollback of the level, or the reason would be
    // lost together with the tables.
    EXPECT_EQ(Count("select count(*) from patchlog"), 1);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 82 and successfull = 0"), 1);
    EXPECT_NE(Text("select errors from patchlog").find("FEHLER: "), std::string::npos);
    // where the level ran in a transaction (SQLite, PostgreSQL), the tables made before the failure are gone again
    const bool rolledBack = fKind == hldbSQLite || fKind == hldbPostgreSQL;
    // On SQLite and PostgreSQL the expectation is false, as the rollback removes users; on MariaDB
    // and Firebird it is true, as the tables made before the failure remain.
    EXPECT_EQ(C()->FieldExists("users", "user_nr"), !rolledBack);
    EXPECT_EQ(C()->FieldExists("rights", "right_nr"), !rolledBack);
    EXPECT_TRUE(C()->FieldExists(std::string(last.Name), "other"));
}

// A missing system table alone could mean a new database. The users table with a row in it shows
// that it is not, so the engine must refuse instead of building a schema over existing data.
TEST_P(PatchlevelEngine, SystemTableMissingInADatabaseWithUsersIsRefused) {
    Exec("create table users (user_nr varchar(38), shortcut varchar(50))");
    Exec("insert into users (user_nr, shortcut) values ('{00000000-0000-0000-0000-000000000001}', 'MM')");
    if (C()->InTransaction()) C()->Commit();
    EXPECT_FALSE(Apply());
    EXPECT_TRUE(DialogShown("Systemmeldung",
                            "Datenbank: Systemtabelle (SYSTEM) kann nicht geöffnet werden.\r\n\r\nDas Programm wird "
                            "beendet."));
    EXPECT_FALSE(C()->FieldExists("system", "system_nr"));
}

// Calls the public creation routines rather than Apply. The SQLite branch goes on to the shared
// checks at the end, the Firebird branch makes its own checks and returns, and other kinds skip
// the test.
TEST_P(PatchlevelEngine, CreationRoutineMakesANewDatabaseAtTheEnginesLevel) {
    std::string params;
    if (fKind == hldbSQLite) {
        // a folder that does not exist yet is created first
        std::string file = (std::filesystem::path(fDir->Path()) / "new" / "folder" / "horasync.sqlite").string();
        ASSERT_TRUE(CreateSQLiteDatabase(nullptr, file, "", ""));
        params = HLDBParamsSQLite(file, "", "", "", false);
    } else if (fKind == hldbFirebird) {
        // Placed beside the fixture's database file, with the fixture's own name in front, so the
        // new file does not take the place of the one in use.
        const std::string file =
            (std::filesystem::path(fFirebirdFile).parent_path() / (fOwnName + "_new.fdb")).string();
        const int port = std::atoi(fServer.Port.c_str());
        const bool created =
            CreateFirebirdDatabase(nullptr, fServer.Host, file, fServer.User, fServer.Password, true, port);
        params = HLDBParamsFirebird(fServer.Host, file, fServer.User, fServer.Password, true, port, "", false, false);
        // The result is checked only after the file has been removed, so a creation that fails
        // halfway also gets its file cleaned up.
        if (created) {
            auto c = Open(params);
            EXPECT_EQ(HLDBGetPatchlevel(c.get(), -1), HLDBTargetPatchlevel());
            EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "select count(*) from patchlog", 0),
                      HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1);
            // The connection is closed before the file is deleted below, because an open database
            // can keep its file locked.
            c->Close();
        }
        // With an error code remove does not throw, so a file that was never made does not end the
        // test before the check of created.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        EXPECT_TRUE(created);
        return;
    } else {
        GTEST_SKIP() << "the creation routines make file and Firebird databases";
    }
    auto c = Open(params);
    EXPECT_EQ(HLDBGetPatchlevel(c.get(), -1), HLDBTargetPatchlevel());
    EXPECT_EQ(HLDBOpenSQLFieldValueNE(c.get(), "select count(*) from patchlog", 0),
              HLDBTargetPatchlevel() - HLDBBaseSchemaPatchlevel + 1);
    EXPECT_TRUE(c->FieldExists("users", "user_nr"));
}

namespace hl::test::patchlevel {
// The wait cursor and the dialogs in the order the user sees them.
struct TCursorAndDialogs : THLDBInteraction, THLHeadlessDialogInteraction {
    // Both interfaces write to the same list, which makes the order of cursor changes and dialogs
    // comparable.
    void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
    // Asked as a connection is opened.
    bool IsShiftDown() const override {
        // The query for the shift key serves as the marker of a connection being opened; the
        // answer false means that the key is not held.
        Events.push_back("connect");
        return false;
    }
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        // Recorded before the call is passed on, so the entry stands ahead of whatever answering
        // the dialog may trigger.
        Events.push_back("dialog " + dialog.Content);
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
    // Mutable because IsShiftDown is const and still has to add its event.
    mutable std::vector<std::string> Events;
};
} // namespace hl::test::patchlevel

// The wait cursor shows from the start of a creation to its end, and is back before a failure is shown.
TEST_P(PatchlevelEngine, CreatingADatabaseShowsTheWaitCursorUntilItEnds) {
    if (fKind != hldbSQLite) GTEST_SKIP() << "one file kind shows the rule";
    auto seen = std::make_shared<hl::test::patchlevel::TCursorAndDialogs>();
    // Each pointer shares ownership of the one recorder but points to a different base of it, so
    // the object lives as long as either interface is installed.
    HLSetDBInteraction(std::shared_ptr<THLDBInteraction>(seen, seen.get()));
    HLSetDialogInteraction(std::shared_ptr<THLDialogInteraction>(seen, seen.get()));
    const std::string file = (std::filesystem::path(fDir->Path()) / "made" / "horasync.sqlite").string();
    const bool made = CreateSQLiteDatabase(nullptr, file, "", "");
    // Copied, since the list is emptied and filled again by the second creation.
    const std::vector<std::string> run = seen->Events;
    seen->Events.clear();
    // Below a directory no file can be made: the routine fails with a message.
    const bool refused = !CreateSQLiteDatabase(nullptr, fDir->Path(), "", "");
    // Put back before the first check, because an ASSERT leaves the test at once and the recorder
    // would stay installed for the tests that follow.
    HLSetDialogInteraction(fDialogs);
    HLSetDBInteraction(nullptr);

    EXPECT_TRUE(made);
    // The calls of front and back below need a list that is not empty.
    ASSERT_GE(run.size(), 2u);
    EXPECT_EQ(run.front(), "wait") << "before the new database is connected";
    EXPECT_NE(std::find(run.begin(), run.end(), "connect"), run.end());
    EXPECT_EQ(run.back(), "end");
    // Counts nested cursor requests. The run wait, wait, connect, end, end gives 1, 2, 2, 1, 0 and
    // passes; wait, end, wait, end falls to 0 at step 1 and fails, because the cursor would
    // flicker back in the middle.
    int open = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        open += run[i] == "wait" ? 1 : run[i] == "end" ? -1 : 0;
        // The last step is left out, as it is the one that must bring the count to 0.
        if (i + 1 < run.size()) {
            EXPECT_GT(open, 0) << "the cursor ended at step " << i << " of the run";
        }
    }
    EXPECT_EQ(open, 0);

    EXPECT_TRUE(refused);
    ASSERT_FALSE(seen->Events.empty());
    EXPECT_EQ(seen->Events.front(), "wait");
    // Searching backwards from position 0 can match only at the start, so this finds the first
    // event that begins with "dialog ".
    const auto shown = std::find_if(seen->Events.begin(), seen->Events.end(),
                                    [](const std::string& e) { return e.rfind("dialog ", 0) == 0; });
    ASSERT_NE(shown, seen->Events.end()) << "the failure is shown";
    // Equal numbers of wait and end before the dialog mean that no cursor request is open when it
    // appears, as in wait, end, dialog.
    const auto waits = std::count(seen->Events.begin(), shown, "wait");
    EXPECT_EQ(waits, std::count(seen->Events.begin(), shown, "end")) << "the failure is shown with the normal cursor";
    EXPECT_EQ(std::next(shown), seen->Events.end()) << "the message ends the run";
    EXPECT_EQ(std::count(seen->Events.begin(), seen->Events.end(), "wait"),
              std::count(seen->Events.begin(), seen->Events.end(), "end"))
        << "the cursor is back after a failure";
}

// --- level 83 -------------------------------------------------------------------------------------------------------
namespace hl::test::patchlevel {
// Puts a database that the engine raised back to level 82 (the level's changes stay; level 83 runs again).
inline void BackToLevel82(PatchlevelEngine&, THLADConnection* c) {
    std::int64_t rows = 0;
    ASSERT_TRUE(HLDBExecuteParams("update {id system} set patchlevel = 82", rows, c, THLDBParams()));
    // Empties the log so that later counts concern the repeated run of level 83 alone.
    ASSERT_TRUE(HLDBExecuteParams("delete from patchlog", rows, c, THLDBParams()));
    if (c->InTransaction()) c->Commit();
    // The level was changed by plain SQL, so the connection has to read it again before a step
    // compares against it.
    c->RereadPatchlevel();
}
} // namespace hl::test::patchlevel

// Checks the level's outcome after a full run, so higher levels have been applied too. That is why
// the level is tested as at least 83 and not as equal to it.
TEST_P(PatchlevelEngine, Level83AddsItsColumnsRowsAndLinkTables) {
    ASSERT_TRUE(Apply());
    ASSERT_GE(HLDBGetPatchlevel(C(), -1), 83);
    // One column stands for each table that is made or extended; the new tables are shown to exist
    // by the same check.
    const std::pair<const char*, const char*> columns[] = {
        {"contacts", "send_card_christmas"},
        {"times", "GPS_latitude_stop"},
        {"invoiceitems", "itemcategory_nr"},
        {"syncruns", "recordsreceivedfromserver"},
        {"todo", "todogroup_nr"},
        {"reminders", "repeatparams"},
        {"documentlinks", "documentlink_nr"},
        {"workgroupprojects", "workgroupproject_nr"},
        {"projectcatalogitems", "projectcatalogitems_nr"},
        {"system", "databasename"},
        {"rights", "description"},
    };
    for (const auto& [table, column] : columns) EXPECT_TRUE(C()->FieldExists(table, column)) << table << "." << column;
    // Action needs the identifier escape, so it is probed with a statement and not through
    // FieldExists.
    EXPECT_TRUE(C()->Probe("select {id Action} from reminders where 1 = 0"));
    const struct {
        const char* Sql;
        int Expected;
    } rows[] = {
        {"select count(*) from projecttypes where projecttype_nr = '{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}' and "
         "typename = 'Schnellstart' and icon = 177",
         1},
        {"select count(*) from projecttypes where projecttype_nr = '{F46F21D5-C658-4469-91C9-0112ECCE9E7C}' and "
         "typename = 'Leerlaufzeiten' and icon = 234",
         1},
        {"select count(*) from projects where project_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from todogroups where todogroup_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        {"select count(*) from itemcategory where itemcategory_nr = '{11111111-1111-1111-1111-111111111111}'", 1},
        // the base schema's task categories stay: only an empty table receives the ten of the level
        {"select count(*) from todocategory", static_cast<int>(HLDBDefaultTodocategoryRows().size())},
        {"select count(*) from usergrouprights where lastchange is null", 0},
    };
    for (const auto& row : rows) EXPECT_EQ(Count(row.Sql), row.Expected) << row.Sql;
}

TEST_P(PatchlevelEngine, Level83KeepsRemindersAndDerivesRights) {
    ASSERT_TRUE(Apply());
    hl::test::patchlevel::BackToLevel82(*this, C());
    // Level 83 makes the reminders table anew, so this row shows that existing reminders are
    // carried over with their values.
    Exec("insert into reminders (reminder_nr, tablename, object_nr, user_nr, state) values "
         "('{00000000-0000-0000-0000-0000000000A1}', 'todo', '{00000000-0000-0000-0000-0000000000B1}', "
         "'{00000000-0000-0000-0000-0000000000C1}', 2)");
    // a group holding both "Kunden anzeigen" and "Kunde anlegen" gets the derived right once per source row
    const char* const group = "{00000000-0000-0000-0000-0000000000D1}";
    const char* const sources[] = {"{8E8B55ED-2E21-4C03-923D-ADF737765737}", "{A894C07D-2741-4709-9FBE-A256DFC8F11E}",
                                   "{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"};
    int n = 0;
    // The digit appended to the identifier makes the keys E1, E2 and E3. This keeps the length
    // right for up to nine rows.
    for (const char* right : sources) {
        THLDBParams p;
        p.Add("nr", Variant(std::string("{00000000-0000-0000-0000-0000000000E") + std::to_string(++n) + "}"));
        p.Add("group", Variant(std::string(group)));
        p.Add("right", Variant(std::string(right)));
        Exec("insert into usergrouprights (UserGroupRight_Nr, UserGroup_nr, Right_Nr) values (:nr, :group, :right)", p);
    }
    if (C()->InTransaction()) C()->Commit();
    C()->RereadPatchlevel();
    // Runs this one step without the rest of the engine, so the state right after level 83 can be
    // seen, including the right that is given twice.
    ASSERT_TRUE(RunLevel(&HLDBPatchLevel83Step)) << FailedLevels();
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 83);
    EXPECT_EQ(Count("select count(*) from reminders where reminder_nr = '{00000000-0000-0000-0000-0000000000A1}' and "
                    "tablename = 'todo' and object_nr = '{00000000-0000-0000-0000-0000000000B1}' and state = 2"),
              1);
    // The row with 0 is the counterpart: it shows that a right this group is not entitled to is
    // not handed out along with the others.
    const std::pair<const char*, int> derived[] = {
        // the level gives it once per source row (the engine's run removes the duplicate afterwards)
        {"{31A98B88-D103-412C-AEFE-CF38DC60BE07}", 2}, {"{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}", 1},
        {"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}", 1}, {"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}", 1},
        {"{503FA8A4-3F72-4405-8B7E-94D843537C08}", 1}, {"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}", 0},
    };
    for (const auto& [right, expected] : derived) {
        THLDBParams p;
        p.Add("group", Variant(std::string(group)));
        p.Add("right", Variant(std::string(right)));
        EXPECT_EQ(Count("select count(*) from usergrouprights where UserGroup_nr = :group and Right_Nr = :right", p),
                  expected)
            << right;
    }
}

TEST_P(PatchlevelEngine, FailedLevel83KeepsLevel82AndSaysSo) {
    ASSERT_TRUE(Apply());
    hl::test::patchlevel::BackToLevel82(*this, C());
    // without the table syncruns the level's adding of its columns fails (rule R): the level fails
    Exec("drop table syncruns");
    if (C()->InTransaction()) C()->Commit();
    C()->RereadPatchlevel();
    int recounts = 0;
    // The callback counts its calls, so any call at all makes the check for 0 fail.
    HLDBSetRecalcAllProjectTotals([&](THLADConnection*, THLDBProgress*) { return ++recounts; });
    EXPECT_FALSE(RunLevel(&HLDBPatchLevel83Step));
    // The callback refers to a local variable and is held globally, so it must be removed before
    // the test returns.
    HLDBSetRecalcAllProjectTotals({});
    EXPECT_EQ(recounts, 0) << "the minute totals are counted anew only after a successful level";
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), 82);
    EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = 83 and successfull = 0"), 1);
    // Zero can be expected because BackToLevel82 deleted the log rows of the first run.
    EXPECT_EQ(Count("select count(*) from patchlog where successfull = 1"), 0);
    EXPECT_NE(Text("select errors from patchlog where newpatchlevel = 83").find("FEHLER"), std::string::npos);
}

// Raises an empty database, then calls the step again on the finished one, to show that the totals
// are counted once and not on each call.
TEST_P(PatchlevelEngine, Level83CountsTheMinuteTotalsAnewAfterItSucceeded) {
    std::vector<THLADConnection*> recounts;
    HLDBSetRecalcAllProjectTotals([&](THLADConnection* c, THLDBProgress*) {
        recounts.push_back(c);
        // the level is recorded before the totals are counted
        EXPECT_GE(HLDBGetPatchlevel(c, -1), 83);
        return 0;
    });
    // The result is kept and checked after the callback is removed; a failing ASSERT before that
    // would leave it pointing to a destroyed vector.
    const bool applied = Apply();
    HLDBSetRecalcAllProjectTotals({});
    ASSERT_TRUE(applied) << FailedLevels();
    // One call for the whole run, although it passes through the levels 83 to 93.
    ASSERT_EQ(recounts.size(), 1u);
    EXPECT_EQ(recounts[0], C());
    // a database already at 83 or above: the level neither runs nor counts
    recounts.clear();
    HLDBSetRecalcAllProjectTotals([&](THLADConnection* c, THLDBProgress*) {
        recounts.push_back(c);
        return 0;
    });
    // A step with nothing to do reports success, which lets the engine go on to the next one.
    EXPECT_TRUE(RunLevel(&HLDBPatchLevel83Step));
    HLDBSetRecalcAllProjectTotals({});
    EXPECT_TRUE(recounts.empty());
}
