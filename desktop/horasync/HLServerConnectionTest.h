#pragma once
// The settings dialog's "Zodazuravi-Verbindung prüfen": a test call of a running sync server through the REST
// client's system route, which checks that the server answers and works on a database of the program's patch
// level. The process-wide REST client is put back afterwards; the base address keeps the tested one.
#include <string>

namespace hl {

struct THLServerConnectionTest {
    std::string Address; // host or address of the server
    int Port = 8090;
    bool UseSSL = false;
    int Encoding = 1;
    std::string IniFileName; // the settings the temporary client starts from
    std::string LoginName, LoginPassword;
    bool LoginActive = true;
    bool ProxyActive = false;
    std::string ProxyServer;
    int ProxyPort = 0;
    std::string ProxyUsername, ProxyPassword;
};

// True on success; message is the text of the information or of the error "Verbindungstest".
bool HLTestServerConnection(const THLServerConnectionTest& test, std::string& message);

// The failure message: "Fehler bei Verbindungsaufbau mit der Serverdatenbank." and the failure text.
std::string HLServerConnectionFailedText(const std::string& failure);

} // namespace hl
