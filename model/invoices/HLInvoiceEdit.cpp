// The invoice dialog's rules without widgets.
#include "model/invoices/HLInvoiceEdit.h"

#include "core/HLFuncsTimeSettings.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLEInvoiceExport.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <cmath>

namespace hl {

namespace {

// InitNew writes this into project_nr when no project is given, so the field of a new invoice is
// not left empty.
const std::string kNone = "{11111111-1111-1111-1111-111111111111}";

// Gives the first column of the first row as text. No row and an empty column both come back as an
// empty string, so callers can test for "nothing found" with empty(). The SQL has to contain the
// parameter :nr.
std::string FirstText(THLADConnection& c, const std::string& sql, const std::string& nr) {
    THLADQuery q(&c);
    q.SQL = sql;
    q.Params.Add("nr", Variant(nr));
    q.Open();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
}

} // namespace

THLClientBillingDefaults HLClientBillingDefaults(THLADConnection& c, const std::string& clientNr) {
    THLClientBillingDefaults d;
    // Without a client the query is skipped and the struct's own defaults stand: VAT on, no terms,
    // 0 discount. A client number that finds no row ends the same way.
    if (!HLIsSetNr(clientNr)) return d;
    THLADQuery q(&c);
    q.SQL = "select hasvat, paymentterms, discountpercentage from clients where client_nr = :nr";
    q.Params.Add("nr", Variant(clientNr));
    q.Open();
    if (q.Eof()) return d;
    // NULL counts as "charges VAT"; a stored 0 is what switches it off.
    d.HasVat = q.FieldByName("hasvat").IsNull() || q.FieldByName("hasvat").AsInteger() != 0;
    d.PaymentTerms = q.FieldByName("paymentterms").AsString();
    d.DiscountPercentage = q.FieldByName("discountpercentage").AsFloat();
    return d;
}

// Only the very first row counts. If it is a group or another node type the subject is empty, even
// when items follow.
std::string HLSubjectFromFirstItem(const THLItemList& items, bool anyCase) {
    if (items.Rows.empty() || items.Rows.front().Nodetype != ntiiInvoiceItem) return {};
    std::string text = items.Rows.front().invoiceitemname;
    // Looks for a backslash followed by the letter r, not for a carriage return: "Wartung\r
    // Server" becomes "Wartung Server". With anyCase the search runs on an upper-case copy, while
    // the text itself keeps its case. Each pass starts at the front again, so a pair that forms
    // through a removal goes too.
    for (size_t at; (at = (anyCase ? AnsiUpperCase(text) : text).find(anyCase ? "\\R" : "\\r")) != std::string::npos;)
        text.erase(at, 2);
    return Trim(text);
}

// Both limits are allowed and so are negative rates: -100 and 100 pass, 100.5 gives the message,
// and so do NaN and infinity. The text goes straight to the user, so the argument what has to fit
// the start of a German sentence.
std::string HLDocumentRateMessage(double rate, const std::string& what) {
    if (std::isfinite(rate) && rate >= -100 && rate <= 100) return {};
    return what + " von " + HLFormatPercentG(rate, FormatSettings()) +
           " % liegt nicht zwischen -100 und 100 %. Bitte geben Sie " + "einen Prozentsatz in diesem Bereich ein.";
}

bool HLPassesValidation(const std::string& message, const std::string& caption) {
    if (message.empty()) return true;
    HLShowInfoMessage(message, caption, "", "icoInfo");
    return false;
}

bool HLSaveHeadInTransaction(THLADConnection& c, const std::function<bool()>& storeCounter,
                             const std::function<bool()>& numberTaken, const std::string& takenMessage,
                             const std::string& takenCaption, const std::function<bool()>& write) {
    c.StartTransaction();
    try {
        // A counter that cannot be stored is an error, not a refusal: the exception runs through
        // the catch below, which rolls back, and reaches the caller. A taken number or a false
        // from write ends with a plain false instead.
        if (!storeCounter()) throw Exception("number counter not stored");
        if (numberTaken()) {
            // Rolled back before the message appears, so the counter change is undone and the
            // transaction does not stay open while the user reads.
            c.Rollback();
            HLPassesValidation(takenMessage, takenCaption);
            return false;
        }
        const bool ok = write();
        if (ok)
            c.Commit();
        else
            c.Rollback();
        return ok;
    } catch (...) {
        // The exception can arrive after the transaction has ended, for example from showing the
        // message after the rollback above, so a second rollback is avoided. The rethrow passes
        // the original exception on.
        if (c.InTransaction()) c.Rollback();
        throw;
    }
}

std::string HLInvoiceRecipientFor(THLADConnection& c, const std::string& clientNr, const std::string& projectNr,
                                  bool activeOnly) {
    // The project's contact is taken only with contacttype 1; otherwise the search goes on with
    // the client. activeOnly plays no part in this step.
    if (HLIsSetNr(projectNr)) {
        const std::string main = HLProjectGetMainContact_Nr(projectNr, &c);
        if (HLIsSetNr(main) && FirstText(c, "select contacttype from contacts where contact_nr = :nr", main) == "1")
            return main;
    }
    if (!HLIsSetNr(clientNr)) return {};
    // Fixed text that narrows both client queries below. Without activeOnly inactive contacts are
    // found too, but those with storniert set stay excluded.
    const std::string active = activeOnly ? " and active = 1" : "";
    std::string nr = FirstText(c,
                               "select contact_nr from contacts where client_nr = :nr and storniert is null and"
                               " contacttype = 1" +
                                   active,
                               clientNr);
    // Second attempt without the condition on contacttype: the contact with the lowest type wins,
    // and an empty result means the client has no usable contact.
    if (nr.empty())
        nr = FirstText(c,
                       "select contact_nr from contacts where client_nr = :nr and storniert is null" + active +
                           " order by contacttype",
                       clientNr);
    return nr;
}

// The connection, user and settings are kept as references and must outlive this object. fRequest
// has to be declared before fInvoice in the class, because members are built in declaration order
// and fInvoice receives it. The totals settings are copied here once, so a later change of the
// rounding mode or default VAT in the settings does not reach TotalsSettings.
THLInvoiceEdit::THLInvoiceEdit(THLADConnection& connection, const THLUserContext& user,
                               const TSysConfiguration& settings)
    : fConnection(connection), fUser(user), fSettings(settings), fRequest(user, connection, &settings),
      fInvoice(fRequest) {
    TotalsSettings.RoundMode = settings.invoice_roundmode;
    TotalsSettings.DefaultVat = settings.invoice_default_vat;
    TotalsSettings.TimesDecimalDigits = HLTimeSettings()->TimesDecimalDigits(); // the hours as the user shows them
    TotalsSettings.PricesVisible = true;
}

// Totals are calculated on the item list, which holds its own copies of the head's rates, VAT flag
// and output type. Call this after changing any of them in the record and before the next
// recalculation, or the sums use the old values.
void THLInvoiceEdit::ItemsFromRecord() {
    const THLInvoiceData& r = Record();
    Items.IsQuote = false;
    Items.DiscountPercentage = r.discountpercentage;
    Items.SkontoPercentage = r.skontopercentage;
    Items.SkontoDays = r.skontodays;
    Items.ShowVAT = r.hasvat;
    Items.invoiceoutputtype = static_cast<THLInvoiceOutputType>(r.invoiceoutputtype);
}

// The way back: the list takes the current rates, is recalculated, and its sums go into the head.
// total is kept without VAT and vat separately, which is why the gross is formed elsewhere as
// total + vat.
void THLInvoiceEdit::RecordFromItems() {
    THLInvoiceData& r = Record();
    ItemsFromRecord();
    HLRecalcGroupSum(Items, TotalsSettings, false);
    r.totalbeforediscount = Items.Totals.TotalPrice;
    r.total = Items.Totals.TotalPriceWithDiscount;
    r.vat = Items.Totals.TotalVAT;
    // A rate of 0 on an invoice with VAT is read as "not set" and takes the default; without VAT
    // the 0 stays.
    if (r.vatpercentage == 0 && r.hasvat) r.vatpercentage = fSettings.invoice_default_vat;
    if (r.invoiceoutputtype == hliotZugferd) r.xrechnungversion = hlxvZugferd;
    if (r.invoiceoutputtype < 0) r.invoiceoutputtype = hliotPrint;
}

bool THLInvoiceEdit::Open(const std::string& invoiceNr) {
    if (fInvoice.ReadFromDB(invoiceNr) != 0) return false;
    // An invoice stored without its currency takes it now, and keeps it with its next save.
    THLInvoiceData& stored = Record();
    stored.currency_lcid =
        HLResolveDocumentCurrency(stored.currency_lcid, stored.project_nr, stored.client_nr, &fSettings, &fConnection);
    // The baseline is taken after the currency was filled in, so that merely opening such an
    // invoice does not count as an edit.
    fInvoice.UnmodifiedData = fInvoice.ToJSONString();
    fStored = Record();
    // The list needs the head's rates before its lines are read, since the read is given the
    // totals settings as well.
    ItemsFromRecord();
    THLItemReadOptions o;
    o.MasterClient_Nr = Record().client_nr;
    o.MasterProject_Nr = Record().project_nr;
    o.GroupBy = ItemsGroupBy;
    o.GroupByCategory = ItemsGroupByCategory;
    return HLReadItems(fConnection, Items, invoiceNr, o, TotalsSettings);
}

void THLInvoiceEdit::InitNew(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr) {
    fInvoice.Clear();
    // An empty stored version means "never saved". Save and ForeignBuyerVatQuestion rely on its
    // empty invoice_nr and zero dates.
    fStored = THLInvoiceData();
    THLInvoiceData& r = Record();
    // The key exists before the first save, so copied lines can refer to it and the number check
    // can name this invoice.
    r.invoice_nr = CreateGUIDString();
    r.client_nr = clientNr;
    r.project_nr = HLIsSetNr(projectNr) ? projectNr : kNone;
    r.contact_nr = !contactNr.empty() ? contactNr : HLInvoiceRecipientFor(fConnection, clientNr, projectNr);
    // Only a proposal: the counter is stored in Save's transaction, where the number is checked
    // again because another user may have taken it meanwhile.
    r.invoicenumber = HLGetNextInvoicenumber(fConnection, &fSettings);
    r.invoicedate = Date();
    // With 14 days an invoice of 1 March is due on 15 March. With 0 or less no date is set here,
    // and payment terms of the client replace the date further down.
    if (fSettings.invoicereminder_days_level1 > 0) r.date_due = Date() + fSettings.invoicereminder_days_level1;
    r.templatename = fSettings.invoice_template;
    r.vatpercentage = fSettings.invoice_default_vat;
    const THLClientBillingDefaults client = HLClientBillingDefaults(fConnection, clientNr);
    r.hasvat = client.HasVat;
    r.paymentterms = client.PaymentTerms;
    r.discountpercentage = client.DiscountPercentage;
    r.currency_lcid = HLResolveDocumentCurrency(0, r.project_nr, clientNr, &fSettings, &fConnection);
    // Has to follow the invoice date and the client's terms, because it reads both.
    ApplyPaymentTerms();
    r.xrechnungversion = hlxv3_x;
    r.datecreated = Now();
    r.creator_nr = fUser.UserNr;
    // A fresh list drops the lines of an invoice edited before; the rates must then be set again,
    // as they are in the next step.
    Items = THLItemList();
    ItemsFromRecord();
    HLRecalcGroupSum(Items, TotalsSettings, true);
}

void THLInvoiceEdit::ApplyPaymentTerms() {
    THLInvoiceData& r = Record();
    // Blank terms change nothing, so a due date and skonto set earlier survive.
    if (Trim(r.paymentterms).empty()) return;
    const THLPaymentTerms t = HLParsePaymentTerms(r.paymentterms);
    r.skontopercentage = t.SkontoPercentage;
    r.skontodays = t.SkontoDays;
    // Counted from the invoice date, not from today: 10 March with 30 days gives 9 April. After a
    // change of the invoice date this has to run again to move the due date.
    r.date_due = r.invoicedate + t.DueDays;
}

TDateTime THLInvoiceEdit::MarkPaidProposal() const {
    return Record().date_payed != 0 ? Record().date_payed : Date();
}

// The amounts come from the stored version, so unsaved line changes do not count, while currency
// and output type come from the record as edited. Only the record changes here; the write
// protection follows in Save, which notices that the stored version had no paid date.
void THLInvoiceEdit::MarkPaid(TDateTime paidDate) {
    Record().date_payed = paidDate;
    // what the invoice asks: a QR bill in francs is paid with its gross rounded to 0.05
    Record().payment_received = HLInvoiceAskedAmount(
        fStored.total + fStored.vat, HLGetCurrencyText(Record().currency_lcid), Record().invoiceoutputtype);
}

bool THLInvoiceEdit::ChooseOutputType(int outputType) {
    THLInvoiceData& r = Record();
    // The choice is entered first and a refusal below puts it back to print, so the record never
    // keeps a type whose currency check failed.
    r.invoiceoutputtype = outputType < 0 ? hliotPrint : outputType;
    if (outputType == hliotSwissInvoice) {
        if (!HLQRBillCurrencyAllowed(HLGetCurrencyText(r.currency_lcid))) {
            HLShowInfoMessage("QR-Rechnung nur möglich wenn Währung in EURO oder CHF!", "", "", "icoInfo");
            r.invoiceoutputtype = hliotPrint;
            return false;
        }
    }
    // A GiroCode is a SEPA credit transfer, which knows euros only.
    if (outputType == hliotGiroCode && HLGetCurrencyText(r.currency_lcid) != "EUR") {
        HLShowInfoMessage("GiroCode nur möglich wenn Währung in EURO!", "", "", "icoInfo");
        r.invoiceoutputtype = hliotPrint;
        return false;
    }
    ItemsFromRecord();
    return true;
}

// Expects a record prepared by InitNew: invoice_nr is not set here but is used for the lines. The
// copied lines are appended to those already in Items.
bool THLInvoiceEdit::CopyFromQuote(const std::string& quoteNr) {
    THLObjectQuoteDB quote(fRequest);
    if (quote.ReadFromDB(quoteNr) != 0) return false;
    const THLQuoteData& q = quote.fields;
    THLInvoiceData& r = Record();
    r.invoicenumber = HLGetNextInvoicenumber(fConnection, &fSettings);
    r.lastchange = 0;
    r.canceled = 0;
    r.date_printed = 0;
    r.invoicedate = Date();
    r.invoicename = q.quotename;
    r.client_nr = q.client_nr;
    r.project_nr = q.project_nr;
    r.contact_nr = q.contact_nr;
    r.shipping_contact_nr = q.shipping_contact_nr;
    r.total = q.total;
    r.vat = q.vat;
    r.comment = q.comment;
    r.paymentterms = q.paymentterms;
    r.invoicecomment = q.quotecomment;
    r.invoicecommentbefore = q.quotecommentbefore;
    r.hasvat = q.hasvat;
    r.discountpercentage = q.discountpercentage;
    r.currency_lcid = HLResolveDocumentCurrency(q.currency_lcid, q.project_nr, q.client_nr, &fSettings, &fConnection);
    // A starting value for quotes without payment terms; the terms, if there are any, overwrite
    // it.
    r.date_due = Date() + fSettings.invoicereminder_days_level1;
    // the quote's payment terms set the skonto and the due date, as on a new invoice
    ApplyPaymentTerms();
    // The quote's lines go into a list of their own, marked as a quote, so Items stays an invoice
    // list.
    THLItemList lines;
    lines.IsQuote = true;
    THLItemReadOptions o;
    o.MasterClient_Nr = q.client_nr;
    HLReadItems(fConnection, lines, quoteNr, o, TotalsSettings);
    lines.Walk([&](TInvoiceItemRec& line, TInvoiceItemRec*) {
        // Group and sum rows are left out. The copied items land as top-level rows of Items,
        // whatever their place in the quote.
        if (line.Nodetype != ntiiInvoiceItem) return;
        TInvoiceItemRec copy = line;
        // A new key and the invoice as owner make the copy a line of its own, separate from the
        // quote's.
        copy.invoiceitem_nr = CreateGUIDString();
        copy.invoice_nr = r.invoice_nr;
        copy.itemdate = Date();
        copy.daterange_saved = true;
        Items.Rows.push_back(std::move(copy));
    });
    // Only remembered here. The quote is marked finished when Save succeeds, so a discarded
    // invoice leaves it as it was.
    SourceQuote_Nr = quoteNr;
    ItemsFromRecord();
    HLRecalcGroupSum(Items, TotalsSettings, true);
    Items.IsModified = true;
    return true;
}

// The first failing check decides, and caption is written only then; it may be null. Nothing in
// the record changes, so the dialog can call this at any time. The number check, which needs the
// database, comes last.
std::string THLInvoiceEdit::ValidationMessage(std::string* caption) const {
    const THLInvoiceData& r = Record();
    auto fail = [&](const char* text, const char* cap) {
        if (caption) *caption = cap;
        return std::string(text);
    };
    if (!HLIsSetNr(r.client_nr)) return fail("Bitte geben Sie erst noch einen Kunden an.", "Eingabeprüfung");
    if (!HLIsSetNr(r.contact_nr)) return fail("Bitte geben Sie erst noch einen Empfänger an.", "Eingabeprüfung");
    if (const std::string why = HLDocumentRateMessage(r.discountpercentage, "Der Rabatt"); !why.empty())
        return fail(why.c_str(), "Eingabeprüfung");
    if (const std::string why = HLDocumentRateMessage(r.skontopercentage, "Das Skonto"); !why.empty())
        return fail(why.c_str(), "Eingabeprüfung");
    // Tested only when both dates are set. floor drops the time of day: a start of 45000.75 and an
    // end of 45000.25 are the same day and pass.
    if (r.date_invoiceperiod_start != 0 && r.date_invoiceperiod_end != 0 &&
        std::floor(r.date_invoiceperiod_end) < std::floor(r.date_invoiceperiod_start))
        return fail("Das Ende des Leistungszeitraums liegt vor seinem Beginn. Bitte korrigieren Sie den Zeitraum.",
                    "Eingabeprüfung");
    if (r.payment_received < Currency())
        return fail("Der bisher bezahlte Betrag darf nicht negativ sein.", "Eingabeprüfung");
    // a creditor reference typed for the QR bill is checked as it is saved, not only when the bill is made
    if (CreditorReferenceTyped()) {
        std::string why;
        // An empty result means the reference was refused, and the reason reported by the check
        // becomes the message.
        if (HLISO11649ReferencePart(r.referencenumber, &why).empty()) {
            if (caption) *caption = "Eingabeprüfung";
            return why;
        }
    }
    // Trimmed because Save stores it trimmed. A blank number skips the check. The invoice's own
    // key is passed along, since a reopened invoice already has its number in the table.
    const std::string number = Trim(r.invoicenumber);
    if (!number.empty() && HLInvoicenumberExists(number, r.invoice_nr, fConnection)) {
        if (caption) *caption = "Rechnungsnummer bereits vergeben";
        return "Die Rechnungsnummer \"" + number + "\" wurde bereits vergeben. Bitte wählen Sie eine andere.";
    }
    return {};
}

bool THLInvoiceEdit::CreditorReferenceTyped() const {
    const THLInvoiceData& r = Record();
    return r.invoiceoutputtype == hliotSwissInvoice && fSettings.invoice_qrinvoice_type == hlQRRT_SCOR &&
           !Trim(r.referencenumber).empty();
}

// Works on the sums in Items, not on the head's total, so it is only as current as the last
// recalculation.
bool THLInvoiceEdit::FullyPaid() const {
    const THLInvoiceData& r = Record();
    return HLInvoiceFullyPaid(Items.Totals.TotalPriceWithDiscountAndVAT(), r.payment_received,
                              HLGetCurrencyText(r.currency_lcid), r.invoiceoutputtype);
}

// Lines and head are tracked separately; a change in either is enough.
bool THLInvoiceEdit::IsModified() const {
    return Items.IsModified || fInvoice.HasChanged();
}

// A snapshot of values for the dialog's rules. It does not follow later edits, so it has to be
// fetched again after a change.
THLInvoiceDialogInput THLInvoiceEdit::DialogInput(bool mayEdit) const {
    const THLInvoiceData& r = Record();
    THLInvoiceDialogInput in;
    HLFillEditHeadInput(in, mayEdit, r.isreadonly, IsModified(), r.client_nr, r.project_nr, r.contact_nr,
                        r.templatename, r.date_printed);
    in.InvoiceNumber = r.invoicenumber;
    in.InvoiceDate = r.invoicedate;
    in.DueDate = r.date_due;
    in.PaidDate = r.date_payed;
    in.Received = r.payment_received;
    in.TotalWithVat = Items.Totals.TotalPriceWithDiscountAndVAT();
    in.CurrencyCode = HLGetCurrencyText(r.currency_lcid);
    in.OutputType = r.invoiceoutputtype;
    in.RoundTotal = fSettings.invoice_roundmode == hlivrmRoundTotal;
    in.DefaultVat = fSettings.invoice_default_vat;
    return in;
}

std::string THLInvoiceEdit::ForeignBuyerVatQuestion() const {
    const THLInvoiceData& r = Record();
    // Tested first, so an invoice without VAT needs no lookup of the buyer.
    if (!HLInvoiceChargesVat(r.hasvat, r.vat)) return {};
    // Asked once: when the stored invoice charged VAT to this buyer already, the choice was made.
    if (!fStored.invoice_nr.empty() && HLInvoiceChargesVat(fStored.hasvat, fStored.vat) &&
        fStored.contact_nr == r.contact_nr)
        return {};
    // Reached by a new invoice, by one stored without VAT and by one whose recipient has changed
    // since it was stored.
    const std::string buyer = HLInvoiceBuyerVatId(fConnection, r.contact_nr, r.client_nr);
    const THLBuyerTaxCountry country = HLBuyerTaxCountry(fSettings.company_vatid, buyer);
    if (country == THLBuyerTaxCountry::Domestic) return {};
    return "Der Rechnungsempfänger hat die Umsatzsteuer-ID \"" + buyer +
           "\" aus einem anderen Land als Ihre eigene (\"" + Trim(fSettings.company_vatid) + "\"). " +
           (country == THLBuyerTaxCountry::OtherEU
                ? "Für ihn gilt in der Regel die Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge)"
                : "Eine Leistung an ihn ist in der Regel nicht im Inland steuerbar") +
           ", die Rechnung weist aber Umsatzsteuer aus.\r\n\r\nWollen Sie die Rechnung mit Umsatzsteuer speichern?";
}

// No question counts as consent, without a dialog.
bool THLInvoiceEdit::ConfirmVatForForeignBuyer() const {
    const std::string question = ForeignBuyerVatQuestion();
    return question.empty() || HLShowQuestion(question, "Umsatzsteuer prüfen");
}

bool THLInvoiceEdit::Save(bool skipOpenTimes, const TAskOpenTimes& askOpenTimes,
                          const THLAskMarkBilled& askMarkBilled) {
    std::string caption;
    // Checked before the record is touched, so a refusal here has nothing to undo.
    const std::string message = ValidationMessage(&caption);
    if (!HLPassesValidation(message, caption)) return false;
    THLInvoiceData& r = Record();
    // r refers to the live record. This copy puts the head back when the user declines the VAT
    // question or the transaction returns false.
    const THLInvoiceData before = r;
    // A blank subject takes the first item's text. The result is trimmed below in either case.
    if (Trim(r.invoicename).empty()) r.invoicename = HLSubjectFromFirstItem(Items, false);
    r.invoicename = Trim(r.invoicename);
    r.invoicenumber = Trim(r.invoicenumber);
    // stored as the bill writes it: a creditor reference in capitals
    if (CreditorReferenceTyped()) r.referencenumber = UpperCase(r.referencenumber);
    // Stored with a print date or a paid date that the stored version lacked: write-protected.
    if (!fStored.isreadonly &&
        ((fStored.date_printed == 0 && r.date_printed != 0) || (fStored.date_payed == 0 && r.date_payed != 0)))
        r.isreadonly = true;
    // The sums must be current before the steps that follow: FullyPaid reads Items.Totals and the
    // VAT question reads r.vat.
    RecordFromItems();
    // A QR bill not printed yet takes its QR reference now, which its prints keep; one printed before keeps the
    // reference it was printed with. A number changed before the first print makes a new one, unless the
    // reference was typed: the old number's reference would be the old (or a later) invoice's.
    if (r.invoiceoutputtype == hliotSwissInvoice && fSettings.invoice_qrinvoice_type == hlQRIT_QRR &&
        fStored.date_printed == 0) {
        // True only if the invoice was stored before, its number changed, and the reference is
        // still the one derived from the old number. Changing 1001 to 1002 thus renews a derived
        // reference, while a typed one stays. Blanks are ignored in the comparison, so grouping
        // the digits makes no difference.
        const bool renumbered =
            !fStored.invoice_nr.empty() && r.invoicenumber != Trim(fStored.invoicenumber) &&
            RemoveBlanks(r.referencenumber) ==
                RemoveBlanks(HLInvoiceQRReference(Trim(fStored.invoicenumber), fSettings.company_besr));
        if (Trim(r.referencenumber).empty() || renumbered)
            r.referencenumber = HLInvoiceQRReference(r.invoicenumber, fSettings.company_besr);
    }
    // An amount received that covers the invoice sets today's date, unless a paid date was
    // entered. With nothing received no date is set, even on an invoice over 0.
    if (r.date_payed == 0 && r.payment_received > Currency() && FullyPaid()) r.date_payed = Date();
    if (!skipOpenTimes && Items.FindByNodeType(ntiiTimestampGrandTotal)) {
        const int sums = static_cast<int>(Items.FindByNodeType(ntiiTimestampGrandTotal)->Children.size());
        const THLOpenTimesTakeOver choice = askOpenTimes ? askOpenTimes(sums) : THLOpenTimesTakeOver::Cancel;
        HLTakeOverOpenTimes(Items, choice, TotalsSettings);
        // The row of open times goes whatever the choice was, so it is not handed to HLPostItems.
        // The sums are then formed again, as entries taken over change them.
        std::erase_if(Items.Rows, [](const TInvoiceItemRec& row) { return row.Nodetype == ntiiTimestampGrandTotal; });
        RecordFromItems();
    }
    // Asked once the VAT amount is final and before the transaction starts, so no lock is held
    // while the user decides.
    if (!ConfirmVatForForeignBuyer()) {
        r = before;
        return false;
    }
    r.lastchangeby_nr = fUser.UserNr;
    if (r.creator_nr.empty()) r.creator_nr = fUser.UserNr;
    const bool ok = HLSaveHeadInTransaction(
        fConnection, [&] { return HLUpdateInvoiceNextNumber(fConnection, &fSettings); },
        [&] { return HLInvoicenumberExists(r.invoicenumber, r.invoice_nr, fConnection); },
        "Die Rechnungsnummer \"" + r.invoicenumber + "\" wurde bereits vergeben. Bitte wählen Sie eine andere.",
        "Rechnungsnummer bereits vergeben",
        [&] {
            // 0 means written. The head goes first, then its lines; a false from either rolls back
            // both.
            const bool written = fInvoice.WriteToDB(true) == 0;
            if (!written || !HLPostItems(fConnection, fUser, Items, r.invoice_nr, askMarkBilled)) return false;
            // Part of the same transaction, so the quote is finished only if the invoice is really
            // stored.
            if (HLIsSetNr(SourceQuote_Nr)) {
                THLADQuery q(&fConnection);
                q.SQL = "update quotes set state = :state, isreadonly = 1, lastchange = :utc, lastchangeby_nr = :user"
                        " where quote_nr = :nr";
                q.Params.Add("state", Variant(static_cast<int>(hlqsFinished)));
                q.Params.SetDateTime("utc", LocalToUTC(Now()));
                q.Params.Add("user", Variant(fUser.UserNr));
                q.Params.Add("nr", Variant(SourceQuote_Nr));
                q.ExecSQL();
            }
            return true;
        });
    // SourceQuote_Nr is still set at this point, so a repeated save finishes the quote as well.
    if (!ok) {
        r = before;
        return false;
    }
    // Moved only after the commit. The new stored version decides the next save's write
    // protection, QR reference and VAT question.
    fInvoice.UnmodifiedData = fInvoice.ToJSONString();
    fStored = r;
    // Emptied so that a later save does not set the quote's state again; clear is needed because a
    // moved-from string has no guaranteed content.
    const std::string quote = std::move(SourceQuote_Nr);
    SourceQuote_Nr.clear();
    // Announced after the commit, so that whoever reloads the invoice finds the saved data.
    HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, r.invoice_nr);
    // the quote is finished and locked with it
    if (HLIsSetNr(quote)) HLItemChanged(hlitQuote, hlicsUpdateAndKeepSelection, quote);
    return true;
}

} // namespace hl
