/*
 * Hooks the outputs of a time-entry list into the callbacks of its commands; most of the work
 * happens later, when a command, a status refresh or a selection change calls them. The callbacks
 * hold plain pointers to the list and the tree, a guarded pointer to the chart and one shared
 * state with the current hint. A status refresh sets the button faces, runs the refresh installed
 * before, then updates the hint, the tree and the chart's visibility.
 */
#include "screens/timestamps/widgets/qdHLTimestampsOutputs.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsChart.h"
#include "screens/timestamps/HLTimestampsExport.h"
#include "ui/components/qdHint.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>

#include <memory>

namespace hl {

namespace {

struct TOutputsState {
    TqdHintwindow* Hint = nullptr;
};

void ShowSelectionHint(TOutputsState& state, const TqdHLTreeTimestampsBase& list, TqdHLCustomTree& tree) {
    const std::string text = tree.isVisible() ? HLTimestampsSelectionHint(HLTimestampsSumSelected(tree.List().Nodes()),
                                                                          list.HasRight(hlrights::PricesVisible))
                                              : std::string();
    // The old hint goes before the empty check, so a cleared selection or a hidden tree removes
    // it, and a new text replaces it.
    FreeHintWindow(state.Hint, false);
    if (text.empty()) return;
    const QPoint at = tree.mapToGlobal(QPoint(tree.width() - 80, 0));
    state.Hint = ShowHintWindowAt(at.x(), at.y(), text, 0, hsClock, 150, tree.window());
}

void ShowTreeState(const TqdHLTreeTimestampsBase& list, TqdHLCustomTree& tree) {
    TqdHLListCore& core = tree.List();
    const bool lines = HLTimestampsShowTreeLines(list);
    tree.View()->setRootIsDecorated(lines);
    tree.View()->setItemsExpandable(lines);
    if (core.Columns().size() <= static_cast<std::size_t>(tscDate)) return;
    const int old = core.Columns()[tscDate].Width;
    const int width = HLTimestampsDateColumnWidth(list, core.Nodes(), old);
    // An unchanged width ends here, so that a status refresh does not report a column resize each
    // time.
    if (width == old) return;
    core.ColumnResized(tscDate, width);
    if (tree.View()->header()->count() > tscDate) tree.View()->header()->resizeSection(tscDate, width);
}

} // namespace

void HLTimestampsConnectOutputs(TqdHLTreeTimestampsCommands& commands, TqdHLTreeTimestampsBase& list,
                                TqdHLCustomTree& tree, TqdHLChart* chart) {
    THLScreenServices& s = commands.Services;
    TqdHLCustomTree* t = &tree;
    TqdHLTreeTimestampsBase* l = &list;
    // Becomes null when the chart is destroyed, so the callbacks test it before each use.
    QPointer<TqdHLChart> c(chart);
    auto state = std::make_shared<TOutputsState>();
    // The lambda shares ownership of the state, so the hint can still be freed here when the
    // commands and their callbacks are already gone.
    HLConnect(&tree, &QObject::destroyed, [state] { FreeHintWindow(state->Hint, false); });
    commands.Facts.ChartAttached = chart != nullptr;

    commands.Area.CalcChart = [t, l, c] {
        if (!c || l->ChartMode == hlcmNone) return;
        c->SetData(HLTimestampsChartData(*l, t->List().Nodes(), l->HasRight(hlrights::PricesVisible)));
    };
    // Copied before the member is overwritten: calling the member from inside the new callback
    // would recurse without end. The copy may be empty, hence the test before its call.
    const auto before = s.Window.DisplayStatus;
    s.Window.DisplayStatus = [before, state, t, l, c] {
        HLTimestampsButtonFaces(*l, t->List().Commands);
        if (before) before();
        ShowSelectionHint(*state, *l, *t);
        ShowTreeState(*l, *t);
        if (c) c->setVisible(l->ChartMode != hlcmNone);
    };
    HLConnect(tree.View()->selectionModel(), &QItemSelectionModel::selectionChanged, &tree,
              [state, t, l] { ShowSelectionHint(*state, *l, *t); });
    s.Clipboard.CopyToClipboard = [t, l] {
        TqdHLListCore& core = t->List();
        // A column outside the core's list counts as visible: with 5 columns, -1 and 5 give true,
        // while 0 to 4 follow their Visible flag.
        const auto visible = [&core](int column) {
            return column < 0 || static_cast<std::size_t>(column) >= core.Columns().size() ||
                   core.Columns()[static_cast<std::size_t>(column)].Visible;
        };
        int count = 0;
        const TSysConfiguration* sys = HLContextSystemSettings(l->Env.Context);
        const std::string text = HLTimestampsClipboardText(core.Nodes(), visible, sys ? sys->currency_lcid : 0, count);

        // With a count of 0 the clipboard keeps what it held.
        if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && count > 0) clipboard->setText(HLQ(text));
    };
    // Answers the file only when the export reports success; without a connection or after a
    // failed export the answer is an empty string.
    s.Outputs.ExportToExcel = [t, l] {
        TqdHLListCore& core = t->List();
        THLADConnection* connection = HLContextConnection(l->Env.Context, core.Connection);
        if (!connection) return std::string();
        THLTimestampsExportContext context;
        context.AnonymousUsernames = HLAnonymousNames();
        context.TreeGuid = core.TreeGUID();
        context.UserName = [l](const std::string& user_nr) { return HLGetUsername(l->User(), user_nr); };
        context.ShowOptions = [t, &core](THLExportOptions& options) {
            return ShowExportOptions(t->window(), options, core.TreeGUID(), HLContextUserSettings(core.UsedContext()));
        };
        std::string file;
        return HLTimestampsExportToExcel(*l, core.Nodes(), core.Definition() != nullptr, *connection, context, file)
                   ? file
                   : std::string();
    };
}

} // namespace hl
