/*
 * Puts the vacation requests list on the shared list widget and gives its commands what needs a
 * window: the request dialog, the remark input, printing, Excel export and the dialogs of other
 * areas found in the desktop context. Connect does this in a fixed order: user and context,
 * commands, callbacks, Attach, and finally the link from the tree's selection to the retract
 * button's hint. The callbacks go through the widget when they run, so they see the current
 * grouping, filter and focused row.
 */
#include "screens/worktime/widgets/qdWTVacationRequestTree.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/worktime/HLWTVacationRequestPrint.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTVacationRequests.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QToolBar>

namespace hl {

TqdWTVacationRequestTree::TqdWTVacationRequestTree(QWidget* parent)
    : TqdWTList("TqdWTTreeVacationRequests", "{4C0B8F38-5D0E-4E55-9C61-2B1B7F5C3A10}", "Urlaubsanträge", parent) {
    Core().SetDefinition(&fList);
}

TqdWTVacationRequestTree::~TqdWTVacationRequestTree() {
    // Qt would cut this connection only in the QObject destructor, when fCommands is already gone.
    // A selection change while the tree is being torn down would then run the hint closure on
    // destroyed members.
    disconnect(fCurrentChanged);
    Tree().ItemChangedReceiver = nullptr;
}

THLWTVacationRequestCommands& TqdWTVacationRequestTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                                                bool showDateFilter) {
    // The context is settled first because the user settings and the desktop services are read
    // from the core below.
    ActAs(user, connection);
    fList.Acting = &user;
    fCommands = std::make_unique<THLWTVacationRequestCommands>(Core(), fList, user, connection);
    THLWTVacationRequestCommands& k = *fCommands;
    QWidget* owner = &Tree();
    THLADConnection* c = &connection;
    // Without user settings UseExcel keeps the value the commands were created with.
    if (const TConfiguration* settings = HLContextUserSettings(Core().UsedContext())) k.UseExcel = settings->UseExcel;
    k.ShowDateFilter = showDateFilter;
    // A new request is the focused row's employee, else the first master employee, else the user's own.
    k.OpenNew = [this, &user, &connection](std::string& key) {
        std::string employee;
        // With no focused row the employee stays empty, fails the GUID check below and so gives
        // way to the next choice.
        if (const TVacationrequestRec* r = fCommands->FocusedRequest()) employee = r->user_nr;
        const std::string& masters = fList.MasterUser_nr;
        // The master employees are separated by semicolons: "A;B" gives A. Without a semicolon
        // find returns npos and substr takes the whole text; an empty list stays empty and leads
        // to the user's own number.
        const std::string first = masters.substr(0, masters.find(';'));
        if (!IsValidGUID(employee)) employee = IsValidGUID(first) ? first : user.UserNr;
        return ShowVacationRequestNew(this, key, employee, Date(), Date(), &connection, &user, SystemSettings(),
                                      Core().Context);
    };
    k.OpenEdit = [this, &user, &connection](const std::string& key) {
        return ShowVacationRequestEdit(this, key, &connection, &user, SystemSettings(), Core().Context);
    };
    k.EscapePressed = [this] { return IsEscapePressed(window()); };
    // Commands of other areas depend on the desktop context. Where it has no services, or lacks
    // one of them, the matching callback is left unset here.
    if (const THLDesktopServices* services = HLContextServices(Core().Context)) {
        if (const auto& open = services->OpenEmployee)
            k.Services.OpenUser = [owner, c, open = *open](const std::string& nr) { open(owner, nr, *c); };
        if (const auto& open = services->OpenVacationAccount)
            k.Services.OpenVacationAccount = [owner, c, &user, open = *open](const std::string& nr) {
                return open(owner, nr, *c, user);
            };
        if (const auto& add = services->NewReminder)
            k.Services.AddReminder = [owner, add = *add](const std::string& nr, const std::string& text) {
                add(owner, "vacationrequests", nr, text, std::string());
            };
    }
    k.Services.InputRemark = [owner](const std::string& caption, std::string& remark) {
        return InputText(owner, caption, "Bemerkung:", remark);
    };
    // Copied into the print and export closures, so it holds the connection pointer and a
    // reference to the user, not to anything local to Connect.
    const auto username = [c, &user](const std::string& nr) {
        return HLGetUsernameCached(user, nr, false, false, false, c);
    };
    k.PrintList = [this, username](bool) {
        // The rows are fetched with the grouping in force when the command runs. An empty list
        // returns false before a dialog opens.
        const std::vector<TVacationrequestRec> rows = HLWTVacationRequestPrintRows(Core(), fCommands->GroupBy);
        if (rows.empty()) return false;
        THLReportOptions options;
        InitReportOptions(options);
        options.reportname = "vacationrequests";
        options.reporttitle = TranslateBusinessTerms("Urlaubsanträge");
        options.showheader = true;
        options.orientation = 1;
        options.canchangefontsize = true;
        // The system template is the starting value for the options dialog; without system
        // settings the name starts empty.
        options.templatename = SystemSettings() ? SystemSettings()->Printtemplate : std::string();
        THLQtDocumentPrintOutputs outputs;
        if (!outputs.ReportOptions(options, Core().UsedContext())) return false;
        THLWTVacationRequestPrintArgs args;
        args.GroupBy = fCommands->GroupBy;
        // Columns and captions are filled in one pass, so equal positions in the two lists belong
        // together. The order is that of the header: with 3, 0, 5 and column 0 hidden, both lists
        // have two entries, for 3 and 5.
        for (int column : HLColumnsInHeaderOrder(Core().Columns()))
            if (Core().Columns()[column].Visible) {
                args.VisibleColumns.push_back(column);
                args.Captions.push_back(Core().Columns()[column].Caption);
            }
        args.Title = options.reporttitle;
        args.TemplateName = options.templatename;
        args.Orientation = options.orientation;
        args.FontSizeMode = static_cast<int>(options.fontsize);
        std::unique_ptr<THLReport> report =
            HLWTVacationRequestBuildReport(args, HLWTVacationRequestReportDataset(rows, username),
                                           HLFRSettingsOf(HLContextSystemSettings(Core().UsedContext())));
        if (!report) return false;
        THLDocumentPrintInfo info;
        info.Context = Core().UsedContext();
        info.Title = args.Title;
        // The title is taken after the options dialog, so a title changed there also becomes the
        // file name.
        info.FileName = args.Title;
        return outputs.PrintDialog(report->Prepare(), info);
    };
    k.Services.ExportToExcel = [this, owner, c, username] {
        const std::vector<TVacationrequestRec> rows = HLWTVacationRequestPrintRows(Core(), fCommands->GroupBy);
        if (rows.empty()) return false;
        THLExportOptions options = HLWTVacationRequestExportOptions(Core().TreeGUID());
        // The dialog may change the options in place; declining it ends the export before the
        // table is built.
        if (!ShowExportOptions(owner, options, Core().TreeGUID(), HLContextUserSettings(Core().UsedContext())))
            return false;
        // The table resolves employee numbers to names through the same closure as the printed
        // list. It stays owned here while the export reads it through a bare pointer.
        std::unique_ptr<THLMemTable> table = HLWTVacationRequestPrintTable(rows, username);
        std::string file;
        if (!ExportToExcel(*c, owner, "vacationrequests", options, file, false, table.get())) return false;
        ShellOpen(file);
        return true;
    };
    // Attach builds the commands table, so it follows the callbacks; the toolbar button looked up
    // below belongs to that table.
    Attach(fList, k);
    // The retract button names the focused request's state; the tree has shown the new row already.
    const auto retractHint = [this] {
        if (!fCommands) return;
        const std::string hint = fCommands->UpdateRetractHint();
        // The hint is computed even when the toolbar has no retract button; then there is just no
        // tooltip to set.
        if (QAction* retract = HLFindToolbutton(Tree().Toolbar(), pmcvrRetract)) retract->setToolTip(HLQ(hint));
    };
    if (QItemSelectionModel* selection = Tree().View()->selectionModel())
        fCurrentChanged = HLConnect(selection, &QItemSelectionModel::currentChanged, this, retractHint);
    // The signal fires only when the current row changes, so the hint for the present state is set
    // once by hand.
    retractHint();
    return k;
}

} // namespace hl
