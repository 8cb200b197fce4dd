#pragma once
// Opening and closing the server's port on the internet router through UPnP (miniupnpc): the search for the
// router's IP-connection service, listing what it finds, and the two actions "AddPortMapping" and
// "DeletePortMapping" with the arguments the settings dialog gives.
#include <string>
#include <vector>

namespace hl {

inline constexpr char kHLWANIPConnectionType[] = "urn:schemas-upnp-org:service:WANIPConnection:1";
inline constexpr char kHLWANIPConnectionId[] = "urn:upnp-org:serviceId:WANIPConn1";
inline constexpr char kHLPortMappingDescription[] = "Horalog Zodazuravi";

// One service of a device.
struct THLUPnPService {
    std::string Id, Type, ControlURL;
};
// One device found by the search, with its services.
struct THLUPnPDevice {
    std::string FriendlyName, UniqueDeviceName, PresentationURL;
    std::vector<THLUPnPService> Services;
};

// Where the devices come from: the network's search (SSDP), or the description addresses given.
class THLUPnPFinder {
public:
    virtual ~THLUPnPFinder() = default;
    // The devices of the type; a failing search gives none.
    virtual std::vector<THLUPnPDevice> FindByType(const std::string& type);
};
// The devices of the description addresses (a test's fake routers).
class THLUPnPUrlFinder : public THLUPnPFinder {
public:
    explicit THLUPnPUrlFinder(std::vector<std::string> urls) : fURLs(std::move(urls)) {}
    std::vector<THLUPnPDevice> FindByType(const std::string& type) override;

private:
    std::vector<std::string> fURLs;
};
// The device of one root description address; false when it cannot be read.
bool HLUPnPReadDevice(const std::string& descriptionURL, THLUPnPDevice& device);

// The router's IP-connection service, the last one found ("urn:upnp-org:serviceId:WANIPConn1"); false when there
// is none. lines receives what the search found.
bool HLFindWANIPService(THLUPnPFinder& finder, std::vector<std::string>& lines, THLUPnPService& service);
// "AddPortMapping": remote host empty, external and internal port, "TCP", the internal client, enabled, the
// description, lease 0; a line of its result goes into lines. False without a service.
bool HLUpnpAddPortMapping(const THLUPnPService* service, int port, const std::string& internalClient,
                          std::vector<std::string>& lines);
// "DeletePortMapping" of the external port and "TCP"; false without a service.
bool HLUpnpDeletePortMapping(const THLUPnPService* service, int port);

} // namespace hl
