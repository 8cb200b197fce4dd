#pragma once
// THLHttp: the HTTP(S) client with which the REST client side calls a sync server. Initialize configures it from
// the settings file "horasync.ini" (sections Connection and Certificate): the server address (which becomes the
// process-wide base URL), basic credentials, a proxy, a bearer token and TLS 1.2 or newer with the certificate
// files. Requests run one at a time on the caller's thread; every request opens its own connection.
//
// TLS: the server's certificate must chain to the root certificate of the settings (else to the system's trusted
// roots) and be issued for the host of the address; a client certificate and key are presented when set.
//
// Nothing of a password, a pass phrase or a token is logged or put into an error message.
#include "core/HLException.h"
#include "core/HLNameMap.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl {

// An answer with an error status (400 and above): the message is the status line ("HTTP/1.1 404 Not Found"),
// ErrorCode the status and ErrorMessage the body the server sent.
class EHLHTTPProtocolError : public Exception {
public:
    EHLHTTPProtocolError(int errorCode, const std::string& statusText, std::string errorMessage)
        : Exception(statusText), ErrorCode(errorCode), ErrorMessage(std::move(errorMessage)) {}
    int ErrorCode;
    std::string ErrorMessage;
};

class THLHttp {
public:
    THLHttp();
    ~THLHttp();
    THLHttp(const THLHttp&) = delete;
    THLHttp& operator=(const THLHttp&) = delete;

    // --- own fields --------------------------------------------------------------------------------------------
    // The pass phrase of the client's key file.
    std::string SSLPassword;
    // The REST parameter encoding the owner passed to Initialize (0 none, 1 the program's own Base64 variant, 2
    // standard Base64, as HLRESTEncoding); the texts themselves are encoded with HLRESTEncoding().
    int Encoding = 1;
    // The login token presented as "Authorization: Bearer ..." after the next Initialize.
    std::string logintoken_nr;

    // --- configuration (Initialize fills it; callers may change it) --------------------------------------------
    std::string Username;
    std::string Password;
    bool BasicAuthentication = false;
    std::string ProxyServer; // empty: no proxy
    int ProxyPort = 0;
    std::string ProxyUsername;
    std::string ProxyPassword;
    bool ProxyBasicAuthentication = false;
    // Custom header lines sent with every request (the bearer token among them).
    std::vector<std::pair<std::string, std::string>> CustomHeaders;
    // 0: the library's default.
    std::chrono::milliseconds ConnectTimeout{0};
    // The longest a request may take as a whole; 0: no limit.
    std::chrono::milliseconds RequestTimeout{0};
    // Redirects followed at most.
    long MaxRedirects = 15;

    // The TLS handler: created by the first Initialize with UseSSL and kept by every further one.
    bool HasTLSHandler() const { return fTLS; }
    std::string CertFile;     // the certificate the client presents
    std::string KeyFile;      // its private key
    std::string RootCertFile; // the root certificate the server's chain must end in

    // The compression level of the stream intercept: 9 after Initialize with compression, 0 once the connection
    // settings were read (the wire stays uncompressed; compressed reply bodies are decoded).
    int InterceptCompressionLevel() const { return fInterceptLevel; }

    // Configures the client; true when the settings file exists and its connection settings were applied. An
    // empty file name means "horasync.ini" in the program's folder.
    bool Initialize(bool compression, bool useSSL, int webserverEncoding, const std::string& inifilename);

    // --- requests ----------------------------------------------------------------------------------------------
    // The reply body. A status of 400 and above raises EHLHTTPProtocolError; a failure without an answer
    // (connection, TLS, time-out) raises hl::Exception with the library's message.
    std::string Get(const std::string& url);
    std::string Delete(const std::string& url);
    // The parameters form-encoded as the body (application/x-www-form-urlencoded).
    std::string Post(const std::string& url, const THLHTTPParams& params);
    // The status of the last answer; 0 before the first or after a failure without one.
    int ResponseCode() const { return fResponseCode; }
    // The cookie the server gave this client at its last successful login; empty before.
    const std::string& ClientCookie() const { return fClientCookie; }

private:
    bool ReadConnectionSettings(const std::string& inifilename, bool intranet, bool useSSL);
    std::string Perform(const char* method, const std::string& url, const std::string* body);

    bool fTLS = false;
    int fInterceptLevel = 0;
    // The cookie by which the server knows this client after a successful login (sent back with every request).
    std::string fClientCookie;
    int fResponseCode = 0;
};

// A client without owner, configured by Initialize (whatever it answered); the caller owns it.
std::unique_ptr<THLHttp> CreateRestHttpClient(bool compression, bool useSSL, int webserverEncoding,
                                              const std::string& inifilename = std::string());

// --- the process-wide client and base URL ---------------------------------------------------------------------------
// The current client of every REST call (not owned); null until the program sets one.
THLHttp* BaseIdHTTP();
void SetBaseIdHTTP(THLHttp* client);
// Puts a client in place of the current one for the life of the scope and restores the previous one.
class THLScopedBaseIdHTTP {
public:
    explicit THLScopedBaseIdHTTP(THLHttp* client) : fPrevious(BaseIdHTTP()) { SetBaseIdHTTP(client); }
    ~THLScopedBaseIdHTTP() { SetBaseIdHTTP(fPrevious); }
    THLScopedBaseIdHTTP(const THLScopedBaseIdHTTP&) = delete;
    THLScopedBaseIdHTTP& operator=(const THLScopedBaseIdHTTP&) = delete;

private:
    THLHttp* fPrevious;
};

// The base URL every REST call puts before its path; "http://127.0.0.1:8090/" at start. It always ends in "/".
std::string BaseRestURL();
void SetBaseRestURL(const std::string& url);
// The same value under the name the server program uses.
inline std::string RESTClientBaseURL() {
    return BaseRestURL();
}

// The base URL of a server: "http://" (or "https://" with ssl), the host, ":" and the port, the path of the server
// text when it has one, and a final "/". The server text may carry an "http://" or "https://" prefix in any letter
// case (the ssl flag decides the scheme), blanks around it and trailing slashes; a bracketed or bare IPv6 address
// is written in brackets. Raises hl::Exception for an empty host, another scheme, a port, user name, query or
// fragment in the server text, characters that belong in no host or path, and a port outside 1 to 65535.
std::string BuildRestBaseUrl(const std::string& server, int port, bool ssl);

} // namespace hl
