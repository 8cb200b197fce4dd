#pragma once
// The document list window: the list widget over the list core with the document list's definition, its commands
// and its answer to the change broadcast. The host sets the master (a client, a project, a task or one record of a
// table) on the definition's filter and reads; the same window serves embedded in the client, project and task
// dialogs. Opening, the file stores and the file dialogs are the desktop's; new documents and files dropped from
// outside go through the document dialog when the program has set its opener, else they are stored directly; the
// document dialog of a row (Edit), the e-mail, the reminder, the print and the e-mail import are the host's
// (Commands().Services).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/documents/HLDocumentsCommands.h"
#include "screens/documents/HLDocumentsRefresh.h"
#include "screens/documents/HLTreeDocuments.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;
class TqdHLHostPreviewHandler;
class TqdImageList;

// The pictures of the document list's rows: the document pictures, then the security levels' (null before the
// program's pictures exist).
const TqdImageList* HLDocumentsListImages();
class THLADConnection;
struct THLDesktopContext;

// The desktop's side of the document commands: opening and the file stores through the document store's file
// operations, the file manager, the save and folder dialogs, new documents from files, folders, the clipboard and
// empty text files, and documents added from a file through the document dialog (or stored directly without it);
// the document store and the modules of the context's settings (none: the defaults, no file store).
void HLDocumentsConnectDesktop(THLDocumentsCommands& commands, QWidget& owner, const THLUserContext& user,
                               THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context);

class TqdHLDocumentsList : public QWidget {
    Q_OBJECT
public:
    // The user and the connection outlive the window; the context gives the list its settings.
    TqdHLDocumentsList(const THLUserContext& user, THLADConnection& connection, QWidget* parent = nullptr,
                       std::shared_ptr<const THLDesktopContext> context = nullptr);
    // The list widget goes first: it works on the core.
    ~TqdHLDocumentsList() override;

    TqdHLListCore& Core() { return fCore; }
    THLDocumentsListDefinition& Definition() { return fDefinition; }
    TqdHLCustomTree& Tree() { return *fTree; }
    THLDocumentsItemChangedReceiver& Receiver() { return *fReceiver; }
    THLDocumentsCommands& Commands() { return *fCommands; }
    // The preview panel beside the rows: shown by the preview commands, it shows the focused document.
    TqdHLHostPreviewHandler& Preview() { return *fPreview; }
    // Reads the list again and selects the document (empty: the selected one).
    bool Read(const std::string& document_nr = std::string());
    // What the focused row stands for.
    std::string SelectedDocument_Nr() const;
    std::string SelectedDocumentFolder_Nr() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const THLTreeNode* Focused() const;
    void UpdatePreview();
    THLADConnection& fConnection;
    TqdHLHostPreviewHandler* fPreview = nullptr;
    TqdHLListCore fCore;
    THLDocumentsListDefinition fDefinition;
    std::unique_ptr<THLDocumentsCommands> fCommands;
    std::unique_ptr<THLDocumentsItemChangedReceiver> fReceiver;
    TqdHLCustomTree* fTree = nullptr;

public:
    // The program's context, the core's (declared after it): the list acts as its user with its rights and
    // connection; its print outputs show the printed list (none: the headless outputs, nothing shown).
    std::shared_ptr<const THLDesktopContext>& Context = fCore.Context;
};

} // namespace hl
