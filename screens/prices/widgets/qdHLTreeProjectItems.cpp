/*
 * Shows project items in a tree with an optional chart beside it, and opens that list in a window
 * of its own. The constructor wires the core, the binding, the cell editors and the events;
 * Connect then narrows the context to a user and a connection, fills the services and builds the
 * commands from them. Commands reach other dialogs through these services, several of which exist
 * just when the desktop context offers them. The binding holds the filters, the grouping and the
 * masters that reading, chart, print and export share. Context has to be set before Connect, and
 * Connect has to come before the first Read.
 */
#include "screens/prices/widgets/qdHLTreeProjectItems.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLItemChanged.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/HLProjectItemsExport.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/qdHLPricesCellEditing.h"
#include "screens/reports/HLRPListMenus.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <sstream>

namespace hl {

namespace {

// The settings key for the list in the window of ShowProjectItems, so its layout is kept apart
// from lists created with another key.
const char* const kWindowGuid = "{5D0E3C52-6B3A-4C1E-9E0B-1E0A8B6F2C47}";

} // namespace

bool HLProjectItemsEditItem(QWidget* owner, std::string& nr, const std::string& project, const std::string& client,
                            const std::string& user, const THLProjectItemsWindowContext& on) {
    // The order changes here: the dialog takes the user before the client, while this function
    // takes the client first. The last two zeros stand where NewItemFromRange passes its start and
    // end, and false where it passes true, so no time range is preset.
    return ShowProjectItemEdit(owner, nr, project, user, client, 0, 0, 0, false, on.Connection, on.User, nullptr,
                               HLContextSystemSettings(on.Context), on.Context);
}

void HLProjectItemsAddReminder(QWidget* owner, const std::string& text, const std::string& key,
                               const std::string& table, const THLProjectItemsWindowContext& on) {
    // Starts empty, so no existing reminder is named, and whatever the dialog writes back is
    // dropped. on.User is dereferenced below and must not be null.
    std::string reminder;
    ShowReminderEdit(owner, on.Connection, *on.User, on.Context, reminder, text, table, key);
}

TqdHLTreeProjectItems::TqdHLTreeProjectItems(const std::string& treeGuid, QWidget* parent) : QWidget(parent) {
    setObjectName("vtvProjectitems");
    fCore.ClassName = "TqdHLTreeProjectItems";
    fCore.Objectname = "Projektleistungen";
    fCore.SetTreeGUID(treeGuid);
    fCore.Toolbars.HasFilter = true;
    fCore.Toolbars.MainCaptions = true;
    fCore.Toolbars.FilterCaptions = true;
    // "Bearbeiten" starts hidden in the toolbar; the user may show it.
    fCore.VisibleButtons[pmcpiEdit] = false;
    fBinding.Core = &fCore;
    fCore.SetDefinition(&fBinding);
    // Without the program's user parameters the layout goes into the widget's own store, so the
    // handlers below still find one.
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fTree = new TqdHLCustomTree(fCore, splitter);
    fChart = new TqdHLChart(splitter);
    fChart->WindowCaption = "Projektleistungen";
    // The chart starts hidden; ShowChart decides after each read or display change whether it
    // appears.
    fChart->setVisible(false);
    splitter->addWidget(fTree);
    splitter->addWidget(fChart);
    // The list gets three parts of the extra width and the chart one: a window 400 pixels wider
    // gives them about 300 and 100.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({800, 300});
    layout->addWidget(splitter);
    HLSetCellEditors(*fTree,
                     [this](const THLTreeNode& node, int column) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
                         using TEditor = THLProjectItemsBinding::TCellEditor;
                         // Asked when an editor is needed, not once in advance, so kind, value and
                         // decimals fit the node and column at that moment.
                         const TEditor e = fBinding.CellEditor(fCore, node, column);
                         switch (e.Kind) {
                         case TEditor::Categories: {
                             auto link = std::make_unique<TqdHLSQLComboboxPropertyEditLink>(
                                 e.Sql, e.Selected, "itemcategoryname", "itemcategory_nr");
                             // The connection is not known yet when this factory is created in the
                             // constructor; it is read here, after Connect has set it.
                             link->Connection = fCore.Connection;
                             return link;
                         }
                         case TEditor::Date:
                             return std::make_unique<TqdHLDatePropertyEditLink>();
                         case TEditor::Number:
                             return std::make_unique<TqdHLPricesNumberEditLink>(e.Decimals, e.Value);
                         case TEditor::Duration:
                             return std::make_unique<TqdHLPricesDurationEditLink>(e.Minutes);
                         default:
                             // Kinds without a case of their own fall back to a plain line editor.
                             // This factory never returns null, so it does not itself bar a cell
                             // from editing.
                             return std::make_unique<TqdHLPricesLineEditLink>();
                         }
                     });
    // A cell text the item cannot hold is answered as a field's is (unless its editor answered it already); the
    // editor opens again with the text.
    HLConnect(fTree->View()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        // Closing an editor normally ends here. A message is shown just when the binding holds one
        // and the model still marks a refused cell; either one alone is not enough.
        if (fBinding.InputMessage.empty() || !fTree->Model().RefusedCell().isValid()) return;
        // An editor that checks its own input has already reported its error, so a second message
        // for the same text is avoided. The cast gives null for editors without such a check, and
        // those go on to the message.
        if (const auto* typed = dynamic_cast<const THLTypedInput*>(editor); typed && !typed->InputError().empty())
            return;
        HLShowInfoMessage(fBinding.InputMessage, "Eingabeprüfung", std::string(), "icoInfo", window());
    });
    fBinding.ChartLinked = true;
    fTree->ItemChangedReceiver = &fReceiver;
    // The receiver asks for the visibility through this hook each time, so it sees the current
    // state of the widget rather than a stored one.
    fReceiver.IsVisible = [this] { return isVisible(); };
    // The binding's own settings go into the same section as the list's layout. The store is
    // looked up on each event: the core's own store wins, and the program's user parameters are
    // the fallback. With neither, nothing is read or written.
    fEvents += fCore.UserparamsRead.Connect([this] {
        if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fBinding.ReadUserparams(*store, fCore.Section());
    });
    fEvents += fCore.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fBinding.WriteUserparams(*store, fCore.Section());
    });
    // Both a changed display and a finished read can alter what the chart shows or whether it
    // shows at all.
    fEvents += fCore.DisplayChanged.Connect([this] { ShowChart(); });
    fEvents += fCore.ReadFinished.Connect([this] { ShowChart(); });
}

// The list widget goes before the core it shows.
TqdHLTreeProjectItems::~TqdHLTreeProjectItems() {
    // The handlers use the chart, the tree and the binding, so they are disconnected before the
    // first of these goes.
    fEvents.Clear();
    // Left to the QWidget destructor, the tree would outlive fCore and fBinding, because members
    // are destroyed before the base class.
    delete fTree;
    fTree = nullptr;
}

void TqdHLTreeProjectItems::ShowChart() {
    const bool visible = fBinding.ChartVisible();
    // The data is computed only for a visible chart, and it is set before the chart is shown, so
    // old values do not appear first.
    if (visible) fChart->SetData(fBinding.Chart(fCore));
    fChart->setVisible(visible);
}

const TSysConfiguration* TqdHLTreeProjectItems::Sys() const {
    // May be null, which is why the callers either check it or use a default.
    return HLContextSystemSettings(fCore.Context);
}

void TqdHLTreeProjectItems::Connect(const THLUserContext& user, THLADConnection& connection) {

    fCore.Connection = &connection;
    // Has to come before the first use of Sys() below, which reads the settings from
    // fCore.Context. The public Context is the window's wider one and stays unchanged.
    fCore.Context = tsdialogs::DialogContext(Context, user, connection);
    fBinding.Kind = connection.GetDatabaseType();
    fBinding.User = &user;
    fBinding.PricesVisible = HLUserHasRightByRules(user, hlrights::PricesVisible);
    fBinding.WorkgroupsActive = HLWorkgroupsActive(Sys());
    fBinding.ReadUserdefCaptions(connection);
    // Without system settings the comparison currency is 0.
    fBinding.UseFilterCurrency =
        THLProjectItemsBinding::OtherCurrenciesUsed(connection, Sys() ? Sys()->currency_lcid : 0);
    fCore.VisibilityRights = HLProjectItemsVisibilityRights();
    // The services below capture these two addresses, not copies, so the user and the connection
    // must outlive the widget.
    const THLUserContext* u = &user;
    THLADConnection* c = &connection;
    fServices.HasRight = [u](const std::string& right) { return HLUserHasRightByRules(*u, right); };
    fServices.EditItem = [this, u, c](std::string& nr, const std::string& project, const std::string& client,
                                      const std::string& userNr) {
        // The context is taken from the core when the command runs, while user and connection are
        // those given to Connect.
        return HLProjectItemsEditItem(this, nr, project, client, userNr, {c, u, fCore.Context});
    };
    // An empty optional means the selection was cancelled; an empty vector means it was confirmed
    // without a template.
    fServices.SelectCatalogItems = [this, u, c]() -> std::optional<std::vector<std::string>> {
        std::string nrs;
        if (!ShowCatalogItemsSelect(this, nrs, std::string(), true, c, u, fCore.Context)) return std::nullopt;
        std::vector<std::string> out;
        std::stringstream in(nrs);
        // The dialog returns the numbers in one text separated by semicolons. "12;;15;" gives 12
        // and 15, as empty parts are skipped.
        for (std::string nr; std::getline(in, nr, ';');)
            if (!nr.empty()) out.push_back(nr);
        return out;
    };
    fServices.InputName = [this](const std::string& preset) -> std::optional<std::string> {
        // The dialog edits a copy, so the preset appears in the input but the caller's text stays
        // as it was.
        std::string name = preset;
        if (!InputText(this, "Duplizieren", "Neuer Name", name)) return std::nullopt;
        return name;
    };
    // The report options first (the choices stored for "Projectitems"), then the report of the list's rows.
    fServices.Print = [this, u, c](TqdHLListCore& core) {
        const std::vector<THLProjectItemDatasetRow> rows = HLProjectItemsDataset(core.Nodes());
        // An empty list ends here, before the user is asked for options.
        if (rows.empty()) return;
        const bool grouped = fBinding.GroupBy != hlgbpiNone;
        // Missing system settings count as an active client module, here and in the export.
        const bool clients = !Sys() || Sys()->ModuleActiveClients;
        THLReportOptions options;
        // The presets depend on the client module and on whether the list is grouped, so they are
        // set before the dialog shows them. The arguments are derived afterwards from what the
        // user confirmed.
        HLProjectItemsPresetReportOptions(options, Sys() ? Sys()->Printtemplate : std::string(), clients, grouped);
        if (!ShowReportOptions(this, options, fCore.UsedContext())) return;
        THLProjectItemsPrintArgs args = HLProjectItemsPrintArgsOf(options, clients);
        // The wait cursor covers just the building of the report. It is set after the options
        // dialog and taken back before the print dialog, as both need the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Fills the header part of the arguments, so it runs before the report is built from them.
        HLProjectItemsPrintHeader(*c, *u, fBinding, args);
        std::unique_ptr<THLReport> report = HLProjectItemsListReport(core, fBinding, args);
        QApplication::restoreOverrideCursor();
        if (report)
            PrintReport(this, fCore.UsedContext(), *report, args.Title,
                        HLProjectItemsPrintFileName(args, fBinding.FilterDateFrom, fBinding.FilterDateTill),
                        std::string(), true, args.Client_Nr, fBinding.MasterProject_Nr, std::string());
    };
    // the other areas' dialogs over the list, in its context, offered while the context's services hold them
    const THLDesktopServices* services = HLContextServices(fCore.Context);
    // Makes the opener for one record type. Without the service the optional is empty, which tells
    // the commands not to offer it. The opener looks the service up again when it runs, because
    // the context's services may have changed since Connect; if the service is gone, the call does
    // nothing.
    const auto opener = [this, services](THLItemType type) -> std::optional<THLHook<void(const std::string&)>> {
        if (!services || !services->EditRecord) return std::nullopt;
        return [this, type](const std::string& nr) {
            if (const THLDesktopServices* s = HLContextServices(fCore.Context); s && s->EditRecord)
                (*s->EditRecord)(this, fCore.Context, type, nr);
        };
    };
    fServices.OpenClient = opener(hlitClient);
    fServices.OpenProject = opener(hlitProject);
    fServices.OpenUser = opener(hlitUser);
    fServices.NewItemFromRange = [this, u, c](std::string& nr, const std::string& project, const std::string& client,
                                              const std::string& userNr, TDateTime from, TDateTime till) {
        // Unlike EditItem this passes the start and end with the flag set to true, so the new item
        // begins with the given range.
        return ShowProjectItemEdit(this, nr, project, userNr, client, 0, from, till, true, c, u, nullptr,
                                   HLContextSystemSettings(fCore.Context));
    };
    fServices.ShowTimes = [this, c](const std::string& client, const std::string& project, TDateTime from,
                                    TDateTime till) {
        THLTimestampDialogEnv env;
        env.Connection = c;
        // The times window gets the list's narrowed context, so it works for the same user and
        // connection.
        env.Context = fCore.Context;
        HLShowTimestamps(this, env, std::string(), client, project, std::string(), false, from, till, hlfstsAll,
                         hlfbaAll);
    };
    fServices.ReminderAdd = [this, u, c](const std::string& text, const std::string& key, const std::string& table) {
        HLProjectItemsAddReminder(this, text, key, table, {c, u, fCore.Context});
    };
    // Left unset when the context has no such service. When set, it is checked again at the call,
    // and a missing service then counts as a cancelled choice, with false as the result.
    if (services && services->PickItemProject)
        fServices.PickProject = [this](std::string& project, std::string& userNr, std::string& client) {
            const THLDesktopServices* s = HLContextServices(fCore.Context);
            return s && s->PickItemProject && (*s->PickItemProject)(this, fCore.Context, project, userNr, client);
        };
    // Follows the same pattern as the project choice: unset without the service, false when it has
    // gone by the time of the call.
    if (services && services->NewInvoiceModal)
        fServices.NewInvoice = [this](std::string& nr, const std::string& client, const std::string& project) {
            const THLDesktopServices* s = HLContextServices(fCore.Context);
            return s && s->NewInvoiceModal && (*s->NewInvoiceModal)(this, fCore.Context, nr, client, project);
        };
    // Without system settings the module flags keep the defaults of the services type.
    if (const TSysConfiguration* sys = Sys()) {
        fServices.ClientsModule = sys->ModuleActiveClients;
        fServices.TodosModule = sys->ModuleActiveTodo;
        fServices.RemindersModule = sys->ModuleActiveReminders;
        fServices.InvoiceModule = sys->ModuleActiveInvoice;
        fServices.BookingArchiveModule = sys->ModuleActiveBookingArchive;
    }
    fServices.PricetablesAllowed = HLPricetablesAllowed(user);
    fServices.ChartChanged = [this] { ShowChart(); };
    // Read once here, so a changed user setting takes effect with the next Connect.
    fServices.UseExcel = HLReportListUseExcel(HLContextUserSettings(fCore.Context));
    fServices.Export = [this, c](TqdHLListCore& core) {
        // The export writes the path of the workbook into this variable. The && below keeps
        // ShellOpen from running when the export returns false, since there may be no file to open
        // then.
        std::string file;
        const bool clients = !Sys() || Sys()->ModuleActiveClients;
        // The written workbook opens in the desktop's program.
        // after the workbook's options and its place (the file dialog asks before a file is replaced)
        return HLProjectItemsExportToFile(HLProjectItemsDataset(core.Nodes()), *c, core.TreeGUID(), std::string(), file,
                                          fBinding.PricesVisible, false, clients,
                                          [this, &core](THLExportOptions& options) {
                                              // Called from within the export, so the question
                                              // comes as part of it. The list's key is passed
                                              // along with the user's settings.
                                              return HLExportAskWorkbook(this, options, core.TreeGUID(),
                                                                         HLContextUserSettings(core.UsedContext()));
                                          }) &&
               ShellOpen(file);
    };
    // Comes after all services are set, because which commands are offered depends on them.
    fCore.Commands = HLProjectItemsCommands(fBinding, fServices);
    fBinding.OnDoubleClick = [this](const THLTreeNode& node) {
        // A node without an item, such as a group, is not handled here. For an item the edit
        // command runs, so a double click and the menu behave alike.
        if (!THLProjectItemsBinding::ItemOf(node)) return false;
        fTree->ExecuteCommand(pmcpiEdit);
        return true;
    };
    // Comes last, so the first display already has the rights, the captions and the commands. A
    // second Connect skips the initialising and just refreshes the display.
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
}

void TqdHLTreeProjectItems::SetMasters(const std::string& client_nr, const std::string& project_nr) {
    // The same pair again causes no new read, so a caller may set the masters on each change of
    // its own selection.
    if (fBinding.MasterClient_Nr == client_nr && fBinding.MasterProject_Nr == project_nr) return;
    fBinding.MasterClient_Nr = client_nr;
    fBinding.MasterProject_Nr = project_nr;
    // A list that already shows nodes is read again with the focused item kept if possible.
    // Otherwise the new masters are just stored and apply to the next Read.
    if (fCore.IsInitialized() && !fCore.Nodes().Empty()) Read(FocusedItem());
}

bool TqdHLTreeProjectItems::Read(const std::string& nr) {
    // Also covers a Read before the list was shown, since the tree must be initialised before it
    // can read.
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(nr);
}

std::string TqdHLTreeProjectItems::FocusedItem() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    // Without a focused node, or on a group node, the result is empty, which Read takes as no row
    // to focus.
    return node && THLProjectItemsBinding::ItemOf(*node) ? node->Key : std::string();
}

bool ShowProjectItems(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                      const std::string& client_nr, const std::string& project_nr, THLADConnection* connection) {
    THLADConnection* c = HLContextConnection(context, connection);
    // True is returned here as well as at the end, so the result does not tell whether a window
    // was opened.
    if (!c) return true;
    auto* form = new TfrmHLBaseDialog(HLGetOwnerForm(owner));
    form->setObjectName("frmProjectItems");
    form->setWindowTitle("Projektleistungen");
    // The window is not modal and this function returns while it is open, so the form deletes
    // itself on closing.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    form->resize(980, 560);
    form->dialogheader->SetTitel("Projektleistungen");
    form->dialogheader->SetText({QString::fromUtf8("Hier sehen Sie die erbrachten Leistungen und Kosten.")});
    // The list has nothing to confirm, so the one button left is the cancel button, labelled as
    // close.
    form->btnOk->setVisible(false);
    form->btnCancel->setText(QString::fromUtf8("Schließen"));
    auto* layout = new QVBoxLayout(form->paMain);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* list = new TqdHLTreeProjectItems(kWindowGuid, form->paMain);
    // The masters are written straight into the binding rather than through SetMasters, as nothing
    // has been read yet.
    list->Binding().MasterClient_Nr = client_nr;
    list->Binding().MasterProject_Nr = project_nr;
    // Items without a master are wanted just when neither is given. A client "17" with an empty
    // project gives false, two empty texts give true.
    list->Binding().DisplayDataWithoutMaster = client_nr.empty() && project_nr.empty();
    // Must precede Connect, which derives the list's own context from it.
    list->Context = context;
    list->Connect(HLContextUser(context), *c);
    layout->addWidget(list, 1);
    // The core is closed when the dialog finishes, while the list still exists. With the list as
    // context object the connection ends together with it.
    HLConnect(form, &QDialog::finished, list, [list] { list->Core().Close(); });
    form->show();
    // Runs after show, so the window is already open when the rows are read.
    list->Read();
    return true;
}

} // namespace hl
