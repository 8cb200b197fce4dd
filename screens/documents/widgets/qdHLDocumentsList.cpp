#include "screens/documents/widgets/qdHLDocumentsList.h"

#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QVBoxLayout>

namespace hl {

namespace {
const char* const kListGuid = "{7D2E4B19-3C8A-4F61-B05E-92A1C6D4E837}";
} // namespace

TqdHLDocumentsList::TqdHLDocumentsList(const THLUserContext& user, THLADConnection& connection, QWidget* parent)
    : QWidget(parent), fDefinition(user) {
    setObjectName("qdHLDocumentsList");
    fCore.SetTreeGUID(kListGuid);
    fCore.ClassName = "TqdHLTreeDocuments";
    fCore.Objectname = "Dokumente";
    fCore.KeyField = "document_nr";
    fCore.Connection = &connection;
    fCore.SetDefinition(&fDefinition);
    fDefinition.Connection = &connection;
    fReceiver = std::make_unique<THLDocumentsItemChangedReceiver>(fCore, fDefinition, connection);
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = fReceiver.get();
    fReceiver->IsVisible = [this] { return isVisible(); };
    fReceiver->Wrap = [this](const std::function<void()>& change) { fTree->ChangeRows(change); };
    fReceiver->Reread = [this] { Read(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLDocumentsList::~TqdHLDocumentsList() {
    delete fTree; // before the list core it shows
    fTree = nullptr;
}

bool TqdHLDocumentsList::Read(const std::string& document_nr) {
    return fTree->Read(document_nr);
}

const THLTreeNode* TqdHLDocumentsList::Focused() const {
    return fTree->Model().Node(fTree->View()->currentIndex());
}

std::string TqdHLDocumentsList::SelectedDocument_Nr() const {
    return HLSelectedDocumentNr(Focused());
}

std::string TqdHLDocumentsList::SelectedDocumentFolder_Nr() const {
    return HLSelectedDocumentFolderNr(Focused());
}

} // namespace hl
