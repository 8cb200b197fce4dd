#include "bench/load/HLLoadStaticServer.h"

#include "bench/load/HLLoadHttp.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace hl::loadbench {

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("could not write " + file.string());
}

} // namespace

THLLoadStaticServer::THLLoadStaticServer(const std::string& prefix, const std::string& path,
                                         const std::string& contentType, const std::string& body, int workers)
    : fWorkers(std::max(1, workers)) {
    namespace fs = std::filesystem;
    const fs::path root(prefix);
    fs::create_directories(root / "logs");
    fs::create_directories(root / "temp");
    // Worker processes of a server started by root run as an unprivileged user: the prefix must be readable.
    fs::permissions(root.parent_path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    WriteFile(root / "reply.body", body);
    fPort = HLLoadFreePort();
    const std::string r = root.string();
    std::string conf;
    conf += "worker_processes " + std::to_string(fWorkers) + ";\n";
    conf += "daemon off;\nmaster_process on;\n";
    conf += "pid " + r + "/logs/server.pid;\n";
    conf += "error_log " + r + "/logs/error.log warn;\n";
    if (geteuid() == 0) conf += "user nobody nogroup;\n";
    conf += "events { worker_connections 4096; }\n";
    conf += "http {\n";
    conf += "  access_log off;\n";
    conf += "  keepalive_requests 100000000;\n  keepalive_timeout 120s;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf += std::string("  ") + temp + "_temp_path " + r + "/temp/" + temp + ";\n";
    conf += "  types { }\n";
    conf += "  server {\n";
    conf += "    listen 127.0.0.1:" + std::to_string(fPort) + ";\n";
    conf += "    location = " + path + " {\n";
    conf += "      default_type \"" + contentType + "\";\n";
    conf += "      alias " + r + "/reply.body;\n";
    conf += "    }\n  }\n}\n";
    WriteFile(root / "server.conf", conf);

    fProcess.Start({"nginx", "-e", r + "/logs/error.log", "-p", r + "/", "-c", r + "/server.conf"},
                   r + "/logs/output.log");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        if (!fProcess.Running())
            throw std::runtime_error("the static server ended at its start:\n" + HLLoadReadFile(r + "/logs/error.log") +
                                     HLLoadReadFile(r + "/logs/output.log"));
        const THLLoadHttpAnswer a = HLLoadHttpRequest(fPort, "GET", path, {}, {}, 2);
        if (a.Status == 200) {
            if (a.Body != body) throw std::runtime_error("the static server does not serve the reply as given");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fProcess.Stop(SIGQUIT, 5);
    throw std::runtime_error("the static server did not answer:\n" + HLLoadReadFile(r + "/logs/error.log"));
}

THLLoadStaticServer::~THLLoadStaticServer() {
    Stop();
}

void THLLoadStaticServer::Stop() {
    // SIGQUIT: graceful shutdown (the workers finish their connections, then the master ends)
    fProcess.Stop(SIGQUIT, 10);
}

} // namespace hl::loadbench
