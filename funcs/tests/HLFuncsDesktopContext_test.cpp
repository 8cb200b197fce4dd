// The desktop context: the user's rights tests, the module switches by name and from the settings, the main
// connection, and the test helper's defaults and overrides.
#include "funcs/HLFuncsDesktopContext.h"

#include "core/HLException.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

using namespace hl;

// Checks who is taken to act in a desktop context and what that user may do. THLDesktopUser wraps
// a user context and answers from a rights test if it was given one, otherwise from the general
// rules. The context adds the main connection, the time and the module switches, and the HLContext
// functions ask the same questions of a pointer that may be null. The contexts come from test
// helpers whose defaults a test overrides by field name.
TEST(HLFuncsDesktopContext, TheRightsTestAnswersInPlaceOfTheRules) {
    const THLDesktopUser user(test::DesktopTestUser(),
                              [](const std::string& right) { return right == hlrights::ViewTimestamps; });
    EXPECT_TRUE(user.HasRight(hlrights::ViewTimestamps));
    EXPECT_FALSE(user.HasRight(hlrights::EditTimestamps));
}

TEST(HLFuncsDesktopContext, WithoutATestTheRulesDecide) {
    THLUserContext holder = test::DesktopTestUser();
    holder.Rights = {hlrights::ViewTimestamps};
    const THLDesktopUser user(holder);
    // The answers are compared with those of HLUserHasRight and not with fixed values, so the test
    // holds whatever the rules grant. One of the rights is held by the user, the others are not.
    for (const char* right : {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::AnonymizeUsers})
        EXPECT_EQ(user.HasRight(right), HLUserHasRight(holder, right)) << right;
    EXPECT_FALSE(THLDesktopUser().LoggedIn());
    EXPECT_TRUE(user.LoggedIn());
}

TEST(HLFuncsDesktopContext, ModuleSwitchesByName) {
    // Switches start as on, so only the two turned off here differ from the default.
    THLModuleSwitches switches;
    switches.Pricetables = false;
    switches.Invoice = false;
    // Names are matched exactly: "Clients" is on while "clients" is off. A name that belongs to no
    // module, such as the empty one, counts as off.
    const struct {
        const char* Name;
        bool Active;
    } cases[] = {{"Clients", true},        {"Todos", true},        {"Pricetables", false},
                 {"BookingArchive", true}, {"ProjectItems", true}, {"Invoice", false},
                 {"Workgroups", true},     {"clients", false},     {"", false}};
    for (const auto& c : cases) EXPECT_EQ(switches.Active(c.Name), c.Active) << c.Name;
}

TEST(HLFuncsDesktopContext, ModuleSwitchesOfTheSettingsAllOnWithoutThem) {
    const THLModuleSwitches none = HLModuleSwitchesOf(nullptr);
    EXPECT_TRUE(none.Clients && none.Todos && none.Pricetables && none.BookingArchive && none.ProjectItems &&
                none.Invoice && none.Workgroups);
    // On and off alternate from field to field, so a switch read from its neighbour's setting
    // would give the wrong value.
    TSysConfiguration sys;
    sys.ModuleActiveClients = true;
    sys.ModuleActiveTodo = false;
    sys.ModuleActivePricetables = true;
    sys.ModuleActiveBookingArchive = false;
    sys.ModuleActiveProjectItems = true;
    sys.ModuleActiveInvoice = false;
    sys.ModuleActiveWorkgroups = true;
    const THLModuleSwitches read = HLModuleSwitchesOf(&sys);
    EXPECT_TRUE(read.Clients);
    EXPECT_FALSE(read.Todos);
    EXPECT_TRUE(read.Pricetables);
    EXPECT_FALSE(read.BookingArchive);
    EXPECT_TRUE(read.ProjectItems);
    EXPECT_FALSE(read.Invoice);
    EXPECT_TRUE(read.Workgroups);
}

TEST(HLFuncsDesktopContext, TheMainConnectionRaisesWhenThereIsNone) {
    const THLDesktopContext context = test::DesktopContext();
    // Connection() throws instead of returning null, so callers that can do without a connection
    // have to use HLContextConnection.
    EXPECT_THROW(context.Connection(), Exception);
}

TEST(HLFuncsDesktopContext, TheTestContextHoldsEveryRightUnlessTold) {
    const THLDesktopContext all = test::DesktopContext();
    EXPECT_TRUE(all.User.LoggedIn());
    EXPECT_TRUE(all.HasRight(hlrights::PricesVisible));
    const Clock::TimePoint fixed{std::chrono::seconds(1'700'000'000)};
    // Fields not named here keep the helper's defaults. The rights test takes the place of the one
    // that grants everything, so it must itself say yes to all other rights.
    const THLDesktopContext some = test::DesktopContext(
        {.Rights = [](const std::string& right) { return right != hlrights::PricesVisible; }, .Now = fixed});
    EXPECT_FALSE(some.HasRight(hlrights::PricesVisible));
    EXPECT_TRUE(some.HasRight(hlrights::ViewTimestamps));
    EXPECT_EQ(some.Now(), fixed);
}

// The context a fixture changes in place: its user holds the rights granted after the context was handed out.
TEST(HLFuncsDesktopContext, AMutableContextFollowsItsUsersHeldRights) {
    // An empty user context replaces the default user, so the context starts without any rights.
    const std::shared_ptr<THLDesktopContext> context = test::MutableDesktopContext({.User = THLUserContext()});
    // A reference into the context, not a copy: the right inserted through it below is seen by the
    // next HasRight call.
    THLUserContext& me = context->User.Context();
    EXPECT_FALSE(context->HasRight(hlrights::ViewTimestamps));
    me.Rights.insert(hlrights::ViewTimestamps);
    EXPECT_TRUE(context->HasRight(hlrights::ViewTimestamps));
    // A list separated by semicolons asks for any of its rights. The one held is enough here,
    // although the other alone is refused on the next line.
    EXPECT_TRUE(context->HasRight(std::string(hlrights::EditTimestamps) + ";" + hlrights::ViewTimestamps));
    EXPECT_FALSE(context->HasRight(hlrights::EditTimestamps));
}

// Without a context nobody acts: the program's user and connection reach only the context its main builds.
TEST(HLFuncsDesktopContext, WithoutAContextNobodyActsNotTheProgramsUser) {
    EXPECT_FALSE(HLContextUser(nullptr).LoggedIn());
    EXPECT_FALSE(HLGivenUser(nullptr).LoggedIn());
    EXPECT_FALSE(HLContextHasRight(nullptr, hlrights::ViewTimestamps));
    EXPECT_EQ(HLContextConnection(nullptr), nullptr);
    THLDesktopContext none; // a context without a main connection gives none either
    // Gives null for a context without a connection, where the context's own Connection() would
    // throw.
    EXPECT_EQ(HLContextConnection(&none), nullptr);

    const std::shared_ptr<const THLDesktopContext> context = test::DesktopContextPtr();
    EXPECT_EQ(HLContextUser(context).UserNr, context->User.UserNr());
    EXPECT_TRUE(HLContextHasRight(context, hlrights::ViewTimestamps));
}
