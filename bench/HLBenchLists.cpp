// The list routes on an SQLite database, from the decoded request to the reply text, without the network: the
// 100-row client list and the 40-row time-entry list of the load benchmark (its fixture, smaller), and the read of
// one client for comparison. Each request gets its context and connection from the benchmark's one connection, as
// the server's requests get theirs from the pool.
#include "bench/load/HLLoadFixture.h"
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLLoginTokens.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "rest/server/HLRESTListFilter.h"
#include "rest/server/HLRESTRoute.h"
#include "worktime/records/WTObjects.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

using namespace hl;

namespace {

// The fixture's database, made once for every list benchmark: 1,000 clients (ten lists of 100), 10 projects with
// 200 days of entries (a list of the last fifth of the days has 40 rows).
struct TListDatabase {
    TListDatabase() : Folder(std::filesystem::temp_directory_path() / ("hlbench_lists_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Folder);
        loadbench::THLLoadFixtureSize size;
        size.Clients = 1000;
        size.Projects = 10;
        size.TimeEntries = 2000;
        size.Users = 2;
        Fixture = std::make_unique<loadbench::THLLoadFixture>(hldbSQLite, Folder.string(), size);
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

std::string TimeEntryFilter() {
    int year = 0, month = 0, day = 0;
    DecodeDate(loadbench::THLLoadFixture::FirstDay() + 160, year, month, day);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return "project_nr = '" + loadbench::THLLoadFixture::ProjectId(3) + "' and itemdate >= {d '" + date + "'}";
}

// Routes the request path (as the server decodes it, encoding 0) and answers the reply's content text.
void RunRoute(benchmark::State& state, const std::string& path) {
    TListDatabase& db = Database();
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
