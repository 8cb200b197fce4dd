#include "bench/load/HLLoadWrk.h"

#include "bench/load/HLLoadProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace hl::loadbench {

namespace {

// Latencies are in microseconds, the duration too.
constexpr char kDone[] = R"LUA(
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("HLWRK %d %d %d %d %d %d\n", summary.requests, summary.duration,
    latency:percentile(50), latency:percentile(99), e.connect + e.read + e.write + e.timeout, e.status))
end
)LUA";

} // namespace

std::string HLLoadProbeWrk(const THLLoadRun& run) {
    namespace fs = std::filesystem;
    THLLoadRun probe = run;
    probe.Connections = 1;
    probe.Threads = 1;
    probe.Seconds = 1;
    probe.Name = run.Name + "_probe";
    probe.Script += R"LUA(
local answered = false
response = function(status, headers, body)
  if answered then return end
  answered = true
  io.write(string.format("HLPROBE %d %d %s\n", status, #body, (string.sub(body, 1, 160):gsub("%s", " "))))
end
)LUA";
    HLLoadRunWrk(probe);
    const std::string text = HLLoadReadFile((fs::path(run.Folder) / (probe.Name + ".out")).string());
    const std::size_t at = text.find("HLPROBE ");
    if (at == std::string::npos) return "no answer";
    const std::size_t end = text.find('\n', at);
    return text.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

THLLoadFigures HLLoadRunWrk(const THLLoadRun& run) {
    namespace fs = std::filesystem;
    const std::string script = (fs::path(run.Folder) / (run.Name + ".lua")).string();
    const std::string output = (fs::path(run.Folder) / (run.Name + ".out")).string();
    {
        std::ofstream out(script, std::ios::trunc);
        out << run.Script << kDone;
        if (!out) throw std::runtime_error("could not write " + script);
    }
    fs::remove(output);
    THLLoadProcess wrk;
    wrk.Start({"wrk", "-t" + std::to_string(std::min(run.Threads, run.Connections)),
               "-c" + std::to_string(run.Connections), "-d" + std::to_string(run.Seconds) + "s", "--timeout", "10s",
               "-s", script, "http://127.0.0.1:" + std::to_string(run.Port)},
              output);
    const int code = wrk.Wait();
    const std::string text = HLLoadReadFile(output);
    const std::size_t at = text.find("HLWRK ");
    if (code != 0 || at == std::string::npos)
        throw std::runtime_error("the load generator failed (exit code " + std::to_string(code) + "):\n" + text);
    long long requests = 0, durationUs = 0, p50 = 0, p99 = 0, errors = 0, status = 0;
    if (std::sscanf(text.c_str() + at, "HLWRK %lld %lld %lld %lld %lld %lld", &requests, &durationUs, &p50, &p99,
                    &errors, &status) != 6)
        throw std::runtime_error("the load generator's figures do not read:\n" + text);
    THLLoadFigures f;
    f.Requests = requests;
    f.Seconds = static_cast<double>(durationUs) / 1e6;
    f.RequestsPerSecond = f.Seconds > 0 ? static_cast<double>(requests) / f.Seconds : 0;
    f.P50Ms = static_cast<double>(p50) / 1000.0;
    f.P99Ms = static_cast<double>(p99) / 1000.0;
    f.Errors = errors;
    f.BadStatus = status;
    f.Valid = true;
    return f;
}

} // namespace hl::loadbench
