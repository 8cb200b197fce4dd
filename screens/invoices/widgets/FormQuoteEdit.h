#pragma once
// The quote dialog ("Angebot"): the head of one quote (recipient, number, dates, state, probability, delivery terms,
// discount, texts before and after the lines) over the invoices core's quote presenter, and the quote's line grid
// on the line page the invoice dialog uses too. The state refresh follows the core's quote dialog rules (colours,
// enabling, the lock, the modified marker); a locked quote shows its lines read only.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "model/invoices/HLQuoteEdit.h"
#include "screens/invoices/widgets/FormDocEdit.h"
#endif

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

class TfrmQuoteEdit : public TfrmDocEdit {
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
    // The project chosen for "Neu aus Projekt" (preset the client); none when cancelled. By default the picker dialog
    // "Angebot aus bestehendem Projekt erstellen".
    std::function<std::optional<std::string>(const std::string& clientNr)> SelectProject =
        [this](const std::string& clientNr) { return ChooseProject(clientNr); };
    // Saves head and lines (the core's checks first); true when written.
    bool SaveQuote();
    void UpdateQuoteDialogState();
    // The save question with the text when modified: false for "Zurück" (or a failed save).
    bool SaveQuoteIfModified(const std::string& text);
    // The output after the save question; a quote without a print date gets today's, and outside the preview it is
    // saved (which locks it). True when put out.
    bool PrintQuote(bool preview, bool email, bool pdfExport);
    // "Rechnung erzeugen": after the save question the invoice from the quote (NewInvoiceFromQuote); when it is
    // stored, QuoteInvoiced. True when the invoice was stored at once (not in a window of its own).
    bool ConvertToInvoice();
    // After the invoice from the quote was stored: the quote read again as that save left it (finished and locked),
    // then "Wollen Sie das Angebot abschließen?"; Yes saves the acceptance date. A dialog with changes keeps them and
    // takes the finished state and the lock (and with Yes the acceptance date) for its next save.
    void QuoteInvoiced();

    // "Projektstruktur erzeugen": after the save question the project made from the quote, opened with EditProject
    // (by default the program's project dialog); the new project's key, empty when none was made.
    std::string ConvertToProject();

    // The invoice dialog for a new invoice from the quote; true when it stored the invoice before it returned (a
    // window of its own calls QuoteInvoiced at its save instead). By default the area's invoice dialog on the
    // quote's connection, user and settings, modal unless the quote is a window of its own.
    std::function<bool(const std::string& quoteNr)> NewInvoiceFromQuote = [this](const std::string& quoteNr) {
        return WriteInvoiceFromQuote(quoteNr);
    };
    void EditTemplate() override;

    THLQuoteEdit& Presenter() { return fEdit; }
    const std::string& QuoteNr() const { return fEdit.Record().quote_nr; }

    QLabel* lbProject = nullptr;
    QLineEdit* edQuotename = nullptr;
    QLineEdit* edQuoteNumber = nullptr;
    TqdHLValueEdit* edQuoteDate = nullptr;
    TqdHLValueEdit* edDateAccepted = nullptr;
    QComboBox* cbDeliveryTerms = nullptr;
    QComboBox* cbState = nullptr;
    QSpinBox* edProbability = nullptr;
    QToolButton* btnEditDeliveryTerms = nullptr;
    QPushButton* btnToInvoice = nullptr;
    QPushButton* btnToProject = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<std::string> ChooseProject(const std::string& clientNr);
    bool WriteInvoiceFromQuote(const std::string& quoteNr);
    // The client taken into the head: its name, its recipient and its VAT flag.
    void ClientChanged(const std::string& clientNr);
    void ClientEdited(const std::string& clientNr) override { ClientChanged(clientNr); }
    void ProjectShown(const std::string& projectNr) override;
    // The quote's fields of the shared head.
    THLDocHeadRecord Head();
    void BuildWidgets();
    void QuoteRecordToForm();
    void QuoteFormToRecord();
    void FormToRecord() override { QuoteFormToRecord(); }
    void UpdateDialogState() override { UpdateQuoteDialogState(); }
    void ShowLines(const std::string& focus = std::string()) override;
    bool SaveDocument(bool) override { return SaveQuote(); }
    void PrintOnClose() override { PrintQuote(false, false, false); }
    std::string ClientNr() const override { return fEdit.Record().client_nr; }
    std::string ProjectNr() const override { return fEdit.Record().project_nr; }
    std::string ContactNr() const override { return fEdit.Record().contact_nr; }
    TDateTime PrintedOn() const override { return fEdit.Record().date_printed; }
    std::string StoredNr() const override { return fEdit.Stored().quote_nr; }
    bool PresenterModified() const override { return fEdit.IsModified(); }
    // a changed quote always asks, locked or not
    bool ClosesWithoutQuestion() const override { return false; }

    THLQuoteEdit fEdit;
    bool fStartFromProject = false;
    TqdHLMRUComboBox* fDeliveryTerms = nullptr;
};

// The quote dialog as its openers make it: on the connection, user and settings given, acting and putting the quote
// out in its opener's context (HLDocDialogContext).
std::unique_ptr<TfrmQuoteEdit> HLMakeQuoteEdit(const std::shared_ptr<const THLDesktopContext>& opener,
                                               THLADConnection& connection, const THLUserContext& user,
                                               const TSysConfiguration& settings, QWidget* parent = nullptr);

// Opens the quote dialog: an existing quote, or (quoteNr empty) a new one of the client and project (the
// client taken from the project when empty), whose key goes into quoteNr. Needs "Angebote anzeigen"; a client
// without an address gets the question and no dialog. True when closed with OK (modal).
// newFromProject: the lines of the project taken over as soon as the dialog is shown (a missing client gives the
// information and the dialog still opens; the client comes from the project).
// Not modal, with a context (and its user's "UseModalDialogs" off), a stored or new quote opens as a window of its own
// on the context's connection, user and settings, and false is returned at once (a new quote's key goes into quoteNr
// at the opening; its save tells the lists); see HLDocWindowContext.
bool HLShowQuoteEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                     const TSysConfiguration& settings, std::string& quoteNr, const std::string& clientNr,
                     const std::string& projectNr, bool newFromProject = false, bool modal = true,
                     std::shared_ptr<const THLDesktopContext> context = nullptr);

} // namespace hl
