#include "server/HLRESTServer.h"

#include "core/HLCurl.h"
#include "core/HLException.h"
#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsLogin.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/HLStageTimes.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsLog.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/HLFuncsDBCoreJournal.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBOpenFixups.h"
#include "funcs/HLFuncsBackup.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTResponse.h"
#include "rest/server/HLRESTRoute.h"
#include "rest/server/HLRESTRowVisibility.h"
#include "server/HLRESTLogMask.h"
#include "server/HLRESTServerChecks.h"

#include <boost/json.hpp>
#include <boost/version.hpp>
#include <openssl/crypto.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <regex>
#include <set>

namespace hl {

namespace {

constexpr const char* kLoginFailedText = "ZodaZuravilogin fehlgeschlagen: Bitte korrekten Benutzernamen und Kennwort "
                                         "eingeben und Anfrage erneut ausführen.";
constexpr const char* kProtectedText = "Kein Kennwort gesetzt: Der Server beantwortet nur Anfragen vom lokalen "
                                       "Rechner. Bitte in den Servereinstellungen ein Kennwort festlegen.";
constexpr const char* kProtectedLogText = "Kein Kennwort gesetzt: Der Server beantwortet nur Anfragen vom lokalen "
                                          "Rechner (127.0.0.1, ::1).";
constexpr const char* kProtectedHowTo =
    "To serve other computers set a password for basic authentication ([Connection] LoginPassword), or with login "
    "tokens ([Connection] UseLoginToken=1) give the built-in administrator HLADMIN a password other than its "
    "initial one and every active administrator a password.";
constexpr const char* kLoginRealm = "Horalog Login";
constexpr const char* kLogSeparator = ">---------<";
constexpr std::size_t kMaxEchoAnswer = 64 * 1024;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsLoopbackAddress(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "localhost";
}

// The Host header names the loopback: "localhost", "127.0.0.1" or "[::1]", with or without a port. A page that a
// browser on this computer loaded from another name (DNS rebinding) sends that name.
bool HostNamesLoopback(std::string_view host) {
    const std::string_view h = TrimView(host);
    std::size_t end = h.rfind(':');
    if (end != std::string::npos && h.find(']', end) != std::string::npos) end = std::string::npos; // "[::1]"
    if (!h.empty() && h.front() == '[') end = h.find(']') == std::string::npos ? h.size() : h.find(']') + 1;
    if (end != std::string::npos && end < h.size()) {
        if (h[end] != ':' || end + 1 == h.size()) return false;
        for (std::size_t i = end + 1; i < h.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(h[i]))) return false;
    }
    const std::string_view name = h.substr(0, end);
    return SameText(name, "localhost") || name == "127.0.0.1" || name == "[::1]";
}

// A request passed on by a proxy: the loopback peer and Host tell nothing of where it came from.
bool Forwarded(const THLHTTPRequest& request) {
    // One pass over the request's few headers; every "X-Forwarded-..." header (For, Host, Proto, Port, Server,
    // Prefix) counts as well.
    static constexpr std::string_view kNames[] = {"Forwarded",
                                                  "Via",
                                                  "X-Real-IP",
                                                  "X-Client-IP",
                                                  "Client-IP",
                                                  "True-Client-IP",
                                                  "CF-Connecting-IP",
                                                  "Fastly-Client-IP",
                                                  "X-Cluster-Client-IP",
                                                  "X-ProxyUser-Ip",
                                                  "X-Original-Forwarded-For",
                                                  "X-Originating-IP",
                                                  "X-Remote-IP",
                                                  "X-Remote-Addr"};
    for (const auto& header : request.Headers) {
        const std::string_view name = header.first;
        if (SameTextAt(name, 0, "X-Forwarded-")) return true;
        // names of another length are passed over without comparing them
        for (const std::string_view proxied : kNames)
            if (proxied.size() == name.size() && SameText(proxied, name)) return true;
    }
    return false;
}

// A request that a browser sends for a page of another site: its fetch metadata says so, or its Origin names
// another host than the one asked (an opaque "null" origin included). The product's own clients send neither.
bool CrossSite(const THLHTTPRequest& request) {
    if (SameText(Trim(request.Header("Sec-Fetch-Site")), "cross-site")) return true;
    if (!request.HasHeader("Origin")) return false;
    std::string origin = Lower(Trim(request.Header("Origin")));
    const std::size_t scheme = origin.find("://");
    if (scheme == std::string::npos) return true;
    origin.erase(0, scheme + 3);
    if (!origin.empty() && origin.back() == '/') origin.pop_back();
    const std::string host = Lower(Trim(request.Header("Host")));
    return origin.empty() || origin != host;
}

// Whether a browser's request shows that it comes from the server's own pages: fetch metadata "same-origin" or
// "none" (the user's own navigation), or else an Origin of the host asked. A request without fetch metadata whose
// client names itself as a browser does not show it; a client that is no browser (the product's clients, curl)
// sends neither and needs no proof.
bool CrossOriginUnproven(const THLHTTPRequest& request) {
    if (request.HasHeader("Sec-Fetch-Site")) {
        const std::string site = Trim(request.Header("Sec-Fetch-Site"));
        return !SameText(site, "same-origin") && !SameText(site, "none");
    }
    if (request.HasHeader("Origin")) return CrossSite(request);
    return StartsText("Mozilla/", Trim(request.Header("User-Agent"))) || request.HasHeader("Sec-Fetch-Mode") ||
           request.HasHeader("Sec-Fetch-Dest");
}

// The token of an "Authorization: Bearer <token>" line, as the REST client sends it; empty when there is none.
std::string BearerToken(const THLHTTPRequest& request) {
    const auto [first, last] = request.Headers.equal_range("Authorization");
    for (auto it = first; it != last; ++it) {
        const std::string& value = it->second;
        if (value.size() > 7 && StartsText("Bearer ", value)) return Trim(value.substr(7));
    }
    return std::string();
}

// Why the request's parameters are refused: a block of the path that does not decode, a name or value that is not
// valid UTF-8, a value holding NUL. Empty when they are fine.
std::string InputRefusal(const THLHTTPParams& params, const THLRESTRequest& request) {
    if (request.BlockUndecodable) return "The parameter block cannot be decoded";
    if (!IsValidUtf8(request.Params)) return "The parameter block is not valid UTF-8";
    for (const auto& [name, value] : params) {
        if (!IsValidUtf8(name) || name.find('\0') != std::string::npos) return "A parameter name is not valid UTF-8";
        if (!IsValidUtf8(value)) return "The parameter \"" + name + "\" is not valid UTF-8";
        if (value.find('\0') != std::string::npos) return "The parameter \"" + name + "\" holds a NUL character";
    }
    return std::string();
}

// True when the request may have changed what the kept user contexts hold: a user's row, the user groups, their
// memberships or their rights. A read does not, but a report or a command (statements of the client's own) may; a
// write does unless it goes to one of the everyday records whose twins write neither users nor rights.
bool MayChangeUserContexts(const THLRESTRequest& request) {
    if (request.Object == "report" || request.Object == "command") return true;
    if (request.Method == THLRESTMethod::Get) return false;
    static const std::set<std::string, std::less<>> kWithoutUsersOrRights = {"timestamp", "client", "contact",
                                                                             "project",   "task",   "note"};
    return kWithoutUsersOrRights.count(request.Object) == 0;
}

// The login token of a request: its LoginToken parameter, its LoginToken header or its bearer token.
std::string RequestToken(const THLHTTPRequest& request) {
    const auto param = request.Params.find("LoginToken");
    if (param != request.Params.end() && !param->second.empty()) return param->second;
    std::string token = request.Header("LoginToken");
    return token.empty() ? BearerToken(request) : token;
}

bool IsFormContent(const std::string& contentType) {
    return StartsText("application/x-www-form-urlencoded", Trim(contentType));
}

// The body length a request declares; false without a plain Content-Length.
bool DeclaredLength(const THLHTTPRequest& header, std::size_t& length) {
    const std::string text = Trim(header.Header("Content-Length"));
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    length = static_cast<std::size_t>(std::stoull(text));
    return true;
}

// A member of a login command's block ("username", "password"), decoded; empty when the block holds none.
std::string LoginMemberOf(const std::string& params, const char* member, int encoding) {
    boost::system::error_code ec;
    const boost::json::value parsed = boost::json::parse(params, ec);
    if (ec || !parsed.is_object()) return std::string();
    const boost::json::value* login = parsed.as_object().if_contains("login");
    const boost::json::value* value = login && login->is_object() ? login->as_object().if_contains(member) : nullptr;
    return value && value->is_string() ? DecodeRESTParameters(std::string_view(value->as_string()), encoding)
                                       : std::string();
}

// The answer to a token that is no valid one: it names the token by its first characters only.
std::string WrongTokenText(const std::string& token) {
    return "Wrong login token: " + HLLogTokenHint(token);
}

// The request's parameter list as "name=value" lines, secret values masked.
std::string ParamsText(const THLHTTPParams& params) {
    std::string text;
    for (const auto& [name, value] : params) {
        if (!text.empty()) text += "\r\n";
        text += HLLogValue(name) + "=" +
                HLLogValue(HLIsSecretLogName(name) ? HLLogStars(value) : HLMaskSecretsInLogText(value));
    }
    return text;
}

std::string NowISO8601() {
    const TDateTime now = Now();
    return DateTimeToISO8601(GetUTCOffsetHours(now), now);
}

std::string HTTPLayerVersion() {
    return std::to_string(BOOST_VERSION / 100000) + "." + std::to_string(BOOST_VERSION / 100 % 1000) + "." +
           std::to_string(BOOST_VERSION % 100);
}

// The reply's text moves into the response (a list's JSON text is not copied on its way to the socket).
void MoveReply(THLRESTReply& reply, THLRestResponseInfo& response) {
    response.ResponseNo = reply.ResponseNo;
    if (!reply.ContentType.empty()) response.ContentType = reply.ContentType;
    response.ContentText = std::move(reply.ContentText);
}

void SetError(THLRestResponseInfo& response, int status, const std::string& text) {
    THLRESTReply reply;
    SetRestError(reply, status, text);
    MoveReply(reply, response);
}

void SetResponse(THLRestResponseInfo& response, int status, const std::string& statustext) {
    THLRESTReply reply;
    SetRestResponse(reply, status, statustext);
    MoveReply(reply, response);
}

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    if (body->size() + bytes > kMaxEchoAnswer) return 0;
    body->append(data, bytes);
    return bytes;
}

int AbortWhenStopping(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

} // namespace

// The local addresses of the IP stack, in its order: IPv4 and IPv6 (without link-local ones, which need a
// scope), loopback included, each once.
std::vector<std::string> LocalAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {"127.0.0.1"};
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP)) continue;
        char buffer[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            if (!inet_ntop(AF_INET, &in->sin_addr, buffer, sizeof buffer)) continue;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr)) continue;
            if (!inet_ntop(AF_INET6, &in6->sin6_addr, buffer, sizeof buffer)) continue;
        } else {
            continue;
        }
        const std::string address(buffer);
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    }
    freeifaddrs(list);
    if (addresses.empty()) addresses.push_back("127.0.0.1");
    return addresses;
}

// The local zone's name ("Europe/Berlin") and its abbreviation now ("CET").
std::string TimeZoneDisplayText() {
    std::string name;
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        name = tz[0] == ':' ? tz + 1 : tz;
    } else {
        char link[512] = {};
        const ssize_t n = readlink("/etc/localtime", link, sizeof link - 1);
        if (n > 0) {
            const std::string target(link, static_cast<std::size_t>(n));
            const auto pos = target.find("zoneinfo/");
            name = pos == std::string::npos ? target : target.substr(pos + 9);
        } else {
            std::ifstream in("/etc/timezone");
            std::getline(in, name);
        }
    }
    const std::string abbreviation = GetLocalTimeZoneName();
    if (name.empty()) return abbreviation;
    return abbreviation.empty() ? name : name + " " + abbreviation;
}

// --- construction -------------------------------------------------------------------------------------------

THLRestServer::THLRestServer() {
    std::string programName = Lower(ExtractFileName(GetProgramFileName()));
    if (programName.size() > 4 && programName.compare(programName.size() - 4, 4, ".exe") == 0)
        programName.resize(programName.size() - 4);
    fIsWebservice = programName == ServiceProgramName;
    inifilename = AddTrailingBackslash(ExtractFilePath(GetProgramFileName())) + "horasync.ini";
    IdHTTPServer.Handler = [this](const THLHTTPRequest& request, THLHTTPReply& reply) { DoCommand(request, reply); };
    IdHTTPServer.CheckBeforeBody = [this](const THLHTTPRequest& header, THLHTTPReply& reply) {
        return AcceptsBody(header, reply);
    };
    InstallTransportEvents();
    ReadSettings();
}

THLRestServer::~THLRestServer() {
    fStopping = true;
    IdHTTPServer.Stop();
    if (fLookupThread.joinable()) fLookupThread.join();
    dsLoginToken.Clear();
    if (adc) {
        try {
            adc->Close();
        } catch (...) {
        }
        adc.reset();
    }
    HLDBCloseHandlerSessions();
}

void THLRestServer::InstallTransportEvents() {
    IdHTTPServer.OnException = [this](const std::string& message) {
        Log("Exception: " + HLLogValue(message));
        IncErrorCount();
    };
    IdHTTPServer.OnListenException = [this](const std::string& message) {
        Log("ListenException: " + message);
        IncErrorCount();
    };
    IdHTTPServer.OnConnect = [this](const std::string& address) {
        if (fRequestLogged) Log("Connection with " + address);
    };
    IdHTTPServer.OnDisconnect = [this](const std::string& address) {
        if (fRequestLogged) Log("Disconnected from " + address);
    };
    IdHTTPServer.OnPeerCertificate = [this](const THLHTTPPeerCertificate& peer) {
        Log("");
        Log("Peer certificate issuer name: " + HLLogValue(peer.Issuer));
        Log("Peer certificate subject name: " + HLLogValue(peer.Subject));
        Log("Peer certificate fingerprint: " + peer.Fingerprint);
        Log("Peer certificate valid from " + peer.ValidFrom + " - " + peer.ValidTo + "\r\n");
    };
}

// --- settings -----------------------------------------------------------------------------------------------

bool THLRestServer::ReadSettings() {
    const std::string& ini = inifilename;
    const auto text = [&](const char* section, const std::string& key, const char* fallback) {
        return IniReadVariant(ini, section, key, Variant(fallback)).AsString();
    };
    const auto integer = [&](const char* section, const char* key, int fallback) {
        return IniReadVariant(ini, section, key, Variant(fallback)).AsInteger();
    };
    const auto boolean = [&](const char* section, const char* key, bool fallback) {
        return IniReadVariant(ini, section, key, Variant(fallback)).AsBoolean();
    };
    const auto password = [&](const char* section, const char* key) {
        const std::string scrambled = text(section, key, "");
        return scrambled.empty() ? std::string() : HLDecryptPassword(scrambled);
    };
    const std::string folder = AddTrailingBackslash(ExtractFilePath(GetProgramFileName()));
    const auto file = [&](const char* key) {
        const std::string name = text("Certificate", key, "");
        if (name.empty() || !ExtractFilePath(name).empty()) return name;
        return folder + name;
    };

    std::vector<std::string> validIPs;
    for (int i = 1; i <= 100; ++i) {
        std::string pattern = text("ValidIPs", "IP" + std::to_string(i), "");
        if (!pattern.empty()) validIPs.push_back(std::move(pattern));
    }
    slValidIPs = std::move(validIPs);

    const std::string prefix = text("Connection", "Prefix", "");
    FDocumentPrefix = prefix.empty() ? std::string() : "/" + prefix + "/";
    FUseLogging = boolean("General", "Logging", false);
    // The size cap of the log file in MiB before it is rotated (0: none).
    const int logMiB = integer("General", "MaxLogSizeMB", static_cast<int>(kLogFileDefaultMaxBytes >> 20));
    SetLogFileLimit(static_cast<std::uint64_t>(std::max(logMiB, 0)) << 20);
    FDefaultPort = static_cast<std::uint32_t>(integer("Connection", "Port", 8090));
    FLoginName = text("Connection", "LoginUsername", "admin");
    FLoginPassword = password("Connection", "LoginPassword");
    FUseLogin = boolean("Connection", "LoginActive", true);
    UseLoginToken = boolean("Connection", "UseLoginToken", false);
    FCompressionLevel = static_cast<int>(integer("Connection", "CompressionLevel", 0)) & 0x7F;
    const auto encoding = integer("Connection", "Encoding", 1);
    FEncoding =
        encoding >= hlemNone && encoding <= hlemWebcompatible ? static_cast<THLEncoding>(encoding) : hlemStandard;
    FPooled = boolean("Connection", "Pooled", false) && !fIsWebservice;
    FUseSSL = boolean("Connection", "UseSSL", false);
    fCertificateFile.clear();
    fKeyFile.clear();
    fRootCertificateFile.clear();
    FSSLPassword.clear();
    if (FUseSSL) {
        fCertificateFile = file("SCERT");
        fKeyFile = file("RSAKEY");
        fRootCertificateFile = file("ROOTCERT");
        FSSLPassword = password("Certificate", "PASSWORD");
    }
    const std::string address = text("Connection", "IP", "");
    SetExternalIPService(text("Connection", "ExternalIPService", ""));
    BuildBindings(address);

    if (adc) {
        if (HLDBHasPooledConnectionDef(HLDBServerPooledDefName)) HLDBRemovePooledConnectionDef(HLDBServerPooledDefName);
        HLDBCloseHandlerSessions();
        adc->Close();
        adc->ConnectionDefName.clear();
        const std::string previous = adc->ParamsText();
        if (!adc->ReadSettings(inifilename, FPooled)) adc->SetParamsText(previous);
        fConnectionParams = adc->ParamsText();
        if (FPooled) RegisterPooledDefinition();
        try {
            adc->Open();
        } catch (...) {
            if (!adc->Connected()) throw;
        }
    }
    return true;
}

void THLRestServer::BuildBindings(const std::string& address) {
    const auto port = static_cast<std::uint16_t>(FDefaultPort & 0xFFFF);
    std::vector<THLHTTPBinding> bindings;
    if (!address.empty()) {
        bindings.push_back({address, port});
    } else {
        for (const std::string& local : LocalAddresses()) bindings.push_back({local, port});
    }
    IdHTTPServer.Options.Bindings = std::move(bindings);
}

void THLRestServer::RegisterPooledDefinition() {
    HLDBPooledDefName = HLDBServerPooledDefName;
    HLDBAddPooledConnectionDef(HLDBServerPooledDefName, adc->ParamsText());
    adc->ConnectionDefName = HLDBServerPooledDefName;
}

// --- database -----------------------------------------------------------------------------------------------

bool THLRestServer::ConnectToDB(bool nolog) {
    HLWriteLogLine("Restserver inifile: " + inifilename);
    SetHLIniFileName(inifilename);
    const std::string params = HLDBGetConnectionParams(inifilename, false, false, false, true, true, false, -1);
    fConnectionParams = params;
    HLDBDatabaseType = HLDBGetDatabaseTypeFromParams(params);

    if (!params.empty()) {
        if (!adc) {
            adc = std::make_unique<THLADConnection>();
            adc->Name = "adcRestServer";
            if (!adc->ReadSettings(inifilename, FPooled))
                adc->SetParamsText(FPooled ? params + "Pooled=True\r\n" : params);
            fConnectionParams = adc->ParamsText();
            if (FPooled) RegisterPooledDefinition();
        }
        if (!adc->Connected()) {
            adc->Close();
            adc->SetReconnectActive(true);
            HLWriteLogLine("CONNECTING TO:\r\n" + HLMaskPasswordInConnectionString(adc->ParamsText()));
            try {
                adc->Open();
            } catch (const std::exception& e) {
                HLWriteLogLine(std::string("Exception: ") + e.what());
            }
        }
    }

    if (adc && adc->Connected()) {
        const std::string masked = HLMaskPasswordInConnectionString(adc->ParamsText());
        Log("Boost.Beast version: v" + HTTPLayerVersion(), nolog);
        if (FUseSSL) Log(std::string("OpenSSL version: ") + OpenSSL_version(OPENSSL_VERSION), nolog);
        Log("CONNECTED TO:\r\n" + masked, nolog);
        try {
            FPatchlevelDatabase = HLDBOpenSQLFieldValue(adc.get(), "select patchlevel from {id system}", 0, false);
        } catch (const std::exception& e) {
            HLWriteLogLine(std::string("Exception: ") + e.what());
            FPatchlevelDatabase = 0;
        }
        // What no schema level holds but the server needs, added whenever it opens the database.
        THLDBLogList fixupErrors;
        if (!HLDBApplyOpenFixups(*adc, fixupErrors))
            for (const std::string& error : fixupErrors) HLWriteLogLine(error);
        try {
            const std::string journal = HLDBChooseSQLiteJournal(*adc);
            if (!journal.empty()) {
                HLWriteLogLine(journal);
                Log(journal, nolog);
            }
        } catch (const std::exception& e) {
            HLWriteLogLine(std::string("SQLite journal not chosen: ") + e.what());
        }
        if (!fUpdateCheckStarted && OnStartUpdateCheck) {
            fUpdateCheckStarted = true;
            OnStartUpdateCheck(*this, *adc);
        }
        if (OnAfterDBConnect) OnAfterDBConnect(*this);
        return true;
    }

    if (params.empty()) {
        const std::string text = "DATABASE CONNECTION FAILED: NO CONNECTION STRING";
        Log(text);
        throw Exception(text);
    }
    const std::string masked = HLMaskPasswordInConnectionString(adc ? adc->ParamsText() : params);
    Log("DATABASE CONNECTION FAILED: " + masked);
    throw Exception("CONNECTION FAILED: " + masked);
}

int THLRestServer::GetDatabaseType() const {
    return adc ? static_cast<int>(adc->GetDatabaseType()) : -1;
}

bool THLRestServer::BackupDatabase(void* parentForm, bool silent) {
    // Kind 1: no fixed folder, so the folder of the setting "Backuppath".
    return HLBackupDatabase(parentForm, std::string(), !silent, std::string(), 1, std::string(), false, silent,
                            adc.get());
}

std::string THLRestServer::ConnectionString() const {
    return adc ? fConnectionParams : std::string();
}

// --- lifecycle ----------------------------------------------------------------------------------------------

bool THLRestServer::Active() const {
    return IdHTTPServer.Active();
}

bool THLRestServer::ProtectedMode() const {
    // Login tokens protect the server only while no administrator can be logged in with a known password.
    return (!FUseLogin || FLoginPassword.empty()) && (!UseLoginToken || fWeakAdministrator);
}

void THLRestServer::CheckAdministratorPasswords(THLADConnection* connection) {
    fWeakAdministrator = HLDBHasWeakAdministrator(connection);
}

void THLRestServer::SetActive(bool value) {
    // A port beyond the 16 bits of TCP is refused, never taken modulo 65536 (0 lets the system choose one).
    if (value && FDefaultPort > 65535)
        throw Exception(Format("Der Port %d ist ungültig: erlaubt sind die Ports 1 bis 65535.",
                               static_cast<std::int64_t>(FDefaultPort)));
    if (value) {
        ConnectToDB(false);
        CheckAdministratorPasswords(adc.get());
        // One descriptor per connection: the hard limit, not the soft one a service gets by default.
        HLRaiseDescriptorLimit();
        HLStageTimesOpenFromEnvironment();
    }
    IdHTTPServer.Stop();
    for (THLHTTPBinding& binding : IdHTTPServer.Options.Bindings)
        binding.Port = static_cast<std::uint16_t>(FDefaultPort & 0xFFFF);
    THLHTTPTLSOptions& tls = IdHTTPServer.Options.TLS;
    tls.Enabled = FUseSSL;
    tls.CertificateFile = FUseSSL ? fCertificateFile : std::string();
    tls.KeyFile = FUseSSL ? fKeyFile : std::string();
    tls.RootCertificateFile = FUseSSL ? fRootCertificateFile : std::string();
    tls.KeyPassword = FUseSSL ? FSSLPassword : std::string();
    if (value) {
        // The start time is taken as the listeners come up, before the first request is accepted: every request
        // the counters show came after it.
        fDateTimeStarted = Now();
        try {
            IdHTTPServer.Start();
        } catch (...) {
            fDateTimeStarted = 0;
            throw;
        }
    }

    if (IdHTTPServer.Active()) {
        for (const THLHTTPBinding& binding : IdHTTPServer.BoundBindings())
            Log(Format("Netzwerkkarte wird angebunden - IP: %s Port: %d", binding.Address,
                       static_cast<int>(binding.Port)));
        // Warnings once at start: into the program's log and the server's.
        for (const std::string& warning :
             {HLDBServerRoleWarning(adc.get()),
              FUseSSL ? HLCertificateExpiryWarning(fCertificateFile, static_cast<std::int64_t>(std::time(nullptr)))
                      : std::string()}) {
            if (warning.empty()) continue;
            HLWriteLogLine(warning);
            Log(warning);
        }
        if (ProtectedMode()) {
            Log(kProtectedLogText);
            HLWriteLogLine(std::string(kProtectedLogText) + " " + kProtectedHowTo);
            Log(kProtectedHowTo);
        }
        if (ExternalIP().empty() && !ExternalIPService().empty()) GetExternalIPThread();
    } else {
        fDateTimeStarted = 0;
        std::lock_guard lock(fExternalIPLock);
        fExternalIP.clear();
    }
    Log(std::string(IdHTTPServer.Active() ? "HLZodaZuravi online" : "HLZodaZuravi offline") +
        Format(" (Port %d)", static_cast<std::int64_t>(FDefaultPort)) + " (Timezone \"" + TimeZoneDisplayText() +
        "\")");
}

// --- counters, log and notifications ------------------------------------------------------------------------

void THLRestServer::IncCommandCount() {
    ++fCommandCount;
    fDateTimeLastCommand = Now();
}

void THLRestServer::IncErrorCount() {
    ++ferrorcount;
    fDateTimeLastError = Now();
}

void THLRestServer::Log(const std::string& logtext, bool nolog) {
    if (!OnLog || !FUseLogging || nolog) return;
    Queue(std::make_unique<TIdLogNotify>(logtext, OnLog));
}

void THLRestServer::Queue(std::unique_ptr<THLRestServerNotify> notify) {
    {
        std::lock_guard lock(fQueueLock);
        // A full queue is being worked off already: the hosting program needs no further wake-up.
        if (fQueue.size() >= kMaxPendingNotifications) {
            ++fDropped;
            ++fDroppedUnreported;
            return;
        }
        fQueue.push_back(std::move(notify));
    }
    if (OnNotificationsPending) OnNotificationsPending();
}

std::size_t THLRestServer::ProcessNotifications(std::size_t most, const std::function<bool()>& stop) {
    // Taken in small portions, so that the queue takes new notifications meanwhile and a stop is seen soon.
    constexpr std::size_t kPortion = 256;
    std::size_t run = 0;
    for (;;) {
        std::deque<std::unique_ptr<THLRestServerNotify>> portion;
        {
            std::lock_guard lock(fQueueLock);
            if (run >= most) {
                fDropped += fQueue.size();
                fDroppedUnreported += fQueue.size();
                fQueue.clear();
            }
            const std::size_t take = std::min({kPortion, fQueue.size(), most - run});
            for (std::size_t i = 0; i < take; ++i) {
                portion.push_back(std::move(fQueue.front()));
                fQueue.pop_front();
            }
        }
        if (portion.empty()) break;
        for (const auto& notify : portion) notify->Execute();
        run += portion.size();
        if (stop && stop()) break;
    }
    std::size_t dropped = 0;
    {
        std::lock_guard lock(fQueueLock);
        std::swap(dropped, fDroppedUnreported);
    }
    if (dropped > 0 && OnLog)
        TIdLogNotify(Format("%d log lines and notifications were dropped: the queue was full",
                            static_cast<std::int64_t>(dropped)),
                     OnLog)
            .Execute();
    return run;
}

std::size_t THLRestServer::PendingNotifications() const {
    std::lock_guard lock(fQueueLock);
    return fQueue.size();
}

std::size_t THLRestServer::DroppedNotifications() const {
    std::lock_guard lock(fQueueLock);
    return fDropped;
}

// --- addresses ----------------------------------------------------------------------------------------------

bool THLRestServer::IsValidIP(const std::string& address) const {
    if (slValidIPs.empty() || IsLoopbackAddress(address)) return true;
    return std::any_of(slValidIPs.begin(), slValidIPs.end(),
                       [&](const std::string& mask) { return MatchesWildcard(address, mask); });
}

std::string THLRestServer::IP() const {
    // Bound to every local address, the server also serves loopback; the address it publishes is the first
    // IPv4 address of the machine that others can reach.
    const auto& bindings = IdHTTPServer.Options.Bindings;
    const auto published = std::find_if(bindings.begin(), bindings.end(), [](const THLHTTPBinding& binding) {
        return binding.Address.find(':') == std::string::npos && binding.Address.rfind("127.", 0) != 0 &&
               binding.Address != "localhost";
    });
    if (published != bindings.end()) return published->Address;
    if (!bindings.empty()) return bindings.front().Address;
    return GetLocalIPAddress();
}

std::string THLRestServer::GetIPTextForDisplay() const {
    std::string joined;
    for (const THLHTTPBinding& binding : IdHTTPServer.Options.Bindings) {
        if (!joined.empty()) joined += ", ";
        joined += binding.Address;
    }
    const std::string ip = IP();
    std::string text =
        ip == "0.0.0.0" || ip.empty() || IdHTTPServer.Options.Bindings.size() > 1 ? "Auto (" + joined + ")" : ip;
    const std::string external = ExternalIP();
    if (!external.empty()) text += " (Extern: " + external + ")";
    return text;
}

std::string THLRestServer::ExternalIPService() const {
    std::lock_guard lock(fExternalIPLock);
    return fExternalIPService;
}

void THLRestServer::SetExternalIPService(const std::string& value) {
    std::lock_guard lock(fExternalIPLock);
    fExternalIPService = value;
}

std::string THLRestServer::ExternalIP() const {
    std::lock_guard lock(fExternalIPLock);
    return fExternalIP;
}

void THLRestServer::GetExternalIP() {
    std::lock_guard lookup(fLookupLock);
    std::string service;
    {
        std::lock_guard lock(fExternalIPLock);
        fExternalIP.clear();
        service = fExternalIPService;
    }
    if (service.empty()) return;
    THLCurlHandle transfer;
    CURL* const curl = transfer.handle;
    if (!curl) return;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, service.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &fStopping);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) return;
    static const std::regex dottedQuad(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})",
                                       std::regex::ECMAScript | std::regex::icase | std::regex::multiline);
    std::smatch match;
    if (std::regex_search(body, match, dottedQuad)) {
        std::lock_guard lock(fExternalIPLock);
        fExternalIP = match.str();
    }
    fLastExternalIPCheckDate = Date();
}

void THLRestServer::GetExternalIPThread() {
    if (fLookupRunning.exchange(true)) return;
    if (fLookupThread.joinable()) fLookupThread.join();
    fLookupThread = std::thread([this] { LookupThreadBody(); });
}

void THLRestServer::LookupThreadBody() {
    try {
        if (!fStopping && Active()) GetExternalIP();
    } catch (...) {
    }
    fLookupRunning = false;
}

// --- tokens -------------------------------------------------------------------------------------------------

bool THLRestServer::IsLoginTokenValid(const std::string& token, std::string* user) const {
    return !token.empty() && dsLoginToken.IsValid(token, Now(), user);
}

// --- the request pipeline -----------------------------------------------------------------------------------

void THLRestServer::DoCommand(const THLHTTPRequest& ARequestInfo, THLHTTPReply& AResponseInfo) {
    const auto started = std::chrono::steady_clock::now();
    if (fRequestLogged) {
        const std::string authorization = ARequestInfo.Header("Authorization");
        if (!authorization.empty())
            Log("Authentication type: " + HLLogValue(authorization.substr(0, authorization.find(' '))));
    }
    THLRestResponseInfo response;
    try {
        ProcessRequest(ARequestInfo, response);
    } catch (const std::exception& e) {
        Log("Exception: " + HLLogValue(e.what()));
        IncErrorCount();
    } catch (...) {
        Log("Exception: unknown failure");
        IncErrorCount();
    }

    AResponseInfo.Status = response.ResponseNo;
    AResponseInfo.Reason = response.ResponseText;
    AResponseInfo.Headers = response.CustomHeaders;
    AResponseInfo.ContentType = response.ContentType;
    AResponseInfo.Realm = response.ResponseNo == 401 ? response.AuthRealm : std::string();
    AResponseInfo.Delay = response.ReplyDelay;
    AResponseInfo.Authenticated = response.Authenticated;
    AResponseInfo.Keep = std::move(response.Keep);
    if (response.HasContentStream) {
        AResponseInfo.Body = std::move(response.ContentStream);
    } else if (!response.ContentText.empty()) {
        AResponseInfo.Body = std::move(response.ContentText);
    } else if (!response.Answered) {
        AResponseInfo.Status = 404;
        AResponseInfo.Reason = "Document not found";
        AResponseInfo.ContentType = "text/html; charset=utf-8";
        AResponseInfo.Realm.clear();
        AResponseInfo.Body = "The document requested is not available.";
    }
    if (OnLog && FUseLogging) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Log("Processing time: " + FormatFloat("0.00", ms) + " Milliseconds");
    }
}

std::string THLRestServer::RoutePath(const std::string& requestPath) const {
    std::string path = FDocumentPrefix.empty() ? requestPath : ReplaceTextAll(requestPath, FDocumentPrefix, "");
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

bool THLRestServer::RefusedByItsHeader(const THLHTTPRequest& header) const {
    const std::string& client = header.ClientAddress;
    if (!FDocumentPrefix.empty() && header.Path.compare(0, FDocumentPrefix.size(), FDocumentPrefix) != 0) return true;
    if (!IsValidIP(client)) return true;
    if (ProtectedMode() &&
        (!IsLoopbackAddress(client) || !HostNamesLoopback(header.Header("Host")) || Forwarded(header)))
        return true;
    if (CrossSite(header)) return true;
    if (FUseLogin && (header.AuthUsername != FLoginName || header.AuthPassword != FLoginPassword)) return true;
    if (!UseLoginToken) return false;
    const std::string path = RoutePath(header.Path);
    if (path.substr(0, path.find('/')) == "login") return false;
    const std::string token = RequestToken(header);
    // A form body may still bring the token, when it is small enough to be read before the token is checked.
    std::size_t length = 0;
    if (token.empty() && IsFormContent(header.Header("Content-Type")))
        return !DeclaredLength(header, length) || length > IdHTTPServer.Options.MaxUncheckedBodySize;
    return !IsLoginTokenValid(token);
}

bool THLRestServer::AcceptsBody(const THLHTTPRequest& header, THLHTTPReply& reply) {
    if (!RefusedByItsHeader(header)) return true;
    // The pipeline refuses it again, on what it has without the body, with its usual answer.
    DoCommand(header, reply);
    return false;
}

void THLRestServer::ProcessRequest(const THLHTTPRequest& ARequestInfo, THLRestResponseInfo& AResponseInfo) {
    const std::string& client = ARequestInfo.ClientAddress;
    // The prefix is compared exactly; a request without it gets the fallback 404.
    if (!FDocumentPrefix.empty() && ARequestInfo.Path.compare(0, FDocumentPrefix.size(), FDocumentPrefix) != 0) return;
    if (!IsValidIP(client)) {
        AResponseInfo.ResponseNo = 401;
        AResponseInfo.ContentText = "IP-Check failed for " + client;
        AResponseInfo.AuthRealm = "IP-Security-Check";
        Log(AResponseInfo.ContentText);
        return;
    }
    if (ProtectedMode() &&
        (!IsLoopbackAddress(client) || !HostNamesLoopback(ARequestInfo.Header("Host")) || Forwarded(ARequestInfo))) {
        AResponseInfo.ResponseNo = 401;
        AResponseInfo.ContentText = kProtectedText;
        AResponseInfo.AuthRealm = kLoginRealm;
        Log(std::string(Forwarded(ARequestInfo) ? "Refused (no password set, passed on by a proxy): "
                                                : "Refused (no password set): ") +
            client);
        return;
    }
    if (CrossSite(ARequestInfo)) {
        SetError(AResponseInfo, 403, "Cross-site request refused");
        Log("Refused (cross-site request): " + client);
        return;
    }
    fbytesreceived += Utf8Length(ARequestInfo.Path);
    IncCommandCount();

    // The request's context: its acting user (read below for a valid token), its one connection (opened on first
    // use from the server's parameter text), the encoding and the server's log.
    THLUserContext user;
    // A token's user as kept by the server: the context acts for it without a copy of his rights.
    std::shared_ptr<const THLUserContext> tokenUser;
    THLRequestContext context(user, fConnectionParams, FEncoding, &fRequestLog);
    context.SetClient(client);
    // The answer's share of the answer budget goes with the answer, whichever way the request ends.
    struct TKeepAnswerBytes {
        THLRequestContext& Context;
        THLRestResponseInfo& Response;
        ~TKeepAnswerBytes() { Response.Keep = Context.TakeAnswerBytes(); }
    } keepAnswerBytes{context, AResponseInfo};
    THLRESTRequest request;
    request.Method = HLRESTMethodFromName(ARequestInfo.Method);
    request.Fields = ARequestInfo.Params;
    request.ClientAddress = client;
    const std::string methodName = HLRESTMethodName(request.Method);
    bool logged = false;
    bool isLogin = false;

    const auto route = [&] {
        // An attempt not admitted to a check: a lock-out for the failures, or a load that left no check free.
        const auto tooManyLogins = [&](const THLLoginThrottle::TCheck& check) {
            if (check.Busy()) {
                SetError(AResponseInfo, 503, "Server busy: too many logins are being checked, try again later");
                Log("Login refused unchecked (busy): " + client);
                return;
            }
            SetError(AResponseInfo, 429, "Too many failed logins: try again later");
            Log("Login refused unchecked (too many failed attempts): " + client);
        };
        // A failure is answered later the more failures came from the address; the first failure of a lock-out
        // is logged with the address.
        const std::string clientCookie = THLLoginThrottle::CookieOf(ARequestInfo.Header("Cookie"));
        const auto failed = [&](const std::string& name) {
            bool lockOut = false;
            const std::chrono::milliseconds wait =
                fLoginThrottle.Failed(client, name, THLLoginThrottle::TClock::now(), &lockOut, clientCookie);
            if (lockOut) Log("Login locked out (too many failed attempts) for " + HLLogValue(name) + " from " + client);
            return wait;
        };
        // A success makes the client known by its cookie: during a lock-out for the name its attempts are still
        // checked.
        const auto succeeded = [&](const std::string& name) {
            const std::string known = fLoginThrottle.Succeeded(client, name, clientCookie);
            if (known == clientCookie) return;
            std::string cookie =
                std::string(THLLoginThrottle::kCookieName) + '=' + known + "; Path=/; HttpOnly; SameSite=Strict";
            if (ARequestInfo.Secure) cookie += "; Secure";
            AResponseInfo.CustomHeaders.emplace_back("Set-Cookie", std::move(cookie));
        };
        // Basic authentication; while a lock-out holds back the answers for the name, only a known client's
        // attempts are checked.
        if (FUseLogin) {
            const THLLoginThrottle::TCheck check =
                fLoginThrottle.Check(client, ARequestInfo.AuthUsername, clientCookie);
            if (!check) {
                tooManyLogins(check);
                return;
            }
            if (ARequestInfo.AuthUsername != FLoginName || ARequestInfo.AuthPassword != FLoginPassword) {
                AResponseInfo.ReplyDelay = failed(ARequestInfo.AuthUsername);
                AResponseInfo.ResponseNo = 401;
                AResponseInfo.ContentText = kLoginFailedText;
                AResponseInfo.AuthRealm = kLoginRealm;
                Log("Login failed: " + HLLogValue(ARequestInfo.AuthUsername));
                return;
            }
        }
        const std::string path = RoutePath(ARequestInfo.Path);
        const std::string object = path.substr(0, path.find('/'));
        isLogin = object == "login";
        if (FUseLogin && !isLogin) succeeded(ARequestInfo.AuthUsername);
        // The server's own credential is a secret only when it has a password.
        AResponseInfo.Authenticated = FUseLogin && !FLoginPassword.empty();
        HLRESTDecodePath(path, request, context.Encoding());
        // The masked texts of the log and the notifications are built only when something takes them.
        const bool textsWanted = FUseLogging && (OnCommand || OnLog);
        const std::string params = textsWanted ? ParamsText(ARequestInfo.Params) : std::string();
        const std::string loggedPath = !textsWanted ? std::string()
                                       : isLogin    ? std::string("login")
                                                    : HLMaskSecretsInLogPath(path, request.Params);
        if (OnCommand && FUseLogging)
            Queue(std::make_unique<TIdCommandNotify>(methodName, loggedPath, isLogin ? std::string() : params,
                                                     OnCommand));

        const std::string token = RequestToken(ARequestInfo);

        // The request's log lines, and the masked reply text of its last one, are built only when they are kept.
        const THLFilterRequest filter = FilterRequest;
        logged = OnLog && FUseLogging &&
                 (filter == hlfrAll || (filter == hlfrGET && request.Method == THLRESTMethod::Get) ||
                  (filter == hlfrPOST && request.Method == THLRESTMethod::Post) ||
                  (filter == hlfrDELETE && request.Method == THLRESTMethod::Delete) ||
                  (filter == hlfrPUT && request.Method == THLRESTMethod::Put));
        fRequestLogged = logged;
        if (logged && request.Object != "favicon.ico") {
            Log(kLogSeparator);
            Log("REQUEST: " + methodName + " " + HLLogValue(loggedPath));
            Log(kLogSeparator);
            Log("FROM IP: " + client);
            if (ARequestInfo.HasHeader("Content-Encoding"))
                Log("ENCODING: " + HLLogValue(ARequestInfo.Header("Content-Encoding")));
            if (ARequestInfo.HasHeader("Accept")) Log("ACCEPT: " + HLLogValue(ARequestInfo.Header("Accept")));
            Log("ACCEPT ENCODING: " + HLLogValue(ARequestInfo.Header("Accept-Encoding")));
            Log("USERAGENT: " + HLLogValue(ARequestInfo.Header("User-Agent")));
            if (!token.empty()) Log("LOGINTOKEN: " + HLLogStars(token));
            if (!params.empty() && !isLogin) Log("[PARAMS START]\r\n" + params + "\r\n[PARAMS END]");
            Log("OBJECT: " + HLLogValue(request.Object));
            if (request.Object == "report")
                Log("SQL: " + HLLogValue(HLMaskSecretsInLogText(request.ID)));
            else if (!isLogin)
                Log("OBJECTID: " + HLLogValue(request.ID));
            Log(kLogSeparator);
        }

        THLStageClock authClock(THLStage::Auth);
        std::string tokenUserNr;
        const bool tokenValid = IsLoginTokenValid(token, &tokenUserNr);
        // A token acts for its user while that user is active, not deleted and the programming interface is open
        // to him.
        if (tokenValid && !isLogin) {
            bool loaded = false;
            // The user's row and rights, read on the request's connection when they are not kept from a request a
            // moment ago. A database that cannot be read is answered as such (the token stays valid).
            const auto load = [&] {
                if (tokenUserNr.empty()) return;
                tokenUser = fUserContexts.Get(tokenUserNr, [&](THLKeptUser& kept) {
                    THLUserContext& read = kept.Context;
                    if (!HLLoadUserContext(read, tokenUserNr, context.Connection())) return false;
                    HLRESTGrantRulesRights(read);
                    read.Settings = context.Settings();
                    // His own settings, as his desktop reads them when he logs in (the defaults without a row).
                    auto settings = std::make_shared<TConfiguration>();
                    settings->ReadConfig(tokenUserNr, &context.Connection(), [&read](const std::string& right) {
                        return HLUserHasRightByRules(read, right);
                    });
                    read.UserSettings = settings.get();
                    kept.UserSettings = std::move(settings);
                    return true;
                });
                // The kept user names the settings of the requests he was read for; a request on other settings
                // (never in the programs, which have one settings object) acts for a copy that names its own.
                if (tokenUser && tokenUser->Settings == context.Settings()) {
                    context.SetUser(*tokenUser);
                } else if (tokenUser) {
                    user = *tokenUser;
                    user.Settings = context.Settings();
                    context.SetUser(user);
                }
                loaded = true;
            };
            const auto admitted = [&] { return context.User().Active && context.User().HLAPIEnabled; };
            load();
            if (!admitted() && loaded) {
                // The token of a user who is gone or inactive ends: made active again, he logs in afresh. What
                // was kept of the user may be older than his token, so his row is read again first.
                fUserContexts.Invalidate();
                context.SetUser(user);
                tokenUser.reset();
                loaded = false;
                load();
                if (!admitted() && loaded) dsLoginToken.Remove(token);
            }
            if (!admitted()) {
                SetError(AResponseInfo, 400, WrongTokenText(token));
                return;
            }
        }
        if (UseLoginToken && !isLogin && !tokenValid) {
            SetError(AResponseInfo, 400, token.empty() ? "No login token" : WrongTokenText(token));
            return;
        }
        if (tokenValid) AResponseInfo.Authenticated = true;
        authClock.Stop();
        // Input that is not what it claims is refused before anything reads it.
        if (const std::string refusal = InputRefusal(ARequestInfo.Params, request); !refusal.empty()) {
            SetError(AResponseInfo, 400, refusal);
            return;
        }
        if (request.Method == THLRESTMethod::Options) {
            AResponseInfo.ResponseNo = 200;
            AResponseInfo.CustomHeaders.emplace_back("Access-Control-Allow-Origin", "*");
            AResponseInfo.Answered = true;
            return;
        }
        if (request.Method != THLRESTMethod::Get && request.Method != THLRESTMethod::Post &&
            request.Method != THLRESTMethod::Delete && request.Method != THLRESTMethod::Put) {
            SetError(AResponseInfo, 405, "Command not supported");
            return;
        }
        if (!ARequestInfo.Header("filename").empty() || request.Object == "upload") {
            THLRESTReply reply;
            OnUpload(*this, ARequestInfo, request.ID, request.Params, reply, context);
            MoveReply(reply, AResponseInfo);
            return;
        }
        const std::string& o = request.Object;
        if (o == "status") return ProcessStatusPage(ARequestInfo, AResponseInfo, request.Params);
        if (o == "echo" || o.empty()) return SetResponse(AResponseInfo, 200, o);
        if (o == "ping") return SetResponse(AResponseInfo, 200, "Ping: " + NowISO8601());
        if (o == "time") return SetResponse(AResponseInfo, 200, NowISO8601());
        if (o == "backup") {
            BackupDatabase(nullptr, true);
            return;
        }

        // A record is written from a form: a body of any other kind would store an empty record.
        if ((request.Method == THLRESTMethod::Put || request.Method == THLRESTMethod::Post) &&
            !ARequestInfo.Body.empty() && !IsFormContent(ARequestInfo.Header("Content-Type")))
            return SetError(AResponseInfo, 400,
                            "The body is not a form: send the fields as application/x-www-form-urlencoded");

        // The handlers: with a valid token they act for the token's user.
        request.Authenticated = (FUseLogin && !FLoginPassword.empty()) || tokenValid;
        request.TokenLogin = tokenValid && !isLogin;
        request.CrossOriginUnproven = CrossOriginUnproven(ARequestInfo);
        const std::string loginName = isLogin ? LoginMemberOf(request.Params, "username", FEncoding) : std::string();
        THLLoginThrottle::TCheck loginCheck;
        if (isLogin) {
            loginCheck = fLoginThrottle.Check(client, loginName, clientCookie);
            if (!loginCheck) {
                tooManyLogins(loginCheck);
                return;
            }
        }
        THLRESTReply reply;
        const THLRESTRouteResult result = HLRESTRoute(request, reply, dsLoginToken, context);
        if (isLogin && reply.ResponseNo == 409 &&
            reply.ContentText.find(HLLoginTextGetTokenError) != std::string::npos) {
            AResponseInfo.ReplyDelay = std::max(AResponseInfo.ReplyDelay, failed(loginName));
        } else if (isLogin && reply.ResponseNo == 200 && reply.ContentText.find("logintoken_nr") != std::string::npos) {
            succeeded(loginName);
            AResponseInfo.Authenticated = true;
        }
        // A write (or a peer's statement) that may have changed a user, the rights or the rights groups: the next
        // request reads them afresh.
        if (MayChangeUserContexts(request)) fUserContexts.Invalidate();
        // A user made inactive or deleted loses his tokens at once.
        if ((request.Object == "user" && request.Method != THLRESTMethod::Get) || request.Object == "report" ||
            request.Object == "command")
            HLEndTokensOfInactiveUsers(dsLoginToken, &context.Connection());
        MoveReply(reply, AResponseInfo);
        // A write of a user record may have given an administrator a password, or taken it.
        if (UseLoginToken && request.Object == "user" && request.Method != THLRESTMethod::Get)
            CheckAdministratorPasswords(&context.Connection());
        if (result.Failed) {
            IncErrorCount();
            Log("Server-Exception: " + HLLogValue(HLMaskSecretsInLogText(result.Message)));
        }
    };

    try {
        route();
    } catch (const std::exception& e) {
        IncErrorCount();
        Log("Server-Exception: " + HLLogValue(HLMaskSecretsInLogText(e.what())));
        SetError(AResponseInfo, 400, "Server-Exception: " + HLRESTClientFailureText(e));
    }

    if (AResponseInfo.ContentType.empty()) AResponseInfo.ContentType = "application/json";
    const bool notified = OnResponse && FUseLogging;
    if (logged || notified) {
        const std::string content = isLogin ? std::string() : HLMaskSecretsInLogText(AResponseInfo.ContentText);
        if (logged) {
            Log(Format("[RESPONSE START]\r\nStatus = %d : %s\r\n[RESPONSE END]", AResponseInfo.ResponseNo,
                       HLLogValue(content)));
            Log("");
        }
        if (notified) Queue(std::make_unique<TIdResponseNotify>(AResponseInfo.ResponseNo, content, OnResponse));
    }
    fbytessent += static_cast<std::int32_t>(AResponseInfo.HasContentStream ? AResponseInfo.ContentStream.size()
                                                                           : AResponseInfo.ContentText.size());
}

} // namespace hl
