/*
 * Shows a client's contacts as cards and prints them through the report dialogs. The constructor
 * prepares the core, completes the services, hands them to the commands and then creates the tree
 * over the core. Printing starts from the binding's last read, so the list must have been read
 * before there are cards to print.
 */
#include "screens/clients/widgets/qdHLTreeContactDetails.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/clients/HLContactCardsPrint.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/clients/widgets/HLContactListEdges.h"
#include "ui/components/qdFuncsFormsQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeContactDetails::TqdHLTreeContactDetails(THLClientsEnvironment env, QWidget* parent,
                                                 THLContactCardsServices services)
    : QWidget(parent), fCards(std::move(env)), fBinding(fCards), fReceiver(fCore, fBinding) {
    fCore.Context = fCards.Env.Context;
    fCore.SetDefinition(&fBinding);
    fCore.ClassName = "TqdHLTreeContactDetails";
    fCore.Objectname = "Kontakte / Adressen";
    fCore.SortColumnDefault = -1;
    fReceiver.IsVisible = [this] { return isVisible(); };
    HLFillContactListEdges(services, this, fCards.Env.Context, fCore);
    // A print service that is already set stays; the default ignores its flag, as PrintCards has
    // one way of printing.
    if (!services.Print) services.Print = [this](bool) { return PrintCards(); };
    fBinding.EscapePressed = [this] { return IsEscapePressed(window()); };
    // The services are moved away here, so any default has to be filled in above.
    fCommands = std::make_unique<THLContactCardsCommands>(fCards, fBinding, fCore, std::move(services));
    fCommands->Install();
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = &fReceiver;
    fTree->View()->setUniformRowHeights(false); // the address, phone, e-mail and comment rows take their lines
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeContactDetails::~TqdHLTreeContactDetails() {
    // Deleted before the members go, because the tree refers to the core, which would be gone by
    // the time QWidget deletes its children.
    delete fTree;
}

bool TqdHLTreeContactDetails::PrintCards() {
    if (!fCore.Connection) return false;
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "Contacts";
    options.reporttitle = "Kontakte / Adressen";
    options.showheader = true;
    options.orientation = 1;
    const TSysConfiguration* sys = HLContextSystemSettings(fCards.Env.Context);
    if (sys) options.templatename = sys->Printtemplate;
    if (!ShowReportOptions(this, options, fCore.UsedContext())) return false;
    // Filled after the dialog, so that the user's changes to title, template, header and
    // orientation reach the report.
    THLContactCardsPrintArgs args;
    args.Title = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    // Without a valid master client the name stays empty.
    if (IsValidGUID(fCards.MasterClient_Nr))
        args.ClientName = HLGetClientname(fCards.MasterClient_Nr, true, fCore.Connection);
    const auto report = HLContactCardsBuildReport(
        args, HLContactCardsPrintDataset(*fCore.Connection, fBinding.LastRead), HLFRSettingsOf(sys));
    if (!report) return false;
    return PrintReport(this, fCore.UsedContext(), *report, args.Title, HLContactCardsPrintFileName(args), std::string(),
                       true, fCards.MasterClient_Nr, std::string(), std::string());
}

} // namespace hl
