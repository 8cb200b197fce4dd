// The project items list's cell texts, its group sums and the rows of its item dataset.
#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include <cmath>
#include <set>

namespace hl {

namespace {

// Turns project item records into column texts, adds them up into group, grand total and footer
// rows, and flattens item rows into dataset rows. An item record holds unit prices, so its totals
// multiply them by the quantity factor; sum and time rows keep finished totals in the same price
// fields and are shown as they stand. The recalculation writes the sums into the tree's own
// records, so the texts of group and footer rows are current only after it has run. Cells, sums
// and dataset share one factor, so a percent item counts alike in them.
std::string Money(const TProjectItemRec& r, Currency value) {
    return HLFormatCurrencyTwoDecimals(r.currency_lcid, true, value);
}

// Both kinds keep finished sums in their price fields. The recalculation still treats them
// differently: it adds ntpiTimestampTotal rows up as input, but resets ntpiTimestampGrandTotal
// rows and fills them anew.
bool IsTimeRow(const TProjectItemRec& r) {
    return r.Nodetype == ntpiTimestampTotal || r.Nodetype == ntpiTimestampGrandTotal;
}

// Columns 12-14 of the footer and of group rows: the sums, "Untersch.Währungen" with mixed currencies.
std::string SumText(const TProjectItemRec& r, int column) {
    switch (column) {
    case hlpicTotalPayable:
        if (!r.IsSameCurrency) return "Untersch.Währungen";
        // A cost total of zero stays blank, while the accountable total and the profit are written
        // even when they are zero.
        return r.PricePayable != Currency() ? Money(r, r.PricePayable) : std::string();
    case hlpicTotalAccountable:
        return r.IsSameCurrency ? Money(r, r.PriceAccountable) : "Untersch.Währungen";
    case hlpicProfit:
        return r.IsSameCurrency ? Money(r, r.PriceAccountable - r.PricePayable) : "Untersch.Währungen";
    default:
        return std::string();
    }
}

} // namespace

// A percent item of 50 at a price of 200 counts as 0.5 and so comes to 100; other units count with
// their plain quantity. A null record gives 0.
double HLProjectItemQuantityFactor(const TProjectItemRec* r) {
    if (!r) return 0;
    return r->itemunit_nr == kHLItemUnitPercent ? r->quantity / 100.0 : r->quantity;
}

// The price of such a row covers the whole period, not one hour. The quantity is a double, hence
// the tolerance around 1; with a quantity of 2 the row is priced like an ordinary item.
bool HLProjectItemIsBillingPeriodRow(const TProjectItemRec& r) {
    return r.Nodetype == ntpiProjectItem && r.catalogitem_nr == kHLCatalogBillingPeriodItem &&
           r.daterange_minutesneeded > 0 && std::fabs(r.quantity - 1.0) < 0.001;
}

// Item rows, time rows and the remaining sum rows each have their own branch, because the same
// fields mean unit prices in the first and totals in the others. A cell without text comes back as
// one space, not as an empty string.
std::string HLProjectItemCellText(const TProjectItemRec& r, int column, bool pricesVisible, bool dontShowQuantity,
                                  std::string* second) {
    // Cleared before any return, so that a caller reusing the string does not keep the grey text
    // of the previous cell.
    if (second) second->clear();
    const bool percent = r.itemunit_nr == kHLItemUnitPercent;
    const bool priceColumn = column == hlpicPricePayable || column == hlpicPriceAccountable ||
                             column == hlpicTotalPayable || column == hlpicTotalAccountable || column == hlpicProfit;
    // Placed before the branches so that it covers the price columns of every row kind. The name
    // column is not among them and has to hide its price itself further down.
    if (!pricesVisible && priceColumn) return " ";
    std::string text;
    if (r.Nodetype == ntpiProjectItem) {
        const bool period = HLProjectItemIsBillingPeriodRow(r);
        const double factor = HLProjectItemQuantityFactor(&r);
        switch (column) {
        case hlpicName:
            text = r.projectitemname;
            break;
        case hlpicNumber:
            text = std::to_string(r.catalogitemnumber);
            break;
        case hlpicType:
            text = std::to_string(static_cast<int>(r.projectitemstate));
            break;
        case hlpicProjectname:
            text = r.projectname;
            break;
        case hlpicCategory:
            text = r.itemcategoryname;
            break;
        case hlpicDate:
            text = DateToStr(r.itemdate);
            break;
        case hlpicDateAccounted:
            if (r.date_accounted != 0) text = DateToStr(r.date_accounted);
            break;
        case hlpicUsername:
            text = r.username;
            break;
        case hlpicLocation:
            text = r.location;
            break;
        case hlpicPricePayable:
            if (!period) text = Money(r, r.PricePayable);
            break;
        case hlpicPriceAccountable:
            // The hourly price is derived from the period: 150.00 for 90 minutes gives 150 / 1.5 =
            // 100.00. The divisor cannot be zero, because a period row needs more than 0 minutes.
            if (!period)
                text = Money(r, r.PriceAccountable);
            else if (r.daterange_priceperhour_extern <= Currency())
                text = Money(r, r.PriceAccountable / (r.daterange_minutesneeded / 60.0));
            break;
        case hlpicQuantity:
            // Wider than the period test above: the quantity does not matter here, so from one
            // minute on the time is shown in place of the number.
            if (r.catalogitem_nr == kHLCatalogBillingPeriodItem && r.daterange_minutesneeded >= 1)
                text = HLMinutesToTimeString(r.daterange_minutesneeded, false);
            else
                text = FormatFloat(percent ? "0.00##%" : "0.00##", r.quantity);
            break;
        case hlpicTotalPayable:
            text = Money(r, r.PricePayable * factor);
            break;
        case hlpicTotalAccountable:
            // An item that is not accountable leaves this cell blank, and its profit below is its
            // cost as a loss: a cost of 40 with factor 2 gives -80.
            if (r.accountable) text = Money(r, r.PriceAccountable * factor);
            break;
        case hlpicProfit:
            text = Money(r, (r.accountable ? r.PriceAccountable * factor : Currency()) - r.PricePayable * factor);
            break;
        case hlpicVat:
            text = FormatFloat("0.00", r.vatpercentage);
            break;
        case hlpicComment:
            text = r.nodecomment;
            break;
        default: {
            // The column offset picks the field, so the five user-defined columns must stay
            // consecutive and in this order in the column enum.
            const std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
            if (column >= hlpicUserdef1 && column <= hlpicUserdef5) text = *fields[column - hlpicUserdef1];
            break;
        }
        }
        if (second) {
            // Marks an item that is to be charged but has no price above zero.
            if ((column == hlpicPriceAccountable || column == hlpicTotalAccountable) && r.accountable &&
                r.PriceAccountable <= Currency())
                *second = "!";
            // A percent quantity already has its sign from the number format, so the unit name
            // would repeat it.
            if (column == hlpicQuantity && !percent) *second = r.itemunitname;
        }
        return text.empty() ? " " : text;
    }
    if (IsTimeRow(r)) {
        switch (column) {
        case hlpicName:
            text = r.nodetext;
            break;
        case hlpicQuantity:
            text = HLMinutesToTimeString(r.daterange_minutesneeded, false);
            break;
        case hlpicTotalPayable:
            // With mixed currencies a time row leaves its cost blank, whereas the accountable
            // total and the profit get the note from SumText.
            if (r.PricePayable != Currency() && r.IsSameCurrency) text = Money(r, r.PricePayable);
            break;
        case hlpicTotalAccountable:
        case hlpicProfit:
            text = SumText(r, column);
            break;
        default:
            break;
        }
        if (second && column == hlpicQuantity && !percent) *second = r.itemunitname;
        // The grey text gives the price of one billing unit, such as 25.00 with its currency and
        // "/15min". Without the right to see prices a question mark replaces the amount and the
        // currency stays.
        if (second && column == hlpicName && r.daterange_BillingUnit_Extern > 0)
            *second = "(" +
                      (pricesVisible ? Money(r, r.daterange_priceperbillingunit_extern)
                                     : "? " + HLGetCurrency(r.currency_lcid)) +
                      "/" + std::to_string(r.daterange_BillingUnit_Extern) + "min)";
        return text.empty() ? " " : text;
    }
    // From here on the prices are finished sums, and the footer differs from the other rows in its
    // name, number format and limits.
    const bool footer = r.Nodetype == ntpiFooter;
    switch (column) {
    case hlpicName:
        text = footer ? r.nodetext : r.groupbytext;
        if (second && !footer) *second = "/ " + std::to_string(r.totalcount);
        break;
    case hlpicQuantity:
        // The flag comes from the recalculation, which sets it when the footer adds up different
        // units.
        if (footer && dontShowQuantity) break;
        // The sum has taken this number from its first row and loses it once units are mixed, so
        // it decides here between a time and a plain quantity.
        if (r.catalogitem_nr == kHLCatalogBillingPeriodItem) {
            if (r.daterange_minutesneeded != 0) text = HLMinutesToTimeString(r.daterange_minutesneeded, false);
        } else if (std::fabs(r.quantity) >= (footer ? 0.001 : 0.0001)) {
            // Tiny remainders of the addition are left out: 0.0005 is shown in a group row, whose
            // limit is 0.0001, but not in the footer with its limit of 0.001.
            text = FormatFloat(footer ? "0.0#" : percent ? "0.00##%" : "0.00###", r.quantity);
        }
        if (second && !(footer && dontShowQuantity)) *second = r.itemunitname;
        break;
    case hlpicTotalPayable:
    case hlpicTotalAccountable:
    case hlpicProfit:
        text = SumText(r, column);
        break;
    default:
        break;
    }
    return text.empty() ? " " : text;
}

// One pass adds each item and each ntpiTimestampTotal row to its parent, its grandparent and the
// footer. Sum rows are reset when the pass reaches them, so a sum row must come before its
// children in the node order. Without a footer the previous price totals are returned unchanged.
THLProjectItemsTotals HLProjectItemsRecalcGroupSum(THLTreeNodes& nodes, THLProjectItemsTotals previous) {
    THLProjectItemsTotals totals = previous;
    totals.DontShowQuantityInFooter = false;
    std::vector<THLTreeNode*> all = nodes.All();
    TProjectItemRec* footer = nullptr;
    // The footer is looked up first because rows add to it during the pass, wherever it stands in
    // the order.
    for (THLTreeNode* n : all)
        if (auto* r = std::any_cast<TProjectItemRec>(&n->Record); r && r->Nodetype == ntpiFooter) {
            footer = r;
            break;
        }
    // The empty unit number also serves as a sign that the sum has not yet taken over a unit.
    const auto reset = [](TProjectItemRec& r) {
        r.quantity = 0;
        r.PricePayable = r.PriceAccountable = Currency();
        r.daterange_minutesneeded = 0;
        r.itemunit_nr.clear();
        r.itemunitname.clear();
        r.IsSameCurrency = true;
    };
    if (footer) reset(*footer);
    int reference = 0;
    bool oneCurrency = true;
    // A sum of mixed units shows no quantity any more, whatever rows of its first unit follow.
    std::set<const TProjectItemRec*> mixed;
    for (THLTreeNode* n : all) {
        auto* r = std::any_cast<TProjectItemRec>(&n->Record);
        if (!r || r->Nodetype == ntpiFooter) continue;
        if (r->Nodetype != ntpiProjectItem && r->Nodetype != ntpiTimestampTotal) {
            // Happens before the row's children are added; a later reset would wipe out their
            // amounts.
            reset(*r);
            r->totalcount = 0;
            continue;
        }
        // A time total already holds the price of all its minutes, so multiplying by its quantity
        // would count it twice.
        const double g = r->Nodetype == ntpiTimestampTotal ? 1.0 : HLProjectItemQuantityFactor(r);
        // A currency of 0 means none is set; such a row neither fixes the reference nor makes the
        // sum mixed.
        if (r->currency_lcid > 0) {
            if (reference == 0)
                reference = r->currency_lcid;
            else if (r->currency_lcid != reference)
                oneCurrency = false;
        }
        TProjectItemRec* parent = n->Parent ? std::any_cast<TProjectItemRec>(&n->Parent->Record) : nullptr;
        TProjectItemRec* grand =
            n->Parent && n->Parent->Parent ? std::any_cast<TProjectItemRec>(&n->Parent->Parent->Record) : nullptr;
        if (parent) {
            if (parent->currency_lcid == 0 && r->currency_lcid > 0)
                parent->currency_lcid = r->currency_lcid;
            else if (parent->currency_lcid > 0 && r->currency_lcid > 0 && parent->currency_lcid != r->currency_lcid)
                parent->IsSameCurrency = false;
        }
        for (TProjectItemRec* sum : {parent, grand, footer}) {
            if (!sum) continue;
            // The first row with a unit gives the sum its unit and catalog item, which later
            // decide how the quantity cell is written.
            if (sum->itemunit_nr.empty()) {
                sum->itemunit_nr = r->itemunit_nr;
                sum->itemunitname = r->itemunitname;
                sum->catalogitem_nr = r->catalogitem_nr;
            }
            sum->PricePayable = sum->PricePayable + r->PricePayable * g;
            // Work that is not charged raises the cost but not the accountable sum.
            if (r->accountable) sum->PriceAccountable = sum->PriceAccountable + r->PriceAccountable * g;
            // With rows of 2 hours, 3 pieces and 1 hour the second row empties the quantity. The
            // third has the first unit again, and the set alone keeps it from showing 1 as the
            // sum. Prices are added regardless.
            if (sum->itemunit_nr != r->itemunit_nr || mixed.contains(sum)) {
                mixed.insert(sum);
                sum->quantity = 0;
                sum->daterange_minutesneeded = 0;
                sum->itemunitname.clear();
                sum->catalogitem_nr.clear();
                if (sum == footer) totals.DontShowQuantityInFooter = true;
            } else {
                sum->quantity += r->quantity;
                sum->daterange_minutesneeded += r->daterange_minutesneeded;
            }
            if (sum != footer) ++sum->totalcount;
        }
    }
    if (footer) {
        // The footer compares the rows of the whole list, so two groups that are each uniform can
        // still make it mixed. The returned totals are then zero, as amounts in different
        // currencies cannot be added.
        footer->IsSameCurrency = oneCurrency;
        if (oneCurrency) {
            footer->currency_lcid = reference;
            totals.TotalPricePayable = footer->PricePayable;
            totals.TotalPriceAccountable = footer->PriceAccountable;
        } else {
            totals.TotalPricePayable = totals.TotalPriceAccountable = Currency();
        }
    }
    return totals;
}

// Two or more selected items limit the result to them; with a single one selected the whole list
// is taken.
std::vector<THLProjectItemDatasetRow> HLProjectItemsDataset(const THLTreeNodes& nodes,
                                                            const std::string& filterUsername) {
    std::vector<const THLTreeNode*> items, selected;
    for (const THLTreeNode* n : nodes.All())
        if (THLProjectItemsBinding::ItemOf(*n)) {
            items.push_back(n);
            if (n->Selected) selected.push_back(n);
        }
    if (selected.size() >= 2) items = selected;
    std::vector<THLProjectItemDatasetRow> out;
    for (const THLTreeNode* n : items) {
        const TProjectItemRec& r = *THLProjectItemsBinding::ItemOf(*n);
        THLProjectItemDatasetRow d;
        // Points into the node's record, so the rows may be used only as long as the tree's nodes
        // stay as they are.
        d.Item = &r;
        const double factor = HLProjectItemQuantityFactor(&r);
        // A period is handed over in hours: 90 minutes at 150 become quantity 1.5 and price 100.
        // The totals below still use the stored price and quantity, so with a quantity of 1 the
        // total stays 150. An hourly price above zero takes precedence over the derived one.
        if (r.catalogitem_nr == kHLCatalogBillingPeriodItem && r.daterange_minutesneeded >= 1) {
            const double hours = r.daterange_minutesneeded / 60.0;
            d.Quantity = hours;
            d.PriceAccountable = r.daterange_priceperhour_extern > Currency() ? r.daterange_priceperhour_extern
                                                                              : r.PriceAccountable / hours;
            d.PricePayable = r.PricePayable / hours;
        } else {
            d.Quantity = r.quantity;
            d.PriceAccountable = r.PriceAccountable;
            d.PricePayable = r.PricePayable;
        }
        d.TotalPayable = r.PricePayable * factor;
        d.TotalAccountable = r.accountable ? r.PriceAccountable * factor : Currency();
        d.TotalProfit = d.TotalAccountable - d.TotalPayable;
        d.Username = r.username.empty() ? filterUsername : r.username;
        // The main project is filled in only where its name differs from the project's, so an item
        // directly on a main project does not name it twice.
        if (r.mainprojectname != r.projectname) {
            d.Mainprojectname = r.mainprojectname;
            d.Mainprojectnumber = r.mainprojectnumber;
        }
        out.push_back(d);
    }
    return out;
}

} // namespace hl
