#pragma once
// The message of a text refused in a cell of a price list ("\"%s\" ist keine gültige Zahl." and the like), which
// the window shows above the list, and its announcement.
#include "core/HLEvent.h"

#include <functional>
#include <string>
#include <utility>

namespace hl {

class THLPricesCellMessage {
public:
    std::string Message;
    // Runs whenever Message changes.
    THLEvent<void()> OnInputMessageChanged;
    // Empties the message (announced when it had a text): a new edit, another row.
    void ClearMessage() {
        if (Message.empty()) return;
        Message.clear();
        if (OnInputMessageChanged) OnInputMessageChanged();
    }
    // The message of a refused text, announced; false, for the refused edit.
    bool Refuse(std::string message) {
        Message = std::move(message);
        if (OnInputMessageChanged) OnInputMessageChanged();
        return false;
    }
};

} // namespace hl
