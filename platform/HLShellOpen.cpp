/*
 * Hands a file, folder or address to the desktop by running xdg-open, and asks xdg-mime whether a
 * media type has a default program. Targets are screened before a process is started, and the
 * outcome is judged from how the process ended within a fixed wait. Callers reach the active
 * implementation through an atomic pointer, where null selects the xdg one.
 */
#include "platform/HLShellOpen.h"

#include "platform/HLProcess.h"

#include <atomic>
#include <sys/stat.h>

namespace hl {

namespace {

// xdg-open normally returns as soon as the program is started; one that keeps running (a text-mode
// browser) counts as started after this wait.
constexpr int kOpenWaitMs = 10000;

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::atomic<IHLShellOpen*> currentShell{nullptr};

} // namespace

bool HLShellOpenRefuses(const std::string& target) {
    if (target.empty() || target[0] == '-') return true;
    struct stat info {};
    // Web addresses normally name no file, so stat fails and they pass. Folders carry execute bits
    // too, hence the restriction to regular files. stat follows symbolic links, so a link to an
    // executable is refused like the executable itself.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        if (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
        if (EndsWith(target, ".desktop")) return true;
    }
    return false;
}

bool THLXdgShellOpen::Open(const std::string& target) {
    if (HLShellOpenRefuses(target)) return false;
    THLProcessResult run = HLRunProcess({"xdg-open", target}, kOpenWaitMs, THLProcessOutput::Discard);
    if (!run.Started) return false;
    return !run.Finished || run.ExitCode == 0;
}

bool THLXdgShellOpen::HasDefaultApplication(const std::string& mediaType) {
    if (mediaType.empty() || mediaType[0] == '-') return false;
    THLProcessResult run = HLRunProcess({"xdg-mime", "query", "default", mediaType}, kOpenWaitMs);
    // Unlike in Open, a run that outlasts the wait is a failure here, because the answer is in its
    // output.
    if (!run.Finished || run.ExitCode != 0) return false;
    // A successful exit alone proves nothing: blank output means that no default is set.
    return run.Output.find_first_not_of(" \t\r\n") != std::string::npos;
}

IHLShellOpen& HLShell() {
    static THLXdgShellOpen xdg;
    IHLShellOpen* shell = currentShell.load(std::memory_order_acquire);
    return shell ? *shell : xdg;
}

void HLSetShell(IHLShellOpen* shell) {
    currentShell.store(shell, std::memory_order_release);
}

} // namespace hl
