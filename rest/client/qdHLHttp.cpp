/*
 * Runs the REST client's HTTP requests through libcurl and keeps the process-wide client pointer
 * and base URL. Initialize turns the login token into a header, reads the certificate settings and
 * then the connection settings, whose address BuildRestBaseUrl checks before SetBaseRestURL
 * publishes it for the whole process. Get, Delete and Post all end in Perform, which sets up a new
 * curl handle from the client's current fields, lets two callbacks fill a TTransfer and returns
 * the body or raises. Between requests only the client cookie and the last status are carried
 * over. A changed login token takes effect only with the next Initialize.
 */
#include "rest/client/qdHLHttp.h"

#include "core/HLBase64.h"
#include "core/HLCurl.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "rest/server/HLRESTRequest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace hl {

namespace {

// --- process-wide values ----------------------------------------------------------------------------------------
std::atomic<THLHttp*> gBaseIdHTTP{nullptr};
// Guards gBaseRestURL, since a string cannot be read while another thread assigns it; the client
// pointer is a plain atomic and needs no lock.
std::mutex gBaseRestURLLock;
std::string gBaseRestURL = "http://127.0.0.1:8090/";

// --- settings -----------------------------------------------------------------------------------------------------
std::string IniText(const std::string& ini, const char* section, const char* key, const std::string& fallback) {
    return IniReadVariant(ini, section, key, Variant(fallback)).AsString();
}
int IniInteger(const std::string& ini, const char* section, const char* key, int fallback) {
    return static_cast<int>(IniReadVariant(ini, section, key, Variant(fallback)).AsInteger());
}
bool IniBoolean(const std::string& ini, const char* section, const char* key, bool fallback) {
    return IniReadVariant(ini, section, key, Variant(fallback)).AsBoolean();
}
std::string IniPassword(const std::string& ini, const char* section, const char* key) {
    // A missing or empty entry gives an empty password without calling the decryption.
    const std::string scrambled = IniText(ini, section, key, std::string());
    return scrambled.empty() ? std::string() : HLDecryptPassword(scrambled);
}
std::string ProgramFolder() {
    return AddTrailingBackslash(ExtractFilePath(GetProgramFileName()));
}

// --- base URL -------------------------------------------------------------------------------------------------------
[[noreturn]] void AddressError(const std::string& reason) {
    throw Exception("Invalid REST server address: " + reason);
}

// The cast matters: isalnum is undefined for negative values, which bytes above 127 become where
// char is signed.
bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}
bool IsIPv6Char(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}
// The characters of a path segment that stay as they are (RFC 3986 pchar without "%").
bool IsPathChar(char c) {
    // Since "%" is missing here, an already escaped path such as "a%20b" is refused.
    static constexpr std::string_view extra = "-._~!$&'()*+,;=:@";
    return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
}

// --- transfers -------------------------------------------------------------------------------------------------
struct TTransfer {
    std::string Body;
    // The status line of the last answer (after redirects).
    std::string StatusLine;
    // The client cookie the server gave (empty: none).
    std::string ClientCookie;
};

// curl calls this once per received piece, so the data is appended. Returning anything but the
// full byte count would make curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<TTransfer*>(user)->Body.append(data, size * count);
    return size * count;
}

// curl calls this for each header line, the status line included, and the data has no terminating
// zero, hence the view with its length. With redirects a later "HTTP/" line overwrites the earlier
// one. The full count is returned for ignored lines too, as a smaller one would end the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    const std::string_view line(data, size * count);
    auto* transfer = static_cast<TTransfer*>(user);
    if (line.substr(0, 5) == "HTTP/") transfer->StatusLine = TrimTrailingLineBreaks(line);
    // "Set-Cookie: hlclient=<value>; ...": the value is kept while it is a plain token.
    constexpr std::string_view kSetCookie = "set-cookie:";
    // Header names are compared without regard to letter case, whereas the cookie name below must
    // match exactly.
    if (line.size() > kSetCookie.size() && SameText(line.substr(0, kSetCookie.size()), kSetCookie)) {
        std::string_view value = line.substr(kSetCookie.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        const std::string name = std::string(kHLRESTClientCookie) + '=';
        if (value.substr(0, name.size()) == name) {
            value.remove_prefix(name.size());
            // "hlclient=Ab12; Path=/" leaves "Ab12"; without any of these characters the whole
            // rest is the value.
            value = value.substr(0, value.find_first_of("; \t\r\n"));
            // Only 1 to 128 letters and digits are accepted, because the value is later put into a
            // Cookie header, where a ";" or a line break would change its meaning. A refused value
            // leaves ClientCookie as it was.
            if (!value.empty() && value.size() <= 128 &&
                std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isalnum(c) != 0; }))
                transfer->ClientCookie = std::string(value);
        }
    }
    return size * count;
}

// Tells whether the libcurl in use was built with zlib.
bool CompressorReady() {
    HLEnsureCurl();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_LIBZ) != 0;
}

std::string FormBody(const THLHTTPParams& params) {
    std::string body;
    for (const auto& [name, value] : params) {
        // The separator depends on what is already written, so the pairs a,1 and b with an empty
        // value give "a=1&b=".
        if (!body.empty()) body += '&';
        body += URLEncode(name);
        body += '=';
        body += URLEncode(value);
    }
    return body;
}

} // namespace

// --- process-wide values ------------------------------------------------------------------------------------------

THLHttp* BaseIdHTTP() {
    // The atomic covers the pointer alone. The client behind it has no lock, and each request
    // changes its status and possibly its cookie.
    return gBaseIdHTTP.load();
}
void SetBaseIdHTTP(THLHttp* client) {
    gBaseIdHTTP.store(client);
}
std::string BaseRestURL() {
    // The caller gets a copy made under the lock, so a later SetBaseRestURL does not alter the
    // text it holds.
    std::lock_guard<std::mutex> lock(gBaseRestURLLock);
    return gBaseRestURL;
}
void SetBaseRestURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(gBaseRestURLLock);
    gBaseRestURL = url;
    // The test for empty must come first, since back() is undefined on an empty string; an empty
    // url becomes "/".
    if (gBaseRestURL.empty() || gBaseRestURL.back() != '/') gBaseRestURL += '/';
}

std::string BuildRestBaseUrl(const std::string& server, int port, bool ssl) {
    std::string text = Trim(server);
    if (SameTextAt(text, 0, "https://"))
        text.erase(0, 8);
    else if (SameTextAt(text, 0, "http://"))
        text.erase(0, 7);
    else if (text.find("://") != std::string::npos)
        AddressError("only http and https are supported");
    while (!text.empty() && (text.back() == '/' || text.back() == ' ')) text.pop_back();
    text = Trim(text);
    if (text.empty()) AddressError("no server given");
    // This message leaves out the text, which might read "user:password@host". The check has to
    // stay ahead of the later ones, because they quote the address. It covers the path too.
    if (text.find('@') != std::string::npos) AddressError("a user name does not belong in the address");
    if (text.find_first_of("?#") != std::string::npos) AddressError("\"" + text + "\" holds a query or fragment");

    const std::size_t slash = text.find('/');
    std::string host = text.substr(0, slash);
    std::string path = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    // Reached when the text starts with a slash, such as "/api".
    if (host.empty()) AddressError("no server given in \"" + text + "\"");

    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        // The bracket must be the last character of the host, so "[::1]:8090" is refused here.
        if (close == std::string::npos || close + 1 != host.size())
            AddressError("\"" + host + "\" is no bracketed IPv6 address (the port is set on its own)");
        // The shortest address is "::", which puts the closing bracket at index 3.
        if (close < 3 || !std::all_of(host.begin() + 1, host.begin() + static_cast<std::ptrdiff_t>(close), IsIPv6Char))
            AddressError("\"" + host + "\" is no IPv6 address");
    } else if (std::count(host.begin(), host.end(), ':') >= 2) {
        // Two or more colons cannot be a host with a port, so this is taken as a bare IPv6
        // address. Without the brackets the port appended later would read as part of the address:
        // "::1" becomes "[::1]".
        if (!std::all_of(host.begin(), host.end(), IsIPv6Char)) AddressError("\"" + host + "\" is no IPv6 address");
        host = "[" + host + "]";
    } else if (host.find(':') != std::string::npos) {
        AddressError("\"" + host + "\" holds a port; the port is set on its own");
    } else if (!std::all_of(host.begin(), host.end(), IsHostChar)) {
        AddressError("\"" + host + "\" is no host name");
    }

    // Rebuilds the path segment by segment, dropping empty ones and ending each with a slash:
    // "a//b" becomes "a/b/", and an empty path stays empty.
    std::string cleanPath;
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        // For the last segment find gives npos, which min turns into the path's length; start then
        // lies beyond it and the loop ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (!segment.empty()) {
            // curl would resolve such segments before sending, so requests would go to a different
            // path than the one configured.
            if (segment == "." || segment == "..")
                AddressError("the path \"" + path + "\" may not hold \".\" or \"..\"");
            for (const char c : segment)
                if (!IsPathChar(c)) AddressError("the path \"" + path + "\" holds characters of no URL path");
            cleanPath += segment;
            cleanPath += '/';
        }
        start = end + 1;
    }
    if (port < 1 || port > 65535) AddressError("the port " + std::to_string(port) + " lies outside 1 to 65535");

    return std::string(ssl ? "https://" : "http://") + host + ":" + std::to_string(port) + "/" + cleanPath;
}

// --- THLHttp --------------------------------------------------------------------------------------------------------

THLHttp::THLHttp() = default;
THLHttp::~THLHttp() = default;

// The result tells only about the connection settings: with a missing file it is false, although
// encoding, token header and TLS fields are already set. An invalid server address raises through
// here.
bool THLHttp::Initialize(bool compression, bool useSSL, int webserverEncoding, const std::string& inifilename) {
    const std::string ini = inifilename.empty() ? ProgramFolder() + "horasync.ini" : inifilename;
    Encoding = webserverEncoding;

    // The bearer token travels with every request, beside basic credentials when those are on.
    CustomHeaders.erase(std::remove_if(CustomHeaders.begin(), CustomHeaders.end(),
                                       [](const auto& header) { return SameText(header.first, "Authorization"); }),
                        CustomHeaders.end());
    // A token with control characters would add header lines of its own: it is not sent.
    const bool printable = std::none_of(logintoken_nr.begin(), logintoken_nr.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
    // The previous Authorization header was removed above, so repeated calls do not pile up
    // tokens, and an empty token leaves the client without a bearer header.
    if (!logintoken_nr.empty() && HLCheckGuidNotEmpty(logintoken_nr) && printable)
        CustomHeaders.emplace_back("Authorization", "Bearer " + logintoken_nr);

    // Missing compression support is only logged; the setup goes on.
    if (compression && !CompressorReady()) DebugOutput("HTTP: Compressor not ready");
    fInterceptLevel = compression ? 9 : 0;

    // Runs once per client: a later Initialize with another settings file keeps the certificate
    // files and pass phrase read first.
    if (useSSL && !fTLS) {
        fTLS = true;
        const std::string folder = ProgramFolder();
        const auto file = [&](const char* key) {
            const std::string name = IniText(ini, "Certificate", key, std::string());
            // A bare file name is looked up in the program's folder, while one with a folder part
            // is kept. An empty name stays empty, which Perform takes as "not set".
            return name.empty() || !ExtractFilePath(name).empty() ? name : folder + name;
        };
        CertFile = file("SCERT");
        KeyFile = file("RSAKEY");
        RootCertFile = file("ROOTCERT");
        SSLPassword = IniPassword(ini, "Certificate", "PASSWORD");
    }
    return ReadConnectionSettings(ini, true, useSSL);
}

bool THLHttp::ReadConnectionSettings(const std::string& inifilename, bool intranet, bool useSSL) {
    std::error_code ec;
    // The error_code form turns an unreadable path into false instead of an exception. Address,
    // credentials and proxy then stay as they were.
    if (!std::filesystem::is_regular_file(inifilename, ec)) return false;
    const std::string server =
        IniText(inifilename, "Connection", intranet ? "ServerUrlIntranet" : "ServerUrlInternet", "http://127.0.0.1/");
    const int port = IniInteger(inifilename, "Connection", intranet ? "PortIntranet" : "PortInternet", 8090);
    // The base URL belongs to the process, so configuring any client redirects the calls of all
    // that use it. A bad address raises before the old value is replaced.
    SetBaseRestURL(BuildRestBaseUrl(server, port, useSSL));

    Username = IniText(inifilename, "Connection", "LoginUsername", std::string());
    Password = IniPassword(inifilename, "Connection", "Loginpassword");
    // Without a user name basic authentication stays off, even when LoginActive is true.
    BasicAuthentication = IniBoolean(inifilename, "Connection", "LoginActive", true) && !Username.empty();

    fInterceptLevel = 0;

    if (IniBoolean(inifilename, "Connection", "ProxyActive", false)) {
        ProxyServer = IniText(inifilename, "Connection", "ProxyServer", std::string());
        ProxyPort = IniInteger(inifilename, "Connection", "ProxyPort", 0);
        ProxyUsername = IniText(inifilename, "Connection", "ProxyUsername", std::string());
        ProxyPassword = IniPassword(inifilename, "Connection", "ProxyPassword");
        ProxyBasicAuthentication = !ProxyUsername.empty();
    } else {
        // Clearing the server is enough, as Perform looks at the other proxy fields only when it
        // is set.
        ProxyServer.clear();
    }
    return true;
}

std::string THLHttp::Get(const std::string& url) {
    return Perform("GET", url, nullptr);
}
std::string THLHttp::Delete(const std::string& url) {
    return Perform("DELETE", url, nullptr);
}
std::string THLHttp::Post(const std::string& url, const THLHTTPParams& params) {
    // With no parameters the body is empty but its address is not null, so Perform still sends a
    // POST.
    const std::string body = FormBody(params);
    return Perform("POST", url, &body);
}

std::string THLHttp::Perform(const char* method, const std::string& url, const std::string* body) {
    // Reset first, so that a request failing without an answer does not leave the status of the
    // previous one.
    fResponseCode = 0;
    THLCurlHandle curl;
    if (!curl.handle) throw Exception("HTTP: the client could not be created");
    CURL* h = curl.handle;
    TTransfer transfer;
    // Starts out empty, so that an empty text after a failure shows that curl gave no details.
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps a redirect from leading to another scheme, such as file or ftp.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, MaxRedirects);
    // Stops curl from using signals for its time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    // This also switches on decoding, so WriteBody receives the unpacked reply.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "deflate, gzip");
    if (ConnectTimeout.count() > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ConnectTimeout.count()));
    if (RequestTimeout.count() > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(RequestTimeout.count()));

    if (body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl keeps only this pointer; the string lives in Post until Perform returns.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl.AddHeader("Content-Type: application/x-www-form-urlencoded");
    } else if (std::string_view(method) == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        // Changes only the verb; curl otherwise treats the request like a GET and reads the reply
        // body.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method);
    }
    // A name without a value removes the header. curl would otherwise announce larger bodies with
    // "Expect: 100-continue" and wait for the server's consent.
    curl.AddHeader("Expect:");
    // Basic credentials travel beside a custom Authorization header (the bearer token) as a header line of their
    // own, first; the library would leave them out in favour of the custom one.
    const bool customAuthorization = std::any_of(CustomHeaders.begin(), CustomHeaders.end(), [](const auto& header) {
        return SameText(header.first, "Authorization");
    });
    if (BasicAuthentication && customAuthorization) {
        curl.AddHeader("Authorization: Basic " + HLBase64Encode(Username + ":" + Password));
    } else if (BasicAuthentication) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, Username.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, Password.c_str());
    }
    for (const auto& [name, value] : CustomHeaders) curl.AddHeader(name + ": " + value);
    // Handed over after the last AddHeader, when the list is complete. curl does not copy it, so
    // it must last until the transfer is over.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);
    const std::string cookie = fClientCookie.empty() ? std::string() : kHLRESTClientCookie + ('=' + fClientCookie);
    if (!cookie.empty()) curl_easy_setopt(h, CURLOPT_COOKIE, cookie.c_str());
    // An empty proxy text also keeps the proxy variables of the environment out.
    curl_easy_setopt(h, CURLOPT_PROXY, ProxyServer.c_str());
    if (!ProxyServer.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(ProxyPort));
        if (ProxyBasicAuthentication) {
            curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, ProxyUsername.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, ProxyPassword.c_str());
        }
    }

    // TLS 1.2 and newer; the server proves its identity: its chain and its host name are checked.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // The checks above apply without fTLS as well, so a redirect from http to https is verified
    // too; this block only adds the configured files.
    if (fTLS) {
        if (!RootCertFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, RootCertFile.c_str());
        if (!CertFile.empty()) curl_easy_setopt(h, CURLOPT_SSLCERT, CertFile.c_str());
        if (!KeyFile.empty()) curl_easy_setopt(h, CURLOPT_SSLKEY, KeyFile.c_str());
        if (!SSLPassword.empty()) curl_easy_setopt(h, CURLOPT_KEYPASSWD, SSLPassword.c_str());
    }

    const CURLcode rc = curl_easy_perform(h);
    // Stored before the result is examined, so a cookie received with an error status is kept as
    // well. An answer without one leaves the old cookie in place.
    if (!transfer.ClientCookie.empty()) fClientCookie = transfer.ClientCookie;
    if (rc != CURLE_OK) throw Exception(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    fResponseCode = static_cast<int>(status);
    // Everything outside 200 to 299 raises, including a 3xx answer that curl did not follow, such
    // as 304.
    if (status < 200 || status >= 300) {
        std::string statusText = transfer.StatusLine;
        if (statusText.empty()) statusText = "HTTP " + std::to_string(status);
        throw EHLHTTPProtocolError(fResponseCode, statusText, std::move(transfer.Body));
    }
    // The move is needed because a member of a local object is not moved implicitly; the whole
    // body would be copied.
    return std::move(transfer.Body);
}

std::unique_ptr<THLHttp> CreateRestHttpClient(bool compression, bool useSSL, int webserverEncoding,
                                              const std::string& inifilename) {
    auto client = std::make_unique<THLHttp>();
    // An exception for a bad address frees the client and reaches the caller. The new client does
    // not become the current one by itself; that takes SetBaseIdHTTP or THLScopedBaseIdHTTP.
    client->Initialize(compression, useSSL, webserverEncoding, inifilename);
    return client;
}

} // namespace hl
