#pragma once
// Opening a document, folder or web or mail address with the desktop's associated program.
// The Linux implementation runs "xdg-open" with an argument vector. It never starts a program file:
// executable files and desktop launcher files are refused.
#include <string>
#include <vector>

namespace hl {

class IHLShellOpen {
public:
    virtual ~IHLShellOpen() = default;
    // Opens the file, folder or address; true when the desktop reported success.
    virtual bool Open(const std::string& target) = 0;
    // True when the desktop has a default application for the media type (e.g. "application/pdf").
    virtual bool HasDefaultApplication(const std::string& mediaType) = 0;
};

class THLXdgShellOpen : public IHLShellOpen {
public:
    bool Open(const std::string& target) override;
    bool HasDefaultApplication(const std::string& mediaType) override;
};

// Records what it was asked to open (tests).
class THLFakeShellOpen : public IHLShellOpen {
public:
    std::vector<std::string> FOpened;
    bool FOpenResult = true;
    bool FHasDefaultApplication = true;
    bool Open(const std::string& target) override {
        FOpened.push_back(target);
        return FOpenResult;
    }
    bool HasDefaultApplication(const std::string&) override { return FHasDefaultApplication; }
};

// True when the Linux implementation refuses to hand the target to the desktop: empty, starting with a
// dash (it would be read as an option), an executable file or a ".desktop" launcher.
bool HLShellOpenRefuses(const std::string& target);

// The process-wide shell: xdg-open unless a test installed another (none: back to the default).
IHLShellOpen& HLShell();
void HLSetShell(IHLShellOpen* shell);

class THLScopedShell {
public:
    explicit THLScopedShell(IHLShellOpen& shell) { HLSetShell(&shell); }
    ~THLScopedShell() { HLSetShell(nullptr); }
    THLScopedShell(const THLScopedShell&) = delete;
    THLScopedShell& operator=(const THLScopedShell&) = delete;
};

} // namespace hl
