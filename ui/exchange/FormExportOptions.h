#pragma once
// "Exportoptionen": the window of the export options (target folder and file name, title, headings, footer, shaded
// rows, template, and per column its heading, width, type, font style, sum, zero suppression, visibility and
// order) over the presenter of exchange/FormExportOptions.h, which reads and stores the settings.
// HLInstallExportOptionsDialog makes ShowExportOptions show it.
#ifndef Q_MOC_RUN
#include "exchange/FormExportOptions.h"
#endif

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;

namespace hl {

class TqdWizardheader;

class TfrmExportOptions : public QDialog {
    Q_OBJECT
public:
    TfrmExportOptions(QWidget* owner, TfrmExportOptionsPresenter& presenter);
    // The general controls into the presenter's Controls (before it stores them).
    void TakeControls();
    // The selected column into the column editors.
    void ShowColumn();
    // The column editors into the selected column.
    void TakeColumn();
    void Displaystatus();
    // The "Laden" and "Löschen" entries of the named configurations (rebuilt as the menu opens).
    void RebuildConfigMenu();
    void LoadConfiguration(int slot);
    void SaveConfiguration();
    void DeleteConfiguration(int slot, const std::string& name);

    TqdWizardheader* dialogheader;
    QComboBox* cbTemplates;
    QLineEdit *edDirectory, *edFilename, *edExporttitle;
    QPushButton* btnFilenameDesktop;
    QCheckBox *chkbxAlternateRowColor, *chkbxShowHeader, *chkbxShowFooter;
    QListWidget* lbxColumns;
    QLineEdit* edColumnDisplayname;
    QSpinBox* edColumnWidth;
    QComboBox *cbColumnDatatype, *cbColumnFontStyle;
    QCheckBox *chkbxColumnSumUpInFooter, *chkbxColumnHideZeroes;
    // The column's font and background colours: each shows its colour and picks another when clicked.
    QPushButton *lbColumnColorFont, *lbColumnColorBG;
    // "Konfig.": "Laden", "Speichern ...", "Löschen".
    QPushButton* btnConfig;
    QMenu *pmConfig, *miLoad, *miDelete;
    // Picks a colour for the button's caption (empty: kept); the desktop's colour dialog unless a test sets it.
    std::function<std::optional<std::uint32_t>(const QString& caption, std::uint32_t current)> PickColor =
        [this](const QString& caption, std::uint32_t current) { return PickColorInDialog(caption, current); };
    QPushButton *btnMoveUp, *btnMoveDown;
    QCheckBox* chkbxDontShow;
    QPushButton *btnOk, *btnCancel;

protected:
    // Ctrl+Enter presses "OK" with what the focused field holds typed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The default of PickColor: the desktop's colour dialog.
    std::optional<std::uint32_t> PickColorInDialog(const QString& caption, std::uint32_t current);
    void FillColumnList(int select);
    void ShowControls();
    void ShowColor(QPushButton* button, std::uint32_t color);
    void Move(int delta);
    TfrmExportOptionsPresenter& fPresenter;
    bool fNoEvents = true;
    std::uint32_t fFontColor = 0, fBackgroundColor = 0;
};

// Installs the window as the dialog of ShowExportOptions, with Shift read from the keyboard.
void HLInstallExportOptionsDialog();

} // namespace hl
