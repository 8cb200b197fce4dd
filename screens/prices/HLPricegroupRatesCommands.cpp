#include "screens/prices/HLPricegroupRatesCommands.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "screens/prices/HLPricesCommandsShared.h"

namespace hl {

std::string HLPricegroupRateDeleteQuestion(const std::string& pricegroupName) {
    return "Wollen Sie den Abrechnungssatz\r\n\r\n\"" + pricegroupName + "\"\r\n\r\nwirklich löschen?";
}

THLListCommands HLPricegroupRatesCommands(THLPricegroupRatesBinding& binding, THLPricetableDaysRights rights,
                                          std::function<void(TqdHLListCore&)> print) {
    const auto may = [rights](const char* right) { return !rights || rights(right); };
    const auto writable = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    THLListCommands commands;

    THLListCommand add = HLListCommand({}, pmcpgrNewOpenPopupmenu, "Neuer Abrechnungssatz",
                                       "Neuen Abrechnungssatz anlegen", 0, hlcpMainToolbar);
    add.Style = hlcsDropDown;
    add.Visible = writable;
    add.Enabled = [&binding, may](const TqdHLListCore&) { return !binding.ReadOnly && may(hlrights::NewPricetables); };
    add.Menu = [&binding](const TqdHLListCore& core) {
        std::vector<THLMenuItem> items;
        for (const auto& [nr, name] : binding.OfferedPricegroups(core)) {
            THLMenuItem item;
            item.Command = pmcpgrNewFromPricegroup;
            item.Caption = name;
            item.String1 = nr;
            items.push_back(item);
        }
        return items;
    };
    commands.push_back(add);

    THLListCommand fromGroup = HLListCommand({}, pmcpgrNewFromPricegroup, "", "", -1, hlcpNone);
    fromGroup.Enabled = add.Enabled;
    fromGroup.Run = [&binding](TqdHLListCore& core, const std::string& group) { binding.NewRate(core, group); };
    commands.push_back(fromGroup);

    THLListCommand del =
        HLListCommand({}, pmcpgrDelete, "&Löschen", "Abrechnungssatz löschen", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Shortcut = "Del";
    del.Visible = writable;
    del.Enabled = [&binding, may](const TqdHLListCore& core) {
        return !binding.ReadOnly && may(hlrights::DeletePricetables) && core.Nodes().Find(core.FocusedKey());
    };
    del.Run = [&binding](TqdHLListCore& core, const std::string&) {
        const std::string nr = core.FocusedKey();
        const THLTreeNode* node = core.Nodes().Find(nr);
        const auto* r = node ? std::any_cast<TPricegroupRateRec>(&node->Record) : nullptr;
        if (!r) return;
        if (!HLShowQuestionEx(HLPricegroupRateDeleteQuestion(r->pricegroupname), "Abrechnungssatz löschen",
                              std::string(), 0, "icoDelete"))
            return;
        binding.DeleteRate(core, nr);
    };
    commands.push_back(del);

    const int filterIds[] = {pmcpgrFilterStatusShowAll, pmcpgrFilterStatusActiveOnly, pmcpgrFilterStatusInactiveOnly};
    HLAddPricesStatusFilterCommands(
        commands, filterIds,
        {[&binding] { return static_cast<int>(binding.FilterStatus); },
         [&binding](int status) { binding.FilterStatus = static_cast<THLPricetableDaysFilterStatus>(status); }});
    if (print) {
        THLListCommand p = HLListCommand({}, pmcpgrPrint, "&Drucken", "Abrechnungssätze drucken", 3,
                                         hlcpMainToolbar | hlcpContextMenu);
        p.Shortcut = "Ctrl+P";
        p.Enabled = [may](const TqdHLListCore& core) {
            return (may(hlrights::ViewPricetables) || may(hlrights::NewPricetables) ||
                    may(hlrights::EditPricetables)) &&
                   !core.Nodes().Root().Children.empty();
        };
        p.Run = [print](TqdHLListCore& core, const std::string&) { print(core); };
        commands.push_back(p);
    }
    return commands;
}

} // namespace hl
