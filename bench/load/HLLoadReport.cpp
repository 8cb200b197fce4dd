#include "bench/load/HLLoadReport.h"

#include <boost/json.hpp>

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

double Rounded(double v, double unit) {
    return static_cast<double>(static_cast<long long>(v / unit + 0.5)) * unit;
}

} // namespace

void THLLoadReport::ComputeRatios(const std::string& staticCase, const std::string& databaseCase) {
    for (THLLoadRow& row : fRows) {
        for (const THLLoadRow& base : fRows) {
            if (base.Connections != row.Connections || base.Figures.RequestsPerSecond <= 0) continue;
            if (base.Case == staticCase)
                row.RatioStatic = row.Figures.RequestsPerSecond / base.Figures.RequestsPerSecond;
            if (base.Case == databaseCase && base.Database == row.Database)
                row.RatioDatabase = row.Figures.RequestsPerSecond / base.Figures.RequestsPerSecond;
        }
    }
}

void THLLoadReport::PrintTable() const {
    for (const auto& [name, value] : fSettings) std::printf("# %s: %s\n", name.c_str(), value.c_str());
    std::printf("%-28s %-10s %5s %11s %9s %9s %9s %8s %8s\n", "case", "database", "conns", "requests/s", "p50 ms",
                "p99 ms", "failed", "x_static", "x_db");
    for (const THLLoadRow& r : fRows) {
        const THLLoadFigures& f = r.Figures;
        std::printf("%-28s %-10s %5d %11.0f %9.3f %9.3f %9lld %8s %8s\n", r.Case.c_str(), r.Database.c_str(),
                    r.Connections, f.RequestsPerSecond, f.P50Ms, f.P99Ms, f.Errors + f.BadStatus,
                    Ratio(r.RatioStatic).c_str(), Ratio(r.RatioDatabase).c_str());
    }
    std::fflush(stdout);
}

std::string THLLoadReport::WriteJSON(const std::string& folder) const {
    namespace json = boost::json;
    json::object root;
    json::object settings;
    for (const auto& [name, value] : fSettings) settings[name] = value;
    root["settings"] = std::move(settings);
    json::array rows;
    for (const THLLoadRow& r : fRows) {
        const THLLoadFigures& f = r.Figures;
        rows.push_back(json::object{
            {"case", r.Case},
            {"database", r.Database},
            {"connections", r.Connections},
            {"requests", f.Requests},
            {"seconds", Rounded(f.Seconds, 0.001)},
            {"requests_per_second", Rounded(f.RequestsPerSecond, 0.1)},
            {"p50_ms", Rounded(f.P50Ms, 0.001)},
            {"p99_ms", Rounded(f.P99Ms, 0.001)},
            {"socket_errors", f.Errors},
            {"bad_status", f.BadStatus},
            {"x_static", Rounded(r.RatioStatic, 0.0001)},
            {"x_database", Rounded(r.RatioDatabase, 0.0001)},
        });
    }
    root["rows"] = std::move(rows);

    std::filesystem::create_directories(folder);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string text = json::serialize(root) + "\n";
    const std::string dated = (std::filesystem::path(folder) / (std::string("load-") + stamp + ".json")).string();
    for (const std::string& file : {dated, (std::filesystem::path(folder) / "latest.json").string()}) {
        std::ofstream out(file, std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("could not write " + file);
    }
    return dated;
}

} // namespace hl::loadbench
