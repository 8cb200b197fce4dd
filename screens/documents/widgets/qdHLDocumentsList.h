#pragma once
// The document list window: the list widget over the list core with the document list's definition and its answer
// to the change broadcast. The host sets the master (a client, a project, a task or one record of a table) on the
// definition's filter and reads.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/documents/HLDocumentsRefresh.h"
#include "screens/documents/HLTreeDocuments.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;
class THLADConnection;

class TqdHLDocumentsList : public QWidget {
    Q_OBJECT
public:
    // The user and the connection outlive the window.
    TqdHLDocumentsList(const THLUserContext& user, THLADConnection& connection, QWidget* parent = nullptr);
    // The list widget goes first: it works on the core.
    ~TqdHLDocumentsList() override;

    TqdHLListCore& Core() { return fCore; }
    THLDocumentsListDefinition& Definition() { return fDefinition; }
    TqdHLCustomTree& Tree() { return *fTree; }
    THLDocumentsItemChangedReceiver& Receiver() { return *fReceiver; }
    // Reads the list again and selects the document (empty: the selected one).
    bool Read(const std::string& document_nr = std::string());
    // What the focused row stands for.
    std::string SelectedDocument_Nr() const;
    std::string SelectedDocumentFolder_Nr() const;

private:
    const THLTreeNode* Focused() const;
    TqdHLListCore fCore;
    THLDocumentsListDefinition fDefinition;
    std::unique_ptr<THLDocumentsItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;
};

} // namespace hl
