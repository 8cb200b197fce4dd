// The e-invoice of a stored invoice: reading, the mandatory-field check and the export into a private file.
#include "model/invoices/HLEInvoiceExport.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace hl {

namespace {

// The rows the e-invoice is made of.
struct TEInvoiceSource {
    // The three are filled in this order by ReadSource and may be used together only after it
    // returned true; after false the later ones can be null.
    std::unique_ptr<THLADQuery> Invoice;
    std::unique_ptr<THLADQuery> Client;
    std::unique_ptr<THLADQuery> Contact;
};

// The statement must carry the one parameter :nr. The result stands on its first row, and null
// means that no row was found. The query keeps working on the connection it was given, which
// therefore has to outlive it.
std::unique_ptr<THLADQuery> OpenRow(THLADConnection& c, const std::string& sql, const std::string& nr) {
    auto q = std::make_unique<THLADQuery>(&c);
    q->SQL = sql;
    q->Params.Add("nr", Variant(nr));
    q->Open();
    if (q->Eof()) return nullptr;
    return q;
}

// The invoice row supplies the keys of the other two, so it is read first. An invoice without its
// client or contact row counts as not found, the same as an unknown number.
bool ReadSource(THLADConnection& c, const std::string& invoiceNr, TEInvoiceSource& s) {
    if (invoiceNr.empty()) return false;
    s.Invoice = OpenRow(c, "select * from invoices where invoice_nr = :nr", invoiceNr);
    if (!s.Invoice) return false;
    s.Client =
        OpenRow(c, "select * from clients where client_nr = :nr", s.Invoice->FieldByName("client_nr").AsString());
    if (!s.Client) return false;
    s.Contact =
        OpenRow(c, "select * from contacts where contact_nr = :nr", s.Invoice->FieldByName("contact_nr").AsString());
    return s.Contact != nullptr;
}

// A column the result does not have reads as empty, and a text of blanks only becomes empty too,
// so callers need just one test for "not filled".
std::string Text(THLADQuery& q, const char* field) {
    THLDBField* f = q.FindField(field);
    return f ? Trim(f->AsString()) : std::string();
}

std::string ClientIdText(THLADQuery& client) {
    return std::to_string(client.FieldByName("clientid").AsInteger());
}

// The currency the invoice was printed and paid in.
int CurrencyLcid(THLADConnection& c, THLADQuery& invoice, const TSysConfiguration& settings) {
    return HLResolveDocumentCurrency(invoice.FieldByName("currency_lcid").AsInteger(),
                                     invoice.FieldByName("project_nr").AsString(),
                                     invoice.FieldByName("client_nr").AsString(), &settings, &c);
}

} // namespace

// Compares the first two characters of the VAT IDs, which are expected in upper case. With a
// seller "DE…", a buyer "ATU…" is OtherEU, "CHE…" is OutsideEU and "DE…" is Domestic. A missing ID
// on either side, or one shorter than two characters, also gives Domestic, so an unknown buyer is
// never treated as a foreign one.
THLBuyerTaxCountry HLBuyerTaxCountry(const std::string& sellerVatId, const std::string& buyerVatId) {
    const std::string sv = Trim(sellerVatId), bv = Trim(buyerVatId);
    if (sv.size() < 2 || bv.size() < 2 || sv.compare(0, 2, bv, 0, 2) == 0) return THLBuyerTaxCountry::Domestic;
    return HLEInvoiceIsEUCountry(bv.substr(0, 2)) ? THLBuyerTaxCountry::OtherEU : THLBuyerTaxCountry::OutsideEU;
}

// The contact's own VAT ID goes before the client's. HLBuildEInvoice picks the buyer's ID in the
// same order; if the two differed, the tax note and the e-invoice could name different tax
// categories for one invoice.
std::string HLInvoiceBuyerVatId(THLADConnection& connection, const std::string& contactNr,
                                const std::string& clientNr) {
    std::unique_ptr<THLADQuery> contact =
        OpenRow(connection, "select vatid from contacts where contact_nr = :nr", contactNr);
    std::string vat = contact ? Text(*contact, "vatid") : std::string();
    if (vat.empty()) {
        std::unique_ptr<THLADQuery> client =
            OpenRow(connection, "select vatid from clients where client_nr = :nr", clientNr);
        if (client) vat = Text(*client, "vatid");
    }
    return vat;
}

// The flag alone is not enough: a stored VAT of exactly 0.00 overrules it. An unset amount leaves
// the decision to the flag. So true with 19.00 or with no amount gives true, true with 0.00 gives
// false, and false gives false whatever is stored.
bool HLInvoiceChargesVat(bool hasVat, const std::optional<Currency>& storedVat) {
    return hasVat && (!storedVat || *storedVat != Currency());
}

std::optional<Currency> HLInvoiceChargedVat(THLDataSet& invoice) {
    if (invoice.FieldByName("vat").IsNull()) return std::nullopt;
    const Currency vat = invoice.FieldByName("vat").AsCurrency();
    // Worth nothing (discounted by 100 %, free lines, a sale and its return), the taxable lines are billed at their
    // rates with no tax: that is no exemption.
    if (vat == Currency() && invoice.FieldByName("discountpercentage").AsFloat() >= 100) return std::nullopt;
    // The total is looked up with FindField, so a dataset without that column is accepted and this
    // case is passed over. The columns vat and discountpercentage have to be in the caller's
    // query.
    if (vat == Currency() && invoice.FindField("total") && !invoice.FieldByName("total").IsNull() &&
        invoice.FieldByName("total").AsCurrency() == Currency())
        return std::nullopt;
    return vat;
}

// An empty result means that VAT is charged and no category holds for the whole invoice; each line
// then takes its category from its own rate. Otherwise the one category applies to all lines. A
// domestic buyer, or one without a usable VAT ID, ends in the default branch as exempt.
std::string HLInvoiceTaxCategory(bool hasVat, const std::optional<Currency>& vat, const std::string& sellerVatId,
                                 const std::string& buyerVatId) {
    if (HLInvoiceChargesVat(hasVat, vat)) return {};
    switch (HLBuyerTaxCountry(sellerVatId, buyerVatId)) {
    case THLBuyerTaxCountry::OtherEU:
        return kHLTaxReverseCharge;
    case THLBuyerTaxCountry::OutsideEU:
        return kHLTaxExport;
    default:
        return kHLTaxExempt;
    }
}

// An unknown invoice gives false. The query names the columns HLInvoiceChargedVat reads; a column
// added there has to be added here and in HLInvoiceTaxNote.
bool HLInvoiceIsReverseCharge(THLADConnection& connection, const TSysConfiguration& settings,
                              const std::string& invoiceNr) {
    std::unique_ptr<THLADQuery> inv = OpenRow(
        connection,
        "select hasvat, vat, total, discountpercentage, contact_nr, client_nr from invoices where invoice_nr = :nr",
        invoiceNr);
    if (!inv) return false;
    const std::optional<Currency> vat = HLInvoiceChargedVat(*inv);
    const std::string buyer = HLInvoiceBuyerVatId(connection, Text(*inv, "contact_nr"), Text(*inv, "client_nr"));
    return HLInvoiceTaxCategory(inv->FieldByName("hasvat").AsBoolean(), vat, settings.company_vatid, buyer) ==
           kHLTaxReverseCharge;
}

// Chooses the note in three steps: reverse charge has its own wording, another invoice-wide
// category takes its exemption reason, and an invoice with VAT gets a note only if it holds lines
// at 0 %. An empty result means that no note is needed or the invoice is unknown.
std::string HLInvoiceTaxNote(THLADConnection& connection, const TSysConfiguration& settings,
                             const std::string& invoiceNr) {
    std::unique_ptr<THLADQuery> inv = OpenRow(
        connection,
        "select hasvat, vat, total, discountpercentage, contact_nr, client_nr from invoices where invoice_nr = :nr",
        invoiceNr);
    if (!inv) return {};
    const std::optional<Currency> vat = HLInvoiceChargedVat(*inv);
    const std::string buyer = HLInvoiceBuyerVatId(connection, Text(*inv, "contact_nr"), Text(*inv, "client_nr"));
    const std::string category =
        HLInvoiceTaxCategory(inv->FieldByName("hasvat").AsBoolean(), vat, settings.company_vatid, buyer);
    if (category == kHLTaxReverseCharge) return kHLReverseChargeNote;
    if (!category.empty()) return HLEInvoiceExemptionReason(category);
    // With VAT charged, lines at 0 % are exempt (each line's rate counts in either round mode).
    THLADQuery q(&connection);
    // Cancelled lines and other item types are left out with the same conditions as in
    // HLBuildEInvoice, where a line at 0 % becomes exempt. The two filters have to stay alike, or
    // the note would speak of lines the e-invoice does not have.
    q.SQL = "select count(*) from invoiceitems where invoice_nr = :nr and storniert is null and vatpercentage = 0"
            " and itemtype in (:item, :partial)";
    q.Params.Add("nr", Variant(invoiceNr));
    q.Params.Add("item", Variant(static_cast<int>(hliiElementInvoiceitem)));
    q.Params.Add("partial", Variant(static_cast<int>(hliiElementPartialPayment)));
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() > 0 ? std::string(kHLExemptReason) : std::string();
}

// An empty list has two meanings, nothing missing or no such invoice; found tells them apart. It
// may be null if the caller does not care.
std::vector<std::string> HLEInvoiceMissingFields(THLADConnection& connection, const TSysConfiguration& settings,
                                                 const std::string& invoiceNr, bool* found) {
    TEInvoiceSource s;
    const bool ok = ReadSource(connection, invoiceNr, s);
    if (found) *found = ok;
    if (!ok) return {};
    std::vector<std::string> missing;
    auto need = [&](const char* group, const char* label, const std::string& value) {
        if (Trim(value).empty()) missing.push_back(std::string(group) + ": " + label);
    };
    // Tests the mapped code and not the text, so a country that is filled but not recognised is
    // reported too: "Brasilien" is listed as missing, "BR" passes.
    auto needCountry = [&](const char* group, const std::string& value) {
        if (HLEInvoiceCountryCode(value).empty()) missing.push_back(std::string(group) + ": Land");
    };
    need("Eigene Firma", "Umsatzst.ID", settings.company_vatid);
    need("Eigene Firma", "IBAN", settings.company_iban);
    need("Eigene Firma", "BIC", settings.company_bic);
    need("Eigene Firma", "Firmenname", settings.company_name);
    need("Eigene Firma", "Strasse", settings.company_address1);
    need("Eigene Firma", "Ort", settings.company_city);
    need("Eigene Firma", "PLZ", settings.company_zip);
    needCountry("Eigene Firma", settings.company_country);
    need("Eigene Firma", "Kontaktname", settings.company_contactname);
    need("Eigene Firma", "Telefon", settings.company_phone);
    need("Eigene Firma", "E-Mail", settings.company_email);
    need("Kunde", "Kundennummer", ClientIdText(*s.Client));
    // The buyer's address and electronic address are mandatory in the e-invoice as well.
    need("Kunde", "Strasse", Text(*s.Contact, "address1"));
    need("Kunde", "Ort", Text(*s.Contact, "city"));
    need("Kunde", "PLZ", Text(*s.Contact, "zip"));
    needCountry("Kunde", Text(*s.Contact, "country"));
    need("Kunde", "E-Mail", Text(*s.Contact, "email1"));
    need("Rechnung", "Bestellnummer", Text(*s.Invoice, "ordernumber"));
    need("Rechnung", "Rechnungsnummer", Text(*s.Invoice, "invoicenumber"));
    need("Rechnung", "Währung", HLGetCurrencyText(CurrencyLcid(connection, *s.Invoice, settings)));
    // What a receiver's check refuses although it is filled: a period that ends before it starts, a rate beyond
    // the whole amount.
    const double start = std::floor(s.Invoice->FieldByName("date_invoiceperiod_start").AsDateTime());
    // The dates are cut to whole days, so a period that starts at 14:00 and ends at 08:00 of the
    // same day is not refused for its times.
    const double end = std::floor(s.Invoice->FieldByName("date_invoiceperiod_end").AsDateTime());
    // 0 stands for no date, and a period with only one end given is not compared.
    if (start != 0 && end != 0 && end < start) missing.push_back("Rechnung: Leistungszeitraum (Ende vor dem Beginn)");
    // The sign is free, since a negative discount is a surcharge. Exactly 100 passes, 100.5 and
    // -100.5 are listed. A column that is absent or null is passed over.
    for (const auto& [field, label] :
         {std::pair<const char*, const char*>{"discountpercentage", "Rabatt"}, {"skontopercentage", "Skonto"}})
        if (THLDBField* f = s.Invoice->FindField(field); f && !f->IsNull() && std::fabs(f->AsFloat()) > 100)
            missing.push_back(std::string("Rechnung: ") + label + " (zwischen -100 und 100 %)");
    return missing;
}

std::string HLEInvoiceMissingFieldsQuestion(const std::vector<std::string>& missing) {
    std::string list;
    for (const std::string& line : missing) list += (list.empty() ? "" : "\r\n") + line;
    return "Folgende Felder müssen gefüllt sein um eine korrekte XRechnung erstellen zu können:\r\n\r\n" + list +
           "\r\n\r\nWollen Sie trotzdem fortfahren?";
}

// True means "go on", not "all fields are filled": with ask set the user can accept the gaps.
// Without ask any gap gives false and no dialog appears. An unknown invoice gives false in both
// cases, without a message.
bool CheckEInvoiceMandatoryFields(THLADConnection& connection, const TSysConfiguration& settings,
                                  const std::string& invoiceNr, bool ask) {
    bool found = false;
    const std::vector<std::string> missing = HLEInvoiceMissingFields(connection, settings, invoiceNr, &found);
    if (!found) return false;
    if (missing.empty()) return true;
    if (!ask) return false;
    return HLShowQuestion(HLEInvoiceMissingFieldsQuestion(missing), "Pflichtfelder für XRechnung",
                          "{D222C7FA-7499-4127-ACE9-690A139C2ACD}");
}

// Fills the model in an order that matters: the parties first, as their VAT IDs decide the tax
// category, then the lines, then the turn to a credit note by the sum of the lines, and last the
// line discounts from the final signs. It returns false and leaves m untouched if the invoice, its
// client or its contact is not found.
bool HLBuildEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                     THLEInvoice& m) {
    TEInvoiceSource s;
    if (!ReadSource(connection, invoiceNr, s)) return false;
    THLADQuery& inv = *s.Invoice;
    THLADQuery& client = *s.Client;
    THLADQuery& contact = *s.Contact;
    // Clears a model that was used before; lines are only appended below and would otherwise pile
    // up.
    m = THLEInvoice();
    m.PurchaseOrderReference = Text(inv, "ordernumber");
    m.InvoiceNumber = Text(inv, "invoicenumber");
    m.IssueDate = inv.FieldByName("invoicedate").AsDateTime();
    m.DueDate = inv.FieldByName("date_due").AsDateTime();
    // A first choice only: an invoice whose lines sum up negative is set to 381 further down, a
    // partial invoice too.
    m.InvoiceTypeCode = inv.FieldByName("xrechnungtype").AsInteger() == hlxrtPartialInvoice ? 326 : 380;
    m.CurrencyCode = HLGetCurrencyText(CurrencyLcid(connection, inv, settings));
    m.BuyerReference = Text(client, "leitwegid");
    // The assignment above has overwritten the default of the struct, so "0" is put back for a
    // client without this entry.
    if (m.BuyerReference.empty()) m.BuyerReference = "0";
    m.PeriodStart = inv.FieldByName("date_invoiceperiod_start").AsDateTime();
    m.PeriodEnd = inv.FieldByName("date_invoiceperiod_end").AsDateTime();
    // A period with only a start becomes a period of that one day.
    if (m.PeriodEnd == 0) m.PeriodEnd = m.PeriodStart;

    THLEInvoiceParty& seller = m.Seller;
    seller.Name = seller.RegistrationName = settings.company_name;
    seller.StreetName = settings.company_address1;
    seller.City = settings.company_city;
    seller.PostalZone = settings.company_zip;
    seller.CountryCode = HLEInvoiceCountryCode(settings.company_country);
    seller.VATCompanyID = Trim(settings.company_vatid);
    seller.ContactName = settings.company_contactname;
    seller.ContactTelephone = settings.company_phone;
    seller.ContactElectronicMail = settings.company_email;
    seller.IdentifierSellerBuyer = Text(client, "creditorid");
    seller.ElectronicAddress = settings.company_email;

    THLEInvoiceParty& buyer = m.Buyer;
    buyer.Name = buyer.RegistrationName = Text(client, "clientname");
    // The customer number is no legal registration identifier: it is not written as one.
    buyer.AddressLine = Text(contact, "description");
    buyer.StreetName = Text(contact, "address1");
    buyer.AdditionalStreetName = Text(contact, "address2");
    buyer.City = Text(contact, "city");
    buyer.PostalZone = Text(contact, "zip");
    buyer.CountryCode = HLEInvoiceCountryCode(Text(contact, "country"));
    buyer.VATCompanyID = Text(contact, "vatid");
    if (buyer.VATCompanyID.empty()) buyer.VATCompanyID = Text(client, "vatid");
    buyer.ContactName = Text(contact, "name");
    buyer.ContactTelephone = Text(contact, "phone1");
    buyer.ContactElectronicMail = buyer.ElectronicAddress = Text(contact, "email1");

    // The way to pay the printed bill names: a QR bill with a QR reference pays to the QR-IBAN with that reference,
    // one with a creditor reference to the IBAN with it; otherwise the IBAN with the invoice number.
    const int outputType = inv.FieldByName("invoiceoutputtype").AsInteger();
    // With any other output type the configured QR type is set aside, and the bill is treated as
    // one without a QR reference.
    const THLQRInvoiceType qrType = outputType == 1 ? settings.invoice_qrinvoice_type : hlQRRT_NON;
    const std::string account = RemoveBlanks(qrType == hlQRIT_QRR ? settings.company_qriban : settings.company_iban);
    // Both the account and the BIC are needed. If one is empty, the code stays at 1 and no account
    // field is filled. With a QR reference the account is the QR-IBAN alone; the normal IBAN does
    // not step in for an empty one.
    if (!account.empty() && !Trim(settings.company_bic).empty()) {
        m.PaymentMeansCode = 58;
        m.FinancialAccount = account; // the account identifier, as the payment codes
        m.FinancialAccountName = settings.company_name;
        m.FinancialInstitutionBranch = Trim(settings.company_bic);
    }
    // The stored reference number goes first and the invoice number replaces an empty one, so the
    // formatting below has an input whenever the invoice is numbered.
    std::string reference = Trim(Text(inv, "referencenumber"));
    if (reference.empty()) reference = m.InvoiceNumber;
    if (qrType == hlQRIT_QRR)
        m.PaymentID = HLFormatQRReferenceESR(reference, true, false, RemoveBlanks(settings.company_besr));
    else if (qrType == hlQRRT_SCOR)
        m.PaymentID = HLFormatQRReferenceISO11649NoSpaces(reference);
    // Covers bills without a QR reference as well as a reference that came back empty from its
    // formatting.
    if (m.PaymentID.empty()) m.PaymentID = "Rechnungsnummer: " + m.InvoiceNumber;
    m.PaymentTermNetNote = Text(inv, "paymentterms");
    m.DiscountPercentage = inv.FieldByName("discountpercentage").AsFloat();
    // The amounts the invoice was saved, printed and paid with.
    if (!inv.FieldByName("total").IsNull()) m.StoredTaxExclusive = inv.FieldByName("total").AsCurrency();
    // A null column leaves the value unset, which means "not known". A stored 0.00 is a figure the
    // breakdown is held against.
    if (!inv.FieldByName("vat").IsNull()) m.StoredTaxTotal = inv.FieldByName("vat").AsCurrency();
    // What was paid already is prepaid; a QR bill in francs asks the rest rounded to 0.05, as printed.
    const THLInvoicePayable payable =
        HLInvoicePayable(m.StoredTaxExclusive.value_or(Currency()), m.StoredTaxTotal.value_or(Currency()),
                         inv.FieldByName("payment_received").AsCurrency(), m.CurrencyCode, outputType);
    m.PrepaidAmount = payable.Paid;
    // tested on the rest before its rounding: a rest of 0.02 is asked as 0.00 with its rounding, as on paper
    m.RoundPayableToFiveCents =
        HLRoundsPayableToFiveCents(m.CurrencyCode, outputType) && payable.Due - payable.Rounding > Currency();

    // Goes through the same helpers as HLInvoiceTaxNote, so the printed note and the file come to
    // the same category. Empty here means that each line below decides by its own rate.
    const std::string category = HLInvoiceTaxCategory(inv.FieldByName("hasvat").AsBoolean(), HLInvoiceChargedVat(inv),
                                                      seller.VATCompanyID, buyer.VATCompanyID);

    THLADQuery items(&connection);
    // The joins are inner ones: a line is read only if its unit row and its catalogue row exist.
    // The order by orderpos is needed for the numbering in the loop, which counts the lines as
    // they come.
    items.SQL =
        "select ii.*, ci.itemnumber as catalogitemnumber_ci from invoiceitems ii, itemunits iu, catalogitems ci"
        " where ii.invoice_nr = :nr and iu.itemunit_nr = ii.itemunit_nr and ci.catalogitem_nr = ii.catalogitem_nr"
        " and ii.storniert is null and ii.itemtype in (:item, :partial) order by ii.orderpos";
    items.Params.Add("nr", Variant(invoiceNr));
    items.Params.Add("item", Variant(static_cast<int>(hliiElementInvoiceitem)));
    items.Params.Add("partial", Variant(static_cast<int>(hliiElementPartialPayment)));
    items.Open();
    // Adds up the line amounts with their stored signs; the sign of the result decides below
    // whether this is a credit note.
    Currency sum;
    int position = 0, unnumbered = 0;
    for (items.First(); !items.Eof(); items.Next()) {
        THLEInvoiceLine l;
        // The line's number as the printed invoice shows it: its own, else its place among the items (headings,
        // texts and deductions take no number there; a deduction gets the number before it with a suffix).
        const bool item = items.FieldByName("itemtype").AsInteger() == hliiElementInvoiceitem;
        // An item advances the position even if it has a number of its own, and starts the
        // suffixes of the deductions anew.
        if (item) {
            ++position;
            unnumbered = 0;
        }
        l.ID = Text(items, "itemposnumber");
        // Without own numbers, the sequence item, deduction, deduction, item gives "1", "1.1",
        // "1.2", "2". A deduction before the first item gets "0.1".
        if (l.ID.empty()) l.ID = std::to_string(position) + (item ? std::string() : "." + std::to_string(++unnumbered));
        l.Name = Text(items, "itemtext");
        l.Description = Text(items, "comment");
        l.Quantity = items.FieldByName("quantity").AsFloat();
        l.UnitCode = HLEInvoiceUnitCode(items.FieldByName("itemunit_nr").AsString());
        const int number = items.FieldByName("catalogitemnumber_ci").AsInteger();
        if (number > 0) l.SellersItemIdentification = std::to_string(number);
        l.TaxPercent = items.FieldByName("vatpercentage").AsFloat();
        // An invoice-wide category goes before the rate of the line; only with VAT charged does
        // the rate choose between standard and exempt.
        l.TaxCategory = !category.empty() ? category : (l.TaxPercent > 0 ? kHLTaxStandard : kHLTaxExempt);
        // The discount price is taken off per unit, before the quantity: a price of 12.00 less
        // 2.00 gives 10.00. The discount in per cent is not part of it and is handled after the
        // loop.
        l.NetPriceAmount = items.FieldByName("price").AsCurrency() - items.FieldByName("discountprice").AsCurrency();
        l.LineAmount = items.FieldByName("total").AsCurrency();
        l.AllowancePercent = items.FieldByName("discountpercentage").AsFloat();
        // A deduction (a partial payment, a negative price) is a negative quantity at a price that is not.
        if (l.NetPriceAmount < Currency()) {
            // Price and quantity change sign together, so their product stays: 1 at -50.00 becomes
            // -1 at 50.00.
            l.NetPriceAmount = -l.NetPriceAmount;
            l.Quantity = -l.Quantity;
        }
        // Catches the deduction stored with a positive price and quantity but a negative total: 1
        // at 50.00 with -50.00 becomes -1. A line whose sign was moved from the price above
        // already has a negative quantity and is not turned twice.
        if (l.LineAmount < Currency() && l.Quantity > 0) l.Quantity = -l.Quantity;
        sum += l.LineAmount;
        m.Lines.push_back(std::move(l));
    }
    // An invoice that sums up negative is a credit note: its amounts are written positive. Where its order
    // reference is the number of an invoice of the same client, that is the invoice it corrects.
    if (sum < Currency()) {
        // A sum of exactly zero stays an ordinary invoice.
        m.InvoiceTypeCode = 381;
        if (!m.PurchaseOrderReference.empty()) {
            THLADQuery corrected(&connection);
            // The invoice itself is excluded because its own order reference could equal its own
            // number; cancelled invoices do not count. Without a match the text remains a plain
            // order reference and no preceding invoice is named.
            corrected.SQL = "select invoicenumber from invoices where invoicenumber = :number and client_nr = :client"
                            " and invoice_nr <> :nr and storniert is null";
            corrected.Params.Add("number", Variant(m.PurchaseOrderReference));
            corrected.Params.Add("client", Variant(inv.FieldByName("client_nr").AsString()));
            corrected.Params.Add("nr", Variant(invoiceNr));
            corrected.Open();
            if (!corrected.Eof()) m.PrecedingInvoiceNumber = m.PurchaseOrderReference;
        }
        // Prices are non-negative by now, so only quantity and amount are turned: a return of -2
        // at 50.00 with -100.00 becomes 2 with 100.00. A line that ran against the others now
        // carries the negative quantity.
        for (THLEInvoiceLine& l : m.Lines) {
            l.Quantity = -l.Quantity;
            l.LineAmount = -l.LineAmount;
        }
        // The stored net and VAT turn with the lines; otherwise HLEInvoiceSums would hold 100.00
        // from the lines against a stored -100.00.
        if (m.StoredTaxExclusive) m.StoredTaxExclusive = -*m.StoredTaxExclusive;
        if (m.StoredTaxTotal) m.StoredTaxTotal = -*m.StoredTaxTotal;
    }
    // A line discount is what quantity times price exceeds the line amount by.
    for (THLEInvoiceLine& l : m.Lines) {
        // Runs after the credit-note turn, so quantity and line amount have their final signs and
        // the allowance needs no turning of its own.
        if (l.AllowancePercent == 0) continue;
        // The amount is taken from the difference and not from the percentage, so that quantity
        // times price less the allowance meets the stored line amount to the cent. With 3 at
        // 10.00, 10 % and a line amount of 27.00 it is 3.00.
        l.AllowanceAmount = RoundCurrency(2, l.NetPriceAmount * l.Quantity) - l.LineAmount;
        // With no difference left there is no discount to show, for example where the net price
        // already contains it; the percentage is cleared so that the two fields agree.
        if (l.AllowanceAmount == Currency()) l.AllowancePercent = 0;
    }
    return true;
}

namespace {

// Writes the text whole into the open file, which is closed; on failure the file is removed and an exception raised.
void WriteAndClose(int fd, const std::string& path, const std::string& text) {
    size_t done = 0;
    // One call of write may take only a part of the text, so the loop goes on from the first byte
    // not yet written.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written; the same piece is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is treated as a failure as well, since repeating it could loop without
        // end.
        if (n <= 0) {
            // Kept before the clean-up, because close and unlink can overwrite errno.
            const int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            throw Exception("Datei konnte nicht geschrieben werden: " + std::string(std::strerror(err)));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(path.c_str());
        throw Exception("Datei konnte nicht geschrieben werden: " + path);
    }
}

} // namespace

// Creates a file with a name of its own in the folder and returns its path; the caller owns the
// file and has to move or remove it. mkstemps replaces the six X, creates the file anew and opens
// it readable and writable for its owner only.
std::string HLWritePrivateTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                   const std::string& text) {
    std::string path = (std::filesystem::path(folder) / (prefix + "XXXXXX" + suffix)).string();
    // mkstemps changes the name in place, so it needs a writable, zero-terminated copy. The length
    // of the suffix tells it where the X end.
    std::vector<char> buf(path.begin(), path.end());
    buf.push_back('\0');
    const int fd = mkstemps(buf.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw Exception("Datei konnte nicht angelegt werden: " + std::string(std::strerror(errno)));
    // Takes over the name as it was really created; the path still holds the X until here.
    path.assign(buf.data());
    WriteAndClose(fd, path, text);
    return path;
}

// Takes the first free name and never replaces a file: "XRechnung_R7.xml", then
// "XRechnung_R7_2.xml", and so on up to "_9999". After that it raises an exception.
std::string HLWriteNewPrivateFile(const std::string& folder, const std::string& stem, const std::string& suffix,
                                  const std::string& text) {
    for (int n = 1; n < 10000; ++n) {
        const std::string name = stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + suffix;
        const std::string path = (std::filesystem::path(folder) / name).string();
        // O_EXCL makes the test for a free name and the creation one step, so two exports running
        // at once cannot get the same file. The mode 0600 keeps the invoice data from other users.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name leads to the next number; any other error, such as a missing folder,
        // would meet every name alike and is raised at once.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw Exception("Datei konnte nicht angelegt werden: " + std::string(std::strerror(errno)));
        WriteAndClose(fd, path, text);
        return path;
    }
    throw Exception("Datei konnte nicht angelegt werden: " + stem + suffix);
}

// Returns the path of the written file. Empty means that nothing was written: no invoice number,
// invoice not found, the user declined, the amounts disagree or the version is refused. These
// checks all come before the first file is created. Failures of the file system are raised as
// exceptions.
std::string ExportEInvoice(THLADConnection& connection, const TSysConfiguration& settings, const std::string& invoiceNr,
                           const std::string& fileName) {
    if (invoiceNr.empty()) return {};
    if (!CheckEInvoiceMandatoryFields(connection, settings, invoiceNr, true)) return {};
    THLEInvoice model;
    if (!HLBuildEInvoice(connection, settings, invoiceNr, model)) return {};
    // Asked before any XML is written, since the file would otherwise state other amounts than the
    // invoice the customer has.
    if (!HLEInvoiceSums(model).AgreesWithStored) {
        HLShowErrorMessage(
            "Die E-Rechnung zu Rechnung \"" + model.InvoiceNumber +
                "\" wurde nicht erstellt: Nettobetrag und Umsatzsteuer ihrer Positionen weichen von den "
                "gespeicherten Beträgen der Rechnung ab.\r\n\r\nBitte öffnen Sie die Rechnung, prüfen Sie "
                "Positionen und Umsatzsteuer und speichern Sie sie erneut.",
            "E-Rechnung");
        return {};
    }
    THLADQuery v(&connection);
    v.SQL = "select xrechnungversion from invoices where invoice_nr = :nr";
    v.Params.Add("nr", Variant(invoiceNr));
    v.Open();
    const int version = v.FieldByName("xrechnungversion").AsInteger();
    // HLEInvoiceXML raises an exception for this version; the test here gives the user a message
    // instead.
    if (version == hlxv1_2_2) {
        HLShowErrorMessage("XRechnung Version 1.2.2 ist veraltet und wird nicht mehr unterstützt.");
        return {};
    }
    const std::string xml = HLEInvoiceXML(model, version);
    const std::string part = HLEInvoiceFileNamePart(model.InvoiceNumber);
    // Without a chosen name the file goes to the temporary folder, and an earlier export of the
    // same invoice stays beside it under its own number.
    if (fileName.empty()) return HLWriteNewPrivateFile(GetTempDir(), "XRechnung_" + part, ".xml", xml);
    // A chosen file is written beside its place and then put there whole.
    std::filesystem::path target(fileName);
    // Drops the extension the user typed, as the invoice number goes before the new one:
    // "out/rechnung.pdf" with number "R/7" becomes "out/rechnung_R_7.xml". Callers have to use the
    // returned path, not the name they passed.
    target.replace_extension();
    target += "_" + part + ".xml";
    // A bare file name has no parent path and means the working directory. The temporary file has
    // to lie in the folder of the target, because a rename cannot cross file systems.
    const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    const std::string written = HLWritePrivateTempFile(folder, ".hlxml_", ".tmp", xml);
    std::error_code ec;
    // Replaces an existing file of that name in one step. The content was synced to disk before,
    // so a reader finds either the old file or the complete new one.
    std::filesystem::rename(written, target, ec);
    if (ec) {
        // The text is fetched first, because the remove below reuses ec and would overwrite the
        // reason of the failed rename.
        const std::string reason = ec.message();
        std::filesystem::remove(written, ec);
        throw Exception("Die Datei \"" + target.string() + "\" kann nicht geschrieben werden: " + reason);
    }
    return target.string();
}

} // namespace hl
