#include "bench/load/HLLoadStatements.h"

#include "bench/load/HLLoadHttp.h"
#include "core/HLFuncsStartup.h"
#include "core/HLVariant.h"
#include "core/qdFuncsIni.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreStatementCount.h"
#include "platform/HLFolders.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace hl::loadbench {

struct THLLoadStatementCounter::TImpl {
    THLFakeFolders Folders;
    std::unique_ptr<THLScopedFolders> Scope;
    std::unique_ptr<THLRestServer> Server;
    std::string Token;
    int Port = 0;
};

THLLoadStatementCounter::THLLoadStatementCounter(const std::string& folder, const std::string& dbParams,
                                                 const std::function<std::string(int port)>& login)
    : fImpl(std::make_unique<TImpl>()) {
    namespace fs = std::filesystem;
    const fs::path base(folder);
    TImpl& i = *fImpl;
    i.Folders.FHome = (base / "home").string();
    i.Folders.FDocuments = (base / "docs").string();
    i.Folders.FLocalAppData = (base / "local").string();
    i.Folders.FRoamingAppData = (base / "roaming").string();
    i.Folders.FTemp = (base / "tmp").string();
    i.Folders.FProgramFile = (base / "bin" / "horasync").string();
    fs::create_directories(base / "bin");
    const std::string ini = (base / "bin" / "horasync.ini").string();
    if (!HLDBWriteConfig(nullptr, ini, dbParams, 0, true, false, false, "horasync"))
        throw std::runtime_error("the settings file " + ini + " could not be written");
    const std::pair<const char*, Variant> connection[] = {
        {"IP", Variant("127.0.0.1")},  {"Port", Variant(0)},     {"LoginActive", Variant(0)},
        {"UseLoginToken", Variant(1)}, {"Encoding", Variant(0)}, {"Pooled", Variant(1)},
    };
    for (const auto& [key, value] : connection) IniWriteVariant(ini, "Connection", key, value);
    IniWriteVariant(ini, "General", "Logging", Variant(0));

    i.Scope = std::make_unique<THLScopedFolders>(i.Folders);
    HLInitStartupState(THLStartupInputs{});
    HLServerStartup();
    i.Server = std::make_unique<THLRestServer>();
    HLServerWireRestServer(*i.Server);
    i.Server->SetActive(true);
    i.Server->ProcessNotifications();
    i.Port = static_cast<int>(i.Server->BoundBindings().at(0).Port);
    i.Token = login(i.Port);
    i.Server->ProcessNotifications();
}

THLLoadStatementCounter::~THLLoadStatementCounter() {
    fImpl->Server.reset();
    if (HLDBHasPooledConnectionDef(HLDBServerPooledDefName)) HLDBRemovePooledConnectionDef(HLDBServerPooledDefName);
}

double THLLoadStatementCounter::PerRequest(const std::function<THLLoadSample(int n)>& sample, int warmUps,
                                           int counted) {
    TImpl& i = *fImpl;
    std::uint64_t statements = 0;
    for (int n = 0; n < warmUps + counted; ++n) {
        const THLLoadSample s = sample(n);
        std::vector<std::string> headers = {"LoginToken: " + i.Token};
        if (!s.Body.empty()) headers.push_back("Content-Type: application/x-www-form-urlencoded");
        const std::uint64_t before = HLDBStatementCount();
        const THLLoadHttpAnswer a = HLLoadHttpRequest(i.Port, s.Method, s.Path, headers, s.Body);
        const std::uint64_t after = HLDBStatementCount();
        i.Server->ProcessNotifications();
        if (a.Status < 200 || a.Status > 299)
            throw std::runtime_error(s.Method + " " + s.Path + " answered " + std::to_string(a.Status) + ": " + a.Body);
        if (n >= warmUps) statements += after - before;
    }
    return counted > 0 ? static_cast<double>(statements) / counted : 0;
}

} // namespace hl::loadbench
