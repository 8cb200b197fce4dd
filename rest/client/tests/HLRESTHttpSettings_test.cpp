// labels: unit
// The REST client's configuration: the base address built from the server setting, and what Initialize takes from
// the settings file (address, basic credentials, proxy, certificate files, bearer token, compression level).
#include "rest/client/qdHLHttp.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace hl {
namespace {

// Restores the process-wide base URL after each test.
class BaseURLGuard {
public:
    // Reads the current URL at construction, so a guard has to exist before the test sets its own
    // URL; the value read here is the one put back.
    BaseURLGuard() : fSaved(BaseRestURL()) {}
    ~BaseURLGuard() { SetBaseRestURL(fSaved); }

private:
    std::string fSaved;
};

TEST(RESTBaseURL, ServerTextPortAndScheme) {
    struct Case {
        std::string Server;
        int Port;
        bool SSL;
        std::string URL;
    };
    const Case cases[] = {
        {"192.168.0.5", 8090, false, "http://192.168.0.5:8090/"},
        {"https://192.168.0.5/", 443, true, "https://192.168.0.5:443/"},
        {"http://127.0.0.1/", 8443, true, "https://127.0.0.1:8443/"},
        {"https://server.example", 8090, false, "http://server.example:8090/"},
        {"  HTTP://Server.Example//  ", 8090, false, "http://Server.Example:8090/"},
        {"HTTPS://host", 1, true, "https://host:1/"},
        {"10.0.0.1/api", 8090, false, "http://10.0.0.1:8090/api/"},
        {"http://10.0.0.1/api/v1/", 65535, true, "https://10.0.0.1:65535/api/v1/"},
        {"host//a///b", 80, false, "http://host:80/a/b/"},
        {"[::1]", 8090, false, "http://[::1]:8090/"},
        {"fe80::1", 8090, true, "https://[fe80::1]:8090/"},
        {"my_host-1.local", 8090, false, "http://my_host-1.local:8090/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Server);
        EXPECT_EQ(BuildRestBaseUrl(c.Server, c.Port, c.SSL), c.URL);
    }
}

// Each refusal is recognised by a fragment of its message, so the wording around the fragment may
// change. A single colon as in "host:8080" counts as a port even when it is not the port passed
// in, while "fe80::1" in the test above is taken as an IPv6 address.
TEST(RESTBaseURL, MalformedSettingsAreRefusedWithTheirReason) {
    struct Case {
        std::string Server;
        int Port;
        std::string Reason;
    };
    const Case cases[] = {
        {"", 8090, "no server given"},
        {"   ", 8090, "no server given"},
        {"http://", 8090, "no server given"},
        {"https:///", 8090, "no server given"},
        {"/api", 8090, "no server given"},
        {"ftp://host", 8090, "only http and https"},
        {"host:8080", 8090, "holds a port"},
        {"[::1]:8080", 8090, "bracketed IPv6"},
        {"user:secret@host", 8090, "user name"},
        {"host?x=1", 8090, "query or fragment"},
        {"host#top", 8090, "query or fragment"},
        {"ho st", 8090, "no host name"},
        {"host/a b", 8090, "characters of no URL path"},
        {"host/../admin", 8090, "\"..\""},
        {"host", 0, "outside 1 to 65535"},
        {"host", 65536, "outside 1 to 65535"},
        {"host", -1, "outside 1 to 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Server);
        try {
            const std::string url = BuildRestBaseUrl(c.Server, c.Port, false);
            ADD_FAILURE() << "built " << url;
        } catch (const Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
            // Runs for each row, though only the one with a user name and password contains the
            // word; the message has to name the problem without quoting the address whole.
            EXPECT_EQ(message.find("secret"), std::string::npos) << "a password in the address is not repeated";
        }
    }
}

// Callers append relative paths to the base URL, so a missing closing slash is added and an
// existing one is not doubled. RESTClientBaseURL has to show the same value as BaseRestURL.
TEST(RESTBaseURL, EveryURLEndsInOneSlash) {
    BaseURLGuard guard;
    SetBaseRestURL("http://h:1");
    EXPECT_EQ(BaseRestURL(), "http://h:1/");
    EXPECT_EQ(RESTClientBaseURL(), "http://h:1/");
    SetBaseRestURL("http://h:1/x/");
    EXPECT_EQ(BaseRestURL(), "http://h:1/x/");
}

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and leaves
// the process-wide URL as it found it.
class RESTHttpInitialize : public ::testing::Test {
protected:
    // Uses the same file name on each call, so a second call replaces the earlier settings. The
    // unnamed stream closes at the end of its statement, which puts the text on disk before the
    // path is handed out.
    std::string WriteIni(const std::string& text) {
        const std::string file = fDir.Path() + "/horasync.ini";
        std::ofstream(file) << text;
        return file;
    }
    test::TempDir fDir{"hlrestini"};
    BaseURLGuard fGuard;
};

TEST_F(RESTHttpInitialize, SettingsOfTheConnectionSection) {
    struct Case {
        std::string Name;
        std::string Ini;
        bool SSL;
        std::string URL;
        bool Basic;
        std::string User;
        std::string Proxy;
        int ProxyPort;
        bool ProxyAuth;
    };
    const Case cases[] = {
        {"defaults", "[Connection]\n", false, "http://127.0.0.1:8090/", false, "", "", 0, false},
        {"login without user", "[Connection]\nLoginActive=1\nLoginUsername=\n", false, "http://127.0.0.1:8090/", false,
         "", "", 0, false},
        {"login with user", "[Connection]\nLoginUsername=anna\n", false, "http://127.0.0.1:8090/", true, "anna", "", 0,
         false},
        {"login switched off", "[Connection]\nLoginActive=0\nLoginUsername=anna\n", false, "http://127.0.0.1:8090/",
         false, "anna", "", 0, false},
        {"ssl port", "[Connection]\nPortIntranet=8443\n", true, "https://127.0.0.1:8443/", false, "", "", 0, false},
        {"intranet address", "[Connection]\nServerUrlIntranet=https://srv/\nPortIntranet=9000\nServerUrlInternet=x\n",
         false, "http://srv:9000/", false, "", "", 0, false},
        {"proxy without user", "[Connection]\nProxyActive=1\nProxyServer=proxy\nProxyPort=3128\n", false,
         "http://127.0.0.1:8090/", false, "", "proxy", 3128, false},
        {"proxy with user", "[Connection]\nProxyActive=1\nProxyServer=proxy\nProxyPort=3128\nProxyUsername=p\n", false,
         "http://127.0.0.1:8090/", false, "", "proxy", 3128, true},
        {"proxy switched off", "[Connection]\nProxyActive=0\nProxyServer=proxy\n", false, "http://127.0.0.1:8090/",
         false, "", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this reset a row expecting the same URL as the row before would pass even if
        // Initialize never set it.
        SetBaseRestURL("http://unchanged:1/");
        THLHttp client;
        EXPECT_TRUE(client.Initialize(true, c.SSL, 1, WriteIni(c.Ini)));
        EXPECT_EQ(BaseRestURL(), c.URL);
        EXPECT_EQ(client.BasicAuthentication, c.Basic);
        EXPECT_EQ(client.Username, c.User);
        EXPECT_EQ(client.ProxyServer, c.Proxy);
        // Rows without a proxy list port 0 only to fill the column, so the port the client then
        // holds is not compared.
        if (!c.Proxy.empty()) {
            EXPECT_EQ(client.ProxyPort, c.ProxyPort);
        }
        EXPECT_EQ(client.ProxyBasicAuthentication, c.ProxyAuth);
        // The first argument is true here, which gives level 9 when no settings file is found (see
        // MissingFileChangesNothing); reading the file brings it back to 0.
        EXPECT_EQ(client.InterceptCompressionLevel(), 0) << "the wire stays uncompressed once the settings are read";
        EXPECT_EQ(client.Encoding, 1);
        EXPECT_EQ(client.HasTLSHandler(), c.SSL);
    }
}

// Only what comes from the file stays untouched. The arguments still take effect: true gives
// compression level 9 and the third argument becomes Encoding 2, although the result is false.
TEST_F(RESTHttpInitialize, MissingFileChangesNothing) {
    SetBaseRestURL("http://unchanged:1/");
    THLHttp client;
    client.Username = "kept";
    EXPECT_FALSE(client.Initialize(true, false, 2, fDir.Path() + "/missing.ini"));
    EXPECT_EQ(BaseRestURL(), "http://unchanged:1/");
    EXPECT_EQ(client.Username, "kept");
    EXPECT_EQ(client.InterceptCompressionLevel(), 9);
    EXPECT_EQ(client.Encoding, 2);
    // The factory hands out a usable client even without a settings file; its first argument is
    // false here, hence level 0 instead of 9.
    auto created = CreateRestHttpClient(false, false, 0, fDir.Path() + "/missing.ini");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->InterceptCompressionLevel(), 0);
}

// Three kinds of value are told apart: a bare file name gets the program folder in front, a path
// with a folder stays as written, and an empty entry stays empty and does not turn into the folder
// alone.
TEST_F(RESTHttpInitialize, CertificateFilesWithoutFolderLieInTheProgramFolder) {
    const std::string folder = AddTrailingBackslash(ExtractFilePath(GetProgramFileName()));
    const std::string ini =
        WriteIni("[Connection]\n[Certificate]\nSCERT=hlsync_certificate.crt\nRSAKEY=/etc/keys/k.pem\nROOTCERT=\n");
    THLHttp client;
    // An assertion that ends the test, since the file names below mean nothing if the settings
    // were not read.
    ASSERT_TRUE(client.Initialize(false, true, 1, ini));
    EXPECT_EQ(client.CertFile, folder + "hlsync_certificate.crt");
    EXPECT_EQ(client.KeyFile, "/etc/keys/k.pem");
    EXPECT_EQ(client.RootCertFile, "");

    // A TLS handler that exists keeps its files.
    WriteIni("[Certificate]\nSCERT=other.crt\n");
    // The same path now names other.crt, so an unchanged CertFile shows that the second call did
    // not replace the files of the existing handler.
    ASSERT_TRUE(client.Initialize(false, true, 1, ini));
    EXPECT_EQ(client.CertFile, folder + "hlsync_certificate.crt");
}

// A token need not be a GUID to be sent, yet the GUID made of ones alone counts as no token.
// Control characters keep the header away altogether: a line break inside the value would
// otherwise start a header of its own, as "X-Other: 1" in the table would.
TEST_F(RESTHttpInitialize, BearerTokenOnlyForARealToken) {
    struct Case {
        std::string Token;
        bool Sent;
    };
    const Case cases[] = {
        {"", false},
        {"{11111111-1111-1111-1111-111111111111}", false},
        {"{0A1B2C3D-0000-0000-0000-000000000001}", true},
        {"not-a-guid", true},
        {"{0A1B2C3D-0000-0000-0000-000000000001}\r\nX-Other: 1", false},
        {std::string("tab\tinside"), false},
    };
    const std::string ini = WriteIni("[Connection]\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Token);
        THLHttp client;
        client.logintoken_nr = c.Token;
        client.Initialize(false, false, 1, ini);
        // Collects every Authorization value and not just the first, so a doubled header fails the
        // comparison too.
        std::vector<std::string> authorization;
        for (const auto& [name, value] : client.CustomHeaders)
            if (name == "Authorization") authorization.push_back(value);
        if (c.Sent)
            EXPECT_EQ(authorization, std::vector<std::string>{"Bearer " + c.Token});
        else
            EXPECT_TRUE(authorization.empty());
        // A second Initialize keeps one header.
        client.Initialize(false, false, 1, ini);
        // A client can be initialized again, and the header must then be replaced or kept, not
        // appended a second time.
        EXPECT_EQ(std::count_if(client.CustomHeaders.begin(), client.CustomHeaders.end(),
                                [](const auto& h) { return h.first == "Authorization"; }),
                  c.Sent ? 1 : 0);
    }
}

// The port inside the address makes it malformed, as "host:8080" is above. The process-wide URL
// must survive the failure, so it may be set only after the new address has been built.
TEST_F(RESTHttpInitialize, BadAddressSettingIsAClearError) {
    const std::string ini = WriteIni("[Connection]\nServerUrlIntranet=10.0.0.1:9000\n");
    SetBaseRestURL("http://unchanged:1/");
    THLHttp client;
    EXPECT_THROW(client.Initialize(false, false, 1, ini), Exception);
    EXPECT_EQ(BaseRestURL(), "http://unchanged:1/");
}

TEST(RESTHttpRequests, NoAnswerRaisesTheLibraryMessage) {
    THLHttp client;
    // Bounds the wait to two seconds on a machine that drops the connection attempt instead of
    // refusing it.
    client.ConnectTimeout = std::chrono::milliseconds(2000);
    // Port 1 on loopback: nothing listens there.
    try {
        client.Get("http://127.0.0.1:1/client/*");
        ADD_FAILURE() << "no failure";
    } catch (const EHLHTTPProtocolError&) {
        ADD_FAILURE() << "no answer is no protocol error";
    } catch (const Exception& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    // Zero stands for no status received, which lets a caller tell a dead connection from an
    // answer with an error status.
    EXPECT_EQ(client.ResponseCode(), 0);
}

} // namespace
} // namespace hl
