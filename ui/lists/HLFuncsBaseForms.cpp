/*
 * Works out from the key, the modifiers and the button states what a dialog should do, and returns
 * the action without carrying it out.
 */
#include "ui/lists/HLFuncsBaseForms.h"

#include <algorithm>

namespace hl {

// Shift is ignored here, so Ctrl+Shift+Enter gives OK just as Ctrl+Enter does.
THLFormAction HLBaseDialogKeyAction(THLFormKey key, bool, bool ctrl, const THLFormButtons& b) {
    switch (key) {
    case hlfkF1:
        return hlfaHelp;
    case hlfkEnter:
        return ctrl && b.PanelVisible && b.OkVisible && b.OkEnabled ? hlfaOk : hlfaNone;
    case hlfkEscape:
        return b.PanelVisible && b.CancelVisible ? hlfaCancel : hlfaNone;
    default:
        return hlfaNone;
    }
}

THLFormAction HLRecordDialogKeyAction(THLFormKey key, bool shift, bool ctrl, const THLFormButtons& b) {
    switch (key) {
    case hlfkF1:
        return hlfaHelp;
    case hlfkEnter:
        // Tested before Ctrl: Ctrl+Shift+Enter means save and new when that is enabled, and
        // otherwise falls through to OK.
        if (shift && b.SaveAndNewEnabled) return hlfaSaveAndNew;
        return ctrl && b.OkEnabled ? hlfaOk : hlfaNone;
    case hlfkEscape:
        return b.FocusInEditOrList ? hlfaNone : hlfaCancel;
    default:
        return hlfaNone;
    }
}

void HLLimitDialogDesignSize(int& width, int& height) {
    // Each side is cut on its own: 1200 x 600 becomes 1000 x 600.
    width = std::min(width, 1000);
    height = std::min(height, 700);
}

} // namespace hl
