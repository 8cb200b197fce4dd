/*
 * Builds the command table of the catalogue list, each entry with closures that are asked again
 * whenever its state is needed. They decide from the binding's flags, the user's rights and the
 * focused row whether a command shows and is enabled, and Run does the work. Commands that change
 * templates go through the services' dialogs or the binding; filters and grouping are fields of
 * the binding, followed by a new read of the list. The drop-down buttons only supply menus: their
 * entries carry the identifiers of separate commands, which must be in the table as well for a
 * choice to have an effect.
 */
#include "screens/prices/HLCatalogItemsCommands.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "screens/prices/HLPricesCommandsShared.h"

namespace hl {

namespace {

// Null when the focused key matches no node or the node carries no template, as with a group row,
// so callers test the pointer before they read a field.
const TCatalogItemRec* Focused(const TqdHLListCore& core) {
    const THLTreeNode* node = core.Nodes().Find(core.FocusedKey());
    return node ? THLCatalogItemsBinding::TemplateOf(*node) : nullptr;
}

// The selected templates, else the focused one.
std::vector<const THLTreeNode*> Chosen(const TqdHLListCore& core) {
    // The focus counts only when no selected template was found; a focused but unselected row is
    // never added to a selection. Selected rows without a template are skipped: two templates and
    // a group row give two entries.
    std::vector<const THLTreeNode*> out;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Selected && THLCatalogItemsBinding::TemplateOf(*node)) out.push_back(node);
    if (out.empty())
        if (const THLTreeNode* node = core.Nodes().Find(core.FocusedKey());
            node && THLCatalogItemsBinding::TemplateOf(*node))
            out.push_back(node);
    return out;
}

// data is the value behind the caption, such as an LCID as text. Entries of which only one can be
// checked keep group 1; those that are switched independently of each other are passed 0.
THLMenuItem Item(int command, const std::string& caption, const std::string& data, bool checked, int group = 1) {
    THLMenuItem i;
    i.Command = command;
    i.Caption = caption;
    i.String1 = data;
    i.Checked = checked;
    i.Group = group;
    return i;
}

} // namespace

// An empty list would take the plural wording with 0; the delete command returns before it asks in
// that case.
std::string HLCatalogItemDeleteQuestion(const std::vector<std::string>& names) {
    if (names.size() == 1)
        return "Wollen Sie die Leistungsvorlage\r\n\r\n\"" + names.front() + "\"\r\n\r\nwirklich löschen?";
    return "Wollen Sie die " + std::to_string(names.size()) + " Leistungsvorlagen wirklich löschen?";
}

THLListCommands HLCatalogItemsCommands(THLCatalogItemsBinding& binding, const THLCatalogItemsServices& services) {
    // The closures copy this pointer and not the struct, so a service assigned after the table was
    // built is used from the next call on. Rights are likewise asked at each call and not stored.
    const THLCatalogItemsServices* s = &services;
    const auto may = [s](const char* right) { return s->HasRight(right); };
    THLListCommands commands;

    THLListCommand add = HLListCommand({}, pmcciNew, "Neue Leistungsvorlage", "Neue Leistungsvorlage erfassen", 0,
                                       hlcpMainToolbar | hlcpContextMenu);
    add.Shortcut = "Ins";
    add.Visible = [&binding, may](const TqdHLListCore&) { return !binding.ReadOnly && may(hlrights::NewCatalogItems); };
    add.Enabled = add.Visible;
    add.Run = [s](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // The empty number asks for a new template; after OK the dialog has put the new number
        // into nr, and the read is given that number.
        std::string nr;
        if (s->EditItem(nr)) core.Read(nr);
    };
    commands.push_back(add);

    THLListCommand edit =
        HLListCommand({}, pmcciEdit, "&Bearbeiten", "Leistung bearbeiten", 2, hlcpMainToolbar | hlcpContextMenu);
    edit.Visible = [&binding, may](const TqdHLListCore&) {
        return !binding.ReadOnly && (may(hlrights::NewCatalogItems) || may(hlrights::EditCatalogItems));
    };
    // Visible ignores the focus, so the button stays in place and is merely disabled on a group
    // row or a template of the system category. The test of r has to come before its category is
    // read.
    edit.Enabled = [&binding, may](const TqdHLListCore& core) {
        const TCatalogItemRec* r = Focused(core);
        return !binding.ReadOnly && (may(hlrights::NewCatalogItems) || may(hlrights::EditCatalogItems)) && r &&
               r->itemcategory_nr != kHLCatalogSystemCategory;
    };
    // e is a copy of Enabled taken here, so Enabled must be assigned before Run. Asking it again
    // ends a call that arrives while the command is disabled, when the focused key may not belong
    // to a template.
    edit.Run = [s, e = edit.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        std::string nr = core.FocusedKey();
        if (s->EditItem(nr)) core.Read(nr);
    };
    commands.push_back(edit);

    THLListCommand del =
        HLListCommand({}, pmcciDelete, "&Löschen", "Leistung löschen", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Shortcut = "Del";
    del.Visible = [&binding, may](const TqdHLListCore&) {
        return !binding.ReadOnly && may(hlrights::DeleteCatalogItems);
    };
    // Uses the built-in test of the record, where edit and duplicate compare its category.
    del.Enabled = [&binding, may](const TqdHLListCore& core) {
        const TCatalogItemRec* r = Focused(core);
        return !binding.ReadOnly && may(hlrights::DeleteCatalogItems) && r && !HLCatalogItemIsBuiltIn(*r);
    };
    del.Run = [&binding, e = del.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        // Both lists are filled from the same nodes in the same pass, so the question speaks of
        // exactly the templates whose numbers are handed on.
        std::vector<std::string> names, nrs;
        for (const THLTreeNode* node : Chosen(core)) {
            names.push_back(THLCatalogItemsBinding::TemplateOf(*node)->nodetext);
            nrs.push_back(node->Key);
        }
        // Emptiness is tested first, so no question appears when there is nothing to delete. One
        // answer covers all numbers; a refusal leaves before the binding is called.
        if (nrs.empty() || !HLShowQuestionEx(HLCatalogItemDeleteQuestion(names), "Leistungsvorlage löschen",
                                             std::string(), 0, "icoDelete"))
            return;
        binding.DeleteItems(core, nrs);
    };
    commands.push_back(del);

    THLListCommand copy = HLListCommand({}, pmcciDuplicate, "Leistungsvorlage duplizieren",
                                        "Leistungsvorlage duplizieren", 43, hlcpContextMenu);
    // Unlike new and edit, this entry depends on the focus to be shown at all: it is absent on a
    // group row, and present but disabled on a template of the system category.
    copy.Visible = [&binding, may](const TqdHLListCore& core) {
        return !binding.ReadOnly && may(hlrights::NewCatalogItems) && Focused(core);
    };
    copy.Enabled = [&binding, may](const TqdHLListCore& core) {
        const TCatalogItemRec* r = Focused(core);
        return !binding.ReadOnly && may(hlrights::NewCatalogItems) && r &&
               r->itemcategory_nr != kHLCatalogSystemCategory;
    };
    copy.Run = [&binding, s, e = copy.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        const TCatalogItemRec* r = Focused(core);
        if (!e(core) || !r) return;
        // A cancelled input returns no value and ends the command before anything is copied. For a
        // template named "Wartung" the preset is "Wartung - Kopie".
        const std::optional<std::string> name = s->InputName(r->nodetext + " - Kopie");
        if (!name) return;
        const std::string added = binding.Duplicate(core, core.FocusedKey(), *name);
        // An empty number means that no copy was made, and the list is then not read again.
        if (!added.empty()) core.Read(added);
    };
    commands.push_back(copy);

    // Tested once, while the table is built: without a hook there is no print entry at all, and a
    // hook set later does not add one.
    if (services.Print) {
        THLListCommand print =
            HLListCommand({}, pmcciPrint, "&Drucken", "Leistungen drucken", 3, hlcpMainToolbar | hlcpContextMenu);
        print.Shortcut = "Ctrl+P";
        print.MenuCaption = "Liste &drucken";
        // The list is printed only with the right to see the templates; creating or editing them alone does not
        // offer the print.
        print.Visible = [may](const TqdHLListCore& core) {
            return may(hlrights::ViewCatalogItems) && !core.HasOption(hlopActionDisabledPrint);
        };
        // Adds to the visibility that the root has at least one child, so a list emptied by its
        // filters keeps the button but disables it.
        print.Enabled = [may](const TqdHLListCore& core) {
            return may(hlrights::ViewCatalogItems) && !core.HasOption(hlopActionDisabledPrint) &&
                   !core.Nodes().Root().Children.empty();
        };
        // The hook is taken from the services at the moment of printing, so it has to stay set for
        // as long as the command can run.
        print.Run = [s, e = print.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            if (e(core)) (*s->Print)(core);
        };
        commands.push_back(print);
    }

    THLListCommand collapse = HLListCommand({}, pmcciCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    // A flat list has nothing to fold, so this button and its counterpart, which copies the same
    // test, disappear together.
    collapse.Visible = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    collapse.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullCollapse(); };
    commands.push_back(collapse);
    THLListCommand expand = HLListCommand({}, pmcciExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    expand.Visible = collapse.Visible;
    expand.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullExpand(); };
    commands.push_back(expand);

    // Ticks of a list with check boxes that shows templates to choose (read-only): all or none.
    for (const bool checked : {true, false}) {
        THLListCommand tick = HLListCommand({}, checked ? pmcciCheckAll : pmcciUncheckAll,
                                            checked ? "Alle auswählen" : "Alle abwählen", "", -1, hlcpContextMenu);
        tick.Configurable = false;
        tick.Visible = [&binding](const TqdHLListCore&) { return binding.CheckBoxes && binding.ReadOnly; };
        // checked is captured by value because the loop variable is gone when the command runs.
        tick.Run = [checked](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            // Only nodes with a template get a new state; group rows keep theirs. Checked()
            // follows once after the whole change, not once for each node.
            core.ChangeValues([checked](THLTreeNodes& nodes) {
                for (THLTreeNode* node : nodes.All())
                    if (THLCatalogItemsBinding::TemplateOf(*node))
                        node->CheckState = checked ? csCheckedNormal : csUncheckedNormal;
            });
            core.Checked();
        };
        commands.push_back(tick);
    }

    // The grouping and the filters: drop-down buttons with their menus, the menu items as commands of their own.
    THLListCommand currency =
        HLListCommand({}, pmcciFilterCurrencyOpenPopupMenu, "Währung", "Filter auf Währung", 249, hlcpMainToolbar);
    currency.Style = hlcsDropDown;
    // FilterCurrency is an LCID, with 0 or less for no filter. The caption is worked out at each
    // call, so it follows the filter without the table being rebuilt.
    currency.Caption = [&binding](const TqdHLListCore&, const THLListCommand&) {
        return binding.FilterCurrency > 0 ? "Währung (" + HLGetCurrency(binding.FilterCurrency) + ")"
                                          : std::string("Währung");
    };
    currency.Menu = [&binding](const TqdHLListCore& core) {
        // "Alle Anzeigen" shares its command with the currencies and differs only in its empty
        // data, which the command turns into 0.
        THLMenuItems items{Item(pmcciFilterCurrency, "Alle Anzeigen", "", binding.FilterCurrency <= 0),
                           HLMenuSeparator()};
        items.front().Default = binding.FilterCurrency <= 0;
        for (int lcid : binding.UsedCurrencies(core))
            items.push_back(
                Item(pmcciFilterCurrency, HLGetCurrency(lcid), std::to_string(lcid), binding.FilterCurrency == lcid));
        return items;
    };
    commands.push_back(currency);

    THLListCommand category =
        HLListCommand({}, pmcciCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99, hlcpMainToolbar);
    category.Style = hlcsDropDown;
    category.Image = [&binding](const TqdHLListCore&, const THLListCommand&) {
        return binding.FilterItemCategory_Nr.empty() ? 99 : 121;
    };
    category.Menu = [&binding](const TqdHLListCore& core) {
        THLMenuItems items{Item(pmcciFilterCategory, "Alle Anzeigen", "", binding.FilterItemCategory_Nr.empty(), 0),
                           HLMenuSeparator()};
        items.front().Default = binding.FilterItemCategory_Nr.empty();
        // The filter is a list joined by ";", and several entries can be checked at once.
        // Semicolons around both sides make the search match whole numbers: a filter of "12;30"
        // becomes ";12;30;", which contains ";30;" but not ";3;", so category 3 stays unchecked.
        for (const auto& c : binding.Categories(core))
            items.push_back(
                Item(pmcciFilterCategory, c.Name.empty() ? "< ohne >" : c.Name, c.Nr,
                     (";" + binding.FilterItemCategory_Nr + ";").find(";" + c.Nr + ";") != std::string::npos, 0));
        return items;
    };
    commands.push_back(category);

    THLListCommand group =
        HLListCommand({}, pmcciGroupByOpenPopupmenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpMainToolbar);
    group.Style = hlcsDropDown;
    group.Image = [&binding](const TqdHLListCore&, const THLListCommand&) {
        return binding.GroupBy == hlgbciNone && !binding.GroupByCategory ? 65 : 106;
    };
    // None and currency are two values of GroupBy and exclude each other, while the category is a
    // switch of its own that can be on with either; "&Keine" therefore leaves it as it is. Its
    // entry carries the command for the opposite state: while the grouping is on, a click sends
    // the one that turns it off.
    group.Menu = [&binding](const TqdHLListCore&) {
        THLMenuItems items{Item(pmcciGroupByNone, "&Keine", "", binding.GroupBy == hlgbciNone), HLMenuSeparator(),
                           Item(pmcciGroupByCurrency, "Währung", "", binding.GroupBy == hlgbciCurrency),
                           HLMenuSeparator(),
                           Item(binding.GroupByCategory ? pmcciGroupByCategoryOff : pmcciGroupByCategoryOn, "Kategorie",
                                "", binding.GroupByCategory, 0)};
        return items;
    };
    commands.push_back(group);

    // The menu items alone, and the status filter of the context menu.
    const auto menuOnly = [&commands](int id, std::function<void(TqdHLListCore&, const std::string&)> run) {
        // These commands have no caption and no place of their own. run must change the binding
        // before the list is read, or the read would still use the old filter or grouping.
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        c.Run = [run](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
            run(core, data);
            core.Read(core.FocusedKey());
        };
        commands.push_back(c);
    };
    menuOnly(pmcciFilterCurrency, [&binding](TqdHLListCore&, const std::string& data) {
        int lcid = 0;
        // Data that is not a number clears the filter; "1031" sets it to 1031 and replaces the
        // currency chosen before.
        binding.FilterCurrency = TryStrToInt(data, lcid) ? lcid : 0;
    });
    // A toggle and not an assignment, since the filter can hold several categories side by side.
    menuOnly(pmcciFilterCategory,
             [&binding](TqdHLListCore&, const std::string& data) { binding.ToggleCategoryFilter(data); });
    menuOnly(pmcciGroupByNone, [&binding](TqdHLListCore&, const std::string&) { binding.GroupBy = hlgbciNone; });
    menuOnly(pmcciGroupByCurrency,
             [&binding](TqdHLListCore&, const std::string&) { binding.GroupBy = hlgbciCurrency; });
    menuOnly(pmcciGroupByCategoryOn,
             [&binding](TqdHLListCore&, const std::string&) { binding.GroupByCategory = true; });
    menuOnly(pmcciGroupByCategoryOff,
             [&binding](TqdHLListCore&, const std::string&) { binding.GroupByCategory = false; });
    const int filterIds[] = {pmcciFilterStatusShowAll, pmcciFilterStatusActiveOnly, pmcciFilterStatusInactiveOnly};
    // The shared helper handles the status as a plain int; the two casts keep the list's own enum
    // out of it.
    HLAddPricesStatusFilterCommands(
        commands, filterIds,
        {.Get = [&binding] { return static_cast<int>(binding.FilterStatus); },
         .Set = [&binding](int status) { binding.FilterStatus = static_cast<THLCatalogItemsFilterStatus>(status); }});
    return commands;
}

} // namespace hl
