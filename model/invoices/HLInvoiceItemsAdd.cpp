// Adding lines to an invoice's line list.
#include "model/invoices/HLInvoiceItemsAdd.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreQuery.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Stands in identifier fields of a line that refers to no unit, catalog item or category.
const std::string kNone = "{11111111-1111-1111-1111-111111111111}";

Currency Cents(Currency c) {
    return RoundCurrency(2, c);
}

bool IsSet(const std::string& nr) {
    return IsValidGUID(nr) && nr != kNone;
}

// Brings the comment child in line with nodecomment, so it has to run after each change of that
// text. Children of other kinds stay.
void AddCommentRow(TInvoiceItemRec& r) {
    // The old comment row goes first; otherwise a second call, as in HLItemFromCatalog, would
    // leave two.
    r.Children.erase(std::remove_if(r.Children.begin(), r.Children.end(),
                                    [](const TInvoiceItemRec& c) { return c.Nodetype == ntiiInvoiceItemComment; }),
                     r.Children.end());
    if (r.nodecomment.empty()) return;
    TInvoiceItemRec c;
    c.Nodetype = ntiiInvoiceItemComment;
    c.nodecomment = r.nodecomment;
    r.Children.push_back(std::move(c));
}

std::string PeriodComment(TDateTime from, TDateTime till, const TFormatSettings& fs) {
    const std::string range = HLDaterangeText(from, till, fs);
    // Without a range the text stays empty, and AddCommentRow then adds no row.
    return range.empty() ? std::string() : "Abrechnungszeitraum: " + range;
}

void SetTimesDisplay(TInvoiceItemRec& r, int categoryColor) {
    r.itemunit_nr = kHLItemUnitHoursNr;
    r.itemunitname = "Stunden";
    // This identifier is what IsBillingPeriod() tests, so a row passing through here counts as a
    // billing period.
    r.catalogitem_nr = kHLBillingPeriodCatalogitemNr;
    r.itemcategory_nr = kHLItemCategoryTimesNr;
    r.itemcategoryname = "Zeiten";
    r.itemcategorycolor = categoryColor;
}

// An open-time row (or the block itself) turned into an ordinary line.
void MakeItem(TInvoiceItemRec& r) {
    r.Nodetype = ntiiInvoiceItem;
    // Takes away the billing period mark set by SetTimesDisplay. Amounts, quantity, client and
    // date range are left as they were.
    r.catalogitem_nr = kNone;
    // Rows of the open-time block are built without an identifier; as an ordinary line the row
    // needs one to be found and counted.
    r.invoiceitem_nr = CreateGUIDString();
    r.nodetext.clear();
    r.orderpos_intern = 0;
    r.nodeimageindex = -1;
    r.daterange_saved = false;
    r.itemtype = hliiElementInvoiceitem;
}

bool ReadNumber(const std::string& filtered, double& value, const TFormatSettings& fs) {
    return !filtered.empty() && TryStrToFloat(filtered, value, fs);
}

} // namespace

// Builds a loose row: total and vat stay empty and the position 0. The row joins a list through
// HLInsertItemRow, and the caller has to recalculate the sums.
TInvoiceItemRec HLNewItemRow(const std::string& itemNr, const std::string& text, const std::string& comment, double vat,
                             double quantity, Currency price, TDateTime itemDate, double defaultVat) {
    TInvoiceItemRec r;
    r.Nodetype = ntiiInvoiceItem;
    r.itemtype = hliiElementInvoiceitem;
    r.invoiceitem_nr = itemNr.empty() ? CreateGUIDString() : itemNr;
    r.invoiceitemname = text;
    r.nodecomment = comment;
    r.price = price;
    // Only the day part counts, so a bare time such as 0.5 is also taken as no date and becomes
    // today.
    r.itemdate = std::floor(itemDate) == 0 ? Date() : itemDate;
    r.quantity = quantity;
    // A rate of -1 or less asks for the default. 0 is a real rate and is kept.
    r.vatpercentage = vat <= -1 ? defaultVat : vat;
    r.itemunitname = " ";
    r.itemunit_nr = kNone;
    r.catalogitem_nr = kNone;
    r.itemcategory_nr = kNone;
    r.itemcategoryname = " ";
    AddCommentRow(r);
    return r;
}

// For rows such as titles: no price, unit or date is set, but the row is still of the item kind
// and so is found by its identifier.
TInvoiceItemRec HLNewElementRow(THLInvoiceItemType kind, const std::string& itemNr, const std::string& text,
                                const std::string& comment) {
    TInvoiceItemRec r;
    r.Nodetype = ntiiInvoiceItem;
    r.itemtype = kind;
    r.invoiceitem_nr = itemNr.empty() ? CreateGUIDString() : itemNr;
    r.invoiceitemname = text;
    r.nodecomment = comment;
    AddCommentRow(r);
    return r;
}

TInvoiceItemRec& HLInsertItemRow(THLItemList& list, TInvoiceItemRec row, const std::string& focusedNr) {
    // Taken before the insertion: with three live items in the list the new row gets 3, the first
    // one gets 0.
    row.orderpos_intern = list.Count();
    auto& rows = list.Rows;
    auto at = rows.end();
    if (!focusedNr.empty()) {
        // Only top-level rows are searched, regardless of the identifier's case.
        at = std::find_if(rows.begin(), rows.end(), [&](const TInvoiceItemRec& r) {
            return r.Nodetype == ntiiInvoiceItem && UpperCase(r.invoiceitem_nr) == UpperCase(focusedNr);
        });
        // A title goes above the focused row to head it; other rows go below it.
        if (at != rows.end() && row.itemtype != hliiElementTitle) ++at;
    }
    // Reached without a focus, with an unknown one, and when the step past the focused row hit the
    // end. The row then goes above the first summary row, or to the end if there is none.
    if (focusedNr.empty() || at == rows.end())
        at = std::find_if(rows.begin(), rows.end(), [](const TInvoiceItemRec& r) { return r.IsSummaryRow(); });
    list.IsModified = true;
    // The reference holds only until Rows changes again, since a further insertion can move the
    // rows.
    return *rows.insert(at, std::move(row));
}

bool HLItemFromCatalog(THLADConnection& c, const std::string& catalogitemNr, TInvoiceItemRec& row) {
    THLADQuery q(&c);
    // Unit and category are inner joins: a catalog item lacking either one is not found.
    q.SQL = "select ci.*, iu.itemunitname as itemunitname, ic.itemcategoryname, ic.color as itemcategorycolor"
            " from catalogitems ci, itemcategory ic, itemunits iu where ci.catalogitem_nr = :nr"
            " and ci.itemunit_nr = iu.itemunit_nr and ci.itemcategory_nr = ic.itemcategory_nr";
    q.Params.Add("nr", Variant(catalogitemNr));
    q.Open();
    // The caller's row is untouched when nothing is found.
    if (q.Eof()) return false;
    // The comment is passed empty and filled in below. The last 0 is the rate used if the catalog
    // holds -1 or less.
    row = HLNewItemRow("", q.FieldByName("itemname").AsString(), "", q.FieldByName("vatpercentage").AsFloat(),
                       q.FieldByName("quantity").AsFloat(), q.FieldByName("price_accountable").AsCurrency(), Date(), 0);
    row.catalogitemnumber = q.FieldByName("itemnumber").AsInteger();
    row.catalogitem_nr = q.FieldByName("catalogitem_nr").AsString();
    row.nodecomment = q.FieldByName("comment").AsString();
    row.itemunit_nr = q.FieldByName("itemunit_nr").AsString();
    row.itemunitname = q.FieldByName("itemunitname").AsString();
    row.itemcategory_nr = q.FieldByName("itemcategory_nr").AsString();
    row.itemcategoryname = q.FieldByName("itemcategoryname").AsString();
    row.itemcategorycolor = q.FieldByName("itemcategorycolor").AsInteger();
    // Needed a second time, because the comment was set after HLNewItemRow had built the children.
    AddCommentRow(row);
    return true;
}

bool HLItemFromProjectItem(THLADConnection& c, const std::string& projectitemNr, const THLItemTotalsSettings& s,
                           TInvoiceItemRec& row) {
    THLADQuery q(&c);
    // The catalog item is joined as well, so a project item needs a matching row in all three
    // tables to be found.
    q.SQL = "select pi.*, iu.itemunitname as itemunitname, ic.itemcategoryname, ic.color as itemcategorycolor,"
            " ci.itemnumber as catalogitemnumber from projectitems pi, itemunits iu, itemcategory ic, catalogitems ci"
            " where pi.projectitem_nr = :nr and pi.itemunit_nr = iu.itemunit_nr and pi.itemcategory_nr ="
            " ic.itemcategory_nr and pi.catalogitem_nr = ci.catalogitem_nr";
    q.Params.Add("nr", Variant(projectitemNr));
    q.Open();
    if (q.Eof()) return false;
    // A null date becomes 0. For itemdate HLNewItemRow turns that into today; for the date range
    // it means no limit is known.
    auto date = [&](const char* name) {
        THLDBField& f = q.FieldByName(name);
        return f.IsNull() ? TDateTime(0) : f.AsDateTime();
    };
    // -1 selects the default rate. Quantity 1 and the empty price only fill the arguments and are
    // replaced right below.
    row = HLNewItemRow("", q.FieldByName("projectitemname").AsString(), q.FieldByName("comment").AsString(), -1, 1,
                       Currency(), date("itemdate"), s.DefaultVat);
    row.price = q.FieldByName("price_accountable").AsCurrency();
    row.quantity = q.FieldByName("quantity").AsFloat();
    row.itemunitname = q.FieldByName("itemunitname").AsString();
    row.itemunit_nr = q.FieldByName("itemunit_nr").AsString();
    row.projectitem_nr = q.FieldByName("projectitem_nr").AsString();
    row.catalogitem_nr = q.FieldByName("catalogitem_nr").AsString();
    row.catalogitemnumber = q.FieldByName("catalogitemnumber").AsInteger();
    row.daterange_project_nr = q.FieldByName("project_nr").AsString();
    row.daterange_from = date("daterange_from");
    row.daterange_till = date("daterange_till");
    row.daterange_minutesneeded = q.FieldByName("daterange_minutesneeded").AsInteger();
    row.daterange_priceperhour = q.FieldByName("daterange_priceperhour").AsCurrency();
    row.itemcategory_nr = q.FieldByName("itemcategory_nr").AsString();
    row.itemcategoryname = q.FieldByName("itemcategoryname").AsString();
    row.itemcategorycolor = q.FieldByName("itemcategorycolor").AsInteger();
    row.total = Cents(row.price * row.quantity);
    // For a billing period the stored price is the whole amount, so it becomes the total and the
    // hourly price is derived. 150.00 for 90 minutes is 1.5 hours at 100.00. The test reads
    // catalogitem_nr, which therefore has to be set before.
    if (row.IsBillingPeriod()) {
        row.total = row.price;
        const double hours = HLRoundHalfEven(row.daterange_minutesneeded / 60.0, s.TimesDecimalDigits);
        // A few minutes can round to 0 hours, so the hours are tested as well as the minutes to
        // avoid dividing by zero.
        row.price = row.daterange_minutesneeded < 1 || hours == 0 ? Currency() : Cents(row.total / hours);
    }
    row.daterange_saved = false;
    return true;
}

// Reads tab-separated fields: date, text, quantity, price, unit. On false the item may be partly
// filled and must not be used.
bool HLParseClipboardInvoiceItem(std::string_view line, THLClipboardItem& item, const TFormatSettings& fs) {
    item = THLClipboardItem();
    const std::string date = FilterDateChars(GetDelimitedField(line, 1, '\t'), fs);
    item.Text = GetDelimitedField(line, 2, '\t');
    const std::string quantity = FilterNumberChars(GetDelimitedField(line, 3, '\t'), fs);
    const std::string price = FilterNumberChars(GetDelimitedField(line, 4, '\t'), fs);
    // Date and text are both required, which also drops a heading row whose first field is no
    // date.
    if (date.empty() || !TryStrToDate(date, item.Date, fs) || item.Text.empty()) return false;
    // A quantity or price that does not read as a number makes the line invalid instead of ending the paste.
    if (!ReadNumber(quantity, item.Quantity, fs)) return false;
    double p = 0;
    // An empty price is allowed and counts as 0, while an empty quantity has already ended the
    // line.
    if (!price.empty() && !ReadNumber(price, p, fs)) return false;
    item.Price = Currency::FromDouble(p);
    const std::string unit = Trim(GetDelimitedField(line, 5, '\t'));
    const std::string upper = AnsiUpperCase(unit);
    // Other units leave UnitNr empty, and HLAddClipboardItems then keeps the placeholder unit.
    if (upper == "H" || upper == "STD" || upper == "STUNDEN") {
        item.UnitNr = kHLItemUnitHoursNr;
        item.UnitName = "Stunden";
    } else if (upper == "STK" || upper == "ANZAHL" || upper == "STÜCK") {
        item.UnitNr = kHLItemUnitPieceNr;
        item.UnitName = "Stück";
    }
    return true;
}

std::vector<THLClipboardItem> HLParseClipboardInvoiceItems(std::string_view text, const TFormatSettings& fs) {
    std::vector<THLClipboardItem> items;
    size_t start = 0;
    // The start ends up one past the text after the last line, which ends the loop. A closing line
    // break only yields an empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Windows line ends leave a carriage return that would otherwise stay on the last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        THLClipboardItem item;
        if (!line.empty() && HLParseClipboardInvoiceItem(line, item, fs)) items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

std::string HLClipboardQuestion(int count) {
    return "Wollen Sie " + std::to_string(count) + " Rechnungsposten aus der Zwischenablage einfügen?";
}

int HLAddClipboardItems(THLItemList& list, const std::vector<THLClipboardItem>& items, const THLItemTotalsSettings& s) {
    for (const THLClipboardItem& i : items) {
        TInvoiceItemRec r = HLNewItemRow("", i.Text, "", -1, i.Quantity, i.Price, i.Date, s.DefaultVat);
        if (!i.UnitNr.empty()) {
            r.itemunit_nr = i.UnitNr;
            r.itemunitname = i.UnitName;
        }
        // Without a focus each row goes directly above the first summary row, so the lines keep
        // their clipboard order.
        HLInsertItemRow(list, std::move(r));
    }
    // One recalculation after the last line covers them all; with nothing to add the list stays
    // untouched.
    if (!items.empty()) HLRecalcGroupSum(list, s, true);
    return static_cast<int>(items.size());
}

// Rebuilds the block of unbilled times at the top of the list: one grand total row with a child
// for each sum. The block is a view of open entries until HLTakeOverOpenTimes turns it into lines.
void HLSetOpenTimes(THLItemList& list, const std::vector<THLOpenTimeSum>& sums, const THLOpenTimesOptions& o,
                    const THLItemTotalsSettings& s, const TFormatSettings& fs) {
    // The former block goes first, so the function can be called again with new sums without
    // doubling it.
    std::erase_if(list.Rows, [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiTimestampGrandTotal; });
    int minutes = 0;
    for (const THLOpenTimeSum& sum : sums) minutes += sum.TotalMinutesNeeded;
    // Without any minutes there is no block, even if a sum carries an amount.
    if (minutes > 0) {
        TInvoiceItemRec grand;
        grand.Nodetype = ntiiTimestampGrandTotal;
        grand.nodetext = grand.invoiceitemname = "Noch nicht abgerechnete Zeiten";
        grand.nodecomment = "Hier sind sämtliche noch nicht abgerechnete Zeiten enthalten.\r\nUm diese endgültig "
                            "abzurechnen müssen sie als Rechnungsposten verbucht werden.";
        SetTimesDisplay(grand, o.CategoryColor);
        grand.vatpercentage = s.DefaultVat;
        if (IsSet(o.MasterClient_Nr)) grand.client_nr = o.MasterClient_Nr;
        if (IsSet(o.MasterProject_Nr)) grand.project_nr = o.MasterProject_Nr;
        for (const THLOpenTimeSum& sum : sums) {
            TInvoiceItemRec r;
            r.Nodetype = ntiiTimestampTotal;
            std::string text = sum.ReportItemName;
            const std::string user = Trim(sum.UserName);
            // The user is added only when the sums are split by user and their own text is not the
            // user already: "Beratung" becomes "Beratung - " and the name.
            if (o.SumUpByUser && !o.SumUpModeIsUser && !user.empty() && !sum.User_Nr.empty())
                text = text.empty() ? user : text + " - " + user;
            r.nodetext = r.invoiceitemname = text.empty() ? "Aufwand" : text;
            r.vatpercentage = s.DefaultVat;
            r.total = sum.TotalPriceExtern;
            // The hours are not rounded here: 100 minutes and 150.00 give 1.666... hours and a
            // price of 90.00.
            r.quantity = sum.TotalMinutesNeeded / 60.0;
            r.vat = r.total * (r.vatpercentage / 100.0);
            // A sum without minutes has no price per hour.
            r.price = r.quantity != 0 ? Cents(r.total / r.quantity) : Currency();
            r.client_nr = sum.Client_Nr.empty() && IsSet(o.MasterClient_Nr) ? o.MasterClient_Nr : sum.Client_Nr;
            // The sum's own project goes to the date range field below; project_nr is filled only
            // from the master project when the sum has none.
            if (sum.Project_Nr.empty() && IsSet(o.MasterProject_Nr)) r.project_nr = o.MasterProject_Nr;
            r.daterange_project_nr = sum.Project_Nr;
            r.daterange_todo_nr = sum.Todo_Nr;
            // A limit chosen in the options wins over the first or last entry's date.
            r.daterange_from = o.DateFrom != 0 ? o.DateFrom : sum.DateMin;
            r.daterange_till = o.DateTill != 0 ? o.DateTill : sum.DateMax;
            r.daterange_minutesneeded = sum.TotalMinutesNeeded;
            r.daterange_priceperbillingunit_extern = sum.PricePerBillingUnit;
            r.daterange_billingunit_extern = sum.BillingUnit;
            r.daterange_timestampstate = sum.State;
            SetTimesDisplay(r, o.CategoryColor);
            // Only the text is set. A comment row would lie a third level down, which Walk doesn't
            // reach; it is added when the row is taken over.
            r.nodecomment = PeriodComment(r.daterange_from, r.daterange_till, fs);
            grand.Children.push_back(std::move(r));
        }
        list.Rows.insert(list.Rows.begin(), std::move(grand));
    }
    // Runs without a block too, as removing the old one changes the sums.
    HLRecalcGroupSum(list, s, true, fs);
}

// A single sum equals the grand total, so that choice is dropped. The first button therefore means
// something different for one sum than for several, and an answer by index has to be read with the
// count.
std::vector<std::string> HLOpenTimesTakeOverButtons(int sums) {
    if (sums < 2) return {"Einzelsummen in Rechnung übernehmen", "Abbruch"};
    return {"Gesamtsumme in Rechnung übernehmen", "Einzelsummen in Rechnung übernehmen", "Abbruch"};
}

bool HLTakeOverOpenTimes(THLItemList& list, THLOpenTimesTakeOver choice, const THLItemTotalsSettings& s,
                         const TFormatSettings& fs) {
    auto block = std::find_if(list.Rows.begin(), list.Rows.end(),
                              [](const TInvoiceItemRec& r) { return r.Nodetype == ntiiTimestampGrandTotal; });
    if (block == list.Rows.end() || choice == THLOpenTimesTakeOver::Cancel) return false;
    if (choice == THLOpenTimesTakeOver::GrandSum) {
        // The grand total row itself becomes the line, at its place and with its amounts.
        TInvoiceItemRec& g = *block;
        MakeItem(g);
        const std::string range = HLDaterangeText(g.daterange_from, g.daterange_till, fs);
        g.invoiceitemname = range.empty() ? "Abrechnungszeitraum" : "Abrechnungszeitraum: " + range;
        g.nodecomment = PeriodComment(g.daterange_from, g.daterange_till, fs);
        // AddCommentRow removes only comment rows, so the open-time rows have to be cleared here
        // or they would stay below the new line.
        g.Children.clear();
        AddCommentRow(g);
    } else {
        std::vector<TInvoiceItemRec> taken;
        std::vector<TInvoiceItemRec> left;
        for (TInvoiceItemRec& r : block->Children) {
            // Times marked as not to be billed stay behind in the block; the others become lines.
            if (r.daterange_timestampstate == hltssDontAccount) {
                left.push_back(std::move(r));
                continue;
            }
            MakeItem(r);
            r.itemdate = r.daterange_from;
            r.nodecomment = PeriodComment(r.daterange_from, r.daterange_till, fs);
            AddCommentRow(r);
            taken.push_back(std::move(r));
        }
        block->Children = std::move(left);
        // Has to come before the insertions below, which make the block iterator invalid.
        if (block->Children.empty()) list.Rows.erase(block);
        // Each is put first: they end above the existing lines in the reverse of their order in the block.
        for (TInvoiceItemRec& r : taken) list.Rows.insert(list.Rows.begin(), std::move(r));
    }
    HLRecalcGroupSum(list, s, true, fs);
    list.IsModified = true;
    return true;
}

std::string HLDaterangeText(TDateTime from, TDateTime till, const TFormatSettings& fs) {
    const std::string a = from != 0 ? DateToStr(from, fs) : std::string();
    const std::string b = till != 0 ? DateToStr(till, fs) : std::string();
    // With one date missing the other stands alone. The dates are compared as text, so two times
    // on the same day give a single date.
    if (a.empty() || b.empty() || a == b) return a.empty() ? b : a;
    return a + " - " + b;
}

// With all parts the text reads employee | from - till | project | task. The dates of the entries
// are used only when there is neither a project nor a limit.
std::string HLBillingPeriodItemText(TDateTime from, TDateTime till, const std::string& projectName,
                                    const std::string& taskText, const std::string& employeeName, TDateTime firstEntry,
                                    TDateTime lastEntry, const TFormatSettings& fs) {
    std::string text;
    if (!projectName.empty() || from != 0 || till != 0) {
        if (from != 0) text = DateToStr(from, fs);
        // A period within one day shows its date once; with only an end date there is no dash
        // before it.
        if (till != 0 && DateOf(till) != DateOf(from)) text += (from != 0 ? " - " : "") + DateToStr(till, fs);
        if (!projectName.empty()) text += (from != 0 || till != 0 ? " | " : "") + projectName;
        text = Trim(text);
    } else if (firstEntry != 0 && lastEntry != 0) {
        text = DateToStr(firstEntry, fs) + " - " + DateToStr(lastEntry, fs);
    } else {
        text = "Abrechnungszeitraum";
    }
    if (!taskText.empty()) text += " | " + taskText;
    if (!employeeName.empty()) text = employeeName + " | " + text;
    return text;
}

// Fills the row from a finished total; daterange_from and daterange_till have to be set before,
// because the comment is built from them.
void HLApplyBillingPeriod(TInvoiceItemRec& r, int minutes, Currency total, Currency pricePerHour,
                          const THLItemTotalsSettings& s, const TFormatSettings& fs) {
    SetTimesDisplay(r, r.itemcategorycolor);
    // The price is derived from the rounded hours: 100 minutes at two decimal digits are 1.67
    // hours, and a total of 100.00 gives 59.88.
    const double hours = HLRoundHalfEven(minutes / 60.0, s.TimesDecimalDigits);
    // Below one minute, or at 0 billed hours, the price is the total.
    r.price = minutes < 1 || hours == 0 ? total : Cents(total / hours);
    // The total is kept as passed and not multiplied back, since 1.67 x 59.88 is 99.9996.
    r.total = total;
    r.vatpercentage = s.DefaultVat;
    r.vat = Cents(total * (s.DefaultVat / 100.0));
    r.quantity = hours;
    r.daterange_minutesneeded = minutes;
    // The agreed hourly price is stored apart from r.price, which can differ from it through
    // rounding.
    r.daterange_priceperhour = pricePerHour;
    r.nodecomment = PeriodComment(r.daterange_from, r.daterange_till, fs);
    AddCommentRow(r);
    r.daterange_saved = false;
}

} // namespace hl
