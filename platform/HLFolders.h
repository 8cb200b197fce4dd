#pragma once
// The user's and the program's folders. The Linux implementation follows the XDG base-directory and
// user-directory rules: documents and desktop from "user-dirs.dirs", roaming application data is the
// configuration home, local application data the data home. Paths have no trailing slash; an empty text
// means the folder is not known.
#include "platform/HLEnvironment.h"

#include <memory>
#include <string>

namespace hl {

class IHLFolders {
public:
    virtual ~IHLFolders() = default;
    virtual std::string Home() const = 0;
    virtual std::string Documents() const = 0;
    virtual std::string Desktop() const = 0;
    virtual std::string RoamingAppData() const = 0;
    virtual std::string LocalAppData() const = 0;
    virtual std::string Temp() const = 0;
    // The full path of the running program file.
    virtual std::string ProgramFile() const = 0;
};

class THLXdgFolders : public IHLFolders {
public:
    // The environment must outlive the object.
    explicit THLXdgFolders(const IHLEnvironment& environment);
    std::string Home() const override;
    std::string Documents() const override;
    std::string Desktop() const override;
    std::string RoamingAppData() const override;
    std::string LocalAppData() const override;
    std::string Temp() const override;
    std::string ProgramFile() const override;

private:
    std::string UserDir(const std::string& key, const std::string& fallbackName) const;
    std::string BaseDir(const std::string& variable, const std::string& fallbackBelowHome) const;
    const IHLEnvironment& fEnv;
};

// Fixed folders (tests).
class THLFakeFolders : public IHLFolders {
public:
    std::string FHome, FDocuments, FDesktop, FRoamingAppData, FLocalAppData, FTemp, FProgramFile;
    std::string Home() const override { return FHome; }
    std::string Documents() const override { return FDocuments; }
    std::string Desktop() const override { return FDesktop; }
    std::string RoamingAppData() const override { return FRoamingAppData; }
    std::string LocalAppData() const override { return FLocalAppData; }
    std::string Temp() const override { return FTemp; }
    std::string ProgramFile() const override { return FProgramFile; }
};

// The process-wide folders: the XDG folders of the process environment unless a test set others.
const IHLFolders& HLFolders();
// Installs other folders (none: back to the default); the object must outlive its use.
void HLSetFolders(const IHLFolders* folders);

// Installs fake folders for the lifetime of a scope (tests).
class THLScopedFolders {
public:
    explicit THLScopedFolders(const IHLFolders& folders) { HLSetFolders(&folders); }
    ~THLScopedFolders() { HLSetFolders(nullptr); }
    THLScopedFolders(const THLScopedFolders&) = delete;
    THLScopedFolders& operator=(const THLScopedFolders&) = delete;
};

} // namespace hl
