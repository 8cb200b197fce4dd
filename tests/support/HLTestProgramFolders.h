#pragma once
// The folders of the program below a temporary folder, for tests that install them with THLScopedFolders: the
// program file (its folder made), and home, documents, local and roaming application data and the temporary folder
// as folders of those names below the root (made when the code under test needs them).
#include "platform/HLFolders.h"

#include <filesystem>
#include <string>

namespace hl::test {

// <root>/home, <root>/docs, <root>/local, <root>/roaming, <root>/tmp and the program file <root>/<programFile>
// ("bin/horasync"), whose folder exists afterwards.
inline THLFakeFolders FakeProgramFolders(const std::string& root, const std::string& programFile) {
    const std::filesystem::path base(root);
    THLFakeFolders folders;
    folders.FHome = (base / "home").string();
    folders.FDocuments = (base / "docs").string();
    folders.FLocalAppData = (base / "local").string();
    folders.FRoamingAppData = (base / "roaming").string();
    folders.FTemp = (base / "tmp").string();
    folders.FProgramFile = (base / programFile).string();
    std::filesystem::create_directories(std::filesystem::path(folders.FProgramFile).parent_path());
    return folders;
}

} // namespace hl::test
