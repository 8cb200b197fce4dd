/*
 * Turns toolbar buttons, menu entries, keys and broadcasts into actions on the call log:
 * filtering, grouping, dialling, deleting, commenting, printing and time entries. State takes a
 * snapshot of rights, options, filter and focus; CheckEnabled and the menus decide by it, while
 * Installed asks separately whether the surrounding program supplied the service a command needs.
 * Commands run through ExecutePopupmenuCommand, which changes the binding's filter, stores the
 * user parameters and reads the list again with the same call focused. Changes to calls are
 * broadcast to other lists, and ItemChanged takes in their broadcasts but skips its own. Pointers
 * to rows lead into the list's nodes, so whatever is needed after a dialog or a new read is copied
 * or looked up again by key.
 */
#include "screens/telephony/HLCTILogListCommands.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

// An object number counts as given only when it is neither empty nor HLEmptyGuid. Both forms occur
// here: State itself sets HLEmptyGuid for a group of calls without project, and such a group must
// not open a project.
bool Named(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid;
}

// The result points into the node's record and is null when the record holds another type. It
// lives no longer than the node, so copy the row before anything that may read the list again.
const THLCTILogRow* RowOf(const THLTreeNode& node) {
    return std::any_cast<THLCTILogRow>(&node.Record);
}

// ExecutePopupmenuCommand uses the distance from pmcctiFilterDateAll as the index into this table.
// The entries must therefore stay in command order without gaps: counted from 15, command 18 is
// index 3, "Diese Woche".
constexpr struct {
    int Command;
    TqdHLTreeFilterDate Filter;
    const char* Caption;
} kDateFilters[] = {
    {15, hlfdDateAll, "Alle anzeigen"},       {16, hlfdDateToday, "Heute"},
    {17, hlfdDateYesterday, "Gestern"},       {18, hlfdDateThisWeek, "Diese Woche"},
    {19, hlfdDateLastWeek, "Letzte Woche"},   {20, hlfdDateThisMonth, "Dieser Monat"},
    {21, hlfdDateLastMonth, "Letzter Monat"}, {22, hlfdDateThisYear, "Dieses Jahr"},
    {23, hlfdDateLastYear, "Letztes Jahr"},   {24, hlfdDateUserdefined, "Freie Eingabe"},
};

// By command 34-39.
constexpr THLCTILogGroupBy kGroupings[] = {hlgbctiNone, hlgbctiClient,   hlgbctiProject,
                                           hlgbctiUser, hlgbctiCalltype, hlgbctiContact};

// These are just the choices of the menu, not a limit on the value. A stored limit of 200 is used
// as it is; then no entry of the menu is checked.
constexpr int kRecordLimits[] = {10, 50, 100, 500, 1000, 2000};

// The item type an open command opens.
THLItemType OpenedType(int command) {
    // pmcctiOpenUser has no case of its own and comes out of the default, as would any id that is
    // not an open command. A new open command needs its case here and in OpenObject, which ends in
    // the user too.
    switch (command) {
    case pmcctiOpenClient:
        return hlitClient;
    case pmcctiOpenContact:
        return hlitContact;
    case pmcctiOpenProject:
        return hlitProject;
    default:
        return hlitUser;
    }
}

} // namespace

// The constructor gave the binding a function that captures this object. It has to be replaced
// here, because the binding can live on and would otherwise ask a destroyed object whether the
// chart shows.
THLCTILogListCommands::~THLCTILogListCommands() {
    fBinding.ChartShown = [] { return false; }; // the chart goes with the commands
}

// The handler, the rights and the command table are set up before the events are connected. The
// functions handed to the core and the binding capture this object, so it must stay at its
// address; the event connections are held in fEvents.
THLCTILogListCommands::THLCTILogListCommands(TqdHLListCore& core, THLCTILogListBinding& binding,
                                             const THLUserContext& user, THLADConnection& connection)
    : fCore(core), fBinding(binding), fUser(user), fConnection(connection) {
    fEvents += core.SetCommandHandler(this);
    fBinding.ChartShown = [this] { return ChartShown(); };
    // The default way of telling other lists about a change. It passes this object as the sender,
    // by which ItemChanged recognises its own broadcasts; a replacement has to pass it as well, or
    // each change made here is read a second time.
    Services.ItemChanged = [this](THLItemType type, THLItemChangedState state, const std::string& nr) {
        HLItemChanged(type, state, nr, fCore.ClassName, this);
    };
    core.Toolbars.HasFilter = true;
    core.VisibilityRights.All = hlrights::SeeCallsOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeCallsOfAssignedWorkgroups;
    core.VisibilityRights.InChargeOfProject = hlrights::ProjectLeaderSeesCallsOfStaff;
    core.VisibilityRights.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesCallsOfStaff;
    core.VisibilityRights.InChargeOfWorkgroupProjects = hlrights::WorkgroupLeaderSeesCallsOfProjects;
    // Register looks at Facts as they are now. When facts such as ShowRefresh or ShowDateFilter
    // are changed later, it has to run again before the table follows; it clears the table first,
    // so repeating it adds nothing twice.
    Register();
    // Until a first read has finished, Print refuses and ItemChanged ignores broadcasts, since
    // there are no rows yet that could be out of date.
    fEvents += core.ReadFinished.Connect([this] { fRead = true; });
    fEvents += core.UserparamsRead.Connect([this] { ReadUserparams(); });
    fEvents += core.UserparamsWriting.Connect([this] { WriteUserparams(); });
}

bool THLCTILogListCommands::Right(const char* right) const {
    return HLUserHasRightByRules(fUser, right);
}

// The services are asked for at each use and may be null. Installed tests them together with the
// single function, so a command has to pass it before it dereferences this result.
const THLDesktopServices* THLCTILogListCommands::ContextServices() const {
    return HLContextServices(fCore.UsedContext());
}

// A column beyond the declared ones counts as hidden, which also covers the time before any
// columns exist. The index must not be negative.
bool THLCTILogListCommands::ColumnVisible(int column) const {
    const THLTreeColumns& columns = fCore.Columns();
    return column < static_cast<int>(columns.size()) && columns[column].Visible;
}

// Null when nothing is focused, when the focused key is no longer in the tree or when a group row
// has the focus. Callers use that null to tell a group row from a call.
const THLCTILogRow* THLCTILogListCommands::FocusedCall() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    return node && node->Kind == THLCTILogListBinding::KindCall ? RowOf(*node) : nullptr;
}

// Selected group rows are left out and do not stand for the calls below them. Without a selected
// call the focused one is taken, so deleting and printing also work on a row that merely has the
// focus; the result is empty when that is a group row.
std::vector<const THLTreeNode*> THLCTILogListCommands::SelectedCalls() const {
    std::vector<const THLTreeNode*> calls;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && node->Kind == THLCTILogListBinding::KindCall) calls.push_back(node);
    if (calls.empty())
        if (const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
            focused && focused->Kind == THLCTILogListBinding::KindCall)
            calls.push_back(focused);
    return calls;
}

// Builds the whole snapshot anew at each call, walking the nodes to find a focused group row. An
// action is disabled when either Facts or the list's option says so. Call is filled for a focused
// call and the Group fields for a focused group row, so rules can tell the two apart.
THLCTILogCommandState THLCTILogListCommands::State() const {
    THLCTILogCommandState s;
    s.ReadOnly = fCore.ReadOnly;
    s.DisabledEdit = Facts.DisabledEdit || fCore.HasOption(hlopActionDisabledEdit);
    s.DisabledDelete = Facts.DisabledDelete || fCore.HasOption(hlopActionDisabledDelete);
    s.DisabledPrint = Facts.DisabledPrint || fCore.HasOption(hlopActionDisabledPrint);
    s.ShowDateFilter = Facts.ShowDateFilter;
    s.HasChart = Facts.HasChart;
    s.Read = fRead;
    s.HasNodes = !fCore.Nodes().Empty();
    s.TopHasChildren = HLHasExpandableNodes(fCore.Nodes());
    s.SomeExpanded = HLAreNodesExpanded(fCore.Nodes());
    const THLDesktopServices* services = ContextServices();
    s.HasActiveCall = services && services->HasActiveCall && (*services->HasActiveCall)();
    s.MasterClient = Named(fBinding.Filter.MasterClientNr);
    // A parent project counts as a master project here. DropDownMenu looks at the project alone,
    // so a list limited by a parent project still offers grouping by project.
    s.MasterProject = Named(fBinding.Filter.MasterProjectNr) || Named(fBinding.Filter.MasterParentProjectNr);
    s.ViewCalls = Right(hlrights::ViewCalls);
    s.EditCalls = Right(hlrights::EditCalls);
    s.DeleteCalls = Right(hlrights::DeleteCalls);
    s.EditClient = Right(hlrights::EditClient);
    s.AddTimestamps = Right(hlrights::AddTimestamps);
    s.ViewClients = Right(hlrights::ViewClients);
    s.ViewProject = Right(hlrights::ViewProject);
    s.ViewUsers = Right(hlrights::ViewUsers);
    if (const THLCTILogRow* call = FocusedCall()) s.Call = *call;
    // A group row is focused: its object is the one of the calls below it.
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        // The group row is found by the node's own Focused flag. The walk ends at the first one,
        // as one focused group is enough to fill the fields.
        if (!node->Focused || node->Kind != THLCTILogListBinding::KindGroup) continue;
        const THLCTILogRow* first = RowOf(*node);
        if (!first) break;
        s.GroupFocused = true;
        const THLCTILogGroupBy g = fBinding.Filter.GroupBy;
        if (g == hlgbctiClient) s.GroupClient = first->ClientNr;
        if (g == hlgbctiContact) s.GroupContact = first->ContactNr;
        // An empty project number becomes HLEmptyGuid, so that a focused group "without project"
        // differs from no project group at all, where the field stays empty. Named rejects both,
        // hence neither is opened.
        if (g == hlgbctiProject) s.GroupProject = first->ProjectNr.empty() ? HLEmptyGuid : first->ProjectNr;
        if (g == hlgbctiUser) s.GroupUser = first->CreatorNr;
        break;
    }
    return s;
}

// A time entry needs more than the general rule: a focused call that itself allows one, together
// with the right and a list that is not read-only. On a group row s.Call is empty and the command
// stays disabled.
bool THLCTILogListCommands::CheckEnabled(int command) const {
    const THLCTILogCommandState s = State();
    if (command == pmcctiAddTimestamp)
        return s.Call && HLCTILogTimeEntryEnabled(*s.Call, s.AddTimestamps, s.ReadOnly) &&
               HLCTILogCommandEnabled(command, s);
    return HLCTILogCommandEnabled(command, s);
}

// Tells whether a command can be carried out here at all, regardless of rights and focus. Commands
// that need no service fall to the default and count as installed; a new command that calls an
// optional function needs its case here, or it would be offered without anything behind it.
bool THLCTILogListCommands::Installed(int command) const {
    const THLCTILogListServices& s = Services;
    const THLDesktopServices* d = ContextServices();
    switch (command) {
    case pmcctiMakeCall:
        return d && d->DialContact;
    case pmcctiHangUp:
        return d && d->DropCall;
    case pmcctiAddTimestamp:
        return d && d->PickProjectOfUser && d->NewTimeEntryOfCall && fCore.Context;
    case pmcctiAddContact:
        return d && d->NewContactOfNumber;
    case pmcctiOpenClient:
    case pmcctiOpenContact:
    case pmcctiOpenProject:
    case pmcctiOpenUser:
        return d && d->EditRecord && fCore.Context; // the dialog acts in the list's context
    case pmcctiEditComment:
        return s.InputComment || s.EditCommentInPlace;
    case pmcctiFilterDateUserdefined:
        return static_cast<bool>(s.InputDateRange);
    case pmcctiPrint:
        return static_cast<bool>(s.Print);
    default:
        return true;
    }
}

// Grouping by none, like any value without a caption, gives an empty text. The toolbar caption
// tests for none first, so that "G: " does not stand there alone.
std::string THLCTILogListCommands::GroupByText() const {
    switch (fBinding.Filter.GroupBy) {
    case hlgbctiUser:
        return "Mitarbeiter";
    case hlgbctiClient:
        return "Kunde";
    case hlgbctiCalltype:
        return "Typ";
    case hlgbctiProject:
        return "Projekt";
    case hlgbctiContact:
        return "Kontakt";
    default:
        return std::string();
    }
}

// The slices come from the groups of the last read, not from a query of their own, so the chart
// agrees with the group rows. The legend and 3D switches are applied at the end, when the values
// are in.
THLChartData THLCTILogListCommands::Chart() const {
    THLChartData chart;
    chart.Title = "Anrufe";
    chart.SeriesCaption = "Zeit benötigt";
    chart.ValueFormat = "%0.2fh";
    for (const THLCTILogChartValue& v : HLCTILogChartValues(fBinding.Groups(), fBinding.Filter.GroupBy)) {
        // "< ohne Kunde >" would read as a tag in the chart's labels.
        std::string label = v.Label;
        // "< ohne Kunde >" has 14 characters; cutting 2 at each end leaves the 10 of "ohne Kunde".
        // The test for more than 4 keeps the two marks from overlapping and makes sure that some
        // label remains.
        if (label.size() > 4 && label.rfind("< ", 0) == 0 && label.compare(label.size() - 2, 2, " >") == 0)
            label = label.substr(2, label.size() - 4);
        AddChartValue(chart, v.Hours, label);
    }
    TqdHLChartOptions options;
    if (ShowChartLegend) options.Include(hlctShowLegend);
    if (ShowChart3D) options.Include(hlctShow3D);
    HLFinishListChart(chart, options);
    return chart;
}

// A named filter computes its range here. For hlfdDateUserdefined the dates are left alone, so the
// caller must have put them into the filter before; ExecutePopupmenuCommand and ReadUserparams
// both do so.
void THLCTILogListCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    if (filter != hlfdDateUserdefined) HLGetFilterDateRange(filter, fBinding.Filter.DateFrom, fBinding.Filter.DateTill);
    FilterDate = filter;
}

// Builds the table from scratch; the order of the calls is the order of the entries. Captions,
// images and enabling are functions that look at the filter when asked, so a changed filter needs
// no new registration.
void THLCTILogListCommands::Register() {
    THLListCommands& table = fCore.Commands;
    table.clear();
    // What is offered is settled once, with the state at registration: chart, print, delete and
    // comment editing are missing from the table when they are not in this list. Enabling, in
    // contrast, is asked again through the rules.
    const std::vector<int> available = HLCTILogAvailableCommands(State());
    const auto offered = [&](int id) { return std::find(available.begin(), available.end(), id) != available.end(); };
    const THLCommandRules rules{[this](int id) { return CheckEnabled(id); },
                                {},
                                [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
                                    ExecutePopupmenuCommand(c.Id, data);
                                },
                                [this](int id) { return Installed(id); }};
    const auto command = [&](int id, const std::string& text, const std::string& hint, int image, std::uint8_t places) {
        return HLAddListCommand(table, rules, id, text, hint, image, places);
    };
    // A button that opens DropDownMenu. The pointer returned leads into the table, and the callers
    // below finish setting it up before they add the next entry, since a growing table may move
    // its entries.
    const auto dropDown = [&](int id, const std::string& text, const std::string& hint, int image,
                              std::uint8_t places) {
        THLListCommand* c = command(id, text, hint, image, places);
        c->Style = hlcsDropDown;
        // Puts the default of a fresh command in place of the CheckEnabled rule, so opening a menu
        // does not depend on rights or on the focused row.
        c->Enabled = THLListCommand().Enabled;
        c->Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        return c;
    };
    THLListCommand* limit =
        dropDown(pmcctiRecordLimitOpenPopupMenu, "< Alle >", "Anzahl einzulesender Einträge", 315, hlcpFilterToolbar);
    // A limit of 50 reads "Anzahl: 50"; 0 means no limit and reads "< Alle >".
    limit->Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Filter.RecordLimit > 0 ? "Anzahl: " + std::to_string(fBinding.Filter.RecordLimit)
                                               : std::string("< Alle >");
    };
    // The image changes while a limit is set, so the toolbar shows at a glance that the list is
    // cut. The state filter and the grouping do the same below.
    limit->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Filter.RecordLimit > 0 ? 323 : 315;
    };
    if (Facts.ShowDateFilter) {
        THLListCommand* dates =
            dropDown(pmcctiFilterDateOpenPopupMenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar);
        dates->Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(FilterDate); };
    }
    THLListCommand* state = dropDown(pmcctiFilterStateOpenPopupMenu, "Filter", "Filter", 35, hlcpFilterToolbar);
    state->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Filter.State == hlclfsAll ? 35 : 124;
    };
    THLListCommand* group =
        dropDown(pmcctiGroupByOpenPopupMenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
    group->Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Filter.GroupBy == hlgbctiNone ? std::string("Gruppierung") : "G: " + GroupByText();
    };
    group->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fBinding.Filter.GroupBy == hlgbctiNone ? 65 : 106;
    };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // Asked against the current nodes: without grouping, or with an empty list, there is nothing
    // to expand and both buttons disappear.
    const auto childrenShown = [](const TqdHLListCore& core) { return HLHasExpandableNodes(core.Nodes()); };
    command(pmcctiCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar)->Visible = childrenShown;
    command(pmcctiExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar)->Visible = childrenShown;
    table.push_back(HLCommandSeparator());
    if (offered(pmcctiShowChartOpenPopupMenu)) {
        dropDown(pmcctiShowChartOpenPopupMenu, "Chart", "Kuchendiagramm anzeigen", 238, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    command(pmcctiHangUp, "Auflegen", "Auflegen", 220, hlcpMainToolbar);
    command(pmcctiMakeCall, "Anrufen", "Nummer anrufen", 25, hlcpMainToolbar);
    // Hides the two buttons while the list belongs to a project or parent project. This concerns
    // their visibility alone; whether the commands may run is still up to CheckEnabled.
    const auto noMasterProject = [this](const TqdHLListCore&) {
        return !Named(fBinding.Filter.MasterProjectNr) && !Named(fBinding.Filter.MasterParentProjectNr);
    };
    command(pmcctiAddTimestamp, "Zeitstempel erstellen", "Erstellt einen neuen Zeitstempel aus dem Anruf", 63,
            hlcpMainToolbar)
        ->Visible = noMasterProject;
    command(pmcctiAddContact, "In Kundendatei", "Nummer in Kundendatei übernehmen", 114, hlcpMainToolbar)->Visible =
        noMasterProject;
    table.push_back(HLCommandSeparator());
    if (Facts.ShowRefresh) {
        command(pmcctiRefresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    } else {
        // Without its button the command stays in the table, so that it can still be found and run
        // by its id.
        command(pmcctiRefresh, std::string(), std::string(), -1, hlcpNone);
    }
    if (offered(pmcctiPrint)) command(pmcctiPrint, "Liste &drucken", "Drucken", 3, hlcpMainToolbar);
    if (offered(pmcctiDelete)) command(pmcctiDelete, "Anruf löschen", "Löschen", 1, hlcpMainToolbar);
    // The commands of the menus, without buttons.
    for (const int id : {pmcctiOpenClient, pmcctiOpenContact, pmcctiOpenProject, pmcctiOpenUser})
        command(id, std::string(), std::string(), -1, hlcpNone);
    if (offered(pmcctiEditComment)) command(pmcctiEditComment, std::string(), std::string(), -1, hlcpNone);
    // The loops run over ranges of ids, so the ids of a range must be consecutive and a new filter
    // has to lie between its first and last. These entries also get the default enabling, as their
    // drop-down buttons do.
    for (int id = pmcctiFilterDateAll; id <= pmcctiFilterDateUserdefined; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = THLListCommand().Enabled;
    for (int id : {pmcctiRecordLimit, pmcctiChartNone, pmcctiChartTime, pmcctiChartLegend, pmcctiChart3D})
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = THLListCommand().Enabled;
    for (int id = pmcctiGroupByNone; id <= pmcctiGroupByContact; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = THLListCommand().Enabled;
    for (int id = pmcctiFilterStateAll; id <= pmcctiFilterStateOutgoing; ++id)
        command(id, std::string(), std::string(), -1, hlcpNone)->Enabled = THLListCommand().Enabled;
}

// Built anew at each opening, so the check marks show the filter in force. A title is put in front
// only when the toolbar shows no captions for the filter buttons; ContextMenu relies on it being
// the first entry when it takes it out again.
THLMenuItems THLCTILogListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLCTILogFilter& f = fBinding.Filter;
    const bool captions = fCore.Toolbars.FilterCaptions;
    switch (command) {
    case pmcctiRecordLimitOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Anzahl");
        // The "-1" travels as the command's data and is raised to 0 in ExecutePopupmenuCommand.
        // The entry is checked for any limit up to 0, so it is marked again at the next opening.
        items.push_back(HLMenuItem("< Alle >", pmcctiRecordLimit, "-1", f.RecordLimit <= 0, 1));
        for (int n : kRecordLimits)
            items.push_back(HLMenuItem(std::to_string(n), pmcctiRecordLimit, std::to_string(n), f.RecordLimit == n, 1));
        break;
    case pmcctiFilterDateOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
        for (const auto& d : kDateFilters) {
            if (d.Filter == hlfdDateUserdefined && !Facts.ShowDateFilterUserdefined) continue;
            // The separators go before these three entries and form the blocks all, days to
            // months, years and free input. When the free input is skipped above, its separator is
            // skipped with it.
            if (d.Filter == hlfdDateToday || d.Filter == hlfdDateThisYear || d.Filter == hlfdDateUserdefined)
                items.push_back(HLMenuSeparator());
            items.push_back(HLMenuItem(d.Caption, d.Command, std::string(), FilterDate == d.Filter, 3));
        }
        break;
    case pmcctiFilterStateOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Filter");
        // The state is computed as the command's distance from pmcctiFilterStateAll: counted from
        // 41, command 43 gives 2. The ids and the values of THLCTILogFilterState must therefore
        // keep the same order.
        items.push_back(HLMenuItem("Alle Anzeigen", 41, std::string(), f.State == hlclfsAll, 4));
        items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem("Eingegangene", 42, std::string(), f.State == hlclfsIncoming, 4));
        items.push_back(HLMenuItem("Ausgegangene", 43, std::string(), f.State == hlclfsOutgoing, 4));
        break;
    case pmcctiGroupByOpenPopupMenu: {
        if (!captions) HLMenuInsertTitle(items, "Gruppierung");
        // The check mark uses the same table that ExecutePopupmenuCommand reads when the entry is
        // chosen: id 35 is index 1, hlgbctiClient. So the marked entry is the one that was carried
        // out, whatever order the entries have in the menu.
        const auto add = [&](const char* caption, int id, bool shown) {
            if (shown) items.push_back(HLMenuItem(caption, id, std::string(), f.GroupBy == kGroupings[id - 34], 2));
        };
        add("&Keine", 34, true);
        items.push_back(HLMenuSeparator());
        add("Typ", 38, true);
        // With a fixed client the calls would fall into one group, so this grouping is left out,
        // as it is without the clients module. Projects are treated alike below.
        add("Kunde", 35, Facts.ClientsModule && !Named(f.MasterClientNr));
        add("Kontakt", 39, true);
        add("Projekt", 36, !Named(f.MasterProjectNr));
        add("Mitarbeiter", 37, true);
        break;
    }
    case pmcctiShowChartOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Chart");
        // ChartMode knows two values: 2 is no chart and 0 the chart of the time. Legend and 3D are
        // switches of their own and can be checked together.
        items.push_back(HLMenuItem("Kein Diagramm", pmcctiChartNone, std::string(), ChartMode == 2, 5));
        items.push_back(HLMenuItem("Diagramm für Zeit", pmcctiChartTime, std::string(), ChartMode == 0, 5));
        items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem("Legende anzeigen", pmcctiChartLegend, std::string(), ShowChartLegend));
        items.push_back(HLMenuItem("3D-Ansicht", pmcctiChart3D, std::string(), ShowChart3D));
        break;
    default:
        break;
    }
    return items;
}

// Put together in three steps: the entries fitting the focused row, then the filter menus that
// have no visible button, then printing moved to the end. The separators are tidied last, because
// the steps before may leave doubled ones.
std::optional<THLMenuItems> THLCTILogListCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    for (const THLCTILogMenuItem& m : HLCTILogContextMenu(State())) {
        if (m.Command < 0) {
            items.push_back(HLMenuSeparator());
            continue;
        }
        THLMenuItem item = HLMenuItem(m.Caption, m.Command, std::string(), false, 0, m.Image);
        // The state's rule and the presence of the service both have to hold; an entry without its
        // service stays visible but grey.
        item.Enabled = m.Enabled && Installed(m.Command);
        item.Default = m.Default;
        items.push_back(std::move(item));
    }
    // The drop-downs whose buttons are hidden, as submenus.
    const auto submenu = [&](const char* caption, int image, int command) {
        const THLListCommand* c = fCore.FindCommand(command);
        // A drop-down that can be reached on the toolbar is not repeated. One that is missing from
        // the table altogether still gets its submenu.
        if (c && fCore.CommandOnToolbar(command)) return;
        THLMenuItem sub = HLMenuItem(caption, -1, std::string(), false, 0, image);
        sub.Items = DropDownMenu(command);
        // A title has a negative command and is no separator. It is dropped because the submenu's
        // own caption already says the same; without a title the first entry has a real command
        // and stays.
        if (!sub.Items.empty() && sub.Items.front().Command < 0 && !sub.Items.front().IsSeparator())
            sub.Items.erase(sub.Items.begin()); // the title
        items.push_back(std::move(sub));
    };
    const std::size_t before = items.size();
    items.push_back(HLMenuSeparator());
    submenu("&Gruppierung", 65, pmcctiGroupByOpenPopupMenu);
    submenu("Filter", 35, pmcctiFilterStateOpenPopupMenu);
    if (Facts.ShowDateFilter) submenu("Datumsfilter", 16, pmcctiFilterDateOpenPopupMenu);
    // Only the separator was added, so every filter menu has its button: with 8 entries before,
    // the size is now 9 and the separator goes again.
    if (items.size() == before + 1) items.pop_back();
    // "Liste drucken" stays last.
    const auto print = std::find_if(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(before),
                                    [](const THLMenuItem& m) { return m.Command == pmcctiPrint; });
    // The search covers the entries from before the submenus, so its end means "not found". If no
    // submenu was added, the print entry keeps its place.
    if (print != items.begin() + static_cast<std::ptrdiff_t>(before) && items.size() > before) {
        // Copied before the erase, which invalidates the iterator and moves the later entries
        // forward.
        const THLMenuItem p = *print;
        items.erase(print);
        items.push_back(HLMenuSeparator());
        items.push_back(p);
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// The common entry point of buttons, menus and the dialling in ExecuteAction. The branches set
// reread instead of reading themselves, so storing the filter and reading happen once, at the end.
// Actions such as deleting do their own reading and leave the flag false.
void THLCTILogListCommands::ExecutePopupmenuCommand(int command, const std::string& data) {
    const THLCTILogRow* focused = FocusedCall();
    // Copied now, because a branch may read the list and then the focused pointer is no longer
    // good. The number serves at the end to focus the same call again.
    const std::string nr = focused ? focused->CtilogNr : std::string();
    bool reread = false;
    switch (command) {
    case pmcctiDelete:
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmcctiPrint:
        Print(nr, false);
        break;
    case pmcctiEdit:
        ExecuteAction(THLListAction::Edit, nr);
        break;
    case pmcctiExpandAll:
        fCore.FullExpand();
        break;
    case pmcctiCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcctiRefresh:
        reread = true;
        break;
    case pmcctiMakeCall:
        if (focused && Installed(command))
            (*ContextServices()->DialContact)(focused->ClientNr, focused->ContactNr, focused->Phonenumber, true);
        break;
    case pmcctiHangUp:
        if (Installed(command)) (*ContextServices()->DropCall)();
        break;
    case pmcctiAddTimestamp:
        CreateTimeEntry();
        break;
    case pmcctiAddContact:
        // The list is read again only when a contact number comes back; an empty result means that
        // no contact was made and the rows are still right.
        reread =
            focused && Installed(command) && !(*ContextServices()->NewContactOfNumber)(focused->Phonenumber).empty();
        break;
    case pmcctiOpenClient:
    case pmcctiOpenContact:
    case pmcctiOpenProject:
    case pmcctiOpenUser:
        reread = OpenObject(command);
        break;
    case pmcctiEditComment:
        if (!focused) break;
        // With the comment column visible its cell is edited directly. Otherwise the text is asked
        // for in a dialog, where no value means cancelled, while an empty text is a valid comment
        // and is written.
        if (ColumnVisible(hlcolComment)) {
            Services.EditCommentInPlace();
        } else if (const std::optional<std::string> text = Services.InputComment(focused->Comment)) {
            // Looked up by its number after the dialog, as the list may have changed while it was
            // open. If the call is gone, nothing is written.
            const THLTreeNode* node = fCore.Nodes().Find(nr);
            if (node) SetComment(*node, *text);
        }
        break;
    case pmcctiFilterDateOpenPopupMenu:
    case pmcctiRecordLimitOpenPopupMenu:
    case pmcctiShowChartOpenPopupMenu:
    case pmcctiGroupByOpenPopupMenu:
    case pmcctiFilterStateOpenPopupMenu:
        fCore.DropDownRequested(command);
        break;
    case pmcctiRecordLimit:
        // Text that is no number gives 0, and negative numbers are raised to 0: "500" limits the
        // list to 500, "abc" and "-1" both remove the limit.
        fBinding.Filter.RecordLimit = std::max(0, StrToIntDef(data, 0));
        reread = true;
        break;
    case pmcctiChartNone:
    case pmcctiChartTime:
        // The chart is drawn from groups already loaded, so switching it stores the choice but
        // needs no read.
        ChartMode = command == pmcctiChartNone ? 2 : 0;
        if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
        break;
    case pmcctiChartLegend:
        ShowChartLegend = !ShowChartLegend;
        break;
    case pmcctiChart3D:
        ShowChart3D = !ShowChart3D;
        break;
    default:
        if (command >= pmcctiFilterDateAll && command <= pmcctiFilterDateUserdefined) {
            TqdHLTreeFilterDate filter = kDateFilters[command - pmcctiFilterDateAll].Filter;
            if (filter == hlfdDateUserdefined) {
                // The dialog works on copies. When it is cancelled, the break leaves the dates,
                // the chosen filter and the loaded rows as they were.
                TDateTime from = fBinding.Filter.DateFrom, till = fBinding.Filter.DateTill;
                if (!Services.InputDateRange(from, till)) break;
                fBinding.Filter.DateFrom = from;
                fBinding.Filter.DateTill = till;
            }
            SetFilterDate(filter);
            reread = true;
        } else if (command >= pmcctiGroupByNone && command <= pmcctiGroupByContact) {
            fBinding.Filter.GroupBy = kGroupings[command - pmcctiGroupByNone];
            reread = true;
        } else if (command >= pmcctiFilterStateAll && command <= pmcctiFilterStateOutgoing) {
            fBinding.Filter.State = static_cast<THLCTILogFilterState>(command - pmcctiFilterStateAll);
            reread = true;
        }
        break;
    }
    if (reread) {
        // The parameters are stored before the read, and only once the list is initialized. Until
        // then a command still acts on the filter in memory.
        if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
        fCore.Read(nr);
    }
    fCore.DisplayStatus();
}

// At most one of the four numbers is set, the one matching the current grouping. With a call
// focused, or with grouping by type, the result is empty for all of them.
std::string THLCTILogListCommands::GroupObject(int command) const {
    const THLCTILogCommandState s = State();
    switch (command) {
    case pmcctiOpenClient:
        return s.GroupClient;
    case pmcctiOpenContact:
        return s.GroupContact;
    case pmcctiOpenProject:
        return s.GroupProject;
    case pmcctiOpenUser:
        return s.GroupUser;
    default:
        return std::string();
    }
}

// A focused call supplies the number itself and overrides that of a group. True means that the
// dialog reported a change, and callers read the list on it; a missing right, number or service
// gives false without opening anything.
bool THLCTILogListCommands::OpenObject(int command) {
    if (!CheckEnabled(command)) return false;
    std::string nr = GroupObject(command);
    if (const THLCTILogRow* call = FocusedCall()) {
        nr = command == pmcctiOpenClient    ? call->ClientNr
             : command == pmcctiOpenContact ? call->ContactNr
             : command == pmcctiOpenProject ? call->ProjectNr
                                            : call->CreatorNr;
    }
    return Named(nr) && Installed(command) &&
           (*ContextServices()->EditRecord)(static_cast<QWidget*>(Services.Owner), fCore.Context, OpenedType(command),
                                            nr);
}

// The number passed in is not used: editing goes by the focus and deleting by the selection. The
// result tells whether the action was carried out or at least taken up.
bool THLCTILogListCommands::ExecuteAction(THLListAction action, const std::string&) {
    switch (action) {
    case THLListAction::Edit: {
        // A call is dialled; a group row opens its client, else its user, contact or project.
        if (FocusedCall()) {
            if (!CheckEnabled(pmcctiMakeCall) || !Installed(pmcctiMakeCall)) return false;
            ExecutePopupmenuCommand(pmcctiMakeCall);
            return true;
        }
        // GroupObject gives a number for the current grouping alone, so the loop finds the one
        // object of the group, if it has any.
        for (int command : {pmcctiOpenClient, pmcctiOpenUser, pmcctiOpenContact, pmcctiOpenProject})
            if (Named(GroupObject(command))) {
                // Read again only after a change, but the action counts as handled either way, so
                // a cancelled dialog does not look like a missing action.
                if (OpenObject(command)) fCore.Read();
                return true;
            }
        return false;
    }
    case THLListAction::Delete:
        return CheckEnabled(pmcctiDelete) && DeleteSelected(true);
    case THLListAction::New: {
        if (!Right(hlrights::AddCalls) || fCore.HasOption(hlopActionDisabledNew) || fCore.ReadOnly || !Services.NewCall)
            return false;
        // An empty number means that no call was created. Otherwise the list is read with the new
        // call as the one to focus.
        const std::string nr = Services.NewCall();
        if (nr.empty()) return false;
        fCore.Read(nr);
        return true;
    }
    }
    return false;
}

std::string THLCTILogListCommands::SelectedClientNr() const {
    const THLCTILogRow* call = FocusedCall();
    return call ? call->ClientNr : State().GroupClient;
}

// For a group without project this gives HLEmptyGuid, for a call its project number as stored, so
// callers must expect either form of "none".
std::string THLCTILogListCommands::SelectedProjectNr() const {
    const THLCTILogRow* call = FocusedCall();
    return call ? call->ProjectNr : State().GroupProject;
}

std::string THLCTILogListCommands::SelectedUserNr() const {
    const THLCTILogRow* call = FocusedCall();
    return call ? call->CreatorNr : State().GroupUser;
}

// The node is not needed, since the action goes by the focused row: a call is dialled, a group row
// opens its object.
bool THLCTILogListCommands::DoubleClick(const THLTreeNode&) {
    return ExecuteAction(THLListAction::Edit, std::string());
}

// Rows and keys are copied first, because the nodes disappear during the work. The database comes
// before the tree: if deleting there fails, list and other windows remain unchanged.
bool THLCTILogListCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> calls = SelectedCalls();
    if (calls.empty()) return false;
    std::vector<THLCTILogRow> rows;
    std::vector<std::string> keys;
    for (const THLTreeNode* node : calls) {
        rows.push_back(*RowOf(*node));
        keys.push_back(node->Key);
    }
    if (ask && !HLShowQuestionOnForm(Services.Owner, HLCTILogDeleteQuestion(rows), "Anruf löschen", std::string(), 0,
                                     "icoDelete"))
        return false;
    if (!HLCTILogDelete(fConnection, keys)) return false;
    std::string next;
    // Each node is looked up by its key again, as removing one may change the tree. The node after
    // the last removal wins: of A, B, C, D with A and C deleted, first B and then D follows, so D
    // is focused after the read. With nothing following, the key is empty.
    for (const std::string& key : keys)
        if (const THLTreeNode* node = fCore.Nodes().Find(key)) {
            const THLTreeNode* after = fCore.RemoveNodeAndFocusNext(*node);
            next = after ? after->Key : std::string();
        }
    for (const std::string& key : keys) Broadcast(hlicsDelete, key);
    // The group sums anew, the call after the last deleted one focused.
    fCore.ClearSelection(true);
    fCore.Read(next);
    fCore.DisplayStatus();
    return true;
}

bool THLCTILogListCommands::CreateTimeEntry() {
    const THLCTILogRow* focused = FocusedCall();
    if (!focused || !CheckEnabled(pmcctiAddTimestamp) || !Installed(pmcctiAddTimestamp)) return false;
    // A copy, because the dialogs below may let the list be read again, which would take the row
    // away under a pointer.
    const THLCTILogRow call = *focused;
    const THLDesktopServices& services = *ContextServices();
    auto* owner = static_cast<QWidget*>(Services.Owner);
    const std::optional<std::string> project = (*services.PickProjectOfUser)(owner, fCore.Context, call.CreatorNr);
    // No value means that the choice was cancelled. It is tested before anything is written, so
    // cancelling leaves the call as it was.
    if (!project) return false;
    THLCTILogTimeEntry entry;
    if (!HLCTILogAssignProject(fConnection, call, *project, entry)) return false;
    (*services.NewTimeEntryOfCall)(owner, fCore.Context, entry);
    // What the time entry dialog returned is not asked. The project has been assigned by then, so
    // the call is announced and read again in any case.
    Broadcast(hlicsRereadItem, call.CtilogNr);
    fCore.Read(call.CtilogNr);
    return true;
}

// The result is the column that can be edited in place, or -1 for none. Group rows have no comment
// of their own, and a hidden column cannot take an editor.
int THLCTILogListCommands::EditColumn(const TqdHLListCore&, const THLTreeNode& node) const {
    if (node.Kind != THLCTILogListBinding::KindCall || !ColumnVisible(hlcolComment)) return -1;
    const THLCTILogCommandState s = State();
    return !s.DisabledEdit && !s.ReadOnly && s.EditCalls ? hlcolComment : -1;
}

bool THLCTILogListCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    return column == hlcolComment && SetComment(node, text);
}

// The row is changed in place instead of reading the list again, so focus and scrolling stay. If
// the database refuses, the old text remains and nobody is told.
bool THLCTILogListCommands::SetComment(const THLTreeNode& node, const std::string& text) {
    const THLCTILogRow* row = RowOf(node);
    if (!row || node.Kind != THLCTILogListBinding::KindCall) return false;
    std::string written;
    if (!HLCTILogSetComment(fConnection, row->CtilogNr, text, written)) return false;
    // The text goes into the record, from which the next edit starts, and into the cell values
    // that are displayed; changing one alone would let them drift apart. The written text is used,
    // not the input, since the two may differ. Alter the record in place: replacing it would leave
    // row dangling for the broadcast below.
    fCore.ChangeNode(node, [&](THLTreeNode& n) {
        if (auto* r = std::any_cast<THLCTILogRow>(&n.Record)) r->Comment = written;
        if (n.Values.size() > hlcolComment) n.Values[hlcolComment] = written;
    });
    Broadcast(hlicsRereadItem, row->CtilogNr);
    return true;
}

THLCTILogPrintArgs THLCTILogListCommands::PrintArgs() const {
    THLCTILogPrintArgs args;
    args.Filter = fBinding.Filter;
    // Sorting the pairs orders by position first. Columns 0, 1, 2 at positions 2, 0, 1 are printed
    // as 1, 2, 0, the order seen on the screen.
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = fCore.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].Visible) shown.emplace_back(columns[c].Position, static_cast<int>(c));
    std::sort(shown.begin(), shown.end());
    for (const auto& [position, column] : shown) args.VisibleColumns.push_back(column);
    for (const THLTreeNode* node : SelectedCalls()) args.Selected.push_back(node->Key);
    HLCTILogPrintHeader(fConnection, args);
    if (Named(fBinding.Filter.FilterUserNr))
        args.UserName = HLGetUsername(fUser, fBinding.Filter.FilterUserNr, false, false, true, &fConnection);
    // A date of 0 means that this end is open, so one given end is enough for the text. Without
    // either, the range stays empty.
    if (fBinding.Filter.DateFrom > 0 || fBinding.Filter.DateTill > 0)
        args.DateRange =
            BuildDaterangeText(false, drdmStandard, true, fBinding.Filter.DateFrom, fBinding.Filter.DateTill);
    return args;
}

// The number is ignored, as PrintArgs takes the selection. The arguments are gathered only after
// the checks have passed, since that also reads the header through the connection.
bool THLCTILogListCommands::Print(const std::string&, bool preview) {
    return fRead && CheckEnabled(pmcctiPrint) && Services.Print(PrintArgs(), preview);
}

void THLCTILogListCommands::Broadcast(THLItemChangedState state, const std::string& nr) const {
    Services.ItemChanged(hlitCTILog, state, nr);
}

// Picks the smallest update that suffices: selecting a call, reading one call or reading the whole
// list. Broadcasts of this object are skipped, because its actions have already brought the list
// up to date.
void THLCTILogListCommands::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr,
                                        const std::string&, const THLItemChangedReceiver* self) {
    if (self == this || !fRead) return;
    // The call shown alone selected, its group opened.
    if (type == hlitCTILog && state == hlicsGoto) {
        // The old selection goes even when the call is not in this list, so a call selected
        // earlier cannot be mistaken for the one meant.
        fCore.ClearSelection(true);
        if (const THLTreeNode* node = fCore.Nodes().Find(nr); node && node->Kind == THLCTILogListBinding::KindCall) {
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(nr);
            fCore.ExpandParents(node);
        }
        fCore.DisplayStatus(); // the window shows the selection
        return;
    }
    // One call: read again alone (gone when deleted), its group's sums with it.
    if (type == hlitCTILog && state != hlicsRereadList && state != hlicsHandled && !nr.empty()) {
        // When the single read fails, the whole list is read instead. A broadcast without a
        // number, or with hlicsRereadList, does not come here and leads to the full read below.
        if (!fBinding.ReadCall(fCore, fConnection, nr)) fCore.Read(fCore.FocusedKey());
        return;
    }
    // A call, or a client, contact, project or user that the calls show.
    if (type == hlitCTILog || type == hlitClient || type == hlitContact || type == hlitProject || type == hlitUser)
        fCore.Read(fCore.FocusedKey());
}

// Stored numbers are checked before they become enum values, since a cast does not check its
// range. The Store of the list goes before the general one; without any store the current settings
// stay.
void THLCTILogListCommands::ReadUserparams() {
    const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    THLCTILogFilter& f = fBinding.Filter;
    f.RecordLimit = static_cast<int>(std::max<std::int64_t>(0, store->ReadInteger(section, "FilterRecordLimit", 0)));
    const std::int64_t state = store->ReadInteger(section, "FilterState", 0);
    // A value out of range falls back to showing all calls. The grouping below is clamped instead:
    // a negative value becomes 0, one too large hlgbctiContact.
    f.State = state >= 0 && state <= hlclfsOutgoing ? static_cast<THLCTILogFilterState>(state) : hlclfsAll;
    ChartMode = store->ReadInteger(section, "ChartMode", 0) == 2 ? 2 : 0;
    ShowChartLegend = store->ReadUserParam(section, "ShowChartLegend", Variant(true)).AsBoolean();
    ShowChart3D = store->ReadUserParam(section, "ShowChart3D", Variant(true)).AsBoolean();
    const std::int64_t group = store->ReadInteger(section, "GroupBy", 0);
    f.GroupBy = static_cast<THLCTILogGroupBy>(std::clamp<std::int64_t>(group, 0, hlgbctiContact));
    f.SearchText = store->ReadString(section, "FilterPhonenumber", "");
    FilterShowAllProjects = store->ReadUserParam(section, "FilterShowAllProjects", Variant(false)).AsBoolean();
    const std::int64_t date = store->ReadInteger(section, "FilterDate", 0);
    const auto filter = date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll;
    // Stored dates matter for the free range alone, with the current dates as the default. They
    // must be in the filter before SetFilterDate, which does not compute them for this case.
    if (filter == hlfdDateUserdefined) {
        f.DateFrom = store->ReadUserParam(section, "FilterDateFrom", Variant(f.DateFrom)).AsDateTime();
        f.DateTill = store->ReadUserParam(section, "FilterDateTill", Variant(f.DateTill)).AsDateTime();
    }
    // A named filter is stored by its kind and gets its range anew here, so "Heute" stored
    // yesterday means today after loading.
    SetFilterDate(filter);
}

// The counterpart of ReadUserparams: names and number forms must match there, or a setting
// silently returns to its default. The enums are stored as plain numbers, so renumbering them
// would change the meaning of stored settings.
void THLCTILogListCommands::WriteUserparams() {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store) return;
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    const THLCTILogFilter& f = fBinding.Filter;
    store->WriteUserParam(section, "FilterRecordLimit", Variant(f.RecordLimit));
    store->WriteUserParam(section, "FilterState", Variant(static_cast<int>(f.State)));
    store->WriteUserParam(section, "ChartMode", Variant(ChartMode));
    store->WriteUserParam(section, "ShowChartLegend", Variant(ShowChartLegend));
    store->WriteUserParam(section, "ShowChart3D", Variant(ShowChart3D));
    store->WriteUserParam(section, "GroupBy", Variant(static_cast<int>(f.GroupBy)));
    store->WriteUserParam(section, "FilterPhonenumber", Variant(f.SearchText));
    store->WriteUserParam(section, "FilterShowAllProjects", Variant(FilterShowAllProjects));
    store->WriteUserParam(section, "FilterDate", Variant(static_cast<int>(FilterDate)));
    const bool own = FilterDate == hlfdDateUserdefined;
    // The dates of a named filter are computed at loading, so 0 is written in their place and no
    // outdated range is kept.
    store->WriteUserParam(section, "FilterDateFrom", Variant(own ? f.DateFrom : 0.0));
    store->WriteUserParam(section, "FilterDateTill", Variant(own ? f.DateTill : 0.0));
}

} // namespace hl
