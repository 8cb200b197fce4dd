/*
 * Puts the clock-stamp pairs list on the shared list widget and supplies its commands with
 * dialogs, printing and Excel export. Connect builds the commands, fills their services with
 * closures and attaches them last. The closures run later, when a command is chosen, and read the
 * filter, the columns and the context as they are at that moment. Print and export take their rows
 * from the core in the same way and return false when there are none or the options dialog is
 * declined.
 */
#include "screens/worktime/widgets/qdWTPairsTree.h"

#include "core/HLFormatSettings.h"
#include "core/qdFuncsShell.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/worktime/HLWTPairsPrint.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTPairEdit.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdFuncsQt.h"

#include <QLabel>
#include <QVBoxLayout>

namespace hl {

TqdWTPairsTree::TqdWTPairsTree(QWidget* parent)
    : TqdWTList("TqdWTTreeWorktimestampPairs", "{23C57578-2893-44E3-AD0A-49AAC11CF774}", "Arbeitszeitstempel", parent) {
    Core().SetDefinition(&fBinding);
    // The base constructor has already created the layout, so the label lands below what that
    // holds. It stays hidden until an in-place edit reports a text.
    fMessage = new QLabel(this);
    fMessage->setObjectName("InputMessage");
    fMessage->setStyleSheet("color: #C00000;");
    fMessage->setVisible(false);
    layout()->addWidget(fMessage);
}

TqdWTPairsTree::~TqdWTPairsTree() {
    // Cleared here because the commands and the binding are destroyed before the base part with
    // the tree.
    Tree().ItemChangedReceiver = nullptr;
}

THLWTPairsListCommands& TqdWTPairsTree::Connect(const THLUserContext& user, THLADConnection& connection) {
    // ActAs settles the core's context, which the lookup of the desktop services further down
    // depends on.
    ActAs(user, connection);
    fCommands = std::make_unique<THLWTPairsListCommands>(Core(), fBinding, user, connection);
    THLWTPairsServices& s = fCommands->Services;
    // These locals are copied into the closures, which outlive this call, so what they point to
    // must live as long as the commands.
    QWidget* owner = &Tree();
    THLADConnection* db = &connection;
    const THLUserContext* acting = &user;
    s.EditPair = [this, owner, db, acting](const TWorktimestampPairRec& p) {
        return ShowWorktimestampEditPair(owner, p.user_nr, p.worktimestamp_from_Nr, p.worktimestamp_till_Nr, p.itemdate,
                                         db, acting, SystemSettings(), Core().Context);
    };
    s.NewFullDay = [this, owner, db, acting](const std::string& user_nr, TDateTime day) {
        std::string total;
        return ShowWorktimestampAddFull(owner, total, user_nr, day, db, acting, SystemSettings(), Core().Context);
    };
    // The lookup happens once, at Connect. Without the service OpenUser is left as the commands
    // created it.
    if (const THLDesktopServices* services = HLContextServices(Core().Context); services && services->OpenEmployee)
        s.OpenUser = [owner, db, open = *services->OpenEmployee](const std::string& nr) { open(owner, nr, *db); };
    s.InputTime = [owner](const std::string& caption, const std::string& label, TDateTime& time) {
        return InputTime(owner, caption, label, time);
    };
    s.InputTimeRange = [owner](const std::string& caption, TDateTime& from, TDateTime& till) {
        return InputTimes(owner, caption, "Anfang", "Ende", from, till);
    };
    s.InputDateRange = [owner](TDateTime& from, TDateTime& till) {
        return InputDateRange(owner, "Datumsbereich", "Von", "Bis", from, till);
    };
    QLabel* message = fMessage;
    s.InputMessageChanged = [message](const std::string& text) {
        message->setText(HLQ(text));
        // An empty text hides the label again, so the line takes no room under the list once the
        // input is accepted.
        message->setVisible(!text.empty());
    };
    // Capturing these references by reference binds the closures to the widget's own binding and
    // core, not to the locals, so they stay valid after Connect returns.
    THLWTPairsListBinding& b = fBinding;
    TqdHLListCore& core = Core();
    THLADConnection* c = &connection;
    const auto master = [&b, c, acting] {
        std::string names;
        // The separator goes before each name but the first: one employee gives "A", two give "A,
        // B", and none leaves the text empty.
        for (const std::string& employee : HLWTPairsMasterUsers(b.Filter.MasterUser_Nr))
            names += (names.empty() ? "" : ", ") + HLGetUsernameCached(*acting, employee, false, false, false, c);
        return names;
    };
    s.Print = [owner, &b, &core, master](bool) {
        const std::vector<TWorktimestampPairRec> rows = HLWTPairsPrintRows(core);
        if (rows.empty()) return false;
        THLReportOptions options;
        InitReportOptions(options);
        options.reportname = "Worktimestamps";
        options.reporttitle = "Arbeitszeitstempel";
        options.showheader = true;
        options.orientation = 0;
        options.canchangefontsize = true;
        // The dialog works on the prepared options, and the code below reads title, template,
        // header, orientation and font size back from them, so changes made there reach the
        // report.
        if (!ShowReportOptions(owner, options, core.UsedContext())) return false;
        THLWTPairsPrintArgs args;
        args.GroupBy = HLWTPairsEffectiveGroupBy(b.Filter.GroupBy, b.Filter.MasterUser_Nr);
        // Columns follow the header, not their numbers: a header order of 4, 1, 2 with column 1
        // hidden gives 4, 2.
        for (int column : HLColumnsInHeaderOrder(core.Columns()))
            if (core.Columns()[column].Visible) args.VisibleColumns.push_back(column);
        args.MasterSet = !b.Filter.MasterUser_Nr.empty();
        args.Title = options.reporttitle;
        args.TemplateName = options.templatename;
        args.ShowHeader = options.showheader;
        args.Orientation = options.orientation;
        args.FontSize = options.fontsize;
        args.UserName = master();
        args.DateRange = FormatDateTime(FormatSettings().ShortDateFormat, b.Filter.FilterDateFrom) + " - " +
                         FormatDateTime(FormatSettings().ShortDateFormat, b.Filter.FilterDateTill);
        std::unique_ptr<THLReport> report =
            HLWTPairsBuildReport(args, HLWTPairsReportDataset(rows, args.GroupBy, args.UserName),
                                 HLFRSettingsOf(HLContextSystemSettings(core.UsedContext())));
        // A report that could not be built ends here with false, before the print dialog is
        // reached.
        return report && PrintReport(owner, core.UsedContext(), *report, args.Title, HLWTPairsPrintFileName(args),
                                     std::string(), true, std::string(), std::string(), std::string());
    };
    s.ExportToExcel = [owner, &core, c, master] {
        const std::vector<TWorktimestampPairRec> rows = HLWTPairsPrintRows(core);
        if (rows.empty()) return false;
        THLExportOptions options = HLWTPairsExportOptions(core.TreeGUID());
        if (!ShowExportOptions(owner, options, core.TreeGUID(), HLContextUserSettings(core.UsedContext())))
            return false;
        std::unique_ptr<THLMemTable> table = HLWTPairsPrintTable(rows, master());
        std::string file;
        // The export gets a bare pointer; the table stays owned here and lives until the call is
        // over. The file name is used only after success.
        if (!ExportToExcel(*c, owner, "worktimestamps", options, file, false, table.get())) return false;
        ShellOpen(file);
        return true;
    };
    fCommands->EscapePressed = [this] { return IsEscapePressed(window()); };
    // Attach builds the commands table from the kit, so the services and the escape check are
    // filled in before it.
    Attach(fBinding, *fCommands);
    return *fCommands;
}

} // namespace hl
