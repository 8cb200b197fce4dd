/*
 * Defines what the generic list core shows and does for sync clients: columns, nodes, colours,
 * sorting, menus and commands. Rows arrive through FillNode from the database or through Show from
 * memory, and both end in AddClient, which builds a client node (Kind 0) with its runs as children
 * (Kind 2). Each node carries its TSyncClientRec, and Focused, the styles and the commands work
 * from that record. A command passes through ExecutePopupmenuCommand, is tested by Enabled, and
 * reports whether the rows must be read again. The filter state lives in the data object and is
 * kept in the user parameters.
 */
#include "desktop/horasync/qdHLTreeSyncClientsList.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

constexpr char kCaption[] = "Synchronisation";
// The columns in their order in the header, with their widths and minimum widths.
struct TColumnDef {
    TqdHLTreeSyncClientsColumn Column;
    int Width, MinWidth;
};
// The position in this table is the column index used everywhere below: DeclareColumns, the cell
// values in AddClient, CellStyle and CompareNodes all go through it. Moving an entry therefore
// moves header, text, style and sorting together. Index 3, for example, is the last name, which
// CellStyle sets in bold.
constexpr TColumnDef kColumns[] = {{hlcolscLastSyncDate, 180, 80},  {hlcolscActive, 80, 80},
                                   {hlcolscPersnr, 100, 80},        {hlcolscLastname, 100, 80},
                                   {hlcolscFirstname, 100, 80},     {hlcolscShortcut, 120, 80},
                                   {hlcolscEmail, 120, 80},         {hlcolscActivationCode, 120, 80},
                                   {hlcolscSyncClient_Nr, 150, 80}, {hlcolscLoginmode, 120, 50}};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// TColor holds blue in the high byte and red in the low one, so 0x800000 is a dark blue and
// 0x0000FF a full red.
constexpr TColor kGrey = 0x808080, kNavy = 0x800000, kRed = 0x0000FF, kDarkRed = 0x0000CC;

// Null when the node has no record or one of another type, as any_cast on a pointer does not
// throw. The result points into the node and is valid only as long as the node keeps that record.
const TSyncClientRec* RecordOf(const THLTreeNode& node) {
    return std::any_cast<TSyncClientRec>(&node.Record);
}

} // namespace

// Ties the definition to the core. Both objects are held by reference and must outlive this one.
THLSyncClientsDefinition::THLSyncClientsDefinition(TqdHLListCore& core, THLSyncClientList& data)
    : fCore(core), fData(data) {
    core.SetDefinition(this);
    core.SetTreeGUID(kHLSyncClientsTreeGuid);
    core.ClassName = "TqdHLTreeSyncClients";
    core.Objectname = "Synchronisationskonten";
    core.VisibilityRights.All = hlrights::SeeSyncClientsOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeSyncClientsOfWorkgroups;
    core.Toolbars.HasFilter = true;
    BuildCommands();
    // When the core reads or writes its own user parameters, the filter state and the expanded
    // keys go along with them. The handlers capture this, so the connections are kept in fEvents.
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
}

// The right a command needs, or null for one that needs none, such as expanding, collapsing and
// filtering. Deleting a run takes the same right as deleting a whole client.
const char* THLSyncClientsDefinition::RightOf(int command) {
    switch (command) {
    case pmcscNew:
        return hlrights::NewSyncClient;
    case pmcscDelete:
    case pmcscRemoveSyncRun:
    case pmcscRemoveAllSyncRuns:
        return hlrights::DeleteSyncClient;
    case pmcscPrint:
        return hlrights::ViewSyncClients;
    case pmcscEditUser:
    case pmcscSendEmail:
        return hlrights::EditUsers;
    case pmcscActivate:
    case pmcscDeactivate:
    case pmcscGenerateActivationcode:
    case pmcscRemoveActivationcode:
    case pmcscResendActivationFile:
        return hlrights::EditSyncClient;
    default:
        return nullptr;
    }
}

// Collects the state of the tree and leaves the decision to the data object. A command without a
// right of its own counts as permitted here.
bool THLSyncClientsDefinition::CheckEnabled(int command) const {
    THLSyncClientsListState state;
    state.HasNodes = !fCore.Nodes().Empty();
    state.HasChildren = HLHasExpandableNodes(fCore.Nodes());
    state.HasExpanded = HLAreNodesExpanded(fCore.Nodes());
    const char* right = RightOf(command);
    return fData.CheckEnabled(command, Focused(), !right || Right(right), state);
}

// The one test behind the buttons, the context menu and RunCommand. First come right and read-only
// state, then the installed services, then the kind of the focused node, and last the rules of the
// data object. Read-only blocks just the commands that have a right, so filtering and expanding
// stay usable in a read-only list.
bool THLSyncClientsDefinition::Enabled(int command) const {
    const char* right = RightOf(command);
    if (right && (!Right(right) || fData.ReadOnly || fCore.ReadOnly)) return false;
    const TSyncClientRec* focused = Focused();
    if ((command == pmcscNew || command == pmcscResendActivationFile) && !Services.CreateActivation) return false;
    if (command == pmcscEditUser && !Services.EditUser) return false;
    switch (command) {
    case pmcscEditUser:
    case pmcscResendActivationFile:
    // Removing all runs accepts a client or one of its runs, because the command works with the
    // client number in the record. Removing a single run needs a run in focus.
    case pmcscRemoveAllSyncRuns:
        if (!focused) return false;
        break;
    case pmcscRemoveSyncRun:
        if (!focused || focused->Kind != 2) return false;
        break;
    default:
        break;
    }
    return CheckEnabled(command);
}

// Fills the core's command table. The order of the entries matters for the toolbar, and commands
// without a place are entered too, so that the core knows their ids.
void THLSyncClientsDefinition::BuildCommands() {
    THLListCommands& table = fCore.Commands;
    // Returns a pointer to the entry just added, for setting Visible, Style or Menu. It must be
    // used before the next entry is added, as the table may then move its elements.
    const auto command = [&](int id, const std::string& text, const std::string& hint, std::uint8_t places) {
        THLListCommand c;
        c.Id = id;
        c.Text = text;
        c.Hint = hint;
        c.Places = places;
        c.Configurable = places != hlcpNone;
        c.Enabled = [this, id](const TqdHLListCore&) { return Enabled(id); };
        // The return value is dropped here because ExecutePopupmenuCommand has already read the
        // list again where needed.
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string&) { ExecutePopupmenuCommand(id); };
        table.push_back(std::move(c));
        return &table.back();
    };
    table.push_back(HLCommandSeparator());
    command(pmcscDeactivate, "Deaktivieren", "Synchronisation deaktivieren", hlcpMainToolbar);
    command(pmcscActivate, "Aktivieren", "Synchronisation aktivieren", hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    command(pmcscCollapseAll, "Zu", "Alles zuklappen", hlcpMainToolbar);
    command(pmcscExpandAll, "Auf", "Alles aufklappen", hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    // Delete and New are hidden without their right, in a read-only core or when the option
    // disables the action; the other buttons are only disabled.
    command(pmcscDelete, "Synchronisation löschen", "Löschen", hlcpMainToolbar)->Visible =
        [this](const TqdHLListCore& core) {
            return !core.ReadOnly && Right(hlrights::DeleteSyncClient) && !core.HasOption(hlopActionDisabledDelete);
        };
    command(pmcscNew, "Neue Synchronisation erstellen", "Neue Synchronisationskonfiguration", hlcpMainToolbar)
        ->Visible = [this](const TqdHLListCore& core) {
        return !core.ReadOnly && Right(hlrights::NewSyncClient) && !core.HasOption(hlopActionDisabledNew);
    };
    THLListCommand* filter = command(pmcscFilterOpenPopupmenu, "Anzeigefilter", "Rechte filtern", hlcpFilterToolbar);
    filter->Style = hlcsDropDown;
    filter->Menu = [this](const TqdHLListCore& core) {
        THLMenuItems items;
        if (!core.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Anzeigefilter");
        const auto radio = [&](const char* caption, int id) {
            // The entry is marked when its id, counted from pmcscFilterShowAll, equals the filter
            // state. The filter ids must therefore follow each other in the order of
            // THLSyncRunFilterState, with pmcscFilterShowAll at value 0.
            items.push_back(HLMenuItem(caption, id, std::string(),
                                       fData.FilterState == static_cast<THLSyncRunFilterState>(id - pmcscFilterShowAll),
                                       1));
        };
        radio("Alle Anzeigen", pmcscFilterShowAll);
        items.push_back(HLMenuSeparator());
        radio("Nur Fehlerfreie", pmcscFilterOkOnly);
        radio("Nur Fehlerhafte", pmcscFilterErrorsOnly);
        radio("Nur Fehlerhafte und Warnungen", pmcscFilterErrorsAndWarningsOnly);
        return items;
    };
    // The commands of the context menu and the filter's menu, without buttons.
    for (const int id :
         {pmcscPrint, pmcscEditUser, pmcscRemoveSyncRun, pmcscRemoveAllSyncRuns, pmcscFilterShowAll, pmcscFilterOkOnly,
          pmcscFilterErrorsOnly, pmcscFilterErrorsAndWarningsOnly, pmcscGenerateActivationcode,
          pmcscRemoveActivationcode, pmcscSendEmail, pmcscResendActivationFile})
        command(id, std::string(), std::string(), hlcpNone);
}

// Builds the menu for the focused node: entries for the other kind of node are left out, while
// those that fit but may not run are shown disabled. Without a focused node only the new client
// and the expanding entries can remain.
std::optional<THLMenuItems> THLSyncClientsDefinition::ContextMenu(const TqdHLListCore&, int) const {
    const TSyncClientRec* focused = Focused();
    const bool client = focused && focused->Kind == 0, run = focused && focused->Kind == 2;
    THLMenuItems items;
    // The separator belongs to the entry after it and is added only together with it, so a hidden
    // entry leaves no line behind.
    const auto item = [&](const char* caption, int id, bool visible, bool separator = false) {
        if (!visible) return;
        if (separator) items.push_back(HLMenuSeparator());
        THLMenuItem m = HLMenuItem(caption, id);
        m.Enabled = Enabled(id);
        items.push_back(std::move(m));
    };
    item("Neue Synchronisation erstellen", pmcscNew, true);
    item("Synchronisation löschen", pmcscDelete, client);
    item("Mitarbeiter öffnen", pmcscEditUser, client, true);
    item("Aktivieren", pmcscActivate, client, true);
    item("Deaktivieren", pmcscDeactivate, client);
    item("Neuen Aktivierungscode generieren", pmcscGenerateActivationcode, client, true);
    item("Aktivierungscode löschen", pmcscRemoveActivationcode, client);
    item("Aktivierungsdatei erzeugen", pmcscResendActivationFile, client, true);
    item("E-Mail an Mitarbeiter senden", pmcscSendEmail, client, true);
    item("Alle Synchronisationsläufe löschen", pmcscRemoveAllSyncRuns, client);
    item("Synchronisationslauf löschen", pmcscRemoveSyncRun, run, true);
    // This entry is listed once for a client and once for a run; the two conditions exclude each
    // other, so it appears at most once.
    item("Alle Synchronisationsläufe löschen", pmcscRemoveAllSyncRuns, run);
    const bool children = HLHasExpandableNodes(fCore.Nodes());
    item("Alles zuklappen", pmcscCollapseAll, children, true);
    item("Alles aufklappen", pmcscExpandAll, children);
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Looks the node up by the focused key at each call and gives null when no node has that key. The
// pointer goes into the node, so it must not be kept across anything that reads, changes or
// removes rows.
const TSyncClientRec* THLSyncClientsDefinition::Focused() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    return node ? RecordOf(*node) : nullptr;
}

// The store set by the owner, otherwise the general one. It can still be null, which both callers
// below test.
TqdMemIniFile* THLSyncClientsDefinition::Store() const {
    return fCore.Store ? fCore.Store : HLUserParamStore();
}

void THLSyncClientsDefinition::ReadUserparams() {
    // Without a store the filter state stays as it is.
    if (const TqdMemIniFile* store = Store()) fData.FilterState = HLReadSyncClientsParams(*store).FilterState;
}

void THLSyncClientsDefinition::WriteUserparams() {
    TqdMemIniFile* store = Store();
    if (!store) return;
    THLSyncClientsParams params;
    params.FilterState = fData.FilterState;
    params.Expanded = HLExpandedKeys(fCore.Nodes());
    // The focused client is stored with the expanded ones even if it is collapsed. A focused run
    // adds nothing, since its key is not a client's.
    if (const TSyncClientRec* focused = Focused(); focused && focused->Kind == 0)
        params.Expanded.push_back(focused->SyncClient_Nr);
    HLWriteSyncClientsParams(*store, params);
}

void THLSyncClientsDefinition::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // Unavailable columns are declared as well, only flagged as such; leaving them out would shift
    // the indexes against kColumns and the cell values.
    for (const TColumnDef& c : kColumns)
        HLAddColumn(columns, HLSyncClientColumnCaption(c.Column), c.Width, c.MinWidth, -1,
                    (fData.ColumnsAvailable & HLSyncColumnBit(c.Column)) != 0, hlcaLeft, 0, std::string(), core.Dpi);
}

THLListSQL THLSyncClientsDefinition::BuildSQL(const TqdHLListCore&) {
    THLSyncClientsStatement s = fData.BuildSQL();
    return {std::move(s.SQL), std::move(s.Params)};
}

// Fills a node from a client record, for new nodes and for ones being changed. Values are
// replaced, but children are only added, so a node that already has runs must be emptied by the
// caller.
void THLSyncClientsDefinition::AddClient(THLTreeNode& node, TSyncClientRec client) {
    node.Kind = 0;
    node.Key = client.SyncClient_Nr;
    node.Values.clear();
    for (const TColumnDef& c : kColumns) node.Values.push_back(HLSyncClientCellText(client, c.Column));
    // The static text counts the children: with a ChildCount of 3 it is "/ 3", and without runs it
    // stays empty.
    node.StaticTexts.assign(1, client.Runs.empty() ? std::string() : Format("/ %d", std::int64_t(client.ChildCount())));
    for (const TSyncClientRec& run : client.Runs) {
        // A run has one cell text instead of one per column; SpansRow lets it take the whole row.
        THLTreeNode* child = node.Add({HLSyncRunText(run)}, run.SyncRun_Nr);
        child->Kind = 2;
        child->StaticTexts = {HLSyncRunSecondText(run)};
        child->Record = run;
    }
    // The record is moved last, because the loop above still reads its runs.
    node.Record = std::move(client);
}

// Turns one database row into a client node. The runs are not in the row and are fetched by
// ReadRuns before the node is built.
void THLSyncClientsDefinition::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TSyncClientRec client = HLSyncClientFromRow(row);
    fData.ReadRuns(client);
    AddClient(node, std::move(client));
}

// Replaces the whole content with the given clients, without a statement of its own.
void THLSyncClientsDefinition::Show(const std::vector<TSyncClientRec>& clients) {
    fCore.ChangeRows([&] {
        THLTreeNodes& nodes = fCore.ChangingNodes();
        nodes.Clear();
        for (const TSyncClientRec& c : clients) AddClient(*nodes.Root().Add({}), c);
    });
    fData.SetClients(clients);
    // The focus is kept if its node is still there and otherwise goes to the first client. With an
    // empty list the key is left alone.
    if (!clients.empty() && !fCore.Nodes().Find(fCore.FocusedKey())) fCore.SetFocusedKey(clients.front().SyncClient_Nr);
}

// After the rows are in, the data object gets its client list from the top-level nodes, so both
// describe the same clients.
void THLSyncClientsDefinition::EndRows(TqdHLListCore& core) {
    std::vector<TSyncClientRec> clients;
    for (const auto& node : core.Nodes().Root().Children)
        if (const TSyncClientRec* rec = RecordOf(*node)) clients.push_back(*rec);
    fData.SetClients(std::move(clients));
    // The stored expansion is restored only the first time, when there are nodes to apply it to;
    // later passes return here. The flag is set before the call, so a way back into this method
    // would not repeat it.
    if (fExpansionRestored) return;
    fExpansionRestored = true;
    core.RestoreExpansionState();
}

// For a client, grey for inactive goes before navy, which is used only when runs are shown. For a
// run, errors go before a missing end: one with 2 errors and TimeEnd 0 is red, one with 0 errors
// and TimeEnd 0 dark red.
std::optional<THLCellStyle> THLSyncClientsDefinition::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                int column) const {
    const TSyncClientRec* rec = RecordOf(node);
    if (!rec) return std::nullopt;
    THLCellStyle style;
    if (rec->Kind == 0) {
        if (!rec->IsActive)
            style.FontColor = kGrey;
        else if (fData.ShowSyncRuns)
            style.FontColor = kNavy;
        if (column >= 0 && column < kColumnCount &&
            (kColumns[column].Column == hlcolscLastname || kColumns[column].Column == hlcolscFirstname))
            style.FontStyle = THLFontStyles{fsBold};
    } else if (rec->Errors > 0) {
        style.FontColor = kRed;
    } else if (rec->TimeEnd == 0) {
        style.FontColor = kDarkRed;
    }
    return style;
}

// Only clients are sorted; as soon as a run is involved the result is 0. A column outside the
// table falls back to the first one, the last sync date.
int THLSyncClientsDefinition::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TSyncClientRec *x = RecordOf(a), *y = RecordOf(b);
    if (!x || !y || x->Kind != 0 || y->Kind != 0) return 0;
    const TqdHLTreeSyncClientsColumn c = kColumns[column >= 0 && column < kColumnCount ? column : 0].Column;
    const int r = HLCompareSyncClients(*x, *y, c, HLCompareTextUserLocale);
    // Reduces the result to its sign, so -7 becomes -1 and 12 becomes 1.
    return (r > 0) - (r < 0);
}

bool THLSyncClientsDefinition::SpansRow(const THLTreeNode& node) const {
    return node.Kind == 2;
}

// Only runs have a hint, made of both of their texts.
std::optional<std::string> THLSyncClientsDefinition::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    if (node.Kind == 2) return node.Value(0) + " " + node.StaticText(0);
    return std::nullopt;
}

// True means the action was taken over, even when ExecuteActionEdit then refuses for want of a
// right or a focused node.
bool THLSyncClientsDefinition::ExecuteAction(THLListAction action, const std::string&) {
    if (action != THLListAction::Edit) return false;
    ExecuteActionEdit();
    return true;
}

// The edit right for sync clients is needed for both kinds of node. A client then goes through the
// command, whose test also asks for the right to edit users.
void THLSyncClientsDefinition::ExecuteActionEdit() {
    const TSyncClientRec* focused = Focused();
    if (!focused || fData.ReadOnly || fCore.ReadOnly || !Right(hlrights::EditSyncClient) ||
        fCore.HasOption(hlopActionDisabledEdit))
        return;
    if (focused->Kind == 0)
        ExecutePopupmenuCommand(pmcscEditUser);
    else
        OpenSyncLog(focused->SyncRun_Nr);
}

void THLSyncClientsDefinition::OpenSyncLog(const std::string& syncRunNr) {
    const std::string sql = HLSyncLogSQL(syncRunNr);
    // An empty statement means there is nothing to show, and the service is not called.
    if (!sql.empty()) Services.ShowLog(sql);
}

bool THLSyncClientsDefinition::Ask(const std::string& text, const std::string& caption, const std::string& guid,
                                   const std::string& icon) {
    return HLShowQuestionOnForm(Services.Owner, text, caption, guid, 0, icon);
}

void THLSyncClientsDefinition::Inform(const std::string& text, const std::string& icon) {
    HLShowInfoMessageOnForm(Services.Owner, text, kCaption, std::string(), icon);
}

// The entry for every command, from the buttons, the menus and the owning widget. It returns true
// when the list was read again.
bool THLSyncClientsDefinition::ExecutePopupmenuCommand(int command) {
    const TSyncClientRec* focused = Focused();
    bool changed = false;
    switch (command) {
    case pmcscNew:
        // A new client needs no focused node, so it is handled here and not in RunCommand, and has
        // to make its own test with Enabled.
        if (Enabled(pmcscNew) && Services.CreateActivation) changed = (*Services.CreateActivation)(fData.MasterUser_Nr);
        break;
    case pmcscExpandAll:
        fCore.FullExpand();
        break;
    case pmcscCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcscFilterOpenPopupmenu:
        fCore.DropDownRequested(pmcscFilterOpenPopupmenu);
        break;
    case pmcscFilterShowAll:
    case pmcscFilterOkOnly:
    case pmcscFilterErrorsOnly:
    case pmcscFilterErrorsAndWarningsOnly:
        // The same count from pmcscFilterShowAll as in the filter's menu. The list must be read
        // again for the new state to show.
        fData.FilterState = static_cast<THLSyncRunFilterState>(command - pmcscFilterShowAll);
        changed = true;
        break;
    default:
        if (focused) {
            // A copy, because Focused points into the node and RunCommand goes on using the record
            // after changing or removing it.
            const TSyncClientRec rec = *focused; // the node may go with the command
            changed = RunCommand(command, rec,
                                 HLBuildUsername(HLContextUser(fCore.UsedContext()), rec.Firstname, rec.Lastname,
                                                 rec.Title, rec.Nickname, rec.Persnr, rec.User_Nr, false, false));
        }
        break;
    }
    if (changed) fCore.Read();
    // Written after each command, whether or not it changed anything, so the filter and the
    // expanded nodes are stored without waiting for the list to close.
    WriteUserparams();
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    fCore.DisplayStatus();
    return changed;
}

// The commands on the focused node; true when the list is to be read again.
bool THLSyncClientsDefinition::RunCommand(int command, const TSyncClientRec& focused, const std::string& name) {
    // Tested again here, since a call need not come from an enabled button or menu entry.
    if (!Enabled(command)) return false;
    const bool client = focused.Kind == 0;
    const std::string& nr = focused.SyncClient_Nr;
    // Changes a client's node in place. The node is looked up by its key after the dialog and the
    // database call, and nothing happens if it is gone.
    const auto changeClient = [&](const std::function<void(TSyncClientRec&)>& change) {
        if (const THLTreeNode* node = fCore.Nodes().Find(nr))
            fCore.ChangeNode(*node, [&](THLTreeNode& n) {
                // The record is copied first, as AddClient replaces the one in the node. The
                // children are cleared because AddClient adds the runs from the record: without
                // that, 3 runs would turn into 6.
                TSyncClientRec rec = *RecordOf(n);
                change(rec);
                n.Children.clear();
                AddClient(n, std::move(rec));
            });
    };
    switch (command) {
    case pmcscDelete:
        // Delete on a run means that run only. The second call tests the command again under its
        // new id and asks its own question.
        if (!client) return RunCommand(pmcscRemoveSyncRun, focused, name);
        if (Ask("Wollen Sie die Synchronisationskonfiguration für \r\n\r\n\"" + name + "\"\r\n\r\nwirklich löschen?",
                "Synchronisationskonfiguration löschen", std::string(), "icoDelete") &&
            fData.DeleteByNrInDB(nr))
            if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
                // The node is taken out directly and the focus moves to the next one, or to an
                // empty key when none is left. No new read is needed, hence the false below.
                const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node);
                fCore.SetFocusedKey(next ? next->Key : std::string());
            }
        return false;
    case pmcscEditUser:
        return client && Services.EditUser && (*Services.EditUser)(focused.User_Nr);
    case pmcscRemoveSyncRun:
        // The deletion runs only after a yes, and the list is read again only if it succeeded. The
        // same chain serves the removal of all runs.
        return Ask(Format("Wollen Sie wirklich den ausgewählten Synchronisationslauf für \"%s\" löschen?", name),
                   kCaption, "{BD9E60BE-0187-416E-9697-527775E012F5}", "icoDelete") &&
               fData.RemoveSyncRun(focused.SyncRun_Nr);
    case pmcscRemoveAllSyncRuns:
        return Ask(Format("Wollen Sie wirklich alle vorhandenen Synchronisationsläufe für \"%s\" löschen?", name),
                   kCaption, "{97435236-2BED-49D2-B782-F5902FF7936C}") &&
               fData.RemoveAllSyncRuns(nr);
    case pmcscActivate:
    case pmcscDeactivate: {
        const bool on = command == pmcscActivate;
        // A no or a failed SetActive leaves before the node is touched, so the list does not show
        // a state that was not stored.
        if (!Ask("Wollen Sie wirklich die Synchronisation für Mitarbeiter\r\n\r\n\"" + name + "\"\r\n\r\n" +
                     (on ? "aktivieren?" : "deaktivieren?"),
                 kCaption, on ? "{4D376CC0-B444-4CD0-B5E8-E3C737A7B561}" : "{518FE837-06D1-46F4-9EF5-3B2B3880B27D}") ||
            !fData.SetActive(nr, on))
            return false;
        changeClient([&](TSyncClientRec& rec) { rec.IsActive = on; });
        if (on)
            Inform(Format("Die Datensynchronisation für Mitarbeiter \"%s\" wurde aktiviert.", name), "icoOK");
        else
            Inform("Die Datensynchronisation für Mitarbeiter\r\n\r\n\"" + name + "\"\r\n\r\nwurde deaktiviert",
                   "icoDeactivate");
        return true;
    }
    case pmcscGenerateActivationcode: {
        if (!Ask(Format("Wollen Sie wirklich einen neuen Aktivierungscode für \"%s\" erzeugen?", name), kCaption,
                 "{647F1DDB-61BB-4290-9AB5-5DC1203224BC}"))
            return false;
        const std::string code = fData.GenerateActivationCode(nr);
        // An empty code means none was generated; the node then keeps its old code and no message
        // appears.
        if (code.empty()) return false;
        changeClient([&](TSyncClientRec& rec) { rec.ActivationCode = code; });
        Inform(Format("Der neue Aktivierungscode für \"%s\" ist '%s'.", name, code), "icoOK");
        return false;
    }
    case pmcscRemoveActivationcode:
        if (Ask(Format("Wollen Sie wirklich den Aktivierungscode für \"%s\" entfernen?", name), kCaption,
                "{9C4F68FE-99B7-4A09-A65C-19F3300F6D1B}", "icoDelete") &&
            fData.RemoveActivationCode(nr)) {
            changeClient([](TSyncClientRec& rec) { rec.ActivationCode.clear(); });
            Inform(Format("Der Aktivierungscode für \"%s\" wurde entfernt.", name));
        }
        return false;
    case pmcscSendEmail:
        if (!focused.Email.empty()) Services.OpenUrl("mailto:" + focused.Email);
        return false;
    case pmcscResendActivationFile:
        // Uses the focused user's number, where the command for a new client passes MasterUser_Nr
        // to the same service.
        return Services.CreateActivation && (*Services.CreateActivation)(focused.User_Nr);
    default:
        return false;
    }
}

} // namespace hl
