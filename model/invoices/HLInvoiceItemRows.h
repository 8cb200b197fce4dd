#pragma once
// The rows of the line lists of an invoice and of a quote, without widgets: one record per row in tree order (a
// top-level row followed by its children), the list's invoice-level values and its results. The invoice line
// list and the quote line list share the record; a quote list never holds billing periods, open time entries,
// prepaid amounts or a skonto row.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

// The row kinds are THLInvoiceItemNodeType (core/HLIncludesEnums.h); the quote line list uses the same kinds
// (its item rows are ntiiInvoiceItem, its comment rows ntiiInvoiceItemComment).

// Fixed rows of the default data that lines compare against.
inline constexpr const char* kHLBillingPeriodCatalogitemNr = "{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
inline constexpr const char* kHLItemUnitHoursNr = "{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr const char* kHLItemUnitPercentNr = "{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
inline constexpr const char* kHLItemUnitPieceNr = "{8D949B17-80BF-4C1D-93CC-628B13D9A76F}";
inline constexpr const char* kHLItemCategoryTimesNr = "{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

struct TInvoiceItemRec {
    std::string nodetext;
    std::string nodecomment;
    int nodeimageindex = -1;
    THLInvoiceItemNodeType Nodetype = ntiiInvoiceItem;
    bool nodedeleted = false;
    std::string groupby;
    std::string groupbytext;
    int totalcount = 0;
    std::string invoice_nr; // the invoice or quote of the line
    std::string invoiceitem_nr;
    std::string invoiceitemname;
    TDateTime itemdate = 0;
    std::string itemposnumber;
    int orderpos_intern = 0;
    int orderpos_display = 0;
    THLInvoiceItemType itemtype = hliiElementInvoiceitem;
    Currency total;
    Currency vat;
    Currency price;
    double quantity = 0;
    double vatpercentage = 0;
    double discountpercentage = 0;
    Currency discountprice;
    std::string itemunitname;
    std::string itemunit_nr;
    std::string projectitem_nr;
    std::string catalogitem_nr;
    std::string catalogitemname;
    int catalogitemnumber = 0;
    std::string itemcategory_nr;
    std::string itemcategoryname;
    int itemcategorycolor = 0;
    std::string client_nr;
    std::string project_nr;
    bool daterange_saved = false;
    int daterange_minutesneeded = 0;
    TDateTime daterange_from = 0;
    TDateTime daterange_till = 0;
    std::string daterange_project_nr;
    std::string daterange_todo_nr;
    bool daterange_hidehours = false;
    THLTimeStampState daterange_timestampstate = hltssAccountNormal;
    Currency daterange_priceperhour;
    Currency daterange_priceperbillingunit_extern;
    int daterange_billingunit_extern = 0;
    std::string daterange_user_nr;  // a billing period of one employee's entries only
    bool daterange_onlyopen = true; // a billing period of the entries still to be billed (else all but those not to be)
    // The rows below this one (comment rows of an item, open-time rows of the grand total, items of a group).
    std::vector<TInvoiceItemRec> Children;

    bool IsBillingPeriod() const { return catalogitem_nr == kHLBillingPeriodCatalogitemNr; }
    bool IsLiveItem() const { return Nodetype == ntiiInvoiceItem && !nodedeleted; }
    bool IsSummaryRow() const;
};

// The invoice-level values of a line list and its results.
struct THLItemListTotals {
    Currency TotalPrice;
    Currency TotalVAT;
    Currency TotalDiscountPrice;
    Currency TotalPriceWithDiscount;
    Currency TotalPriceWithDiscountAndVAT() const { return TotalPriceWithDiscount + TotalVAT; }
};

struct THLItemList {
    bool IsQuote = false;
    std::vector<TInvoiceItemRec> Rows; // top-level rows in tree order
    double DiscountPercentage = 0;     // negative: a surcharge
    double SkontoPercentage = 0;
    int SkontoDays = 0;
    Currency InvoicePaymentPrepaid;
    bool ShowVAT = true; // hloeiiShowVAT / hloeqiShowVAT
    THLInvoiceOutputType invoiceoutputtype = hliotPrint;
    THLItemListTotals Totals;
    bool IsModified = false;

    // The first row of a kind in tree order, null when none.
    TInvoiceItemRec* FindByNodeType(THLInvoiceItemNodeType kind);
    // The item row with that identifier (deleted or not, case-insensitive), null when none.
    TInvoiceItemRec* FindByNr(const std::string& itemNr);
    int CountByNodeType(THLInvoiceItemNodeType kind) const;
    int CountByItemType(THLInvoiceItemType kind) const;
    // The number of live items that have an identifier.
    int Count() const;
    // Calls f(row, parent) for every row in tree order; parent is null for top-level rows.
    template <class F> void Walk(F&& f) {
        for (TInvoiceItemRec& r : Rows) {
            f(r, static_cast<TInvoiceItemRec*>(nullptr));
            for (TInvoiceItemRec& c : r.Children) f(c, &r);
        }
    }
    template <class F> void Walk(F&& f) const {
        for (const TInvoiceItemRec& r : Rows) {
            f(r, static_cast<const TInvoiceItemRec*>(nullptr));
            for (const TInvoiceItemRec& c : r.Children) f(c, &r);
        }
    }
};

} // namespace hl
