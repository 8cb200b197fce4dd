/*
 * Prices the line list of an invoice or quote, sums it up and puts its rows in order.
 * HLRecalcGroupSum drives this: it prepares the summary rows, prices the lines through
 * HLItemLineTotal in one walk that also feeds their parents, the footer and a net per VAT rate,
 * and then derives the list's totals from those nets. Renumbering and sorting come last, because
 * pointers into the rows are in use until then. SummaryRank serves both the sort and IsSummaryRow,
 * so the two agree on what belongs at the bottom. The payable and percentage helpers work on their
 * arguments alone.
 */
#include "model/invoices/HLInvoiceTotals.h"

#include "core/qdFuncsNumbers.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace hl {

namespace {

std::string WithSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Money here carries four decimals; amounts that must add up as printed pass through this first.
Currency Cents(Currency c) {
    return RoundCurrency(2, c);
}

// Position of a summary row in the fixed order at the bottom; 0 for other rows.
int SummaryRank(THLInvoiceItemNodeType kind) {
    // A kind listed here is sorted to the bottom and also counts as a summary row for
    // IsSummaryRow; the numbers matter by their order alone.
    switch (kind) {
    case ntiiFooter:
        return 1;
    case ntiiTotalDiscount:
        return 2;
    case ntiiTotalDiscountSum:
        return 3;
    case ntiiTotalVAT:
        return 4;
    case ntiiPrepaid:
        return 5;
    case ntiiFooterTotal:
        return 6;
    case ntiiSkonto:
        return 7;
    default:
        return 0;
    }
}

TInvoiceItemRec SummaryRow(THLInvoiceItemNodeType kind, std::string caption) {
    TInvoiceItemRec r;
    r.Nodetype = kind;
    r.nodetext = std::move(caption);
    r.nodeimageindex = -1;
    return r;
}

// The reference points into list.Rows and holds until the next row is added or removed, so callers
// use it at once and do not keep it across another Ensure.
TInvoiceItemRec& Ensure(THLItemList& list, THLInvoiceItemNodeType kind) {
    if (TInvoiceItemRec* r = list.FindByNodeType(kind)) return *r;
    list.Rows.push_back(SummaryRow(kind, ""));
    return list.Rows.back();
}

// Creates the missing summary rows and sets their captions (the order is the sort's job).
void MakeSummaryRows(THLItemList& list, const TFormatSettings& fs) {
    // Rows left from an earlier run start again at zero. The prepaid and skonto rows are not
    // listed because the main walk of HLRecalcGroupSum clears them.
    for (THLInvoiceItemNodeType kind :
         {ntiiFooter, ntiiTotalDiscount, ntiiTotalDiscountSum, ntiiTotalVAT, ntiiFooterTotal})
        if (TInvoiceItemRec* r = list.FindByNodeType(kind)) r->total = r->vat = Currency();
    Ensure(list, ntiiFooter).nodetext = "Summe:";
    const double d = list.DiscountPercentage;
    // A negative discount is a surcharge: -5 gives the caption "Zuschlag% (5%):", 5 gives "Rabatt%
    // (5%):".
    const bool surcharge = d < 0;
    // An existing discount row stays when the percentage goes back to 0 and then reads "Rabatt%
    // (0%):".
    if (d != 0 || list.FindByNodeType(ntiiTotalDiscount)) {
        Ensure(list, ntiiTotalDiscount).nodetext =
            std::string(surcharge ? "Zuschlag%" : "Rabatt%") + " (" + HLFormatPercentG(std::fabs(d), fs) + "%):";
        Ensure(list, ntiiTotalDiscountSum).nodetext = surcharge ? "Summe mit Zuschlag" : "Rabattierte Summe";
    }
    if (list.ShowVAT || list.FindByNodeType(ntiiTotalVAT)) {
        Ensure(list, ntiiTotalVAT).nodetext = "MwSt."; // rounded on the total: with its rate, below
    }
    if (!list.IsQuote && list.InvoicePaymentPrepaid > Currency())
        Ensure(list, ntiiPrepaid).nodetext = "Vorauszahlungen";
    Ensure(list, ntiiFooterTotal).nodetext = "Gesamt:";
    // A quote has no payment terms of this kind, so its skonto rows are neither made nor removed.
    if (list.IsQuote) return;
    if (list.SkontoPercentage > 0 && list.SkontoDays > 0) {
        // With 2 percent and 14 days the row reads "2% Skonto bei Zahlung innerhalb 14 Tagen."
        Ensure(list, ntiiSkonto).nodetext = HLFormatPercent2(list.SkontoPercentage, fs) +
                                            "% Skonto bei Zahlung innerhalb " + std::to_string(list.SkontoDays) +
                                            " Tagen.";
    } else {
        std::erase_if(list.Rows, [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiSkonto; });
    }
}

struct TRateNet {
    double Rate = 0;
    Currency Net;
};

// Kinds the main walk must not clear when it reaches them. Items and open-time rows bring their
// own figures, and the footer collects its sum during that same walk, so a reset there would throw
// away what was already added.
bool KeepsOwnAmounts(THLInvoiceItemNodeType kind) {
    return kind == ntiiInvoiceItem || kind == ntiiTimestampTotal || kind == ntiiFooter || kind == ntiiFooterTotal ||
           kind == ntiiTotalDiscount || kind == ntiiTotalDiscountSum || kind == ntiiTotalVAT;
}

} // namespace

bool TInvoiceItemRec::IsSummaryRow() const {
    return SummaryRank(Nodetype) != 0;
}

// Gives the first match in walk order or null. The pointer is into the list, so adding, removing
// or sorting rows makes it stale.
TInvoiceItemRec* THLItemList::FindByNodeType(THLInvoiceItemNodeType kind) {
    TInvoiceItemRec* found = nullptr;
    Walk([&](TInvoiceItemRec& r, TInvoiceItemRec*) {
        if (!found && r.Nodetype == kind) found = &r;
    });
    return found;
}

TInvoiceItemRec* THLItemList::FindByNr(const std::string& itemNr) {
    TInvoiceItemRec* found = nullptr;
    Walk([&](TInvoiceItemRec& r, TInvoiceItemRec*) {
        // The sizes are compared first because std::equal reads as many characters from the row's
        // number as itemNr has. Deleted rows are found as well.
        if (!found && r.Nodetype == ntiiInvoiceItem && r.invoiceitem_nr.size() == itemNr.size() &&
            std::equal(itemNr.begin(), itemNr.end(), r.invoiceitem_nr.begin(), [](char a, char b) {
                // toupper is undefined for negative values, which a plain char above 127 can be,
                // hence the casts.
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            found = &r;
    });
    return found;
}

int THLItemList::CountByNodeType(THLInvoiceItemNodeType kind) const {
    int n = 0;
    Walk([&](const TInvoiceItemRec& r, const TInvoiceItemRec*) { n += r.Nodetype == kind; });
    return n;
}

// Counts deleted rows too, unlike Count.
int THLItemList::CountByItemType(THLInvoiceItemType kind) const {
    int n = 0;
    Walk([&](const TInvoiceItemRec& r, const TInvoiceItemRec*) {
        n += r.Nodetype == ntiiInvoiceItem && r.itemtype == kind;
    });
    return n;
}

int THLItemList::Count() const {
    int n = 0;
    Walk([&](const TInvoiceItemRec& r, const TInvoiceItemRec*) { n += r.IsLiveItem() && !r.invoiceitem_nr.empty(); });
    return n;
}

bool HLRoundsPayableToFiveCents(const std::string& currencyCode, int outputType) {
    return currencyCode == "CHF" && outputType == hliotSwissInvoice;
}

// Gross, Paid, Rounding and Due always satisfy Due = Gross - Paid + Rounding. With a gross of
// 100.00 and 120.00 received, Due is -20.00 and stays unrounded. On a credit note the gross is not
// above 0, so Paid remains 0 whatever was received.
THLInvoicePayable HLInvoicePayable(Currency net, Currency vat, Currency received, const std::string& currencyCode,
                                   int outputType) {
    THLInvoicePayable p;
    // Net and VAT are rounded separately, so the gross equals the sum of the two figures shown in
    // cents.
    p.Gross = Cents(net) + Cents(vat);
    // What was received counts whole: paid more than the gross leaves a balance in the buyer's favour (Due < 0).
    if (p.Gross > Currency() && received > Currency()) p.Paid = Cents(received);
    p.Due = p.Gross - p.Paid;
    // Only an amount still to pay is rounded to what francs can be paid in; a credit is paid back to the cent.
    if (HLRoundsPayableToFiveCents(currencyCode, outputType) && p.Due > Currency()) {
        // The difference is kept as its own amount so that it can be stated: 107.73 left to pay
        // becomes 107.75 with a Rounding of 0.02.
        p.Rounding = HLRoundCurrencySwiss(p.Due) - p.Due;
        p.Due += p.Rounding;
    }
    return p;
}

Currency HLInvoiceAskedAmount(Currency gross, const std::string& currencyCode, int outputType) {
    // The gross goes in as the net with no VAT and nothing received, so Due is the whole amount
    // under the same rounding rule.
    return HLInvoicePayable(gross, Currency(), Currency(), currencyCode, outputType).Due;
}

double HLRoundHalfEven(double number, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // The scaled value as written in decimal, so that 1.5833.. and 0.125 round as their texts read.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10f", number * factor);
    // nearbyint follows the floating-point rounding mode, which by default takes halves to the
    // even neighbour: with two decimals 0.125 becomes 12.5, then 12 and 0.12, while 0.375 becomes
    // 37.5, then 38 and 0.38.
    return std::nearbyint(std::strtod(buf, nullptr)) / factor;
}

std::string HLFormatPercentG(double percent, const TFormatSettings& fs) {
    char buf[64];
    // %g keeps six significant digits, so 12.3456789 reads 12.3457.
    std::snprintf(buf, sizeof buf, "%g", percent);
    return WithSeparator(buf, fs.DecimalSeparator);
}

std::string HLFormatPercent2(double percent, const TFormatSettings& fs) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", percent);
    std::string text = WithSeparator(buf, fs.DecimalSeparator);
    const std::string zeros = std::string(1, fs.DecimalSeparator) + "00";
    if (text.size() > zeros.size() && text.ends_with(zeros)) text.resize(text.size() - zeros.size());
    return text;
}

// The price discount comes off the unit price first, the product is rounded to cents, and then the
// percentage discount is taken off without rounding again. The result can therefore carry four
// decimals: 10.07 less 3.3 percent is 9.7377.
Currency HLItemLineTotal(const TInvoiceItemRec& row, int timesDecimalDigits) {
    const Currency unitPrice = row.price - row.discountprice;
    Currency total;
    if (row.IsBillingPeriod()) {
        // The hours are rounded before they are priced, so the amount matches the hours shown: 100
        // minutes are 1.67 hours, at 90.00 that is 150.30.
        const double hours = HLRoundHalfEven(row.daterange_minutesneeded / 60.0, timesDecimalDigits);
        total = Cents(unitPrice * hours);
    } else if (row.itemunit_nr == kHLItemUnitPercentNr) {
        // The quantity is a percentage of the unit price here: 15 of 500.00 gives 75.00.
        total = Cents(unitPrice * row.quantity / 100.0);
    } else {
        total = Cents(unitPrice * row.quantity);
    }
    return total - total * (row.discountpercentage / 100.0);
}

void HLRecalcGroupSum(THLItemList& list, const THLItemTotalsSettings& s, bool renumber, const TFormatSettings& fs) {
    const bool invoice = !list.IsQuote;
    const bool roundItems = s.RoundMode == hlivrmRoundItems;
    // This has to precede any pointer into the rows, since it can add and erase some.
    if (s.PricesVisible) MakeSummaryRows(list, fs);
    // Subtotals are items, which the main walk does not clear; a deleted one is passed over there
    // and would keep its old sums.
    list.Walk([](TInvoiceItemRec& r, TInvoiceItemRec*) {
        if (r.Nodetype == ntiiInvoiceItem && r.itemtype == hliiElementSubTotal) {
            r.total = r.vat = Currency();
            r.totalcount = 0;
        }
    });
    TInvoiceItemRec* footer = list.FindByNodeType(ntiiFooter);
    // The net of every VAT rate in cents, as its lines are stored: the invoice's discount and VAT are computed per
    // rate on it, as the e-invoice states them.
    std::map<std::int64_t, TRateNet> netByRate;
    // The sums since the last title or subtotal.
    Currency runningNet;
    Currency runningVat;
    const TInvoiceItemRec* lastHeading = nullptr;
    list.Walk([&](TInvoiceItemRec& r, TInvoiceItemRec* parent) {
        // Group rows are cleared when the walk reaches them and filled by their children
        // afterwards, which relies on a parent being visited before its children.
        if (!KeepsOwnAmounts(r.Nodetype)) {
            r.total = r.vat = Currency();
            r.quantity = 0;
            r.totalcount = 0;
            if (invoice) {
                r.daterange_minutesneeded = 0;
                r.daterange_from = r.daterange_till = 0;
            }
            return;
        }
        const bool openTime = r.Nodetype == ntiiTimestampTotal;
        if (!(r.Nodetype == ntiiInvoiceItem || (invoice && openTime)) || r.nodedeleted) return;
        if (!openTime) {
            // The subtotal has to take the running sums before the next block sets them to zero.
            // After lines of 100 and 50 it shows 150, and the following section starts again from
            // 0.
            if (r.itemtype == hliiElementSubTotal) {
                r.total = runningNet;
                r.vat = runningVat;
                if (r.invoiceitemname.empty() && lastHeading)
                    r.invoiceitemname = "Summe " + lastHeading->invoiceitemname;
            }
            if (r.itemtype == hliiElementTitle || r.itemtype == hliiElementSubTotal) {
                runningNet = runningVat = Currency();
                if (r.itemtype == hliiElementTitle) lastHeading = &r;
            }
            const bool billable =
                r.itemtype == hliiElementInvoiceitem || (invoice && r.itemtype == hliiElementPartialPayment);
            if (!billable) return;
            r.total = HLItemLineTotal(r, s.TimesDecimalDigits);
        } else if (r.daterange_timestampstate == hltssDontAccount) {
            return;
        }
        // Each line keeps its own rate in either round mode: rounding on the total rounds the VAT of each rate
        // once, it does not bill every line at the default rate.
        const double rate = list.ShowVAT ? r.vatpercentage : 0;
        r.vat = r.total * (rate / 100.0);
        if (roundItems) r.vat = Cents(r.vat);
        // The key is the rate as a whole number, 19 becoming 190000, so tiny differences between
        // doubles do not split a rate.
        TRateNet& rateNet = netByRate[std::llround(rate * 10000)];
        rateNet.Rate = rate;
        // Cents are summed here, while the footer and group rows below add the unrounded line
        // total, so the two can differ by fractions of a cent.
        rateNet.Net += Cents(r.total);
        runningNet += r.total;
        runningVat += r.vat;
        if (footer) {
            footer->total += r.total;
            footer->vat += r.vat;
        }
        const bool parentHasRecord =
            parent && (parent->Nodetype == ntiiMastergroup || parent->Nodetype == ntiiClient ||
                       parent->Nodetype == ntiiCategory || parent->Nodetype == ntiiTimestampGrandTotal);
        if (!parentHasRecord) return;
        parent->total += r.total;
        parent->vat += r.vat;
        parent->quantity += r.quantity;
        parent->daterange_minutesneeded += r.daterange_minutesneeded;
        // A parent whose children sum to no quantity has no average price.
        parent->price =
            parent->quantity != 0 ? Cents(parent->total / parent->quantity - parent->discountprice) : Currency();
        if (r.daterange_from > 0)
            parent->daterange_from =
                parent->daterange_from > 0 ? std::min(parent->daterange_from, r.daterange_from) : r.daterange_from;
        if (r.daterange_till > 0) parent->daterange_till = std::max(parent->daterange_till, r.daterange_till);
        parent->totalcount += 1;
    });
    // Rounded on the total, the VAT row names its rate where the lines have one.
    if (TInvoiceItemRec* vatRow = list.FindByNodeType(ntiiTotalVAT); vatRow && !roundItems) {
        vatRow->nodetext = "MwSt.";
        // With lines at several rates the caption stays "MwSt."; without any line it names the
        // default rate.
        if (netByRate.size() <= 1) {
            const double rate = netByRate.empty() ? s.DefaultVat : netByRate.begin()->second.Rate;
            vatRow->nodetext += " (" + HLFormatPercentG(rate, fs) + "%):";
        }
    }
    // When prices are hidden or no footer exists, list.Totals keeps the values it had.
    if (footer && s.PricesVisible) {
        const double d = list.DiscountPercentage;
        THLItemListTotals& t = list.Totals;
        t = THLItemListTotals();
        for (const auto& [key, rateNet] : netByRate) {
            // For 10.07 at 19 percent and 12.35 at 7 percent with a 10 percent discount, the
            // discounts are 1.01 and 1.24, which leaves 9.06 and 11.11. Their VAT of 1.72 and 0.78
            // makes 2.50 on a net of 20.17.
            const Currency discount = Cents(rateNet.Net * (d / 100.0));
            t.TotalPrice += rateNet.Net;
            t.TotalDiscountPrice += discount;
            t.TotalVAT += Cents((rateNet.Net - discount) * (rateNet.Rate / 100.0));
        }
        const Currency prepaid = invoice ? list.InvoicePaymentPrepaid : Currency();
        t.TotalPriceWithDiscount = t.TotalPrice - t.TotalDiscountPrice - prepaid;
        // The row shows a deduction as negative; a surcharge has a negative discount sum and so
        // appears as positive.
        if (TInvoiceItemRec* r = list.FindByNodeType(ntiiTotalDiscount)) r->total = -t.TotalDiscountPrice;
        if (TInvoiceItemRec* r = list.FindByNodeType(ntiiTotalDiscountSum)) r->total = t.TotalPriceWithDiscount;
        if (TInvoiceItemRec* r = list.FindByNodeType(ntiiTotalVAT)) r->total = t.TotalVAT;
        if (TInvoiceItemRec* r = list.FindByNodeType(ntiiPrepaid)) r->total = -prepaid;
        if (TInvoiceItemRec* r = list.FindByNodeType(ntiiFooterTotal))
            r->total = t.TotalPrice + t.TotalVAT - t.TotalDiscountPrice - prepaid;
    }
    // Sorting moves the rows, so none of the pointers above may be used after this.
    if (renumber) HLRenumberItems(list);
}

// Numbers follow the walk order, so the rows must already stand in the wanted order. Returns how
// many live items were numbered.
int HLRenumberItems(THLItemList& list) {
    int intern = 0;
    int display = 0;
    list.Walk([&](TInvoiceItemRec& r, TInvoiceItemRec*) {
        if (r.Nodetype != ntiiInvoiceItem) return;
        // A removed row keeps its place: it sorts with the live row before it.
        if (r.nodedeleted) {
            r.orderpos_intern = intern;
            return;
        }
        r.orderpos_intern = ++intern;
        if (r.itemtype == hliiElementInvoiceitem || (!list.IsQuote && r.itemtype == hliiElementPartialPayment))
            r.orderpos_display = ++display;
    });
    HLSortItems(list);
    return intern;
}

void HLSortItems(THLItemList& list) {
    auto rank = [](const TInvoiceItemRec& r) {
        // Ranks below the 0 of ordinary rows, which puts it ahead of them.
        if (r.Nodetype == ntiiTimestampGrandTotal) return -1;
        return SummaryRank(r.Nodetype);
    };
    std::stable_sort(list.Rows.begin(), list.Rows.end(), [&](const TInvoiceItemRec& a, const TInvoiceItemRec& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb) return ra < rb;
        // Rows of equal nonzero rank count as equal, and the stable sort leaves them in their
        // present order.
        if (ra != 0) return false;
        return a.orderpos_intern < b.orderpos_intern;
    });
}

} // namespace hl
