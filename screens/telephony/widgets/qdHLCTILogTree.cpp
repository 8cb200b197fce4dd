/*
 * Builds the call log list with its pie chart beside it in a splitter, and prints the log. The
 * constructor wires core, binding and widgets together; Connect then adds the commands and the
 * handlers that refresh the chart. Read hands the filter to the binding and lets the tree load
 * through the core. The same core is shared by tree and commands, so its signals drive the chart
 * after a read or a display change.
 */
#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include "core/HLFuncsUserParams.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsWindowContext.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace hl {

namespace {

// The call log's section in the user parameters.
const char* const kListGuid = "{9D61E3EF-D893-484B-9D07-06556FAD375F}";

} // namespace

// Takes args by value, so the choices made in the options dialog go into this copy and the
// caller's stay as they were. Cancelling returns before any call is read from the database.
bool HLCTILogPrint(QWidget* owner, const THLDesktopContext* context, THLADConnection& connection,
                   THLCTILogPrintArgs args) {
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "ctilog";
    options.reporttitle = args.Title;
    options.templatename = args.TemplateName;
    if (!ShowReportOptions(owner, options, context)) return false;
    args.Title = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.FontSize = options.fontsize;
    std::unique_ptr<THLReport> report = HLCTILogBuildReport(
        args, HLCTILogPrintDataset(HLCTILogPrintRows(connection, HLContextUser(context), args), args.Filter.GroupBy),
        HLFRSettingsOf(HLContextSystemSettings(context)));
    if (!report) return false;
    // The parent project is used only when no project itself is set.
    const std::string project =
        !args.Filter.MasterProjectNr.empty() ? args.Filter.MasterProjectNr : args.Filter.MasterParentProjectNr;
    return PrintReport(owner, context, *report, args.Title, HLCTILogPrintFileName(args), std::string(), true,
                       args.Filter.MasterClientNr, project, std::string());
}

TqdHLCTILogTree::TqdHLCTILogTree(QWidget* parent) : QWidget(parent) {
    setObjectName("TreeCTILog");
    fCore.ClassName = "TqdHLCTILogTree";
    fCore.Objectname = "Anrufe";
    fCore.SetTreeGUID(kListGuid);
    fCore.SetDefinition(&fBinding);
    // The fallback is chosen once, at construction; a caller may still put another store on the
    // core before the first read.
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fTree = new TqdHLCustomTree(fCore, splitter);
    fChart = new TqdHLChart(splitter);
    fChart->WindowCaption = "Anrufe";
    fChart->setVisible(false);
    splitter->addWidget(fTree);
    splitter->addWidget(fChart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({800, 300});
    layout->addWidget(splitter);
}

// The list widget goes before the core it shows, the commands after it.
TqdHLCTILogTree::~TqdHLCTILogTree() {
    // The chart handlers capture this, so they are disconnected before the tree and the commands
    // they rely on go away.
    fChartEvents.Clear();
    // Deleted by hand because Qt would otherwise destroy this child in the QWidget base
    // destructor, after fCore is already gone.
    delete fTree;
    fTree = nullptr;
    fCommands.reset();
}

THLCTILogListCommands& TqdHLCTILogTree::Connect(const std::shared_ptr<const THLDesktopContext>& opener,
                                                const THLUserContext& user, THLADConnection& connection) {
    fCore.Connection = &connection;
    fCore.Context = HLNarrowContext(opener, &user, &connection); // the list acts as the commands' user
    fCommands = std::make_unique<THLCTILogListCommands>(fCore, fBinding, user, connection);
    THLCTILogListServices& s = fCommands->Services;
    TqdHLCustomTree* t = fTree;
    s.Owner = t;
    s.EditCommentInPlace = [t] { t->View()->EditCurrent(); };
    s.InputComment = [t](const std::string& comment) -> std::optional<std::string> {
        // Editing a copy keeps cancel (nullopt) distinct from a comment that was confirmed empty.
        std::string text = comment;
        if (!InputMRUText(t, "Kommentar eingeben", "Kommentar", "ctilog", text)) return std::nullopt;
        return text;
    };
    s.InputDateRange = [t](TDateTime& from, TDateTime& till) {
        return InputDateRange(t, "Datumsbereich", "Von", "Bis", from, till);
    };
    // The context is fetched when printing, not when connecting, while the connection is held by
    // reference.
    s.Print = [this, t, &connection](const THLCTILogPrintArgs& args, bool) {
        return HLCTILogPrint(t, fCore.UsedContext(), connection, args);
    };
    fTree->ItemChangedReceiver = fCommands.get();
    fChartEvents += fCore.DisplayChanged.Connect([this] { ShowChart(); });
    fChartEvents += fCore.ReadFinished.Connect([this] { ShowChart(); });
    fTree->ShowState();
    return *fCommands;
}

bool TqdHLCTILogTree::Read(THLADConnection& connection, const THLCTILogFilter& filter) {
    fBinding.Filter = filter;
    fCore.Connection = &connection;
    // True for the first read only, so a later filter's sort does not override a header click.
    if (!fCore.IsInitialized()) {
        fTree->Initialize(0);
        fCore.SetSort(filter.SortColumn, filter.SortDirection); // the first order; then the header's
    }
    return fTree->Read();
}

void TqdHLCTILogTree::ShowChart() {
    if (!fCommands) return;
    const THLChartData chart = fCommands->Chart();
    fChart->SetData(chart);
    // Without slices the chart is hidden even if its mode is on, and the splitter gives the list
    // the full width.
    fChart->setVisible(fCommands->ChartShown() && !chart.Slices.empty());
}

} // namespace hl
