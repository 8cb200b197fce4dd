/*
 * Builds the popup menus of the task list: toolbar drop-downs, the context menu of the focused row
 * and the menus that open on a cell click. DropDownMenu, ContextMenu and CellClickMenu take a
 * command, a column or a node and pick a builder, which returns its items by value. An item
 * carries a command and a value text; its tick comes from the list's settings or the row's record,
 * its enabling mostly from fCommands. Several builders read the database while the menu is put
 * together, and the attachment and note menus may also refresh a task's stored count.
 */
#include "screens/tasks/HLTodoMenus.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsTotals.h"
#include "screens/tasks/HLTodoCells.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace hl {

namespace {

// The rows of the statement, or none when it fails or there is no connection (the database core has told the
// user).
THLDBQueryPtr Rows(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    if (!c) return nullptr;
    try {
        return HLDBOpenSql(c, sql, params, true);
    } catch (const std::exception&) {
        // Callers test the result in an if, so a failed statement looks like an empty one: the
        // menu keeps its fixed items and lacks the rows.
        return nullptr;
    }
}

// Reads the row the query stands on, so callers test Eof before they call it.
std::string Text(THLDataSet& q, const char* field) {
    return q.FieldByName(field).AsString();
}

void AddSeparator(THLMenuItems& items) {
    items.push_back(HLMenuSeparator());
}

// A date as the items' value text.
std::string DateValue(TDateTime date) {
    // Ten decimals keep the time of day, which a TDateTime holds as the fraction of a day: noon on
    // day 45000 gives "45000.5000000000". The buffer leaves room for 28 characters before the
    // decimal point.
    char text[40];
    std::snprintf(text, sizeof text, "%.10f", static_cast<double>(date));
    return text;
}

// Shared by the category filter and the menu that sets a category, so both offer the same
// categories in the same order. Rows with storniert set and inactive rows are left out.
constexpr const char* kCategories =
    "select categoryname,todocategory_nr,color from todocategory where storniert is null and active = 1 order by "
    "categoryname";

// The states the menus offer, in their order; -1 a separator. The user-defined states are added when known.
constexpr int kSetStates[] = {6, -1, 0, 1, 11, 2, 3, 4, 5, -1, 7, 8, 9, 10};
// Holds the same states as kSetStates; here 11 leads its group, there it follows 1. A state added
// to one array has to be added to the other, and to the one in FilterTaskstateMenu, to appear in
// all three menus.
constexpr int kContextStates[] = {6, -1, 11, 0, 1, 2, 3, 4, 5, -1, 7, 8, 9, 10};

// Being active is not enough: a state without a text would give an item with no caption, so it
// counts as unknown.
bool UserStateKnown(int state) {
    return HLIsTaskstateActive(state) && !HLGetTaskstateText(state).empty();
}

// A state the menus offer: a user-defined one when it is active, a built-in one unless the state dictionary holds
// it switched off.
bool StateOffered(int state) {
    // Numbers from 100 up are the user-defined states. They must be known to be offered, while a
    // built-in state that the cache does not hold is offered all the same. rec is read only after
    // Find has succeeded, because the test before it ends the expression otherwise.
    if (state >= 100) return UserStateKnown(state);
    THLTaskstateRec rec;
    return !HLTaskstateCache().Find(state, rec) || rec.Active;
}

// Returns the fixed order followed by the known user states. The separator is added with the first
// of them: if 100 and 103 are known, the result ends in -1, 100, 103; if none is known, it ends as
// the array does. The array is taken by reference so that its length N is deduced.
template <std::size_t N> std::vector<int> StatesWithUserStates(const int (&states)[N]) {
    std::vector<int> all(std::begin(states), std::end(states));
    bool separator = false;
    for (int s = 100; s <= 104; ++s)
        if (UserStateKnown(s)) {
            if (!separator) all.push_back(-1);
            separator = true;
            all.push_back(s);
        }
    return all;
}

// The state items in the order (-1 a separator), the current one ticked and default, each enabled as the rule
// says.
template <std::size_t N>
THLMenuItems StateItems(const int (&order)[N], int current, const std::function<bool(const THLMenuItem&)>& enabled) {
    THLMenuItems items;
    for (int s : StatesWithUserStates(order)) {
        // Negative entries must be caught before StateOffered, which would take -1 for a state
        // number.
        if (s < 0) {
            AddSeparator(items);
            continue;
        }
        // Leaving out a state can bring two separators together; the strip call after the loop
        // removes the surplus one.
        if (!StateOffered(s)) continue;
        // The state is given twice, as a command of its own and as a number in the value text.
        // Rules that ask CheckEnabled with the item's command therefore get an answer for this one
        // state.
        THLMenuItem item = HLMenuItem(HLGetTaskstateText(s, true), HLTodoTaskstateToCommand(s), std::to_string(s),
                                      s == current, 4, HLGetTaskstateImageIndex(s));
        item.Default = item.Checked;
        // The rule runs last because it reads what was set before: the callers' rules look at
        // Checked, and one of them at Command.
        item.Enabled = enabled(item);
        items.push_back(std::move(item));
    }
    // If 7 to 10 are all switched off and state 100 is known, the separator before 7 is followed
    // directly by the one before 100.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// The six priorities, the current one ticked and default, each enabled as the rule says.
THLMenuItems PriorityItems(int current, const std::function<bool(const THLMenuItem&)>& enabled) {
    // Unlike the states, the priorities share one command, pmctSetPriority, and differ in the
    // value text, "0" to "5". No priority is skipped, so no separators have to be tidied up.
    THLMenuItems items;
    for (int p = 0; p <= 5; ++p) {
        THLMenuItem item = HLMenuItem(HLGetPrioritytext(p), pmctSetPriority, std::to_string(p), p == current, 6,
                                      HLGetPriorityImageIndex(p));
        item.Default = item.Checked;
        item.Enabled = enabled(item);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

bool HLTodoColumnListed(const TqdHLTreeTodoBase& list, int column, const std::string& caption) {
    // A column without a caption could not be told apart in a list of columns, so it is refused
    // before anything else is looked at.
    if (caption.empty()) return false;
    if (list.OptionsExt.Contains(hloeShowTemplatesOnly)) {
        // A list that shows templates only is limited to these columns. The task package column
        // belongs to such lists alone; the branch below refuses it everywhere else.
        static constexpr int kTemplateColumns[] = {vtcCategory, vtcDateCreated,      vtcUser, vtcCreator,   vtcPriority,
                                                   vtcSubject,  vtcMinutesEstimated, vtcText, vtcTodoGroup, vtcActions};
        if (std::ranges::find(kTemplateColumns, column) == std::end(kTemplateColumns)) return false;
    } else if (column == vtcTodoGroup) {
        return false;
    }
    // Passing the tests above is not enough: the user's rights have the last word, so a template
    // list can still lack the estimate column.
    return HLTodoColumnMayShow(list, column);
}

// Checks rights and options only, not whether the column suits the kind of list;
// HLTodoColumnListed adds that. Columns without a case of their own are open to everyone, so a new
// column that needs a right has to get a case here.
bool HLTodoColumnMayShow(const TqdHLTreeTodoBase& list, int column) {
    switch (column) {
    case vtcActions:
        return list.HasRight(hlrights::StartTodos) && !list.OptionsExt.Contains(hloeDisableTodoStart);
    case vtcMinutesEstimated:
        return list.HasRight(hlrights::ViewEstimates);
    case vtcMinutesNeeded:
        return list.HasRight(hlrights::TimeSumsVisible);
    case vtcMinutesLeft:
        // Needs the rights of both columns above, because either one alone would not entitle the
        // user to this figure.
        return list.HasRight(hlrights::ViewEstimates) && list.HasRight(hlrights::TimeSumsVisible);
    default:
        return true;
    }
}

bool HLTodoColumnCanHide(int column) {
    // The subject is the one column that has to stay.
    return column != vtcSubject;
}

// From 60 minutes up the text counts hours by integer division, which drops the rest: 45 gives "45
// Minuten", 120 gives "2 Stunden", and 150 would give "2 Stunden" too. The menu in ContextMenu
// passes whole hours from 60 up, so nothing is lost there.
std::string HLTodoMinutesItemText(int minutes) {
    return minutes < 60 ? std::to_string(minutes) + " Minuten" : std::to_string(minutes / 60) + " Stunden";
}

THLTodoMenus::THLTodoMenus(const THLTodoListCommands& commands, const TqdHLListCore& core,
                           const TqdHLTreeTodoBase& list)
    : fCommands(commands), fCore(core), fList(list) {}

int THLTodoMenus::SelectedTasks() const {
    return fCommands.State().SelectedTasks;
}

// Can be null, so callers test it before reading. A record does not have to be a task: project,
// client and task package rows have one as well, which is why Nodetype is checked wherever a task
// is needed.
const TTodoRec* THLTodoMenus::Focused() const {
    return HLTodoRecOf(fCore.Nodes().Find(fCore.FocusedKey()));
}

// Visibility and enabling are kept apart. The caller decides by rights whether the item shows,
// fCommands whether it can be used now; a hidden item stays in the returned list with Visible off.
THLMenuItem THLTodoMenus::Item(const std::string& caption, int command, int image, bool visible) const {
    THLMenuItem item = HLMenuItem(caption, command, std::string(), false, 0, image);
    item.Visible = visible;
    item.Enabled = fCommands.CheckEnabled(command);
    return item;
}

// Item for setting a field to a fixed value, with the present value ticked and made the default. A
// caller passes the focused row's value as current.
THLMenuItem THLTodoMenus::Value(const std::string& caption, int command, const std::string& value, bool current,
                                int group, int image) const {
    THLMenuItem item = HLMenuItem(caption, command, value, current, group, image);
    item.Default = current;
    // With one task selected, choosing its present value would change nothing, so that item is
    // disabled. With three selected it stays enabled, since the other two may hold a different
    // value.
    item.Enabled = fCommands.CheckEnabled(command) && (!current || SelectedTasks() > 1);
    return item;
}

// True if the focused row is a task the user may change: the list is writable, editing is not
// switched off and the user has the edit right. A task of somebody else also needs the right to
// edit others' tasks. When this returns true, Focused() is not null, and ContextMenu relies on
// that. CellClickMenu applies the same conditions to the clicked node, so a change here belongs
// there too.
bool THLTodoMenus::CanEditFocused() const {
    const TTodoRec* rec = Focused();
    return rec && rec->Nodetype == nttdTodo && !fCommands.State().ReadOnly && Has(hlrights::EditTodos) &&
           !fCore.HasOption(hlopActionDisabledEdit) &&
           (Has(hlrights::EditOthersTodos) || rec->user_nr == fList.User().UserNr);
}

// --- the sub-menus ----------------------------------------------------------------------------------------------

THLMenuItems THLTodoMenus::NewMenu() const {
    THLMenuItems items{Item("&Neue Aufgabe", pmctNew), Item("Neue Aufgabe aus Vorlage", pmctNewFromtemplate)};
    // The template entry is left out altogether without the right, whereas the two entries above
    // are merely disabled when their command is not available.
    if (fList.nt && Has(hlrights::NewTodoTemplate)) items.push_back(Item("Neue Vorlage", pmctNewTemplate));
    return items;
}

THLMenuItems THLTodoMenus::FilterStateMenu() const {
    // One entry of the filter table. A negative Command marks a separator; its caption and state
    // are fillers that are not read.
    struct TState {
        int Command;
        const char* Caption;
        TqdHLTreeTodoFilterState State;
    };
    static constexpr TState kStates[] = {
        {pmctFilterUnread, "Ungelesene", hlfstdUnread},
        {pmctFilterNotDone, "Offene", hlfstdOpen},
        {pmctFilterStarted, "Angefangene", hlfstdStarted},
        {pmctFilterReady, "Kann begonnen werden", hlfstdReady},
        {-1, "-", hlfstdAll},
        {pmctFilterTesting, "Zu testen", hlfstdTesting},
        {pmctFilterTestOk, "Test bestanden", hlfstdTestOk},
        {pmctFilterTestFailed, "Test nicht bestanden", hlfstdTestFailed},
        {pmctFilterProblem, "Problem", hlfstdProblem},
        {-1, "-", hlfstdAll},
        {pmctFilterDone, "Erledigte", hlfstdDone},
        {pmctFilterDoneToday, "Erledigte Heute", hlfstdDoneToday},
        {pmctFilterDoneYesterday, "Erledigte Gestern", hlfstdDoneYesterday},
        {pmctFilterDone7Days, "Erledigte letzte 7 Tage", hlfstdDone7Days},
        {-1, "-", hlfstdAll},
        {pmctFilterDueToday, "Fällige", hlfstdDueToday},
        {pmctFilterDueTomorow, "Fällig Morgen", hlfstdDueTomorow},
        {pmctFilterDueThisWeek, "Fällig diese Woche", hlfstdDueThisWeek},
        {pmctFilterDue7Days, "Fällig nächste 7 Tage", hlfstdDue7Days},
        {-1, "-", hlfstdAll},
        {pmctFilterToBeDoneToday, "Zu erledigen Heute", hlfstdToBeDoneToday},
        {pmctFilterToBeDoneTomorow, "Zu erledigen Morgen", hlfstdToBeDoneTomorow},
        {pmctFilterToBeDoneThisWeek, "Zu erledigen diese Woche", hlfstdToBeDoneThisWeek},
        {pmctFilterToBeDone7Days, "Zu erledigen nächste 7 Tage", hlfstdToBeDone7Days},
        {-1, "-", hlfstdAll},
        {pmctFilterCreatedToday, "Erstellt Heute", hlfstdCreatedToday},
        {pmctFilterCreatedThisWeek, "Erstellt diese Woche", hlfstdCreatedThisWeek},
        {pmctFilterCreatedLast7Days, "Erstellt letzte 7 Tage", hlfstdCreatedLast7Days},
    };
    // Ticks the entry whose state equals the list's FilterState. All these entries share group 1,
    // as one filter state applies at a time.
    const auto radio = [this](const char* caption, int command, TqdHLTreeTodoFilterState state) {
        THLMenuItem item = HLMenuItem(caption, command, std::string(), fList.FilterState == state, 1);
        item.Enabled = fCommands.CheckEnabled(command);
        return item;
    };
    THLMenuItems items{radio("Alle Anzeigen", pmctFilterShowAll, hlfstdAll)};
    AddSeparator(items);
    if (fList.nt)
        for (const TState& s : kStates)
            items.push_back(s.Command < 0 ? HLMenuSeparator() : radio(s.Caption, s.Command, s.State));
    // The pool entry is a parent item: its command is -1 and the choices hang below it in Items.
    // GeneralMenu offers this menu as a sub-menu, so the pool choices can lie two levels deep
    // there.
    if (Has(hlrights::SeePoolTodos)) {
        AddSeparator(items);
        THLMenuItem pool = HLMenuItem("Aufgabenpool", -1, std::string(), false, 0, 100);
        pool.Items = TaskPoolMenu();
        items.push_back(std::move(pool));
    }
    return items;
}

THLMenuItems THLTodoMenus::TaskPoolMenu() const {
    // Compares with FilterTaskPool, which is independent of FilterState: a state filter and a pool
    // setting can be ticked at the same time.
    const auto item = [this](const char* caption, int command, ThlFilterTaskPool pool) {
        THLMenuItem i = HLMenuItem(caption, command, std::string(), fList.FilterTaskPool == pool);
        i.Enabled = fCommands.CheckEnabled(command);
        return i;
    };
    return {item("Kein", pmctFilterTaskPoolOff, hlftpOff), HLMenuSeparator(),
            item("Auschließlich", pmctFilterTaskPoolOnly, hlftpOnly),
            item("Zusätzlich", pmctFilterTaskPoolMixed, hlftpMixed)};
}

THLMenuItems THLTodoMenus::RecordLimitMenu() const {
    // Zero and negative limits both mean no limit and tick the first entry, which itself sends
    // "-1". A limit that is not in the list, such as 200, leaves the menu without a tick.
    const int limit = fList.LimitRecordCount;
    THLMenuItems items{HLMenuItem("< Alle >", pmctFilterSetRecordLimit, "-1", limit <= 0)};
    AddSeparator(items);
    for (int n : {10, 50, 100, 500, 1000, 2000})
        items.push_back(HLMenuItem(std::to_string(n), pmctFilterSetRecordLimit, std::to_string(n), limit == n));
    return items;
}

THLMenuItems THLTodoMenus::GroupByMenu() const {
    // Grouping is a single choice, so the entries share group 2, including the user-defined fields
    // further down, which are built without this helper because they need a value text.
    const auto radio = [this](const char* caption, int command, TqdHLTreeTodoGroupBy by) {
        THLMenuItem item = HLMenuItem(caption, command, std::string(), fList.GroupBy == by, 2);
        item.Enabled = fCommands.CheckEnabled(command);
        return item;
    };
    const bool templates = fList.OptionsExt.Contains(hloeShowTemplatesOnly);
    THLMenuItems items{radio("Keine", pmctGroupByNone, hlgbtdNone)};
    AddSeparator(items);
    // Templates get no grouping by dates, priority, state, comment, project, client or
    // user-defined fields; creator and user serve both kinds of list, and the task package takes
    // the place of the rest.
    if (!templates) {
        items.push_back(radio("Erledigt am", pmctGroupByDateDone, hlgbtdDateDone));
        items.push_back(radio("Erledigen ab", pmctGroupByDateStart, hlgbtdDateStart));
        items.push_back(radio("Fällig am", pmctGroupByDateDue, hlgbtdDateDue));
        items.push_back(radio("&Erstellungsdatum", pmctGroupByDateCreated, hlgbtdDateCreated));
        AddSeparator(items);
        items.push_back(radio("Priorität", pmctGroupByPriority, hlgbtdPriority));
    }
    items.push_back(radio("Ersteller", pmctGroupByCreator, hlgbtdCreator));
    items.push_back(radio("&Bearbeiter", pmctGroupByUser, hlgbtdUser));
    if (templates) {
        items.push_back(radio("Aufgabenpaket", pmctGroupByTodoGroup, hlgbtdTodoGroup));
    } else {
        items.push_back(radio("Aufgabenstatus", pmctGroupByTaskstate, hlgbtdTaskstate));
        items.push_back(radio("Bemerkung", pmctGroupByTaskstateComment, hlgbtdTaskstateComment));
        items.push_back(radio("&Projekt", pmctGroupByProject, hlgbtdProject));
        if (fList.ModuleActive("Clients")) items.push_back(radio("Kunde", pmctGroupByClient, hlgbtdClient));
        // Collected apart from items so that the separator is added only if at least one field has
        // a caption.
        THLMenuItems fields;
        // The five fields share one command and are told apart by the value text. The grouping
        // constants follow one another, hence the offset: field 3 is ticked when GroupBy equals
        // hlgbtdUserdef1 + 2. Fields without a caption are passed over, and the others keep their
        // number.
        for (int field = 1; field <= 5; ++field) {
            const std::string caption = fCommands.Facts.UserFieldCaption(field);
            if (caption.empty()) continue;
            THLMenuItem item = HLMenuItem(caption, pmctGroupByUserDef, std::to_string(field),
                                          fList.GroupBy == hlgbtdUserdef1 + field - 1, 2);
            item.Enabled = fCommands.CheckEnabled(pmctGroupByUserDef);
            fields.push_back(std::move(item));
        }
        if (!fields.empty()) {
            AddSeparator(items);
            items.insert(items.end(), fields.begin(), fields.end());
        }
    }
    AddSeparator(items);
    // Grouping by category is a switch on top of the grouping chosen above, so it has no group and
    // its tick is independent. The command is the opposite of the present setting: if it is on,
    // the item sends the command that turns it off.
    const int category = fList.GroupByCategory ? pmctGroupByCategoryOff : pmctGroupByCategoryOn;
    THLMenuItem item = HLMenuItem("Kategorie", category, std::string(), fList.GroupByCategory);
    item.Enabled = fCommands.CheckEnabled(category);
    items.push_back(std::move(item));
    return items;
}

THLMenuItems THLTodoMenus::FilterCategoryMenu() const {
    // The filter is one string that can hold several category numbers, so more than one category
    // may be ticked. An empty string means no filter and ticks the first entry, whose empty value
    // text stands for the same thing.
    const std::string& filter = fList.FilterCategory_Nr;
    THLMenuItems items{HLMenuItem("Alle Anzeigen", pmctFilterCategory, std::string(), filter.empty())};
    AddSeparator(items);
    if (THLDBQueryPtr q = Rows(fCore.Connection, kCategories, {}))
        for (int position = 0; !q->Eof(); q->Next(), ++position) {
            // The test for an empty number is needed because find returns 0 for an empty search
            // text, which would tick a category without a number under any filter.
            const std::string nr = Text(*q, "todocategory_nr");
            items.push_back(HLMenuItem(Text(*q, "categoryname"), pmctFilterCategory, nr,
                                       !nr.empty() && filter.find(nr) != std::string::npos));
        }
    return items;
}

THLMenuItems THLTodoMenus::FilterPriorityMenu() const {
    // The filter is a set, so several priorities can be ticked together. An empty set ticks the
    // first entry, which sends an empty value.
    THLMenuItems items{HLMenuItem("Alle Anzeigen", pmctFilterPriority, std::string(), fList.FilterPriority.Empty())};
    AddSeparator(items);
    for (int p = 0; p <= 5; ++p)
        items.push_back(HLMenuItem(HLGetPrioritytext(p), pmctFilterPriority, std::to_string(p),
                                   fList.FilterPriority.Contains(static_cast<THLPriority>(p)), 0,
                                   HLGetPriorityImageIndex(p)));
    return items;
}

THLMenuItems THLTodoMenus::FilterTaskstateMenu() const {
    static constexpr int kStates[] = {6, -1, 0, 1, 11, 2, 3, 4, 5, -1, 7, 8, 9, 10};
    // An empty set and a set containing 30 are shown alike, with the first entry ticked. The other
    // entries are ticked by membership, so several can be ticked at once.
    const TFilterTaskStates& filter = fList.FilterStatus;
    THLMenuItems items{HLMenuItem(HLGetTaskstateFilterText(30), pmctFilterTaskstate, "30",
                                  filter.Empty() || filter.Contains(30), 0, HLGetTaskstateFilterImageIndex(30))};
    AddSeparator(items);
    for (int s : StatesWithUserStates(kStates)) {
        if (s < 0) {
            AddSeparator(items);
            continue;
        }
        // A state that is no longer offered gets no entry even if the filter still contains it.
        if (!StateOffered(s)) continue;
        items.push_back(HLMenuItem(HLGetTaskstateFilterText(s), pmctFilterTaskstate, std::to_string(s),
                                   filter.Contains(s), 0, HLGetTaskstateFilterImageIndex(s)));
    }
    return items;
}

THLMenuItems THLTodoMenus::ChartMenu() const {
    // ChartMode 2 ticks the entry for no chart and 0 the one for time. Legend and 3D view are
    // switches of their own: one command each flips them, and the tick shows the present setting.
    THLMenuItem off = HLMenuItem("Kein Diagramm", pmctShowChartOff, std::string(), fList.ChartMode == 2, 2);
    THLMenuItem time = HLMenuItem("Diagramm für Zeit", pmctShowChartTime, std::string(), fList.ChartMode == 0);
    THLMenuItem legend =
        HLMenuItem("Legende anzeigen", pmctShowChartLegendToogle, std::string(), fList.ChartShowLegend);
    THLMenuItem threeD = HLMenuItem("3D-Ansicht", pmctShowChart3DToogle, std::string(), fList.ChartShow3D);
    return {off, HLMenuSeparator(), time, HLMenuSeparator(), legend, threeD};
}

// Serves the category column's context menu and the sub-menu in GeneralMenu. There is no fixed
// entry, so a failed read gives an empty menu.
THLMenuItems THLTodoMenus::SetCategoryMenu(const std::string& current) const {
    THLMenuItems items;
    if (THLDBQueryPtr q = Rows(fCore.Connection, kCategories, {}))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "todocategory_nr");
            items.push_back(Value(Text(*q, "categoryname"), pmctSetCategory, nr, nr == current, 5));
        }
    return items;
}

THLMenuItems THLTodoMenus::SetTodoGroupMenu(const std::string& current) const {
    THLMenuItems items;
    if (THLDBQueryPtr q = Rows(fCore.Connection,
                               "select groupname,todogroup_nr,color from todogroups where storniert is null order by "
                               "groupname",
                               {}))
        for (; !q->Eof(); q->Next()) {
            // The number and the name are read together because the name decides whether the row
            // gives an item at all.
            const std::string nr = Text(*q, "todogroup_nr"), name = Text(*q, "groupname");
            // The stored row of "no package" has no name and gives no item.
            if (!name.empty()) items.push_back(Value(name, pmctSetTodoGroup, nr, nr == current, 6));
        }
    return items;
}

// Offers the task pool, then the users the task may be handed to, read when the menu is built. The
// conditions are gathered first and the statement runs once. The tick follows current, but the
// limit to a project follows the focused row, so callers pass that row's user.
THLMenuItems THLTodoMenus::SetUserMenu(const std::string& current) const {
    const std::string pool(HLEmptyGuid);
    THLMenuItems items{Value("Allg. Aufgabenpool", pmctSetUser, pool, current == pool)};
    AddSeparator(items);
    // The extra test for null keeps users without a shortcut: in SQL, comparing null with
    // 'HLADMIN' is neither true nor false, and the row would drop out.
    std::string sql = "select u.user_nr,u.firstname,u.lastname,u.title,u.nickname,u.persnr from users u where "
                      "u.active = 1 and u.storniert is null and (u.shortcut <> 'HLADMIN' or u.shortcut is null)";
    THLDBParams params;
    const THLUserContext& me = fList.User();
    // With workgroups active, the users are narrowed to those the current user's workgroup filter
    // lets through. The condition is built for the alias u, which has to match the statement, and
    // its parameters are copied along with it because the text refers to them by name.
    if (HLWorkgroupsActive(me.Settings)) {
        const THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupUsersFilter(me, "u", me.UserNr, me.MainWorkgroupNr);
        if (!c.Condition.empty()) {
            sql = SQLAddWhere(sql, c.Condition);
            for (const THLDBParam& p : c.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
        }
    }
    const TTodoRec* rec = Focused();
    // Limits the choice to users assigned to the task's project. It applies only if such
    // assignments are in use and the task has a real project: an empty number and the empty GUID
    // both count as none.
    if (rec && !rec->project_nr.empty() && rec->project_nr != pool && fCommands.Facts.ProjectAssignments) {
        params.Add("todo_project", Variant(rec->project_nr));
        sql = SQLAddWhere(sql, "u.user_nr in (select user_nr from userprojects where project_nr = :todo_project and "
                               "storniert is null)");
    }
    // Sorting is appended last, after the conditions, because in SQL the where part has to come
    // before order by.
    sql += " order by u.lastname,u.firstname";
    if (THLDBQueryPtr q = Rows(fCore.Connection, sql, params))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "user_nr");
            const std::string name = HLBuildUsername(
                me, Text(*q, "firstname"), Text(*q, "lastname"), Text(*q, "title"), Text(*q, "nickname"),
                static_cast<int>(q->FieldByName("persnr").AsInteger()), nr, false, false);
            items.push_back(Value(name, pmctSetUser, nr, nr == current));
        }
    return items;
}

THLMenuItems THLTodoMenus::SetTaskstateMenu(int current) const {
    // The rule is worked out once for the whole menu from the edit right and the focused row, not
    // per state. The order of the tests matters: Focused() is tested for null before its Nodetype
    // is read.
    const bool enabled = Has(hlrights::EditTodos) && Focused() && Focused()->Nodetype == nttdTodo;
    const int selected = SelectedTasks();
    // The present state can be chosen again only if several tasks are selected, as in Value.
    return StateItems(kSetStates, current,
                      [&](const THLMenuItem& i) { return enabled && (!i.Checked || selected > 1); });
}

THLMenuItems THLTodoMenus::SetPriorityMenu(int current) const {
    // The priorities share one command, so a single check covers the whole menu.
    const bool enabled = fCommands.CheckEnabled(pmctSetPriority);
    const int selected = SelectedTasks();
    return PriorityItems(current, [&](const THLMenuItem& i) { return enabled && (!i.Checked || selected > 1); });
}

THLMenuItems THLTodoMenus::StartMenu() const {
    // The plain start comes first and is the default. StartMenu serves the toolbar drop-down as
    // well as the cell click, so a change shows in both.
    THLMenuItem start = Item("Aufgabe starten", pmctStartTodo, 14);
    start.Default = true;
    start.String1 = "-1";
    THLMenuItems items{start};
    AddSeparator(items);
    // Hidden without its right, while a command that is merely unavailable leaves the entry
    // visible but disabled.
    items.push_back(Item("Aufgabe rückwirkend starten", pmctStartTodoRetroactively, 157,
                         Has(hlrights::StartProjectsRetroactively)));
    items.push_back(Item("Aufgabe mit Kommentar starten", pmctStartTodoWithComment, 160));
    return items;
}

// Shown on a click on the task that is running. Stopping is the default; the entries in the middle
// deal with the open time stamp.
THLMenuItems THLTodoMenus::RunningTaskMenu() const {
    THLMenuItem stop = Item("Aufgabe stoppen", pmctStopTodo, 59);
    stop.Default = true;
    THLMenuItems items{stop};
    AddSeparator(items);
    items.push_back(Item("Zeitstempel verwerfen", pmctCancelTimestamp, 12));
    items.push_back(Item("Zeitstempel umbuchen", pmctMoveTimestamp, 165));
    items.push_back(Item("Zeitstempel kürzen", pmctShortenTimestamp, 168, Has(hlrights::EditTimestamps)));
    items.push_back(Item("Zeitstempel splitten", pmctSplittTimestamp, 117));
    AddSeparator(items);
    // Sends the same command as the start with a comment in StartMenu; here the caption differs
    // because a task is already running.
    items.push_back(Item("Zwischenstempeln mit Kommentar", pmctStartTodoWithComment, 162));
    return items;
}

THLMenuItems THLTodoMenus::AttachmentsMenu(const TTodoRec& rec) const {
    // The heading is an ordinary item that is disabled so it cannot be chosen, and marked as
    // default to stand out. Its value is the empty GUID, as no document belongs to it.
    THLMenuItem heading = HLMenuItem("Anhänge", pmctViewAttachment, std::string(HLEmptyGuid));
    heading.Default = true;
    heading.Enabled = false;
    THLMenuItems items{heading};
    AddSeparator(items);
    if (Has(hlrights::NewDocument)) {
        // The value is the task's number, while the entries for existing documents carry the
        // document's number.
        THLMenuItem add = HLMenuItem("Dokument anhängen", pmctAddAttachement, rec.todo_nr, false, 0, 0);
        add.Enabled = fCommands.CheckEnabled(pmctAddAttachement);
        items.push_back(std::move(add));
        AddSeparator(items);
    }
    THLADConnection* c = fCore.Connection;
    THLDBParams params;
    params.Add("todo_nr", Variant(rec.todo_nr));
    // DISTINCT reduces a document linked to the task more than once to one entry; the Access
    // statement goes without it. date_created is selected although no entry shows it, since a
    // DISTINCT query can in general sort only by columns it selects. The newest documents come
    // first, at most 20.
    const std::string sql = std::string("select {LIMIT(20)} ") + (fList.Env.Kind == hldbMSAccess ? "" : "DISTINCT") +
                            " d.document_nr,d.title,d.date_created from documents d, documentprojects dp where "
                            "dp.document_nr = d.document_nr and dp.todo_nr = :todo_nr and dp.storniert is null order "
                            "by d.date_created desc";
    // Counts the entries read, so that they can be compared with the count stored in the task's
    // record.
    int count = 0;
    if (THLDBQueryPtr q = Rows(c, sql, params))
        for (; !q->Eof(); q->Next(), ++count)
            items.push_back(
                HLMenuItem(TruncateText(Text(*q, "title"), 60), pmctViewAttachment, Text(*q, "document_nr")));
    // The stored count is capped at 20 like the statement. With 35 stored and 20 read, min gives
    // 20 and nothing happens; with 3 stored and 2 read the numbers differ and the stored count is
    // updated.
    if (c && count != std::min(rec.attachmentcount, 20)) {
        try {
            UpdateTaskAttachmentCount(rec.todo_nr, true, *c);
        } catch (const std::exception&) {
            // shown by the database core; the menu stays as read
        }
    }
    return items;
}

THLMenuItems THLTodoMenus::NotesMenu(const TTodoRec& rec) const {
    THLMenuItem heading = HLMenuItem("Notizen", pmctViewNote, std::string(HLEmptyGuid));
    heading.Default = true;
    heading.Enabled = false;
    THLMenuItems items{heading};
    AddSeparator(items);
    // A new note also needs the right to edit tasks, not just the one for notes.
    if (Has(hlrights::NewNote) && Has(hlrights::EditTodos)) {
        THLMenuItem add = HLMenuItem("Neue Notiz", pmctNewNote, rec.todo_nr, false, 0, 0);
        add.Enabled = fCommands.CheckEnabled(pmctNewNote);
        items.push_back(std::move(add));
        AddSeparator(items);
    }
    THLADConnection* c = fCore.Connection;
    // Uses the statement of the notes hint instead of one of its own, so the menu and the hint
    // draw on the same query. The loop relies on its columns date_created, subject, creatorname
    // and note_nr.
    const THLListSQL sql = HLTodoNotesHintSQL(rec.todo_nr, fList.Env.Kind);
    int count = 0;
    if (THLDBQueryPtr q = Rows(c, sql.SQL, sql.Params))
        for (; !q->Eof(); q->Next(), ++count) {
            std::string caption = DateTimeToStr(q->FieldByName("date_created").AsDateTime()) + ": " +
                                  TruncateText(Text(*q, "subject"), 60);
            if (fCommands.Facts.MultiUser) {
                // Dots and spaces are cut from the end, then spaces from the front: " Team A. "
                // becomes "Team A". If nothing remains, the brackets stay empty. The creator is
                // shown only in multi-user operation.
                std::string creator = Text(*q, "creatorname");
                while (!creator.empty() && (creator.back() == '.' || creator.back() == ' ')) creator.pop_back();
                // If no other character is left, find_first_not_of returns npos and erase clears
                // the already empty string, which is harmless.
                creator.erase(0, creator.find_first_not_of(' '));
                caption += " [" + creator + "]";
            }
            items.push_back(HLMenuItem(caption, pmctViewNote, Text(*q, "note_nr")));
        }
    // The same comparison as for the attachments: more than 20 stored notes count as 20, and a
    // difference has the stored count updated.
    if (c && count != std::min(rec.Notecount, 20)) {
        try {
            UpdateTaskNoteCount(rec.todo_nr, true, *c);
        } catch (const std::exception&) {
            // shown by the database core; the menu stays as read
        }
    }
    return items;
}

// --- the menus ----------------------------------------------------------------------------------------------------

THLMenuItems THLTodoMenus::DropDownMenu(int command) const {
    // If the main toolbar shows captions, the button already says what the menu is about; if not,
    // the menu gets a title of its own at the end.
    const bool captions = fCore.Toolbars.MainCaptions;
    THLMenuItems items;
    const char* title = nullptr;
    switch (command) {
    // Returned directly, so this menu never gets a title.
    case pmctNewOpenPopupmenu:
    case pmctNew:
        return NewMenu();
    case pmctFilterTaskPoolToggle:
    case pmctFilterTaskPoolOpenPopupMenu:
        title = "Aufgabenpool";
        items = TaskPoolMenu();
        break;
    case pmctShowChartOpenPopupmenu:
        title = "Kuchendiagramm";
        items = ChartMenu();
        break;
    case pmctFilterOpenPopupmenu:
        title = "Anzeigefilter";
        items = FilterStateMenu();
        break;
    case pmctFilterRecordLimitOpenPopupMenu:
        title = "Aufgabenanzahl";
        items = RecordLimitMenu();
        break;
    case pmctGroupByOpenPopupmenu:
        title = "Gruppierung";
        items = GroupByMenu();
        break;
    case pmctFilterCategoryOpenPopupMenu:
        title = "Filter auf Kategorie";
        items = FilterCategoryMenu();
        break;
    case pmctFilterPriorityOpenPopupMenu:
        title = "Filter auf Priorität";
        items = FilterPriorityMenu();
        break;
    case pmctFilterTaskstateOpenPopupMenu:
        title = "Filter nach Status";
        items = FilterTaskstateMenu();
        break;
    case pmctStartTodo:
    case pmctStartTodoOpenPopupMenu:
        title = "Aufgabenstart";
        items = StartMenu();
        break;
    // A command without a drop-down gives an empty list, without a title.
    default:
        return items;
    }
    if (!captions && title) HLMenuInsertTitle(items, title);
    return items;
}

THLMenuItems THLTodoMenus::ContextMenu(int column) const {
    const TTodoRec* rec = Focused();
    // Without the right to change the focused row, or if it is not a task, every column gives the
    // general menu. Below this line rec is not null, which is why the cases use it without a test.
    if (!CanEditFocused()) return GeneralMenu(rec);
    THLMenuItems items;
    switch (column) {
    case vtcCategory:
        return SetCategoryMenu(rec->todocategory_nr);
    case vtcTodoGroup:
        return SetTodoGroupMenu(rec->todogroup_nr);
    case vtcAttachmentCount:
        return AttachmentsMenu(*rec);
    case vtcNoteCount:
        return NotesMenu(*rec);
    case vtcProgress:
        // Eleven steps from 0 to 100. A progress between two steps, such as 35, ticks none of
        // them.
        for (int p = 0; p <= 100; p += 10)
            items.push_back(Value(std::to_string(p) + " %", pmctSetProgress, std::to_string(p), rec->Progress == p, 0));
        return items;
    case vtcMinutesEstimated:
        for (int m : {0, 5, 10, 15, 30, 45, 60, 120, 180, 240, 360, 480})
            items.push_back(Value(HLTodoMinutesItemText(m), pmctSetMinutesEstimated, std::to_string(m),
                                  rec->minutesestimated == m));
        return items;
    case vtcDateDone:
    case vtcDateDue:
    case vtcDateStart: {
        // The three date columns differ only in command, caption and the field read, so each is
        // chosen by column here and the item is built once. A date column added to the case labels
        // has to be added to all three choices, or it is treated as the start date.
        const int command = column == vtcDateDone  ? pmctSetDateDone
                            : column == vtcDateDue ? pmctSetDateDue
                                                   : pmctSetDateStart;
        const char* caption = column == vtcDateDone  ? "\"Erledigt am\" ändern"
                              : column == vtcDateDue ? "\"Fällig am\" ändern"
                                                     : "\"Erledigen ab\" ändern";
        const TDateTime date = column == vtcDateDone  ? rec->donedate
                               : column == vtcDateDue ? rec->duedate
                                                      : rec->startdate;
        // The value text carries the task's present date.
        THLMenuItem item = HLMenuItem(caption, command, DateValue(date), false, 0, 16);
        item.Default = true;
        item.Enabled = fCommands.State().Selected > 0 && fCommands.CheckEnabled(command);
        return {item};
    }
    case vtcTaskstateComment: {
        THLMenuItem item = HLMenuItem("Bemerkung ändern", pmctSetTaskstateComment, rec->TaskStateComment);
        item.Default = true;
        item.Enabled = fCommands.State().Selected > 0 && fCommands.CheckEnabled(pmctSetTaskstateComment);
        items.push_back(std::move(item));
        // The list's own store comes first, then the general one for user parameters. If neither
        // exists, the menu consists of the edit entry alone.
        const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
        // The recent comments are kept per state: a task in state 4 reads the list
        // "MRUTaskStateComment_4", at most 20 entries, so the suggestions fit the state the task
        // is in.
        std::vector<std::string> recent;
        if (store)
            store->ReadSectionValuesListUserParam("MRUTaskStateComment_" + std::to_string(rec->TaskState), recent, true,
                                                  20);
        if (!recent.empty()) AddSeparator(items);
        for (std::size_t i = 0; i < recent.size(); ++i) {
            // The caption is numbered from 1 and cut to 60 characters, but the value keeps the
            // full text, so choosing a long comment loses nothing.
            THLMenuItem direct = HLMenuItem(std::to_string(i + 1) + ". " + TruncateText(recent[i], 60),
                                            pmctSetTaskstateCommentDirect, recent[i]);
            direct.Enabled = fCommands.CheckEnabled(pmctSetTaskstateCommentDirect);
            items.push_back(std::move(direct));
        }
        return items;
    }
    case vtcUser:
        return SetUserMenu(rec->user_nr);
    case vtcPriority:
    case vtcTaskstate:
        return items; // their cells have their own click menus
    case vtcActions:
        // For a task that is not running the empty list means no context menu on this column; the
        // running one gets the general menu.
        if (rec->todo_nr != fCommands.Facts.RunningTodo_Nr) return items;
        return GeneralMenu(rec);
    default:
        return GeneralMenu(rec);
    }
}

// Puts the general menu together in numbered blocks, whose order is the order on screen. rec may
// be null when no row is focused, so blocks that read it test it first or depend on task, which
// implies it. Rights mostly decide what is visible, fCommands what is enabled.
THLMenuItems THLTodoMenus::GeneralMenu(const TTodoRec* rec) const {
    const THLTodoCommandState state = fCommands.State();
    const bool ro = state.ReadOnly;
    const bool task = rec && rec->Nodetype == nttdTodo;
    const bool templates = !fList.nt;
    const bool edit = Has(hlrights::EditTodos), create = Has(hlrights::NewTodo), view = Has(hlrights::ViewTodos);
    const auto shortcut = [](const char* tabs, const char* keys) { return std::string(tabs) + HLShortcutText(keys); };
    const auto sep = [](THLMenuItems& items) { AddSeparator(items); };
    THLMenuItems items;
    // 1. by the focused row's kind
    const THLTodoNodeType kind = rec ? static_cast<THLTodoNodeType>(rec->Nodetype) : nttdTodo;
    if (rec && kind == nttdProject) {
        THLMenuItem open = Item("Projekt öffnen", pmctEditProject, 2, Has(hlrights::ViewProject) && !ro);
        open.Default = true;
        items.push_back(open);
        sep(items);
    } else if (rec && kind == nttdClient) {
        THLMenuItem open = Item("Kunde öffnen", pmctEditClient, 2, Has(hlrights::ViewClients) && !ro);
        open.Default = true;
        items.push_back(open);
        sep(items);
    } else if (rec && kind == nttdTodogroup) {
        THLMenuItem rename = Item("Aufgabenpaket umbenennen", pmctEditTodoGroup, 2, edit && !ro);
        rename.Default = true;
        items.push_back(rename);
        sep(items);
    } else {
        THLMenuItem open = Item(edit ? "&Bearbeiten" : "&Öffnen", pmctEdit, 2, view && !ro);
        // The default follows the double click: if that starts tasks, the start entry further down
        // becomes the default instead, so the two are not marked together.
        open.Default = !fCommands.Facts.StartOnDoubleClick;
        items.push_back(open);
        sep(items);
        // A task or template without a project has an empty number or the empty GUID; both leave
        // out the entry.
        if (fList.nt && rec && !rec->project_nr.empty() && rec->project_nr != HLEmptyGuid) {
            items.push_back(Item("Projekt öffnen", pmctEditProject, 2, Has(hlrights::ViewProject) && !ro));
            sep(items);
        }
    }
    // 2. and 3.
    items.push_back(
        Item((templates ? "Neue Vorlage" : "&Neue Aufgabe") + shortcut("\t\t\t", "Ins"), pmctNew, 0, create && !ro));
    // On a package row the delete entry removes the package instead of a task. It is hidden for a
    // package without a number.
    if (rec && kind == nttdTodogroup) {
        sep(items);
        items.push_back(
            Item("Aufgabenpaket löschen", pmctDeleteTodoGroup, 1, edit && !ro && !rec->todogroup_nr.empty()));
    } else {
        items.push_back(
            Item("&Löschen" + shortcut("\t\t\t\t", "Del"), pmctDelete, 1, Has(hlrights::DeleteTodos) && !ro));
    }
    if (templates) {
        // 4.
        sep(items);
        items.push_back(Item("Neues Aufgabenpaket", pmctAddTodoGroup, 154, edit && !ro));
    } else {
        // 5.
        sep(items);
        items.push_back(Item("Neue Aufgabe aus Vorlage", pmctNewFromtemplate, 154, edit && !ro));
        if (task && !fList.OptionsExt.Contains(hloeDisableTodoStart)) {
            if (Has(hlrights::StartTodos)) {
                sep(items);
                // Start and stop exclude each other: the running task can be stopped, any other
                // one started.
                if (rec->todo_nr == fCommands.Facts.RunningTodo_Nr) {
                    items.push_back(Item("Aufgabe stoppen", pmctStopTodo, 59));
                } else {
                    THLMenuItem start = Item("Aufgabe starten", pmctStartTodo, 14);
                    start.Default = fCommands.Facts.StartOnDoubleClick;
                    items.push_back(start);
                }
            }
            items.push_back(
                Item("Nachtrag" + shortcut("\t\t\t", "Ctrl+T"), pmctTimeAdd, 63, Has(hlrights::AddTimestamps) && !ro));
        }
        // 6.
        if (task && !ro) {
            sep(items);
            // A read date above 0 means the task has been read. The two entries share a place and
            // a shortcut, so just one of them is added.
            if (rec->Readdate > 0)
                items.push_back(
                    Item("Als ungelesen markieren" + shortcut("\t\t", "Ctrl+G"), pmctMarkAsUnread, -1, edit));
            else
                items.push_back(Item("Als gelesen markieren" + shortcut("\t\t", "Ctrl+G"), pmctMarkAsRead, -1, edit));
            sep(items);
            const bool offered = edit || create;
            // The owner rule disables the three sub-menus as a whole, whatever their entries
            // allow; the rights decide whether they show.
            const bool owner = HLTodoOwnerRule(fList, *rec);
            THLMenuItem states = HLMenuItem("&Aufgabenstatus setzen", -1, std::string(), false, 0, 4);
            states.Visible = offered;
            states.Enabled = owner;
            // Each state has its own command and is checked separately. The present state is
            // disabled here even with several tasks selected, unlike in SetTaskstateMenu.
            states.Items = StateItems(kContextStates, rec->TaskState, [this](const THLMenuItem& i) {
                return fCommands.CheckEnabled(i.Command) && !i.Checked;
            });
            items.push_back(std::move(states));
            THLMenuItem priorities = HLMenuItem("&Priorität setzen", -1, std::string(), false, 0, 105);
            priorities.Visible = offered;
            priorities.Enabled = owner;
            // Asked once before the loop, as the six entries share this command.
            const bool priority = fCommands.CheckEnabled(pmctSetPriority);
            priorities.Items =
                PriorityItems(rec->priority, [priority](const THLMenuItem& i) { return priority && !i.Checked; });
            items.push_back(std::move(priorities));
            THLMenuItem categories = HLMenuItem("&Kategorie setzen", -1, std::string(), false, 0, 99);
            categories.Visible = offered;
            categories.Enabled = owner;
            categories.Items = SetCategoryMenu(rec->todocategory_nr);
            items.push_back(std::move(categories));
        }
        // 7.
        if (fCommands.Facts.MultiUser && rec && !ro) {
            sep(items);
            items.push_back(Item("Aufgabe übernehmen", pmctSetUserSelf, 119, edit || create || view));
            THLMenuItem hand = HLMenuItem("Aufgabe übergeben", -1, std::string(), false, 0, 28);
            hand.Visible = (edit || create) && task;
            hand.Enabled = task && HLTodoOwnerRule(fList, *rec);
            // The users are read from the database only if the entry shows; a hidden one is spared
            // the query.
            if (hand.Visible) hand.Items = SetUserMenu(rec->user_nr);
            items.push_back(std::move(hand));
        }
        // 8.
        if (!ro && fCommands.Facts.OutlookOn && rec &&
            (!fCore.Toolbars.HasMain || !fCore.CommandOnToolbar(pmctSendTasksToOutlook) ||
             !fCore.CommandOnToolbar(pmctImportTasksFromOutlook))) {
            // The block is left out only if the main toolbar already offers both sending and
            // fetching tasks. If one of the two is missing there, all three entries appear,
            // including the one for e-mails.
            sep(items);
            items.push_back(Item(state.SelectedTasks > 1 ? "Aufgaben in die Mailablage übertragen"
                                                         : "Aufgabe in die Mailablage übertragen",
                                 pmctSendTasksToOutlook, 86, view));
            items.push_back(Item("Aufgaben aus der Mailablage holen", pmctImportTasksFromOutlook, 87, create));
            items.push_back(Item("E-Mails aus der Mailablage holen", pmctImportEmailsFromOutlook, 236, create));
        }
        // 9. and 10.
        sep(items);
        items.push_back(Item("E-Mail schreiben", pmctSendEmail, 8));
        sep(items);
        items.push_back(Item("Als Aufgabenpaket zusammenfassen", pmctPackTodosToTodoGroup, 154, edit && !ro));
    }
    // 11.
    if (HLDeveloperSwitch) {
        sep(items);
        items.push_back(Item("An Ticketsystem senden" + shortcut("\t\t", "Ctrl+M"), pmctSendToTicketsystem, 179,
                             fList.nt && fCommands.CheckVisible(pmctSendToTicketsystem)));
    }
    // 12. the filter sub-menus whose buttons do not show
    THLMenuItems filters;
    // Adds a filter menu under its caption unless its button is on the toolbar, where it can be
    // reached already. The builder is passed as a member pointer and called after that test, so a
    // menu that is not needed costs nothing, which matters for the categories with their query.
    const auto sub = [&](int button, const char* caption, int image, THLMenuItems (THLTodoMenus::*fill)() const) {
        if (fCore.CommandOnToolbar(button)) return;
        THLMenuItem item = HLMenuItem(caption, -1, std::string(), false, 0, image);
        item.Items = (this->*fill)();
        filters.push_back(std::move(item));
    };
    sub(pmctGroupByOpenPopupmenu, "Gruppierung", 65, &THLTodoMenus::GroupByMenu);
    sub(pmctFilterOpenPopupmenu, "Anzeigefilter", 35, &THLTodoMenus::FilterStateMenu);
    sub(pmctFilterTaskstateOpenPopupMenu, "Filter nach Status", 35, &THLTodoMenus::FilterTaskstateMenu);
    sub(pmctFilterPriorityOpenPopupMenu, "Filter auf Priorität", 105, &THLTodoMenus::FilterPriorityMenu);
    sub(pmctFilterCategoryOpenPopupMenu, "Filter auf Kategorie", 99, &THLTodoMenus::FilterCategoryMenu);
    // The sub-menus were collected apart so that the separator is added only when there is
    // something to follow it.
    if (!filters.empty()) {
        sep(items);
        items.insert(items.end(), filters.begin(), filters.end());
    }
    // 13.
    if (!fCore.Toolbars.HasMain ||
        (!fCore.CommandOnToolbar(hlcmdVisibility) && fCore.HasOption(hlopShowFilterVisibility))) {
        // Added without a separator, so it joins the filter sub-menus above when there are any.
        THLMenuItem visibility = HLMenuItem("Sichtbarkeit", -1, std::string(), false, 0, 232);
        visibility.Items = fCore.BuildVisibilityMenu();
        items.push_back(std::move(visibility));
    }
    // 14.
    if (state.HasExpandable && (!fCore.Toolbars.HasMain || !fCore.CommandOnToolbar(pmctCollapseAll) ||
                                !fCore.CommandOnToolbar(pmctExpandAll))) {
        sep(items);
        items.push_back(Item("Alles zuklappen", pmctCollapseAll, 66));
        items.push_back(Item("Alles aufklappen", pmctExpandAll, 67));
    }
    // 15. and 16.
    sep(items);
    // The command is the opposite of the present setting and the tick shows that setting. Line
    // wrapping below works the same way.
    THLMenuItem preview =
        Item("Vorschau anzeigen" + shortcut("\t\t", "Ctrl+V"), fList.ShowPreviewHint ? pmctPreviewOff : pmctPreviewOn);
    preview.Checked = fList.ShowPreviewHint;
    items.push_back(std::move(preview));
    const bool multiLine = fList.OptionsExt.Contains(hloeMultiLine);
    THLMenuItem wrap = Item("Betreffspalte umbrechen", multiLine ? pmctMultilineOff : pmctMultilineOn);
    wrap.Checked = multiLine;
    items.push_back(std::move(wrap));
    // 17.
    if (task) {
        sep(items);
        // Both entries need a focused task; their visibility also depends on the list being
        // writable.
        items.push_back(Item("Erinnerung hinzufügen" + shortcut("\t\t", "Ctrl+R"), pmctReminderAdd, 149,
                             fList.nt && !ro && fCommands.CheckVisible(pmctReminderAdd)));
        items.push_back(
            Item("Aufgabe duplizieren" + shortcut("\t\t", "Ctrl+D"), pmctDuplicate, 43, fList.nt && !ro && create));
    }
    // 18. and 19.
    if (fList.nt) {
        sep(items);
        items.push_back(Item("Export nach Excel", pmctExportToExcel, 70, fCommands.CheckVisible(pmctExportToExcel)));
        // Printing needs the view right and can be switched off by the command state; the one
        // value serves both print entries.
        const bool print = view && !state.ActionDisabledPrint;
        sep(items);
        items.push_back(Item("Aufgabe drucken", pmctPrintTodo, 3, print));
        items.push_back(Item("Liste &drucken" + shortcut("\t\t\t", "Ctrl+P"), pmctPrint, 3, print));
    }
    // The blocks add their separators without knowing what their neighbours added, so doubled ones
    // are removed here at the end. New blocks can rely on this.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// No value means the cell has no click menu, which differs from a menu without entries. Works on
// the clicked node rather than the focused row and leaves the choice of menu to HLTodoCellMenu.
std::optional<THLMenuItems> THLTodoMenus::CellClickMenu(const THLTreeNode& node, int column) const {
    const TTodoRec* rec = HLTodoRecOf(&node);
    if (!rec || rec->Nodetype != nttdTodo) return std::nullopt;
    // The conditions of CanEditFocused, applied to the clicked record.
    const bool canEdit = !fCommands.State().ReadOnly && Has(hlrights::EditTodos) &&
                         !fCore.HasOption(hlopActionDisabledEdit) &&
                         (Has(hlrights::EditOthersTodos) || rec->user_nr == fList.User().UserNr);
    // The last argument lets the function ask whether a command is enabled without knowing the
    // command object; it is a small function that passes the question on to fCommands.
    const THLTodoCellMenu menu = HLTodoCellMenu(column, *rec, canEdit, fCommands.Facts.RunningTodo_Nr,
                                                [this](int command) { return fCommands.CheckEnabled(command); });
    switch (menu) {
    case hltcmNone:
        return std::nullopt;
    case hltcmRunningTask:
        return RunningTaskMenu();
    case hltcmStart:
        return StartMenu();
    case hltcmTaskstate:
        // The tick comes from the clicked record, while the enabling inside the builder goes by
        // the focused row and the selection.
        return SetTaskstateMenu(rec->TaskState);
    case hltcmPriority:
        return SetPriorityMenu(rec->priority);
    }
    // Reached only by a value that has no case above; the switch has no default, so a new kind of
    // menu gives no menu until it gets a case.
    return std::nullopt;
}

} // namespace hl
