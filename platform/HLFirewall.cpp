/*
 * Decides whether the server's port needs a rule, and supplies the firewall object to ask. An
 * installed factory is tried first; without one, or when it yields nothing, the caller gets an
 * object that refuses changes. The fake stores its open ports as text, and adding, removing and
 * querying match only because they build that text with the same helper.
 */
#include "platform/HLFirewall.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace hl {

namespace {

std::atomic<THLFirewallFactory> gFactory{nullptr};

// Port 8090 with no zone and the default "public" gives "public 8090/tcp", so a rule without a
// zone equals one that names the default zone.
std::string PortText(const THLFirewallRule& rule, const std::string& defaultZone) {
    return (rule.Zone.empty() ? defaultZone : rule.Zone) + " " + std::to_string(rule.Port) + "/tcp";
}

} // namespace

THLFirewallResult THLNoFirewall::AddFirewallRule(const THLFirewallRule& rule) {
    std::fprintf(stderr, "%s (Port %d/tcp)\n", fReason.c_str(), rule.Port);
    return {false, fReason};
}

THLFirewallResult THLNoFirewall::RemoveFirewallRule(const THLFirewallRule&) {
    return {false, fReason};
}

THLFirewallResult THLFakeFirewall::AddFirewallRule(const THLFirewallRule& rule) {
    Calls.push_back("add " + PortText(rule, DefaultZone) + " " + rule.Name);
    // The call is recorded before this refusal, so a test also sees attempts that failed.
    if (Refuse) return {false, "refused"};
    const std::string port = PortText(rule, DefaultZone);
    // Adding an open port again succeeds without a second entry.
    if (std::find(OpenPorts.begin(), OpenPorts.end(), port) == OpenPorts.end()) OpenPorts.push_back(port);
    return {true, ""};
}

THLFirewallResult THLFakeFirewall::RemoveFirewallRule(const THLFirewallRule& rule) {
    Calls.push_back("remove " + PortText(rule, DefaultZone) + " " + rule.Name);
    if (Refuse) return {false, "refused"};
    const std::string port = PortText(rule, DefaultZone);
    OpenPorts.erase(std::remove(OpenPorts.begin(), OpenPorts.end(), port), OpenPorts.end());
    return {true, ""};
}

bool THLFakeFirewall::IsFirewallRuleActive(const THLFirewallRule& rule) {
    Calls.push_back("query " + PortText(rule, DefaultZone));
    return std::find(OpenPorts.begin(), OpenPorts.end(), PortText(rule, DefaultZone)) != OpenPorts.end();
}

void HLSetFirewallFactory(THLFirewallFactory factory) {
    gFactory.store(factory);
}

std::unique_ptr<IHLFirewall> HLSystemFirewall() {
    const THLFirewallFactory factory = gFactory.load();
    if (factory)
        if (std::unique_ptr<IHLFirewall> firewall = factory()) return firewall;
    return std::make_unique<THLNoFirewall>();
}

bool HLOpenFirewallForServer(IHLFirewall& firewall, const THLFirewallRule& rule, bool disableCheck,
                             std::string& error) {
    error.clear();
    if (disableCheck) return true;
    // THLNoFirewall reports no running service, so with it the server start ends here successfully
    // and no change is tried.
    if (!firewall.IsFirewallServiceRunning() || !firewall.IsFirewallEnabled()) return true; // nothing filters
    if (firewall.IsFirewallRuleActive(rule)) return true;
    if (!firewall.AreFirewallExceptionsAllowed()) {
        error = "Die Firewall erlaubt keine Ausnahmen.";
        return false;
    }
    // The result of the removal is not looked at; only the adding decides success and the error
    // text.
    firewall.RemoveFirewallRule(rule);
    const THLFirewallResult added = firewall.AddFirewallRule(rule);
    error = added.Error;
    return added.Ok;
}

THLFirewallRule HLServerFirewallRule(int port, const std::string& zone) {
    return {"Horalog Zodazuravi",
            "Dieses Feature erlaubt es Datensätze über den Horalog ZodaZuravi mit mobilen Geräten zu "
            "synchronisieren.",
            port, zone};
}

} // namespace hl
