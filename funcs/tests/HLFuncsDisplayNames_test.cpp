// labels: unit
// The display-name builders on field values.
#include "funcs/HLFuncsDisplayNames.h"

#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hl {
namespace {

// Checks how names are put together from plain field values, and the user lookups on a cache
// filled by hand; no database connection exists. Most tests walk a table whose rows switch single
// parts on and off, as the separators depend on which parts are present. Two states are shared by
// the whole process, the anonymous-names flag and the lookup caches. Tests that change them set
// them back themselves, since there is no fixture to do it.
const std::string kMe = "{00000000-0000-0000-0000-000000000001}";
const std::string kOther = "{00000000-0000-0000-0000-000000000002}";

TEST(DisplayNames, Usernames) {
    struct Case {
        const char* first;
        const char* last;
        const char* title;
        const char* nick;
        int persnr;
        bool shortFirst, lastFirst;
        const char* expected;
    };
    // Title, name and number follow one another, and the number appears only above 0. A nickname
    // replaces everything but the number, whatever the two flags say. Only the outer blanks are
    // trimmed: " Max " and " Müller " keep one blank each inside, and with the separator that
    // makes three. The initial is a whole character, not a byte: "Ömer" becomes "Ö.", although
    // that letter takes two bytes in UTF-8.
    const std::vector<Case> cases = {
        {"Max", "Müller", "Dr.", "", 12, false, false, "Dr. Max Müller [12]"},
        {"Max", "Müller", "Dr.", "", 12, false, true, "Dr. Müller, Max [12]"},
        {"Max", "Müller", "Dr.", "", 12, true, true, "Dr. Müller, M. [12]"},
        {"Max", "Müller", "Dr.", "", 12, true, false, "Dr. M.Müller [12]"},
        {"Max", "Müller", "", "", 0, false, false, "Max Müller"},
        {"Max", "Müller", "Dr.", "Maxi", 0, false, false, "Maxi"},
        {"Max", "Müller", "Dr.", "Maxi", 12, true, true, "Maxi [12]"},
        {"", "Müller", "", "", 0, true, true, "Müller, "},
        {"", "Müller", "", "", 0, false, true, "Müller"},
        {"", "Müller", "", "", 0, false, false, "Müller"},
        {"", "Müller", "", "", 0, true, false, "Müller"},
        {"Max", "", "", "", -1, false, false, "Max"},
        {" Max ", " Müller ", "", "", 0, false, false, "Max   Müller"},
        {"Ömer", "Yıldız", "", "", 0, true, false, "Ö.Yıldız"},
        {"", "", "", "", 3, false, false, " [3]"},
    };
    // Has no user number, so no row is treated as the acting user's own name.
    const THLUserContext nobody;
    for (const Case& c : cases)
        EXPECT_EQ(
            HLBuildUsername(nobody, c.first, c.last, c.title, c.nick, c.persnr, kOther, c.shortFirst, c.lastFirst),
            c.expected)
            << c.first << "|" << c.last << "|" << c.shortFirst << c.lastFirst;
}

TEST(DisplayNames, AnonymousNames) {
    // The index counts from 0 for A to 25 for Z, and an empty prefix is replaced by "Mitarbeiter".
    EXPECT_EQ(HLGetAnonymousUsername("", 0), "Mitarbeiter A");
    EXPECT_EQ(HLGetAnonymousUsername("Person", 25), "Person Z");
    EXPECT_EQ(HLGetAnonymousUsername("Kollege", 2), "Kollege C");
    std::set<std::string> seen;
    // Without an index the function picks the letter itself, so only its range can be checked, and
    // that it is not the same in all 400 calls.
    for (int i = 0; i < 400; ++i) {
        const std::string name = HLGetAnonymousUsername();
        // The same length as the sample means that exactly one letter follows the prefix, which
        // back() then reads.
        ASSERT_EQ(name.size(), std::string("Mitarbeiter A").size()) << name;
        ASSERT_GE(name.back(), 'A');
        ASSERT_LE(name.back(), 'Z');
        seen.insert(name);
    }
    EXPECT_GT(seen.size(), 1u);

    // Under anonymous names only the acting user's own name is shown: the same names decide by who acts.
    THLUserContext me, colleague;
    me.UserNr = kMe;
    colleague.UserNr = kOther;
    // The flag applies to the whole process. The names are therefore collected first and compared
    // after it is off again, so no check runs while it is set.
    HLSetAnonymousNames(true);
    const std::string own = HLBuildUsername(me, "Max", "Müller", "", "", 0, kMe, false, false);
    const std::string other = HLBuildUsername(me, "Erika", "Muster", "", "Eri", 4, kOther, false, false);
    // An empty user number matches nobody, so this name is hidden as well.
    const std::string none = HLBuildUsername(me, "Erika", "Muster", "", "", 0, "", false, false);
    // For the own user the normal layout applies, nickname and personnel number included: "Eri
    // [4]".
    const std::string hers = HLBuildUsername(colleague, "Erika", "Muster", "", "Eri", 4, kOther, false, false);
    const std::string mineToHer = HLBuildUsername(colleague, "Max", "Müller", "", "", 0, kMe, false, false);
    HLSetAnonymousNames(false);
    EXPECT_EQ(own, "Max Müller");
    // Only the beginning is compared, as the letter at the end is not known. rfind with position 0
    // looks at the start of the text alone.
    EXPECT_EQ(other.rfind("Mitarbeiter ", 0), 0u) << other;
    EXPECT_EQ(none.rfind("Mitarbeiter ", 0), 0u) << none;
    EXPECT_EQ(hers, "Eri [4]");
    EXPECT_EQ(mineToHer.rfind("Mitarbeiter ", 0), 0u) << mineToHer;
    EXPECT_EQ(HLBuildUsername(me, "Erika", "Muster", "", "", 0, kOther, false, false), "Erika Muster");
}

TEST(DisplayNames, SalutationsAndTypes) {
    struct Case {
        int index;
        bool letter;
        const char* expected;
    };
    // Salutation 0 means none, and an index outside the list gives an empty text instead of an
    // error. The letter form shortens the word: "Herr" becomes "Hr.".
    for (const Case& c : std::vector<Case>{{-3, false, ""},
                                           {0, true, ""},
                                           {1, false, "Firma"},
                                           {2, false, "Herr"},
                                           {2, true, "Hr."},
                                           {4, false, "Fräulein"},
                                           {4, true, "Frl."},
                                           {5, false, ""},
                                           {5, true, ""}})
        EXPECT_EQ(HLGetSalutationText(c.index, c.letter), c.expected) << c.index << c.letter;
    struct TypeCase {
        int type;
        const char* expected;
    };
    // Unlike with salutations, 0 is a real type here, and -1 stands for none. The valid range ends
    // at 7.
    for (const TypeCase& c : std::vector<TypeCase>{
             {-1, ""}, {0, "Firmenanschrift"}, {4, "Ansprechpartner"}, {7, "Leistungsempfänger"}, {8, ""}})
        EXPECT_EQ(HLGetContacttypeText(c.type), c.expected) << c.type;
}

TEST(DisplayNames, Contactnames) {
    struct Case {
        const char* first;
        const char* name;
        int salutation;
        const char* title;
        const char* client;
        int type;
        const char* description;
        const char* expected;
    };
    // The parts are client, slash, salutation, title and name, then the type in brackets and the
    // description on a new line. Salutation and title need a name: without one "Herr Dr." is
    // dropped and only the client remains. An unknown type such as 9 is left out like -1. The
    // database lookup HLGetContactnameExt uses another layout, with the description before the
    // name.
    const std::vector<Case> cases = {
        {"Max", "Müller", 2, "Dr.", "", -1, "", "Herr Dr. Max Müller"},
        {" Max ", "Müller", 0, "", "", -1, "", "Max Müller"},
        {"", "Müller", 3, "", "", -1, "", "Frau Müller"},
        {"Max", "Müller", 2, "", "Alpha GmbH", -1, "", "Alpha GmbH / Herr Max Müller"},
        {"", "", 2, "Dr.", "Alpha GmbH", -1, "", "Alpha GmbH"},
        {"Max", "Müller", 0, "", "", 4, "", "Max Müller (Ansprechpartner)"},
        {"Max", "Müller", 0, "", "", 9, "", "Max Müller"},
        {"Max", "Müller", 0, "", "Alpha", 0, "Einkauf", "Alpha / Max Müller (Firmenanschrift)\r\nEinkauf"},
        {"", "", 0, "", "", -1, "", ""},
        {"", "", 2, "Dr.", "", 1, "Notiz", " (Rechnungsadresse)\r\nNotiz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildContactname(c.first, c.name, c.salutation, c.title, c.client, c.type, c.description),
                  c.expected)
            << c.expected;
}

TEST(DisplayNames, ContactnamesShort) {
    struct Case {
        const char* first;
        const char* name;
        int salutation;
        const char* title;
        const char* expected;
    };
    // A last name is not required: "Max" alone gives "M.". With both names empty the result is
    // empty, even if salutation and title are set.
    const std::vector<Case> cases = {
        {"Max", "Müller", 2, "Dr.", "Dr. M. Müller"}, // a first name suppresses the salutation
        {"", "Müller", 2, "Dr.", "Hr. Dr. Müller"},   // the letter form
        {"", "Müller", 0, "", "Müller"},
        {"Max", "", 2, "", "M."},
        {"", "", 2, "Dr.", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildContactnameShort(c.first, c.name, c.salutation, c.title), c.expected) << c.expected;
}

TEST(DisplayNames, ContactnamesWithDescription) {
    struct Case {
        int type;
        const char* description;
        const char* name;
        const char* first;
        int salutation;
        const char* title;
        const char* expected;
        const char* reverse;
    };
    // Description and type follow the name, but if the name is missing, whichever of them is there
    // moves up and stands alone: type 2 gives "Lieferadresse" without brackets. Line breaks at the
    // end of a name are trimmed. The reverse form puts a comma between last and first name and
    // needs none if the first name is empty, so "Frau Müller" is the same in both.
    const std::vector<Case> cases = {
        {-1, "", "Müller", "Max", 2, "Dr.", "Herr Dr. Max Müller", "Herr Dr. Müller, Max"},
        {4, " Einkauf ", "Müller", "Max", 0, "", "Max Müller / Einkauf (Ansprechpartner)",
         "Müller, Max / Einkauf (Ansprechpartner)"},
        {-1, "Einkauf", "", "", 2, "", "Einkauf", "Einkauf"},
        {2, "", "", "", 0, "", "Lieferadresse", "Lieferadresse"},
        {-1, "", "Müller\r\n", "Max", 0, "", "Max Müller", "Müller, Max"},
        {-1, "", "Müller", "", 3, "", "Frau Müller", "Frau Müller"},
        {-1, "", "", "", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLBuildContactnameDescription(c.type, c.description, c.name, c.first, c.salutation, c.title),
                  c.expected);
        // Takes the same arguments in the same order, with the last name before the first, unlike
        // HLBuildContactname.
        EXPECT_EQ(HLBuildContactnameDescriptionReverse(c.type, c.description, c.name, c.first, c.salutation, c.title),
                  c.reverse);
    }
}

TEST(DisplayNames, Clientnames) {
    struct Case {
        const char* name;
        int id;
        const char* expected;
        const char* idFirst;
    };
    // The name is trimmed, and only a number above 0 is shown: -2 is treated like 0. With an empty
    // name the blank between name and number stays.
    for (const Case& c : std::vector<Case>{{" Kunde A ", 7, "Kunde A [7]", "[7] Kunde A"},
                                           {"Kunde A", 0, "Kunde A", "Kunde A"},
                                           {"Kunde A", -2, "Kunde A", "Kunde A"},
                                           {"", 3, " [3]", "[3] "}}) {
        EXPECT_EQ(HLBuildClientname(c.name, c.id), c.expected);
        EXPECT_EQ(HLBuildClientnameIdFirst(c.name, c.id), c.idFirst);
    }
}

TEST(DisplayNames, Projectnames) {
    struct Case {
        const char* client;
        const char* main;
        const char* project;
        const char* number;
        int clientid;
        const char* mainnumber;
        const char* leaveClient;
        const char* leaveMain;
        const char* expected;
    };
    // A project equal to its main project is named once. The two leave-out texts are compared with
    // the names: a client "Kunde A" disappears if "Kunde A" is to be left out, and the main
    // project likewise. An empty client takes its number with it, so the 7 is not shown in the row
    // without a client. Missing parts leave no separator behind.
    const std::vector<Case> cases = {
        {"Kunde A", "Website", "Design", "P-1.2", 7, "P-1", "", "", "[7] Kunde A » [P-1] Website » [P-1.2] Design"},
        {"Kunde A", "Website", "Website", "P-1", 7, "P-1", "", "", "[7] Kunde A » [P-1] Website"},
        {"Kunde A", "Website", "Design", "", 0, "", "", "", "Kunde A » Website » Design"},
        {"Kunde A", "Website", "Design", "", 0, "", "Kunde A", "", "Website » Design"},
        {"Kunde A", "Website", "Design", "", 0, "", "", "Website", "Kunde A » Design"},
        {"Kunde A", "Website", "Design", "", 0, "", "Kunde A", "Website", "Design"},
        {"", "Website", "Design", "P-1.2", 7, "P-1", "", "", "[P-1] Website » [P-1.2] Design"},
        {"Kunde A", "", "", "", 7, "", "", "", "[7] Kunde A"},
        {"Kunde A", "Website", "", "", 0, "P-1", "", "", "Kunde A » [P-1] Website"},
        {"", "", "", "", 0, "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildProjectname(c.client, c.main, c.project, c.number, c.clientid, c.mainnumber, c.leaveClient,
                                     c.leaveMain),
                  c.expected);
}

TEST(DisplayNames, ProjectnamesWithTask) {
    // One character over the limit of 80. The text is cut to 77 characters and three dots are
    // added, which makes 80 again; a text of exactly 80 stays whole.
    const std::string long81(81, 'x');
    const std::string exact80(80, 'y');
    // 81 characters in 83 bytes. The cut after 77 falls before the two umlauts, so neither is
    // split.
    const std::string umlauts = std::string(79, 'a') + "ää";
    struct Case {
        int number;
        std::string text;
        std::string expected;
    };
    // The limit applies to the task text alone: "[3] " stands in front of the 80 characters and is
    // not counted. An empty text without a number adds no separator.
    const std::vector<Case> cases = {
        {12, "Logo", "Kunde A » Design » [12] Logo"},
        {0, "Logo", "Kunde A » Design » Logo"},
        {0, "", "Kunde A » Design"},
        {0, exact80, "Kunde A » Design » " + exact80},
        {3, long81, "Kunde A » Design » [3] " + std::string(77, 'x') + "..."},
        {0, umlauts, "Kunde A » Design » " + std::string(77, 'a') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLBuildProjectnameWithTodo("Kunde A", "", "Design", "", 0, "", "", "", c.number, c.text), c.expected);
}

TEST(DisplayNames, Departmentnames) {
    struct Case {
        const char* site;
        const char* department;
        const char* out;
        const char* expected;
    };
    // A site of blanks counts as empty and drops the separator, while an empty department keeps
    // it: "Ulm » ". The third argument is put in front unchanged, so it has to bring its own
    // blank.
    for (const Case& c : std::vector<Case>{{"Stuttgart", "Vertrieb", "", "Stuttgart » Vertrieb"},
                                           {"  ", "Vertrieb", "Firma: ", "Firma: Vertrieb"},
                                           {"Ulm", "", "A ", "A Ulm » "}})
        EXPECT_EQ(HLBuildDepartmentname(c.site, c.department, c.out), c.expected);
}

TEST(DisplayNames, CachedUsers) {
    // The cache object has to exist before HLUserCache() can be filled below.
    HLCreateLookupCaches();
    THLCachedUserRec max;
    max.user_nr = kMe;
    max.firstname = "Max";
    max.lastname = "Müller";
    max.title = "Dr.";
    max.persnr = 12;
    // Inactive, because a user the cache does not know is reported as active; only false proves
    // that the record was read.
    max.active = false;
    std::map<std::string, THLCachedUserRec> content{{kMe, max}};
    // Puts the record in directly, in place of the reload from the database.
    ASSERT_TRUE(HLUserCache().Replace(content));

    THLUserContext me, colleague;
    me.UserNr = kMe;
    colleague.UserNr = kOther;
    // By default the name comes without the personnel number, with the full first name and in
    // normal order.
    EXPECT_EQ(HLGetUsernameCached(colleague, kMe), "Dr. Max Müller");
    EXPECT_EQ(HLGetUsernameCached(colleague, kMe, true, true, true), "Dr. Müller, M. [12]");
    EXPECT_EQ(HLGetUsernameCached(colleague, "kein GUID"), "");
    HLSetAnonymousNames(true);
    // The rule of the anonymous names holds for cached users too: the same record is readable for
    // its owner and hidden from the colleague.
    const std::string own = HLGetUsernameCached(me, kMe), toHer = HLGetUsernameCached(colleague, kMe);
    HLSetAnonymousNames(false);
    EXPECT_EQ(own, "Dr. Max Müller");
    EXPECT_EQ(toHer.rfind("Mitarbeiter ", 0), 0u) << toHer;

    THLCachedUserRec copy;
    copy.firstname = "unchanged";
    // A miss returns false and leaves the caller's record untouched, so the result has to be
    // checked before the record is used.
    EXPECT_FALSE(HLGetCachedUser(kOther, copy));
    EXPECT_EQ(copy.firstname, "unchanged");
    EXPECT_TRUE(HLGetCachedUser(kMe, copy));
    EXPECT_EQ(copy.lastname, "Müller");

    struct Case {
        std::string nr;
        bool active, cached;
    };
    // An unknown user counts as active but not as cached. The empty number counts as both, so it
    // does not look like a user that is missing.
    for (const Case& c : std::vector<Case>{{kMe, false, true}, {kOther, true, false}, {"", true, true}})
        EXPECT_TRUE(HLIsCachedUserActive(c.nr) == c.active && HLIsUserCached(c.nr) == c.cached) << c.nr;

    // Without caches every question is answered with yes, even for the inactive kMe and the
    // unknown kOther, while names come back empty. Callers therefore cannot take "cached" as a
    // promise of a name.
    HLFreeLookupCaches();
    EXPECT_TRUE(HLIsCachedUserActive(kMe));
    EXPECT_TRUE(HLIsUserCached(kOther));
    EXPECT_EQ(HLGetUsernameCached(me, kMe), "");
    // Leaves empty caches behind, as later tests in the same process may need them.
    HLCreateLookupCaches();
}

TEST(DisplayNames, InvalidNumbersNeedNoDatabase) {
    // No connection exists here: a query would fail, so these answers come without one.
    for (const std::string& nr : {std::string(), std::string("abc"), std::string("{123}")}) {
        EXPECT_EQ(HLGetContactnameExt(nr, true, true, true, true), "");
        EXPECT_EQ(HLGetContactnameShort(nr), "");
        EXPECT_EQ(HLGetProjectname(nr), "");
        EXPECT_EQ(HLGetProjectnameOnly(nr), "");
        EXPECT_EQ(HLGetTodoname(nr), "");
        EXPECT_EQ(HLGetClientname(nr), "");
        EXPECT_EQ(HLGetUsername(THLUserContext(), nr), "");
    }
    // Both fixed numbers are answered with the built-in name, without a row in the users table and
    // without a connection.
    EXPECT_EQ(HLGetUsername(THLUserContext(), "{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}"), "HLADMIN");
    EXPECT_EQ(HLGetUsername(THLUserContext(), "{E31BD71F-E187-4C0D-8D6D-4D56C855049E}"), "HLADMIN");
    THLUserContext me;
    me.UserNr = kMe;
    me.Username = "Ich Selbst";
    // The first entry is answered from the user context and the second ends the list, so kOther,
    // which would need a query, is never looked up.
    EXPECT_EQ(HLGetUsername(me, kMe + ";kein GUID;" + kOther), "Ich Selbst");
}

} // namespace
} // namespace hl
