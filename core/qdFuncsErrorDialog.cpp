/*
 * Keeps one process-wide error handler behind a lock and sends error texts to it, or to standard
 * error when none is set.
 */
#include "core/qdFuncsErrorDialog.h"

#include <iostream>
#include <mutex>

namespace hl {

namespace {
std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}
TFuncsErrorMessageHandler& Handler() {
    static TFuncsErrorMessageHandler handler;
    return handler;
}
} // namespace

void SetFuncsErrorMessageHandler(TFuncsErrorMessageHandler handler) {
    std::lock_guard lock(HandlerLock());
    Handler() = std::move(handler);
}

void HLShowFuncsErrorMessage(const std::string& text, const std::string& title) {
    const std::string caption = title.empty() ? "Fehler" : title;
    TFuncsErrorMessageHandler handler;
    {
        // Copied under the lock but called after its release, so a handler may itself show an
        // error or install another without a deadlock.
        std::lock_guard lock(HandlerLock());
        handler = Handler();
    }
    if (handler) {
        handler(text, caption);
    } else {
        std::cerr << caption << ": " << text << std::endl;
    }
}

} // namespace hl
