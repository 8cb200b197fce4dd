#pragma once
// Local servers for the transfer tests: a test authority with a server certificate for 127.0.0.1 and localhost
// (made with the openssl program), and the FTP, SMTP, IMAP and HTTPS servers of tests/support/hl_test_servers.py,
// each on a free loopback port, started by the test and stopped (SIGTERM) when the object ends. A server counts as
// started once it wrote its "READY" line; nothing waits by the clock.
#include "tests/support/HLTestChildProcess.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hl::test {

// Runs a program from an argument vector and waits for it; its output goes to /dev/null. The exit status.
inline int RunQuiet(const std::vector<std::string>& argv) {
    const pid_t self = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        HLTestChildSetUp(self);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A test authority ("ca.pem") and a server certificate signed by it ("server.pem", "server.key") for 127.0.0.1
// and localhost, in a folder of their own.
class TTestAuthority {
public:
    TTestAuthority() {
        const std::string days = "2";
        auto ok = [](int rc) {
            if (rc != 0) throw std::runtime_error("openssl failed to make the test certificates");
        };
        ok(RunQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", fDir / "ca.key", "-out",
                     CAFile(), "-days", days, "-subj", "/CN=horasync test authority"}));
        WriteFile(fDir / "san.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        ok(RunQuiet({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", KeyFile(), "-out",
                     fDir / "server.csr", "-subj", "/CN=localhost"}));
        ok(RunQuiet({"openssl", "x509", "-req", "-in", fDir / "server.csr", "-CA", CAFile(), "-CAkey", fDir / "ca.key",
                     "-CAcreateserial", "-out", CertFile(), "-days", days, "-extfile", fDir / "san.ext"}));
    }
    std::string CAFile() const { return fDir / "ca.pem"; }
    std::string CertFile() const { return fDir / "server.pem"; }
    std::string KeyFile() const { return fDir / "server.key"; }

private:
    TempDir fDir{"hlca"};
};

// One server of hl_test_servers.py: kind and the arguments after port and folder. Folder() holds what it received
// (or serves).
class TLocalServer {
public:
    // A port that was free a moment ago may be taken by the time the server binds it: then another one is tried.
    TLocalServer(const std::string& kind, const std::vector<std::string>& args) {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (Launch(kind, args)) return;
        throw std::runtime_error("the local " + kind + " server did not start");
    }
    ~TLocalServer() { Stop(); }
    TLocalServer(const TLocalServer&) = delete;
    TLocalServer& operator=(const TLocalServer&) = delete;

    int Port() const { return fPort; }
    const TempDir& Folder() const { return fDir; }

private:
    bool Launch(const std::string& kind, const std::vector<std::string>& args) {
        fPort = FreePort();
        int out[2];
        if (::pipe(out) != 0) return false;
        std::vector<std::string> argv = {"/usr/bin/python3",    "-W",       "ignore", HL_TEST_SERVERS_SCRIPT, kind,
                                         std::to_string(fPort), fDir.Path()};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t self = ::getpid();
        fPid = ::fork();
        if (fPid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            HLTestChildSetUp(self);
            std::vector<char*> a;
            for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            ::execv(a[0], a.data());
            ::_exit(127);
        }
        ::close(out[1]);
        fOut = out[0];
        if (fPid > 0 && ReadReady()) return true;
        Stop();
        return false;
    }
    // Reads the server's output up to its "READY" line (a server that ends or stays silent for a minute failed).
    bool ReadReady() {
        std::string text;
        char buffer[256];
        while (text.find("READY\n") == std::string::npos) {
            pollfd p{fOut, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return false;
            const ssize_t n = ::read(fOut, buffer, sizeof buffer);
            if (n <= 0) return false;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    void Stop() {
        if (fPid > 0) {
            ::kill(fPid, SIGTERM);
            int status = 0;
            ::waitpid(fPid, &status, 0);
            fPid = -1;
        }
        if (fOut >= 0) ::close(fOut);
        fOut = -1;
    }

    int fPort = 0;
    TempDir fDir{"hlsrv"};
    pid_t fPid = -1;
    int fOut = -1;
};

} // namespace hl::test
