#pragma once
// The client import from a text file, "Kundenimport": the file with its delimiter and the column-name line, the
// target fields mapped to the file's columns (with the processing that cuts characters or a word out of a value),
// the line filter, the target categories and the import with its progress. The rules are the import engine's
// (exchange/HLClientsImportCSV.h).
#include "exchange/HLClientsImportCSV.h"
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;

namespace hl {

// The desktop's file dialog for the import file (text files first).
std::string HLClientsImportCSVPickFile(QWidget* owner, const std::string& current);

struct THLClientsImportCSVEnvironment {
    THLADConnection* Connection = nullptr;
    // The settings are read when the dialog is made and written on closing, before each import and by the save
    // button (off in tests and in the gallery).
    bool UseStoredSettings = true;
    // The file dialog over the import dialog, preset to the current file; the picked file, empty when cancelled.
    std::function<std::string(QWidget* owner, const std::string& current)> PickFile = HLClientsImportCSVPickFile;
};

class TfrmImportCSV : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmImportCSV(THLClientsImportCSVEnvironment env, QWidget* owner = nullptr);
    ~TfrmImportCSV() override;
    THLClientsImportCSV& Engine() { return fEngine; }

    // The settings into the controls, the file read; the lines given (tests, gallery) instead of the file.
    void ShowSettings();
    void Reload();
    void ShowLines();
    // The field rows with their column names and preview values.
    void ShowFields();
    void Displaystatus() override;
    // "&Importieren": false when nothing was imported (declined, or no lines).
    bool RunImport();

    QLineEdit *edFilename, *edFilterText, *edField;
    QToolButton* btnPickFile;
    QPushButton *btnOpen, *btnRefresh, *btnSaveSettings, *btnCategoryNew, *btnCategoryEdit, *btnCategoryDelete;
    QComboBox *cbDelimiter, *cbFields, *cbFunction, *cbFilterField, *cbWordSeparator;
    QCheckBox *chFieldnames, *chMultipleContacts;
    QSpinBox *edFrom, *edCount, *edWord;
    QWidget *paCopyChars, *paCopyWord;
    QTreeWidget* lvFields;
    QListWidget* lbCategories;
    QLabel* lbRecordcount;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeControls();
    void FieldSelected();
    void FieldChanged();
    void ReadCategories();
    void CategoryCommand(bool create);
    // "Kundenkategorie löschen": the selected category after the question, with its client assignments.
    void DeleteCategory();

    THLClientsImportCSVEnvironment fEnv;
    THLClientsImportCSV fEngine;
    bool fNoEvents = false;
};

// Shows the dialog modally; true only when it ended with OK, which its own buttons never do.
bool ShowClientsImportCSV(QWidget* owner, THLClientsImportCSVEnvironment env);

} // namespace hl
