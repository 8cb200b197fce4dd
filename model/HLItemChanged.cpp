// The item-changed broadcast and its receiver.
#include "model/HLItemChanged.h"

#include <memory>
#include <mutex>
#include <utility>

namespace hl {

namespace {

std::mutex gGuard;
std::shared_ptr<const THLItemChangedFunc> gHandler;

} // namespace

void HLSetItemChangedHandler(THLItemChangedFunc handler) {
    std::shared_ptr<const THLItemChangedFunc> next;
    if (handler) next = std::make_shared<const THLItemChangedFunc>(std::move(handler));
    std::lock_guard lock(gGuard);
    gHandler = std::move(next);
}

void HLItemChanged(THLItemType type, THLItemChangedState state, const std::string& nr, const std::string& senderClass) {
    std::shared_ptr<const THLItemChangedFunc> handler;
    {
        std::lock_guard lock(gGuard);
        handler = gHandler;
    }
    if (handler) (*handler)(type, state, nr, senderClass);
}

} // namespace hl
