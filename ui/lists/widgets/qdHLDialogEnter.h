#pragma once
// The one Enter rule of the record dialogs: no push button is the default one, so Enter in a field presses nothing
// and a memo takes it as a line break (Ctrl+Enter saves and closes; a focused button is pressed with Space).
class QDialog;

namespace hl {

// Applies the rule whenever the dialog is shown, so buttons added after this call follow it too.
void HLRecordDialogEnterRule(QDialog* dialog);

} // namespace hl
