#pragma once
// "Exportoptionen": the window of the export options (target folder and file name, title, headings, footer, shaded
// rows, template, and per column its heading, width, type, font style, sum, zero suppression, visibility and
// order) over the presenter of exchange/FormExportOptions.h, which reads and stores the settings.
// HLInstallExportOptionsDialog makes ShowExportOptions show it.
#ifndef Q_MOC_RUN
#include "exchange/FormExportOptions.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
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
    QPushButton *btnMoveUp, *btnMoveDown;
    QCheckBox* chkbxDontShow;
    QPushButton *btnOk, *btnCancel;

private:
    void FillColumnList(int select);
    void Move(int delta);
    TfrmExportOptionsPresenter& fPresenter;
    bool fNoEvents = true;
};

// Installs the window as the dialog of ShowExportOptions, with Shift read from the keyboard.
void HLInstallExportOptionsDialog();

} // namespace hl
