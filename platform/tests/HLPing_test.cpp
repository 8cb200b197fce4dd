// The ICMP echo of this computer's loopback address and the look-up of host names.
#include "platform/HLPing.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace hl {
namespace {

TEST(Ping, LoopbackAnswersThroughOneOfTheThreeWays) {
    const bool answered = HLPingHost("127.0.0.1", 2, 1000);
    if (HLLastPingMethod() == THLPingMethod::PingTool && !answered)
        GTEST_SKIP() << "no ICMP socket allowed and no ping tool (Debian package iputils-ping)";
    EXPECT_TRUE(answered);
    EXPECT_NE(HLLastPingMethod(), THLPingMethod::None);
}

TEST(Ping, NothingIsSentWithoutCountOrAddress) {
    EXPECT_FALSE(HLPingHost("127.0.0.1", 0, 10));
    EXPECT_FALSE(HLPingHost("", 2, 10));
    EXPECT_FALSE(HLPingHost("no-such-host.invalid", 2, 10));
    EXPECT_FALSE(HLPingHost("127.0.0.1; touch /tmp/x", 1, 10)); // no shell, no look-up
}

TEST(Ping, ResolvesDottedAddressesAndNames) {
    EXPECT_EQ(HLResolveHostIPv4("127.0.0.1"), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(HLResolveHostIPv4("localhost"), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(HLResolveHostIPv4("no-such-host.invalid"), 0u);
}

} // namespace
} // namespace hl
