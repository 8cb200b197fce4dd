#pragma once
// "E-Mail-Import": the mails of one folder of the mail store, filtered and checked, imported as tasks or documents
// (exchange/HLImportMail.h). The rules of the controls are exchange/HLImportMailDialogs.h.
#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailDialogs.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace hl {

class THLPickDate;
class TqdWizardheader;

class TfrmToDoImportOutlookEmails : public QDialog {
    Q_OBJECT
public:
    TfrmToDoImportOutlookEmails(const THLMailImportContext& ctx, const THLMailStore& store,
                                THLOutlookImportType importType, QWidget* parent = nullptr);

    // The folder to read (its identifiers), the preset project and task.
    void SetFolder(const std::string& entryId, const std::string& storeId);
    const std::string& FolderEntryID() const { return fEntryID; }
    const std::string& FolderStoreID() const { return fStoreID; }
    void SetProject(const std::string& projectNr);
    void SetAssignMode(THLOutlookAssignMode mode);
    void ReadEmails();
    void UpdateControls();
    void Import();
    // The user parameters of the import type's section; the stored project only when none was given.
    void ReadUserparams(bool projectGiven);
    void WriteUserparams() const;
    THLOutlookAssignMode GetAssignMode() const;
    int Target() const;

    TqdWizardheader* dialogheader;
    QGroupBox *gbOutlookFolder, *gbAssignMode, *gbProject, *gbTodo, *gbDocumentType, *gbSucheNotizen, *gbMain;
    QLineEdit* cbOutlookFolder;
    QToolButton* btnFolder;
    QRadioButton *rbAssignModeProject, *rbAssignModeNone, *rbAssignModeAutomaticProject, *rbAssignModeAutomaticClient;
    QComboBox *cbProject, *cbTodo;
    QRadioButton *rbImportTypeDatabase, *rbImportTypeLink, *rbImportTypeProjectHierarchy;
    QLineEdit* edFilterText;
    QLabel* lbFilterAutomatic;
    QComboBox *cbFilterAutomatic, *cbFilterEmailFlagged, *cbFilterEmailStatus, *cbFilterDateRange;
    QWidget* paDateFilter;
    THLPickDate *edFilterDatumVon, *edFilterDatumBis;
    QPushButton *btnSelectAll, *btnSelectNone;
    QTreeWidget* lvEmails;
    QPushButton *btnOk, *btnCancel, *btnHelp;

    std::vector<THLEmail> Emails; // the listed mails, in row order

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowHelp();
    void FillProjects();
    void FillTasks();
    std::string ChosenProject() const;
    const THLMailImportContext& fCtx;
    const THLMailStore& fStore;
    THLOutlookImportType fImportType;
    std::string fEntryID, fStoreID;
};

// Opens the dialog for the folder of the user's settings (the folder picker when none is set; with none chosen the
// dialog shows empty), which gets the folder chosen last back; false when the store has no mail folder (the
// not-available message is shown) and after ordinary use, as the dialog never closes with OK.
bool ShowImportOutlookEmails(QWidget* owner, const THLMailImportContext& ctx, const THLMailStore& store,
                             const std::string& projectNr, THLOutlookImportType importType,
                             THLOutlookAssignMode assignMode, std::string& entryId, std::string& storeId);

} // namespace hl
