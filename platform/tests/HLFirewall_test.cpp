// The server's firewall rule on the fake firewall: what is asked and changed, the switch that skips the check, a
// refused change; and the firewall that changes nothing.
#include "platform/HLFirewall.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(Firewall, ServerStartOpensOnlyItsPortOnce) {
    THLFakeFirewall fake;
    std::string error;
    // With an empty zone the recorded calls say "public"; a named zone such as "trusted" in the
    // next test is used as given.
    const THLFirewallRule rule = HLServerFirewallRule(8090, "");
    ASSERT_TRUE(HLOpenFirewallForServer(fake, rule, false, error)) << error;
    // The order counts: the port is queried first, and only a closed port leads to the remove and
    // then the add. The remove is asked for even though nothing was open yet.
    EXPECT_EQ(fake.Calls,
              (std::vector<std::string>{"query public 8090/tcp", "remove public 8090/tcp Horalog Zodazuravi",
                                        "add public 8090/tcp Horalog Zodazuravi"}));
    EXPECT_EQ(fake.OpenPorts, std::vector<std::string>{"public 8090/tcp"});
    // The fake keeps adding to Calls, so the list is emptied to see the second run alone.
    // OpenPorts stays, which is why the query now finds the port open.
    fake.Calls.clear();
    ASSERT_TRUE(HLOpenFirewallForServer(fake, rule, false, error));
    EXPECT_EQ(fake.Calls, std::vector<std::string>{"query public 8090/tcp"}); // open already: left alone
}

TEST(Firewall, CasesThatChangeNothing) {
    struct TCase {
        std::string Name;
        // The first four flags set up the fake, DisableCheck is passed to the call itself. Result
        // is the expected return value.
        bool Running, Enabled, Exceptions, Refuse, DisableCheck;
        bool Result;
        std::vector<std::string> Calls;
    };
    // The rows stop at different depths. A skipped check, a missing service and a disabled
    // firewall succeed without a single call; forbidden exceptions fail after the query; a refused
    // change fails only after query, remove and add.
    const std::vector<TCase> cases = {
        {"check switched off", true, true, true, false, true, true, {}},
        {"no firewall service", false, true, true, false, false, true, {}},
        {"firewall off", true, false, true, false, false, true, {}},
        {"no exceptions", true, true, false, false, false, false, {"query trusted 443/tcp"}},
        {"refused",
         true,
         true,
         true,
         true,
         false,
         false,
         {"query trusted 443/tcp", "remove trusted 443/tcp Horalog Zodazuravi",
          "add trusted 443/tcp Horalog Zodazuravi"}},
    };
    for (const TCase& c : cases) {
        THLFakeFirewall fake;
        fake.Running = c.Running;
        fake.Enabled = c.Enabled;
        fake.ExceptionsAllowed = c.Exceptions;
        fake.Refuse = c.Refuse;
        std::string error;
        EXPECT_EQ(HLOpenFirewallForServer(fake, HLServerFirewallRule(443, "trusted"), c.DisableCheck, error), c.Result)
            << c.Name;
        EXPECT_EQ(fake.Calls, c.Calls) << c.Name;
        // The error text is filled exactly when the call fails, so callers can show it without a
        // further test.
        EXPECT_EQ(error.empty(), c.Result) << c.Name;
        // This holds for the successful rows too: success can mean that there was nothing to open.
        EXPECT_TRUE(fake.OpenPorts.empty()) << c.Name;
    }
}

TEST(Firewall, NoFirewallSaysWhy) {
    THLNoFirewall none;
    EXPECT_FALSE(none.IsFirewallServiceRunning());
    const THLFirewallResult result = none.AddFirewallRule(HLServerFirewallRule(8090, ""));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, none.Reason());
    std::string error;
    // Although adding a rule fails here, the start succeeds, as in the row "no firewall service":
    // a firewall that is not running is no reason to stop the server.
    EXPECT_TRUE(HLOpenFirewallForServer(none, HLServerFirewallRule(8090, ""), false, error)); // nothing filters
}

} // namespace
} // namespace hl
