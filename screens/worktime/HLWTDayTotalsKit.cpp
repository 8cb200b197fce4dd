/*
 * Turns the pure command rules of the daily totals list into toolbar buttons, drop-down and
 * context menus, and carries out the commands chosen there. Facts gathers the filter, settings,
 * focused row and counters into one snapshot, and the enabled, visible and availability checks
 * each ask the rules with a fresh one. Execute passes the keys of the focused and selected rows to
 * the actions and rereads the list when they report a change. The filter in the binding's
 * arguments is the shared state: menus check their entries against it, GotoToday changes it before
 * a read, and the user parameters load and store it. The base kit supplies the standard commands
 * and the general menus around these.
 */
#include "screens/worktime/HLWTDayTotalsKit.h"

#include "funcs/HLFuncsRights.h"
#include "screens/worktime/HLWTAbsencetypeMenu.h"

#include "core/datefuncCalendar.h"
#include "core/qdFuncsErrors.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/HLWTDayTotalsCells.h"
#include "screens/worktime/HLWTDialog.h"
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTFuncsUserLookups.h"

#include <algorithm>

namespace hl {

// The actions are built on the binding's own arguments and model, so they work on the same filter
// and rows as the menus here. The closing settings are copied once; a later change of the system
// configuration shows only in a newly built kit.
THLWTDayTotalsKit::THLWTDayTotalsKit(TqdHLListCore& core, THLWTDayTotalsListBinding& binding,
                                     const THLUserContext& user, THLADConnection& connection,
                                     const TSysConfiguration& sys)
    : THLWTListKit(core, HLWTDayTotalsDescriptor(), user), fBinding(binding), fConnection(connection),
      fActions(connection, user, sys, binding.Args, binding.Model) {
    Workflow = sys.WTUseApprovementWorkflow;
    ConfirmRequired = sys.WTUserHasToConfirmTimes;
    ApproveRequired = sys.WTSupervisorHasToApproveTimes;
    OwnClosing = sys.WTUserCanAccountOwnTimes;
    ClosingMode = sys.WTMonthEndClosingMode;
    const TConfiguration* settings = HLContextUserSettings(core.UsedContext());
    // A context without user settings counts as one without Excel.
    UseExcel = settings && settings->UseExcel;
    fActions.UserSettings = settings;
    // Asked once for today and then kept, since the toolbar is chosen from it. A context without a
    // user number skips the lookup.
    OwnWeekUsesFixedBreaks = !user.UserNr.empty() && IsFixBreakMode(connection, user, user.UserNr, Date());
    binding.Workflow = Workflow;
    // Setting an absence changes the day's totals too, so both rights are needed.
    binding.MayEditAbsence =
        HLUserHasRightByRules(user, hlrights::EditDayTotals) && HLUserHasRightByRules(user, hlrights::EditAbsences);
}

// Built anew for each check, so the rules see the present state. User and Focused are pointers
// into the kit and the binding's data: use the result at once and do not keep it across a read of
// the list.
THLWTDayTotalsFacts THLWTDayTotalsKit::Facts() const {
    THLWTDayTotalsFacts f;
    const THLWTDayTotalsFilter& filter = fBinding.Args.Filter;
    f.User = &fUser;
    f.ReadOnly = fCore.ReadOnly;
    f.DisabledNew = fCore.HasOption(hlopActionDisabledNew);
    f.DisabledEdit = fCore.HasOption(hlopActionDisabledEdit);
    f.DisabledDelete = fCore.HasOption(hlopActionDisabledDelete);
    f.DisabledPrint = fCore.HasOption(hlopActionDisabledPrint);
    f.DisabledExport = fCore.HasOption(hlopActionDisabledExport);
    f.ShowButtonRefresh = fCore.HasOption(hlopShowButtonRefresh);
    f.ExcelInUse = UseExcel;
    f.Options = filter.OptionsExt;
    f.ViewMode = filter.ViewMode;
    f.FilterDateFrom = filter.FilterDateFrom;
    f.FilterDateTill = filter.FilterDateTill;
    f.Today = Date();
    f.MasterUser_Nr = filter.MasterUser_Nr;
    f.Workflow = Workflow;
    f.ConfirmRequired = ConfirmRequired;
    f.ApproveRequired = ApproveRequired;
    f.OwnClosing = OwnClosing;
    f.ClosingMode = ClosingMode;
    // Focused stays null without a focused row; the tests below and the rules have to allow for
    // that.
    if (const THLTreeNode* node = FocusedRecord()) f.Focused = THLWTDayTotalsListBinding::RecordOf(*node);
    f.Developer = HLDeveloperSwitch.load();
    // The test order matters: the fixed break lookup needs a day row with a date and a user, and
    // group rows skip it and keep false. DateOf drops a time part, so the lookup gets the plain
    // day.
    if (f.Focused && f.Focused->IsDay() && f.Focused->itemdate > 0 && !f.Focused->user_nr.empty())
        f.FocusedFixBreak = IsFixBreakMode(fConnection, fUser, f.Focused->user_nr, DateOf(f.Focused->itemdate));
    f.SelectedDays = static_cast<int>(SelectedRecords().size());
    f.DayRows = fBinding.Model.Count();
    f.NodeCount = static_cast<int>(fCore.Nodes().All().size());
    // An empty result still counts as read once a statement was run, which tells a list without
    // rows from one not read yet.
    f.ReadOnce = !fBinding.LastSQL.empty() || f.DayRows > 0;
    f.AnyExpanded = HLAreNodesExpanded(fCore.Nodes());
    f.TopLevelHasChildren = HLHasExpandableNodes(fCore.Nodes());
    // The approve and account counters depend on which closing steps are required, so they get the
    // workflow switches; the confirm counter depends on the user instead.
    const THLWTDayTotalsWorkflow workflow{Workflow, ConfirmRequired, ApproveRequired};
    f.ToConfirm = fBinding.Model.CountTimesToConfirm(fUser);
    f.ToApprove = fBinding.Model.CountTimesToApprove(workflow);
    f.ToAccount = fBinding.Model.CountTimesToAccount(workflow);
    return f;
}

// Lists the offered ids in ascending enum order. The bitset has 72 places for 68 commands, so the
// test stays within range; more than four further commands need a wider set.
std::vector<int> THLWTDayTotalsKit::AvailableCommands() const {
    const TqdWTTreeWorktimeTotalsPopupmenuCommands set =
        HLWTDayTotalsAvailableCommands(Facts(), OwnWeekUsesFixedBreaks);
    std::vector<int> commands;
    for (int c = 0; c < pmcwttCommandCount; ++c)
        if (set.test(static_cast<std::size_t>(c))) commands.push_back(c);
    return commands;
}

// Each call gathers all facts again, with the counters and perhaps the fixed break lookup, so a
// menu of ten entries does that ten times.
bool THLWTDayTotalsKit::CheckEnabled(int command) const {
    // the employee's dialog only where the window gives one (the user dialog shows its own user already)
    if (command == pmcwttOpenUser && !fActions.OpenUser) return false;
    return HLWTDayTotalsCheckEnabled(command, Facts());
}

bool THLWTDayTotalsKit::CheckVisible(int command) const {
    return HLWTDayTotalsCheckVisible(command, Facts());
}

// Which buttons appear is settled here from the facts of this moment. Captions, images and menus
// given as functions are worked out later from the filter, so they follow it without a new table.
void THLWTDayTotalsKit::AddCommands(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    const auto offered = [&](int id) { return std::find(available.begin(), available.end(), id) != available.end(); };
    // Adds a button that opens a menu. The returned entry is meant for setting its caption or
    // image at once, before the next entry is added to the table.
    const auto dropDown = [&](int id, const std::string& text, const std::string& hint, int image,
                              std::uint8_t places) -> THLListCommand& {
        THLListCommand& c = AddCommand(table, id, text, hint, image, places);
        c.Style = hlcsDropDown;
        // The button itself has no enabled rule; the entries of its menu carry their own state.
        c.Enabled = nullptr;
        // The id is captured by value because the menu is built when it is opened, long after this
        // call; its check marks then show the current filter.
        c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        return c;
    };
    if (offered(pmcwttOptionsOpenPopupmenu)) {
        dropDown(pmcwttOptionsOpenPopupmenu, "Optionen", "Optionen", 172, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    if (offered(pmcwttFilterDateOpenPopupmenu))
        dropDown(pmcwttFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar)
            .Image = [this](const TqdHLListCore&, const THLListCommand&) {
            return HLWTDayTotalsButtonTexts(fBinding.Args.Filter).FilterDateImage;
        };
    if (offered(pmcwttFilterStatusOpenPopupmenu))
        dropDown(pmcwttFilterStatusOpenPopupmenu, "Hinweise", "Nach Problemstatus filtern", 35, hlcpFilterToolbar)
            .Image = [this](const TqdHLListCore&, const THLListCommand&) {
            return HLWTDayTotalsButtonTexts(fBinding.Args.Filter).FilterStatusImage;
        };
    table.push_back(HLCommandSeparator());
    const struct {
        int Id;
        const char *Text, *Hint;
        int Image;
    } closing[] = {{pmcwttAccountTimes, "Abschließen", "Monatsabschluss durchführen", 17},
                   {pmcwttRejectTimes, "Ablehnen", "Genehmigung ablehnen", 59},
                   {pmcwttApproveTimes, "Genehmigen", "Zeiten genehmigen", 11},
                   {pmcwttConfirmTimes, "Bestätigen", "Zeiten kontrollieren und bestätigen", 83},
                   {pmcwttDeleteConfirmation, "Bestät. zurück.", "Bestätigung der Zeiten zurücknehmen", 1}};
    // All five closing commands enter the table; one that is not offered merely gets no place on
    // the toolbar.
    for (const auto& c : closing)
        AddCommand(table, c.Id, c.Text, c.Hint, c.Image, offered(c.Id) ? hlcpMainToolbar : hlcpNone);
    table.push_back(HLCommandSeparator());
    // Builds the caption from the view: the month view gives "Monat +" and "Monat -", the view of
    // all days has no period name and falls back to "Weiter" and "Zurück". The button functions
    // copy this lambda, as it ends with this method while they live on in the table.
    const auto periodText = [this](const char* sign, const char* alone) {
        const std::string mode = HLWTDayTotalsViewModeButtonText(fBinding.Args.Filter.ViewMode);
        return mode.empty() ? std::string(alone) : mode + " " + sign;
    };
    AddCommand(table, pmcwttDateNext, "Weiter", "Weiter", 281, hlcpMainToolbar).Caption =
        [periodText](const TqdHLListCore&, const THLListCommand&) { return periodText("+", "Weiter"); };
    AddCommand(table, pmcwttDatePrevious, "Zurück", "Zurück", 280, hlcpMainToolbar).Caption =
        [periodText](const TqdHLListCore&, const THLListCommand&) { return periodText("-", "Zurück"); };
    dropDown(pmcwttViewModeOpenPopupmenu, "Anzeige", "Anzeigemodus", 99, hlcpMainToolbar).Caption =
        [this](const TqdHLListCore&, const THLListCommand&) {
            const std::string mode = HLWTDayTotalsViewModeButtonText(fBinding.Args.Filter.ViewMode);
            // In the week view this reads "A:Woche"; the view of all days shows the plain
            // "Anzeige".
            return mode.empty() ? std::string("Anzeige") : "A:" + mode;
        };
    if (offered(pmcwttGotoToday))
        AddCommand(table, pmcwttGotoToday, "Heute", "Heutiges Datum anspringen", 16, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    // These commands have no place on the toolbar, and so no caption, hint or image here; the
    // context menu brings its own texts for them.
    for (int id : {pmcwttOpenUser, pmcwttFillEmptyDays, pmcwttTimestampAddComes, pmcwttTimestampAddLeaves,
                   pmcwttImportProjecttimes, pmcwttWriteFixedBreaksToDatabase})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
    for (int id : {pmcwttRecalcYear,
                   pmcwttRecalcMonth,
                   pmcwttRecalcWeek,
                   pmcwttRecalcDay,
                   pmcwttSetAbsencetype,
                   pmcwttSetViewmode,
                   pmcwttSetIgnoreError,
                   pmcwttClearIgnoreError,
                   pmcwttDeleteMonthEndClosing,
                   pmcwttDeleteApprovement,
                   pmcwttFilterStatusShowAll,
                   pmcwttFilterStatusShowWarnings,
                   pmcwttFilterStatusShowErrors,
                   pmcwttFilterStatusShowHints,
                   pmcwttFilterStatusShowHintsWarningsErrors,
                   pmcwttOptionsColorizeWarnings,
                   pmcwttOptionsColorizeErrors,
                   pmcwttOptionsFilterBySupervisor,
                   pmcwttOptionsFilterDontShowAccounted,
                   pmcwttOptionsFilterOnlyShowAccounted,
                   pmcwttOptionsDisplayTimesDecimalToggle})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
    // Relies on the date filters lying together in the enum, from "all" to "user-defined". A
    // command inserted between them is registered here as well, and one put outside is missed.
    for (int id = pmcwttFilterDateAll; id <= pmcwttFilterDateUserdefined; ++id)
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
}

// Returns false to leave a command to the base kit and true when it is dealt with here, even if
// nothing had to be done.
bool THLWTDayTotalsKit::Execute(int command, const std::string& data) {
    // The keys are taken before anything runs and replace those of the previous command, so no old
    // row is acted on. Keys are handed over instead of nodes, since the nodes belong to the tree
    // that a read fills again.
    fActions.FocusedNr.clear();
    fActions.SelectedNrs.clear();
    if (const THLTreeNode* node = FocusedRecord()) fActions.FocusedNr = node->Key;
    for (const THLTreeNode* node : SelectedRecords()) fActions.SelectedNrs.push_back(node->Key);
    if (command == pmcwttExportToExcel) {
        // Without an export function the command does nothing but still counts as handled.
        if (ExportToExcel) (*ExportToExcel)();
        return true;
    }
    if (command == pmcwttGotoToday) {
        GotoToday();
        return true;
    }
    // The standard commands are the kit's; the list's own run through the actions.
    if (command < pmcwttOpenUser && command != pmcwttNewBreak && command != pmcwttImportProjecttimes) return false;
    for (const THLWTGrouping& g : Descriptor.Groupings)
        if (g.Command == command) GroupBy = g.Value; // the kit's menu shows the grouping chosen
    // The list is reread only when the actions report true; otherwise the rows shown stay as they
    // are.
    if (fActions.Execute(command, data)) fCore.Read(KeyOr(std::string()));
    return true;
}

// Moves the period to the one holding today, rereads and focuses today's row. If today is not
// listed, the latest day in the list is taken.
void THLWTDayTotalsKit::GotoToday() {
    THLWTDayTotalsFilter& f = fBinding.Args.Filter;
    const TDateTime today = Date();
    // The date filter is reset so that it does not compete with the period set next. Week and
    // month start at 1 and get a real value only in the view that uses them.
    f.FilterDate = hlfdDateAll;
    f.FilterYear = YearOfDate(today);
    f.FilterWeek = 1;
    f.FilterMonth = 1;
    if (f.ViewMode == wtvmWeek) f.FilterWeek = CalcISOWeekNumber(today);
    if (f.ViewMode == wtvmMonth) f.FilterMonth = MonthOfDate(today);
    // The read must come before the search, which has to walk the rows of the new period.
    fCore.Read(std::string());
    const THLTreeNode* found = nullptr;
    TDateTime latest = 0;
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const TWorktimetotalRec* day = THLWTDayTotalsListBinding::RecordOf(*node);
        if (!day || !day->IsDay()) continue;
        if (DateOf(day->itemdate) == today) {
            found = node;
            break;
        }
        // The first day row is taken whatever its date, later ones only if they are newer. With
        // the 3rd, 5th and 4th listed and today the 10th, the 5th is focused. A day after today
        // can win as well if today itself is missing.
        if (!found || day->itemdate > latest) found = node, latest = day->itemdate;
    }
    // Cleared before the test below, so the old selection goes even when the list has no day row.
    fCore.ClearSelection();
    if (!found) return;
    fCore.SetNodeState(*found, true, true);
    fCore.SetFocusedKey(found->Key);
    fCore.DisplayChanged();
}

// Serves both the submenu "Abwesenheit setzen" and the menu that opens directly on the absence
// column. Each entry uses the same command and differs in its data, the key of the type.
THLMenuItems THLWTDayTotalsKit::AbsenceItems() const {
    THLMenuItems items;
    const TWorktimetotalRec* day = nullptr;
    if (const THLTreeNode* node = FocusedRecord()) day = THLWTDayTotalsListBinding::RecordOf(*node);
    const std::string current = day ? day->absencetype_nr : std::string();
    // one choice of the day's absence type: the current one is checked, choosing it again changes nothing
    constexpr int kChoice = 7;
    items.push_back(HLMenuItem("< Keine >", pmcwttSetAbsencetype, kWTEmptyKey, !HLCheckGuidNotEmpty(current), kChoice));
    items.push_back(HLMenuSeparator());
    // the groups of the types (no holiday: holidays come from the calendar), each between separators
    for (const std::vector<TWTAbsencetypeRec>& group : HLWTAbsencetypeMenuGroups()) {
        for (const TWTAbsencetypeRec& t : group)
            if (t.absencetype_nr != wtabsencetypes::F && t.absencetype_nr != wtabsencetypes::FHalf)
                items.push_back(HLMenuItem(HLWTAbsencetypeMenuCaption(t), pmcwttSetAbsencetype, t.absencetype_nr,
                                           t.absencetype_nr == current, kChoice, t.colorindex));
        items.push_back(HLMenuSeparator());
    }
    // Each group ends with a separator even if the holiday test left none of its types, which
    // would put two separators next to each other.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Builds the menu afresh from the current filter at each opening. The group number joins entries
// of which one is chosen: 1 for the status, 2 for the view and 3 for the date; 0 marks options
// switched one by one.
THLMenuItems THLWTDayTotalsKit::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLWTDayTotalsFilter& f = fBinding.Args.Filter;
    const auto check = [&](const char* caption, int id, bool checked, int group) {
        THLMenuItem item = HLMenuItem(caption, id, std::string(), checked, group);
        // Every entry asks the rules by its own id, so single entries can be disabled while the
        // menu itself opens.
        item.Enabled = CheckEnabled(id);
        items.push_back(std::move(item));
    };
    switch (command) {
    case pmcwttViewModeOpenPopupmenu:
        // The menu gets a title only when the toolbar hides its captions, as the button then does
        // not name it.
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Anzeige");
        for (const auto& [caption, mode] :
             {std::pair{"Alles", wtvmAll}, std::pair{"-", wtvmAll}, std::pair{"Woche", wtvmWeek},
              std::pair{"Monat", wtvmMonth}, std::pair{"Jahr", wtvmYear}}) {
            // The pair "-" only marks the place of the separator; its mode is not used.
            if (std::string(caption) == "-") {
                items.push_back(HLMenuSeparator());
                continue;
            }
            // One command serves all the views; the mode travels as a number in the data text.
            items.push_back(
                HLMenuItem(caption, pmcwttSetViewmode, std::to_string(static_cast<int>(mode)), f.ViewMode == mode, 2));
        }
        return items;
    case pmcwttFilterStatusOpenPopupmenu:
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Statusfilter");
        check("Alle anzeigen", pmcwttFilterStatusShowAll, f.FilterStatus == wtfswttAll, 1);
        items.push_back(HLMenuSeparator());
        check("Nur Hinweise, Warnungen, Probleme", pmcwttFilterStatusShowHintsWarningsErrors,
              f.FilterStatus == wtfswttHintsWarningsErrors, 1);
        items.push_back(HLMenuSeparator());
        check("Nur Hinweise", pmcwttFilterStatusShowHints, f.FilterStatus == wtfswttHints, 1);
        check("Nur Warnungen", pmcwttFilterStatusShowWarnings, f.FilterStatus == wtfswttWarnings, 1);
        check("Nur Probleme", pmcwttFilterStatusShowErrors, f.FilterStatus == wtfswttErrors, 1);
        return items;
    case pmcwttOptionsOpenPopupmenu:
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Optionen");
        check("Warnungen farbig", pmcwttOptionsColorizeWarnings, HLWTHasOption(f.OptionsExt, wtoewttColorizeWarnings),
              0);
        check("Fehler farbig", pmcwttOptionsColorizeErrors, HLWTHasOption(f.OptionsExt, wtoewttColorizeErrors), 0);
        check("Zeiten in Dezimal anzeigen", pmcwttOptionsDisplayTimesDecimalToggle,
              HLWTHasOption(f.OptionsExt, wtoewttDisplayTimesDecimal), 0);
        // The separator is added only if at least one of the options below it follows.
        if (Right(hlrights::MonthEndApproveTimes) || Right(hlrights::MonthEndAccountTimes))
            items.push_back(HLMenuSeparator());
        if (Right(hlrights::MonthEndApproveTimes))
            check("Nur eigene Mitarbeiter anzeigen", pmcwttOptionsFilterBySupervisor,
                  HLWTHasOption(f.OptionsExt, wtoewttFilterBySupervisor), 0);
        if (Right(hlrights::MonthEndAccountTimes)) {
            check("Nur nicht Abgeschlossenen anzeigen", pmcwttOptionsFilterDontShowAccounted,
                  HLWTHasOption(f.OptionsExt, wtoewttFilterDontShowAccounted), 0);
            check("Nur Abgeschlossene anzeigen", pmcwttOptionsFilterOnlyShowAccounted,
                  HLWTHasOption(f.OptionsExt, wtoewttFilterOnlyShowAccounted), 0);
        }
        return items;
    case pmcwttFilterDateOpenPopupmenu: {
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Datumsfilter");
        const auto date = [&](const char* caption, int id, TqdHLTreeFilterDate filter) {
            check(caption, id, f.FilterDate == filter, 3);
        };
        date("Alle anzeigen", pmcwttFilterDateAll, hlfdDateAll);
        items.push_back(HLMenuSeparator());
        // A range shorter than the period shown is not offered: days appear only in the view of
        // all days, weeks also in the week view, months up to the month view, and years
        // everywhere.
        if (f.ViewMode == wtvmAll) {
            date("Heute", pmcwttFilterDateToday, hlfdDateToday);
            date("Gestern", pmcwttFilterDateYesterday, hlfdDateYesterday);
        }
        if (f.ViewMode == wtvmAll || f.ViewMode == wtvmWeek) {
            date("Diese Woche", pmcwttFilterDateThisWeek, hlfdDateThisWeek);
            date("Letzte Woche", pmcwttFilterDateLastWeek, hlfdDateLastWeek);
        }
        // Relies on the year being the last of the view modes in the enum.
        if (f.ViewMode < wtvmYear) {
            date("Dieser Monat", pmcwttFilterDateThisMonth, hlfdDateThisMonth);
            date("Letzter Monat", pmcwttFilterDateLastMonth, hlfdDateLastMonth);
        }
        items.push_back(HLMenuSeparator());
        date("Dieses Jahr", pmcwttFilterDateThisYear, hlfdDateThisYear);
        date("Letztes Jahr", pmcwttFilterDateLastYear, hlfdDateLastYear);
        if (HLWTHasOption(f.OptionsExt, wtoewttShowDateFilterUserdefined)) {
            items.push_back(HLMenuSeparator());
            date("Freie Eingabe", pmcwttFilterDateUserdefined, hlfdDateUserdefined);
            // Free input also needs a dialog for the range from the window; without one the entry
            // is shown but disabled.
            items.back().Enabled = items.back().Enabled && static_cast<bool>(fActions.InputDateRange);
        }
        return items;
    }
    default:
        return THLWTListKit::DropDownMenu(command);
    }
}

// The button for a new break is registered in any case and gets its place on the toolbar only when
// the rules offer it.
void THLWTDayTotalsKit::AddCommandsBeforeNew(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    const bool offered = std::find(available.begin(), available.end(), pmcwttNewBreak) != available.end();
    AddCommand(table, pmcwttNewBreak, "Neue Pause", "Pause nachtragen", 346, offered ? hlcpMainToolbar : hlcpNone);
}

// On the absence column of a day the user may edit, the menu is the choice of absence types alone.
// In every other case it is the base kit's menu with the Excel export added.
std::optional<THLMenuItems> THLWTDayTotalsKit::ContextMenu(const TqdHLListCore& core, int column) const {
    const THLTreeNode* node = FocusedRecord();
    const TWorktimetotalRec* day = node ? THLWTDayTotalsListBinding::RecordOf(*node) : nullptr;
    const bool own = day && day->user_nr == User().UserNr;
    // Another employee's day needs the right to edit the worktime of others, one's own does not;
    // the rights for day totals and absences are needed for both. A whole holiday is excluded, a
    // half one is not.
    if (column == wtdtcAbsencetype && day && day->IsDay() && !fCore.ReadOnly &&
        !fCore.HasOption(hlopActionDisabledEdit) && (own || Right(hlrights::EditWorktimeOfOthers)) &&
        Right(hlrights::EditDayTotals) && Right(hlrights::EditAbsences) && day->absencetype_nr != wtabsencetypes::F)
        return AbsenceItems();
    std::optional<THLMenuItems> items = THLWTListKit::ContextMenu(core, column);
    // The base kit may give no menu at all, and then nothing is added to it.
    if (!items) return items;
    // The workbook export before the print.
    THLMenuItem excel = HLMenuItem("Export nach Excel", pmcwttExportToExcel, std::string(), false, 0, 70);
    excel.Visible = CheckVisible(pmcwttExportToExcel);
    excel.Enabled = CheckEnabled(pmcwttExportToExcel) && ExportToExcel.has_value();
    auto print =
        std::find_if(items->begin(), items->end(), [](const THLMenuItem& item) { return item.Command == pmcwttPrint; });
    // Each insert goes in front of the last one and makes older iterators invalid, so the returned
    // one is used on. The result is separator, Excel, separator, print. If the menu has no print
    // entry, the search yields the end and the block is appended there.
    print = items->insert(print, HLMenuSeparator());
    print = items->insert(print, std::move(excel));
    items->insert(print, HLMenuSeparator());
    HLPopupmenuStripDuplicateSeperators(*items);
    return items;
}

// Adds the entries that depend on the focused row. An open row gets corrections, absences and
// recalculations, one with a closing step done gets the ways to withdraw it.
void THLWTDayTotalsKit::AddContextItems(THLMenuItems& items) const {
    const THLTreeNode* node = FocusedRecord();
    const TWorktimetotalRec* day = node ? THLWTDayTotalsListBinding::RecordOf(*node) : nullptr;
    const auto add = [&](const std::string& caption, int id, int image) {
        THLMenuItem item = HLMenuItem(caption, id, std::string(), false, 0, image);
        // Both states come from the rules. Several callers then narrow or replace them through
        // items.back(), which must happen before the next entry is added.
        item.Visible = CheckVisible(id);
        item.Enabled = CheckEnabled(id);
        items.push_back(std::move(item));
    };
    if (CheckVisible(pmcwttImportProjecttimes)) {
        items.push_back(HLMenuSeparator());
        add("Einlesen aus Projektzeiten", pmcwttImportProjecttimes, 43);
        items.push_back(HLMenuSeparator());
    }
    if (!day) {
        // Without a row the month shown (or, grouped by months, the empty list's) can still be computed.
        const TqdWTTreeWorktimeTotalsGroupBy grouping =
            HLWTDayTotalsEffectiveGroupBy(fBinding.Args.Filter.GroupBy, fBinding.Args.Filter.MasterUser_Nr);
        if ((fBinding.Model.Count() == 0 && grouping == wtgbwttMonth) || fBinding.Args.Filter.ViewMode == wtvmMonth) {
            add("Monat neu berechnen", pmcwttRecalcMonth, 17);
            // Replaces the visibility from the rules, as there is no row here; the enabled state
            // from the rules stays.
            items.back().Visible = Right(hlrights::EditDayTotals);
        }
        return;
    }
    // A single one of the three dates is enough: a month that is confirmed but not yet approved
    // already counts as closed here.
    const bool closed =
        day->mtr_date_confirmedbyuser != 0 || day->mtr_date_approvedbysupervisor != 0 || day->mtr_date_accounted != 0;
    const std::string suffix =
        HLWTDayTotalsRecalcSuffix(fBinding.Args.Filter.MasterUser_Nr, Right(hlrights::EditDayTotals));
    const TqdWTTreeWorktimeTotalsGroupBy grouping =
        HLWTDayTotalsEffectiveGroupBy(fBinding.Args.Filter.GroupBy, fBinding.Args.Filter.MasterUser_Nr);
    const bool monthly = fBinding.Args.Filter.ViewMode == wtvmMonth || grouping == wtgbwttMonth;
    // "Zeiten bestätigen", "Zeiten genehmigen" (only with the manual closing) and "%s abschließen" of the month or
    // the year, between separators.
    const auto closingItems = [&](bool confirmAndApprove, const char* period) {
        items.push_back(HLMenuSeparator());
        if (confirmAndApprove) {
            add("Zeiten bestätigen", pmcwttConfirmTimes, 83);
            add("Zeiten genehmigen", pmcwttApproveTimes, 11);
        }
        add(std::string(period) + " abschließen", pmcwttAccountTimes, 17);
        items.push_back(HLMenuSeparator());
    };
    items.push_back(HLMenuSeparator());
    if (!closed) {
        if (day->IsDay()) {
            // Offered for a day without stamps (come) or without its go stamp (go), without an absence but a half
            // day of vacation.
            const bool free = !HLCheckGuidNotEmpty(day->absencetype_nr) || day->absencetype_nr == wtabsencetypes::UHalf;
            const bool notAtAll = day->warnings.Contains(wtwtNotStampedAtAll);
            const bool notOut = day->warnings.Contains(wtwtNotStampedOut);
            // With only the "not at all" warning, "Kommt" is shown and "Geht" hidden; with only
            // the "not out" warning it is the reverse. If both are set, both are shown but only
            // "Geht" can be enabled.
            add("Nachtrag Kommt", pmcwttTimestampAddComes, 0);
            items.back().Visible = items.back().Visible && notAtAll && free;
            items.back().Enabled = items.back().Enabled && !notOut;
            add("Nachtrag Geht", pmcwttTimestampAddLeaves, 0);
            items.back().Visible = items.back().Visible && notOut && free;
            items.back().Enabled = items.back().Enabled && notOut;
        }
        if ((Right(hlrights::NewAbsence) || Right(hlrights::EditAbsences)) &&
            day->absencetype_nr != wtabsencetypes::F) {
            // The entry only holds the submenu, so it has no command of its own (-1).
            THLMenuItem sub = HLMenuItem("Abwesenheit setzen", -1, std::string(), false, 0, 299);
            sub.Items = AbsenceItems();
            items.push_back(std::move(sub));
        }
        if (Right(hlrights::IgnoreDayTotalErrors)) {
            // One entry works as a switch: it sets the mark when the date is 0 and clears it
            // otherwise. Its visibility follows the set command in both states, its enabled state
            // the command it would run.
            THLMenuItem ignore = HLMenuItem(
                "Fehler ignorieren", day->date_ignore_errors != 0 ? pmcwttClearIgnoreError : pmcwttSetIgnoreError,
                std::string(), day->date_ignore_errors != 0, 0, 289);
            ignore.Visible = CheckVisible(pmcwttSetIgnoreError);
            ignore.Enabled = CheckEnabled(ignore.Command);
            items.push_back(std::move(ignore));
        }
        add("Leere Tage füllen", pmcwttFillEmptyDays, 43);
        if (day->IsDay()) {
            add("Fixe Pausen für Tag festschreiben", pmcwttWriteFixedBreaksToDatabase, -1);
            items.back().Visible = items.back().Visible && HLDeveloperSwitch.load();
        }
        // The recalculations by the row and the period shown: a day, its week, its month (and year), or its year.
        const bool developer = HLDeveloperSwitch.load();
        // An administrator without the right for day totals sees the recalculation of a day or
        // week, but not that of a month.
        const bool dayVisible = Right(hlrights::EditDayTotals) || developer || User().Admin;
        const bool monthVisible = Right(hlrights::EditDayTotals) || developer;
        // The visibility is decided here by right alone and replaces that of the rules, while the
        // enabled state stays theirs.
        const auto recalc = [&](const std::string& caption, int id, bool visible) {
            add(caption, id, 17);
            items.back().Visible = visible;
        };
        const TqdWTTreeWorktimeTotalsViewMode mode = fBinding.Args.Filter.ViewMode;
        const bool group = !day->IsDay();
        const bool periodRow =
            day->IsDay() || day->Nodetype == ntwttMasterGroup || day->Nodetype == ntwttMonthtotalRequest;
        // A year grouping counts only on its group rows, the year view on every row.
        const bool yearOfRow = (group && grouping == wtgbwttYear) || mode == wtvmYear;
        if (day->IsDay()) recalc("Tag neu berechnen", pmcwttRecalcDay, dayVisible);
        // The first matching branch wins, week before month before year. A day in the year view
        // grouped by months gets "Monat neu berechnen" and also "Jahr neu berechnen", and its
        // closing entries speak of the year. A group row of weeks gets only the week, whatever the
        // view.
        if ((group && grouping == wtgbwttWeek) || mode == wtvmWeek) {
            recalc("Woche neu berechnen", pmcwttRecalcWeek, dayVisible);
        } else if ((periodRow && grouping == wtgbwttMonth) || mode == wtvmMonth) {
            recalc("Monat neu berechnen" + suffix, pmcwttRecalcMonth, monthVisible);
            if (yearOfRow) recalc("Jahr neu berechnen" + suffix, pmcwttRecalcYear, monthVisible);
            if (ClosingMode == wtmecmManual) closingItems(true, yearOfRow ? "Jahr" : "Monat");
        } else if (yearOfRow) {
            recalc("Jahr neu berechnen" + suffix, pmcwttRecalcYear, dayVisible);
            if (ClosingMode == wtmecmManual) closingItems(true, "Jahr");
        }
    } else {
        // With the automatic closing the confirm and approve entries are left out and only
        // "abschließen" is added; with the closing off the whole block is missing.
        if (ClosingMode == wtmecmManual || ClosingMode == wtmecmAuto)
            closingItems(ClosingMode == wtmecmManual, monthly ? "Monat" : "Jahr");
        // All four are added in any case; the visible rule picks those that suit the row.
        add("Monatsabschluss zurückziehen", pmcwttDeleteMonthEndClosing, 1);
        add("Bestätigung zurückziehen", pmcwttDeleteConfirmation, 1);
        add("Genehmigung zurückziehen", pmcwttDeleteApprovement, 1);
        add("Genehmigung nicht erteilen", pmcwttRejectTimes, 59);
    }
    // Other group rows, such as weeks or months, get no entry to open an employee.
    if (day->IsDay() || day->Nodetype == ntwttUser || day->Nodetype == ntwttMonthtotalRequest) {
        items.push_back(HLMenuSeparator());
        add("Mitarbeiter öffnen", pmcwttOpenUser, 28);
    }
}

namespace {

// The options kept in the user parameters, with their defaults when read.
constexpr std::pair<const char*, TqdWTTreeWorktimeTotalsOptionExt> kStoredOptions[] = {
    {"ColorizeWarnings", wtoewttColorizeWarnings},
    {"ColorizeErrors", wtoewttColorizeErrors},
    {"FilterBySupervisor", wtoewttFilterBySupervisor},
    {"FilterDontShowAccounted", wtoewttFilterDontShowAccounted},
    {"FilterOnlyShowAccounted", wtoewttFilterOnlyShowAccounted}};

} // namespace

// Loads the stored view into the filter. The date filter must be read before the dates and the
// year, because it decides which of them count.
void THLWTDayTotalsKit::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    THLWTListKit::ReadUserparams(store, section);
    THLWTDayTotalsFilter& f = fBinding.Args.Filter;
    // A key not stored keeps what the host set (a new list's values are the defaults).
    f.FilterText = store.ReadString(section, "FilterText", f.FilterText);
    // A number outside the enum is moved to its nearest end, so a damaged or foreign entry cannot
    // become an invalid filter value. The view mode and the date filter below are treated alike.
    f.FilterStatus = static_cast<TqdWTTreeWorktimeTotalsFilterStatus>(std::clamp<std::int64_t>(
        store.ReadInteger(section, "FilterStatus", f.FilterStatus), wtfswttAll, wtfswttHintsWarningsErrors));
    f.ViewMode = static_cast<TqdWTTreeWorktimeTotalsViewMode>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "ViewMode", f.ViewMode), wtvmAll, wtvmYear));
    for (const auto& [key, option] : kStoredOptions) {
        // The present state is the default, so a missing key changes nothing. A stored 1 switches
        // the option on, any other number switches it off.
        if (store.ReadInteger(section, key, HLWTHasOption(f.OptionsExt, option) ? 1 : 0) == 1)
            f.OptionsExt |= HLWTOption(option);
        else
            f.OptionsExt &= ~HLWTOption(option);
    }
    // The two options exclude each other and would leave no rows together. If both are stored,
    // hiding the accounted days wins.
    if (HLWTHasOption(f.OptionsExt, wtoewttFilterDontShowAccounted))
        f.OptionsExt &= ~HLWTOption(wtoewttFilterOnlyShowAccounted);
    f.FilterDate = static_cast<TqdHLTreeFilterDate>(std::clamp<std::int64_t>(
        store.ReadInteger(section, "FilterDate", f.FilterDate), hlfdDateAll, hlfdDateUserdefined));
    // The stored range belongs to the user-defined filter alone; with another filter the dates in
    // place are kept.
    if (f.FilterDate == hlfdDateUserdefined) {
        f.FilterDateFrom = store.ReadUserParam(section, "FilterDateFrom", Variant(f.FilterDateFrom)).AsFloat();
        f.FilterDateTill = store.ReadUserParam(section, "FilterDateTill", Variant(f.FilterDateTill)).AsFloat();
    }
    if (f.FilterDate == hlfdDateAll) {
        int y = 0, m = 0, d = 0;
        DecodeDate(Date(), y, m, d);
        // Without a stored year the one already set is kept, and the current year is used if none
        // is set.
        f.FilterYear = static_cast<int>(store.ReadInteger(section, "FilterYear", f.FilterYear > 0 ? f.FilterYear : y));
        f.FilterMonth = static_cast<int>(std::clamp<std::int64_t>(
            store.ReadInteger(section, "FilterMonth", f.FilterYear > 0 ? f.FilterMonth : m), 1, 12));
    }
}

// Stores what ReadUserparams reads, after the base kit has stored its part; a key renamed here has
// to be renamed there too.
void THLWTDayTotalsKit::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    THLWTListKit::WriteUserparams(store, section);
    const THLWTDayTotalsFilter& f = fBinding.Args.Filter;
    const auto number = [&](const char* key, std::int64_t value) {
        store.WriteString(section, key, std::to_string(value));
    };
    store.WriteString(section, "FilterText", f.FilterText);
    number("FilterStatus", f.FilterStatus);
    number("ViewMode", f.ViewMode);
    number("DisplayTimesInDecimal", HLWTHasOption(f.OptionsExt, wtoewttDisplayTimesDecimal) ? 1 : 0);
    // Reading and writing go through the same table, so an option added there is handled in both
    // directions.
    for (const auto& [key, option] : kStoredOptions) number(key, HLWTHasOption(f.OptionsExt, option) ? 1 : 0);
    number("FilterDate", f.FilterDate);
    const bool userdefined = f.FilterDate == hlfdDateUserdefined;
    // Without the user-defined filter a 0 replaces the dates, so a range derived from another
    // filter is not stored as the user's own input. Reading skips these zeros, as it looks at the
    // dates only for that filter.
    store.WriteUserParam(section, "FilterDateFrom", Variant(userdefined ? f.FilterDateFrom : 0.0));
    store.WriteUserParam(section, "FilterDateTill", Variant(userdefined ? f.FilterDateTill : 0.0));
    number("FilterYear", f.FilterYear);
    number("FilterMonth", f.FilterMonth);
}

} // namespace hl
