/*
 * Turns the login manager's sleep signal into the Qt signals Suspending and Resumed. A logind lock
 * lasts as long as its file descriptor is open, so assigning an empty descriptor releases it.
 * Without a bus connection the constructor returns early and no lock is held.
 */
#include "desktop/horasync/HLLogindPowerEvents.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace hl {

THLLogindPowerEvents::THLLogindPowerEvents(const QDBusConnection& bus, QObject* parent) : QObject(parent), fBus(bus) {
    if (!fBus.isConnected()) return;
    fConnected = fBus.connect(kHLLogindService, kHLLogindPath, kHLLogindInterface, "PrepareForSleep", this,
                              SLOT(PrepareForSleep(bool)));
    fDelayLock = Inhibit("sleep", "delay");
}

THLLogindPowerEvents::~THLLogindPowerEvents() = default;

QDBusUnixFileDescriptor THLLogindPowerEvents::Inhibit(const QString& what, const QString& mode) {
    QDBusMessage call = QDBusMessage::createMethodCall(kHLLogindService, kHLLogindPath, kHLLogindInterface, "Inhibit");
    call << what << QString("Horalog Zodazuravi") << QString("Der Zodazuravi stoppt vor dem Ruhezustand") << mode;
    const QDBusReply<QDBusUnixFileDescriptor> reply = fBus.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QDBusUnixFileDescriptor();
}

void THLLogindPowerEvents::SetKeepAwake(bool on) {
    // Asks the lock itself, so a block that was refused is requested again by the next call with
    // true.
    if (on == fBlockLock.isValid()) return;
    fBlockLock = on ? Inhibit("sleep:idle", "block") : QDBusUnixFileDescriptor();
}

void THLLogindPowerEvents::PrepareForSleep(bool start) {
    if (start) {
        // Directly connected slots finish inside the emit, before the delay lock is dropped;
        // queued ones would not hold up the sleep.
        emit Suspending();
        fDelayLock = QDBusUnixFileDescriptor(); // the sleep may go on now
    } else {
        emit Resumed();
        if (!fDelayLock.isValid()) fDelayLock = Inhibit("sleep", "delay");
    }
}

} // namespace hl
