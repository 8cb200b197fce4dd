/*
 * Shows and edits the lines of an invoice or quote as a grid over an in-memory THLItemList; the
 * database is read here for catalog items, categories and units, but not written. The free
 * functions change the list and its records, and THLInvoiceItemListBinding ties them to a tree
 * list. Its Read flattens lines and their child rows into fFlat, and for each row ParentOfRow has
 * to run before FillNode, because it sets the fCurrent that FillNode uses. After a change, Refresh
 * recalculates the sums and reads the rows again. Nodes hold raw pointers into Items, so inserting
 * or erasing rows makes them stale until that next read.
 */
#include "screens/invoices/HLInvoiceItemList.h"

#include "screens/invoices/HLInvoiceList.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "model/HLObjectsItems.h"
#include "model/invoices/HLInvoiceItemsAdd.h"

#include <algorithm>
#include <exception>

namespace hl {

namespace {

// Red goes into the low byte and blue into the third: Rgb(128, 0, 0) gives 128, Rgb(0, 0, 1) gives
// 65536.
constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

struct TColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Align;
    THLShownMembers Shows; // the members of the item its cells show: a money one is offered only with the right
};
constexpr auto kItem = &THLInvoiceItemData::TypeInfo;
constexpr THLShownMember kPos[] = {{kItem, "itemposnumber"}, {kItem, "orderpos"}};
constexpr THLShownMember kDate[] = {{kItem, "itemdate"}};
constexpr THLShownMember kNumber[] = {{kItem, "catalogitemnumber"}};
constexpr THLShownMember kText[] = {{kItem, "itemtext"}};
constexpr THLShownMember kCategory[] = {{kItem, "itemcategory_nr"}};
constexpr THLShownMember kUnit[] = {{kItem, "itemunit_nr"}};
// Two members, because the cell shows one or the other: the quantity of an ordinary line or the
// minutes of a billing period. The price column below pairs price and hourly rate in the same way.
constexpr THLShownMember kQuantity[] = {{kItem, "quantity"}, {kItem, "daterange_minutesneeded"}};
constexpr THLShownMember kPrice[] = {{kItem, "price"}, {kItem, "daterange_priceperhour"}};
constexpr THLShownMember kDiscountPrice[] = {{kItem, "discountprice"}};
constexpr THLShownMember kDiscount[] = {{kItem, "discountpercentage"}};
constexpr THLShownMember kVatPercent[] = {{kItem, "vatpercentage"}};
constexpr THLShownMember kVat[] = {{kItem, "vat"}};
constexpr THLShownMember kTotal[] = {{kItem, "total"}};
// Indexed by the hliic column constants, so a new column has to be put at the same place in both.
// The assertion below compares the counts and wouldn't notice two swapped rows.
const TColumn kColumns[] = {
    {"Pos.", 60, 40, -1, hlcaLeft, kPos},
    {"Datum", 90, 60, -1, hlcaLeft, kDate},
    {"Leistungsnr.", 100, 50, 150, hlcaLeft, kNumber},
    {"Bezeichnung", 240, 100, -1, hlcaLeft, kText},
    {"Kategorie", 100, 50, 200, hlcaLeft, kCategory},
    {"Einheit", 80, 30, -1, hlcaLeft, kUnit},
    {"Menge", 60, 30, -1, hlcaRight, kQuantity},
    {"Preis", 80, 10, -1, hlcaRight, kPrice},
    {"Rabatt", 70, 10, -1, hlcaRight, kDiscountPrice},
    {"Rabatt%", 70, 10, -1, hlcaRight, kDiscount},
    {"MwSt.%", 60, 10, -1, hlcaRight, kVatPercent},
    {"MwSt.", 80, 10, -1, hlcaRight, kVat},
    {"Betrag", 140, 60, 200, hlcaRight, kTotal},
};
static_assert(std::size(kColumns) == hliicCount);

// Not the same as empty text, which HLInvoiceItemCellText returns for the cells before a summary
// row's caption and beside a text that spans the row.
const std::string kBlank = " ";
const std::string kNoneNr = "{11111111-1111-1111-1111-111111111111}"; // no category, no unit

// Titles, texts and subtotals are also nodes of type ntiiInvoiceItem, so the node type alone
// doesn't tell a line that is charged; the item type has to be tested as well.
bool Billable(const TInvoiceItemRec& r) {
    return r.Nodetype == ntiiInvoiceItem &&
           (r.itemtype == hliiElementInvoiceitem || r.itemtype == hliiElementPartialPayment);
}
// An amount of the grid: to the cent, "#,##0.00", made from the stored ten-thousandths (a double would round the
// cents of large amounts).
std::string Amount(Currency value) {
    // Rounding comes before formatting: a stored 12.3456 is brought to 12.35 first.
    return HLAmountText(RoundCurrency(2, value));
}
std::string Blank(const std::string& text) {
    return text.empty() ? kBlank : text;
}
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
// A quantity: up to four decimals (as the grid shows it), within what an amount of it can hold.
THLNumberField QuantityField() {
    return HLAmountField();
}

// Returns the first field of the first row and stores fields 1 and 2 where pointers are given, so
// the statement must select as many fields as are asked for. No connection, no row and a failed
// query all give empty text, which the callers read as not found.
std::string Lookup(THLADConnection* c, const std::string& sql, const THLDBParams& params, std::string* second,
                   int* third) {
    if (!c) return std::string();
    try {
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, false);
        if (!q || q->Eof()) return std::string();
        if (second) *second = q->Fields(1).AsString();
        if (third) *third = q->Fields(2).AsInteger();
        return q->Fields(0).AsString();
    } catch (const std::exception&) {
        return std::string();
    }
}

// Billed hours as the facts show them: decimal hours rounded once, as the line's total bills them, and shown with
// the totals' digits; else "h:mm".
std::string BilledHours(int minutes, const THLInvoiceItemGridFacts& facts) {
    if (!facts.TimesDecimal) return HLMinutesToTimeStringNotDecimal(minutes);
    // A negative digit count is treated as none, since the cast below would turn it into a huge
    // string length. For 100 minutes two digits give 1.67 and none gives 2.
    const int digits = std::max(facts.Totals.TimesDecimalDigits, 0);
    return FormatFloat(digits == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(digits), '0'),
                       HLRoundHalfEven(minutes / 60.0, digits));
}

} // namespace

// The kinds of row are sorted out one after another, each branch returning: comment, open times,
// summary rows, subtotal, then titles and texts. The last switch therefore sees just ordinary
// lines and partial payments.
std::string HLInvoiceItemCellText(const TInvoiceItemRec& r, int column, const THLItemList& list,
                                  const THLInvoiceItemGridFacts& facts) {
    if (r.Nodetype == ntiiInvoiceItemComment) return column == hliicText ? Blank(r.nodecomment) : kBlank;
    if (r.Nodetype == ntiiTimestampGrandTotal || r.Nodetype == ntiiTimestampTotal) {
        // The open time entries: their period, text, category, hours and amounts.
        switch (column) {
        case hliicDate: {
            const std::string period = HLDaterangeText(r.daterange_from, r.daterange_till);
            return period.empty() ? kBlank : period;
        }
        case hliicText:
            return Blank(r.invoiceitemname);
        case hliicCategory:
            return Blank(r.itemcategoryname);
        case hliicUnit:
            return r.daterange_hidehours ? kBlank : Blank(r.itemunitname);
        case hliicQuantity: {
            const std::string hours = BilledHours(r.daterange_minutesneeded, facts);
            // Brackets mark hours whose state is hltssDontAccount, so 90 minutes can read "[1:30]"
            // when times are not decimal.
            return r.daterange_timestampstate == hltssDontAccount ? "[" + hours + "]" : hours;
        }
        case hliicPrice:
            // Hidden hours make the price cell fall back from the hourly rate to the row's own
            // price. The quantity cell above ignores that flag, unlike the one of a billing period
            // line further down.
            return r.daterange_priceperhour > Currency() && !r.daterange_hidehours ? Amount(r.daterange_priceperhour)
                                                                                   : Amount(r.price);
        case hliicVATPercent:
            return list.ShowVAT ? HLFormatPercentG(r.vatpercentage, FormatSettings()) : std::string("-");
        case hliicVAT:
            return Amount(r.vat);
        case hliicTotal:
            // A zero total is left blank in the open-time block, while an ordinary line shows its
            // zero as an amount.
            return r.total != Currency() ? Amount(r.total) : kBlank;
        default:
            return kBlank;
        }
    }
    if (r.Nodetype != ntiiInvoiceItem) {
        // The summary rows: the caption before the amount; the skonto sentence spans the row.
        if (r.Nodetype == ntiiSkonto) return column == hliicPos ? r.nodetext : std::string();
        if (column == hliicPrice) return Blank(r.nodetext);
        if (column == hliicTotal) return Amount(r.total);
        // Relies on the column order: the cells up to the quantity give empty text, and those
        // between price and total give a blank.
        return column > hliicPrice ? kBlank : std::string();
    }
    // A subtotal is laid out like a summary row, but it is a line of the document: its caption
    // comes from invoiceitemname and it shows its VAT as well.
    if (r.itemtype == hliiElementSubTotal) {
        if (column == hliicPrice) return Blank(r.invoiceitemname);
        if (column == hliicVAT) return Amount(r.vat);
        if (column == hliicTotal) return Amount(r.total);
        return column > hliicPrice ? kBlank : std::string();
    }
    // A title or text puts its whole content into the first cell, and SpansRow reports the same
    // rows as spanning.
    if (!Billable(r)) return column == hliicPos ? Blank(r.invoiceitemname) : std::string();
    const bool hoursHidden = r.IsBillingPeriod() && r.daterange_hidehours;
    switch (column) {
    case hliicPos:
        // A typed position label wins over the running number; clearing the label brings the
        // number back.
        return !r.itemposnumber.empty() ? r.itemposnumber : std::to_string(r.orderpos_display);
    case hliicDate:
        return r.itemdate == 0 ? kBlank : DateToStr(r.itemdate);
    case hliicCatalogNumber:
        return r.catalogitemnumber > 0 ? std::to_string(r.catalogitemnumber) : kBlank;
    case hliicText:
        return Blank(r.invoiceitemname);
    case hliicCategory:
        return Blank(r.itemcategoryname);
    case hliicUnit:
        return hoursHidden ? kBlank : Blank(r.itemunitname);
    case hliicQuantity:
        if (r.IsBillingPeriod()) return hoursHidden ? kBlank : BilledHours(r.daterange_minutesneeded, facts);
        // At least two and at most four decimals: 1.5 gives two decimals and 1.2345 keeps all
        // four. The percent unit adds a sign that HLInvoiceItemApplyText accepts again as the
        // field's suffix.
        if (r.itemunit_nr == kHLItemUnitPercentNr) return FormatFloat("0.00##", r.quantity) + "%";
        return FormatFloat("0.00##", r.quantity);
    case hliicPrice:
        // A billing period with an hourly rate shows the rate, or a blank when its hours are
        // hidden. Without a rate it shows the line's price, hidden hours or not.
        if (r.IsBillingPeriod() && r.daterange_priceperhour > Currency())
            return hoursHidden ? kBlank : Amount(r.daterange_priceperhour);
        return Amount(r.price);
    case hliicDiscountPrice:
        return Amount(r.discountprice);
    case hliicDiscount:
        return HLFormatPercentG(r.discountpercentage, FormatSettings());
    case hliicVATPercent:
        return list.ShowVAT ? HLFormatPercentG(r.vatpercentage, FormatSettings()) : std::string("-");
    case hliicVAT:
        return Amount(r.vat);
    case hliicTotal:
        return Amount(r.total);
    default:
        return kBlank;
    }
}

// Decides by row kind, item type and column whether a cell can be typed into. Partial payments
// count as billable in the display, but fall to the default here and stay locked.
bool HLInvoiceItemCellEditable(const TInvoiceItemRec& r, int column, const THLItemList& list,
                               const THLInvoiceItemGridFacts& facts) {
    if (facts.ReadOnly || r.nodedeleted) return false;
    if (r.Nodetype == ntiiInvoiceItemComment) return column == hliicText;
    if (r.Nodetype != ntiiInvoiceItem) return false;
    switch (r.itemtype) {
    case hliiElementInvoiceitem:
        // Both are results, not input; HLInvoiceItemApplyText has no case that would store them.
        if (column == hliicVAT || column == hliicTotal) return false;
        // the rate is the line's own in either round mode: rounding on the total rounds each rate's VAT once
        if (column == hliicVATPercent && !list.ShowVAT) return false;
        // A catalog number typed here would let HLApplyCatalogItem replace the period's catalog
        // item, price and quantity.
        if (r.IsBillingPeriod() && (column == hliicCatalogNumber || column == hliicUnit)) return false;
        return column >= 0 && column < hliicCount;
    case hliiElementTitle:
    case hliiElementText:
    case hliiElementSubTotal:
        // The content of these lines is invoiceitemname whichever cell is typed into. A subtotal
        // displays it in the price column, so that cell is open too.
        return column == hliicPos || (r.itemtype == hliiElementSubTotal && column == hliicPrice);
    default:
        return false;
    }
}

// Copies the catalog item's text, price, quantity, comment, unit and category into the row; date,
// discount and VAT rate keep their values. False leaves the row untouched, when the item is
// deleted or unknown or has no matching unit or category. An exception from the query goes through
// to the caller.
bool HLApplyCatalogItem(THLADConnection& connection, const std::string& catalogitemNr, TInvoiceItemRec& row) {
    THLDBQueryPtr q = HLDBOpenSql(&connection,
                                  "select ci.*, iu.shortcut as itemunitname, ic.itemcategoryname, ic.color as "
                                  "itemcategorycolor from catalogitems ci, itemunits iu, itemcategory ic where "
                                  "ci.storniert is null and iu.itemunit_nr = ci.itemunit_nr and ic.itemcategory_nr = "
                                  "ci.itemcategory_nr and ci.catalogitem_nr = :nr",
                                  THLDBParams::Texts({{"nr", catalogitemNr}}), false);
    if (!q || q->Eof()) return false;
    row.invoiceitemname = q->FieldByName("itemname").AsString();
    row.price = q->FieldByName("price_accountable").AsCurrency();
    // The cast cuts the catalog quantity to a whole number: 2.75 becomes 2.
    row.quantity = static_cast<double>(static_cast<std::int64_t>(q->FieldByName("quantity").AsFloat()));
    row.catalogitemnumber = q->FieldByName("itemnumber").AsInteger();
    row.catalogitem_nr = q->FieldByName("catalogitem_nr").AsString();
    row.nodecomment = q->FieldByName("comment").AsString();
    row.itemunit_nr = q->FieldByName("itemunit_nr").AsString();
    row.itemunitname = q->FieldByName("itemunitname").AsString();
    row.itemcategoryname = q->FieldByName("itemcategoryname").AsString();
    row.itemcategorycolor = q->FieldByName("itemcategorycolor").AsInteger();
    row.itemcategory_nr = q->FieldByName("itemcategory_nr").AsString();
    return true;
}

// Stores a typed cell in the record. Empty text as result means the value was taken, anything else
// is the message for the user. The parent matters for comment rows alone: their text is kept in
// the child row and in the line it belongs to, and both have to be written or hint and row would
// differ.
std::string HLInvoiceItemApplyText(THLADConnection* c, TInvoiceItemRec& r, TInvoiceItemRec* parent, int column,
                                   std::string text, const THLInvoiceItemGridFacts& facts) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (r.Nodetype == ntiiInvoiceItemComment) {
        r.nodecomment = text;
        if (parent) parent->nodecomment = text;
        return std::string();
    }
    // Titles, texts, subtotals and partial payments have one text to change, so the column is not
    // looked at.
    if (r.itemtype != hliiElementInvoiceitem) {
        r.invoiceitemname = text;
        return std::string();
    }
    // Every number is read as the grid shows it (grouping, the unit of the cell), within what the line holds.
    double number = 0;
    // The parsed value lands in number, so each caller returns a non-empty message before using
    // it.
    const auto read = [&](const THLNumberField& field) { return HLReadNumberField(text, field, number); };
    switch (column) {
    case hliicPos:
        r.itemposnumber = text;
        return std::string();
    case hliicDate: {
        TDateTime day = 0;
        // An emptied cell is refused like an unreadable date, so clearing it doesn't take the
        // line's date away.
        if (Trim(text).empty() || !HLReadDateText(text, day)) return HLNotADateMessage(text);
        r.itemdate = day;
        return std::string();
    }
    case hliicCatalogNumber: {
        if (const std::string message = read(HLWholeNumberField(0)); !message.empty()) return message;
        // The typed number is kept even if no catalog item has it or there is no connection; the
        // rest of the line then stays as it was.
        r.catalogitemnumber = static_cast<int>(number);
        THLDBParams p;
        p.Add("number", Variant(static_cast<std::int64_t>(r.catalogitemnumber)));
        const std::string nr =
            Lookup(c, "select catalogitem_nr from catalogitems where itemnumber = :number and storniert is null", p,
                   nullptr, nullptr);
        if (!nr.empty() && c) HLApplyCatalogItem(*c, nr, r);
        return std::string();
    }
    case hliicText:
        r.invoiceitemname = text;
        return std::string();
    case hliicCategory:
    case hliicUnit: {
        // An emptied cell takes the line's category or unit away; a name that names none is refused, not dropped.
        if (Trim(text).empty()) {
            (column == hliicCategory ? r.itemcategory_nr : r.itemunit_nr) = kNoneNr;
            (column == hliicCategory ? r.itemcategoryname : r.itemunitname) = kBlank;
            if (column == hliicCategory) r.itemcategorycolor = 0;
            return std::string();
        }
        THLDBParams p;
        p.Add("name", Variant(text));
        std::string name;
        int color = 0;
        // A unit can be typed by its name or its shortcut. What the line then shows is the name as
        // the table spells it, not the typed text.
        const std::string nr = column == hliicCategory
                                   ? Lookup(c,
                                            "select itemcategory_nr, itemcategoryname, color from itemcategory where "
                                            "itemcategoryname = :name and storniert is null",
                                            p, &name, &color)
                                   : Lookup(c,
                                            "select itemunit_nr, itemunitname from itemunits where (itemunitname = "
                                            ":name or shortcut = :name) and storniert is null",
                                            p, &name, nullptr);
        if (nr.empty())
            return Quoted(text) +
                   (column == hliicCategory ? " ist keine bekannte Kategorie." : " ist keine bekannte Einheit.");
        if (column == hliicCategory) {
            r.itemcategory_nr = nr;
            r.itemcategoryname = name;
            r.itemcategorycolor = color;
        } else {
            r.itemunit_nr = nr;
            r.itemunitname = name;
        }
        return std::string();
    }
    case hliicQuantity: {
        // An emptied cell is accepted and leaves the minutes unchanged, so the hours can't be
        // cleared by accident.
        if (r.IsBillingPeriod() && !facts.TimesDecimal) {
            // Without decimal times the billing period's hours are typed as a duration ("1:30").
            if (Trim(text).empty()) return std::string();
            return HLReadDurationField(text, 0, r.daterange_minutesneeded);
        }
        THLNumberField field = QuantityField();
        if (r.itemunit_nr == kHLItemUnitPercentNr) field.Suffix = "%";
        if (const std::string message = read(field); !message.empty()) return message;
        // Reached with decimal times only. The typed quantity takes the place of the recorded
        // minutes, so these are cleared together with the catalog item that the line had.
        if (r.IsBillingPeriod()) {
            r.catalogitem_nr = HLEmptyGuid;
            r.daterange_minutesneeded = 0;
        }
        r.quantity = number;
        return std::string();
    }
    case hliicPrice: {
        Currency price;
        if (const std::string message = HLReadAmountField(text, HLAmountField(), price); !message.empty())
            return message;
        if (r.IsBillingPeriod()) {
            r.daterange_priceperhour = price;
            if (facts.TimesDecimal) {
                // The minutes are turned into the quantity before they are cleared: 100 minutes
                // with two digits give 1.67. In the other order the quantity would be 0. Without
                // decimal times the line keeps its minutes and just gets a new rate.
                r.quantity = HLRoundHalfEven(r.daterange_minutesneeded / 60.0, facts.Totals.TimesDecimalDigits);
                r.daterange_minutesneeded = 0;
                r.catalogitem_nr = HLEmptyGuid;
            }
        }
        r.price = price;
        return std::string();
    }
    case hliicDiscountPrice:
    case hliicDiscount:
    case hliicVATPercent: {
        THLNumberField field = column == hliicDiscountPrice ? HLAmountField() : HLPercentField();
        // A VAT rate can't go below zero, while a discount keeps whatever lower limit
        // HLPercentField sets.
        if (column == hliicVATPercent) field.Minimum = 0;
        // The amount is read straight into a Currency instead of passing through the double used
        // for the percentages.
        if (column == hliicDiscountPrice) return HLReadAmountField(text, field, r.discountprice);
        if (const std::string message = read(field); !message.empty()) return message;
        if (column == hliicDiscount) r.discountpercentage = number;
        if (column == hliicVATPercent) r.vatpercentage = number;
        return std::string();
    }
    default:
        return std::string();
    }
}

// Lists the names that can be chosen in the category and unit columns; other columns or a missing
// connection give an empty list. Blank names are left out, because HLInvoiceItemApplyText takes a
// blank text as removing the category or unit.
std::vector<std::string> HLInvoiceItemChoices(THLADConnection* c, int column) {
    std::vector<std::string> names;
    if (!c || (column != hliicCategory && column != hliicUnit)) return names;
    const char* sql =
        column == hliicCategory
            ? "select itemcategoryname from itemcategory where storniert is null order by itemcategoryname"
            : "select itemunitname from itemunits where storniert is null order by itemunitname";
    THLDBQueryPtr q = HLDBOpenSql(c, sql, THLDBParams(), false);
    for (; q && !q->Eof(); q->Next())
        if (const std::string name = q->Fields(0).AsString(); !Trim(name).empty()) names.push_back(name);
    return names;
}

// Moves each selected line one place past its nearest neighbour and keeps the selected lines in
// their order. False, with the list unchanged, when none could move.
bool HLInvoiceItemsMove(THLItemList& list, const std::vector<std::string>& itemNrs, bool up) {
    std::vector<TInvoiceItemRec>& rows = list.Rows;
    const auto selected = [&](const TInvoiceItemRec& r) {
        return r.IsLiveItem() && std::find(itemNrs.begin(), itemNrs.end(), r.invoiceitem_nr) != itemNrs.end();
    };
    // Only lines move, never past the summary rows or the open-time block.
    const auto movable = [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiInvoiceItem && !r.nodedeleted; };
    bool moved = false;
    if (up) {
        // Going up, the rows are walked from the top. With A B C D and B, C selected, B passes A
        // first and then C passes A, giving B C A D.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (!selected(rows[i])) continue;
            std::size_t j = i;
            while (j > 0 && !movable(rows[j - 1])) --j;
            // A selected neighbour is one that couldn't move itself. Staying behind it keeps a
            // block at the edge from being shuffled within itself.
            if (j == 0 || selected(rows[j - 1])) continue;
            // Lifts row i to the place of its neighbour j - 1 and shifts everything from there on
            // down by one, including deleted lines in between.
            std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(j - 1),
                        rows.begin() + static_cast<std::ptrdiff_t>(i),
                        rows.begin() + static_cast<std::ptrdiff_t>(i + 1));
            moved = true;
        }
    } else {
        // The mirror image, walked from the bottom so that a block moving down keeps its order.
        // Testing before decrementing lets the unsigned index end cleanly at 0.
        for (std::size_t i = rows.size(); i-- > 0;) {
            if (!selected(rows[i])) continue;
            std::size_t j = i + 1;
            while (j < rows.size() && rows[j].Nodetype == ntiiInvoiceItem && rows[j].nodedeleted) ++j;
            if (j >= rows.size() || !movable(rows[j]) || selected(rows[j])) continue;
            std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(i),
                        rows.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        rows.begin() + static_cast<std::ptrdiff_t>(j + 1));
            moved = true;
        }
    }
    if (!moved) return false;
    // The new order becomes the lines' order.
    int pos = 0;
    // Deleted lines are still in the vector and are numbered too, so the numbers of the remaining
    // lines can have gaps.
    for (TInvoiceItemRec& r : rows)
        if (r.Nodetype == ntiiInvoiceItem) r.orderpos_intern = ++pos;
    list.IsModified = true;
    return true;
}

// Marks the lines instead of erasing them, because the save still has to write their deletion;
// Read hides them meanwhile. Returns how many were marked, and with 0 the list isn't flagged as
// modified.
int HLInvoiceItemsDelete(THLItemList& list, const std::vector<std::string>& itemNrs) {
    int count = 0;
    for (TInvoiceItemRec& r : list.Rows)
        if (r.IsLiveItem() && std::find(itemNrs.begin(), itemNrs.end(), r.invoiceitem_nr) != itemNrs.end()) {
            r.nodedeleted = true;
            r.orderpos_intern = 9999;
            ++count;
        }
    if (count) list.IsModified = true;
    return count;
}

// Counts the keys it is given, not the lines they match. A single line is named by its text or, if
// it has none, by its displayed position, such as "Posten 3".
std::string HLInvoiceItemsDeleteQuestion(const THLItemList& list, const std::vector<std::string>& itemNrs) {
    const std::string noun = list.IsQuote ? "Angebotsposten" : "Rechnungsposten";
    if (itemNrs.size() > 1)
        return "Wollen Sie die " + std::to_string(itemNrs.size()) + " " + noun + " wirklich löschen?";
    std::string text;
    for (const TInvoiceItemRec& r : list.Rows)
        if (!itemNrs.empty() && r.invoiceitem_nr == itemNrs.front())
            text = !r.invoiceitemname.empty() ? r.invoiceitemname : "Posten " + std::to_string(r.orderpos_display);
    return "Wollen Sie den " + noun + "\n\n" + Quoted(text) + "\n\nwirklich löschen?";
}

namespace {

// Searches depth first, down through the children, and ignores the letter case of the key. The
// node type has to be tested because a comment row carries the same invoiceitem_nr as its line.
TInvoiceItemRec* FindItem(std::vector<TInvoiceItemRec>& rows, const std::string& nr) {
    for (TInvoiceItemRec& r : rows) {
        if (r.Nodetype == ntiiInvoiceItem && UpperCase(r.invoiceitem_nr) == UpperCase(nr)) return &r;
        if (TInvoiceItemRec* child = FindItem(r.Children, nr)) return child;
    }
    return nullptr;
}

// Casting const away is harmless here: the search changes nothing, and the result is handed out as
// const again.
const TInvoiceItemRec* FindItem(const std::vector<TInvoiceItemRec>& rows, const std::string& nr) {
    return FindItem(const_cast<std::vector<TInvoiceItemRec>&>(rows), nr);
}

} // namespace

// Inserts a copy right behind the original and returns its new key, or empty text if no live line
// has the given key. Sums and grid are left as they are; that is the work of the binding's
// Refresh.
std::string HLInvoiceItemDuplicate(THLItemList& list, const std::string& itemNr, const std::string& text) {
    for (std::vector<TInvoiceItemRec>* rows : {&list.Rows}) {
        for (auto at = rows->begin(); at != rows->end(); ++at) {
            if (!at->IsLiveItem() || UpperCase(at->invoiceitem_nr) != UpperCase(itemNr)) continue;
            TInvoiceItemRec copy = *at;
            copy.invoiceitem_nr = CreateGUIDString();
            copy.invoiceitemname = text;
            copy.orderpos_intern = 9999;
            // A quote line keeps its position label and shows its comment only after the next read; an invoice
            // line gets a label of its own.
            if (list.IsQuote)
                copy.Children.clear();
            else
                copy.itemposnumber.clear();
            // The copy is a line of its own, so it gives up the original's project item and its
            // mark as a saved billing period.
            copy.projectitem_nr.clear();
            copy.daterange_saved = false;
            copy.nodedeleted = false;
            // The copied comment row still carries the original's key and has to follow the new
            // one.
            for (TInvoiceItemRec& c : copy.Children) c.invoiceitem_nr = copy.invoiceitem_nr;
            const std::string nr = copy.invoiceitem_nr;
            // The key was copied out before the move. The insertion can reallocate the vector and
            // so invalidate the iterator, which is why the function returns without going on with
            // the loop.
            rows->insert(at + 1, std::move(copy));
            list.IsModified = true;
            return nr;
        }
    }
    return std::string();
}

// A comment is held twice, in the line's nodecomment and in a child row that the grid displays. An
// empty comment removes the child row, an existing one is overwritten, and otherwise a new one
// becomes the first child. An unknown key changes nothing.
void HLInvoiceItemSetComment(THLItemList& list, const std::string& itemNr, const std::string& comment) {
    TInvoiceItemRec* item = FindItem(list.Rows, itemNr);
    if (!item) return;
    item->nodecomment = comment;
    auto& children = item->Children;
    const auto row = std::find_if(children.begin(), children.end(),
                                  [](const TInvoiceItemRec& c) { return c.Nodetype == ntiiInvoiceItemComment; });
    if (comment.empty()) {
        if (row != children.end()) children.erase(row);
    } else if (row != children.end()) {
        row->nodecomment = comment;
    } else {
        TInvoiceItemRec c;
        c.Nodetype = ntiiInvoiceItemComment;
        // The comment row shares its line's key; FillNode and FindItem tell the two apart by node
        // type.
        c.invoiceitem_nr = item->invoiceitem_nr;
        c.nodecomment = comment;
        children.insert(children.begin(), std::move(c));
    }
    list.IsModified = true;
}

// Removes the two characters backslash and r, in either case, not a real carriage return. The
// search goes on at the same place after a removal, so adjacent pairs both go; any other backslash
// stays.
std::string HLInvoiceItemSubjectText(const std::string& text) {
    std::string out = text;
    for (std::size_t at = 0; (at = out.find('\\', at)) != std::string::npos;) {
        if (at + 1 < out.size() && (out[at + 1] == 'r' || out[at + 1] == 'R'))
            out.erase(at, 2);
        else
            ++at;
    }
    return out;
}

// Checks whether the lines can become one and collects what the merged line will hold, without
// changing the list. Fewer than two live lines give an empty plan, and lines that don't fit give a
// plan with a warning; HLInvoiceItemsMerge refuses both.
THLItemsMergePlan HLInvoiceItemsMergePlan(const THLItemList& list, const std::vector<std::string>& itemNrs, bool quote,
                                          int currencyLcid) {
    THLItemsMergePlan plan;
    const std::string noun = quote ? "Angebotsposten" : "Rechnungsposten";
    std::vector<const TInvoiceItemRec*> rows;
    for (const std::string& nr : itemNrs)
        if (const TInvoiceItemRec* r = FindItem(list.Rows, nr); r && r->IsLiveItem()) rows.push_back(r);
    if (rows.size() < 2) return plan;
    const TInvoiceItemRec* previous = nullptr;
    Currency firstPrice;
    for (const TInvoiceItemRec* r : rows) {
        if (previous) {
            // Each line is compared with the one before it. As equality carries over from line to
            // line, unit, VAT rate and discount price are the same in all lines once the loop is
            // through.
            if (r->IsBillingPeriod() && r->catalogitem_nr != previous->catalogitem_nr) {
                plan.Warning = "Sie können nur " + noun + " die ebenfalls Abrechnungszeiträume sind zusammenfassen.";
                return plan;
            }
            if (r->itemunit_nr != previous->itemunit_nr) {
                plan.Warning = "Sie können nur " + noun + " mit der selben Einheit zusammenfassen.";
                return plan;
            }
            if (r->vatpercentage != previous->vatpercentage) {
                plan.Warning = "Sie können nur " + noun + " mit dem selben Mehrwertsteuersatz zusammenfassen.";
                return plan;
            }
            if (r->discountprice != previous->discountprice) {
                plan.Warning = "Sie können nur " + noun + " mit dem selben Rabattsatz zusammenfassen.";
                return plan;
            }
        } else {
            firstPrice = r->price;
        }
        plan.ItemNrs.push_back(r->invoiceitem_nr);
        // Zero stands for no date: undated lines don't count, and the plan keeps 0 if no line has
        // one.
        if (r->itemdate > 0 && (plan.Earliest == 0 || r->itemdate < plan.Earliest)) plan.Earliest = r->itemdate;
        if (!quote && r->IsBillingPeriod()) {
            plan.BillingPeriod = true;
            plan.Total += r->total;
            plan.Minutes += r->daterange_minutesneeded;
        } else {
            plan.PriceSum += r->price;
            plan.Quantity += r->quantity;
            // Equal prices let the quantities be added: 2 and 3 pieces at 50 become 5 at 50. One
            // deviating price makes HLInvoiceItemsMerge use the summed price with quantity 1.
            if (r->price != firstPrice) plan.DifferentPrices = true;
        }
        // A comment equal to what is already collected isn't repeated: twice "A" stays "A", while
        // "A" and "B" become two lines.
        if (!r->nodecomment.empty() && r->nodecomment != plan.Comment)
            plan.Comment += (plan.Comment.empty() ? "" : "\r\n") + r->nodecomment;
        previous = r;
    }
    const std::string count = std::to_string(rows.size());
    // The cases come in the same order as in HLInvoiceItemsMerge, so the question announces what
    // the merge will do. In the last one the first line's unit can stand for all, as they were
    // checked to be equal.
    if (plan.BillingPeriod)
        plan.Question = "Wollen Sie wirklich die " + count + " gewählten " + noun + " zu einem Posten mit Zeit " +
                        HLMinutesToTimeString(plan.Minutes, false) + " und Summe " +
                        HLFormatCurrencyTwoDecimals(currencyLcid, true, plan.Total) + " zusammenfassen?";
    else if (plan.DifferentPrices)
        plan.Question = "Wollen Sie wirklich die " + count + " gewählten " + noun + " zu einem Posten mit Preis " +
                        HLFormatCurrencyTwoDecimals(currencyLcid, true, plan.PriceSum) + " zusammenfassen?";
    else
        plan.Question = "Wollen Sie wirklich die " + count + " gewählten " + noun + " zu einem Posten mit Menge " +
                        FormatFloat("0.00", plan.Quantity) + " " + rows.front()->itemunitname + " zusammenfassen?";
    return plan;
}

// Carries out a plan on the same list: the first line takes the collected values and the others
// are marked as deleted. Lines are looked up again by key, so the plan holds no pointers into the
// list.
bool HLInvoiceItemsMerge(THLItemList& list, const THLItemsMergePlan& plan) {
    if (!plan.Warning.empty() || plan.ItemNrs.size() < 2) return false;
    TInvoiceItemRec* target = FindItem(list.Rows, plan.ItemNrs.front());
    if (!target) return false;
    // Marking instead of erasing leaves the vector as it is, so target stays valid, and the save
    // can still find the deleted lines.
    for (std::size_t i = 1; i < plan.ItemNrs.size(); ++i)
        if (TInvoiceItemRec* r = FindItem(list.Rows, plan.ItemNrs[i])) r->nodedeleted = true;
    // If no merged line had a date, the target keeps its own value.
    target->itemdate = plan.Earliest > 0 ? plan.Earliest : target->itemdate;
    if (plan.BillingPeriod) {
        target->daterange_minutesneeded = plan.Minutes;
        target->total = plan.Total;
    } else if (plan.DifferentPrices) {
        target->quantity = 1;
        target->price = plan.PriceSum;
    } else {
        target->quantity = plan.Quantity;
    }
    HLInvoiceItemSetComment(list, target->invoiceitem_nr, plan.Comment);
    list.IsModified = true;
    return true;
}

// --- the binding ------------------------------------------------------------------------------------------------

const TInvoiceItemRec* THLInvoiceItemListBinding::RecordOf(const THLTreeNode& node) {
    // The pointer form of any_cast gives null instead of throwing when a node carries no record of
    // this type.
    const auto* row = std::any_cast<TInvoiceItemRec*>(&node.Record);
    return row ? *row : nullptr;
}

THLShownMembers THLInvoiceItemListBinding::ColumnShows(int column) {
    return column >= 0 && column < hliicCount ? kColumns[column].Shows : THLShownMembers();
}

// Adds the columns in the order of the hliic constants, which lets a column index serve the texts,
// the styles and the editing alike. The two discount columns start hidden, and so does the VAT
// amount unless rounding is done per line.
void THLInvoiceItemListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    const bool roundItems = Facts.Totals.RoundMode == hlivrmRoundItems;
    for (int c = 0; c < hliicCount; ++c) {
        const TColumn& k = kColumns[c];
        bool visible = c != hliicDiscountPrice && c != hliicDiscount;
        if (!roundItems && c == hliicVAT) visible = false;
        HLAddColumn(columns, k.Caption, k.Width, k.Min, k.Max, visible, k.Align, 0, std::string(), list.Dpi);
        // Acts on the column that HLAddColumn has just appended, so it has to follow that call
        // directly.
        if (!Facts.Totals.PricesVisible && HLShowsMoney(k.Shows)) columns.back().Forbid();
    }
}

// Money columns are refused without the right to see prices, whatever the round mode; the two VAT
// columns are listed only when rounding is done per line.
bool THLInvoiceItemListBinding::ColumnListed(const TqdHLListCore&, int column) const {
    if (!Facts.Totals.PricesVisible && HLShowsMoney(ColumnShows(column))) return false;
    return Facts.Totals.RoundMode == hlivrmRoundItems || (column != hliicVATPercent && column != hliicVAT);
}

bool THLInvoiceItemListBinding::Read(TqdHLListCore& list, const std::string& guid) {
    fList = &list;
    SetMessage(std::string()); // a message of a typed value lasts until the rows are read again
    fFlat.clear();
    if (Items)
        for (TInvoiceItemRec& row : Items->Rows) {
            if (row.nodedeleted) continue; // deleted lines are hidden until the save writes them
            // The line's own place is taken before it is added and its children follow at once. A
            // line with a comment at the start gives entry 0 with parent -1 and entry 1 with
            // parent 0.
            const int parent = static_cast<int>(fFlat.size());
            fFlat.push_back({&row, -1});
            for (TInvoiceItemRec& child : row.Children) fFlat.push_back({&child, parent});
        }
    THLMemTable rows;
    // The table handed to the list carries just row places; ParentOfRow reads the place back and
    // finds the real record in fFlat.
    HLFillRowPlaces(rows, fFlat.size());
    // Has to be sized before ReadRows, because FillNode writes each node into its place while the
    // rows are read.
    fNodeOf.assign(fFlat.size(), nullptr);
    return list.ReadRows(rows, guid);
}

// Besides finding the parent it notes the current row for FillNode. A parent comes before its
// children in fFlat, so its node is already entered when a child asks for it; null puts the row at
// the top level.
THLTreeNode* THLInvoiceItemListBinding::ParentOfRow(TqdHLListCore&, THLDataSet& row) {
    fCurrent = row.Fields(0).AsInteger();
    const int parent = fFlat[fCurrent].Parent;
    return parent < 0 ? nullptr : fNodeOf[parent];
}

void THLInvoiceItemListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet&) {
    TInvoiceItemRec* row = fFlat[fCurrent].Row;
    const int parent = fFlat[fCurrent].Parent;
    node.Kind = row->Nodetype == ntiiInvoiceItemComment                                           ? KindComment
                : row->Nodetype == ntiiInvoiceItem                                                ? KindItem
                : row->Nodetype == ntiiTimestampGrandTotal || row->Nodetype == ntiiTimestampTotal ? KindOpenTimes
                                                                                                  : KindSummary;
    // The keys have to differ within the tree and let the focus be found again after a read. A
    // comment row shares its line's key and therefore gets the prefix "comment:", while summary
    // and open-time rows are named by type and place.
    node.Key = node.Kind == KindItem ? row->invoiceitem_nr
               : node.Kind == KindComment
                   ? "comment:" + (parent >= 0 ? fFlat[parent].Row->invoiceitem_nr : "")
                   : "row:" + std::to_string(static_cast<int>(row->Nodetype)) + ":" + std::to_string(fCurrent);
    node.Values.resize(list.Columns().size());
    for (std::size_t c = 0; c < node.Values.size(); ++c)
        node.Values[c] = Items ? HLInvoiceItemCellText(*row, static_cast<int>(c), *Items, Facts) : std::string();
    // A pointer into Items, not a copy: SetCellText writes through it, and it is good only until
    // the rows or children are moved in memory.
    node.Record = row;
    node.Expanded = true;
    // Lets the child rows that follow find this node as their parent.
    fNodeOf[fCurrent] = &node;
}

// Both tables serve just the reading; afterwards the nodes reach their records through Record.
void THLInvoiceItemListBinding::EndRows(TqdHLListCore&) {
    fNodeOf.clear();
    fFlat.clear();
}

// Has to agree with HLInvoiceItemCellText, which gives these rows their whole text in the first
// cell and empty text in the others.
bool THLInvoiceItemListBinding::SpansRow(const THLTreeNode& node) const {
    const TInvoiceItemRec* r = RecordOf(node);
    if (!r) return false;
    if (r->Nodetype == ntiiSkonto) return true;
    return r->Nodetype == ntiiInvoiceItem && !Billable(*r) && r->itemtype != hliiElementSubTotal;
}

// The row kind picks the basic look and later tests override earlier ones, so the order of the
// assignments decides which colour is seen.
std::optional<THLCellStyle> THLInvoiceItemListBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                 int column) const {
    const TInvoiceItemRec* r = RecordOf(node);
    if (!r) return std::nullopt;
    THLCellStyle s;
    THLFontStyles f{};
    const TColor grey = Rgb(128, 128, 128);
    if (r->Nodetype == ntiiInvoiceItemComment) {
        f.Include(fsItalic);
        s.FontColor = grey;
    } else if (r->Nodetype == ntiiTimestampGrandTotal) {
        f.Include(fsBold);
        s.FontColor = Rgb(128, 0, 0); // the block's head in maroon
    } else if (r->Nodetype == ntiiTimestampTotal) {
        s.FontColor = grey;
    } else if (r->Nodetype != ntiiInvoiceItem) {
        f.Include(fsBold);
        if (r->Nodetype == ntiiFooterTotal && column == hliicTotal) f.Include(fsUnderline);
    } else if (r->itemtype == hliiElementTitle) {
        f.Include(fsBold);
        s.Blend(Rgb(0xF1, 0xF1, 0xF1), 255);
    } else if (r->itemtype == hliiElementSubTotal) {
        s.Blend(Rgb(0xF1, 0xF1, 0xF1), 255);
        if (column == hliicPrice || column == hliicVAT || column == hliicTotal) f.Include(fsUnderline);
    } else if (Billable(*r)) {
        if (column == hliicVAT || column == hliicTotal) s.FontColor = grey;
        // Grey tells the automatic running number from a label typed by the user.
        if (column == hliicPos && r->itemposnumber.empty()) s.FontColor = grey;
        // Comes after the general grey of the amount cells, so that a negative total shows in
        // maroon.
        if (column == hliicTotal && r->total < Currency()) s.FontColor = Rgb(128, 0, 0);
        if (column == hliicText && !r->nodecomment.empty()) s.CornerMark = true;
    }
    // Applied last, so that the grey of a deleted line wins over the colours set above.
    if (r->nodedeleted) {
        f.Include(fsStrikeOut);
        s.FontColor = grey;
    }
    s.FontStyle = f;
    return s;
}

std::optional<std::string> THLInvoiceItemListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TInvoiceItemRec* r = RecordOf(node);
    if (!r || r->nodecomment.empty()) return std::nullopt;
    return r->nodecomment.substr(0, 1000);
}

bool THLInvoiceItemListBinding::CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TInvoiceItemRec* r = RecordOf(node);
    return r && Items && HLInvoiceItemCellEditable(*r, column, *Items, Facts);
}

// Tells the listener about changes only, so the same message twice in a row is reported once. The
// member is set before the call, and a listener that reads it sees the new text.
void THLInvoiceItemListBinding::SetMessage(const std::string& message) {
    if (message == InputMessage) return;
    InputMessage = message;
    if (InputMessageChanged) InputMessageChanged(message);
}

// Writes a typed text into the record behind the node. A refused value leaves its message in
// InputMessage, reports the cell through EditRejected and gives false; an accepted one clears the
// message and has the grid refreshed.
bool THLInvoiceItemListBinding::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    if (!Items || !fList) return false;
    auto* const* slot = std::any_cast<TInvoiceItemRec*>(&node.Record);
    if (!slot || !*slot) return false;
    TInvoiceItemRec& row = **slot;
    TInvoiceItemRec* parent = nullptr;
    // The line that owns a comment row is found by the address of the child, since the node's
    // record doesn't point back to it.
    if (row.Nodetype == ntiiInvoiceItemComment)
        for (TInvoiceItemRec& r : Items->Rows)
            for (TInvoiceItemRec& c : r.Children)
                if (&c == &row) parent = &r;
    const std::string message = HLInvoiceItemApplyText(Connection, row, parent, column, text, Facts);
    SetMessage(message);
    if (!message.empty()) {
        if (EditRejected) EditRejected(node.Key, column);
        return false;
    }
    // An emptied comment row goes with the item's comment.
    if (parent && row.nodecomment.empty())
        parent->Children.erase(std::remove_if(parent->Children.begin(), parent->Children.end(),
                                              [&](const TInvoiceItemRec& c) { return &c == &row; }),
                               parent->Children.end());
    Items->IsModified = true;
    // The comment row may have been erased just above, so row must not be used from here on. Its
    // node key would name a row that is gone, which is why the focus goes to the owning line.
    const std::string key = parent ? parent->invoiceitem_nr : node.Key;
    // The key is captured by value because the refresh rebuilds the nodes. A new catalog number
    // also asks for renumbering.
    const auto refresh = [this, key, renumber = column == hliicCatalogNumber] {
        if (fList) Refresh(*fList, renumber, key);
    };
    AfterEdit(refresh);
    return true;
}

// The sums come first, as the cell texts are made from the records during the read, and Changed
// comes last, so that its listener finds both up to date. An empty focus keeps the row that is
// focused now.
void THLInvoiceItemListBinding::Refresh(TqdHLListCore& list, bool renumber, const std::string& focus) {
    if (!Items) return;
    HLRecalcGroupSum(*Items, Facts.Totals, renumber);
    list.Read(focus.empty() ? list.FocusedKey() : focus);
    if (Changed) Changed();
}

// Gives the selected lines in the order of the tree or, if none is selected, the focused line.
// Comment, summary and open-time rows are passed over.
std::vector<std::string> THLInvoiceItemListBinding::SelectedItems(const TqdHLListCore& list) const {
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : list.Nodes().All())
        if (node->Selected && node->Kind == KindItem) nrs.push_back(node->Key);
    if (nrs.empty())
        if (const THLTreeNode* node = list.Nodes().Find(list.FocusedKey()); node && node->Kind == KindItem)
            nrs.push_back(node->Key);
    return nrs;
}

// The focused key is taken before the move and handed to Refresh, so the focus follows the line to
// its new place.
bool THLInvoiceItemListBinding::MoveSelected(TqdHLListCore& list, bool up) {
    if (!Items || Facts.ReadOnly) return false;
    const std::string focus = list.FocusedKey();
    if (!HLInvoiceItemsMove(*Items, SelectedItems(list), up)) return false;
    Refresh(list, true, focus);
    return true;
}

// Looks at the focused line alone, while MoveSelected moves the whole selection. The siblings are
// the nodes on display: downwards the next one has to be a line, so a line can't slip below the
// summary rows.
bool THLInvoiceItemListBinding::CanMoveFocused(const TqdHLListCore& list, bool up) const {
    if (Facts.ReadOnly) return false;
    const THLTreeNode* node = list.Nodes().Find(list.FocusedKey());
    const TInvoiceItemRec* row = node && node->Kind == KindItem ? RecordOf(*node) : nullptr;
    if (!row || row->nodedeleted || row->itemtype == hliiElementPartialPayment || !node->Parent) return false;
    const auto& siblings = node->Parent->Children;
    const std::size_t at = static_cast<std::size_t>(node->Index());
    if (up) return at > 0 && row->orderpos_intern > 1;
    return at + 1 < siblings.size() && siblings[at + 1]->Kind == KindItem;
}

bool THLInvoiceItemListBinding::DeleteSelected(TqdHLListCore& list) {
    if (!Items || Facts.ReadOnly) return false;
    const std::vector<std::string> nrs = SelectedItems(list);
    // The line after the last one deleted is focused.
    std::string next;
    bool after = false;
    // The next focus has to be found before the deletion, while the nodes are still there. With A
    // B C D and B, C deleted, the search starts behind C and finds D. If nothing follows, next
    // stays empty and Refresh falls back to the list's own focus.
    for (const auto& top : list.Nodes().Root().Children) {
        if (after && top->Kind == KindItem && std::find(nrs.begin(), nrs.end(), top->Key) == nrs.end()) {
            next = top->Key;
            break;
        }
        if (!nrs.empty() && top->Key == nrs.back()) after = true;
    }
    if (HLInvoiceItemsDelete(*Items, nrs) == 0) return false;
    list.ClearSelection(true);
    Refresh(list, true, next);
    return true;
}

// Adds an empty line, title, text or subtotal at the focused line and returns its key, or empty
// text when the list is read-only or missing. An ordinary line starts with today's date and the
// default VAT rate.
std::string THLInvoiceItemListBinding::AddLine(TqdHLListCore& list, THLInvoiceItemType kind, const std::string& text) {
    if (!Items || Facts.ReadOnly) return std::string();
    const std::string nr = CreateGUIDString();
    TInvoiceItemRec row = kind == hliiElementInvoiceitem ? HLNewItemRow(nr, text, std::string(), -1, 1, Currency(),
                                                                        Date(), Facts.Totals.DefaultVat)
                                                         : HLNewElementRow(kind, nr, text, std::string());
    HLInsertItemRow(*Items, std::move(row), FocusedItemKey(list));
    Items->IsModified = true;
    Refresh(list, true, nr);
    return nr;
}

// Takes over a finished row that already has its key, which becomes both the new focus and the
// result.
std::string THLInvoiceItemListBinding::AddRow(TqdHLListCore& list, TInvoiceItemRec row) {
    if (!Items || Facts.ReadOnly) return std::string();
    // Copied first, because the move below leaves the row's own key unspecified.
    const std::string nr = row.invoiceitem_nr;
    HLInsertItemRow(*Items, std::move(row), FocusedItemKey(list));
    Items->IsModified = true;
    Refresh(list, true, nr);
    return nr;
}

// Gives the place at which AddLine and AddRow insert; it is empty when a summary row, an open-time
// row or nothing is focused.
std::string THLInvoiceItemListBinding::FocusedItemKey(const TqdHLListCore& list) {
    const THLTreeNode* focused = list.Nodes().Find(list.FocusedKey());
    // a comment row stands for the line it belongs to
    if (focused && focused->Kind == KindComment) focused = focused->Parent;
    return focused && focused->Kind == KindItem ? focused->Key : std::string();
}

// Finds the record by key in Items, children included. Unlike FocusedItemKey it gives null on a
// comment row. The pointer holds until rows are inserted or erased, and after changing the record
// the caller has to call RowChanged so that sums and grid follow.
TInvoiceItemRec* THLInvoiceItemListBinding::FocusedRow(const TqdHLListCore& list) const {
    if (!Items) return nullptr;
    const THLTreeNode* focused = list.Nodes().Find(list.FocusedKey());
    if (!focused || focused->Kind != KindItem) return nullptr;
    // A std::function, because the lambda has to call itself for the children.
    const std::function<TInvoiceItemRec*(std::vector<TInvoiceItemRec>&)> find =
        [&](std::vector<TInvoiceItemRec>& rows) -> TInvoiceItemRec* {
        for (TInvoiceItemRec& r : rows) {
            if (r.invoiceitem_nr == focused->Key && r.Nodetype == ntiiInvoiceItem) return &r;
            if (TInvoiceItemRec* child = find(r.Children)) return child;
        }
        return nullptr;
    };
    return find(Items->Rows);
}

// The order of the lines hasn't changed, so the sums are recalculated without renumbering and the
// given line gets the focus.
void THLInvoiceItemListBinding::RowChanged(TqdHLListCore& list, const std::string& itemNr) {
    if (!Items) return;
    Items->IsModified = true;
    Refresh(list, false, itemNr);
}

} // namespace hl
