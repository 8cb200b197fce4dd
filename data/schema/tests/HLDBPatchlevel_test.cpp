// The patch-level engine's statement texts, its counting rule and the progress unit without a database.
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

// Compares whole statements, so a changed order, type, default or space fails the test. The {id
// ...} escape stays in the text, and the prefix belongs inside it, as in {id dbo.system}.
TEST(HLDBPatchlevel, SystemTableStatementPerKind) {
    const struct {
        THLDBKind Kind;
        const char* Prefix;
        const char* Sql;
    } cases[] = {
        {hldbSQLite, "",
         "create table {id system} ( system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel "
         "INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip "
         "NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields NTEXT, "
         "invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive "
         "INTEGER default 0, messaginginterval INTEGER default 5)"},
        {hldbMySQL, "",
         "create table {id system} ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel INT(10) "
         "default 0, usepassword INT(10) default 0, isdemodb INT(10) default 0, settings LONGTEXT CHARSET utf8, "
         "serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields LONGTEXT "
         "CHARSET utf8, invoice_next_number INT(10) default 1, DBLanguageID INT(10), logbookmode INT(10) default 1, "
         "messagingactive INT(10) default 0, messaginginterval INT(10) default 5)"},
        {hldbMSSQL, "dbo.",
         "create table {id dbo.system} ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, "
         "patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings "
         "NVARCHAR(MAX), serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext VARBINARY(MAX), "
         "userfields NVARCHAR(MAX), invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER "
         "default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5)"},
    };
    for (const auto& c : cases) {
        // Building the statement also switches the shared column-type variables to the given kind.
        // The check of DBTypeGUID below depends on this call coming first.
        EXPECT_EQ(HLDBCreateTableSystemBuildSQL(c.Kind, c.Prefix), c.Sql) << static_cast<int>(c.Kind);
        // the column-type variables now hold the kind's texts
        EXPECT_EQ(DBTypeGUID, HLDBColumnTypesForKind(c.Kind).GUID);
    }
}

TEST(HLDBPatchlevel, PatchlogStatementPerKind) {
    const struct {
        THLDBKind Kind;
        const char* Sql;
    } cases[] = {
        {hldbMySQL,
         "create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) "
         "NULL, oldpatchlevel INT(10), newpatchlevel INT(10), appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, "
         "successfull INT(10), errors LONGTEXT CHARSET utf8 NULL)"},
        {hldbPostgreSQL,
         "create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20) "
         "NULL, oldpatchlevel INT, newpatchlevel INT, appname VARCHAR(80) NULL, appversion VARCHAR(20) NULL, "
         "successfull INT, errors TEXT NULL)"},
        // Firebird knows no NULL constraint
        {hldbFirebird,
         "create table patchlog ( patchlog_nr VARCHAR(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20), "
         "oldpatchlevel INTEGER, newpatchlevel INTEGER, appname VARCHAR(80), appversion VARCHAR(20), successfull "
         "INTEGER, errors BLOB)"},
    };
    for (const auto& c : cases) {
        // Sets the shared type variables to the kind of this row first, so the expected text does
        // not depend on the kind that an earlier case or test left there.
        HLDBSetColumnTypes(c.Kind);
        EXPECT_EQ(HLDBCreateTablePatchlogSQL(c.Kind), c.Sql) << static_cast<int>(c.Kind);
    }
    EXPECT_STREQ(HLDBCreatePatchlogIndexSQL, "CREATE INDEX PatchlogIndex ON patchlog (date_created)");
}

// The same successes true, false, true with errors ignored end differently. At level 82 the
// failure sticks and the result is false; at level 84 the last success counts because errors are
// ignored, and the result is true. With true, true, false level 84 also ends at false, since the
// last step failed. A level without steps keeps its start value true.
TEST(HLDBPatchlevel, CountingRuleOfALevel) {
    // levels up to 82: R and every success; from 83: the success and (R or ignore errors)
    const struct {
        int Level;
        bool Ignore;
        std::vector<bool> Successes;
        bool Expected;
    } cases[] = {
        {82, false, {true, false, true}, false},
        {82, true, {true, false, true}, false},
        {83, false, {true, false, true}, false},
        {84, true, {true, false, true}, true},
        {84, true, {true, true, false}, false},
        {83, false, {true, true, true}, true},
        {82, false, {}, true},
    };
    for (const auto& c : cases) {
        THLDBPatchLevelResult r(c.Level, c.Ignore);
        // Count hands back the success of the single step, not the running result, so a caller can
        // still act on that step alone.
        for (const bool s : c.Successes) EXPECT_EQ(r.Count(s), s);
        EXPECT_EQ(r.Ok(), c.Expected) << c.Level << " " << c.Ignore;
        // Ignoring errors lets the work continue even when the result is already false: level 82
        // with a failure and Ignore true gives Ok false but MayContinue true.
        EXPECT_EQ(r.MayContinue(), c.Expected || c.Ignore);
    }
}

// A step may cover several levels, from FirstLevel to LastLevel. A gap or an overlap between two
// neighbours breaks the chain at the next comparison with next.
TEST(HLDBPatchlevel, StepsRunFromTheLowestUpgradableLevelToTheProgramsLevel) {
    // the steps follow one another without gap, in ascending order, from level 75 to 93
    int next = HLDBLowestUpgradablePatchlevel + 1;
    for (const THLDBPatchLevelStep& step : HLDBPatchLevelSteps()) {
        EXPECT_EQ(step.FirstLevel, next);
        EXPECT_LE(step.FirstLevel, step.LastLevel);
        EXPECT_NE(step.Run, nullptr);
        next = step.LastLevel + 1;
    }
    // After the last step next is one past its LastLevel, so 94 - 1 must equal the program's level
    // 93.
    EXPECT_EQ(next - 1, HLDBProgramPatchlevel);
    EXPECT_EQ(HLDBTargetPatchlevel(), HLDBProgramPatchlevel);
    // The literal numbers are meant to fail when the program's level is raised, so that this test
    // is looked at again.
    EXPECT_EQ(HLDBProgramPatchlevel, 93);
    EXPECT_EQ(HLDBLowestUpgradablePatchlevel, 74);
}

TEST(HLDBPatchlevel, ProgressUnitWithoutWindowOnlyClearsTheErrorList) {
    // The rest holds only without a window, so one left open by another test stops this test here.
    ASSERT_EQ(PatchlevelProgressWindow(), nullptr);
    // Starts with an entry, as clearing an empty list would show nothing.
    THLDBLogList errors{"FEHLER: x"};
    PatchlevelProgressStart(nullptr, 83, 10, &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(PatchlevelProgressCancelled());
    THLDBProgress* progress = nullptr;
    // no progress object and no window: no level runs
    EXPECT_FALSE(HLDBNeedsPatchlevel(nullptr, progress, 83));
}

TEST(HLDBPatchlevel, WindowOpensOnceInItsForm) {
    // Writes what the window is told into a list outside of it, because the window is already
    // destroyed when the texts are compared.
    struct TWindow : THLHeadlessPatchlevelProgressWindow {
        explicit TWindow(std::vector<std::string>* log) : Log(log) {}
        void Open(const std::string& caption, const std::string&) override { Log->push_back("open " + caption); }
        void SetTitle(const std::string& title) override { Log->push_back(title); }
        void SetText(const std::string& text, int) override { Log->push_back(text); }
        std::vector<std::string>* Log;
    };
    std::vector<std::string> log;
    HLSetPatchlevelProgressWindowFactory([&](THLDialogOwner) { return std::make_unique<TWindow>(&log); });
    // Removes the factory on any way out. It refers to log, which was declared earlier and
    // therefore still exists when this guard runs.
    const test::ScopeExit uninstall([] { HLSetPatchlevelProgressWindowFactory({}); });
    THLPatchlevelProgressWindow* w = ShowPatchlevelProgress(nullptr, true);
    // The second call returns the window that is already open and ignores the other form asked
    // for; the expected list accordingly holds a single "open" entry.
    EXPECT_EQ(ShowPatchlevelProgress(nullptr, false), w);
    // The old level 0 stands for a new database, so the title speaks of creating it and names the
    // target level.
    PatchlevelProgressSetTitle(0);
    const std::string target = std::to_string(HLDBTargetPatchlevel());
    PatchlevelProgressShowResult(0, HLDBTargetPatchlevel());
    // Level 81 is below the target, so this is reported as a failed update with 81 as the current
    // level, while the call before it reached the target from 0 and is reported as a creation.
    PatchlevelProgressShowResult(80, 81);
    ClosePatchlevelProgress(false);
    EXPECT_EQ(PatchlevelProgressWindow(), nullptr);
    HLSetPatchlevelProgressWindowFactory({});
    const std::vector<std::string> expected = {
        "open Datenbank erstellen",
        "Initialisiere",
        "Erstellung Datenbank (Patchlevel " + target + ")",
        "Die Datenbank (PL " + target + ") wurde erfolgreich erstellt.",
        "Das Datenbank-Update konnte nicht erfolgreich eingespielt werden.\r\nAktueller Patchlevel = 81.",
    };
    EXPECT_EQ(log, expected);
}
