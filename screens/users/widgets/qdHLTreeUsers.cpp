#include "screens/users/widgets/qdHLTreeUsers.h"

#include "data/HLFuncsDBCore.h"
#include "screens/users/HLUsersPrint.h"
#include "screens/users/HLUsersRows.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeUsers::TqdHLTreeUsers(THLUsersEnvironment env, QWidget* parent)
    : QWidget(parent), fList(std::move(env)), fBinding(fCore, fList), fReceiver(fCore, fBinding) {
    fCommands = std::make_unique<THLUsersCommands>(fCore, fBinding);
    fCore.SetDefinition(&fBinding);
    fCore.Commands = fCommands->Table();
    fHandler = fCore.SetCommandHandler(fCommands.get());
    fTree = new TqdHLCustomTree(fCore, this);
    // A change of a user made elsewhere refreshes the list while it is shown.
    fReceiver.IsVisible = [this] { return isVisible() && window()->isVisible(); };
    fTree->ItemChangedReceiver = &fReceiver;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeUsers::~TqdHLTreeUsers() {
    delete fTree; // before the core it shows
}

void ConnectUsersListDialogs(TqdHLTreeUsers& list, THLUserEditEnvironment env) {
    THLUsersCommandServices services;
    TqdHLTreeUsers* l = &list;
    services.New = [l, env] {
        THLADConnection* c = HLDBConnectionOrMain(l->Core().Connection);
        std::string saved;
        if (!c || !ShowUserEdit(l, "", "", l->List().ExternalSelectedWorkgroup_Nr, *c, env, &saved))
            return std::string();
        return saved;
    };
    services.Edit = [l, env](const std::string& user_nr) {
        if (THLADConnection* c = HLDBConnectionOrMain(l->Core().Connection)) ShowUserEdit(l, user_nr, "", "", *c, env);
    };
    // The printed list: the selected users when two or more are selected, else every listed one.
    services.Print = [l, env](const std::string&) {
        THLADConnection* c = HLDBConnectionOrMain(l->Core().Connection);
        if (!c) return;
        l->Binding().TakeCoreState();
        std::vector<std::string> selected;
        for (const THLTreeNode* node : l->Core().Nodes().All())
            if (const TUserRec* r = HLUserRecOf(node); r && r->nodetype == ntuUser && node->Selected)
                selected.push_back(r->user_nr);
        HLUsersPrint(l->List(), l->Core().Columns(), selected, env.Context.get(), *c);
    };
    list.Commands().SetServices(std::move(services));
}

} // namespace hl
