/*
 * Collects the measured rows of a benchmark run, relates them to each other and writes them as
 * console tables, JSON and a README table. ComputeRatios fills the ratio and limit fields that the
 * outputs show, so it has to run after the last row is added and before any output. A row is
 * compared with the static server's row and with its own database baseline at the same number of
 * connections. ReadJSON brings back from a results file just what RatioTable needs, so the README
 * can be updated without a new run. Zero ratios and negative counts mean "no value" throughout and
 * appear as "-" or null.
 */
#include "bench/load/HLLoadReport.h"

#include "model/HLObjectMapping.h"

#include <boost/json.hpp>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hl::loadbench {

namespace {

std::string Ratio(double r) {
    if (r <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", r);
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

// A negative count means that the statements were not counted; 0 is a real result and is shown as
// 0.00.
std::string HLLoadStatementsText(double statements) {
    if (statements < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", statements);
    return text;
}

// Divides by the number of handled requests, not by the stage's own count, so a stage that runs
// several times in a request counts in full. For example 5,000,000 ns over 200 requests give 25
// us, however many measurements these were. It gives 0 when no request was timed.
double HLLoadStageMicroseconds(const THLStageSums& sums, THLStage stage) {
    const std::uint64_t requests = sums.Count[static_cast<int>(THLStage::Handler)];
    if (requests == 0) return 0;
    return static_cast<double>(sums.Nanoseconds[static_cast<int>(stage)]) / 1000.0 / static_cast<double>(requests);
}

// The part of the handler's time that none of its inner stages covers. With a handler of 100 us
// and inner stages of 10, 5, 60 and 15 us, 10 us remain. The four stages must lie inside the
// handler and not overlap, or time would be subtracted twice.
double HLLoadOtherMicroseconds(const THLStageSums& sums) {
    double other = HLLoadStageMicroseconds(sums, THLStage::Handler);
    for (const THLStage inner : {THLStage::Auth, THLStage::Session, THLStage::Statements, THLStage::JSON})
        other -= HLLoadStageMicroseconds(sums, inner);
    return other;
}

double HLLoadStageP50Microseconds(const THLStageSums& sums, THLStage stage) {
    return HLStagePercentile(sums, stage, 0.5) / 1000.0;
}

// The client's median less the server's medians for the request and the wait before it: 0.5 ms at
// the client with 300 us and 50 us in the server leaves 150 us. This is a difference of medians,
// not the median of differences, so it is an estimate and can be negative.
double HLLoadOutsideP50Microseconds(const THLLoadRow& row) {
    return row.Figures.P50Ms * 1000.0 - HLLoadStageP50Microseconds(row.Stages, THLStage::Request) -
           HLLoadStageP50Microseconds(row.Stages, THLStage::Wait);
}

// The time within a request that is neither reading, handling nor writing, again as a difference
// of medians that may fall below zero.
double HLLoadBetweenP50Microseconds(const THLStageSums& sums) {
    double between = HLLoadStageP50Microseconds(sums, THLStage::Request);
    for (const THLStage part : {THLStage::Read, THLStage::Handler, THLStage::Write})
        between -= HLLoadStageP50Microseconds(sums, part);
    return between;
}

// CPU time is measured for a sample of the measurements only, so the sample's mean is scaled up.
// With 40,000 ns in 10 samples the mean is 4 us; 600 measurements in 200 requests are 3 per
// request, which gives 12 us per request. -1 means no sample, as opposed to a measured 0.
double HLLoadStageCpuMicroseconds(const THLStageSums& sums, THLStage stage) {
    // The mean of the sampled measurements, times the measurements per request.
    const std::uint64_t requests = sums.Count[static_cast<int>(THLStage::Handler)];
    const int i = static_cast<int>(stage);
    if (requests == 0 || sums.CpuCount[i] == 0) return -1;
    return static_cast<double>(sums.CpuNanoseconds[i]) / static_cast<double>(sums.CpuCount[i]) / 1000.0 *
           static_cast<double>(sums.Count[i]) / static_cast<double>(requests);
}

// Compares each row with up to two others of the same connection count. At 5000 requests/s against
// 20000 static and 8000 for the baseline, the ratios are 0.25 and 0.625. Without a partner the
// ratio fields keep the value they had.
void THLLoadReport::ComputeRatios(const std::string& staticCase) {
    for (THLLoadRow& row : fRows) {
        // These point into fRows, which is possible because the loop changes fields of rows but
        // adds and removes none.
        const THLLoadRow* staticRow = nullptr;
        const THLLoadRow* baseRow = nullptr;
        for (const THLLoadRow& base : fRows) {
            // Rows without throughput cannot be partners, which also keeps the divisions below
            // from dividing by zero.
            if (base.Connections != row.Connections || base.Figures.RequestsPerSecond <= 0) continue;
            // The static case is matched without regard to the database, as it serves rows of all
            // databases; the baseline must come from the same one.
            if (base.Case == staticCase) staticRow = &base;
            if (!row.Baseline.empty() && base.Case == row.Baseline && base.Database == row.Database) baseRow = &base;
        }
        if (staticRow) row.RatioStatic = row.Figures.RequestsPerSecond / staticRow->Figures.RequestsPerSecond;
        if (baseRow) row.RatioDatabase = row.Figures.RequestsPerSecond / baseRow->Figures.RequestsPerSecond;
        // The limit is the static server's latency plus that of the same statements run directly.
        // With medians of 0.1 and 0.2 ms, a row at 0.36 ms is at 1.2 times the limit. Both
        // partners are needed, as one alone would make the limit too low.
        if (staticRow && baseRow) {
            const double p50 = staticRow->Figures.P50Ms + baseRow->Figures.P50Ms;
            const double p99 = staticRow->Figures.P99Ms + baseRow->Figures.P99Ms;
            row.LimitP50 = p50 > 0 ? row.Figures.P50Ms / p50 : 0;
            row.LimitP99 = p99 > 0 ? row.Figures.P99Ms / p99 : 0;
        }
    }
}

// Prints up to five tables from the same rows. Each later table leaves out rows that lack its
// data, so the row counts may differ between tables.
void THLLoadReport::PrintTable() const {
    for (const auto& [name, value] : fSettings) std::printf("# %s: %s\n", name.c_str(), value.c_str());
    std::printf("%-28s %-10s %5s %11s %9s %9s %9s %8s %8s %10s\n", "case", "database", "conns", "requests/s", "p50 ms",
                "p99 ms", "failed", "x_static", "x_db", "stmts/req");
    for (const THLLoadRow& r : fRows) {
        const THLLoadFigures& f = r.Figures;
        // The failed column adds socket errors and replies with a bad status; the JSON file keeps
        // them apart.
        std::printf("%-28s %-10s %5d %11.0f %9.3f %9.3f %9lld %8s %8s %10s\n", r.Case.c_str(), r.Database.c_str(),
                    r.Connections, f.RequestsPerSecond, f.P50Ms, f.P99Ms, f.Errors + f.BadStatus,
                    Ratio(r.RatioStatic).c_str(), Ratio(r.RatioDatabase).c_str(),
                    HLLoadStatementsText(r.Statements).c_str());
    }
    // The server's stages per request, where it counted them, and the multiples of the two-hop limit.
    std::printf("\n%-28s %-10s %5s %8s %8s %7s %7s %8s %7s %7s %7s %7s %8s %8s\n", "case (stages in us/request)",
                "database", "conns", "p50/lim", "p99/lim", "read", "auth", "session", "stmts", "json", "other",
                "handler", "write", "timed");
    for (const THLLoadRow& r : fRows) {
        // A handler count of 0 means that the server timed nothing in this run. Such a row would
        // print as zeros that look like measurements.
        if (r.Stages.Count[static_cast<int>(THLStage::Handler)] == 0) continue;
        std::printf(
            "%-28s %-10s %5d %8s %8s %7.1f %7.1f %8.1f %7.1f %7.1f %7.1f %7.1f %8.1f %8llu\n", r.Case.c_str(),
            r.Database.c_str(), r.Connections, Ratio(r.LimitP50).c_str(), Ratio(r.LimitP99).c_str(),
            HLLoadStageMicroseconds(r.Stages, THLStage::Read), HLLoadStageMicroseconds(r.Stages, THLStage::Auth),
            HLLoadStageMicroseconds(r.Stages, THLStage::Session),
            HLLoadStageMicroseconds(r.Stages, THLStage::Statements), HLLoadStageMicroseconds(r.Stages, THLStage::JSON),
            HLLoadOtherMicroseconds(r.Stages), HLLoadStageMicroseconds(r.Stages, THLStage::Handler),
            HLLoadStageMicroseconds(r.Stages, THLStage::Write),
            static_cast<unsigned long long>(r.Stages.Count[static_cast<int>(THLStage::Handler)]));
    }
    // The medians per request and the CPU time per request of the same stages, "-" where a clock has none.
    const auto cell = [](double value) { return value < 0 ? std::string("-") : Fixed(value, 1); };
    // The first pass prints medians, the second CPU times. Both take their columns from the stage
    // enumeration in its order, so a new stage appears here without a change to the loops.
    for (const bool cpu : {false, true}) {
        std::printf("\n%-28s %-10s %5s", cpu ? "case (stages, CPU us/request)" : "case (stages, p50 us)", "database",
                    "conns");
        for (int i = 0; i < kHLStageCount; ++i) std::printf(" %10s", HLStageName(static_cast<THLStage>(i)));
        // The two difference columns exist for the medians only; the row loop below must leave
        // them out in the same pass as this heading.
        std::printf(cpu ? "\n" : " %10s %10s\n", "between", "outside");
        for (const THLLoadRow& r : fRows) {
            if (r.Stages.Count[static_cast<int>(THLStage::Handler)] == 0) continue;
            std::printf("%-28s %-10s %5d", r.Case.c_str(), r.Database.c_str(), r.Connections);
            for (int i = 0; i < kHLStageCount; ++i) {
                const THLStage stage = static_cast<THLStage>(i);
                std::printf(" %10s", cell(cpu ? HLLoadStageCpuMicroseconds(r.Stages, stage)
                                              : HLLoadStageP50Microseconds(r.Stages, stage))
                                         .c_str());
            }
            if (!cpu)
                std::printf(" %10s %10s", Fixed(HLLoadBetweenP50Microseconds(r.Stages), 1).c_str(),
                            Fixed(HLLoadOutsideP50Microseconds(r), 1).c_str());
            std::printf("\n");
        }
    }
    // The server process's processor time and switches per request: what a run costs whatever else the computer
    // does at the time.
    std::printf("\n%-28s %-10s %5s %12s %12s %12s %8s\n", "case (server process)", "database", "conns", "CPU us/req",
                "waits/req", "preempts/req", "threads");
    for (const THLLoadRow& r : fRows) {
        // Without requests there is nothing to divide by.
        if (!r.Use.Valid || r.Figures.Requests == 0) continue;
        const double requests = static_cast<double>(r.Figures.Requests);
        // CPU seconds become microseconds per request: 1.5 s over 10,000 requests are 150 us.
        std::printf("%-28s %-10s %5d %12.1f %12.3f %12.3f %8d\n", r.Case.c_str(), r.Database.c_str(), r.Connections,
                    r.Use.CpuSeconds * 1e6 / requests, static_cast<double>(r.Use.VoluntarySwitches) / requests,
                    static_cast<double>(r.Use.InvoluntarySwitches) / requests, r.Use.Threads);
    }
    // The same of the database server's processes, for the server's runs and the direct ones alike: what a
    // statement costs the database when it comes from the server and when it comes back to back.
    bool databaseHead = false;
    for (const THLLoadRow& r : fRows) {
        if (!r.DatabaseUse.Valid || r.Figures.Requests == 0) continue;
        // The heading waits for the first row with data, so a run without readings of a database
        // server prints no empty table.
        if (!databaseHead)
            std::printf("\n%-28s %-10s %5s %12s %12s %12s %8s\n", "case (database server)", "database", "conns",
                        "CPU us/req", "waits/req", "preempts/req", "procs");
        databaseHead = true;
        const double requests = static_cast<double>(r.Figures.Requests);
        std::printf("%-28s %-10s %5d %12.1f %12.3f %12.3f %8d\n", r.Case.c_str(), r.Database.c_str(), r.Connections,
                    r.DatabaseUse.CpuSeconds * 1e6 / requests,
                    static_cast<double>(r.DatabaseUse.VoluntarySwitches) / requests,
                    static_cast<double>(r.DatabaseUse.InvoluntarySwitches) / requests, r.DatabaseUse.Threads);
    }
    // Pushes the tables out at once, which matters when the output goes to a file or a pipe and is
    // buffered in blocks.
    std::fflush(stdout);
}

// Builds the whole text in memory first, then writes it to a dated file and to latest.json, and
// returns the dated file's path. Names and settings go through HLJSONQuote; the numbers are
// formatted directly.
std::string THLLoadReport::WriteJSON(const std::string& folder) const {
    // Written by hand, one row to a line, numbers in fixed notation: a file to read and to compare with diff.
    std::string text = "{\n  \"settings\": {";
    // Puts the comma before each entry except the first, since JSON allows none after the last.
    bool first = true;
    for (const auto& [name, value] : fSettings) {
        text += std::string(first ? "\n" : ",\n") + "    " + HLJSONQuote(name) + ": " + HLJSONQuote(value);
        first = false;
    }
    text += "\n  },\n  \"rows\": [";
    first = true;
    for (const THLLoadRow& r : fRows) {
        const THLLoadFigures& f = r.Figures;
        char numbers[512];
        // Takes the numeric fields only; texts of open length such as the case name are appended
        // to the string further down.
        std::snprintf(numbers, sizeof numbers,
                      "\"connections\": %d, \"requests\": %lld, \"seconds\": %.3f, \"requests_per_second\": %.1f, "
                      "\"p50_ms\": %.3f, \"p99_ms\": %.3f, \"socket_errors\": %lld, \"bad_status\": %lld, "
                      "\"x_static\": %.4f, \"x_database\": %.4f, \"statements_per_request\": %s",
                      r.Connections, f.Requests, f.Seconds, f.RequestsPerSecond, f.P50Ms, f.P99Ms, f.Errors,
                      f.BadStatus, r.RatioStatic, r.RatioDatabase,
                      r.Statements < 0 ? "null" : HLLoadStatementsText(r.Statements).c_str());
        // A limit that could not be computed is written as null, not 0, so that readers do not
        // take it for a perfect result. ReadJSON turns null back into 0.
        std::string limits = ", \"p50_of_limit\": " + std::string(r.LimitP50 > 0 ? Fixed(r.LimitP50, 3) : "null") +
                             ", \"p99_of_limit\": " + std::string(r.LimitP99 > 0 ? Fixed(r.LimitP99, 3) : "null");
        std::string stages;
        // The stage fields are left out altogether when nothing was timed, so a reader has to test
        // whether they are present.
        if (const std::uint64_t timed = r.Stages.Count[static_cast<int>(THLStage::Handler)]; timed > 0) {
            stages = ", \"requests_timed\": " + std::to_string(timed) + ", \"stages_us_per_request\": {";
            for (int i = 0; i < kHLStageCount; ++i) {
                const THLStage stage = static_cast<THLStage>(i);
                stages += std::string(i ? ", " : "") + HLJSONQuote(HLStageName(stage)) + ": " +
                          Fixed(HLLoadStageMicroseconds(r.Stages, stage), 2);
            }
            // "other" is no stage of the enumeration but the remainder of the handler, so it is
            // added after the loop and closes the object.
            stages += ", \"other\": " + Fixed(HLLoadOtherMicroseconds(r.Stages), 2) + "}";
            stages += ", \"stages_p50_us\": {";
            for (int i = 0; i < kHLStageCount; ++i) {
                const THLStage stage = static_cast<THLStage>(i);
                stages += std::string(i ? ", " : "") + HLJSONQuote(HLStageName(stage)) + ": " +
                          Fixed(HLLoadStageP50Microseconds(r.Stages, stage), 2);
            }
            stages += "}, \"between_p50_us\": " + Fixed(HLLoadBetweenP50Microseconds(r.Stages), 2);
            stages += ", \"outside_p50_us\": " + Fixed(HLLoadOutsideP50Microseconds(r), 2);
            stages += ", \"stages_cpu_us_per_request\": {";
            for (int i = 0; i < kHLStageCount; ++i) {
                const THLStage stage = static_cast<THLStage>(i);
                // -1 from the function becomes null here, which keeps an unmeasured stage apart
                // from one that took no time.
                const double cpu = HLLoadStageCpuMicroseconds(r.Stages, stage);
                stages += std::string(i ? ", " : "") + HLJSONQuote(HLStageName(stage)) + ": " +
                          (cpu < 0 ? std::string("null") : Fixed(cpu, 2));
            }
            stages += "}";
        }
        // Added to the same text as the stages but independent of them: a row may have process
        // figures without stage timings, and the other way round.
        if (r.Use.Valid && f.Requests > 0) {
            const double requests = static_cast<double>(f.Requests);
            stages += ", \"server_cpu_us_per_request\": " + Fixed(r.Use.CpuSeconds * 1e6 / requests, 2) +
                      ", \"server_switches_per_request\": {\"voluntary\": " +
                      Fixed(static_cast<double>(r.Use.VoluntarySwitches) / requests, 3) +
                      ", \"involuntary\": " + Fixed(static_cast<double>(r.Use.InvoluntarySwitches) / requests, 3) +
                      "}, \"server_threads\": " + std::to_string(r.Use.Threads);
        }
        if (r.DatabaseUse.Valid && f.Requests > 0) {
            const double requests = static_cast<double>(f.Requests);
            stages +=
                ", \"database_cpu_us_per_request\": " + Fixed(r.DatabaseUse.CpuSeconds * 1e6 / requests, 2) +
                ", \"database_switches_per_request\": {\"voluntary\": " +
                Fixed(static_cast<double>(r.DatabaseUse.VoluntarySwitches) / requests, 3) +
                ", \"involuntary\": " + Fixed(static_cast<double>(r.DatabaseUse.InvoluntarySwitches) / requests, 3) +
                "}";
        }
        // Each row stays on one line, and the optional parts bring their own leading comma, so
        // they can be empty.
        text += std::string(first ? "\n" : ",\n") + "    {\"case\": " + HLJSONQuote(r.Case) +
                ", \"database\": " + HLJSONQuote(r.Database) + ", \"database_baseline\": " + HLJSONQuote(r.Baseline) +
                ", " + numbers + limits + stages + "}";
        first = false;
    }
    text += "\n  ]\n}\n";

    std::filesystem::create_directories(folder);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    // The stamp is local time to the second, so the names sort by time, and a second run within
    // the same second would replace the first one's file.
    const std::string dated = (std::filesystem::path(folder) / (std::string("load-") + stamp + ".json")).string();
    // Both files get the same text: the dated one stays as a record, while latest.json is
    // overwritten by each run.
    for (const std::string& file : {dated, (std::filesystem::path(folder) / "latest.json").string()}) {
        std::ofstream out(file, std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("could not write " + file);
    }
    return dated;
}

namespace {

// Both markers must stand in the README exactly like this, the begin marker first; the text
// between them belongs to WriteReadmeTable and is replaced.
constexpr const char* kReadmeBegin = "<!-- load benchmark table: begin -->";
constexpr const char* kReadmeEnd = "<!-- load benchmark table: end -->";

// The served cases with goals, as the README names them.
struct TGoalCase {
    // Compared as a whole with the Case of the rows, so renaming a case in the benchmark without
    // changing it here turns its cells into "-".
    const char* Case;
    const char* Shown;
    // The highest accepted multiple of the limit for the median, not a time.
    double GoalP50;
};
constexpr TGoalCase kGoalCases[] = {
    {"get client", "GET one client", 1.3},
    {"get time entry", "GET one time entry", 1.3},
    {"list clients (100)", "list of 100 clients", 1.3},
    {"list time entries (40)", "list of 40 time entries", 1.3},
    {"create time entry", "create a time entry", 1.3},
};
// One goal for the p99 of all cases, also as a multiple of the limit.
constexpr double kGoalP99 = 2.0;

} // namespace

// Builds the Markdown table from LimitP50 and LimitP99 alone, so it works for a report just
// measured, once ComputeRatios has run, and for one read back from JSON.
std::string THLLoadReport::RatioTable(const std::string& resultsFile) const {
    // Returns the first matching row, or null when that combination was not measured; the cell
    // then shows "-".
    const auto find = [&](const std::string& c, const std::string& database, int connections) -> const THLLoadRow* {
        for (const THLLoadRow& r : fRows)
            if (r.Case == c && r.Database == database && r.Connections == connections) return &r;
        return nullptr;
    };
    // Shows the ratio with two decimals and adds the goal when it is missed: 1.25 against 1.3
    // stays "1.25", 1.42 becomes "1.42 (goal 1.3)". The comparison uses the unrounded value, so
    // 1.304 shows as "1.30 (goal 1.3)".
    const auto cell = [](const THLLoadRow* row, bool p99, double goal) {
        const double ratio = row ? (p99 ? row->LimitP99 : row->LimitP50) : 0;
        if (ratio <= 0) return std::string("-");
        return Fixed(ratio, 2) + (ratio <= goal ? "" : " (goal " + Fixed(goal, 1) + ")");
    };
    // Names the file without its folder, so the README does not depend on where the run was made.
    std::string text = "Ratios of `" + std::filesystem::path(resultsFile).filename().string() +
                       "`: the server's p50 at 16 connections and its p99 at 64 as a\nmultiple of the static "
                       "server's plus the same statements' run directly; a goal in brackets is missed.\n\n"
                       "| case | SQLite p50 | SQLite p99 | PostgreSQL p50 | PostgreSQL p99 |\n"
                       "|---|---:|---:|---:|---:|\n";
    for (const TGoalCase& g : kGoalCases) {
        text += std::string("| ") + g.Shown;
        for (const char* database : {"sqlite", "postgresql"})
            text += " | " + cell(find(g.Case, database, 16), false, g.GoalP50) + " | " +
                    cell(find(g.Case, database, 64), true, kGoalP99);
        text += " |\n";
    }
    return text;
}

// Restores the case, database, connections and the two limit ratios; all other fields keep their
// defaults and the settings are not read. The report is therefore meant for the ratio table, not
// for printing or writing again.
THLLoadReport THLLoadReport::ReadJSON(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const boost::json::value results = boost::json::parse(text);
    // An absent field and a null both give 0, which RatioTable shows as "-".
    const auto ratio = [](const boost::json::object& row, const char* name) {
        const boost::json::value* v = row.if_contains(name);
        return v && v->is_number() ? v->to_number<double>() : 0.0;
    };
    THLLoadReport report;
    // The fields read with at() are required: a file without them raises an exception instead of
    // giving a partial report.
    for (const boost::json::value& r : results.at("rows").as_array()) {
        const boost::json::object& row = r.as_object();
        THLLoadRow added;
        added.Case = std::string(row.at("case").as_string());
        added.Database = std::string(row.at("database").as_string());
        added.Connections = static_cast<int>(row.at("connections").to_number<std::int64_t>());
        added.LimitP50 = ratio(row, "p50_of_limit");
        added.LimitP99 = ratio(row, "p99_of_limit");
        report.Add(added);
    }
    return report;
}

// Replaces the text between the markers and leaves the rest of the README byte for byte as it was.
// It returns false without touching the file when that cannot be read or the markers are missing
// or in the wrong order.
bool THLLoadReport::WriteReadmeTable(const std::string& readme, const std::string& resultsFile) const {
    std::string content;
    {
        std::ifstream in(readme, std::ios::binary);
        if (!in) return false;
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t begin = content.find(kReadmeBegin);
    const std::size_t end = content.find(kReadmeEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    // Starts behind the begin marker and stops before the end marker, so both survive and the next
    // run finds them again.
    const std::size_t from = begin + std::string(kReadmeBegin).size();
    // The leading line break separates the table from the begin marker; the table's own last one
    // puts the end marker on a new line.
    content.replace(from, end - from, "\n" + RatioTable(resultsFile));
    // The new text goes to a file beside the README first, so the README is not left half written
    // if writing stops midway.
    const std::string temporary = readme + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out) return false;
    }
    // The inner block has closed the stream by now, so its buffer is written before the file takes
    // the README's place. A failed rename raises an exception, unlike the failures above, which
    // return false.
    std::filesystem::rename(temporary, readme);
    return true;
}

} // namespace hl::loadbench
