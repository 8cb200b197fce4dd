/*
 * Carries out the reconnect dialog's steps and writes the status lines it shows. A session reads
 * its timing once, when constructed; Shown adds the first retry line, and Attempt is then called
 * after FirstInterval and again after Interval until it returns true. Network, waiting, repainting
 * and clock are reached through replaceable callbacks.
 */
#include "ui/HLDBReconnectRules.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "platform/HLPing.h"
#include "ui/qdHLConnect.h"

#include <QEventLoop>

#include <exception>

namespace hl {

std::string HLDBReconnectIniFileName;

THLDBReconnectTiming HLDBReconnectTiming() {
    THLDBReconnectTiming t;
    if (HLDBReconnectIniFileName.empty()) return t;
    // Each call passes the field's present value as the fallback, so a missing key leaves the
    // struct's default.
    const auto value = [](const char* key, int fallback) {
        return static_cast<int>(
            IniReadVariant(HLDBReconnectIniFileName, "DBConnectionCheck", key, Variant(fallback)).AsInteger());
    };
    t.InitialDelay = value("InitialDelay", t.InitialDelay);
    t.ReconnectDelay = value("ReconnectDelay", t.ReconnectDelay);
    t.PingTimeout = value("PingTimeout", t.PingTimeout);
    t.PingCount = value("ReconnectPingCount", t.PingCount);
    t.PingDelay = value("ReconnectPingDelay", t.PingDelay);
    return t;
}

void THLDBReconnectSession::WaitInEventLoop(int ms) {
    // Handlers of other events run inside this call, before Attempt goes on.
    QEventLoop loop;
    HLSingleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string THLDBReconnectSession::TimeOfDayText() {
    return TimeToStr(Now());
}

THLDBReconnectSession::THLDBReconnectSession(THLADConnection& connection, std::string serverIP, bool reconnect,
                                             const std::string& statusText)
    : fConnection(connection), fServerIP(std::move(serverIP)), fReconnect(reconnect), fTiming(HLDBReconnectTiming()) {
    // Stamped by the default TimeText, since a caller can replace that callback only after
    // construction.
    Line(statusText);
}

void THLDBReconnectSession::Line(const std::string& text) {
    fLines.push_back(TimeText() + ": " + text);
}

void THLDBReconnectSession::Replace(const std::string& text) {
    fLines.clear();
    Line(text);
}

void THLDBReconnectSession::RetryLine(int interval) {
    fLines.emplace_back(" ");
    // Whole seconds, rounded down: 5000 ms shows 5, the default InitialDelay of 100 ms shows 0.
    Line(Format("Teste Verbindung erneut in %d Sekunden ...", static_cast<std::int64_t>(interval / 1000)));
}

int THLDBReconnectSession::FirstInterval() const {
    return fReconnect ? fTiming.InitialDelay : fTiming.ReconnectDelay;
}

void THLDBReconnectSession::Shown() {
    RetryLine(FirstInterval());
}

bool THLDBReconnectSession::Attempt() {
    Replace("Verbindung wird hergestellt. Bitte warten ...");
    if (!fServerIP.empty()) {
        fLines.emplace_back(" ");
        Line("Prüfe Serververfügbarkeit unter: " + fServerIP);
    }
    if (Repaint) Repaint();
    bool restored = false;
    // A failed echo skips the database step, and an empty Ping callback counts as a failed one.
    // Without an address the connection is tried directly.
    if (!fServerIP.empty() && !(Ping && Ping(fServerIP, fTiming.PingCount, fTiming.PingTimeout))) {
        Wait(1000);
        Replace("Server nicht erreichbar: " + fServerIP);
    } else {
        Line("Versuche Datenbankverbindung herzustellen ...");
        try {
            fConnection.Close();
            fConnection.Open();
            // Opening alone is not taken as success: the query must run too. An exception from any
            // of these steps ends in the catch, where its message replaces the lines and
            // ConnectionLost stays as it was.
            THLDBQueryPtr probe = HLDBOpenSql(&fConnection, "select * from {id system}", THLDBParams(), false);
            Replace("Die Verbindung zur Datenbank wurde wieder hergestellt");
            Wait(fTiming.PingDelay);
            // Cleared after the wait, so events handled meanwhile still find the connection marked
            // as lost.
            fConnection.ConnectionLost = false;
            restored = true;
        } catch (const std::exception& e) {
            Replace(e.what());
        }
    }
    if (!restored) RetryLine(fTiming.ReconnectDelay);
    return restored;
}

} // namespace hl
