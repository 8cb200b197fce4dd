#include "screens/prices/HLPricetableDaysCommands.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "model/prices/HLPrices.h"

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

std::string HLPricetableDayDeleteQuestion(const std::string& dayText) {
    return "Wollen Sie den Tagesfaktor\r\n\r\n\"" + dayText + "\"\r\n\r\nwirklich löschen?";
}

THLListCommands HLPricetableDaysCommands(THLPricetableDaysBinding& binding, THLPricetableDaysRights rights,
                                         std::function<void(TqdHLListCore&)> print) {
    const auto may = [rights](const char* right) { return !rights || rights(right); };
    const auto writable = [&binding](const TqdHLListCore&) { return !binding.ReadOnly; };
    THLListCommands commands;

    THLListCommand add =
        Command(pmcptdNew, "Neuer Tagesfaktor", "Neuen Tagesfaktor anlegen", 0, hlcpMainToolbar | hlcpContextMenu);
    add.Shortcut = "Ins";
    add.Visible = writable;
    add.Enabled = [&binding, may](const TqdHLListCore&) { return !binding.ReadOnly && may(hlrights::NewPricetables); };
    add.Run = [&binding](TqdHLListCore& core, const std::string&) { binding.NewEntry(core); };
    commands.push_back(add);

    THLListCommand del = Command(pmcptdDelete, "&Löschen", "Tagesfaktor löschen", 1, hlcpMainToolbar | hlcpContextMenu);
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

    const struct {
        int Id;
        const char* Text;
        THLPricetableDaysFilterStatus Status;
    } filters[] = {{pmcptdFilterStatusShowAll, "Alle anzeigen", hlfspgAll},
                   {pmcptdFilterStatusActiveOnly, "Nur Aktive", hlfspgActiveOnly},
                   {pmcptdFilterStatusInactiveOnly, "Nur Inaktive", hlfspgInactiveOnly}};
    for (const auto& f : filters) {
        THLListCommand c = Command(f.Id, f.Text, "", -1, hlcpContextMenu);
        c.Style = hlcsCheck;
        c.Configurable = false;
        c.Checked = [&binding, status = f.Status](const TqdHLListCore&) { return binding.FilterStatus == status; };
        c.Run = [&binding, status = f.Status](TqdHLListCore& core, const std::string&) {
            binding.FilterStatus = status;
            core.Read();
        };
        commands.push_back(c);
    }
    if (print) {
        THLListCommand p =
            Command(pmcptdPrint, "&Drucken", "Tagesfaktoren drucken", 3, hlcpMainToolbar | hlcpContextMenu);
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
