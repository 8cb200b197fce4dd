// The item-changed broadcast: the walk over the open list views and the program-wide receiver.
#include "model/HLItemChanged.h"
#include "model/HLItemChangedChain.h"

#include "core/HLException.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"

#include <mutex>
#include <thread>
#include <utility>

namespace hl {

std::atomic<bool> HLItemChangedSuspended{false};

namespace {

std::mutex gGuard;
std::shared_ptr<const THLItemChangedFunc> gHandler;
std::shared_ptr<IHLItemChangedForms> gForms;
std::thread::id gFormsThread; // the thread of the windows: the one that installed the walk

// Walks the list views; true when one of them handled the broadcast.
bool WalkListViews(const IHLItemChangedForms& forms, THLItemType type, THLItemChangedState& state,
                   const std::string& nr, const std::string& data, const THLItemChangedReceiver* selfControl) {
    for (int form = forms.FormCount() - 1; form >= 0; --form) {
        if (form >= forms.FormCount()) continue; // closed during the broadcast
        for (int component = forms.ComponentCount(form) - 1; component >= 0; --component) {
            if (form >= forms.FormCount()) break;
            const int count = forms.ComponentCount(form);
            if (count == 0) break;
            if (component >= count) component = count - 1;
            THLItemChangedReceiver* receiver = forms.ReceiverAt(form, component);
            if (receiver && receiver != selfControl) receiver->ItemChanged(type, state, nr, data, selfControl);
            if (state == hlicsHandled) return true;
        }
    }
    return false;
}

} // namespace

void HLSetItemChangedForms(std::shared_ptr<IHLItemChangedForms> forms) {
    std::lock_guard lock(gGuard);
    gForms = std::move(forms);
    gFormsThread = std::this_thread::get_id();
}

void HLSetItemChangedHandler(THLItemChangedFunc handler) {
    std::shared_ptr<const THLItemChangedFunc> next;
    if (handler) next = std::make_shared<const THLItemChangedFunc>(std::move(handler));
    std::lock_guard lock(gGuard);
    gHandler = std::move(next);
}

THLItemChangedFunc HLItemChangedHandler() {
    std::lock_guard lock(gGuard);
    return gHandler ? *gHandler : THLItemChangedFunc();
}

void HLItemChanged(THLItemType type, THLItemChangedState state, const std::string& nr, const std::string& senderClass,
                   const THLItemChangedReceiver* selfControl) {
    if (HLItemChangedSuspended) return;
    std::shared_ptr<const THLItemChangedFunc> handler;
    std::shared_ptr<IHLItemChangedForms> forms;
    {
        std::lock_guard lock(gGuard);
        handler = gHandler;
        // Windows are touched on their own thread only; a broadcast of another thread (a request of the server
        // in the desktop program) reaches the program-wide receiver alone.
        if (gFormsThread == std::this_thread::get_id()) forms = gForms;
    }
    THLItemChangedState local = state;
    try {
        if (local != hlicsOpenDialogEdit && forms && WalkListViews(*forms, type, local, nr, senderClass, selfControl))
            return;
        if (handler && local != hlicsHandled) (*handler)(type, local, nr, senderClass);
    } catch (const Exception& e) {
        if (IsDeveloperWorkstation(true))
            HLShowErrorMessage(std::string("function HLItemChanged()\r\n\r\n") + e.what());
    }
}

} // namespace hl
