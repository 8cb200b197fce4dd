/*
 * Implements the firewall interface by calling firewalld over the system bus. The factory hands
 * out an object only when the bus is connected and the daemon can name its default zone; otherwise
 * it returns null. Adding and removing a port share one routine, which changes the running
 * firewall first and the permanent zone configuration second, while the status query looks at the
 * running firewall alone. No proxy or zone is kept between calls, so a changed default zone takes
 * effect with the next call.
 */
#include "platform/firewalld/HLFirewalldFirewall.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace hl {

namespace {

const char kService[] = "org.fedoraproject.FirewallD1";
const char kPath[] = "/org/fedoraproject/FirewallD1";
const char kConfigPath[] = "/org/fedoraproject/FirewallD1/config";

class THLFirewalldFirewall : public IHLFirewall {
public:
    // A failed call yields an empty zone name, so a missing daemon and one that does not answer
    // both count as not running.
    bool IsFirewallServiceRunning() override { return !DefaultZone().isEmpty(); }
    bool IsFirewallEnabled() override { return IsFirewallServiceRunning(); }
    // In panic mode firewalld drops everything: no exception helps then.
    bool AreFirewallExceptionsAllowed() override {
        QDBusInterface main(kService, kPath, kService, QDBusConnection::systemBus());
        const QDBusReply<bool> panic = main.call("queryPanicMode");
        // An unanswered query counts as not allowed, the same as panic mode.
        return panic.isValid() && !panic.value();
    }

    THLFirewallResult AddFirewallRule(const THLFirewallRule& rule) override { return Change(rule, "addPort", true); }
    THLFirewallResult RemoveFirewallRule(const THLFirewallRule& rule) override {
        return Change(rule, "removePort", false);
    }
    bool IsFirewallRuleActive(const THLFirewallRule& rule) override {
        const QString zone = Zone(rule);
        QDBusInterface zones(kService, kPath, QString(kService) + ".zone", QDBusConnection::systemBus());
        const QDBusReply<bool> open = zones.call("queryPort", zone, QString::number(rule.Port), "tcp");
        return open.isValid() && open.value();
    }

private:
    static QString DefaultZone() {
        QDBusInterface main(kService, kPath, kService, QDBusConnection::systemBus());
        const QDBusReply<QString> zone = main.call("getDefaultZone");
        return zone.isValid() ? zone.value() : QString();
    }
    static QString Zone(const THLFirewallRule& rule) {
        return rule.Zone.empty() ? DefaultZone() : QString::fromStdString(rule.Zone);
    }
    // The change in the running firewall and in the permanent configuration of the zone. Already open (or already
    // closed) counts as done.
    static THLFirewallResult Change(const THLFirewallRule& rule, const char* method, bool add) {
        // Checked before any bus call: 1 and 65535 pass, 0 and 65536 are refused.
        if (rule.Port <= 0 || rule.Port > 65535) return {false, "Ungültiger Port " + std::to_string(rule.Port)};
        const QString zone = Zone(rule);
        const QString port = QString::number(rule.Port);
        QDBusConnection bus = QDBusConnection::systemBus();
        QDBusInterface zones(kService, kPath, QString(kService) + ".zone", bus);
        // Only adding to the running firewall takes a timeout; 0 lets the port stay open without
        // expiry.
        QDBusMessage reply = add ? zones.call(method, zone, port, "tcp", 0) : zones.call(method, zone, port, "tcp");
        // Adding a port that is already open brings an error reply containing ALREADY_ENABLED.
        // That is no failure here, so the permanent configuration is still brought into line.
        auto failed = [&](const QDBusMessage& m) {
            if (m.type() != QDBusMessage::ErrorMessage) return false;
            const QString text = m.errorMessage();
            return !text.contains(add ? "ALREADY_ENABLED" : "NOT_ENABLED");
        };
        if (failed(reply)) return {false, reply.errorMessage().toStdString()};
        QDBusInterface config(kService, kConfigPath, QString(kService) + ".config", bus);
        const QDBusReply<QDBusObjectPath> path = config.call("getZoneByName", zone);
        if (!path.isValid()) return {false, path.error().message().toStdString()};
        // The permanent configuration has one object per zone, so its methods take no zone
        // argument and the object must be looked up by name first.
        QDBusInterface permanent(kService, path.value().path(), QString(kService) + ".config.zone", bus);
        reply = permanent.call(method, port, "tcp");
        if (failed(reply)) return {false, reply.errorMessage().toStdString()};
        return {true, ""};
    }
};

} // namespace

std::unique_ptr<IHLFirewall> HLMakeFirewalldFirewall() {
    if (!QDBusConnection::systemBus().isConnected()) return nullptr;
    auto firewall = std::make_unique<THLFirewalldFirewall>();
    if (!firewall->IsFirewallServiceRunning()) return nullptr;
    return firewall;
}

void HLUseFirewalld() {
    HLSetFirewallFactory(&HLMakeFirewalldFirewall);
}

} // namespace hl
