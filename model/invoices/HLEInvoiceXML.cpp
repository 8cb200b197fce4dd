// The UBL and CII writers of e-invoices on libxml2's text writer, and the amounts they write.
#include "core/HLException.h"
#include "core/qdFuncsNumbers.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "model/invoices/HLEInvoice.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace hl {

namespace {

// Turns a filled THLEInvoice into XML text in one of two syntaxes. HLEInvoiceXML picks the writer
// by version; both writers first call HLEInvoiceSums, which groups the lines by tax category and
// rate, applies the discount and reconciles the result with the stored totals, and then print
// those sums without calculating totals of their own. The XML goes through TXmlOut, whose Start
// and End calls must pair up and whose Finish yields the text once. Both formats prescribe the
// order of child elements, so the order of the calls in the writers is part of the output's
// validity. Amounts stay in fixed-point Currency and are rounded to cents by this helper before
// they are summed or printed.
Currency Cents(Currency c) {
    return RoundCurrency(2, c);
}

// An amount with two decimals and a dot, from the exact fixed-point value.
std::string Amount(Currency c) {
    // Raw counts ten-thousandths, so after rounding the division by 100 is exact: 12.345 rounded
    // to 12.35 has Raw 123500 and gives 1235 cents.
    const std::int64_t cents = Cents(c).Raw() / 100;
    const std::int64_t whole = std::llabs(cents) / 100;
    const std::int64_t rest = std::llabs(cents) % 100;
    char buf[48];
    // The sign is printed separately because the whole part loses it below one unit: -0.05 is -5
    // cents, whole 0 and rest 5, and would otherwise come out as 0.05.
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(whole),
                  static_cast<long long>(rest));
    return buf;
}

// A number with up to `decimals` decimals, trailing zeros removed.
std::string Decimal(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string text = buf;
    // Zeros are cut only behind a decimal point; without this test, 100 printed with no decimals
    // would shrink to 1. With two decimals 19.00 becomes "19." and then "19", while 7.50 becomes
    // "7.5".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value such as -0.001 at two decimals prints as "-0.00" and is cut to "-0";
    // it is written as plain zero.
    return text == "-0" ? "0" : text;
}

// A price with up to four decimals.
std::string Price(Currency c) {
    // Unit prices keep four decimals, since rounding them to cents like the amounts would change
    // small prices: 0.0125 stays "0.0125", and 12.5000 becomes "12.5".
    return Decimal(c.ToDouble(), 4);
}

// Gives 20240131 when compact, for CII, and 2024-01-31 otherwise, for UBL.
std::string IsoDate(TDateTime d, bool compact) {
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    char buf[16];
    std::snprintf(buf, sizeof buf, compact ? "%04d%02d%02d" : "%04d-%02d-%02d", y, m, day);
    return buf;
}

// Only changes the pointer type, not the bytes: libxml2 expects UTF-8, so the texts of the model
// must already be in UTF-8.
const xmlChar* X(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// The document as it is written: one libxml2 text writer into a memory buffer.
class TXmlOut {
public:
    // The writer is created only when the buffer exists, so the single test of fWriter below
    // covers the failure of either allocation.
    TXmlOut() : fBuffer(xmlBufferCreate()), fWriter(fBuffer ? xmlNewTextWriterMemory(fBuffer, 0) : nullptr) {
        if (!fWriter) throw Exception("XML writer could not be created");
        xmlTextWriterSetIndent(fWriter, 1);
        xmlTextWriterSetIndentString(fWriter, X("  "));
        Check(xmlTextWriterStartDocument(fWriter, nullptr, "UTF-8", nullptr));
    }
    // The writer goes first because freeing it flushes pending output into the buffer, which must
    // still exist then. After Finish the writer is already null and only the buffer is left to
    // free.
    ~TXmlOut() {
        if (fWriter) xmlFreeTextWriter(fWriter);
        if (fBuffer) xmlBufferFree(fBuffer);
    }
    // A copy would hold the same two libxml2 pointers, and both destructors would free them.
    TXmlOut(const TXmlOut&) = delete;
    TXmlOut& operator=(const TXmlOut&) = delete;

    void Start(const char* name) { Check(xmlTextWriterStartElement(fWriter, X(name))); }
    // Closes the innermost open element whatever its name, so a missing or surplus End shifts the
    // nesting of everything after it instead of being reported at its place.
    void End() { Check(xmlTextWriterEndElement(fWriter)); }
    // Must follow Start directly, before any text or child element; libxml2 refuses an attribute
    // later and Check then raises. Special characters in values and texts are escaped by libxml2,
    // so callers pass them raw.
    void Attr(const char* name, const std::string& value) {
        Check(xmlTextWriterWriteAttribute(fWriter, X(name), X(value.c_str())));
    }
    // An element with a text; nothing for an empty text.
    void Text(const char* name, const std::string& value) {
        // Lets the writers pass optional fields without testing them first. A parent element
        // opened around such a field is still written, which is why groups that may be entirely
        // empty are tested before their Start.
        if (value.empty()) return;
        Check(xmlTextWriterWriteElement(fWriter, X(name), X(value.c_str())));
    }
    // Unlike Text this writes the element even when the value is empty, so callers with an
    // optional value test it themselves.
    void TextAttr(const char* name, const std::string& value, const char* attr, const std::string& attrValue) {
        Start(name);
        Attr(attr, attrValue);
        Check(xmlTextWriterWriteString(fWriter, X(value.c_str())));
        End();
    }
    // Ending the document closes elements that are still open, and freeing the writer flushes the
    // rest into the buffer; only then is the buffer complete and may be read. The object cannot be
    // written to afterwards, as libxml2 reports an error for the null writer and Check raises.
    std::string Finish() {
        Check(xmlTextWriterEndDocument(fWriter));
        xmlFreeTextWriter(fWriter);
        fWriter = nullptr;
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(fBuffer)),
                           static_cast<size_t>(xmlBufferLength(fBuffer)));
    }

private:
    // The libxml2 writer functions return the number of bytes written, possibly 0, or -1 on error,
    // so only negative values are failures.
    static void Check(int rc) {
        if (rc < 0) throw Exception("XML could not be written");
    }
    // Must stay declared before fWriter: members are initialised in the order of declaration, and
    // the writer's initialiser reads this pointer.
    xmlBufferPtr fBuffer;
    xmlTextWriterPtr fWriter;
};

bool IsStandard(std::string_view category) {
    return category == kHLTaxStandard;
}

// Tax is calculated once on the taxable sum of a rate, not line by line, so rounding happens once
// per rate: 33.33 at 19 % is 6.3327 and gives 6.33. Every category other than the standard one
// bears no tax.
Currency SubtotalTax(const THLEInvoiceTaxSubtotal& g) {
    return IsStandard(g.Category) ? Cents(g.Taxable * (g.Percent / 100.0)) : Currency();
}

// The subtotal with the largest taxable amount (of standard rate only, when asked); null when there is none.
THLEInvoiceTaxSubtotal* Largest(std::vector<THLEInvoiceTaxSubtotal>& subtotals, bool standardOnly) {
    THLEInvoiceTaxSubtotal* largest = nullptr;
    for (THLEInvoiceTaxSubtotal& g : subtotals) {
        if (standardOnly && !IsStandard(g.Category)) continue;
        const Currency size = g.Taxable < Currency() ? -g.Taxable : g.Taxable;
        if (!largest || size > (largest->Taxable < Currency() ? -largest->Taxable : largest->Taxable)) largest = &g;
    }
    return largest;
}

// 500 raw units are 0.05, allowed once per subtotal: two rates give 0.10. An invoice without lines
// still gets 0.05 instead of a margin of zero.
Currency RoundingMargin(std::size_t rates) {
    return Currency::FromRaw(500 * static_cast<std::int64_t>(std::max<std::size_t>(1, rates)));
}

// The stored figures of the invoice win over the breakdown where they differ by rounding only: a different net
// after the discount goes into the discount of the largest subtotal, a different VAT into the tax of the largest
// subtotal of standard rate. A stored net or VAT that differs by more belongs to other lines or another tax
// category: the breakdown stays, and false says that it does not agree with the invoice.
bool BringToStoredTotals(const THLEInvoice& inv, std::vector<THLEInvoiceTaxSubtotal>& subtotals) {
    // With only one of the two stored figures, or none, there is nothing to compare, and the
    // calculated breakdown counts as agreeing.
    if (!inv.StoredTaxExclusive || !inv.StoredTaxTotal) return true;
    // Rounding parts the stored figures from the breakdown by a few cents per rate at most; more is another
    // figure, though the validators' margin of one unit would let it pass.
    const Currency margin = RoundingMargin(subtotals.size());
    auto isRounding = [&](Currency diff) { return diff >= -margin && diff <= margin; };
    Currency net;
    for (const THLEInvoiceTaxSubtotal& g : subtotals) net += g.Taxable;
    const Currency netDiff = Cents(*inv.StoredTaxExclusive) - net;
    if (!isRounding(netDiff)) return false;
    THLEInvoiceTaxSubtotal* largest = Largest(subtotals, false);
    // The difference can be hidden only in a discount. Without one the taxable amount must remain
    // the sum of the printed lines, so a small net difference is left for the rounding amount in
    // HLEInvoiceSums.
    if (largest && netDiff != Currency() && inv.DiscountPercentage != 0) {
        // Allowance and Taxable move in opposite directions, which keeps Taxable = LineSum -
        // Allowance. Example: lines of 100.00 with 10 % discount and a stored net of 89.99 give a
        // difference of -0.01, so the allowance becomes 10.01, the taxable amount 89.99 and the
        // tax at 19 % 17.10.
        largest->Allowance -= netDiff;
        largest->Taxable += netDiff;
        largest->Tax = SubtotalTax(*largest);
    }
    Currency tax;
    for (const THLEInvoiceTaxSubtotal& g : subtotals) tax += g.Tax;
    const Currency taxDiff = Cents(*inv.StoredTaxTotal) - tax;
    // Tested before a standard-rate subtotal is looked for, so an invoice wholly without VAT,
    // which has none, still agrees when its stored VAT is 0.
    if (taxDiff == Currency()) return true;
    THLEInvoiceTaxSubtotal* g = Largest(subtotals, true);
    // A stored VAT that differs although no line bears the standard category cannot be placed
    // anywhere, hence no agreement even for a single cent.
    if (!g || !isRounding(taxDiff)) return false;
    // Only the tax moves, not its base, so this subtotal may afterwards differ by some cents from
    // base times rate.
    g->Tax += taxDiff;
    return true;
}

// --- UBL -----------------------------------------------------------------------------------------------------------

void UBLAmount(TXmlOut& x, const char* name, Currency c, const THLEInvoice& inv) {
    x.TextAttr(name, Amount(c), "currencyID", inv.CurrencyCode);
}

// The percentage is written for untaxed categories too, as "0". An empty reason leaves its element
// out, which is how lines and allowances use it; the reason is given only in the tax subtotals.
void UBLTaxCategory(TXmlOut& x, const char* element, const std::string& category, double percent,
                    const std::string& reason) {
    x.Start(element);
    x.Text("cbc:ID", category);
    x.Text("cbc:Percent", Decimal(percent, 2));
    x.Text("cbc:TaxExemptionReason", reason);
    x.Start("cac:TaxScheme");
    x.Text("cbc:ID", "VAT");
    x.End();
    x.End();
}

// Serves both parties; the seller flag only decides whether the identifier is written, so one
// filled in for the buyer is left out. Optional groups are tested before they are opened, to avoid
// empty elements.
void UBLParty(TXmlOut& x, const THLEInvoiceParty& p, bool seller) {
    x.Start("cac:Party");
    if (!p.ElectronicAddress.empty()) x.TextAttr("cbc:EndpointID", p.ElectronicAddress, "schemeID", "EM");
    if (seller && !p.IdentifierSellerBuyer.empty()) {
        x.Start("cac:PartyIdentification");
        x.Text("cbc:ID", p.IdentifierSellerBuyer);
        x.End();
    }
    x.Start("cac:PartyName");
    x.Text("cbc:Name", p.Name);
    x.End();
    x.Start("cac:PostalAddress");
    x.Text("cbc:StreetName", p.StreetName);
    x.Text("cbc:AdditionalStreetName", p.AdditionalStreetName);
    x.Text("cbc:CityName", p.City);
    x.Text("cbc:PostalZone", p.PostalZone);
    if (!p.AddressLine.empty()) {
        x.Start("cac:AddressLine");
        x.Text("cbc:Line", p.AddressLine);
        x.End();
    }
    x.Start("cac:Country");
    x.Text("cbc:IdentificationCode", p.CountryCode);
    x.End();
    x.End();
    if (!p.VATCompanyID.empty()) {
        x.Start("cac:PartyTaxScheme");
        x.Text("cbc:CompanyID", p.VATCompanyID);
        x.Start("cac:TaxScheme");
        x.Text("cbc:ID", "VAT");
        x.End();
        x.End();
    }
    x.Start("cac:PartyLegalEntity");
    // The legal name falls back to the display name, so the element is missing only when both are
    // empty.
    x.Text("cbc:RegistrationName", p.RegistrationName.empty() ? p.Name : p.RegistrationName);
    x.Text("cbc:CompanyID", p.CompanyID);
    x.End();
    // One filled contact field is enough to open the group; Text leaves out the other two.
    if (!p.ContactName.empty() || !p.ContactTelephone.empty() || !p.ContactElectronicMail.empty()) {
        x.Start("cac:Contact");
        x.Text("cbc:Name", p.ContactName);
        x.Text("cbc:Telephone", p.ContactTelephone);
        x.Text("cbc:ElectronicMail", p.ContactElectronicMail);
        x.End();
    }
    x.End();
}

// --- CII -----------------------------------------------------------------------------------------------------------

void CIIDate(TXmlOut& x, const char* name, TDateTime d) {
    x.Start(name);
    x.TextAttr("udt:DateTimeString", IsoDate(d, true), "format", "102");
    x.End();
}

// The CII counterpart of UBLParty with the same optional groups but another element order: the
// contact stands before the address, and the electronic address and VAT number come last.
void CIIParty(TXmlOut& x, const char* element, const THLEInvoiceParty& p, bool seller) {
    x.Start(element);
    if (seller) x.Text("ram:ID", p.IdentifierSellerBuyer);
    x.Text("ram:Name", p.Name);
    if (!p.CompanyID.empty()) {
        x.Start("ram:SpecifiedLegalOrganization");
        x.Text("ram:ID", p.CompanyID);
        x.End();
    }
    if (!p.ContactName.empty() || !p.ContactTelephone.empty() || !p.ContactElectronicMail.empty()) {
        x.Start("ram:DefinedTradeContact");
        x.Text("ram:PersonName", p.ContactName);
        // Telephone and e-mail each sit in an element of their own, so each needs its own test;
        // otherwise a contact with only a name would get two empty wrappers.
        if (!p.ContactTelephone.empty()) {
            x.Start("ram:TelephoneUniversalCommunication");
            x.Text("ram:CompleteNumber", p.ContactTelephone);
            x.End();
        }
        if (!p.ContactElectronicMail.empty()) {
            x.Start("ram:EmailURIUniversalCommunication");
            x.Text("ram:URIID", p.ContactElectronicMail);
            x.End();
        }
        x.End();
    }
    x.Start("ram:PostalTradeAddress");
    x.Text("ram:PostcodeCode", p.PostalZone);
    x.Text("ram:LineOne", p.StreetName);
    x.Text("ram:LineTwo", p.AdditionalStreetName);
    x.Text("ram:LineThree", p.AddressLine);
    x.Text("ram:CityName", p.City);
    x.Text("ram:CountryID", p.CountryCode);
    x.End();
    if (!p.ElectronicAddress.empty()) {
        x.Start("ram:URIUniversalCommunication");
        x.TextAttr("ram:URIID", p.ElectronicAddress, "schemeID", "EM");
        x.End();
    }
    if (!p.VATCompanyID.empty()) {
        x.Start("ram:SpecifiedTaxRegistration");
        x.TextAttr("ram:ID", p.VATCompanyID, "schemeID", "VA");
        x.End();
    }
    x.End();
}

// Used for lines and for document discounts. The tax breakdown of the header writes its elements
// itself, because amounts and the exemption reason stand between the type and the category there.
void CIITradeTax(TXmlOut& x, const char* element, const std::string& category, double percent) {
    x.Start(element);
    x.Text("ram:TypeCode", "VAT");
    x.Text("ram:CategoryCode", category);
    x.Text("ram:RateApplicablePercent", Decimal(percent, 2));
    x.End();
}

} // namespace

// An empty result, as for the standard category, makes the writers leave out the reason element.
std::string HLEInvoiceExemptionReason(std::string_view category) {
    if (category == kHLTaxReverseCharge) return kHLReverseChargeReason;
    if (category == kHLTaxExport) return kHLExportReason;
    if (category == kHLTaxExempt) return kHLExemptReason;
    return {};
}

// Calculates every total both writers print. Example: lines of 100.00 at 19 % and 50.00 at 7 %
// with 10 % discount give allowances of 10.00 and 5.00, taxable amounts of 90.00 and 45.00, and
// taxes of 17.10 and 3.15; so the net is 135.00, the VAT 20.25 and the gross 155.25.
THLEInvoiceSums HLEInvoiceSums(const THLEInvoice& inv) {
    THLEInvoiceSums s;
    std::map<std::pair<std::string, std::int64_t>, THLEInvoiceTaxSubtotal> groups;
    for (const THLEInvoiceLine& l : inv.Lines) {
        // A rate left on an untaxed line is ignored, so that all lines of such a category fall
        // into one group at 0 %.
        const double percent = IsStandard(l.TaxCategory) ? l.TaxPercent : 0;
        // The rate is keyed in whole hundredths of a percent, 19 % as 1900, because doubles that
        // differ in their last bits would split one rate into two groups. The map also sorts the
        // subtotals by category and rate, independent of the order of the lines.
        THLEInvoiceTaxSubtotal& g = groups[{l.TaxCategory, std::llround(percent * 100)}];
        g.Category = l.TaxCategory;
        g.Percent = percent;
        // Each line is rounded before it is added, so the sums match the line amounts as printed;
        // rounding only the sum could miss them by a cent.
        g.LineSum += Cents(l.LineAmount);
        s.LineExtension += Cents(l.LineAmount);
    }
    for (auto& [key, g] : groups) {
        // The document discount is spread by applying its percentage to each group, since every
        // allowance must carry one tax category. A negative percentage on positive lines gives a
        // negative allowance, that is, a surcharge.
        g.Allowance = Cents(g.LineSum * (inv.DiscountPercentage / 100.0));
        g.Taxable = g.LineSum - g.Allowance;
        g.Tax = SubtotalTax(g);
        g.ExemptionReason = HLEInvoiceExemptionReason(g.Category);
        s.Subtotals.push_back(g);
    }
    // Has to stand before the loop below, which sums the corrected subtotals. A false result does
    // not stop the writers; they print the subtotals as they stand.
    s.AgreesWithStored = BringToStoredTotals(inv, s.Subtotals);
    for (const THLEInvoiceTaxSubtotal& g : s.Subtotals) {
        // Discounts and surcharges are summed apart, both as positive totals, matching the
        // separate entries the writers make for each subtotal.
        if (g.Allowance > Currency()) s.AllowanceTotal += g.Allowance;
        if (g.Allowance < Currency()) s.ChargeTotal -= g.Allowance;
        s.TaxTotal += g.Tax;
    }
    // Equals the sum of all taxable amounts, because each is its line sum less its allowance.
    s.TaxExclusive = s.LineExtension - s.AllowanceTotal + s.ChargeTotal;
    s.TaxInclusive = s.TaxExclusive + s.TaxTotal;
    // A stored total that the breakdown cannot reach (a net rounded to 0.05) differs by a rounding amount.
    if (inv.StoredTaxExclusive && inv.StoredTaxTotal) {
        // Example without a discount: lines of 100.02 and a stored net of 100.00, both with 19.00
        // VAT, leave 119.00 - 119.02 = -0.02 as rounding. A difference beyond the margin is not
        // passed off as rounding.
        const Currency diff = Cents(*inv.StoredTaxExclusive) + Cents(*inv.StoredTaxTotal) - s.TaxInclusive;
        const Currency margin = RoundingMargin(s.Subtotals.size());
        if (diff >= -margin && diff <= margin) s.Rounding = diff;
    }
    s.Prepaid = Cents(inv.PrepaidAmount);
    s.Payable = s.TaxInclusive - s.Prepaid + s.Rounding;
    // Applied to what is left after the prepayment, and only to a positive amount. The change goes
    // into Rounding and Payable alike, so Payable = TaxInclusive - Prepaid + Rounding still holds:
    // if 155.27 is rounded to 155.25, both fall by 0.02.
    if (inv.RoundPayableToFiveCents && s.Payable > Currency()) {
        const Currency rounding = HLRoundCurrencySwiss(s.Payable) - s.Payable;
        s.Rounding += rounding;
        s.Payable += rounding;
    }
    return s;
}

// Every version other than the two tested here goes to the UBL writer, which in turn gives all but
// hlxv2_x the 3.0 identifier.
std::string HLEInvoiceXML(const THLEInvoice& invoice, int version) {
    if (version == hlxv1_2_2) throw Exception("XRechnung Version 1.2.2 ist veraltet und wird nicht mehr unterstützt.");
    if (version == hlxvZugferd) return HLEInvoiceWriteCII(invoice);
    return HLEInvoiceWriteUBL(invoice, version);
}

// Invoice and credit note share this one path; the credit flag swaps the root, its namespace and
// the names of the type code, line and quantity elements, which must all change together. Amounts
// keep the sign they have in the model.
std::string HLEInvoiceWriteUBL(const THLEInvoice& inv, int version) {
    const THLEInvoiceSums sums = HLEInvoiceSums(inv);
    // A credit note is a document of its own in UBL; its due date belongs to the payment means.
    const bool credit = inv.InvoiceTypeCode == 381;
    TXmlOut x;
    x.Start(credit ? "CreditNote" : "Invoice");
    x.Attr("xmlns", credit ? "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2"
                           : "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
    x.Attr("xmlns:cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
    x.Attr("xmlns:cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
    x.Text("cbc:CustomizationID", version == hlxv2_x
                                      ? "urn:cen.eu:en16931:2017#compliant#urn:xoev-de:kosit:standard:xrechnung_2.3"
                                      : "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
    x.Text("cbc:ProfileID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
    x.Text("cbc:ID", inv.InvoiceNumber);
    x.Text("cbc:IssueDate", IsoDate(inv.IssueDate, false));
    // A date of 0 counts as not set here and in the checks below. For a credit note the date
    // follows later, in the payment means.
    if (inv.DueDate > 0 && !credit) x.Text("cbc:DueDate", IsoDate(inv.DueDate, false));
    x.Text(credit ? "cbc:CreditNoteTypeCode" : "cbc:InvoiceTypeCode", std::to_string(inv.InvoiceTypeCode));
    x.Text("cbc:DocumentCurrencyCode", inv.CurrencyCode);
    x.Text("cbc:BuyerReference", inv.BuyerReference);
    if (inv.PeriodStart > 0 || inv.PeriodEnd > 0) {
        x.Start("cac:InvoicePeriod");
        if (inv.PeriodStart > 0) x.Text("cbc:StartDate", IsoDate(inv.PeriodStart, false));
        if (inv.PeriodEnd > 0) x.Text("cbc:EndDate", IsoDate(inv.PeriodEnd, false));
        x.End();
    }
    if (!inv.PurchaseOrderReference.empty()) {
        x.Start("cac:OrderReference");
        x.Text("cbc:ID", inv.PurchaseOrderReference);
        x.End();
    }
    if (!inv.PrecedingInvoiceNumber.empty()) {
        x.Start("cac:BillingReference");
        x.Start("cac:InvoiceDocumentReference");
        x.Text("cbc:ID", inv.PrecedingInvoiceNumber);
        x.End();
        x.End();
    }
    x.Start("cac:AccountingSupplierParty");
    UBLParty(x, inv.Seller, true);
    x.End();
    x.Start("cac:AccountingCustomerParty");
    UBLParty(x, inv.Buyer, false);
    x.End();
    x.Start("cac:PaymentMeans");
    x.Text("cbc:PaymentMeansCode", std::to_string(inv.PaymentMeansCode));
    if (inv.DueDate > 0 && credit) x.Text("cbc:PaymentDueDate", IsoDate(inv.DueDate, false));
    x.Text("cbc:PaymentID", inv.PaymentID);
    // Account data belongs to this payment code only; for any other, the code, a credit note's due
    // date and the payment reference are all that is written.
    if (inv.PaymentMeansCode == 58) {
        x.Start("cac:PayeeFinancialAccount");
        x.Text("cbc:ID", inv.FinancialAccount);
        x.Text("cbc:Name", inv.FinancialAccountName);
        if (!inv.FinancialInstitutionBranch.empty()) {
            x.Start("cac:FinancialInstitutionBranch");
            x.Text("cbc:ID", inv.FinancialInstitutionBranch);
            x.End();
        }
        x.End();
    }
    x.End();
    if (!inv.PaymentTermNetNote.empty()) {
        x.Start("cac:PaymentTerms");
        x.Text("cbc:Note", inv.PaymentTermNetNote);
        x.End();
    }
    // One entry for each subtotal with a discount, so that their sum equals the allowance and
    // charge totals further down.
    for (const THLEInvoiceTaxSubtotal& g : sums.Subtotals) {
        if (g.Allowance == Currency()) continue;
        const bool charge = g.Allowance < Currency();
        x.Start("cac:AllowanceCharge");
        x.Text("cbc:ChargeIndicator", charge ? "true" : "false");
        x.Text("cbc:AllowanceChargeReason", charge ? "Zuschlag" : "Rabatt");
        x.Text("cbc:MultiplierFactorNumeric", Decimal(std::fabs(inv.DiscountPercentage), 4));
        // The direction is told by the charge indicator, so the sign is turned for a surcharge.
        // After the adjustment to the stored net the amount may be some cents off base times
        // percentage.
        UBLAmount(x, "cbc:Amount", charge ? -g.Allowance : g.Allowance, inv);
        UBLAmount(x, "cbc:BaseAmount", g.LineSum, inv);
        UBLTaxCategory(x, "cac:TaxCategory", g.Category, g.Percent, "");
        x.End();
    }
    x.Start("cac:TaxTotal");
    UBLAmount(x, "cbc:TaxAmount", sums.TaxTotal, inv);
    for (const THLEInvoiceTaxSubtotal& g : sums.Subtotals) {
        x.Start("cac:TaxSubtotal");
        UBLAmount(x, "cbc:TaxableAmount", g.Taxable, inv);
        UBLAmount(x, "cbc:TaxAmount", g.Tax, inv);
        UBLTaxCategory(x, "cac:TaxCategory", g.Category, g.Percent, g.ExemptionReason);
        x.End();
    }
    x.End();
    x.Start("cac:LegalMonetaryTotal");
    UBLAmount(x, "cbc:LineExtensionAmount", sums.LineExtension, inv);
    UBLAmount(x, "cbc:TaxExclusiveAmount", sums.TaxExclusive, inv);
    UBLAmount(x, "cbc:TaxInclusiveAmount", sums.TaxInclusive, inv);
    // Optional totals are left out when zero, while the net, gross and payable amounts are written
    // even at 0.00.
    if (sums.AllowanceTotal != Currency()) UBLAmount(x, "cbc:AllowanceTotalAmount", sums.AllowanceTotal, inv);
    if (sums.ChargeTotal != Currency()) UBLAmount(x, "cbc:ChargeTotalAmount", sums.ChargeTotal, inv);
    if (sums.Prepaid != Currency()) UBLAmount(x, "cbc:PrepaidAmount", sums.Prepaid, inv);
    if (sums.Rounding != Currency()) UBLAmount(x, "cbc:PayableRoundingAmount", sums.Rounding, inv);
    UBLAmount(x, "cbc:PayableAmount", sums.Payable, inv);
    x.End();
    for (const THLEInvoiceLine& l : inv.Lines) {
        x.Start(credit ? "cac:CreditNoteLine" : "cac:InvoiceLine");
        x.Text("cbc:ID", l.ID);
        x.TextAttr(credit ? "cbc:CreditedQuantity" : "cbc:InvoicedQuantity", Decimal(l.Quantity, 4), "unitCode",
                   l.UnitCode);
        UBLAmount(x, "cbc:LineExtensionAmount", l.LineAmount, inv);
        if (l.AllowanceAmount != Currency()) {
            // A negative line discount is a charge.
            const bool charge = l.AllowancePercent < 0;
            x.Start("cac:AllowanceCharge");
            x.Text("cbc:ChargeIndicator", charge ? "true" : "false");
            x.Text("cbc:AllowanceChargeReason", charge ? "Zuschlag" : "Rabatt");
            x.Text("cbc:MultiplierFactorNumeric", Decimal(std::fabs(l.AllowancePercent), 4));
            UBLAmount(x, "cbc:Amount", charge ? -l.AllowanceAmount : l.AllowanceAmount, inv);
            // The line amount already has the discount taken off, so adding it back gives the
            // base: 90.00 + 10.00 = 100.00, and for a surcharge 110.00 + (-10.00) = 100.00.
            UBLAmount(x, "cbc:BaseAmount", l.LineAmount + l.AllowanceAmount, inv);
            x.End();
        }
        x.Start("cac:Item");
        x.Text("cbc:Description", l.Description);
        x.Text("cbc:Name", l.Name);
        if (!l.SellersItemIdentification.empty()) {
            x.Start("cac:SellersItemIdentification");
            x.Text("cbc:ID", l.SellersItemIdentification);
            x.End();
        }
        UBLTaxCategory(x, "cac:ClassifiedTaxCategory", l.TaxCategory, IsStandard(l.TaxCategory) ? l.TaxPercent : 0, "");
        x.End();
        x.Start("cac:Price");
        x.TextAttr("cbc:PriceAmount", Price(l.NetPriceAmount), "currencyID", inv.CurrencyCode);
        x.End();
        x.End();
    }
    x.End();
    return x.Finish();
}

// Prints the same sums as the UBL writer in another arrangement: the lines come before the header
// data, and a credit note keeps the same root element and differs by its type code alone.
std::string HLEInvoiceWriteCII(const THLEInvoice& inv) {
    const THLEInvoiceSums sums = HLEInvoiceSums(inv);
    TXmlOut x;
    x.Start("rsm:CrossIndustryInvoice");
    x.Attr("xmlns:rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
    x.Attr("xmlns:ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
    x.Attr("xmlns:qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100");
    x.Attr("xmlns:udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
    x.Start("rsm:ExchangedDocumentContext");
    x.Start("ram:GuidelineSpecifiedDocumentContextParameter");
    x.Text("ram:ID", "urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended");
    x.End();
    x.End();
    x.Start("rsm:ExchangedDocument");
    x.Text("ram:ID", inv.InvoiceNumber);
    x.Text("ram:TypeCode", std::to_string(inv.InvoiceTypeCode));
    CIIDate(x, "ram:IssueDateTime", inv.IssueDate);
    x.End();
    x.Start("rsm:SupplyChainTradeTransaction");
    for (const THLEInvoiceLine& l : inv.Lines) {
        x.Start("ram:IncludedSupplyChainTradeLineItem");
        x.Start("ram:AssociatedDocumentLineDocument");
        x.Text("ram:LineID", l.ID);
        x.End();
        x.Start("ram:SpecifiedTradeProduct");
        x.Text("ram:SellerAssignedID", l.SellersItemIdentification);
        x.Text("ram:Name", l.Name);
        x.Text("ram:Description", l.Description);
        x.End();
        x.Start("ram:SpecifiedLineTradeAgreement");
        x.Start("ram:NetPriceProductTradePrice");
        x.Text("ram:ChargeAmount", Price(l.NetPriceAmount));
        x.End();
        x.End();
        x.Start("ram:SpecifiedLineTradeDelivery");
        x.TextAttr("ram:BilledQuantity", Decimal(l.Quantity, 4), "unitCode", l.UnitCode);
        x.End();
        x.Start("ram:SpecifiedLineTradeSettlement");
        CIITradeTax(x, "ram:ApplicableTradeTax", l.TaxCategory, IsStandard(l.TaxCategory) ? l.TaxPercent : 0);
        if (l.AllowanceAmount != Currency()) {
            const bool charge = l.AllowancePercent < 0;
            x.Start("ram:SpecifiedTradeAllowanceCharge");
            x.Start("ram:ChargeIndicator");
            x.Text("udt:Indicator", charge ? "true" : "false");
            x.End();
            x.Text("ram:CalculationPercent", Decimal(std::fabs(l.AllowancePercent), 4));
            // Base before the line discount, found as in the UBL writer: the line amount plus what
            // was taken off.
            x.Text("ram:BasisAmount", Amount(l.LineAmount + l.AllowanceAmount));
            x.Text("ram:ActualAmount", Amount(charge ? -l.AllowanceAmount : l.AllowanceAmount));
            x.Text("ram:Reason", charge ? "Zuschlag" : "Rabatt");
            x.End();
        }
        x.Start("ram:SpecifiedTradeSettlementLineMonetarySummation");
        x.Text("ram:LineTotalAmount", Amount(l.LineAmount));
        x.End();
        x.End();
        x.End();
    }
    x.Start("ram:ApplicableHeaderTradeAgreement");
    x.Text("ram:BuyerReference", inv.BuyerReference);
    CIIParty(x, "ram:SellerTradeParty", inv.Seller, true);
    CIIParty(x, "ram:BuyerTradeParty", inv.Buyer, false);
    if (!inv.PurchaseOrderReference.empty()) {
        x.Start("ram:BuyerOrderReferencedDocument");
        x.Text("ram:IssuerAssignedID", inv.PurchaseOrderReference);
        x.End();
    }
    x.End();
    // Written although it stays empty, because the CII schema requires this element between
    // agreement and settlement.
    x.Start("ram:ApplicableHeaderTradeDelivery");
    x.End();
    x.Start("ram:ApplicableHeaderTradeSettlement");
    x.Text("ram:PaymentReference", inv.PaymentID);
    x.Text("ram:InvoiceCurrencyCode", inv.CurrencyCode);
    x.Start("ram:SpecifiedTradeSettlementPaymentMeans");
    x.Text("ram:TypeCode", std::to_string(inv.PaymentMeansCode));
    if (inv.PaymentMeansCode == 58) {
        x.Start("ram:PayeePartyCreditorFinancialAccount");
        x.Text("ram:IBANID", inv.FinancialAccount);
        x.Text("ram:AccountName", inv.FinancialAccountName);
        x.End();
        if (!inv.FinancialInstitutionBranch.empty()) {
            x.Start("ram:PayeeSpecifiedCreditorFinancialInstitution");
            x.Text("ram:BICID", inv.FinancialInstitutionBranch);
            x.End();
        }
    }
    x.End();
    for (const THLEInvoiceTaxSubtotal& g : sums.Subtotals) {
        x.Start("ram:ApplicableTradeTax");
        x.Text("ram:CalculatedAmount", Amount(g.Tax));
        x.Text("ram:TypeCode", "VAT");
        x.Text("ram:ExemptionReason", g.ExemptionReason);
        x.Text("ram:BasisAmount", Amount(g.Taxable));
        x.Text("ram:CategoryCode", g.Category);
        x.Text("ram:RateApplicablePercent", Decimal(g.Percent, 2));
        x.End();
    }
    if (inv.PeriodStart > 0 || inv.PeriodEnd > 0) {
        x.Start("ram:BillingSpecifiedPeriod");
        if (inv.PeriodStart > 0) CIIDate(x, "ram:StartDateTime", inv.PeriodStart);
        if (inv.PeriodEnd > 0) CIIDate(x, "ram:EndDateTime", inv.PeriodEnd);
        x.End();
    }
    // The same entries as in UBL, but here they must follow the tax breakdown and the billing
    // period instead of preceding the tax.
    for (const THLEInvoiceTaxSubtotal& g : sums.Subtotals) {
        if (g.Allowance == Currency()) continue;
        const bool charge = g.Allowance < Currency();
        x.Start("ram:SpecifiedTradeAllowanceCharge");
        x.Start("ram:ChargeIndicator");
        x.Text("udt:Indicator", charge ? "true" : "false");
        x.End();
        x.Text("ram:CalculationPercent", Decimal(std::fabs(inv.DiscountPercentage), 4));
        x.Text("ram:BasisAmount", Amount(g.LineSum));
        x.Text("ram:ActualAmount", Amount(charge ? -g.Allowance : g.Allowance));
        x.Text("ram:Reason", charge ? "Zuschlag" : "Rabatt");
        CIITradeTax(x, "ram:CategoryTradeTax", g.Category, g.Percent);
        x.End();
    }
    // The due date alone is enough to open the payment terms, and unlike in UBL it stands here for
    // invoices and credit notes alike.
    if (!inv.PaymentTermNetNote.empty() || inv.DueDate > 0) {
        x.Start("ram:SpecifiedTradePaymentTerms");
        x.Text("ram:Description", inv.PaymentTermNetNote);
        if (inv.DueDate > 0) CIIDate(x, "ram:DueDateDateTime", inv.DueDate);
        x.End();
    }
    x.Start("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    x.Text("ram:LineTotalAmount", Amount(sums.LineExtension));
    if (sums.ChargeTotal != Currency()) x.Text("ram:ChargeTotalAmount", Amount(sums.ChargeTotal));
    if (sums.AllowanceTotal != Currency()) x.Text("ram:AllowanceTotalAmount", Amount(sums.AllowanceTotal));
    x.Text("ram:TaxBasisTotalAmount", Amount(sums.TaxExclusive));
    // The only amount in this format that is written with its currency; the others rely on the
    // invoice currency given above.
    x.TextAttr("ram:TaxTotalAmount", Amount(sums.TaxTotal), "currencyID", inv.CurrencyCode);
    if (sums.Rounding != Currency()) x.Text("ram:RoundingAmount", Amount(sums.Rounding));
    // The gross total excludes the rounding amount; only the payable amount at the end contains
    // it, together with the deducted prepayment.
    x.Text("ram:GrandTotalAmount", Amount(sums.TaxInclusive));
    if (sums.Prepaid != Currency()) x.Text("ram:TotalPrepaidAmount", Amount(sums.Prepaid));
    x.Text("ram:DuePayableAmount", Amount(sums.Payable));
    x.End();
    if (!inv.PrecedingInvoiceNumber.empty()) {
        x.Start("ram:InvoiceReferencedDocument");
        x.Text("ram:IssuerAssignedID", inv.PrecedingInvoiceNumber);
        x.End();
    }
    x.End();
    x.End();
    x.End();
    return x.Finish();
}

} // namespace hl
