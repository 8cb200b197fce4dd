#pragma once
// The reconnect dialog's rules without widgets: its timing (section "DBConnectionCheck" of a settings file the
// host may name, else the defaults), the lines of its status memo, and one reconnect attempt: the server's ICMP
// echo (when an address is known), then the connection closed, opened again and a probe query run.
#include "core/HLEvent.h"
#include "platform/HLPing.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct THLDBReconnectTiming {
    int InitialDelay = 100;    // ms before the first attempt when opened with the reconnect flag
    int ReconnectDelay = 5000; // ms before the first attempt otherwise, and between attempts
    int PingTimeout = 10;      // ms per echo request
    int PingCount = 2;
    int PingDelay = 500; // ms after a successful reconnect before the window closes
};
// The settings file of the timing values (empty: the defaults; the sync server programs name none).
extern std::string HLDBReconnectIniFileName;
THLDBReconnectTiming HLDBReconnectTiming();

class THLDBReconnectSession {
public:
    THLDBReconnectSession(THLADConnection& connection, std::string serverIP, bool reconnect,
                          const std::string& statusText);
    // The interval before the first attempt; the window shows the retry line.
    int FirstInterval() const;
    void Shown();
    // One attempt; true when the connection works again (ConnectionLost cleared).
    bool Attempt();
    // The interval until the next attempt.
    int Interval() const { return fTiming.ReconnectDelay; }
    const std::vector<std::string>& Lines() const { return fLines; }

    std::function<bool(const std::string& host, int count, int timeoutMs)> Ping = HLPingHost;
    std::function<void(int ms)> Wait = WaitInEventLoop;    // the window's events go on meanwhile
    THLEvent<void()> Repaint;                              // the lines changed
    std::function<std::string()> TimeText = TimeOfDayText; // the time of day in the user's format

private:
    static std::string TimeOfDayText();
    static void WaitInEventLoop(int ms);
    void Line(const std::string& text);
    void Replace(const std::string& text);
    void RetryLine(int interval);

    THLADConnection& fConnection;
    std::string fServerIP;
    bool fReconnect;
    THLDBReconnectTiming fTiming;
    std::vector<std::string> fLines;
};

} // namespace hl
