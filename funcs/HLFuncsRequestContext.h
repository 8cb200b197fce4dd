#pragma once
// The context of one REST request: who acts (the user context with its rights), the one database connection all
// of the request's work runs on, the system settings its decisions read, the REST text encoding of its parameters and
// replies, and where its log lines go.
//
// The server's pipeline builds one per request after its checks and passes it down explicitly: to the router, the
// handlers and the record twins they make (model/HLObjectDB.h). Nothing of it is kept in a thread-local or a
// process-wide value, so two requests on two threads never see each other's user, connection or encoding.
//
// The connection is opened on first use, so a request that ends before it needs the database opens none; the
// context owns it and closes it when it ends. A context may also be given a connection that its caller owns.
//
// Desktop code that writes records in a user's name gives them a context of the same kind for the user it acts for
// (its window's) on its own connection.
#include "core/HLAnswerBudget.h"
#include "funcs/HLFuncsUserContext.h"

#include <memory>
#include <string>
#include <string_view>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// Where a request's log lines go (the server's log); the receiver may be called from any request thread.
class THLLogSink {
public:
    virtual ~THLLogSink() = default;
    virtual void Log(const std::string& text) = 0;
};

class THLRequestContext {
public:
    // Works on the caller's connection (not owned; it must outlive the context).
    THLRequestContext(const THLUserContext& user, THLADConnection& connection, int encoding, THLLogSink* log = nullptr);
    // Opens a handler connection of the parameter text on first use (HLDBCreateConnectionFor); the text must
    // outlive the context. An empty text: the program's handler connection (HLDBCreateConnection).
    THLRequestContext(const THLUserContext& user, std::string_view connectionParams, int encoding,
                      THLLogSink* log = nullptr);
    ~THLRequestContext();
    THLRequestContext(const THLRequestContext&) = delete;
    THLRequestContext& operator=(const THLRequestContext&) = delete;

    const THLUserContext& User() const { return *fUser; }
    // The acting user from now on (a token's, once it is read); it must outlive the context.
    void SetUser(const THLUserContext& user) { fUser = &user; }
    // The request's connection, opened on the first call; a failure to connect is raised (and tried again on the
    // next call).
    THLADConnection& Connection();
    bool HasConnection() const { return fConnection != nullptr; }
    // The system settings the request decides on: the program's, which its start-up step made and the server
    // reads again when the system row changes (readers take its lock shared); null where the program has none, and
    // the readers take their defaults. A host that keeps other settings gives them instead.
    const TSysConfiguration* Settings() const { return fSettings; }
    void SetSettings(const TSysConfiguration* settings) { fSettings = settings; }
    // 0 unchanged, 1 the own 6-bit encoding, 2 standard Base64 (model/HLObjectMapping.h).
    int Encoding() const { return fEncoding; }
    // The request's share of the server's budget for answer bytes (held until the answer is written: see
    // TakeAnswerBytes).
    THLAnswerBudget::THold& AnswerBytes();
    // The client the answer goes to (the peer's address), whose answers share a bound of the budget.
    void SetClient(std::string client) { fClient = std::move(client); }
    // The share, to be kept by the transport until the answer is out; empty when the request took none.
    std::shared_ptr<THLAnswerBudget::THold> TakeAnswerBytes() { return std::move(fAnswerBytes); }
    // One line to the log sink; nothing without one.
    void Log(const std::string& text) const {
        if (fLog) fLog->Log(text);
    }

private:
    const THLUserContext* fUser;
    THLADConnection* fConnection = nullptr;
    std::unique_ptr<THLADConnection> fOwn;
    std::string_view fParams;
    const TSysConfiguration* fSettings;
    int fEncoding;
    THLLogSink* fLog;
    std::shared_ptr<THLAnswerBudget::THold> fAnswerBytes;
    std::string fClient;
};

// --- the desktop's main thread -----------------------------------------------------------------------------------
// The encoding of the program's own REST calls and of record objects that work without a request context: the
// desktop's and the client side's setting (default 1). Request threads never read it: a request's encoding is
// its context's.
int HLRESTEncoding();
void HLSetRESTEncoding(int encoding);

// The work of a user (a window's, a command's) on the connection, in his settings (the given ones, else the
// user's), in the program's REST encoding. A record twin made for him is given it from the start (SetContext), so
// that its defaults (the creator, his VAT rate) name him as its writes do; it must outlive the twin's work.
class THLUserRequest : public THLRequestContext {
public:
    THLUserRequest(const THLUserContext& user, THLADConnection& c, const TSysConfiguration* settings = nullptr)
        : THLRequestContext(user, c, HLRESTEncoding()) {
        if (settings || user.Settings) SetSettings(settings ? settings : user.Settings);
    }
};

} // namespace hl
