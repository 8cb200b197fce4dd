#pragma once
// Sleep and wake-up of the computer from the login manager (systemd-logind) on the system bus: its signal
// "PrepareForSleep" (true before the sleep, false after the wake-up). While the program runs it holds a "delay"
// inhibitor lock, so that the sleep waits until the server has stopped (released after Suspending was handled,
// taken again after the wake-up); "Energiesparmodus verhindern" takes a "block" lock on sleep and idle.
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace hl {

inline constexpr char kHLLogindService[] = "org.freedesktop.login1";
inline constexpr char kHLLogindPath[] = "/org/freedesktop/login1";
inline constexpr char kHLLogindInterface[] = "org.freedesktop.login1.Manager";

class THLLogindPowerEvents : public QObject {
    Q_OBJECT
public:
    // Listens on the given bus (the system bus in the program, a private bus in tests).
    explicit THLLogindPowerEvents(const QDBusConnection& bus, QObject* parent = nullptr);
    ~THLLogindPowerEvents() override;
    bool Connected() const { return fConnected; }
    bool HoldsDelayLock() const { return fDelayLock.isValid(); }
    bool HoldsBlockLock() const { return fBlockLock.isValid(); }
    // Keeps the computer awake (a "block" lock on sleep and idle) or lets it sleep again.
    void SetKeepAwake(bool on);

signals:
    void Suspending();
    void Resumed();

private slots:
    void PrepareForSleep(bool start);

private:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& mode);

    QDBusConnection fBus;
    bool fConnected = false;
    QDBusUnixFileDescriptor fDelayLock;
    QDBusUnixFileDescriptor fBlockLock;
};

} // namespace hl
