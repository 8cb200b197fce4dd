#include "screens/prices/widgets/qdHLPricesList.h"

#include "core/HLFuncsUserParams.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace hl {

TqdHLPricesList::TqdHLPricesList(QWidget* parent, const char* objectName, const char* className, const char* caption,
                                 const char* treeGuid)
    : QWidget(parent) {
    setObjectName(objectName);
    fCore.ClassName = className;
    fCore.Objectname = caption;
    fCore.SetTreeGUID(treeGuid);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    fMessage.Text = &fNoMessage;
    fEvents += fCore.ReadStarted.Connect([this] {
        if (BeforeRead) BeforeRead();
    });
}

TqdHLPricesList::~TqdHLPricesList() {
    DestroyTree();
}

void TqdHLPricesList::DestroyTree() {
    if (fMessage.Changed) *fMessage.Changed = nullptr;
    fMessage = THLPricesListMessage{&fNoMessage, nullptr, nullptr}; // the definition goes next
    delete fTree;
    fTree = nullptr;
    fEditing = nullptr;
}

void TqdHLPricesList::Attach(IHLListDefinition& definition, THLPricesListMessage message,
                             TqdHLPricesCellEditing::TEditorOf editorOf) {
    fCore.SetDefinition(&definition);
    fMessage = std::move(message);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
    fEditing = new TqdHLPricesCellEditing(*fTree, std::move(editorOf));
    *fMessage.Changed = [this] {
        emit InputMessageChanged();
        if (!fMessage.Text->empty() && fEditing) fEditing->Reopen();
    };
}

void TqdHLPricesList::Connected() {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
    connect(fTree->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (fMessage.Clear) fMessage.Clear();
    });
}

bool TqdHLPricesList::Read(const std::string& nr) {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(nr);
}

bool TqdHLPricesList::EditCell(int column) {
    return fEditing && fEditing->EditCell(column);
}

} // namespace hl
