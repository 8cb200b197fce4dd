/*
 * Stores named sets of client numbers in the table clientselection and offers them to the client
 * list as commands and menus. A set travels as one text with a number a line: Lines joins it for
 * writing, SplitLines takes it apart on loading. The commands share the list's FilterGUIDS,
 * ClientSelection_Nr and ClientSelectionname; loading and clearing change these and then call
 * core.Read() so that the rows follow. Menu items carry a selection's number as their data, which
 * comes back to the command's Run. The context menu takes its enabled states from the command
 * table, so the commands have to be added before it is built.
 */
#include "screens/clients/HLClientsSelections.h"

#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"

#include <algorithm>
#include <exception>

namespace hl {

namespace {

// The break goes between entries and not after the last one: {"a", "b"} becomes "a\r\nb", and an
// empty list gives an empty text, which SplitLines turns back into an empty list.
std::string Lines(const std::vector<std::string>& clients) {
    std::string text;
    for (const std::string& c : clients) text += (text.empty() ? "" : "\r\n") + c;
    return text;
}

// Takes "\n" as well as "\r\n" as the end of a line and drops empty lines, so "a\r\n\r\nb\r\n"
// gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // A text that ends in a break reaches from == size(), where substr still returns an empty
    // string that is then dropped. After the last line from is size() + 1, which ends the loop.
    while (from <= text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        std::string line = text.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        from = to + 1;
    }
    return lines;
}

// True needs both a statement that ran and at least one changed row. An update whose condition
// matches nothing therefore reports false just like a failed one, and the callers rely on that.
bool Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    return HLDBExecuteParams(sql, rows, &c, p) && rows > 0;
}

// The focused key is looked up as a client number, so a focused group row or the all-clients row
// gives null. The record belongs to the node; don't hold the pointer across a read of the list.
const TClientRec* FocusedClient(const TqdHLListCore& core) {
    const THLTreeNode* node = HLClientsFindByNr(core.Nodes(), core.FocusedKey());
    return node && node->Kind == ntclClient ? HLClientRecOf(node) : nullptr;
}

// Looks at the marks in the tree, not at list.FilterGUIDS, which the save command brings up to
// date first. The nodes are kept in a variable so that begin and end belong to the same list.
bool AnyChecked(const TqdHLListCore& core) {
    const auto nodes = core.Nodes().All();
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const THLTreeNode* n) { return n->Kind == ntclClient && n->CheckState == csCheckedNormal; });
}

} // namespace

// Looks the name up first and then decides between update and insert, so a known name keeps its
// number and menus or lists that hold this number still find it.
std::string HLClientSelectionSave(THLADConnection& connection, const std::string& name,
                                  const std::vector<std::string>& clients, const std::string& user_nr, TDateTime today,
                                  TDateTime utcNow) {
    THLDBParams find;
    find.Add("name", Variant(name));
    std::string nr;
    try {
        THLADQuery q(&connection);
        q.SQL = "select clientselection_nr from clientselection where selectionname = :name";
        q.Params = find;
        q.Open();
        if (!q.Eof()) nr = q.FieldByName("clientselection_nr").AsString();
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        // A failed lookup has to end here: going on with an empty nr would look like an unknown
        // name and insert a second row for it.
        return std::string();
    }
    // Must be noted before nr gets its new GUID, because it picks the statement below.
    const bool found = !nr.empty();
    if (!found) nr = CreateGUIDString();
    // One parameter set serves both statements; each uses all seven names. A parameter added for
    // one of them has to fit the other too.
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("name", Variant(name));
    p.Add("user", Variant(user_nr));
    p.Add("guids", Variant(Lines(clients)));
    p.Add("count", Variant(static_cast<int>(clients.size())));
    p.SetDateTime("today", today);
    p.SetDateTime("utcnow", utcNow);
    // The update sets storniert to null, so a deleted selection of this name appears in the menus
    // again, whose query takes rows with storniert null.
    const std::string sql =
        found ? "update clientselection set selectionname = :name, date_created = :today, lastchange = :utcnow, "
                "storniert = null, creator_nr = :user, selectionguids = :guids, selectioncount = :count where "
                "clientselection_nr = :nr"
              : "insert into clientselection (clientselection_nr, selectionname, date_created, lastchange, "
                "creator_nr, selectionguids, selectioncount) values (:nr, :name, :today, :utcnow, :user, :guids, "
                ":count)";
    return Exec(connection, sql, p) ? nr : std::string();
}

// When no row is found, name and clients keep what they held, so a caller has to look at the
// result before using them. The condition is the number alone; storniert is not asked.
bool HLClientSelectionLoad(THLADConnection& connection, const std::string& selection_nr, std::string& name,
                           std::vector<std::string>& clients) {
    THLADQuery q(&connection);
    q.SQL = "select selectionname,selectionguids from clientselection where clientselection_nr = :nr";
    q.Params.Add("nr", Variant(selection_nr));
    try {
        q.Open();
        if (q.Eof()) return false;
        name = q.FieldByName("selectionname").AsString();
        clients = SplitLines(q.FieldByName("selectionguids").AsString());
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    return true;
}

// Reads the stored list, appends in memory and writes the whole text back with a new count:
// "A\r\nB" and client C become "A\r\nB\r\nC" with count 3. The name is loaded along but not
// written.
bool HLClientSelectionAdd(THLADConnection& connection, const std::string& selection_nr, const std::string& client_nr,
                          TDateTime utcNow) {
    std::string name;
    std::vector<std::string> clients;
    // The check of the number stands first, so a number that fails it causes no query.
    if (!HLCheckGuidNotEmpty(selection_nr) || !HLClientSelectionLoad(connection, selection_nr, name, clients))
        return false;
    clients.push_back(client_nr);
    THLDBParams p;
    p.Add("nr", Variant(selection_nr));
    p.Add("guids", Variant(Lines(clients)));
    p.Add("count", Variant(static_cast<int>(clients.size())));
    p.SetDateTime("utcnow", utcNow);
    return Exec(connection,
                "update clientselection set lastchange = :utcnow, selectionguids = :guids, selectioncount = :count "
                "where clientselection_nr = :nr",
                p);
}

// The row stays in the table and is marked in storniert. A second call finds no row with storniert
// null, changes nothing, returns false and so keeps the time of the first deletion.
bool HLClientSelectionDelete(THLADConnection& connection, const std::string& selection_nr, TDateTime now,
                             TDateTime utcNow) {
    if (selection_nr.empty()) return false;
    THLDBParams p;
    p.Add("nr", Variant(selection_nr));
    p.SetDateTime("now", now);
    p.SetDateTime("utcnow", utcNow);
    return Exec(connection,
                "update clientselection set storniert = :now, lastchange = :utcnow where storniert is null and "
                "clientselection_nr = :nr",
                p);
}

// The same rows serve three submenus; command decides what a click does. Check marks and the head
// entry are made for loading alone, since deleting and extending have no current choice to show.
THLMenuItems HLClientSelectionItems(THLADConnection& connection, int command, const std::string& loaded) {
    const bool loading = command == pmcclClientSelectionLoad;
    THLMenuItems items;
    if (loading) {
        // The entry for all clients is checked and the default while no selection is loaded. It
        // shares the radio number 1 with the selections below, so one of them shows as the current
        // choice.
        THLMenuItem all = HLMenuItem("< Alle anzeigen >", pmcclClientSelectionClear, std::string(), loaded.empty(), 1);
        all.Default = loaded.empty();
        items.push_back(all);
    }
    THLADQuery q(&connection);
    q.SQL = "select selectionname,clientselection_nr from clientselection where storniert is null order by "
            "selectionname";
    try {
        int n = 0;
        for (q.Open(); !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("clientselection_nr").AsString();
            // The number is the place in this menu, counted from 1, as in "1. Nord" and "2. Süd";
            // it is not stored, and the item's data holds the real key.
            const std::string caption = std::to_string(++n) + ". " + q.FieldByName("selectionname").AsString();
            items.push_back(HLMenuItem(caption, command, nr, loading && nr == loaded, loading ? 1 : 0));
        }
    } catch (const std::exception& e) {
        // Items collected before the error stay in the result, so the loading menu still has its
        // head entry.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return items;
}

// The lambdas hold list and binding by reference, so both must live as long as the command table.
// What they need of services is copied and may go after the call.
void HLClientsAddSelectionCommands(THLListCommands& commands, TqdHLTreeClientsBase& list,
                                   THLClientsListBinding& binding, const THLClientsCommandServices& services) {
    // Makes an Enabled function from the name of a right. The pointer is kept, not the text, so it
    // must point to a constant that lives on.
    const auto right = [&list](const char* r) { return [&list, r](const TqdHLListCore&) { return list.HasRight(r); }; };
    // An empty caption, image -1 and hlcpNone give the command no button; it is reached through
    // the menus.
    THLListCommand save = HLListCommand({}, pmcclClientSelectionSave, "", "", -1, hlcpNone);
    save.Enabled = [&list](const TqdHLListCore& core) {
        return list.HasRight(hlrights::NewClientSelection) && AnyChecked(core);
    };
    save.Run = [&list, &binding](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!core.Connection) return;
        // The dialog edits a copy, preset with the last name used, so cancelling leaves the list's
        // name as it was.
        std::string name = list.ClientSelectionname;
        if (!HLShowInputDialogOnForm(nullptr, "Auswahl speichern", "Bezeichnung", name, false, 0)) return;
        // The marks are taken over after the dialog was confirmed and before the write, which
        // reads list.FilterGUIDS. Without this step the selection would be saved with the filter
        // of an earlier state.
        binding.TakeCheckMarks(core);
        const std::string nr = HLClientSelectionSave(*core.Connection, name, list.FilterGUIDS, list.User().UserNr,
                                                     Date(), TimePointToUTCDateTime(Clock::NowPoint()));
        if (!nr.empty()) list.ClientSelectionname = name;
    };
    commands.push_back(save);

    THLListCommand load = HLListCommand({}, pmcclClientSelectionLoad, "", "", -1, hlcpNone);
    load.Enabled = right(hlrights::ViewClientSelections);
    load.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        if (!core.Connection) return;
        // Filter and number are emptied before loading, so a selection that is not found leaves an
        // unfiltered list. The read at the end runs in either case.
        list.FilterGUIDS.clear();
        list.ClientSelection_Nr.clear();
        std::string name;
        if (!data.empty() && HLClientSelectionLoad(*core.Connection, data, name, list.FilterGUIDS)) {
            list.ClientSelection_Nr = data;
            list.ClientSelectionname = name;
        }
        core.Read();
    };
    commands.push_back(load);

    THLListCommand del = HLListCommand({}, pmcclClientSelectionDelete, "", "", -1, hlcpNone);
    del.Enabled = right(hlrights::DeleteClientSelection);
    del.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        std::string name;
        std::vector<std::string> clients;
        // The selection is loaded to get its name for the question; a number that no longer exists
        // ends the command without asking.
        if (!core.Connection || data.empty() || !HLClientSelectionLoad(*core.Connection, data, name, clients)) return;
        if (!HLShowQuestion("Wollen Sie wirklich die Kundenauswahl\r\n\r\n\"" + name + "\"\r\n\r\ndauerhaft löschen?",
                            "Kundenauswahl löschen"))
            return;
        HLClientSelectionDelete(*core.Connection, data, Now(), TimePointToUTCDateTime(Clock::NowPoint()));
    };
    commands.push_back(del);

    THLListCommand clear = HLListCommand({}, pmcclClientSelectionClear, "", "", -1, hlcpNone);
    // Clearing is offered only while a loaded selection is known by its number.
    clear.Enabled = [&list](const TqdHLListCore&) {
        return list.HasRight(hlrights::ViewClientSelections) && !list.ClientSelection_Nr.empty();
    };
    clear.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        list.ClientSelection_Nr.clear();
        list.ClientSelectionname.clear();
        list.FilterGUIDS.clear();
        core.Read();
    };
    commands.push_back(clear);

    THLListCommand add = HLListCommand({}, pmcclClientSelectionAdd, "", "", -1, hlcpNone);
    add.Enabled = right(hlrights::NewClientSelection);
    // Here data names the selection to extend, while the client comes from the focused row.
    add.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        const TClientRec* rec = FocusedClient(core);
        if (core.Connection && rec)
            HLClientSelectionAdd(*core.Connection, data, rec->client_nr, TimePointToUTCDateTime(Clock::NowPoint()));
    };
    commands.push_back(add);

    THLListCommand note;
    note.Id = pmcclWriteNote;
    note.Text = "Neue Notiz";
    note.ImageIndex = 129;
    note.Hint = "Notiz für Kunde erfassen";
    // the program gives the note dialog only with the notes module
    note.Visible = [&list, newNote = services.NewNote](const TqdHLListCore&) {
        return newNote.has_value() && list.HasRight(hlrights::NewNote);
    };
    note.Enabled = [](const TqdHLListCore& core) { return FocusedClient(core) != nullptr; };
    // Service and focused row are tested again, because Run may be called without a look at
    // Enabled. The service is a copy held by the lambda.
    note.Run = [newNote = services.NewNote](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (const TClientRec* rec = FocusedClient(core); rec && newNote) (*newNote)(rec->client_nr);
    };
    commands.push_back(note);

    // The quick-start project is started by whoever answers the broadcast.
    THLListCommand quick;
    quick.Id = pmcclQuickstartProject;
    quick.Text = "Schnellstart";
    quick.ImageIndex = 152;
    quick.Hint = "Schnellstartprojekt starten";
    // QuickStartActive is copied when the table is built, so a later change of the services has no
    // effect; ReadOnly is asked at each call.
    quick.Visible = [active = services.QuickStartActive](const TqdHLListCore& core) {
        return active && !core.ReadOnly;
    };
    // only for a user who may start projects and create the quick-start project
    quick.Enabled = [&list](const TqdHLListCore& core) {
        // A row whose number is the empty GUID stands for no client to start a project for.
        const TClientRec* rec = FocusedClient(core);
        return rec && rec->client_nr != HLEmptyGuid && list.HasRight(hlrights::StartProjects) &&
               list.HasRight(hlrights::CreateProject);
    };
    quick.Run = [](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (const TClientRec* rec = FocusedClient(core))
            HLItemChanged(hlitQuickStartProject, hlicsNone, rec->client_nr);
    };
    commands.push_back(quick);
}

THLMenuItems HLClientsSelectionContextItems(const TqdHLTreeClientsBase& list, const TqdHLListCore& core,
                                            const THLClientsCommandServices& services) {
    THLMenuItems items;
    const bool ro = core.ReadOnly;
    const TClientRec* rec = FocusedClient(core);
    // Repeats the conditions of the quick-start command and adds the list option, so the item
    // appears only when the command could run.
    if (rec && rec->client_nr != HLEmptyGuid && list.OptionsExt.Contains(hloeclShowItemQuickstart) &&
        services.QuickStartActive && !ro && list.HasRight(hlrights::StartProjects) &&
        list.HasRight(hlrights::CreateProject)) {
        items.push_back(
            HLMenuItem("Schnellstartprojekt starten", pmcclQuickstartProject, std::string(), false, 0, 152));
        items.push_back(HLMenuSeparator());
    }
    // Without check boxes nothing could be saved, so the menu ends with the quick-start item and
    // its separator, or empty.
    if (!core.HasOption(hlopCheckboxSupport) || !list.OptionsExt.Contains(hloeclShowItemClientselection)) return items;
    // A command missing in the table leaves its item disabled.
    const auto enabled = [&core](THLMenuItem& m, int id) {
        const THLListCommand* c = core.FindCommand(id);
        m.Enabled = c && core.CommandEnabled(*c);
    };
    THLMenuItem save = HLMenuItem("Kundenauswahl speichern ...", pmcclClientSelectionSave, std::string(), false, 0, 47);
    save.Visible = list.HasRight(hlrights::NewClientSelection) && !ro;
    enabled(save, pmcclClientSelectionSave);
    items.push_back(save);
    // The query runs only for a visible submenu with a connection. With no stored selections the
    // loading submenu still has its head entry and stays enabled, while those for deleting and
    // extending are empty and disabled.
    const auto submenu = [&](const char* caption, int command, bool visible) {
        THLMenuItem m = HLMenuItem(caption, -1);
        m.Visible = visible;
        if (visible && core.Connection)
            m.Items = HLClientSelectionItems(*core.Connection, command, list.ClientSelection_Nr);
        m.Enabled = !m.Items.empty();
        items.push_back(m);
    };
    submenu("Kundenauswahl laden", pmcclClientSelectionLoad, list.HasRight(hlrights::ViewClientSelections));
    submenu("Kundenauswahl löschen", pmcclClientSelectionDelete, list.HasRight(hlrights::DeleteClientSelection));
    submenu("Kundenauswahl erweitern", pmcclClientSelectionAdd, list.HasRight(hlrights::NewClientSelection));
    items.push_back(HLMenuSeparator());
    return items;
}

} // namespace hl
