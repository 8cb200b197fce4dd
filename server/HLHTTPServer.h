#pragma once
// The HTTP(S) transport of the REST server: listeners on a list of bindings, one thread per client connection,
// HTTP/1.1 requests read into a THLHTTPRequest, handed to one handler, and its THLHTTPReply written back; plain TCP
// or TLS (1.2 and newer).
//
// Threads: the connections are served by a bounded number of event loops, each on a thread of its own (Threads:
// one per core, 2 to 64), whatever the number of connections. The listeners run on the first loop; every loop
// reads and writes its connections and runs their handlers, so that a request is read, handled and answered on
// one thread without being handed from thread to thread. A new connection goes to a loop that is not running a
// handler, the one with the fewest connections. A handler that waits long (a database statement, a password hash)
// holds no other connection: once every thread of a loop has been in a handler for a few milliseconds while other
// connections of the loop (or, on the first loop, the listeners) wait, the loop gets one more thread (up to 16 per
// loop and 256 in all, kept until the server stops), which serves them. At most MaxConnections connections are
// served at once, and never more than the process's descriptor limit leaves room for (the limit less a reserve for
// databases, files and listeners); while that many are open, the listeners accept nothing more and new clients
// wait in the system's listen queue until a connection ends (they are not refused).
//
// Timeouts: a connection that sends nothing for IdleTimeout (before its first request or between keep-alive
// requests) is closed; once a request's first byte has arrived, its request line and header must arrive within
// HeaderTimeout and the whole request (header and body) within ReadTimeout. The TLS handshake must be done within
// HeaderTimeout of the accept; the writing of a reply gets ReadTimeout.
//
// Connections without credentials: a client address holds at most MaxUnauthenticatedPerAddress connections that
// have not yet brought a request whose reply the handler marked Authenticated; a further connection from that
// address is closed at once, while its authenticated connections and every other address are served as before.
// IPv6 clients count by their /64 network, since any host may use many addresses of its own. The loopback
// (127.0.0.1, ::1) is not capped.
//
// Bodies: a request that comes with a body is checked by CheckBeforeBody on its request line and header
// before any byte of the body is read. A refused request is answered at once with the check's reply; afterwards
// its body is read and dropped when it declares at most MaxUncheckedBodySize bytes and arrives within
// HeaderTimeout of the request's first byte, else the connection is closed (at once after the reply when the
// body is larger or the client waits for "100-continue").
//
// Nothing of a request's body, of its Authorization header or of a password is logged or kept after the request.
#include "core/HLEvent.h"
#include "core/HLException.h"
#include "core/HLHook.h"
#include "core/HLNameMap.h"
#include "core/HLURLCodec.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

// Header names compare without regard to case; a name may occur more than once, in arrival order.
using THLHTTPHeaders = std::multimap<std::string, std::string, THLNameLess>;

struct THLHTTPRequest {
    // The method as sent ("GET", "POST", ...).
    std::string Method;
    // The request target as sent: path and query, not decoded.
    std::string Target;
    // The URL-decoded path without the query ("+" stays "+").
    std::string Path;
    // The query as sent, without the "?"; empty when there is none.
    std::string Query;
    // The name=value list of the query and, for a body of type application/x-www-form-urlencoded, of the body:
    // URL-decoded with "+" as a blank; a name given twice keeps its first value (the query comes first).
    THLHTTPParams Params;
    THLHTTPHeaders Headers;
    // The body bytes as received.
    std::string Body;
    // 11 for HTTP/1.1, 10 for HTTP/1.0.
    int Version = 11;
    // The client's address as text ("1.2.3.4", "::1"; an IPv4 client of an IPv6 listener in IPv4 form) and port.
    std::string ClientAddress;
    std::uint16_t ClientPort = 0;
    // The local address and port of the connection.
    std::string LocalAddress;
    std::uint16_t LocalPort = 0;
    // From an "Authorization: Basic ..." header; both empty when there is none or it is malformed.
    std::string AuthUsername;
    std::string AuthPassword;
    // The request came over TLS.
    bool Secure = false;

    // The first value of a header (any case of the name); empty when it is missing.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct THLHTTPReply {
    int Status = 200;
    // The reason text of the status line; empty = the standard text of the status.
    std::string Reason;
    // Further header lines, written in this order after Content-Type.
    std::vector<std::pair<std::string, std::string>> Headers;
    // Empty: "text/html; charset=utf-8" when the body is not empty, else no Content-Type.
    std::string ContentType;
    // The body bytes; Content-Length is their count.
    std::string Body;
    // With status 401: the realm of the "WWW-Authenticate: Basic" challenge that the transport adds.
    std::string Realm;
    // Close the connection after this reply (also when the client asked for keep-alive).
    bool Close = false;
    // Wait this long before the reply is written (a failed login answered later), without holding the thread that
    // serves the connection.
    std::chrono::milliseconds Delay{0};
    // The request carried valid credentials: its connection no longer counts against the cap of connections
    // without credentials from its address.
    bool Authenticated = false;
    // What the answer holds until it is written (its share of the server's answer budget).
    std::shared_ptr<void> Keep;
};

// The listening socket of a binding could not be bound (the port is taken, or the address is not this computer's).
class EIdCouldNotBindSocket : public Exception {
public:
    using Exception::Exception;
};

struct THLHTTPBinding {
    // "" or "0.0.0.0": every IPv4 address; "::": every IPv6 address; else one address (or a host name, resolved
    // at Start to its first address).
    std::string Address;
    // 0: a free port chosen by the system (see THLHTTPServer::BoundBindings).
    std::uint16_t Port = 0;
};

struct THLHTTPTLSOptions {
    bool Enabled = false;
    // PEM files: the certificate (with its chain), its private key, and the root certificate(s) that client
    // certificates are checked against (optional).
    std::string CertificateFile;
    std::string KeyFile;
    std::string RootCertificateFile;
    // The password of an encrypted key file.
    std::string KeyPassword;
};

struct THLHTTPServerOptions {
    std::vector<THLHTTPBinding> Bindings;
    THLHTTPTLSOptions TLS;
    // A request whose body is larger is answered 413 (a declared Content-Length before the body is read).
    std::size_t MaxBodySize = 64u * 1024u * 1024u;
    // The largest request header (request line and header lines); a larger one is answered 431.
    std::size_t MaxHeaderSize = 64u * 1024u;
    // The body a refused request may bring along on a connection that stays open (see CheckBeforeBody).
    std::size_t MaxUncheckedBodySize = 64u * 1024u;
    std::size_t MaxConnections = 20000;
    // Connections of one client address (not the loopback) without an authenticated request yet; 0: no cap.
    std::size_t MaxUnauthenticatedPerAddress = 64;
    std::chrono::milliseconds IdleTimeout{5000};
    std::chrono::milliseconds HeaderTimeout{5000};
    std::chrono::milliseconds ReadTimeout{60000};
    // The number of event loops (threads); 0: one per core, between 2 and 64.
    std::size_t Threads = 0;
};

// What the peer-verification hook of a TLS connection sees of a client certificate.
struct THLHTTPPeerCertificate {
    std::string Issuer;
    std::string Subject;
    // SHA-1 of the DER form, as upper-case hex pairs joined by ":".
    std::string Fingerprint;
    // "yyyy-mm-dd hh:nn:ss" in UTC.
    std::string ValidFrom;
    std::string ValidTo;
    // The verdict of the TLS library; the hook does not change it.
    bool Verified = false;
};

class THLHTTPServer {
public:
    using THandler = THLHook<void(const THLHTTPRequest&, THLHTTPReply&)>;
    using TMessageEvent = THLEvent<void(const std::string&)>;
    using TPeerEvent = THLEvent<void(const THLHTTPPeerCertificate&)>;
    // Checks a request by its request line and header (Body empty, Params from the query only) before its body is
    // read; false: the reply filled in is the answer and the body is not taken.
    using TBodyCheck = THLHook<bool(const THLHTTPRequest&, THLHTTPReply&)>;

    // The answer of a server that serves nothing: 404 "Not found".
    static void NotFound(const THLHTTPRequest& request, THLHTTPReply& reply);

    explicit THLHTTPServer(THandler handler = &NotFound);
    ~THLHTTPServer();
    THLHTTPServer(const THLHTTPServer&) = delete;
    THLHTTPServer& operator=(const THLHTTPServer&) = delete;

    // Read at Start; change them (and the handler and events) only while the server is stopped.
    THLHTTPServerOptions Options;
    THandler Handler = &NotFound;
    // Called for a request that comes with a body only (a request without one goes to the handler at once); every
    // body is taken unless it is replaced.
    TBodyCheck CheckBeforeBody = [](const THLHTTPRequest&, THLHTTPReply&) { return true; };
    // Events, called on the event loop's threads (the receiver hands them on to its own thread when it needs to):
    // a failure of a connection (a handler that raised, a malformed request, a failed TLS handshake) with its text;
    // a connection was accepted / ended, with the local address of its binding; a client certificate was checked;
    // a listener failed to accept a connection (it goes on listening). Closed connections, timeouts and resets are
    // no failures.
    TMessageEvent OnException;
    TMessageEvent OnListenException;
    TMessageEvent OnConnect;
    TMessageEvent OnDisconnect;
    TPeerEvent OnPeerCertificate;

    // Loads the TLS files (when enabled) and binds every binding; raises Exception naming the address and port of
    // a binding that fails (or the file that does not load), and then nothing is left listening. Does nothing when
    // the server is active.
    void Start();
    // Stops accepting, closes every connection (a running handler finishes first) and joins every thread.
    // Idempotent; the destructor calls it. Not to be called from the handler or an event.
    void Stop();
    bool Active() const;
    // The bindings as bound (port 0 replaced by the chosen port), in the order of Options.Bindings; empty while
    // stopped.
    std::vector<THLHTTPBinding> BoundBindings() const;
    std::vector<std::uint16_t> BoundPorts() const;
    // The number of connections being served now.
    std::size_t ConnectionCount() const;

    class TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
    mutable std::mutex FLifecycleLock;
};

// Raises the process's soft limit of open descriptors to its hard limit (a server holds one per connection); the
// soft limit afterwards.
std::size_t HLRaiseDescriptorLimit();
// The connections a server may hold under the descriptor limit: the configured cap, at most the limit less a
// reserve for databases, files and listeners.
std::size_t HLConnectionsWithinDescriptors(std::size_t maxConnections, std::size_t descriptorLimit);

// What the cap of connections without credentials counts a client address under: an IPv4 address as it is, an
// IPv6 address by its /64 network ("2001:db8:1:2::/64").
std::string HLClientAddressGroup(const std::string& address);

// Appends the name=value pairs of an "a=1&b=2" text (URL-decoded, "+" as blank); existing names keep their value.
void HLParseURLParams(std::string_view text, THLHTTPParams& params);
// User name and password of an Authorization header value ("Basic " + Base64 of "user:password"); false and both
// empty when the value is no valid basic authorization.
bool HLDecodeBasicAuthorization(std::string_view value, std::string& username, std::string& password);

} // namespace hl
