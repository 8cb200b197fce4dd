#pragma once
// "Reportoptionen": what a print shows (title, template, orientation, the extended report header and its lines,
// the header's date format, the font size and up to seven switches of the print), asked before a list or document
// is printed. The choices are remembered per report name; "Dialog nicht mehr anzeigen" skips the dialog until Shift
// is held when a print starts.
#ifndef Q_MOC_RUN
#include "reporting/HLFRReportOptions.h"
#endif

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace hl {

struct THLDesktopContext;
class TqdHLMRUComboBox;
class TqdWizardheader;

class TfrmReportOptions : public QDialog {
    Q_OBJECT
public:
    // The controls show the options; templates are the names offered ("Einfach" first).
    // The templates offered and the template choice of the dialog type (its default template, file masks and words).
    TfrmReportOptions(QWidget* owner, const THLReportOptions& options, const std::vector<std::string>& templates,
                      const THLFRTemplateChoice& choice);
    // The header lines and the signature box only while the extended header is chosen. (Templates are files of our
    // own format: there is no designer to open from here.)
    void Displaystatus();
    // The choices of the controls over the options (on OK).
    void ReadChoices(THLReportOptions& options) const;
    bool DontShow() const;

    TqdWizardheader* dialogheader;
    QLabel* lbReporttitle;
    TqdHLMRUComboBox* cbReporttitle;
    QPushButton* btnEditReporttitles;
    std::array<QCheckBox*, 7> chkbxOptionalParameter{};
    QGroupBox* gbPrintTemplate;
    QComboBox* cbTemplates;
    QGroupBox* rgPrintmode;
    QRadioButton *rbPortrait, *rbLandscape;
    QCheckBox* chkbxShowheader;
    QWidget* paShowheader;
    QCheckBox *chkbxShowHeaderUsername, *chkbxShowHeaderClientname, *chkbxShowHeaderProjectname,
        *chkbxShowHeaderDaterange;
    QCheckBox* chkbxShowSignatureField;
    QGroupBox* rgDaterangeDisplaymode;
    std::array<QRadioButton*, 5> rbDaterange{};
    QGroupBox* rgFontsize;
    QRadioButton *rbFontNormal, *rbFontSmall;
    QCheckBox* chkbxDontShow;
    QPushButton *btnOk, *btnCancel;

private:
    bool fHideHeader;
};

// Loads the stored choices of the report name into the options, shows the dialog unless it was switched off (Shift
// held shows it again) and stores the choices on OK. True when confirmed or skipped; false on Cancel, with the
// loaded choices kept in the options and nothing stored.
// The dialog acts in the print's context (its window's): its system settings give the default template and the
// folder of the templates offered; without a context, no default and the folder of no settings.
bool ShowReportOptions(QWidget* owner, THLReportOptions& options, const THLDesktopContext* context);

} // namespace hl
