#pragma once
// The search filter, counts, price-table switch and booking-archive text on a database of the full schema: SQLite
// in a temporary folder, or the test servers named by HL_TEST_<KIND>_*. One test file per kind instantiates it.
#include "core/HLFuncsEnumTexts.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsEnumTextsDB.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::tables {

using hl::test::patchlevel::Id;
const std::string kUserA = Id(1), kUserB = Id(2);
const std::string kArchive = Id(31), kArchiveCancelled = Id(32);

const char* const kClientTemplate = "{ucase(c.clientname)} like {ucase({s %%%s%%})} ";
const std::vector<std::string> kClientNames = {"Alpha GmbH", "O'Brien} & Co", "Beta AG", "Gamma 100%", "Delta_X"};

class TablesDatabase : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        fSavedMain = adcMain;
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Apply(false)) << FailedLevels();
        Commit();
        fPlaceholderClients = Count("select count(*) from clients");
        int n = 100;
        for (const std::string& name : kClientNames)
            Exec("insert into clients (client_nr, clientname) values (:n, :c)", P({{"n", Id(++n)}, {"c", name}}));
    }
    void TearDown() override {
        SysConfiguration = nullptr;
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
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << c.search;
    }
    EXPECT_EQ(FoundClients("").size(), kClientNames.size() + fPlaceholderClients); // no search: no condition
    EXPECT_EQ(Count("select count(*) from clients"), static_cast<int>(kClientNames.size()) + fPlaceholderClients);
}

TEST_P(TablesDatabase, ActiveSyncClientsOfTheUser) {
    struct Row {
        int nr;
        std::string user;
        int active;
        bool cancelled;
    };
    for (const Row& r : std::vector<Row>{{1, kUserA, 1, false},
                                         {2, kUserA, 1, false},
                                         {3, kUserA, 0, false},
                                         {4, kUserA, 1, true},
                                         {5, kUserB, 1, false}})
        Exec(std::string("insert into syncclients (syncclient_nr, user_nr, IsActive, storniert) values (:n, :u, :a, ") +
                 (r.cancelled ? ":now" : "null") + ")",
             P({{"n", Variant(Id(200 + r.nr))}, {"u", Variant(r.user)}, {"a", Variant(std::int64_t(r.active))}}));
    EXPECT_EQ(HLGetActiveSyncClientCount(kUserA, C()), 2);
    EXPECT_EQ(HLGetActiveSyncClientCount(kUserB, C()), 1);
    EXPECT_EQ(HLGetActiveSyncClientCount(Id(3), C()), 0);
    C()->HLUserNr = kUserB;
    EXPECT_EQ(HLGetActiveSyncClientCount("", C()), 1); // the connection's acting user
}

TEST_P(TablesDatabase, TaskTemplates) {
    EXPECT_FALSE(HLTodoTemplatesExist(C()));
    Exec("insert into todo (todo_nr, istemplate, storniert) values (:n, 1, :now)", P({{"n", Variant(Id(301))}}));
    Exec("insert into todo (todo_nr, istemplate) values (:n, 0)", P({{"n", Variant(Id(302))}}));
    EXPECT_FALSE(HLTodoTemplatesExist(C()));
    Exec("insert into todo (todo_nr, istemplate) values (:n, 1)", P({{"n", Variant(Id(303))}}));
    EXPECT_TRUE(HLTodoTemplatesExist(C()));
}

TEST_P(TablesDatabase, PriceTablesNeedTheModuleAndTheRight) {
    adcMain = C();
    TSysConfiguration sys;
    THLUserContext holder;
    holder.UserNr = kUserA;
    holder.SetRights({"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"});
    THLUserContext other;
    other.UserNr = kUserB;
    other.SetRights({"{ABC06B2B-D45E-420B-9919-D3029262D38E}"});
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
        {"no settings", false, true, &holder, false},         {"module off", true, false, &holder, false},
        {"module on, right held", true, true, &holder, true}, {"module on, right missing", true, true, &other, false},
        {"administrator", true, true, &admin, true},
    };
    for (const Case& c : cases) {
        sys.ModuleActivePricetables = c.module;
        SysConfiguration = c.settings ? &sys : nullptr;
        EXPECT_EQ(HLPricetablesAllowed(*c.user), c.expected) << c.name;
        THLUserContextScope scope(*c.user);
        EXPECT_EQ(HLPricetablesAllowed(HLCurrentUser()), c.expected) << c.name << " (the thread's context)";
    }
}

TEST_P(TablesDatabase, BookingArchiveText) {
    Exec("insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till) values (:n, :a, "
         "{d '2026-01-01'}, {d '2026-03-31'})",
         P({{"n", Variant(kArchive)}, {"a", Variant(std::string("Q1"))}}));
    Exec("insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till, storniert) values (:n, "
         ":a, {d '2025-01-01'}, {d '2025-03-31'}, :now)",
         P({{"n", Variant(kArchiveCancelled)}, {"a", Variant(std::string("Alt"))}}));
    const std::string text = HLGetBookingArchiveText(kArchive, C());
    EXPECT_EQ(text.rfind("Q1 (", 0), 0u) << text;
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')') << text;
    EXPECT_EQ(HLGetBookingArchiveText(kArchiveCancelled, C()), "");
    EXPECT_EQ(HLGetBookingArchiveText(Id(39), C()), "");
    EXPECT_EQ(HLGetBookingArchiveText("", C()), "");
}

TEST_P(TablesDatabase, UserStateIconsFromTheCaches) {
    Exec("insert into projectstates (projectstate_nr, projectstate_id, projectstatename, icon, Active) values (:n, "
         "104, :s, 0, 1)",
         P({{"n", Variant(Id(401))}, {"s", Variant(std::string("Wartet"))}}));
    HLCreateLookupCaches();
    ASSERT_TRUE(HLLoadProjectstateCache(C()));
    THLTaskstateRec task;
    task.taskstate_id = 120;
    task.icon = 41;
    HLTaskstateCache().Replace({{120, task}});
    HLInstallStateIconLookups();
    const ScopeExit uninstall([] {
        HLInstallProjectstateIconLookup(nullptr);
        HLInstallTaskstateIconLookup(nullptr);
        HLFreeLookupCaches();
    });
    EXPECT_EQ(HLGetProjectstateImageIndex(104), 13);
    EXPECT_EQ(HLGetProjectstateImageIndex(199), -1);
    EXPECT_EQ(HLGetProjectStatusFilterImageIndex(104), 13);
    EXPECT_EQ(HLGetTaskstateImageIndex(120), 41);
    EXPECT_EQ(HLGetTaskstateFilterImageIndex(120), 41);
}

} // namespace hl::test::tables
