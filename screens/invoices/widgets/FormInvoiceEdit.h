#pragma once
// The invoice dialog ("Rechnung"): the head of one invoice (recipient, number, dates, payment terms, discount,
// skonto, paid amount, output type, texts before and after the lines, internal notes) over the invoices core's
// presenter, and the invoice's line grid with its row operations. The state refresh follows the core's dialog
// rules (colours, enabling, the lock, the modified marker); a locked invoice shows its lines read only.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdFuncsMemIni.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "screens/invoices/widgets/FormDocEdit.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "ui/components/qdEdits.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace hl {

class TqdHLButtonReminder;

class THLADConnection;
class THLDocumentPrintOutputs;
class THLUserContext;
class TqdHLCustomTree;
struct THLDesktopContext;
struct THLTimestampDialogEnv;

// The context an invoice or quote dialog acts and puts out in: its opener's narrowed to the dialog's user and
// connection (HLNarrowContext), with the outputs given in place of the opener's; none without an opener (every
// opener passes its own).
std::shared_ptr<const THLDesktopContext> HLDocDialogContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                            const THLUserContext& user, THLADConnection& connection,
                                                            const TSysConfiguration& settings,
                                                            THLDocumentPrintOutputs* outputs = nullptr);

// What a new invoice does as soon as its dialog is shown: nothing, lines from the open project items, or a
// billing-period line of the open time entries.
enum class THLInvoiceStartAction { None, OpenProjectItems, OpenTimes };

class TfrmInvoiceEdit : public TfrmDocEdit {
    Q_OBJECT
public:
    // The connection, the user and the settings must outlive the dialog.
    TfrmInvoiceEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                    QWidget* parent = nullptr);
    ~TfrmInvoiceEdit() override;

    // An existing invoice (false when it does not exist) or a new one of the client, project and recipient.
    bool OpenInvoice(const std::string& invoiceNr);
    void NewInvoice(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr,
                    THLInvoiceStartAction start = THLInvoiceStartAction::None);
    // Whether the start action of a new invoice still waits for the dialog to be shown.
    bool StartActionPending() const { return fStart != THLInvoiceStartAction::None; }
    // A new invoice with the head and the lines of the quote (false when the quote does not exist).
    bool NewInvoiceFromQuote(const std::string& quoteNr);
    // Saves head and lines (the core's checks first; with checkOpenTimes, as the OK and Save buttons do, a shown
    // block of open time entries is offered for taking over) and the due date's reminder; true when written.
    bool SaveInvoice(bool checkOpenTimes = false);
    // Told once a save stored an invoice made from a quote (the quote is finished and locked with it).
    THLEvent<void()> QuoteInvoiced;
    // The state refresh: the record from the controls, then colours, enabling and the title's markers.
    void UpdateInvoiceDialogState();

    // The output of the invoice by its output type, after the save question; outside the preview the print date
    // becomes today and the invoice is saved (write-protected), in the preview only an empty print date is set.
    // True when put out. All flags off: printed without a dialog.
    bool PrintInvoice(bool preview, bool email, bool pdfExport, bool sendToDatev);
    // The e-invoice file after the save question, with the mail dialog; the print date untouched.
    bool ExportXRechnung();
    // The save question with the text when modified: false for "Zurück" (or a failed save).
    bool SaveInvoiceIfModified(const std::string& text);
    // A billing period of the invoice's time entries as a new line (each further period saved in the dialog as a
    // line of its own); true when one was added.
    bool NewBillingPeriod();
    // The billing-period dialog on the focused billing-period line; true when changed.
    bool EditBillingPeriod();
    // Lines from the service catalogue, from the project items still to be billed, and pasted from the clipboard
    // (after the count question); true when lines were added.
    bool AddFromCatalog();
    bool AddFromProjectItems();
    bool PasteFromClipboard();
    // Project items to bill may be added: their module is on and the user may add project items.
    bool MayAddProjectItems() const;
    // "Zeitstempel ansehen": the time entries billed by the invoice's billing-period lines.
    void ShowIncludedTimes();

    // --- the open time entries of the client or project, shown as a block above the lines ---------------------
    // "Offene Zeiten": the block on or off (read again), the list modified.
    void SetShowOpenTimes(bool on);
    bool ShowOpenTimes() const { return fShowOpenTimes; }
    // The block read again (removed when off).
    void ReadOpenTimes();
    // The sum-up mode, the sum per user and the date range of the block (kept per user), each reading it again.
    void SetOpenTimesSumUpMode(TqdHLTreeReportingSumUpMode mode);
    void ToggleOpenTimesSumUpByUser();
    void SetOpenTimesDate(TqdHLTreeFilterDate date);
    TqdHLTreeReportingSumUpMode OpenTimesSumUpMode() const { return fSumUpMode; }
    bool OpenTimesSumUpByUser() const { return fSumUpByUser; }
    TqdHLTreeFilterDate OpenTimesDate() const { return fOpenTimesDate; }
    // "Offene Zeiten als Rechnungsposten einfügen": the take-over question; true when lines were taken over (the
    // open-time buttons are hidden until the lines are read again).
    bool TakeOverOpenTimes(const std::string& message = std::string());
    // "Zeitstempel ansehen" on an open-time row: its entries in the time-entry window, then the block read again.
    void ShowOpenTimeEntries();
    // "Abzurechnende Stunden ausblenden" of the focused line; true when toggled.
    bool ToggleHideHours();
    // The open sums (by default the sums list on the dialog's connection) and the time-entry window of an open-time
    // row (by default the time-entry area's window).
    THLOpenTimesSource OpenTimesSource = [this](const THLOpenTimesRequest& request) {
        return ReadOpenTimesSums(request);
    };
    std::function<void(const TInvoiceItemRec& row)> ShowOpenTimeRow = [this](const TInvoiceItemRec& row) {
        ShowTimestampsOf(row);
    };
    // The take-over question's answer (the button index of HLOpenTimesTakeOverButtons, -1 cancelled); by default
    // the button dialog.
    std::function<int(const std::string& text, const std::vector<std::string>& buttons)> AskOpenTimes =
        [this](const std::string& text, const std::vector<std::string>& buttons) {
            return AskOpenTimesInDialog(text, buttons);
        };
    // The chosen catalogue items and project items (";"-separated keys; none when cancelled) and the time-entry
    // window of the invoice; by default the prices and time-entry areas' windows.
    std::function<std::optional<std::string>()> SelectCatalogItems = [this] {
        return fItemsPage->ChooseCatalogItems();
    };
    std::function<std::optional<std::string>(const std::string& clientNr, const std::string& projectNr)>
        SelectProjectItems = [this](const std::string& clientNr, const std::string& projectNr) {
            return ChooseProjectItems(clientNr, projectNr);
        };
    std::function<void(const std::string& invoiceNr)> ShowTimes = [this](const std::string& invoiceNr) {
        ShowTimestampsOfInvoice(invoiceNr);
    };
    // "Zeitstempelliste drucken": the time-entry list printed with the invoice (kept per user).
    bool PrintTimestampList = false;
    // "Zahlungserinnerung schreiben": after the save question a new payment reminder of the invoice; when one was
    // saved, the invoice takes the reminder's mark. True when a reminder was saved.
    bool WritePaymentReminder();
    // The payment reminder dialog for a new reminder of the invoice, true when saved; by default the area's own.
    std::function<bool(const std::string& invoiceNr)> NewPaymentReminder = [this](const std::string& invoiceNr) {
        return WriteNewPaymentReminder(invoiceNr);
    };
    void EditTemplate() override;

    THLInvoiceEdit& Presenter() { return fEdit; }
    TqdHLListCore& Items() { return fItemsPage->Core; }
    THLInvoiceItemListBinding& ItemsBinding() { return fItemsPage->Binding; }
    TqdHLCustomTree& ItemsTree() { return *fItemsPage->Tree; }
    const std::string& InvoiceNr() const { return fEdit.Record().invoice_nr; }

    QLineEdit* edInvoiceNumber = nullptr;
    TqdHLValueEdit* edInvoiceDate = nullptr;
    QLineEdit* edInvoicename = nullptr;
    TqdHLValueEdit* edDatePayed = nullptr;
    TqdHLValueEdit* edInvoicePeriodStart = nullptr;
    TqdHLValueEdit* edInvoicePeriodEnd = nullptr;
    TqdHLMRUComboBox* cbPaymentTerms = nullptr;
    QToolButton* btnEditPaymentTerms = nullptr;
    TqdHLValueEdit* edSkontoPercentage = nullptr;
    TqdHLValueEdit* edSkontoDays = nullptr;
    TqdHLValueEdit* edInvoicePaymentReceived = nullptr;
    QLineEdit* edOrderNumber = nullptr;
    QComboBox* cbInvoiceOutputType = nullptr;
    QComboBox* cbXRechnungType = nullptr;
    QComboBox* cbXRechnungVersion = nullptr;
    QLineEdit* edReferencenumber = nullptr;
    QToolButton* btnBuildReference = nullptr;
    QToolButton* btnShowTimes = nullptr;
    QToolButton* btnOptions = nullptr;
    QAction* actPrintTimestampList = nullptr;
    QAction* actPaste = nullptr;
    QAction* actProjectItems = nullptr;
    QToolButton* btnEditDateRange = nullptr;
    QToolButton* btnOpenTimes = nullptr;
    QToolButton* btnOpenTimesSumUp = nullptr;
    QToolButton* btnOpenTimesDate = nullptr;
    QToolButton* btnXRechnung = nullptr;
    QToolButton* btnZugferd = nullptr;
    QToolButton* btnDatev = nullptr;
    QPushButton* btnMarkPaid = nullptr;
    QPushButton* btnPaymentReminder = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWidgets();
    // The output buttons of the line grid's tool bar and their state.
    void BuildOutputButtons(QWidget* page, QHBoxLayout* bar);
    void UpdateOutputButtons();
    // The new-items drop-down, "Zeitstempel ansehen", the print options and their state (FormInvoiceEditLines.cpp).
    void BuildLineCommands();
    void UpdateLineCommands();
    // The open-time buttons and the invoice's own context-menu entries (FormInvoiceEditOpenTimes.cpp).
    void BuildOpenTimeCommands();
    void UpdateOpenTimeCommands();
    THLOpenTimesTakeOver AskTakeOver(int sums, const std::string& message);
    // The defaults of OpenTimesSource, ShowOpenTimeRow and AskOpenTimes.
    THLOpenTimesSums ReadOpenTimesSums(const THLOpenTimesRequest& request) const;
    void ShowTimestampsOf(const TInvoiceItemRec& row);
    // The defaults of the pickers and windows above: the project items' picker, the time-entry window of the
    // invoice and the payment reminder dialog.
    std::optional<std::string> ChooseProjectItems(const std::string& clientNr, const std::string& projectNr);
    void ShowTimestampsOfInvoice(const std::string& invoiceNr);
    bool WriteNewPaymentReminder(const std::string& invoiceNr);
    int AskOpenTimesInDialog(const std::string& text, const std::vector<std::string>& buttons);
    // What the time-entry window of "Zeitstempel ansehen" works with: the dialog's connection and settings, the
    // context the invoice is put out with.
    THLTimestampDialogEnv TimestampsEnv() const;
    // A changed clipboard holding invoice lines, not seen before and not while loading: the dialog comes to the
    // front and pastes them (after the count question).
    void ClipboardChanged();
    // The e-invoice type and version and the QR reference with its panel, which is returned
    // (FormInvoiceEditHead.cpp).
    QWidget* BuildHeadExtras();
    void ExtrasToForm();
    void FormToExtras();
    void UpdateHeadExtras(bool headEnabled);
    // The invoice's fields of the shared head.
    THLDocHeadRecord Head();
    void InvoiceRecordToForm();
    void InvoiceFormToRecord();
    void PaymentTermsChanged();
    void MarkPaid();
    void FormToRecord() override { InvoiceFormToRecord(); }
    void UpdateDialogState() override { UpdateInvoiceDialogState(); }
    void ShowLines(const std::string& focus = std::string()) override;
    bool SaveDocument(bool fromButtons) override { return SaveInvoice(fromButtons); }
    void PrintOnClose() override { PrintInvoice(false, false, false, false); }
    std::string ClientNr() const override { return fEdit.Record().client_nr; }
    std::string ProjectNr() const override { return fEdit.Record().project_nr; }
    void ClientEdited(const std::string& clientNr) override;
    std::string ContactNr() const override { return fEdit.Record().contact_nr; }
    TDateTime PrintedOn() const override { return fEdit.Record().date_printed; }
    std::string StoredNr() const override { return fEdit.Stored().invoice_nr; }
    bool PresenterModified() const override { return fEdit.IsModified(); }
    bool ClosesWithoutQuestion() const override { return fEdit.IsLocked(); }

    THLInvoiceEdit fEdit;
    QString fLastClipboard;
    bool fShowOpenTimes = false, fSumUpByUser = true, fOpenTimesAdded = false;
    TqdHLTreeReportingSumUpMode fSumUpMode = hlsurpProject;
    TqdHLTreeFilterDate fOpenTimesDate = hlfdDateAll;
    THLInvoiceStartAction fStart = THLInvoiceStartAction::None;
};

// The invoice dialog as its openers make it: on the connection, user and settings given, acting and putting the
// invoice out in its opener's context (HLDocDialogContext).
std::unique_ptr<TfrmInvoiceEdit> HLMakeInvoiceEdit(const std::shared_ptr<const THLDesktopContext>& opener,
                                                   THLADConnection& connection, const THLUserContext& user,
                                                   const TSysConfiguration& settings, QWidget* parent = nullptr,
                                                   THLDocumentPrintOutputs* outputs = nullptr);

// Opens the invoice dialog: an existing invoice, or (invoiceNr empty) a new one of the client and project
// (the client taken from the project when empty). Needs "Rechnungen anzeigen"; a client without an address gets the
// question and no dialog. True when closed with OK; a new invoice's key then goes into invoiceNr.
// A new invoice runs the start action as soon as it is shown. The invoice and its time entries are put out through
// the outputs (null: the desktop's).
// Not modal, with a context (and its user's "UseModalDialogs" off), the invoice opens as a window of its own on the
// context's connection, user and settings, and false is returned at once (a new invoice's key goes into invoiceNr
// at the opening; its save tells the lists); see HLDocWindowContext.
bool HLShowInvoiceEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, std::string& invoiceNr, const std::string& clientNr,
                       const std::string& projectNr, THLInvoiceStartAction start = THLInvoiceStartAction::None,
                       THLDocumentPrintOutputs* outputs = nullptr, bool modal = true,
                       std::shared_ptr<const THLDesktopContext> context = nullptr);

// The invoice dialog for a new invoice made from the quote; needs "Rechnungen anzeigen". Modal: true when it stored
// the invoice (closed with OK, or saved and then closed), the key then in invoiceNr. As HLShowInvoiceEdit, not modal
// with a context it opens as a window of its own and false is returned at once; invoiced is then told when the window
// stores the invoice.
bool HLShowInvoiceFromQuote(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                            const TSysConfiguration& settings, const std::string& quoteNr, std::string& invoiceNr,
                            bool modal = true, std::shared_ptr<const THLDesktopContext> context = nullptr,
                            std::function<void()> invoiced = {});

} // namespace hl
