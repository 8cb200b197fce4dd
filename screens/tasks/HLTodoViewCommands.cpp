// The view commands of the task list: filter states, the category, priority and task-state filters, the record
// limit, the task pool, the grouping, the chart switches, the preview and the line mode. They change the list
// model only; the list is read again or brought up to date as each one says.
#include "core/HLRunTime.h"
#include "screens/tasks/HLTodoCommands.h"

#include <utility>

namespace hl {

namespace {

using C = THLTodoCommandCall&;

// Text that is not a number, an empty value included, becomes 0, so each caller has to be content
// with 0 as an input: the record limit becomes 0, while the user-defined grouping finds it out of
// range and keeps what it had.
int ValueAsInteger(const std::string& value) {
    return StrToIntDef(value, 0);
}

// Adds the category to the ";"-list, or takes every occurrence of it out (the separators stay).
std::string ToggledCategory(const std::string& list, const std::string& category) {
    // A command without a category clears the whole filter, whatever the list held.
    if (category.empty()) return std::string();
    if (list.find(category) == std::string::npos) return list.empty() ? category : list + ";" + category;
    std::string result = list;
    // The search starts again from the front after each erase and ends when nothing is found. With
    // "A;B;C" and "B" the result is "A;;C".
    for (std::size_t at; (at = result.find(category)) != std::string::npos;) result.erase(at, category.size());
    return result;
}

} // namespace

// Fills the Run handler of each view command. A handler gets the list model and the call: it
// changes the model and sets flags in the call (Reread, DisplayStatus, WriteUserparams) for
// whoever ran the command, and does no reading or storing itself. The handlers are kept in the
// table after this function has returned, so they capture states, modes and helper lambdas by
// value; a reference to a local or a loop variable would dangle.
void HLAddTodoViewCommands(THLTodoCommandTable& table) {
    static constexpr std::pair<int, TqdHLTreeTodoFilterState> kFilterStates[] = {
        {pmctFilterShowAll, hlfstdAll},
        {pmctFilterNotDone, hlfstdOpen},
        {pmctFilterUnread, hlfstdUnread},
        {pmctFilterStarted, hlfstdStarted},
        {pmctFilterReady, hlfstdReady},
        {pmctFilterDone, hlfstdDone},
        {pmctFilterDone7Days, hlfstdDone7Days},
        {pmctFilterDoneToday, hlfstdDoneToday},
        {pmctFilterDoneYesterday, hlfstdDoneYesterday},
        {pmctFilterDueToday, hlfstdDueToday},
        {pmctFilterDueThisWeek, hlfstdDueThisWeek},
        {pmctFilterDueTomorow, hlfstdDueTomorow},
        {pmctFilterDue7Days, hlfstdDue7Days},
        {pmctFilterToBeDoneToday, hlfstdToBeDoneToday},
        {pmctFilterToBeDoneThisWeek, hlfstdToBeDoneThisWeek},
        {pmctFilterToBeDoneTomorow, hlfstdToBeDoneTomorow},
        {pmctFilterToBeDone7Days, hlfstdToBeDone7Days},
        {pmctFilterCreatedToday, hlfstdCreatedToday},
        {pmctFilterCreatedThisWeek, hlfstdCreatedThisWeek},
        {pmctFilterCreatedLast7Days, hlfstdCreatedLast7Days},
        {pmctFilterTesting, hlfstdTesting},
        {pmctFilterTestOk, hlfstdTestOk},
        {pmctFilterTestFailed, hlfstdTestFailed},
        {pmctFilterProblem, hlfstdProblem},
    };
    // The filter, grouping and preview commands write the user parameters.
    const auto saved = [](C c) {
        c.Reread = true;
        c.WriteUserparams = true;
    };
    // One handler per pair: a new filter state needs only a line in the table above, and choosing
    // a state replaces the one before it.
    for (const auto& [command, state] : kFilterStates)
        table.At(command).Run = [state, saved](auto& l, C c) {
            l.FilterState = state;
            saved(c);
        };
    table.At(pmctFilterCategory).Run = [saved](auto& l, C c) {
        l.FilterCategory_Nr = ToggledCategory(l.FilterCategory_Nr, c.Value);
        saved(c);
    };
    table.At(pmctFilterPriority).Run = [saved](auto& l, C c) {
        // An empty value drops the whole priority filter. A number toggles one priority in the
        // set, so several can be active together; a number outside hlpriASAP to hlpriLowest leaves
        // the set alone, though the list is still read again and the parameters are written.
        if (c.Value.empty()) {
            l.FilterPriority = {};
        } else {
            const int priority = ValueAsInteger(c.Value);
            if (priority >= hlpriASAP && priority <= hlpriLowest) {
                const auto p = static_cast<THLPriority>(priority);
                l.FilterPriority.Contains(p) ? l.FilterPriority.Exclude(p) : l.FilterPriority.Include(p);
            }
        }
        saved(c);
    };
    table.At(pmctFilterTaskstate).Run = [saved](auto& l, C c) {
        const int state = ValueAsInteger(c.Value);
        // The value 30 empties the set and so can't itself be toggled here. Other values from 0 to
        // 111 switch their state in or out: 5 sent twice leaves the set as it was.
        if (state == 30)
            l.FilterStatus = {};
        else if (state >= 0 && state <= 111)
            l.FilterStatus.Contains(state) ? l.FilterStatus.Exclude(state) : l.FilterStatus.Include(state);
        saved(c);
    };
    table.At(pmctFilterSetRecordLimit).Run = [](auto& l, C c) {
        // Negative limits are raised to 0, so -20 and 0 give the same result. The limit asks for a
        // new read but not for writing the user parameters.
        l.LimitRecordCount = std::max(0, ValueAsInteger(c.Value));
        c.Reread = true;
    };
    table.At(pmctFilterTaskPoolToggle).Run = [](auto& l, C c) {
        // Only two of the three modes are reached by toggling: off becomes only, and both only and
        // mixed become off.
        l.FilterTaskPool = l.FilterTaskPool == hlftpOff ? hlftpOnly : hlftpOff;
        c.Reread = true;
    };
    // The first pair is spelled out because the element type is deduced from it; the braced pairs
    // after it convert to that type.
    for (const auto& [command, pool] : {std::pair{pmctFilterTaskPoolOnly, hlftpOnly},
                                        {pmctFilterTaskPoolOff, hlftpOff},
                                        {pmctFilterTaskPoolMixed, hlftpMixed}})
        table.At(command).Run = [pool](auto& l, C c) {
            l.FilterTaskPool = pool;
            c.Reread = true;
        };

    static constexpr std::pair<int, TqdHLTreeTodoGroupBy> kGroupings[] = {
        {pmctGroupByNone, hlgbtdNone},
        {pmctGroupByUser, hlgbtdUser},
        {pmctGroupByProject, hlgbtdProject},
        {pmctGroupByClient, hlgbtdClient},
        {pmctGroupByDateCreated, hlgbtdDateCreated},
        {pmctGroupByDateDue, hlgbtdDateDue},
        {pmctGroupByDateDone, hlgbtdDateDone},
        {pmctGroupByPriority, hlgbtdPriority},
        {pmctGroupByDateStart, hlgbtdDateStart},
        {pmctGroupByCreator, hlgbtdCreator},
        {pmctGroupByTaskstate, hlgbtdTaskstate},
        {pmctGroupByTodoGroup, hlgbtdTodoGroup},
        {pmctGroupByTaskstateComment, hlgbtdTaskstateComment},
    };
    for (const auto& [command, groupBy] : kGroupings)
        table.At(command).Run = [groupBy, saved](auto& l, C c) {
            l.GroupBy = groupBy;
            saved(c);
        };
    // Grouping by category is a flag of its own beside GroupBy, so switching it leaves the chosen
    // grouping in place and both can be active at once.
    for (const auto& [command, on] : {std::pair{pmctGroupByCategoryOn, true}, {pmctGroupByCategoryOff, false}})
        table.At(command).Run = [on, saved](auto& l, C c) {
            l.GroupByCategory = on;
            saved(c);
        };
    table.At(pmctGroupByUserDef).Run = [](auto& l, C c) {
        const int field = ValueAsInteger(c.Value);
        // Fields 1 to 5 map to the enumerators with the values 14 to 18, so field 2 gives 15. The
        // cast depends on those five being consecutive; inserting an enumerator before them shifts
        // the result. Other numbers keep the present grouping.
        if (field >= 1 && field <= 5) l.GroupBy = static_cast<TqdHLTreeTodoGroupBy>(13 + field);
        c.Reread = true;
    };

    // The chart commands change only how loaded data is shown, so they ask for a display update
    // and no new read.
    for (const auto& [command, mode] : {std::pair{pmctShowChartTime, 0}, {pmctShowChartOff, 2}})
        table.At(command).Run = [mode](auto& l, C c) {
            l.ChartMode = mode;
            c.DisplayStatus = true;
        };
    table.At(pmctShowChartLegendToogle).Run = [](auto& l, C c) {
        l.ChartShowLegend = !l.ChartShowLegend;
        c.DisplayStatus = true;
    };
    table.At(pmctShowChart3DToogle).Run = [](auto& l, C c) {
        l.ChartShow3D = !l.ChartShow3D;
        c.DisplayStatus = true;
    };

    // The three preview commands share this. The switch command passes the negated current value,
    // which is worked out before the assignment here.
    const auto preview = [](TqdHLTreeTodoBase& l, C c, bool on) {
        l.ShowPreviewHint = on;
        c.DisplayStatus = true;
        c.WriteUserparams = true;
    };
    table.At(pmctPreviewOn).Run = [preview](auto& l, C c) { preview(l, c, true); };
    table.At(pmctPreviewOff).Run = [preview](auto& l, C c) { preview(l, c, false); };
    table.At(pmctPreviewSwitch).Run = [preview](auto& l, C c) { preview(l, c, !l.ShowPreviewHint); };
    for (const auto& [command, on] : {std::pair{pmctMultilineOff, false}, {pmctMultilineOn, true}})
        table.At(command).Run = [on](auto& l, C c) {
            // The line mode is one member of the option set, so the other options stay as they
            // are. Both a display update and a new read are requested.
            on ? l.OptionsExt.Include(hloeMultiLine) : l.OptionsExt.Exclude(hloeMultiLine);
            c.DisplayStatus = true;
            c.Reread = true;
        };
}

} // namespace hl
