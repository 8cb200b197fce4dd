// labels: sqlite
// Display names read from a database of the full schema.
#include "funcs/HLFuncsDisplayNames.h"

#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsUserContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;

const std::string kMax = Id(1);     // Dr. Max Müller [12]
const std::string kMaxi = Id(2);    // nickname Maxi
const std::string kMe = Id(3);      // the logged-in user
const std::string kKundeA = Id(11); // Kunde A, id 7
const std::string kKundeB = Id(12); // Kunde B, id 0
const std::string kWebsite = Id(21);
const std::string kDesign = Id(22);
const std::string kNoNumber = Id(23);
const std::string kContact = Id(31);
const std::string kContactNoFirst = Id(32);
const std::string kContactEmpty = Id(33);
const std::string kTodo = Id(41);
const std::string kTodoNoNumber = Id(42);
const std::string kTodoNoText = Id(43);
const std::string kMissing = Id(99);

class DisplayNames : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* user =
            "insert into users (user_nr, firstname, lastname, title, nickname, persnr, shortcut, active) "
            "values (:n, :f, :l, :t, :k, :p, :s, 1)";
        Exec(user, P({{"n", kMax}, {"f", "Max"}, {"l", "Müller"}, {"t", "Dr."}, {"k", ""}, {"p", 12}, {"s", "MM"}}));
        Exec(user, P({{"n", kMaxi}, {"f", "Max"}, {"l", "Maier"}, {"t", ""}, {"k", "Maxi"}, {"p", 5}, {"s", "MA"}}));
        Exec(user, P({{"n", kMe}, {"f", "Ich"}, {"l", "Selbst"}, {"t", ""}, {"k", ""}, {"p", 0}, {"s", "IS"}}));
        const char* client = "insert into clients (client_nr, clientname, clientid) values (:n, :c, :i)";
        Exec(client, P({{"n", kKundeA}, {"c", " Kunde A "}, {"i", 7}}));
        Exec(client, P({{"n", kKundeB}, {"c", "Kunde B"}, {"i", 0}}));
        const char* project = "insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                              "projectnumber) values (:n, :p, :c, :name, :nr)";
        Exec(project, P({{"n", kWebsite}, {"p", kWebsite}, {"c", kKundeA}, {"name", "Website"}, {"nr", "P-1"}}));
        Exec(project, P({{"n", kDesign}, {"p", kWebsite}, {"c", kKundeA}, {"name", "Design "}, {"nr", "P-1.2"}}));
        Exec(project, P({{"n", kNoNumber}, {"p", kNoNumber}, {"c", kKundeB}, {"name", "Intern"}, {"nr", ""}}));
        const char* contact = "insert into contacts (contact_nr, client_nr, firstname, name, title, salutation, "
                              "contacttype, description, comment) values (:n, :c, :f, :l, :t, :s, :y, :d, :k)";
        Exec(contact, P({{"n", kContact},
                         {"c", kKundeA},
                         {"f", "Max"},
                         {"l", "Müller"},
                         {"t", "Dr."},
                         {"s", 2},
                         {"y", 4},
                         {"d", "Einkauf"},
                         {"k", "ruft morgens an"}}));
        Exec(contact, P({{"n", kContactNoFirst},
                         {"c", kKundeB},
                         {"f", ""},
                         {"l", "Muster"},
                         {"t", ""},
                         {"s", 3},
                         {"y", 0},
                         {"d", ""},
                         {"k", ""}}));
        Exec(contact, P({{"n", kContactEmpty},
                         {"c", kKundeB},
                         {"f", ""},
                         {"l", ""},
                         {"t", ""},
                         {"s", 0},
                         {"y", 1},
                         {"d", "Zentrale"},
                         {"k", ""}}));
        const char* todo = "insert into todo (todo_nr, project_nr, text, todonumber) values (:n, :p, :t, :i)";
        Exec(todo, P({{"n", kTodo}, {"p", kDesign}, {"t", " Logo entwerfen "}, {"i", 12}}));
        Exec(todo, P({{"n", kTodoNoNumber}, {"p", kDesign}, {"t", "Farben"}, {"i", 0}}));
        Exec(todo, P({{"n", kTodoNoText}, {"p", kDesign}, {"t", ""}, {"i", 5}}));
        Commit();
        HLCreateLookupCaches();
    }

    void TearDown() override {
        HLInstallContactNameServices({});
        HLFreeLookupCaches();
        HLCreateLookupCaches();
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }
};

TEST_P(DisplayNames, Users) {
    struct Case {
        const char* name;
        std::string list;
        bool persnr, shortName, nickname;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"long form", kMax, false, false, true, "Dr. Max Müller"},
        {"with personnel number", kMax, true, false, true, "Dr. Max Müller [12]"},
        {"short form: initial, dot and two blanks", kMax, false, true, true, "Dr. M.  Müller"},
        {"nickname", kMaxi, true, false, true, "Maxi [5]"},
        {"nickname not read", kMaxi, false, false, false, "Max Maier"},
        {"list", kMax + ";" + kMaxi, false, false, true, "Dr. Max Müller,Maxi"},
        {"list stops at the first entry that is no GUID", kMax + ";abc;" + kMaxi, false, false, true, "Dr. Max Müller"},
        {"missing user adds nothing", kMissing + ";" + kMaxi, false, false, true, "Maxi"},
        {"empty list", "", false, false, true, ""},
        {"built-in administrator", "{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}", false, false, true, "HLADMIN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLGetUsername(c.list, c.persnr, c.shortName, c.nickname, C()), c.expected) << c.name;
}

TEST_P(DisplayNames, LoggedInUserNeedsNoQuery) {
    THLUserContext me;
    me.UserNr = kMe;
    me.Username = "Mein Name";
    THLUserContextScope scope(me);
    Exec("update users set firstname = :f where user_nr = :n", P({{"f", "Anders"}, {"n", kMe}}));
    EXPECT_EQ(HLGetUsername(kMe, false, false, true, C()), "Mein Name");
    EXPECT_EQ(HLGetUsername(kMax + ";" + kMe, false, false, true, C()), "Dr. Max Müller,Mein Name");
}

TEST_P(DisplayNames, UsersFromTheCache) {
    THLADConnection* previous = adcMain;
    adcMain = C(); // the cache reload and the dataset without first-name field use the global connection
    EXPECT_EQ(HLUserCache().Count(), 0u);
    EXPECT_EQ(HLGetUsernameCached(kMax, true, true, true), "Dr. Müller, M. [12]"); // reloads the cache once
    EXPECT_TRUE(HLIsUserCached(kMaxi));
    EXPECT_TRUE(HLIsUserCached(kMe));
    EXPECT_FALSE(HLIsUserCached(kMissing));
    EXPECT_EQ(HLGetUsernameCached(kMissing), "");
    EXPECT_TRUE(HLIsCachedUserActive(kMaxi));

    THLDBQueryPtr q = HLDBOpenSql(C(), "select user_nr, lastname from users where user_nr = :n", P({{"n", kMaxi}}));
    q->First();
    EXPECT_EQ(HLBuildUsernameFromDataset(q.get(), true, false), "Maxi [5]");
    THLDBQueryPtr named = HLDBOpenSql(C(),
                                      "select user_nr as nr, firstname as vn, lastname as nn from users "
                                      "where user_nr = :n",
                                      P({{"n", kMax}}));
    named->First();
    EXPECT_EQ(HLBuildUsernameFromDataset(named.get(), true, false, "nr", "vn", "nn", "t", "k", "p"), "Max Müller");
    adcMain = previous;
}

TEST_P(DisplayNames, Contacts) {
    struct Case {
        const char* name;
        std::string contact;
        bool description, type, comment, client;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"plain", kContact, false, false, false, false, "Herr Dr. Max Müller"},
        {"with description", kContact, true, false, false, false, "Einkauf / Herr Dr. Max Müller"},
        {"with type", kContact, false, true, false, false, "Herr Dr. Max Müller (Ansprechpartner)"},
        {"with comment", kContact, false, false, true, false, "Herr Dr. Max Müller\r\nruft morgens an"},
        {"with client", kContact, false, false, false, true, " Kunde A  - Herr Dr. Max Müller"},
        {"all", kContact, true, true, true, true,
         " Kunde A  - Einkauf / Herr Dr. Max Müller (Ansprechpartner)\r\nruft morgens an"},
        {"without first name", kContactNoFirst, false, true, false, false, "Frau Muster (Firmenanschrift)"},
        {"no name: the description", kContactEmpty, false, false, false, false, "Zentrale"},
        {"no name, description flag", kContactEmpty, true, false, false, true, "Kunde B - Zentrale"},
        {"missing", kMissing, true, true, true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLGetContactnameExt(c.contact, c.description, c.type, c.comment, c.client, C()), c.expected)
            << c.name;
    struct ShortCase {
        std::string contact;
        const char* expected;
    };
    for (const ShortCase& c : std::vector<ShortCase>{
             {kContact, "Dr. M. Müller"}, {kContactNoFirst, "Fr. Muster"}, {kContactEmpty, ""}, {kMissing, ""}})
        EXPECT_EQ(HLGetContactnameShort(c.contact, C()), c.expected) << c.contact;
}

TEST_P(DisplayNames, Clients) {
    struct Case {
        std::string list;
        bool withId;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {kKundeA, true, "Kunde A [7]"},
        {kKundeA, false, "Kunde A"},
        {kKundeB, true, "Kunde B"},
        {kKundeA + ";" + kKundeB, true, "Kunde A [7],Kunde B"},
        {kKundeA + ";keine Nummer;" + kKundeB, true, "Kunde A [7]"},
        {kMissing + ";" + kKundeB, true, "Kunde B"},
        {"", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HLGetClientname(c.list, c.withId, C()), c.expected) << c.list;
}

TEST_P(DisplayNames, ProjectsAndTasks) {
    struct Case {
        std::string project;
        bool client, numbers;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {kDesign, true, true, "[7] Kunde A » [P-1] Website » [P-1.2] Design"},
        {kWebsite, true, true, "[7] Kunde A » [P-1] Website"},
        {kDesign, false, true, "[P-1] Website » [P-1.2] Design"},
        {kDesign, true, false, "Kunde A » Website » Design"},
        {kNoNumber, true, true, "Kunde B » Intern"},
        {kMissing, true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLGetProjectname(c.project, c.client, c.numbers, C()), c.expected) << c.expected;
    EXPECT_EQ(HLGetProjectnameOnly(kDesign, true, C()), "[P-1.2] Design");
    EXPECT_EQ(HLGetProjectnameOnly(kDesign, false, C()), "Design");
    EXPECT_EQ(HLGetProjectnameOnly(kNoNumber, true, C()), "Intern");
    EXPECT_EQ(HLGetProjectnameOnly(kMissing, true, C()), "");

    struct TodoCase {
        std::string todo;
        bool number;
        const char* expected;
    };
    for (const TodoCase& c : std::vector<TodoCase>{{kTodo, true, "[12] Logo entwerfen"},
                                                   {kTodo, false, "Logo entwerfen"},
                                                   {kTodoNoNumber, true, "Farben"},
                                                   {kTodoNoText, true, ""},
                                                   {kMissing, true, ""}})
        EXPECT_EQ(HLGetTodoname(c.todo, c.number, C()), c.expected) << c.todo;
}

TEST_P(DisplayNames, InstalledIntoTheContactTexts) {
    HLInstallDisplayNameServices();
    EXPECT_EQ(HLGetContactAddress(kContactNoFirst, "|", false, true, C()), "Kunde B|Frau Muster");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DisplayNames, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
