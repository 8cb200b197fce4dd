#include "screens/timestamps/HLTimePanel.h"

// The panel window is declared only, so no panel of this system exists that these routines could refresh, lay out
// or dock: each of them is passed none and returns at once.

namespace hl {

TfrmTimePanel* frmTimePanel() {
    return nullptr;
}

void RefreshTimePanel(TfrmTimePanel* /*panel*/, bool /*force*/) {}

void TimePanelRefreshAll(TfrmTimePanel* /*panel*/, bool /*force*/) {}

void TimePanelCreateAppbar(TfrmTimePanel* /*panel*/, int /*edge*/, bool /*force*/) {}

void TimePanelRemoveAppbar(TfrmTimePanel* /*panel*/) {}

} // namespace hl
