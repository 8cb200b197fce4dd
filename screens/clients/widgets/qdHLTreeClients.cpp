#include "screens/clients/widgets/qdHLTreeClients.h"

#include "core/qdFuncsShell.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/HLFuncsProjectOps.h"
#include "screens/clients/HLClientsCommands.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/FormClientsImportCSV.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "ui/exchange/FormClientsImportOutlook.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QVBoxLayout>

namespace hl {

TqdHLTreeClients::TqdHLTreeClients(THLClientsEnvironment env, QWidget* parent)
    : QWidget(parent), fClients(std::move(env)), fBinding(fClients), fReceiver(fCore, fBinding) {
    fCore.SetDefinition(&fBinding);
    fCore.SortColumnDefault = hlclClientname;
    fCore.Options.Include(hlopCheckboxSupport);
    fChecked = fCore.Checked.Connect([this] { fBinding.TakeCheckMarks(fCore); });
    fCore.VisibilityRights = TqdHLTreeClientsBase::VisibilityRights();
    fBinding.CanEditClient = [this] { return fClients.HasRight(hlrights::EditClient); };
    fBinding.StoreClientName = [this](const std::string& nr, const std::string& name) {
        if (!fCore.Connection) return false;
        return SetClientName(THLSetterContext{*fCore.Connection, fClients.User()}, nr, name);
    };
    fReceiver.IsVisible = [this] { return isVisible(); };
    // Projects dropped from a project list: Shift moves, Ctrl copies, else the question.
    fBinding.DraggedProject = [] {
        return HLClientsHooks().DraggedProject ? HLClientsHooks().DraggedProject() : std::string();
    };
    fBinding.DropKeys = [] {
        const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
        return THLDropKeys{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0};
    };
    const auto ops = [this](const std::function<bool(const THLOpsContext&)>& run) {
        const TSysConfiguration* sys = fClients.Env.Context ? fClients.Env.Context->Settings.System : nullptr;
        if (!fCore.Connection || !sys) return false;
        return run(THLOpsContext{*fCore.Connection, fClients.User(), *sys, this});
    };
    fBinding.MoveProject = [ops](const std::string& project, const std::string& client) {
        return ops([&](const THLOpsContext& ctx) { return MoveProjectToParent(ctx, project, "", client); });
    };
    fBinding.CopyProject = [ops](const std::string& project, const std::string& client) {
        return ops([&](const THLOpsContext& ctx) {
            return !CopyProject(ctx, project, "", true, true, std::string(), client).empty();
        });
    };
    fBinding.AfterProjectDrop = [] { HLItemChanged(hlitProject, hlicsRereadList); };
    fBinding.OpenClient = [this](std::string& client_nr) {
        THLClientEditEnvironment dialog;
        dialog.Dialog.Context = fClients.Env.Context;
        dialog.Dialog.Connection = fCore.Connection;
        dialog.Dialog.WorkgroupMode = fClients.WorkgroupsActive();
        dialog.Dialog.PricetablesAllowed = fClients.Env.PricetablesActive;
        if (fClients.Env.Context && fClients.Env.Context->Settings.System)
            dialog.Dialog.SystemPricetable = fClients.Env.Context->Settings.System->pricetable_id_nr;
        dialog.Clients = fClients.Env;
        return ShowClientEdit(this, client_nr, true, dialog);
    };
    THLClientsCommandServices services;
    services.CopyToClipboard = [](const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    };
    services.OpenFile = [](const std::string& file) { ShellOpen(file); };
    services.ImportOutlook = [this] {
        if (!fCore.Connection) return false;
        const THLMailImportContext ctx{*fCore.Connection, fClients.User(), this};
        return ShowClientsImportOutlook(this, ctx, HLReadUserMailStoreSettings().AddressBookFolder);
    };
    services.ImportCSV = [this] {
        if (!fCore.Connection) return false;
        THLClientsImportCSVEnvironment csv;
        csv.Connection = fCore.Connection;
        return ShowClientsImportCSV(this, csv);
    };
    services.Dial = HLClientsHooks().Dial;
    // A new note of the client, with the notes module.
    const TSysConfiguration* sys = fClients.Env.Context ? fClients.Env.Context->Settings.System : SysConfiguration;
    if (!sys || sys->ModuleActiveNotes)
        services.NewNote = [this](const std::string& client_nr) {
            THLNoteEditArgs args;
            args.AddForObject = hlobjClient;
            args.Client_Nr = client_nr;
            return ShowNoteEdit(this, args, fCore.Connection, &fClients.User());
        };
    const TConfiguration* settings = fClients.Env.Context ? fClients.Env.Context->Settings.User : Configuration;
    services.QuickStartActive = settings && settings->QuickStartActive;
    fCore.Commands = HLClientsCommands(fClients, fBinding, std::move(services));
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = &fReceiver;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeClients::~TqdHLTreeClients() {
    fChecked.Disconnect();
    delete fTree;
}

} // namespace hl
