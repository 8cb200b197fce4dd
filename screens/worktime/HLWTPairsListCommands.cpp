/*
 * Gives the clock-stamp pairs list its commands: which are offered, enabled and visible, the menus
 * they appear in, and what they do to the stamps in the database. The constructor ties the list
 * core, the binding and the acting user together. Later a command reaches Execute, which changes
 * stamps or the binding's filter and in many cases has the list core read again. In-place edits
 * take their own path, from CanEditCell to SetPairCellText. The binding's Filter is the state
 * shared with reading, so date range and display must be set there before a read; dialogs,
 * printing and export go through Services.
 */
#include "screens/worktime/HLWTPairsListCommands.h"

#include "core/HLException.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"

#include <algorithm>
#include <set>

namespace hl {

namespace {

// Collects the fixed texts, rights, command ids and groupings that the constructor hands to the
// general list kit, which then needs no knowledge of clock stamps for them.
THLWTListDescriptor PairsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitWorktimestamp;
    d.ObjectName = "Arbeitszeitstempel";
    d.Article = "den";
    d.ObjectNamePlural = "Arbeitszeitstempel";
    d.NewMenuCaption = "&Neuer Arbeitszeitstempel\t" + HLShortcutText("Ins");
    d.NewCaption = "&Nachtrag";
    d.NewHint = "Neuen Arbeitszeitstempel erfassen";
    d.PrintCaption = "&Drucken";
    d.RightView = hlrights::ViewWorktime;
    d.RightCreate = hlrights::AddWorktime;
    d.RightEdit = hlrights::EditWorktime;
    d.RightDelete = hlrights::DeleteWorktime;
    d.RightExport = hlrights::ExportData;
    // The ids are matched by their position, so a new one must not be slipped in between.
    d.Ids = {pmcwtspNew,       pmcwtspEdit,        pmcwtspDelete,
             pmcwtspPrint,     pmcwtspRefresh,     pmcwtspExportToExcel,
             pmcwtspExpandAll, pmcwtspCollapseAll, pmcwtspGroupByOpenPopupmenu};
    // The date groupings only over a range of more than one day.
    const auto range = [](const THLWTListKit& kit) {
        // The cast holds because this descriptor is used by the constructor of
        // THLWTPairsListCommands alone, so the kit asking is one of those objects.
        return !static_cast<const THLWTPairsListCommands&>(kit).SingleDay();
    };
    // No grouping, employee and workplace carry no condition; the four date groupings depend on
    // the range check, since one day would give a single group.
    d.Groupings = {{pmcwtspGroupByNone, wtgbwtspNone, "&Keine"},
                   {pmcwtspGroupByUser, wtgbwtspUser, "Mitarbeiter"},
                   {pmcwtspGroupByWorkplace, wtgbwtspWorkplace, "Arbeitsplatz"},
                   {pmcwtspGroupByDate, wtgbwtspDay, "Datum", range, true},
                   {pmcwtspGroupByWeek, wtgbwtspWeek, "Kalenderwoche", range},
                   {pmcwtspGroupByMonth, wtgbwtspMonth, "Monat/Jahr", range},
                   {pmcwtspGroupByYear, wtgbwtspYear, "Jahr", range}};
    d.RecordKinds = {ntwtspWorktimestamp};
    d.ShowGroupBy = true;
    return d;
}

// One table serves three places: AddCommands registers the ids, DateFilterMenu builds its items
// from it in this order, and Execute finds the filter by the id. A new date filter is therefore
// one more row here, with an id no other command uses.
constexpr struct {
    int Command;
    TqdHLTreeFilterDate Filter;
    const char* Caption;
    bool SeparatorBefore;
} kDateFilters[] = {
    {28, hlfdDateAll, "Alle anzeigen", false},       {29, hlfdDateToday, "Heute", true},
    {30, hlfdDateYesterday, "Gestern", false},       {31, hlfdDateThisWeek, "Diese Woche", false},
    {32, hlfdDateLastWeek, "Letzte Woche", false},   {33, hlfdDateThisMonth, "Dieser Monat", false},
    {34, hlfdDateLastMonth, "Letzter Monat", false}, {35, hlfdDateThisYear, "Dieses Jahr", true},
    {36, hlfdDateLastYear, "Letztes Jahr", false},   {37, hlfdDateUserdefined, "Freie Eingabe", true},
};

// Short weekday, a dot, then the date in the user's short format; with German settings 5 January
// 2026 gives "Mo. 05.01.2026".
std::string Weekday(TDateTime day) {
    return FormatDateTime("ddd", day) + ". " + FormatDateTime(FormatSettings().ShortDateFormat, day);
}

std::string TimeText(TDateTime time) {
    std::string text;
    return WTFormatTime(false, false, text, time);
}

// Leading blanks stay, because SetPairCellText stores a comment in this form; Trim below serves
// for comparing and for the test on emptiness.
std::string RightTrimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Cuts blanks and line ends on both sides: for "  ab " the first kept place is 2 and the last 3,
// so two characters are taken.
std::string Trim(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    // A text of blanks has no first place; substr with npos as its start would throw
    // std::out_of_range.
    if (b == std::string::npos) return std::string();
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

// The core and the binding keep callbacks that capture this object, and the binding keeps pointers
// to the connection and the user. All of them must therefore stay alive for as long as the list
// can be read, drawn or used.
THLWTPairsListCommands::THLWTPairsListCommands(TqdHLListCore& core, THLWTPairsListBinding& binding,
                                               const THLUserContext& user, THLADConnection& connection)
    : THLWTListKit(core, PairsDescriptor(), user), fBinding(binding), fConnection(connection) {
    fBinding.Connection = &connection;
    fBinding.Acting = &user;
    // There may be no settings for the context; Excel export then stays off.
    const TConfiguration* settings = HLContextUserSettings(core.UsedContext());
    UseExcel = settings && settings->UseExcel;
    // Looked up once, for the acting user and today's date; a user without a key counts as not
    // having the fixed break mode. The result decides whether "Neue Pause" is offered at all.
    FixBreakMode = !user.UserNr.empty() && IsFixBreakMode(connection, user, user.UserNr, Date());
    core.CellGrid = true; // the times and the comment are edited in place
    // Replaces the binding's default, which shows no arrow. Read-only state and right are asked at
    // every call, so a later change of either shows without wiring this again.
    fBinding.WorkplaceDropDown = [this](const TWorktimestampPairRec& pair) {
        return !fCore.ReadOnly && pair.stampmode != wtsmPause && Right(hlrights::EditWorktime);
    };
    core.VisibilityRights.All = hlrights::SeeWorktimeOfCompany;
    core.VisibilityRights.Workgroup = hlrights::SeeWorktimeOfWorkgroups;
    core.VisibilityRights.InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesWorktimeOfStaff;
    core.SortColumnDefault = -1;
    // A master counts as set when its key list holds at least one valid key, not merely when the
    // text is filled.
    MasterSet = [this] { return !HLWTPairsMasterUsers(fBinding.Filter.MasterUser_Nr).empty(); };
    // The employee is the first master, else the focused pair's, else the acting user. The day is
    // the focused pair's, else the start of the range, else today, so the dialog gets a day even
    // in an empty, unfiltered list.
    OpenNew = [this](std::string&) {
        const std::vector<std::string> masters = HLWTPairsMasterUsers(fBinding.Filter.MasterUser_Nr);
        std::string employee = masters.empty() ? std::string() : masters.front();
        if (employee.empty())
            if (const TWorktimestampPairRec* p = FocusedPair()) employee = p->user_nr;
        if (!HLCheckGuidNotEmpty(employee)) employee = fUser.UserNr;
        TDateTime day = FocusedDayOrFrom();
        if (day == 0) day = Date();
        return Services.NewFullDay(employee, day);
    };
    // The key passed in is not used; the focused pair is edited, and without one nothing opens.
    OpenEdit = [this](const std::string&) {
        const TWorktimestampPairRec* p = FocusedPair();
        return p && Services.EditPair(*p);
    };
    PrintList = [this](bool preview) { return Services.Print(preview); };
    // The grouping the binding reads with.
    fEvents += core.ReadStarted.Connect([this] { fBinding.Filter.GroupBy = GroupBy; });
}

// A user without a key owns nothing, otherwise he would match pairs whose employee key is empty
// too.
bool THLWTPairsListCommands::Mine(const std::string& user_nr) const {
    return !fUser.UserNr.empty() && user_nr == fUser.UserNr;
}

// Compares the whole master text with the user's key, so a list of several employees is not "me"
// even when the user is among them: "A;B" fails for user A, "A" alone passes.
bool THLWTPairsListCommands::MasterIsMe() const {
    return Mine(fBinding.Filter.MasterUser_Nr);
}

// The pointer leads into the record held by the list row. It ends with that row, so methods that
// open a dialog or read the list before they are done take a copy of the record first.
const TWorktimestampPairRec* THLWTPairsListCommands::FocusedPair() const {
    const THLTreeNode* node = FocusedRecord();
    return node ? THLWTPairsListBinding::Rec(*node) : nullptr;
}

bool THLWTPairsListCommands::FocusedUserIsMe() const {
    const TWorktimestampPairRec* p = FocusedPair();
    return p && Mine(p->user_nr);
}

std::vector<const THLTreeNode*> THLWTPairsListCommands::SelectedPairs() const {
    return SelectedRecords();
}

// The focused pair's day goes before the start of the range; 0 means that neither is there, and
// callers must handle it.
TDateTime THLWTPairsListCommands::FocusedDayOrFrom() const {
    if (const TWorktimestampPairRec* p = FocusedPair()) return DateOf(p->itemdate);
    return fBinding.Filter.FilterDateFrom != 0 ? DateOf(fBinding.Filter.FilterDateFrom) : 0;
}

// The commands this list offers at all, by rights, list options and read-only state. The
// AddCommands methods look ids up here before they make a button, while CheckEnabled and
// CheckVisible also follow the focus and the filter.
std::vector<int> THLWTPairsListCommands::AvailableCommands() const {
    std::vector<int> set = {pmcwtspRefresh, pmcwtspCollapseAll, pmcwtspExpandAll, pmcwtspGotoToday,
                            pmcwtspFilterStatusOpenPopupmenu};
    if (!fCore.ReadOnly) {
        if (Right(hlrights::AddWorktime) && !fCore.HasOption(hlopActionDisabledNew)) {
            set.insert(set.end(), {pmcwtspNew, pmcwtspNewFromTime, pmcwtspNewTillTime});
            // With fixed breaks nobody enters a break by hand, so the command is left out here and
            // hidden in CheckVisible.
            if (!FixBreakMode) set.push_back(pmcwtspNewBreak);
        }
        if (Right(hlrights::EditWorktime) && !fCore.HasOption(hlopActionDisabledEdit)) set.push_back(pmcwtspEdit);
        if (Right(hlrights::DeleteWorktime) && !fCore.HasOption(hlopActionDisabledDelete)) set.push_back(pmcwtspDelete);
    }
    if (Right(hlrights::ViewWorktime) && !fCore.HasOption(hlopActionDisabledPrint)) set.push_back(pmcwtspPrint);
    if (Right(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) && UseExcel)
        set.push_back(pmcwtspExportToExcel);
    if (ListOptions.ShowDateFilter) set.push_back(pmcwtspFilterDateOpenPopupmenu);
    if (ListOptions.ShowGroupBy) set.push_back(pmcwtspGroupByOpenPopupmenu);
    set.push_back(pmcwtspOptionsOpenPopupmenu);
    return set;
}

// Repeats the right and option checks of AvailableCommands, because a command can also be asked
// for from a context menu, where no button was made for it. Ids without a case count as enabled.
bool THLWTPairsListCommands::CheckEnabled(int command) const {
    const TWorktimestampPairRec* focused = FocusedPair();
    const THLWTPairsFilter& f = fBinding.Filter;
    const bool pairs = RecordCount() > 0;
    switch (command) {
    // The right to add covers the user's own stamps; for other employees AddWorktimeForOthers is
    // needed. Without it, the master or the focused pair must be the user himself.
    case pmcwtspNew:
        return Right(hlrights::AddWorktime) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly &&
               (Right(hlrights::AddWorktimeForOthers) || MasterIsMe() || FocusedUserIsMe());
    case pmcwtspNewBreak:
        // A break needs a day: the focused pair's, or that of a filter covering exactly one day.
        // From 3 March to 3 March is enough, from 3 to 4 March without a focused pair is not.
        return (focused || (f.FilterDateFrom != 0 && f.FilterDateFrom == f.FilterDateTill)) && CheckEnabled(pmcwtspNew);
    case pmcwtspEdit:
        // Editing works on one pair, so a selection of two or more switches it off even though one
        // of them has the focus.
        return Right(hlrights::ViewWorktime) && !fCore.HasOption(hlopActionDisabledEdit) && focused &&
               !fCore.ReadOnly && SelectedPairs().size() == 1;
    case pmcwtspDelete:
        // As with adding, the plain right reaches the user's own pairs and DeleteWorktimeOfOthers
        // the rest.
        return Right(hlrights::DeleteWorktime) && !fCore.HasOption(hlopActionDisabledDelete) && focused &&
               !fCore.ReadOnly && (Right(hlrights::DeleteWorktimeOfOthers) || MasterIsMe() || FocusedUserIsMe());
    case pmcwtspPrint:
        return Right(hlrights::ViewWorktime) && pairs;
    case pmcwtspCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes());
    case pmcwtspExpandAll:
        return fCore.Nodes().All().size() > 1 && HLHasExpandableNodes(fCore.Nodes());
    case pmcwtspExportToExcel:
        return pairs;
    case pmcwtspOpenUser:
        // the employee's dialog only where the window gives one (the user dialog shows its own user already)
        return focused && HLCheckGuidNotEmpty(focused->user_nr) && static_cast<bool>(Services.OpenUser);
    case pmcwtspGotoToday:
        // Off only while a pair of today already has the focus; without a focused pair the jump
        // stays possible.
        return !focused || DateOf(focused->itemdate) != Date();
    default:
        return true;
    }
}

// The cases below set visible and then pass the toolbar choice at the end; an id without a case is
// left to the kit and skips that last check here.
bool THLWTPairsListCommands::CheckVisible(int command) const {
    const TWorktimestampPairRec* focused = FocusedPair();
    const THLWTPairsFilter& f = fBinding.Filter;
    const bool add = Right(hlrights::AddWorktime) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly;
    bool visible = true;
    switch (command) {
    case pmcwtspNew:
    case pmcwtspNewFromTime:
        visible = add;
        break;
    case pmcwtspNewBreak:
        visible = add && !FixBreakMode;
        break;
    case pmcwtspFinalizeTimestamp:
        // Meant for a pair left open on an earlier day. Today's open pair is still running and is
        // excluded by the comparison with today.
        visible = focused && focused->itemdate != 0 && focused->tilltime == 0 && DateOf(focused->itemdate) < Date();
        break;
    case pmcwtspExportToExcel:
        visible = Right(hlrights::ExportData) && UseExcel && !fCore.HasOption(hlopActionDisabledExport);
        break;
    case pmcwtspGotoToday:
        // Jumping to today makes sense only within a range: from 1 to 31 March shows the button, a
        // single day or an open start hides it.
        visible = ListOptions.ShowButtonToday && f.FilterDateFrom != 0 &&
                  DateOf(f.FilterDateFrom) != DateOf(f.FilterDateTill);
        break;
    case pmcwtspFilterStatusOpenPopupmenu:
        visible = ListOptions.ShowFilterStatus;
        break;
    case pmcwtspOptionsOpenPopupmenu:
        visible = ListOptions.ShowOptions;
        break;
    case pmcwtspGroupByOpenPopupmenu:
        visible = ListOptions.ShowGroupBy;
        break;
    case pmcwtspFilterDateOpenPopupmenu:
        visible = ListOptions.ShowDateFilter;
        break;
    default:
        return THLWTListKit::CheckVisible(command);
    }
    return visible && fCore.ToolbarChoiceShows(command);
}

// Adds the options and date filter drop-downs, then registers commands that have no toolbar place
// but are used by menus or by Execute.
void THLWTPairsListCommands::AddCommands(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    const auto offered = [&](int id) { return std::find(available.begin(), available.end(), id) != available.end(); };
    // Makes a drop-down button whose menu is built when it opens, so ticks and items follow the
    // present state. The returned reference must be used before the next entry is added to the
    // table, which may move the entries.
    const auto dropDown = [&](int id, const std::string& text, const std::string& hint, int image,
                              std::uint8_t places) -> THLListCommand& {
        THLListCommand& c = AddCommand(table, id, text, hint, image, places);
        c.Style = hlcsDropDown;
        // Removes the check set by AddCommand, so the button can be opened whatever CheckEnabled
        // would say.
        c.Enabled = nullptr;
        c.Menu = [this, id](const TqdHLListCore&) { return DropDownMenu(id); };
        return c;
    };
    if (offered(pmcwtspOptionsOpenPopupmenu)) {
        dropDown(pmcwtspOptionsOpenPopupmenu, "Optionen", "Optionen", 172, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    // The image is asked for through a callback, so the button follows a later change of
    // FilterDate.
    if (offered(pmcwtspFilterDateOpenPopupmenu))
        dropDown(pmcwtspFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16, hlcpFilterToolbar)
            .Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(FilterDate); };
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    // These ids get empty captions because the menus that show them bring their own texts and
    // images.
    for (int id : {pmcwtspFinalizeTimestamp, pmcwtspNewFromTime, pmcwtspNewTillTime, pmcwtspOpenUser,
                   pmcwtspSetWorkplace, pmcwtspRecalcDayTotal, pmcwtspOptionsDisplayTimesDecimalToggle})
        AddCommand(table, id, std::string(), std::string(), -1, hlcpNone);
    for (const auto& d : kDateFilters)
        AddCommand(table, d.Command, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
}

// Made after expand: "Heute" and "Export"; made after delete: "Neue Pause" (the toolbar shows them in reverse).
void THLWTPairsListCommands::AddCommandsAfterExpand(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    const auto offered = [&](int id) { return std::find(available.begin(), available.end(), id) != available.end(); };
    if (offered(pmcwtspGotoToday)) {
        AddCommand(table, pmcwtspGotoToday, "Heute", "Heutiges Datum anspringen", 16, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    if (offered(pmcwtspExportToExcel))
        AddCommand(table, pmcwtspExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar);
}

// Adds the break button before the kit's button for a new stamp; nothing is added in fixed break
// mode, where AvailableCommands leaves the id out.
void THLWTPairsListCommands::AddCommandsBeforeNew(THLListCommands& table) {
    const std::vector<int> available = AvailableCommands();
    if (std::find(available.begin(), available.end(), pmcwtspNewBreak) != available.end() && !fCore.ReadOnly)
        AddCommand(table, pmcwtspNewBreak, "Neue Pause", "Pause nachtragen", 346, hlcpMainToolbar);
}

// Goes through kDateFilters in order and ticks the filter in effect. Free input appears only if
// the list options allow it.
THLMenuItems THLWTPairsListCommands::DateFilterMenu() const {
    THLMenuItems items;
    for (const auto& d : kDateFilters) {
        if (d.Filter == hlfdDateUserdefined && !ListOptions.ShowDateFilterUserdefined) continue;
        if (d.SeparatorBefore || d.Filter == hlfdDateToday) items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(d.Caption, d.Command, std::string(), FilterDate == d.Filter, 3));
    }
    return items;
}

// Builds the menu of a drop-down button at the moment it opens; ids other than the two handled
// here, such as the grouping, go to the kit.
THLMenuItems THLWTPairsListCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const bool captions = fCore.Toolbars.FilterCaptions;
    switch (command) {
    case pmcwtspOptionsOpenPopupmenu:
        // A button without a caption does not say what it is for, so the menu then carries the
        // title itself.
        if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Optionen");
        items.push_back(HLMenuItem("Zeiten in Dezimal anzeigen", pmcwtspOptionsDisplayTimesDecimalToggle, std::string(),
                                   fBinding.Filter.Display.Decimal));
        return items;
    case pmcwtspFilterDateOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
        for (THLMenuItem& item : DateFilterMenu()) items.push_back(std::move(item));
        HLPopupmenuStripDuplicateSeperators(items);
        return items;
    default:
        return THLWTListKit::DropDownMenu(command);
    }
}

// On the workplace column of an editable pair the usual menu is replaced by a choice of
// workplaces. Pauses have no such choice, and a colleague's pair needs EditWorktimeOfOthers. Any
// other place gets the kit's menu.
std::optional<THLMenuItems> THLWTPairsListCommands::ContextMenu(const TqdHLListCore& core, int column) const {
    const TWorktimestampPairRec* p = FocusedPair();
    if (column == wtwtspWorkplace && p && p->stampmode != wtsmPause && !fCore.ReadOnly &&
        Right(hlrights::EditWorktime) && !fCore.HasOption(hlopActionDisabledEdit) &&
        (Mine(p->user_nr) || Right(hlrights::EditWorktimeOfOthers))) {
        THLMenuItems items;
        // A pair without a workplace ticks "< ohne >".
        const bool none = !HLCheckGuidNotEmpty(p->workplace_nr);
        items.push_back(HLMenuItem("< ohne >", pmcwtspSetWorkplace, std::string(HLEmptyGuid), none, 1));
        items.push_back(HLMenuSeparator());
        // The cache must be filled before the snapshot is taken. The snapshot may still be null,
        // and the menu then consists of "< ohne >" alone.
        WTReadWorkplacesCache(fConnection);
        // Inactive workplaces cannot be chosen. A pair that still has one shows no tick at all,
        // since neither its workplace nor "< ohne >" matches. The key travels as the command's
        // data to Execute.
        if (const auto workplaces = gWTWorkplaceCache.Snapshot())
            for (const auto& [nr, workplace] : *workplaces)
                if (workplace.active)
                    items.push_back(
                        HLMenuItem(workplace.workplacename, pmcwtspSetWorkplace, nr, nr == p->workplace_nr, 1));
        return items;
    }
    return THLWTListKit::ContextMenu(core, column);
}

// Extends the kit's context menu: the break item goes in before the delete item, the rest is
// appended depending on the focused pair.
void THLWTPairsListCommands::AddContextItems(THLMenuItems& items) const {
    const TWorktimestampPairRec* p = FocusedPair();
    const bool writable = !fCore.ReadOnly;
    // Items lacking a right are added but hidden, with their enabled state still taken from
    // CheckEnabled.
    const auto add = [&](const std::string& caption, int id, int image, bool visible) {
        THLMenuItem item = HLMenuItem(caption, id, std::string(), false, 0, image);
        item.Visible = visible;
        item.Enabled = CheckEnabled(id);
        items.push_back(std::move(item));
    };
    // "Pause nachtragen" after the new item, before "&Löschen".
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Command == pmcwtspDelete) {
            THLMenuItem item = HLMenuItem("Pause nachtragen", pmcwtspNewBreak, std::string(), false, 0, 346);
            item.Visible = CheckVisible(pmcwtspNewBreak);
            item.Enabled = CheckEnabled(pmcwtspNewBreak);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), std::move(item));
            // The insertion moved the delete item from i to i + 1. With delete at place 2, the
            // break item now stands at 2 and the caption is set at 3.
            items[i + 1].Caption = "&Löschen\t\t\t" + HLShortcutText("Del");
            // Without leaving here, the next step would meet the moved delete item again and
            // insert another break item, without end.
            break;
        }
    // In an empty list of his own the user has no pair to start from, so a come stamp can be added
    // directly.
    if (MasterIsMe() && Right(hlrights::AddWorktime) && writable && fCore.Nodes().Empty()) {
        items.push_back(HLMenuSeparator());
        add("Nachtrag Kommt", pmcwtspNewFromTime, 0, true);
    }
    // The same condition as in CheckVisible: a pair of an earlier day without a go time.
    if (p && p->itemdate != 0 && p->tilltime == 0 && DateOf(p->itemdate) < Date()) {
        items.push_back(HLMenuSeparator());
        add("Zeitstempel abschließen", pmcwtspFinalizeTimestamp, 309, Right(hlrights::AddWorktime) && writable);
    }
    if (p) {
        items.push_back(HLMenuSeparator());
        add("Mitarbeiter öffnen", pmcwtspOpenUser, 28, Right(hlrights::ViewUsers));
        items.push_back(HLMenuSeparator());
        add("Tagessumme neu berechnen", pmcwtspRecalcDayTotal, 17, Right(hlrights::EditDayTotals));
    }
    items.push_back(HLMenuSeparator());
    add("Export nach Excel", pmcwtspExportToExcel, 70,
        Right(hlrights::ViewWorktime) && Right(hlrights::ExportData) && !fCore.HasOption(hlopActionDisabledExport) &&
            UseExcel);
}

// Sets the filter and its dates but does not read; the caller reads afterwards. For free input the
// dates must already be in the binding's filter, because they are handed on from there.
void THLWTPairsListCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    FilterDate = filter;
    HLGetFilterDateRange(filter, fBinding.Filter.FilterDateFrom, fBinding.Filter.FilterDateTill);
}

// Returns true for a command that belongs here, even when the user cancelled or nothing was
// changed; false means that the id is not handled here. New, edit and delete are among those.
bool THLWTPairsListCommands::Execute(int command, const std::string& data) {
    for (const auto& d : kDateFilters)
        if (d.Command == command) {
            // The range is asked for in local copies, so cancelling leaves the dates and the
            // filter as they were, and no read follows.
            if (d.Filter == hlfdDateUserdefined) {
                TDateTime from = fBinding.Filter.FilterDateFrom, till = fBinding.Filter.FilterDateTill;
                if (!Services.InputDateRange(from, till)) return true;
                fBinding.Filter.FilterDateFrom = from;
                fBinding.Filter.FilterDateTill = till;
            }
            SetFilterDate(d.Filter);
            fCore.Read(KeyOr(std::string()));
            return true;
        }
    switch (command) {
    case pmcwtspNewBreak:
        if (NewBreak()) fCore.Read(KeyOr(std::string()));
        return true;
    case pmcwtspFinalizeTimestamp:
        FinalizeTimestamp();
        return true;
    case pmcwtspNewFromTime:
    case pmcwtspNewTillTime:
        NewStamp(command == pmcwtspNewFromTime);
        return true;
    case pmcwtspExportToExcel:
        Services.ExportToExcel();
        return true;
    case pmcwtspOpenUser:
        // OpenUser is optional and is checked again here, because the command can arrive without
        // CheckEnabled having been asked.
        if (const TWorktimestampPairRec* p = FocusedPair(); p && Services.OpenUser) (*Services.OpenUser)(p->user_nr);
        return true;
    case pmcwtspSetWorkplace:
        // The data is the workplace key from the context menu; a command without it changes
        // nothing.
        if (!data.empty()) SetWorkplaceOfSelected(data);
        return true;
    case pmcwtspRecalcDayTotal:
        if (const TWorktimestampPairRec* p = FocusedPair(); p && !p->user_nr.empty()) {
            std::string total;
            WTCalculateDayTotal(fConnection, fUser, p->user_nr, true, total, DateOf(p->itemdate));
        }
        return true;
    case pmcwtspGotoToday: {
        // The filter is set and read first, because today's pairs may not be in the list yet. Then
        // the first pair of today is selected and focused, passing over group and total rows.
        // Without a pair today the list simply shows that day.
        SetFilterDate(hlfdDateToday);
        fCore.Read(KeyOr(std::string()));
        for (const THLTreeNode* node : fCore.Nodes().All())
            if (const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
                r && r->Nodetype == ntwtspWorktimestamp && DateOf(r->itemdate) == Date()) {
                fCore.ClearSelection(true);
                fCore.SetNodeState(*node, true, true);
                fCore.SetFocusedKey(node->Key);
                break;
            }
        fCore.DisplayStatus();
        return true;
    }
    case pmcwtspOptionsDisplayTimesDecimalToggle:
        // The texts are made during a read, so switching between decimal and "h:mm" needs one.
        fBinding.Filter.Display.Decimal = !fBinding.Filter.Display.Decimal;
        fCore.Read(KeyOr(std::string()));
        return true;
    case pmcwtspFilterStatusOpenPopupmenu:
    case pmcwtspOptionsOpenPopupmenu:
    case pmcwtspFilterDateOpenPopupmenu:
        fCore.DropDownRequested(command);
        return true;
    default:
        return false;
    }
}

// For one pair the question names day, times and employee, with "Jetzt" in place of a missing go
// time, as in "05.01.2026 08:00 - Jetzt"; otherwise it gives just the number of pairs.
std::string THLWTPairsListCommands::DeleteQuestion(const std::vector<const TWorktimestampPairRec*>& pairs) {
    if (pairs.size() != 1)
        return "Wollen Sie die " + std::to_string(pairs.size()) + " Arbeitszeitstempel wirklich löschen?";
    const TWorktimestampPairRec& p = *pairs.front();
    const std::string entry = FormatDateTime(FormatSettings().ShortDateFormat, p.itemdate) + " " +
                              TimeText(p.fromtime) + " - " + (p.tilltime == 0 ? "Jetzt" : TimeText(p.tilltime));
    return "Wollen Sie den Arbeitszeitstempel\r\n\r\n\"" + entry + "\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"" + p.username +
           "\"\r\n\r\nwirklich löschen?";
}

// Deletes pair by pair, each in a transaction of its own, so one that is refused does not undo the
// others. Notices go out after all pairs are done, and a read brings the list in line at the end.
bool THLWTPairsListCommands::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> nodes = SelectedPairs();
    if (nodes.empty()) return false;
    std::vector<TWorktimestampPairRec> pairs;
    std::vector<const TWorktimestampPairRec*> refs;
    // The records are copied because rows are removed from the list while the loop below is still
    // running.
    for (const THLTreeNode* node : nodes) pairs.push_back(*THLWTPairsListBinding::Rec(*node));
    // The pointers are taken once all copies are in place; growing the vector afterwards would
    // make them invalid.
    for (const TWorktimestampPairRec& p : pairs) refs.push_back(&p);
    if (ask &&
        !HLShowQuestionOnForm(Owner, DeleteQuestion(refs), "Arbeitszeitstempel löschen", std::string(), 0, "icoDelete"))
        return false;
    // A set, so that several pairs of one employee on one day lead to a single notice for that
    // day's total: three pairs of the same day give one key.
    std::set<std::string> totals;
    std::vector<std::string> stamps;
    bool result = false;
    for (const TWorktimestampPairRec& p : pairs) {
        std::string total;
        // Looked up while the stamps still exist, and kept for the notices after the loop.
        WTFindDayTotalNr(fConnection, p.user_nr, total, DateOf(p.itemdate));
        if (!total.empty()) totals.insert(total);
        for (const std::string* nr : {&p.worktimestamp_from_Nr, &p.worktimestamp_till_Nr})
            if (HLCheckGuidNotEmpty(*nr)) stamps.push_back(*nr);
        // Both stamps of the pair go, or neither: a go stamp that cannot be deleted keeps its come stamp.
        const bool ok = wtdb::InTransactionOrFalse(fConnection, [&] {
            // A pair may lack one of its stamps, so each side is cancelled only if it has a key.
            // The exception leaves the block before the go stamp is touched.
            if (HLCheckGuidNotEmpty(p.worktimestamp_from_Nr) &&
                !WTCancelWorktimestamp(fConnection, fUser, p.worktimestamp_from_Nr, false))
                throw wtdb::TRollback();
            if (HLCheckGuidNotEmpty(p.worktimestamp_till_Nr) &&
                !WTCancelWorktimestamp(fConnection, fUser, p.worktimestamp_till_Nr, false))
                throw wtdb::TRollback();
            return true;
        });
        result = ok;
        // The row goes at once, found by the pair's key, and the focus moves to the next one; a
        // pair that was not deleted keeps its row.
        if (ok)
            if (const THLTreeNode* node = fCore.Nodes().Find(p.worktimestamp_pair_nr))
                fCore.RemoveNodeAndFocusNext(*node);
    }
    for (const std::string& nr : stamps) Send(hlicsDelete, nr);
    // With Broadcast set, the notice goes through it and not through WTItemChanged, so it is sent
    // one way or the other, not twice.
    for (const std::string& nr : totals)
        if (Broadcast)
            Broadcast(hlitWorktimetotal, hlicsUpdateAndKeepSelection, nr);
        else
            WTItemChanged(hlitWorktimetotal, hlicsUpdateAndKeepSelection, nr);
    // Reads with the focus that the removals left behind, so the list stays near the deleted rows.
    fCore.Read(fCore.FocusedKey());
    return result;
}

// Sets the workplace on the come stamp of each selected pair. A single pair has its row changed in
// place; several are written with the change notices suspended and shown by one read at the end.
void THLWTPairsListCommands::SetWorkplaceOfSelected(const std::string& workplace_nr) {
    const std::vector<const THLTreeNode*> nodes = SelectedPairs();
    const bool several = nodes.size() > 1;
    // The switch is shared beyond this list. Its former value is kept and put back below, so a
    // suspension begun elsewhere is not ended here.
    const bool before = HLItemChangedSuspended.load();
    if (several) HLItemChangedSuspended = true;
    std::vector<std::string> keys;
    // Keys are kept instead of row pointers, because rows may change while the stamps are written;
    // the loop looks each row up afresh.
    for (const THLTreeNode* node : nodes) keys.push_back(node->Key);
    for (const std::string& key : keys) {
        const THLTreeNode* node = fCore.Nodes().Find(key);
        const TWorktimestampPairRec* p = node ? THLWTPairsListBinding::Rec(*node) : nullptr;
        // Passes over rows that are gone and pauses, which carry no workplace choice.
        if (!p || p->stampmode == wtsmPause) continue;
        // A refused stamp is skipped and its row stays unchanged; the others go on.
        if (!WTSetWorktimestampWorkplace(fConnection, fUser, p->worktimestamp_from_Nr, workplace_nr, true)) continue;
        if (!several)
            fCore.ChangeNode(*node, [&](THLTreeNode& n) {
                auto* r = std::any_cast<TWorktimestampPairRec>(&n.Record);
                r->workplace_nr = workplace_nr;
                r->workplacename = HLCheckGuidNotEmpty(workplace_nr) ? WTGetWorkplaceName(workplace_nr)
                                                                     : std::string("< ohne Arbeitsplatz >");
                // The row may hold fewer texts than there are columns, so the place is checked
                // before the shown text is replaced along with the record.
                if (n.Values.size() > wtwtspWorkplace) n.Values[wtwtspWorkplace] = r->workplacename;
            });
    }
    HLItemChangedSuspended = before;
    if (several) fCore.Read(KeyOr(std::string()));
}

// Adds the missing go stamp to the focused pair, asking again until the time is valid or the user
// cancels. The stamp is put on the pair's own day, not on today.
bool THLWTPairsListCommands::FinalizeTimestamp() {
    const TWorktimestampPairRec* focused = FocusedPair();
    if (!focused) return false;
    // A copy, because the input dialog runs while the list may be read again, which would end the
    // focused record.
    const TWorktimestampPairRec p = *focused;
    const std::string caption = "Zeitstempel abschließen (" + Weekday(p.itemdate) + " " + TimeText(p.fromtime) + ")";
    for (;;) {
        TDateTime time = 0;
        if (!Services.InputTime(caption, "Ende", time)) return false;
        const TDateTime timeOfDay = time - DateOf(time);
        // Compares times of day. For a pair that came at 08:00, 07:30 is refused and 08:00
        // accepted; the small margin of under a tenth of a millisecond keeps rounding in the
        // date-time from refusing an equal time.
        if (p.fromtime - DateOf(p.fromtime) > timeOfDay + 1e-9) {
            std::string text;
            HLShowErrorMessage("Sie haben keine gültige Zeit eingegeben!\r\n\r\nDie Uhrzeit muss nach dem " +
                                   WTFormatDateTime(false, false, text, p.fromtime) + " liegen!",
                               "Eingabeprüfung");
            continue;
        }
        try {
            std::string nr;
            WTAddWorktimestamp(fConnection, fUser, p.user_nr, wtstOut, std::string(), DateOf(p.itemdate) + timeOfDay,
                               wtsmWorktime, wtsdPC, std::string(), true, false, false, true, std::string(), nr);
            return !nr.empty();
        } catch (const Exception&) {
            // A refused stamp leads back to the input, as the loop goes round again.
            HLShowErrorMessage("Sie haben keine gültige Zeit eingegeben!", "Programmhinweis");
        }
    }
}

// The employee is the focused pair's, else the first master. Unlike for a new stamp through
// OpenNew, the acting user does not step in, and without an employee or a day nothing is asked.
// The caller reads the list after success.
bool THLWTPairsListCommands::NewBreak() {
    std::string user;
    if (const TWorktimestampPairRec* p = FocusedPair(); p && !p->user_nr.empty()) user = p->user_nr;
    if (user.empty()) {
        const auto users = HLWTPairsMasterUsers(fBinding.Filter.MasterUser_Nr);
        if (!users.empty()) user = users.front();
    }
    const TDateTime day = FocusedDayOrFrom();
    if (user.empty() || day == 0) return false;
    TDateTime from = 0, till = 0;
    if (!Services.InputTimeRange("Pause nachtragen (" + Weekday(day) + ")", from, till)) return false;
    // The day is passed apart from the times, so any date part in the input is taken off first:
    // 45000.5 becomes 0.5, which is noon.
    return WTAddBreak(fConnection, fUser, user, wtsdPC, false, day, from - DateOf(from), till - DateOf(till));
}

// Adds one come or go stamp for the acting user himself, whoever the focused pair belongs to; the
// focused pair lends only the day and the proposed time.
bool THLWTPairsListCommands::NewStamp(bool in) {
    TDateTime proposed = fBinding.Filter.FilterDateFrom;
    // On a pair of today the present time is proposed, on another day the time held in that pair's
    // date; without a focused pair the start of the range counts.
    if (const TWorktimestampPairRec* p = FocusedPair()) proposed = DateOf(p->itemdate) == Date() ? Now() : p->itemdate;
    TDateTime time = proposed - DateOf(proposed);
    if (!Services.InputTime("Nachstempeln", in ? "Kommt" : "Geht", time)) return false;
    const TDateTime timeOfDay = time - DateOf(time);
    // An input without a time is 0 and is refused, so a stamp at exactly midnight cannot be
    // entered this way.
    if (timeOfDay <= 0) return false;
    std::string nr;
    WTAddWorktimestamp(fConnection, fUser, fUser.UserNr, in ? wtstIn : wtstOut, std::string(),
                       DateOf(proposed) + timeOfDay, wtsmWorktime, wtsdPC, std::string(), true, true, false, true,
                       std::string(), nr);
    if (nr.empty()) return false;
    std::string total;
    WTCalculateDayTotal(fConnection, fUser, fUser.UserNr, true, total, DateOf(proposed));
    // The read depends on a day total having come back, while the result tells whether the stamp
    // was written.
    if (!total.empty()) fCore.Read(KeyOr(std::string()));
    return true;
}

// --- in-place editing -----------------------------------------------------------------------------------------

bool THLWTPairsListCommands::DayClosed(const TWorktimestampPairRec& pair) const {
    // The check returns the reason as a text; an empty one means that the day is still open.
    return !WTStampDayClosedText(fConnection, fUser, pair.user_nr, DateOf(pair.itemdate)).empty();
}

// Decides for a single cell whether it can be edited. EditColumn, CellEditable and SetPairCellText
// all ask here, so the editor opens under the same rules as the input is accepted.
bool THLWTPairsListCommands::CanEditCell(const TWorktimestampPairRec& p, int column) const {
    if (p.Nodetype != ntwtspWorktimestamp || fCore.ReadOnly || !Right(hlrights::EditWorktime)) return false;
    if (column != wtwtspFromTime && column != wtwtspTillTime && column != wtwtspComment) return false;
    if (!Mine(p.user_nr) && !Right(hlrights::EditWorktimeOfOthers)) return false;
    if (column == wtwtspComment && p.stampmode == wtsmPause) return false;
    // A missing go stamp can be typed in for an earlier day only. Today's pair is still running,
    // and its end comes from clocking out.
    if (column == wtwtspTillTime && !HLCheckGuidNotEmpty(p.worktimestamp_till_Nr) && DateOf(p.itemdate) >= Date())
        return false;
    // A virtual time cannot be edited in its cell, while the other side of the same pair still
    // can.
    if (column == wtwtspFromTime && p.isvirtual_from) return false;
    if (column == wtwtspTillTime && p.isvirtual_till) return false;
    // Comes last because it uses the connection; the checks above settle most cells without it.
    return !DayClosed(p);
}

// The editor starts in the first editable cell, in the order come, go, comment. If the come time
// is virtual and the go time is editable, it starts in the go time; -1 means that the row has no
// such cell.
int THLWTPairsListCommands::EditColumn(const TqdHLListCore&, const THLTreeNode& node) const {
    const TWorktimestampPairRec* p = THLWTPairsListBinding::Rec(node);
    if (!p) return -1;
    for (int column : {wtwtspFromTime, wtwtspTillTime, wtwtspComment})
        if (CanEditCell(*p, column)) return column;
    return -1;
}

bool THLWTPairsListCommands::CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TWorktimestampPairRec* p = THLWTPairsListBinding::Rec(node);
    return p && CanEditCell(*p, column);
}

bool THLWTPairsListCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    return SetPairCellText(node, column, text);
}

// An empty message clears the one shown before; the window is told in both cases if it has set the
// callback.
void THLWTPairsListCommands::SetInputMessage(const std::string& message) {
    fInputMessage = message;
    if (Services.InputMessageChanged) Services.InputMessageChanged(message);
}

// Takes the text typed into a cell. True closes the matter, also when nothing changed; false keeps
// the editor open with the message explaining why. For times the checks run from the text itself
// over the day and the pair's other side to the employee's other stamps, and only then is anything
// written.
bool THLWTPairsListCommands::SetPairCellText(const THLTreeNode& node, int column, const std::string& input) {
    const TWorktimestampPairRec* rec = THLWTPairsListBinding::Rec(node);
    if (!rec || !CanEditCell(*rec, column)) return false;
    // A copy, because the read at the end replaces the rows while the pair's key and times are
    // still needed.
    const TWorktimestampPairRec p = *rec;
    const std::string text = RightTrimmed(input);
    SetInputMessage(std::string());
    if (column == wtwtspComment) {
        // Blanks at either end do not count as a change, so nothing is written for them.
        if (Trim(text) == Trim(p.comment)) return true;
        bool stored = false;
        // The comment goes to both stamps of the pair, as far as they exist. One of them taking it
        // is enough for success.
        for (const std::string* nr : {&p.worktimestamp_from_Nr, &p.worktimestamp_till_Nr})
            if (HLCheckGuidNotEmpty(*nr) && WTSetWorktimestampComment(fConnection, fUser, *nr, text, true))
                stored = true;
        if (!stored) { // no stamp took the comment: it stays in the cell's editor
            SetInputMessage("Der Kommentar konnte nicht gespeichert werden.");
            return false;
        }
        fCore.Read(p.worktimestamp_pair_nr);
        return true;
    }
    const bool from = column == wtwtspFromTime;
    TDateTime parsed = 0;
    if (Trim(text).empty() || !HLReadTimeText(text, parsed)) {
        SetInputMessage("\"" + text + "\" ist keine gültige Uhrzeit!");
        return false;
    }
    // The typed time is put on the pair's day: day 45000 and 12:00 give 45000.5, whatever date the
    // parsed value carries.
    const TDateTime value = DateOf(p.itemdate) + (parsed - DateOf(parsed));
    const TDateTime stored = from ? p.fromtime : p.tilltime;
    // Less than half a second apart counts as unchanged. Leaving the editor without a real change
    // thus writes nothing and meets none of the checks below.
    if (std::abs(value - stored) < 1.0 / 86400 / 2) return true;
    const auto refuse = [&](const std::string& message) { // the text stays in the cell's editor with the message
        SetInputMessage(message);
        return false;
    };
    const bool sysadmin = HLIsAdminUser(fUser); // the built-in administrator alone
    if (!WTIsDateEditable(p.itemdate, SystemSettings(), sysadmin))
        return refuse(WTCheckDateEditable(p.itemdate, SystemSettings(), sysadmin));

    // An equal time is allowed. A pair without a go time has 0 there and sets no upper limit.
    if (from && p.tilltime != 0 && value > p.tilltime)
        return refuse("Von-Zeit (" + TimeText(value) + ") darf nicht größer als Bis-Zeit (" + TimeText(p.tilltime) +
                      ") sein.");
    if (!from && p.fromtime != 0 && value < p.fromtime)
        return refuse("Bis-Zeit (" + FormatDateTime(FormatSettings().LongTimeFormat, value) +
                      ") darf nicht kleiner als Von-Zeit (" +
                      FormatDateTime(FormatSettings().LongTimeFormat, p.fromtime) + ") sein.");
    // Five minutes of tolerance: at 10:00 a stamp for 10:05 still passes, 10:06 is refused.
    if (value > Now() + 5.0 / 1440) return refuse("Sie können keine Stempelung für die Zukunft eintragen.");
    // Refers into the local copy, so it stays valid while the row may change.
    const std::string& stamp = from ? p.worktimestamp_from_Nr : p.worktimestamp_till_Nr;
    if (WTIsTimeInStampPairs(fConnection, fUser, p.user_nr, stamp, false, value, true))
        return refuse("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden.");
    bool written = false;
    // An existing stamp gets the new time; a missing one is added. Typing 17:00 into the empty go
    // cell of yesterday's pair adds a go stamp for yesterday at 17:00.
    if (HLCheckGuidNotEmpty(stamp)) {
        written = WTChangeWorktimestampTime(fConnection, fUser, stamp, true, value);
    } else {
        std::string nr;
        WTAddWorktimestamp(fConnection, fUser, p.user_nr, from ? wtstIn : wtstOut, std::string(), value, wtsmWorktime,
                           wtsdPC, std::string(), true, false, false, true, std::string(), nr);
        written = !nr.empty();
    }
    if (!written) return refuse("Die Stempelung konnte nicht gespeichert werden.");
    {
        std::string total;
        // The day total depends on the changed time, so it is worked out again before the list is
        // read. Other windows are told only if a total came back.
        WTCalculateDayTotal(fConnection, fUser, p.user_nr, true, total, DateOf(p.itemdate));
        if (!total.empty()) {
            if (Broadcast)
                Broadcast(hlitWorktimetotal, hlicsUpdateAndKeepSelection, total);
            else
                WTItemChanged(hlitWorktimetotal, hlicsUpdateAndKeepSelection, total);
        }
    }
    // Reads with the pair's key, so the list can return to the row just edited.
    fCore.Read(p.worktimestamp_pair_nr);
    return true;
}

// --- user parameters --------------------------------------------------------------------------------------------

void THLWTPairsListCommands::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    // The kit reads its share first, because the grouping is taken over from GroupBy at the end.
    THLWTListKit::ReadUserparams(store, section);
    THLWTPairsFilter& f = fBinding.Filter;
    f.FilterText = store.ReadString(section, "FilterText", "");
    const std::int64_t date = store.ReadInteger(section, "FilterDate", 0);
    // The stored number is checked before the cast; a value outside the range, such as -1, falls
    // back to showing all days.
    const auto filter = date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll;
    if (filter == hlfdDateUserdefined) {
        // The dates now in the filter serve as defaults for missing entries. They are read before
        // SetFilterDate, which works on the dates in the filter.
        f.FilterDateFrom = store.ReadUserParam(section, "FilterDateFrom", Variant(f.FilterDateFrom)).AsFloat();
        f.FilterDateTill = store.ReadUserParam(section, "FilterDateTill", Variant(f.FilterDateTill)).AsFloat();
    }
    SetFilterDate(filter);
    f.GroupBy = GroupBy;
}

void THLWTPairsListCommands::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    // Stores the list's settings under the names that ReadUserparams uses for filter text, date
    // filter and dates.
    const THLWTPairsFilter& f = fBinding.Filter;
    // Stores the grouping in effect, not the one chosen: with two employees as masters and
    // grouping by day, "1" for the employee is written and not "2".
    store.WriteString(section, "GroupBy", std::to_string(HLWTPairsEffectiveGroupBy(GroupBy, f.MasterUser_Nr)));
    store.WriteString(section, "FilterText", f.FilterText);
    store.WriteString(section, "FilterStatus", "0");
    store.WriteString(section, "FilterDate", std::to_string(static_cast<int>(FilterDate)));
    // Dates are kept for free input alone. The other filters work theirs out anew when read, so
    // "Heute" means the day of reading and not the day of saving.
    const bool own = FilterDate == hlfdDateUserdefined;
    store.WriteUserParam(section, "FilterDateFrom", Variant(own ? f.FilterDateFrom : 0.0));
    store.WriteUserParam(section, "FilterDateTill", Variant(own ? f.FilterDateTill : 0.0));
}

} // namespace hl
