#pragma once
// The rules of the base forms without widgets: which key does what in a simple dialog and in a record dialog, the
// size a simple dialog opens at while none is stored, and whether a record differs from the state it was read in.
// The forms are in ui/lists/widgets/qdHLBaseForms.h.
#include <cstdint>
#include <string>

namespace hl {

enum THLFormKey : std::uint8_t { hlfkF1, hlfkEnter, hlfkEscape, hlfkOther };
enum THLFormAction : std::uint8_t { hlfaNone, hlfaHelp, hlfaOk, hlfaSaveAndNew, hlfaCancel };

// What the keys depend on.
struct THLFormButtons {
    bool PanelVisible = true;
    bool OkVisible = true, OkEnabled = true;
    bool CancelVisible = true;
    bool SaveAndNewEnabled = false;
    bool FocusInEditOrList = false; // an edit field or a list view has the focus
};

// A simple dialog, on key up: F1 help; Ctrl+Enter OK while the panel and OK are visible and OK is enabled; Esc
// cancel while the panel and the cancel button are visible.
THLFormAction HLBaseDialogKeyAction(THLFormKey key, bool shift, bool ctrl, const THLFormButtons& buttons);
// A record dialog, on key up: F1 help; Shift+Enter save and new when enabled; else Ctrl+Enter OK when enabled; Esc
// cancel unless an edit field or a list view has the focus.
THLFormAction HLRecordDialogKeyAction(THLFormKey key, bool shift, bool ctrl, const THLFormButtons& buttons);

// The designed size of a simple dialog limited to 1000 x 700 (a stored size is restored as stored).
void HLLimitDialogDesignSize(int& width, int& height);

// The state of a record as read (its JSON form) against its state now.
class THLRecordEditState {
public:
    void SetUnmodified(const std::string& json) { fUnmodified = json; }
    const std::string& Unmodified() const { return fUnmodified; }
    bool Modified(const std::string& currentJson) const { return currentJson != fUnmodified; }

private:
    std::string fUnmodified;
};

} // namespace hl
