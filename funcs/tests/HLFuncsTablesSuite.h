/*
 * Runs the database helpers against real rows and compares what they return, once for each
 * database kind a source file instantiates. The shared fixture brings the database to the
 * program's level, inserts five clients with awkward names and afterwards restores the global main
 * connection. Each test adds the further rows it needs through TDataBuilder and passes the
 * fixture's connection C() to the helper. The tests are defined in this header, outside an unnamed
 * namespace, so only one source file of an executable can include it.
 */
#pragma once
// The search filter, counts, price-table switch and booking-archive text on a database of the full schema: SQLite
// in a temporary folder, or the test servers named by HL_TEST_<KIND>_*. One test file per kind instantiates it.
#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsEnumTextsDB.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::tables {

using hl::test::patchlevel::Id;
// Each kind of row has its own range of numbers: archives from 31, clients from 101, sync clients
// from 201, tasks from 301, project states from 401. Id(3) and Id(39) stand for keys without a
// row, so keep them free.
const std::string kUserA = Id(1), kUserB = Id(2);
const std::string kArchive = Id(31), kArchiveCancelled = Id(32);

// Read as a format: %% becomes a percent sign and %s the term, so "alpha" is searched as
// "%alpha%". Both sides go through ucase, which makes the match ignore case.
const char* const kClientTemplate = "{ucase(c.clientname)} like {ucase({s %%%s%%})} ";
// The names contain a quote, a closing brace, a percent sign and an underscore, which have a
// meaning in SQL strings, function escapes or LIKE patterns.
const std::vector<std::string> kClientNames = {"Alpha GmbH", "O'Brien} & Co", "Beta AG", "Gamma 100%", "Delta_X"};

class TablesDatabase : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        // Saved before anything can skip or fail, because TearDown runs in those cases too and
        // writes this value back.
        fSavedMain = adcMain;
        PatchlevelDatabase::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Apply(false)) << FailedLevels();
        Commit();
        // Counted before the test's own clients go in, so that the tests can add it to the number
        // of names.
        fPlaceholderClients = Count("select count(*) from clients");
        int n = 100;
        for (const std::string& name : kClientNames) TDataBuilder(C()).Client().Key(Id(++n)).Name(name).Insert();
    }
    void TearDown() override {
        adcMain = fSavedMain; // the program's own connection, which a test may have swapped for the test database
        PatchlevelDatabase::TearDown();
    }
    static THLDBParams P(const std::vector<std::pair<const char*, Variant>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    int fPlaceholderClients = 0; // the rows of the empty identifier
    THLADConnection* fSavedMain = nullptr;
    // Runs the search the way a list would: the filter puts its condition into a statement that
    // already has an "order by", and adds the values to params. The same params must go to the
    // query, since the SQL holds only their names.
    std::vector<std::string> FoundClients(const std::string& search) {
        THLDBParams params;
        const std::string sql = HLBuildSQLSearchFilter(
            nullptr, search, "select c.clientname from clients c order by c.clientname", kClientTemplate, params);
        std::vector<std::string> names;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, params, true);
        for (q->First(); !q->Eof(); q->Next()) names.push_back(q->Fields(0).AsString());
        return names;
    }
};

TEST_P(TablesDatabase, SearchFilterFindsEveryTermLiterally) {
    struct Case {
        const char* search;
        std::vector<std::string> found;
    };
    // Text that looks like SQL or like an escape must be compared as a value and find nothing.
    // "Alpha UND Beta" is empty because no single name contains both terms, while "ALPHA ODER
    // beta" finds one client for each.
    const std::vector<Case> cases = {
        {"alpha", {"Alpha GmbH"}},
        {"O'Brien}", {"O'Brien} & Co"}},
        {"}", {"O'Brien} & Co"}},
        {"ALPHA ODER beta", {"Alpha GmbH", "Beta AG"}},
        {"Alpha UND GmbH", {"Alpha GmbH"}},
        {"Alpha UND Beta", {}},
        {"x') or 1=1 --", {}},
        {"' or ''='", {}},
        {"{s x}", {}},
        // "%" and "_" of the search text stay wildcards of the pattern.
        {"a_x", {"Delta_X"}},
        {"100%", {"Gamma 100%"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = FoundClients(c.search);
        // The database sorts by its own collation, so the names are sorted again here to compare
        // alike on each kind.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << c.search;
    }
    EXPECT_EQ(FoundClients("").size(), kClientNames.size() + fPlaceholderClients); // no search: no condition
    // The searches above must not have changed the table.
    EXPECT_EQ(Count("select count(*) from clients"), static_cast<int>(kClientNames.size()) + fPlaceholderClients);
}

TEST_P(TablesDatabase, ActiveSyncClientsOfTheUser) {
    struct Row {
        int nr;
        std::string user;
        int active;
        bool cancelled;
    };
    // User A has four rows but counts 2: number 3 is inactive and number 4 is cancelled.
    for (const Row& r : std::vector<Row>{{1, kUserA, 1, false},
                                         {2, kUserA, 1, false},
                                         {3, kUserA, 0, false},
                                         {4, kUserA, 1, true},
                                         {5, kUserB, 1, false}})
        TDataBuilder(C())
            .Row("syncclients", "syncclient_nr")
            .Key(Id(200 + r.nr))
            .Set("user_nr", r.user)
            .Set("IsActive", r.active)
            .CancelledIf(r.cancelled)
            .Insert();
    EXPECT_EQ(HLGetActiveSyncClientCount(kUserA, C()), 2);
    EXPECT_EQ(HLGetActiveSyncClientCount(kUserB, C()), 1);
    EXPECT_EQ(HLGetActiveSyncClientCount(Id(3), C()), 0);
    C()->HLUserNr = kUserB;
    EXPECT_EQ(HLGetActiveSyncClientCount("", C()), 1); // the connection's acting user
}

// A cancelled template and an ordinary task do not count, so the answer turns true only with the
// third task. The first check makes sure the fresh database has no template of its own.
TEST_P(TablesDatabase, TaskTemplates) {
    EXPECT_FALSE(HLTodoTemplatesExist(C()));
    TDataBuilder data(C());
    data.Task().Key(Id(301)).Set("istemplate", 1).Cancelled().Insert();
    data.Task().Key(Id(302)).Set("istemplate", 0).Insert();
    EXPECT_FALSE(HLTodoTemplatesExist(C()));
    data.Task().Key(Id(303)).Set("istemplate", 1).Insert();
    EXPECT_TRUE(HLTodoTemplatesExist(C()));
}

TEST_P(TablesDatabase, PriceTablesNeedTheModuleAndTheRight) {
    adcMain = C();
    THLUserContext holder;
    holder.UserNr = kUserA;
    holder.SetRights({"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"});
    THLUserContext other;
    other.UserNr = kUserB;
    // A different right rather than none, so the refusal below shows that the particular right is
    // needed.
    other.SetRights({"{ABC06B2B-D45E-420B-9919-D3029262D38E}"});
    // No rights are set here, so only the Admin flag can let this user through.
    THLUserContext admin;
    admin.UserNr = kUserB;
    admin.Admin = true;
    struct Case {
        const char* name;
        bool settings, module;
        const THLUserContext* user;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no settings: the catalogue's default (on)", false, true, &holder, true},
        {"module off", true, false, &holder, false},
        {"module on, right held", true, true, &holder, true},
        {"module on, right missing", true, true, &other, false},
        {"administrator", true, true, &admin, true},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so a started program and its settings end before the
        // next case.
        std::optional<TProgramStart> start; // no settings while no program started
        if (c.settings) {
            start.emplace(*C());
            start->WriteSystemSettings([&c](TSysConfiguration& s) { s.ModuleActivePricetables = c.module; });
        }
        // the user acts in the settings the program read (none while no program started)
        THLUserContext acting = *c.user;
        // Set on a copy made for this case, so the pointer to one program's settings does not stay
        // in the shared user when that program ends.
        if (c.settings) acting.Settings = SysConfiguration;
        EXPECT_EQ(HLPricetablesAllowed(acting), c.expected) << c.name;
    }
}

TEST_P(TablesDatabase, BookingArchiveText) {
    // Returns the builder before the insert, so that a caller can still mark the archive as
    // cancelled.
    const auto archive = [this](const std::string& nr, const std::string& name, int year) {
        return TDataBuilder(C())
            .Row("bookingarchives", "bookingarchive_nr")
            .Key(nr)
            .Set("archivename", name)
            .Date("date_from", EncodeDate(year, 1, 1))
            .Date("date_till", EncodeDate(year, 3, 31));
    };
    archive(kArchive, "Q1", 2026).Insert();
    archive(kArchiveCancelled, "Alt", 2025).Cancelled().Insert();
    const std::string text = HLGetBookingArchiveText(kArchive, *C());
    // Only the name, the year and the brackets are checked, which leaves the date format open.
    EXPECT_EQ(text.rfind("Q1 (", 0), 0u) << text;
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')') << text;
    // A cancelled archive, an unknown number and an empty number all give an empty text.
    EXPECT_EQ(HLGetBookingArchiveText(kArchiveCancelled, *C()), "");
    EXPECT_EQ(HLGetBookingArchiveText(Id(39), *C()), "");
    EXPECT_EQ(HLGetBookingArchiveText("", *C()), "");
}

TEST_P(TablesDatabase, UserStateIconsFromTheCaches) {
    TDataBuilder(C())
        .Row("projectstates", "projectstate_nr")
        .Key(Id(401))
        .Set("projectstate_id", 104)
        .Set("projectstatename", "Wartet")
        .Set("icon", 0)
        .Set("Active", 1)
        .Insert();
    HLCreateLookupCaches();
    // Reads the row inserted above, so the insert and the creation of the caches must come first.
    // The task state is put straight into its cache instead and needs no row.
    ASSERT_TRUE(HLLoadProjectstateCache(C()));
    THLTaskstateRec task;
    task.taskstate_id = 120;
    task.icon = 41;
    HLTaskstateCache().Replace({{120, task}});
    HLInstallStateIconLookups();
    // Takes the lookups out before the caches they read are freed, also when a later check leaves
    // the test early.
    const ScopeExit uninstall([] {
        HLInstallProjectstateIconLookup(nullptr);
        HLInstallTaskstateIconLookup(nullptr);
        HLFreeLookupCaches();
    });
    // The stored icon 0 comes out as image 13, whereas the task state's icon 41 is returned
    // unchanged. A state missing from the cache gives -1.
    EXPECT_EQ(HLGetProjectstateImageIndex(104), 13);
    EXPECT_EQ(HLGetProjectstateImageIndex(199), -1);
    EXPECT_EQ(HLGetProjectStatusFilterImageIndex(104), 13);
    EXPECT_EQ(HLGetTaskstateImageIndex(120), 41);
    EXPECT_EQ(HLGetTaskstateFilterImageIndex(120), 41);
}

} // namespace hl::test::tables
