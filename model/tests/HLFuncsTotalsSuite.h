#pragma once
// The minute totals and task counters on a real database with the tables of the base schema (and the columns
// that the later levels add for them): SQLite in a temporary folder, or the test servers named by HL_TEST_<KIND>_*
// (skipped when those are not set, unless HL_TEST_DATABASES_REQUIRED=1). Every test works in a schema
// (PostgreSQL), database (MariaDB) or file (SQLite) of its own; on Firebird the shared test database is cleared
// before and after each test. One test file per kind instantiates the suite.
#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/HLDBColumnTypes.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSchemaBaseCreate.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsTotals.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::totals {

inline const char* KindName(THLDBKind kind) {
    return TestServerEnvKind(kind);
}

using hl::test::patchlevel::Id;
const std::string kActing = Id(999);
const std::string kUserA = Id(1), kUserB = Id(2);
const std::string kClientX = Id(5), kClientY = Id(6);
const std::string kMain = Id(21), kSubCounted = Id(22), kSubNone = Id(23), kSubCancelled = Id(24), kOther = Id(25);
const std::string kTaskMain = Id(41), kTaskSub = Id(42), kTaskIdle = Id(43), kTaskOther = Id(44);
const std::string kEmpty(HLEmptyGuid);
// A stored total that is null.
constexpr int kNull = -999;

// What a progress window showed, kept after the window is freed.
struct TProgressRecord {
    bool Created = false, Freed = false, Visible = false, SecondBar = true, DetailsButton = false, CancelButton = false,
         ElapsedTime = false, DetailsVisible = false;
    std::string Caption, Text1, Text2;
    int Max = 0, Position = 0, Width = 0;
    std::vector<std::string> Details;
    std::vector<int> Positions; // at every ProcessMessages call
};

// A headless window that records what it was given and can cancel or pause at a position.
class TRecordingProgress : public THLHeadlessProgress {
public:
    TRecordingProgress(TProgressRecord& record, THLDialogOwner owner = nullptr)
        : THLHeadlessProgress(owner), fRecord(record) {
        fRecord.Created = true;
    }
    ~TRecordingProgress() override {
        Store();
        fRecord.Freed = true;
    }
    void ProcessMessages() override {
        fRecord.Positions.push_back(Position());
        if (Position() == CancelAt) Cancel();
        if (Position() == PauseAt && !fPausedOnce) {
            fPausedOnce = true;
            SetPaused(true);
        } else if (GetPaused() && ++fPausedCalls >= 3) {
            SetPaused(false);
        }
        Store();
    }
    void Store() {
        fRecord.Visible = Visible();
        fRecord.SecondBar = SecondBarVisible();
        fRecord.DetailsButton = DetailsButtonVisible();
        fRecord.CancelButton = CancelButtonVisible();
        fRecord.ElapsedTime = ElapsedTimeVisible();
        fRecord.DetailsVisible = DetailsVisible();
        fRecord.Caption = Caption();
        fRecord.Text1 = Text1();
        fRecord.Text2 = Text2();
        fRecord.Max = Max();
        fRecord.Position = Position();
        fRecord.Width = Width();
        fRecord.Details = Details();
    }
    int CancelAt = -1, PauseAt = -1;

private:
    TProgressRecord& fRecord;
    bool fPausedOnce = false;
    int fPausedCalls = 0;
};

struct TProjectRow {
    std::string Nr, Parent;
    std::string Name = "Projekt";
    std::string Client = kClientX;
    int Accountmode = 2;
    int Minutes = 0; // kNull: null
    int State = 0;
    bool Archived = false, Cancelled = false;
    TDateTime Created = 0;
};

class Totals : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreateTables();
        AddRows();
        fConnection->HLUserNr = kActing;
        AddSystemRow();
        fStart = std::make_unique<TProgramStart>(*C());
        Settings([](TSysConfiguration& s) { s.UseProjectAssignments = true; });
        fScripted = std::make_shared<TScriptedDialogs>(HLDialogIdOK);
        HLSetDialogInteraction(fScripted);
        HLSetProgressWindowFactory([this](THLDialogOwner owner, const std::string& caption, int max) {
            auto window = std::make_unique<TRecordingProgress>(fOwnWindow, owner);
            window->SetCaption(caption);
            window->SetMax(max);
            return window;
        });
    }

    void TearDown() override {
        fStart.reset();
        HLSetDialogInteraction(nullptr);
        HLSetProgressWindowFactory(nullptr);
        HLDBSetRecalcAllProjectTotals(nullptr);
        PatchlevelDatabase::TearDown();
    }

    // The base schema, then the columns of the later levels that the totals and counters use.
    void CreateTables() {
        std::vector<std::string> errors;
        ASSERT_TRUE(HLDBCreateBaseSchemaTables(C(), &errors)) << (errors.empty() ? "" : errors.front());
        const THLDBColumnTypes& t = HLDBColumnTypesForKind(fKind);
        const std::string g(t.GUID), integer(t.Integer);
        struct TAdd {
            const char* Table;
            const char* Field;
            bool Integer;
        };
        for (const TAdd& add :
             {TAdd{"todo", "notecount", true}, TAdd{"todo", "attachmentcount", true}, TAdd{"notes", "todo_nr", false},
              TAdd{"documentprojects", "todo_nr", false}, TAdd{"projects", "lastchangeby_nr", false}})
            ASSERT_TRUE(PatchDBAddField(C(), add.Table, add.Field, add.Integer ? integer : g, add.Integer ? "0" : "",
                                        false, false))
                << add.Table << "." << add.Field;
        if (C()->InTransaction()) C()->Commit();
    }

    // The system table and the row a new database gets, where the program reads its settings.
    void AddSystemRow() {
        if (!C()->Probe("select system_nr from {id system} where 1 = 0"))
            Exec(HLDBCreateTableSystemBuildSQL(fKind, ""));
        THLDBParams p;
        p.Add("nr", Variant(Id(990)));
        p.Add("database", Variant(Id(991)));
        Exec("insert into {id system} (system_nr, patchlevel, database_nr) values (:nr, 0, :database)", p);
        if (C()->InTransaction()) C()->Commit();
    }
    // The system settings as the settings dialog writes them.
    void Settings(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    void UseProjectAssignments(bool use) {
        Settings([use](TSysConfiguration& s) { s.UseProjectAssignments = use; });
    }
    // The settings the program read: those of a window of the program.
    static const TSysConfiguration* Sys() { return SysConfiguration; }

    // --- rows --------------------------------------------------------------------------------------------------
    // What the entries of every test refer to: the clients, the users and the task placeholder.
    void AddRows() {
        AddClient(kClientX, "Meier");
        AddClient(kClientY, "Schulz");
        for (const std::string& user : {kUserA, kUserB, kActing}) Data().User().Key(user).Insert();
        Data().Task().Key(kEmpty).Null("project_nr").Null("user_nr").Cancelled().Insert();
    }
    void Exec(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(sql, rows, C(), params)) << sql;
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        return THLDBParams::Texts(values);
    }
    TDataBuilder Data() { return TDataBuilder(C()); }
    static Variant Minutes(int minutes) { return minutes == kNull ? Variant::Null() : Variant(minutes); }
    static TDateTime OldStamp() { return EncodeDate(2000, 1, 1); }

    void AddClient(const std::string& nr, const std::string& name) { Data().Client().Key(nr).Name(name).Insert(); }
    void AddProject(const TProjectRow& row) {
        const auto old = [](bool set) { return set ? Variant::FromDateTime(OldStamp()) : Variant::Null(); };
        Data()
            .Project(row.Client)
            .Key(row.Nr)
            .Parent(row.Parent)
            .Name(row.Name)
            .Set({{"client_nr", row.Client.empty() ? Variant::Null() : Variant(row.Client)},
                  {"accountmode", row.Accountmode},
                  {"minutesneeded", Minutes(row.Minutes)},
                  {"state", row.State},
                  {"archived", old(row.Archived)},
                  {"storniert", old(row.Cancelled)},
                  {"date_created", row.Created == 0 ? Variant::Null() : Variant::FromDateTime(row.Created)}})
            .LastChange(OldStamp())
            .Null("projecttype_nr")
            .Insert();
    }
    void AddMain(const std::string& nr, int minutes = 0, const std::string& name = "Projekt") {
        AddProject({.Nr = nr, .Parent = nr, .Name = name, .Minutes = minutes});
    }
    // The main project with an accounted, an unaccounted and a cancelled sub-project.
    void AddProjectTree(int mainMinutes = 0) {
        AddMain(kMain, mainMinutes, "Haus");
        AddProject({.Nr = kSubCounted, .Parent = kMain, .Name = "Dach"});
        AddProject({.Nr = kSubNone, .Parent = kMain, .Name = "Keller", .Accountmode = 0});
        AddProject({.Nr = kSubCancelled, .Parent = kMain, .Name = "Garage", .Accountmode = 1, .Cancelled = true});
    }
    void AddTime(const std::string& project, int minutes, const std::string& todo = kEmpty,
                 const std::string& user = kUserA, bool cancelled = false) {
        Data()
            .TimeEntry(user, project)
            .Task(todo)
            .Set("minutesneeded", Minutes(minutes))
            .Cancelled(cancelled ? OldStamp() : 0)
            .Insert();
    }
    void AddTask(const std::string& nr, const std::string& project, int minutes, bool cancelled = false) {
        Data()
            .Task(project)
            .Key(nr)
            .Set({{"minutesneeded", Minutes(minutes)}, {"notecount", 0}, {"attachmentcount", 0}})
            .Cancelled(cancelled ? OldStamp() : 0)
            .LastChange(OldStamp())
            .Insert();
    }
    void AddUserProject(const std::string& key, const std::string& user, const std::string& project, int minutes,
                        bool cancelled = false) {
        Data()
            .UserProject(user, project)
            .Key(key)
            .Set("minutesneeded", minutes)
            .Cancelled(cancelled ? OldStamp() : 0)
            .LastChange(OldStamp())
            .Insert();
    }
    void SetStored(const std::string& table, const std::string& keyColumn, const std::string& key, int minutes) {
        THLDBParams p = P({{"key", key}});
        p.Add("minutes", Minutes(minutes));
        Exec("update " + table + " set minutesneeded = :minutes where " + keyColumn + " = :key", p);
    }

    // --- reading ----------------------------------------------------------------------------------------------
    int Count(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), 0, true);
    }
    int Stored(const std::string& table, const std::string& keyColumn, const std::string& key,
               const std::string& column = "minutesneeded") {
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + keyColumn + " = :key",
                                     P({{"key", key}}), std::string(), kNull, true);
    }
    int Project(const std::string& nr) { return Stored("projects", "project_nr", nr); }
    int Task(const std::string& nr) { return Stored("todo", "todo_nr", nr); }
    int UserProject(const std::string& key) { return Stored("userprojects", "userproject_nr", key); }
    // True while the row's change stamp is the one it was made with.
    bool Untouched(const std::string& table, const std::string& keyColumn, const std::string& key) {
        const TDateTime stamp =
            HLDBOpenSQLFieldValue(C(), "select lastchange from " + table + " where " + keyColumn + " = :key",
                                  P({{"key", key}}), std::string(), TDateTime(-1), true);
        return stamp > OldStamp() - 0.001 && stamp < OldStamp() + 0.001;
    }

    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<TScriptedDialogs> fScripted;
    TProgressRecord fOwnWindow;
};

// --- one project ------------------------------------------------------------------------------------------------
TEST_P(Totals, AProjectTotalCountsItsOwnAndItsAccountedSubprojectsEntries) {
    AddProjectTree();
    AddMain(kOther);
    struct TEntry {
        std::string Project;
        int Minutes;
        bool Cancelled = false;
    };
    const struct {
        const char* Name;
        std::vector<TEntry> Entries;
        int Result, Stored;
    } cases[] = {
        {"no entries", {}, -1, 0},
        {"own entries", {{kMain, 30}, {kMain, 45}}, 75, 75},
        {"only a sub-project without accounting", {{kSubNone, 60}}, -1, 0},
        {"own and an accounted sub-project", {{kMain, 10}, {kSubCounted, 20}, {kSubNone, 500}}, 30, 30},
        {"cancelled and running entries count for nothing", {{kMain, 10}, {kMain, 100, true}, {kMain, kNull}}, 10, 10},
        {"a cancelled sub-project", {{kSubCancelled, 40}}, -1, 0},
        {"entries of zero minutes", {{kMain, 0}}, 0, 0},
        {"another project's entries", {{kOther, 70}}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from times");
        SetStored("projects", "project_nr", kMain, 50);
        for (const TEntry& e : c.Entries) AddTime(e.Project, e.Minutes, kEmpty, kUserA, e.Cancelled);
        EXPECT_EQ(RecalcProjectMinutes(kMain, false, Sys(), *C()), c.Result);
        EXPECT_EQ(Project(kMain), c.Stored);
    }
}

TEST_P(Totals, NoProjectNumberNoRecalculation) {
    AddMain(kMain, 50);
    AddTime(kMain, 30);
    for (const std::string& nr : {std::string(), std::string("Haus"), std::string("{123}")}) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(RecalcProjectMinutes(nr, true, Sys(), *C()), -1);
    }
    EXPECT_EQ(Project(kMain), 50);
}

TEST_P(Totals, UnchangedTotalsAreNotWrittenAndChangedOnesAreStamped) {
    AddProjectTree(75);
    AddTask(kTaskMain, kMain, 45);
    AddTask(kTaskIdle, kMain, 0);
    AddUserProject(Id(61), kUserA, kMain, 75);
    AddUserProject(Id(62), kUserB, kMain, 0);
    AddTime(kMain, 30);
    AddTime(kMain, 45, kTaskMain);
    EXPECT_EQ(RecalcProjectMinutes(kMain, false, Sys(), *C()), 75);
    EXPECT_EQ(Project(kMain), 75);
    EXPECT_EQ(Task(kTaskMain), 45);
    EXPECT_EQ(UserProject(Id(61)), 75);
    const struct {
        const char *Table, *Key;
        std::string Nr;
    } rows[] = {{"projects", "project_nr", kMain},
                {"todo", "todo_nr", kTaskMain},
                {"todo", "todo_nr", kTaskIdle},
                {"userprojects", "userproject_nr", Id(61)},
                {"userprojects", "userproject_nr", Id(62)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.Table) + " " + r.Nr);
        EXPECT_TRUE(Untouched(r.Table, r.Key, r.Nr));
    }
    // one more entry: the changed rows get the new total and a new stamp, the others stay untouched
    AddTime(kMain, 15, kTaskMain, kUserB);
    EXPECT_EQ(RecalcProjectMinutes(kMain, false, Sys(), *C()), 90);
    EXPECT_EQ(Project(kMain), 90);
    EXPECT_EQ(Task(kTaskMain), 60);
    EXPECT_EQ(UserProject(Id(62)), 15);
    EXPECT_FALSE(Untouched("projects", "project_nr", kMain));
    EXPECT_FALSE(Untouched("todo", "todo_nr", kTaskMain));
    EXPECT_FALSE(Untouched("userprojects", "userproject_nr", Id(62)));
    EXPECT_TRUE(Untouched("todo", "todo_nr", kTaskIdle));
    EXPECT_TRUE(Untouched("userprojects", "userproject_nr", Id(61)));
}

TEST_P(Totals, UserProjectTotalsOnlyWithProjectAssignments) {
    const struct {
        bool UseProjectAssignments;
        int UserA, UserB, Cancelled;
    } cases[] = {{true, 50, 0, 9}, {false, 0, 0, 9}};
    AddProjectTree();
    AddTime(kMain, 30, kEmpty, kUserA);
    AddTime(kSubCounted, 20, kEmpty, kUserA);
    AddTime(kSubNone, 300, kEmpty, kUserB);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.UseProjectAssignments);
        Exec("delete from userprojects");
        AddUserProject(Id(61), kUserA, kMain, 7);
        AddUserProject(Id(62), kUserB, kMain, 99);
        AddUserProject(Id(63), kUserA, kMain, 9, true);
        UseProjectAssignments(c.UseProjectAssignments);
        EXPECT_EQ(RecalcProjectMinutes(kMain, false, Sys(), *C()), 50);
        EXPECT_EQ(UserProject(Id(61)), c.UserA);
        EXPECT_EQ(UserProject(Id(62)), c.UserB);
        EXPECT_EQ(UserProject(Id(63)), c.Cancelled); // cancelled assignments are left alone
    }
}

TEST_P(Totals, TaskTotalsFollowTheTaskModuleOrAnEmptySettingsText) {
    // The module as the settings dialog writes it, or a system row with no settings written yet.
    const struct {
        const char* Name;
        std::optional<bool> Module; // none: no settings stored
        bool Kept;
    } cases[] = {
        {"module on", true, true}, {"module off", false, false}, {"no settings stored yet", std::nullopt, true}};
    AddProjectTree();
    AddTask(kTaskMain, kMain, 1);
    AddTask(kTaskSub, kSubCounted, 2);
    AddTask(kTaskIdle, kMain, 3);
    AddTime(kMain, 30, kTaskMain);
    AddTime(kMain, 10, kTaskMain, kUserA, true);
    AddTime(kSubCounted, 20, kTaskSub);
    AddTime(kMain, 5); // no task
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetStored("todo", "todo_nr", kTaskMain, 1);
        SetStored("todo", "todo_nr", kTaskSub, 2);
        SetStored("todo", "todo_nr", kTaskIdle, 3);
        if (c.Module) {
            Settings([&c](TSysConfiguration& s) { s.ModuleActiveTodo = *c.Module; });
        } else {
            THLDBParams stamp;
            stamp.SetDateTime("stamp", Now() + 1); // any other stamp: the row changed
            Exec("update {id system} set settings = null, lastchange = :stamp", stamp);
            HLProgramSettingsCurrent(*C()); // the program reads the changed row
        }
        EXPECT_EQ(RecalcProjectMinutes(kMain, false, Sys(), *C()), 55);
        EXPECT_EQ(Task(kTaskMain), c.Kept ? 30 : 1);
        EXPECT_EQ(Task(kTaskSub), 2); // a sub-project's task is left to its own project
        EXPECT_EQ(Task(kTaskIdle), c.Kept ? 0 : 3);

        EXPECT_TRUE(RecalcTaskMinutes(kTaskSub, Sys(), *C()));
        EXPECT_EQ(Task(kTaskSub), c.Kept ? 20 : 2);
        EXPECT_FALSE(RecalcTaskMinutes("", Sys(), *C()));
    }
}

// A window or request whose user acts in other settings than those the program read (another database's, or
// changed since): every recalculation and addition follows the switches of the acting settings.
TEST_P(Totals, TheTotalsFollowTheActingSettingsNotTheProgramsOnes) {
    AddMain(kMain);
    AddTask(kTaskMain, kMain, 1);
    AddUserProject(Id(61), kUserA, kMain, 5);
    AddTime(kMain, 30, kTaskMain, kUserA);
    const struct {
        const char* Name;
        bool Program, Acting; // project assignments and the task module
    } cases[] = {{"the program without, the acting settings with", false, true},
                 {"the program with, the acting settings without", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Settings([&c](TSysConfiguration& s) {
            s.UseProjectAssignments = c.Program;
            s.ModuleActiveTodo = c.Program;
        });
        TSysConfiguration acting;
        ASSERT_TRUE(acting.ReadConfig(true, C()));
        acting.UseProjectAssignments = c.Acting;
        acting.ModuleActiveTodo = c.Acting;

        SetStored("userprojects", "userproject_nr", Id(61), 5);
        SetStored("todo", "todo_nr", kTaskMain, 1);
        EXPECT_EQ(RecalcProjectMinutes(kMain, false, &acting, *C()), 30);
        EXPECT_EQ(UserProject(Id(61)), c.Acting ? 30 : 0) << "the assignment's total";
        EXPECT_EQ(Task(kTaskMain), c.Acting ? 30 : 1) << "the task's total";

        SetStored("userprojects", "userproject_nr", Id(61), 5);
        SetStored("todo", "todo_nr", kTaskMain, 1);
        SetStored("projects", "project_nr", kMain, 1);
        EXPECT_EQ(RecalcAllProjectTotals(nullptr, "", "", &acting, *C(), nullptr, 0, false, false), 1);
        EXPECT_EQ(UserProject(Id(61)), c.Acting ? 30 : 0) << "the assignment's total, all projects";
        EXPECT_EQ(Task(kTaskMain), c.Acting ? 30 : 1) << "the task's total, all projects";

        SetStored("todo", "todo_nr", kTaskMain, 1);
        EXPECT_TRUE(RecalcTaskMinutes(kTaskMain, &acting, *C()));
        EXPECT_EQ(Task(kTaskMain), c.Acting ? 30 : 1) << "the task alone";

        SetStored("userprojects", "userproject_nr", Id(61), 5);
        EXPECT_TRUE(AddMinutesToTotals(kMain, "", kUserA, 10, &acting, *C()));
        EXPECT_EQ(UserProject(Id(61)), c.Acting ? 15 : 5) << "the added minutes";
    }
}

TEST_P(Totals, ATaskTotalIsTheSumOfItsActiveEntries) {
    AddMain(kMain);
    AddMain(kOther);
    AddTask(kTaskMain, kMain, 99);
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, int>> Entries; // project, minutes
        int Stored;
    } cases[] = {
        {"none", {}, 0},
        {"one", {{kMain, 25}}, 25},
        {"in two projects", {{kMain, 25}, {kOther, 5}}, 30},
        {"a running entry", {{kMain, 25}, {kMain, kNull}}, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("delete from times");
        SetStored("todo", "todo_nr", kTaskMain, kNull);
        for (const auto& [project, minutes] : c.Entries) AddTime(project, minutes, kTaskMain);
        EXPECT_TRUE(RecalcTaskMinutes(kTaskMain, Sys(), *C()));
        EXPECT_EQ(Task(kTaskMain), c.Stored);
    }
    EXPECT_FALSE(RecalcTaskMinutes("Aufgabe", Sys(), *C()));
}

TEST_P(Totals, TheParentIsRecalculatedOnlyWhenAsked) {
    AddProjectTree(1);
    AddTime(kSubCounted, 20);
    AddTime(kMain, 10);
    EXPECT_EQ(RecalcProjectMinutes(kSubCounted, false, Sys(), *C()), 20);
    EXPECT_EQ(Project(kMain), 1);
    EXPECT_EQ(RecalcProjectMinutes(kSubCounted, true, Sys(), *C()), 20);
    EXPECT_EQ(Project(kMain), 30);
    // a main project is its own parent: nothing more to do
    EXPECT_EQ(RecalcProjectMinutes(kMain, true, Sys(), *C()), 30);
}

// --- all projects -----------------------------------------------------------------------------------------------
TEST_P(Totals, RecalculatingAllCountsOnlyChangesBetweenPositiveTotals) {
    AddMain(Id(71), 10, "Alpha");
    AddTime(Id(71), 40);
    AddMain(Id(72), 0, "Beta"); // 0 -> 30: recomputed, not counted
    AddTime(Id(72), 30);
    AddMain(Id(73), 25, "Gamma"); // unchanged
    AddTime(Id(73), 25);
    AddMain(Id(74), 60, "Delta"); // no entries: 0, not counted
    AddProject({.Nr = Id(75), .Parent = Id(75), .Minutes = 5, .Archived = true});
    AddTime(Id(75), 50);

    const int changes = RecalcAllProjectTotals(nullptr, "", "", Sys(), *C(), nullptr, 0, true, false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Project(Id(71)), 40);
    EXPECT_EQ(Project(Id(72)), 30);
    EXPECT_EQ(Project(Id(73)), 25);
    EXPECT_EQ(Project(Id(74)), 0);
    EXPECT_EQ(Project(Id(75)), 5); // archived projects are not in the selection

    // its own window, set up, filled and freed
    EXPECT_TRUE(fOwnWindow.Created);
    EXPECT_TRUE(fOwnWindow.Freed);
    EXPECT_TRUE(fOwnWindow.Visible);
    EXPECT_EQ(fOwnWindow.Caption, "Projektsummenabgleich");
    EXPECT_EQ(fOwnWindow.Max, 4);
    EXPECT_EQ(fOwnWindow.Position, 4);
    EXPECT_EQ(fOwnWindow.Width, 500);
    EXPECT_FALSE(fOwnWindow.SecondBar);
    EXPECT_TRUE(fOwnWindow.DetailsButton && fOwnWindow.CancelButton && fOwnWindow.ElapsedTime &&
                fOwnWindow.DetailsVisible);
    EXPECT_EQ(fOwnWindow.Text1, "Summiere Projekt 4 / 4");
    ASSERT_EQ(fOwnWindow.Details.size(), 1u);
    EXPECT_EQ(fOwnWindow.Details[0], "Meier » Alpha: Alte Summe = " + HLMinutesToTimeString(10, false) +
                                         ", Neue Summe = " + HLMinutesToTimeString(40, false));

    ASSERT_EQ(fScripted->Texts.size(), 1u);
    EXPECT_EQ(fScripted->Captions[0], "Projektsummenabgleich");
    EXPECT_EQ(fScripted->Texts[0], "Es wurden 1 Projektsummen durch die Neuberechung geändert.");
}

TEST_P(Totals, TheSelectionFollowsItsFilters) {
    // every selected project changes from 1 to 2 minutes, so the result counts the selected ones
    AddMain(Id(81), 1);
    AddProject({.Nr = Id(82), .Parent = Id(81), .Minutes = 1, .Created = EncodeDate(2024, 5, 1)});
    AddProject({.Nr = Id(83), .Parent = Id(81), .Minutes = 1, .State = 1, .Created = EncodeDate(2023, 1, 1)});
    AddProject({.Nr = Id(84), .Parent = Id(84), .Client = kClientY, .Minutes = 1, .Created = EncodeDate(2024, 6, 1)});
    for (const std::string& nr : {Id(81), Id(82), Id(83), Id(84)}) AddTime(nr, 1);
    AddTime(Id(81), 1); // the main project holds its own two minutes
    AddTime(Id(82), 1);
    AddTime(Id(83), 1);
    AddTime(Id(84), 1);
    // the main project's total takes its sub-projects in: 2 + 2 + 2
    const struct {
        const char* Name;
        std::string Client, Main;
        TDateTime Since;
        bool OnlyActive;
        int Changes;
    } cases[] = {
        {"client", kClientY, "", 0, false, 1},
        {"main project", "", Id(81), 0, false, 3},
        {"created since", "", "", EncodeDate(2024, 1, 1), false, 2},
        {"only active", "", "", 0, true, 3},
        {"client and main project", kClientX, Id(81), 0, true, 2},
        {"nothing matches", kClientY, Id(81), 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("update projects set minutesneeded = 1");
        fOwnWindow = TProgressRecord();
        EXPECT_EQ(RecalcAllProjectTotals(nullptr, c.Client, c.Main, Sys(), *C(), nullptr, c.Since, false, c.OnlyActive),
                  c.Changes);
        EXPECT_EQ(fOwnWindow.Created, c.Changes > 0); // an empty selection shows nothing
    }
    EXPECT_TRUE(fScripted->Texts.empty());
}

TEST_P(Totals, AGivenWindowIsUsedAndACancelStopsTheLoop) {
    for (int n = 91; n <= 93; ++n) {
        AddMain(Id(n), 1, "P" + std::to_string(n));
        AddTime(Id(n), 5);
    }
    TProgressRecord record;
    {
        TRecordingProgress window(record);
        window.CancelAt = 2;
        EXPECT_EQ(RecalcAllProjectTotals(nullptr, "", "", Sys(), *C(), &window, 0, true, false), 1);
        EXPECT_FALSE(record.Freed); // the caller's window stays the caller's
        EXPECT_TRUE(window.GetCanceled());
    }
    EXPECT_FALSE(fOwnWindow.Created);
    EXPECT_EQ(record.Caption, "Projektsummenabgleich");
    EXPECT_EQ(record.Max, 3);
    EXPECT_EQ(Project(Id(91)), 5);
    EXPECT_EQ(Project(Id(92)), 1);
    EXPECT_EQ(Project(Id(93)), 1);
    ASSERT_EQ(fScripted->Texts.size(), 1u); // the result also after a cancel
    EXPECT_EQ(fScripted->Texts[0], "Es wurden 1 Projektsummen durch die Neuberechung geändert.");
}

TEST_P(Totals, APausedWindowWaitsUntilItGoesOn) {
    for (int n = 91; n <= 92; ++n) {
        AddMain(Id(n), 1);
        AddTime(Id(n), 5);
    }
    TProgressRecord record;
    TRecordingProgress window(record);
    window.PauseAt = 1;
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, "", "", Sys(), *C(), &window, 0, false, false), 2);
    // position 1: the step's call, three calls while paused; position 2: one call
    EXPECT_EQ(record.Positions, (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(Project(Id(92)), 5);
}

// An upgrade recounts a database before the program has read its settings (or while it holds another
// database's): the recount acts in the settings stored in the database it upgrades.
TEST_P(Totals, TheUpgradeRecountActsInTheSettingsOfTheDatabaseItUpgrades) {
    AddMain(kMain);
    AddTask(kTaskMain, kMain, 1);
    AddUserProject(Id(61), kUserA, kMain, 5);
    AddTime(kMain, 30, kTaskMain, kUserA);
    Settings([](TSysConfiguration& s) {
        s.UseProjectAssignments = true;
        s.ModuleActiveTodo = false;
    });
    HLModelInstallSchemaHooks();
    fStart.reset(); // the program holds no settings
    const THLDBRecalcAllProjectTotalsFunc recount = HLDBRecalcAllProjectTotalsHook();
    ASSERT_TRUE(recount);
    recount(C(), nullptr);
    EXPECT_EQ(Project(kMain), 30);
    EXPECT_EQ(UserProject(Id(61)), 30) << "the stored settings use project assignments";
    EXPECT_EQ(Task(kTaskMain), 1) << "the stored settings have no task module";
}

TEST_P(Totals, TheUpgradeRecountIsRegisteredWithTheSchemaLayer) {
    AddMain(Id(71), 10);
    AddTime(Id(71), 40);
    AddMain(Id(72), 20);
    AddTime(Id(72), 20);
    HLModelInstallSchemaHooks();
    const THLDBRecalcAllProjectTotalsFunc recount = HLDBRecalcAllProjectTotalsHook();
    ASSERT_TRUE(recount);
    EXPECT_EQ(recount(C(), nullptr), 1);
    EXPECT_EQ(Project(Id(71)), 40);
    EXPECT_TRUE(fOwnWindow.Freed);
    EXPECT_TRUE(fScripted->Texts.empty()); // no result message during an upgrade
}

// --- counters -----------------------------------------------------------------------------------------------------
TEST_P(Totals, TaskCountersCountActiveNotesAndDocuments) {
    AddMain(kMain);
    AddTask(kTaskMain, kMain, 0);
    AddTask(kTaskOther, kMain, 0);
    for (const auto& [todo, cancelled] : std::vector<std::pair<std::string, bool>>{
             {kTaskMain, false}, {kTaskMain, false}, {kTaskMain, true}, {kTaskOther, false}}) {
        const TDateTime stamp = cancelled ? OldStamp() : 0;
        Data().Note().Set("todo_nr", todo).Cancelled(stamp).Insert();
        Data().DocumentLink("").Set("todo_nr", todo).Cancelled(stamp).Insert();
    }
    const struct {
        const char* Name;
        int (*Update)(const std::string&, bool, THLADConnection&);
        int (*Get)(const std::string&, THLADConnection&);
        const char* Column;
    } cases[] = {{"notes", &UpdateTaskNoteCount, &GetTaskNoteCount, "notecount"},
                 {"documents", &UpdateTaskAttachmentCount, &GetTaskAttachmentCount, "attachmentcount"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Get(kTaskMain, *C()), 2);
        EXPECT_EQ(Stored("todo", "todo_nr", kTaskMain, c.Column), 0); // reading stores nothing
        EXPECT_EQ(c.Update(kTaskMain, true, *C()), 2);
        EXPECT_EQ(Stored("todo", "todo_nr", kTaskMain, c.Column), 2);
        EXPECT_FALSE(Untouched("todo", "todo_nr", kTaskMain));
        EXPECT_EQ(c.Update(kTaskOther, false, *C()), 1);
        EXPECT_EQ(Stored("todo", "todo_nr", kTaskOther, c.Column), 1);
        for (const std::string& none : {std::string(), kEmpty}) {
            EXPECT_EQ(c.Update(none, true, *C()), 0);
            EXPECT_EQ(c.Get(none, *C()), 0);
        }
    }
}

// --- incremental changes
// ----------------------------------------------------------------------------------------------
TEST_P(Totals, AddingMinutesMovesEveryAssignedTotal) {
    const struct {
        const char* Name;
        std::string Project, Task;
        int Delta;
        bool UseProjectAssignments;
        int StoredTask; // before
        bool Result;
        int ProjectTotal, UserTotal, TaskTotal;
    } cases[] = {
        {"delta 0 changes nothing", kMain, kTaskMain, 0, true, 10, true, 100, 40, 10},
        {"all three", kMain, kTaskMain, 30, true, 10, true, 130, 70, 40},
        {"negative, without assignments", kMain, kTaskMain, -5, false, 10, true, 95, 40, 5},
        {"the task only", "", kTaskMain, 7, true, 10, true, 100, 40, 17},
        {"the project only", kMain, kEmpty, 7, true, 10, true, 107, 47, 10},
        {"nothing assigned", kEmpty, "", 7, true, 10, true, 100, 40, 10},
        {"a task without total", "", kTaskMain, 7, true, kNull, true, 100, 40, 7},
    };
    AddMain(kMain);
    AddTask(kTaskMain, kMain, 0, true); // the statements do not look at storniert
    AddUserProject(Id(61), kUserA, kMain, 0);
    AddUserProject(Id(62), kUserB, kMain, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetStored("projects", "project_nr", kMain, 100);
        SetStored("userprojects", "userproject_nr", Id(61), 40);
        SetStored("userprojects", "userproject_nr", Id(62), 0);
        SetStored("todo", "todo_nr", kTaskMain, c.StoredTask);
        Exec("update projects set lastchangeby_nr = null");
        UseProjectAssignments(c.UseProjectAssignments);
        EXPECT_EQ(AddMinutesToTotals(c.Project, c.Task, kUserA, c.Delta, Sys(), *C()), c.Result);
        EXPECT_EQ(Project(kMain), c.ProjectTotal);
        EXPECT_EQ(UserProject(Id(61)), c.UserTotal);
        EXPECT_EQ(UserProject(Id(62)), 0);
        EXPECT_EQ(Task(kTaskMain), c.TaskTotal);
        const bool projectChanged = c.ProjectTotal != 100;
        EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select lastchangeby_nr from projects where project_nr = :p",
                                        P({{"p", kMain}}), std::string(), std::string(), true),
                  projectChanged ? kActing : "");
    }
    EXPECT_TRUE(fScripted->Texts.empty());
}

TEST_P(Totals, AFailedAssignmentStatementLeavesProjectAndTaskAlone) {
    AddMain(kMain, 100);
    AddTask(kTaskMain, kMain, 10);
    Exec("drop table userprojects");
    if (C()->InTransaction()) C()->Commit();
    UseProjectAssignments(true);
    EXPECT_FALSE(AddMinutesToTotals(kMain, kTaskMain, kUserA, 30, Sys(), *C()));
    EXPECT_EQ(Project(kMain), 100);
    EXPECT_EQ(Task(kTaskMain), 10);
    EXPECT_EQ(fScripted->Captions.size(), 1u); // the database error is shown
    // without assignments the statement is not needed
    UseProjectAssignments(false);
    EXPECT_TRUE(AddMinutesToTotals(kMain, kTaskMain, kUserA, 30, Sys(), *C()));
    EXPECT_EQ(Project(kMain), 130);
    EXPECT_EQ(Task(kTaskMain), 40);
}

TEST_P(Totals, SubtractingTaskMinutes) {
    AddMain(kMain);
    AddTask(kTaskMain, kMain, 10);
    const struct {
        std::string Task;
        int Minutes;
        bool Result;
        int Stored;
    } cases[] = {{"", 5, false, 10},
                 {kEmpty, 5, false, 10},
                 {kTaskMain, 0, false, 10},
                 {kTaskMain, 4, true, 6},
                 {kTaskMain, -4, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Task + " " + std::to_string(c.Minutes));
        EXPECT_EQ(SubtractTaskMinutes(c.Task, c.Minutes, *C()), c.Result);
        EXPECT_EQ(Task(kTaskMain), c.Stored);
    }
}

} // namespace hl::test::totals
