/*
 * Drives the toolbar, menus and actions a document list shares on its list core, with every
 * command number, text and database function taken from the kind's table. A toolbar or menu
 * command enters through ExecutePopupmenuCommand, which changes the shared filter or calls a
 * service and then reads the list again once, at its end. Actions and double clicks from the core
 * enter through ExecuteAction, and changes made elsewhere through ItemChanged. The filter object
 * is the common state: menus take their check marks from it, captions and print arguments are
 * built from it, and the user parameters load and store it. Record pointers taken from the tree
 * are used before the list is read or rows are removed, while keys are copied as strings to
 * outlast both.
 */
#include "screens/invoices/HLDocListCommands.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

// A reference counts as set only when it is neither empty nor the empty guid, so both spellings of
// "none" are treated alike wherever a client or project is looked up.
bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

// Registration and dispatch both use this count, so the date commands must take consecutive
// numbers from DateAll: with DateAll at 100 they are 100 to 111, and 112 falls through to the
// kind's own commands.
constexpr int kDateCommands = 12; // all, the days ... years, the user's own range

} // namespace

THLDocListCommands::THLDocListCommands(const THLDocListKind& kind, TqdHLListCore& core, THLDocListBinding& binding,
                                       THLDocListFilter& filter, THLDocListServices& services,
                                       const THLUserContext& user, THLADConnection& connection,
                                       const TSysConfiguration& sys)
    : fKind(kind), fCore(core), fDocs(binding), fFilter(filter), fServices(services), fUser(user),
      fConnection(connection), fSys(sys) {
    // Only references are bound and handlers connected here. The services are a member of the
    // derived template and are not constructed yet, and the hooks are still pure virtual, so
    // neither may be used before the derived constructor has run. The lambdas below hold this and
    // do their work only when the core calls them.
    fEvents += core.SetCommandHandler(this);
    core.Toolbars.HasFilter = true;
    core.VisibilityRights.All = kind.SeeAllRight;
    core.VisibilityRights.Workgroup = kind.SeeWorkgroupRight;
    fDocs.PricesVisible = Right(hlrights::PricesVisible);
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
}

THLDocListCommands::~THLDocListCommands() = default;

bool THLDocListCommands::Right(const char* right) const {
    return HLUserHasRightByRules(fUser, right);
}

bool THLDocListCommands::Editable() const {
    return !fCore.ReadOnly;
}

const THLDocListRec* THLDocListCommands::FocusedRow() const {
    return THLDocListBinding::FocusedRecord(fCore);
}

const THLDocListRec* THLDocListCommands::FocusedDocument() const {
    return THLDocListBinding::FocusedDocument(fCore);
}

std::vector<const THLTreeNode*> THLDocListCommands::SelectedDocuments() const {
    return THLDocListBinding::SelectedDocuments(fCore);
}

// An empty optional means that no shared rule applies and the kind has to decide, which differs
// from false, a shared rule that forbids the command.
std::optional<bool> THLDocListCommands::SharedEnabled(int command) const {
    if (command == fKind.EditClient) {
        const THLDocListRec* row = FocusedRow();
        return Right(hlrights::ViewClients) && !fCore.HasOption(hlopActionDisabledEdit) && Editable() && row &&
               row->Nodetype == ntdlClient && Named(row->client_nr);
    }
    if (command == fKind.CollapseAll) return HLAreNodesExpanded(fCore.Nodes());
    // Expanding needs at least two nodes as well as one that can expand, so a list holding a
    // single row does not offer it.
    if (command == fKind.ExpandAll) return fCore.Nodes().All().size() >= 2 && HLHasExpandableNodes(fCore.Nodes());
    return std::nullopt;
}

// GroupBy 0 stands for no grouping, and the buttons' caption and image both test for that value.
std::string THLDocListCommands::GroupByCaption() const {
    if (fFilter.GroupBy == 0) return "Gruppierung";
    return "G:" + fDocs.GroupByText();
}

// The two bounds follow from the filter: 0 and 0 for all dates, a computed range for the named
// periods. For the user-defined filter they are left as they are, so a caller must put the range
// into fFilter before or keep the one already there. The list is not read here; that is up to the
// caller.
void THLDocListCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    FilterDate = filter;
    if (filter == hlfdDateAll) {
        fFilter.FilterDateFrom = fFilter.FilterDateTill = 0;
    } else if (filter != hlfdDateUserdefined) {
        HLGetFilterDateRange(filter, fFilter.FilterDateFrom, fFilter.FilterDateTill);
    }
}

THLListCommand* THLDocListCommands::AddCommand(int id, const std::string& text, const std::string& hint, int image,
                                               std::uint8_t places, const std::string& shortcut) {
    THLCommandRules rules;
    // The rules capture this and look the answer up at each call, so a command follows later
    // changes of rights, focus or Facts without being registered again. They must not be called
    // once this object is gone.
    rules.Enabled = [this](int command) { return CheckEnabled(command); };
    rules.Run = [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
        ExecutePopupmenuCommand(c.Id, data);
    };
    THLListCommand* c = HLAddListCommand(fCore.Commands, rules, id, text, hint, image, places);
    c->Shortcut = shortcut;
    return c;
}

THLListCommand* THLDocListCommands::AddDropDown(int id, const std::string& text, const std::string& hint, int image,
                                                std::uint8_t places) {
    THLListCommand* c = AddCommand(id, text, hint, image, places);
    c->Style = hlcsDropDown;
    c->Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
    // This replaces the run rule set by AddCommand, so pressing the button does not arrive in
    // ExecutePopupmenuCommand; only the entries of its menu do. The menu is built anew at each
    // call of Menu, which keeps its check marks in step with the filter.
    c->Run = HLDropDownCommandMenu; // the button drops its menu
    return c;
}

// The enabled state is taken once, when the entry is built, so the entry is right for the focus
// and rights of that moment. Execution therefore asks CheckEnabled again.
THLMenuItem THLDocListCommands::Item(const std::string& caption, int command, int image) const {
    THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
    item.Enabled = CheckEnabled(command);
    return item;
}

// Facts is read while registering, so the date and status switches must be set before this call;
// changing them later does not add or remove the buttons.
void THLDocListCommands::RegisterFilters() {
    THLListCommands& table = fCore.Commands;
    if (Facts.ShowDateFilter) {
        THLListCommand* dates =
            AddDropDown(fKind.DateMenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar);
        // Clearing the rule takes the filter buttons out of CheckEnabled, so a kind needs no case
        // for them there.
        dates->Enabled = nullptr;
        dates->Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(FilterDate); };
    }
    if (Facts.ShowFilterStatus) {
        THLListCommand* state = AddDropDown(fKind.StatusMenu, "Statusfilter", fKind.StatusHint, 35, hlcpFilterToolbar);
        state->Enabled = nullptr;
        state->Image = [this](const TqdHLListCore&, const THLListCommand&) {
            // The first entry of States is the unfiltered one, and any other state shows the
            // second image to tell that rows may be hidden. States must not be empty.
            return FilterState() == fKind.States.front().State ? 35 : 110;
        };
    }
    THLListCommand* group = AddDropDown(fKind.GroupByMenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
    group->Enabled = nullptr;
    group->Caption = [this](const TqdHLListCore&, const THLListCommand&) { return GroupByCaption(); };
    group->Image = [this](const TqdHLListCore&, const THLListCommand&) { return fFilter.GroupBy == 0 ? 65 : 106; };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // Both buttons appear only while some node can expand, so a flat list without grouping shows
    // neither.
    const auto childrenShown = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    AddCommand(fKind.CollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar)->Visible = childrenShown;
    AddCommand(fKind.ExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar)->Visible = childrenShown;
    table.push_back(HLCommandSeparator());
}

void THLDocListCommands::RegisterRefresh() {
    if (Facts.ShowRefresh) {
        AddCommand(fKind.Refresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        fCore.Commands.push_back(HLCommandSeparator());
    } else {
        // Without the button the command is still entered in the table under its number, with no
        // text, image or place.
        AddCommand(fKind.Refresh, std::string(), std::string(), -1, hlcpNone);
    }
}

void THLDocListCommands::RegisterKeyCommands(const std::string& duplicate) {
    AddCommand(fKind.Duplicate, duplicate, duplicate, 43, hlcpNone, "Ctrl+D");
    AddCommand(fKind.ReminderAdd, "Erinnerung hinzufügen", "Erinnerung hinzufügen", 149, hlcpNone, "Ctrl+R");
}

void THLDocListCommands::RegisterMenuCommands() {
    const auto menuOnly = [this](int first, int last) {
        for (int id = first; id <= last; ++id)
            AddCommand(id, std::string(), std::string(), -1, hlcpNone)->Enabled = nullptr;
    };
    // Every number from the first grouping's command up to GroupByUserdef is registered, so the
    // first grouping must have the lowest number and GroupByUserdef the highest. From 50 to 58,
    // for example, nine commands are added.
    menuOnly(fKind.Groupings.front().Command, fKind.GroupByUserdef);
    menuOnly(fKind.DateAll, fKind.DateAll + kDateCommands - 1);
    // States is in menu order, which need not be the order of the numbers, so the lowest and
    // highest are searched first. For commands 72, 70 and 71 the loop ends with 70 and 72 and
    // registers all three.
    int first = fKind.States.front().Command, last = first;
    for (const THLDocListStatus& s : fKind.States) {
        first = std::min(first, s.Command);
        last = std::max(last, s.Command);
    }
    menuOnly(first, last);
}

// Each menu gets a title only while the main toolbar shows no captions, since the button then does
// not name it. A command that is none of the shared buttons is passed to the kind's OwnMenu.
THLMenuItems THLDocListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const bool captions = fCore.Toolbars.MainCaptions;
    if (command == fKind.ExportMenu) {
        if (!captions) HLMenuInsertTitle(items, "Exportieren");
        items.push_back(Item("Textdatei (.csv)", fKind.ExportToCSV, 7));
        items.push_back(Item("XML-Datei (.xml)", fKind.ExportToXML, 69));
        if (Facts.UseExcel) items.push_back(Item("Excel (.xls)", fKind.ExportToExcel, 70));
    } else if (command == fKind.DateMenu) {
        if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
        for (THLMenuItem& item : HLDocListDateMenu(FilterDate, Facts.ShowDateFilterUserdefined, fKind.DateAll))
            items.push_back(std::move(item));
    } else if (command == fKind.StatusMenu) {
        if (!captions) HLMenuInsertTitle(items, "Filter nach Status");
        for (const THLDocListStatus& s : fKind.States) {
            if (s.SeparatorBefore) items.push_back(HLMenuSeparator());
            items.push_back(HLMenuItem(s.Caption, s.Command, std::string(), FilterState() == s.State, 1));
        }
    } else if (command == fKind.GroupByMenu) {
        if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
        for (const THLDocListGrouping& g : fKind.Groupings) {
            // Groupings that need clients are left out without the clients module, but a GroupBy
            // already set to one of them is not changed here; the menu then simply has no checked
            // entry for it.
            if (g.NeedsClients && !Facts.ClientsModule) continue;
            items.push_back(HLMenuItem(g.Caption, g.Command, std::string(), fFilter.GroupBy == g.GroupBy, 2));
            // The address comparison finds the first entry, "Keine", and sets it apart from the
            // real groupings with a separator.
            if (&g == &fKind.Groupings.front()) items.push_back(HLMenuSeparator());
        }
        bool fields = false;
        // All ten user fields share one command and are told apart by their data, counted from 1.
        // The third field has k = 2, carries "3" and is checked when GroupBy is GroupByUserdef1 +
        // 2; ExecutePopupmenuCommand turns "3" back into that same value. Fields without a name or
        // with a hidden column are skipped, yet the numbers of the others do not shift.
        for (int k = 0; k < 10; ++k) {
            if (fFilter.UserFieldNames[k].empty() || fDocs.UserFieldHidden[k]) continue;
            if (!fields) items.push_back(HLMenuSeparator());
            fields = true;
            items.push_back(HLMenuItem(fFilter.UserFieldNames[k], fKind.GroupByUserdef, std::to_string(k + 1),
                                       fFilter.GroupBy == fKind.GroupByUserdef1 + k, 2));
        }
    } else {
        return OwnMenu(command);
    }
    return items;
}

void THLDocListCommands::ClientMenu(THLMenuItems& items) const {
    const THLDocListRec* row = FocusedRow();
    if (!row || row->Nodetype != ntdlClient) return;
    THLMenuItem item = Item("Kunde öffnen", fKind.EditClient, 2);
    // Visibility and the enabled state are separate here: the entry disappears without edit access
    // or the right to view clients, while SharedEnabled, if the kind's CheckEnabled uses it, can
    // also grey it out for a row without a client.
    item.Visible = Editable() && Right(hlrights::ViewClients);
    item.Default = true;
    items.push_back(std::move(item));
    items.push_back(HLMenuSeparator());
}

void THLDocListCommands::StatusSubMenu(THLMenuItems& items) const {
    // With a main toolbar the sub-menu is not added, and neither is it when the status filter is
    // switched off for this list.
    if (fCore.Toolbars.HasMain || !Facts.ShowFilterStatus) return;
    items.push_back(HLMenuSeparator());
    THLMenuItem sub = HLMenuItem("Statusfilter", -1, std::string(), false, 0, 35);
    sub.Items = DropDownMenu(fKind.StatusMenu);
    // DropDownMenu puts a title at the front only when captions are off, and it takes the first
    // two entries. The sub-menu's own caption already names it, so they are removed in just that
    // case; with captions on the same erase would take away real filters.
    if (!sub.Items.empty() && !fCore.Toolbars.MainCaptions) sub.Items.erase(sub.Items.begin(), sub.Items.begin() + 2);
    items.push_back(std::move(sub));
}

void THLDocListCommands::ExcelMenu(THLMenuItems& items) const {
    items.push_back(HLMenuSeparator());
    THLMenuItem excel = Item("Export nach Excel", fKind.ExportToExcel, 70);
    excel.Visible = Right(fKind.ViewRight) && Right(hlrights::ExportData) &&
                    !fCore.HasOption(hlopActionDisabledExport) && Facts.UseExcel;
    items.push_back(std::move(excel));
}

void THLDocListCommands::Broadcast(THLItemType type, THLItemChangedState state, const std::string& nr) const {
    fServices.ItemChanged(type, state, nr);
}

// Branches that change what the list shows set reread, and the list is read once at the end with
// select focused. New, edit, delete and duplicate leave it false because they read the list or
// remove the rows themselves. The shared numbers are tested before RunOwnCommand, so a kind's own
// command must not reuse one of them.
void THLDocListCommands::ExecutePopupmenuCommand(int command, const std::string& data) {
    const THLDocListRec* focused = FocusedDocument();
    // The key is copied, not kept as a pointer into the record, because the list may be read again
    // before it is last used. It stays empty over a group, the sum row or no row.
    const std::string nr = focused ? focused->nr : std::string();
    const THLDocListRec* row = FocusedRow();
    const THLDocListKind& k = fKind;
    bool reread = false;
    std::string select = nr;
    const auto inRange = [command](int first, int last) { return command >= first && command <= last; };
    if (command == k.New) {
        ExecuteAction(THLListAction::New, std::string());
    } else if (command == k.Edit) {
        ExecuteAction(THLListAction::Edit, nr);
    } else if (command == k.Delete) {
        ExecuteAction(THLListAction::Delete, nr);
    } else if (command == k.EditClient) {
        // The short circuit matters: the client dialog opens only for an enabled command with a
        // focused row, and the list is read again only if the dialog reports a possible change.
        reread = CheckEnabled(command) && row && fServices.EditClient(row->client_nr);
    } else if (command == k.Refresh) {
        reread = true;
    } else if (command == k.Duplicate) {
        if (focused && CheckEnabled(command)) DuplicateFocused();
    } else if (command == k.ReminderAdd) {
        if (focused && CheckEnabled(command))
            fServices.AddReminder(nr,
                                  focused->name.empty() ? focused->number : focused->number + " - " + focused->name);
    } else if (command == k.ExportToCSV || command == k.ExportToXML || command == k.ExportToExcel) {
        std::string file;
        const THLExportmode mode = command == k.ExportToCSV ? exCSV : command == k.ExportToXML ? exXML : exExcel;
        // The file name is filled by the export, so the file is opened only after success; a
        // cancelled or failed export opens nothing.
        if (CheckEnabled(command) && ExportToFile(mode, file)) {
            fServices.OpenFile(file);
        }
    } else if (command == k.CollapseAll || command == k.ExpandAll) {
        if (command == k.CollapseAll)
            fCore.FullCollapse();
        else
            fCore.FullExpand();
        fCore.DisplayStatus();
    } else if (command == k.GroupByUserdef) {
        // Empty or non-numeric data becomes 0 and fails the range check, which leaves the grouping
        // untouched and the list unread.
        const int field = std::atoi(data.c_str());
        if (field >= 1 && field <= 10) {
            fFilter.GroupBy = k.GroupByUserdef1 + field - 1;
            reread = true;
        }
    } else if (const auto g = std::ranges::find(k.Groupings, command, &THLDocListGrouping::Command);
               g != k.Groupings.end()) {
        fFilter.GroupBy = g->GroupBy;
        reread = true;
    } else if (const auto s = std::ranges::find(k.States, command, &THLDocListStatus::Command); s != k.States.end()) {
        SetFilterState(s->State);
        reread = true;
    } else if (inRange(k.DateAll, k.DateAll + kDateCommands - 1)) {
        const TqdHLTreeFilterDate filter = HLDocListDateOfCommand(command - k.DateAll);
        if (filter == hlfdDateUserdefined && k.AsksDateRange) {
            // The dialog works on copies, so cancelling leaves the bounds, the filter and the list
            // exactly as they were. The bounds are stored before SetFilterDate, which does not
            // touch them for this filter.
            TDateTime from = fFilter.FilterDateFrom, till = fFilter.FilterDateTill;
            if (!fServices.InputDateRange(from, till)) return;
            fFilter.FilterDateFrom = from;
            fFilter.FilterDateTill = till;
        }
        SetFilterDate(filter);
        reread = true;
    } else {
        // The kind gets select by reference and may replace the focused document's key, for
        // instance by that of a document it has just made, before the read below uses it.
        reread = RunOwnCommand(command, data, select);
    }
    if (reread) fCore.Read(select);
}

bool THLDocListCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    switch (action) {
    case THLListAction::New: {
        if (!CheckEnabled(fKind.New)) return false;
        // The client and project come from the list's master first, and the project falls back to
        // the parent project if the master has none. A focused row then overrides each of them
        // separately: in a list of client A, a row naming client B but no project gives a document
        // for B with the master's project.
        std::string client = fFilter.MasterClient_Nr;
        std::string project = fFilter.MasterProject_Nr;
        if (!Named(project) && Named(fFilter.MasterParentProject_Nr)) project = fFilter.MasterParentProject_Nr;
        if (const THLDocListRec* row = FocusedRow()) {
            if (Named(row->client_nr)) client = row->client_nr;
            if (Named(row->project_nr)) project = row->project_nr;
        }
        // No value means that no hook is set and the action fails. An empty key means that nothing
        // was saved: the action still counts as carried out, but the list is not read.
        const std::optional<std::string> made = NewDocument(client, project);
        if (!made) return false;
        if (!made->empty()) fCore.Read(*made);
        return true;
    }
    case THLListAction::Edit: {
        if (!CheckEnabled(fKind.Edit)) return false;
        const THLDocListRec* focused = FocusedDocument();
        // A key handed in wins over the focus, so a double click edits the clicked document even
        // if the focus is elsewhere. A missing edit hook counts as not saved.
        const std::string nr = !guid.empty() ? guid : (focused ? focused->nr : std::string());
        if (nr.empty()) return false;
        const bool saved = EditDocument(nr).value_or(false);
        if (saved) fCore.Read(nr);
        return saved;
    }
    case THLListAction::Delete:
        // Deletion works on the selection and ignores guid. The result is false whether or not
        // rows went, so it must not be read as a sign of failure; DeleteSelected has already
        // updated the rows itself.
        if (CheckEnabled(fKind.Delete)) DeleteSelected(true);
        return false;
    }
    return false;
}

bool THLDocListCommands::DoubleClick(const THLTreeNode& node) {
    if (node.Kind != THLDocListBinding::KindDocument) return true; // a group opens, nothing else
    // Going through ExecuteAction keeps the CheckEnabled test, so a double click cannot open a
    // document that the edit command would refuse.
    ExecuteAction(THLListAction::Edit, node.Key);
    return true;
}

THLInvoiceListPrintArgs THLDocListCommands::DocPrintArgs() const {
    THLInvoiceListPrintArgs a;
    a.GroupBy = fFilter.GroupBy;
    a.UserFieldNames = fFilter.UserFieldNames;
    const THLTreeColumns& columns = fCore.Columns();
    // The columns are listed as the user has arranged them, but each entry is the index into the
    // column table, not the position on screen. With columns 0, 1 and 2 shown as 2, 0, 1 and
    // column 0 hidden, the result is 2, 1.
    for (int c : HLColumnsInHeaderOrder(columns))
        if (columns[c].Visible) a.VisibleColumns.push_back(c);
    a.TemplateName = fSys.Printtemplate;
    // The parent project comes first for the header texts, the reverse of the order used for a new
    // document, where it is only the fallback.
    const std::string project =
        Named(fFilter.MasterParentProject_Nr) ? fFilter.MasterParentProject_Nr : fFilter.MasterProject_Nr;
    if (Named(project)) {
        a.ProjectName = HLGetProjectnameOnly(project, false, &fConnection);
        THLDBParams p;
        p.Add("p", Variant(project));
        // The client is looked up through the project, so the printed name belongs to the project
        // shown and not to the list's master client. If the query yields none, the client name
        // stays empty.
        const std::string client = HLDBOpenSQLFieldValue<std::string>(
            &fConnection,
            "select c.client_nr from clients c, projects p where p.project_nr = :p and c.client_nr = p.client_nr", p,
            std::string(), std::string(), false);
        if (Named(client)) a.ClientName = HLGetClientname(client, false, &fConnection);
    } else if (Named(fFilter.MasterClient_Nr)) {
        a.ClientName = HLGetClientname(fFilter.MasterClient_Nr, false, &fConnection);
    }
    // One bound other than 0 is enough for a date text, so a range open at one end is printed too.
    if (fFilter.FilterDateFrom != 0 || fFilter.FilterDateTill != 0)
        a.DateRange = BuildDaterangeText(false, HLFRDateRangeModeOf(FilterDate), true, fFilter.FilterDateFrom,
                                         fFilter.FilterDateTill);
    return a;
}

bool THLDocListCommands::ExportDocuments(TDocExportToFile exportToFile, const std::vector<std::string>& nrs,
                                         const std::string& settingsGuid, THLExportmode mode, std::string& fileName) {
    THLInvoiceExportSettings settings;
    settings.ClientsModule = Facts.ClientsModule;
    settings.PricesVisible = Right(hlrights::PricesVisible);
    settings.TreeGuid = settingsGuid;
    // The options are asked for through a callback, so it is the export function that decides if
    // and when the dialog appears. The settings guid is captured by value, while this must stay
    // alive during the call.
    const auto options = [this, settingsGuid](THLExportOptions& o) {
        return fServices.ExportOptions(fServices.Owner, o, settingsGuid, HLContextUserSettings(fCore.UsedContext()));
    };
    return exportToFile(fConnection, nrs, mode, fileName, settings, options, fServices.Owner);
}

// The records are copied, so the result stays usable after the list is read again. Groups and the
// sum row are left out, and the selection plays no part.
std::vector<THLDocListRec> THLDocListCommands::PrintDocuments() const {
    std::vector<THLDocListRec> docs;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLDocListRec* r = THLDocListBinding::RecordOf(*node); r && r->Nodetype == ntdlDocument)
            docs.push_back(*r);
    return docs;
}

std::string THLDocListCommands::DuplicateFocused() {
    const THLDocListRec* focused = FocusedDocument();
    if (!focused) return std::string();
    const std::string copy = fKind.Copy(fConnection, fUser, fSys, focused->nr);
    if (copy.empty()) return copy;
    // The old selection is cleared before reading, so that the copy ends up as the only selected
    // row.
    fCore.ClearSelection(true);
    fCore.Read(copy);
    // The filter in force may hide the copy, for example by its date or status. It is then neither
    // selected nor focused, but it exists, so it is still announced and its key returned.
    if (const THLTreeNode* node = fCore.Nodes().Find(copy)) {
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(copy);
    }
    Broadcast(fKind.Item, hlicsNew, copy);
    return copy;
}

bool THLDocListCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> rows = SelectedDocuments();
    if (rows.empty()) return false;
    const THLDocListRec* focused = FocusedDocument();
    // The question names the focused document even when several are selected, and the first
    // selected one if the focus is on a group, the sum row or nothing.
    const THLDocListRec* first = focused ? focused : THLDocListBinding::RecordOf(*rows.front());
    const std::string question =
        fKind.DeleteQuestion(static_cast<int>(rows.size()), first ? first->number : "", first ? first->name : "");
    if (ask && !HLShowQuestionOnForm(fServices.Owner, question, fKind.DeleteTitle, std::string(), 0, "icoDelete"))
        return false;
    std::vector<std::string> nrs;
    // The keys are copied before anything is removed, because the node pointers in rows do not
    // outlast the removal of their nodes.
    for (const THLTreeNode* node : rows) nrs.push_back(node->Key);
    // The database comes first: if it refuses, no row is removed and nothing is announced, so the
    // list still matches what is stored.
    if (!fKind.DeleteInDB(fConnection, nrs, fUser.UserNr)) return false;
    // The next row is kept by its key: a later removal may take the row itself.
    std::string next_key;
    // Each removal overwrites next_key. If A and B are deleted with C behind them, it holds B and
    // then C. When the last removal has no next row it becomes empty, and no row is selected
    // afterwards.
    for (const std::string& nr : nrs)
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node);
            next_key = next ? next->Key : std::string();
        }
    // The sums are computed once after all removals. This can take rows away as well, which is why
    // the next row is looked up again by key below.
    fDocs.Resum(fCore);
    // The row after the last one deleted, unless the sums took it.
    if (const THLTreeNode* next = next_key.empty() ? nullptr : fCore.Nodes().Find(next_key)) {
        fCore.ClearSelection(true);
        fCore.SetFocusedKey(next->Key);
        fCore.SetNodeState(*next, true, true);
    }
    // The deletions are announced last. Should a message come back to this list, ItemChanged finds
    // no row for the key and does nothing.
    for (const std::string& nr : nrs) Broadcast(fKind.Item, hlicsDelete, nr);
    fCore.DisplayStatus();
    return true;
}

void THLDocListCommands::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr,
                                     const std::string&, const THLItemChangedReceiver* self) {
    // Messages about other record types, from this object itself, already handled, or arriving
    // before the list is initialized are ignored. State comes by reference, but this list does not
    // change it, so later receivers see it as it was.
    if (type != fKind.Item || self == this || state == hlicsHandled || !fCore.IsInitialized()) return;
    switch (state) {
    case hlicsDelete:
        // The sums are recomputed only if the document was listed here; an unknown key costs
        // nothing but the lookup.
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            fCore.RemoveNodeAndFocusNext(*node);
            fDocs.Resum(fCore);
        }
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    case hlicsGoto:
        if (!fKind.AnswersGoto) {
            fCore.Read(nr);
            break;
        }
        fCore.ClearSelection(true);
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            // The parents are opened before the focus is set, because the document may lie inside
            // a collapsed group. A document not in the list leaves the selection cleared.
            fCore.ExpandParents(node);
            fCore.SetFocusedKey(nr);
            fCore.SetNodeState(*node, true, true);
        }
        break;
    case hlicsRereadList:
        fCore.Read();
        break;
    default:
        // A changed or new document: the list read again, keeping the selection unless it asks for the document.
        fCore.Read(state == hlicsUpdateAndKeepSelection ? fCore.FocusedKey() : nr);
        break;
    }
}

void THLDocListCommands::ReadUserparams() {
    // The core's own store takes precedence over the general user parameter store. With neither,
    // the filter keeps its present values.
    const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    // Grouping is clamped, while the other stored values fall back to 0 when out of range. With
    // GroupByLast at 20 a stored 25 becomes 20, but a status above StateLast becomes the
    // unfiltered state.
    fFilter.GroupBy =
        static_cast<int>(std::clamp<std::int64_t>(store->ReadInteger(section, "GroupBy", 0), 0, fKind.GroupByLast));
    const std::int64_t state = store->ReadInteger(section, fKind.StateKey, 0);
    SetFilterState(state >= 0 && state <= fKind.StateLast ? static_cast<int>(state) : 0);
    const std::int64_t field = store->ReadInteger(section, "FilterDatefield", 0);
    SetFilterDatefield(field >= 0 && field <= fKind.DatefieldLast ? static_cast<int>(field) : 0);
    const std::int64_t date = store->ReadInteger(section, "FilterDate", 0);
    const auto filter = date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll;
    // The stored bounds are loaded only for the user-defined filter, and before SetFilterDate,
    // which leaves them alone in that case. For a named period it computes them afresh, so "this
    // month" kept from an earlier session means the current month.
    if (filter == hlfdDateUserdefined) {
        fFilter.FilterDateFrom =
            store->ReadUserParam(section, "FilterDateFrom", Variant(fFilter.FilterDateFrom)).AsDateTime();
        fFilter.FilterDateTill =
            store->ReadUserParam(section, "FilterDateTill", Variant(fFilter.FilterDateTill)).AsDateTime();
    }
    SetFilterDate(filter);
}

void THLDocListCommands::WriteUserparams() {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    store->WriteUserParam(section, "GroupBy", Variant(fFilter.GroupBy));
    store->WriteUserParam(section, fKind.StateKey, Variant(FilterState()));
    store->WriteUserParam(section, "FilterDatefield", Variant(FilterDatefield()));
    store->WriteUserParam(section, "FilterDate", Variant(static_cast<int>(FilterDate)));
    // Bounds are stored only for the user's own range; for the other filters 0 is written, which
    // clears an older range and loses nothing, as ReadUserparams works those bounds out from the
    // filter.
    const bool own = FilterDate == hlfdDateUserdefined;
    store->WriteUserParam(section, "FilterDateFrom", Variant(own ? fFilter.FilterDateFrom : 0.0));
    store->WriteUserParam(section, "FilterDateTill", Variant(own ? fFilter.FilterDateTill : 0.0));
}

} // namespace hl
