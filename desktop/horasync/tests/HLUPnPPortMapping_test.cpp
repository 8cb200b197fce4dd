// labels: http
// The router port mapping against fake internet gateways on loopback: each serves its device description and
// answers the control requests, which it keeps for the test.
#include "desktop/horasync/HLUPnPPortMapping.h"

#include "desktop/horasync/tests/HLFakeGateway.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

using test::TFakeGateway;

// The search text contains both tags, so the value must fill its element completely: 8090 is not
// found in an element that holds 80901, and an opening tag with attributes does not match.
bool Has(const std::string& request, const std::string& element, const std::string& value) {
    return request.find("<" + element + ">" + value + "</" + element + ">") != std::string::npos;
}

TEST(UPnPPortMapping, TheMappingGoesToTheLastRouterFoundWithItsEightArguments) {
    TFakeGateway first("RouterA", false);
    TFakeGateway second("RouterB", false);
    // The order of the addresses matters: the second gateway is the last one found, and the
    // mapping is expected there.
    THLUPnPUrlFinder finder({first.URL(), second.URL()});
    std::vector<std::string> lines;
    THLUPnPService service;
    ASSERT_TRUE(HLFindWANIPService(finder, lines, service));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Number of UPnP devices: 2");
    EXPECT_EQ(lines[1], "Device: 1");
    EXPECT_EQ(lines[2], "RouterA");
    EXPECT_EQ(lines.back(), "Result: urn:upnp-org:serviceId:WANIPConn1");
    // This line is looked up anywhere in the log because its position depends on what else the
    // search writes; the lines checked by index have fixed places.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ServiceID: urn:upnp-org:serviceId:WANIPConn1"), lines.end());

    ASSERT_TRUE(HLUpnpAddPortMapping(&service, 8090, "192.168.1.20", lines));
    EXPECT_EQ(lines.back(), "Port Freischaltung erfolgreich !");
    // The first gateway served its description but must receive no control request. The size check
    // on the second one guards the index access that follows.
    EXPECT_TRUE(first.Requests().empty());
    ASSERT_EQ(second.Requests().size(), 1u);
    const std::string add = second.Requests()[0];
    EXPECT_TRUE(Has(add, "NewExternalPort", "8090"));
    EXPECT_TRUE(Has(add, "NewInternalPort", "8090"));
    EXPECT_TRUE(Has(add, "NewProtocol", "TCP"));
    EXPECT_TRUE(Has(add, "NewInternalClient", "192.168.1.20"));
    EXPECT_TRUE(Has(add, "NewEnabled", "1"));
    EXPECT_TRUE(Has(add, "NewPortMappingDescription", "Horalog Zodazuravi"));
    EXPECT_TRUE(Has(add, "NewLeaseDuration", "0"));
    // The eighth argument is checked for its presence alone, so its value is left open here.
    EXPECT_NE(add.find("NewRemoteHost"), std::string::npos);

    ASSERT_TRUE(HLUpnpDeletePortMapping(&service, 8090));
    // A gateway keeps its requests in order of arrival: the add is at index 0, the delete at index
    // 1.
    ASSERT_EQ(second.Requests().size(), 2u);
    EXPECT_NE(second.Requests()[1].find("#DeletePortMapping"), std::string::npos);
    EXPECT_TRUE(Has(second.Requests()[1], "NewExternalPort", "8090"));
}

TEST(UPnPPortMapping, ARefusingRouterReportsTheFailure) {
    // With true the gateway refuses control requests but still serves its description, so the
    // search succeeds and the failure shows up in the mapping calls.
    TFakeGateway router("RouterC", true);
    THLUPnPUrlFinder finder({router.URL()});
    std::vector<std::string> lines;
    THLUPnPService service;
    ASSERT_TRUE(HLFindWANIPService(finder, lines, service));
    EXPECT_FALSE(HLUpnpAddPortMapping(&service, 8090, "192.168.1.20", lines));
    EXPECT_EQ(lines.back(), "Port Freischaltung fehlgeschlagen !");
    EXPECT_FALSE(HLUpnpDeletePortMapping(&service, 8090));
}

TEST(UPnPPortMapping, WithoutARouterNothingIsFoundAndNothingMapped) {
    // The finder is given one address, yet the count stays 0: a device counts once its description
    // could be fetched, not because its address is known.
    THLUPnPUrlFinder finder({"http://127.0.0.1:1/rootDesc.xml"});
    std::vector<std::string> lines;
    THLUPnPService service;
    EXPECT_FALSE(HLFindWANIPService(finder, lines, service));
    EXPECT_EQ(lines, (std::vector<std::string>{"Number of UPnP devices: 0"}));
    // A null service is what a caller holds after a failed search; both calls must answer it with
    // false.
    EXPECT_FALSE(HLUpnpAddPortMapping(nullptr, 8090, "192.168.1.20", lines));
    EXPECT_FALSE(HLUpnpDeletePortMapping(nullptr, 8090));
}

} // namespace
} // namespace hl
