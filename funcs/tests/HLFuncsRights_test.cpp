// labels: unit
// The rights rules of a user context: the administrator rule and its exception, lists of rights, the implied
// rights (the settings rule is the database suite's, as the program reads the settings), the visibility tests, the
// rights-group tables and the thread-local current user.
#include "funcs/HLFuncsRights.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

// Rights are compared as text with letter case and braces, so these numbers must keep exactly this
// spelling.
const std::string kKundeAnlegen = "{A894C07D-2741-4709-9FBE-A256DFC8F11E}";
const std::string kKundeBearbeiten = "{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";
const std::string kKundenAnzeigen = "{8E8B55ED-2E21-4C03-923D-ADF737765737}";
const std::string kProjektAllgemein = "{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}";
const std::string kProjektAnzeigen = "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";
const std::string kZeitstempelNachtragen = "{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";
const std::string kZeitstempelNurKommentar = "{B2494F86-DA10-4332-8075-4BDAE0FB89C0}";
const std::string kZeitstempelAnzeigen = "{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";
const std::string kAbwesenheitBearbeiten = "{4A292C09-4298-45E4-BBB2-906D06E08F94}";
const std::string kAbwesenheitAnsehen = "{0829749C-6F49-42D7-A422-3DF3235BD528}";
const std::string kAnonymize = hlrights::AnonymizeUsers;
const std::string kAllClients = "{7295AB51-6E7F-4475-9530-99D830C8A10F}";
const std::string kAllProjects = "{A7668ECE-1613-4022-9A9C-0018AC108697}";

// Works without a database: the connection is created but never opened. It only has to be there,
// because HLUserHasRight refuses everything while adcMain is null.
class Rights : public ::testing::Test {
protected:
    void SetUp() override {
        fSavedMain = adcMain;
        fConnection = std::make_unique<THLADConnection>();
        adcMain = fConnection.get();
    }
    // Runs before the fixture's members are destroyed, so the global no longer points to
    // fConnection when that is freed.
    void TearDown() override { adcMain = fSavedMain; }
    // Builds a context by hand with exactly the rights given. No settings are attached, so the
    // rights that depend on settings are not granted unless the user is an administrator.
    static THLUserContext User(bool admin, std::vector<std::string> rights) {
        THLUserContext u;
        u.UserNr = "{00000000-0000-0000-0000-000000000001}";
        u.Admin = admin;
        for (auto& r : rights) u.Rights.insert(r);
        return u;
    }
    THLADConnection* fSavedMain = nullptr;
    std::unique_ptr<THLADConnection> fConnection;
};

// The rows cover the rules in turn. An administrator passes with any text that is not empty, but
// needs the anonymize right itself. Others need the right or one that implies it: kKundeAnlegen
// reaches kKundenAnzeigen over two steps, and never the other way round. In a list separated by
// semicolons only rights held directly count, so the same kKundeAnlegen does not open a list that
// contains kKundenAnzeigen.
TEST_F(Rights, HasRightRules) {
    struct Row {
        const char* Name;
        bool Admin;
        std::vector<std::string> Held;
        std::string Text;
        bool Expected;
    };
    const std::vector<Row> rows = {
        {"empty text", false, {kKundeAnlegen}, "", false},
        {"empty text for an administrator", true, {}, "", false},
        {"administrator: any text", true, {}, "no right at all", true},
        {"administrator: a known right", true, {}, kKundenAnzeigen, true},
        {"administrator: not the anonymize right", true, {}, kAnonymize, false},
        {"administrator: anonymize right held", true, {kAnonymize}, kAnonymize, true},
        {"held exactly", false, {kKundenAnzeigen}, kKundenAnzeigen, true},
        {"comparison is case-sensitive", false, {kKundenAnzeigen}, "{8e8b55ed-2e21-4c03-923d-adf737765737}", false},
        {"not held", false, {kProjektAnzeigen}, kKundenAnzeigen, false},
        {"list: second held", false, {kKundenAnzeigen}, kProjektAnzeigen + ";" + kKundenAnzeigen, true},
        {"list: fields trimmed and unquoted",
         false,
         {kKundenAnzeigen},
         kProjektAnzeigen + "; '" + kKundenAnzeigen + "'",
         true},
        {"list: no implication", false, {kKundeAnlegen}, kProjektAnzeigen + ";" + kKundenAnzeigen, false},
        {"one step of implication", false, {kKundeBearbeiten}, kKundenAnzeigen, true},
        {"two steps of implication", false, {kKundeAnlegen}, kKundenAnzeigen, true},
        {"implication is one-way", false, {kKundenAnzeigen}, kKundeAnlegen, false},
        {"project view from project create", false, {kProjektAllgemein}, kProjektAnzeigen, true},
        {"view timestamps by comment-only edit", false, {kZeitstempelNurKommentar}, kZeitstempelAnzeigen, true},
        {"view timestamps by adding entries (three steps)",
         false,
         {kZeitstempelNachtragen},
         kZeitstempelAnzeigen,
         true},
        {"view timestamps without any", false, {kKundeAnlegen}, kZeitstempelAnzeigen, false},
        {"absence view by absence edit", false, {kAbwesenheitBearbeiten}, kAbwesenheitAnsehen, true},
        {"all clients without the system settings", false, {}, kAllClients, false},
    };
    for (const Row& row : rows) {
        const THLUserContext user = User(row.Admin, row.Held);
        EXPECT_EQ(HLUserHasRight(user, row.Text), row.Expected) << row.Name;
    }
}

TEST_F(Rights, NoGlobalConnectionGivesFalse) {
    // The user is an administrator and also holds the right, so each of the two rules would grant
    // it. The missing connection must outweigh both.
    adcMain = nullptr;
    EXPECT_FALSE(HLUserHasRight(User(true, {kKundenAnzeigen}), kKundenAnzeigen));
}

TEST_F(Rights, AnyRightAndViewTests) {
    // An empty list of rights is held by nobody; it does not mean that nothing is required.
    EXPECT_FALSE(HLUserHasAnyRight(User(false, {kKundenAnzeigen}), {}));
    // Unlike a text list with semicolons, this call follows the implied rights for its entries:
    // creating clients opens viewing them.
    EXPECT_TRUE(HLUserHasAnyRight(User(false, {kKundeAnlegen}), {kProjektAnzeigen, kKundenAnzeigen}));
    struct Row {
        std::string Held;
        bool Times, Todos, History;
    };
    // Each of the first three rights opens one view and leaves the other two closed; the right to
    // create clients opens none of them.
    const std::vector<Row> rows = {
        {"{A923689F-87B6-4985-B0B4-4E4AA9055239}", true, false, false},
        {"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}", false, true, false},
        {"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", false, false, true},
        {kKundeAnlegen, false, false, false},
    };
    for (const Row& row : rows) {
        const THLUserContext user = User(false, {row.Held});
        EXPECT_EQ(HLUserCanViewTimestamps(user), row.Times) << row.Held;
        EXPECT_EQ(HLUserCanViewTodos(user), row.Todos) << row.Held;
        EXPECT_EQ(HLUserCanViewHistory(user), row.History) << row.Held;
    }
    // Fixes the size of the list, so adding or removing a right there has to be matched here.
    EXPECT_EQ(HLViewTodosRights().size(), 5u);
}

TEST_F(Rights, AdministratorsAndCurrentUser) {
    THLUserContext admin;
    // The context's user is himself one of the two administrators, which is what makes the row
    // with an empty number come out true.
    admin.UserNr = HLAdminUserNr2;
    struct Row {
        std::string Nr;
        bool Expected;
    };
    const std::vector<Row> rows = {{HLAdminUserNr, true},
                                   {HLAdminUserNr2, true},
                                   {"{a689d2ec-0cae-4fa9-8975-ff5ae16184f3}", false},
                                   {"{00000000-0000-0000-0000-000000000001}", false},
                                   {"", true}}; // empty: the context's user
    for (const Row& row : rows) EXPECT_EQ(HLIsAdminUser(admin, row.Nr), row.Expected) << row.Nr;
    EXPECT_FALSE(HLIsAdminUser(THLUserContext())); // nobody logged in
    EXPECT_TRUE(HLIsCurrentUser(admin, HLAdminUserNr2));
    // Being an administrator is not enough here: the number must be that of the context's own
    // user.
    EXPECT_FALSE(HLIsCurrentUser(admin, HLAdminUserNr));
}

TEST_F(Rights, RightsgroupTables) {
    struct Row {
        int Group;
        std::string Name;
        int Image;
    };
    // Groups 39 and 40 mark the upper edge and -1 the lower one. A number outside the table gets
    // "nicht gefunden" and image 51, the same image as "< Alle >", while a known group may have no
    // image at all, as group 2 with -1.
    const std::vector<Row> rows = {
        {0, "< Alle >", 51},        {1, "Mitarbeiterverwaltung", 271}, {2, "Projektvorlagen (Deprecated)", -1},
        {23, "Tätigkeiten", 299},   {39, "Stempelkarten", 351},        {40, "nicht gefunden", 51},
        {-1, "nicht gefunden", 51},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HLGetRightsgroupName(row.Group), row.Name) << row.Group;
        EXPECT_EQ(HLGetRightsgroupImageIndex(row.Group), row.Image) << row.Group;
    }
}

TEST_F(Rights, TwoThreadsSeeTheirOwnUser) {
    // Two requests on two threads, each with its own context.
    THLUserContext a = User(false, {kKundeAnlegen}), b = User(false, {kProjektAllgemein});
    a.UserNr = "{00000000-0000-0000-0000-00000000000A}";
    b.UserNr = "{00000000-0000-0000-0000-00000000000B}";
    struct Seen {
        std::string Nr;
        bool Clients = false, Projects = false;
    };
    // Each thread writes only its own result, and the test reads them after the joins, so no lock
    // is needed.
    Seen seenA, seenB;
    auto run = [](const THLUserContext& user, Seen& seen) {
        // The connection parameters can stay empty because nothing here asks the context for its
        // connection, and it opens one only on demand.
        const THLRequestContext context(user, std::string_view(), 1);
        // Many rounds give the two threads time to overlap, so a user shared between them would
        // have a chance to show.
        for (int i = 0; i < 1000; ++i) {
            seen.Nr = context.User().UserNr;
            seen.Clients = HLUserHasRight(context.User(), kKundenAnzeigen);
            seen.Projects = HLUserHasRight(context.User(), kProjektAnzeigen);
            // Stops at the first foreign number and so keeps it for the check after the join;
            // another round could overwrite it with the right one.
            if (seen.Nr != user.UserNr) return;
        }
    };
    // std::thread copies its arguments, so the references have to be wrapped; the result must land
    // in the test's own variable.
    std::thread ta(run, std::cref(a), std::ref(seenA));
    std::thread tb(run, std::cref(b), std::ref(seenB));
    ta.join();
    tb.join();
    EXPECT_EQ(seenA.Nr, a.UserNr);
    // A sees clients and B projects, each through an implied right, so a mix-up of the users would
    // turn both answers round.
    EXPECT_TRUE(seenA.Clients);
    EXPECT_FALSE(seenA.Projects);
    EXPECT_EQ(seenB.Nr, b.UserNr);
    EXPECT_FALSE(seenB.Clients);
    EXPECT_TRUE(seenB.Projects);
}

} // namespace
} // namespace hl
