#pragma once
// THLRestServer: the REST server of the system. One component owns the HTTP(S) listener (THLHTTPServer), its
// settings from "horasync.ini" in the program folder, the server's own database connection, the in-memory login
// tokens, the request counters, and the events through which the hosting program (the desktop status window or
// the service) sees log lines, received commands and produced replies.
//
// Every request runs on a worker thread of the listener: DoCommand frames it (timing, the fallback 404,
// writing the reply) and ProcessRequest checks it (prefix, client address, basic authentication, login token),
// decodes the path into object, identifier and parameter block, and routes it.
//
// Events never run on a connection thread: each call is queued as a notification object, and the hosting program
// runs them on its own thread with ProcessNotifications (OnNotificationsPending tells it that there is something
// to run). Set the events, the hooks and the settings only while the server is stopped.
//
// Protection: while basic authentication is off or has no password, and no login token is required (or an active
// administrator still has the initial password or none), only loopback clients whose Host header names the loopback
// are served. No log line or notification carries a password or a valid login token.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "core/HLIncludesEnums.h" // THLEncoding: the encoding of the parameter block of a request path
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContextCache.h"
#include "model/HLLoginTokens.h"
#include "rest/server/HLRESTResponse.h"
#include "server/HLHTTPServer.h"
#include "server/HLRESTLoginThrottle.h"
#include "server/HLRESTUpload.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;

// Which requests write request and response blocks into the log.
enum THLFilterRequest : int { hlfrAll = 0, hlfrGET = 1, hlfrPOST = 2, hlfrDELETE = 3, hlfrPUT = 4 };

// The answer of one request as ProcessRequest leaves it.
struct THLRestResponseInfo {
    int ResponseNo = 200;
    // The reason text of the status line; empty: the standard text.
    std::string ResponseText;
    std::string ContentType;
    std::string ContentText;
    // A reply of bytes (a file) instead of a text.
    bool HasContentStream = false;
    std::string ContentStream;
    std::vector<std::pair<std::string, std::string>> CustomHeaders;
    // With 401: the realm of the basic-authentication challenge.
    std::string AuthRealm;
    // The answer is complete although it has no content (OPTIONS).
    bool Answered = false;
    // How long the transport waits before it writes the answer (a failed login from an address that failed before).
    std::chrono::milliseconds ReplyDelay{0};
    // The request carried valid credentials (the server's basic password, a valid login token, or a successful
    // login): the transport no longer counts its connection among the address's connections without credentials.
    bool Authenticated = false;
    // What the answer holds until it is written (its share of the server's answer budget).
    std::shared_ptr<void> Keep;
};

class THLRestServer;

// One event call carried from a connection thread to the hosting program's thread. The Sender an event receives
// is the notification, not the server.
class THLRestServerNotify {
public:
    virtual ~THLRestServerNotify() = default;
    virtual void Execute() = 0;
};

using THLRestServerLogEvent = THLEvent<void(const THLRestServerNotify& sender, const std::string& logtext)>;
using THLRestServerCommandEvent = THLEvent<void(const THLRestServerNotify& sender, const std::string& commandType,
                                                const std::string& url, const std::string& params)>;
using THLRestServerResponseEvent =
    THLEvent<void(const THLRestServerNotify& sender, int responseNo, const std::string& contentText)>;
using THLRestServerNotifyEvent = THLEvent<void(THLRestServer& sender)>;

class TIdLogNotify : public THLRestServerNotify {
public:
    TIdLogNotify(std::string msg, THLRestServerLogEvent onLog) : fMsg(std::move(msg)), FOnLog(std::move(onLog)) {}
    void Execute() override {
        if (FOnLog) FOnLog(*this, fMsg);
    }
    const std::string& Msg() const { return fMsg; }

private:
    std::string fMsg;
    THLRestServerLogEvent FOnLog;
};

class TIdCommandNotify : public THLRestServerNotify {
public:
    TIdCommandNotify(std::string commandType, std::string url, std::string params, THLRestServerCommandEvent onCommand)
        : FCommandType(std::move(commandType)), furl(std::move(url)), fparams(std::move(params)),
          FOnCommand(std::move(onCommand)) {}
    void Execute() override {
        if (FOnCommand) FOnCommand(*this, FCommandType, furl, fparams);
    }

private:
    std::string FCommandType;
    std::string furl;
    std::string fparams;
    THLRestServerCommandEvent FOnCommand;
};

class TIdResponseNotify : public THLRestServerNotify {
public:
    TIdResponseNotify(int responseNo, std::string contentText, THLRestServerResponseEvent onResponse)
        : FResponseNo(responseNo), fcontenttext(std::move(contentText)), FOnResponse(std::move(onResponse)) {}
    void Execute() override {
        if (FOnResponse) FOnResponse(*this, FResponseNo, fcontenttext);
    }

private:
    int FResponseNo;
    std::string fcontenttext;
    THLRestServerResponseEvent FOnResponse;
};

class THLRestServer {
public:
    // The program's file name (without ".exe", compared lower-cased) of the service, which never pools the
    // server's connection.
    static constexpr const char* ServiceProgramName = "horasyncsvc";
    static constexpr int RESTAPILevel = 12;

    // Builds the listener and reads the settings; raises what reading the settings raises.
    THLRestServer();
    virtual ~THLRestServer();
    THLRestServer(const THLRestServer&) = delete;
    THLRestServer& operator=(const THLRestServer&) = delete;

    // --- the request pipeline (connection threads) ----------------------------------------------------------
    // The listener's handler of every request: runs ProcessRequest and writes its answer; a request left without
    // an answer gets 404 "Document not found".
    virtual void DoCommand(const THLHTTPRequest& ARequestInfo, THLHTTPReply& AResponseInfo);
    // The checks and the routing of one request.
    virtual void ProcessRequest(const THLHTTPRequest& ARequestInfo, THLRestResponseInfo& AResponseInfo);
    // The listener's check of a request with a body, before the body is read: false, with the pipeline's answer
    // in reply, when the request line and header alone fail the prefix, the address filter, protected mode,
    // basic authentication or (without a form body that may carry it) the login token.
    bool AcceptsBody(const THLHTTPRequest& header, THLHTTPReply& reply);

    // --- settings, database, lifecycle (the hosting program's thread) ---------------------------------------
    // Reads the settings file into the component and rebuilds the bindings; reconnects an existing database
    // connection. Stop the server first.
    bool ReadSettings();
    // Opens the server's database connection; true when connected, raises otherwise. With nolog the success lines
    // are not logged.
    bool ConnectToDB(bool nolog);
    bool Active() const;
    // true: connect, bind and listen (a failure raises and the listener stays off); false: stop listening.
    void SetActive(bool value);

    // --- events and the notification queue ------------------------------------------------------------------
    THLRestServerLogEvent OnLog;
    THLRestServerCommandEvent OnCommand;
    THLRestServerResponseEvent OnResponse;
    THLRestServerNotifyEvent OnAfterDBConnect;
    // Called once, after the first successful connect, to start the program's update check on the server's
    // connection (the desktop sets it, the service does not).
    THLEvent<void(THLRestServer& sender, THLADConnection& connection)> OnStartUpdateCheck;
    // Called on the thread that queued a notification (often a connection thread): it may only wake the hosting
    // program's thread, which then calls ProcessNotifications.
    THLEvent<void()> OnNotificationsPending;
    // The queue holds at most this many notifications; further ones are dropped and counted, and the next run
    // of the queue logs how many were lost.
    static constexpr std::size_t kMaxPendingNotifications = 10000;
    // Runs and frees the queued notifications on the calling thread, in queue order: at most `most` of them (the
    // others are dropped and counted), and no more once `stop` answers true (the rest wait for the next call), so
    // that a hosting program that is asked to stop does not wait for a backlog of log lines. The number run.
    std::size_t ProcessNotifications(std::size_t most = SIZE_MAX, const std::function<bool()>& stop = nullptr);
    std::size_t PendingNotifications() const;
    // The notifications dropped since the server was made.
    std::size_t DroppedNotifications() const;

    // --- hooks of the routes -------------------------------------------------------------------------------
    // The file upload route (a request with a "filename" header or the object "upload"), with the decoded
    // identifier and parameter block; a failure it raises is answered as the pipeline's exception. The file is
    // stored as a document (HLRESTProcessUpload).
    THLHook<void(THLRestServer& server, const THLHTTPRequest& request, const std::string& id, const std::string& params,
                 THLRESTReply& reply, THLRequestContext& context)>
        OnUpload = [](THLRestServer&, const THLHTTPRequest& request, const std::string&, const std::string& params,
                      THLRESTReply& reply, THLRequestContext& context) {
            THLRESTUploadRequest upload;
            upload.Body = request.Body.empty() ? nullptr : &request.Body;
            upload.HeaderFilename = request.Header("filename");
            upload.Params = params;
            HLRESTProcessUpload(upload, reply, context);
        };

    // --- operations -----------------------------------------------------------------------------------------
    // Queues the text for OnLog when OnLog is set, logging is on and nolog is false.
    void Log(const std::string& logtext, bool nolog = false);
    void IncCommandCount();
    void IncErrorCount();
    // The address text of the status panel: the single binding's address, or "Auto (<addresses>)"; with a known
    // public address " (Extern: <address>)" appended.
    std::string GetIPTextForDisplay() const;
    // The database kind of the server's connection, -1 without one.
    int GetDatabaseType() const;
    // The database backup (HLBackupDatabase) on the server's connection, with messages over parentForm unless
    // silent; true when a copy was made. Only an Access database file is copied; for every other kind nothing
    // happens, a log line says why, and the answer is false. The route "backup" calls it silent, without a window.
    bool BackupDatabase(void* parentForm, bool silent);
    // Looks the public IPv4 address up at the echo service (on the calling thread; one lookup at a time).
    void GetExternalIP();
    // Starts the lookup on a thread of its own unless one is running; returns at once.
    void GetExternalIPThread();
    // True when the client address may be served by the address list (empty list: every address; loopback
    // always).
    bool IsValidIP(const std::string& address) const;
    // With `user` given, a valid token's user is assigned to it.
    bool IsLoginTokenValid(const std::string& token, std::string* user = nullptr) const;
    // The server answers loopback clients only, and only requests whose Host header names the loopback: while
    // basic authentication has no password, unless login tokens are required and no active administrator can
    // log in with the built-in administrator's initial password or without a password.
    bool ProtectedMode() const;
    // Reads again whether an active administrator has the initial or no password, on the connection of the
    // calling thread (at start the server's own, after a write of a user record the request's).
    void CheckAdministratorPasswords(THLADConnection* connection);

    // --- properties -----------------------------------------------------------------------------------------
    std::uint32_t DefaultPort() const { return FDefaultPort; }
    void SetDefaultPort(std::uint32_t value) { FDefaultPort = value; }
    // With "/" before and after it; empty = none.
    const std::string& DocumentPrefix() const { return FDocumentPrefix; }
    void SetDocumentPrefix(const std::string& value) { FDocumentPrefix = value; }
    // Stored; replies are never compressed.
    int CompressionLevel() const { return 0; }
    void SetCompressionLevel(int value) { FCompressionLevel = value & 0x7F; }
    bool Pooled() const { return FPooled; }
    void SetPooled(bool value) { FPooled = value; }
    bool UseLogging() const { return FUseLogging; }
    void SetUseLogging(bool value) { FUseLogging = value; }
    bool UseLogin() const { return FUseLogin; }
    void SetUseLogin(bool value) { FUseLogin = value; }
    const std::string& LoginName() const { return FLoginName; }
    void SetLoginName(const std::string& value) { FLoginName = value; }
    const std::string& LoginPassword() const { return FLoginPassword; }
    void SetLoginPassword(const std::string& value) { FLoginPassword = value; }
    bool UseLoginTokenRequired() const { return UseLoginToken; }
    void SetUseLoginToken(bool value) { UseLoginToken = value; }
    bool UseSSL() const { return FUseSSL; }
    void SetUseSSL(bool value) { FUseSSL = value; }
    const std::string& SSLPassword() const { return FSSLPassword; }
    void SetSSLPassword(const std::string& value) { FSSLPassword = value; }
    THLEncoding Encoding() const { return FEncoding; }
    THLFilterRequest GetFilterRequest() const { return FilterRequest; }
    void SetFilterRequest(THLFilterRequest value) { FilterRequest = value; }
    int PatchlevelDatabase() const { return FPatchlevelDatabase; }
    int REST_API_LEVEL() const { return FREST_API_Level; }
    std::int32_t CommandCount() const { return fCommandCount; }
    std::int32_t ErrorCount() const { return ferrorcount; }
    std::int32_t BytesReceived() const { return fbytesreceived; }
    std::int32_t BytesSent() const { return fbytessent; }
    // The published address: the first binding on an IPv4 address other than loopback, else the first binding;
    // without bindings the host's IPv4 address.
    std::string IP() const;
    // The global connection text while the server has its connection, else empty.
    std::string ConnectionString() const;
    const std::string& IniFileName() const { return inifilename; }
    bool IsWebservice() const { return fIsWebservice; }
    // The allowed client-address patterns ("*" and "?"), in key order.
    const std::vector<std::string>& ValidIPs() const { return slValidIPs; }
    // The bindings as configured (a port of 0 is chosen by the system at start).
    const std::vector<THLHTTPBinding>& Bindings() const { return IdHTTPServer.Options.Bindings; }
    // The bindings as bound while active (chosen ports filled in).
    std::vector<THLHTTPBinding> BoundBindings() const { return IdHTTPServer.BoundBindings(); }
    const std::string& CertificateFile() const { return fCertificateFile; }
    const std::string& KeyFile() const { return fKeyFile; }
    const std::string& RootCertificateFile() const { return fRootCertificateFile; }
    // The address of the public address-echo service ([Connection] ExternalIPService); empty: no lookup.
    std::string ExternalIPService() const;
    void SetExternalIPService(const std::string& value);
    std::string ExternalIP() const;
    TDateTime LastExternalIPCheckDate() const { return fLastExternalIPCheckDate; }
    TDateTime DateTimeStarted() const { return fDateTimeStarted; }
    TDateTime DateTimeLastCommand() const { return fDateTimeLastCommand; }
    TDateTime DateTimeLastError() const { return fDateTimeLastError; }
    THLLoginTokenTable& LoginTokens() { return dsLoginToken; }
    const THLLoginThrottle& LoginThrottle() const { return fLoginThrottle; }
    THLLoginThrottle& LoginThrottle() { return fLoginThrottle; }
    // The listener, for the options of the transport (changed only while the server is stopped).
    THLHTTPServer& Listener() { return IdHTTPServer; }
    THLADConnection* Connection() const { return adc.get(); }

protected:
    // The route "status": the HTML status page.
    virtual void ProcessStatusPage(const THLHTTPRequest& ARequestInfo, THLRestResponseInfo& AResponseInfo,
                                   const std::string& params);

private:
    // The log sink of the requests: the server's log.
    class TRequestLog final : public THLLogSink {
    public:
        explicit TRequestLog(THLRestServer& server) : fServer(server) {}
        void Log(const std::string& text) override { fServer.Log(text); }

    private:
        THLRestServer& fServer;
    };

    void Queue(std::unique_ptr<THLRestServerNotify> notify);
    void BuildBindings(const std::string& address);
    void RegisterPooledDefinition();
    void InstallTransportEvents();
    void LookupThreadBody();
    // The request path without the document prefix and its leading "/".
    std::string RoutePath(const std::string& requestPath) const;
    // The header of a request alone fails one of the checks of AcceptsBody.
    bool RefusedByItsHeader(const THLHTTPRequest& header) const;

    std::uint32_t FDefaultPort = 8090;
    std::string FDocumentPrefix;
    std::atomic<bool> FUseLogging{false};
    std::string FLoginPassword;
    std::string FLoginName = "admin";
    bool FUseLogin = true;
    std::atomic<std::int32_t> fCommandCount{0};
    std::atomic<std::int32_t> ferrorcount{0};
    std::atomic<std::int32_t> fbytesreceived{0};
    std::atomic<std::int32_t> fbytessent{0};
    std::unique_ptr<THLADConnection> adc;
    // The parameter text of the server's connection, from which each request's connection is made.
    std::string fConnectionParams;
    TRequestLog fRequestLog{*this};
    std::vector<std::string> slValidIPs;
    THLLoginTokenTable dsLoginToken;
    THLLoginThrottle fLoginThrottle;
    // The users of the login tokens with their rights, kept for a moment between requests.
    THLUserContextCache fUserContexts;
    int FPatchlevelDatabase = 0;
    int FREST_API_Level = RESTAPILevel;
    bool FPooled = false;
    bool FUseSSL = false;
    THLEncoding FEncoding = hlemStandard;
    std::string FSSLPassword;
    int FCompressionLevel = 0;
    std::string fCertificateFile, fKeyFile, fRootCertificateFile;
    std::atomic<TDateTime> fDateTimeStarted{0};
    std::atomic<TDateTime> fDateTimeLastCommand{0};
    std::atomic<TDateTime> fDateTimeLastError{0};
    std::string inifilename;
    mutable std::mutex fExternalIPLock; // guards the two texts below
    std::string fExternalIP;
    std::string fExternalIPService;
    std::atomic<TDateTime> fLastExternalIPCheckDate{0};
    bool fIsWebservice = false;
    bool UseLoginToken = false;
    // An active administrator has the built-in administrator's initial password or none (unknown: true).
    std::atomic<bool> fWeakAdministrator{true};
    std::atomic<THLFilterRequest> FilterRequest{hlfrAll};
    // The decision of the most recent request whether it is logged (read by the connection events).
    std::atomic<bool> fRequestLogged{false};
    bool fUpdateCheckStarted = false;

    mutable std::mutex fQueueLock;
    std::deque<std::unique_ptr<THLRestServerNotify>> fQueue;
    std::size_t fDropped = 0, fDroppedUnreported = 0;

    std::mutex fLookupLock; // one lookup at a time
    std::atomic<bool> fLookupRunning{false};
    std::atomic<bool> fStopping{false};
    std::thread fLookupThread;

    // Last member: destroyed (stopped) first, before anything its handlers use.
    THLHTTPServer IdHTTPServer;
};

// The IPv4 addresses of this computer's network interfaces that are up ("127.0.0.1" when there is none).
std::vector<std::string> LocalAddresses();
// The local zone's name ("Europe/Berlin") and its abbreviation now ("CET").
std::string TimeZoneDisplayText();

// The page of the route "status": head, menu cell, content cell and foot; title and content are HTML-escaped.
std::string BuildStatusPage(const std::string& title, const std::string& content);
// "&", "<", ">", '"' and "'" as character references.
std::string HLHTMLEscape(const std::string& text);

} // namespace hl
