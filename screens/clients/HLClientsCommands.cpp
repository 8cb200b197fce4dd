/*
 * Builds the table of commands for the client list and carries out creating, editing, deleting,
 * grouping, checking and exporting. HLClientsCommands fills a vector of command entries whose
 * lambdas ask the list for rights and grouping, the binding for the last read query and the client
 * dialog, and the core for nodes, options and connection at the moment they are called. Actions
 * that change data end in core.Read or in an HLItemChanged broadcast, so the rows follow the
 * database. Three helpers from other headers append their own commands before the filter bar is
 * put in order.
 */
#include "screens/clients/HLClientsCommands.h"
#include "screens/clients/HLClientsMenus.h"
#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/HLClientsSelections.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsClientDelete.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsSystemFlags.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>

namespace hl {

namespace {

// Sets one check state on the client rows and leaves rows of other kinds, such as group rows,
// untouched. Both check commands go through here.
void CheckAll(TqdHLListCore& core, THLClientsListBinding& binding, TqdHLCheckState state) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntclClient) core.SetChecked(*node, state);
    // The binding takes over the marks once, after the loop. Without this call the tree would show
    // marks the binding has not been told about.
    binding.TakeCheckMarks(core);
}

// The client and its dependants, then its reminders, in one transaction.
bool DeleteInDB(THLADConnection& connection, const std::string& client) {
    // Stands before the try: if starting the transaction throws, the exception goes to the caller
    // and no rollback is attempted.
    connection.StartTransaction();
    try {
        if (!HLDeleteClientByNrInDB(client, connection)) {
            // A refused delete is undone as a whole, so no dependants stay half deleted. This path
            // shows no message here, unlike the exception path below.
            connection.Rollback();
            return false;
        }
        THLADQuery q(&connection);
        // Reminders are stamped, not removed. The condition "storniert is null" keeps the earlier
        // stamp of a reminder that was already cancelled.
        q.SQL = "update reminders set storniert = :now , LastChange = :utcnow where object_nr = :nr and storniert "
                "is null";
        q.Params.Add("nr", Variant(client));
        q.ExecSQL();
        // The only commit: the client delete and the reminder update take effect together or not
        // at all.
        connection.Commit();
        return true;
    } catch (const std::exception& e) {
        // Rolls back before the message box opens, so the transaction is not held while the user
        // reads it.
        connection.Rollback();
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
}

} // namespace

// Works in three stages: collect the rows, ask, then delete client by client and broadcast at the
// end. The rows are raw node pointers into the tree, so nothing may reload the list between
// collecting and the last use of a node.
bool HLClientsDeleteSelected(TqdHLTreeClientsBase& list, TqdHLListCore& core, bool ask) {
    // The right is checked again here, although the command's Visible already tests it, because
    // the function can be called without the menu.
    if (!list.HasRight(hlrights::DeleteClient) || !core.Connection) return false;
    std::vector<const THLTreeNode*> rows;
    // Group rows and client rows without a key are passed over, so a selected group header does
    // not delete the clients below it.
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntclClient && !node->Key.empty() && node->Selected) rows.push_back(node);
    // The focused client counts only when no client row is selected; a selection elsewhere in the
    // list wins over the focus.
    if (rows.empty())
        if (const THLTreeNode* focused = HLClientsFindByNr(core.Nodes(), core.FocusedKey())) rows.push_back(focused);
    if (rows.empty()) return false;
    // Name for the questions; a node without a client record gives an empty name.
    const auto name = [](const THLTreeNode* node) {
        const TClientRec* rec = HLClientRecOf(node);
        return rec ? rec->clientname : std::string();
    };
    // One row is asked for by name, several by number: with three rows the text reads "Wollen Sie
    // die 3 Kunden wirklich löschen?".
    const std::string text =
        rows.size() == 1 ? "Wollen Sie den Kunden\r\n\r\n\"" + name(rows.front()) + "\"\r\n\r\nwirklich löschen?"
                         : "Wollen Sie die " + std::to_string(rows.size()) + " Kunden wirklich löschen?";
    // Passing ask as false drops only this question. The delete code and the question about
    // projects still come.
    if (ask && !HLShowQuestion(text, "Kunde löschen")) return false;
    // Asked once for the whole batch, before the first client is touched; a refusal leaves
    // everything as it was.
    if (!HLAskDeleteCode(nullptr, "den Kunden", HLContextSystemSettings(list.Env.Context))) return false;
    // Holds copies of the client numbers, because the nodes they come from may be gone once the
    // broadcasts start.
    std::vector<std::string> deleted;
    bool result = false;
    for (const THLTreeNode* node : rows) {
        THLDBParams p;
        p.Add("nr", Variant(node->Key));
        // Counts only projects that are not cancelled, so a client whose projects are all
        // cancelled is deleted without a further question.
        const int projects = HLDBOpenSQLFieldValue<std::int32_t>(
            core.Connection, "select count(*) as anzahl from projects where storniert is null and client_nr = :nr", p,
            "anzahl", 0, true);
        if (projects > 0 &&
            !HLShowQuestion("Es sind derzeit " + std::to_string(projects) +
                                " Projekt mit dem Kunden verknüpft. Diese Projekte werden ebenfalls gelöscht.\r\n\r\n"
                                "Sind Sie wirklich sicher das Sie den Kunden \"" +
                                name(node) + "\" und seine Projekte endgültig löschen wollen?",
                            "Kunde löschen", "{BDA39F64-E414-4F01-8D25-8D17B2A1F5F8}")) {
            // The result follows the last row handled. If the first of two clients is deleted and
            // the second is declined here, the function returns false although one client is gone;
            // it is still broadcast below.
            result = false;
            continue;
        }
        // One transaction per client: a failure rolls back this client only, and the loop goes on
        // with the next.
        result = DeleteInDB(*core.Connection, node->Key);
        if (result) deleted.push_back(node->Key);
    }
    // The broadcast removes the rows (this list's too): the nodes above are not used afterwards.
    for (const std::string& nr : deleted) HLItemChanged(hlitClient, hlicsDelete, nr);
    // The status is announced once after the batch, and only if at least one client was deleted.
    if (!deleted.empty()) HLItemChanged(hlitStatus, hlicsRereadItem);
    core.DisplayStatus();
    return result;
}

// Needs both EditClient and NewClient, while the button's Visible asks for NewClient only. A user
// with NewClient alone therefore sees the button disabled.
bool HLClientsCanCreate(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                        const TqdHLListCore& core) {
    return binding.OpenClient && !core.ReadOnly && !core.HasOption(hlopActionDisabledNew) &&
           list.HasRight(hlrights::EditClient) && list.HasRight(hlrights::NewClient);
}

// Rests on the client the binding reports as selected, so no selection means no editing.
bool HLClientsCanEdit(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                      const TqdHLListCore& core) {
    const std::string client = binding.SelectedClient_Nr(core);
    // The number kAllClientsNr stands for no single client and is refused like an empty one.
    return binding.OpenClient && !core.ReadOnly && !core.HasOption(hlopActionDisabledEdit) && !client.empty() &&
           client != TqdHLTreeClientsBase::kAllClientsNr && list.HasRight(hlrights::ViewClients);
}

// Checks the conditions itself before dereferencing OpenClient, so it can be called from outside
// the command table.
bool HLClientsNew(const TqdHLTreeClientsBase& list, THLClientsListBinding& binding, TqdHLListCore& core) {
    if (!HLClientsCanCreate(list, binding, core)) return false;
    std::string nr;
    // The dialog gets an empty number. When it returns false the list is not read again and keeps
    // its state.
    if (!(*binding.OpenClient)(nr)) return false;
    core.Read(nr);
    return true;
}

bool HLClientsEdit(const TqdHLTreeClientsBase& list, THLClientsListBinding& binding, TqdHLListCore& core,
                   const std::string& client_nr) {
    if (!HLClientsCanEdit(list, binding, core)) return false;
    // An explicit number takes precedence, an empty one means the selected client. The check above
    // looks at the selection in both cases.
    std::string nr = client_nr.empty() ? binding.SelectedClient_Nr(core) : client_nr;
    if (!(*binding.OpenClient)(nr)) return false;
    core.Read(nr);
    return true;
}

// Builds the items from the list's present grouping, so the mark is right only for a menu built
// after the last change.
THLMenuItems HLClientsGroupByMenu(const TqdHLTreeClientsBase& list) {
    const int current = list.GroupBy();
    // Items for fixed groupings carry empty data; their command identifier alone says which
    // grouping is meant.
    const auto item = [current](const char* caption, int command, int group) {
        return HLMenuItem(caption, command, std::string(), current == group, 2);
    };
    THLMenuItems items = {item("&Keine", pmcclGroupByNone, hlgbclNone), HLMenuSeparator(),
                          item("Alphabet", pmcclGroupByAlphabet, hlgbclAlphabet)};
    // Workgroup grouping is offered only while workgroups are active.
    if (list.WorkgroupsActive())
        items.push_back(item("Hauptarbeitsgruppe", pmcclGroupByMainWorkgroup, hlgbclWorkgroup));
    items.push_back(item("Kategorie", pmcclGroupByClientCategory, hlgbclCategory));
    items.push_back(item("Kundenbeziehung", pmcclGroupByRelationState, hlgbclRelationState));
    items.push_back(item("Sicherheitsstufe", pmcclGroupBySecurityLevel, hlgbclSecuritylevel));
    items.push_back(item("Währung", pmcclGroupByCurrency, hlgbclCurrency));
    THLMenuItems fields;
    // The ten user fields share one command and differ in their data. Field 3 gets the data "3"
    // and is marked when the current grouping is hlgbclUserdef1 + 2.
    for (int i = 1; i <= 10; ++i) {
        bool shown = false;
        const std::string caption = list.UserFieldCaption(i, &shown);
        if (shown)
            fields.push_back(
                HLMenuItem(caption, pmcclGroupByUserdef, std::to_string(i), current == hlgbclUserdef1 + i - 1, 2));
    }
    // The separator is added only with at least one user field, so the menu does not end in a bare
    // line.
    if (!fields.empty()) {
        items.push_back(HLMenuSeparator());
        items.insert(items.end(), fields.begin(), fields.end());
    }
    return items;
}

// Entries are pushed in the order they are to appear, apart from the grouping button, which is
// moved at the end. Services come by value, and the lambdas copy what they need from them, because
// the parameter is gone once the table is returned.
THLListCommands HLClientsCommands(TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                                  THLClientsCommandServices services) {
    THLListCommands commands;
    THLListCommand create = HLListCommand({}, pmcclNew, "Neu", "", 0, hlcpMainToolbar | hlcpContextMenu);
    create.Hint = "Neuen Kunden anlegen";
    create.Shortcut = "Ins";
    // Decides whether the entry is shown; Enabled below is the stricter test. Keep the two in step
    // with HLClientsCanCreate when a condition changes.
    create.Visible = [&list, &binding](const TqdHLListCore& core) {
        return binding.OpenClient && !core.ReadOnly && !core.HasOption(hlopActionDisabledNew) &&
               list.HasRight(hlrights::NewClient);
    };
    create.Enabled = [&list, &binding](const TqdHLListCore& core) { return HLClientsCanCreate(list, binding, core); };
    create.Run = [&list, &binding](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        HLClientsNew(list, binding, core);
    };
    commands.push_back(create);
    THLListCommand edit = HLListCommand({}, pmcclEdit, "Bearbeiten", "", 2, hlcpMainToolbar | hlcpContextMenu);
    edit.Hint = "Kunden bearbeiten";
    edit.Visible = [&list, &binding](const TqdHLListCore& core) {
        return binding.OpenClient && !core.ReadOnly && !core.HasOption(hlopActionDisabledEdit) &&
               list.HasRight(hlrights::EditClient);
    };
    edit.Enabled = [&list, &binding](const TqdHLListCore& core) { return HLClientsCanEdit(list, binding, core); };
    // The data is taken as a client number; empty data makes HLClientsEdit use the selected
    // client.
    edit.Run = [&list, &binding](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        HLClientsEdit(list, binding, core, data);
    };
    commands.push_back(edit);
    THLListCommand del = HLListCommand({}, pmcclDelete, "Löschen", "", 1, hlcpMainToolbar | hlcpContextMenu);
    del.Hint = "Kunden löschen";
    del.Shortcut = "Del";
    del.Visible = [&list](const TqdHLListCore& core) {
        return !core.ReadOnly && list.HasRight(hlrights::DeleteClient);
    };
    // Looks only at the focused row, which must be a client. The right is covered by Visible and
    // again by HLClientsDeleteSelected.
    del.Enabled = [](const TqdHLListCore& core) {
        return !core.ReadOnly && HLClientsFindByNr(core.Nodes(), core.FocusedKey()) != nullptr;
    };
    del.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        HLClientsDeleteSelected(list, core, true);
    };
    commands.push_back(del);

    THLListCommand refresh =
        HLListCommand({}, pmcclRefresh, "Aktualisieren", "", 186, hlcpMainToolbar | hlcpContextMenu);
    refresh.Shortcut = "F5";
    // Reads without a client number, unlike new and edit, which pass the number of the client just
    // saved.
    refresh.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.Read(); };
    commands.push_back(refresh);

    // The list printed by the holding form (Ctrl+P), offered only where it prints one.
    if (services.Print) {
        THLListCommand print = HLListCommand({}, pmcclPrint, "Drucken", "Kundenliste drucken", 3, hlcpMainToolbar);
        print.Shortcut = "Ctrl+P";
        print.Visible = [&list](const TqdHLListCore& core) {
            return list.HasRight(hlrights::ViewClients) && !core.HasOption(hlopActionDisabledPrint);
        };
        // Needs a query that has been read and at least one node, so an unread or empty list
        // cannot be printed.
        print.Enabled = [&list, &binding](const TqdHLListCore& core) {
            return list.HasRight(hlrights::ViewClients) && !binding.LastRead.SQL.empty() && !core.Nodes().Empty();
        };
        // Takes its own copy of the print event, since services does not outlive this function.
        print.Run = [print = services.Print](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            print(HLClientsFocusedClientNr(core));
        };
        commands.push_back(print);
    }

    // Collapse and expand every row, offered while some top-level row has children.
    const auto hasGroups = [](const TqdHLListCore& core) {
        // Looks one level deep: a top-level row with children is enough, and a flat list gives
        // false.
        const auto& top = core.Nodes().Root().Children;
        return std::any_of(top.begin(), top.end(), [](const auto& n) { return !n->Children.empty(); });
    };
    THLListCommand collapse = HLListCommand({}, pmcclCollapseAll, "Zu", "", 66, hlcpMainToolbar);
    collapse.Hint = "Alles zuklappen";
    collapse.Visible = hasGroups;
    // Checks nodes at every level, so one expanded row is enough to offer collapsing.
    collapse.Enabled = [](const TqdHLListCore& core) {
        const auto all = core.Nodes().All();
        return std::any_of(all.begin(), all.end(), [](const THLTreeNode* n) { return n->Expanded; });
    };
    collapse.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullCollapse(); };
    commands.push_back(collapse);
    THLListCommand expand = HLListCommand({}, pmcclExpandAll, "Auf", "", 67, hlcpMainToolbar);
    expand.Hint = "Alles aufklappen";
    expand.Visible = hasGroups;
    expand.Enabled = [hasGroups](const TqdHLListCore& core) {
        return core.Nodes().All().size() > 1 && hasGroups(core);
    };
    expand.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) { core.FullExpand(); };
    commands.push_back(expand);

    THLListCommand group = HLListCommand({}, pmcclGroupByOpenPopupmenu, "Gruppierung", "", 65, hlcpFilterToolbar);
    group.Style = hlcsDropDown;
    group.Hint = "Gruppierung ändern";
    // Caption and image are worked out on each call, so the button shows the active grouping with
    // the prefix "G:" and changes back when the grouping is removed.
    group.Caption = [&list](const TqdHLListCore&, const THLListCommand&) {
        return list.GroupBy() == hlgbclNone ? std::string("Gruppierung") : "G:" + list.GroupByText();
    };
    group.Image = [&list](const TqdHLListCore&, const THLListCommand&) {
        return list.GroupBy() == hlgbclNone ? 65 : 106;
    };
    group.Menu = [&list](const TqdHLListCore&) { return HLClientsGroupByMenu(list); };
    commands.push_back(group);
    // Pairs each menu command with its grouping value. HLClientsGroupByMenu creates items with
    // these identifiers, so a new grouping needs an entry in both places.
    const std::pair<int, int> groupings[] = {
        {pmcclGroupByNone, hlgbclNone},
        {pmcclGroupByAlphabet, hlgbclAlphabet},
        {pmcclGroupByClientCategory, hlgbclCategory},
        {pmcclGroupByRelationState, hlgbclRelationState},
        {pmcclGroupBySecurityLevel, hlgbclSecuritylevel},
        {pmcclGroupByMainWorkgroup, hlgbclWorkgroup},
        {pmcclGroupByCurrency, hlgbclCurrency},
        {pmcclGroupByUserdef, hlgbclUserdef1},
    };
    for (const auto& [id, grouping] : groupings) {
        // Placed nowhere itself (hlcpNone); the entry exists so that the drop-down's items find
        // something to run.
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        // Copies both values into the lambda: id and grouping refer to the local array, which ends
        // with this function.
        c.Run = [&list, grouping = grouping, id = id](TqdHLListCore& core, const THLListCommand&,
                                                      const std::string& data) {
            int value = grouping;
            if (id == pmcclGroupByUserdef) {
                // atoi gives 0 for text that is no number, so such data fails the range check just
                // like empty data.
                const int field = data.empty() ? 0 : std::atoi(data.c_str());
                // Data "3" gives hlgbclUserdef1 + 2, while "0" or "11" leaves grouping and list
                // unchanged.
                if (field < 1 || field > 10) return;
                value = hlgbclUserdef1 + field - 1;
            }
            // The grouping must be set before the read, which then builds the rows by it.
            list.SetGroupBy(value);
            core.Read();
        };
        commands.push_back(c);
    }

    // Counts the client rows and the checked ones in one pass: the total goes to rows, the checked
    // count is returned. Group rows are in neither number, and a state other than csCheckedNormal
    // counts as unchecked.
    const auto checkedRows = [](const TqdHLListCore& core, std::size_t& rows) {
        std::size_t checked = 0;
        rows = 0;
        for (const THLTreeNode* node : core.Nodes().All())
            if (node->Kind == ntclClient) {
                ++rows;
                if (node->CheckState == csCheckedNormal) ++checked;
            }
        return checked;
    };
    THLListCommand checkAll = HLListCommand({}, pmcclCheckAll, "Alle markieren", "", -1, hlcpContextMenu);
    checkAll.Shortcut = "Ctrl+A";
    checkAll.Enabled = [checkedRows](const TqdHLListCore& core) {
        std::size_t rows = 0;
        return checkedRows(core, rows) < rows;
    };
    checkAll.Run = [&binding](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        CheckAll(core, binding, csCheckedNormal);
    };
    commands.push_back(checkAll);
    THLListCommand uncheckAll =
        HLListCommand({}, pmcclUnCheckAll, "Alle Markierungen entfernen", "", -1, hlcpContextMenu);
    // One checked client row is enough to offer removing the marks.
    uncheckAll.Enabled = [checkedRows](const TqdHLListCore& core) {
        std::size_t rows = 0;
        return checkedRows(core, rows) > 0;
    };
    uncheckAll.Run = [&binding](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        CheckAll(core, binding, csUncheckedNormal);
    };
    commands.push_back(uncheckAll);

    THLListCommand outlook = HLListCommand({}, pmcclImportOutlook, "Mailablage", "", 68, hlcpContextMenu);
    // The entry is in the table even without an import, but then stays hidden; Run tests the
    // optional again before dereferencing it.
    outlook.Visible = [import = services.ImportOutlook](const TqdHLListCore&) { return import.has_value(); };
    outlook.Run = [import = services.ImportOutlook](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // Reads the list again only when the import reports success.
        if (import && (*import)()) core.Read();
    };
    commands.push_back(outlook);

    // Makes the Run function for one export format, so that CSV and Excel share the same steps.
    const auto exporter = [&binding, services](THLExportmode mode) {
        return [&binding, services, mode](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            // With a folder "out" the CSV export gets "out/Kunden.csv" and the workbook
            // "out/Kunden.xlsx". Without a folder the name starts empty.
            std::string file = services.Export.Folder.empty()
                                   ? std::string()
                                   : services.Export.Folder + (mode == exCSV ? "/Kunden.csv" : "/Kunden.xlsx");
            // The name is passed by reference, so what is opened afterwards is the name as the
            // export left it. A failed or declined export opens nothing.
            if (core.Connection &&
                HLClientsExportToFile(*core.Connection, binding.LastRead, mode, file, false, services.Export))
                services.OpenFile(file);
        };
    };
    THLListCommand csv = HLListCommand({}, pmcclExportToCSV, "Textdatei (.csv)", "", 7, hlcpContextMenu);
    // Without a read query there is nothing to export, as the export takes its clients from
    // LastRead.
    csv.Enabled = [&binding](const TqdHLListCore&) { return !binding.LastRead.SQL.empty(); };
    csv.Run = exporter(exCSV);
    commands.push_back(csv);
    THLListCommand excel = HLListCommand({}, pmcclExportToExcel, "Excel (.xlsx)", "", 70, hlcpContextMenu);
    excel.Enabled = csv.Enabled;
    excel.Visible = [useExcel = services.UseExcel](const TqdHLListCore&) { return useExcel; };
    excel.Run = exporter(exExcel);
    commands.push_back(excel);

    THLListCommand mail = HLListCommand({}, pmcclEmailVerteiler, "E-Mail-Verteiler erstellen", "", -1, hlcpContextMenu);
    mail.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloeclShowItemEmaillist); };
    // The recipients come from list.FilterGUIDS at the time of the call, not from the focused or
    // selected row.
    mail.Run = [&list, copy = services.CopyToClipboard](TqdHLListCore& core, const THLListCommand&,
                                                        const std::string&) {
        if (core.Connection) HLClientsEmailDistributionCommand(*core.Connection, list.FilterGUIDS, copy.Function());
    };
    commands.push_back(mail);
    // These calls must stay ahead of the search below, which looks for the state drop-down in the
    // finished table.
    HLClientsAddMenuCommands(commands, list, binding, services);
    HLClientsAddSelectionCommands(commands, list, binding, services);
    HLClientsAddRecordCommands(commands, list, binding, services);

    // The drop-downs of the client selections have no button of their own: their commands (run by the holding
    // form) open a button's menu only where a toolbar has one.
    for (int id : {pmcclClientSelectionLoadOpenPopupMenu, pmcclClientSelectionAddOpenPopupMenu}) {
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        // Only the load drop-down is tied to ViewClientSelections; the other keeps the default
        // Enabled.
        if (id == pmcclClientSelectionLoadOpenPopupMenu)
            c.Enabled = [&list](const TqdHLListCore&) { return list.HasRight(hlrights::ViewClientSelections); };
        // Captures nothing: the identifier comes from the command passed in, so one body serves
        // both entries.
        c.Run = [](TqdHLListCore& core, const THLListCommand& command, const std::string&) {
            core.DropDownRequested(command.Id);
        };
        commands.push_back(c);
    }
    // The filter bar in its order: options, currency, creation date, state, then the grouping.
    const auto groupAt = std::find_if(commands.begin(), commands.end(),
                                      [](const THLListCommand& c) { return c.Id == pmcclGroupByOpenPopupmenu; });
    const auto stateAt = std::find_if(commands.begin(), commands.end(),
                                      [](const THLListCommand& c) { return c.Id == pmcclFilterStatusOpenPopupmenu; });
    // Moves the grouping button directly behind the state button and shifts those between one
    // place forward: group, options, currency, state becomes options, currency, state, group. If
    // either is absent or the order already fits, the table stays as it is. Iterators are taken
    // after the last push_back, which could invalidate them.
    if (groupAt != commands.end() && stateAt != commands.end() && groupAt < stateAt)
        std::rotate(groupAt, groupAt + 1, stateAt + 1);
    return commands;
}

} // namespace hl
