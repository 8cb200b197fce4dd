#pragma once
// The document dialog: one document of the document management on the record dialog base, its rules in
// THLDocumentEditPresenter. The controls hand their values to the presenter and show its state after every change.
// Opening the file goes through the document store's opening (a saved document) or the desktop (a new file).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/documents/HLDocumentEdit.h"
#include "screens/documents/HLDocumentsAdd.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace hl {

class THLPickClient;
class THLPickProject;
class THLPickTodo;
class TqdHLButtonSecuritylevel;
class TqdHLMRUComboBox;
struct THLDesktopContext;
class TSysConfiguration;

class TfrmDocumentEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The pickers act in the opener's context narrowed to the dialog's user and connection.
    TfrmDocumentEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                     THLDocumentEditSettings settings, std::function<TDateTime()> now = {},
                     std::shared_ptr<const THLDesktopContext> opener = nullptr);

    THLDocumentEditPresenter& Presenter() { return fPresenter; }
    // Loads the document or fills a new one; false when the document cannot be read.
    bool Open(THLDocumentEditArgs& args);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    // After save-and-new the dialog closes with 4: the caller opens it again for the next file.
    void NewData() override;

    QLineEdit *edFilename, *edTitel, *edFilenameFilelink;
    QToolButton *btnBrowse, *btnAddFolder, *btnDeleteFolder;
    QLabel *lbFilename, *lbDocumenttype, *lbMessageFileExtNotAllowed, *lbMessageFileTooLarge;
    QComboBox *cbDocumenttype, *cbDocumentFolder;
    QSpinBox* edDocumentNumber;
    QPlainTextEdit* memBeschreibung;
    QGroupBox *gbOptions, *gbAssignment;
    QCheckBox *chkbxProjectGlobal, *chkbxShowInTimepanel;
    TqdHLMRUComboBox *cbKeywords, *cbParameter;
    TqdHLButtonSecuritylevel* cbSecuritylevel;
    THLPickClient* cbClient;
    THLPickProject* cbProject;
    THLPickTodo* cbTodo;
    QPushButton* btnOpen;

    // Opens a saved document by its number (by default the document store's viewing on the desktop).
    std::function<void(const std::string& document_nr)> OnOpenDocument = [this](const std::string& document_nr) {
        OpenStoredDocument(document_nr);
    };
    // The system settings of the document store's viewing (none: no viewing without OnOpenDocument).
    const TSysConfiguration* Sys = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The default of OnOpenDocument.
    void OpenStoredDocument(const std::string& document_nr);
    void Changed();
    void FillTypes();
    void FillFolders(const std::string& select);
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLDocumentEditPresenter fPresenter;
    bool fNoEvents = false;
};

// The dialog for a new document with the presets (a missing project the task's, a missing client the project's):
// 2 at once without the right to add documents, else the dialog's result (1 OK, 4 save-and-new, 2 cancelled); the
// new document's number in args.Document_Nr, its links in the args.
int ShowDocumentEditNew(QWidget* owner, THLDocumentEditArgs& args, THLADConnection* connection,
                        const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                        std::shared_ptr<const THLDesktopContext> opener = nullptr);
// The dialog for the document of a link row (its document, client, project and task; without a row the number is
// taken as the document's): false without the right to edit documents, for a document the user's security level
// does not reach, one that cannot be read, or when not saved with OK.
bool ShowDocumentEditByLink(QWidget* owner, const std::string& documentproject_nr, THLADConnection* connection,
                            const THLUserContext* user, const TSysConfiguration* sys = nullptr,
                            std::shared_ptr<const THLDesktopContext> opener = nullptr);

// The dialog's arguments for a file with the presets of the adding functions.
THLDocumentEditArgs HLDocumentEditArgsOf(const std::string& fileName, const THLDocumentPresets& presets);
// The document dialog as the opener of the adding functions (HLSetDocumentDialogOpener): the program calls it once
// at start, with its context: the dialog opens on the context's connection for its user.
void HLInstallDocumentDialog(std::shared_ptr<const THLDesktopContext> context);

} // namespace hl
