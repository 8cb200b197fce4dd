#pragma once
// The dialogs of the extended time-entry list on the desktop: add afterwards and the time-entry dialog over the
// list's widget, which counts as the active control while it has the focus; the invoice dialog once the invoices
// area installed it; the user picker; the reminder and the new project item through the hooks the desktop library
// fills.
#include "screens/timestamps/HLTimestampsExt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <functional>
#include <string>

class QWidget;

namespace hl {

// The other areas' dialogs every extended time-entry list reaches once the program installed them: a new reminder
// of the record (its text, key and table), a new project item that bills the list's times (true when saved).
struct THLTimestampsExtHooks {
    std::function<void(QWidget* owner, const std::string& text, const std::string& key, const std::string& table)>
        ReminderAdd;
    std::function<bool(QWidget* owner, const THLTimestampsProjectitemPresets& presets)> ProjectitemNew;
};
THLTimestampsExtHooks& HLTimestampsExtHooks();

// Fills the dialogs over the widget. The list and the widget must outlive each other's use.
void HLTimestampsConnectExtWidget(TqdHLTreeTimestampsExt& list, TqdHLCustomTree& tree);

} // namespace hl
