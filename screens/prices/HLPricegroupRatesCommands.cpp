#include "screens/prices/HLPricegroupRatesCommands.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"

namespace hl {

namespace {

THLListCommand Command(int id, const char* text, const char* hint, int image, std::uint8_t places) {
    THLListCommand c;
    c.Id = id;
    c.Text = text;
    c.Hint = hint;
    c.ImageIndex = image;
    c.Places = places;
    return c;
}

} // namespace

std::string HLPricegroupRateDeleteQuestion(const std::string& pricegroupName) {
    return "Wollen Sie den Abrechnungssatz\r\n\r\n\"" + pricegroupName + "\"\r\n\r\nwirklich löschen?";
}

THLListCommands HLPricegroupRatesCommands(THLPricegroupRatesBinding& binding, THLPricetableDaysRights rights,
                                          std::function<void(TqdHLListCore&)> print) {
    const auto may = [rights](const char* right) { return !rights || rights(right); };
    const auto writable = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    THLListCommands commands;

    THLListCommand add =
        Command(pmcpgrNewOpenPopupmenu, "Neuer Abrechnungssatz", "Neuen Abrechnungssatz anlegen", 0, hlcpMainToolbar);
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

    THLListCommand fromGroup = Command(pmcpgrNewFromPricegroup, "", "", -1, hlcpNone);
    fromGroup.Configurable = false;
    fromGroup.Enabled = add.Enabled;
    fromGroup.Run = [&binding](TqdHLListCore& core, const std::string& group) { binding.NewRate(core, group); };
    commands.push_back(fromGroup);

    THLListCommand del =
        Command(pmcpgrDelete, "&Löschen", "Abrechnungssatz löschen", 1, hlcpMainToolbar | hlcpContextMenu);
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

    const struct {
        int Id;
        const char* Text;
        THLPricetableDaysFilterStatus Status;
    } filters[] = {{pmcpgrFilterStatusShowAll, "Alle anzeigen", hlfspgAll},
                   {pmcpgrFilterStatusActiveOnly, "Nur Aktive", hlfspgActiveOnly},
                   {pmcpgrFilterStatusInactiveOnly, "Nur Inaktive", hlfspgInactiveOnly}};
    for (const auto& f : filters) {
        THLListCommand c = Command(f.Id, f.Text, "", -1, hlcpContextMenu);
        c.Style = hlcsCheck;
        c.Configurable = false;
        c.Checked = [&binding, status = f.Status](const TqdHLListCore&) { return binding.FilterStatus == status; };
        c.Run = [&binding, status = f.Status](TqdHLListCore& core, const std::string&) {
            binding.FilterStatus = status;
            core.Read(core.FocusedKey());
        };
        commands.push_back(c);
    }
    if (print) {
        THLListCommand p =
            Command(pmcpgrPrint, "&Drucken", "Abrechnungssätze drucken", 3, hlcpMainToolbar | hlcpContextMenu);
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
