#include "core/HLFuncsIni.h"

#include "core/HLFuncsStartup.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsSystem.h"

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

constexpr const char* kProductIniName = "Horalog.ini";

std::mutex iniFileNameLock;
std::string iniFileName;

// Exactly one trailing slash; the empty text stays empty.
std::string WithSlash(std::string folder) {
    if (folder.empty()) return folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    return folder;
}

std::string WithoutSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// An existing folder in which a file can be made, written and removed; or a missing one that can be made
// and removed again.
bool FolderWritable(const std::string& folder) {
    if (folder.empty()) return false;
    if (IsDirectory(folder)) return !IsFolderReadOnly(folder);
    const std::string path = WithoutSlash(folder);
    if (::mkdir(path.c_str(), 0700) != 0) return false;
    ::rmdir(path.c_str());
    return true;
}

std::string ResolvedIniFileName() {
    std::lock_guard guard(iniFileNameLock);
    if (iniFileName.empty()) iniFileName = HLGetIniFileName("", false);
    return iniFileName;
}

} // namespace

std::string HLIniFileName() {
    std::lock_guard guard(iniFileNameLock);
    return iniFileName;
}

void SetHLIniFileName(const std::string& fileName) {
    std::lock_guard guard(iniFileNameLock);
    iniFileName = fileName;
}

std::string HLGetIniFileName(const std::string& folder, bool createIfMissing) {
    const std::string n = kProductIniName;
    if (HLPortableMode) return WithSlash(HLDataPath) + n;

    const std::string b = folder.empty() ? ExtractFilePath(GetProgramFileName()) : folder;
    if (FileExists(WithSlash(b) + n)) return WithSlash(b) + n;

    std::string candidate = WithSlash(GetEnvironmentVariableText("HLDBCONFIGPATH")) + n;
    if (!FileExists(candidate)) {
        const std::string homePath = WithSlash(GetEnvironmentVariableText("HOMEPATH"));
        std::string homeDrive = GetEnvironmentVariableText("HOMEDRIVE");
        homeDrive = (!homePath.empty() && homePath[0] == '/') ? WithoutSlash(homeDrive) : WithSlash(homeDrive);
        candidate = homeDrive + homePath + n;
        if (!FileExists(candidate)) {
            candidate = WithSlash(GetLocalAppDataDir()) + "Horalog/" + n;
            if (!FileExists(candidate)) candidate = WithSlash(GetAppDataDir()) + "Horalog/" + n;
        }
    }
    if (createIfMissing && !FileExists(candidate) && FolderWritable(b)) return WithSlash(b) + n;
    return candidate;
}

TypedSettingValue HLReadIniValue(const std::string& section, const std::string& name,
                                 const TypedSettingValue& fallback) {
    return IniReadVariant(ResolvedIniFileName(), section, name, fallback);
}

void HLWriteIniValue(const std::string& section, const std::string& name, const TypedSettingValue& value) {
    IniWriteVariant(ResolvedIniFileName(), section, name, value);
}

} // namespace hl
