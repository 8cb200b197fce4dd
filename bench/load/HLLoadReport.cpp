#include "bench/load/HLLoadReport.h"

#include "model/HLObjectMapping.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace hl::loadbench {

namespace {

std::string Ratio(double r) {
    if (r <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", r);
    return text;
}

} // namespace

std::string HLLoadStatementsText(double statements) {
    if (statements < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", statements);
    return text;
}

void THLLoadReport::ComputeRatios(const std::string& staticCase) {
    for (THLLoadRow& row : fRows) {
        for (const THLLoadRow& base : fRows) {
            if (base.Connections != row.Connections || base.Figures.RequestsPerSecond <= 0) continue;
            if (base.Case == staticCase)
                row.RatioStatic = row.Figures.RequestsPerSecond / base.Figures.RequestsPerSecond;
            if (!row.Baseline.empty() && base.Case == row.Baseline && base.Database == row.Database)
                row.RatioDatabase = row.Figures.RequestsPerSecond / base.Figures.RequestsPerSecond;
        }
    }
}

void THLLoadReport::PrintTable() const {
    for (const auto& [name, value] : fSettings) std::printf("# %s: %s\n", name.c_str(), value.c_str());
    std::printf("%-28s %-10s %5s %11s %9s %9s %9s %8s %8s %10s\n", "case", "database", "conns", "requests/s", "p50 ms",
                "p99 ms", "failed", "x_static", "x_db", "stmts/req");
    for (const THLLoadRow& r : fRows) {
        const THLLoadFigures& f = r.Figures;
        std::printf("%-28s %-10s %5d %11.0f %9.3f %9.3f %9lld %8s %8s %10s\n", r.Case.c_str(), r.Database.c_str(),
                    r.Connections, f.RequestsPerSecond, f.P50Ms, f.P99Ms, f.Errors + f.BadStatus,
                    Ratio(r.RatioStatic).c_str(), Ratio(r.RatioDatabase).c_str(),
                    HLLoadStatementsText(r.Statements).c_str());
    }
    std::fflush(stdout);
}

std::string THLLoadReport::WriteJSON(const std::string& folder) const {
    // Written by hand, one row to a line, numbers in fixed notation: a file to read and to compare with diff.
    std::string text = "{\n  \"settings\": {";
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
        std::snprintf(numbers, sizeof numbers,
                      "\"connections\": %d, \"requests\": %lld, \"seconds\": %.3f, \"requests_per_second\": %.1f, "
                      "\"p50_ms\": %.3f, \"p99_ms\": %.3f, \"socket_errors\": %lld, \"bad_status\": %lld, "
                      "\"x_static\": %.4f, \"x_database\": %.4f, \"statements_per_request\": %s",
                      r.Connections, f.Requests, f.Seconds, f.RequestsPerSecond, f.P50Ms, f.P99Ms, f.Errors,
                      f.BadStatus, r.RatioStatic, r.RatioDatabase,
                      r.Statements < 0 ? "null" : HLLoadStatementsText(r.Statements).c_str());
        text += std::string(first ? "\n" : ",\n") + "    {\"case\": " + HLJSONQuote(r.Case) +
                ", \"database\": " + HLJSONQuote(r.Database) + ", \"database_baseline\": " + HLJSONQuote(r.Baseline) +
                ", " + numbers + "}";
        first = false;
    }
    text += "\n  ]\n}\n";

    std::filesystem::create_directories(folder);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string dated = (std::filesystem::path(folder) / (std::string("load-") + stamp + ".json")).string();
    for (const std::string& file : {dated, (std::filesystem::path(folder) / "latest.json").string()}) {
        std::ofstream out(file, std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("could not write " + file);
    }
    return dated;
}

} // namespace hl::loadbench
