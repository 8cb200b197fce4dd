// The progress window's factory and the headless window.
#include "core/qdHLProgress.h"

#include "core/HLFuncsLog.h"

#include <mutex>
#include <utility>

namespace hl {

namespace {

std::mutex& FactoryLock() {
    static std::mutex lock;
    return lock;
}

// Starts as an empty function, the state in which CreateProgressWindow makes the headless window.
TQDHLProgressFactory& InstalledFactory() {
    static TQDHLProgressFactory factory;
    return factory;
}

} // namespace

void THLHeadlessProgress::AddDetail(const std::string& text) {
    fDetails.push_back(text);
    HLLog("Progress: " + text);
}

void THLHeadlessProgress::Show() {
    fVisible = true;
    HLLog("Progress: " + fCaption);
}

void HLSetProgressWindowFactory(TQDHLProgressFactory factory) {
    std::lock_guard<std::mutex> guard(FactoryLock());
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<TQDHLProgress> CreateProgressWindow(THLDialogOwner owner, const std::string& caption, int max) {
    // The factory is copied under the lock but called after its release, so that it may itself
    // call HLSetProgressWindowFactory without a deadlock.
    TQDHLProgressFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        factory = InstalledFactory();
    }
    std::unique_ptr<TQDHLProgress> window;
    if (factory) window = factory(owner, caption, max);
    // Covers both a missing factory and one that returns null, so the caller gets a window in
    // either case. The headless constructor takes only the owner, hence the caption and maximum
    // are set here.
    if (!window) {
        window = std::make_unique<THLHeadlessProgress>(owner);
        window->SetCaption(caption);
        window->SetMax(max);
    }
    return window;
}

} // namespace hl
