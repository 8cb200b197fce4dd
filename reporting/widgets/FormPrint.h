#pragma once
// "Drucken": the one output dialog of every list and document print. The printer (direct print, preview, or the
// printer's own dialog), e-mail (the report as PDF attached), a PDF file, or the upload of the PDF to the FTP
// server. The choices are remembered per user; "Dialog nicht mehr anzeigen" sends the next prints straight to the
// remembered output until Shift is held when a print starts.
#ifndef Q_MOC_RUN
#include "reporting/engine/HLRPReport.h"
#include "reporting/widgets/HLFRPrintDialogRules.h"
#include "ui/lists/widgets/qdHLPicker.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace hl {

struct THLDesktopContext;
class TqdHLMRUComboBox;
class TqdWizardheader;

// The contact picker of the e-mail groups (contacts of the client filter).
class THLReportContactPicker : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLReportContactPicker(QWidget* parent = nullptr);
    std::string client_nr; // the filter; empty: every contact
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;
};

// Gives the prepared pages of the report (prepared once, on the first output).
using THLFRPrepareReport = std::function<THLRPPrepared()>;

// The dialog acts in the context of the print (its window's): the output choices are remembered in that context's
// user settings, and the e-mail text is edited in it. Without a context nothing is remembered.
class TFrmPrint : public QDialog {
    Q_OBJECT
public:
    TFrmPrint(QWidget* owner, const THLDesktopContext* context, THLFRPrepareReport prepare,
              const THLPrintOptions& options);
    ~TFrmPrint() override;

    // "&Ausgeben": the output of the chosen mode; true when it was made (the dialog then closes with OK).
    bool Output();
    // Re-lays out the groups of the chosen mode, recipient kind and file type.
    void DisplayStatus();
    TOutputMode Mode() const;
    void SetMode(TOutputMode mode);
    const std::string& PrintFile() const { return fPrintFile; }

    TqdWizardheader* dialogheader;
    QGroupBox* rgOutput;
    QRadioButton *rbPrinter, *rbEmail, *rbFile, *rbFtp;
    QGroupBox* gbPrinter;
    QLabel* lbPrinter;
    QPushButton* btnPrinterProps;
    QComboBox* cbPrintOptions;
    QGroupBox* gbEmail;
    QRadioButton *rbUser, *rbClient;
    THLReportContactPicker* pickContact;
    THLPickUser* pickUser;
    TqdHLMRUComboBox *cbEmail, *cbSubject;
    QPlainTextEdit* memEmailtext;
    QLineEdit* edAttachment;
    QLabel* lbTransport;
    QPushButton* btnEmailProps;
    QGroupBox* gbFile;
    QLineEdit* edFile;
    QPushButton *btnBrowse, *btnDesktop;
    QGroupBox* gbFtp;
    QLabel* lbFtpServer;
    QLineEdit* edFtpPath;
    QPushButton* btnFtpProps;
    QGroupBox* gbOptions;
    QCheckBox *cbShowPDF, *cbEmbedFonts, *cbOptimized, *cbCompressed;
    QRadioButton *rbPDF, *rbRTF;
    QPushButton* btnHelp;
    QCheckBox* cbDirectPrint;
    QPushButton *btnOutput, *btnClose;

    // Closes: the switch "Dialog nicht mehr anzeigen" and the dialog's size are remembered.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillFromUsers();
    void FillFromContact(bool report);
    void CheckFileEdit();
    bool Export(const std::string& path);
    const THLRPPrepared& Pages();

    const THLDesktopContext* fContext;
    THLFRPrepareReport fPrepare;
    THLRPPrepared fPages;
    bool fPrepared = false;
    THLPrintOptions fOptions;
    std::string fPrintFile, fExtension = ".pdf";
    std::string fUserNrs;
};

// Shows the dialog over the report in the print's context (or, with "Dialog nicht mehr anzeigen" of that context's
// user and Shift not held, makes the remembered output at once); true when an output was made.
bool ShowPrintDialog(QWidget* owner, const THLDesktopContext* context, THLFRPrepareReport prepare,
                     const THLPrintOptions& options, bool modal);
// The same over a report: on output, the company name of the context's system settings goes into its "FooterLeft"
// and "lbFooterRight" and the report is prepared.
bool ShowPrintDialog(QWidget* owner, const THLDesktopContext* context, THLReport& report,
                     const THLPrintOptions& options, bool modal);
bool PrintReport(QWidget* owner, const THLDesktopContext* context, THLReport& report, const std::string& reportTitle,
                 const std::string& fileName, const std::string& emailRecipient, bool modal,
                 const std::string& client_nr, const std::string& project_nr, const std::string& contact_nr);

} // namespace hl
