// labels: http sqlite
// The REST client against the project's own server on loopback: the HTTP transport with a handler that decodes the
// path and routes the request to the real handlers, on an SQLite database at the program's level. Covers the generic
// proxies of several record types, the named proxies (login, tasks, projects, documents, system), the SQL calls of
// the report route, the error envelopes, and HTTPS with a certificate authority made for the test.
#include "rest/client/HLRESTClientCalls.h"
#include "rest/client/HLRESTClientSide.h"
#include "rest/client/HLRESTClientSideNamed.h"
#include "rest/client/qdHLHttp.h"

#include "core/HLClock.h"
#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "model/HLLoginTokens.h"
#include "model/HLObjectReport.h"
#include "model/HLObjectUserStatus.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsProjects.h"
#include "platform/HLShellOpen.h"
#include "rest/server/HLRESTRequest.h"
#include "rest/server/HLRESTRoute.h"
#include "server/HLHTTPServer.h"
#include "worktime/records/WTObjectsStamps.h"

#include "rest/server/tests/HLRESTHandlerTestScope.h"
#include "server/tests/HLTestCertificates.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::P;
using test::patchlevel::Id;

// The keys of the rows that SetUp inserts. Tests use other numbers for records the server lacks,
// such as Id(999), Id(404) and Id(405), and Id(77) for one that an update creates, so a new
// fixture row must not take any of those.
const std::string kUser = Id(1);
const std::string kClient = Id(10);
const std::string kType = Id(30);
const std::string kProject = Id(20);
const std::string kTask = Id(40);

using test::ErrorEnvelope;

// What the server received.
struct TSeen {
    std::string Method;
    // The target as it stood in the request, kept apart from the decoded path, because tests look
    // in it for the compressed identifier, the star of a list and the paging parameter.
    std::string Target;
    // Every Authorization header in arrival order, and the basic credentials the transport decoded.
    std::vector<std::string> Authorization;
    // Both stay empty when a request brings a bearer token alone; the login test relies on that to
    // tell the two kinds of credentials apart.
    std::string AuthUsername;
    std::string AuthPassword;
    // The Cookie header.
    std::string Cookie;
};

// The transport with the real router behind it, as the REST server frames a request: the path decoded into
// object, identifier and parameter block, the form fields, and the fallback 404 for an empty answer.
class TLoopbackServer {
public:
    // The handler keeps a reference to the token table and the `this` pointer, so the table must
    // outlive the server and the object must not move. Several servers may share one table and one
    // database, as the HTTPS tests do.
    TLoopbackServer(THLLoginTokenTable& tokens, std::string connectionParams,
                    const THLHTTPTLSOptions& tls = THLHTTPTLSOptions())
        : fParams(std::move(connectionParams)) {
        // Port 0 lets the system pick a free port, so parallel runs and a second server in the
        // same test do not collide. Port() tells which one it became, and it has to be written
        // into the client's settings.
        fServer.Options.Bindings = {{"127.0.0.1", 0}};
        fServer.Options.TLS = tls;
        // The transport calls this while the test's own thread may be reading the list, hence the
        // lock. It fills fPeers, from which the client certificate test learns what the server was
        // shown.
        fServer.OnPeerCertificate = [this](const THLHTTPPeerCertificate& peer) {
            std::lock_guard<std::mutex> lock(fLock);
            fPeers.push_back(peer);
        };
        fServer.Handler = [this, &tokens](const THLHTTPRequest& in, THLHTTPReply& out) {
            {
                // The request is recorded before it is routed, so one that ends in an error still
                // counts as sent. The inner block releases the lock before the routing starts,
                // which keeps database work out of it.
                std::lock_guard<std::mutex> lock(fLock);
                TSeen seen{in.Method, in.Target, {}, in.AuthUsername, in.AuthPassword, in.Header("Cookie")};
                // A request can carry two Authorization headers, one basic and one bearer. A plain
                // lookup would yield a single one, so the whole range is copied in order.
                const auto [from, to] = in.Headers.equal_range("Authorization");
                for (auto it = from; it != to; ++it) seen.Authorization.push_back(it->second);
                fSeen.push_back(std::move(seen));
            }
            THLRESTRequest request;
            request.Method = HLRESTMethodFromName(in.Method);
            request.Fields = in.Params;
            request.ClientAddress = in.ClientAddress;
            // The handler takes each request as authenticated, so tests can call the proxies
            // without logging in first. What credentials a request brought is recorded in fSeen
            // and judged by the tests, not here.
            request.Authenticated = true;
            // The decoder is given the path without its leading slash: "/client/..." goes in as
            // "client/...". Just one slash is removed.
            std::string path = in.Path;
            if (!path.empty() && path.front() == '/') path.erase(0, 1);
            // Each request in its own context on the test's database, in the program's current encoding.
            const THLUserContext nobody;
            // The encoding is read for each request and not once at the start, so a test can
            // switch it between two calls while the server keeps running. The context has to exist
            // before the path is decoded, because decoding asks it for the encoding.
            THLRequestContext context(nobody, fParams, HLRESTEncoding());
            HLRESTDecodePath(path, request, context.Encoding());
            THLRESTReply reply;
            HLRESTRoute(request, reply, tokens, context);
            // This status is provisional: an empty body further down replaces it with 404.
            out.Status = reply.ResponseNo;
            // A client that brings no client cookie is given one, as the server does at a successful login.
            if (in.Header("Cookie").empty())
                out.Headers.emplace_back("Set-Cookie", std::string(kHLRESTClientCookie) +
                                                           "=c00c1e5; Path=/; HttpOnly; SameSite=Strict");
            out.ContentType = "application/json";
            out.Body = reply.ContentText;
            // An empty answer becomes a 404 with a plain text, whatever status the route had set.
            // The content type is cleared because that text is not JSON, which was assumed two
            // lines earlier.
            if (out.Body.empty()) {
                out.Status = 404;
                out.Reason = "Document not found";
                out.ContentType.clear();
                out.Body = "The document requested is not available.";
            }
        };
        // Started last, when bindings, TLS options and both callbacks are in place, since requests
        // may arrive from here on.
        fServer.Start();
    }
    // Stopped explicitly because members are destroyed in reverse order: the lists and the mutex
    // would go before fServer, and a request still running would write into them.
    ~TLoopbackServer() { fServer.Stop(); }

    // There is one binding, so the first bound port is the server's port; at() raises if nothing
    // was bound.
    int Port() const { return fServer.BoundPorts().at(0); }
    // Returns a copy made under the lock, so the caller can walk through it while further requests
    // arrive. A reference to an element, as in Seen().back(), lasts only to the end of the
    // statement; copy the element to keep it.
    std::vector<TSeen> Seen() {
        std::lock_guard<std::mutex> lock(fLock);
        return fSeen;
    }
    // Taken before a call, this number is also the index in Seen() of the first request the call
    // makes. The tests use it both to see whether anything was sent and as the start of a loop.
    std::size_t Requests() { return Seen().size(); }
    // The client certificates the server was shown.
    std::vector<THLHTTPPeerCertificate> Peers() {
        std::lock_guard<std::mutex> lock(fLock);
        return fPeers;
    }

private:
    std::string fParams;
    THLHTTPServer fServer;
    std::mutex fLock;
    std::vector<TSeen> fSeen;
    std::vector<THLHTTPPeerCertificate> fPeers;
};

// Each test gets its own database rows, a plain HTTP server and a client that is made current. The
// base URL and the current client are program-wide settings that the proxies use implicitly, so a
// test may change them, but SetUp and TearDown have to save and restore them.
class RESTClient : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in the called function returns only from that function, so it
        // has to be asked for here; otherwise the setup would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        test::RegisterRESTObjectsOnce();
        fHandlers = std::make_unique<test::RESTHandlerScope>(fParams, 0);
        // Saved before the client is made, because setting up a client changes the program-wide
        // base URL.
        fSavedURL = BaseRestURL();
        test::TDataBuilder data(C());
        data.User()
            .Key(kUser)
            .Shortcut("anna")
            .Set({{"password", HLHashPasswordBCrypt("geheim", kUser)}, {"active", 1}})
            .FirstName("Anna")
            .LastName("Test")
            .Set("persnr", 1)
            .Insert();
        data.Client().Key(kClient).Name("Mueller").Number(7).Insert();
        data.ProjectType().Key(kType).Name("Bau").Set("icon", 5).Insert();
        // The project refers to the client and the type, and the task below to the project and the
        // user, so the rows go in with the ones they refer to first.
        data.Project(kClient)
            .Key(kProject)
            .Main()
            .Name("Haus")
            .Set({{"accountmode", 1}, {"minutesneeded", 0}})
            .Type(kType)
            .Insert();
        // TaskSettersSendOnlyChanges starts from these values: priority 3 and state 0 are what its
        // "same priority" and "same state" cases set again. Changing them here would make those
        // cases send an update.
        data.Task(kProject)
            .Key(kTask)
            .User(kUser)
            .Text("Ziegel")
            .Set({{"priority", 3}, {"taskstate", 0}, {"minutesneeded", 0}})
            .Insert();
        // The server works through its own contexts on the same database, so the rows must be
        // committed before it can see them.
        Commit();
        // The server comes before the client because the client's settings file needs the port
        // that was chosen at the start.
        fServer = std::make_unique<TLoopbackServer>(fTokens, fParams);
        fClient = Client(WriteIni("client.ini", "[Connection]\nServerUrlIntranet=127.0.0.1\nPortIntranet=" +
                                                    std::to_string(fServer->Port()) + "\n"),
                         false);
        // The proxies take no client as an argument; they use the current one, which this scope
        // sets and gives back when it is destroyed.
        fCurrent = std::make_unique<THLScopedBaseIdHTTP>(fClient.get());
    }

    // The scope goes first, as it refers to the client. The server is stopped before the handler
    // scope and the database are taken away, so no request can still be using them. After a SetUp
    // that ended early the pointers are empty and resetting them does nothing.
    void TearDown() override {
        fCurrent.reset();
        fServer.reset();
        fClient.reset();
        SetBaseRestURL(fSavedURL);
        fHandlers.reset();
        PatchlevelDatabase::TearDown();
    }

    // A file of the same name is overwritten, which the loops over settings use. The stream is a
    // temporary, so it is closed and its text written out at the end of that statement, before the
    // path is handed to a reader.
    std::string WriteIni(const std::string& name, const std::string& text) {
        const std::string file = fDir->Path() + "/" + name;
        std::ofstream(file) << text;
        return file;
    }

    // Makes a client from a settings file and changes the base URL along the way. It does not make
    // the client current: the caller owns it and has to put it into a THLScopedBaseIdHTTP that
    // ends before the client does.
    static std::unique_ptr<THLHttp> Client(const std::string& ini, bool ssl) {
        auto client = CreateRestHttpClient(false, ssl, 1, ini);
        client->ConnectTimeout = std::chrono::milliseconds(5000);
        client->RequestTimeout = std::chrono::milliseconds(60000);
        return client;
    }

    // A row's text column; empty when there is no such row.
    std::string Column(const std::string& table, const std::string& column, const std::string& key,
                       const std::string& id) {
        // Names of tables and columns cannot be bound as parameters, so they are joined into the
        // text and must be fixed names from the tests; the identifier is bound.
        const std::string value =
            Text("select " + column + " from " + table + " where " + key + " = :k", P({{"k", id}}));
        // Ends the transaction the read may have opened, so the test's connection does not stand
        // in the way of the server's next write and the next read sees its result.
        Commit();
        return value;
    }
    // True only when the row is still there and marked in storniert. A row that was physically
    // removed counts 0 and gives false, so this tells a soft delete from a real one.
    bool Cancelled(const std::string& table, const std::string& key, const std::string& id) {
        const int n = Count("select count(*) from " + table + " where " + key + " = :k and storniert is not null",
                            P({{"k", id}}));
        Commit();
        return n == 1;
    }

    // Declared before fServer, which holds a reference to it, and therefore destroyed after it.
    THLLoginTokenTable fTokens;
    std::unique_ptr<test::RESTHandlerScope> fHandlers;
    std::unique_ptr<TLoopbackServer> fServer;
    std::unique_ptr<THLHttp> fClient;
    std::unique_ptr<THLScopedBaseIdHTTP> fCurrent;
    // Created with the fixture object and not in SetUp, so the folder is there for any settings
    // file or certificate a test writes.
    std::unique_ptr<test::TempDir> fDir = std::make_unique<test::TempDir>("hlrestclient");
    std::string fSavedURL;
};

// One record type through its generic proxy: create, read back, update, list with a filter, delete.
template <class T> struct TProxyCase {
    // TextColumn and TextField must stand for the same value, for instance the column "clientname"
    // and fields.clientname: the text is written through the field and checked in the column. Key
    // is the column that holds the record's identifier.
    std::string Table;
    std::string Key;
    std::string TextColumn;
    std::function<void(T&)> Prepare;           // the fields a new record needs
    std::function<std::string&(T&)> TextField; // the text field that is changed
};

// Takes one record through its whole life, each step building on the one before. The two database
// checks come in as functions because a free function cannot reach the fixture's protected
// members. A failing ASSERT leaves only this function, so the caller still goes on to the next
// record type.
template <class T>
void ExerciseProxy(const TProxyCase<T>& c, TLoopbackServer& server,
                   const std::function<std::string(const std::string&, const std::string&, const std::string&,
                                                   const std::string&)>& column,
                   const std::function<bool(const std::string&, const std::string&, const std::string&)>& cancelled) {
    // Holds characters with a meaning of their own in JSON, form fields or paths, and one two-byte
    // UTF-8 letter. The column must hold exactly this text after the round trip, so an escape
    // missed or applied twice shows up.
    const std::string name = "Neu \"eins\" & \xC3\xA4/%";
    THLRESTClientSide<T> created;
    c.Prepare(*created.hlobject);
    c.TextField(*created.hlobject) = name;
    const THLAPIRESTResponse add = created.add();
    // Checked before it is used, since all later steps address the record by it.
    const std::string id = created.hlobject->UUID();
    ASSERT_TRUE(HLIsStrictGUID(id)) << id;
    EXPECT_EQ(add.errorcode, 0) << add.errortext;
    EXPECT_EQ(add.statuscode, 201);
    EXPECT_EQ(add.statustext, "Create Ok");
    // The answer names the record in the full form, although the path carried the compressed one.
    EXPECT_EQ(add.return_, id);
    EXPECT_NE(server.Seen().back().Target.find("/" + CompressGUID(id)), std::string::npos) << "32 digits in the path";
    EXPECT_EQ(column(c.Table, c.TextColumn, c.Key, id), name);

    // Read back under the 32-digit form.
    THLRESTClientSide<T> read;
    // The compressed form is accepted as an argument, but the proxy ends up with the full
    // identifier, as the last check of this step shows.
    const THLAPIRESTResponse got = read.get(CompressGUID(id));
    EXPECT_EQ(got.errorcode, 0) << got.errortext;
    EXPECT_EQ(c.TextField(*read.hlobject), name);
    EXPECT_EQ(read.hlobject->UUID(), id);

    // Update.
    c.TextField(*read.hlobject) = "Zweiter Name";
    // The proxy that was just read is sent back, so the fields not touched here go out as the
    // server delivered them. It also supplies the identifier, which is why update() needs no
    // argument.
    const THLAPIRESTResponse updated = read.update();
    EXPECT_EQ(updated.errorcode, 0) << updated.errortext;
    EXPECT_EQ(updated.statuscode, 200);
    EXPECT_EQ(updated.statustext, "Update Ok");
    EXPECT_EQ(column(c.Table, c.TextColumn, c.Key, id), "Zweiter Name");

    // List with a filter on the changed field: exactly this record, filed under its identifier.
    THLRESTClientSide<T> lister;
    // The filter is a JSON object with an SQL condition as a string, for clients
    // {"sqlfilter":"clientname = 'Zweiter Name'"}. Quoting through HLJSONQuote keeps the JSON
    // valid whatever the condition contains.
    const std::string filter = "{\"sqlfilter\":" + HLJSONQuote(c.TextColumn + " = 'Zweiter Name'") + "}";
    std::unique_ptr<typename THLRESTClientSide<T>::TList> list = lister.List(filter);
    // Both checks must stop the function: the next line dereferences what Find returns, and that
    // is null for an identifier not in the list.
    ASSERT_EQ(list->Count(), 1u);
    ASSERT_NE(list->Find(id), nullptr);
    EXPECT_EQ(list->Find(id)->hlobject->UUID(), id);

    // Delete: a soft delete on the server, a cleared envelope here.
    const THLAPIRESTResponse deleted = read.delete_();
    EXPECT_EQ(deleted.errorcode, 0) << deleted.errortext;
    EXPECT_EQ(deleted.errortext, "");
    EXPECT_TRUE(cancelled(c.Table, c.Key, id));
    // The check of the mark goes straight to the database and not through the server, so the last
    // request recorded is still the delete.
    EXPECT_EQ(server.Seen().back().Method, "DELETE");
}

TEST_P(RESTClient, GenericProxiesOfSeveralRecordTypes) {
    const auto column = [this](const std::string& t, const std::string& col, const std::string& k,
                               const std::string& id) { return Column(t, col, k, id); };
    const auto cancelled = [this](const std::string& t, const std::string& k, const std::string& id) {
        return Cancelled(t, k, id);
    };
    {
        SCOPED_TRACE("client");
        // The number 99 differs from the 7 of the fixture's client. The braces around each record
        // type end its trace message, so a failure names the right type.
        ExerciseProxy<THLObjectClient>({"clients", "client_nr", "clientname",
                                        [](THLObjectClient& o) { o.fields.clientid = 99; },
                                        [](THLObjectClient& o) -> std::string& { return o.fields.clientname; }},
                                       *fServer, column, cancelled);
    }
    {
        SCOPED_TRACE("project");
        // A project needs an owner and a type, and both point to rows that SetUp inserted.
        ExerciseProxy<THLObjectProject>({"projects", "project_nr", "projectname",
                                         [](THLObjectProject& o) {
                                             o.fields.client_nr = kClient;
                                             o.fields.projecttype_nr = kType;
                                         },
                                         [](THLObjectProject& o) -> std::string& { return o.fields.projectname; }},
                                        *fServer, column, cancelled);
    }
    {
        SCOPED_TRACE("worktimestamp");
        ExerciseProxy<TWTObjectWorktimestamp>(
            {"worktimestamps", "worktimestamp_nr", "comment",
             [](TWTObjectWorktimestamp& o) {
                 o.fields.user_nr = kUser;
                 o.fields.stamptime = EncodeDateTime(2026, 5, 6, 8, 0, 0);
             },
             [](TWTObjectWorktimestamp& o) -> std::string& { return o.fields.comment; }},
            *fServer, column, cancelled);
    }
}

TEST_P(RESTClient, ErrorEnvelopesAndRefusals) {
    const std::string missing = Id(999);
    // One expected outcome. Sent separates a refusal by the proxy, which causes no request, from
    // one by the server; both can carry errorcode 5, so the code alone would not tell them apart.
    struct Case {
        std::string Name;
        std::function<THLAPIRESTResponse()> Call;
        int Errorcode;
        std::string Errortext; // the exact text; "*" any non-empty text
        bool Sent;
    };
    // The calls are stored as functions and run in the loop, so the request count can be taken
    // immediately before each. Identifiers are checked in full: a valid GUID followed by ";x" is
    // refused just like "xyz", and nothing is sent.
    const Case cases[] = {
        {"get of a missing record", [&] { return THLRESTClientSide<THLObjectClient>().get(missing); }, 5,
         "HTTP/1.1 404 Not Found", true},
        {"get without identifier", [] { return THLRESTClientSide<THLObjectClient>().get(); }, 5, "", false},
        {"get of a text that is no identifier", [] { return THLRESTClientSide<THLObjectClient>().get("xyz"); }, 5, "",
         false},
        {"get of a GUID with trailing text", [] { return THLRESTClientSide<THLObjectClient>().get(kClient + ";x"); }, 5,
         "", false},
        {"get while a get of the proxy runs",
         [] {
             // The flag is set by hand to imitate a get that is still under way on the same proxy.
             // A second get is then refused with errorcode 5 although the identifier is valid.
             THLRESTClientSide<THLObjectClient> busy;
             busy.IsReading = true;
             return busy.get(kClient);
         },
         5, "", false},
        {"update without identifier", [] { return THLRESTClientSide<THLObjectClient>().update(); }, 5, "", false},
        {"delete of an invalid identifier", [] { return THLRESTClientSide<THLObjectClient>().delete_("{1234}"); }, 5,
         "", false},
        {"delete the server refuses", [&] { return THLRESTClientSide<THLObjectClient>().delete_(missing); }, 5, "*",
         true},
        {"update of a route without writes",
         [] {
             // Called below the proxies, so the route's own answer comes through: here errorcode
             // is the 405 from the error envelope and errortext the whole envelope, not the
             // general 5 with a status line.
             THLAPIRESTResponse r;
             THLHTTPParams params{{"user_nr", kUser}};
             RestUpdate("userstatus", kUser, params, r);
             return r;
         },
         405, ErrorEnvelope(405, "Update not supported"), true},
        {"add of an unknown object",
         [] {
             THLAPIRESTResponse r;
             RestAdd("nosuchobject", kClient, THLHTTPParams(), r);
             return r;
         },
         5, "*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::size_t before = fServer->Requests();
        const THLAPIRESTResponse r = c.Call();
        EXPECT_EQ(r.errorcode, c.Errorcode);
        if (c.Errortext == "*")
            EXPECT_FALSE(r.errortext.empty());
        else
            EXPECT_EQ(r.errortext, c.Errortext);
        // An error leaves statuscode at 0 even when the server answered. For the missing record
        // the 404 appears only inside errortext, as "HTTP/1.1 404 Not Found", while errorcode is
        // 5.
        EXPECT_EQ(r.statuscode, 0);
        EXPECT_EQ(fServer->Requests() > before, c.Sent);
    }

    // A missing record keeps the proxy's contents.
    THLRESTClientSide<THLObjectClient> kept;
    // Filled before the failing get, so an overwritten or emptied record would be noticed.
    kept.hlobject->fields.clientname = "bleibt";
    kept.get(missing);
    EXPECT_EQ(kept.hlobject->fields.clientname, "bleibt");

    // Lists: a route without a list gives an empty dictionary, an unknown route raises with the status text.
    EXPECT_TRUE(THLRESTClientSide<THLObjectDocumentProject>().List("")->Empty());
    EXPECT_TRUE(THLRESTClientSide<THLObjectUserStatus>().List("")->Empty());
    EXPECT_EQ(fServer->Seen().back().Target, "/userstatus/*") << "no slash after the star without a filter";
    THLAPIRESTResponse none;
    // Starts without a value and must stay so after the failure, which lets a caller tell "no
    // answer" from an answer with an empty list.
    std::optional<boost::json::value> json;
    RestList("nosuchobject", json, "", none);
    EXPECT_EQ(none.errorcode, 5);
    EXPECT_EQ(none.errortext, "HTTP/1.1 400 Bad Request");
    EXPECT_FALSE(json.has_value());

    // An update of a record the server lacks creates it.
    THLRESTClientSide<THLObjectClient> fresh(Id(77));
    fresh.hlobject->fields.clientname = "Frisch";
    const THLAPIRESTResponse created = fresh.update();
    // The 201 is how a caller learns that the update created the record; an update of an existing
    // one gives 200, as in ExerciseProxy.
    EXPECT_EQ(created.statuscode, 201);
    EXPECT_EQ(created.return_, Id(77));
    EXPECT_EQ(Column("clients", "clientname", "client_nr", Id(77)), "Frisch");
}

TEST_P(RESTClient, TransportFailuresAndMissingClient) {
    // Nothing listens on port 1: errorcode 5 with the library's message, and RestUpdate raises.
    SetBaseRestURL("http://127.0.0.1:1/");
    // A failed connection is reported in two ways. RestDelete and get() put it into the response,
    // while update() and List() raise, so callers of those two need a handler as well as a look at
    // errorcode. The base URL changed above is restored in TearDown.
    THLAPIRESTResponse r;
    RestDelete("client", kClient, r);
    EXPECT_EQ(r.errorcode, 5);
    EXPECT_FALSE(r.errortext.empty());
    EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 5);
    EXPECT_THROW(THLRESTClientSide<THLObjectClient>(kClient).update(), Exception);
    EXPECT_THROW(THLRESTClientSide<THLObjectClient>().List(""), Exception);

    // Without a current client every call raises.
    THLScopedBaseIdHTTP none(nullptr);
    // A missing client is treated differently from a failed connection: RestDelete and RestGet
    // raise here too, though above a delete and a get without a listener came back with errorcode
    // 5.
    const std::function<void()> calls[] = {
        [] {
            THLAPIRESTResponse e;
            RestDelete("client", kClient, e);
        },
        [] {
            THLAPIRESTResponse e;
            std::string reply;
            RestGet("client", kClient, reply, e);
        },
        [] {
            THLAPIRESTResponse e;
            std::optional<boost::json::value> v;
            RestCommand(v, "{}", e);
        },
        [] { THLRESTClientSideLogin::CheckToken(kClient); },
    };
    for (const auto& call : calls) {
        // Written out instead of using EXPECT_THROW because the text of the exception is checked
        // as well. The failure after the call reports a call that came back without raising.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "BaseIdHTTP is nil");
        }
    }
}

TEST_P(RESTClient, LoginTokensThroughTheNamedProxy) {
    THLRESTClientSideLogin login;
    const THLAPIRESTResponse wrong = login.GetToken("anna", "falsch", "chk");
    EXPECT_EQ(wrong.errorcode, 5);
    // A refused login must leave no token in the proxy, or a caller that looks only at the field
    // would take the login as done.
    EXPECT_EQ(login.hlobject->fields.logintoken_nr, "");

    // Quotes, a backslash and the separators of paths and queries must reach the server unchanged,
    // otherwise the comparison with the stored hash fails.
    const std::string password = "ge\"heim\\ ?&/";
    Exec("update users set password = :pw where user_nr = :u",
         P({{"pw", HLHashPasswordBCrypt(password, kUser)}, {"u", kUser}}));
    // Without the commit the server would still compare against the old hash.
    Commit();
    const THLAPIRESTResponse issued = login.GetToken("anna", password, "chk");
    ASSERT_EQ(issued.errorcode, 0) << issued.errortext;
    // Copied because the token is used to the end of the test, in the settings loop and for its
    // own removal.
    const std::string token = login.hlobject->fields.logintoken_nr;
    EXPECT_TRUE(HLIsStrictGUID(token)) << token;
    EXPECT_EQ(login.hlobject->fields.user_nr, kUser);
    EXPECT_GT(login.hlobject->fields.validtill, login.hlobject->fields.logindate);

    EXPECT_EQ(THLRESTClientSideLogin::CheckToken(token).errorcode, 0);
    EXPECT_EQ(THLRESTClientSideLogin::CheckToken(Id(5)).errorcode, 5) << "an unknown token is refused";

    // The token travels as bearer token once the client is initialised with it, beside basic credentials when
    // those are on.
    const std::string port = std::to_string(fServer->Port());
    struct Case {
        std::string Name;
        std::string Ini;
        std::vector<std::string> Authorization;
        std::string User;
        std::string Password;
    };
    // The settings file holds the basic password in scrambled form, and the client has to recover
    // it. The password contains a colon itself, so the server must split the credentials at the
    // first one, into "sync" and the rest. When both kinds are sent, basic comes before bearer.
    const Case cases[] = {
        {"token alone", "[Connection]\nPortIntranet=" + port + "\n", {"Bearer " + token}, "", ""},
        {"token and basic credentials",
         "[Connection]\nPortIntranet=" + port + "\nLoginUsername=sync\nLoginpassword=" + HLEncryptPassword("p:w\"1") +
             "\n",
         {"Basic c3luYzpwOnciMQ==", "Bearer " + token},
         "sync",
         "p:w\"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The token is set before Initialize, since the client takes it over there. The same
        // client object is set up anew for each case, so what the previous settings left behind
        // must not show in the headers.
        fClient->logintoken_nr = token;
        fClient->Initialize(false, false, 1, WriteIni("token.ini", c.Ini));
        EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 0);
        const TSeen seen = fServer->Seen().back();
        EXPECT_EQ(seen.Authorization, c.Authorization);
        EXPECT_EQ(seen.AuthUsername, c.User);
        EXPECT_EQ(seen.AuthPassword, c.Password);
    }
    // Basic credentials alone through the library.
    fClient->logintoken_nr.clear();
    // Initialised again after the token was cleared, with the same settings as the second case.
    // Just the basic header may remain.
    fClient->Initialize(false, false, 1, WriteIni("token.ini", cases[1].Ini));
    EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 0);
    EXPECT_EQ(fServer->Seen().back().Authorization, std::vector<std::string>{"Basic c3luYzpwOnciMQ=="});

    // The same token passed the check earlier in this test, so the refusal that follows comes from
    // its removal.
    EXPECT_EQ(THLRESTClientSideLogin::RemoveToken(token).errorcode, 0);
    EXPECT_EQ(THLRESTClientSideLogin::CheckToken(token).errorcode, 5);
}

// The client keeps the cookie the server gave it and brings it with every later request (by which the server knows
// it during a lock-out of failed logins).
TEST_P(RESTClient, TheClientBringsBackTheCookieItWasGiven) {
    const std::size_t before = fServer->Requests();
    EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 0);
    EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 0);
    EXPECT_EQ(THLRESTClientSide<THLObjectClient>().get(kClient).errorcode, 0);
    const std::vector<TSeen> seen = fServer->Seen();
    // Exactly one request per get. The test must stop here otherwise, because the next lines index
    // into the list.
    ASSERT_EQ(seen.size(), before + 3);
    // The client keeps the value alone; path and the other attributes of the Set-Cookie header are
    // not part of it.
    EXPECT_EQ(fClient->ClientCookie(), "c00c1e5");
    // The loopback server hands out a cookie only to a request without one. The first get receives
    // it, and the second and third bring it back.
    EXPECT_EQ(seen[before + 1].Cookie, "hlclient=c00c1e5");
    EXPECT_EQ(seen[before + 2].Cookie, "hlclient=c00c1e5");
}

TEST_P(RESTClient, TaskSettersSendOnlyChanges) {
    struct Case {
        std::string Name;
        std::function<THLAPIRESTResponse()> Call;
        int Errorcode;
        bool Sent;
    };
    // The cases run in this order on one task, and the query at the end checks what they add up
    // to. "Same state" passes the comment "nicht" with an unchanged state: nothing is sent, and
    // the final check finds the comment still empty. The missing task fails at its get, so no
    // update follows.
    const Case cases[] = {
        {"same priority", [] { return THLRESTClientSideTask::SetPriority(kTask, hlpriNormal); }, 0, false},
        {"new priority", [] { return THLRESTClientSideTask::SetPriority(kTask, hlpriHighest); }, 0, true},
        {"same state", [] { return THLRESTClientSideTask::SetTaskstate(kTask, 0, "nicht", 0); }, 0, false},
        {"new state", [] { return THLRESTClientSideTask::SetTaskstate(kTask, 2, "", 0); }, 0, true},
        {"progress", [] { return THLRESTClientSideTask::SetProgress(kTask, 40); }, 0, true},
        {"category of a missing task", [] { return THLRESTClientSideTask::SetCategory(Id(404), Id(3)); }, 5, false},
        {"user", [] { return THLRESTClientSideTask::SetUser(kTask, Id(2)); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::size_t before = fServer->Requests();
        const THLAPIRESTResponse r = c.Call();
        EXPECT_EQ(r.errorcode, c.Errorcode) << r.errortext;
        // A get always; an update only for a change.
        std::size_t posts = 0;
        const std::vector<TSeen> seen = fServer->Seen();
        // Each comparison adds 0 or 1, so the sum is the number of updates since `before`.
        // Counting all requests would not do, because a setter reads the task first.
        for (std::size_t i = before; i < seen.size(); ++i) posts += seen[i].Method == "POST";
        EXPECT_EQ(posts, c.Sent ? 1u : 0u);
    }
    // All changes in one condition: the count is 1 only if each took effect and none undid
    // another. An absent comment counts as empty.
    const int rows = Count("select count(*) from todo where todo_nr = :t and priority = 1 and taskstate = 2 and "
                           "progress = 40 and user_nr = :u and coalesce(taskstatecomment, '') = ''",
                           P({{"t", kTask}, {"u", Id(2)}}));
    Commit();
    EXPECT_EQ(rows, 1);
}

// The commands reach the command route and change the user's running entry; the comment arrives intact.
TEST_P(RESTClient, ProjectCommandsReachTheCommandRoute) {
    // Server and test share one process, so this clock also governs the times the server records.
    // It stands still until advanced, which makes the durations below exact.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 6, 9, 0, 0)));
    const THLDBParams user = P({{"u", kUser}});
    // The end of a select, used for several columns. An entry is running while it has no end time
    // and is not cancelled.
    const std::string running = "from times where user_nr = :u and tilltime is null and storniert is null";
    const std::string comment = "Ende \"heute\" / 50% & mehr";
    // project assignments are on by default: the user is assigned to the project he starts
    test::TDataBuilder(C()).UserProject(kUser, kProject).Insert();
    Commit();

    EXPECT_EQ(THLRESTClientSideProject::RecalcTotals(kProject).errorcode, 0);
    EXPECT_EQ(THLRESTClientSideProject::RecalcTotals("xyz").errorcode, 5);

    THLAPIRESTResponse r = THLRESTClientSideProject::StartProject(kProject, kUser, comment);
    EXPECT_EQ(r.errorcode, 0) << r.errortext;
    EXPECT_EQ(Text("select project_nr " + running, user), kProject);
    EXPECT_EQ(Text("select comment " + running, user), comment);
    // The entry's key is noted while it runs; once stopped, it no longer meets the condition in
    // `running`.
    const std::string entry = Text("select times_nr " + running, user);
    Commit();

    // The entry started at 9:00 and is stopped at 9:05, which gives the 5 in minutesneeded below.
    Clock::Advance(std::chrono::minutes(5));
    r = THLRESTClientSideProject::StopCurrentProject(kUser, "Schluss");
    EXPECT_EQ(r.errorcode, 0) << r.errortext;
    EXPECT_EQ(Count("select count(*) " + running, user), 0);
    EXPECT_EQ(Count("select minutesneeded from times where times_nr = :t", P({{"t", entry}})), 5);
    // The comment given at the stop replaces the one from the start.
    EXPECT_EQ(Text("select comment from times where times_nr = :t", P({{"t", entry}})), "Schluss");
    Commit();

    // Started again at 9:05 and paused without moving the clock, so the entry has no duration.
    ASSERT_EQ(THLRESTClientSideProject::StartProject(kProject, kUser, "").errorcode, 0);
    r = THLRESTClientSideProject::PauseCurrentProject(kUser, comment);
    EXPECT_EQ(r.errorcode, 0) << r.errortext;
    EXPECT_EQ(Count("select count(*) " + running, user), 0) << "a pause in the same minute removes the entry";
}

TEST_P(RESTClient, SystemRecordAndItsDisplayText) {
    THLRESTClientSideSystem system;
    // Unlike a record that was read, a fresh system proxy has no identifier to fall back on, so
    // one must be passed. The next call passes Id(5), for which SetUp inserted no row, and is
    // answered all the same.
    EXPECT_EQ(system.get().errorcode, 5) << "no identifier of its own";
    const THLAPIRESTResponse r = system.get(Id(5));
    ASSERT_EQ(r.errorcode, 0) << r.errortext;
    EXPECT_EQ(system.hlobject->fields.RESTAPILevel, 12);
    EXPECT_GT(system.hlobject->fields.patchleveldb, 0);

    struct Case {
        std::string Databasename;
        std::int32_t Databasetype;
        std::string Text;
    };
    // An empty database name leaves out the first line altogether. Type 3 reads as SQLite and 6 as
    // PostgreSQL; others become "unknown". The value 259 is 256 + 3, so cutting the type down to
    // one byte would wrongly give SQLite.
    const Case cases[] = {
        {"zeit", 3,
         "Datenbank: zeit\r\nZodazuraviversion: 1.2\r\nPatchlevel: 93\r\nRESTAPI-Level: 12\r\nZeitzone: "
         "Europe/Berlin\r\nDatenbank: SQLite"},
        {"", 6,
         "Zodazuraviversion: 1.2\r\nPatchlevel: 93\r\nRESTAPI-Level: 12\r\nZeitzone: Europe/Berlin\r\nDatenbank: "
         "PostgreSQL"},
        {"", 9,
         "Zodazuraviversion: 1.2\r\nPatchlevel: 93\r\nRESTAPI-Level: 12\r\nZeitzone: Europe/Berlin\r\nDatenbank: "
         "unknown"},
        {"", 259,
         "Zodazuraviversion: 1.2\r\nPatchlevel: 93\r\nRESTAPI-Level: 12\r\nZeitzone: Europe/Berlin\r\nDatenbank: "
         "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Databasetype);
        // Changes only the proxy's own copy; the text is built from these fields without another
        // request.
        THLSystemData& d = system.hlobject->fields;
        d.databasename = c.Databasename;
        d.databasetype = c.Databasetype;
        d.version = "1.2";
        d.patchleveldb = 93;
        d.timezonename = "Europe/Berlin";
        EXPECT_EQ(system.BuildReturnMessage(), c.Text);
    }
}

TEST_P(RESTClient, SQLOverTheReportRoute) {
    THLAPIRESTResponse r;
    // The statement carries double quotes inside an SQL string, and the column must show them
    // unchanged.
    RestExecuteSQL("update clients set info = 'zitiert \"so\"' where clientid = 7", r);
    EXPECT_EQ(r.errorcode, 0) << r.errortext;
    EXPECT_EQ(Column("clients", "info", "client_nr", kClient), "zitiert \"so\"");

    const std::size_t before = fServer->Requests();
    RestExecuteSQL("", r);
    EXPECT_EQ(fServer->Requests(), before) << "nothing is sent for an empty statement";
    // A statement that fails on the server raises, even though a response is passed in. A select
    // into a dataset behaves differently: further down, the same kind of error gives a null
    // pointer.
    EXPECT_THROW(RestExecuteSQL("update nosuchtable set x = 1", r), Exception);

    std::optional<THLJSONDictionaries> rows;
    RestSelectSQLToDictionaries("select clientname, clientid from clients where clientid = 7", rows, r);
    ASSERT_TRUE(rows.has_value());
    // The size is checked with ASSERT because the next line dereferences begin().
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->begin()->second.at("clientname").AsString(), "Mueller");

    // The last two arguments are the first row, counted from 0, and the number of rows. With a
    // start at 0 the target has no "firstrec", even though a limit of 50 is given.
    std::unique_ptr<THLMemTable> table =
        RestSelectSQLToDataset("select clientname from clients where clientid = 7", 0, 50);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(fServer->Seen().back().Target.find("firstrec"), std::string::npos);
    EXPECT_EQ(RestSelectSQLToDataset("select * from nosuchtable", 0, 0), nullptr);

    // Paging: the second row alone.
    const int clients = Count("select count(*) from clients");
    Commit();
    // With fewer than two rows a page starting at the second would be empty and the check below
    // would fail for the wrong reason.
    ASSERT_GE(clients, 2);
    // Start 1 and length 1 skip one row and return one. The order clause makes clear which row is
    // the second.
    std::unique_ptr<THLMemTable> page =
        RestSelectSQLToDataset("select clientname from clients order by clientname", 1, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->RecordCount(), 1);
    EXPECT_NE(fServer->Seen().back().Target.find("firstrec"), std::string::npos);
}

TEST_P(RESTClient, DocumentsTravelWithTheirContent) {
    // A document with its content, sent and read back into a fresh proxy.
    const std::string source = fDir->Path() + "/Bericht.txt";
    // The length 16 is given explicitly because the text contains a zero byte, at which a plain
    // literal would end after "Inhalt". With the 5000 letters that makes 5016 bytes, the size
    // expected in the record.
    const std::string bytes = std::string("Inhalt\0mit Null\n", 16) + std::string(5000, 'x');
    std::ofstream(source, std::ios::binary) << bytes;
    // The source gets the execute bit so that the check on the copy means something: the bit must
    // not travel with the content.
    std::filesystem::permissions(source, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    THLRESTClientSideDocument document;
    ASSERT_TRUE(document.ReadFileContentFromFile(source));
    EXPECT_EQ(document.hlobject->fields.filename, "Bericht.txt");
    EXPECT_EQ(document.hlobject->fields.filesize, static_cast<std::int32_t>(bytes.size()));
    document.hlobject->fields.title = "Bericht";
    // The document is added before it is linked, since the link refers to its record.
    ASSERT_EQ(document.add().errorcode, 0);
    // the link names the user who made it
    const THLUserContext anna = test::LoginUser(*C(), kUser);
    // The context decides whose name the link carries; the count below requires kUser as its
    // creator.
    EXPECT_TRUE(document.AddLink(anna, kClient, kProject));
    const int links = Count("select count(*) from documentprojects where document_nr = :d and project_nr = :p and "
                            "creator_nr = :u",
                            P({{"d", document.hlobject->UUID()}, {"p", kProject}, {"u", kUser}}));
    Commit();
    EXPECT_EQ(links, 1);

    THLRESTClientSideDocument read;
    ASSERT_EQ(read.get(document.hlobject->UUID()).errorcode, 0);
    const std::string copy = fDir->Path() + "/Kopie.txt";
    ASSERT_TRUE(read.WriteFileContentToFile(copy));
    // Opened in binary mode so that line ends and the zero byte are compared as they are in the
    // file.
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    const auto perms = std::filesystem::status(copy).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none) << "no execute bit";
    // Times count in days, so 2.0 / 86400 is two seconds. The copy carries the time of the source,
    // not the moment it was written; the tolerance allows for rounding on the way.
    EXPECT_NEAR(FileDateTime(copy), FileDateTime(source), 2.0 / 86400);

    // Opening writes the file under the last part of its name into the temporary folder, only on request.
    struct Case {
        std::string Filename;
        std::string Opened; // empty: refused
    };
    // Both "/" and "\\" separate the parts of a name, whatever the platform, and only what follows
    // the last one is used. If that is empty, "." or "..", no file name is left and the opening is
    // refused.
    const Case cases[] = {
        {"Bericht.txt", "Bericht.txt"},
        {"../../etc/evil.sh", "evil.sh"},
        {"C:\\Users\\x\\plan.pdf", "plan.pdf"},
        {"..", ""},
        {"dir/.", ""},
        {"dir/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Filename);
        // Stands in for the desktop, so nothing is really started; it notes the paths it was asked
        // to open. Made anew in each round, so FOpened holds the paths of one case.
        THLFakeShellOpen shell;
        THLScopedShell scoped(shell);
        // Only the name changes; the content is still the one fetched above.
        read.hlobject->fields.filename = c.Filename;
        const bool opened = read.OpenFile();
        if (c.Opened.empty()) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(shell.FOpened.empty());
            continue;
        }
        EXPECT_TRUE(opened);
        ASSERT_EQ(shell.FOpened.size(), 1u);
        // in a folder of its own below the temporary folder, which only the user may enter
        const std::filesystem::path file = shell.FOpened[0];
        EXPECT_EQ(file.filename().string(), c.Opened);
        // rfind with position 0 matches at the start alone, so this checks that the path begins
        // with the temporary folder and the prefix "hlprivate-".
        EXPECT_EQ(file.string().rfind(GetTempDir() + "hlprivate-", 0), 0u) << file;
        // The permissions are those of the folder around the file: group and others have none of
        // read, write and enter.
        EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        EXPECT_EQ(std::filesystem::status(shell.FOpened[0]).permissions() & std::filesystem::perms::owner_exec,
                  std::filesystem::perms::none);
        std::filesystem::remove(shell.FOpened[0]);
    }
}

TEST_P(RESTClient, ParameterTextsTravelUnderEveryEncoding) {
    // Texts holding "/", quotes and non-ASCII characters in the login request, the list filter and the record read.
    const std::string password = "ge/\"heim\\ ?&+=\xC3\xA4";
    Exec("update users set password = :pw where user_nr = :u",
         P({{"pw", HLHashPasswordBCrypt(password, kUser)}, {"u", kUser}}));
    Exec("update clients set clientname = :n where client_nr = :c",
         P({{"n", "M\xC3\xBCller/\"Sohn\""}, {"c", kClient}}));
    Commit();
    // The password and the client name are set once, and then each of the three encodings has to
    // carry the same texts.
    for (const int encoding : {0, 1, 2}) {
        SCOPED_TRACE(encoding);
        // Puts this encoding in place of the 0 from SetUp until the round ends. Client and server
        // run in one process and the handler reads the setting for each request, so both sides
        // switch together.
        test::RESTHandlerScope scope(fParams, encoding);
        THLRESTClientSideLogin login;
        EXPECT_EQ(login.GetToken("anna", password, "c/k").errorcode, 0);
        EXPECT_TRUE(HLIsStrictGUID(login.hlobject->fields.logintoken_nr));

        THLRESTClientSide<THLObjectClient> lister;
        // The text is wrapped several times: in single quotes for SQL, then as a JSON string that
        // escapes its double quotes, then in the current encoding for the path. Each layer has to
        // be undone in reverse for the one match to be found.
        const auto list = lister.List("{\"sqlfilter\":" + HLJSONQuote("clientname = 'M\xC3\xBCller/\"Sohn\"'") + "}");
        ASSERT_EQ(list->Count(), 1u);
        EXPECT_EQ(list->Find(kClient)->hlobject->fields.clientname, "M\xC3\xBCller/\"Sohn\"");

        THLRESTClientSide<THLObjectClient> read;
        EXPECT_EQ(read.get(kClient).errorcode, 0);
        EXPECT_EQ(read.hlobject->fields.clientname, "M\xC3\xBCller/\"Sohn\"");
    }
}

TEST_P(RESTClient, DatasetRowsSynchroniseByTheirChangeStamps) {
    const TDateTime stamp = EncodeDateTime(2026, 5, 6, 10, 0, 0);
    // One second as a fraction of a day, the unit of TDateTime. It is the smallest step used here
    // to make one side newer.
    const TDateTime second = 1.0 / 86400;
    THLDBParams p = P({{"c", kClient}});
    // The server's row gets a known stamp, against which the stamps of the local row are chosen.
    p.SetDateTime("lc", stamp);
    Exec("update clients set lastchange = :lc where client_nr = :c", p);
    Commit();

    // The local side: a table in memory with the key, one text and the change stamp.
    THLMemTable table;
    table.AddFieldDef("client_nr", TFieldType::ftString, 38);
    table.AddFieldDef("clientname", TFieldType::ftString, 100);
    table.AddFieldDef("lastchange", TFieldType::ftDateTime);
    table.CreateDataSet();
    // The first call appends the row and later ones rewrite it, so the table holds one row
    // throughout. Passing another identifier turns it into the row of a different record.
    const auto setRow = [&](const std::string& id, const std::string& name, TDateTime lastchange) {
        if (table.IsEmpty())
            table.Append();
        else
            table.Edit();
        table.FieldByName("client_nr").SetAsString(id);
        table.FieldByName("clientname").SetAsString(name);
        table.FieldByName("lastchange").SetAsDateTime(lastchange);
        table.Post();
    };
    using TClientProxy = THLRESTClientSide<THLObjectClient>;
    const auto posts = [&](std::size_t from) {
        std::size_t n = 0;
        const std::vector<TSeen> seen = fServer->Seen();
        for (std::size_t i = from; i < seen.size(); ++i) n += seen[i].Method == "POST";
        return n;
    };

    // The local row to the server: refused while it is not newer.
    setRow(kClient, "Lokal", stamp);
    std::size_t before = fServer->Requests();
    // Equal stamps are not enough. Both say 10:00:00, so the call returns false, and the count
    // shows that no update was sent.
    EXPECT_FALSE(TClientProxy::SyncFromDataset(&table, kClient, true));
    EXPECT_EQ(posts(before), 0u);
    setRow(kClient, "Lokal", stamp + second);
    EXPECT_TRUE(TClientProxy::SyncFromDataset(&table, kClient, true));
    EXPECT_EQ(Column("clients", "clientname", "client_nr", kClient), "Lokal");

    // The server to the local row: refused while the row is not older, and for a record the server lacks.
    int error = -1;
    setRow(kClient, "Alt", stamp + second);
    // False with error 0 means there was nothing to do, because the row is as new as the server's
    // record. False with error 5, further down, means the record could not be read. A caller has
    // to look at both values.
    EXPECT_FALSE(TClientProxy::SyncToDataset(&table, kClient, error, true));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(table.FieldByName("clientname").AsString(), "Alt");
    setRow(kClient, "Alt", stamp - second);
    EXPECT_TRUE(TClientProxy::SyncToDataset(&table, kClient, error, true));
    // The text that was sent up from the table earlier comes back, which shows that the row was
    // filled from the server.
    EXPECT_EQ(table.FieldByName("clientname").AsString(), "Lokal");
    EXPECT_FALSE(TClientProxy::SyncToDataset(&table, Id(404), error, true));
    EXPECT_EQ(error, 5);

    // A record the server lacks is created from the row.
    setRow(Id(405), "Neu", stamp);
    // There is no server stamp to compare with in this case, so the row's own stamp does not hold
    // it back.
    EXPECT_TRUE(TClientProxy::SyncFromDataset(&table, Id(405), true));
    EXPECT_EQ(Column("clients", "clientname", "client_nr", Id(405)), "Neu");
}

// HTTPS: a certificate authority made for the test and the server and client certificates it signs.
class RESTClientTLS : public RESTClient {
protected:
    // Makes <name>.pem and <name>.key signed by the test authority, for the subject alternative names; the key
    // encrypted when a pass phrase is given.
    void MakeCertificate(const std::string& name, const std::string& altNames,
                         const std::string& passPhrase = std::string()) {
        const std::string d = fDir->Path();
        fAuthority.Issue(name, altNames, d + "/" + name + ".pem", d + "/" + name + ".key", passPhrase);
    }
    // Writes the authority's certificate to ca.pem. Call it before a client or server is set up
    // with that file.
    void MakeAuthority() { fAuthority.WriteCertificate(fDir->Path() + "/ca.pem"); }
    // Expects the files that MakeCertificate wrote under the same name. The root certificate stays
    // unset; a test in which the server checks client certificates adds it.
    THLHTTPTLSOptions TLS(const std::string& name) {
        THLHTTPTLSOptions tls;
        tls.Enabled = true;
        tls.CertificateFile = fDir->Path() + "/" + name + ".pem";
        tls.KeyFile = fDir->Path() + "/" + name + ".key";
        return tls;
    }

    // One authority per test, so all its certificates lead to the same root.
    test::TTestAuthority fAuthority;
};

TEST_P(RESTClientTLS, ServerMustProveItsIdentity) {
    MakeAuthority();
    MakeCertificate("loopback", "IP:127.0.0.1,DNS:localhost");
    MakeCertificate("elsewhere", "DNS:other.example");
    // Both servers listen on the loopback address and differ only in their certificates, so a
    // refusal by the client can be put down to the name. The plain server from SetUp runs beside
    // them.
    TLoopbackServer good(fTokens, fParams, TLS("loopback"));
    TLoopbackServer wrongHost(fTokens, fParams, TLS("elsewhere"));
    const std::string ca = fDir->Path() + "/ca.pem";

    struct Case {
        std::string Name;
        std::string Host;
        int Port;
        std::string RootCert;
        bool Served;
    };
    // The two refusals have separate causes: in one the root is known but the certificate names
    // another host, in the other the address fits but no root certificate is set.
    const Case cases[] = {
        {"address in the certificate", "127.0.0.1", good.Port(), ca, true},
        {"host name in the certificate", "https://localhost/", good.Port(), ca, true},
        {"wrong host name", "127.0.0.1", wrongHost.Port(), ca, false},
        {"root not trusted", "127.0.0.1", good.Port(), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string ini = WriteIni("tls.ini", "[Connection]\nServerUrlIntranet=" + c.Host +
                                                        "\nPortIntranet=" + std::to_string(c.Port) +
                                                        "\n[Certificate]\nROOTCERT=" + c.RootCert + "\n");
        std::unique_ptr<THLHttp> client = Client(ini, true);
        // The scheme follows from the SSL argument, even when the settings give a bare address.
        // Each new client replaces the base URL of the round before.
        EXPECT_EQ(BaseRestURL().rfind("https://", 0), 0u) << BaseRestURL();
        // Declared after the client so that it ends first, and the fixture's client is current
        // again before this one is destroyed.
        THLScopedBaseIdHTTP current(client.get());
        // A new proxy in each round: its level is still 0 after a refusal, which shows that
        // nothing from the server got into it.
        THLRESTClientSideSystem system;
        const THLAPIRESTResponse r = system.get(Id(5));
        if (c.Served) {
            EXPECT_EQ(r.errorcode, 0) << r.errortext;
            EXPECT_EQ(system.hlobject->fields.RESTAPILevel, 12);
        } else {
            EXPECT_EQ(r.errorcode, 5);
            EXPECT_FALSE(r.errortext.empty());
            EXPECT_EQ(system.hlobject->fields.RESTAPILevel, 0);
        }
    }
}

TEST_P(RESTClientTLS, ClientPresentsItsCertificateWithTheKeyPassPhrase) {
    MakeAuthority();
    MakeCertificate("loopback", "IP:127.0.0.1");
    // The client's key encrypted with a pass phrase, which the settings hold scrambled.
    MakeCertificate("hlclient", "DNS:client.test", "Pass-Phrase");
    const std::string d = fDir->Path();
    THLHTTPTLSOptions tls = TLS("loopback");
    // With a root certificate the server can check the certificate a client presents, which
    // Verified reports below.
    tls.RootCertificateFile = d + "/ca.pem";
    TLoopbackServer server(fTokens, fParams, tls);

    struct Case {
        std::string Name;
        std::string Password;
        bool Served;
    };
    const Case cases[] = {
        {"right pass phrase", "Pass-Phrase", true},
        {"wrong pass phrase", "falsch", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string ini = WriteIni(
            "tls.ini", "[Connection]\nPortIntranet=" + std::to_string(server.Port()) +
                           "\n[Certificate]\nROOTCERT=" + d + "/ca.pem\nSCERT=" + d + "/hlclient.pem\nRSAKEY=" + d +
                           "/hlclient.key\nPASSWORD=" + HLEncryptPassword(c.Password) + "\n");
        std::unique_ptr<THLHttp> client = Client(ini, true);
        // The settings hold the scrambled form, and the client has the plain one after reading
        // them. This is true of the wrong pass phrase too, so the failure comes from the key and
        // not from the reading.
        EXPECT_EQ(client->SSLPassword, c.Password);
        THLScopedBaseIdHTTP current(client.get());
        // Counted before the call so that a certificate shown in an earlier round is not taken for
        // this one.
        const std::size_t before = server.Peers().size();
        const THLAPIRESTResponse r = THLRESTClientSideSystem().get(Id(5));
        if (!c.Served) {
            EXPECT_EQ(r.errorcode, 5);
            EXPECT_EQ(r.errortext.find(c.Password), std::string::npos) << "no pass phrase in the message";
            continue;
        }
        EXPECT_EQ(r.errorcode, 0) << r.errortext;
        const std::vector<THLHTTPPeerCertificate> peers = server.Peers();
        ASSERT_GT(peers.size(), before);
        // The subject contains the name under which the certificate was issued, so this is the
        // client's and not the server's.
        EXPECT_NE(peers.back().Subject.find("hlclient"), std::string::npos) << peers.back().Subject;
        EXPECT_TRUE(peers.back().Verified);
    }
}

// Turns the database kind into the suffix of the test name. GoogleTest accepts only letters,
// digits and underscores there, so KindName must keep to them.
const auto kKindName = [](const ::testing::TestParamInfo<THLDBKind>& p) {
    return std::string(test::patchlevel::KindName(p.param));
};
// Both suites run on SQLite alone. A fixture with TEST_P needs such a line for its tests to run,
// which is why the derived class has its own.
INSTANTIATE_TEST_SUITE_P(Kinds, RESTClient, ::testing::Values(hldbSQLite), kKindName);
INSTANTIATE_TEST_SUITE_P(Kinds, RESTClientTLS, ::testing::Values(hldbSQLite), kKindName);

} // namespace
} // namespace hl
