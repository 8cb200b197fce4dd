/*
 * Finds UPnP devices, turns their descriptions into plain records and sends port mapping requests
 * to a chosen service. A finder supplies description addresses, DevicesOf reads each through
 * HLUPnPReadDevice and keeps those offering the wanted service type, and HLFindWANIPService picks
 * the service whose control URL and type the add and delete functions need. Strings are copied out
 * of the library's structures before these are freed, so the records own all they hold.
 */
#include "desktop/horasync/HLUPnPPortMapping.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/miniwget.h>
#include <miniupnpc/upnpcommands.h>

#include <cstdlib>
#include <cstring>

namespace hl {

namespace {

// The text of the first element of that name in the description.
std::string Element(const std::string& xml, const std::string& name) {
    // A plain text search, not an XML parser: the opening tag must match exactly, without
    // attributes. For "<UDN>uuid:1</UDN>" the tag is 5 long and the end is found at 11, so 11 - 0
    // - 5 = 6 characters, "uuid:1", are returned.
    const std::string open = "<" + name + ">";
    const std::size_t at = xml.find(open);
    if (at == std::string::npos) return std::string();
    const std::size_t end = xml.find("</" + name + ">", at);
    return end == std::string::npos ? std::string() : xml.substr(at + open.size(), end - at - open.size());
}

std::vector<THLUPnPDevice> DevicesOf(const std::vector<std::string>& urls, const std::string& type) {
    std::vector<THLUPnPDevice> devices;
    for (const std::string& url : urls) {
        THLUPnPDevice device;
        if (!HLUPnPReadDevice(url, device)) continue;
        for (const THLUPnPService& s : device.Services)
            if (s.Type == type) {
                devices.push_back(device);
                // One matching service is enough; without the break a device with two of them
                // would be listed twice.
                break;
            }
    }
    return devices;
}

} // namespace

bool HLUPnPReadDevice(const std::string& descriptionURL, THLUPnPDevice& device) {
    int size = 0, status = 0;
    char* text = static_cast<char*>(miniwget(descriptionURL.c_str(), &size, 0, &status));
    if (!text) return false;
    // The buffer is allocated by the library and must be freed here; its length comes from size,
    // not from a terminating zero.
    const std::string xml(text, static_cast<std::size_t>(size));
    std::free(text);
    UPNPUrls urls{};
    IGDdatas data{};
    char lan[64] = {};
    // This fetches the description a second time, parsed into the library's structures. Those have
    // no fields for the friendly name and the UDN, which is why the raw text was read as well.
    if (UPNP_GetIGDFromUrl(descriptionURL.c_str(), &urls, &data, lan, sizeof lan) != 1) return false;
    device.FriendlyName = Element(xml, "friendlyName");
    device.UniqueDeviceName = Element(xml, "UDN");
    device.PresentationURL = data.presentationurl;
    for (const IGDdatas_service* s : {&data.first, &data.second}) {
        // An empty type marks a slot of the parsed description that was not filled.
        if (!s->servicetype[0]) continue;
        THLUPnPService service;
        service.Type = s->servicetype;
        // the library keeps no service id: the IP connection's standard id stands for it
        service.Id = service.Type == kHLWANIPConnectionType ? kHLWANIPConnectionId : service.Type;
        service.ControlURL = s == &data.first ? urls.controlURL : std::string();
        if (s != &data.first) {
            // GetUPNPUrls builds the control URL from the first service only. So the second
            // service is put in first place in a copy of the data, and the URLs made from it are
            // freed once the string is copied.
            UPNPUrls second{};
            IGDdatas copy = data;
            copy.first = data.second;
            GetUPNPUrls(&second, &copy, descriptionURL.c_str(), 0);
            service.ControlURL = second.controlURL ? second.controlURL : "";
            FreeUPNPUrls(&second);
        }
        device.Services.push_back(service);
    }
    FreeUPNPUrls(&urls);
    return true;
}

std::vector<THLUPnPDevice> THLUPnPFinder::FindByType(const std::string& type) {
    int error = 0;
    // Waits up to 2000 ms for answers. On failure the list is null, the loop does not run and the
    // result is empty.
    UPNPDev* list = upnpDiscover(2000, nullptr, nullptr, 0, 0, 2, &error);
    std::vector<std::string> urls;
    for (UPNPDev* d = list; d; d = d->pNext) urls.push_back(d->descURL);
    freeUPNPDevlist(list);
    return DevicesOf(urls, type);
}

std::vector<THLUPnPDevice> THLUPnPUrlFinder::FindByType(const std::string& type) {
    return DevicesOf(fURLs, type);
}

bool HLFindWANIPService(THLUPnPFinder& finder, std::vector<std::string>& lines, THLUPnPService& service) {
    // Only lines is reset; service keeps the caller's value when nothing matches. If the search
    // throws, the lines gathered so far remain.
    lines.clear();
    bool found = false;
    try {
        const std::vector<THLUPnPDevice> devices = finder.FindByType(kHLWANIPConnectionType);
        lines.push_back("Number of UPnP devices: " + std::to_string(devices.size()));
        int n = 0;
        for (const THLUPnPDevice& d : devices) {
            lines.push_back("Device: " + std::to_string(++n));
            lines.push_back(d.FriendlyName);
            lines.push_back(d.UniqueDeviceName);
            lines.push_back("Services: " + std::to_string(d.Services.size()));
            lines.emplace_back();
            lines.push_back(d.PresentationURL);
            int k = 0;
            for (const THLUPnPService& s : d.Services) {
                if (s.Id == kHLWANIPConnectionId) { // a later match replaces an earlier one
                    service = s;
                    found = true;
                }
                lines.push_back("Service: " + std::to_string(++k));
                lines.push_back("ServiceID: " + s.Id);
            }
        }
    } catch (...) {
        // a failing search ends quietly
    }
    if (found) lines.push_back("Result: " + service.Id);
    return found;
}

bool HLUpnpAddPortMapping(const THLUPnPService* service, int port, const std::string& internalClient,
                          std::vector<std::string>& lines) {
    if (!service) return false;
    const std::string p = std::to_string(port);
    // The same port is passed as external and internal port, so 8090 outside leads to 8090 on the
    // internal client.
    const int result = UPNP_AddPortMapping(service->ControlURL.c_str(), service->Type.c_str(), p.c_str(), p.c_str(),
                                           internalClient.c_str(), kHLPortMappingDescription, "TCP", nullptr, "0");
    lines.push_back(result == UPNPCOMMAND_SUCCESS ? "Port Freischaltung erfolgreich !"
                                                  : "Port Freischaltung fehlgeschlagen !");
    return result == UPNPCOMMAND_SUCCESS;
}

bool HLUpnpDeletePortMapping(const THLUPnPService* service, int port) {
    if (!service) return false;
    const std::string p = std::to_string(port);
    return UPNP_DeletePortMapping(service->ControlURL.c_str(), service->Type.c_str(), p.c_str(), "TCP", nullptr) ==
           UPNPCOMMAND_SUCCESS;
}

} // namespace hl
