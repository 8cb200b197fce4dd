/*
 * Connects the time-entry model to the list core, which calls back into the binding for columns,
 * statement, rows, looks and hints. BeginRows takes the look-ups and makes the tree builder that
 * ParentOfRow and FillNode use for each row, and EndRows adds footer, sums and texts. Fill takes
 * the same steps in one call from a dataset. The model's IsReading flag spans a read: it is set
 * with the statement and cleared by EndRows or by the core's ReadFinished signal.
 */
#include "screens/timestamps/HLTreeTimestamps.h"

#include "screens/timestamps/HLTimestampsLookups.h"

#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "model/prices/HLPrices.h"

namespace hl {

// The position of a row in defs is the column's index, the same one the tsc constants, the cell
// texts and ColumnMayShow use. A new column therefore needs its place in all of them, not just an
// entry here. Shown comes from the available columns, while Forbid further down applies rights and
// options.
void HLTimestampsDeclareColumns(const TqdHLTreeTimestampsBase& list, THLTreeColumns& columns, int dpi) {
    const auto& a = list.ColumnsAvailable;
    const bool tables = list.ModuleActive("Pricetables") && list.HasRight(hlrights::ViewPricetables);
    const bool date = a.Contains(hltsFrom) || a.Contains(hltsDate);
    const struct {
        const char* Caption;
        int Width, Min, Max;
        THLColumnAlignment Align;
        bool Shown;
    } defs[] = {
        {list.OptionsExt.Contains(hltsShowDateOnly) ? "Datum" : "Von / Bis", 190, 80, -1, hlcaLeft, date},
        {"Pause", 55, 10, -1, hlcaRight, a.Contains(hltsMinutesPause)},
        {"Stunden", 60, 10, -1, date ? hlcaRight : hlcaLeft, a.Contains(hltsMinutes)},
        {"Intern", 80, 10, -1, hlcaRight, a.Contains(hltsPriceIntern)},
        {"Preis", 80, 10, -1, hlcaRight, a.Contains(hltsPriceExtern)},
        {"Status", 80, 0, -1, hlcaLeft, a.Contains(hltsTimestampState)},
        {"Bearbeiter", 100, 50, 200, hlcaLeft, a.Contains(hltsUsername)},
        {"Projektname", 200, 50, 800, hlcaLeft, a.Contains(hltsProjectname)},
        {"Aufgabe", 200, 50, 800, hlcaLeft,
         a.Contains(hltsTodoSubject) && list.ModuleActive("Todos") && list.HasRight(hlrights::ViewTodos)},
        {"Pr./Einheit", 80, 0, -1, hlcaRight, a.Contains(hltsPricePerUnitExtern)},
        {"Abr.einheit", 70, 10, -1, hlcaRight, a.Contains(hltsBillingUnit)},
        {"Kommentar", 300, 80, 800, hlcaLeft, a.Contains(hltsComment)},
        {"Ort", 150, 80, 800, hlcaLeft, a.Contains(hltsLocation)},
        {"Tät.", 35, 30, 80, hlcaCenter, a.Contains(hltsActivity) && list.HasRight(hlrights::ViewActivities)},
        {"Preisliste", 200, 80, -1, hlcaLeft, a.Contains(hltsPricetablename) && tables},
        {"Preisgruppe", 200, 80, -1, hlcaLeft, a.Contains(hltsPricegroupname) && tables},
        {"Projektnr.", 200, 80, -1, hlcaLeft, a.Contains(hltsProjectnumber)},
        {"Letzte Änderung", 120, 20, -1, hlcaLeft, a.Contains(hltsLastChange)},
        {"Start/Stopp", 24, 24, 24, hlcaLeft, a.Contains(hltsActions)},
    };
    // Declaring again starts from nothing, since the indexes used below count from the first
    // column added.
    columns.clear();
    for (const auto& d : defs) HLAddColumn(columns, d.Caption, d.Width, d.Min, d.Max, d.Shown, d.Align, 0, "", dpi);
    // The start/stop column right after the minutes, its header a picture.
    HLMoveColumn(columns, tscActions, columns[tscMinutes].Position + 1);
    columns[tscActions].ImageIndex = 278;
    // A column can be available and still be forbidden: the model offers hltsActions from the
    // start, but ColumnMayShow refuses it until the list has hltsCanStartStopProject and the user
    // a start right.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!list.ColumnMayShow(static_cast<int>(i))) columns[i].Forbid();
    columns[tscActions].ClickActs = true;
}

void HLTimestampsFillNodeTexts(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                               THLTreeNode& node) {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    if (!rec) return;
    // Both lists get one place per header column, so that a text can be stored by column index;
    // texts of an earlier fill are dropped.
    node.Values.assign(tscActions + 1, std::string());
    node.StaticTexts.assign(tscActions + 1, std::string());
    for (int column = 0; column <= tscActions; ++column) {
        std::string text = HLTimestampCellText(list, ctx, *rec, column);
        std::string extra = HLTimestampStaticText(list, ctx, *rec, column);
        // A cell text of one blank is only a placeholder and gives way to the static text: " " and
        // "B" become "B", while "A" and "B" become "A  B".
        if (!extra.empty()) text = (text == " " ? std::string() : text + "  ") + extra;
        node.Values[static_cast<std::size_t>(column)] = std::move(text);
        node.StaticTexts[static_cast<std::size_t>(column)] = std::move(extra);
    }
    // Group rows and the footer are bold. The style is only ever added here, not taken away again.
    if (rec->nodetype != nttsTimestamp) node.FontStyle.Include(fsBold);
}

void HLTimestampsFillTexts(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                           THLTreeNodes& nodes) {
    for (THLTreeNode* node : nodes.All()) {
        if (!HLTimestampRecOf(node)) continue;
        HLTimestampsFillNodeTexts(list, ctx, *node);
        // Opens every group that has children, whatever its state was before. To refresh one row
        // without this effect, call HLTimestampsFillNodeTexts.
        node->Expanded = !node->Children.empty();
    }
}

THLTimestampsListBinding::THLTimestampsListBinding(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                   THLTimestampCellContext ctx)
    : fCore(core), fList(list), fCtx(std::move(ctx)) {
    fCore.ClassName = "TqdHLTreeTimestamps";
    fCore.Objectname = "Zeitstempel";
    fCore.KeyField = "times_nr";
    // From here on the core holds a pointer to this binding and may call it.
    fCore.SetDefinition(this);
    // Asks the core for the width at the time of the call, so a resized column counts at once.
    // Copies of fCtx carry this lambda along and with it the pointer to this binding, so they must
    // not outlive it.
    fCtx.ColumnWidth = [this](int c) { return HLColumnWidth(fCore.Columns(), c); };
    // After a failed background read the rows read before stay, with their footer.
    fReadFinished = fCore.ReadFinished.Connect([this] { fList.IsReading = false; });
}

void THLTimestampsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLTimestampsDeclareColumns(fList, columns, core.Dpi);
}

THLListSQL THLTimestampsListBinding::BuildSQL(const TqdHLListCore& core) {
    fList.IsReading = true; // from the statement until the rows are in (or the read ends)
    // The user sorts through the core's header, but the model writes the order clause, so the
    // direction is copied over before the statement is built.
    fList.SortDirection = core.Header().SortDirection;
    return fList.BuildSQL();
}

void THLTimestampsListBinding::TakeLookups() {
    // emplace destroys the services of the previous read and makes new ones; a builder that is to
    // work with them has to be created afterwards.
    fServices.emplace(fList.Env.Context.get(), fCore.Connection);
    HLTimestampFillCellLookups(fCtx, fList);
    fUserPaused = HLTimestampUserPaused(fList, fCore.Connection);
}

std::vector<std::string> THLTimestampsListBinding::EmptyLookups() const {
    // the row look-ups cannot be empty; the time zone's name is taken with them
    if (fServices && fCtx.LocalTimezoneName.empty()) return {"LocalTimezoneName"};
    return {};
}

void THLTimestampsListBinding::BeginRows(TqdHLListCore& core) {
    fList.IsReading = true;
    TakeLookups();
    // A new builder for each read, working on the nodes under change. ParentOfRow and FillNode
    // dereference it without a check, so they may run only after this line.
    fBuilder = std::make_unique<THLTimestampsTreeBuilder>(fList, core.ChangingNodes(), *fServices);
}

THLTreeNode* THLTimestampsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet& row) {
    return fBuilder->GroupFor(row);
}

void THLTimestampsListBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    fBuilder->FillEntryNode(node, row);
}

// The order of the steps matters: the footer has to be in the tree before the sums and texts are
// made, and the texts come last because they are written for every node present.
void THLTimestampsListBinding::EndRows(TqdHLListCore& core) {
    fList.IsReading = false;
    THLTreeNodes& nodes = core.ChangingNodes(); // the read's rows, inside its announcement
    // Takes out total rows already below the root, since HLTimestampsAddFooter is about to add the
    // current one.
    std::erase_if(nodes.Root().Children, [](const auto& n) { return n->Kind == nttsTimestampTotal; });
    HLTimestampsAddFooter(fList, nodes);
    HLTimestampsRecalcGroupSum(nodes, Totals);
    HLTimestampsFillTexts(fList, fCtx, nodes);
}

bool THLTimestampsListBinding::SpansRow(const THLTreeNode& node) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    return rec && rec->nodetype != nttsTimestamp && rec->nodetype != nttsTimestampTotal;
}

std::optional<THLCellStyle> THLTimestampsListBinding::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                                int column) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    if (!rec) return std::nullopt;
    // Works on a copy, because the callback set below refers to local variables and is valid only
    // during this call.
    THLTimestampCellContext ctx = LookContext();
    const THLTreeColumns& columns = core.Columns();
    ctx.FirstVisibleColumn = HLFirstVisibleColumn(columns);
    ctx.ColumnVisible = [&columns](int c) {
        return c >= 0 && c < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(c)].Visible;
    };
    // The entries above and below in the group; the earlier one first whichever way the list is sorted.
    THLTimestampNeighbours around;
    // Only entries have neighbours, and only within their own group: the first entry of a day has
    // none before it, even if the day above has entries.
    if (rec->nodetype == nttsTimestamp && node.Parent) {
        const auto& siblings = node.Parent->Children;
        const int i = node.Index();
        const auto entry = [&siblings](int at) -> const TTimestampRec* {
            if (at < 0 || at >= static_cast<int>(siblings.size())) return nullptr;
            const TTimestampRec* r = HLTimestampRecOf(siblings[static_cast<std::size_t>(at)].get());
            // A group row or the footer next to the entry does not count as a neighbour.
            return r && r->nodetype == nttsTimestamp ? r : nullptr;
        };
        around.Earlier = entry(i - 1);
        around.Later = entry(i + 1);
        // In descending order the row above is the later one. With 10:00, 9:00, 8:00 the entry of
        // 9:00 first gets 10:00 as Earlier, and the swap puts it right.
        if (core.Header().SortDirection == 1) std::swap(around.Earlier, around.Later);
    }
    return HLTimestampCellStyle(fList, ctx, around, *rec, column);
}

// A user already set in the cell context wins over the list's user. The pause and blink flags are
// combined with or, so the list's values can switch them on but not off.
THLTimestampCellContext THLTimestampsListBinding::LookContext() const {
    THLTimestampCellContext ctx = fCtx;
    if (ctx.LoggedInUser.empty()) ctx.LoggedInUser = fList.User().UserNr;
    ctx.UserPaused = ctx.UserPaused || fUserPaused;
    const auto& context = fList.Env.Context;
    // A list may run without a context or without user settings; the blink flag then stays as the
    // cell context has it.
    if (context && context->Settings.User)
        ctx.BlinkIcon = ctx.BlinkIcon || context->Settings.User->BlinkIconWhenRunning;
    return ctx;
}

bool THLTimestampsListBinding::HasBlinkingItems() const {
    const THLTimestampCellContext ctx = LookContext();
    if (!ctx.BlinkIcon) return false;
    bool found = false;
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        // The mark lives in the node's record, which this const method reaches through a read-only
        // tree; hence the cast.
        auto* rec = const_cast<TTimestampRec*>(HLTimestampRecOf(node));
        if (!rec || rec->nodetype != nttsTimestamp) continue;
        // Only the first running entry in node order is marked. The loop goes on after a hit so
        // that the remaining entries lose a mark from an earlier call: with two running entries of
        // the user, the second gets false.
        rec->nodeblinking = !found && rec->TillTime == 0 && rec->storniert == 0 && rec->user_nr == ctx.LoggedInUser;
        found = found || rec->nodeblinking;
    }
    return found;
}

int THLTimestampsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    // The comparison is made anew for each call, so it follows the header's current direction.
    return HLTimestampNodeCompare(fList, fCore.Header().SortDirection)(a, b, column);
}

void THLTimestampsListBinding::Fill(THLDataSet& rows) {
    // Has to come before the builder below, which dereferences fServices.
    TakeLookups();
    // The whole exchange is one change of the core's rows, from clearing to the finished texts. As
    // the tree is emptied first, no old total row has to be removed as in EndRows.
    fCore.ChangeRows([&] {
        THLTreeNodes& nodes = fCore.ChangingNodes();
        nodes.Clear();
        THLTimestampsTreeBuilder builder(fList, nodes, *fServices);
        for (rows.First(); !rows.Eof(); rows.Next()) builder.AddItem(rows);
        HLTimestampsAddFooter(fList, nodes);
        HLTimestampsRecalcGroupSum(nodes, Totals);
        HLTimestampsFillTexts(fList, fCtx, nodes);
    });
}

std::optional<std::string> THLTimestampsListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                          int column) const {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    // A node without a record answers with an empty hint, which is a value, and not with nullopt.
    if (!rec) return std::string();
    // The header's visible columns.
    THLTimestampCellContext ctx = fCtx;
    ctx.ColumnVisible = [this](int c) {
        const THLTreeColumns& columns = fCore.Columns();
        return c >= 0 && static_cast<std::size_t>(c) < columns.size() && columns[static_cast<std::size_t>(c)].Visible;
    };
    // Replaces whatever connection the copied context had by the one chosen from the list's
    // context and the core.
    ctx.Connection = HLContextConnection(fList.Env.Context, fCore.Connection);
    return HLTimestampHint(fList, ctx, *rec, column);
}

} // namespace hl
