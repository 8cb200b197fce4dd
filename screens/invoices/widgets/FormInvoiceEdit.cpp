/*
 * Builds the invoice dialog on the base dialog TfrmDocEdit and opens it for a stored invoice, a
 * new one or one made from a quote. The edits and fEdit's record are kept in step by two methods:
 * InvoiceRecordToForm shows the record, and InvoiceFormToRecord takes back what was typed. Actions
 * that need current values call the second one first. UpdateInvoiceDialogState derives colours and
 * enabled buttons from the record and the user's rights, and does nothing while fLoading is set.
 * The free functions at the end check the viewing right, settle client and recipient, and run the
 * form modally or as a window with its own context.
 */
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/invoices/widgets/FormDateRangeEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "screens/prices/widgets/FormProjectItemsSelect.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsControlsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// What sets the invoice apart in the dialog shared with other document kinds: captions, object
// names, template masks and keys. Designated initialisers must stay in the order in which the
// struct declares its members, so a new entry goes to its declared place and not to the end. The
// two template masks are alternatives: a file RECHNUNG_A.json fits the second one only.
const THLDocDialogKind kInvoiceDialog{
    .Name = "frmInvoiceEdit",
    .Caption = "Rechnung",
    .PrintOnClose = "Rechnung drucken beim Schließen",
    .CloseQuestion = "Wollen Sie die Änderungen an der Rechnung speichern?",
    .SaveCaption = "Rechnung speichern",
    .HelpPrefix = "invoice",
    .ReminderTable = "invoices",
    .ReminderText = "Rechnung fällig",
    .LockText = "Rechnung ist schreibgeschützt",
    .NumberName = "edInvoiceNumber",
    .DateName = "edInvoiceDate",
    .SubjectName = "edInvoicename",
    .SubjectHint = nullptr,
    .VatCaption = "&USt.pflichtig",
    .TemplateMasks = "*INVOICE*.json;*RECHNUNG*.json",
    .ItemsCaption = "Rechnungsposten",
    .Items = {"TqdHLTreeInvoiceItems", "Rechnungsposten", "{7A2E4C19-3B5D-4F60-8C7E-1D2F3A4B5C6D}",
              "Neuen Rechnungsposten einfügen", "Rechnungsposten löschen", "Rechungsposten löschen",
              "{A49608F2-2173-45B2-A2FB-9EA81A42471A}"},
    .TextBefore = "Text vor dem Rechnungsblock",
    .TextAfter = "Text nach dem Rechnungsblock",
    .Notes = "Interne Notizen",
    .PhraseGroup = hltpInvoice,
    .UserFieldKey = "userfields_invoices",
};
const char* const kNewText =
    "Bitte ergänzen Sie die Angaben im Rechnungskopf und fügen die zu verrechnenden Rechnungsposten hinzu.";
// First filling of the terms combo, used until the user has a list of their own. The wording is
// more than display text: PaymentTermsChanged hands the chosen text to HLParsePaymentTerms and
// sets skonto and due date from the result, so a reworded entry can lead to other dates.
const char* const kTerms[] = {"Sofort fällig ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 30 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen",
                              "Zahlbar innerhalb 30 Tagen",
                              "siehe Bemerkung"};
// The position in this list is the value stored as invoiceoutputtype, from 0 for "Druck bzw. PDF"
// to 4 for "ZUGFeRD". Reordering the entries would change the meaning of stored invoices, and a
// new entry at the end also needs the upper bound in InvoiceRecordToForm raised.
const char* const kOutputTypes[] = {"Druck bzw. PDF", "QR-Rechnung", "GiroCode", "XRechnung", "ZUGFeRD"};

QString Q(const std::string& text) {
    return HLDocQ(text);
}
std::string S(const QString& text) {
    return HLDocS(text);
}

} // namespace

TfrmInvoiceEdit::TfrmInvoiceEdit(THLADConnection& connection, const THLUserContext& user,
                                 const TSysConfiguration& settings, QWidget* parent)
    : TfrmDocEdit(kInvoiceDialog, connection, user, settings, parent), fEdit(connection, user, settings) {
    // The totals settings are complete before BuildWidgets runs, because that passes them on to
    // EndHead together with the lines. The right to see prices is looked up once here and holds as
    // long as the dialog lives.
    fEdit.TotalsSettings.RoundMode = settings.invoice_roundmode;
    fEdit.TotalsSettings.DefaultVat = settings.invoice_default_vat;
    fEdit.TotalsSettings.PricesVisible = HLUserHasRightByRules(user, hlrights::PricesVisible);
    BuildWidgets();
}

// The picker's keys, or nullopt when it was not confirmed. A caller can thus tell a cancelled
// picker from a confirmed one that returned an empty string.
std::optional<std::string> TfrmInvoiceEdit::ChooseProjectItems(const std::string& clientNr,
                                                               const std::string& projectNr) {
    std::string nrs;
    if (!ShowProjectItemsSelect(this, clientNr, projectNr, std::string(), nrs, std::string(), 0, 0, &fConnection,
                                &fUser, Output()))
        return std::nullopt;
    return nrs;
}

// Starts from an empty reminder key and drops the key that may come back in it.
// WritePaymentReminder takes the reminder's key and date from the stored invoice instead.
bool TfrmInvoiceEdit::WriteNewPaymentReminder(const std::string& invoiceNr) {
    std::string reminderNr;
    return HLShowInvoiceReminderEdit(this, fConnection, fUser, fSettings, reminderNr, invoiceNr, Output());
}

// The layout is stored here and not left to the base destructor, since by then fEdit and the other
// members of this class would already be destroyed.
TfrmInvoiceEdit::~TfrmInvoiceEdit() {
    StoreLayout();
}

THLOpenTimesSums TfrmInvoiceEdit::ReadOpenTimesSums(const THLOpenTimesRequest& request) const {
    return HLReadOpenTimesSums(fConnection, fUser, request);
}

// The client comes from the invoice's record, while project, task and date range come from the
// line. The list is narrowed to times that are not accounted yet, so it shows what is still open
// for the line's period.
void TfrmInvoiceEdit::ShowTimestampsOf(const TInvoiceItemRec& row) {
    HLShowTimestamps(this, TimestampsEnv(), std::string(), fEdit.Record().client_nr, row.daterange_project_nr,
                     row.daterange_todo_nr, false, row.daterange_from, row.daterange_till, hlfstsNotAccounted,
                     hlfbaOnlyWhenNotArchived);
}

int TfrmInvoiceEdit::AskOpenTimesInDialog(const std::string& text, const std::vector<std::string>& buttons) {
    return HLShowButtonsDialog(text, "Offene Zeiten übernehmen", "icoQuestion", buttons, 0, std::string(), 0, false,
                               std::string(), this);
}

// Creates the widgets in an order the later steps depend on: the head's fields first, then their
// grid and tab chain, then the line page with its tool bar, at last the text pages and the closing
// row. The grid, the tab chain and ArrangeBar take plain pointers, so each widget must exist
// before the call that names it.
void TfrmInvoiceEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* head = BeginHead(layout);
    BuildHeadFields();
    // Further names for the edits that BuildHeadFields has just made, not edits of their own. They
    // can be set only after that call, and the base's code and this class then work on the same
    // widgets.
    edInvoiceNumber = fNumber;
    edInvoiceDate = fDate;
    edInvoicename = fSubject;
    const auto line = [this](const char* name) { return HeadLine(name); };
    edDatePayed = HeadValue("edDatePayed", true);
    edInvoicePeriodStart = HeadValue("edInvoicePeriodStart", true);
    edInvoicePeriodEnd = HeadValue("edInvoicePeriodEnd", true);
    // A grid entry takes a single widget as its field, so both dates share one container. Its zero
    // margins keep the edits in line with the fields above and below.
    auto* period = new QWidget(this);
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->addWidget(edInvoicePeriodStart);
    periodLayout->addWidget(new QLabel("-", period));
    periodLayout->addWidget(edInvoicePeriodEnd);
    // The terms used last (kept per user), the designed ones to begin with.
    cbPaymentTerms = HLAddDocTermsCombo(this, "cbPaymentTerms", "MRUPaymentTerms",
                                        std::vector<std::string>(std::begin(kTerms), std::end(kTerms)),
                                        "Zahlungsbedingungen", &btnEditPaymentTerms);
    // Two signals are needed: textActivated for an entry picked from the list and textEdited for
    // typing. Neither is sent when code sets the text, so showing a stored invoice does not
    // recompute its due date and skonto.
    HLConnect(cbPaymentTerms, &QComboBox::textActivated, this, [this] { PaymentTermsChanged(); });
    HLConnect(cbPaymentTerms->lineEdit(), &QLineEdit::textEdited, this, [this] { PaymentTermsChanged(); });
    edSkontoPercentage = HeadValue("edSkontoPercentage", false, "0.##");
    edSkontoPercentage->SetField(HLPercentField());
    edSkontoDays = HeadValue("edSkontoDays", false, "#");
    THLNumberField days;
    days.Minimum = -99999;
    days.Maximum = 99999;
    days.Decimals = 0;
    edSkontoDays->SetField(days);
    edInvoicePaymentReceived = HeadValue("edInvoicePaymentReceived", false, ",0.00");
    edInvoicePaymentReceived->SetAmountField(); // an amount beyond the range is answered, never saturated
    edOrderNumber = line("edOrderNumber");
    cbInvoiceOutputType = new QComboBox(this);
    cbInvoiceOutputType->setObjectName("cbInvoiceOutputType");
    for (const char* t : kOutputTypes) cbInvoiceOutputType->addItem(t);
    // A refused choice puts the combo back to the type the record still holds. Setting the index
    // from code does not send activated, so the handler does not call itself. The state is
    // refreshed in both cases.
    HLConnect(cbInvoiceOutputType, &QComboBox::activated, this, [this](int index) {
        if (!fEdit.ChooseOutputType(index)) cbInvoiceOutputType->setCurrentIndex(fEdit.Record().invoiceoutputtype);
        UpdateInvoiceDialogState();
    });
    QWidget* reference = BuildHeadExtras();
    // Each entry names its row and column, both counted from 0, then caption, field and the
    // buttons beside it. {2, 1, "Fällig am", ...} is therefore the third row of the middle column,
    // with the reminder bell next to the date. The place comes from these numbers and not from the
    // order of the list, so a new field needs a free pair. The closing true marks fields that are
    // hidden together with their caption.
    LayHead(head, {{0, 0, "Kunde", lbClient, {btnOpenClient, btnOpenProject}},
                   {1, 0, "Rechnungsempfänger", cbRecepient, {btnEditContact}},
                   {2, 0, "interner Rechnungsbetreff", edInvoicename},
                   {3, 0, "Zahlungsbedingung", cbPaymentTerms, {btnEditPaymentTerms}},
                   {4, 0, "Bestellnummer", edOrderNumber},
                   {5, 0, "Leistungszeitraum", period},
                   {0, 1, "Rechnungsnr.", edInvoiceNumber},
                   {1, 1, "Rechnungsdatum", edInvoiceDate},
                   {2, 1, "Fällig am", edDueDate, {btnReminder}},
                   {3, 1, "Druckdatum", edPrintdate},
                   {4, 1, "Bezahlt am", edDatePayed},
                   {5, 1, "Ausgabe als", cbInvoiceOutputType},
                   {0, 2, "Rabatt (%)", edDiscountpercentage},
                   {1, 2, "Skonto (%)", edSkontoPercentage},
                   {2, 2, "Skonto (Tage)", edSkontoDays},
                   {3, 2, "Bisher bezahlt", edInvoicePaymentReceived},
                   {7, 2, nullptr, chkbxHasVAT},
                   // The template and the e-invoice's and QR reference's fields are shown and hidden with their
                   // captions.
                   {4, 2, "Vorlage", cbTemplates, {btnEditTemplate}, true},
                   {5, 2, "Typ", cbXRechnungType, {}, true},
                   {6, 2, "Version", cbXRechnungVersion, {}, true},
                   {6, 1, "Referenznummer (26-stellig)", reference, {}, true},
                   {6, 0, "Währung", cbCurrency, {}, true}});
    // Tab reads the head column by column, each from its top.
    HLSetTabChain({btnOpenClient,        btnOpenProject,      cbRecepient,         btnEditContact,
                   edInvoicename,        cbPaymentTerms,      btnEditPaymentTerms, edOrderNumber,
                   edInvoicePeriodStart, edInvoicePeriodEnd,  cbCurrency,          edInvoiceNumber,
                   edInvoiceDate,        edDueDate,           btnReminder,         edPrintdate,
                   edDatePayed,          cbInvoiceOutputType, edReferencenumber,   btnBuildReference,
                   edDiscountpercentage, edSkontoPercentage,  edSkontoDays,        edInvoicePaymentReceived,
                   cbTemplates,          btnEditTemplate,     cbXRechnungType,     cbXRechnungVersion,
                   chkbxHasVAT});
    EndHead(layout, head, fEdit.Items, fEdit.TotalsSettings);
    btnEditDateRange = ItemsTool(
        "btnEditDateRange", "Zeitraum", "Abrechnungszeitraum bearbeiten", [this] { EditBillingPeriod(); }, true);
    BuildLineCommands();
    BuildOpenTimeCommands();
    // The line page is there only after EndHead, and its bar is the parent row for the output
    // buttons. The buttons used in ArrangeBar below come from these build steps, so that call has
    // to stay behind them.
    BuildOutputButtons(fItemsPage, fItemsPage->Bar);
    // Times and print options, the outputs, the view and row operations, the open times, then delete and new.
    TqdDocItemsPage& page = *fItemsPage;
    page.btnDelete->setText("&Löschen");
    page.ArrangeBar({btnShowTimes,      btnOptions,        btnXRechnung,   btnZugferd,       btnPrint,
                     btnDatev,          btnEmail,          btnPDFExport,   btnPreview,       page.btnCollapseAll,
                     page.btnExpandAll, page.btnMoveDown,  page.btnMoveUp, btnEditDateRange, page.btnGroupBy,
                     btnOpenTimesDate,  btnOpenTimesSumUp, btnOpenTimes,   page.btnDelete,   btnNewItems});
    BuildPages(layout);

    // Both buttons are created when BuildClosingRow calls this function, and their pointers are
    // set only then. UpdateInvoiceDialogState uses them without a null check, so it must not get
    // past its fLoading test before this point.
    BuildClosingRow(layout, [this]() -> std::vector<QWidget*> {
        btnMarkPaid = KindButton("btnMarkPaid", "Rechnung als bezahlt kennzeichnen", [this] { MarkPaid(); });
        btnPaymentReminder =
            KindButton("btnPaymentReminder", "Zahlungserinnerung schreiben", [this] { WritePaymentReminder(); });
        return {btnMarkPaid, btnPaymentReminder};
    });
}

// False when the invoice could not be opened; the form is then left unfilled, and
// HLShowInvoiceEdit drops it without showing it. WritePaymentReminder also calls this on an open
// dialog to read the same invoice again.
bool TfrmInvoiceEdit::OpenInvoice(const std::string& invoiceNr) {
    if (!OpenInGrouping(fEdit, invoiceNr)) return false;
    ShowRecord("Rechnung bearbeiten", "Hier können Sie die Erfassungsdaten einer Rechnung ändern.",
               [this] { InvoiceRecordToForm(); });
    return true;
}

// Keys for client, project and contact go to the edit unchecked, so the caller settles them
// beforehand. The start action is only remembered here; showEvent carries it out.
void TfrmInvoiceEdit::NewInvoice(const std::string& clientNr, const std::string& projectNr,
                                 const std::string& contactNr, THLInvoiceStartAction start) {
    fEdit.InitNew(clientNr, projectNr, contactNr);
    fStart = start;
    ShowRecord("Neue Rechnung erstellen", kNewText, [this] { InvoiceRecordToForm(); });
}

void TfrmInvoiceEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        // Both start actions open a dialog on top of this one, so they wait for a timer instead of
        // running inside the show event.
        if (fStart == THLInvoiceStartAction::None) return;
        // The start action runs once the dialog is on screen.
        HLSingleShot(10, this, [this] {
            // The action is taken out of fStart before it runs. If the dialog is shown again
            // meanwhile, a second timer finds None and does nothing, so the picker cannot open
            // twice.
            const THLInvoiceStartAction start = fStart;
            fStart = THLInvoiceStartAction::None;
            if (start == THLInvoiceStartAction::OpenProjectItems) AddFromProjectItems();
            if (start == THLInvoiceStartAction::OpenTimes) NewBillingPeriod();
        });
    });
}

bool TfrmInvoiceEdit::NewInvoiceFromQuote(const std::string& quoteNr) {
    // Only a quote that is not cancelled gives a client. A cancelled or unknown quote, or one
    // without a client, yields an empty text and ends the call before the record is touched.
    const std::string client =
        HLDocText(fConnection, "select client_nr from quotes where quote_nr = :nr and storniert is null", quoteNr);
    if (client.empty()) return false;
    // The empty invoice is set up first and the quote copied into it; the other way round, the
    // set-up would come after the copied values. No project or contact is passed on here.
    fEdit.InitNew(client, std::string(), std::string());
    if (!fEdit.CopyFromQuote(quoteNr)) return false;
    ShowRecord("Neue Rechnung erstellen", kNewText, [this] { InvoiceRecordToForm(); });
    return true;
}

// Maps the invoice's own field names to the head the base dialog knows, so that HeadToForm,
// FormToHead and AfterSave need no knowledge of invoice fields. It is made anew from the current
// record for each use.
THLDocHeadRecord TfrmInvoiceEdit::Head() {
    THLInvoiceData& r = fEdit.Record();
    return HLDocHeadOf(r, r.invoice_nr, r.invoicenumber, r.invoicedate, r.invoicename, r.date_due,
                       r.invoicecommentbefore, r.invoicecomment);
}

// Fills all edits from the record while fLoading is set, which keeps PaymentTermsChanged and
// UpdateInvoiceDialogState from acting on a half-filled form. The lines, and the open times when
// wanted, are shown after the flag is cleared, so their updates work on the complete form.
void TfrmInvoiceEdit::InvoiceRecordToForm() {
    fLoading = true;
    const THLInvoiceData& r = fEdit.Record();
    HeadToForm(Head());
    edDatePayed->SetDate(r.date_payed);
    edInvoicePeriodStart->SetDate(r.date_invoiceperiod_start);
    edInvoicePeriodEnd->SetDate(r.date_invoiceperiod_end);
    cbPaymentTerms->setEditText(Q(r.paymentterms));
    edSkontoPercentage->SetNumber(r.skontopercentage);
    edSkontoDays->SetNumber(r.skontodays);
    edInvoicePaymentReceived->SetAmount(r.payment_received);
    edOrderNumber->setText(Q(r.ordernumber));
    // Keeps an unexpected stored type within the five entries: 7 selects index 4, "ZUGFeRD", and
    // -1 selects index 0. Without the clamp the combo could end up with no selection.
    cbInvoiceOutputType->setCurrentIndex(std::clamp(r.invoiceoutputtype, 0, 4));
    ExtrasToForm();
    fOpenTimesAdded = false;
    fLoading = false;
    ShowLines();
    if (fShowOpenTimes) ReadOpenTimes();
}

// Takes over everything typed in the head. Call it before reading the record for a save, a
// proposal or a new line, as the record otherwise still holds the values from the last transfer.
// The skonto reaches fEdit.Items before FormToHead is called with those same lines.
void TfrmInvoiceEdit::InvoiceFormToRecord() {
    THLInvoiceData& r = fEdit.Record();
    r.date_payed = edDatePayed->Date();
    r.date_invoiceperiod_start = edInvoicePeriodStart->Date();
    r.date_invoiceperiod_end = edInvoicePeriodEnd->Date();
    r.paymentterms = S(cbPaymentTerms->currentText()).substr(0, 120);
    r.skontopercentage = edSkontoPercentage->Number(); // outside -100 to 100 refused on save
    // The edit delivers a double, and converting one beyond the int32 range is undefined. The
    // bounds of one billion lie inside that range: 14 stays 14, while 5e9 would become 1000000000.
    r.skontodays = static_cast<std::int32_t>(std::clamp(edSkontoDays->Number(), -1e9, 1e9));
    r.payment_received = edInvoicePaymentReceived->Amount();
    r.ordernumber = S(edOrderNumber->text());
    // A combo without a selection reports -1, which is stored as type 0.
    r.invoiceoutputtype = std::max(0, cbInvoiceOutputType->currentIndex());
    FormToExtras();
    // The skonto goes to the lines with the head's discount and VAT flag.
    fEdit.Items.SkontoPercentage = r.skontopercentage;
    fEdit.Items.SkontoDays = r.skontodays;
    FormToHead(Head(), fEdit.Items, fEdit.TotalsSettings);
}

// The typed values are taken over first, because the recipient combo is refilled and its selection
// then comes from the record's contact. The client's name is read again from the database, as it
// may just have been changed.
void TfrmInvoiceEdit::ClientEdited(const std::string& clientNr) {
    InvoiceFormToRecord();
    lbClient->setText(Q(HLDocText(fConnection, "select clientname from clients where client_nr = :nr", clientNr)));
    HLFillRecipientCombo(fConnection, cbRecepient, clientNr, fEdit.Record().contact_nr);
}

void TfrmInvoiceEdit::ShowLines(const std::string& focus) {
    ShowLinesOf(fEdit, HLUserHasRightByRules(fUser, hlrights::EditInvoice), focus);
}

// Derives skonto and due date from the terms text and overwrites what the three edits held. Blank
// terms change nothing, so clearing the field keeps the dates and percentages.
void TfrmInvoiceEdit::PaymentTermsChanged() {
    const std::string terms = S(cbPaymentTerms->currentText());
    if (fLoading || Trim(terms).empty()) return;
    const THLPaymentTerms t = HLParsePaymentTerms(terms);
    const TDateTime invoiceDate = edInvoiceDate->Date();
    edSkontoPercentage->SetNumber(t.SkontoPercentage);
    edSkontoDays->SetNumber(t.SkontoDays);
    // A date counts in days, so adding the parsed number moves it by that many calendar days: 1
    // March with 30 due days gives 31 March.
    edDueDate->SetDate(invoiceDate + t.DueDays);
    ShowLines();
}

// The typed head goes to the record first, so the proposed day and the booked payment rest on what
// the user sees. When the date question is cancelled no payment is entered. Afterwards only the
// two fields shown here are copied back to the form.
void TfrmInvoiceEdit::MarkPaid() {
    InvoiceFormToRecord();
    TDateTime day = fEdit.MarkPaidProposal();
    if (!InputDate(this, "Rechnung bezahlt", "Bezahlt am", day)) return;
    fEdit.MarkPaid(day);
    edDatePayed->SetDate(fEdit.Record().date_payed);
    edInvoicePaymentReceived->SetAmount(fEdit.Record().payment_received);
    UpdateInvoiceDialogState();
}

// Adds one or more billing periods as new lines. The result tells how the dialog ended: after a
// cancel it is false, yet lines already added through "Speichern && Neu" stay in the list. The
// confirmed last period is not passed through add and is appended after the dialog.
bool TfrmInvoiceEdit::NewBillingPeriod() {
    if (fItemsPage->Binding.Facts.ReadOnly) return false;
    InvoiceFormToRecord();
    const THLInvoiceData& r = fEdit.Record();
    TInvoiceItemRec row;
    row.invoice_nr = r.invoice_nr;
    row.client_nr = r.client_nr;
    // An unset project key is turned into an empty text, so the new line carries either a real key
    // or none.
    row.project_nr = HLIsSetNr(r.project_nr) ? r.project_nr : std::string();
    row.itemdate = Date();
    TqdDocItemsPage& page = *fItemsPage;
    // Every period saved with "Speichern && Neu" becomes a line of its own.
    const auto add = [&page](const TInvoiceItemRec& period) { page.Binding.AddRow(page.Core, period); };
    if (!ShowDateRangeEdit(this, fConnection, fUser, fSettings, fEdit.TotalsSettings, row, add, Output())) return false;
    page.Binding.AddRow(page.Core, row);
    return true;
}

bool TfrmInvoiceEdit::EditBillingPeriod() {
    TInvoiceItemRec* row = fItemsPage->Binding.FocusedRow(fItemsPage->Core);
    if (!row || !row->IsBillingPeriod() || fItemsPage->Binding.Facts.ReadOnly) return false;
    // The dialog works on a copy, so cancelling leaves the line as it was. The empty function
    // stands where NewBillingPeriod passes add: this call changes one existing line and offers no
    // way to append others.
    TInvoiceItemRec changed = *row;
    if (!ShowDateRangeEdit(this, fConnection, fUser, fSettings, fEdit.TotalsSettings, changed, {}, Output()))
        return false;
    *row = changed;
    fItemsPage->Binding.RowChanged(fItemsPage->Core, changed.invoiceitem_nr);
    return true;
}

// The reminder refers to the stored invoice, so changes are offered for saving first. The user may
// also go on without saving; the invoice then still counts as modified after the reminder is
// written, which is why two ways follow below.
bool TfrmInvoiceEdit::WritePaymentReminder() {
    if (!SaveInvoiceIfModified("Um eine Zahlungserinnerung versenden zu können, müssen Sie erst die vorgenommenen "
                               "Änderungen übernehmen.\r\n\r\nWollen Sie die Rechnung nun speichern?"))
        return false;
    const std::string invoiceNr = InvoiceNr();
    if (!NewPaymentReminder(invoiceNr)) return false;
    // The reminder marked the stored invoice: an unchanged invoice is read again, a changed one takes the mark.
    if (!fEdit.IsModified()) {
        OpenInvoice(invoiceNr);
    } else {
        // Reading the whole invoice again would discard what the user typed. Only the reminder's
        // key and date are taken from the database, so a later save writes the new mark and not
        // the old values. If the read fails, the record stays unchanged.
        THLObjectInvoiceDB stored(&fConnection);
        if (stored.ReadFromDB(invoiceNr) == 0) {
            fEdit.Record().invoicereminder_nr = stored.fields.invoicereminder_nr;
            fEdit.Record().date_reminder = stored.fields.date_reminder;
        }
    }
    return true;
}

// Recomputes colours and enabled states from the record and the rights, so changes in the edits
// must have reached the record before they count here. The rules themselves sit in
// HLInvoiceDialogState; this method collects the input and applies the answer to the widgets.
void TfrmInvoiceEdit::UpdateInvoiceDialogState() {
    if (fLoading) return;
    const bool mayEdit = HLUserHasRightByRules(fUser, hlrights::EditInvoice);
    THLInvoiceDialogInput in = StateInput(fEdit, mayEdit);
    in.MayShowClients = HLUserHasRightByRules(fUser, hlrights::ViewClients);
    in.MayShowProjects = HLUserHasRightByRules(fUser, hlrights::ViewProject);
    in.MayShowContacts = HLUserHasRightByRules(fUser, hlrights::ViewContacts);
    const THLInvoiceDialogState s = HLInvoiceDialogState(in);
    const bool readOnly = !s.HeadEnabled || fEdit.Record().isreadonly;
    ShowHeadState(HLDocHeadStateOf(s),
                  {edDatePayed, edInvoicePeriodStart, edInvoicePeriodEnd, cbPaymentTerms, edSkontoPercentage,
                   edSkontoDays, edInvoicePaymentReceived, edOrderNumber, cbInvoiceOutputType, btnEditPaymentTerms},
                  fEdit.Record().isreadonly, fEdit.IsLocked());
    UpdateHeadExtras(s.HeadEnabled);
    chkbxHasVAT->setToolTip(Q(s.VatHint));
    HLDocColour(edDueDate, s.DueDateRed);
    HLDocColour(edDatePayed, s.DueDateRed);
    HLDocColour(edInvoicePaymentReceived, s.ReceivedRed);
    btnMarkPaid->setEnabled(s.MarkPaidEnabled);
    // The bell needs a due date as well as the rule's consent; a due date of 0 means that none is
    // set.
    btnReminder->setEnabled(s.ReminderBellEnabled && fEdit.Record().date_due > 0);
    btnPaymentReminder->setEnabled(s.PaymentReminderEnabled);
    // The edit works on the focused line when it is a billing period.
    UpdateLineCommands();
    // Enabled as soon as there is one line of whatever kind in an editable invoice. Whether the
    // focused line is a billing period is tested by EditBillingPeriod when the button is pressed.
    btnEditDateRange->setEnabled(!readOnly && mayEdit && fItemsPage->Binding.Items &&
                                 fItemsPage->Binding.Items->Count() > 0);
    UpdateOutputButtons();
    UpdateOpenTimeCommands();
}

// Stores the invoice and then shows it again from the record. When the typed input is refused, the
// save ends before InvoiceFormToRecord, so the record keeps its earlier values. Nothing after the
// if block runs on failure, and the form stays as typed.
bool TfrmInvoiceEdit::SaveInvoice(bool checkOpenTimes) {
    if (!HLCheckTypedInput(this)) return false;
    InvoiceFormToRecord();
    // Noted before the save, so the test at the end does not depend on what Save leaves in
    // SourceQuote_Nr.
    const bool fromQuote = HLIsSetNr(fEdit.SourceQuote_Nr);
    const bool saved = HLRunReportingFailure(
        [&] {
            return fEdit.Save(!checkOpenTimes, [this](int sums) {
                return AskTakeOver(sums, "Sie haben noch offene Zeiten die bisher noch nicht abgerechnet wurden.");
            });
        },
        this);
    if (saved) {
        // Has to be cleared before InvoiceRecordToForm below, which would otherwise read the open
        // times again.
        fShowOpenTimes = false; // the block went with the save
        // The terms enter the list of recent ones only after a successful save, and only if there
        // is a parameter store and the text is not blank.
        if (HLUserParamStore() && !Trim(fEdit.Record().paymentterms).empty()) cbPaymentTerms->SaveTextToMRU(true);
        AfterSave(Head());
        HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, fEdit.Record().invoice_nr);
        InvoiceRecordToForm();
        // Runs last, when the invoice is stored and the form is up to date again, so the receiver
        // can rely on both.
        if (fromQuote && QuoteInvoiced) QuoteInvoiced();
    }
    return saved;
}

std::unique_ptr<TfrmInvoiceEdit> HLMakeInvoiceEdit(const std::shared_ptr<const THLDesktopContext>& opener,
                                                   THLADConnection& connection, const THLUserContext& user,
                                                   const TSysConfiguration& settings, QWidget* parent,
                                                   THLDocumentPrintOutputs* outputs) {
    auto form = std::make_unique<TfrmInvoiceEdit>(connection, user, settings, parent);
    // The output context is set after construction, so nothing in the constructor may count on it.
    // Callers get the form ready for OpenInvoice, NewInvoice or NewInvoiceFromQuote.
    form->OutputContext = HLDocDialogContext(opener, user, connection, settings, outputs);
    return form;
}

// Opens the invoice named by invoiceNr, or a new one when it is empty. For a new one the client is
// settled first, then the recipient, then the form is made; giving up at either question returns
// false and leaves invoiceNr empty.
bool HLShowInvoiceEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, std::string& invoiceNr, const std::string& clientNr,
                       const std::string& projectNr, THLInvoiceStartAction start, THLDocumentPrintOutputs* outputs,
                       bool modal, std::shared_ptr<const THLDesktopContext> context) {
    if (!HLUserHasRightByRules(user, hlrights::ViewInvoices)) return false;
    // A stored or new invoice may open as a window of its own, on its context's connection, user and settings.
    std::shared_ptr<const THLDesktopContext> window = HLDocWindowContext(modal, context);
    // These references point into the window's context when there is one. They are not used after
    // window is handed over at the end, so this function does not depend on how long the context
    // lives from then on.
    THLADConnection& c = window ? *window->Connections.Main : connection;
    const THLUserContext& u = window ? window->User.Context() : user;
    const TSysConfiguration& sys = window ? *window->Settings.System : settings;
    // The dialog is made once it is sure to open (its template list may show a message).
    const auto makeForm = [&] {
        // A window of its own gets no parent, since Qt deletes a child widget along with its
        // parent and the window would vanish with the opener.
        return HLMakeInvoiceEdit(window ? window : context, c, u, sys, window ? nullptr : owner, outputs);
    };
    if (!invoiceNr.empty()) {
        std::unique_ptr<TfrmInvoiceEdit> form = makeForm();
        if (!form->OpenInvoice(invoiceNr)) return false;
        return HLDocShowOrExec(std::move(form), std::move(window));
    }
    const std::string project = HLIsSetNr(projectNr) ? projectNr : std::string();
    const std::optional<std::string> client =
        HLDocClientOf(owner, c, clientNr, project, "Rechnungsempfänger wählen",
                      "Bitte wählen Sie den Kunden dem Sie die Rechnung senden möchten.",
                      HLDocDialogContext(window ? window : context, u, c, sys, outputs));
    if (!client) return false;
    if (client->empty()) {
        HLShowInfoMessageOnForm(owner, "Sie benötigen einen Kunden um eine Rechnung erstellen zu können.",
                                "Keine Kundenanschrift");
        return false;
    }
    const std::optional<std::string> recipient =
        HLDocRecipientOf(owner, *client, [&] { return HLInvoiceRecipientFor(c, *client, project); });
    if (!recipient) return false;
    std::unique_ptr<TfrmInvoiceEdit> form = makeForm();
    form->NewInvoice(*client, project, *recipient, start);
    // a window of its own holds the new key from the opening on (stored by its save); a modal dialog when saved
    const std::string made = form->InvoiceNr();
    // Key and kind of window are noted before the next line, since both form and window are empty
    // after being moved from. After a modal dialog that was not saved, invoiceNr keeps its old
    // content.
    const bool own = window != nullptr;
    const bool ok = HLDocShowOrExec(std::move(form), std::move(window));
    if (ok || own) invoiceNr = made;
    return ok;
}

bool HLShowInvoiceFromQuote(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                            const TSysConfiguration& settings, const std::string& quoteNr, std::string& invoiceNr,
                            bool modal, std::shared_ptr<const THLDesktopContext> context,
                            std::function<void()> invoiced) {
    if (!HLUserHasRightByRules(user, hlrights::ViewInvoices)) return false;
    std::shared_ptr<const THLDesktopContext> window = HLDocWindowContext(modal, context);
    THLADConnection& c = window ? *window->Connections.Main : connection;
    const THLUserContext& u = window ? window->User.Context() : user;
    const TSysConfiguration& sys = window ? *window->Settings.System : settings;
    std::unique_ptr<TfrmInvoiceEdit> form =
        HLMakeInvoiceEdit(window ? window : context, c, u, sys, window ? nullptr : owner);
    if (!form->NewInvoiceFromQuote(quoteNr)) return false;
    const std::string made = form->InvoiceNr();
    const bool own = window != nullptr;
    // a window of its own tells of the invoice when it stores it; a modal dialog answers whether it stored it (also
    // by "Speichern" before it was closed otherwise)
    bool stored = false;
    // The two kinds need different receivers. A modal call returns only after the dialog is
    // closed, so its function may refer to the local variable stored. A window of its own lives on
    // after this function returns, so it gets the caller's function by move and must not refer to
    // locals.
    if (own)
        form->QuoteInvoiced = std::move(invoiced);
    else
        form->QuoteInvoiced = [&stored] { stored = true; };
    HLDocShowOrExec(std::move(form), std::move(window));
    // For a window of its own invoiceNr is set at once, but the result is false because nothing is
    // stored yet; the caller hears of the save through invoiced. For a modal dialog, key and
    // result both depend on a save having taken place.
    if (stored || own) invoiceNr = made;
    return stored;
}

} // namespace hl
