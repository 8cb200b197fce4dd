/*
 * Assembles the commands of the rate list from shared helpers and adds the one step that is
 * special here, creating a rate by picking a price group. The drop-down button lists the groups
 * the binding offers; a pick runs a second command without a button, which passes the group's
 * number to the binding. Delete, print and status filter come from a helper that is given wording,
 * identifiers and callbacks.
 */
#include "screens/prices/HLPricegroupRatesCommands.h"

#include "data/HLDBRightNames.h"
#include "screens/prices/HLPricesCommandsShared.h"

namespace hl {

std::string HLPricegroupRateDeleteQuestion(const std::string& pricegroupName) {
    return HLPricetableRowDeleteQuestion("Abrechnungssatz", pricegroupName);
}

THLListCommands HLPricegroupRatesCommands(THLPricegroupRatesBinding& binding, THLPricetableDaysRights rights,
                                          std::function<void(TqdHLListCore&)> print) {
    THLListCommands commands;
    THLListCommand add =
        HLPricetableRowNewCommand(binding, rights, "Abrechnungssatz", pmcpgrNewOpenPopupmenu, hlcpMainToolbar);
    add.Style = hlcsDropDown;
    // Asked for at each opening, so the entries follow the list's present state; the name is shown
    // and the number travels as data.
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
    // Copied from the button, so the menu entry obeys the same condition.
    fromGroup.Enabled = add.Enabled;
    fromGroup.Run = [&binding](TqdHLListCore& core, const THLListCommand&, const std::string& group) {
        binding.NewRate(core, group);
    };
    commands.push_back(fromGroup);

    // No value, as opposed to an empty name, says that nr is unknown or its node holds no rate.
    const auto name = [](const TqdHLListCore& core, const std::string& nr) -> std::optional<std::string> {
        const THLTreeNode* node = core.Nodes().Find(nr);
        const TPricegroupRateRec* r = node ? HLPricetableRecOf<TPricegroupRateRec>(*node) : nullptr;
        if (!r) return std::nullopt;
        return r->pricegroupname;
    };
    HLAddPricetableRowCommands(
        commands, binding, rights,
        {.Object = "Abrechnungssatz",
         .Objects = "Abrechnungssätze",
         .Delete = pmcpgrDelete,
         .Print = pmcpgrPrint,
         .Filter = {pmcpgrFilterStatusShowAll, pmcpgrFilterStatusActiveOnly, pmcpgrFilterStatusInactiveOnly},
         .Name = name,
         .DeleteRow = [&binding](TqdHLListCore& core, const std::string& nr) { return binding.DeleteRate(core, nr); },
         .PrintRights = {hlrights::ViewPricetables, hlrights::NewPricetables, hlrights::EditPricetables}},
        std::move(print));
    return commands;
}

} // namespace hl
