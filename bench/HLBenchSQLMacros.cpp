// Preparing a statement for a database kind (the argument): the macros replaced, the escapes rewritten and the
// kind's finishing steps, as the connection does before every statement runs.
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBKind.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace hl;

namespace {

constexpr const char* kStatement =
    "select p.project_nr, {UCASE(p.projectname)} as name, {IFNULL(p.info, '')} as info, "
    "{CONCAT(c.clientname, ' - ')} as client, {LEFT(p.projectid, 8)} as shortid, {YEAR(t.starttime)} as y "
    "from projects p join clients c on c.client_nr = p.client_nr join timeentries t on t.project_nr = p.project_nr "
    "where p.lastchangeby_nr = :hluser_nr and t.starttime >= {dt 2024-01-01 00:00:00} and t.starttime < :now "
    "and p.storniert is null and c.clientname not like 'a\\b''s #1%' and t.vacationdaysentitlementfirstyear = 0 "
    "order by p.projectname {limit(100)}";

// prepare: HLDBPrepareSQL, or HLDBPrepareSQLCached (the same statement again, as the connection prepares it).
template <auto prepare> void PrepareSQLLoop(benchmark::State& state) {
    const auto kind = static_cast<THLDBKind>(state.range(0));
    THLSQLMacroContext context;
    context.UserNr = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    context.Firebird3IdentifierMapping = kind == hldbFirebird;
    const std::string sql = kStatement;
    for (auto _ : state) {
        std::string prepared = prepare(sql, kind, context);
        benchmark::DoNotOptimize(prepared.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}

void BM_PrepareSQL(benchmark::State& state) {
    PrepareSQLLoop<&HLDBPrepareSQL>(state);
}
void BM_PrepareSQLCached(benchmark::State& state) {
    PrepareSQLLoop<&HLDBPrepareSQLCached>(state);
}
// Every kind whose preparation differs.
void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgName("kind");
    for (THLDBKind kind : {hldbMSSQL, hldbMySQL, hldbSQLite, hldbFirebird, hldbPostgreSQL}) b->Arg(kind);
}
BENCHMARK(BM_PrepareSQL)->Apply(Kinds);
BENCHMARK(BM_PrepareSQLCached)->Apply(Kinds);

} // namespace
