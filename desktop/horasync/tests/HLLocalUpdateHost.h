#pragma once
// An update host on this computer for the programs' tests: a local HTTPS server with a test authority's
// certificate (trusted for the run) that serves the check page of one product, and the settings line that points
// the update check at it. Nothing leaves the computer.
#include "exchange/HLMailSmtp.h"
#include "tests/support/HLTestLocalServers.h"
#include "tests/support/HLTestSupport.h"

#include <fstream>
#include <memory>
#include <string>

namespace hl::test {

class TLocalUpdateHost {
public:
    TLocalUpdateHost()
        : fServer(std::make_unique<TLocalServer>(
              "https", std::vector<std::string>{fAuthority.CertFile(), fAuthority.KeyFile()})) {
        SetHLMailTrustedAuthorities(fAuthority.CAFile());
    }
    ~TLocalUpdateHost() { SetHLMailTrustedAuthorities(""); }
    TLocalUpdateHost(const TLocalUpdateHost&) = delete;
    TLocalUpdateHost& operator=(const TLocalUpdateHost&) = delete;

    // The check page (e.g. "check_update_zodazuravi.php") offering the version and patch level.
    void Offer(const std::string& page, const std::string& version, int patchlevel) const {
        WriteFile(fServer->Folder() / ("update/" + page),
                  "<html><head>\n"
                  "<META HTTP-EQUIV=\"dfs-name\" CONTENT=\"Horalog\">\n"
                  "<META HTTP-EQUIV=\"dfs-version\" CONTENT=\"" +
                      version +
                      "\">\n"
                      "<META HTTP-EQUIV=\"dfs-versiondate\" CONTENT=\"14.03.2026 10:30\">\n"
                      "<META HTTP-EQUIV=\"dfs-patchlevel\" CONTENT=\"" +
                      std::to_string(patchlevel) +
                      "\">\n"
                      "<META HTTP-EQUIV=\"dfs-isbeta\" CONTENT=\"0\">\n"
                      "</head></html>\n");
    }
    // The requests the host received.
    int Requests() const {
        std::ifstream log(fServer->Folder() / ".requests.log");
        int lines = 0;
        for (std::string line; std::getline(log, line);) ++lines;
        return lines;
    }
    // The settings section that sends the programs' update check here.
    std::string Settings() const {
        return "[Update]\nUpdateURL=https://127.0.0.1:" + std::to_string(fServer->Port()) + "/update/\n";
    }

private:
    TTestAuthority fAuthority;
    std::unique_ptr<TLocalServer> fServer;
};

} // namespace hl::test
