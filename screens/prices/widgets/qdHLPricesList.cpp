/*
 * Sets up a list core, the tree widget showing it and its cell editing for a derived list, which
 * hands its own definition to Attach. The constructor prepares the core, Attach builds the tree
 * and Connected shows it once the commands are set. A refused cell text travels from the
 * definition's message to the signal and to Reopen. The derived class owns the definition, so it
 * calls DestroyTree in its own destructor.
 */
#include "screens/prices/widgets/qdHLPricesList.h"

#include "core/HLFuncsUserParams.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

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
    fEvents += fCore.ReadStarted.Connect([this] {
        if (BeforeRead) BeforeRead();
    });
}

TqdHLPricesList::~TqdHLPricesList() {
    // Finds nothing left to do when the derived destructor has already called it.
    DestroyTree();
}

void TqdHLPricesList::DestroyTree() {
    // The callback captures this widget, so it is cut before the tree and the editing go.
    if (fMessage) fMessage->OnInputMessageChanged = nullptr;
    fMessage = nullptr; // the definition goes next
    delete fTree;
    fTree = nullptr;
    fEditing = nullptr;
}

void TqdHLPricesList::Attach(IHLListDefinition& definition, THLPricesCellMessage& message,
                             TqdHLPricesCellEditing::TEditorOf editorOf) {
    fCore.SetDefinition(&definition);
    fMessage = &message;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
    fEditing = new TqdHLPricesCellEditing(*fTree, std::move(editorOf));
    fMessage->OnInputMessageChanged = [this] {
        emit InputMessageChanged();
        // Clearing the message also emits the signal, but an empty message opens no editor.
        if (fMessage && !fMessage->Message.empty() && fEditing) fEditing->Reopen();
    };
}

void TqdHLPricesList::Connected() {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
    HLConnect(fTree->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (fMessage) fMessage->ClearMessage();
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
