/*
 * Builds the department, site and workplace lists on a seeded database and compares what they hold
 * with text dumps, cell values, recorded questions and row counts. WTOrgDB commits its rows and my
 * rights before it starts the program, then copies the started program's context into one shared
 * object. The two list holders hang a list core on that context and connection, so a later LogIn
 * also reaches a list that already stands. Tests change rows by SQL or through the lists' commands
 * and then look at the tree in memory, the tables or both. Changes made by SQL are committed
 * before a list reads or refreshes.
 */
#pragma once
// The department list on a database at the program's level: the rows per grouping and option (site groups with
// "Ohne Standort", employee rows from the current employments, the counts), the refresh of one department that
// moved to another site, the filters, the delete question and its effects, and the commands' rules. One test file
// per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTCompanysiteList.h"
#include "screens/worktimemaster/HLWTDepartmentCommands.h"
#include "screens/worktimemaster/HLWTWorkplaceList.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;

// Binds each value as text, keys included. A date or a null can't go through here, so callers take
// the result and add those with SetDateTime or an empty Variant, as SetUp does for the
// employments.
inline THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

// Sites Nord (1) and Sued (2); departments Einkauf (11, Nord), Lager (12, Nord), Technik (13, Sued), Vertrieb (14,
// no site); users Adler (21, supervisor of Einkauf and now in Einkauf), Brandt (22, second supervisor of Lager, in
// Lager and earlier in Einkauf), Conrad (23, in Lager since the future).
class WTOrgDB : public patchlevel::PatchlevelDatabase {
public:
    // the context the program makes for me at login, on its start-up step on the test database; my next logins
    // renew its user in place, as the program reads its user anew
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    // Refers into the object that fContext owns, so fContext has to stay declared above it:
    // members are initialised in declaration order. SetUp and LogIn change the contents of that
    // object and leave the pointer alone, which keeps this reference and the lists' shared pointer
    // on one object.
    THLUserContext& fUser = fContext->User.Context();
    THLADConnection* Connection() { return C(); }
    // Decides which employments are current: on 15 June 2026 Brandt's time in Einkauf, ended on 28
    // February, is over and Conrad's in Lager, from 1 September, has not begun. It is static so
    // that its address can be given to List.Today without an object.
    static TDateTime Today() { return EncodeDate(2026, 6, 15); }

    // Reads the first field of the first row without a check for an empty result, so the statement
    // must give a row even when nothing matches, as count(*) does. Declaring it here hides a Count
    // of the base class from the tests.
    int Count(const std::string& sql, const THLDBParams& p) {
        THLADQuery q(C());
        q.SQL = sql;
        for (const THLDBParam& param : p.Items()) q.Params.Add(param.Name, param.Value, param.DataType);
        q.Open();
        return q.Fields(0).AsInteger();
    }

protected:
    // A skip or a fatal failure inside the base's step only returns from that step, so it is
    // checked here before any row is written.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [n, name] : {std::pair{1, "Nord"}, {2, "Sued"}})
            Exec("insert into companysites (companysite_nr, sitename, active) values (:nr, :n, 1)",
                 P({{"nr", Id(n)}, {"n", name}}));
        // A missing site or supervisor is stored as the empty key, not as null. Einkauf has only a
        // first supervisor and Lager only a second one, which lets DepartmentCells check how the
        // two names are joined.
        for (const auto& [n, name, site, sup, sup2] :
             {std::tuple{11, "Einkauf", Id(1), Id(21), std::string(HLEmptyGuid)},
              {12, "Lager", Id(1), std::string(HLEmptyGuid), Id(22)},
              {13, "Technik", Id(2), std::string(HLEmptyGuid), std::string(HLEmptyGuid)},
              {14, "Vertrieb", std::string(HLEmptyGuid), std::string(HLEmptyGuid), std::string(HLEmptyGuid)}})
            Exec("insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, "
                 "supervisor2_nr, active) values (:nr, :n, :s, :a, :b, 1)",
                 P({{"nr", Id(n)}, {"n", name}, {"s", site}, {"a", sup}, {"b", sup2}}));
        for (const auto& [n, last] : {std::pair{21, "Adler"}, {22, "Brandt"}, {23, "Conrad"}})
            Exec("insert into users (user_nr, shortcut, lastname, active) values (:nr, :s, :s, 1)",
                 P({{"nr", Id(n)}, {"s", last}}));
        // An End of 0 marks an open employment. Brandt has two rows so that a list which ignored
        // the dates would show him in Lager and in Einkauf.
        const struct {
            int Nr, User, Department;
            TDateTime Start, End;
        } employments[] = {{31, 21, 11, EncodeDate(2026, 1, 1), 0},
                           {32, 22, 12, EncodeDate(2026, 3, 1), 0},
                           {33, 22, 11, EncodeDate(2025, 1, 1), EncodeDate(2026, 2, 28)},
                           {34, 23, 12, EncodeDate(2026, 9, 1), 0}};
        for (const auto& e : employments) {
            THLDBParams p = P({{"nr", Id(e.Nr)}, {"u", Id(e.User)}, {"d", Id(e.Department)}});
            p.SetDateTime("start", e.Start);
            // Without this branch the 0 of an open employment would be bound as a date; it has to
            // reach the table as null.
            if (e.End > 0)
                p.SetDateTime("end", e.End);
            else
                p.Add("end", Variant());
            Exec("insert into employments (employment_nr, user_nr, department_nr, date_start, date_end) values "
                 "(:nr, :u, :d, :start, :end)",
                 p);
        }
        // Empfang has neither site nor department, so it is the one workplace that falls into the
        // group without a site and the group without a department.
        const std::string none(HLEmptyGuid);
        for (const auto& [n, name, site, dep] : {std::tuple{41, "Band", Id(1), Id(11)},
                                                 {42, "Rampe", Id(1), Id(12)},
                                                 {43, "Labor", Id(2), Id(13)},
                                                 {44, "Empfang", none, none}})
            Exec("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active) values "
                 "(:nr, :n, :s, :d, 1)",
                 P({{"nr", Id(n)}, {"n", name}, {"s", site}, {"d", dep}}));
        Commit();
        // These rights cover departments only. The site and workplace tests therefore log in again
        // with rights of their own before they build a list.
        LoginWithOwnRights(
            *C(), Id(21),
            {hlrights::NewDepartment, hlrights::EditDepartment, hlrights::DeleteDepartment, hlrights::ViewDepartment});
        Commit();
        // The program starts after both commits, so it finds the rows and my rights in place. Its
        // context is then assigned into the existing object; a new pointer would leave fUser
        // referring to the old one.
        fStart = std::make_unique<TProgramStart>(*C());
        *fContext = fStart->Context(Id(21));
    }
    // Undoes SetUp backwards: the context goes before the program start that made it, and both go
    // before the base class ends its database work.
    void TearDown() override {
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

public:
    // I log in again, my own rights group holding exactly the rights given.
    void LogIn(const std::vector<std::string>& rights) {
        // Replaces the rights in the database, commits, then renews the user inside the shared
        // context, so commands built earlier answer by the new rights at their next check. The
        // ASSERT leaves only this helper; the calling test runs on after a failure.
        LoginWithOwnRights(*C(), Id(21), rights);
        Commit();
        ASSERT_TRUE(HLRenewContextUser(*fContext, *C()));
    }

private:
    std::unique_ptr<TProgramStart> fStart;
};

// The department list on the list core with its commands.
struct TDepartmentsCoreList {
    // Core must stay the first member, because the constructors of List and Commands take it and
    // members are built in declaration order.
    TqdHLListCore Core;
    THLWTDepartmentsList List;
    THLWTDepartmentsCommands Commands;
    TqdMemIniFile Store;
    // Connection, store, definition and command table are in place before Initialize. Grouping and
    // options come after it and the case's own settings last, so these win over the defaults; the
    // one Read at the end then sees them together.
    explicit TDepartmentsCoreList(WTOrgDB& t, const std::function<void(THLWTDepartmentsList&)>& set = {})
        : List(Core, t.fContext), Commands(Core, List) {
        Core.Connection = t.Connection();
        Store.WriteString("General", "Started", "1");
        Core.Store = &Store;
        Core.SetDefinition(&List);
        Core.Commands = Commands.Table();
        // Replaces the list's clock, so the current employees don't depend on the day the test
        // runs.
        List.Today = &WTOrgDB::Today;
        // Lets the list show rows with no master site set. DepartmentCommandRules turns it off
        // again to get a list that needs one.
        List.DisplayDataWithoutMaster = true;
        Core.Initialize();
        List.GroupBy = wtgbdpCompanysite;
        List.OptionsExt = {wtoedpShowGroupBy};
        // The default argument and the {} cases give an empty function, and calling one would
        // throw.
        if (set) set(List);
        Core.Read();
    }
    // One line per row, indented two spaces per level: S for a site group, D for a department, U
    // for an employee, with the number of children in brackets where the row carries one.
    std::string Dump() const { return HLWTDepartmentsTreeDump(Core.Nodes()); }
};

// Each case builds a list of its own, so filters and grouping don't carry over from one case to
// the next.
TEST_P(WTOrgDB, DepartmentRows) {
    if (IsSkipped()) GTEST_SKIP();
    using L = THLWTDepartmentsList;
    // Count takes in department and employee rows but not groups: by site it is 4 although three
    // groups are shown, and with employees it is 4 + 2 = 6. Name filters match a part of the name
    // in either case, so "AG" finds Lager. In the key list the word that is no key drops out,
    // while the empty key picks the departments without a site.
    const struct {
        const char* Name;
        std::function<void(L&)> Set;
        const char* Expected;
        int Count;
    } cases[] = {
        {"by site",
         {},
         "S Nord (2)\n  D Einkauf\n  D Lager\nS Ohne Standort (1)\n  D Vertrieb\nS Sued (1)\n  D Technik\n",
         4},
        {"flat", [](L& l) { l.GroupBy = wtgbdpNone; }, "D Einkauf\nD Lager\nD Technik\nD Vertrieb\n", 4},
        {"current employees once",
         [](L& l) {
             l.GroupBy = wtgbdpNone;
             l.OptionsExt = {wtoedpShowGroupBy, wtoedpShowUsers};
         },
         "D Einkauf (1)\n  U Adler\nD Lager (1)\n  U Brandt\nD Technik\nD Vertrieb\n", 6},
        {"master site", [](L& l) { l.MasterCompanysite_nr = Id(2); }, "S Sued (1)\n  D Technik\n", 1},
        {"name filter", [](L& l) { l.FilterDepartmentname = "AG"; }, "S Nord (1)\n  D Lager\n", 1},
        {"site name filter", [](L& l) { l.FilterCompanysitename = "ue"; }, "S Sued (1)\n  D Technik\n", 1},
        {"site key list", [](L& l) { l.FilterCompanysite_Nr = Id(2) + ";nonsense;" + std::string(HLEmptyGuid); },
         "S Ohne Standort (1)\n  D Vertrieb\nS Sued (1)\n  D Technik\n", 2},
        {"quotes bound", [](L& l) { l.FilterDepartmentname = "'; drop table departments; --"; }, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDepartmentsCoreList t(*this, c.Set);
        EXPECT_EQ(t.Dump(), c.Expected);
        EXPECT_EQ(t.List.Count(), c.Count);
    }
    // The four departments are still there, so the filter text with the quote was compared as a
    // value. A row stored under the empty key would not be counted.
    EXPECT_EQ(Count("select count(*) from departments where storniert is null and department_nr <> :e",
                    P({{"e", std::string(HLEmptyGuid)}})),
              4);
}

TEST_P(WTOrgDB, DepartmentCells) {
    if (IsSkipped()) GTEST_SKIP();
    TDepartmentsCoreList t(*this, [](THLWTDepartmentsList& l) { l.GroupBy = wtgbdpNone; });
    const THLTreeNode* einkauf = t.List.FindByNr(Id(11));
    const THLTreeNode* lager = t.List.FindByNr(Id(12));
    ASSERT_TRUE(einkauf && lager);
    EXPECT_EQ(einkauf->Value(1), "Adler");
    EXPECT_EQ(lager->Value(1), "Brandt"); // only the second supervisor: no leading "; "
    EXPECT_EQ(einkauf->Value(2), "Ja");
    EXPECT_EQ(einkauf->Value(5), "Nord");
    EXPECT_EQ(einkauf->Value(6), "1");
    EXPECT_EQ(lager->Value(6), "1"); // Conrad starts later
    // Technik has no current employee, and the cell then holds a single blank, not "0".
    EXPECT_EQ(t.List.FindByNr(Id(13))->Value(6), " ");
}

TEST_P(WTOrgDB, DepartmentMovesBetweenSiteGroups) {
    if (IsSkipped()) GTEST_SKIP();
    TDepartmentsCoreList t(*this, [](THLWTDepartmentsList& l) { l.OptionsExt = {wtoedpShowGroupBy, wtoedpShowUsers}; });
    // Changes the row behind the list's back; until it is told through ItemChanged, the list still
    // shows Technik under Sued.
    Exec("update departments set companysite_nr = :s where department_nr = :d", P({{"s", Id(1)}, {"d", Id(13)}}));
    Commit();
    THLItemChangedState state = hlicsUpdateAndSelect;
    // The refresh gets only the key of Technik and must find its new group itself. Nord goes from
    // 2 to 3, and the group Sued, left with no department, disappears from the tree.
    t.Commands.Receiver().ItemChanged(hlitDepartment, state, Id(13), "", nullptr);
    EXPECT_EQ(t.Dump(), "S Nord (3)\n  D Einkauf (1)\n    U Adler\n  D Lager (1)\n    U Brandt\n  D Technik\n"
                        "S Ohne Standort (1)\n  D Vertrieb\n");
    EXPECT_EQ(t.List.SelectedDepartment_Nr(), Id(13));
    // Re-read again: still one employee row each.
    t.List.AddDepartmentEntry(Id(11), true, false, false);
    EXPECT_EQ(t.List.FindByNr(Id(11))->Children.size(), 1u);
    // A site-bound list loses the department that moved away.
    TDepartmentsCoreList sued(*this, [](THLWTDepartmentsList& l) { l.MasterCompanysite_nr = Id(1); });
    // The second list is bound to site 1 and was read after Technik's move, so it starts with
    // three departments. Lager now leaves for site 2, and refreshing that one row must take it
    // out: 3 - 1 = 2.
    Exec("update departments set companysite_nr = :s where department_nr = :d", P({{"s", Id(2)}, {"d", Id(12)}}));
    Commit();
    sued.List.AddDepartmentEntry(Id(12), true, true, false);
    EXPECT_EQ(sued.Dump(), "S Nord (2)\n  D Einkauf\n  D Technik\n");
}

// Runs the same selection twice, first answered No and then Yes, so the refusal is shown to leave
// the rows and the selection usable for the second call.
TEST_P(WTOrgDB, DepartmentsDelete) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    TDepartmentsCoreList t(*this);
    // Three rows selected, one of them a group row: the question counts three, the two departments go.
    for (const std::string& key : {Id(11), Id(12)}) t.Core.SetNodeState(*t.Core.Nodes().Find(key), true, false);
    // The first row below the root is the group Nord, since groups are sorted by name.
    t.Core.SetNodeState(*t.Core.Nodes().Root().Children.front(), true, false);
    t.Core.SetFocusedKey(Id(11));
    dialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(t.Commands.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Abteilung löschen", "Wollen Sie die 3 Abteilungen wirklich löschen?"));
    EXPECT_EQ(Count("select count(*) from departments where storniert is null and department_nr in (:a, :b)",
                    P({{"a", Id(11)}, {"b", Id(12)}})),
              2);
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Commands.DeleteSelected(true));
    // The condition on storniert makes a row marked there count as deleted, just like one that is
    // gone.
    EXPECT_EQ(Count("select count(*) from departments where storniert is null and department_nr in (:a, :b)",
                    P({{"a", Id(11)}, {"b", Id(12)}})),
              0);
    // Nord lost both its departments, so its group row goes too, without a Read called by the
    // test.
    EXPECT_EQ(t.Dump(), "S Ohne Standort (1)\n  D Vertrieb\nS Sued (1)\n  D Technik\n");
    // One row: the name in the question.
    t.Core.ClearSelection(true);
    // With the selection cleared, the focused row alone is what the command works on, and the
    // question changes from a number to a name.
    t.Core.SetFocusedKey(Id(13));
    dialogs->Answer = HLDialogIdNo;
    t.Commands.DeleteSelected(true);
    EXPECT_TRUE(
        dialogs->WasShown("Abteilung löschen", "Wollen Sie die Abteilung\r\n\r\n\"Technik\"\r\n\r\nwirklich löschen?"));
}

TEST_P(WTOrgDB, DepartmentCommandRules) {
    if (IsSkipped()) GTEST_SKIP();
    TDepartmentsCoreList t(*this);
    // Gives Delete a row to work on, so that a refusal further down comes from the rights and not
    // from an empty focus.
    t.Core.SetFocusedKey(Id(11));
    EXPECT_TRUE(t.Commands.CheckEnabled(pmcdpNew));
    EXPECT_TRUE(t.Commands.CheckEnabled(pmcdpDelete));
    EXPECT_FALSE(t.Commands.CheckVisible(pmcdpRefresh));
    LogIn({hlrights::ViewDepartment});
    EXPECT_FALSE(t.Commands.CheckEnabled(pmcdpNew));
    EXPECT_FALSE(t.Commands.CheckEnabled(pmcdpDelete));
    // The command refuses when called directly as well, not only through its enabled state.
    EXPECT_FALSE(t.Commands.DeleteSelected(false));
    EXPECT_TRUE(t.Commands.CheckEnabled(pmcdpPrint));
    // My next login holds the right to create departments again, so the missing master site is the
    // only thing left that can turn New off.
    t.List.DisplayDataWithoutMaster = false;
    LogIn({hlrights::NewDepartment});
    EXPECT_FALSE(t.Commands.CheckEnabled(pmcdpNew)); // no master site
    // The grouping and the employee option are kept per user.
    t.Commands.ExecutePopupmenuCommand(pmcdpGroupByNone);
    t.Commands.ExecutePopupmenuCommand(pmcdpOptionsShowUsers);
    // The defaults passed here, 1 for GroupBy and 0 for ShowUsers, are the opposite of what is
    // expected, so a value that was never written would fail the test.
    EXPECT_EQ(t.Store.ReadInteger(HLTreeBaseSection(t.Core.TreeGUID()), "GroupBy", 1), 0);
    EXPECT_EQ(t.Store.ReadInteger(HLTreeBaseSection(t.Core.TreeGUID()), "ShowUsers", 0), 1);
    // Grouped and sorted by site: the site alone, ascending whatever the direction.
    t.List.GroupBy = wtgbdpCompanysite;
    // Column 5 is the site name, as in DepartmentCells, so sorting by it names the column the
    // groups already follow and must not appear twice in the order.
    t.Core.SetSort(5, 1);
    EXPECT_EQ(t.List.GetSQLSortOrder(), "cs.sitename");
}

// A list with its kit on the list core, read.
template <class TListKit> struct TKitCoreList {
    // Core stands above Kit because the kit's constructor takes it.
    TqdHLListCore Core;
    TqdMemIniFile Store;
    TListKit Kit;
    // Unlike TDepartmentsCoreList this does not read: tests first set grouping and filters on the
    // kit and then call Core.Read. The kit's user and the core's context belong together, as fUser
    // refers into fContext.
    explicit TKitCoreList(WTOrgDB& t) : Kit(Core, t.fUser) {
        Store.WriteString("General", "Started", "1");
        Core.Store = &Store;
        Core.Connection = t.Connection();
        Core.Context = t.fContext;
        Core.Initialize();
    }
};

TEST_P(WTOrgDB, SiteRows) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn({hlrights::ViewCompanysite, hlrights::DeleteCompanysite});
    TKitCoreList<THLWTCompanysitesListKit> t(*this);
    // The parameters are built by a lambda called on the spot, because P binds text only and the
    // opening date must go in as a date.
    Exec("update companysites set date_opened = :d where companysite_nr = :s", [] {
        THLDBParams p = P({{"s", Id(2)}});
        p.SetDateTime("d", EncodeDate(2020, 4, 1));
        return p;
    }());
    Commit();
    ASSERT_TRUE(t.Core.Read());
    ASSERT_EQ(t.Core.Nodes().Root().Children.size(), 2u);
    // Refers into the tree just read, so it is used up before the filter below triggers another
    // Read.
    const THLTreeNode& sued = *t.Core.Nodes().Root().Children[1];
    EXPECT_EQ(sued.Value(0), "Sued");
    EXPECT_EQ(sued.Value(1), "Ja");
    // A date cell ends with a blank, and a date that is not set leaves the blank alone, as in the
    // next column.
    EXPECT_EQ(sued.Value(2), "01.04.2020 ");
    EXPECT_EQ(sued.Value(3), " ");
    t.Kit.List.FilterSitename = "nor";
    t.Core.Read();
    ASSERT_EQ(t.Core.Nodes().Root().Children.size(), 1u);
    // The delete leaves the site's departments.
    t.Core.SetFocusedKey(Id(1));
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.Kit.DeleteSelected(true));
    EXPECT_TRUE(
        dialogs->WasShown("Standort löschen", "Wollen Sie den Standort\r\n\r\n\"Nord\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(
        Count("select count(*) from companysites where storniert is null and companysite_nr = :s", P({{"s", Id(1)}})),
        0);
    // Einkauf and Lager keep the key of the deleted site, so both are still counted.
    EXPECT_EQ(
        Count("select count(*) from departments where storniert is null and companysite_nr = :s", P({{"s", Id(1)}})),
        2);
}

// Groups are sorted by their text, so "< ohne Standort >" stands before Nord here, while "Ohne
// Standort" in the department list comes between Nord and Sued.
TEST_P(WTOrgDB, WorkplaceRows) {
    if (IsSkipped()) GTEST_SKIP();
    LogIn({hlrights::ViewWorkplace});
    const struct {
        const char* Name;
        int GroupBy;
        std::function<void(THLWTWorkplacesList&)> Set;
        const char* Expected;
    } cases[] = {
        {"flat", wtgbwpNone, {}, "W Band\nW Empfang\nW Labor\nW Rampe\n"},
        {"by site",
         wtgbwpCompanysite,
         {},
         "S < ohne Standort > (1)\n  W Empfang\nS Nord (2)\n  W Band\n  W Rampe\nS Sued (1)\n  W Labor\n"},
        {"by department",
         wtgbwpDepartment,
         {},
         "D < ohne Abteilung > (1)\n  W Empfang\nD Einkauf (1)\n  W Band\nD Lager (1)\n  W Rampe\nD Technik (1)\n"
         "  W Labor\n"},
        {"master site", wtgbwpNone, [](THLWTWorkplacesList& l) { l.MasterCompanysite_nr = Id(2); }, "W Labor\n"},
        {"department filter", wtgbwpNone, [](THLWTWorkplacesList& l) { l.FilterDepartmentname = "LAG"; }, "W Rampe\n"},
        {"site key list", wtgbwpNone, [](THLWTWorkplacesList& l) { l.FilterCompanysite_Nr = Id(1) + ";x"; },
         "W Band\nW Rampe\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKitCoreList<THLWTWorkplacesListKit> t(*this);
        // Grouping belongs to the commands' part of the kit and filters to its list; both must be
        // set before the Read.
        t.Kit.Kit.GroupBy = c.GroupBy;
        if (c.Set) c.Set(t.Kit.List);
        t.Core.Read();
        EXPECT_EQ(HLWTWorkplacesTreeDump(t.Core.Nodes()), c.Expected);
    }
}

TEST_P(WTOrgDB, WorkplaceDeleteQuestionCutsTheName) {
    if (IsSkipped()) GTEST_SKIP();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    LogIn({hlrights::ViewWorkplace, hlrights::DeleteWorkplace});
    // The 90 characters are more than the question shows: it keeps 77 and adds three dots, 80 in
    // all.
    const std::string longName(90, 'x');
    Exec("update workplaces set workplacename = :n where workplace_nr = :w", P({{"n", longName}, {"w", Id(41)}}));
    Commit();
    TKitCoreList<THLWTWorkplacesListKit> t(*this);
    t.Core.Read();
    t.Core.SetFocusedKey(Id(41));
    dialogs->Answer = HLDialogIdNo;
    EXPECT_FALSE(t.Kit.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Arbeitsplatz löschen", "Wollen Sie den Arbeitsplatz\r\n\r\n\"" +
                                                              std::string(77, 'x') + "...\"\r\n\r\nwirklich löschen?"));
    // Two rows: the number.
    for (const std::string& key : {Id(41), Id(42)}) t.Core.SetNodeState(*t.Core.Nodes().Find(key), true, false);
    // Workplace 41 is still there after the No above, so two rows can be selected and the question
    // gives their number.
    dialogs->Answer = HLDialogIdYes;
    EXPECT_TRUE(t.Kit.Kit.DeleteSelected(true));
    EXPECT_TRUE(dialogs->WasShown("Arbeitsplatz löschen", "Wollen Sie die 2 Arbeitsplätze wirklich löschen?"));
    // Band, renamed above, and Rampe are gone from the tree, and the test did not have to read the
    // list again.
    EXPECT_EQ(HLWTWorkplacesTreeDump(t.Core.Nodes()), "W Empfang\nW Labor\n");
}

} // namespace hl::test::wtmaster
