#pragma once
// E-invoices: the invoice model of an electronic invoice, its amounts as the standard computes them, and its
// writers: UBL 2.1 in the XRechnung 2.3 and 3.0 profiles, and the cross-industry invoice (CII) of the hybrid PDF
// invoice's EXTENDED profile. The XML is built with libxml2's writer.
//
// The writer derives every total from the lines, in cents: one tax subtotal per tax category and rate, the
// invoice discount as one document allowance per subtotal (the lines keep their amounts before it), the tax of a
// subtotal from its taxable amount; the invoice's own totals computes them alike (model/invoices/HLInvoiceTotals.h).
// Where the invoice's stored totals differ from them by rounding only (an invoice stored before the VAT was
// computed per rate), the breakdown is brought to the stored figures, and a total rounded beyond the cent (older
// Swiss invoices) is reached by a rounding amount; so is the amount due of a QR bill in Swiss francs. A line discount
// is a line allowance. Categories other than standard rate carry 0 % and an exemption reason.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// Tax categories of UNTDID 5305 that the invoices use.
inline constexpr const char* kHLTaxStandard = "S";
inline constexpr const char* kHLTaxReverseCharge = "AE";
inline constexpr const char* kHLTaxExempt = "E";
inline constexpr const char* kHLTaxExport = "G";
// The exemption reasons written with the categories other than standard rate.
inline constexpr const char* kHLReverseChargeReason =
    "Die Umsatzsteuer für diese Leistung schuldet nach §13b UStG der Leistungsempfänger.";
inline constexpr const char* kHLExportReason = "Steuerfreie Leistung an einen Empfänger außerhalb der EU.";
inline constexpr const char* kHLExemptReason = "Umsatzsteuerfreie Leistung.";

struct THLEInvoiceParty {
    std::string Name;
    std::string RegistrationName;
    std::string CompanyID; // legal registration identifier; empty when none
    std::string StreetName;
    std::string AdditionalStreetName;
    std::string AddressLine;
    std::string City;
    std::string PostalZone;
    std::string CountryCode; // ISO 3166-1 alpha-2
    std::string VATCompanyID;
    std::string ContactName;
    std::string ContactTelephone;
    std::string ContactElectronicMail;
    std::string ElectronicAddress;     // e-mail address as electronic address
    std::string IdentifierSellerBuyer; // the seller's number at the buyer
};

struct THLEInvoiceLine {
    std::string ID;
    std::string Name;
    std::string Description;
    double Quantity = 0;
    std::string UnitCode = "H87";
    std::string SellersItemIdentification;
    double TaxPercent = 0;
    std::string TaxCategory = kHLTaxStandard;
    Currency NetPriceAmount;     // never negative: a deduction has a negative quantity; up to four decimals
    Currency LineAmount;         // in cents, after the line discount
    double AllowancePercent = 0; // the line discount in per cent of quantity times price; 0: none
    Currency AllowanceAmount;    // its amount in cents: quantity times price is LineAmount plus it
};

struct THLEInvoice {
    std::string InvoiceNumber;
    std::string PurchaseOrderReference;
    int InvoiceTypeCode = 380; // 380 commercial invoice, 326 partial invoice, 381 credit note
    TDateTime IssueDate = 0;
    TDateTime DueDate = 0;
    TDateTime PeriodStart = 0;
    TDateTime PeriodEnd = 0;
    std::string CurrencyCode = "EUR";
    std::string BuyerReference = "0";
    std::string PrecedingInvoiceNumber; // the invoice a credit note corrects
    THLEInvoiceParty Seller;
    THLEInvoiceParty Buyer;
    int PaymentMeansCode = 1; // 58 SEPA credit transfer, 1 not defined
    std::string FinancialAccount;
    std::string FinancialAccountName;
    std::string FinancialInstitutionBranch;
    std::string PaymentID;
    std::string PaymentTermNetNote;
    std::vector<THLEInvoiceLine> Lines;
    double DiscountPercentage = 0;        // invoice discount in per cent of the lines; negative: a surcharge
    Currency PrepaidAmount;               // what was paid of the invoice already
    bool RoundPayableToFiveCents = false; // a QR bill in Swiss francs: the amount due is rounded to 0.05
    // The invoice's net after its discount and its VAT as stored, when known: the breakdown is brought to them
    // where they differ from it by rounding only (a few cents per rate) and the stored net is that of the lines.
    std::optional<Currency> StoredTaxExclusive;
    std::optional<Currency> StoredTaxTotal;
};

struct THLEInvoiceTaxSubtotal {
    std::string Category;
    double Percent = 0;
    Currency LineSum;   // the lines of the subtotal
    Currency Allowance; // its share of the invoice discount (negative: of a surcharge)
    Currency Taxable;
    Currency Tax;
    std::string ExemptionReason;
};

struct THLEInvoiceSums {
    std::vector<THLEInvoiceTaxSubtotal> Subtotals; // by category, then rate
    Currency LineExtension;
    Currency AllowanceTotal;
    Currency ChargeTotal;
    Currency TaxExclusive;
    Currency TaxTotal;
    Currency TaxInclusive;
    Currency Prepaid;
    Currency Rounding; // to the stored total where only rounding parts them, and to 0.05 in francs (BT-114)
    Currency Payable;
    // False when the stored net or VAT differs from the breakdown by more than rounding: the lines do not give
    // the invoice's figures, and such a file must not go out.
    bool AgreesWithStored = true;
};

THLEInvoiceSums HLEInvoiceSums(const THLEInvoice& invoice);

// The exemption reason of a category; empty for standard rate.
std::string HLEInvoiceExemptionReason(std::string_view category);
// The ISO 3166-1 code of a country text: German and English names of the countries the invoices meet, or a code
// of the code list as written (upper-cased); empty when the text is none of them.
std::string HLEInvoiceCountryCode(std::string_view country);
// True for the country codes of the member states of the EU (VAT-ID prefixes: "EL" for Greece).
bool HLEInvoiceIsEUCountry(std::string_view code);
// The UN/ECE Recommendation 20 code of a unit row of the default data; "H87" (piece) for any other.
std::string HLEInvoiceUnitCode(std::string_view itemunitNr);

// The XML text of the invoice: version hlxv2_x XRechnung 2.3 (UBL), hlxv3_x and above XRechnung 3.0 (UBL),
// hlxvZugferd the CII of the EXTENDED profile. Raises hl::Exception for version hlxv1_2_2.
std::string HLEInvoiceXML(const THLEInvoice& invoice, int version);
std::string HLEInvoiceWriteUBL(const THLEInvoice& invoice, int version);
std::string HLEInvoiceWriteCII(const THLEInvoice& invoice);

// The invoice number as a file-name part: characters a file name cannot hold (path separators, control
// characters and those Windows refuses) become "_"; "." and ".." become "_".
std::string HLEInvoiceFileNamePart(std::string_view invoiceNumber);

} // namespace hl
