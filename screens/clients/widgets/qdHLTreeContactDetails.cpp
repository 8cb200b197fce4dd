#include "screens/clients/widgets/qdHLTreeContactDetails.h"

#include "core/qdFuncsShell.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace hl {

TqdHLTreeContactDetails::TqdHLTreeContactDetails(THLClientsEnvironment env, QWidget* parent,
                                                 THLContactCardsServices services)
    : QWidget(parent), fCards(std::move(env)), fBinding(fCards), fReceiver(fCore, fBinding) {
    fCore.SetDefinition(&fBinding);
    fCore.ClassName = "TqdHLTreeContactDetails";
    fCore.Objectname = "Kontakte / Adressen";
    fCore.SortColumnDefault = -1;
    fReceiver.IsVisible = [this] { return isVisible(); };
    if (!services.CopyToClipboard)
        services.CopyToClipboard = [](const std::string& text) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        };
    if (!services.Open) services.Open = [](const std::string& target) { return ShellOpen(target); };
    if (!services.Dial) services.Dial = HLClientsHooks().Dial;
    if (!services.EditContact)
        services.EditContact = [this](const std::string& contact_nr, const std::string& client_nr) {
            THLContactDialogEnvironment dialogEnv;
            dialogEnv.Context = fCards.Env.Context;
            dialogEnv.Connection = fCore.Connection;
            return HLEditContactModal(this, dialogEnv, contact_nr, client_nr);
        };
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
    delete fTree;
}

} // namespace hl
