#pragma once
// The whole upgrade as a program runs it, with the hooks of the domain model (the minute totals after level 83)
// and of the work-time records (their default data at levels 91 and 92) installed: an empty database and a
// database at the oldest upgradable level 74 both reach the program's level 93 with every table, the default rows
// and one patchlog row per level. One test file per kind instantiates the suite.
#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/schema/HLDBPatchlevel75_82.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel87_88.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "data/schema/tests/HLDBPatchlevel74Fixture.h"
#include "model/HLFuncsAssignments.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "worktime/records/WTDefaultData.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace hl::test::upgrade {

using namespace hl::test::patchlevel;

class UpgradeToProgramLevel : public PatchlevelDatabase {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        HLModelInstallSchemaHooks();
        WTInstallSchemaHooks();
    }
    void TearDown() override {
        HLDBSetRecalcAllProjectTotals({});
        HLDBSetWorktimeDefaults({});
        PatchlevelDatabase::TearDown();
    }

    // The tables that the levels 75 to 93 create, each with its columns.
    static std::vector<const THLDBTableDef*> LevelTables() {
        std::vector<const THLDBTableDef*> tables;
        auto add = [&](std::span<const THLDBTableDef> list) {
            for (const THLDBTableDef& t : list) tables.push_back(&t);
        };
        add(HLDBPatchLevel83LinkTables());
        add(HLDBPatchLevel84Tables());
        add(HLDBPatchLevel85Tables());
        tables.push_back(&HLDBPatchLevel86CtilogTable());
        add(HLDBPatchLevel87Tables());
        add(HLDBPatchLevel88Tables());
        add(HLDBPatchLevel89Tables());
        add(HLDBPatchLevel90EmailTables());
        add(HLDBPatchLevel91Tables());
        add(HLDBPatchLevel93Tables());
        return tables;
    }

    bool ColumnExists(const THLDBTableDef& table, const THLDBColumnDef& column) {
        const std::string name(column.Name), tableName(table.Name);
        return column.IsEscapedOn(fKind)
                   ? C()->Probe("select {id " + name + "} from {id " + tableName + "} where 1 = 0")
                   : C()->FieldExists(tableName, name);
    }

    // The checks that hold for a database at the program's level, whatever level it started from.
    void ExpectProgramLevel() {
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), HLDBProgramPatchlevel);
        // every table of the base schema and every column of the tables the levels create
        for (const THLDBTableDef& table : HLDBBaseSchemaTables())
            EXPECT_TRUE(C()->Probe("select * from {id " + std::string(table.Name) + "} where 1 = 0")) << table.Name;
        for (const THLDBTableDef* table : LevelTables())
            for (const THLDBColumnDef& column : table->Columns)
                EXPECT_TRUE(ColumnExists(*table, column)) << table->Name << "." << column.Name;
        // the default rows of the rights catalogue and of the work-time model
        EXPECT_EQ(Count("select count(*) from rights"), kUnconditionalRights);
        const struct {
            const char* Table;
            std::size_t Rows;
        } defaults[] = {
            {"absencetypes", WTDefaultAbsencetypeRows().size()},
            {"breaktimerules", WTDefaultBreaktimeruleRows().size()},
            {"overtimerules", WTDefaultOvertimeruleRows().size()},
            {"holidaytemplates", WTDefaultHolidaytemplateRows().size()},
            {"holidaycalendars", WTDefaultHolidaycalendarRows().size()},
            {"workmodelweeks", WTDefaultWorkmodelweekRows().size()},
        };
        for (const auto& d : defaults)
            EXPECT_GE(Count(std::string("select count(*) from ") + d.Table), static_cast<int>(d.Rows)) << d.Table;
        std::size_t holidays = 0;
        for (const auto& calendar : WTDefaultHolidaycalendarRows()) holidays += calendar.Templates.size();
        THLDBParams year;
        year.Add("year", Variant(kYear));
        EXPECT_EQ(Count("select count(*) from holidays where {id year} = :year", year), static_cast<int>(holidays));
    }

    static constexpr int kYear = 2026;
    ScopedFixedClock fClock{LocalDateTimeToTimePoint(EncodeDateTime(kYear, 3, 2, 9, 30, 0))};
};

} // namespace hl::test::upgrade

using hl::test::upgrade::UpgradeToProgramLevel;
using namespace hl::test::patchlevel;

TEST_P(UpgradeToProgramLevel, EmptyDatabaseReachesTheProgramLevel) {
    ASSERT_TRUE(Apply()) << FailedLevels();
    ExpectProgramLevel();
    // one successful patchlog row per level from the base schema's 82 to 93, and no other
    for (int level = HLDBBaseSchemaPatchlevel; level <= HLDBProgramPatchlevel; ++level) {
        THLDBParams p;
        p.Add("level", Variant(level));
        EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = :level and successfull = 1", p), 1)
            << level;
    }
    EXPECT_EQ(Count("select count(*) from patchlog"), HLDBProgramPatchlevel - HLDBBaseSchemaPatchlevel + 1);
    // a second run finds nothing to do
    const int logged = Count("select count(*) from patchlog");
    C()->RereadPatchlevel();
    EXPECT_TRUE(Apply(false));
    EXPECT_EQ(Count("select count(*) from patchlog"), logged);
}

TEST_P(UpgradeToProgramLevel, Level74DatabaseReachesTheProgramLevelWithItsRows) {
    // SQLite renames no column (the old levels only note it), so the German names of a level-74 database stay and
    // the later levels cannot find the English ones; SQLite databases begin at the base schema's level.
    if (fKind == hldbSQLite) GTEST_SKIP() << "SQLite databases start at level 82";
    hl::test::patchlevel::CreatePatchlevel74Database(C());
    C()->RereadPatchlevel();
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    ExpectProgramLevel();
    for (int level = HLDBLowestUpgradablePatchlevel + 1; level <= HLDBProgramPatchlevel; ++level) {
        THLDBParams p;
        p.Add("level", Variant(level));
        EXPECT_EQ(Count("select count(*) from patchlog where newpatchlevel = :level and successfull = 1", p), 1)
            << level;
    }
    // the rows of the old database are all still there
    const struct {
        const char* Table;
        const char* Key;
        const char* Nr;
    } rows[] = {
        {"users", "user_nr", k74User},          {"clients", "client_nr", k74Client},
        {"projects", "project_nr", k74Project}, {"projects", "project_nr", k74SubProject},
        {"todo", "todo_nr", k74TaskOpen},       {"todo", "todo_nr", k74TaskDone},
        {"times", "times_nr", k74Time},         {"history", "history_nr", k74History},
        {"notes", "note_nr", k74Note},          {"documents", "document_nr", k74Document},
    };
    for (const auto& row : rows) {
        THLDBParams p;
        p.Add("nr", Variant(std::string(row.Nr)));
        EXPECT_EQ(Count(std::string("select count(*) from ") + row.Table + " where " + row.Key + " = :nr", p), 1)
            << row.Table << " " << row.Nr;
    }
}
