#pragma once
// The desktop's part of the per-user settings: the language controller switches the interface language and applies
// the regional settings when the settings are read, and the printers come from the system's print service through
// Qt's printer list.
#include <string>
#include <vector>

namespace hl {

class THLLanguageController;

// Installs the hooks of the settings object (the controller outlives them: the program's main keeps it).
void HLInstallConfigDesktopHooks(THLLanguageController& language);
// The names of the printers of the system and the default printer's name (empty: none).
std::vector<std::string> HLSystemPrinterNames();
std::string HLDefaultPrinterName();

} // namespace hl
