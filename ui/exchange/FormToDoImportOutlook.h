#pragma once
// "Aufgabenimport": the tasks of the task folder of the mail store, filtered and checked, imported into a project
// (exchange/HLImportMail.h).
#include "exchange/HLImportMail.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hl {

class THLPickDate;
class TqdWizardheader;

class TfrmToDoImportOutlook : public QDialog {
    Q_OBJECT
public:
    TfrmToDoImportOutlook(const THLMailImportContext& ctx, const THLTaskStore& store, QWidget* parent = nullptr);
    // The user parameters of the section frmToDoImportOutlook.
    void ReadUserparams();
    void WriteUserparams() const;
    void ReadTasks();
    void UpdateControls();
    void Import();

    TqdWizardheader* dialogheader;
    QGroupBox *gbProject, *gbSuche, *gbMain;
    QComboBox *cbProject, *cbFilterAufgabenStatus, *cbFilterDateRange;
    QLineEdit* edFilterText;
    QWidget* paDateFilter;
    THLPickDate *edFilterDatumVon, *edFilterDatumBis;
    QPushButton *btnSelectAll, *btnSelectNone;
    QTreeWidget* lvFields;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    std::vector<THLStoreTask> Tasks; // the listed tasks, in row order

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowHelp();
    const THLMailImportContext& fCtx;
    const THLTaskStore& fStore;
};

// Without a task folder set: the not-available message and false; else the dialog, false after ordinary use.
bool ShowImportOutlookTasks(QWidget* owner, const THLMailImportContext& ctx, const THLTaskStore& store);

} // namespace hl
