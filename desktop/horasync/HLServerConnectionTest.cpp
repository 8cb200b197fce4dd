#include "desktop/horasync/HLServerConnectionTest.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "rest/client/HLRESTClientSideNamed.h"
#include "rest/client/qdHLHttp.h"

#include <chrono>
#include <exception>
#include <memory>

namespace hl {

namespace {

constexpr int kProgramPatchlevel = 93;

} // namespace

std::string HLServerConnectionFailedText(const std::string& failure) {
    return std::string("Fehler bei Verbindungsaufbau mit der Serverdatenbank.") + "\r\n\r\n" + failure;
}

bool HLTestServerConnection(const THLServerConnectionTest& t, std::string& message) {
    // The client takes its certificate files from the settings file; the address, login and proxy under test are
    // the dialog's, set below, so a server address of the file that is no valid address does not stop the test.
    auto client = std::make_unique<THLHttp>();
    try {
        client->Initialize(false, t.UseSSL, t.Encoding, t.IniFileName);
    } catch (const std::exception&) {
    }
    THLScopedBaseIdHTTP current(client.get());
    try {
        SetBaseRestURL(BuildRestBaseUrl(t.Address, t.Port, t.UseSSL));
    } catch (const std::exception&) {
        message = "Sie haben noch keine Serverdatenbankverbindung für die Datensynchronisation angegeben.";
        return false;
    }
    client->ConnectTimeout = std::chrono::milliseconds(2000);
    client->Username = t.LoginName;
    client->Password = t.LoginPassword;
    client->BasicAuthentication = !t.LoginName.empty() && t.LoginActive;
    if (t.ProxyActive) {
        client->ProxyServer = t.ProxyServer;
        client->ProxyPort = t.ProxyPort;
        client->ProxyUsername = t.ProxyUsername;
        client->ProxyPassword = t.ProxyPassword;
        client->ProxyBasicAuthentication = !t.ProxyUsername.empty();
    } else {
        client->ProxyServer.clear();
    }
    // The system record is read by the empty identifier (all ones); it names the server's database patch level.
    THLRESTClientSideSystem system;
    const THLAPIRESTResponse response = system.get(std::string(HLEmptyGuid));
    std::string failure;
    if (response.errorcode != 0) {
        failure = response.errortext;
    } else if (system.hlobject->fields.patchleveldb == kProgramPatchlevel) {
        message = Format("Der Verbindungstest zum Zodazuravi unter %s wurde erfolgreich durchgeführt.", t.Address) +
                  "\r\r" + BaseRestURL() + "\r\r";
        const std::string details = system.BuildReturnMessage();
        if (!details.empty()) message += "\r\n\r\n" + details;
        return true;
    } else {
        failure = Format("Der Datenbankpatchlevel der Serverdatenbank(PL:%d) stimmt nicht mit dem Patchlevel der "
                         "Clientdatenbank(PL:%d) überein.",
                         static_cast<std::int64_t>(system.hlobject->fields.patchleveldb),
                         static_cast<std::int64_t>(kProgramPatchlevel));
    }
    message = HLServerConnectionFailedText(failure);
    return false;
}

} // namespace hl
