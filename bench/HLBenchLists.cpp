// The list routes on an SQLite database, from the decoded request to the reply text, without the network: the
// 100-row client list and the 40-row time-entry list of the load benchmark (its fixture, smaller), and the read of
// one client for comparison. The request pipeline the same way: a request object of the transport into the REST
// server (settings in a program folder of its own, logging off) and its reply out. Each request gets its context and
// connection from the benchmark's one connection, as the server's requests get theirs from the pool.
#include "bench/HLBenchConnection.h"
#include "bench/load/HLLoadFixture.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsStartup.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLLoginTokens.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "platform/HLFolders.h"
#include "rest/server/HLRESTListFilter.h"
#include "rest/server/HLRESTRoute.h"
#include "server/HLRESTLogMask.h"
#include "server/HLRESTServer.h"
#include "worktime/records/WTObjects.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

using namespace hl;

namespace {

// The fixture's database, made once for every list benchmark: 1,000 clients (ten lists of 100), 10 projects with
// 200 days of entries (a list of the last fifth of the days has 40 rows).
struct TListDatabase {
    explicit TListDatabase(THLDBKind kind = hldbSQLite)
        : Folder(std::filesystem::temp_directory_path() /
                 ("hlbench_lists_" + std::to_string(kind) + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Folder);
        loadbench::THLLoadFixtureSize size;
        size.Clients = 1000;
        size.Projects = 10;
        size.TimeEntries = 2000;
        size.Users = 2;
        Fixture = std::make_unique<loadbench::THLLoadFixture>(kind, Folder.string(), size);
        Connection = Fixture->Connect();
        User.UserNr = loadbench::THLLoadFixture::UserId(0);
        User.Admin = true;
        User.Securitylevel = 5;
        User.Active = true;
        HLRegisterModelObjects();
        WTRegisterObjects();
    }
    ~TListDatabase() {
        Connection.reset();
        if (const char* keep = std::getenv("HL_BENCH_KEEP"))
            std::filesystem::copy_file(Folder / "loadbench.sqlite", keep,
                                       std::filesystem::copy_options::overwrite_existing);
        Fixture.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    std::filesystem::path Folder;
    std::unique_ptr<loadbench::THLLoadFixture> Fixture;
    std::unique_ptr<THLADConnection> Connection;
    THLUserContext User;
    THLLoginTokenTable Tokens;
};

TListDatabase& Database() {
    static TListDatabase database;
    return database;
}

// The same on the test run's PostgreSQL server (HL_TEST_PG_*); null without one.
TListDatabase* PgDatabase() {
    static std::unique_ptr<TListDatabase> database =
        HLBenchEnv("HL_TEST_PG_HOST").empty() ? nullptr : std::make_unique<TListDatabase>(hldbPostgreSQL);
    return database.get();
}

std::string TimeEntryFilter() {
    int year = 0, month = 0, day = 0;
    DecodeDate(loadbench::THLLoadFixture::FirstDay() + 160, year, month, day);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return "project_nr = '" + loadbench::THLLoadFixture::ProjectId(3) + "' and itemdate >= {d '" + date + "'}";
}

// Routes the request path (as the server decodes it, encoding 0) and answers the reply's content text.
void RunRoute(benchmark::State& state, const std::string& path, TListDatabase& db = Database()) {
    THLRESTRequest request;
    HLRESTDecodePath(path, request, 0);
    request.Authenticated = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        THLRequestContext context(db.User, *db.Connection, 0);
        THLRESTReply reply;
        const THLRESTRouteResult result = HLRESTRoute(request, reply, db.Tokens, context);
        if (result.Failed || reply.ResponseNo != 200) {
            state.SkipWithError(("the route failed: " + reply.ContentText).c_str());
            break;
        }
        bytes = reply.ContentText.size();
        benchmark::DoNotOptimize(reply.ContentText.data());
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_ListRouteClients100(benchmark::State& state) {
    RunRoute(state, R"(client/*/{"sqlfilter":"clientname like 'Client 004%'"})");
}
BENCHMARK(BM_ListRouteClients100)->Unit(benchmark::kMicrosecond);

void BM_ListRouteTimeEntries40(benchmark::State& state) {
    RunRoute(state, "timestamp/*/{\"sqlfilter\":\"" + TimeEntryFilter() + "\"}");
}
BENCHMARK(BM_ListRouteTimeEntries40)->Unit(benchmark::kMicrosecond);

void BM_GetRouteClient(benchmark::State& state) {
    RunRoute(state, "client/" + loadbench::THLLoadFixture::ClientId(417));
}
BENCHMARK(BM_GetRouteClient)->Unit(benchmark::kMicrosecond);

void BM_GetRouteClientPg(benchmark::State& state) {
    TListDatabase* db = PgDatabase();
    if (!db) {
        state.SkipWithError("HL_TEST_PG_* are not set: no PostgreSQL server");
        return;
    }
    RunRoute(state, "client/" + loadbench::THLLoadFixture::ClientId(417), *db);
}
BENCHMARK(BM_GetRouteClientPg)->Unit(benchmark::kMicrosecond);

// The same with the request's connection lent by a pool of the server's parameters, as the server's requests
// get theirs.
void BM_GetRouteClientPgPooled(benchmark::State& state) {
    TListDatabase* db = PgDatabase();
    if (!db) {
        state.SkipWithError("HL_TEST_PG_* are not set: no PostgreSQL server");
        return;
    }
    const std::string def = "hlbench_pooled";
    if (!HLDBHasPooledConnectionDef(def)) HLDBAddPooledConnectionDef(def, db->Fixture->ServerParams());
    THLRESTRequest request;
    HLRESTDecodePath("client/" + loadbench::THLLoadFixture::ClientId(417), request, 0);
    request.Authenticated = true;
    for (auto _ : state) {
        THLADConnection connection;
        connection.ConnectionDefName = def;
        connection.SetCheckCreateRightsAfterConnect(false);
        connection.Open();
        THLRequestContext context(db->User, connection, 0);
        THLRESTReply reply;
        const THLRESTRouteResult result = HLRESTRoute(request, reply, db->Tokens, context);
        if (result.Failed || reply.ResponseNo != 200) {
            state.SkipWithError(("the route failed: " + reply.ContentText).c_str());
            break;
        }
        benchmark::DoNotOptimize(reply.ContentText.data());
    }
}
BENCHMARK(BM_GetRouteClientPgPooled)->Unit(benchmark::kMicrosecond);

// The reply's log text (secrets masked, the value escaped for the log) of the 100-row client list: what the server
// builds for a request's last log line, and builds only while it logs.
void BM_ReplyLogTextClients100(benchmark::State& state) {
    TListDatabase& db = Database();
    THLRESTRequest request;
    HLRESTDecodePath(R"(client/*/{"sqlfilter":"clientname like 'Client 004%'"})", request, 0);
    request.Authenticated = true;
    THLRequestContext context(db.User, *db.Connection, 0);
    THLRESTReply reply;
    HLRESTRoute(request, reply, db.Tokens, context);
    for (auto _ : state) {
        std::string line = HLLogValue(HLMaskSecretsInLogText(reply.ContentText));
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_ReplyLogTextClients100)->Unit(benchmark::kMicrosecond);

// The REST server on the list database, not listening: its program folder with the settings file, basic login as
// "admin" without a password (served on the loopback only), logging off.
struct TPipeline {
    TPipeline() {
        TListDatabase& db = Database();
        const std::filesystem::path root = db.Folder / "program";
        Folders.FHome = (root / "home").string();
        Folders.FDocuments = (root / "docs").string();
        Folders.FLocalAppData = (root / "local").string();
        Folders.FRoamingAppData = (root / "roaming").string();
        Folders.FTemp = (root / "tmp").string();
        Folders.FProgramFile = (root / "bin" / "horasync").string();
        std::filesystem::create_directories(root / "bin");
        Scope = std::make_unique<THLScopedFolders>(Folders);
        HLInitStartupState(THLStartupInputs{});
        std::ofstream((root / "bin" / "horasync.ini").string(), std::ios::binary)
            << "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=Bench\r\nDatabasetype=3\r\nDatabasename="
            << (db.Folder / "loadbench.sqlite").string()
            << "\r\n[General]\r\nLogging=0\r\n[Connection]\r\nIP=127.0.0.1\r\nPort=0\r\nEncoding=0\r\n";
        Server = std::make_unique<THLRestServer>();
        Server->ConnectToDB(true);
    }
    ~TPipeline() {
        Server.reset();
        Scope.reset();
    }
    THLFakeFolders Folders;
    std::unique_ptr<THLScopedFolders> Scope;
    std::unique_ptr<THLRestServer> Server;
};

// A GET of the target as the transport hands it over (path decoded, no query, the loopback client).
void RunPipeline(benchmark::State& state, const std::string& target) {
    static TPipeline pipeline;
    THLHTTPRequest request;
    request.Method = "GET";
    request.Target = target;
    request.Path = target;
    request.ClientAddress = "127.0.0.1";
    request.LocalAddress = "127.0.0.1";
    request.Headers.emplace("Host", "127.0.0.1:8090");
    request.Headers.emplace("Accept", "*/*");
    request.Headers.emplace("User-Agent", "horasync_bench");
    request.AuthUsername = "admin";
    std::size_t bytes = 0;
    for (auto _ : state) {
        THLHTTPReply reply;
        pipeline.Server->DoCommand(request, reply);
        if (reply.Status != 200) {
            state.SkipWithError(("the request failed: " + reply.Body).c_str());
            break;
        }
        bytes = reply.Body.size();
        benchmark::DoNotOptimize(reply.Body.data());
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_PipelineGetClient(benchmark::State& state) {
    RunPipeline(state, "/client/" + loadbench::THLLoadFixture::ClientId(417));
}
BENCHMARK(BM_PipelineGetClient)->Unit(benchmark::kMicrosecond);

void BM_PipelineListClients100(benchmark::State& state) {
    RunPipeline(state, R"(/client/*/{"sqlfilter":"clientname like 'Client 004%'"})");
}
BENCHMARK(BM_PipelineListClients100)->Unit(benchmark::kMicrosecond);

void BM_PipelineEcho(benchmark::State& state) {
    RunPipeline(state, "/echo");
}
BENCHMARK(BM_PipelineEcho)->Unit(benchmark::kMicrosecond);

// The rows of a list into its reply text, the argument choosing the way: 0 through record objects in a list by
// identifier (GetList), 1 straight from the result (as the list route does).
void RunListRows(benchmark::State& state, const std::string& route, const std::string& filter) {
    TListDatabase& db = Database();
    const bool direct = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        THLRequestContext context(db.User, *db.Connection, 0);
        const auto twin = HLCreateObject(route, context);
        const THLRESTListFilter condition = HLParseRESTListFilter(filter, twin->DataTypeInfo());
        std::string json = "[";
        const int rows = direct
                             ? twin->AppendListJSON(json, condition.Condition, condition.Params, 0, nullptr)
                             : twin->THLObject::AppendListJSON(json, condition.Condition, condition.Params, 0, nullptr);
        json += ']';
        if (rows <= 0) {
            state.SkipWithError("the list is empty");
            break;
        }
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_ListRowsClients100(benchmark::State& state) {
    RunListRows(state, "client", "clientname like 'Client 004%'");
}
BENCHMARK(BM_ListRowsClients100)->ArgName("direct")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_ListRowsTimeEntries40(benchmark::State& state) {
    RunListRows(state, "timestamp", TimeEntryFilter());
}
BENCHMARK(BM_ListRowsTimeEntries40)->ArgName("direct")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
