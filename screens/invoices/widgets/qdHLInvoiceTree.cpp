/*
 * Connects the invoice list to its dialogs, its printing and its data, and holds the steps that
 * lists of documents share. The shared functions take a THLDocTreeKind for what differs:
 * HLBuildDocTree sets up the core and the tree, HLConnectDocTree ties the tree to its commands,
 * and HLReadDocTree loads the rows. A host sets the list's context, calls Connect and then reads.
 * The commands reach the dialogs through callbacks that Connect stores in their services; these
 * hold references to the user, the connection and the system settings, which must outlive the
 * tree.
 */
#include "screens/invoices/widgets/qdHLInvoiceTree.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

#include <cstdint>

namespace hl {

namespace {

// The invoice list's section in the user parameters.
const char* const kListGuid = "{3E0B6F52-8C1A-4D7B-A1E9-7F2C4B5D6A80}";
const THLDocTreeKind kInvoiceTree{"TreeInvoices", "TqdHLTreeInvoices", "Rechnungen", kListGuid, "invoices"};

} // namespace

bool HLInvoiceListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                        const std::vector<THLDocListRec>& invoices, const std::string& clientNr,
                        const std::string& projectNr) {
    // The build function works on its own parameter and not on args, which has been moved away and
    // lacks the user's choices. It may capture the locals by reference because HLDocListPrint
    // calls it before it returns.
    return HLDocListPrint(owner, context, std::move(args), "Invoices", clientNr, projectNr,
                          [&](const THLInvoiceListPrintArgs& a) {
                              return HLInvoiceListBuildReport(a, HLInvoiceListPrintDataset(invoices, a.GroupBy),
                                                              HLFRSettingsOf(HLContextSystemSettings(context)));
                          });
}

bool HLQuoteListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                      TqdHLTreeQuoteFilterState state, const std::vector<THLDocListRec>& quotes,
                      const std::string& clientNr, const std::string& projectNr) {
    // Same path as for invoices. The filter state goes to the report alone; the quotes passed in
    // are printed as they are, with no further filtering here.
    return HLDocListPrint(owner, context, std::move(args), "Quotes", clientNr, projectNr,
                          [&](const THLInvoiceListPrintArgs& a) {
                              return HLQuoteListBuildReport(a, state, HLQuoteListPrintDataset(quotes, a.GroupBy),
                                                            HLFRSettingsOf(HLContextSystemSettings(context)));
                          });
}

// Shared path of both lists: offer the options, take over the choices, build the report, print it.
// It returns false if the user cancels, if no report could be built or if printing reports
// failure, so a caller cannot tell these apart.
bool HLDocListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                    const std::string& reportName, const std::string& clientNr, const std::string& projectNr,
                    const std::function<std::unique_ptr<THLReport>(const THLInvoiceListPrintArgs&)>& build) {
    THLReportOptions options;
    // Fills in the defaults first; the list's own values then replace some of them, and would be
    // lost if this came later.
    InitReportOptions(options);
    options.reportname = reportName;
    options.reporttitle = args.Title;
    options.templatename = args.TemplateName;
    options.showheader = args.ShowHeader;
    options.orientation = args.Orientation;
    options.canchangefontsize = true;
    if (!ShowReportOptions(owner, options, context)) return false;
    // The choices go back into args before the report is built, so the title, template and layout
    // in the report are the ones the user confirmed. The signature field and the font size travel
    // only this way; the dialog starts with their defaults.
    args.Title = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.FontSize = options.fontsize;
    std::unique_ptr<THLReport> report = build(args);
    if (!report) return false;
    // The file name is worked out from args after the dialog, so it goes with the changed title
    // and not the first one.
    return PrintReport(owner, context, *report, args.Title, HLInvoiceListPrintFileName(args), std::string(), true,
                       clientNr, projectNr, std::string());
}

// Prepares the core before the tree is made on it. The tree becomes a child of the widget, and Qt
// deletes it with the widget, so the returned pointer must not be deleted by the caller.
TqdHLCustomTree* HLBuildDocTree(QWidget* widget, const THLDocTreeKind& kind, TqdHLListCore& core,
                                IHLListDefinition& binding, TqdMemIniFile& store) {
    widget->setObjectName(kind.WidgetName);
    core.ClassName = kind.ClassName;
    core.Objectname = kind.Objectname;
    core.SetTreeGUID(kind.TreeGuid);
    core.SetDefinition(&binding);
    // Without a store for user parameters, the list falls back to the one in memory. The core
    // keeps its address, so the store must live as long as the core, and what is saved there ends
    // with it.
    if (!HLUserParamStore()) core.Store = &store;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tree = new TqdHLCustomTree(core, widget);
    layout->addWidget(tree);
    return tree;
}

void HLConnectDocTree(TqdHLCustomTree& tree, const THLDocTreeKind& kind, THLDocListCommands& commands,
                      THLDocListServices& s, const THLUserContext& user, THLADConnection& connection,
                      const TSysConfiguration& sys) {
    TqdHLCustomTree* t = &tree;
    s.Owner = t;
    // The documents are put out in the list's context (its outputs); a host may put its own context in its place.
    s.Output = HLDocDialogContext(tree.List().Context, user, connection, sys);
    // the workbook export by the user's setting
    const TConfiguration* settings = HLContextUserSettings(tree.List().UsedContext());
    // Without user settings this is false, and the export does not use Excel.
    commands.Facts.UseExcel = settings && settings->UseExcel;
    // The connection and the user are held by reference, the table name as a copy. The context is
    // read when a reminder is made, so a later change of it counts here, whereas the output
    // context above is worked out once, at this call.
    s.AddReminder = [t, &connection, &user, table = kind.ReminderTable](const std::string& nr,
                                                                        const std::string& text) {
        std::string reminder;
        return ShowReminderEdit(t, &connection, user, t->List().Context, reminder, text, table, nr);
    };
    // The tree keeps the address of the commands, so they must not go away before it. The receiver
    // is in place before ShowState brings the commands up to date.
    tree.ItemChangedReceiver = &commands;
    tree.ShowState();
}

// Sets the connection at each call and before Initialize. The set-up runs at the first read only,
// so later reads load the rows again and leave the columns as they are.
bool HLReadDocTree(TqdHLCustomTree& tree, TqdHLListCore& core, THLADConnection& connection) {
    core.Connection = &connection;
    if (!core.IsInitialized()) tree.Initialize(0);
    return tree.Read();
}

// The QWidget base has to be complete before THLDocTree gets this widget as the place for its
// tree, so it must stay the first base.
TqdHLInvoiceTree::TqdHLInvoiceTree(QWidget* parent) : QWidget(parent), THLDocTree(this, kInvoiceTree) {}

TqdHLInvoiceTree::~TqdHLInvoiceTree() = default;

THLInvoiceListCommands& TqdHLInvoiceTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                                  const TSysConfiguration& sys) {
    THLInvoiceListCommands& commands = MakeCommands(user, connection, sys);
    THLInvoiceListServices& s = commands.Services;
    TqdHLCustomTree* t = fTree;
    // An empty optional means the user cancelled, so the note stays; an empty string means the
    // note was cleared.
    s.InputComment = [t](const std::string& comment) -> std::optional<std::string> {
        std::string text = comment;
        if (!InputMemo(t, "Notiz ändern", "Kommentar", text)) return std::nullopt;
        return text;
    };
    // The input works on the raw integer of the amount, so no rounding through a floating-point
    // number takes place. The amount is written back only after the user confirms.
    s.PaymentInputs.Amount = [t](const std::string& caption, const std::string& prompt, Currency& amount, int lcid) {
        std::int64_t raw = amount.Raw();
        if (!InputAmount(t, caption, prompt, raw, lcid)) return false;
        amount = Currency::FromRaw(raw);
        return true;
    };
    s.PaymentInputs.Date = [t](const std::string& caption, const std::string& prompt, TDateTime& date) {
        return InputDate(t, caption, prompt, date);
    };
    s.InputDateRange = [t](TDateTime& from, TDateTime& till) {
        return InputDateRange(t, "Datumsbereich", "Von", "Bis", from, till);
    };
    // Reads the context, client and project when the user prints, so the values are those of the
    // list at that moment and not at Connect.
    s.Print = [this, t](const THLInvoiceListPrintArgs& args, const std::vector<THLDocListRec>& invoices) {
        return HLInvoiceListPrint(t, fCore.UsedContext(), args, invoices, fBinding.Filter.MasterClient_Nr,
                                  PrintProjectNr());
    };
    // The invoice dialog of this area, stored or new, a window of its own on the list's context unless the user wants
    // dialogs modal (the list then learns of its save through the broadcast); a host may put its own in their place.
    s.EditInvoice = [this, t, &connection, &user, &sys](const std::string& nr) {
        // A copy, as the dialog takes the key as a variable it may write to.
        std::string invoice = nr;
        return HLShowInvoiceEdit(t, connection, user, sys, invoice, std::string(), std::string(),
                                 THLInvoiceStartAction::None, nullptr, false, fCore.Context);
    };
    s.NewInvoice = [this, t, &connection, &user, &sys](const std::string& client, const std::string& project) {
        // Starts empty, and HLShowInvoiceEdit fills in the key. An empty result tells the command
        // that no invoice was made.
        std::string invoice;
        return HLShowInvoiceEdit(t, connection, user, sys, invoice, client, project, THLInvoiceStartAction::None,
                                 nullptr, false, fCore.Context)
                   ? invoice
                   : std::string();
    };
    // A new invoice that starts with the open project items or a billing period of the open time entries.
    s.NewInvoiceFrom = [this, t, &connection, &user, &sys](int command, const std::string& client,
                                                           const std::string& project) {
        std::string invoice;
        // Any command other than pmciNewFromProjectItems starts with the open times, so a further
        // way to start needs its own case here.
        const THLInvoiceStartAction start = command == pmciNewFromProjectItems ? THLInvoiceStartAction::OpenProjectItems
                                                                               : THLInvoiceStartAction::OpenTimes;
        return HLShowInvoiceEdit(t, connection, user, sys, invoice, client, project, start, nullptr, false,
                                 fCore.Context)
                   ? invoice
                   : std::string();
    };
    s.NewPaymentReminder = [this, t, &connection, &user, &sys](const std::string& nr) {
        // Receives the new reminder's key, which is not needed here; the command learns only
        // whether the dialog succeeded.
        std::string reminder;
        return HLShowInvoiceReminderEdit(t, connection, user, sys, reminder, nr, fCore.Context);
    };
    // Runs after the callbacks above are set, because it ends by showing the state of the
    // commands.
    HLConnectDocTree(*t, kInvoiceTree, commands, s, user, connection, sys);
    return commands;
}

} // namespace hl
