#pragma once
// The totals of an invoice's or a quote's line list: line totals and VAT under both rounding modes, subtotals,
// the sums of group and open-time rows, the summary rows at the bottom (sum, discount, discounted sum, VAT,
// prepaid amount, grand total, skonto sentence), the list's totals, and the numbering and order of the rows.
//
// Amounts are four-decimal money; the list's totals are rounded to cents (also with an invoice discount, so that
// net, discount, VAT and gross shown in cents add up). The totals are summed per VAT
// rate from the line totals in cents: each rate's discount and its VAT on the rate's net after the discount, in
// cents, as the e-invoice states them (the VAT of the lines is shown, not summed into the invoice's VAT).
#include "core/HLCurrency.h"
#include "core/HLFormatSettings.h"
#include "model/invoices/HLInvoiceItemRows.h"

#include <string>

namespace hl {

struct THLItemTotalsSettings {
    THLInvoiceRoundMode RoundMode = hlivrmRoundItems; // system setting invoice_roundmode
    double DefaultVat = 19;                           // system setting invoice_default_vat
    int TimesDecimalDigits = 2;                       // decimals of billed hours
    bool PricesVisible = true;                        // the user holds "Preise sichtbar"
};

// What an invoice asks to be paid: its gross, what was paid of it already, the rounding of the rest and the rest
// to pay. Only a QR bill in Swiss francs rounds what is left to pay to 0.05 (net and VAT stay in cents); an
// amount received counts up to the gross of an invoice that is not a credit note.
// What an invoice asks: its gross, what was received (in full, even beyond the gross), the rounding of a QR bill in
// francs, and what is left: above 0 to pay, below 0 a balance in the buyer's favour (a credit note's, an overpaid
// invoice's).
struct THLInvoicePayable {
    Currency Gross, Paid, Rounding, Due;
};
bool HLRoundsPayableToFiveCents(const std::string& currencyCode, int outputType);
THLInvoicePayable HLInvoicePayable(Currency net, Currency vat, Currency received, const std::string& currencyCode,
                                   int outputType);
// What the invoice asks in all: its gross in cents, on a QR bill in francs rounded to 0.05 (what the bill asks,
// what a payment in full is and what marking it paid records).
Currency HLInvoiceAskedAmount(Currency gross, const std::string& currencyCode, int outputType);

// The number rounded to `decimals` decimals, halves to even.
double HLRoundHalfEven(double number, int decimals);
// A percentage as "%g" would write it, with the decimal separator of the settings: 12.5 -> "12,5", 100 -> "100".
std::string HLFormatPercentG(double percent, const TFormatSettings& fs);
// A percentage with two decimals, ",00" (the separator of the settings) removed: 2 -> "2", 2.5 -> "2,50".
std::string HLFormatPercent2(double percent, const TFormatSettings& fs);

// The line total of a billable item row (a billing-period line bills its minutes as hours).
Currency HLItemLineTotal(const TInvoiceItemRec& row, int timesDecimalDigits);

// Recomputes every amount of the list; with renumber the items are renumbered and the rows sorted afterwards.
void HLRecalcGroupSum(THLItemList& list, const THLItemTotalsSettings& settings, bool renumber,
                      const TFormatSettings& fs = FormatSettings());
// Live items get orderpos_intern 1, 2, 3 ...; billable items (on invoices also partial payments) orderpos_display
// in their own count; then the rows are sorted.
int HLRenumberItems(THLItemList& list);
// The open-time block first, the summary rows last in their fixed order, the others by orderpos_intern.
void HLSortItems(THLItemList& list);

} // namespace hl
