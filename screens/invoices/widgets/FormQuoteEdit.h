#pragma once
// The quote dialog ("Angebot"): the head of one quote (recipient, number, dates, state, probability, delivery terms,
// discount, texts before and after the lines) over the invoices core's quote presenter, and the quote's line grid
// on the line page the invoice dialog uses too. The state refresh follows the core's quote dialog rules (colours,
// enabling, the lock, the modified marker); a locked quote shows its lines read only.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "model/invoices/HLQuoteEdit.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace hl {

class TqdHLButtonReminder;
class TqdHLMRUComboBox;

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;

class TfrmQuoteEdit : public QDialog {
    Q_OBJECT
public:
    // The connection, the user and the settings must outlive the dialog.
    TfrmQuoteEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                  QWidget* parent = nullptr);
    ~TfrmQuoteEdit() override;

    bool OpenQuote(const std::string& quoteNr);
    // A new quote; fromProject: the lines of the project (of the quote, else chosen) are taken over as soon as the
    // dialog is shown.
    void NewQuote(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr,
                  bool fromProject = false);
    // "Neu aus Projekt": the lines of the project (empty: chosen with SelectProject), its client and project taken
    // into the head when they differ, the subject proposed; true when lines were added.
    bool AddFromProject(const std::string& projectNr = std::string());
    // Whether the take-over of a new quote from a project still waits for the dialog to be shown.
    bool StartFromProjectPending() const { return fStartFromProject; }
    // The project chosen for "Neu aus Projekt" (preset the client); none when cancelled. Unset: the picker dialog
    // "Angebot aus bestehendem Projekt erstellen".
    std::function<std::optional<std::string>(const std::string& clientNr)> SelectProject;
    // Saves head and lines (the core's checks first); true when written.
    bool SaveQuote();
    void UpdateQuoteDialogState();
    // The save question with the text when modified: false for "Zurück" (or a failed save).
    bool SaveQuoteIfModified(const std::string& text);
    // The output after the save question; a quote without a print date gets today's, and outside the preview it is
    // saved (which locks it). True when put out.
    bool PrintQuote(bool preview, bool email, bool pdfExport);
    // "Rechnung erzeugen": after the save question the invoice from the quote (NewInvoiceFromQuote); when made and
    // "Wollen Sie das Angebot abschließen?" is answered Yes, the quote is finished and saved.
    bool ConvertToInvoice();

    // "Projektstruktur erzeugen": after the save question the project made from the quote, opened with EditProject
    // (unset: not opened); the new project's key, empty when none was made.
    std::string ConvertToProject();

    // The context the quote is put out with; unset: the one of the dialog's user and connection.
    std::shared_ptr<const THLDesktopContext> OutputContext;
    // The invoice dialog for a new invoice from the quote; true when saved. Unset: the button stays disabled.
    std::function<bool(const std::string& quoteNr)> NewInvoiceFromQuote;
    // The project and the client dialog ("Projekt öffnen", "Kunde öffnen", and the project made from the quote);
    // unset: the program-wide opener (the open-dialog broadcast).
    std::function<void(const std::string& projectNr)> EditProject;
    std::function<bool(const std::string& clientNr)> EditClient;
    // "Kundenadresse bearbeiten": the recipient's contact dialog, true when it may have changed; unset: the
    // program-wide opener (the open-dialog broadcast).
    std::function<bool(const std::string& contactNr)> EditContact;
    // The help topic of the dialog's state and page (F1 and "Hilfe" open its page of the online manual).
    std::string HelpTopic() const;
    // "Rechnungsvorlage bearbeiten": the chosen template in the report designer with this quote.
    void EditTemplate();

    THLQuoteEdit& Presenter() { return fEdit; }
    TqdDocItemsPage& ItemsPage() { return *fItemsPage; }
    const std::string& QuoteNr() const { return fEdit.Record().quote_nr; }

    QLabel* lbTitle = nullptr;
    QLabel* lbHeaderText = nullptr;
    QLabel* lbClient = nullptr;
    QLabel* lbProject = nullptr;
    QComboBox* cbRecepient = nullptr;
    QLineEdit* edQuotename = nullptr;
    QLineEdit* edQuoteNumber = nullptr;
    QLineEdit* edQuoteDate = nullptr;
    QLineEdit* edDueDate = nullptr;
    QLineEdit* edPrintdate = nullptr;
    QLineEdit* edDateAccepted = nullptr;
    QCheckBox* chkbxHasVAT = nullptr;
    QComboBox* cbDeliveryTerms = nullptr;
    QComboBox* cbState = nullptr;
    QSpinBox* edProbability = nullptr;
    QLineEdit* edDiscountpercentage = nullptr;
    QComboBox* cbTemplates = nullptr;
    QComboBox* cbCurrency = nullptr;
    QWidget* tsUserDefs = nullptr;
    std::vector<QLineEdit*> edUserdefined;
    QTabWidget* pcItems = nullptr;
    // The pages "Text vor dem Angebotsblock" and "Text nach dem Angebotsblock" (each page's Editor the rich-text
    // editor, with "Als Textbaustein aufnehmen").
    TqdDocTextPage* edTextBefore = nullptr;
    TqdDocTextPage* edTextAfter = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnEmail = nullptr;
    QToolButton* btnPDFExport = nullptr;
    QToolButton* btnPreview = nullptr;
    QToolButton* btnLock = nullptr;
    QToolButton* btnNewItems = nullptr;
    QToolButton* btnOpenClient = nullptr;
    QToolButton* btnEditContact = nullptr;
    QToolButton* btnOpenProject = nullptr;
    QToolButton* btnEditTemplate = nullptr;
    QToolButton* btnEditDeliveryTerms = nullptr;
    TqdHLButtonReminder* btnReminder = nullptr;
    QCheckBox* chkbxPrintOnClose = nullptr;
    QPushButton* btnToInvoice = nullptr;
    QPushButton* btnToProject = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    // Every way of closing without OK (Esc, "Abbrechen", the close box) asks about unsaved changes first.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    bool IsQuoteModified() const;
    void PrintOnCloseToForm();
    void WriteReminder();
    void ClientChanged(const std::string& clientNr);
    void BuildWidgets();
    void QuoteRecordToForm();
    void QuoteFormToRecord();
    void ShowLines(const std::string& focus = std::string());

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLQuoteEdit fEdit;
    bool fLoading = false;
    bool fStartFromProject = false;
    TqdHLMRUComboBox* fDeliveryTerms = nullptr;
    std::string fHeaderTitle;
    TqdDocItemsPage* fItemsPage = nullptr;
};

// Opens the quote dialog modally: an existing quote, or (quoteNr empty) a new one of the client and project (the
// client taken from the project when empty), whose key goes into quoteNr. Needs "Angebote anzeigen"; a client
// without an address gets the question and no dialog. True when closed with OK.
// newFromProject: the lines of the project taken over as soon as the dialog is shown (a missing client gives the
// information and the dialog still opens; the client comes from the project).
bool HLShowQuoteEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                     const TSysConfiguration& settings, std::string& quoteNr, const std::string& clientNr,
                     const std::string& projectNr, bool newFromProject = false);

} // namespace hl
