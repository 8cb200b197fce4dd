// horasync_loadbench: the HTTP load benchmark of the service program. For SQLite and (when HL_TEST_PG_* name a
// server) PostgreSQL it creates a filled database, starts the service program on it from a program folder of its
// own, and puts the REST calls under load with the HTTP load generator over loopback keep-alive connections. Two
// baselines run in the same run: a static file server answering the same bytes as the single-client read, and
// the same single-record reads and lists done directly through the database core from as many threads as
// connections.
//
// Knobs (environment): BENCH_SECONDS per load run (5), BENCH_CONNECTIONS ("16,64"), BENCH_DATABASES
// ("sqlite,postgresql"), BENCH_THREADS of the load generator (4), BENCH_SCALE of the database size in percent (100),
// BENCH_CASES (all): words of which a case's name (or a baseline's) contains one, for a run of some cases only.
// The figures go to standard output as a table and to the results folder (first argument, default bench/results of the
// source tree) as JSON.
#include "bench/load/HLLoadCases.h"
#include "bench/load/HLLoadDirect.h"
#include "bench/load/HLLoadFixture.h"
#include "bench/load/HLLoadHttp.h"
#include "bench/load/HLLoadProcess.h"
#include "bench/load/HLLoadReport.h"
#include "bench/load/HLLoadServer.h"
#include "bench/load/HLLoadStatements.h"
#include "bench/load/HLLoadStaticServer.h"
#include "bench/load/HLLoadWrk.h"
#include "core/HLJSONParse.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsSystem.h"
#include "data/HLFuncsDBCoreStatementCount.h"

#include <boost/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace hl;
using namespace hl::loadbench;

namespace {

// The row of the static baseline.
constexpr char kStatic[] = "static (same reply)";

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Whether the case of that name is one of those BENCH_CASES asks for (all when it names none).
bool Chosen(const std::string& name) {
    static const std::vector<std::string> words = Split(Env("BENCH_CASES", ""));
    if (words.empty()) return true;
    for (const std::string& w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

void Say(const std::string& text) {
    std::printf("loadbench: %s\n", text.c_str());
    std::fflush(stdout);
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// The login token of the fixture's first user.
std::string Login(int port) {
    const std::string params = std::string(R"({"login":{"commandtype":40,"username":")") + THLLoadFixture::UserName(0) +
                               R"(","password":")" + THLLoadFixture::UserPassword() + R"("}})";
    const THLLoadHttpAnswer a = HLLoadHttpRequest(port, "GET", "/login/" + URLEncode(params));
    boost::json::value record;
    if (a.Status != 200 || !HLParseJSON(a.Body, record) || !record.is_object() ||
        !record.as_object().contains("logintoken_nr") || !record.at("logintoken_nr").is_string())
        throw std::runtime_error("the login failed (" + std::to_string(a.Status) + "): " + a.Body);
    return std::string(record.at("logintoken_nr").as_string());
}

struct TRunSettings {
    int Seconds = 5;
    int Threads = 4;
    std::vector<int> Connections;
    std::string Folder;
};

THLLoadFigures Load(const TRunSettings& s, int port, int connections, const std::string& script,
                    const std::string& name) {
    THLLoadRun run;
    run.Port = port;
    run.Connections = connections;
    run.Threads = s.Threads;
    run.Seconds = s.Seconds;
    run.Script = script;
    run.Folder = s.Folder;
    run.Name = name;
    return HLLoadRunWrk(run);
}

std::string FileName(std::string text) {
    for (char& c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
    return text;
}

void PrintRow(const THLLoadRow& r) {
    std::printf(
        "  %-26s %-10s %3d conns: %9.0f req/s  p50 %7.3f ms  p99 %7.3f ms  failed %lld  statements/request %s\n",
        r.Case.c_str(), r.Database.c_str(), r.Connections, r.Figures.RequestsPerSecond, r.Figures.P50Ms,
        r.Figures.P99Ms, r.Figures.Errors + r.Figures.BadStatus, HLLoadStatementsText(r.Statements).c_str());
    std::fflush(stdout);
}

// Adds the row to the report and shows it at once.
void Record(THLLoadReport& report, const std::string& name, const std::string& database, int connections,
            const THLLoadFigures& figures, const std::string& baseline = std::string(), double statements = -1,
            const THLStageSums& stages = THLStageSums(), const THLLoadProcessUse& use = THLLoadProcessUse(),
            const THLLoadProcessUse& databaseUse = THLLoadProcessUse()) {
    const THLLoadRow row{.Case = name,
                         .Database = database,
                         .Connections = connections,
                         .Figures = figures,
                         .Baseline = baseline,
                         .Statements = statements,
                         .Stages = stages,
                         .Use = use,
                         .DatabaseUse = databaseUse};
    PrintRow(row);
    report.Add(row);
}

// A direct case run in this process: its figures and the statements its requests sent, per request.
template <class TRun> THLLoadFigures CountedDirect(TRun run, double& statements) {
    const std::uint64_t before = HLDBStatementCount();
    const THLLoadFigures figures = run();
    const std::uint64_t sent = HLDBStatementCount() - before;
    statements = figures.Requests > 0 ? static_cast<double>(sent) / static_cast<double>(figures.Requests) : -1;
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    // "--readme <results file>": the README's table from that file's ratios, no run.
    if (argc == 3 && std::string(argv[1]) == "--readme") {
        try {
            if (THLLoadReport::ReadJSON(argv[2]).WriteReadmeTable(HL_LOADBENCH_README, argv[2])) return 0;
            std::fprintf(stderr, "loadbench: %s has no table markers\n", HL_LOADBENCH_README);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loadbench: %s\n", e.what());
        }
        return 1;
    }
    HLLoadStopChildrenOnSignal();
    const std::string resultsFolder = argc > 1 ? argv[1] : HL_LOADBENCH_RESULTS_DIR;
    TRunSettings s;
    s.Seconds = std::max(1, std::atoi(Env("BENCH_SECONDS", "5").c_str()));
    s.Threads = std::max(1, std::atoi(Env("BENCH_THREADS", "4").c_str()));
    const int scale = std::max(1, std::atoi(Env("BENCH_SCALE", "100").c_str()));
    for (const std::string& c : Split(Env("BENCH_CONNECTIONS", "16,64"))) s.Connections.push_back(std::atoi(c.c_str()));
    std::vector<THLDBKind> kinds;
    for (const std::string& d : Split(Env("BENCH_DATABASES", "sqlite,postgresql"))) {
        if (d == "sqlite")
            kinds.push_back(hldbSQLite);
        else if (d == "postgresql" && std::getenv("HL_TEST_PG_HOST"))
            kinds.push_back(hldbPostgreSQL);
        else if (d == "postgresql")
            Say("HL_TEST_PG_* are not set: PostgreSQL left out");
        else
            Say("unknown database kind '" + d + "' left out");
    }

    namespace fs = std::filesystem;
    const std::string program = (fs::path(GetProgramFileName()).parent_path() / "horasyncsvc").string();
    if (!fs::exists(program)) {
        std::fprintf(stderr, "loadbench: the service program %s is missing\n", program.c_str());
        return 1;
    }
    char rootTemplate[] = "/tmp/hlloadbench_XXXXXX";
    if (!mkdtemp(rootTemplate)) {
        std::perror("loadbench: mkdtemp");
        return 1;
    }
    const fs::path root(rootTemplate);
    s.Folder = (root / "load").string();
    fs::create_directories(s.Folder);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The static server gets as many workers as the service program can keep busy: the cores the load
    // generator's threads leave.
    const int staticWorkers = std::max(1, static_cast<int>(cores) - s.Threads);

    THLLoadReport report;
    report.Set("cores", std::to_string(cores));
    report.Set("seconds per run", std::to_string(s.Seconds));
    report.Set("load generator threads", std::to_string(s.Threads));
    report.Set("static server workers", std::to_string(staticWorkers));
    int exitCode = 0;
    bool staticDone = false;
    int run = 0;
    const auto started = std::chrono::steady_clock::now();
    try {
        for (const THLDBKind kind : kinds) {
            THLLoadFixtureSize size;
            if (scale != 100) {
                size.Clients = std::max(100, size.Clients * scale / 100);
                size.Projects = std::max(10, size.Projects * scale / 100);
                size.TimeEntries = std::max(1000, size.TimeEntries * scale / 100);
            }
            const std::string dbFolder = (root / "db").string();
            fs::create_directories(dbFolder);
            auto fixture = std::make_unique<THLLoadFixture>(kind, dbFolder, size);
            const std::string db = fixture->KindName();
            Say(db + ": database created in " + Seconds(fixture->CreateSeconds()) + ", filled in " +
                Seconds(fixture->FillSeconds()) + " (" + std::to_string(size.Clients) + " clients and contacts, " +
                std::to_string(size.Projects) + " projects, " + std::to_string(size.TimeEntries) + " time entries, " +
                std::to_string(size.Users) + " users)");
            report.Set(db + " fixture",
                       "created " + Seconds(fixture->CreateSeconds()) + ", filled " + Seconds(fixture->FillSeconds()));
            {
                THLLoadServerSettings settings;
                settings.Program = program;
                settings.Folder = (root / ("server-" + db)).string();
                settings.DBParams = fixture->ServerParams();
                // The server's stage clocks add into this file, which this process reads around each run.
                const std::string stagesFile = (root / ("stages-" + db)).string();
                settings.Environment.push_back("HL_STAGE_TIMES=" + stagesFile);
                THLLoadServer server(settings);
                THLStageTimesReader stages(stagesFile);
                report.Set("server settings", server.SettingsText());
                Say(db + ": service program on port " + std::to_string(server.Port()) + " (" + server.SettingsText() +
                    ")");
                const std::string token = Login(server.Port());
                const std::string clientPath = HLLoadClientPath(0);
                const THLLoadHttpAnswer client =
                    HLLoadHttpRequest(server.Port(), "GET", clientPath, {"LoginToken: " + token});
                if (client.Status != 200)
                    throw std::runtime_error("GET " + clientPath + " answered " + std::to_string(client.Status) + ": " +
                                             client.Body);
                if (!staticDone) {
                    THLLoadStaticServer nginx((root / "static").string(), clientPath, client.ContentType, client.Body,
                                              staticWorkers);
                    Say("static baseline on port " + std::to_string(nginx.Port()) + ": " +
                        std::to_string(client.Body.size()) + " bytes of " + client.ContentType + ", " +
                        std::to_string(nginx.Workers()) + " workers");
                    for (const int c : s.Connections) {
                        Record(report, kStatic, "-", c,
                               Load(s, nginx.Port(), c, HLLoadFixedScript(clientPath, token),
                                    "static_" + std::to_string(c)));
                    }
                    staticDone = true;
                }
                // The statements per request, counted on a server in this process on the same database.
                THLLoadStatementCounter counter((root / ("count-" + db)).string(), fixture->ServerParams(), Login);
                for (const THLLoadCase& lc : HLLoadServerCases(*fixture, token)) {
                    if (!Chosen(lc.Name)) continue;
                    const double statements = lc.Sample ? counter.PerRequest(lc.Sample) : -1;
                    Say(db + ": " + lc.Name + ": " + HLLoadStatementsText(statements) + " statements per request");
                    {
                        THLLoadRun probe;
                        probe.Port = server.Port();
                        probe.Script = lc.Script(++run);
                        probe.Folder = s.Folder;
                        probe.Name = db + "_" + FileName(lc.Name);
                        Say(db + ": " + lc.Name + ": first answer: " + HLLoadProbeWrk(probe));
                    }
                    for (const int c : s.Connections) {
                        const THLStageSums before = stages.Read();
                        const THLLoadProcessUse used = HLLoadProcessUse(server.Pid());
                        const THLLoadProcessUse databaseUsed = HLLoadDatabaseUse(kind);
                        const THLLoadFigures figures = Load(s, server.Port(), c, lc.Script(++run),
                                                            db + "_" + FileName(lc.Name) + "_" + std::to_string(c));
                        Record(report, lc.Name, db, c, figures, lc.Baseline, statements,
                               HLStageDifference(stages.Read(), before),
                               HLLoadProcessUseSince(HLLoadProcessUse(server.Pid()), used),
                               HLLoadProcessUseSince(HLLoadDatabaseUse(kind), databaseUsed));
                    }
                }
                const int code = server.Stop();
                if (code != 0) {
                    Say(db + ": the service program ended with exit code " + std::to_string(code) + ":\n" +
                        server.LogTail());
                    exitCode = 1;
                }
            }
            // The database baselines, with the service program stopped.
            for (const int c : s.Connections) {
                const std::pair<const char*, std::function<THLLoadFigures()>> direct[] = {
                    {kReadClient, [&] { return HLLoadDirectReads(*fixture, "clients", c, s.Seconds); }},
                    {kReadTimeEntry, [&] { return HLLoadDirectReads(*fixture, "times", c, s.Seconds); }},
                    {kListClients, [&] { return HLLoadDirectLists(*fixture, "clients", c, s.Seconds); }},
                    {kListTimeEntries, [&] { return HLLoadDirectLists(*fixture, "times", c, s.Seconds); }},
                    {kCreateTimeEntry, [&] { return HLLoadDirectCreates(*fixture, ++run, c, s.Seconds); }},
                };
                for (const auto& [name, measure] : direct) {
                    if (!Chosen(name)) continue;
                    double statements = -1;
                    const THLLoadFigures figures = CountedDirect(measure, statements);
                    Record(report, name, db, c, figures, std::string(), statements, THLStageSums(), THLLoadProcessUse(),
                           figures.DatabaseUse);
                }
            }
            fixture.reset();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loadbench: %s\n", e.what());
        exitCode = 1;
    }
    report.Set("total", Seconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    report.ComputeRatios(kStatic);
    std::printf("\n");
    report.PrintTable();
    // An interrupted run's figures are shown, but they do not replace the last complete run's file.
    if (HLLoadInterrupted()) {
        Say("interrupted: no results file written");
        exitCode = 130;
    } else {
        try {
            const std::string results = report.WriteJSON(resultsFolder);
            Say("results in " + results);
            // A run into the source tree's results folder is the one the README shows.
            std::error_code error;
            if (std::filesystem::equivalent(resultsFolder, HL_LOADBENCH_RESULTS_DIR, error) &&
                report.WriteReadmeTable(HL_LOADBENCH_README, results))
                Say("ratios written to " + std::string(HL_LOADBENCH_README));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "loadbench: %s\n", e.what());
            exitCode = 1;
        }
    }
    std::error_code ec;
    if (exitCode == 0 || !std::getenv("BENCH_KEEP"))
        fs::remove_all(root, ec);
    else
        Say("the run's files are kept in " + root.string());
    return exitCode;
}
