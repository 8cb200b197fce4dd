#include "screens/prices/HLPricetableDaysCommands.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "model/prices/HLPrices.h"
#include "screens/prices/HLPricesCommandsShared.h"

namespace hl {

std::string HLPricetableDayDeleteQuestion(const std::string& dayText) {
    return "Wollen Sie den Tagesfaktor\r\n\r\n\"" + dayText + "\"\r\n\r\nwirklich löschen?";
}

THLListCommands HLPricetableDaysCommands(THLPricetableDaysBinding& binding, THLPricetableDaysRights rights,
                                         std::function<void(TqdHLListCore&)> print) {
    const auto may = [rights](const char* right) { return !rights || rights(right); };
    const auto writable = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    THLListCommands commands;

    THLListCommand add = HLListCommand({}, pmcptdNew, "Neuer Tagesfaktor", "Neuen Tagesfaktor anlegen", 0,
                                       hlcpMainToolbar | hlcpContextMenu);
    add.Shortcut = "Ins";
    add.Visible = writable;
    add.Enabled = [&binding, may](const TqdHLListCore&) { return !binding.ReadOnly && may(hlrights::NewPricetables); };
    add.Run = [&binding](TqdHLListCore& core, const std::string&) { binding.NewEntry(core); };
    commands.push_back(add);

    THLListCommand del =
        HLListCommand({}, pmcptdDelete, "&Löschen", "Tagesfaktor löschen", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Shortcut = "Del";
    del.Visible = writable;
    del.Enabled = [&binding, may](const TqdHLListCore& core) {
        return !binding.ReadOnly && may(hlrights::DeletePricetables) && core.Nodes().Find(core.FocusedKey());
    };
    del.Run = [&binding](TqdHLListCore& core, const std::string&) {
        const std::string nr = core.FocusedKey();
        if (!core.Connection || !core.Nodes().Find(nr)) return;
        if (!HLShowQuestionEx(HLPricetableDayDeleteQuestion(HLGetPricetableDayTextByNr(nr, *core.Connection)),
                              "Tagesfaktor löschen", std::string(), 0, "icoDelete"))
            return;
        binding.DeleteEntry(core, nr);
    };
    commands.push_back(del);

    const int filterIds[] = {pmcptdFilterStatusShowAll, pmcptdFilterStatusActiveOnly, pmcptdFilterStatusInactiveOnly};
    HLAddPricesStatusFilterCommands(
        commands, filterIds,
        {[&binding] { return static_cast<int>(binding.FilterStatus); },
         [&binding](int status) { binding.FilterStatus = static_cast<THLPricetableDaysFilterStatus>(status); }});
    if (print) {
        THLListCommand p =
            HLListCommand({}, pmcptdPrint, "&Drucken", "Tagesfaktoren drucken", 3, hlcpMainToolbar | hlcpContextMenu);
        p.Shortcut = "Ctrl+P";
        p.Enabled = [may](const TqdHLListCore& core) {
            return may(hlrights::ViewPricetables) && !core.Nodes().Root().Children.empty();
        };
        p.Run = [print](TqdHLListCore& core, const std::string&) { print(core); };
        commands.push_back(p);
    }
    return commands;
}

} // namespace hl
