#include "screens/users/widgets/qdHLTreeUsers.h"

#include "data/HLFuncsDBCore.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeUsers::TqdHLTreeUsers(THLUsersEnvironment env, QWidget* parent)
    : QWidget(parent), fList(std::move(env)), fBinding(fCore, fList) {
    fCommands = std::make_unique<THLUsersCommands>(fCore, fBinding);
    fCore.SetDefinition(&fBinding);
    fCore.Commands = fCommands->Table();
    fHandler = fCore.SetCommandHandler(fCommands.get());
    fTree = new TqdHLCustomTree(fCore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeUsers::~TqdHLTreeUsers() = default;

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
    list.Commands().SetServices(std::move(services));
}

} // namespace hl
