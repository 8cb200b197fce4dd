// Without a firewalld on the system bus (as on the test machines) the system firewall is the one that changes
// nothing and says why.
#include "platform/firewalld/HLFirewalldFirewall.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(Firewalld, WithoutFirewalldTheSystemFirewallChangesNothing) {
    if (HLMakeFirewalldFirewall()) GTEST_SKIP() << "firewalld runs on this machine";
    HLUseFirewalld();
    std::unique_ptr<IHLFirewall> firewall = HLSystemFirewall();
    HLSetFirewallFactory(nullptr);
    EXPECT_FALSE(firewall->IsFirewallServiceRunning());
    const THLFirewallResult result = firewall->AddFirewallRule(HLServerFirewallRule(8090, ""));
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("firewalld"), std::string::npos);
}

} // namespace
} // namespace hl
