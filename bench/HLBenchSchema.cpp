// Creating a new database: an empty database raised to the program's patch level by the patch-level engine (with
// the hooks of the domain model and the work-time records installed, as a program's start-up does), on
// SQLite (a file in a temporary folder) and on PostgreSQL (a schema of its own on the server named by
// HL_TEST_PG_*; left out when those are not set). The baseline, measured in the same run, is one table with one
// index and one row created on the same kind of database: "x_baseline" is the creation time as a multiple of it.
#include "bench/HLBenchConnection.h"
#include "core/HLClock.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/schema/HLDBPatchlevel.h"
#include "model/HLFuncsAssignments.h"
#include "worktime/records/WTDefaultData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

using namespace hl;

namespace {

std::string RandomName(const char* prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = prefix;
    const auto value = random();
    for (int shift = 0; shift < 64; shift += 4) name += kHex[(value >> shift) & 0xF];
    return name;
}

// A database of its own for one measured creation, removed again afterwards.
class TBenchDatabase {
public:
    explicit TBenchDatabase(THLDBKind kind) : fKind(kind) {
        if (kind == hldbSQLite) {
            fFolder = std::filesystem::temp_directory_path() / RandomName("hlbench_");
            std::filesystem::create_directories(fFolder);
            std::string file = (fFolder / "bench.sqlite").string();
            fConnection = HLBenchOpen(HLDBParamsSQLite(file, "", "", "", true));
        } else {
            fConnection = HLBenchOpen(HLBenchPgParams());
            fSchema = RandomName("hlbench_");
            fConnection->ExecuteDirect("create schema " + fSchema);
            fConnection->ExecuteDirect("set search_path to " + fSchema);
        }
    }
    ~TBenchDatabase() {
        try {
            if (!fSchema.empty()) {
                fConnection->ExecuteDirect("set client_min_messages to warning");
                fConnection->ExecuteDirect("set search_path to public");
                fConnection->ExecuteDirect("drop schema " + fSchema + " cascade");
            }
            fConnection->Close();
        } catch (const std::exception&) {
        }
        std::error_code ec;
        if (!fFolder.empty()) std::filesystem::remove_all(fFolder, ec);
    }
    THLADConnection* C() { return fConnection.get(); }

private:
    THLDBKind fKind;
    std::filesystem::path fFolder;
    std::string fSchema;
    std::unique_ptr<THLADConnection> fConnection;
};

bool ServerKindAvailable(THLDBKind kind) {
    return kind == hldbSQLite || !HLBenchEnv("HL_TEST_PG_HOST").empty();
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: one table, one index, one row on a fresh database of the kind.
double BaselineSeconds(THLDBKind kind) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        TBenchDatabase db(kind);
        best = std::min(best, SecondsOf([&] {
                            db.C()->ExecuteDirect("create table benchbase ( benchbase_nr varchar(38) PRIMARY KEY, "
                                                  "name varchar(80), lastchange timestamp )");
                            db.C()->ExecuteDirect("create index benchbasenameIndex on benchbase (name)");
                            db.C()->ExecuteDirect("insert into benchbase (benchbase_nr, name) values ('1', 'a')");
                        }));
    }
    return best;
}

void BM_CreateDatabase(benchmark::State& state) {
    const auto kind = static_cast<THLDBKind>(state.range(0));
    if (!ServerKindAvailable(kind)) {
        state.SkipWithError("HL_TEST_PG_* are not set: no PostgreSQL server");
        return;
    }
    HLSetDialogInteraction(std::make_shared<THLHeadlessDialogInteraction>());
    HLModelInstallSchemaHooks();
    WTInstallSchemaHooks();
    const double baseline = BaselineSeconds(kind);
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<TBenchDatabase>(kind);
        state.ResumeTiming();
        const double seconds = SecondsOf([&] {
            if (!HLDBApplyPatchLevels(db->C(), nullptr, false, nullptr, true, false))
                throw std::runtime_error("the new database did not reach the program's level");
        });
        total += seconds;
        ++runs;
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["level"] = HLDBTargetPatchlevel();
    if (runs > 0 && baseline > 0) state.counters["x_baseline"] = total / runs / baseline;
    HLSetDialogInteraction(nullptr);
}

} // namespace

BENCHMARK(BM_CreateDatabase)
    ->Arg(hldbSQLite)
    ->Arg(hldbPostgreSQL)
    ->ArgNames({"kind"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

BENCHMARK_MAIN();
