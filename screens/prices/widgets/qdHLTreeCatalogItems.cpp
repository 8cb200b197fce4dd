/*
 * Puts the catalogue definition, its commands and the dialogs they need on a list core and its
 * tree widget. The constructor wires the parts, and Connect then fills the binding from the user's
 * rights and the system settings, sets the services and builds the commands from them. The tree is
 * initialised on the first Connect or Read, whichever comes first. A double click and the edit
 * command take the same path through ExecuteCommand.
 */
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/FormPrint.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeCatalogItems::TqdHLTreeCatalogItems(const std::string& treeGuid, QWidget* parent) : QWidget(parent) {
    setObjectName("vtvCatalogitems");
    fCore.ClassName = "TqdHLTreeCatalogItems";
    fCore.Objectname = "Leistungsvorlagen";
    fCore.SetTreeGUID(treeGuid);
    fBinding.Core = &fCore;
    fBinding.CtrlHeld = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); };
    fCore.SetDefinition(&fBinding);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
    fEvents += fCore.ReadStarted.Connect([this] {
        if (BeforeRead) BeforeRead();
    });
}

// The list widget goes before the core it shows.
TqdHLTreeCatalogItems::~TqdHLTreeCatalogItems() {
    // As a child widget the tree would otherwise be deleted by the QWidget destructor, which runs
    // after fCore and fBinding are gone.
    delete fTree;
    fTree = nullptr;
}

void TqdHLTreeCatalogItems::Connect(const THLUserContext& user, THLADConnection& connection) {
    tsdialogs::ConnectListAs(fCore, fCore.Context, user, connection);
    fBinding.Kind = connection.GetDatabaseType();
    fBinding.PricesVisible = HLUserHasRightByRules(user, hlrights::PricesVisible);
    const TSysConfiguration* sys = HLContextSystemSettings(fCore.Context);
    // Without system settings the default VAT is 0.
    fBinding.DefaultVat = sys ? sys->invoice_default_vat : 0;
    if (fBinding.CheckBoxes) fCore.Options.Include(hlopCheckboxSupport);
    const THLUserContext* u = &user;
    THLADConnection* c = &connection;
    fServices.HasRight = [u](const std::string& right) { return HLUserHasRightByRules(*u, right); };
    fServices.EditItem = [this, u, c, sys](std::string& nr) { return ShowCatalogItemEdit(this, nr, c, u, sys); };

    // An empty optional means the input was cancelled, which differs from a name that was left
    // unchanged.
    fServices.InputName = [this](const std::string& preset) -> std::optional<std::string> {
        std::string name = preset;
        if (!InputText(this, "Duplizieren", "Neuer Name", name)) return std::nullopt;
        return name;
    };
    fServices.Print = [this](TqdHLListCore& core) {
        // Columns and rows come from the core as it stands when the command runs, and the grouping
        // from the binding at that moment, so the report follows the current view.
        std::unique_ptr<THLReport> report = HLCatalogItemsBuildReport(
            HLPricesPrintColumns(core), HLCatalogItemsPrintDataset(HLCatalogItemsPrintRows(core)),
            fBinding.GroupBy == hlgbciCurrency, fBinding.GroupByCategory,
            HLFRSettingsOf(HLContextSystemSettings(fCore.UsedContext())));
        if (report)
            PrintReport(this, fCore.UsedContext(), *report, "Leistungsvorlagen", "Leistungsvorlagen", std::string(),
                        true, std::string(), std::string(), std::string());
    };
    // Built after the services are filled, because the commands are made from them.
    fCore.Commands = HLCatalogItemsCommands(fBinding, fServices);
    fBinding.OnDoubleClick = [this](const THLTreeNode& node) {
        // A group node has no template, so it returns false here just as a list with
        // DoubleClickToEdit off does.
        if (!DoubleClickToEdit || !THLCatalogItemsBinding::TemplateOf(node)) return false;
        fTree->ExecuteCommand(pmcciEdit);
        return true;
    };
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
}

bool TqdHLTreeCatalogItems::Read(const std::string& nr) {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(nr);
}

std::string TqdHLTreeCatalogItems::FocusedTemplate() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    // Find may come back without a node when nothing is focused; that gives the empty string too.
    return node && THLCatalogItemsBinding::TemplateOf(*node) ? node->Key : std::string();
}

} // namespace hl
