/*
 * Builds entries for the command tables of the price lists. The functions fill THLListCommand
 * records with texts and callbacks that ask for visibility, state and rights when the list calls
 * them, not while the table is built. The callbacks hold the binding by reference and so see its
 * present state, while the rights test and the row description are copied into them.
 */
#include "screens/prices/HLPricesCommandsShared.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

// The loop index is at once the filter value and the index of identifier and text, so the three
// must keep the order 0 all, 1 active, 2 inactive.
void HLAddPricesStatusFilterCommands(THLListCommands& commands, const int (&ids)[3], THLPricesStatusFilter filter) {
    const char* const texts[] = {"Alle anzeigen", "Nur Aktive", "Nur Inaktive"};
    for (int status = 0; status < 3; ++status) {
        THLListCommand c = HLListCommand({}, ids[status], texts[status], "", -1, hlcpContextMenu);
        c.Style = hlcsCheck;
        c.Configurable = false;
        // offered by the context menu of a list without a toolbar
        c.Visible = [](const TqdHLListCore& core) { return !core.Toolbars.HasMain; };
        c.Checked = [filter, status](const TqdHLListCore&) { return filter.Get() == status; };
        // The filter is set before the list is read, or the read would still work with the old
        // status.
        c.Run = [filter, status](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            filter.Set(status);
            core.Read(core.FocusedKey());
        };
        commands.push_back(c);
    }
}

std::string HLPricetableRowDeleteQuestion(const std::string& object, const std::string& name) {
    return "Wollen Sie den " + object + "\r\n\r\n\"" + name + "\"\r\n\r\nwirklich löschen?";
}

THLListCommand HLPricetableRowNewCommand(const THLPricetableRowsBinding& binding, const THLPricetableDaysRights& rights,
                                         const std::string& object, int id, std::uint8_t places) {
    THLListCommand add = HLListCommand({}, id, "Neuer " + object, "Neuen " + object + " anlegen", 0, places);
    add.Visible = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    add.Enabled = [&binding, rights](const TqdHLListCore&) {
        return !binding.ReadOnly && (!rights || rights(hlrights::NewPricetables));
    };
    return add;
}

void HLAddPricetableRowCommands(THLListCommands& commands, THLPricetableRowsBinding& binding,
                                const THLPricetableDaysRights& rights, const THLPricetableRowCommands& rows,
                                std::function<void(TqdHLListCore&)> print) {
    const auto may = [rights](const std::string& right) { return !rights || rights(right); };

    THLListCommand del =
        HLListCommand({}, rows.Delete, "&Löschen", rows.Object + " löschen", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Shortcut = "Del";
    del.Visible = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    // A focused key without a node, as in an empty list, disables the delete.
    del.Enabled = [&binding, may](const TqdHLListCore& core) {
        return !binding.ReadOnly && may(hlrights::DeletePricetables) && core.Nodes().Find(core.FocusedKey());
    };
    del.Run = [rows](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // Copied before the dialog opens, so that the row named in the question is the row deleted
        // even if the focus moves meanwhile.
        const std::string nr = core.FocusedKey();
        const std::optional<std::string> name = rows.Name(core, nr);
        if (!name) return;
        if (!HLShowQuestionEx(HLPricetableRowDeleteQuestion(rows.Object, *name), rows.Object + " löschen",
                              std::string(), 0, "icoDelete"))
            return;
        rows.DeleteRow(core, nr);
    };
    commands.push_back(del);

    // The casts need THLPricetableDaysFilterStatus to number its values 0 all, 1 active, 2
    // inactive, as the items do.
    HLAddPricesStatusFilterCommands(
        commands, rows.Filter,
        {.Get = [&binding] { return static_cast<int>(binding.FilterStatus); },
         .Set = [&binding](int status) { binding.FilterStatus = static_cast<THLPricetableDaysFilterStatus>(status); }});
    if (print) {
        THLListCommand p =
            HLListCommand({}, rows.Print, "&Drucken", rows.Objects + " drucken", 3, hlcpMainToolbar | hlcpContextMenu);
        p.Shortcut = "Ctrl+P";
        p.MenuCaption = "Liste &drucken";
        p.Visible = [](const TqdHLListCore& core) { return !core.HasOption(hlopActionDisabledPrint); };
        // With no entry in PrintRights the print stays disabled, since any_of over nothing is
        // false, even when the rights test is empty and grants everything.
        p.Enabled = [may, rights = rows.PrintRights](const TqdHLListCore& core) {
            return std::any_of(rights.begin(), rights.end(), may) && !core.Nodes().Root().Children.empty();
        };
        p.Run = [print](TqdHLListCore& core, const THLListCommand&, const std::string&) { print(core); };
        commands.push_back(p);
    }
}

} // namespace hl
