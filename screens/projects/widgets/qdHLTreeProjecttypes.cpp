/*
 * Builds a window control from a list core, a list definition and a tree widget, and takes them
 * down again in the reverse order.
 */
#include "screens/projects/widgets/qdHLTreeProjecttypes.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeProjecttypes::TqdHLTreeProjecttypes(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : QWidget(parent) {
    fCore.Connection = HLContextConnection(context); // the window's connection
    fCore.Context = std::move(context);
    fCore.SetDefinition(&fList);
    fTree = new TqdHLCustomTree(fCore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeProjecttypes::~TqdHLTreeProjecttypes() {
    // QWidget would delete this child only after the members fList and fCore are gone.
    delete fTree; // before the core it shows
}

} // namespace hl
