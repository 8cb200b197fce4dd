#pragma once
// System-wide switches of the database (whether passwords are used at login, the workgroup mode) and the
// delete-code prompt that guards deleting a client or a project when the system settings ask for it.
//
// The prompt asks through the number-input dialog. That dialog belongs to the list views; until they install
// theirs, the default one asks through the input dialog of the dialog interaction interface (the label and the
// information text as its prompt, the number as its text).
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <string>

namespace hl {

class TSysConfiguration;

class THLADConnection;

// The value of the system parameter "usepassword" (default 0).
int HLGetUsePassword(THLADConnection& connection);
// The value of "workgroupmode" (default 0); always 0 on Microsoft Access and SQLite.
int HLGetWorkgroupMode(THLADConnection& connection);

// The number-input dialog: owner, caption, label text, value (in: the preset; out: the entered number), minimum
// and maximum (each ignored when 0 or less), display format (may be empty) and information text below the field.
// True on OK.
using THLInputNumberFunc =
    std::function<bool(THLDialogOwner owner, const std::string& caption, const std::string& label, int& value,
                       int minimum, int maximum, const std::string& displayFormat, const std::string& infoText)>;
// Installs the dialog (empty: back to the default one). Start-up and tests only.
void HLSetInputNumberDialog(THLInputNumberFunc dialog);
// Shows the installed number-input dialog.
bool InputNumber(THLDialogOwner owner, const std::string& caption, const std::string& label, int& value, int minimum,
                 int maximum, const std::string& displayFormat = std::string(),
                 const std::string& infoText = std::string());

// Asks for a random two-digit code (digits 1 to 9) before deleting what the text names, when the system setting
// ProjectsDeleteAskForCode is on in the settings the deleting user acts in (off where he has none); true to go
// ahead (at once when the setting is off), false on cancel. A wrong code shows the right one and asks again. Main
// thread only.
bool HLAskDeleteCode(THLDialogOwner owner, const std::string& what, const TSysConfiguration* settings);

} // namespace hl
