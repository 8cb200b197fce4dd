#include "screens/prices/HLPricesCommandsShared.h"

#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

void HLAddPricesStatusFilterCommands(THLListCommands& commands, const int (&ids)[3], THLPricesStatusFilter filter) {
    const char* const texts[] = {"Alle anzeigen", "Nur Aktive", "Nur Inaktive"};
    for (int status = 0; status < 3; ++status) {
        THLListCommand c = HLListCommand({}, ids[status], texts[status], "", -1, hlcpContextMenu);
        c.Style = hlcsCheck;
        c.Configurable = false;
        c.Checked = [filter, status](const TqdHLListCore&) { return filter.Get() == status; };
        c.Run = [filter, status](TqdHLListCore& core, const std::string&) {
            filter.Set(status);
            core.Read(core.FocusedKey());
        };
        commands.push_back(c);
    }
}

} // namespace hl
