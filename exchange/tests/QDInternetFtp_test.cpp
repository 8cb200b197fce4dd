// labels: transfer
// FTP transfer against a local FTP server with a folder of the test's own: upload into the sub-folder of the
// file, the retry after a dropped connection that appends the rest, several files with a failure among them,
// deleting, the connection test, the question after the last retry; and the remote folder and proxy rules.
#include "exchange/QDInternet.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "exchange/HLTransferSettings.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLocalServers.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace hl {
namespace {

using hl::test::ReadFile;
using hl::test::TLocalServer;
using hl::test::WriteFile;

// Sends, deletes and tests connections with TQDFtp against a local server, then compares the
// client's results with the files and the command log in the server's folder. A test calls Start
// first, as Fill takes the port from the running server and Remote reads from its folder. Retries
// are recorded in fWaits and questions in fDialogs, so nothing waits for time or a person.
// TRecordingProxy and TEnvironmentValue add the proxy cases; the last two tests check text rules
// without a connection.
class FtpTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        fDialogs = std::make_shared<hl::test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }
    // The arguments are read by position, so the drop limit is passed even when it is 0, and the
    // certificate and key follow only for a TLS server. A second call in the same test replaces
    // the server.
    void Start(int dropAfter = 0, const hl::test::TTestAuthority* tls = nullptr) {
        std::vector<std::string> args{"ftpuser", "ftppw", std::to_string(dropAfter)};
        if (tls) args.insert(args.end(), {tls->CertFile(), tls->KeyFile()});
        fServer = std::make_unique<TLocalServer>("ftp", args);
    }
    // Sets what the tests have in common; a test changes single values after this call, since a
    // later Fill would overwrite them. Retries and RequireTls are left at the defaults of TQDFtp.
    void Fill(TQDFtp& ftp) {
        ftp.Address = "127.0.0.1";
        ftp.Port = static_cast<std::uint32_t>(fServer->Port());
        ftp.Username = "ftpuser";
        ftp.Password = "ftppw";
        ftp.RetryDelay = 0;
        ftp.SilentMode = true;
        // Takes the place of the wait and notes the attempt number, which lets a test count the
        // retries.
        ftp.WaitBeforeRetry = [this](int attempt) { fWaits.push_back(attempt); };
    }
    std::string Remote(const std::string& path) const { return ReadFile(fServer->Folder() / path); }

    std::shared_ptr<hl::test::TRecordingHeadlessDialogs> fDialogs;
    std::unique_ptr<TLocalServer> fServer;
    hl::test::TempDir fDir{"hlftp"};
    std::vector<int> fWaits;
};

TEST_F(FtpTransfer, UploadGoesIntoTheFilesSubFolderBelowTheHostFolder) {
    Start();
    WriteFile(fDir / "export/2024/bericht.txt", "Inhalt");
    TQDFtp ftp;
    Fill(ftp);
    // The third argument is the part of the local path to leave out: without "export" only "2024"
    // remains, and it goes below the host folder, whose backslash becomes a slash. The result is
    // kunden/mueller/2024/bericht.txt.
    ASSERT_TRUE(ftp.Send(fDir / "export/2024/bericht.txt", "kunden\\mueller", fDir / "export", true, true))
        << ftp.ErrorMessage;
    EXPECT_EQ(Remote("kunden/mueller/2024/bericht.txt"), "Inhalt");
    EXPECT_EQ(ftp.ErrorMessage, "");
    // Send closes its connection itself.
    EXPECT_FALSE(ftp.Connected());
    // Sent again: the file is overwritten.
    WriteFile(fDir / "export/2024/bericht.txt", "Neu");
    ASSERT_TRUE(ftp.Send(fDir / "export/2024/bericht.txt", "kunden\\mueller", fDir / "export", true, true));
    EXPECT_EQ(Remote("kunden/mueller/2024/bericht.txt"), "Neu");
}

TEST_F(FtpTransfer, DroppedConnectionIsRetriedAndTheRestAppended) {
    // The limit of 256 KiB is far below the 4 MiB of the file, so the connection breaks in the
    // middle of the upload.
    Start(256 * 1024);
    std::string bytes(4 * 1024 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, and their variety lets a block that is
    // missing, doubled or out of place show up in the comparison.
    std::mt19937 random(7);
    for (char& c : bytes) c = static_cast<char>(random());
    WriteFile(fDir / "gross.bin", bytes);
    TQDFtp ftp;
    Fill(ftp);
    ASSERT_TRUE(ftp.Send(fDir / "gross.bin", "ablage", "", true, true)) << ftp.ErrorMessage;
    // Exactly one wait, for attempt 1: the second attempt finished the file.
    EXPECT_EQ(fWaits, std::vector<int>{1});
    const std::string remote = Remote("ablage/gross.bin");
    EXPECT_EQ(remote.size(), bytes.size());
    // Compared as a plain bool, so a failure doesn't print megabytes of binary data.
    EXPECT_TRUE(remote == bytes);
}

TEST_F(FtpTransfer, SeveralFilesStopAtTheFirstFailure) {
    Start();
    WriteFile(fDir / "a.txt", "A");
    WriteFile(fDir / "c.txt", "C");
    // SendFiles writes its progress into this list: "+" before a file that was sent, "-" before
    // the one that failed, and no mark on those it didn't reach.
    std::vector<std::string> files = {fDir / "a.txt", fDir / "fehlt.txt", fDir / "c.txt"};
    // Names the very file that is uploaded first, so its presence afterwards shows that nothing
    // was deleted.
    const std::vector<std::string> remove = {"a.txt"};
    TQDFtp ftp;
    Fill(ftp);
    EXPECT_FALSE(ftp.SendFiles(files, "", "", &remove));
    EXPECT_EQ(files, (std::vector<std::string>{"+" + fDir / "a.txt", "-" + fDir / "fehlt.txt", fDir / "c.txt"}));
    EXPECT_EQ(Remote("a.txt"), "A"); // the delete list was not run
    EXPECT_FALSE(std::filesystem::exists(fServer->Folder() / "c.txt"));
    // The message for the missing local file is shown although Fill has switched SilentMode on.
    EXPECT_EQ(fDialogs->Shown.at(0).Text, "Datei \"" + fDir / "fehlt.txt" + "\" nicht gefunden");
}

TEST_F(FtpTransfer, DeleteCountsTheFilesThatWereThere) {
    Start();
    WriteFile(fServer->Folder() / "alt/a.txt", "A");
    WriteFile(fServer->Folder() / "alt/b.txt", "B");
    TQDFtp ftp;
    Fill(ftp);
    // Only the name of a local path counts, so "/lokal/a.txt" deletes alt/a.txt. The missing file
    // neither stops the run nor counts: three names, result 2.
    EXPECT_EQ(ftp.DeleteFiles({"/lokal/a.txt", "fehlt.txt", "b.txt"}, "alt"), 2);
    EXPECT_FALSE(std::filesystem::exists(fServer->Folder() / "alt/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(fServer->Folder() / "alt/b.txt"));
}

TEST_F(FtpTransfer, ConnectionTest) {
    Start();
    // The two calls differ only in their last argument, which requires TLS; the server is the same
    // plain one.
    EXPECT_TRUE(CheckFtpConnection("127.0.0.1", "ftpuser", "ftppw", fServer->Port(), 5, 0, 0, "", 0, false, 0, "", "",
                                   false, false));
    EXPECT_FALSE(CheckFtpConnection("127.0.0.1", "ftpuser", "ftppw", fServer->Port(), 5, 0, 0, "", 0, false, 0, "", "",
                                    false, true))
        << "a plain server fails the test when TLS is required";
    TQDFtp ftp;
    Fill(ftp);
    ftp.Password = "falsch";
    EXPECT_FALSE(ftp.CheckConnection());
    EXPECT_EQ(ftp.FtpStatus, ftpError);
    // The progress display carries the same error text as ErrorMessage, with "Fehler: " before it.
    EXPECT_EQ(ftp.Progress->Text2(), "Fehler: " + ftp.ErrorMessage);
}

TEST_F(FtpTransfer, AfterTheLastRetryTheUserIsAsked) {
    Start();
    WriteFile(fDir / "a.txt", "A");
    for (int retries : {0, 2}) {
        // The dialogs and waits belong to the fixture and would carry over from the round before.
        fDialogs->Shown.clear();
        fWaits.clear();
        // With mrNo, Send gives up and returns false.
        fDialogs->Answer = mrNo;
        TQDFtp ftp;
        Fill(ftp);
        ftp.SilentMode = false;
        ftp.Retries = retries;
        // Has to follow Fill, which sets the port of the running server.
        ftp.Port = static_cast<std::uint32_t>(hl::test::FreePort()); // nobody listens there
        EXPECT_FALSE(ftp.Send(fDir / "a.txt", "", "", true, true));
        // One question in total: with two retries it comes after both of them and not after each.
        EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"Übertragungsfehler"}) << retries;
        EXPECT_EQ(fDialogs->Shown.at(0).Text.rfind("FTP-Fehler: ", 0), 0u);
        // The number of waits equals Retries: 0 gives none, 2 gives two.
        EXPECT_EQ(fWaits.size(), static_cast<std::size_t>(retries));
    }
}

// TLS when the server offers it, required when the settings say so, and the server's certificate always verified:
// the password never travels in the clear unless plain FTP is allowed and the server knows no TLS.
TEST_F(FtpTransfer, TlsWhenOfferedRequiredOnRequestAndAlwaysVerified) {
    // Lives outside the loop because the servers use its files and the client its CAFile in
    // several rounds.
    const hl::test::TTestAuthority authority;
    struct TCase {
        const char* Topic;
        bool ServerTls, Require, OurAuthority, Sent;
        std::vector<std::string> Login; // the log lines of USER and PASS
    };
    // An empty Login list means that the client gave up before USER. That holds for the plain
    // server when TLS is required and for a certificate from an unknown authority, so neither gets
    // to see the name or the password.
    for (const TCase& c : std::vector<TCase>{
             {"plain server, TLS not required", false, false, true, true, {"USER plain", "PASS plain"}},
             {"plain server, TLS required", false, true, true, false, {}},
             {"TLS server", true, false, true, true, {"USER tls", "PASS tls"}},
             {"TLS server, TLS required", true, true, true, true, {"USER tls", "PASS tls"}},
             {"TLS server of an authority the system does not know", true, false, false, false, {}},
         }) {
        SCOPED_TRACE(c.Topic);
        // A new server for each row: a file or log lines of the row before would otherwise count
        // for this one.
        Start(0, c.ServerTls ? &authority : nullptr);
        WriteFile(fDir / "a.txt", "A");
        TQDFtp ftp;
        Fill(ftp);
        ftp.Retries = 0;
        ftp.RequireTls = c.Require;
        // In the last row CAFile keeps its default, and the certificate of the test's authority is
        // refused.
        if (c.OurAuthority) ftp.CAFile = authority.CAFile();
        EXPECT_EQ(ftp.Send(fDir / "a.txt", "", "", true, true), c.Sent) << ftp.ErrorMessage;
        EXPECT_EQ(std::filesystem::exists(fServer->Folder() / "a.txt"), c.Sent);
        std::vector<std::string> login;
        // The log notes for each of these commands whether it came over "tls" or "plain", not the
        // name or password itself.
        std::istringstream log(ReadFile(fServer->Folder() / ".commands.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("USER ", 0) == 0 || line.rfind("PASS ", 0) == 0) login.push_back(line);
            // The upload has to be encrypted too, not just the login; the check applies only to
            // rows where a TLS server receives the file.
            if (c.ServerTls && c.Sent && line.rfind("STOR ", 0) == 0) {
                EXPECT_EQ(line, "STOR tls");
            }
        }
        // Compares the whole list, so a second login or a changed order fails as well.
        EXPECT_EQ(login, c.Login);
    }
}

// The transfer with the stored settings: new settings require TLS, so a server without it never sees user and
// password; only settings that allow plain FTP log in in the clear.
TEST_F(FtpTransfer, NewSettingsSendNoPasswordToAServerWithoutTls) {
    // Lives for both rounds, so the second round finds the settings stored by the first and has to
    // switch RequireTls off itself.
    const test::TInstalledUserParams params;
    fDialogs->Answer = mrNo; // no retry after the failure
    WriteFile(fDir / "a.txt", "A");
    for (const bool plainAllowed : {false, true}) {
        SCOPED_TRACE(plainAllowed);
        Start();
        // In the first round no host is stored yet, so RequireTls comes back as true and is
        // written back that way.
        THLFtpSettings settings = HLReadFtpSettings();
        settings.Host = "127.0.0.1";
        settings.Retries = 0;
        settings.RetryDelay = 0;
        if (plainAllowed) settings.RequireTls = false;
        HLWriteFtpSettings(settings);
        // SendFileFtp takes no port, so the port of the server just started has to be in the
        // stored parameters.
        HLWriteUserParam("FTP", "Port", Variant(fServer->Port()));
        EXPECT_EQ(SendFileFtp(fDir / "a.txt", "", "127.0.0.1", "ftpuser", "ftppw"), plainAllowed);
        const std::string log = ReadFile(fServer->Folder() / ".commands.log");
        // Both sides are bools: the command has to be in the log exactly when plain FTP is
        // allowed.
        EXPECT_EQ(log.find("USER ") != std::string::npos, plainAllowed) << log;
        EXPECT_EQ(log.find("PASS ") != std::string::npos, plainAllowed) << log;
        if (plainAllowed) {
            EXPECT_NE(log.find("PASS plain"), std::string::npos) << log;
        }
    }
}

// A proxy that records the first request it gets on each connection and refuses it.
class TRecordingProxy {
public:
    // The zeroed address asks for port 0, which lets the system pick a free one; getsockname then
    // tells which. The thread starts last, because Serve uses the listening socket at once.
    explicit TRecordingProxy(std::string status = "403 Forbidden") : fStatus(std::move(status)) {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fSocket, 4) != 0 ||
            ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no proxy port");
        fPort = ntohs(address.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, join waits for it, and only then may the socket
    // be closed, as Serve still polls it until the end.
    ~TRecordingProxy() {
        fStop = true;
        fThread.join();
        ::close(fSocket);
    }
    int Port() const { return fPort; }
    // Returns a copy under the lock, since Serve may add to the text at the same time. The
    // requests of several connections follow each other without a separator.
    std::string Received() {
        std::lock_guard lock(fMutex);
        return fReceived;
    }

private:
    void Serve() {
        while (!fStop) {
            pollfd p{fSocket, POLLIN, 0};
            // The short time limit brings the loop back to fStop even when nobody connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fSocket, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            // Reads up to the blank line that ends an HTTP header. At most 40 rounds of up to 50
            // ms, about two seconds, so a silent client can't hold up the destructor for good. The
            // search covers the whole text, because the line end may arrive in two pieces.
            for (int waited = 0; request.find("\r\n\r\n") == std::string::npos && waited < 40; ++waited) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 50) <= 0) continue;
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                // 0 means the client has closed the connection, a negative value an error; what
                // has come so far is still recorded.
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // noted before the answer, which ends the client's wait
            {
                std::lock_guard lock(fMutex);
                fReceived += request;
            }
            const std::string answer = "HTTP/1.1 " + fStatus + "\r\nContent-Length: 0\r\n\r\n";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string fStatus;
    int fSocket = -1;
    int fPort = 0;
    // Written by the destructor's thread and read by Serve, hence atomic.
    std::atomic<bool> fStop{false};
    std::mutex fMutex;
    std::string fReceived;
    std::thread fThread;
};

// An environment variable set for the test's lifetime of this object.
class TEnvironmentValue {
public:
    // Keeps the name as a pointer, so it has to outlive the object, as a string literal does. The
    // old value is copied before setenv, which may make the pointer from getenv invalid.
    TEnvironmentValue(const char* name, const std::string& value) : fName(name) {
        if (const char* old = std::getenv(name)) fOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~TEnvironmentValue() {
        if (fOld)
            ::setenv(fName, fOld->c_str(), 1);
        else
            ::unsetenv(fName);
    }

private:
    const char* fName;
    // Empty optional means that the variable didn't exist and is removed again; an empty string is
    // a value and is put back.
    std::optional<std::string> fOld;
};

// With TLS required, a proxy of the settings only tunnels: it gets a CONNECT to the FTP server and never the user
// or the password. A proxy of the environment is not used at all: the FTP server is reached directly.
TEST_F(FtpTransfer, AProxySeesNoLoginAndTheEnvironmentsProxyIsNotUsed) {
    WriteFile(fDir / "a.txt", "A");
    {
        SCOPED_TRACE("the proxy of the settings, TLS required");
        Start();
        // Answers 403 by default, so the tunnel is refused and the transfer has to fail.
        TRecordingProxy proxy;
        TQDFtp ftp;
        Fill(ftp);
        ftp.Retries = 0;
        ftp.RequireTls = true;
        ftp.Proxy = "127.0.0.1";
        ftp.ProxyPort = static_cast<std::uint32_t>(proxy.Port());
        EXPECT_FALSE(ftp.Send(fDir / "a.txt", "", "", true, true));
        const std::string received = proxy.Received();
        // The request has to begin with the CONNECT line for the FTP server's address and port.
        EXPECT_EQ(received.rfind("CONNECT 127.0.0.1:" + std::to_string(fServer->Port()) + " HTTP/1.1\r\n", 0), 0u)
            << received;
        EXPECT_EQ(received.find("ftppw"), std::string::npos) << received;
        EXPECT_EQ(received.find("ftpuser"), std::string::npos) << received;
        EXPECT_EQ(received.find("ftp://"), std::string::npos) << received;
    }
    for (const bool requireTls : {true, false}) {
        SCOPED_TRACE(requireTls ? "the environment's proxy, TLS required" : "the environment's proxy, plain FTP");
        Start();
        TRecordingProxy proxy;
        const std::string url = "http://127.0.0.1:" + std::to_string(proxy.Port());
        // Set for the rest of this round only. They are declared after the proxy and so are
        // restored before it ends.
        const TEnvironmentValue ftpProxy("ftp_proxy", url), allProxy("all_proxy", url), allProxyUpper("ALL_PROXY", url);
        TQDFtp ftp;
        Fill(ftp);
        ftp.Retries = 0;
        ftp.RequireTls = requireTls;
        // the plain server refuses TLS: with TLS required nothing is sent, else the file goes to it directly
        EXPECT_EQ(ftp.Send(fDir / "a.txt", "", "", true, true), !requireTls) << ftp.ErrorMessage;
        // An empty record proves that the proxy got no request, whichever way the transfer ended.
        EXPECT_EQ(proxy.Received(), "");
        const std::string log = ReadFile(fServer->Folder() / ".commands.log");
        EXPECT_EQ(log.find("PASS ") != std::string::npos, !requireTls) << log;
    }
}

// Plain FTP through an HTTP proxy that reaches no FTP server: its error answer is a failed connection test and a
// failed transfer, not a success.
TEST_F(FtpTransfer, AProxysErrorAnswerIsAFailure) {
    WriteFile(fDir / "a.txt", "A");
    for (const std::string status : {"502 Bad Gateway", "403 Forbidden", "407 Proxy Authentication Required"}) {
        SCOPED_TRACE(status);
        TRecordingProxy proxy(status);
        // Goes through the proxy, whose error status is the only answer there is; the FTP address
        // itself isn't served by this test.
        EXPECT_FALSE(CheckFtpConnection("127.0.0.1", "ftpuser", "ftppw", 1, 2, 0, 0, "127.0.0.1", proxy.Port(), true, 0,
                                        "", "", false, false));
        // Now there is a working FTP server, so the failure of Send comes from the proxy's answer
        // and not from a missing server.
        Start();
        TQDFtp ftp;
        Fill(ftp);
        ftp.Retries = 0;
        ftp.Proxy = "127.0.0.1";
        ftp.ProxyPort = static_cast<std::uint32_t>(proxy.Port());
        EXPECT_FALSE(ftp.Send(fDir / "a.txt", "", "", true, true));
        EXPECT_FALSE(proxy.Received().empty()) << "the proxy was asked";
    }
}

TEST(FtpRules, RemoteFolder) {
    struct TCase {
        std::string File, HostDir, Strip, Expected;
    };
    // The third value is cut from the front of the file's folder, in any case and with or without
    // a final slash: "/DATEN/" leaves "export". One that doesn't match cuts nothing but the drive
    // letter is dropped, and an empty one leaves the local folders out altogether. Each result
    // begins and ends with a slash.
    for (const TCase& c : std::vector<TCase>{
             {"/daten/export/a.txt", "kunden", "/daten/export", "/kunden/"},
             {"/daten/export/a.txt", "kunden", "/DATEN/", "/kunden/export/"},
             {"C:\\daten\\export\\a.txt", "kunden", "D:\\anders", "/kunden/daten/export/"},
             {"/daten/a.txt", "kunden\\sub\\", "", "/kunden/sub/"},
             {"/daten/a.txt", "", "", "/"},
         })
        EXPECT_EQ(TQDFtp::RemoteFolder(c.File, c.HostDir, c.Strip), c.Expected) << c.File << " " << c.Strip;
}

TEST(FtpRules, ProxyText) {
    struct TCase {
        std::string Text;
        int Protocol;
        bool Result;
        std::string Host;
        int Port;
    };
    // In a list, protocol 0 takes the "http=" entry and 2 the "ftp=" entry. A text without names,
    // such as "Proxy.Example:3128", serves protocol 3 too, with the host in lower case. A host
    // without a port gives port 0.
    for (const TCase& c : std::vector<TCase>{
             {"http=proxy.example:8080;ftp=ftpproxy:2121", 0, true, "proxy.example", 8080},
             {"http=proxy.example:8080;ftp=ftpproxy:2121", 2, true, "ftpproxy", 2121},
             {"Proxy.Example:3128", 3, true, "proxy.example", 3128},
             {"http=nurhost;ftp=x:1", 0, true, "nurhost", 0},
             {"ftp=x:1", 0, true, "ftp=x", 1},
             {"", 0, false, "", 0},
             {"socks=s", 0, false, "", 0},
         }) {
        // Set anew for each row, so no host or port of the row before can satisfy the rows that
        // expect false.
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(HLParseProxyText(c.Text, c.Protocol, host, port), c.Result) << c.Text;
        EXPECT_EQ(host, c.Host) << c.Text;
        EXPECT_EQ(port, c.Port) << c.Text;
    }
}

} // namespace
} // namespace hl
