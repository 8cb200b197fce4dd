/*
 * Puts together the command table of the day entry list: edit, a separator and new are set up
 * here, while delete, print and the status filter are added by HLAddPricetableRowCommands from the
 * texts, identifiers and callbacks handed to it. The callbacks hold the binding by reference and
 * read its state each time they are called, so a change to read-only needs no new table. The
 * rights function is copied into the edit command's test.
 */
#include "screens/prices/HLPricetableDaysCommands.h"

#include "data/HLDBRightNames.h"
#include "model/prices/HLPrices.h"
#include "screens/prices/HLPricesCommandsShared.h"

namespace hl {

std::string HLPricetableDayDeleteQuestion(const std::string& dayText) {
    return HLPricetableRowDeleteQuestion("Tagesfaktor", dayText);
}

THLListCommands HLPricetableDaysCommands(THLPricetableDaysBinding& binding, THLPricetableDaysRights rights,
                                         std::function<void(TqdHLListCore&)> print,
                                         std::function<void(TqdHLListCore&)> edit) {
    THLListCommands commands;
    THLListCommand change = HLListCommand({}, pmcptdEdit, "&Bearbeiten", "Tagesfaktor bearbeiten", 2, hlcpContextMenu);
    change.Visible = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    // An empty rights function lifts the rights test; a writable list and a focused key found
    // among the nodes are still needed.
    change.Enabled = [&binding, rights](const TqdHLListCore& core) {
        return !binding.ReadOnly &&
               (!rights || rights(hlrights::NewPricetables) || rights(hlrights::EditPricetables)) &&
               core.Nodes().Find(core.FocusedKey());
    };
    // Taken before edit is moved into Run below, since the moved-from function could no longer
    // tell whether an edit was passed.
    const bool editable = static_cast<bool>(edit);
    change.Installed = [editable](const TqdHLListCore&) { return editable; };
    change.Run = [edit = std::move(edit)](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (edit) edit(core);
    };
    commands.push_back(std::move(change));
    commands.push_back(HLCommandSeparator(hlcpContextMenu));
    THLListCommand add =
        HLPricetableRowNewCommand(binding, rights, "Tagesfaktor", pmcptdNew, hlcpMainToolbar | hlcpContextMenu);
    add.Shortcut = "Ins";
    add.Run = [&binding](TqdHLListCore& core, const THLListCommand&, const std::string&) { binding.NewEntry(core); };
    commands.push_back(add);

    // Gives no name without a connection or when the entry is no longer among the nodes, so the
    // lookup runs only for a listed entry.
    const auto name = [](const TqdHLListCore& core, const std::string& nr) -> std::optional<std::string> {
        if (!core.Connection || !core.Nodes().Find(nr)) return std::nullopt;
        return HLGetPricetableDayTextByNr(nr, *core.Connection);
    };
    HLAddPricetableRowCommands(
        commands, binding, rights,
        {.Object = "Tagesfaktor",
         .Objects = "Tagesfaktoren",
         .Delete = pmcptdDelete,
         .Print = pmcptdPrint,
         .Filter = {pmcptdFilterStatusShowAll, pmcptdFilterStatusActiveOnly, pmcptdFilterStatusInactiveOnly},
         .Name = name,
         .DeleteRow = [&binding](TqdHLListCore& core, const std::string& nr) { return binding.DeleteEntry(core, nr); },
         .PrintRights = {hlrights::ViewPricetables}},
        std::move(print));
    return commands;
}

} // namespace hl
