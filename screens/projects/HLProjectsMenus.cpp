// The project list's toolbar, its drop-down menus and its context menu, all from the commands table: every button
// and item carries its command number, runs it through the dispatch and takes its enabled state from the command's
// rule.
#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/projects/HLProjectsCommands.h"

#include <set>

namespace hl {

namespace {

// A client number that GeneralMenu does not take for a real client: a row that carries it gets no
// quick start, quote or invoice entry.
constexpr const char* kAllClients = "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}";

// A null record gives false, so a true result also vouches for the pointer. ColumnMenu builds on
// this when it reads rec behind its flags e, s and p without testing it again. User and client
// rows are no projects here.
bool IsProject(const TProjectRec* rec) {
    return rec && (rec->Nodetype == ntProject || rec->Nodetype == ntSubProject || rec->Nodetype == ntMainProject);
}

void AddSeparator(THLMenuItems& items) {
    items.push_back(HLMenuSeparator());
}

} // namespace

int TqdHLTreeProjectsCommands::SelectedCount() const {
    // Counts selected nodes of the whole tree whatever their kind, client and user rows included,
    // unlike SelectedRecs, which is asked for certain kinds.
    int count = 0;
    for (const THLTreeNode* n : fCore.Nodes().All()) count += n->Selected ? 1 : 0;
    return count;
}

THLMenuItem TqdHLTreeProjectsCommands::Item(const std::string& caption, int pmcmd, int image, bool visible) const {
    THLMenuItem item = HLMenuItem(caption, pmcmd, std::string(), false, 0, image);
    // Visibility is the caller's decision, the enabled state that of the command's rule, so an
    // entry may be shown greyed. A caller that wants another enabled state has to set it after
    // this call, as NewProjectItems does.
    item.Visible = visible;
    item.Enabled = CheckEnabled(pmcmd);
    return item;
}

THLMenuItem TqdHLTreeProjectsCommands::Value(const std::string& caption, int pmcmd, const std::string& data,
                                             bool current, int image, int group) const {
    THLMenuItem item = HLMenuItem(caption, pmcmd, data, current, group, image);
    item.Default = current;
    // The value a row already has is ticked and can't be chosen again, as that would change
    // nothing. With more than one row selected it stays enabled, because the other rows may hold
    // another value: with two projects selected and the focused one at a given priority, choosing
    // that priority still changes the second.
    item.Enabled = CheckEnabled(pmcmd) && (!current || SelectedCount() > 1);
    return item;
}

// --- the sub-menus ----------------------------------------------------------------------------------------------

THLMenuItems TqdHLTreeProjectsCommands::StartProjectItems() const {
    // Serves the drop-down of the start button as well as a click on the actions cell of a project
    // that is not running.
    THLMenuItems items;
    THLMenuItem start = Item("Projekt starten", pmcprStartProject, 14);
    start.Default = true;
    start.String1 = "-1";
    items.push_back(start);
    AddSeparator(items);
    // Without the right this entry is still in the list, only invisible, so the positions of the
    // entries do not depend on rights.
    THLMenuItem retro = Item("Projekt rückwirkend starten", pmcprStartProjectRetroactively, 157,
                             Has(hlrights::StartProjectsRetroactively));
    retro.String1 = "-1";
    items.push_back(retro);
    THLMenuItem comment = Item("Projekt mit Kommentar starten", pmcprStartProjectWithComment, 160);
    comment.String1 = "-1";
    items.push_back(comment);
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::StopProjectItems() const {
    // Offered by CellClickMenu when the clicked project is the running one; the toolbar's stop
    // button has no menu.
    THLMenuItems items;
    THLMenuItem stop = Item("Projekt stoppen", pmcprStopProject, 59);
    stop.Default = true;
    items.push_back(stop);
    AddSeparator(items);
    items.push_back(Item("Zeitstempel verwerfen", pmcprCancelTimestamp, 12));
    items.push_back(Item("Zeitstempel umbuchen", pmcprMoveTimestamp, 165));
    items.push_back(Item("Zeitstempel kürzen", pmcprShortenTimestamp, 168, Has(hlrights::EditTimestamps)));
    items.push_back(Item("Zeitstempel splitten", pmcprSplittTimestamp, 117));
    AddSeparator(items);
    // The same command as the commented start in StartProjectItems, under another caption and
    // picture, here for a project that is already running.
    items.push_back(Item("Zwischenstempeln mit Kommentar", pmcprStartProjectWithComment, 162));
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::RecordLimitItems() const {
    THLMenuItems items;
    const int limit = fList.LimitRecordCount;
    // Any limit of 0 or less means no limit and ticks this entry, although choosing it sends -1.
    items.push_back(Value("< Alle >", pmcprFilterSetRecordLimit, "-1", limit <= 0));
    AddSeparator(items);
    // Only these limits can be ticked: with a limit of 250 set elsewhere no entry carries a tick.
    for (int n : {10, 50, 100, 500, 1000, 2000})
        items.push_back(Value(std::to_string(n), pmcprFilterSetRecordLimit, std::to_string(n), limit == n));
    // a filter item stays enabled when ticked
    for (THLMenuItem& i : items) i.Enabled = !i.IsSeparator();
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::LastTimestampFilterItems() const {
    static const char* const kCaptions[] = {"Alle anzeigen", "Heute",        "Gestern",       "Diese Woche",
                                            "Letzte Woche",  "Dieser Monat", "Letzter Monat", "Dieses Jahr",
                                            "Letztes Jahr",  "Freie Eingabe"};
    THLMenuItems items;
    // The number is at once the filter value sent with the command and the index into kCaptions. A
    // new filter value therefore needs its caption at the same place, and hlftsUserdefined must
    // stay a valid index. The separators come before "Heute" (1), "Dieses Jahr" (7) and "Freie
    // Eingabe" (9).
    for (int i = 0; i <= hlftsUserdefined; ++i) {
        if (i == 1 || i == 7 || i == 9) AddSeparator(items);
        THLMenuItem item = HLMenuItem(kCaptions[i], pmcprFilterLastTimestamp, std::to_string(i),
                                      fList.FilterLastTimestampAfter == i, 3);
        item.Default = item.Checked;
        items.push_back(item);
    }
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::StatusFilterItems() const {
    const auto& active = fList.Env.ProjectstateActive;
    const TFilterProjectStates& filter = fList.FilterStatus;
    THLMenuItems items;
    // Several states may be ticked together, so the items carry group 0 and not the group number
    // the single-choice menus use.
    const auto add = [&](int state, bool ticked) {
        items.push_back(HLMenuItem(HLGetProjectStatusFilterText(state), pmcprFilterProjectstate, std::to_string(state),
                                   ticked, 0, HLGetProjectstateImageIndex(state)));
        items.back().ProjectStatePicture = true;
    };
    // An empty filter works like the one for all states, so the entry is ticked in both cases.
    add(kHLProjectStateAll, filter.Contains(kHLProjectStateAll) || filter.Empty());
    AddSeparator(items);
    // The two number ranges, 0 to 6 and 100 to 109, are offered only as far as the list's
    // environment calls a state active. The entries for all and for archived projects do not
    // depend on that.
    for (int state = 0; state <= 6; ++state)
        if (active(state)) add(state, filter.Contains(state));
    AddSeparator(items);
    for (int state = 100; state <= 109; ++state)
        if (active(state)) add(state, filter.Contains(state));
    AddSeparator(items);
    add(kHLProjectStateArchived, filter.Contains(kHLProjectStateArchived));
    // When no state between 100 and 109 is active, the separators before and after that range
    // meet; this removes the doubled one.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::NewProjectItems() const {
    THLMenuItems items;
    items.push_back(Item("Neues Hauptprojekt", pmcprNewMainProject));
    THLMenuItem sub = Item("Neues Unterprojekt", pmcprNewSubProject);
    const TProjectRec* rec = SelectedData();
    // Replaces the enabled state set by Item: a sub-project needs a focused row with a project
    // number to belong to. Without a focused row rec is null and the entry is greyed.
    sub.Enabled = rec && HLCheckGuidNotEmpty(rec->project_nr);
    items.push_back(sub);
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::PriorityFilterItems() const {
    THLMenuItems items;
    // A default-constructed set stands for no filter, and choosing the entry sends empty data
    // instead of a number.
    items.push_back(
        HLMenuItem("Alle Anzeigen", pmcprFilterPriority, std::string(), fList.FilterPriority == THLPriorities()));
    AddSeparator(items);
    // Walks the enumerators as numbers, so those from hlpriASAP to hlpriLowest must follow each
    // other without gaps. Each is ticked on its own, as the filter is a set.
    for (int p = hlpriASAP; p <= hlpriLowest; ++p)
        items.push_back(HLMenuItem(HLGetPrioritytext(p), pmcprFilterPriority, std::to_string(p),
                                   fList.FilterPriority.Contains(static_cast<THLPriority>(p)), 0,
                                   HLGetPriorityImageIndex(p)));
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::AccountmodeFilterItems() const {
    THLMenuItems items;
    const auto add = [&](int mode, const std::string& caption) {
        // Mode 0 sends empty data, the others their number: "Alle anzeigen" sends "", mode 2 sends
        // "2". The filter holds one mode, so the items share a group and at most one is ticked.
        THLMenuItem item = HLMenuItem(caption, pmcprFilterAccountmode, mode == 0 ? std::string() : std::to_string(mode),
                                      static_cast<int>(fList.FilterAccountMode) == mode, 1);
        item.Default = item.Checked;
        items.push_back(item);
    };
    add(0, "Alle anzeigen");
    AddSeparator(items);
    // Menu captions take an ampersand as the mark of an access key, so one that belongs to the
    // text has to be escaped.
    for (int mode = 1; mode <= 3; ++mode) add(mode, EscapeAmpersands(HLGetFilterAccountmodeText(mode)));
    AddSeparator(items);
    add(4, EscapeAmpersands(HLGetFilterAccountmodeText(4)));
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::ChartItems() const {
    THLMenuItems items;
    // The two chart entries share a group, and the current mode is also the default entry.
    THLMenuItem off = HLMenuItem("Kein Diagramm", pmcprShowChartOff, std::string(), fList.ChartMode == hlcmNone, 2);
    off.Default = off.Checked;
    items.push_back(off);
    AddSeparator(items);
    THLMenuItem time =
        HLMenuItem("Diagramm für Zeit", pmcprShowChartTime, std::string(), fList.ChartMode == hlcmShowTimes, 2);
    time.Default = time.Checked;
    items.push_back(time);
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::GroupByItems() const {
    const struct {
        const char* Caption;
        int Command;
        TqdHLTreeProjectsGroupBy GroupBy;
        bool Shown;
    } kItems[] = {
        {"Keine", pmcprGroupByNone, hlgbprNone, true},
        {"-", -1, hlgbprNone, true},
        {"Projekttyp", pmcprGroupByProjecttype, hlgbprProjecttype, true},
        {"Status", pmcprGroupByStatus, hlgbprStatus, true},
        {"Priorität", pmcprGroupByPriority, hlgbprPriority, true},
        {"Fortschritt", pmcprGroupByProgress, hlgbprProgress, true},
        {"Zeitverbr. %", pmcprGroupByProgressTarget, hlgbprProgress_target, true},
        {"Anfangsdatum", pmcprGroupByStartDate, hlgbprStartDate, true},
        {"Enddatum", pmcprGroupByEndDate, hlgbprEndDate, true},
        {"Verantwortlicher", pmcprGroupByUserInCharge, hlgbprUserInCharge, true},
        {"Mitarbeiter", pmcprGroupByUser, hlgbprUser, fList.Env.UseProjectAssignments},
        {"Hauptarbeitsgruppe", pmcprGroupByWorkgroup, hlgbprWorkgroup, fList.Env.WorkgroupMode != hlwmOff},
        {"Sicherheitsstufe", pmcprGroupBySecuritylevel, hlgbprSecuritylevel, true},
        {"Abr.modus", pmcprGroupByAccountmode, hlgbprAccountmode, true},
        {"Eskalationsstatus", pmcprGroupByEscalationstate, hlgbprEscalationstate, true},
        {"Preisliste", pmcprGroupByPricetable, hlgbprPricetable, fList.Env.PricetablesAllowed},
    };
    THLMenuItems items;
    for (const auto& i : kItems) {
        // A negative command marks a separator; the other members of such a table row are not
        // looked at.
        if (i.Command < 0) {
            AddSeparator(items);
            continue;
        }
        THLMenuItem item = HLMenuItem(i.Caption, i.Command, std::string(), fList.GroupBy() == i.GroupBy, 2);
        item.Default = item.Checked;
        // A grouping the configuration does not allow, such as by workgroup with workgroups off,
        // stays in the list but invisible.
        item.Visible = i.Shown;
        items.push_back(item);
    }
    AddSeparator(items);
    for (int field = 1; field <= 10; ++field) {
        bool shown = false;
        const std::string caption = fList.UserFieldCaption(field, &shown);
        // A user field needs both the shown flag from UserFieldCaption and a definition line that
        // is not empty. Fields count from 1 but the vector from 0, so the size is tested before
        // field - 1 is used as an index.
        if (!shown || field > static_cast<int>(fList.Env.UserFields.size()) || fList.Env.UserFields[field - 1].empty())
            continue;
        // The grouping values of the user fields follow each other: field 3 is compared with
        // hlgbprUserdef1 + 2, while the command gets "3" as its data.
        THLMenuItem item = HLMenuItem(caption, pmcprGroupByUserdef, std::to_string(field),
                                      fList.GroupBy() == hlgbprUserdef1 + field - 1, 2);
        item.Default = item.Checked;
        items.push_back(item);
    }
    HLPopupmenuStripDuplicateSeperators(items);
    // When no user field passed the tests, the separator added before the loop would end the menu.
    if (!items.empty() && items.back().IsSeparator()) items.pop_back();
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::DropDownMenu(int pmcmd) const {
    THLMenuItems items;
    std::string title;
    // The start and the new button open their menus under their own command number, so each of
    // these menus has two case labels. An unknown command returns an empty list before a title
    // could be put on it.
    switch (pmcmd) {
    case pmcprStartProjectOpenPopupMenu:
    case pmcprStartProject:
        title = "Projektstart";
        items = StartProjectItems();
        break;
    case pmcprFilterRecordLimitOpenPopupMenu:
        title = "Projektanzahl";
        items = RecordLimitItems();
        break;
    case pmcprShowChartOpenPopupmenu:
        title = "Kuchendiagramm";
        items = ChartItems();
        break;
    case pmcprFilterStatusOpenPopupmenu:
        title = "Filter nach Status";
        items = StatusFilterItems();
        break;
    case pmcprFilterPriorityOpenPopupMenu:
        title = "Filter auf Priorität";
        items = PriorityFilterItems();
        break;
    case pmcprFilterProjecttypeOpenPopupMenu:
        title = "Filter auf Projekttyp";
        items = ProjecttypeFilterItems();
        break;
    case pmcprFilterAccountmodeOpenPopupMenu:
        title = "Filter auf Abrechnungsmodus";
        items = AccountmodeFilterItems();
        break;
    case pmcprFilterLastTimestampOpenPopupMenu:
        title = "Zeiten vorhanden";
        items = LastTimestampFilterItems();
        break;
    case pmcprGroupByOpenPopupmenu:
        title = "Gruppierung";
        items = GroupByItems();
        break;
    case pmcprNewOpenPopupMenu:
    case pmcprNew:
        title = "Neu";
        items = NewProjectItems();
        break;
    default:
        return items;
    }
    // Named by exclusion: a command that is not listed here counts as one of the filter bar. A
    // further menu of the main toolbar has to be added to this condition, or its title would
    // follow the wrong bar's captions.
    const bool filterBar = pmcmd != pmcprStartProject && pmcmd != pmcprNew && pmcmd != pmcprShowChartOpenPopupmenu &&
                           pmcmd != pmcprStartProjectOpenPopupMenu && pmcmd != pmcprNewOpenPopupMenu;
    const bool captions =
        filterBar && fCore.Toolbars.HasFilter ? fCore.Toolbars.FilterCaptions : fCore.Toolbars.MainCaptions;
    // The title is added only where the button itself shows no caption. In a list without a filter
    // toolbar the filter buttons go by the caption setting of the main toolbar.
    if (!captions) HLMenuInsertTitle(items, title);
    return items;
}

// --- the toolbar ------------------------------------------------------------------------------------------------

void TqdHLTreeProjectsCommands::RegisterCommands() {
    // Filter buttons go to the filter toolbar only if the list has one and it is shown; otherwise
    // they join the main toolbar, so the filters stay within reach.
    const std::uint8_t filterBar = fCore.Toolbars.HasFilter && fCore.Toolbars.FilterVisible
                                       ? std::uint8_t{hlcpFilterToolbar}
                                       : std::uint8_t{hlcpMainToolbar};
    struct TButton {
        int Id;
        const char* Caption;
        THLCommandStyle Style;
        int Image;
        const char* Hint;
        bool Filter;
        bool AlwaysEnabled;
        int SeparatorAfter; // 0 none; else the separator is shown with any of the buttons back to this many
    };
    // The order here is the order on the bar. SeparatorAfter counts back from its own button: the
    // 5 at pmcprManualEntry covers the note, item, history, task and manual entry buttons, the 2
    // at pmcprExpandAll covers collapse and expand.
    static constexpr TButton kButtons[] = {
        {pmcprFilterRecordLimitOpenPopupMenu, "< Alle >", hlcsDropDown, 315, "Anzahl einzulesender Projekte", true,
         true, 0},
        {pmcprFilterLastTimestampOpenPopupMenu, "Zeiten vorhanden", hlcsDropDown, 16,
         "Zeigt nur Projekt an für die seit einem bestimmten Datum Zeiten erfasst wurden.", true, true, 0},
        {pmcprFilterAccountmodeOpenPopupMenu, "Abr.modus", hlcsDropDown, 17, "Filter auf Abrechnungsmodus", true, true,
         0},
        {pmcprFilterPriorityOpenPopupMenu, "Priorität", hlcsDropDown, 105, "Filter auf Priorität", true, true, 0},
        {pmcprFilterProjecttypeOpenPopupMenu, "Projekttyp", hlcsDropDown, 99, "Filter auf Projekttyp", true, true, 0},
        {pmcprFilterStatusOpenPopupmenu, "Status", hlcsDropDown, 35, "Filter auf Projektstatus", true, true, 0},
        {pmcprGroupByOpenPopupmenu, "Gruppierung", hlcsDropDown, 65, "Gruppierung ändern", true, true, 1},
        {pmcprCollapseAll, "Zu", hlcsButton, 66, "Alles zuklappen", false, true, 0},
        {pmcprExpandAll, "Auf", hlcsButton, 67, "Alles aufklappen", false, true, 2},
        {pmcprShowChartOpenPopupmenu, "Chart", hlcsDropDown, 238, "Kuchendiagramm anzeigen", false, true, 1},
        {pmcprNewNote, "Neue Notiz", hlcsButton, 129, "Neue Notiz", false, false, 0},
        {pmcprNewProjectItem, "Neue Leistung", hlcsButton, 38, "Neue Leistung", false, false, 0},
        {pmcprNewHistory, "Neuer Hist.eintrag", hlcsButton, 130, "Neuer Hist.eintrag", false, false, 0},
        {pmcprNewTodo, "Neue Aufgabe", hlcsButton, 74, "Neue Aufgabe", false, false, 0},
        {pmcprManualEntry, "Nachtrag", hlcsButton, 63, "Zeitstempel nachtragen", false, false, 5},
        {pmcprStopProject, "Stopp", hlcsButton, 59, "Projekt stoppen", false, false, 0},
        {pmcprStartProject, "Start", hlcsDropDown, 14, "Projekt starten", false, false, 0},
        {pmcprQuickstartProject, "Schnellstart", hlcsButton, 152, "Schnellstartprojekt starten", false, false, 3},
        {pmcprRefresh, "Aktualisieren", hlcsButton, 186, "Aktualisieren", false, false, 1},
        {pmcprExportToExcel, "Export", hlcsButton, 70, "Export nach Excel", false, false, 1},
        {pmcprPrint, "Drucken", hlcsDropDown, 3, "Drucken", false, false, 0},
        {pmcprEdit, "Bearbeiten", hlcsButton, 2, "Bearbeiten", false, false, 0},
        {pmcprDelete, "Löschen", hlcsButton, 1, "Projekt löschen", false, false, 0},
        {pmcprDeleteClient, "Löschen", hlcsButton, 1, "Kunde löschen", false, false, 0},
        {pmcprDeleteUser, "Löschen", hlcsButton, 1, "Mitarbeiter aus Projekt entfernen", false, false, 0},
        {pmcprNew, "Neu", hlcsDropDown, 0, "Neues Projekt", false, false, 0},
    };
    // Takes out the commands with these numbers before they are added below, so that registering
    // again does not leave two commands with one number.
    std::erase_if(fCore.Commands,
                  [](const THLListCommand& c) { return c.Id >= 0 && c.Id <= kHLProjectsReportCommand; });
    std::set<int> onBar;
    std::vector<int> recent;
    for (const TButton& b : kButtons) {
        THLListCommand c;
        c.Id = b.Id;
        c.Text = b.Caption;
        c.Style = b.Style;
        c.ImageIndex = b.Image;
        c.Hint = b.Hint;
        c.Places = b.Filter ? filterBar : std::uint8_t{hlcpMainToolbar};
        const int id = b.Id;
        // A button marked AlwaysEnabled gets no Enabled function at all; the others ask the
        // command's rule each time.
        if (!b.AlwaysEnabled) c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Visible = [this, id](const TqdHLListCore&) {
            // Despite its name this is true for the buttons that are neither start, stop nor quick
            // start. Those three need the option hlpoCanStartStopProject besides their own
            // visibility rule.
            const bool startStop = id != pmcprStopProject && id != pmcprStartProject && id != pmcprQuickstartProject;
            return CheckVisible(id) && (startStop || fList.OptionsExt().Contains(hlpoCanStartStopProject));
        };
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        // Printing is the one drop-down whose menu does not come from DropDownMenu; the core
        // builds its list of print views.
        if (b.Style == hlcsDropDown && id != pmcprPrint)
            c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        if (id == pmcprPrint) c.Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
        fCore.Commands.push_back(c);
        recent.push_back(id);
        // recent holds the buttons since the last separator, and the group is its tail. At
        // pmcprGroupByOpenPopupmenu seven buttons have been collected but the count is 1, so that
        // separator follows the grouping button alone. std::min keeps the range inside the vector
        // should a count be larger than the buttons collected.
        if (b.SeparatorAfter > 0) {
            // shown with any of the buttons of its group
            const std::vector<int> group(
                recent.end() - std::min<int>(b.SeparatorAfter, static_cast<int>(recent.size())), recent.end());
            THLListCommand separator = HLCommandSeparator(c.Places);
            // The buttons are looked up by number each time, as pointers into Commands would not
            // survive the vector growing. A button without a Visible function counts as visible.
            separator.Visible = [this, group](const TqdHLListCore& core) {
                for (int member : group)
                    for (const THLListCommand& command : core.Commands)
                        if (command.Id == member && (!command.Visible || command.Visible(core))) return true;
                return false;
            };
            fCore.Commands.push_back(separator);
            recent.clear();
        }
        onBar.insert(id);
    }
    // try_emplace keeps an entry that already exists, so a visibility set before outweighs these
    // defaults.
    if (!fCore.HasOption(hlopShowButtonRefresh)) fCore.VisibleButtons.try_emplace(pmcprRefresh, false);
    fCore.VisibleButtons.try_emplace(pmcprEdit, false); // offered in the toolbar's configuration, hidden at first
    // The commands of the menus: no button, the same path.
    for (int id = 0; id <= kHLProjectsCommandLast; ++id) {
        // A number that already has its button is skipped; a second command with the same number
        // would compete with it in searches by number.
        if (onBar.count(id)) continue;
        THLListCommand c;
        c.Id = id;
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        fCore.Commands.push_back(c);
    }
    // The keys of the commands (with Ctrl; none while the list is read-only).
    static constexpr std::pair<int, const char*> kKeys[] = {
        {pmcprManualEntry, "Ctrl+T"}, {pmcprProjectDuplicate, "Ctrl+D"}, {pmcprNewTodo, "Ctrl+G"},
        {pmcprPrint, "Ctrl+P"},       {pmcprReminderAdd, "Ctrl+R"},      {pmcprMoveDown, "Ctrl+U"},
        {pmcprMoveUp, "Ctrl+O"}};
    // Runs after both loops, so that buttons and menu-only commands get their keys alike. ReadOnly
    // is read at registration, so the keys follow the value it has at that moment.
    if (!fCore.ReadOnly)
        for (THLListCommand& c : fCore.Commands)
            for (const auto& [id, keys] : kKeys)
                if (c.Id == id) c.Shortcut = keys;
    // An entry of the reports sub-menu prints its report for the focused row.
    THLListCommand report;
    report.Id = kHLProjectsReportCommand;
    report.Places = hlcpNone;
    report.Configurable = false;
    // The data of this command is the report's file, which goes straight to PrintReport and not
    // through ExecutePopupmenuCommand.
    report.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string& file) { PrintReport(file); };
    fCore.Commands.push_back(report);
    fHandler.Disconnect(); // before the new one: a registration again keeps the handler
    fHandler = fCore.SetCommandHandler(this);
}

std::optional<THLMenuItems> TqdHLTreeProjectsCommands::ContextMenu(const TqdHLListCore&, int column) const {
    // The optional is engaged even if the menu has no items.
    return BuildPopupmenu(column);
}

bool TqdHLTreeProjectsCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    const TProjectRec* rec = SelectedData();
    // The starting value stands for each action other than edit and delete. For those two the kind
    // of the focused row picks the command: a client row, a user row, else the project.
    int command = pmcprNew;
    if (action == THLListAction::Edit)
        command = rec && rec->Nodetype == ntClient ? pmcprEditClient
                  : rec && rec->Nodetype == ntUser ? pmcprEditUser
                                                   : pmcprEdit;
    else if (action == THLListAction::Delete)
        command = rec && rec->Nodetype == ntClient ? pmcprDeleteClient
                  : rec && rec->Nodetype == ntUser ? pmcprDeleteUser
                                                   : pmcprDelete;
    // False tells the caller that the command's rule refused and nothing was run.
    if (!CheckEnabled(command, guid)) return false;
    std::string result;
    // True only means that the command was handed on: the result text is dropped and not
    // evaluated.
    ExecutePopupmenuCommand(command, guid, result, std::string());
    return true;
}

// --- the context menu -------------------------------------------------------------------------------------------

THLMenuItems TqdHLTreeProjectsCommands::BuildPopupmenu(int column) const {
    // Any engaged answer wins, even an empty one. For an editable project ColumnMenu returns an
    // empty list on vtcActions, so no general menu appears there, while std::nullopt leads on to
    // GeneralMenu.
    if (std::optional<THLMenuItems> values = ColumnMenu(column)) return *values;
    THLMenuItems items = GeneralMenu();
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

bool TqdHLTreeProjectsCommands::CellHandCursor(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TProjectRec* rec = HLProjectRecOf(&node);
    // The same test decides on the cursor and, in CellClickMenu, on the menu, so the hand shows
    // only over cells of projects with a number and a time account.
    return column == vtcActions && IsProject(rec) && !rec->project_nr.empty() && rec->Timeaccount;
}

std::optional<THLMenuItems> TqdHLTreeProjectsCommands::CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                                                     int column) const {
    const TProjectRec* rec = HLProjectRecOf(&node);
    // CellHandCursor has to come first: once it is true, rec is known to be a project and not
    // null, and its state can be read. A read-only list shows the hand but opens no menu.
    if (!CellHandCursor(core, node, column) || fCore.ReadOnly || !HLProjectsStartableState(rec->projectstate))
        return std::nullopt;
    // An empty running number means that nothing runs, so it is ruled out before the comparison.
    return !Facts.RunningProject_Nr.empty() && rec->project_nr == Facts.RunningProject_Nr ? StopProjectItems()
                                                                                          : StartProjectItems();
}

// Builds the menu for changing the value in the clicked column of the focused row. std::nullopt
// says that the column has no such menu for this row, list state or user, and the general menu is
// opened instead.
std::optional<THLMenuItems> TqdHLTreeProjectsCommands::ColumnMenu(int column) const {
    const TProjectRec* rec = SelectedData();
    const bool readOnly = fCore.ReadOnly, noEdit = fCore.HasOption(hlopActionDisabledEdit);
    const bool assigning = fList.Displaymode == hldmprAssignProjects;
    // Contains IsProject, so e, s and p are false for client, user and null rows. The cases that
    // test one of them can therefore use rec directly.
    const bool base = IsProject(rec) && !readOnly && !noEdit && !assigning;
    const bool e = base && Has(hlrights::EditProject);
    // Either right opens the state menu, but its items also need ChangeProjectState: a user with
    // EditProject alone sees the states greyed. The progress menu behind p works the same way with
    // ChangeProjectProgress.
    const bool s = base && HasAny({hlrights::EditProject, hlrights::ChangeProjectState});
    const bool p = base && HasAny({hlrights::EditProject, hlrights::ChangeProjectProgress});
    const bool one = SelectedCount() > 0 || rec;
    // The counterpart of e for a client row. The columns for contact, workgroup and price table
    // ask it first, since e is false on such a row.
    const bool clientRow =
        rec && rec->Nodetype == ntClient && !readOnly && !noEdit && !assigning && Has(hlrights::EditClient);
    THLMenuItems items;
    // Adds an entry that opens an input dialog; data is the preset for that dialog. It is marked
    // as the default entry, so a second call in the same menu has to take the mark back.
    const auto single = [&](const std::string& caption, int command, const std::string& data, int image = -1,
                            bool enabled = true) {
        THLMenuItem item = HLMenuItem(caption, command, data, false, 0, image);
        item.Default = true;
        item.Enabled = one && enabled && CheckEnabled(command);
        items.push_back(item);
    };
    switch (column) {
    case vtcPriority:
        if (!e) return std::nullopt;
        for (int v = hlpriASAP; v <= hlpriLowest; ++v)
            items.push_back(Value(HLGetPrioritytext(v), pmcprSetPriority, std::to_string(v), rec->priority == v,
                                  HLGetPriorityImageIndex(v)));
        return items;
    case vtcAccountmode:
        if (!e) return std::nullopt;
        for (int v = hlamNone; v <= hlamInternalAndExternal; ++v)
            items.push_back(
                Value(HLGetAccountmodetext(v), pmcprSetAccountmode, std::to_string(v), rec->accountmode == v));
        return items;
    case vtcEscalationstate:
        if (!e) return std::nullopt;
        for (int v = hlesUnknown; v <= hlesMeasuresAreTaken; ++v)
            items.push_back(Value(HLGetEscalationstateText(v), pmcprSetEscalationState, std::to_string(v),
                                  rec->escalationstate == v));
        return items;
    case vtcSecurityLevel: {
        if (!e) return std::nullopt;
        static const char* const kLevels[] = {"keine", "Niedrig", "Mittel", "Hoch", "Sehr hoch", "Streng vertr."};
        // Offers no level above that of the list's user and never goes beyond the last caption. A
        // user with level 2 gets "keine", "Niedrig" and "Mittel".
        const int top = std::min(5, fList.User().Securitylevel);
        for (int v = 0; v <= top; ++v)
            items.push_back(Value(kLevels[v], pmcprSetSecurityLevel, std::to_string(v), rec->Securitylevel == v));
        return items;
    }
    case vtcActions:
        if (!e) return std::nullopt;
        return items;
    case vtcState: {
        if (!s) return std::nullopt;
        const auto& active = fList.Env.ProjectstateActive;
        // The state of an archived project is locked, whatever the rights, until it is no longer
        // archived.
        const bool mayChange = Has(hlrights::ChangeProjectState) && rec->archived == 0;
        const auto add = [&](int v) {
            THLMenuItem item = Value(HLGetProjectstateText(v, true), pmcprSetProjectState, std::to_string(v),
                                     rec->projectstate == v, HLGetProjectstateImageIndex(v), 1);
            item.ProjectStatePicture = true;
            // Narrows the result of Value instead of replacing it, so the rules for the ticked
            // value and for the command still hold.
            item.Enabled = item.Enabled && mayChange;
            items.push_back(item);
        };
        // The states appear in this order and not by number; the sub-menu in GeneralMenu lists the
        // same states by number.
        for (int v : {0, 1, 2, 4, 3, 6, 5})
            if (active(v)) add(v);
        AddSeparator(items);
        for (int v = 100; v <= 109; ++v)
            if (active(v)) add(v);
        AddSeparator(items);
        THLMenuItem archived = HLMenuItem("Archiviert", pmcprSetArchived, std::string(), rec->archived != 0, 0, 7);
        archived.Enabled = one && Has(hlrights::ArchiveProjects);
        // String1 carries today's day number only for a project that is not archived yet. For an
        // archived one it stays empty, and the tick shows the present state.
        if (rec->archived == 0) archived.String1 = std::to_string(static_cast<int>(Date()));
        items.push_back(archived);
        HLPopupmenuStripDuplicateSeperators(items);
        return items;
    }
    case vtcProgress_actual:
        if (!p) return std::nullopt;
        // Steps of ten; a progress of 35 ticks no entry.
        for (int v = 0; v <= 100; v += 10) {
            THLMenuItem item = Value(std::to_string(v) + " %", pmcprSetProgress, std::to_string(v), rec->progress == v);
            item.Enabled = item.Enabled && Has(hlrights::ChangeProjectProgress);
            items.push_back(item);
        }
        return items;
    case vtcProjectnumber:
        if (!e) return std::nullopt;
        single("Projektnummer ändern", pmcprSetProjectnumber, rec->projectnumber);
        // Taking over the main project's number makes sense only for a sub-project whose main
        // project has one. It is not offered while numbers are given automatically.
        if (rec->Nodetype == ntSubProject && !rec->parentprojectnumber.empty() && !Facts.AutoProjectNumbers) {
            THLMenuItem item = Item("Projektnummer von Hauptprojekt übernehmen", pmcprSetProjectnumberToMP);
            items.push_back(item);
        }
        return items;
    case vtcMinutesEstimated:
        if (!e) return std::nullopt;
        // The preset is the team's estimate in minutes, and projects without a time account get
        // the entry greyed.
        single("Aufwandsschätzung eingeben", pmcprSetMinutesEstimated, std::to_string(rec->MinutesEstimatedTeam), -1,
               rec->Timeaccount);
        if (fList.ModuleActive("Todos") && Has(hlrights::ViewTodos)) {
            AddSeparator(items);
            single("Aufwandsschätzung aus Aufgabenschätzungen summieren", pmcprSetMinutesEstimatedFromTodos,
                   std::string(), -1, rec->Timeaccount);
            // Takes back the default mark set by single, as typing the estimate is the default of
            // this menu.
            items.back().Default = false;
        }
        return items;
    case vtcMinutesNeededUser:
    case vtcMinutesNeededTotal:
        // Tests the row itself instead of using e: counting again is offered on client rows too
        // and does not ask for the right to edit projects. The middle entry of the condition
        // guards against a null record.
        if (!(IsProject(rec) || (rec && rec->Nodetype == ntClient)) || readOnly || noEdit) return std::nullopt;
        single("Projektsumme neu berechnen", pmcprRecalcMinutesNeeded, std::string());
        return items;
    case vtcPricePerBillingUnit:
        if (!e) return std::nullopt;
        // The price goes out through CurrToStr and is read back with TryStrToCurr in the command,
        // so both must agree on the format. With a flat rate there is no price per unit to change,
        // so the entry is greyed.
        single("Preis pro Einheit ändern", pmcprSetPricePerBillingUnit, CurrToStr(rec->PricePerBillingUnit), 23,
               !rec->hasflatrate);
        return items;
    case vtcFlatrate:
        if (!e) return std::nullopt;
        single("Pauschalpreis ändern", pmcprSetFlatrate, CurrToStr(rec->FlatratePrice), 23);
        return items;
    case vtcBillingUnit:
        if (!e) return std::nullopt;
        for (int minutes : {0, 5, 10, 15, 30, 45, 60}) {
            // 45 becomes "45 Minuten"; from 60 on the caption counts whole hours, while the data
            // stays in minutes.
            const std::string caption =
                minutes < 60 ? std::to_string(minutes) + " Minuten" : std::to_string(minutes / 60) + " Stunden";
            THLMenuItem item = Value(caption, pmcprSetBillingUnit, std::to_string(minutes),
                                     static_cast<int>(rec->BillingUnit) == minutes);
            item.Enabled = item.Enabled && !rec->hasflatrate;
            items.push_back(item);
        }
        return items;
    case vtcStartDate:
        if (!e) return std::nullopt;
        // The cast cuts off the time of day, 45000.75 becoming "45000", because the command reads
        // its data as an integer.
        single("Projektstart ändern", pmcprSetStartDate, std::to_string(static_cast<int>(rec->StartDateOrig)), 16);
        return items;
    case vtcEndDate:
        if (!e) return std::nullopt;
        single("Projektende ändern", pmcprSetEndDate, std::to_string(static_cast<int>(rec->EndDateOrig)), 16);
        return items;
    case vtcSubprojectOrder: {
        // Sub-project rows of kind ntSubProject get the general menu here; only ntProject and
        // ntMainProject have entries for the order.
        if (!e || (rec->Nodetype != ntProject && rec->Nodetype != ntMainProject)) return std::nullopt;
        if (rec->Nodetype == ntProject) {
            // Passes the stored order; the command shows it one lower and adds the one again when
            // writing.
            single("Reihenfolge ändern", pmcprSetSubprojectOrder, std::to_string(rec->subprojectorder));
            // A parent equal to the project's own number marks a main project, which has no
            // neighbours to be moved past.
            if (!rec->parent_project_nr.empty() && rec->parent_project_nr != rec->project_nr) {
                AddSeparator(items);
                items.push_back(Item("Nach Oben schieben\t\t" + HLShortcutText("Ctrl+O"), pmcprMoveUp, 21));
                items.push_back(Item("Nach Unten schieben\t\t" + HLShortcutText("Ctrl+U"), pmcprMoveDown, 22));
            }
        }
        AddSeparator(items);
        THLMenuItem alpha = Item("Alphabetisch Sortieren", pmcprSetSubprojectOrderAlphabetical);
        // Replaces the command's rule. On a main project both the lowest and the highest order
        // among the sub-projects must be above 1: 2 and 4 enable the entry, 0 and 4 do not.
        alpha.Enabled =
            one && (rec->Nodetype == ntProject || (rec->SubProjectOrder_min > 1 && rec->SubProjectOrder_max > 1));
        items.push_back(alpha);
        HLPopupmenuStripDuplicateSeperators(items);
        return items;
    }
    case vtcInCharge:
        if (!e) return std::nullopt;
        return UserInChargeItems(rec->incharge_nr, rec->project_nr);
    case vtcProjecttype:
        if (!e) return std::nullopt;
        return ProjecttypeItems();
    case vtcQuickAccess:
        if (!e) return std::nullopt;
        return QuickAccessItems();
    case vtcContactname:
        if (clientRow) return MaincontactItems(hlrights::EditClient, rec->maincontact_nr, rec->client_nr);
        if (!e) return std::nullopt;
        return MaincontactItems(hlrights::EditProject, rec->maincontact_nr, rec->client_nr);
    case vtcMainworkgroup:
        // Asked before the kind of row is looked at, so the right to assign workgroups is needed
        // for clients and projects alike, on top of the right to edit them.
        if (!Has(hlrights::AssignProjectsToWorkgroups)) return std::nullopt;
        if (clientRow) return MainWorkgroupItems(hlrights::EditClient, rec->client_mainworkgroup_nr);
        if (!e) return std::nullopt;
        return MainWorkgroupItems(hlrights::EditProject, rec->mainworkgroup_nr);
    case vtcPricetable:
        if (!Has(hlrights::ViewPricetables)) return std::nullopt;
        if (clientRow) return PricetableItems(Date(), hlrights::EditClient, rec->client_pricetable_id_nr);
        // A project that takes its price from somewhere else than a price table has no table to
        // choose.
        if (!e || rec->GetPriceFrom != gpmPricetable) return std::nullopt;
        return PricetableItems(Date(), hlrights::EditProject, rec->project_pricetable_id_nr);
    default:
        // The ten columns must follow each other without gaps: the third one sends "3", which the
        // command checks against 1 to 10 before using it.
        if (column >= vtcUserdefined1 && column <= vtcUserdefined10) {
            if (!e) return std::nullopt;
            single("Feldinhalt ändern", pmcprSetUserdef, std::to_string(column - vtcUserdefined1 + 1));
            return items;
        }
        return std::nullopt;
    }
}

// Builds the menu of the focused row in the numbered blocks below. Many entries are added even
// when they may not be used, with Visible off, and separators are set freely between blocks;
// BuildPopupmenu removes the doubled ones afterwards.
THLMenuItems TqdHLTreeProjectsCommands::GeneralMenu() const {
    const TProjectRec* rec = SelectedData();
    const bool ro = fCore.ReadOnly;
    const bool noNew = fCore.HasOption(hlopActionDisabledNew), noEdit = fCore.HasOption(hlopActionDisabledEdit),
               noDelete = fCore.HasOption(hlopActionDisabledDelete);
    const bool project = IsProject(rec), user = rec && rec->Nodetype == ntUser,
               client = rec && rec->Nodetype == ntClient;
    const bool clients = fList.ModuleActive("Clients");
    THLMenuItems items;
    // The pointer returned leads into the vector and holds only until the next entry or separator
    // is added. Block 1 therefore sets the default mark before it calls sep.
    const auto add = [&](const std::string& caption, int command, int image, bool shown) {
        items.push_back(Item(caption, command, image, shown));
        return &items.back();
    };
    const auto sep = [&] { AddSeparator(items); };

    // 1. the open item of the focused row
    if (project || user || client) {
        const char* edit = project ? hlrights::EditProject : user ? hlrights::EditUsers : hlrights::EditClient;
        const char* view = project ? hlrights::ViewProject : user ? hlrights::ViewUsers : hlrights::ViewClients;
        const int command = project ? pmcprEdit : user ? pmcprEditUser : pmcprEditClient;
        // The right to view decides whether the entry is shown, the right to edit only how it is
        // called: "&Bearbeiten" with it, "&Öffnen" without.
        THLMenuItem* open = add(Has(edit) ? "&Bearbeiten" : "&Öffnen", command, 2, Has(view) && !noEdit && !ro);
        open->Default = true;
        sep();
    }
    // 2. new
    add(std::string(SelectedProjectsCount() == 0 ? "Neues Projekt" : "Neues Unterprojekt") + "\t\t\t" +
            HLShortcutText("Ctrl+N"),
        pmcprNew, 0, Has(hlrights::CreateProject) && !noNew && !ro);
    // Without a focused row the menu ends after the entry for a new project. Everything below
    // reads rec without testing it, so nothing that uses the row may move above this line.
    if (!rec) return items;
    // 3. delete
    if (project)
        add("Projekt löschen", pmcprDelete, 1, !noDelete && !ro);
    else if (user && rec->storniertuser != 0)
        add("Mitarbeiter wieder zuordnen", pmcprUnDeleteUser, 53,
            Has(hlrights::AssignProjectToUser) && !noDelete && !ro);
    else if (user)
        add("Mitarbeiter aus Projekt entfernen", pmcprDeleteUser, 1,
            Has(hlrights::AssignProjectToUser) && !noDelete && !ro);
    else if (client)
        add("Kunde löschen", pmcprDeleteClient, 1, Has(hlrights::DeleteClient) && !noDelete && !ro);
    // 4. start and stop
    if (fList.OptionsExt().Contains(hlpoCanStartStopProject) && !noEdit && project && Has(hlrights::StartProjects)) {
        sep();
        // Exactly one of the two entries below is visible: stop on the running project, start on
        // any other. With no running project the number is empty and start is shown.
        const bool running = !Facts.RunningProject_Nr.empty() && rec->project_nr == Facts.RunningProject_Nr;
        add("Start", pmcprStartProject, 14, !running);
        add("Stopp", pmcprStopProject, 59, running);
    }
    // 5. time entry and task
    if (project || user) {
        sep();
        add("Nachtrag\t\t\t" + HLShortcutText("Ctrl+T"), pmcprManualEntry, 63,
            Has(hlrights::AddTimestamps) && !ro && !noNew);
        add("Neue Aufgabe\t\t\t" + HLShortcutText("Ctrl+G"), pmcprNewTodo, 74,
            fList.ModuleActive("Todos") && Has(hlrights::NewTodo) && !ro && !noNew);
    }
    // 6. items, history, notes
    sep();
    add("Neue Leistung", pmcprNewProjectItem, 38,
        (project || user) && fList.ModuleActive("ProjectItems") && Has(hlrights::NewProjectItem) && !ro && !noNew);
    add("Neuer Hist.eintrag", pmcprNewHistory, 130,
        (project || user) && Facts.HistoryModule && Has(hlrights::NewHistory) && !ro && !noNew);
    // Among the project kinds only ntProject gets this entry, given the notes module. Client rows
    // need the clients module instead.
    add("Neue Notiz", pmcprNewNote, 129,
        ((client && clients) || (rec->Nodetype == ntProject && Facts.NotesModule)) && Has(hlrights::NewNote) && !ro &&
            !noNew);
    // 7. users of a team project
    if (project && rec->teamproject && fList.Env.UseProjectAssignments)
        add("Mitarbeiter zuordnen", pmcprAssignUser, 53, Has(hlrights::AssignProjectToUser) && !ro);
    // 8. a main project without client
    if ((rec->Nodetype == ntProject || rec->Nodetype == ntMainProject) && rec->client_nr.empty() && clients &&
        (rec->parent_project_nr.empty() || rec->parent_project_nr == rec->project_nr))
        add("Einem Kunden zuordnen", pmcprAssignClient, 29, Has(hlrights::EditProject) && !ro);
    const bool realClient = rec->client_nr != kAllClients;
    // 9. quick start
    if (clients && realClient && Has(hlrights::StartProjects) &&
        (rec->Nodetype == ntSubProject || rec->Nodetype == ntMainProject || client)) {
        sep();
        add("Schnellstartprojekt starten", pmcprQuickstartProject, 152,
            Has(hlrights::CreateProject) && !ro && Facts.QuickStart);
    }
    // 10. quote and invoice
    if (fList.ModuleActive("Invoice") && clients && realClient) {
        if (project) {
            sep();
            add("Angebot erstellen", pmcprQuoteProject, 190, Has(hlrights::NewQuote) && !ro);
        }
        sep();
        // One entry for two commands: on a client row it invoices the client, on other rows the
        // project.
        add(client ? "Rechnung schreiben" : "Projekt abrechnen", client ? pmcprClientWriteInvoice : pmcprInvoiceProject,
            19, Has(hlrights::NewInvoice) && !ro);
    }
    // 11. state and priority
    if (project && !ro && Has(hlrights::EditProject)) {
        sep();
        // The command -1 belongs to an entry that only opens its sub-menu.
        THLMenuItem state = HLMenuItem("Projektstatus setzen", -1, std::string(), false, 0, 4);
        state.Visible = Has(hlrights::ChangeProjectState);
        const auto& active = fList.Env.ProjectstateActive;
        const auto stateItem = [&](int v) {
            THLMenuItem item = HLMenuItem(HLGetProjectstateText(v, true), pmcprSetProjectState, std::to_string(v),
                                          rec->projectstate == v, 1, HLGetProjectstateImageIndex(v));
            item.ProjectStatePicture = true;
            // Made without Value, so the current state is greyed even with several rows selected,
            // and the command's own rule is not asked here. An archived project has all its states
            // greyed.
            item.Enabled = rec->projectstate != v && rec->archived == 0;
            state.Items.push_back(item);
        };
        for (int v = 0; v <= 6; ++v)
            if (active(v)) stateItem(v);
        state.Items.push_back(HLMenuSeparator());
        for (int v = 100; v <= 109; ++v)
            if (active(v)) stateItem(v);
        state.Items.push_back(HLMenuSeparator());
        THLMenuItem archived = HLMenuItem("Archiviert", pmcprSetArchived, std::string(), rec->archived != 0, 0, 74);
        archived.Enabled = Has(hlrights::ArchiveProjects);
        if (rec->archived == 0) archived.String1 = std::to_string(static_cast<int>(Date())); // archives, as above
        state.Items.push_back(archived);
        HLPopupmenuStripDuplicateSeperators(state.Items);
        items.push_back(state);
        THLMenuItem priority = HLMenuItem("&Priorität setzen", -1, std::string(), false, 0, 105);
        for (int v = hlpriASAP; v <= hlpriLowest; ++v) {
            THLMenuItem item = HLMenuItem(HLGetPrioritytext(v), pmcprSetPriority, std::to_string(v), rec->priority == v,
                                          2, HLGetPriorityImageIndex(v));
            // As with the states, the present priority is greyed however many rows are selected.
            item.Enabled = rec->priority != v;
            priority.Items.push_back(item);
        }
        items.push_back(priority);
    }
    // 12. the price group of a user row; the price groups are read and offered only where price tables are allowed
    if (user && !ro && Has(hlrights::EditProject) && fList.Env.PricetablesAllowed) {
        sep();
        THLMenuItem group = HLMenuItem("Preisgruppe setzen", -1, std::string(), false, 0, 23);
        group.Items = PricegroupItems(rec->pricetable_id_nr, hlrights::EditProject, rec->user_pricegroup_nr);
        items.push_back(group);
    }
    // 13. the filter menus when there is no main toolbar
    if (!fCore.Toolbars.HasMain) {
        // Uses the same builders as the toolbar's drop-downs, so ticks and entries agree in both
        // places.
        sep();
        THLMenuItem group = HLMenuItem("Gruppierung", -1, std::string(), false, 0, 65);
        group.Items = GroupByItems();
        items.push_back(group);
        THLMenuItem types = HLMenuItem("Filter auf Projekttyp", -1, std::string(), false, 0, 99);
        types.Items = ProjecttypeFilterItems();
        items.push_back(types);
        THLMenuItem status = HLMenuItem("Filter nach Status", -1, std::string(), false, 0, 35);
        status.Items = StatusFilterItems();
        items.push_back(status);
        THLMenuItem priority = HLMenuItem("Filter auf Priorität", -1, std::string(), false, 0, 105);
        priority.Items = PriorityFilterItems();
        items.push_back(priority);
    }
    // 14. collapsing and expanding when the toolbar does not offer it
    bool children = false;
    // Looks one level below the top rows, which is enough: without a child there, nothing can be
    // collapsed.
    for (const auto& top : fCore.Nodes().Root().Children) children = children || !top->Children.empty();
    // Both entries appear as soon as one of the two buttons is not on the bar, so the pair stays
    // together.
    if (children && (!fCore.Toolbars.HasMain || !fCore.IsToolbarButtonVisible(pmcprCollapseAll) ||
                     !fCore.IsToolbarButtonVisible(pmcprExpandAll))) {
        sep();
        add("Alles zuklappen", pmcprCollapseAll, 66, true);
        add("Alles aufklappen", pmcprExpandAll, 67, true);
    }
    // 15. moving a sub-project
    if (project && !rec->parent_project_nr.empty() && rec->parent_project_nr != rec->project_nr && !ro &&
        Has(hlrights::EditProject)) {
        // Only a project below another one can be moved; a main project has an empty parent or its
        // own number there.
        sep();
        add("Nach Oben schieben\t\t" + HLShortcutText("Ctrl+O"), pmcprMoveUp, 21, true);
        add("Nach Unten schieben\t\t" + HLShortcutText("Ctrl+U"), pmcprMoveDown, 22, true);
    }
    // 16. the master filters
    if (fList.OptionsExt().Contains(hlpoShowPopupmenuMainfilter)) {
        sep();
        // A row is either a client or a project, so at most one of the two entries is added.
        if (client) add("Kunde als Filter setzen", pmcprMasterClientSetFromSelected, 148, !ro);
        if (project) add("Hauptprojekt als Filter setzen", pmcprMasterParentProjectSetFromSelected, 148, !ro);
    }
    // 17. the quick access of the focused project
    if (project && !ro && Has(hlrights::StartProjects) && fList.MasterUserSet()) {
        sep();
        THLMenuItem quick = HLMenuItem("Schnellzugriff setzen", -1, std::string(), false, 0, 151);
        quick.Items = QuickAccessItems();
        items.push_back(quick);
    }
    // 18. mail and reminder
    if (project || client) {
        sep();
        add("E-Mail schreiben", pmcprSendEmail, 8, true);
        sep();
        add("Statusreport per E-Mail", pmcprSendStatusReportByEmail, 8, Has(hlrights::SendProjectReports) && !ro);
        sep();
        add("Erinnerung hinzufügen\t\t" + HLShortcutText("Ctrl+R"), pmcprReminderAdd, 149,
            Has(hlrights::NewReminder) && !ro && Facts.RemindersModule);
    }
    // 19. duplicating
    if (project)
        add("Projekt duplizieren\t\t" + HLShortcutText("Ctrl+D"), pmcprProjectDuplicate, 43,
            Has(hlrights::CreateProject) && !ro);
    // 20. the stored reports of the row's kind
    if (THLMenuItem reports = ReportsItem(); reports.Visible) {
        // The separator is added only together with the entry, so a row without reports gets
        // neither.
        sep();
        items.push_back(reports);
    }
    // 21. export
    sep();
    // Needs the right to print the list as well as the right to export data; lacking one of them
    // hides the entry.
    add("Export nach Excel", pmcprExportToExcel, 70,
        Has(hlrights::PrintProjectList) && Has(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) &&
            fList.Env.ExcelEnabled);
    // 22. printing
    sep();
    // The common condition of the three print entries. The project entry also needs a selected
    // project, the client entry a focused client with a number, and the list entry nothing more.
    const bool print = Has(hlrights::PrintProjectList) && !fCore.HasOption(hlopActionDisabledPrint);
    add("Projekt drucken", pmcprPrintProject, 3, print && SelectedProjectsCount() > 0);
    add("Kunde drucken", pmcprPrintClient, 3, print && client && !rec->client_nr.empty());
    add("Liste &drucken\t\t\t" + HLShortcutText("Ctrl+P"), pmcprPrint, 3, print);
    return items;
}

} // namespace hl
