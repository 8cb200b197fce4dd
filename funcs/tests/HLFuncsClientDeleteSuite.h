#pragma once
// Deleting a client with its dependants on a database raised to the program's level. One test file per kind
// instantiates the suite.
#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsClientDelete.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <cstdio>

namespace hl::test::clientdelete {

using hl::test::patchlevel::Id;

// The tables that hang on a project, with the rows of the test.
const char* const kDependants[] = {"userprojects", "times", "projectitems", "invoices",
                                   "quotes",       "todo",  "ctilog",       "history"};

class ClientDelete : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        C()->HLUserNr = kActing;
        Row("clients", "client_nr", kClient, {});
        Row("clients", "client_nr", kOtherClient, {});
        Project(kLive, kClient, false);
        Project(kEarlier, kClient, true);
        Project(kForeign, kOtherClient, false);
        int n = 100;
        for (const char* table : kDependants) {
            const std::string key = C()->PrimaryKeyFields(table).at(0);
            for (const std::string& project : {kLive, kEarlier, kForeign}) Row(table, key, Id(++n), project, false);
            Row(table, key, Id(++n), kLive, true);
        }
    }

    void Row(const std::string& table, const std::string& key, const std::string& nr, const std::string& project,
             bool deleted = false) {
        auto row = TDataBuilder(C()).Row(table, key).Key(nr);
        if (!project.empty())
            row.Set("project_nr", project).Set("storniert", deleted ? Variant::FromDateTime(kOld) : Variant());
        row.Insert();
    }
    void Project(const std::string& nr, const std::string& client, bool deleted) {
        TDataBuilder(C()).Project(client).Key(nr).Main().Cancelled(deleted ? kOld : 0).Insert();
    }
    // Per table: rows deleted now (by the acting user where the table records it), rows deleted long ago, live rows.
    struct TState {
        int Now = 0, Old = 0, Live = 0;
        bool operator==(const TState&) const = default;
    };
    TState State(const std::string& table, const std::string& condition) {
        THLDBParams p;
        p.SetDateTime("old", kOld);
        const std::string from = "select count(*) from {id " + table + "} where " + condition;
        TState s;
        s.Old = Count(from + " and storniert = :old", p);
        s.Now = Count(from + " and storniert is not null and storniert <> :old", p);
        s.Live = Count(from + " and storniert is null");
        return s;
    }
    std::string ProjectCondition(const std::string& project) { return "project_nr = '" + project + "'"; }

    const std::string kActing = Id(900), kClient = Id(1), kOtherClient = Id(2);
    const std::string kLive = Id(10), kEarlier = Id(11), kForeign = Id(12);
    const TDateTime kOld = EncodeDateTime(2020, 1, 2, 3, 4, 5);
};

// The client, its live project and the live dependants of its projects (also of the one deleted earlier) are
// deleted now; rows deleted long ago keep their time; another client's rows stay.
TEST_P(ClientDelete, DeletesClientWithDependants) {
    ASSERT_TRUE(HLDeleteClientByNrInDB(kClient, *C()));
    EXPECT_FALSE(C()->InTransaction());
    EXPECT_EQ(State("clients", "client_nr = '" + kClient + "'"), (TState{1, 0, 0}));
    EXPECT_EQ(State("clients", "client_nr = '" + kOtherClient + "'"), (TState{0, 0, 1}));
    EXPECT_EQ(Text("select storniertvon_nr from clients where client_nr = '" + kClient + "'"), kActing);
    EXPECT_EQ(State("projects", "project_nr = '" + kLive + "'"), (TState{1, 0, 0}));
    EXPECT_EQ(State("projects", "project_nr = '" + kEarlier + "'"), (TState{0, 1, 0}));
    EXPECT_EQ(State("projects", "project_nr = '" + kForeign + "'"), (TState{0, 0, 1}));
    for (const char* table : kDependants) {
        SCOPED_TRACE(table);
        EXPECT_EQ(State(table, ProjectCondition(kLive)), (TState{1, 1, 0}));
        EXPECT_EQ(State(table, ProjectCondition(kEarlier)), (TState{1, 0, 0}));
        EXPECT_EQ(State(table, ProjectCondition(kForeign)), (TState{0, 0, 1}));
        if (std::string(table) != "userprojects") {
            EXPECT_EQ(
                Count("select count(*) from {id " + std::string(table) + "} where storniertvon_nr = '" + kActing + "'"),
                2);
        }
    }
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// Empty identifiers delete nothing; a failing statement (here the last table is missing) rolls every change
// back, shows the error and answers false.
TEST_P(ClientDelete, FailureChangesNothing) {
    EXPECT_FALSE(HLDeleteClientByNrInDB("", *C()));
    EXPECT_FALSE(HLDeleteClientByNrInDB(std::string(HLEmptyGuid), *C()));
    Exec("alter table history rename to history_gone");
    Commit();
    EXPECT_FALSE(HLDeleteClientByNrInDB(kClient, *C()));
    EXPECT_FALSE(C()->InTransaction());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].Text.find("history"), std::string::npos) << fDialogs->Shown[0].Text;
    EXPECT_EQ(State("clients", "client_nr = '" + kClient + "'"), (TState{0, 0, 1}));
    EXPECT_EQ(State("projects", "project_nr = '" + kLive + "'"), (TState{0, 0, 1}));
    for (const char* table : kDependants) {
        if (std::string(table) == "history") continue;
        SCOPED_TRACE(table);
        EXPECT_EQ(State(table, ProjectCondition(kLive)), (TState{0, 1, 1}));
        EXPECT_EQ(State(table, ProjectCondition(kEarlier)), (TState{0, 0, 1}));
    }
}

} // namespace hl::test::clientdelete
