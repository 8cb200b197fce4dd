#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kLockText = "Rechnung ist schreibgeschützt";
const char* const kTerms[] = {"Sofort fällig ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 30 Tagen ohne Abzug ",
                              "Zahlbar innerhalb 10 Tagen",
                              "Zahlbar innerhalb 30 Tagen",
                              "siehe Bemerkung"};
const char* const kOutputTypes[] = {"Druck bzw. PDF", "QR-Rechnung", "GiroCode", "XRechnung", "ZUGFeRD"};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}
QString Day(TDateTime d) {
    return d == 0 ? QString() : Q(DateToStr(d));
}
TDateTime ReadDay(const QLineEdit* edit, TDateTime old) {
    const std::string text = Trim(S(edit->text()));
    if (text.empty()) return 0;
    TDateTime d = 0;
    return TryStrToDate(text, d) ? d : old;
}
QString Number(double value, const char* format = "0.00") {
    return Q(FormatFloat(format, value));
}
double ReadNumber(const QLineEdit* edit, double old) {
    double v = 0;
    const std::string text = Trim(S(edit->text()));
    if (text.empty()) return 0;
    return TryStrToFloat(text, v) ? v : old;
}
void Colour(QWidget* w, bool red, bool error = false) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, red     ? QColor(221, 68, 68)
                               : error ? QColor(255, 221, 221)
                                       : QPalette().color(QPalette::Base));
    w->setPalette(p);
}
std::string Text(THLADConnection& c, const std::string& sql, const std::string& nr) {
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c, sql, THLDBParams::Texts({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

// The time-entry dialog's invoice button and the time-entry list's invoice command open this dialog, modal, on the
// program's connection, user and settings.
const bool kInvoiceOpenerInstalled = [] {
    TfrmTimeEdit::SetInvoiceOpener([](QWidget* owner, const std::string& key) {
        THLADConnection* connection = HLDBConnectionOrMain(nullptr);
        if (!connection || !SysConfiguration || !HLIsSetNr(key)) return;
        std::string invoice = key;
        HLShowInvoiceEdit(owner, *connection, HLCurrentUser(), *SysConfiguration, invoice, std::string(),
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
    fItemsBinding.Items = &fEdit.Items;
    fItemsBinding.Connection = &connection;
    fItemsBinding.Facts.Totals = fEdit.TotalsSettings;
    fItemsCore.ClassName = "TqdHLTreeInvoiceItems";
    fItemsCore.Objectname = "Rechnungsposten";
    fItemsCore.SetTreeGUID("{7A2E4C19-3B5D-4F60-8C7E-1D2F3A4B5C6D}");
    fItemsCore.Store = &fStore;
    fItemsCore.SetDefinition(&fItemsBinding);
    fItemsCore.Connection = &connection;
    fEvents += fItemsCore.SetCommandHandler(&fItemsBinding);
    fItemsBinding.InputMessageChanged = [this](const std::string& message) {
        lbInputMessage->setText(Q(message));
        lbInputMessage->setVisible(!message.empty());
    };
    fItemsBinding.Changed = [this] { UpdateInvoiceDialogState(); };
    // The grid's keys: Strg+Hoch and Strg+Runter move the selected lines.
    const auto key = [this](int id, const char* shortcut, std::function<void()> run) {
        THLListCommand c;
        c.Id = id;
        c.Shortcut = shortcut;
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this](const TqdHLListCore&) { return !fItemsBinding.Facts.ReadOnly; };
        c.Run = [run](TqdHLListCore&, const std::string&) { run(); };
        fItemsCore.Commands.push_back(std::move(c));
    };
    key(1, "Ctrl+Up", [this] { fItemsBinding.MoveSelected(fItemsCore, true); });
    key(2, "Ctrl+Down", [this] { fItemsBinding.MoveSelected(fItemsCore, false); });
    BuildWidgets();
}

TfrmInvoiceEdit::~TfrmInvoiceEdit() {
    fItemsBinding.Changed = nullptr;
    fItemsBinding.InputMessageChanged = nullptr;
    delete fItemsTree;
    fItemsTree = nullptr;
}

void TfrmInvoiceEdit::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    lbTitle = new QLabel(this);
    lbTitle->setObjectName("lbTitle");
    QFont bold = lbTitle->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lbTitle->setFont(bold);
    layout->addWidget(lbTitle);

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
    cbPaymentTerms = new QComboBox(this);
    cbPaymentTerms->setObjectName("cbPaymentTerms");
    cbPaymentTerms->setEditable(true);
    cbPaymentTerms->lineEdit()->setMaxLength(120);
    for (const char* t : kTerms) cbPaymentTerms->addItem(t);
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
    add(0, 0, "Kunde", lbClient);
    add(1, 0, "Rechnungsempfänger", cbRecepient);
    add(2, 0, "interner Rechnungsbetreff", edInvoicename);
    add(3, 0, "Zahlungsbedingung", cbPaymentTerms);
    add(4, 0, "Bestellnummer", edOrderNumber);
    add(5, 0, "Leistungszeitraum", period);
    add(0, 1, "Rechnungsnr.", edInvoiceNumber);
    add(1, 1, "Rechnungsdatum", edInvoiceDate);
    add(2, 1, "Fällig am", edDueDate);
    add(3, 1, "Druckdatum", edPrintdate);
    add(4, 1, "Bezahlt am", edDatePayed);
    add(5, 1, "Ausgabe als", cbInvoiceOutputType);
    add(0, 2, "Rabatt (%)", edDiscountpercentage);
    add(1, 2, "Skonto (%)", edSkontoPercentage);
    add(2, 2, "Skonto (Tage)", edSkontoDays);
    add(3, 2, "Bisher bezahlt", edInvoicePaymentReceived);
    head->addWidget(chkbxHasVAT, 4, 5);
    head->setColumnStretch(1, 3);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);
    layout->addLayout(head);

    pcItems = new QTabWidget(this);
    pcItems->setObjectName("pcItems");
    auto* page = new QWidget(pcItems);
    auto* pageLayout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    const auto tool = [&](const char* caption, const char* hint, auto run) {
        auto* b = new QToolButton(page);
        b->setText(caption);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, run);
        bar->addWidget(b);
        ItemButtons.push_back(b);
        return b;
    };
    tool("Neuer Posten", "Neuen Rechnungsposten einfügen",
         [this] { fItemsBinding.AddLine(fItemsCore, hliiElementInvoiceitem, std::string()); });
    tool("Überschrift", "Überschrift einfügen", [this] {
        std::string text;
        if (HLShowInputDialogOnForm(this, "Text eingeben", "Überschrift", text, false, 0))
            fItemsBinding.AddLine(fItemsCore, hliiElementTitle, text);
    });
    tool("Freitext", "Freitext einfügen", [this] {
        std::string text;
        if (InputMemo(this, "Freitext", "Text eingeben", text))
            fItemsBinding.AddLine(fItemsCore, hliiElementText, text);
    });
    tool("Zwischensumme", "Zwischensumme einfügen",
         [this] { fItemsBinding.AddLine(fItemsCore, hliiElementSubTotal, "Zwischensumme"); });
    tool("Trennlinie", "Trennlinie einfügen",
         [this] { fItemsBinding.AddLine(fItemsCore, hliiElementSeperator, std::string()); });
    tool("Nach oben", "Posten nach Oben (Strg+Hoch)", [this] { fItemsBinding.MoveSelected(fItemsCore, true); });
    tool("Nach unten", "Posten nach Unten (Strg+Runter)", [this] { fItemsBinding.MoveSelected(fItemsCore, false); });
    tool("Löschen", "Rechnungsposten löschen", [this] { DeleteLines(); });
    bar->addStretch();
    BuildOutputButtons(page, bar);
    pageLayout->addLayout(bar);
    fItemsTree = new TqdHLCustomTree(fItemsCore, page);
    pageLayout->addWidget(fItemsTree, 1);
    lbInputMessage = new QLabel(page);
    lbInputMessage->setObjectName("lbInputMessage");
    lbInputMessage->setVisible(false);
    pageLayout->addWidget(lbInputMessage);
    pcItems->addTab(page, "Rechnungsposten");
    const auto text = [&](const char* caption, const char* name) {
        auto* e = new QPlainTextEdit(pcItems);
        e->setObjectName(name);
        connect(e, &QPlainTextEdit::textChanged, this, [this] { UpdateInvoiceDialogState(); });
        pcItems->addTab(e, caption);
        return e;
    };
    edTextBefore = text("Text vor dem Rechnungsblock", "edTextBefore");
    edTextAfter = text("Text nach dem Rechnungsblock", "edTextAfter");
    edComment = text("Interne Notizen", "edComment");
    layout->addWidget(pcItems, 1);

    auto* buttons = new QHBoxLayout;
    btnLock = new QToolButton(this);
    btnLock->setObjectName("btnLock");
    btnLock->setCheckable(true);
    btnLock->setText("Schreibschutz");
    connect(btnLock, &QToolButton::toggled, this, [this] { UpdateInvoiceDialogState(); });
    btnMarkPaid = new QPushButton("Rechnung als bezahlt kennzeichnen", this);
    btnMarkPaid->setObjectName("btnMarkPaid");
    connect(btnMarkPaid, &QPushButton::clicked, this, [this] { MarkPaid(); });
    btnOK = new QPushButton("&Speichern && Schließen", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SaveInvoice()) accept();
    });
    btnSave = new QPushButton("Speichern", this);
    btnSave->setObjectName("btnSave");
    btnSave->setToolTip("Rechnungsdaten speichern ohne den Dialog zu schließen");
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (SaveInvoice()) ShowLines();
    });
    btnCancel = new QPushButton("Abbrechen", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(btnLock);
    buttons->addWidget(btnMarkPaid);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    setMinimumSize(980, 640);
}

void TfrmInvoiceEdit::DeleteLines() {
    const std::vector<std::string> nrs = fItemsBinding.SelectedItems(fItemsCore);
    if (nrs.empty() || fItemsBinding.Facts.ReadOnly) return;
    if (HLShowQuestionOnForm(this, HLInvoiceItemsDeleteQuestion(fEdit.Items, nrs), "Rechungsposten löschen",
                             "{A49608F2-2173-45B2-A2FB-9EA81A42471A}", 0, "icoDelete"))
        fItemsBinding.DeleteSelected(fItemsCore);
}

bool TfrmInvoiceEdit::OpenInvoice(const std::string& invoiceNr) {
    if (!fEdit.Open(invoiceNr)) return false;
    fHeaderTitle = "Rechnung bearbeiten";
    InvoiceRecordToForm();
    return true;
}

void TfrmInvoiceEdit::NewInvoice(const std::string& clientNr, const std::string& projectNr,
                                 const std::string& contactNr) {
    fEdit.InitNew(clientNr, projectNr, contactNr);
    fHeaderTitle = "Neue Rechnung erstellen";
    InvoiceRecordToForm();
}

void TfrmInvoiceEdit::FillRecipients() {
    cbRecepient->clear();
    const THLInvoiceData& r = fEdit.Record();
    try {
        THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                      "select contact_nr, name, firstname from contacts where client_nr = :nr and "
                                      "storniert is null order by contacttype, name",
                                      THLDBParams::Texts({{"nr", r.client_nr}}), false);
        for (; q && !q->Eof(); q->Next()) {
            const std::string first = q->Fields(2).AsString();
            const std::string name = q->Fields(1).AsString() + (first.empty() ? "" : ", " + first);
            cbRecepient->addItem(Q(name), Q(q->Fields(0).AsString()));
        }
    } catch (const std::exception&) {
    }
    cbRecepient->setCurrentIndex(cbRecepient->findData(Q(r.contact_nr)));
}

void TfrmInvoiceEdit::InvoiceRecordToForm() {
    fLoading = true;
    const THLInvoiceData& r = fEdit.Record();
    lbClient->setText(Q(Text(fConnection, "select clientname from clients where client_nr = :nr", r.client_nr)));
    FillRecipients();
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
    edTextBefore->setPlainText(Q(r.invoicecommentbefore));
    edTextAfter->setPlainText(Q(r.invoicecomment));
    edComment->setPlainText(Q(r.comment));
    btnLock->setChecked(r.isreadonly);
    fLoading = false;
    ShowLines();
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
    r.invoicecommentbefore = S(edTextBefore->toPlainText());
    r.invoicecomment = S(edTextAfter->toPlainText());
    while (!r.invoicecomment.empty() && (r.invoicecomment.back() == '\n' || r.invoicecomment.back() == '\r'))
        r.invoicecomment.pop_back();
    while (!r.invoicecommentbefore.empty() &&
           (r.invoicecommentbefore.back() == '\n' || r.invoicecommentbefore.back() == '\r'))
        r.invoicecommentbefore.pop_back();
    r.comment = S(edComment->toPlainText());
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
    fItemsBinding.Facts.ReadOnly = fEdit.Record().isreadonly || !mayEdit;
    fItemsBinding.CurrencyLcid = fEdit.Record().currency_lcid;
    if (!fItemsCore.IsInitialized()) fItemsTree->Initialize(0);
    fItemsCore.Read(focus);
    UpdateInvoiceDialogState();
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

void TfrmInvoiceEdit::UpdateInvoiceDialogState() {
    if (fLoading) return;
    InvoiceFormToRecord();
    const bool mayEdit = fUser.HoldsRight(hlrights::EditInvoice);
    THLInvoiceDialogInput in = fEdit.DialogInput(mayEdit);
    in.Today = Date();
    in.MayShowClients = fUser.HoldsRight(hlrights::ViewClients);
    const THLInvoiceDialogState s = HLInvoiceDialogState(in);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbRecepient, edInvoiceNumber, edInvoiceDate, edInvoicename, edDueDate, edDatePayed, edInvoicePeriodStart,
             edInvoicePeriodEnd, chkbxHasVAT, cbPaymentTerms, edDiscountpercentage, edSkontoPercentage, edSkontoDays,
             edInvoicePaymentReceived, edOrderNumber, cbInvoiceOutputType, edTextBefore, edTextAfter})
        w->setEnabled(s.HeadEnabled);
    btnLock->setEnabled(s.LockEnabled);
    btnLock->setToolTip(Q(s.LockHint));
    chkbxHasVAT->setToolTip(Q(s.VatHint));
    Colour(edInvoiceNumber, false, s.NumberError);
    Colour(edInvoiceDate, false, s.DateError);
    Colour(cbRecepient, false, s.ContactError);
    Colour(edDueDate, s.DueDateRed);
    Colour(edDatePayed, s.DueDateRed);
    Colour(edInvoicePaymentReceived, s.ReceivedRed);
    const bool readOnly = !s.HeadEnabled || fEdit.Record().isreadonly;
    if (fItemsBinding.Facts.ReadOnly != readOnly) {
        fItemsBinding.Facts.ReadOnly = readOnly;
        fItemsCore.DisplayStatus();
    }
    for (QToolButton* b : ItemButtons) b->setEnabled(!readOnly);
    btnMarkPaid->setEnabled(s.MarkPaidEnabled);
    btnOK->setEnabled(s.OkEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    lbTitle->setText(Q(HLEditHeaderTitle(fHeaderTitle, fEdit.IsLocked(), fEdit.IsModified(), kLockText)));
    UpdateOutputButtons();
}

bool TfrmInvoiceEdit::SaveInvoice() {
    InvoiceFormToRecord();
    const bool saved = fEdit.Save();
    if (saved) {
        HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, fEdit.Record().invoice_nr);
        InvoiceRecordToForm();
    }
    return saved;
}

void TfrmInvoiceEdit::closeEvent(QCloseEvent* event) {
    InvoiceFormToRecord();
    if (result() != QDialog::Accepted && fEdit.IsModified() && !fEdit.IsLocked()) {
        const int answer = HLShowQuestionCancelOnForm(this, "Wollen Sie die Änderungen an der Rechnung speichern?",
                                                      "Rechnung speichern");
        if (answer == HLDialogIdCancel) {
            event->ignore();
            return;
        }
        if (answer == HLDialogIdYes) SaveInvoice();
    }
    QDialog::closeEvent(event);
}

bool HLShowInvoiceEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, std::string& invoiceNr, const std::string& clientNr,
                       const std::string& projectNr) {
    if (!user.HoldsRight(hlrights::ViewInvoices)) return false;
    TfrmInvoiceEdit form(connection, user, settings, owner);
    if (!invoiceNr.empty()) {
        if (!form.OpenInvoice(invoiceNr)) return false;
        return form.exec() == QDialog::Accepted;
    }
    std::string client = HLIsSetNr(clientNr) ? clientNr : std::string();
    const std::string project = HLIsSetNr(projectNr) ? projectNr : std::string();
    if (client.empty() && !project.empty())
        client = Text(connection, "select client_nr from projects where project_nr = :nr", project);
    if (client.empty()) {
        HLShowInfoMessageOnForm(owner, "Sie benötigen einen Kunden um eine Rechnung erstellen zu können.",
                                "Keine Kundenanschrift");
        return false;
    }
    const std::string recipient = HLInvoiceRecipientFor(connection, client, project);
    if (recipient.empty()) {
        // The contact dialog belongs to the clients area; without an address there is no invoice.
        HLShowQuestionOnForm(owner,
                             "Sie haben dem Kunden noch keine Anschrift hinterlegt.\r\rWollen Sie jetzt eine Anschrift "
                             "für den Kunden eintragen?",
                             "Keine Kundenanschrift");
        return false;
    }
    form.NewInvoice(client, project, recipient);
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok) invoiceNr = form.InvoiceNr();
    return ok;
}

} // namespace hl
