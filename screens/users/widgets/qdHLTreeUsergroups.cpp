#include "screens/users/widgets/qdHLTreeUsergroups.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeUsergroups::TqdHLTreeUsergroups(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : QWidget(parent) {
    fList = std::make_unique<THLUsergroupsList>(fCore, context);
    fCommands = std::make_unique<THLUsergroupsCommands>(fCore, *fList, std::move(context));
    fCore.SetDefinition(fList.get());
    fCore.Commands = fCommands->Table();
    fHandler = fCore.SetCommandHandler(fCommands.get());
    fTree = new TqdHLCustomTree(fCore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeUsergroups::~TqdHLTreeUsergroups() {
    delete fTree; // before the core it shows
}

} // namespace hl
