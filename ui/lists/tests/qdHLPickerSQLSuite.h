/*
 * Runs the search statements of the pickers and the statements of two combo boxes on a real
 * database and compares the keys or texts they yield. The fixture inserts clients, users and two
 * workgroups; tests that need projects, tasks or activities add their own. Searches go through one
 * helper that sorts by key, so expected lists are in key order, while combo statements are opened
 * as they are built.
 */
#pragma once
// The search statements and display texts of the pickers on a database at the program's level: number search,
// text search with bound values, the workgroup conditions, the empty user. One test file per kind instantiates
// the suite.
#include "ui/lists/qdHLPickerSQL.h"
#include "ui/lists/qdHLSQLComboBoxRules.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hl::test::lists {

using patchlevel::Id;

class PickerSearch : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // The call above may skip or fail, and either ends only that call. The inserts below need
        // the finished tables.
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int N;
            const char* Name;
            int Number;
            const char* Reference;
            // A client is found only by a user whose level reaches this one. Client 14 has 4, so
            // it is hidden at 0 and found at 5.
            int Security;
        } clients[] = {{11, "Anker GmbH", 7, "R-100", 0},
                       {12, "Zander & Söhne", 12, "R-200", 0},
                       {13, "Mahler KG", 9, "77", 0},
                       {14, "Geheim AG", 15, "R-300", 4}};
        // The numbers are chosen to tell the search paths apart. "77" is the reference of client
        // 13 and nobody's client id, so "#77" finds nothing and "77" finds that client.
        for (const auto& c : clients) {
            THLDBParams p;
            p.Add("c", Variant(Id(c.N)));
            p.Add("n", Variant(std::string(c.Name)));
            p.Add("i", Variant(c.Number));
            p.Add("r", Variant(std::string(c.Reference)));
            p.Add("s", Variant(c.Security));
            Exec("insert into clients (client_nr, clientname, clientid, clientreference, securitylevel, active) "
                 "values (:c, :n, :i, :r, :s, 1)",
                 p);
        }
        const struct {
            int N;
            const char* First;
            const char* Last;
            const char* Nick;
            int Persnr;
            // User 33 is marked deleted but would match "cara" and "e" otherwise, so an expected
            // list without this user shows that deleted users are left out.
            bool Deleted;
        } users[] = {{31, "Anna", "Berger", "anni", 12, false},
                     {32, "Bernd", "Kaiser", nullptr, 40, false},
                     {33, "Carla", "Engel", "cara", 41, true}};
        for (const auto& u : users) {
            THLDBParams p;
            p.Add("u", Variant(Id(u.N)));
            p.Add("f", Variant(std::string(u.First)));
            p.Add("l", Variant(std::string(u.Last)));
            // A missing nickname is bound as null and not as empty text, so the search also has to
            // cope with a null column.
            p.Add("k", u.Nick ? Variant(std::string(u.Nick)) : Variant());
            p.Add("p", Variant(u.Persnr));
            Exec(std::string("insert into users (user_nr, firstname, lastname, nickname, persnr, storniert) values "
                             "(:u, :f, :l, :k, :p, ") +
                     (u.Deleted ? ":now" : "null") + ")",
                 p);
        }
        // Group 41 gets a shortcut and 42 an empty one, which decides between "[G1] Gruppe 41" and
        // plain "Gruppe 42" in the display text.
        for (int n = 41; n <= 42; ++n) {
            THLDBParams p;
            p.Add("w", Variant(Id(n)));
            p.Add("n", Variant("Gruppe " + std::to_string(n)));
            p.Add("s", Variant(n == 41 ? std::string("G1") : std::string()));
            Exec("insert into workgroups (workgroup_nr, groupname, shortcut) values (:w, :n, :s)", p);
        }
        // The only membership: user 31 in group 41. Nobody leads a group, and group 42 has no
        // member.
        THLDBParams member;
        member.Add("x", Variant(Id(51)));
        member.Add("w", Variant(Id(41)));
        member.Add("u", Variant(Id(31)));
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:x, :w, :u)", member);
    }

    // Builds and runs a search and returns the keys. The appended sort needs a statement that does
    // not end in its own order clause, and the key has to be the first column, because both the
    // sort and the read go by position.
    std::vector<std::string> Find(THLPickerKind kind, const THLPickerSearch& search) {
        const THLListSQL sql = HLBuildPickerSearchSQL(kind, search);
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL + " order by 1", sql.Params, false);
        std::vector<std::string> keys;
        for (q->First(); !q->Eof(); q->Next()) keys.push_back(q->Fields(0).AsString());
        return keys;
    }
};

TEST_P(PickerSearch, ClientSearches) {
    // Covers the two forms of a client search. With "#" only the client id counts; without it the
    // text is tried as part of the name, as a whole reference and as an id.
    const struct {
        const char* Text;
        int Securitylevel;
        std::vector<std::string> Expected;
    } cases[] = {
        {"#12", 0, {Id(12)}},                                // the number search finds the client id alone
        {"#7", 0, {Id(11)}},      {"#77", 0, {}},            // a number search does not look at references
        {"77", 0, {Id(13)}},                                 // the reference, matched exactly
        {"12", 0, {Id(12)}},                                 // digits also match the client id
        {"r-2", 0, {}},                                      // references are not matched in part
        {"R-200", 0, {Id(12)}},   {"ander", 0, {Id(12)}},    // the name anywhere, letter case ignored
        {"AN{K}ER", 0, {Id(11)}},                            // braces are dropped from the text
        {"Geheim", 0, {}},                                   // above the user's security level
        {"Geheim", 5, {Id(14)}},  {"x') or ('1'='1", 5, {}}, // a bound value, never SQL
    };
    for (const auto& c : cases) {
        THLPickerSearch search;
        // The text is bound as a value, so the quotes in the last row are merely characters that
        // no client name contains.
        search.Searchtext = c.Text;
        search.Securitylevel = c.Securitylevel;
        EXPECT_EQ(Find(THLPickerKind::Client, search), c.Expected) << c.Text;
    }
}

TEST_P(PickerSearch, UserSearches) {
    // "#" searches the personnel number: "#12" is user 31, whose personnel number is 12. Plain
    // text also reaches the nickname and ignores case. "e" matches Berger and Bernd, and with
    // workgroup 41 only its member Berger is left.
    const struct {
        const char* Text;
        const char* Workgroup;
        std::vector<std::string> Expected;
    } cases[] = {
        {"#12", "", {Id(31)}}, {"#40", "", {Id(32)}},       {"ANNI", "", {Id(31)}},
        {"cara", "", {}},      {"e", "", {Id(31), Id(32)}}, {"e", "41", {Id(31)}},
    };
    for (const auto& c : cases) {
        THLPickerSearch search;
        search.Searchtext = c.Text;
        // Without a workgroup the filter field keeps its default, which means no restriction.
        // Setting a key for every row would test something else.
        if (c.Workgroup[0] != '\0') search.FilterWorkgroupNr = Id(std::stoi(c.Workgroup));
        EXPECT_EQ(Find(THLPickerKind::User, search), c.Expected) << c.Text;
    }
}

// The task search offers the open tasks of the given project only, and every project's without one.
TEST_P(PickerSearch, TaskSearchKeepsToTheProject) {
    // Tasks 61 and 62 are open and lie in different projects. Task 63 shares project 71 with the
    // first but is done, so it must not appear even when its project is searched.
    const struct {
        int N, Project, Number;
        const char* Text;
        bool Done;
    } tasks[] = {
        {61, 71, 5, "Kabel ziehen", false}, {62, 72, 6, "Kabel prüfen", false}, {63, 71, 7, "Kabel messen", true}};
    // Each project names itself as its parent. Project 73 gets no task, so a search in it has to
    // come back empty and not fall back to every project.
    for (int n : {71, 72, 73}) {
        THLDBParams p;
        p.Add("p", Variant(Id(n)));
        Exec("insert into projects (project_nr, parent_project_nr, projectname) values (:p, :p, 'Halle')", p);
    }
    for (const auto& t : tasks) {
        THLDBParams p;
        p.Add("t", Variant(Id(t.N)));
        p.Add("p", Variant(Id(t.Project)));
        p.Add("n", Variant(t.Number));
        p.Add("x", Variant(std::string(t.Text)));
        Exec(std::string("insert into todo (todo_nr, project_nr, todonumber, text, istemplate, donedate) values "
                         "(:t, :p, :n, :x, 0, ") +
                 (t.Done ? ":now" : "null") + ")",
             p);
    }
    // The restriction also holds for a number search: "#6" is task 62 in project 72, so asking for
    // it within project 71 finds nothing.
    const struct {
        const char* Text;
        int Project; // 0: none
        std::vector<std::string> Expected;
    } cases[] = {
        {"kabel", 0, {Id(61), Id(62)}}, {"kabel", 71, {Id(61)}}, {"kabel", 72, {Id(62)}}, {"#6", 71, {}},
        {"#6", 72, {Id(62)}},           {"kabel", 73, {}},
    };
    for (const auto& c : cases) {
        THLPickerSearch search;
        search.Searchtext = c.Text;
        if (c.Project) search.TodoProjectNr = Id(c.Project);
        EXPECT_EQ(Find(THLPickerKind::Todo, search), c.Expected) << c.Text << " " << c.Project;
    }
    THLPickerSearch search;
    // Here only the statement text is examined and nothing is run. If the project number were
    // written into the SQL, the quoted fragment would be found in it.
    search.TodoProjectNr = "x') or ('1'='1";
    const THLListSQL sql = HLBuildPickerSearchSQL(THLPickerKind::Todo, search);
    EXPECT_EQ(sql.SQL.find("'1'='1"), std::string::npos) << "a bound value, never SQL";
}

// Both visibility conditions of the workgroup picker are proper conditions of the statement.
TEST_P(PickerSearch, WorkgroupVisibility) {
    // The first search leaves workgroups inactive, so no visibility condition applies and both
    // groups match the text.
    THLPickerSearch search;
    search.Searchtext = "gruppe";
    EXPECT_EQ(Find(THLPickerKind::Workgroup, search), (std::vector<std::string>{Id(41), Id(42)}));
    // The visibility mode takes effect only together with this flag and the user's number; the
    // three are set before the next search.
    search.WorkgroupsActive = true;
    search.LoggedInUserNr = Id(31);
    search.VisibilityMode = hlvmWorkgroup;
    EXPECT_EQ(Find(THLPickerKind::Workgroup, search), (std::vector<std::string>{Id(41)}));
    // User 31 belongs to group 41 but leads none, so the stricter mode leaves nothing. A faulty
    // condition would either fail in the database or let group 41 through.
    search.VisibilityMode = hlvmInChargeOfWorkgroup;
    EXPECT_EQ(Find(THLPickerKind::Workgroup, search), (std::vector<std::string>{}));
}

// Checks the text a picker shows for a stored key, including an empty key and one that no row has.
TEST_P(PickerSearch, DisplayTexts) {
    const THLUserContext nobody;
    // The third argument replaces the word for the empty user and the fourth decides whether such
    // a word is shown at all: with false the text stays empty.
    EXPECT_EQ(HLPickUserDisplaytext(nobody, "", "", true, C()), "SYSTEM");
    EXPECT_EQ(HLPickUserDisplaytext(nobody, "{11111111-1111-1111-1111-111111111111}", "", true, C()), "SYSTEM");
    EXPECT_EQ(HLPickUserDisplaytext(nobody, "", "niemand", true, C()), "niemand");
    EXPECT_EQ(HLPickUserDisplaytext(nobody, "", "", false, C()), "");
    EXPECT_EQ(HLPickUserDisplaytext(nobody, Id(32), "", true, C()), "Bernd Kaiser");
    // the acting user himself shows with his stored name, another user with his row's
    THLUserContext acting;
    acting.UserNr = Id(32);
    acting.Username = "Kaiser, Bernd (angemeldet)";
    EXPECT_EQ(HLPickUserDisplaytext(acting, Id(32), "", true, C()), "Kaiser, Bernd (angemeldet)");
    // The stored name stays the same and only the number changes, so the choice between it and the
    // row's name must go by the number.
    acting.UserNr = Id(31);
    EXPECT_EQ(HLPickUserDisplaytext(acting, Id(32), "", true, C()), "Bernd Kaiser");
    EXPECT_EQ(HLPickClientDisplaytext(Id(12), C()), "[12] Zander & Söhne");
    // A key without a row gives a visible placeholder, while an empty key gives empty text. A lost
    // client can thus be told from one never chosen.
    EXPECT_EQ(HLPickClientDisplaytext(Id(99), C()), "< ungültiger Kunde >");
    EXPECT_EQ(HLPickClientDisplaytext("", C()), "");
    EXPECT_EQ(HLPickWorkgroupDisplaytext(Id(41), C()), "[G1] Gruppe 41");
    EXPECT_EQ(HLPickWorkgroupDisplaytext(Id(42), C()), "Gruppe 42");
}

// The workgroup list offers every workgroup while workgroups are off, else by the visibility mode.
TEST_P(PickerSearch, WorkgroupComboStatements) {
    // Opens the statement without adding a sort, unlike Find, and reads the key by name. Results
    // compared as whole lists therefore depend on the order the statement itself gives.
    const auto keys = [this](const THLListSQL& sql) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        std::vector<std::string> read;
        for (q->First(); !q->Eof(); q->Next()) read.push_back(q->FieldByName("workgroup_nr").AsString());
        return read;
    };
    const std::vector<std::string> own{Id(41)}, none{};
    THLUserContext acting; // the user of the number given; his own number without one
    acting.UserNr = Id(32);
    // Off: every workgroup not deleted, the default data's own among them.
    const std::vector<std::string> all = keys(HLWorkgroupComboSQL(acting, hlvmWorkgroup, Id(31), false));
    // Three are groups 41 and 42 plus one that was already in the database. The next check only
    // makes sure that the two inserted here are among them.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(std::count(all.begin(), all.end(), Id(41)) + std::count(all.begin(), all.end(), Id(42)), 2);
    // The number given wins over the acting user: 32 is acting and belongs to no group, yet the
    // answer is that of user 31.
    EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, hlvmWorkgroup, Id(31), true)), own);
    EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, hlvmWorkgroup, Id(32), true)), none);
    EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, hlvmWorkgroup, "", true)), none);
    // With no number given the acting user decides, so changing him from 32 to 31 turns the empty
    // list into group 41.
    acting.UserNr = Id(31);
    EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, hlvmWorkgroup, "", true)), own);
    // In this mode the membership is ignored. User 32 has no group and still gets the same list as
    // with workgroups off.
    EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, hlvmAll, Id(32), true)), all);
    // User 32 neither belongs to a group nor leads one, so each of these modes must come back
    // empty and must not fall through to every group.
    for (auto mode : {hlvmOwn, hlvmInChargeOfWorkgroup, hlvmInChargeOfProject})
        EXPECT_EQ(keys(HLWorkgroupComboSQL(acting, mode, Id(32), true)), none) << mode;
}

// A chosen activity that was made inactive stays in the list.
TEST_P(PickerSearch, ActivityComboKeepsTheHeldActivity) {
    // Activity 61 is active and 62 is not, so 62 can enter the list only by being the one already
    // chosen.
    for (int n : {61, 62}) {
        THLDBParams p;
        p.Add("a", Variant(Id(n)));
        p.Add("n", Variant("Tätigkeit " + std::to_string(n)));
        p.Add("act", Variant(n == 61 ? 1 : 0));
        Exec("insert into activities (activity_nr, activityname, shortcut, active) values (:a, :n, 'T', :act)", p);
    }
    // Packs two facts into one number: the inactive activity counts 100 and any other row 1. With
    // 5 other rows the sum is 5 without it and 105 with it.
    const auto count = [this](const THLListSQL& sql) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next()) rows += q->FieldByName("activity_nr").AsString() == Id(62) ? 100 : 1;
        return rows;
    };
    const int before = count(HLActivityComboSQL(""));
    // Shows that the inactive activity is absent when nothing is chosen. It also confirms that
    // there are fewer than 100 other rows, without which the weighting would be ambiguous.
    EXPECT_LT(before, 100);
    // Exactly 100 more means that the held activity came in once and that the other rows stayed as
    // they were.
    EXPECT_EQ(count(HLActivityComboSQL(Id(62))), before + 100);
    EXPECT_EQ(HLActivityComboText(Id(62), "T", "Tätigkeit 62"), "T (Tätigkeit 62)");
    // Without a key the shortcut and name passed along are ignored.
    EXPECT_EQ(HLActivityComboText("", "T", "x"), "< Ohne >");
}

} // namespace hl::test::lists
