#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include "core/HLFuncsUserParams.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdHLCTILogTree::TqdHLCTILogTree(QWidget* parent) : QWidget(parent) {
    setObjectName("TreeCTILog");
    fCore.ClassName = "TqdHLCTILogTree";
    fCore.Objectname = "Anrufe";
    fCore.SetDefinition(&fBinding);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
}

// The list widget goes before the core it shows.
TqdHLCTILogTree::~TqdHLCTILogTree() {
    delete fTree;
}

bool TqdHLCTILogTree::Read(THLADConnection& connection, const THLCTILogFilter& filter) {
    fBinding.Filter = filter;
    fCore.Connection = &connection;
    if (!fCore.IsInitialized()) {
        fTree->Initialize(0);
        fCore.SetSort(filter.SortColumn, filter.SortDirection); // the first order; then the header's
    }
    return fTree->Read();
}

} // namespace hl
