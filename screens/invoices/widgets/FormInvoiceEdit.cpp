#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "reporting/HLFRDocumentPrint.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/invoices/widgets/FormDateRangeEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kLockText = "Rechnung ist schreibgeschützt";
const char* const kFormSection = "frmInvoiceEdit";
const char* const kNewText =
    "Bitte ergänzen Sie die Angaben im Rechnungskopf und fügen die zu verrechnenden Rechnungsposten hinzu.";
const char* const kTerms[] = {"Sofort fällig ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 30 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen",
                              "Zahlbar innerhalb 30 Tagen",
                              "siehe Bemerkung"};
const char* const kOutputTypes[] = {"Druck bzw. PDF", "QR-Rechnung", "GiroCode", "XRechnung", "ZUGFeRD"};

QString Q(const std::string& text) {
    return HLDocQ(text);
}
std::string S(const QString& text) {
    return HLDocS(text);
}
QString Day(TDateTime d) {
    return HLDocDay(d);
}
TDateTime ReadDay(const QLineEdit* edit, TDateTime old) {
    return HLDocReadDay(edit, old);
}
QString Number(double value, const char* format = "0.00") {
    return HLDocNumber(value, format);
}
double ReadNumber(const QLineEdit* edit, double old) {
    return HLDocReadNumber(edit, old);
}

// The time-entry dialog's invoice button and the time-entry list's invoice command open this dialog, modal, on the
// program's connection, user and settings.
const bool kInvoiceOpenerInstalled = [] {
    TfrmTimeEdit::SetInvoiceOpener([](QWidget* owner, const std::string& key) {
        const THLDesktopContext* const program = nullptr; // the program's connection and user
        THLADConnection* connection = HLContextConnection(program);
        if (!connection || !SysConfiguration || !HLIsSetNr(key)) return;
        std::string invoice = key;
        HLShowInvoiceEdit(owner, *connection, HLContextUser(program), *SysConfiguration, invoice, std::string(),
                          std::string());
    });
    return true;
}();

} // namespace

TfrmInvoiceEdit::TfrmInvoiceEdit(THLADConnection& connection, const THLUserContext& user,
                                 const TSysConfiguration& settings, QWidget* parent)
    : QDialog(parent), fConnection(connection), fUser(user), fSettings(settings), fEdit(connection, user, settings) {
    setObjectName("frmInvoiceEdit");
    setWindowTitle("Rechnung");
    fEdit.TotalsSettings.RoundMode = settings.invoice_roundmode;
    fEdit.TotalsSettings.DefaultVat = settings.invoice_default_vat;
    fEdit.TotalsSettings.PricesVisible = user.HoldsRight(hlrights::PricesVisible);
    BuildWidgets();
}

TfrmInvoiceEdit::~TfrmInvoiceEdit() {
    HLWriteUserParam(kFormSection, "PrintOnClose", Variant(chkbxPrintOnClose->isChecked()));
    HLWriteUserParam(kFormSection, "paKeyHintsVisible", Variant(fItemsPage->KeyHintsWanted()));
    HLWriteUserParam(kFormSection, "pcItems.ActivePageIndex", Variant(pcItems->currentIndex()));
    delete fItemsPage;
    fItemsPage = nullptr;
}

void TfrmInvoiceEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    lbTitle = HLAddDocTitle(this, layout);
    lbHeaderText = HLAddDocHeaderText(this, layout);

    auto* head = new QGridLayout;
    const auto line = [this](const char* name, int maxLength = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0) e->setMaxLength(maxLength);
        connect(e, &QLineEdit::textEdited, this, [this] { UpdateInvoiceDialogState(); });
        return e;
    };
    const auto add = [&](int row, int column, const char* caption, QWidget* w) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        head->addWidget(label, row, column * 2);
        head->addWidget(w, row, column * 2 + 1);
    };
    lbClient = new QLabel(this);
    lbClient->setObjectName("cbClient");
    cbRecepient = new QComboBox(this);
    cbRecepient->setObjectName("cbRecepient");
    connect(cbRecepient, &QComboBox::activated, this, [this] { UpdateInvoiceDialogState(); });
    edInvoiceNumber = line("edInvoiceNumber");
    edInvoiceDate = line("edInvoiceDate");
    edInvoicename = line("edInvoicename", 80);
    edDueDate = line("edDueDate");
    edPrintdate = line("edPrintdate");
    edPrintdate->setReadOnly(true);
    edDatePayed = line("edDatePayed");
    edInvoicePeriodStart = line("edInvoicePeriodStart");
    edInvoicePeriodEnd = line("edInvoicePeriodEnd");
    auto* period = new QWidget(this);
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->addWidget(edInvoicePeriodStart);
    periodLayout->addWidget(new QLabel("-", period));
    periodLayout->addWidget(edInvoicePeriodEnd);
    chkbxHasVAT = new QCheckBox("&USt.pflichtig", this);
    chkbxHasVAT->setObjectName("chkbxHasVAT");
    connect(chkbxHasVAT, &QCheckBox::clicked, this, [this] {
        InvoiceFormToRecord();
        ShowLines();
    });
    // The terms used last (kept per user), the designed ones to begin with.
    cbPaymentTerms = HLAddDocTermsCombo(this, "cbPaymentTerms", "MRUPaymentTerms",
                                        std::vector<std::string>(std::begin(kTerms), std::end(kTerms)),
                                        "Zahlungsbedingungen", &btnEditPaymentTerms);
    connect(cbPaymentTerms, &QComboBox::textActivated, this, [this] { PaymentTermsChanged(); });
    connect(cbPaymentTerms->lineEdit(), &QLineEdit::textEdited, this, [this] { PaymentTermsChanged(); });
    edDiscountpercentage = line("edDiscountpercentage");
    edDiscountpercentage->setToolTip("Rabatt bzw. Zuschlag auf die Gesamtsumme in Prozent");
    connect(edDiscountpercentage, &QLineEdit::editingFinished, this, [this] { ShowLines(); });
    edSkontoPercentage = line("edSkontoPercentage");
    edSkontoDays = line("edSkontoDays");
    edInvoicePaymentReceived = line("edInvoicePaymentReceived");
    edOrderNumber = line("edOrderNumber");
    cbInvoiceOutputType = new QComboBox(this);
    cbInvoiceOutputType->setObjectName("cbInvoiceOutputType");
    for (const char* t : kOutputTypes) cbInvoiceOutputType->addItem(t);
    connect(cbInvoiceOutputType, &QComboBox::activated, this, [this](int index) {
        if (!fEdit.ChooseOutputType(index)) cbInvoiceOutputType->setCurrentIndex(fEdit.Record().invoiceoutputtype);
        UpdateInvoiceDialogState();
    });
    btnOpenClient = HLDocToolButton(this, "btnOpenClient", "Kunde öffnen");
    connect(btnOpenClient, &QToolButton::clicked, this, [this] {
        const std::string client = fEdit.Record().client_nr;
        if (EditClient ? EditClient(client) : HLDocOpenClient(client)) {
            InvoiceFormToRecord();
            lbClient->setText(
                Q(HLDocText(fConnection, "select clientname from clients where client_nr = :nr", client)));
            HLFillRecipientCombo(fConnection, cbRecepient, client, fEdit.Record().contact_nr);
        }
        UpdateInvoiceDialogState();
    });
    btnOpenProject = HLDocToolButton(this, "btnOpenProject", "Projekt öffnen");
    connect(btnOpenProject, &QToolButton::clicked, this, [this] {
        if (EditProject)
            EditProject(fEdit.Record().project_nr);
        else
            HLDocOpenProject(fEdit.Record().project_nr);
        UpdateInvoiceDialogState();
    });
    btnEditContact = HLDocToolButton(this, "btnEditContact", "Kundenadresse bearbeiten");
    connect(btnEditContact, &QToolButton::clicked, this, [this] {
        InvoiceFormToRecord();
        const std::string contact = fEdit.Record().contact_nr;
        if (EditContact ? EditContact(contact) : HLDocOpenContact(contact))
            HLFillRecipientCombo(fConnection, cbRecepient, fEdit.Record().client_nr, contact);
        UpdateInvoiceDialogState();
    });
    add(0, 0, "Kunde", HLDocFieldRow(this, lbClient, {btnOpenClient, btnOpenProject}));
    add(1, 0, "Rechnungsempfänger", HLDocFieldRow(this, cbRecepient, {btnEditContact}));
    add(2, 0, "interner Rechnungsbetreff", edInvoicename);
    add(3, 0, "Zahlungsbedingung", HLDocFieldRow(this, cbPaymentTerms, {btnEditPaymentTerms}));
    add(4, 0, "Bestellnummer", edOrderNumber);
    add(5, 0, "Leistungszeitraum", period);
    add(0, 1, "Rechnungsnr.", edInvoiceNumber);
    add(1, 1, "Rechnungsdatum", edInvoiceDate);
    // The reminder of the due date (the reminder module and the right to add reminders).
    btnReminder = HLDocReminderButton(this, fConnection, fUser, "invoices", "Rechnung fällig",
                                      fSettings.ModuleActiveReminders && fUser.HoldsRight(hlrights::NewReminder),
                                      [this] { UpdateInvoiceDialogState(); });
    add(2, 1, "Fällig am", HLDocFieldRow(this, edDueDate, {btnReminder}));
    add(3, 1, "Druckdatum", edPrintdate);
    add(4, 1, "Bezahlt am", edDatePayed);
    add(5, 1, "Ausgabe als", cbInvoiceOutputType);
    add(0, 2, "Rabatt (%)", edDiscountpercentage);
    add(1, 2, "Skonto (%)", edSkontoPercentage);
    add(2, 2, "Skonto (Tage)", edSkontoDays);
    add(3, 2, "Bisher bezahlt", edInvoicePaymentReceived);
    head->addWidget(chkbxHasVAT, 7, 5);
    BuildHeadExtras(head);
    head->setColumnStretch(1, 3);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);
    layout->addLayout(head);

    pcItems = new QTabWidget(this);
    pcItems->setObjectName("pcItems");
    fItemsPage =
        new TqdDocItemsPage(fConnection, fEdit.Items, fEdit.TotalsSettings,
                            {"TqdHLTreeInvoiceItems", "Rechnungsposten", "{7A2E4C19-3B5D-4F60-8C7E-1D2F3A4B5C6D}",
                             "Neuen Rechnungsposten einfügen", "Rechnungsposten löschen", "Rechungsposten löschen",
                             "{A49608F2-2173-45B2-A2FB-9EA81A42471A}"},
                            pcItems);
    fItemsPage->Changed = [this] { UpdateInvoiceDialogState(); };
    const auto lineTool = [this](const char* name, const char* caption, const char* hint, auto run) {
        auto* b = new QToolButton(fItemsPage);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, run);
        fItemsPage->Bar->insertWidget(static_cast<int>(fItemsPage->Buttons.size()), b);
        return b;
    };
    btnEditDateRange =
        lineTool("btnEditDateRange", "Zeitraum", "Abrechnungszeitraum bearbeiten", [this] { EditBillingPeriod(); });
    BuildLineCommands();
    BuildOpenTimeCommands();
    BuildOutputButtons(fItemsPage, fItemsPage->Bar);
    fItemsPage->User = &fUser;
    fItemsPage->ChangeTitle = [this](const std::string& text) {
        if (!Trim(S(edInvoicename->text())).empty() || !edInvoicename->isEnabled()) return;
        edInvoicename->setText(Q(text));
        UpdateInvoiceDialogState();
    };
    fItemsPage->SetKeyHintsWanted(HLReadUserParam(kFormSection, "paKeyHintsVisible", Variant(true)).AsBoolean());
    auto* page = fItemsPage;
    pcItems->addTab(page, "Rechnungsposten");
    const auto text = [this](const char* caption, const char* name, bool phraseBox) {
        return HLAddDocTextPage(pcItems, caption, name, fConnection, fUser, hltpInvoice, phraseBox,
                                [this] { UpdateInvoiceDialogState(); });
    };
    edTextBefore = text("Text vor dem Rechnungsblock", "edTextBefore", true);
    edTextAfter = text("Text nach dem Rechnungsblock", "edTextAfter", true);
    edComment = text("Interne Notizen", "edComment", false);
    BuildUserFieldPage();
    layout->addWidget(pcItems, 1);
    pcItems->setCurrentIndex(
        std::clamp(static_cast<int>(HLReadUserParam(kFormSection, "pcItems.ActivePageIndex", Variant(0)).AsInteger()),
                   0, pcItems->count() - 1));

    chkbxPrintOnClose = new QCheckBox("Rechnung drucken beim Schließen", this);
    chkbxPrintOnClose->setObjectName("chkbxPrintOnClose");

    btnMarkPaid = new QPushButton("Rechnung als bezahlt kennzeichnen", this);
    btnMarkPaid->setObjectName("btnMarkPaid");
    connect(btnMarkPaid, &QPushButton::clicked, this, [this] { MarkPaid(); });
    btnPaymentReminder = new QPushButton("Zahlungserinnerung schreiben", this);
    btnPaymentReminder->setObjectName("btnPaymentReminder");
    connect(btnPaymentReminder, &QPushButton::clicked, this, [this] { WritePaymentReminder(); });
    const THLDocDialogBar bar = HLAddDocDialogBar(this, layout, {btnMarkPaid, btnPaymentReminder, chkbxPrintOnClose});
    btnLock = bar.Lock;
    btnOK = bar.OK;
    btnSave = bar.Save;
    btnCancel = bar.Cancel;
    btnHelp = bar.Help;
    HLDocInstallHelp(this, btnHelp, [this] { return HelpTopic(); });
    connect(btnLock, &QToolButton::toggled, this, [this] { UpdateInvoiceDialogState(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!SaveInvoice(true)) return;
        if (chkbxPrintOnClose->isChecked()) PrintInvoice(false, false, false, false);
        accept();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (SaveInvoice(true)) ShowLines();
    });
    setMinimumSize(980, 640);
}

bool TfrmInvoiceEdit::OpenInvoice(const std::string& invoiceNr) {
    // The lines come in the grid's grouping.
    fEdit.ItemsGroupBy = fItemsPage->GroupBy();
    fEdit.ItemsGroupByCategory = fItemsPage->GroupByCategory();
    if (!fEdit.Open(invoiceNr)) return false;
    fHeaderTitle = "Rechnung bearbeiten";
    lbHeaderText->setText("Hier können Sie die Erfassungsdaten einer Rechnung ändern.");
    InvoiceRecordToForm();
    PrintOnCloseToForm();
    return true;
}

void TfrmInvoiceEdit::NewInvoice(const std::string& clientNr, const std::string& projectNr,
                                 const std::string& contactNr, THLInvoiceStartAction start) {
    fEdit.InitNew(clientNr, projectNr, contactNr);
    fHeaderTitle = "Neue Rechnung erstellen";
    lbHeaderText->setText(kNewText);
    fStart = start;
    InvoiceRecordToForm();
    PrintOnCloseToForm();
}

void TfrmInvoiceEdit::PrintOnCloseToForm() {
    // Once per record: a choice made in the dialog stays through its saves.
    chkbxPrintOnClose->setChecked(HLReadUserParam(kFormSection, "PrintOnClose", Variant(true)).AsBoolean() &&
                                  fEdit.Record().date_printed == 0);
}

void TfrmInvoiceEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fStart == THLInvoiceStartAction::None) return;
    // The start action runs once the dialog is on screen.
    QTimer::singleShot(10, this, [this] {
        const THLInvoiceStartAction start = fStart;
        fStart = THLInvoiceStartAction::None;
        if (start == THLInvoiceStartAction::OpenProjectItems) AddFromProjectItems();
        if (start == THLInvoiceStartAction::OpenTimes) NewBillingPeriod();
    });
}

bool TfrmInvoiceEdit::NewInvoiceFromQuote(const std::string& quoteNr) {
    const std::string client =
        HLDocText(fConnection, "select client_nr from quotes where quote_nr = :nr and storniert is null", quoteNr);
    if (client.empty()) return false;
    fEdit.InitNew(client, std::string(), std::string());
    if (!fEdit.CopyFromQuote(quoteNr)) return false;
    fHeaderTitle = "Neue Rechnung erstellen";
    lbHeaderText->setText(kNewText);
    InvoiceRecordToForm();
    PrintOnCloseToForm();
    return true;
}

void TfrmInvoiceEdit::InvoiceRecordToForm() {
    fLoading = true;
    const THLInvoiceData& r = fEdit.Record();
    lbClient->setText(Q(HLDocText(fConnection, "select clientname from clients where client_nr = :nr", r.client_nr)));
    HLFillRecipientCombo(fConnection, cbRecepient, r.client_nr, r.contact_nr);
    edInvoiceNumber->setText(Q(r.invoicenumber));
    edInvoiceDate->setText(Day(r.invoicedate));
    edInvoicename->setText(Q(r.invoicename));
    edDueDate->setText(Day(r.date_due));
    edPrintdate->setText(Day(r.date_printed));
    edDatePayed->setText(Day(r.date_payed));
    edInvoicePeriodStart->setText(Day(r.date_invoiceperiod_start));
    edInvoicePeriodEnd->setText(Day(r.date_invoiceperiod_end));
    chkbxHasVAT->setChecked(r.hasvat);
    cbPaymentTerms->setEditText(Q(r.paymentterms));
    edDiscountpercentage->setText(Number(r.discountpercentage, "0.##"));
    edSkontoPercentage->setText(Number(r.skontopercentage, "0.##"));
    edSkontoDays->setText(r.skontodays ? QString::number(r.skontodays) : QString());
    edInvoicePaymentReceived->setText(Number(r.payment_received.ToDouble(), "#,##0.00"));
    edOrderNumber->setText(Q(r.ordernumber));
    cbInvoiceOutputType->setCurrentIndex(std::clamp(r.invoiceoutputtype, 0, 4));
    edTextBefore->Show(r.invoicecommentbefore);
    edTextAfter->Show(r.invoicecomment);
    edComment->Show(r.comment);
    btnLock->setChecked(r.isreadonly);
    ExtrasToForm();
    HLDocBindReminder(btnReminder, r.invoice_nr, r.date_due);
    fOpenTimesAdded = false;
    fLoading = false;
    ShowLines();
    if (fShowOpenTimes) ReadOpenTimes();
}

void TfrmInvoiceEdit::InvoiceFormToRecord() {
    THLInvoiceData& r = fEdit.Record();
    r.contact_nr = S(cbRecepient->currentData().toString());
    r.invoicenumber = Trim(S(edInvoiceNumber->text()));
    r.invoicedate = ReadDay(edInvoiceDate, r.invoicedate);
    r.invoicename = S(edInvoicename->text());
    r.date_due = ReadDay(edDueDate, r.date_due);
    r.date_payed = ReadDay(edDatePayed, r.date_payed);
    r.date_invoiceperiod_start = ReadDay(edInvoicePeriodStart, r.date_invoiceperiod_start);
    r.date_invoiceperiod_end = ReadDay(edInvoicePeriodEnd, r.date_invoiceperiod_end);
    r.hasvat = chkbxHasVAT->isChecked();
    r.paymentterms = S(cbPaymentTerms->currentText()).substr(0, 120);
    r.discountpercentage = std::clamp(ReadNumber(edDiscountpercentage, r.discountpercentage), -100.0, 100.0);
    r.skontopercentage = std::clamp(ReadNumber(edSkontoPercentage, r.skontopercentage), -100.0, 100.0);
    r.skontodays = static_cast<std::int32_t>(ReadNumber(edSkontoDays, r.skontodays));
    r.payment_received = Currency::FromDouble(ReadNumber(edInvoicePaymentReceived, r.payment_received.ToDouble()));
    r.ordernumber = S(edOrderNumber->text());
    r.invoiceoutputtype = std::max(0, cbInvoiceOutputType->currentIndex());
    FormToExtras();
    edTextBefore->Take(r.invoicecommentbefore);
    edTextAfter->Take(r.invoicecomment);
    edComment->Take(r.comment);
    r.isreadonly = btnLock->isChecked();
    // The head's discount, skonto and VAT flag go to the lines, whose totals come back.
    fEdit.Items.DiscountPercentage = r.discountpercentage;
    fEdit.Items.SkontoPercentage = r.skontopercentage;
    fEdit.Items.SkontoDays = r.skontodays;
    fEdit.Items.ShowVAT = r.hasvat;
    HLRecalcGroupSum(fEdit.Items, fEdit.TotalsSettings, false);
    r.totalbeforediscount = fEdit.Items.Totals.TotalPrice;
    r.total = fEdit.Items.Totals.TotalPriceWithDiscount;
    r.vat = fEdit.Items.Totals.TotalVAT;
}

void TfrmInvoiceEdit::ShowLines(const std::string& focus) {
    if (fLoading) return;
    InvoiceFormToRecord();
    const bool mayEdit = fUser.HoldsRight(hlrights::EditInvoice);
    fItemsPage->ShowLines(fEdit.Record().isreadonly || !mayEdit, fEdit.Record().currency_lcid, focus);
    UpdateInvoiceDialogState();
}

std::string TfrmInvoiceEdit::HelpTopic() const {
    const QWidget* page = pcItems->currentWidget();
    if (page && page == edTextBefore) return "invoice_edit_text_before.htm";
    if (page && page == edTextAfter) return "invoice_edit_text_after.htm";
    if (page && page == tsUserDefs) return "invoice_edit_userdefined_fields.htm";
    return fEdit.Stored().invoice_nr.empty() ? "invoice_new.htm" : "invoice_edit.htm";
}

void TfrmInvoiceEdit::PaymentTermsChanged() {
    const std::string terms = S(cbPaymentTerms->currentText());
    if (fLoading || Trim(terms).empty()) return;
    const THLPaymentTerms t = HLParsePaymentTerms(terms);
    const TDateTime invoiceDate = ReadDay(edInvoiceDate, fEdit.Record().invoicedate);
    edSkontoPercentage->setText(Number(t.SkontoPercentage, "0.##"));
    edSkontoDays->setText(t.SkontoDays ? QString::number(t.SkontoDays) : QString());
    edDueDate->setText(Day(invoiceDate + t.DueDays));
    ShowLines();
}

void TfrmInvoiceEdit::MarkPaid() {
    InvoiceFormToRecord();
    TDateTime day = fEdit.MarkPaidProposal();
    if (!InputDate(this, "Rechnung bezahlt", "Bezahlt am", day)) return;
    fEdit.MarkPaid(day);
    edDatePayed->setText(Day(fEdit.Record().date_payed));
    edInvoicePaymentReceived->setText(Number(fEdit.Record().payment_received.ToDouble(), "#,##0.00"));
    UpdateInvoiceDialogState();
}

bool TfrmInvoiceEdit::NewBillingPeriod() {
    if (fItemsPage->Binding.Facts.ReadOnly) return false;
    InvoiceFormToRecord();
    const THLInvoiceData& r = fEdit.Record();
    TInvoiceItemRec row;
    row.invoice_nr = r.invoice_nr;
    row.client_nr = r.client_nr;
    row.project_nr = HLIsSetNr(r.project_nr) ? r.project_nr : std::string();
    row.itemdate = Date();
    TqdDocItemsPage& page = *fItemsPage;
    // Every period saved with "Speichern && Neu" becomes a line of its own.
    const auto add = [&page](const TInvoiceItemRec& period) { page.Binding.AddRow(page.Core, period); };
    if (!ShowDateRangeEdit(this, fConnection, fUser, fSettings, fEdit.TotalsSettings, row, add)) return false;
    page.Binding.AddRow(page.Core, row);
    return true;
}

bool TfrmInvoiceEdit::EditBillingPeriod() {
    TInvoiceItemRec* row = fItemsPage->Binding.FocusedRow(fItemsPage->Core);
    if (!row || !row->IsBillingPeriod() || fItemsPage->Binding.Facts.ReadOnly) return false;
    TInvoiceItemRec changed = *row;
    if (!ShowDateRangeEdit(this, fConnection, fUser, fSettings, fEdit.TotalsSettings, changed)) return false;
    *row = changed;
    fItemsPage->Binding.RowChanged(fItemsPage->Core, changed.invoiceitem_nr);
    return true;
}

bool TfrmInvoiceEdit::WritePaymentReminder() {
    if (!SaveInvoiceIfModified("Um eine Zahlungserinnerung versenden zu können, müssen Sie erst die vorgenommenen "
                               "Änderungen übernehmen.\r\n\r\nWollen Sie die Rechnung nun speichern?"))
        return false;
    const std::string invoiceNr = InvoiceNr();
    std::string reminderNr;
    const bool saved = NewPaymentReminder
                           ? NewPaymentReminder(invoiceNr)
                           : HLShowInvoiceReminderEdit(this, fConnection, fUser, fSettings, reminderNr, invoiceNr);
    if (!saved) return false;
    // The reminder marked the stored invoice: an unchanged invoice is read again, a changed one takes the mark.
    if (!fEdit.IsModified()) {
        OpenInvoice(invoiceNr);
    } else {
        THLObjectInvoiceDB stored(&fConnection);
        if (stored.ReadFromDB(invoiceNr) == 0) {
            fEdit.Record().invoicereminder_nr = stored.fields.invoicereminder_nr;
            fEdit.Record().date_reminder = stored.fields.date_reminder;
        }
    }
    return true;
}

void TfrmInvoiceEdit::UpdateInvoiceDialogState() {
    if (fLoading) return;
    InvoiceFormToRecord();
    const bool mayEdit = fUser.HoldsRight(hlrights::EditInvoice);
    THLInvoiceDialogInput in = fEdit.DialogInput(mayEdit);
    in.Today = Date();
    in.MayShowClients = fUser.HoldsRight(hlrights::ViewClients);
    in.MayShowProjects = fUser.HoldsRight(hlrights::ViewProject);
    in.MayShowContacts = fUser.HoldsRight(hlrights::ViewContacts);
    in.Modified = IsInvoiceModified(); // the reminder bell's choice counts too
    const THLInvoiceDialogState s = HLInvoiceDialogState(in);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbRecepient, edInvoiceNumber, edInvoiceDate, edInvoicename, edDueDate, edDatePayed, edInvoicePeriodStart,
             edInvoicePeriodEnd, chkbxHasVAT, cbPaymentTerms, edDiscountpercentage, edSkontoPercentage, edSkontoDays,
             edInvoicePaymentReceived, edOrderNumber, cbInvoiceOutputType, edTextBefore, edTextAfter,
             btnEditPaymentTerms})
        w->setEnabled(s.HeadEnabled);
    UpdateHeadExtras(s.HeadEnabled);
    btnLock->setEnabled(s.LockEnabled);
    btnLock->setToolTip(Q(s.LockHint));
    chkbxHasVAT->setToolTip(Q(s.VatHint));
    HLDocColour(edInvoiceNumber, false, s.NumberError);
    HLDocColour(edInvoiceDate, false, s.DateError);
    HLDocColour(cbRecepient, false, s.ContactError);
    HLDocColour(edDueDate, s.DueDateRed);
    HLDocColour(edDatePayed, s.DueDateRed);
    HLDocColour(edInvoicePaymentReceived, s.ReceivedRed);
    const bool readOnly = !s.HeadEnabled || fEdit.Record().isreadonly;
    fItemsPage->SetReadOnly(readOnly);
    btnMarkPaid->setEnabled(s.MarkPaidEnabled);
    btnReminder->setEnabled(s.ReminderBellEnabled && fEdit.Record().date_due > 0);
    btnOpenClient->setEnabled(s.OpenClientEnabled);
    btnOpenProject->setEnabled(s.OpenProjectEnabled);
    btnEditContact->setEnabled(s.EditContactEnabled);
    btnEditTemplate->setEnabled(s.EditTemplateEnabled && cbTemplates->currentIndex() >= 0 &&
                                !HLFRIsSimpleTemplate(S(cbTemplates->currentText())));
    btnPaymentReminder->setEnabled(s.PaymentReminderEnabled);
    // The edit works on the focused line when it is a billing period.
    UpdateLineCommands();
    btnEditDateRange->setEnabled(!readOnly && mayEdit && fItemsPage->Binding.Items &&
                                 fItemsPage->Binding.Items->Count() > 0);
    btnOK->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    lbTitle->setText(Q(HLEditHeaderTitle(fHeaderTitle, fEdit.IsLocked(), IsInvoiceModified(), kLockText)));
    UpdateOutputButtons();
    UpdateOpenTimeCommands();
}

bool TfrmInvoiceEdit::IsInvoiceModified() const {
    return fEdit.IsModified() || (btnReminder && btnReminder->Core().IsModified());
}

bool TfrmInvoiceEdit::SaveInvoice(bool checkOpenTimes) {
    InvoiceFormToRecord();
    const bool saved = HLRunReportingFailure(
        [&] {
            return fEdit.Save(!checkOpenTimes, [this](int sums) {
                return AskTakeOver(sums, "Sie haben noch offene Zeiten die bisher noch nicht abgerechnet wurden.");
            });
        },
        this);
    if (saved) {
        fShowOpenTimes = false; // the block went with the save
        if (HLUserParamStore() && !Trim(fEdit.Record().paymentterms).empty()) cbPaymentTerms->SaveTextToMRU(true);
        edTextAfter->AddPhraseIfChecked();
        edTextBefore->AddPhraseIfChecked();
        WriteReminder();
        HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, fEdit.Record().invoice_nr);
        InvoiceRecordToForm();
    }
    return saved;
}

void TfrmInvoiceEdit::WriteReminder() {
    const THLInvoiceData& r = fEdit.Record();
    const std::string client = HLGetClientname(r.client_nr, true, &fConnection);
    HLDocWriteReminder(btnReminder, fSettings.ModuleActiveReminders, r.invoice_nr,
                       "[" + r.invoicenumber + "] " + DateToStr(r.invoicedate) + " " + r.invoicename + " (" + client +
                           ")",
                       r.date_due);
}

void TfrmInvoiceEdit::done(int result) {
    if (result != QDialog::Accepted && isVisible()) {
        InvoiceFormToRecord();
        if (IsInvoiceModified() && !fEdit.IsLocked() &&
            !HLDocMayCloseChanged(this, "Wollen Sie die Änderungen an der Rechnung speichern?", "Rechnung speichern",
                                  [this] { return SaveInvoice(); }))
            return;
    }
    QDialog::done(result);
}

bool HLShowInvoiceEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, std::string& invoiceNr, const std::string& clientNr,
                       const std::string& projectNr, THLInvoiceStartAction start) {
    if (!user.HoldsRight(hlrights::ViewInvoices)) return false;
    TfrmInvoiceEdit form(connection, user, settings, owner);
    if (!invoiceNr.empty()) {
        if (!form.OpenInvoice(invoiceNr)) return false;
        return form.exec() == QDialog::Accepted;
    }
    std::string client = HLIsSetNr(clientNr) ? clientNr : std::string();
    const std::string project = HLIsSetNr(projectNr) ? projectNr : std::string();
    if (client.empty() && !project.empty())
        client = HLDocText(connection, "select client_nr from projects where project_nr = :nr", project);
    if (client.empty()) {
        const std::optional<std::string> chosen =
            HLDocPickClient(owner, connection, "Rechnungsempfänger wählen",
                            "Bitte wählen Sie den Kunden dem Sie die Rechnung senden möchten.");
        if (!chosen) return false;
        client = HLIsSetNr(*chosen) ? *chosen : std::string();
    }
    if (client.empty()) {
        HLShowInfoMessageOnForm(owner, "Sie benötigen einen Kunden um eine Rechnung erstellen zu können.",
                                "Keine Kundenanschrift");
        return false;
    }
    std::string recipient = HLInvoiceRecipientFor(connection, client, project);
    if (recipient.empty()) {
        // The contact dialog belongs to the clients area: asked for through the broadcast; the address it saved is
        // looked for again, and without one there is no invoice.
        if (!HLShowQuestionOnForm(owner,
                                  "Sie haben dem Kunden noch keine Anschrift hinterlegt.\r\rWollen Sie jetzt eine "
                                  "Anschrift für den Kunden eintragen?",
                                  "Keine Kundenanschrift") ||
            !HLDocNewContact(client))
            return false;
        recipient = HLInvoiceRecipientFor(connection, client, project);
        if (recipient.empty()) return false;
    }
    form.NewInvoice(client, project, recipient, start);
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok) invoiceNr = form.InvoiceNr();
    return ok;
}

bool HLShowInvoiceFromQuote(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                            const TSysConfiguration& settings, const std::string& quoteNr, std::string& invoiceNr) {
    if (!user.HoldsRight(hlrights::ViewInvoices)) return false;
    TfrmInvoiceEdit form(connection, user, settings, owner);
    if (!form.NewInvoiceFromQuote(quoteNr)) return false;
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok) invoiceNr = form.InvoiceNr();
    return ok;
}

} // namespace hl
