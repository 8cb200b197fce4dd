#include "bench/load/HLLoadServer.h"

#include "bench/load/HLLoadHttp.h"
#include "core/HLVariant.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace hl::loadbench {

THLLoadServer::THLLoadServer(const THLLoadServerSettings& settings, double waitSeconds) {
    namespace fs = std::filesystem;
    fs::create_directories(settings.Folder);
    const fs::path program = fs::path(settings.Folder) / fs::path(settings.Program).filename();
    fs::copy_file(settings.Program, program, fs::copy_options::overwrite_existing);
    const std::string ini = (fs::path(settings.Folder) / "horasync.ini").string();
    if (!HLDBWriteConfig(nullptr, ini, settings.DBParams, 0, true, false, false, "horasync"))
        throw std::runtime_error("the settings file " + ini + " could not be written");
    fPort = HLLoadFreePort();
    const std::pair<const char*, Variant> connection[] = {
        {"IP", Variant("127.0.0.1")}, {"Port", Variant(fPort)},
        {"LoginActive", Variant(0)},  {"UseLoginToken", Variant(settings.UseLoginToken ? 1 : 0)},
        {"Encoding", Variant(0)},     {"Pooled", Variant(settings.Pooled ? 1 : 0)},
    };
    for (const auto& [key, value] : connection) {
        IniWriteVariant(ini, "Connection", key, value);
        // the port differs from run to run
        if (std::string_view(key) != "Port")
            fSettingsText += std::string(fSettingsText.empty() ? "" : " ") + key + "=" + value.AsString();
    }
    IniWriteVariant(ini, "General", "Logging", Variant(0));

    fProcess.Start({program.string()}, (fs::path(settings.Folder) / "server.log").string(), settings.Folder,
                   settings.Environment);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (!fProcess.Running())
            throw std::runtime_error("the server ended at its start (exit code " + std::to_string(fProcess.Wait()) +
                                     "):\n" + LogTail());
        if (HLLoadHttpRequest(fPort, "GET", "/echo", {}, {}, 2).Status != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fProcess.Stop(SIGTERM, 5);
    throw std::runtime_error("the server did not answer within " + std::to_string(waitSeconds) + " s:\n" + LogTail());
}

THLLoadServer::~THLLoadServer() {
    Stop();
}

int THLLoadServer::Stop() {
    return fProcess.Stop(SIGTERM, 20);
}

std::string THLLoadServer::LogTail(std::size_t bytes) const {
    const std::string text = HLLoadReadFile(fProcess.LogFile());
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

} // namespace hl::loadbench
