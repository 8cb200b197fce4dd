// labels: sqlite
// Display names read from a database of the full schema.
#include "funcs/HLFuncsDisplayNames.h"

#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsUserContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;

// Reads names of users, contacts, clients, projects and tasks back from a real database and
// compares them with the expected texts. SetUp fills a fresh schema with a few rows before each
// test, commits them and creates empty lookup caches; TearDown removes installed services and
// cached users again. Most lookups get the fixture's connection as an argument, while the cached
// ones go through the global connection, which that test redirects for its duration. The cases mix
// complete rows with rows lacking a name, number or text, since these change the layout.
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
// A well-formed key without a row. Lookups treat it differently from a text that is no GUID: it is
// passed over, while the other ends the list.
const std::string kMissing = Id(99);

class DisplayNames : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the base set-up only leaves that function, not this one.
        // Without the check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        using TUser = std::tuple<std::string, const char*, const char*, const char*, const char*, int, const char*>;
        // The order is key, first name, last name, title, nickname, personnel number and shortcut.
        // Only the second user has a nickname, and the third has personnel number 0, which means
        // none.
        for (const auto& [nr, first, last, title, nick, persnr, shortcut] :
             {TUser{kMax, "Max", "Müller", "Dr.", "", 12, "MM"}, TUser{kMaxi, "Max", "Maier", "", "Maxi", 5, "MA"},
              TUser{kMe, "Ich", "Selbst", "", "", 0, "IS"}})
            data.User()
                .Key(nr)
                .Set({{"firstname", first},
                      {"lastname", last},
                      {"title", title},
                      {"nickname", nick},
                      {"persnr", persnr},
                      {"shortcut", shortcut},
                      {"active", 1}})
                .Insert();
        // The blanks are stored with the name. The client lookup trims them and gives "Kunde A
        // [7]", while the contact lookup keeps them in front of its dash.
        data.Client().Key(kKundeA).Name(" Kunde A ").Number(7).Insert();
        data.Client().Key(kKundeB).Name("Kunde B").Number(0).Insert();
        data.Project(kKundeA).Key(kWebsite).Main().Name("Website").Number("P-1").Insert();
        // Hangs below kWebsite, so its full name has three parts: client, main project and
        // project.
        data.Project(kKundeA).Key(kDesign).Parent(kWebsite).Name("Design ").Number("P-1.2").Insert();
        data.Project(kKundeB).Key(kNoNumber).Main().Name("Intern").Number("").Insert();
        using TContact = std::tuple<std::string, std::string, const char*, const char*, const char*, int, int,
                                    const char*, const char*>;
        // After the title come salutation and contact type: 2 reads "Herr" and 3 "Frau", type 4 is
        // "Ansprechpartner" and type 0 "Firmenanschrift". The third contact has no name at all, so
        // its description has to stand in.
        for (const auto& [nr, client, first, name, title, salutation, type, description, comment] :
             {TContact{kContact, kKundeA, "Max", "Müller", "Dr.", 2, 4, "Einkauf", "ruft morgens an"},
              TContact{kContactNoFirst, kKundeB, "", "Muster", "", 3, 0, "", ""},
              TContact{kContactEmpty, kKundeB, "", "", "", 0, 1, "Zentrale", ""}})
            data.Contact(client)
                .Key(nr)
                .Set({{"firstname", first},
                      {"name", name},
                      {"title", title},
                      {"salutation", salutation},
                      {"contacttype", type},
                      {"description", description},
                      {"comment", comment}})
                .Insert();
        for (const auto& [nr, text, number] : {std::tuple<std::string, const char*, int>{kTodo, " Logo entwerfen ", 12},
                                               std::tuple<std::string, const char*, int>{kTodoNoNumber, "Farben", 0},
                                               std::tuple<std::string, const char*, int>{kTodoNoText, "", 5}})
            data.Task(kDesign).Key(nr).Text(text).Set("todonumber", number).Insert();
        Commit();
        // The caches start empty and are filled by the first cached lookup, which
        // UsersFromTheCache relies on.
        HLCreateLookupCaches();
    }

    // Builds the named parameters of a query in one expression; the names match the ":n" style
    // placeholders in the SQL text.
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }

    void TearDown() override {
        // Takes out the services that InstalledIntoTheContactTexts puts in. They would otherwise
        // stay installed for the tests that follow.
        HLInstallContactNameServices({});
        // Freeing and creating again leaves empty caches, so the users of this database do not
        // show up in the next test.
        HLFreeLookupCaches();
        HLCreateLookupCaches();
        PatchlevelDatabase::TearDown();
    }
};

TEST_P(DisplayNames, Users) {
    struct Case {
        const char* name;
        std::string list;
        bool persnr, shortName, nickname;
        const char* expected;
    };
    // Keys are separated by semicolons, names by a comma without a blank. A nickname replaces
    // title, first and last name, but keeps the personnel number: "Maxi [5]". In "kMax;abc;kMaxi"
    // the second entry is no GUID, so the list ends there and Maxi is never reached.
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
    // The user context is empty, so none of the names can come from the logged-in user.
    for (const Case& c : cases)
        EXPECT_EQ(HLGetUsername(THLUserContext(), c.list, c.persnr, c.shortName, c.nickname, C()), c.expected)
            << c.name;
}

TEST_P(DisplayNames, LoggedInUserNeedsNoQuery) {
    THLUserContext me;
    me.UserNr = kMe;
    me.Username = "Mein Name";
    // Makes the stored first name differ from the name in the user context. A lookup that queried
    // the row would return "Anders Selbst" and not "Mein Name".
    Exec("update users set firstname = :f where user_nr = :n", P({{"f", "Anders"}, {"n", kMe}}));
    EXPECT_EQ(HLGetUsername(me, kMe, false, false, true, C()), "Mein Name");
    // Only the entry of the logged-in user is taken from the context; the other one is still read
    // from the database.
    EXPECT_EQ(HLGetUsername(me, kMax + ";" + kMe, false, false, true, C()), "Dr. Max Müller,Mein Name");
}

TEST_P(DisplayNames, UsersFromTheCache) {
    // The global connection is remembered and put back at the end, because it must not keep
    // pointing to this test's database.
    THLADConnection* previous = adcMain;
    adcMain = C(); // the cache reload and the dataset without first-name field use the global connection
    EXPECT_EQ(HLUserCache().Count(), 0u);
    THLUserContext me;
    me.UserNr = kMe;
    EXPECT_EQ(HLGetUsernameCached(me, kMax, true, true, true), "Dr. Müller, M. [12]"); // reloads the cache once
    // Neither of these two users was asked for before, so finding them shows that the reload
    // brings in the whole table and not just the user wanted.
    EXPECT_TRUE(HLIsUserCached(kMaxi));
    EXPECT_TRUE(HLIsUserCached(kMe));
    EXPECT_FALSE(HLIsUserCached(kMissing));
    EXPECT_EQ(HLGetUsernameCached(me, kMissing), "");
    EXPECT_TRUE(HLIsCachedUserActive(kMaxi));

    // The dataset holds only key and last name. Nickname and personnel number in "Maxi [5]"
    // therefore have to be looked up by the key.
    THLDBQueryPtr q = HLDBOpenSql(C(), "select user_nr, lastname from users where user_nr = :n", P({{"n", kMaxi}}));
    q->First();
    EXPECT_EQ(HLBuildUsernameFromDataset(me, q.get(), true, false), "Maxi [5]");
    THLDBQueryPtr named = HLDBOpenSql(C(),
                                      "select user_nr as nr, firstname as vn, lastname as nn from users "
                                      "where user_nr = :n",
                                      P({{"n", kMax}}));
    named->First();
    // The first three names are the aliases of the query. The last three are fields the dataset
    // does not have, and they count as empty: the result lacks "Dr." and "[12]", although the user
    // has both.
    EXPECT_EQ(HLBuildUsernameFromDataset(me, named.get(), true, false, "nr", "vn", "nn", "t", "k", "p"), "Max Müller");
    adcMain = previous;
}

TEST_P(DisplayNames, Contacts) {
    struct Case {
        const char* name;
        std::string contact;
        bool description, type, comment, client;
        const char* expected;
    };
    // The full order is client, dash, description, slash, name, type in brackets, and the comment
    // on a line of its own. Without a name the description takes its place, and the description
    // flag does not add it a second time: "Zentrale" appears once.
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
    // A first name is cut to its initial and drops the salutation; without one the short
    // salutation appears, as in "Fr. Muster". A contact without a name gives an empty text here,
    // whereas the long form falls back on the description.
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
    // A client number of 0 gets no brackets. As with users, a missing key is passed over, but a
    // text that is no GUID ends the list, so the third client name is not reached in that case.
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
    // Each part carries its number in front in brackets, and an empty number leaves the brackets
    // out. A main project is not repeated as its own child: kWebsite gives two parts, not three.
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
    // Gives the project's own part alone, without client and main project, in the same form as at
    // the end of the full path.
    EXPECT_EQ(HLGetProjectnameOnly(kDesign, true, C()), "[P-1.2] Design");
    EXPECT_EQ(HLGetProjectnameOnly(kDesign, false, C()), "Design");
    EXPECT_EQ(HLGetProjectnameOnly(kNoNumber, true, C()), "Intern");
    EXPECT_EQ(HLGetProjectnameOnly(kMissing, true, C()), "");

    struct TodoCase {
        std::string todo;
        bool number;
        const char* expected;
    };
    // A task without a text gives an empty result even when its number is wanted and set:
    // kTodoNoText has number 5 but does not become "[5]".
    for (const TodoCase& c : std::vector<TodoCase>{{kTodo, true, "[12] Logo entwerfen"},
                                                   {kTodo, false, "Logo entwerfen"},
                                                   {kTodoNoNumber, true, "Farben"},
                                                   {kTodoNoText, true, ""},
                                                   {kMissing, true, ""}})
        EXPECT_EQ(HLGetTodoname(c.todo, c.number, C()), c.expected) << c.todo;
}

TEST_P(DisplayNames, InstalledIntoTheContactTexts) {
    // Connects the name lookups to the contact texts, so the address below can contain client and
    // contact name although it is given only a contact key.
    HLInstallDisplayNameServices();
    EXPECT_EQ(HLGetContactAddress(kContactNoFirst, "|", false, true, C()), "Kunde B|Frau Muster");
}

// The parameterized tests above run only through this line, once for each database kind listed.
INSTANTIATE_TEST_SUITE_P(Kinds, DisplayNames, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             // The returned text becomes part of the test's name, where googletest
                             // accepts only letters, digits and underscores.
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace
} // namespace hl
