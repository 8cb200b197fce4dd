#pragma once
// The host firewall, for the server's port: state queries, a rule that opens the port (TCP only, in one zone) and
// the test whether it is open. The implementations: firewalld over D-Bus where it runs (platform/firewalld, made
// by HLFirewalldFirewall), a layer that changes nothing and says so where no firewall service answers, and a fake
// for tests. Changing the firewall needs the rights to do so; a refused change is a failed result, never a crash.
#include <memory>
#include <string>
#include <vector>

namespace hl {

// One rule: its name (the firewall's own name for it is made from it), description, the server's port and the
// zone (empty: the firewall's default zone).
struct THLFirewallRule {
    std::string Name, Description;
    int Port = 0;
    std::string Zone;
};

struct THLFirewallResult {
    bool Ok = false;
    std::string Error;
};

class IHLFirewall {
public:
    virtual ~IHLFirewall() = default;
    // Whether a firewall service answers.
    virtual bool IsFirewallServiceRunning() = 0;
    // Whether it filters incoming connections at all.
    virtual bool IsFirewallEnabled() = 0;
    virtual bool AreFirewallExceptionsAllowed() = 0;
    // Opens the rule's port (TCP) in its zone, now and after a restart of the firewall.
    virtual THLFirewallResult AddFirewallRule(const THLFirewallRule& rule) = 0;
    virtual THLFirewallResult RemoveFirewallRule(const THLFirewallRule& rule) = 0;
    // Whether the rule's port is open (TCP) in its zone.
    virtual bool IsFirewallRuleActive(const THLFirewallRule& rule) = 0;
};

// Changes nothing; every change answers with the reason ("no firewall service answers"), which it also logs.
class THLNoFirewall : public IHLFirewall {
public:
    explicit THLNoFirewall(std::string reason = "Es läuft kein Firewall-Dienst (firewalld): die Firewall bleibt, wie "
                                                "sie ist.")
        : fReason(std::move(reason)) {}
    bool IsFirewallServiceRunning() override { return false; }
    bool IsFirewallEnabled() override { return false; }
    bool AreFirewallExceptionsAllowed() override { return false; }
    THLFirewallResult AddFirewallRule(const THLFirewallRule& rule) override;
    THLFirewallResult RemoveFirewallRule(const THLFirewallRule& rule) override;
    bool IsFirewallRuleActive(const THLFirewallRule&) override { return false; }
    const std::string& Reason() const { return fReason; }

private:
    std::string fReason;
};

// The fake of the tests: keeps the open ports per zone and every call ("add 8090/tcp zone public", ...).
class THLFakeFirewall : public IHLFirewall {
public:
    bool IsFirewallServiceRunning() override { return Running; }
    bool IsFirewallEnabled() override { return Enabled; }
    bool AreFirewallExceptionsAllowed() override { return ExceptionsAllowed; }
    THLFirewallResult AddFirewallRule(const THLFirewallRule& rule) override;
    THLFirewallResult RemoveFirewallRule(const THLFirewallRule& rule) override;
    bool IsFirewallRuleActive(const THLFirewallRule& rule) override;

    bool Running = true, Enabled = true, ExceptionsAllowed = true, Refuse = false;
    std::string DefaultZone = "public";
    std::vector<std::string> Calls;
    std::vector<std::string> OpenPorts; // "zone port/tcp"
};

// The firewall of this computer: firewalld over the system bus when it answers, else THLNoFirewall. The D-Bus
// implementation lives in platform/firewalld (which the desktop program links) and installs itself here.
using THLFirewallFactory = std::unique_ptr<IHLFirewall> (*)();
void HLSetFirewallFactory(THLFirewallFactory factory);
std::unique_ptr<IHLFirewall> HLSystemFirewall();

// The server's start: unless the settings switch off the check (disableCheck), a port that is not open yet gets
// its rule: the old rule of that name is removed first, then the rule is added. True when the port is open (or
// the check is off); error gets the firewall's answer otherwise.
bool HLOpenFirewallForServer(IHLFirewall& firewall, const THLFirewallRule& rule, bool disableCheck, std::string& error);

// The rule of the sync server for its port and zone.
THLFirewallRule HLServerFirewallRule(int port, const std::string& zone);

} // namespace hl
