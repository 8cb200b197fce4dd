#include "server/HLHTTPServer.h"

#include "core/HLBase64.h"
#include "core/HLBlockingWait.h"
#include "core/HLException.h"
#include "core/HLStageTimes.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <unordered_map>

namespace hl {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// A plain-text answer of the server itself (no handler, a handler that failed).
void PlainReply(THLHTTPReply& reply, int status, const char* text) {
    reply = THLHTTPReply();
    reply.Status = status;
    reply.ContentType = "text/plain; charset=utf-8";
    reply.Body = text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A request whose framing a proxy in front could read otherwise than this server: a Transfer-Encoding other than
// exactly "chunked" (one field, the one coding), a Host field missing (HTTP/1.1) or given more than once, or a
// Content-Length that is not one plain number.
template <class TFields> bool AmbiguousFraming(const http::request<http::string_body, TFields>& message) {
    const auto codings = message.equal_range(http::field::transfer_encoding);
    if (codings.first != codings.second &&
        (std::next(codings.first) != codings.second || !EqualsNoCase(Trimmed(codings.first->value()), "chunked")))
        return true;
    const std::size_t hosts = message.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && message.version() >= 11)) return true;
    // A body length of one field, plain decimal digits without a leading zero ("05", "5,5" or two fields are read
    // otherwise by some).
    const auto lengths = message.equal_range(http::field::content_length);
    if (lengths.first == lengths.second) return false;
    if (std::next(lengths.first) != lengths.second) return true;
    const std::string_view length = Trimmed(lengths.first->value());
    return length.empty() || (length.size() > 1 && length.front() == '0') ||
           !std::all_of(length.begin(), length.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Whether the raw header lines continue a Content-Length or Transfer-Encoding field on a folded line (a line that
// begins with a space or a tab): a proxy that does not unfold it reads another framing.
bool FoldsFraming(std::string_view head) {
    // Most requests fold no line at all: one search for each line's end finds that.
    bool folds = false;
    for (std::size_t lf = head.find('\n'); !folds && lf != std::string_view::npos && lf + 1 < head.size();
         lf = head.find('\n', lf + 1))
        folds = head[lf + 1] == ' ' || head[lf + 1] == '\t';
    if (!folds) return false;
    std::string_view field;
    bool first = true;
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        if (first) {
            first = false;
            continue;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            if (EqualsNoCase(field, "Content-Length") || EqualsNoCase(field, "Transfer-Encoding")) return true;
            continue;
        }
        field = Trimmed(line.substr(0, line.find(':')));
    }
    return false;
}

// Whether the received bytes hold the whole header (up to its blank line), reach the header limit, or hold a line
// ending without its carriage return (which the parser refuses as it is).
bool HeaderInHand(std::string_view seen, std::size_t limit) {
    if (seen.size() >= limit || seen.find("\r\n\r\n") != std::string_view::npos) return true;
    for (std::size_t lf = seen.find('\n'); lf != std::string_view::npos; lf = seen.find('\n', lf + 1))
        if (lf == 0 || seen[lf - 1] != '\r') return true;
    return false;
}

// A header name or value without line breaks: a reply never carries a line the handler did not mean to write.
std::string HeaderText(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') result += c;
    return result;
}

// Ends of a connection that are no failure: the client went away, a timeout, or the server closed it.
bool IsQuietEnd(const error_code& ec) {
    return ec == http::error::end_of_stream || ec == http::error::partial_message || ec == asio::error::eof ||
           ec == asio::error::operation_aborted || ec == beast::error::timeout || ec == asio::error::connection_reset ||
           ec == asio::error::connection_aborted || ec == asio::error::broken_pipe ||
           ec == asio::error::not_connected || ec == asio::error::bad_descriptor || ec == ssl::error::stream_truncated;
}

std::string AddressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

std::string BindingText(const std::string& address) {
    return address.empty() ? "0.0.0.0" : address;
}

std::string TimeText(const ASN1_TIME* time) {
    std::tm tm{};
    if (time == nullptr || ASN1_TIME_to_tm(time, &tm) != 1) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string NameText(const X509_NAME* name) {
    if (name == nullptr) return {};
    char text[512];
    X509_NAME_oneline(name, text, sizeof text);
    return text;
}

THLHTTPPeerCertificate PeerCertificateOf(X509* cert, bool verified) {
    THLHTTPPeerCertificate peer;
    peer.Verified = verified;
    peer.Issuer = NameText(X509_get_issuer_name(cert));
    peer.Subject = NameText(X509_get_subject_name(cert));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(cert, EVP_sha1(), digest, &length) == 1) {
        static const char* const hex = "0123456789ABCDEF";
        for (unsigned int i = 0; i < length; ++i) {
            if (i > 0) peer.Fingerprint += ':';
            peer.Fingerprint += hex[digest[i] >> 4];
            peer.Fingerprint += hex[digest[i] & 15];
        }
    }
    peer.ValidFrom = TimeText(X509_get0_notBefore(cert));
    peer.ValidTo = TimeText(X509_get0_notAfter(cert));
    return peer;
}

// The path part of a request target: an absolute target ("http://host/path") loses its scheme and authority.
std::string_view TargetPath(std::string_view target) {
    const std::size_t query = target.find('?');
    std::string_view path = target.substr(0, query);
    const std::size_t scheme = path.find("://");
    if (scheme != std::string_view::npos && path.find('/') > scheme) {
        const std::size_t slash = path.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view("/") : path.substr(slash);
    }
    return path;
}

bool IsFormBody(std::string_view contentType) {
    const std::size_t semicolon = contentType.find(';');
    return EqualsNoCase(Trimmed(contentType.substr(0, semicolon)), "application/x-www-form-urlencoded");
}

// The completion of an awaited operation that leaves its failure in ec instead of raising it.
auto Into(error_code& ec) {
    return asio::redirect_error(asio::use_awaitable, ec);
}

std::int64_t Nanoseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
}

// While stage times are on, a connection's socket gives the system's receive time of what it reads (read with
// ReadStamped).
void StampReceived(tcp::socket& socket) {
    const int on = 1;
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

// Reads what the socket holds beyond a request's first byte, without waiting (0 when nothing), and adds the time from
// the system's receipt of those bytes to `resumed` (the wall clock when the loop had read the first byte) to the wait
// stage: the wake-up and queue of the event loop before the request's reading began.
std::size_t ReadStamped(tcp::socket& socket, beast::flat_buffer& buffer, const timespec& resumed) {
    const auto space = buffer.prepare(4096);
    iovec part{space.data(), space.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t received = ::recvmsg(socket.native_handle(), &message, MSG_DONTWAIT);
    if (received <= 0) return 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec arrived{};
            std::memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
            stagetimes::Add(THLStage::Wait,
                            (resumed.tv_sec - arrived.tv_sec) * 1'000'000'000LL + (resumed.tv_nsec - arrived.tv_nsec));
        }
    return static_cast<std::size_t>(received);
}

bool StatusHasNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// The clients of this computer itself, which the cap of connections without credentials leaves alone.
bool IsLoopbackClient(const std::string& address) {
    return address == "127.0.0.1" || address == "::1";
}

std::size_t PerCore(std::size_t perCore, std::size_t least, std::size_t most) {
    return std::clamp<std::size_t>(perCore * std::max(1u, std::thread::hardware_concurrency()), least, most);
}

} // namespace

// --- descriptors -----------------------------------------------------------------------------------------------

std::size_t HLRaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
}

namespace {

std::size_t DescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace

std::string HLClientAddressGroup(const std::string& address) {
    error_code ec;
    const asio::ip::address parsed = asio::ip::make_address(address, ec);
    if (ec || !parsed.is_v6()) return address;
    asio::ip::address_v6::bytes_type bytes = parsed.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

std::size_t HLConnectionsWithinDescriptors(std::size_t maxConnections, std::size_t descriptorLimit) {
    // A reserve for the database files and sessions, the log, the listeners and what the program opens besides.
    const std::size_t reserve = descriptorLimit > 512 ? 256 : descriptorLimit / 2;
    return std::max<std::size_t>(1, std::min(std::max<std::size_t>(maxConnections, 1), descriptorLimit - reserve));
}

// --- text helpers ----------------------------------------------------------------------------------------------

void HLParseURLParams(std::string_view text, THLHTTPParams& params) {
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name = HLURLDecode(pair.substr(0, equals), true);
        if (name.empty()) continue;
        std::string value =
            equals == std::string_view::npos ? std::string() : HLURLDecode(pair.substr(equals + 1), true);
        params.emplace(std::move(name), std::move(value));
    }
}

bool HLDecodeBasicAuthorization(std::string_view value, std::string& username, std::string& password) {
    username.clear();
    password.clear();
    value = Trimmed(value);
    const std::size_t blank = value.find(' ');
    if (blank == std::string_view::npos || !EqualsNoCase(value.substr(0, blank), "Basic")) return false;
    std::string decoded;
    if (!HLBase64Decode(Trimmed(value.substr(blank + 1)), decoded)) return false;
    const std::size_t colon = decoded.find(':');
    if (colon == std::string::npos) return false;
    username = decoded.substr(0, colon);
    password = decoded.substr(colon + 1);
    return true;
}

namespace {

// The first header of that name (any case). A request holds a handful of headers: a walk that rejects a name by
// its length first costs less than the tree's comparisons, and the names' order puts the first one given first.
const THLHTTPHeaders::value_type* FindHeader(const THLHTTPHeaders& headers, std::string_view name) {
    for (const auto& header : headers)
        if (header.first.size() == name.size() && EqualsNoCase(header.first, name)) return &header;
    return nullptr;
}

std::string_view HeaderValue(const THLHTTPHeaders& headers, std::string_view name) {
    const auto* header = FindHeader(headers, name);
    return header ? std::string_view(header->second) : std::string_view();
}

} // namespace

std::string THLHTTPRequest::Header(std::string_view name) const {
    return std::string(HeaderValue(Headers, name));
}

bool THLHTTPRequest::HasHeader(std::string_view name) const {
    return FindHeader(Headers, name) != nullptr;
}

// --- the running server ----------------------------------------------------------------------------------------

class THLHTTPServer::TImpl {
public:
    // One accepted connection. Closing and Closer are touched on the connection's strand only.
    struct TConnection {
        std::function<void()> Closer;
        // When it was accepted, while stage times are on and its first request has not come.
        std::optional<std::chrono::steady_clock::time_point> Accepted;
        bool Closing = false;
        // The status and header lines of the reply being written, kept from reply to reply for their room.
        std::string ReplyHead;
        // The wait of a reply held back (a failed login's), which closing the connection ends.
        asio::steady_timer* Delay = nullptr;
    };

    TImpl(const THLHTTPServer& owner)
        : FOptions(owner.Options), FHandler(owner.Handler), FCheckBeforeBody(owner.CheckBeforeBody),
          FOnException(owner.OnException), FOnListenException(owner.OnListenException), FOnConnect(owner.OnConnect),
          FOnDisconnect(owner.OnDisconnect), FOnPeerCertificate(owner.OnPeerCertificate) {
        FSlotTimer.expires_at(asio::steady_timer::time_point::max());
    }

    ~TImpl() { StopAll(); }

    void Open() {
        if (FOptions.Bindings.empty()) throw Exception("The HTTP server has no address to listen on");
        if (FOptions.TLS.Enabled) LoadTLS();
        FMaxConnections = HLConnectionsWithinDescriptors(FOptions.MaxConnections, DescriptorLimit());
        for (const THLHTTPBinding& binding : FOptions.Bindings) Bind(binding);
        for (std::size_t i = 0; i < FAcceptors.size(); ++i)
            asio::co_spawn(FAcceptStrand, AcceptLoop(FAcceptors[i]), [](std::exception_ptr) {});
        for (const auto& loop : FLoops) {
            // A loop without connections yet waits for them instead of ending.
            FWorkGuards.emplace_back(loop->Context.get_executor());
            FIOThreads.emplace_back([raw = loop.get()] { RunContext(raw->Context); });
        }
        FSupervisor = std::thread([this] { Supervise(); });
    }

    void StopAll() {
        FStopping = true;
        {
            std::lock_guard lock(FSupervisorLock);
            FSupervisorWake.notify_all();
        }
        if (FSupervisor.joinable()) FSupervisor.join();
        if (!FIOThreads.empty()) {
            asio::post(FAcceptStrand, [this] {
                error_code ec;
                for (tcp::acceptor& acceptor : FAcceptors) acceptor.close(ec);
                FSlotTimer.cancel();
            });
            // Every connection is closed on its own strand; a running handler finishes first, its connection
            // then ends.
            std::vector<std::shared_ptr<TConnection>> connections;
            {
                std::lock_guard lock(FConnectionsLock);
                for (const auto& [raw, entry] : FConnections) connections.push_back(entry.Connection);
                for (const auto& [raw, entry] : FConnections)
                    asio::post(entry.Strand, [connection = entry.Connection] {
                        connection->Closing = true;
                        if (connection->Closer) connection->Closer();
                    });
            }
            // A connection accepted while the listeners closed is closed on the next round.
            std::unique_lock lock(FConnectionsLock);
            while (!FConnectionsGone.wait_for(lock, std::chrono::milliseconds(100),
                                              [this] { return FConnections.empty() && FAccepting == 0; }))
                for (const auto& [raw, entry] : FConnections)
                    asio::post(entry.Strand, [connection = entry.Connection] {
                        connection->Closing = true;
                        if (connection->Closer) connection->Closer();
                    });
            lock.unlock();
            FWorkGuards.clear();
            for (const auto& loop : FLoops) loop->Context.stop();
            for (std::thread& thread : FIOThreads)
                if (thread.joinable()) thread.join();
            FIOThreads.clear();
            for (std::thread& thread : FHelpers)
                if (thread.joinable()) thread.join();
            FHelpers.clear();
        }
        error_code ec;
        for (tcp::acceptor& acceptor : FAcceptors) acceptor.close(ec);
    }

    std::vector<THLHTTPBinding> Bound() const { return FBound; }
    std::size_t ConnectionCount() const { return FConnectionCount.load(); }

private:
    // One event loop: its connections' reading, writing and handlers, on a thread of its own and on the helper
    // threads the supervisor adds while every thread of the loop is held by a handler. A connection stays on its
    // loop and on its strand, so that its work is never run by two threads at once.
    struct TLoop {
        asio::io_context Context;
        // The connections on the loop; the threads that run it and how many of them are in a handler now.
        std::atomic<std::size_t> Connections{0};
        std::atomic<std::size_t> Threads{1};
        std::atomic<std::size_t> InHandler{0};
        // How many of them wait inside their handler for what another thread holds (THLBlockingWait).
        std::atomic<std::size_t> Waiting{0};
        // Since when every thread of the loop is in a handler (steady-clock ticks; 0: a thread is free).
        std::atomic<std::int64_t> AllBusySince{0};
        bool Busy() const { return InHandler.load() >= Threads.load(); }
    };
    // A thread of the loop runs a handler.
    class THandlerScope {
    public:
        explicit THandlerScope(TLoop& loop) : fLoop(loop) {
            HLCountBlockingWaitsIn(&fLoop.Waiting);
            if (++fLoop.InHandler >= fLoop.Threads.load()) {
                std::int64_t none = 0;
                fLoop.AllBusySince.compare_exchange_strong(none, Ticks());
            }
        }
        ~THandlerScope() {
            HLCountBlockingWaitsIn(nullptr);
            --fLoop.InHandler;
            fLoop.AllBusySince = 0;
        }
        THandlerScope(const THandlerScope&) = delete;
        THandlerScope& operator=(const THandlerScope&) = delete;

    private:
        TLoop& fLoop;
    };
    using TStrand = asio::strand<asio::io_context::executor_type>;
    struct TEntry {
        std::shared_ptr<TConnection> Connection;
        TStrand Strand;
    };

    // The loops: one per core, between 2 and 64, or the option's count. A loop per core keeps every core busy
    // with the connections it serves: a thread that finds several of its connections ready serves them one after
    // the other without sleeping in between, and each loop's database session stays with its thread. More loops
    // than cores only add threads that wake one another up and take turns on the cores; a handler that waits long
    // gets a further thread from the supervisor.
    static std::size_t LoopCount(const THLHTTPServerOptions& options) {
        return options.Threads > 0 ? options.Threads : PerCore(1, 2, 64);
    }

    static std::int64_t Ticks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

    // Every few milliseconds: a loop whose every thread has been in a handler for a while (a long statement, a
    // password hash) gets one more thread, so that its other connections and the listeners go on being served.
    // A loop whose connections are all in a handler and that holds no listener gets none: no one waits for it,
    // and a second thread on a loop hands each ready connection from the thread that waited for it to another one.
    // The helpers run until the server stops.
    void Supervise() {
        constexpr auto kHeld = std::chrono::milliseconds(20);
        constexpr std::size_t kMostPerLoop = 16, kMostHelpers = 256;
        std::vector<std::thread> helpers;
        std::unique_lock lock(FSupervisorLock);
        while (!FStopping) {
            FSupervisorWake.wait_for(lock, std::chrono::milliseconds(5));
            const std::int64_t now = Ticks();
            for (const auto& loop : FLoops) {
                const std::int64_t since = loop->AllBusySince.load();
                const bool waiting = loop == FLoops.front() || loop->Connections.load() > loop->InHandler.load();
                if (since == 0 || FStopping || !waiting || std::chrono::steady_clock::duration(now - since) < kHeld ||
                    helpers.size() >= kMostHelpers || loop->Threads.load() >= kMostPerLoop)
                    continue;
                // While a handler waits for what another thread holds (the turn to write one file), as many
                // threads as connections wait beside the held ones: one at a time, a loop of several connections
                // whose handlers all wait for the same turn would serve them one after the other for as many
                // rounds. Handlers that work (or that a loaded machine holds up) get one at a time.
                const std::size_t connections = loop->Connections.load(), inHandler = loop->InHandler.load();
                std::size_t more =
                    loop->Waiting.load() > 0 && connections > inHandler ? connections - inHandler : std::size_t(1);
                more = std::min({more, kMostPerLoop - loop->Threads.load(), kMostHelpers - helpers.size()});
                loop->Threads += more;
                loop->AllBusySince = 0;
                for (; more > 0; --more) helpers.emplace_back([raw = loop.get()] { RunContext(raw->Context); });
            }
        }
        lock.unlock();
        // The loops stop once every connection has ended; their helpers end with them.
        FHelpers = std::move(helpers);
    }

    static std::vector<std::unique_ptr<TLoop>> MakeLoops(const THLHTTPServerOptions& options) {
        std::vector<std::unique_ptr<TLoop>> loops;
        for (std::size_t i = LoopCount(options); i > 0; --i) loops.push_back(std::make_unique<TLoop>());
        return loops;
    }

    static void RunContext(asio::io_context& context) {
        for (;;) {
            try {
                context.run();
                return;
            } catch (...) {
                // A failure escaping a handler must not end the thread's other work.
            }
        }
    }

    void Event(const TMessageEvent& event, const std::string& text) const {
        if (!event) return;
        try {
            event(text);
        } catch (...) {
            // An event receiver's failure is no failure of the connection.
        }
    }

    void LoadTLS() {
        const THLHTTPTLSOptions& options = FOptions.TLS;
        FTLS = std::make_unique<ssl::context>(ssl::context::tls_server);
        FTLS->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                          ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
        SSL_CTX_set_min_proto_version(FTLS->native_handle(), TLS1_2_VERSION);
        // TLS 1.2 only with forward-secret AEAD suites (TLS 1.3 has nothing else); the server's order wins.
        SSL_CTX_set_cipher_list(FTLS->native_handle(), "ECDHE+AESGCM:ECDHE+CHACHA20");
        SSL_CTX_set_options(FTLS->native_handle(), SSL_OP_CIPHER_SERVER_PREFERENCE);
        const std::string password = options.KeyPassword;
        FTLS->set_password_callback([password](std::size_t, ssl::context::password_purpose) { return password; });
        const auto load = [](const std::string& what, const std::string& file, const auto& action) {
            try {
                action();
            } catch (const std::exception& e) {
                throw Exception("Could not load the " + what + " \"" + file + "\": " + e.what());
            }
        };
        load("certificate file", options.CertificateFile,
             [&] { FTLS->use_certificate_chain_file(options.CertificateFile); });
        const std::string keyFile = options.KeyFile.empty() ? options.CertificateFile : options.KeyFile;
        load("key file", keyFile, [&] { FTLS->use_private_key_file(keyFile, ssl::context::pem); });
        if (!options.RootCertificateFile.empty())
            load("root certificate file", options.RootCertificateFile,
                 [&] { FTLS->load_verify_file(options.RootCertificateFile); });
        // Client certificates are asked for once and checked, but not required.
        FTLS->set_verify_mode(ssl::verify_peer | ssl::verify_client_once);
        SSL_CTX_set_verify_depth(FTLS->native_handle(), 0);
        FTLS->set_verify_callback([this](bool verified, ssl::verify_context& context) {
            if (FOnPeerCertificate) {
                if (X509* cert = X509_STORE_CTX_get_current_cert(context.native_handle())) {
                    try {
                        FOnPeerCertificate(PeerCertificateOf(cert, verified));
                    } catch (...) {
                    }
                }
            }
            return verified;
        });
    }

    // The addresses a binding stands for: a host name is every address it resolves to (a standard "localhost"
    // is both 127.0.0.1 and ::1), each once.
    std::vector<tcp::endpoint> EndpointsOf(const THLHTTPBinding& binding) {
        const std::string& address = binding.Address;
        if (address.empty() || address == "0.0.0.0") return {{tcp::v4(), binding.Port}};
        if (address == "::") return {{tcp::v6(), binding.Port}};
        error_code ec;
        const asio::ip::address parsed = asio::ip::make_address(address, ec);
        if (!ec) return {{parsed, binding.Port}};
        tcp::resolver resolver(FLoops.front()->Context);
        const auto results = resolver.resolve(address, std::to_string(binding.Port), ec);
        if (ec || results.empty())
            throw Exception("Could not bind to " + address + " port " + std::to_string(binding.Port) + ": " +
                            (ec ? ec.message() : std::string("unknown host")));
        std::vector<tcp::endpoint> endpoints;
        for (const auto& result : results)
            if (std::find(endpoints.begin(), endpoints.end(), result.endpoint()) == endpoints.end())
                endpoints.push_back(result.endpoint());
        return endpoints;
    }

    tcp::acceptor Listen(const tcp::endpoint& endpoint, error_code& ec) {
        tcp::acceptor acceptor(FAcceptStrand);
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        // "::" is every IPv6 address only, so that "0.0.0.0" may listen on the same port beside it.
        if (!ec && endpoint.protocol() == tcp::v6()) acceptor.set_option(asio::ip::v6_only(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        return acceptor;
    }

    // Listens on every address of the binding, all on one port: with port 0 the port the system chose for the
    // first address, tried again with another one while a later address has that port taken.
    void Bind(const THLHTTPBinding& binding) {
        const std::vector<tcp::endpoint> endpoints = EndpointsOf(binding);
        constexpr int KAttempts = 20;
        error_code ec;
        for (int attempt = 0; attempt < KAttempts; ++attempt) {
            std::vector<tcp::acceptor> acceptors;
            std::uint16_t port = binding.Port;
            ec = {};
            for (tcp::endpoint endpoint : endpoints) {
                endpoint.port(port);
                acceptors.push_back(Listen(endpoint, ec));
                if (ec) break;
                if (port == 0) {
                    const tcp::endpoint local = acceptors.back().local_endpoint(ec);
                    if (ec) break;
                    port = local.port();
                }
            }
            if (!ec) {
                FBound.push_back({binding.Address, port});
                for (tcp::acceptor& acceptor : acceptors) FAcceptors.push_back(std::move(acceptor));
                return;
            }
            error_code ignored;
            for (tcp::acceptor& acceptor : acceptors) acceptor.close(ignored);
            if (binding.Port != 0 || ec != asio::error::address_in_use || endpoints.size() < 2) break;
        }
        throw EIdCouldNotBindSocket("Could not bind to " + BindingText(binding.Address) + " port " +
                                    std::to_string(binding.Port) + ": " + ec.message());
    }

    asio::awaitable<void> AcceptLoop(tcp::acceptor& acceptor) {
        {
            std::lock_guard lock(FConnectionsLock);
            ++FAccepting;
        }
        while (!FStopping) {
            // At the cap the listener accepts nothing: new clients wait in the listen queue for a free slot.
            while (FConnectionCount.load() >= FMaxConnections && !FStopping)
                co_await FSlotTimer.async_wait(Into(FWaitError));
            if (FStopping) break;
            TLoop& loop = QuietestLoop();
            TStrand strand = asio::make_strand(loop.Context);
            tcp::socket socket(strand);
            error_code ec;
            co_await acceptor.async_accept(socket, Into(ec));
            if (FStopping || ec == asio::error::operation_aborted || !acceptor.is_open()) break;
            if (ec) {
                Event(FOnListenException, ec.message());
                // Out of descriptors and the like: try again a little later instead of spinning.
                asio::steady_timer pause(FAcceptStrand, std::chrono::milliseconds(100));
                co_await pause.async_wait(Into(FWaitError));
                continue;
            }
            ++FConnectionCount;
            ++loop.Connections;
            StartConnection(loop, strand, std::move(socket));
        }
        std::lock_guard lock(FConnectionsLock);
        --FAccepting;
        FConnectionsGone.notify_all();
    }

    // The loop for a new connection: the one with the fewest connections, a loop whose every thread runs a
    // handler now counting one more; between equals one with a free thread. A connection stays on its loop, so
    // that what the loop does at this moment weighs no more than one connection: a loop that happens to be free
    // while the others wait for their statements would otherwise take every new connection, and its connections
    // would get a share of its threads only.
    TLoop& QuietestLoop() {
        TLoop* best = FLoops.front().get();
        for (const auto& loop : FLoops) {
            const auto rank = [](const TLoop& l) {
                const bool busy = l.Busy();
                return std::make_pair(l.Connections.load() + (busy ? 1 : 0), busy);
            };
            if (rank(*loop) < rank(*best)) best = loop.get();
        }
        return *best;
    }

    // A connection from the address that has brought no authenticated request yet: false when the address holds
    // the most such connections it may.
    bool AdmitUnauthenticated(const std::string& address) {
        if (FOptions.MaxUnauthenticatedPerAddress == 0 || IsLoopbackClient(address)) return true;
        std::lock_guard lock(FAddressLock);
        std::size_t& count = FUnauthenticated[HLClientAddressGroup(address)];
        if (count >= FOptions.MaxUnauthenticatedPerAddress) return false;
        ++count;
        return true;
    }
    void ReleaseUnauthenticated(const std::string& address) {
        std::lock_guard lock(FAddressLock);
        const auto found = FUnauthenticated.find(HLClientAddressGroup(address));
        if (found == FUnauthenticated.end()) return;
        if (--found->second == 0) FUnauthenticated.erase(found);
    }
    // Holds a connection's place among its address's connections without credentials until it authenticates or
    // ends.
    class TUnauthenticated {
    public:
        TUnauthenticated(TImpl& owner, std::string address) : fOwner(owner), fAddress(std::move(address)) {}
        ~TUnauthenticated() { Authenticated(); }
        TUnauthenticated(const TUnauthenticated&) = delete;
        TUnauthenticated& operator=(const TUnauthenticated&) = delete;
        bool Admit() { return fCounted = fOwner.AdmitUnauthenticated(fAddress); }
        void Authenticated() {
            if (fCounted) fOwner.ReleaseUnauthenticated(fAddress);
            fCounted = false;
        }

    private:
        TImpl& fOwner;
        const std::string fAddress;
        bool fCounted = false;
    };

    void StartConnection(TLoop& loop, const TStrand& strand, tcp::socket socket) {
        auto connection = std::make_shared<TConnection>();
        if (HLStageTimesOn()) {
            connection->Accepted = std::chrono::steady_clock::now();
            if (!FTLS) StampReceived(socket);
        }
        {
            std::lock_guard lock(FConnectionsLock);
            FConnections.emplace(connection.get(), TEntry{connection, strand});
        }
        const auto ended = [this, raw = connection.get(), &loop](std::exception_ptr) {
            --loop.Connections;
            Ended(raw);
        };
        if (FTLS)
            asio::co_spawn(strand, Session<true>(loop, connection.get(), std::move(socket)), ended);
        else
            asio::co_spawn(strand, Session<false>(loop, connection.get(), std::move(socket)), ended);
    }

    // A connection's coroutine has ended: its slot is free again.
    void Ended(TConnection* raw) {
        {
            std::lock_guard lock(FConnectionsLock);
            FConnections.erase(raw);
            --FConnectionCount;
            FConnectionsGone.notify_all();
        }
        asio::post(FAcceptStrand, [this] { FSlotTimer.cancel(); });
    }

    template <bool Secure> asio::awaitable<void> Session(TLoop& loop, TConnection* connection, tcp::socket socket) {
        using TStream = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
        THLHTTPRequest peer;
        error_code ec;
        const tcp::endpoint remote = socket.remote_endpoint(ec);
        if (!ec) {
            peer.ClientAddress = AddressText(remote.address());
            peer.ClientPort = remote.port();
        }
        const tcp::endpoint local = socket.local_endpoint(ec);
        if (!ec) {
            peer.LocalAddress = AddressText(local.address());
            peer.LocalPort = local.port();
        }
        peer.Secure = Secure;
        // A reply leaves as one send; the last part of a reply larger than a segment must not wait for the
        // client's acknowledgement of the part before.
        socket.set_option(tcp::no_delay(true), ec);
        // Beyond its share of connections without credentials an address gets no answer at all.
        TUnauthenticated unauthenticated(*this, peer.ClientAddress);
        if (!unauthenticated.Admit()) co_return;

        std::optional<TStream> holder;
        if constexpr (Secure)
            holder.emplace(beast::tcp_stream(std::move(socket)), *FTLS);
        else
            holder.emplace(std::move(socket));
        TStream& stream = *holder;
        beast::tcp_stream& lowest = beast::get_lowest_layer(stream);
        connection->Closer = [&lowest, connection] {
            lowest.close();
            if (connection->Delay) connection->Delay->cancel();
        };
        struct TCloserReset {
            TConnection* Connection;
            ~TCloserReset() { Connection->Closer = nullptr; }
        } closerReset{connection};
        if (FStopping) co_return;

        Event(FOnConnect, peer.LocalAddress);
        try {
            co_await Serve(loop, *connection, stream, peer, unauthenticated);
        } catch (const std::exception& e) {
            Event(FOnException, e.what());
        } catch (...) {
            Event(FOnException, "Unknown failure");
        }
        Event(FOnDisconnect, peer.LocalAddress);
    }

    // The answer to a request that the transport refuses itself.
    static THLHTTPReply Refusal(const error_code& ec) {
        THLHTTPReply failure;
        failure.Close = true;
        failure.ContentType = "text/plain; charset=utf-8";
        if (ec == http::error::body_limit) {
            failure.Status = 413;
            failure.Body = "Request body too large";
        } else if (ec == http::error::header_limit) {
            failure.Status = 431;
            failure.Body = "Request header too large";
        } else {
            failure.Status = 400;
            failure.Body = "Bad request";
        }
        return failure;
    }

    template <class TStream>
    asio::awaitable<void> Serve(TLoop& loop, TConnection& connection, TStream& stream, const THLHTTPRequest& peer,
                                TUnauthenticated& unauthenticated) {
        constexpr bool secure = !std::is_same_v<TStream, beast::tcp_stream>;
        beast::tcp_stream& lowest = beast::get_lowest_layer(stream);
        error_code ec;
        if constexpr (secure) {
            // A silent client or a handshake that trickles is held no longer than a request header.
            lowest.expires_after(FOptions.HeaderTimeout);
            co_await stream.async_handshake(ssl::stream_base::server, Into(ec));
            if (ec) {
                if (!IsQuietEnd(ec)) Event(FOnException, "TLS handshake failed: " + ec.message());
                co_return;
            }
        }
        beast::flat_buffer buffer;
        for (;;) {
            if (connection.Closing || FStopping) co_return;
            // Idle until the first byte of the next request.
            if (buffer.size() == 0) {
                lowest.expires_after(FOptions.IdleTimeout);
                // Timed, the loop reads one byte, and the rest with the time the system received it.
                const bool stamped = !secure && HLStageTimesOn();
                const std::size_t received =
                    co_await stream.async_read_some(buffer.prepare(stamped ? 1 : 4096), Into(ec));
                if (ec) co_return;
                buffer.commit(received);
                if (stamped) {
                    timespec resumed{};
                    ::clock_gettime(CLOCK_REALTIME, &resumed);
                    buffer.commit(ReadStamped(lowest.socket(), buffer, resumed));
                }
            }
            // From there the header must arrive within the header timeout, the whole request within the read
            // timeout.
            const auto firstByte = std::chrono::steady_clock::now();
            if (connection.Accepted) {
                stagetimes::Add(THLStage::Accept, Nanoseconds(firstByte - *connection.Accepted));
                connection.Accepted.reset();
            }
            lowest.expires_after(std::min(FOptions.HeaderTimeout, FOptions.ReadTimeout));
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(std::min<std::size_t>(FOptions.MaxHeaderSize, UINT32_MAX)));
            parser.body_limit(static_cast<std::uint64_t>(FOptions.MaxBodySize));
            // The header's lines as they came, for what the parser unfolds: up to the blank line, the header
            // limit, or a line ending the parser refuses anyway.
            error_code early;
            while (!HeaderInHand(std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()),
                                 FOptions.MaxHeaderSize)) {
                const std::size_t received = co_await stream.async_read_some(buffer.prepare(4096), Into(early));
                if (early) break;
                buffer.commit(received);
            }
            const bool folded =
                FoldsFraming(std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size()));
            // A header that came whole (as the loop above collects it) is parsed from the buffer at once instead of
            // through a round in the loop's queue.
            if (!ParseBufferedHeader(parser, buffer, ec))
                co_await http::async_read_header(stream, buffer, parser, Into(ec));
            if (early) ec = early;
            if (!ec && (folded || AmbiguousFraming(parser.get()))) ec = http::error::bad_transfer_encoding;
            if (!ec && parser.content_length() && *parser.content_length() > FOptions.MaxBodySize)
                ec = http::error::body_limit;
            // A request with a body is checked on its header first; the body of a refused one is not read,
            // beyond a small one that keeps the connection usable.
            std::optional<THLHTTPReply> refused;
            if (!ec && !parser.is_done()) {
                THLHTTPRequest header = peer;
                FillHeader(parser.get(), header);
                THLHTTPReply reply;
                bool accepted = true;
                {
                    const THandlerScope busy(loop);
                    accepted = Check(header, reply);
                }
                if (!accepted) {
                    // A client that waits for leave to send gets the refusal at once.
                    const auto declared = parser.content_length();
                    if (!declared || *declared > FOptions.MaxUncheckedBodySize ||
                        EqualsNoCase(Trimmed(parser.get()[http::field::expect]), "100-continue"))
                        reply.Close = true;
                    else
                        parser.body_limit(static_cast<std::uint64_t>(FOptions.MaxUncheckedBodySize));
                    refused = std::move(reply);
                }
            }
            if (!ec && refused && !refused->Close && !parser.is_done()) {
                // A refused request is answered before its small body is read; the body must then come within the
                // header's deadline for the connection to stay open.
                const bool keepAlive = parser.get().keep_alive() && !connection.Closing && !FStopping;
                const bool head = parser.get().method() == http::verb::head;
                if (!co_await WriteReply(connection, stream, *refused, parser.get().version(), head, keepAlive))
                    co_return;
                if (!keepAlive) {
                    co_await CloseGracefully(stream);
                    co_return;
                }
                lowest.expires_at(firstByte + std::min(FOptions.HeaderTimeout, FOptions.ReadTimeout));
                co_await http::async_read(stream, buffer, parser, Into(ec));
                if (ec) co_return;
                continue;
            }
            if (!ec && !parser.is_done() && !(refused && refused->Close)) {
                lowest.expires_at(firstByte + FOptions.ReadTimeout);
                if (!refused && EqualsNoCase(Trimmed(parser.get()[http::field::expect]), "100-continue")) {
                    http::response<http::empty_body> goOn{http::status::continue_, parser.get().version()};
                    co_await http::async_write(stream, goOn, Into(ec));
                    if (ec) co_return;
                }
                co_await http::async_read(stream, buffer, parser, Into(ec));
            }
            if (ec) {
                if (IsQuietEnd(ec) || connection.Closing) co_return;
                THLHTTPReply failure = Refusal(ec);
                if (failure.Status == 400) Event(FOnException, "Bad request: " + ec.message());
                const int version = parser.is_header_done() ? parser.get().version() : 11;
                co_await WriteReply(connection, stream, failure, version, false, false);
                co_await CloseGracefully(stream);
                co_return;
            }

            const bool head = parser.get().method() == http::verb::head;
            const unsigned version = parser.get().version();
            const bool wantsKeepAlive = parser.get().keep_alive();
            THLHTTPReply reply;
            if (refused) {
                reply = std::move(*refused);
            } else {
                // The request takes the body from the parser's message; the header goes with the parser at the
                // request's end.
                THLHTTPRequest request = peer;
                FillRequest(parser.get(), request);
                if (HLStageTimesOn())
                    stagetimes::Add(THLStage::Read, Nanoseconds(std::chrono::steady_clock::now() - firstByte));
                {
                    const THandlerScope busy(loop);
                    const THLStageClock handler(THLStage::Handler);
                    Handle(request, reply);
                }
                if (reply.Authenticated) unauthenticated.Authenticated();
            }
            const bool keepAlive = wantsKeepAlive && !reply.Close && !connection.Closing && !FStopping;
            THLStageClock writing(THLStage::Write);
            const bool written = co_await WriteReply(connection, stream, reply, version, head, keepAlive);
            // What the answer held (its share of the answer budget) ends with its writing.
            reply.Keep.reset();
            if (!written) co_return;
            writing.Stop();
            if (HLStageTimesOn())
                stagetimes::Add(THLStage::Request, Nanoseconds(std::chrono::steady_clock::now() - firstByte));
            if (!keepAlive) {
                co_await CloseGracefully(stream);
                co_return;
            }
        }
    }

    // Parses the header from what the buffer holds, as the asynchronous read of a header would: true when that
    // ended the reading (the header is complete, or the parser refused it with ec), false when more is to be read.
    static bool ParseBufferedHeader(http::request_parser<http::string_body>& parser, beast::flat_buffer& buffer,
                                    error_code& ec) {
        while (buffer.size() > 0 && !parser.is_header_done()) {
            const std::size_t used = parser.put(buffer.data(), ec);
            buffer.consume(used);
            if (ec == http::error::need_more) {
                ec = {};
                return false;
            }
            if (ec) return true;
            if (used == 0) return false;
        }
        return parser.is_header_done();
    }

    // The request line and header fields of a request whose body has not been read.
    static void FillHeader(const http::request_parser<http::string_body>::value_type& message,
                           THLHTTPRequest& request) {
        request.Method = std::string(message.method_string());
        request.Target = std::string(message.target());
        request.Version = static_cast<int>(message.version());
        const std::size_t query = request.Target.find('?');
        if (query != std::string::npos) request.Query = request.Target.substr(query + 1);
        request.Path = HLURLDecode(TargetPath(request.Target), false);
        for (const auto& field : message)
            request.Headers.emplace(std::string(field.name_string()), std::string(field.value()));
        HLParseURLParams(request.Query, request.Params);
        // A client may send a bearer token beside its basic credentials, each on an Authorization line of its own.
        const auto [first, last] = request.Headers.equal_range("Authorization");
        for (auto it = first; it != last; ++it)
            if (HLDecodeBasicAuthorization(it->second, request.AuthUsername, request.AuthPassword)) break;
    }

    bool Check(const THLHTTPRequest& header, THLHTTPReply& reply) const {
        try {
            return FCheckBeforeBody(header, reply);
        } catch (const std::exception& e) {
            Event(FOnException, e.what());
        } catch (...) {
            Event(FOnException, "Unknown failure");
        }
        reply = THLHTTPReply();
        reply.Status = 500;
        reply.ContentType = "text/plain; charset=utf-8";
        reply.Body = "Internal server error";
        return false;
    }

    void FillRequest(http::request<http::string_body>& message, THLHTTPRequest& request) const {
        FillHeader(message, request);
        request.Body = std::move(message.body());
        if (IsFormBody(HeaderValue(request.Headers, "Content-Type"))) HLParseURLParams(request.Body, request.Params);
    }

    void Handle(const THLHTTPRequest& request, THLHTTPReply& reply) const {
        try {
            FHandler(request, reply);
        } catch (const std::exception& e) {
            PlainReply(reply, 500, "Internal server error");
            Event(FOnException, e.what());
        } catch (...) {
            PlainReply(reply, 500, "Internal server error");
            Event(FOnException, "Unknown failure");
        }
    }

    // The status line and header lines of a reply, as the message would be written: Content-Type first, the
    // handler's lines in its order (none that the transport writes itself), the challenge of a 401, the
    // connection's keep-alive and the body's length last. Values are written without their surrounding blanks.
    static void AppendReplyHead(std::string& head, const THLHTTPReply& reply, int status, unsigned version,
                                bool keepAlive, std::optional<std::size_t> contentLength) {
        const auto line = [&head](std::string_view name, std::string_view value) {
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            head.append(name).append(": ").append(value).append("\r\n");
        };
        // "HTTP/x.y nnn "
        char start[] = "HTTP/1.1 200 ";
        start[5] = static_cast<char>('0' + version / 10);
        start[7] = static_cast<char>('0' + version % 10);
        start[9] = static_cast<char>('0' + status / 100);
        start[10] = static_cast<char>('0' + status / 10 % 10);
        start[11] = static_cast<char>('0' + status % 10);
        head.append(start, sizeof start - 1);
        const std::string reason = reply.Reason.empty() ? std::string() : HeaderText(reply.Reason);
        if (reason.empty()) {
            const auto standard = http::obsolete_reason(static_cast<http::status>(status));
            head.append(standard.data(), standard.size());
        } else {
            head.append(reason);
        }
        head.append("\r\n");
        bool hasContentType = !reply.ContentType.empty();
        for (const auto& [name, value] : reply.Headers)
            hasContentType = hasContentType || EqualsNoCase(name, "Content-Type");
        if (!reply.ContentType.empty())
            line("Content-Type", HeaderText(reply.ContentType));
        else if (!hasContentType && !reply.Body.empty() && !StatusHasNoBody(status))
            line("Content-Type", "text/html; charset=utf-8");
        for (const auto& [name, value] : reply.Headers) {
            const std::string cleanName = HeaderText(name);
            if (cleanName.empty() || EqualsNoCase(cleanName, "Content-Length") ||
                EqualsNoCase(cleanName, "Transfer-Encoding") || EqualsNoCase(cleanName, "Connection"))
                continue;
            line(cleanName, HeaderText(value));
        }
        if (status == 401 && !reply.Realm.empty())
            line("WWW-Authenticate", "Basic realm=\"" + HeaderText(reply.Realm) + "\"");
        // HTTP/1.1 keeps the connection unless told, HTTP/1.0 closes it unless told.
        if (version >= 11 && !keepAlive) line("Connection", "close");
        if (version < 11 && keepAlive) line("Connection", "keep-alive");
        if (contentLength) line("Content-Length", std::to_string(*contentLength));
        head.append("\r\n");
    }

    // Writes the reply; false when the connection failed or was closed meanwhile. A reply held back is dropped
    // when the connection closes (the server stops) before it is due.
    template <class TStream>
    asio::awaitable<bool> WriteReply(TConnection& connection, TStream& stream, THLHTTPReply& reply, unsigned version,
                                     bool head, bool keepAlive) {
        error_code ec;
        if (reply.Delay.count() > 0) {
            if (connection.Closing || FStopping) co_return false;
            asio::steady_timer delay(co_await asio::this_coro::executor, reply.Delay);
            connection.Delay = &delay;
            co_await delay.async_wait(Into(ec));
            connection.Delay = nullptr;
            if (connection.Closing || FStopping) co_return false;
            ec = {};
        }
        beast::get_lowest_layer(stream).expires_after(FOptions.ReadTimeout);
        const int status = reply.Status >= 100 && reply.Status <= 999 ? reply.Status : 500;
        const bool noBody = StatusHasNoBody(status);
        std::string& text = connection.ReplyHead;
        text.clear();
        text.reserve(256);
        AppendReplyHead(text, reply, status, version, keepAlive,
                        noBody ? std::nullopt : std::optional<std::size_t>(reply.Body.size()));
        const std::size_t bodySize = head || noBody ? 0 : reply.Body.size();
        co_await Send(stream, {asio::buffer(text), asio::buffer(reply.Body.data(), bodySize)}, ec);
        if (ec && !IsQuietEnd(ec)) Event(FOnException, "Writing the reply failed: " + ec.message());
        co_return !ec;
    }

    // Sends the header and the body (not copied) together in one gathering send. On plain TCP the send is tried
    // at once on the non-blocking socket, so that a reply that fits the socket's buffer leaves without a round
    // through the loop's queue; only what the socket does not take then is written by the loop.
    template <class TStream>
    static asio::awaitable<void> Send(TStream& stream, std::array<asio::const_buffer, 2> parts, error_code& ec) {
        beast::buffers_suffix<std::array<asio::const_buffer, 2>> rest(parts);
        if constexpr (std::is_same_v<TStream, beast::tcp_stream>) {
            tcp::socket& socket = stream.socket();
            {
                const THLStageClock sending(THLStage::Send);
                if (!socket.non_blocking()) socket.non_blocking(true, ec);
                if (!ec) rest.consume(asio::write(socket, rest, ec));
            }
            if (ec != asio::error::would_block && ec != asio::error::try_again) {
                // A reply that left at once waited for nothing.
                if (HLStageTimesOn()) stagetimes::Add(THLStage::WriteWait, 0);
                co_return;
            }
            ec = {};
        }
        const THLStageClock waiting(THLStage::WriteWait);
        co_await asio::async_write(stream, rest, Into(ec));
    }

    // Ends the connection so that the client reads the last reply: TLS sends its close notice, plain TCP stops
    // sending and drains what the client still sends (an unread request body would otherwise reset the connection
    // before the reply is read).
    template <class TStream> asio::awaitable<void> CloseGracefully(TStream& stream) {
        beast::tcp_stream& lowest = beast::get_lowest_layer(stream);
        const auto linger = std::min<std::chrono::milliseconds>(FOptions.ReadTimeout, std::chrono::seconds(2));
        error_code ec;
        lowest.expires_after(linger);
        if constexpr (!std::is_same_v<TStream, beast::tcp_stream>) {
            co_await stream.async_shutdown(Into(ec));
        } else {
            lowest.socket().shutdown(tcp::socket::shutdown_send, ec);
            char scratch[4096];
            std::size_t drained = 0;
            while (!ec && drained < 16u * 1024u * 1024u) {
                drained += co_await lowest.async_read_some(asio::buffer(scratch), Into(ec));
            }
        }
        lowest.close();
    }

    const THLHTTPServerOptions FOptions;
    const THandler FHandler;
    const TBodyCheck FCheckBeforeBody;
    const TMessageEvent FOnException;
    const TMessageEvent FOnListenException;
    const TMessageEvent FOnConnect;
    const TMessageEvent FOnDisconnect;
    const TPeerEvent FOnPeerCertificate;

    std::vector<std::unique_ptr<TLoop>> FLoops{MakeLoops(FOptions)};
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> FWorkGuards;
    TStrand FAcceptStrand{asio::make_strand(FLoops.front()->Context)};
    asio::steady_timer FSlotTimer{FAcceptStrand};
    error_code FWaitError;
    std::unique_ptr<ssl::context> FTLS;
    std::vector<tcp::acceptor> FAcceptors;
    std::vector<THLHTTPBinding> FBound;
    std::vector<std::thread> FIOThreads;
    std::atomic<bool> FStopping{false};
    std::atomic<std::size_t> FConnectionCount{0};
    std::mutex FConnectionsLock;
    std::condition_variable FConnectionsGone;
    std::size_t FAccepting = 0;
    std::unordered_map<TConnection*, TEntry> FConnections;
    std::size_t FMaxConnections = 1;
    std::mutex FAddressLock; // guards FUnauthenticated
    std::unordered_map<std::string, std::size_t> FUnauthenticated;
    std::mutex FSupervisorLock;
    std::condition_variable FSupervisorWake;
    std::thread FSupervisor;
    std::vector<std::thread> FHelpers;
};

// --- the component ---------------------------------------------------------------------------------------------

void THLHTTPServer::NotFound(const THLHTTPRequest&, THLHTTPReply& reply) {
    PlainReply(reply, 404, "Not found");
}

THLHTTPServer::THLHTTPServer(THandler handler) : Handler(std::move(handler)) {}

THLHTTPServer::~THLHTTPServer() {
    Stop();
}

void THLHTTPServer::Start() {
    std::lock_guard lock(FLifecycleLock);
    if (FImpl) return;
    auto impl = std::make_unique<TImpl>(*this);
    impl->Open(); // on failure the half-made listeners close with impl
    FImpl = std::move(impl);
}

void THLHTTPServer::Stop() {
    std::unique_ptr<TImpl> impl;
    {
        std::lock_guard lock(FLifecycleLock);
        impl = std::move(FImpl);
    }
    if (impl) impl->StopAll();
}

bool THLHTTPServer::Active() const {
    std::lock_guard lock(FLifecycleLock);
    return FImpl != nullptr;
}

std::vector<THLHTTPBinding> THLHTTPServer::BoundBindings() const {
    std::lock_guard lock(FLifecycleLock);
    return FImpl ? FImpl->Bound() : std::vector<THLHTTPBinding>();
}

std::vector<std::uint16_t> THLHTTPServer::BoundPorts() const {
    std::vector<std::uint16_t> ports;
    for (const THLHTTPBinding& binding : BoundBindings()) ports.push_back(binding.Port);
    return ports;
}

std::size_t THLHTTPServer::ConnectionCount() const {
    std::lock_guard lock(FLifecycleLock);
    return FImpl ? FImpl->ConnectionCount() : 0;
}

} // namespace hl
