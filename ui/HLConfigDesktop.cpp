/*
 * Links the settings object to Qt: printer names are converted from Qt's strings to standard ones,
 * and a set of callbacks is filled and handed over in one call. Printers are queried at each call,
 * and no list is kept here.
 */
#include "ui/HLConfigDesktop.h"

#include "data/HLConfigUser.h"
#include "ui/qdLocalize.h"

#include <QPrinterInfo>

namespace hl {

std::vector<std::string> HLSystemPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

std::string HLDefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

void HLInstallConfigDesktopHooks(THLLanguageController& language) {
    THLConfigDesktopHooks hooks;
    // Asks the controller at each call, so a later language switch is seen without installing the
    // hooks again.
    hooks.CurrentLanguageId = [&language] { return language.CurrentLanguage(); };
    hooks.ApplyUserSettings = [&language](std::uint8_t timeMode, std::uint8_t currencyMode,
                                          const std::function<int(int)>& userLanguage) {
        language.ApplyUserSettings(timeMode, currencyMode, userLanguage);
    };
    hooks.HasPrinter = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    hooks.DefaultPrinterName = HLDefaultPrinterName;
    HLConfigSetDesktopHooks(std::move(hooks));
}

} // namespace hl
