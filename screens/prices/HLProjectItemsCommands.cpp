/*
 * Builds the command table of the project item list: toolbar buttons, context menu entries,
 * drop-down menus and the id-only commands behind their entries. Each command carries small
 * functions that read the binding, the services and the list core when they are called, so the
 * state lives in the binding rather than in the commands. Row commands start from the focused row,
 * and several of them then act on the whole selection. Grouping and filter entries first change a
 * field of the binding and then read the list again. The remaining functions supply the focused
 * node, a menu item, the confirmation text and the creation of items from catalog templates.
 */
#include "screens/prices/HLProjectItemsCommands.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLObjectsInvoices.h"
#include "screens/prices/HLPricesCommandsShared.h"

#include <cmath>

namespace hl {

namespace {

// Null means no node is focused or the node yields no record. A record alone does not prove a
// project item, which is why callers also compare Nodetype before they edit, copy, merge or mark.
const TProjectItemRec* Focused(const TqdHLListCore& core) {
    const THLTreeNode* node = HLProjectItemsFocusedNode(core);
    return node ? THLProjectItemsBinding::RecOf(*node) : nullptr;
}

THLMenuItem Item(int command, const std::string& caption, const std::string& data, bool checked, int group) {
    return HLProjectItemsMenuItem(command, caption, data, checked, group);
}

// Keeps the order of the nodes and hands out borrowed pointers. The commands use them only to word
// the question, before the rows are deleted or marked.
std::vector<const TProjectItemRec*> Records(const std::vector<const THLTreeNode*>& nodes) {
    std::vector<const TProjectItemRec*> out;
    for (const THLTreeNode* n : nodes) out.push_back(THLProjectItemsBinding::ItemOf(*n));
    return out;
}

} // namespace

// The key decides first. A key that is set but matches no node gives null instead of some other
// row; only an empty key falls back to the first node whose Focused flag is set, so a focused row
// without a key can still be found.
const THLTreeNode* HLProjectItemsFocusedNode(const TqdHLListCore& core) {
    if (const THLTreeNode* node = core.Nodes().Find(core.FocusedKey())) return node;
    if (!core.FocusedKey().empty()) return nullptr;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Focused) return node;
    return nullptr;
}

THLMenuItem HLProjectItemsMenuItem(int command, const std::string& caption, const std::string& data, bool checked,
                                   int group) {
    THLMenuItem i;
    i.Command = command;
    i.Caption = caption;
    i.String1 = data;
    i.Checked = checked;
    // Default is set only for a checked entry in a numbered group. Entries in group 0, such as the
    // categories or the category toggle, can be checked without becoming the default.
    i.Default = checked && group > 0;
    i.Group = group;
    return i;
}

// One item is named together with its project, any other number is only counted: three items with
// "wirklich löschen?" give "Wollen Sie die 3 Projektleistungen wirklich löschen?". The callers run
// it only with a selection that is not empty, and what must bring its own question mark.
std::string HLProjectItemsQuestion(const std::vector<const TProjectItemRec*>& items, const std::string& what) {
    if (items.size() == 1)
        return "Wollen Sie die Projektleistung\r\n\r\n\"" + items.front()->projectitemname +
               "\"\r\n\r\naus dem Projekt\r\n\r\n\"" + items.front()->projectname + "\"\r\n\r\n" + what;
    return "Wollen Sie die " + std::to_string(items.size()) + " Projektleistungen " + what;
}

// Writes one new item per template and returns the numbers of those that were stored, in the order
// of the templates. The result is empty without a connection, without a project, or when the
// project check refuses, and nothing is written in these cases.
std::vector<std::string> HLProjectItemsNewFromCatalog(TqdHLListCore& list, const THLUserContext& user,
                                                      const std::string& project, const std::string& userNr,
                                                      const std::vector<std::string>& templates, TDateTime today) {
    std::vector<std::string> out;
    if (!list.Connection || project.empty() ||
        !CheckProjectOpenForProjectItems(nullptr, project, true, *list.Connection))
        return out;
    THLUserRequest request(user, *list.Connection);
    for (const std::string& t : templates) {
        // A fresh record for each template, so no value of the previous template can carry over
        // into the next item.
        THLObjectProjectItemDB item(request);
        THLProjectItemData& d = item.fields;
        d.projectitem_nr = CreateGUIDString();
        d.project_nr = project;
        // Without a user the item gets the empty GUID constant rather than an empty string.
        d.user_nr = userNr.empty() ? std::string(kHLProjectItemsEmptyGuid) : userNr;
        // The whole part of a TDateTime is the day and the fraction the time, so 45000.75 is
        // stored as 45000.
        d.itemdate = std::floor(today);
        // The number, project, user and date are set before the template is applied, so the
        // template call works on a record that already knows its project.
        item.GetFromCatalogItem(t);
        // Zero is the success code. A failed write leaves its number out of the result and the
        // loop goes on with the next template, so the result may be shorter than the list of
        // templates.
        if (item.WriteToDB(true) == 0) out.push_back(d.projectitem_nr);
    }
    return out;
}

THLListCommands HLProjectItemsCommands(THLProjectItemsBinding& binding, const THLProjectItemsServices& services) {
    // The stored functions keep these two pointers, so the binding and the services must outlive
    // the returned commands. The local helpers below may capture by reference because they run
    // only while the table is built; whatever goes into a command has to capture by value.
    const THLProjectItemsServices* s = &services;
    THLProjectItemsBinding* b = &binding;
    // Asked anew at each call, so a changed right takes effect without building the commands
    // again. The same holds for today, which gives the day of the click and not the day the window
    // was opened.
    const auto may = [s](const char* right) { return s->HasRight(right); };
    const auto today = [s] { return s->Today(); };
    THLListCommands commands;
    const auto add = [&commands](THLListCommand c) { commands.push_back(std::move(c)); };

    // --- new, edit, delete ---------------------------------------------------------------------------------------
    const auto mayNew = [b, may](const TqdHLListCore& core) {
        return !b->ReadOnly && may(hlrights::NewProjectItem) && !core.HasOption(hlopActionDisabledNew);
    };
    // Beyond the right, a new item needs somewhere to belong: a focused row with a project, a
    // master project, a master client, or a list that shows data without a master.
    const auto canNew = [b, mayNew](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return mayNew(core) && ((r && !r->project_nr.empty()) || !b->MasterProject_Nr.empty() ||
                                !b->MasterClient_Nr.empty() || b->DisplayDataWithoutMaster);
    };
    // The master project wins over the project of the focused row, and the filtered user over the
    // user of that row. If that leaves an empty GUID, the current user is taken. The project may
    // stay empty here, for example when only a master client is set.
    const auto runNew = [b, s](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        const TProjectItemRec* r = Focused(core);
        const std::string project = !b->MasterProject_Nr.empty() ? b->MasterProject_Nr : r ? r->project_nr : "";
        std::string user = !b->FilterUser_Nr.empty() ? b->FilterUser_Nr : r ? r->user_nr : "";
        if (HLCheckGuidEmpty(user) && b->User) user = b->User->UserNr;
        std::string nr;
        if (s->EditItem(nr, project, b->MasterClient_Nr, user)) core.Read(nr);
    };
    THLListCommand newMenu =
        HLListCommand({}, pmcpiNewOpenPopupmenu, "&Neu", "Neue Leistung erfassen", 0, hlcpMainToolbar);
    newMenu.Style = hlcsDropDown;
    newMenu.Visible = mayNew;
    newMenu.Enabled = canNew;
    newMenu.Run = runNew;
    // These entries carry only ids. The commands that do the work are the two added next, with the
    // same ids pmcpiNew and pmcpiNewFromCatalog.
    newMenu.Menu = [](const TqdHLListCore&) {
        return THLMenuItems{Item(pmcpiNew, "&Neue Projektleistung", "", false, 0),
                            Item(pmcpiNewFromCatalog, "Mehrfacherfassung aus Leistungskatalog", "", false, 0)};
    };
    add(newMenu);
    THLListCommand create =
        HLListCommand({}, pmcpiNew, "&Neue Projektleistung", "Neue Leistung erfassen", 0, hlcpContextMenu);
    create.Shortcut = "Ins";
    create.Configurable = false;
    create.Visible = mayNew;
    create.Enabled = canNew;
    create.Run = runNew;
    add(create);
    // Placed on no toolbar or context menu of its own (hlcpNone); it is reached through the entry
    // of the "Neu" menu.
    THLListCommand catalog = HLListCommand({}, pmcpiNewFromCatalog, "Mehrfacherfassung aus Leistungskatalog",
                                           "Mehrfacherfassung aus Leistungskatalog", -1, hlcpNone);
    catalog.Enabled = canNew;
    // The capture copies Enabled as it is at this moment, so Enabled has to be assigned before
    // Run. The same order matters for the other commands that capture e.
    catalog.Run = [b, s, today, e = catalog.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        const TProjectItemRec* r = Focused(core);
        std::string project = !b->MasterProject_Nr.empty() ? b->MasterProject_Nr : r ? r->project_nr : "";
        if (!e(core) || !b->User) return;
        // Without a project the picker asks for one (and may give the user too).
        std::string user, client = b->MasterClient_Nr;
        // The picker is called only when the project is still unknown. With a known project user
        // stays empty, and the new items then get the empty GUID as their user.
        if (project.empty() && (!s->PickProject(project, user, client) || project.empty())) return;
        // Checked before the templates are offered, so nobody chooses from the catalog for a
        // project that is refused anyway. HLProjectItemsNewFromCatalog checks again before it
        // writes.
        if (core.Connection && !CheckProjectOpenForProjectItems(nullptr, project, true, *core.Connection)) return;
        const std::optional<std::vector<std::string>> chosen = s->SelectCatalogItems();
        if (!chosen || chosen->empty()) return;
        const std::vector<std::string> added =
            HLProjectItemsNewFromCatalog(core, *b->User, project, user, *chosen, today());
        // Passes the last stored item to the read, or an empty key when nothing was stored.
        core.Read(added.empty() ? std::string() : added.back());
    };
    add(catalog);

    THLListCommand del =
        HLListCommand({}, pmcpiDelete, "&Löschen", "Leistung löschen", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Shortcut = "Del";
    // Showing and allowing are separate here. An admin, a holder of the right for others' items,
    // or the creator of the focused item sees the command, while Enabled also asks for the general
    // delete right, so the command can be visible but disabled.
    del.Visible = [b, may](const TqdHLListCore& core) {
        if (b->ReadOnly || core.HasOption(hlopActionDisabledDelete)) return false;
        // a focused group row has no item: then only who may delete others' items sees the command
        const TProjectItemRec* r = Focused(core);
        const bool admin = b->User && HLIsAdminUser(*b->User);
        return admin || may(hlrights::DeleteOtherUsersProjectItems) ||
               (r && r->Nodetype == ntpiProjectItem && b->User && r->creator_nr == b->User->UserNr);
    };
    // on the focused item only: a group row in focus deletes nothing, whatever items are selected beside it
    del.Enabled = [b, may](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return !b->ReadOnly && may(hlrights::DeleteProjectItem) && !core.HasOption(hlopActionDisabledDelete) && r &&
               r->Nodetype == ntpiProjectItem && !b->SelectedItems(core).empty();
    };
    del.Run = [b, e = del.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        // The records are collected for the question only; DeleteSelected takes the selection from
        // the list itself.
        const std::vector<const TProjectItemRec*> items = Records(b->SelectedItems(core));
        if (!HLShowQuestionEx(HLProjectItemsQuestion(items, "wirklich löschen?"), "Projektleistung löschen",
                              std::string(), 0, "icoDelete"))
            return;
        b->DeleteSelected(core);
    };
    add(del);

    THLListCommand edit =
        HLListCommand({}, pmcpiEdit, "&Bearbeiten", "Leistung bearbeiten", 2, hlcpMainToolbar | hlcpContextMenu);
    edit.Visible = [b, may](const TqdHLListCore& core) {
        return !b->ReadOnly && may(hlrights::ViewProjectItems) && !core.HasOption(hlopActionDisabledEdit);
    };
    // The right to view is enough to open the dialog. The edit right changes only the caption
    // here: with it "&Bearbeiten", without it "&Öffnen".
    edit.Caption = [may](const TqdHLListCore&, const THLListCommand&) {
        return std::string(may(hlrights::EditProjectItem) ? "&Bearbeiten" : "&Öffnen");
    };
    edit.Enabled = [b, may](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return !b->ReadOnly && may(hlrights::ViewProjectItems) && !core.HasOption(hlopActionDisabledEdit) && r &&
               r->Nodetype == ntpiProjectItem && b->SelectedItems(core).size() == 1;
    };
    edit.Run = [b, s, e = edit.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        std::string nr = core.FocusedKey();
        // Cannot be null at this point, because Enabled has just required a focused project item
        // and exactly one selected item.
        const TProjectItemRec* r = Focused(core);
        if (s->EditItem(nr, r->project_nr, b->MasterClient_Nr, r->user_nr)) core.Read(nr);
    };
    add(edit);

    // The command exists only if the print service is set while the table is built. Run later
    // reaches the service through the pointer, so it must stay set as long as the command is in
    // use.
    if (services.Print) {
        THLListCommand print =
            HLListCommand({}, pmcpiPrint, "&Drucken", "Leistungen drucken", 3, hlcpMainToolbar | hlcpContextMenu);
        print.Shortcut = "Ctrl+P";
        print.MenuCaption = "Liste &drucken";
        print.Visible = [may](const TqdHLListCore& core) {
            return may(hlrights::ViewProjectItems) && !core.HasOption(hlopActionDisabledPrint);
        };
        print.Enabled = [b, may](const TqdHLListCore& core) {
            return may(hlrights::ViewProjectItems) && !HLProjectItemsDataset(core.Nodes()).empty() && b;
        };
        print.Run = [s, e = print.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            if (e(core)) (*s->Print)(core);
        };
        add(print);
    }

    THLListCommand refresh = HLListCommand({}, pmcpiRefresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
    refresh.Visible = [](const TqdHLListCore& core) { return core.HasOption(hlopShowButtonRefresh); };
    refresh.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.Read(core.FocusedKey()); };
    add(refresh);
    THLListCommand collapse = HLListCommand({}, pmcpiCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    collapse.Visible = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    collapse.Enabled = [](const TqdHLListCore& core) { return HLAreNodesExpanded(core.Nodes()); };
    collapse.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullCollapse(); };
    THLListCommand expand = HLListCommand({}, pmcpiExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    // Copied from collapse, so it must follow the assignment there. Both buttons appear only when
    // the list has rows that can be expanded.
    expand.Visible = collapse.Visible;
    expand.Enabled = [](const TqdHLListCore& core) { // a row with children is closed
        for (const THLTreeNode* node : core.Nodes().All())
            if (!node->Children.empty() && !node->Expanded) return true;
        return false;
    };
    expand.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullExpand(); };
    add(expand);
    add(collapse);

    // --- the rows' own commands ------------------------------------------------------------------------------
    THLListCommand copy =
        HLListCommand({}, pmcpiDuplicate, "Leistung duplizieren", "Leistung duplizieren", 43, hlcpContextMenu);
    copy.Shortcut = "Ctrl+D";
    copy.Configurable = false;
    copy.Visible = [mayNew](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return mayNew(core) && r && r->Nodetype == ntpiProjectItem;
    };
    // Visible needs only a focused item, Enabled also a selection of exactly one. With several
    // rows selected the entry stays in the menu but is disabled.
    copy.Enabled = [b, mayNew](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return mayNew(core) && r && r->Nodetype == ntpiProjectItem && b->SelectedItems(core).size() == 1;
    };
    copy.Run = [b, s, today, e = copy.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core) || !core.Connection) return;
        const TProjectItemRec* r = Focused(core);
        // The project is checked before the name is asked for. A cancelled name returns no value
        // and ends the command without a copy.
        if (!CheckProjectOpenForProjectItems(nullptr, r->project_nr, true, *core.Connection)) return;
        const std::optional<std::string> name = s->InputName(r->projectitemname + " - Kopie");
        if (!name) return;
        const std::string added = b->Duplicate(core, core.FocusedKey(), *name, today());
        if (!added.empty()) core.Read(added);
    };
    add(copy);
    THLListCommand merge =
        HLListCommand({}, pmcpiMerge, "Leistungen zusammenfassen", "Leistungen zusammenfassen", 118, hlcpContextMenu);
    merge.Configurable = false;
    merge.Visible = [b, may](const TqdHLListCore& core) {
        const TProjectItemRec* r = Focused(core);
        return !b->ReadOnly && may(hlrights::EditProjectItem) && r && r->Nodetype == ntpiProjectItem;
    };
    // Merging takes at least two selected items; with one the entry is shown but disabled.
    merge.Enabled = [b, may](const TqdHLListCore& core) {
        return may(hlrights::EditProjectItem) && b->SelectedItems(core).size() > 1;
    };
    merge.Run = [b, e = merge.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (e(core)) b->MergeSelected(core);
    };
    add(merge);
    // Builds one of the two opposite commands; accounted is the state that the command sets.
    const auto markCommand = [&](int id, bool accounted) {
        THLListCommand mark =
            HLListCommand({}, id, accounted ? "Als abgerechnet markieren" : "Als nicht abgerechnet markieren", "", 4,
                          hlcpContextMenu);
        mark.Configurable = false;
        mark.Visible = [b, may, accounted](const TqdHLListCore& core) {
            const TProjectItemRec* r = Focused(core);
            // Compares the present state of the focused item with the target. With accounted true,
            // an item whose date_accounted is 0 gives false != true and shows the command; an item
            // with a date gives true != true and hides it. The opposite command is shown in
            // exactly the other case. An item that belongs to an invoice shows neither.
            return !b->ReadOnly && may(hlrights::EditProjectItem) && r && r->Nodetype == ntpiProjectItem &&
                   r->invoice_nr.empty() && (r->date_accounted != 0) != accounted;
        };
        mark.Enabled = [b, may](const TqdHLListCore& core) {
            return may(hlrights::EditProjectItem) && !b->SelectedItems(core).empty();
        };
        mark.Run = [b, today, accounted, e = mark.Enabled](TqdHLListCore& core, const THLListCommand&,
                                                           const std::string&) {
            if (!e(core)) return;
            const std::vector<const TProjectItemRec*> items = Records(b->SelectedItems(core));
            const std::string what =
                accounted ? "wirklich auf abgerechnet setzen?" : "wirklich auf \"nicht abgerechnet\" setzen?";
            if (!HLShowQuestionEx(HLProjectItemsQuestion(items, what), "Projektleistung abrechnen", std::string(), 0,
                                  "icoOK"))
                return;
            // Marks the whole selection with the day of the click, although only the focused row
            // decided which of the two commands was visible.
            b->MarkSelected(core, accounted, today());
        };
        add(mark);
    };
    markCommand(pmcpiMarkAsAccounted, true);
    markCommand(pmcpiMarkAsNotAccounted, false);
    // the client, project and user of an open-time row, each with the right to see them
    const auto openCommand = [&](int id, const char* text, int image,
                                 const std::optional<THLHook<void(const std::string&)>>& open,
                                 std::string TProjectItemRec::*field, bool offered, const char* right) {
        // Without the service no command is added at all. If it is present, the service is copied
        // into Run, so replacing it in the services later has no effect on the command.
        if (!open) return;
        THLListCommand o = HLListCommand({}, id, text, text, image, hlcpContextMenu);
        o.Configurable = false;
        // Only the two kinds of total rows for open times offer these commands, and only while the
        // list shows time entries. The value of offered is fixed when the table is built, whereas
        // the right is asked each time.
        o.Visible = [b, may, offered, right](const TqdHLListCore& core) {
            const TProjectItemRec* r = Focused(core);
            return offered && may(right) && b->ShowTimestamps && r &&
                   (r->Nodetype == ntpiTimestampTotal || r->Nodetype == ntpiTimestampGrandTotal);
        };
        // The field is a pointer to a member, so one helper serves client, project and user. A
        // total row may lack one of them; the column must then hold a well-formed GUID that is not
        // the empty one before anything is opened.
        o.Enabled = [field](const TqdHLListCore& core) {
            const TProjectItemRec* r = Focused(core);
            return r && IsValidGUID(r->*field) && HLCheckGuidNotEmpty(r->*field);
        };
        o.Run = [open, field, e = o.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            if (e(core)) (*open)(Focused(core)->*field);
        };
        add(o);
    };
    openCommand(pmcpiOpenCLient, "Kunde öffnen", 29, services.OpenClient, &TProjectItemRec::client_nr,
                services.ClientsModule, hlrights::ViewClients);
    openCommand(pmcpiOpenProject, "Projekt öffnen", 7, services.OpenProject, &TProjectItemRec::project_nr, true,
                hlrights::ViewProject);
    openCommand(pmcpiOpenUser, "Mitarbeiter öffnen", 28, services.OpenUser, &TProjectItemRec::user_nr, true,
                hlrights::ViewUsers);

    // --- grouping and filters: drop-down buttons of the filter toolbar, their items commands of their own -------
    const auto dropDown = [&](int id, const char* text, const char* hint, int image,
                              std::function<THLMenuItems(const TqdHLListCore&)> menu) {
        THLListCommand c = HLListCommand({}, id, text, hint, image, hlcpFilterToolbar);
        c.Style = hlcsDropDown;
        c.Menu = std::move(menu);
        return c;
    };
    // Adds the invisible counterpart of a menu entry, found by its id; data is the text stored in
    // the entry. The state is changed before the read, so the list is loaded with the new grouping
    // or filter. A new menu entry needs such a command with the same id.
    const auto menuOnly = [&commands](int id, std::function<void(const std::string&)> run) {
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        c.Run = [run](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
            run(data);
            core.Read(core.FocusedKey());
        };
        commands.push_back(c);
    };

    THLListCommand group =
        dropDown(pmcpiGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65, [b](const TqdHLListCore&) {
            const auto is = [b](TqdHLTreeProjectItemsGroupBy g) { return b->GroupBy == g; };
            THLMenuItems items{Item(pmcpiGroupByNone, "Keine", "", is(hlgbpiNone), 2),
                               HLMenuSeparator(),
                               Item(pmcpiGroupByClient, "Kunde", "", is(hlgbpiClient), 2),
                               Item(pmcpiGroupByProject, "Projekt", "", is(hlgbpiProject), 2),
                               Item(pmcpiGroupByUser, "Mitarbeiter", "", is(hlgbpiUser), 2),
                               Item(pmcpiGroupByMonth, "Monat/Jahr", "", is(hlgbpiMonth), 2),
                               Item(pmcpiGroupByCurrency, "Währung", "", is(hlgbpiCurrency), 2)};
            bool fields = false;
            // There are at most five user-defined fields, and fewer captions than five are
            // allowed. A field without a caption, or with one that starts with an underscore, is
            // left out. The separator is added once, before the first field that is shown.
            for (int i = 0; i < 5; ++i) {
                const std::string c =
                    i < static_cast<int>(b->UserdefCaptions.size()) ? b->UserdefCaptions[i] : std::string();
                if (c.empty() || c.front() == '_') continue;
                if (!fields) items.push_back(HLMenuSeparator());
                fields = true;
                items.push_back(
                    Item(pmcpiGroupByUserDef, c, std::to_string(i + 1), b->GroupBy == hlgbpiUserdef1 + i, 2));
            }
            items.push_back(HLMenuSeparator());
            // Grouping by category is a switch beside GroupBy and can be combined with any
            // grouping. The entry carries the id that reverses the present state.
            items.push_back(Item(b->GroupByCategory ? pmcpiGroupByCategoryOff : pmcpiGroupByCategoryOn, "Kategorie", "",
                                 b->GroupByCategory, 0));
            return items;
        });
    group.Caption = [b](const TqdHLListCore&, const THLListCommand&) {
        const std::string text = b->GroupByText();
        return text.empty() ? std::string("Gruppierung") : "G:" + text;
    };
    // The neutral image appears only when both kinds of grouping are off.
    group.Image = [b](const TqdHLListCore&, const THLListCommand&) {
        return b->GroupBy == hlgbpiNone && !b->GroupByCategory ? 65 : 106;
    };
    add(group);
    const struct {
        int Id;
        TqdHLTreeProjectItemsGroupBy GroupBy;
    } groupings[] = {{pmcpiGroupByNone, hlgbpiNone},     {pmcpiGroupByProject, hlgbpiProject},
                     {pmcpiGroupByUser, hlgbpiUser},     {pmcpiGroupByMonth, hlgbpiMonth},
                     {pmcpiGroupByClient, hlgbpiClient}, {pmcpiGroupByCurrency, hlgbpiCurrency}};
    // The value is copied into the function because the table of groupings is a local that is gone
    // once the commands are returned.
    for (const auto& g : groupings) menuOnly(g.Id, [b, to = g.GroupBy](const std::string&) { b->GroupBy = to; });
    menuOnly(pmcpiGroupByUserDef, [b](const std::string& data) {
        int n = 0;
        // Turns the entry's number back into a grouping: "3" gives hlgbpiUserdef1 + 2. This needs
        // five consecutive enumerators. Text that is no number, or one outside 1 to 5, leaves the
        // grouping as it was.
        if (TryStrToInt(data, n) && n >= 1 && n <= 5)
            b->GroupBy = static_cast<TqdHLTreeProjectItemsGroupBy>(hlgbpiUserdef1 + n - 1);
    });
    menuOnly(pmcpiGroupByCategoryOn, [b](const std::string&) { b->GroupByCategory = true; });
    menuOnly(pmcpiGroupByCategoryOff, [b](const std::string&) { b->GroupByCategory = false; });

    THLListCommand status = dropDown(
        pmcpiFilterStatusOpenPopupmenu, "Statusfilter", "Nach Leistungsstatus filtern", 35, [b](const TqdHLListCore&) {
            const auto is = [b](TqdHLTreeProjectItemsFilterStatus f) { return b->FilterStatus == f; };
            return THLMenuItems{
                Item(pmcpiFilterStatusShowAll, "Alle anzeigen", "", is(hlfspiAll), 1), HLMenuSeparator(),
                Item(pmcpiFilterStatusShowAll + 1, "Offene", "", is(hlfspiOpen), 1),
                Item(pmcpiFilterStatusShowAll + 2, "Abgerechnete", "", is(hlfspiInvoiced), 1),
                Item(pmcpiFilterStatusNotAccountable, "Nicht verrechenbar", "", is(hlfspiNotAccountable), 1)};
        });
    status.Image = [b](const TqdHLListCore&, const THLListCommand&) {
        return b->FilterStatus == hlfspiAll ? 35 : b->FilterStatus == hlfspiOpen ? 110 : 124;
    };
    add(status);
    // The offset serves both as part of the command id and as the filter value, so the ids and the
    // enumerators must keep the same order: all, open, invoiced, not accountable.
    for (int i = 0; i < 4; ++i)
        menuOnly(pmcpiFilterStatusShowAll + i, [b, s, i](const std::string&) {
            b->FilterStatus = static_cast<TqdHLTreeProjectItemsFilterStatus>(i);
            // An optional notification. It runs after the filter is set and before the list is
            // read again.
            if (s->FilterStatusChanged) s->FilterStatusChanged();
        });

    static const struct {
        const char* Caption;
        TqdHLTreeFilterDate Filter;
    } kDates[] = {
        {"Alle anzeigen", hlfdDateAll},       {"Heute", hlfdDateToday},           {"Gestern", hlfdDateYesterday},
        {"Diese Woche", hlfdDateThisWeek},    {"Letzte Woche", hlfdDateLastWeek}, {"Dieser Monat", hlfdDateThisMonth},
        {"Letzter Monat", hlfdDateLastMonth}, {"Dieses Jahr", hlfdDateThisYear},  {"Letztes Jahr", hlfdDateLastYear}};
    THLListCommand date = dropDown(pmcpiFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16,
                                   [b](const TqdHLListCore&) {
                                       THLMenuItems items;
                                       for (int i = 0; i < 9; ++i) {
                                           // Separators before the entries 1 and 7 split the nine
                                           // into "Alle anzeigen", the six day, week and month
                                           // ranges, and the two year ranges.
                                           if (i == 1 || i == 7) items.push_back(HLMenuSeparator());
                                           items.push_back(Item(pmcpiFilterDateAll + i, kDates[i].Caption, "",
                                                                b->FilterDate == kDates[i].Filter, 3));
                                       }
                                       return items;
                                   });
    // The date filter disappears while the list is filtered by a booking archive.
    date.Visible = [b](const TqdHLListCore&) { return b->FilterBookingArchive_Nr.empty(); };
    date.Image = [b](const TqdHLListCore&, const THLListCommand&) {
        // Three images: one for no date filter, one for the current day, week, month or year, and
        // one for everything else, such as the past ranges.
        switch (b->FilterDate) {
        case hlfdDateAll:
            return 16;
        case hlfdDateToday:
        case hlfdDateThisWeek:
        case hlfdDateThisMonth:
        case hlfdDateThisYear:
            return 109;
        default:
            return 123;
        }
    };
    add(date);
    // The loop shares its index with the menu above, so the ids must be consecutive and the rows
    // of kDates must stay in step with them. The table is static, which lets the stored functions
    // use it after this function has returned.
    for (int i = 0; i < 9; ++i)
        menuOnly(pmcpiFilterDateAll + i, [b, s, i](const std::string&) {
            b->FilterDate = kDates[i].Filter;
            // The range is worked out before the notification, so a listener finds the filter and
            // its two dates already matching.
            HLGetFilterDateRange(b->FilterDate, b->FilterDateFrom, b->FilterDateTill);
            if (s->FilterDateChanged) s->FilterDateChanged();
        });

    THLListCommand category =
        dropDown(pmcpiCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99, [b](const TqdHLListCore& core) {
            THLMenuItems items{Item(pmcpiFilterCategory, "Alle Anzeigen", "", b->FilterItemCategory_Nr.empty(), 0),
                               HLMenuSeparator()};
            // Several categories can be checked at once. Filter and number are both wrapped in
            // semicolons so that only a whole entry matches: in ";A1;B2;" the search for ";B2;"
            // succeeds, while ";B;" is not found.
            for (const auto& c : b->Categories(core))
                items.push_back(Item(pmcpiFilterCategory, c.Name.empty() ? "< ohne >" : c.Name, c.Nr,
                                     (";" + b->FilterItemCategory_Nr + ";").find(";" + c.Nr + ";") != std::string::npos,
                                     0));
            return items;
        });
    category.Image = [b](const TqdHLListCore&, const THLListCommand&) {
        return b->FilterItemCategory_Nr.empty() ? 99 : 121;
    };
    add(category);
    menuOnly(pmcpiFilterCategory, [b](const std::string& data) {
        std::string& filter = b->FilterItemCategory_Nr;
        if (data.empty()) {
            filter.clear();
        } else if (filter.find(data) == std::string::npos) {
            // A further category is appended with a semicolon, the first one without: choosing A1
            // and then B2 gives "A1;B2".
            filter += (filter.empty() ? "" : ";") + data;
        } else {
            for (std::size_t at; (at = filter.find(data)) != std::string::npos;) filter.erase(at, data.size());
        }
    });

    THLListCommand currency = dropDown(
        pmcpiFilterCurrencyOpenPopupmenu, "Währung", "Filter auf Währung", 249, [b](const TqdHLListCore& core) {
            // Zero or less stands for no currency filter, and the entry for it carries empty data.
            THLMenuItems items{Item(pmcpiFilterCurrency, "Alle Anzeigen", "", b->FilterCurrency <= 0, 1),
                               HLMenuSeparator()};
            for (int lcid : b->UsedCurrencies(core))
                items.push_back(
                    Item(pmcpiFilterCurrency, HLGetCurrency(lcid), std::to_string(lcid), b->FilterCurrency == lcid, 1));
            return items;
        });
    currency.Visible = [b](const TqdHLListCore&) { return b->UseFilterCurrency; };
    currency.Caption = [b](const TqdHLListCore&, const THLListCommand&) {
        return b->FilterCurrency > 0 ? "Währung (" + HLGetCurrency(b->FilterCurrency) + ")" : std::string("Währung");
    };
    add(currency);
    menuOnly(pmcpiFilterCurrency, [b](const std::string& data) {
        int lcid = 0;
        // The empty data of "Alle Anzeigen" is no number and therefore resets the filter to 0,
        // while "1031" sets it to 1031.
        b->FilterCurrency = TryStrToInt(data, lcid) ? lcid : 0;
    });
    // Appends further commands to the same table, after those above, with the same binding and
    // services.
    HLProjectItemsAddMoreCommands(commands, binding, services);
    return commands;
}

} // namespace hl
