/*
 * Runs the history list's commands: it decides which are enabled and visible, builds toolbar and
 * menus, and creates, deletes, prints, moves and filters entries. A command enters through
 * RunCommand, passes the switch in ExecutePopupmenuCommand and ends in CommandDone, which is told
 * whether to read the list again. Drops take a second path: rows of the list itself are moved to
 * another date or project, while tasks and timestamps become new entries. Both paths share the
 * list core and the definition's filter and text options, and moves and inserts each run in one
 * transaction.
 */
#include "screens/history/HLHistoryCommands.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/history/HLHistoryRefresh.h"
#include "ui/lists/HLFuncsTreeDrag.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"
#include "ui/lists/HLFuncsTreeSettings.h"

namespace hl {

namespace {

// The pointer form of any_cast gives null instead of throwing when the node holds another type or
// nothing, so callers have to test the result. It points into the node and must not be kept beyond
// it.
const THistoryRec* RecordOf(const THLTreeNode& node) {
    return std::any_cast<THistoryRec>(&node.Record);
}

// EntryAtHand puts client numbers through this test as well as project numbers.
bool ValidProject(const std::string& nr) {
    return !nr.empty() && nr != HLAllZeroGuid && IsValidGUID(nr);
}

} // namespace

TqdHLTreeFilterDate HLHistoryCommandFilterDate(int command) {
    return HLDateFilterOfCommand(pmchFilterDateAll, command);
}

// Prefills a new entry from the row at hand, or from the list's filter when there is none. A group
// row gives its date and project, but the user then comes from the filter, because only an
// nthHistory row is taken to name one.
THLHistoryEditArgs HLHistoryNewEntryArgs(const TqdHLListCore& core, const THLHistoryFilter& filter) {
    THLHistoryEditArgs args;
    // The filter may hold several users separated by semicolons, and the first is taken: "A;B"
    // gives "A". Without a semicolon find returns npos and substr keeps the whole text.
    const std::string filterUser = filter.FilterUser_Nr.substr(0, filter.FilterUser_Nr.find(';'));
    const THLTreeNode* node = core.Nodes().Find(core.FocusedKey());
    const THistoryRec* rec = node ? RecordOf(*node) : nullptr;
    // When the focused key leads to no history record, the nodes' own Focused flags are searched
    // instead.
    if (!rec)
        for (const THLTreeNode* n : core.Nodes().All())
            if (n->Focused) rec = RecordOf(*n);
    if (rec) {
        args.ItemDate = rec->itemdate;
        args.Project_Nr = rec->Project_Nr;
        args.User_Nr = rec->nodetype == nthHistory ? rec->User_Nr : filterUser;
    } else {
        args.Project_Nr = filter.MasterProject_Nr;
        args.User_Nr = filterUser;
    }
    args.Client_Nr = filter.MasterClient_Nr;
    return args;
}

// Position 3 of 12 gives "Verschiebe Historieneintrag 3 / 12 ...".
std::string HLHistoryMoveProgressText(int position, int count) {
    return "Verschiebe Historieneintrag" +
           Format(" %d / %d ...", static_cast<std::int64_t>(position), static_cast<std::int64_t>(count));
}

THLHistoryCommands::THLHistoryCommands(TqdHLListCore& core, THLHistoryListDefinition& definition,
                                       const THLUserContext& user, THLADConnection& connection)
    : THLRecordListCommands(core, user, connection,
                            {.Objectname = "Einträge",
                             .RecordKind = nthHistory,
                             .All = hlrights::SeeHistoryOfCompany,
                             .Workgroup = hlrights::SeeHistoryOfAssignedWorkgroups,
                             .InChargeOfProject = hlrights::ProjectLeaderSeesHistoryOfStaff,
                             .InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesHistoryOfStaff,
                             .InChargeOfWorkgroupProjects = std::string(HLRightHistoryVisibilityUnwritten),
                             .NewCommand = pmchNew,
                             .EditCommand = pmchEdit,
                             .DeleteCommand = pmchDelete,
                             .PrintCommand = pmchPrint,
                             .NewRight = hlrights::NewHistory,
                             .EditRight = hlrights::EditHistory,
                             .DeleteRight = hlrights::DeleteHistory,
                             .PrintRight = hlrights::ViewHistory}),
      fDefinition(definition) {
    // Has to wait for the body: the table's picture functions read fDefinition, which is
    // initialized after the base class.
    BuildCommands();
}

// Gives an empty string for date and project rows as well as for no focus at all. Editing and
// deleting rely on this to be disabled on group rows.
std::string THLHistoryCommands::FocusedNr() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    const THistoryRec* rec = node ? RecordOf(*node) : nullptr;
    return rec && rec->nodetype == nthHistory ? rec->History_Nr : std::string();
}

// A new entry needs something to belong to: the project of the focused row, which may be a group
// row, or else the project or client the list is filtered to.
bool THLHistoryCommands::EntryAtHand() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    const THistoryRec* rec = node ? RecordOf(*node) : nullptr;
    if (rec && ValidProject(rec->Project_Nr)) return true;
    return ValidProject(fDefinition.Filter.MasterProject_Nr) || ValidProject(fDefinition.Filter.MasterClient_Nr);
}

bool THLHistoryCommands::CheckEnabled(int command, const std::string&) const {
    const bool writable = !fCore.ReadOnly;
    switch (command) {
    case pmchNew:
        return Right(hlrights::NewHistory) && !fCore.HasOption(hlopActionDisabledNew) && writable && EntryAtHand();
    case pmchEdit:
        return Right(hlrights::EditHistory) && !fCore.HasOption(hlopActionDisabledEdit) && !FocusedNr().empty() &&
               writable;
    case pmchDelete:
        return Right(hlrights::DeleteHistory) && !fCore.HasOption(hlopActionDisabledDelete) && !FocusedNr().empty() &&
               writable;
    case pmchPrint:
        return Right(hlrights::ViewHistory) && !fCore.Nodes().Empty();
    case pmchCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes());
    case pmchExpandAll:
        // A single node has nothing to unfold beneath it, so at least two are required.
        return fCore.Nodes().All().size() > 1 && HLHasExpandableNodes(fCore.Nodes());
    case pmchFilterUserOpenPopupmenu:
        // Disabled only if all three hold: the list shows own entries only, workgroups are active
        // in the filter, and the user may not view the history of others.
        return !(fCore.Visibilitymode() == hlvmOwn && fDefinition.Filter.WorkgroupsActive &&
                 !HLUserCanViewHistory(fUser));
    case pmchExportToExcel:
        return !fCore.Nodes().Empty();
    // Commands without a case, such as the date filters and the two text options, are enabled at
    // all times.
    default:
        return true;
    }
}

bool THLHistoryCommands::CheckVisible(int command) const {
    // The shared record commands are answered by the base class; an empty optional means it has no
    // opinion and the switch decides.
    if (const std::optional<bool> shown = RecordCommandVisible(command)) return *shown;
    switch (command) {
    case pmchCollapseAll:
    case pmchExpandAll:
        return HLHasExpandableNodes(fCore.Nodes());
    case pmchFilterUserOpenPopupmenu:
        return HLUserCanViewHistory(fUser);
    case pmchFilterDateOpenPopupmenu:
        return !HideDateFilterButton;
    case pmchExportToExcel:
        return Right(hlrights::ExportData) && Services.ExcelExportEnabled && !fCore.HasOption(hlopActionDisabledExport);
    default:
        return true;
    }
}

void THLHistoryCommands::RunCommand(int command, const std::string&) {
    ExecutePopupmenuCommand(command);
}

THLMenuItems THLHistoryCommands::DropDownMenu(int command) const {
    if (command == pmchFilterDateOpenPopupmenu)
        return DateFilterMenu(pmchFilterDateAll, FilterDate, ShowDateFilterUserdefined);
    THLMenuItems items;
    if (command != pmchFilterUserOpenPopupmenu) return items;
    // The title is left out when the toolbar already shows the filter captions.
    if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Anzeigefilter");
    items.push_back(HLMenuItem("Alle Mitarbeiter", pmchFilterUserAll, std::string(),
                               fDefinition.Filter.FilterState == hlfshAll, 3));
    items.push_back(
        HLMenuItem("Nur Eigene", pmchFilterUserOwn, std::string(), fDefinition.Filter.FilterState == hlfshOwn, 3));
    return items;
}

void THLHistoryCommands::BuildCommands() {
    THLListCommands& table = fCore.Commands;
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places) { return AddCommand(id, text, hint, image, places); };
    // The picture is a function, so it follows FilterState: 84 while all users are shown, 313
    // otherwise. It captures this, as the date filter's does, so the command table must not ask
    // for pictures after this object is gone.
    AddDropDown(pmchFilterUserOpenPopupmenu, "Anzeigefilter", "Einträge anderer Mitarbeiter anzeigen", 84,
                hlcpFilterToolbar)
        ->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fDefinition.Filter.FilterState == hlfshAll ? 84 : 313;
    };
    AddDropDown(pmchFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar)->Image =
        [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(FilterDate); };
    command(pmchExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    command(pmchPrint, "Liste &drucken", "Tätigkeitshistorie drucken", 3, hlcpMainToolbar)->Shortcut = "Ctrl+P";
    command(pmchEdit, "&Bearbeiten", "Eintrag bearbeiten", 2, hlcpMainToolbar);
    command(pmchDelete, "&Löschen", "Eintrag löschen", 1, hlcpMainToolbar);
    command(pmchNew, "&Neu", "Neuen Historieneintrag anlegen", 0, hlcpMainToolbar);
    // The commands of the menus, without buttons.
    for (const int id :
         {pmchShowTime, pmchShowLocation, pmchCollapseAll, pmchExpandAll, pmchFilterUserAll, pmchFilterUserOwn})
        command(id, std::string(), std::string(), -1, hlcpNone);
    // Relies on the date filter ids following each other without a gap from pmchFilterDateAll on;
    // an id outside the group in the middle would end the loop and leave the rest unregistered.
    for (int id = pmchFilterDateAll; HLIsDateFilterCommand(pmchFilterDateAll, id); ++id)
        command(id, std::string(), std::string(), -1, hlcpNone);
    // Edit is on the toolbar only when the user shows it.
    fCore.VisibleButtons[pmchEdit] = false;
}

std::optional<THLMenuItems> THLHistoryCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const auto item = [&](const std::string& caption, int id, int image, bool shown) {
        AddMenuCommand(items, caption, id, image, shown);
    };
    const bool writable = !fCore.ReadOnly;
    item("&Bearbeiten", pmchEdit, 2, Right(hlrights::EditHistory) && writable);
    // Without the right to edit, or in a read-only list, nothing has been added yet and back() on
    // the empty vector would be undefined.
    if (!items.empty()) items.back().Default = true;
    items.push_back(HLMenuSeparator());
    item("&Neuer Eintrag\t\t\t" + HLShortcutText("Ins"), pmchNew, 0, Right(hlrights::NewHistory) && writable);
    item("&Löschen\t\t\t\t" + HLShortcutText("Del"), pmchDelete, 1, Right(hlrights::DeleteHistory) && writable);
    items.push_back(HLMenuSeparator());
    item("Export nach Excel", pmchExportToExcel, 70,
         Right(hlrights::ViewTimestamps) && Right(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) &&
             Services.ExcelExportEnabled);
    items.push_back(HLMenuSeparator());
    item("Liste &drucken\t\t\t" + HLShortcutText("Ctrl+P"), pmchPrint, 3,
         Right(hlrights::ViewProjectItems) && !fCore.HasOption(hlopActionDisabledPrint));
    items.push_back(HLMenuSeparator());
    THLMenuItem time = HLMenuItem("&Uhrzeit anzeigen", pmchShowTime, std::string(), fDefinition.TextOptions.ShowTime);
    THLMenuItem place =
        HLMenuItem("Ort anzeigen", pmchShowLocation, std::string(), fDefinition.TextOptions.ShowLocation);
    items.push_back(time);
    items.push_back(place);
    // Hidden commands leave their separators behind. In a read-only list Edit, New and Delete all
    // drop out, and the lines around them would stand side by side.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

namespace {
// Reading and writing share these keys; a changed name would make the choices users have already
// stored fall back to the defaults.
constexpr const char* kShowTime = "HistoryShowTime";
constexpr const char* kShowLocation = "HistoryShowLocation";
} // namespace

// The list's own store goes before the general user store. A missing value falls back to the given
// defaults, and without defaults both options are on, since !defaults is already true.
void THLHistoryCommands::ReadTextOptions(const TConfiguration* defaults) {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    const auto read = [store](const char* key, bool fallback) {
        return store ? store->ReadUserParam("Config", key, Variant(fallback)).AsBoolean() : fallback;
    };
    fDefinition.TextOptions.ShowTime = read(kShowTime, !defaults || defaults->HistoryShowTime);
    fDefinition.TextOptions.ShowLocation = read(kShowLocation, !defaults || defaults->HistoryShowLocation);
}

void THLHistoryCommands::KeepTextOptions() {
    const THLHistoryTextOptions& o = fDefinition.TextOptions;
    if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore()) {
        store->WriteUserParam("Config", kShowTime, Variant(o.ShowTime));
        store->WriteUserParam("Config", kShowLocation, Variant(o.ShowLocation));
    }
    // The loaded settings are updated along with the store, so code reading them in this session
    // sees the new choice without loading them again.
    if (Settings) {
        Settings->HistoryShowTime = o.ShowTime;
        Settings->HistoryShowLocation = o.ShowLocation;
    }
}

// The menu commands and ReadUserparams both come through here instead of assigning FilterDate,
// because the two date bounds in the filter belong to the same choice and have to be handed over
// with it.
void THLHistoryCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    HLChooseDateFilter(filter, FilterDate, fDefinition.Filter.FilterDateFrom, fDefinition.Filter.FilterDateTill, {},
                       false);
}

void THLHistoryCommands::ExecutePopupmenuCommand(int command) {
    // Taken before the command runs, so CommandDone gets the entry that had the focus at the
    // start, whatever the command did to the list.
    std::string nr = FocusedNr();
    bool reread = false;
    switch (command) {
    case pmchNew:
    case pmchEdit:
        // reread stays false here because ExecuteAction reads the list itself after a successful
        // edit.
        ExecuteAction(command == pmchNew ? THLListAction::New : THLListAction::Edit, nr);
        break;
    case pmchDelete:
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmchPrint:
        Print(nr, true);
        break;
    case pmchShowTime:
    case pmchShowLocation:
        (command == pmchShowTime ? fDefinition.TextOptions.ShowTime : fDefinition.TextOptions.ShowLocation) ^= true;
        // Stored right after the toggle and before the list is read again with the new text.
        KeepTextOptions();
        reread = true;
        break;
    case pmchCollapseAll:
        fCore.FullCollapse();
        break;
    case pmchExpandAll:
        fCore.FullExpand();
        break;
    case pmchFilterUserOpenPopupmenu:
    case pmchFilterDateOpenPopupmenu:
        // Only asks the list to open the menu; its entries come from DropDownMenu.
        fCore.DropDownRequested(command);
        break;
    case pmchFilterUserAll:
    case pmchFilterUserOwn:
        fDefinition.Filter.FilterState = command == pmchFilterUserAll ? hlfshAll : hlfshOwn;
        if (Services.FilterDateChanged) Services.FilterDateChanged(); // the host hears of every filter command
        reread = true;
        break;
    case pmchExportToExcel:
        Services.ExportToExcel();
        break;
    default:
        // The date filters form a range of ids and so are tested here instead of having a case
        // each. Any other id changes nothing, yet still reaches CommandDone.
        if (HLIsDateFilterCommand(pmchFilterDateAll, command)) {

            SetFilterDate(HLHistoryCommandFilterDate(command));
            if (Services.FilterDateChanged) Services.FilterDateChanged();
            reread = true;
        }
        break;
    }
    CommandDone(true, reread, nr);
}

// An empty guid stands for the focused entry. Returns false when the command is disabled or the
// edit did not go through, and the list is read again only after success.
bool THLHistoryCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    std::string nr = guid.empty() ? FocusedNr() : guid;
    switch (action) {
    case THLListAction::New:
        if (!CheckEnabled(pmchNew)) return false;
        // New drops the number even if one was given, as EditEntry tells a new entry from an
        // existing one by the empty number.
        nr.clear();
        break;
    case THLListAction::Edit:
        if (!CheckEnabled(pmchEdit)) return false;
        break;
    case THLListAction::Delete:
        // Deleting works on the selected records whatever number was given, and leaves early
        // because the editor and the reading below are not for it.
        return CheckEnabled(pmchDelete) && DeleteSelected(true);
    }
    if (!Services.EditEntry(nr)) return false;
    fCore.Read(nr);
    return true;
}

bool THLHistoryCommands::Print(const std::string& guid, bool) {
    return CheckEnabled(pmchPrint) && Services.Print(guid);
}

bool THLHistoryCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> entries = SelectedRecords();
    if (entries.empty()) return false;
    THLRecordDelete how;
    how.Caption = "Historieneintrag löschen";
    // The question for a single entry quotes at most the first 80 characters of its first column.
    how.AskOne =
        "Wollen Sie den Eintrag\r\n\r\n\"" + Utf8Copy(entries.front()->Value(0), 1, 80) + "\"\r\n\r\nwirklich löschen?";
    how.AskMany = "Wollen Sie die %d Einträge wirklich löschen?";
    how.SelectNext = false;
    std::vector<THLRecordToDelete> records;
    // Each record brings its key, the statement that deletes it and the notice sent afterwards.
    // The closures copy the key instead of the node pointer, so they stay usable if the nodes are
    // replaced while deleting.
    for (const THLTreeNode* node : entries)
        records.push_back(
            {node->Key,
             [this, key = node->Key] {
                 THLDBParams p;
                 p.Add("history_nr", Variant(key));
                 // Deleting only stamps the row with time and user. The condition "storniert is
                 // null" keeps the first stamp when the row has been cancelled before. Only
                 // history_nr is bound here; the other parameters are left to HLDBExecSql.
                 return HLDBExecSql(&fConnection,
                                    "update history set storniert = :now , LastChange = :utcnow  , "
                                    "storniertvon_nr = :hluser_nr where history_nr = :history_nr and "
                                    "storniert is null",
                                    p, true);
             },
             [this, key = node->Key] { HLItemChanged(hlitHistory, hlicsDelete, key, std::string(), Services.Self); }});
    return HLDeleteRecords(fCore, fConnection, Services.Owner, records, ask, how);
}

// Runs one update statement per selected entry that passes the rights check and accept, all in one
// transaction. The statement has to use :history_nr, which is added here; the other values come
// from the caller. Returns false if nothing was moved.
bool THLHistoryCommands::MoveSelected(const std::function<bool(const THistoryRec&)>& accept, const std::string& sql,
                                      const THLDBParams& values) {
    std::vector<std::string> keys;
    for (const THLTreeNode* node : SelectedRecords()) {
        const THistoryRec* rec = RecordOf(*node);
        if (!rec) continue;
        // Entries of other users are skipped without a message when the right is missing; the rest
        // of the selection still moves. It comes before accept, so accept's own signal sounds only
        // for entries the user may change.
        if (rec->User_Nr != fUser.UserNr && !Right(hlrights::EditHistoryOfOthers)) continue;
        if (accept(*rec)) keys.push_back(rec->History_Nr);
    }
    if (keys.empty()) return false;
    // Counts the whole selection and not the accepted keys. With 12 selected and 9 accepted the
    // progress is shown, but it runs to 9.
    const int count = static_cast<int>(SelectedRecords().size());
    const bool progress = count > 10;
    if (progress) Services.Progress(0, static_cast<int>(keys.size()));
    std::vector<std::string> moved;
    fConnection.StartTransaction();
    bool ok = true;
    for (const std::string& key : keys) {
        // Stopping is not a failure: ok stays true and what has been moved so far is committed.
        // Stopped before the sixth entry, the first five keep their new place.
        if (progress && !Services.Progress(static_cast<int>(moved.size()) + 1, static_cast<int>(keys.size()))) break;
        // A fresh copy for each entry, so the parameters never hold the history_nr of the one
        // before.
        THLDBParams p = values;
        p.Add("history_nr", Variant(key));
        ok = HLDBExecSql(&fConnection, sql, p, true);
        if (!ok) break;
        moved.push_back(key);
    }
    // Reached after a full run, a stop and a failed statement alike, so the progress display is
    // closed in each case.
    if (progress) Services.Progress(-1, static_cast<int>(keys.size()));
    // One failed statement undoes the whole move. A stop before the first entry also ends here,
    // with nothing to commit.
    if (!ok || moved.empty()) {
        fConnection.Rollback();
        return false;
    }
    fConnection.Commit();
    // From 10 selected entries on the list is read once as a whole; below that each moved entry is
    // refreshed singly, which spares reading the full list.
    if (count >= 10)
        fCore.Read(moved.back());
    else
        for (const std::string& key : moved) HLAddHistoryEntry(fCore, fDefinition, fConnection, key, true, false, true);
    fCore.SetFocusedKey(moved.back());
    fCore.DisplayStatus();
    return true;
}

// A finished task is entered under the day it was done; with donedate at 0 the creation date is
// used. The timestamp number stays empty, just as HLHistoryItemOfTimestamp leaves the task number
// empty.
THLHistoryDroppedItem HLHistoryItemOfTask(const TTodoRec& task) {
    return {task.user_nr,  task.project_nr, task.todo_nr,
            std::string(), task.subject,    task.donedate > 0 ? task.donedate : task.date_created};
}

THLHistoryDroppedItem HLHistoryItemOfTimestamp(const TTimestampRec& entry) {
    return {entry.user_nr, entry.project_nr, std::string(), entry.times_nr, entry.nodecomment, entry.FromTime};
}

// Takes the selected rows, or the focused one if none is selected. The record type decides the
// conversion; group rows and records of other types are passed over, so the result can be empty.
std::vector<THLHistoryDroppedItem> HLHistoryDroppedItemsOf(const TqdHLListCore& source) {
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* n : source.Nodes().All())
        if (n->Selected) rows.push_back(n);
    if (rows.empty())
        if (const THLTreeNode* focused = source.Nodes().Find(source.FocusedKey())) rows.push_back(focused);
    std::vector<THLHistoryDroppedItem> out;
    for (const THLTreeNode* n : rows) {
        if (const auto* task = std::any_cast<TTodoRec>(&n->Record); task && task->Nodetype == nttdTodo)
            out.push_back(HLHistoryItemOfTask(*task));
        else if (const auto* entry = std::any_cast<TTimestampRec>(&n->Record);
                 entry && entry->nodetype == nttsTimestamp)
            out.push_back(HLHistoryItemOfTimestamp(*entry));
    }
    return out;
}

std::vector<THLHistoryDroppedItem> HLHistoryDraggedItems(const TqdHLListCore& list, const std::string&) {
    const THLListDrag* drag = list.Dropping();
    return drag && drag->Source ? HLHistoryDroppedItemsOf(*drag->Source) : std::vector<THLHistoryDroppedItem>();
}

// The names are compared with the kind of the drag. A further source also needs its record type in
// HLHistoryDroppedItemsOf, or its drops would be accepted and add nothing.
bool HLHistoryTakesDropsOf(const std::string& sourceClass) {
    return sourceClass == "TqdHLTreeTodo" || sourceClass == "TqdHLTreeTimestamps" ||
           sourceClass == "TqdHLTreeTimestampsExt";
}

bool THLHistoryCommands::CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const {
    const THistoryRec* rec = RecordOf(node);
    return !core.ReadOnly && rec && rec->nodetype == nthHistory;
}

// Rows of this list can be dropped only on a date or project group, which says where they move.
// Tasks and timestamps can go on any row, since they bring their own date and project, but need
// the right to create entries.
bool THLHistoryCommands::CanDrop(const TqdHLListCore& core, const std::string& source,
                                 const THLTreeNode& target) const {
    if (core.ReadOnly) return false;
    if (source == core.ClassName) {
        const THistoryRec* rec = RecordOf(target);
        return rec && (rec->nodetype == nthDate || rec->nodetype == nthProjekt);
    }
    return HLHistoryTakesDropsOf(source) && Right(hlrights::NewHistory);
}

bool THLHistoryCommands::Drop(const std::string& source, const THLTreeNode& target) {
    if (source != fCore.ClassName) return !AddDroppedEntries(Services.DraggedItems(fCore, source)).empty();
    const THistoryRec* rec = RecordOf(target);
    if (!rec) return false;
    // MoveSelected puts the focus on the last moved entry; this remembers the earlier one so it
    // can be restored if its row still exists.
    const std::string focused = fCore.FocusedKey();
    // CanDrop admits only date and project rows of this list, so whatever is not a date is handled
    // as a project.
    const bool moved = rec->nodetype == nthDate ? MoveSelectedNodesToAnotherDate(rec->itemdate)
                                                : MoveSelectedNodesToAnotherProject(rec->Project_Nr);
    if (moved && fCore.Nodes().Find(focused)) fCore.SetFocusedKey(focused);
    return moved;
}

// Rows of this list are refused on the empty area, as it names no date or project to move them to.
bool THLHistoryCommands::CanDropOnEmpty(const std::string& source) const {
    return !fCore.ReadOnly && source != fCore.ClassName && HLHistoryTakesDropsOf(source) && Right(hlrights::NewHistory);
}

bool THLHistoryCommands::DropOnEmpty(const std::string& source) {
    return CanDropOnEmpty(source) && !AddDroppedEntries(Services.DraggedItems(fCore, source)).empty();
}

bool THLHistoryCommands::CanDropRows(const TqdHLListCore& core, const THLListDrag& drag, const THLTreeNode& parent,
                                     int row) const {
    // A row of 0 or more means a place between rows, which has no meaning in this list; only a
    // drop onto something counts. A parent without a Parent of its own is the root, that is, the
    // empty area.
    if (row >= 0) return false;
    return parent.Parent ? CanDrop(core, drag.Kind, parent) : CanDropOnEmpty(drag.Kind);
}

bool THLHistoryCommands::DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) {
    if (row >= 0) return false;
    return parent.Parent ? Drop(drag.Kind, parent) : DropOnEmpty(drag.Kind);
}

// Inserts all items in one transaction and returns the number of the last one, or an empty string
// if nothing was added. Of three items with the second lacking a text, two are inserted and the
// number of the third is returned.
std::string THLHistoryCommands::AddDroppedEntries(const std::vector<THLHistoryDroppedItem>& items) {
    std::string last;
    fConnection.StartTransaction();
    for (const THLHistoryDroppedItem& item : items) {
        if (Trim(item.Text).empty()) continue;
        const std::string nr = CreateGUIDString();
        THLDBParams p;
        p.Add("history_nr", Variant(nr));
        p.Add("user_nr", Variant(item.User_Nr));
        p.Add("project_nr", Variant(item.Project_Nr));
        // An item comes from a task or from a timestamp, so one of the two numbers is stored as
        // null. The type is given explicitly because an empty Variant carries none.
        p.Add("todo_nr", item.Todo_Nr.empty() ? Variant() : Variant(item.Todo_Nr), TFieldType::ftString);
        p.Add("times_nr", item.Times_Nr.empty() ? Variant() : Variant(item.Times_Nr), TFieldType::ftString);
        p.Add("text", Variant(item.Text));
        p.Add("itemdate", Variant::FromDateTime(item.ItemDate), TFieldType::ftDateTime);
        p.Add("created", Variant::FromDateTime(Date()), TFieldType::ftDateTime);
        p.Add("creator_nr", Variant(fUser.UserNr));
        if (!HLDBExecSql(&fConnection,
                         "insert into history (history_nr, user_nr, project_nr, todo_nr, times_nr, text, itemdate, "
                         "date_created, creator_nr, lastchange) values (:history_nr, :user_nr, :project_nr, "
                         ":todo_nr, :times_nr, :text, :itemdate, :created, :creator_nr, :utcnow)",
                         p, true)) {
            // Also takes back the items inserted before this one, so a drop never arrives in part.
            fConnection.Rollback();
            return std::string();
        }
        last = nr;
    }
    if (last.empty()) {
        // Every item was skipped: the open transaction still has to be ended, and the list need
        // not be read.
        fConnection.Rollback();
        return last;
    }
    fConnection.Commit();
    fCore.Read(last);
    return last;
}

bool THLHistoryCommands::MoveSelectedNodesToAnotherProject(const std::string& project_nr) {
    if (project_nr.empty()) return false;
    THLDBParams values;
    values.Add("project_nr", Variant(project_nr));
    // moved entries need their user's assignment to the target project while the system uses assignments
    const TSysConfiguration* sys = HLContextSystemSettings(fCore.UsedContext());
    const bool assignments = !sys || sys->UseProjectAssignments;
    return MoveSelected(
        [&](const THistoryRec& rec) {
            if (!assignments) return true;
            THLDBParams p;
            p.Add("project_nr", Variant(project_nr));
            p.Add("user_nr", Variant(rec.User_Nr));
            if (HLDBOpenSQLFieldValue(&fConnection,
                                      "select count(*) as anzahl from userprojects where project_nr = :project_nr "
                                      "and user_nr = :user_nr and storniert is null",
                                      p, std::string(), 0, true) > 0)
                return true;
            // Sounds once for each entry whose user is not assigned to the project; that entry
            // stays where it is and the others still move.
            Services.Beep();
            return false;
        },
        "update history set project_nr = :project_nr, LastChange = :utcnow where history_nr = :history_nr ", values);
}

// Refuses the date 0. Each entry is accepted, since a new date does not touch the assignment of
// users to projects, and its whole itemdate is replaced by the value given.
bool THLHistoryCommands::MoveSelectedNodesToAnotherDate(TDateTime date) {
    if (date == 0) return false;
    THLDBParams values;
    values.Add("itemdate", Variant::FromDateTime(date), TFieldType::ftDateTime);
    return MoveSelected([](const THistoryRec&) { return true; },
                        "update history set itemdate = :itemdate, LastChange = :utcnow where history_nr = :history_nr ",
                        values);
}

void THLHistoryCommands::ReadUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    GroupBy = static_cast<TqdHLTreeHistoryGroupBy>(params.Choice("GroupBy", hlgbhDate));
    // Goes through SetFilterDate, so the date bounds are handled along with the stored choice.
    SetFilterDate(static_cast<TqdHLTreeFilterDate>(params.Choice("FilterDate", hlfdDateUserdefined)));
    fDefinition.Filter.FilterState = static_cast<TqdHLTreeHistoryFilterState>(params.Choice("FilterState", hlfshAll));
    fDefinition.Filter.FilterText = params.Text("FilterText");
    FilterShowAllProjects = params.Flag("FilterShowAllProjects", false);
}

// The enums are stored as plain numbers under the names ReadUserparams uses; reordering their
// values would give settings already stored another meaning.
void THLHistoryCommands::WriteUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    params.Write("GroupBy", Variant(static_cast<int>(GroupBy)));
    params.Write("FilterDate", Variant(static_cast<int>(FilterDate)));
    params.Write("FilterState", Variant(static_cast<int>(fDefinition.Filter.FilterState)));
    params.Write("FilterText", Variant(fDefinition.Filter.FilterText));
    params.Write("FilterShowAllProjects", Variant(FilterShowAllProjects));
}

} // namespace hl
