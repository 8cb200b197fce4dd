/*
 * Runs a read of the time-entry list and puts the tree back into the state the user left it in.
 * Both read functions pass the same checks first, which also record the expansion and the start
 * time; then the core loads the rows, directly or through its background read. After a successful
 * load the closing steps restore the expansion, update the booking-archive flag in the read
 * context and may show a notice about a slow read. The binding at the end chooses between these
 * paths and the core's plain read.
 */
#include "screens/timestamps/HLTreeTimestampsRead.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

void SetAllExpanded(TqdHLListCore& core, bool expanded) {
    // Nodes without children are set to collapsed even when everything is being expanded.
    for (const THLTreeNode* n : core.Nodes().All()) core.SetNodeExpanded(*n, expanded && !n->Children.empty());
}

// The key must survive a re-read, so it comes from the record's grouping values and not from the
// node. A row with an empty groupby falls back to its groupbyuser value.
std::string ExpansionKey(const TTimestampRec& rec) {
    return rec.groupby.empty() ? rec.groupbyuser : rec.groupby;
}

} // namespace

// Each master may hold a ";"-separated list, and only valid GUIDs count: a master filled with
// other text is treated like an empty one.
bool HLTimestampsHasMaster(const TqdHLTreeTimestampsBase& list) {
    for (const std::string* master : {&list.MasterParent_Project_Nr, &list.MasterProject_Nr, &list.MasterClient_Nr,
                                      &list.MasterWorkgroup_Nr, &list.MasterTodo_Nr})
        if (!HLTimestampsGuidList(*master).empty()) return true;
    return false;
}

std::vector<std::string> HLTimestampsSaveExpansionState(const THLTreeNodes& nodes) {
    std::vector<std::string> state;
    for (const THLTreeNode* n : nodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (rec && n->Expanded && !n->Children.empty()) state.push_back(ExpansionKey(*rec));
    }
    return state;
}

// Only expands and never collapses, so the caller collapses all nodes beforehand. Groups whose key
// is not in the saved state stay as they are.
void HLTimestampsRestoreExpansionState(TqdHLListCore& core, const std::vector<std::string>& state) {
    const THLTreeNode* single = nullptr;
    int entries = 0;
    for (const THLTreeNode* n : core.Nodes().All()) {
        const TTimestampRec* rec = HLTimestampRecOf(n);
        if (!rec) continue;
        if (rec->nodetype == nttsTimestamp) {
            ++entries;
            single = n;
        } else if (!n->Children.empty() && std::ranges::find(state, ExpansionKey(*rec)) != state.end()) {
            core.SetNodeExpanded(*n, true);
        }
    }
    // With exactly one time entry in the list that entry gets the focus; with none or several the
    // focus is left alone.
    if (entries == 1) core.SetFocusedKey(single->Key);
}

// A text filter always opens the tree. A user filter alone does so for at most one top-level node,
// or two when the footer option is on. Without either filter only grouping by date opens it.
bool HLTimestampsExpandAllAfterRead(const TqdHLTreeTimestampsBase& list, int topLevelCount) {
    const bool text = !list.FilterText.empty();
    if (!list.FilterUser_Nr.empty() || text) {
        if (topLevelCount <= 1 || text) return true;
        if (topLevelCount <= 2 && list.OptionsExt.Contains(hltsShowFooter)) return true;
    }
    return list.GroupBy == hlgbtsDate;
}

std::string HLTimestampsSlowReadText(const TqdHLTreeTimestampsBase& list, int nodeCount, double seconds) {
    // Exactly 3 seconds still gives no text. The text shows whole seconds rounded down, so 4.9
    // appears as 4.
    if (seconds <= 3) return {};
    const bool noRange = list.FilterDateFrom == 0 && list.FilterDateTill == 0;
    const bool noLimit = list.LimitRecordCount == 0;
    const TqdHLTreeFilterDate date = list.FilterDate();
    // A slow read is reported when neither a date range nor a record limit is set, or when the
    // date filter is all, this year or last year. A slow read of this month with its range set
    // therefore returns an empty text.
    if (!(noRange && noLimit) && date != hlfdDateAll && date != hlfdDateThisYear && date != hlfdDateLastYear) return {};
    const std::string objects = "Zeiten";
    std::string text = "Eine Zeitmessung hat ergeben, dass das Einlesen der " + std::to_string(nodeCount) + " " +
                       objects + " vergleichsweise langsam war. (" +
                       std::to_string(static_cast<long long>(std::floor(seconds))) + " Sek.)";
    if (noRange)
        text += "\r\rUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- Den Datumsbereich "
                "einschränken. ";
    if (noLimit) text += "\r\r- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.";
    if (list.Visibilitymode != hlvmOwn)
        text += "\r\rEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter \"Sichtbarkeit\" nur "
                "die Ihnen zugeordneten " +
                objects + " anzeigen lassen.";
    return text;
}

THLListSQL HLTimestampsBookingArchiveCountSQL(THLWorkgroupMode mode, const std::string& workgroup_nr) {
    THLListSQL sql;
    sql.SQL = "select count(*) from bookingarchives where storniert is null ";
    // Outside single-workgroup mode, or without a workgroup number, archives of all workgroups are
    // counted.
    if (mode == hlwmSingleworkgroup && !workgroup_nr.empty()) {
        sql.SQL += " and (workgroup_nr = :workgroup_nr or workgroup_nr is null or workgroup_nr = :emptyguid)";
        sql.Params.Add("workgroup_nr", Variant(workgroup_nr));
    }
    return sql;
}

namespace {

// What a read keeps of the list before its rows are replaced.
struct TReadStart {
    // HadRows separates a first read from a re-read, because an empty tree has no expansion worth
    // restoring.
    bool HadRows = false, AllExpanded = false;
    std::vector<std::string> State;
    TDateTime Start = 0;
};

TDateTime ReadNow(const THLTimestampsReadContext& ctx) {
    return ctx.Now();
}

// The rules before a read: a logged-in user, no read running (a background read is superseded), a master.
bool BeginTimestampsRead(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, const THLTimestampsReadContext& ctx,
                         TReadStart& start) {
    const bool fetching = core.IsFetching();
    if (!list.User().LoggedIn() || (!fetching && (core.IsReading() || list.IsReading))) return false;
    if (!core.IsInitialized()) core.Initialize(0);
    if (!ctx.DisplayDataWithoutMaster && !HLTimestampsHasMaster(list)) {
        // The running read is cancelled before the rows are cleared. The caller gets false here
        // too, so false does not always mean that a read failed.
        core.CancelRead();
        core.ChangeRows([&] { core.ChangingNodes().Clear(); });
        core.DisplayStatus();
        return false;
    }
    // These values must be taken before the core replaces the rows, since the old nodes are their
    // source.
    start.HadRows = !core.Nodes().Empty();
    start.AllExpanded = HLAreAllNodesExpanded(core.Nodes());
    start.State = HLTimestampsSaveExpansionState(core.Nodes());
    start.Start = ReadNow(ctx);
    return true;
}

// The steps after the rows: the expansion, the booking-archive count, the status, the notice of a slow read.
void EndTimestampsRead(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsReadContext& ctx,
                       const TReadStart& start) {
    // A first read shows every row expanded; a re-read keeps what was expanded.
    if (start.HadRows && !start.AllExpanded) {
        // Restoring only opens nodes, so everything is closed first; the filter rule afterwards
        // can still open the whole tree.
        SetAllExpanded(core, false);
        HLTimestampsRestoreExpansionState(core, start.State);
        if (HLTimestampsExpandAllAfterRead(list, static_cast<int>(core.Nodes().Root().Children.size())))
            SetAllExpanded(core, true);
    } else {
        SetAllExpanded(core, true);
    }
    // Runs after the expansion is settled, as collapsing could otherwise hide the focused row
    // again.
    core.ExpandParents(core.Nodes().Find(core.FocusedKey()));

    const THLListSQL archives = HLTimestampsBookingArchiveCountSQL(ctx.WorkgroupMode, list.User().MainWorkgroupNr);
    int count = 0;
    try {
        count = HLDBOpenSQLFieldValue(HLContextConnection(list.Env.Context, core.Connection), archives.SQL,
                                      archives.Params, std::string(), 0, true);
    } catch (const std::exception&) {
        count = 0; // the error was shown
    }
    ctx.IsBookingArchiveAvailable = count > 0;
    core.DisplayStatus();

    if (ctx.Visible) {
        // TDateTime counts days, so the difference times 86400 gives seconds: 0.00005 days are
        // 4.32 seconds. The span includes the expansion and the archive count above.
        const double seconds = (ReadNow(ctx) - start.Start) * 86400.0;
        const std::string text = HLTimestampsSlowReadText(list, static_cast<int>(core.Nodes().All().size()), seconds);
        if (!text.empty())
            HLShowInfoMessageOnForm(ctx.Owner, text, "Leistungsprüfung", kHLTimestampsSlowReadNotice, "icoInfo");
    }
}

} // namespace

bool HLTimestampsRead(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsReadContext& ctx,
                      const std::string& times_nr) {
    TReadStart start;
    if (!BeginTimestampsRead(core, list, ctx, start)) return false;
    // On failure the closing steps are skipped, so IsBookingArchiveAvailable keeps its earlier
    // value.
    if (!core.ReadNow(times_nr)) return false; // the error was shown; the list stays empty
    EndTimestampsRead(core, list, ctx, start);
    return true;
}

bool HLTimestampsReadThread(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsReadContext& ctx,
                            const std::string& times_nr, std::function<void(bool ok)> done) {
    TReadStart start;
    if (!BeginTimestampsRead(core, list, ctx, start)) return false;
    // The callback holds core, list and ctx by reference, so all three must outlive the background
    // read; start is copied because this function returns earlier. done is called on failure as
    // well, but the closing steps run only on success.
    return core.ReadThread(times_nr, [&core, &list, &ctx, start, done = std::move(done)](bool ok) {
        if (ok) EndTimestampsRead(core, list, ctx, start);
        if (done) done(ok);
    });
}

void THLTimestampsListBinding::ReadLikeWindow(bool background) {
    fCore.IsThread = background;
    fReadLikeWindow = true;
}

bool THLTimestampsListBinding::Read(TqdHLListCore& core, const std::string& times_nr) {
    if (!fReadLikeWindow) return core.ReadPlain(times_nr);
    // The background path needs both the thread flag and a way to post to the main thread; if
    // either is absent the read runs synchronously.
    return core.IsThread && core.Services.PostToMainThread ? HLTimestampsReadThread(core, fList, ReadContext, times_nr)
                                                           : HLTimestampsRead(core, fList, ReadContext, times_nr);
}

} // namespace hl
