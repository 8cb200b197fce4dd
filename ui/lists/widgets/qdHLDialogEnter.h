#pragma once
// The keyboard rules of the dialogs.
// The one Enter rule of the record dialogs: no push button is the default one, so Enter in a field presses nothing
// and a memo takes it as a line break (Ctrl+Enter saves and closes). Esc in an edit field or a list of a record
// dialog does not close it.
// The rules of every window (installed once on the application): Enter and Return press a focused push button,
// also one that is no default button; a dialog that opens with the focus on a button, a tab or nowhere gets it in
// its first input.
class QDialog;
class QWidget;

namespace hl {

// Whether Esc in a field of a record dialog is the dialog's own: one that asks before dropping changes takes it
// (its question keeps what was typed), the others do not close on it.
enum class THLEscapeInField { Kept, DialogAsks };

// Applies the rule whenever the dialog is shown, so buttons added after this call follow it too.
void HLRecordDialogEnterRule(QDialog* dialog, THLEscapeInField escape = THLEscapeInField::Kept);

// Installs the rules of every window on the application; a second call does nothing.
void HLInstallKeyboardRules();

// Whether an edit field, a combo box or a list view of the form has the focus.
bool HLEditOrListFocused(const QWidget* form);

// The first input of the window in its focus chain (an enabled, visible widget taking Tab that is no push or tool
// button and no tab bar); null without one.
QWidget* HLFirstInput(QWidget* window);

} // namespace hl
