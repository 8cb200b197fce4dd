/*
 * Feeds a tree list with catalogue item templates and carries out the edits made in it. BuildSQL
 * supplies the query; for a read the code needs BeginRows first, then ParentOfRow and FillNode in
 * turn for a row, then EndRows. ParentOfRow decodes the row into fRow and opens currency and
 * category groups as their keys change, so the groups stay whole only because the query sorts by
 * those same keys. Every node carries a TCatalogItemRec, and styling, comparing, hints and drag
 * and drop work from that record, not from the database. Moving, deleting and duplicating write to
 * the database; the first two use plain SQL, the last goes through THLObjectCatalogitemDB.
 */
#include "screens/prices/HLTreeCatalogItems.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsItems.h"
#include "screens/prices/HLCatalogItemsCommands.h"
#include "screens/prices/HLPricesFields.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hl {

namespace {

// One column of the list. Max 0 stands for no upper limit, and Sort is the field BuildSQL orders
// by when the column is the sort column.
struct TColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Alignment;
    const char* Sort;
    THLShownMembers Shows; // the members of the template its cells show: a money one is shown only with the right
};
constexpr auto kTemplate = &THLCatalogitemData::TypeInfo;
constexpr THLShownMember kNumber[] = {{kTemplate, "itemnumber"}};
constexpr THLShownMember kName[] = {{kTemplate, "itemname"}};
constexpr THLShownMember kActive[] = {{kTemplate, "active"}};
constexpr THLShownMember kComment[] = {{kTemplate, "comment"}};
constexpr THLShownMember kPricePayable[] = {{kTemplate, "price_payable"}};
constexpr THLShownMember kPriceAccountable[] = {{kTemplate, "price_accountable"}};
constexpr THLShownMember kQuantity[] = {{kTemplate, "quantity"}};
constexpr THLShownMember kTotalPayable[] = {{kTemplate, "price_payable"}, {kTemplate, "quantity"}};
constexpr THLShownMember kTotalAccountable[] = {{kTemplate, "price_accountable"}, {kTemplate, "quantity"}};
constexpr THLShownMember kMargin[] = {{kTemplate, "price_accountable"}, {kTemplate, "price_payable"}};
constexpr THLShownMember kVat[] = {{kTemplate, "vatpercentage"}};
// Column numbers index this table directly, so its order must follow the hlcic constants. Totals
// and margin are worked out in code and have no field of their own to sort by; the query orders
// them by name, and CompareNodes compares the amounts.
const TColumn kColumns[] = {
    {"Nr.", 80, 50, 200, hlcaLeft, "ci.itemnumber", kNumber},
    {"Leistung", 250, 100, 600, hlcaLeft, "ci.itemname", kName},
    {"Aktiv", 50, 30, 100, hlcaCenter, "ci.itemname", kActive},
    {"Kategorie", 100, 50, 200, hlcaLeft, "ic.itemcategoryname", {}},
    {"Kommentar", 100, 50, 200, hlcaLeft, "ci.comment", kComment},
    {"Preis (EK)", 80, 60, 0, hlcaRight, "ci.price_payable", kPricePayable},
    {"Preis (VK)", 80, 60, 0, hlcaRight, "ci.price_accountable", kPriceAccountable},
    {"Menge", 70, 50, 0, hlcaRight, "ci.quantity", kQuantity},
    {"Gesamt(EK)", 80, 60, 0, hlcaRight, "ci.itemname", kTotalPayable},
    {"Gesamt(VK)", 80, 60, 0, hlcaRight, "ci.itemname", kTotalAccountable},
    {"Gewinn", 80, 60, 0, hlcaRight, "ci.itemname", kMargin},
    {"Mwst.%", 60, 60, 80, hlcaRight, "ci.vatpercentage", kVat},
};
// Catches a missing or extra column, but not two entries that have changed places.
static_assert(std::size(kColumns) == hlcicCount);

constexpr TColor kMaroon = 0x000080; // a loss
// Added to the node type to form a group's Kind, while a template's Kind is plain ntciCatalogItem.
constexpr int kGroupKind = 100;      // the kinds of group nodes are ntciCategory and ntciCurrency

// Groups and templates share one record type, so Nodetype is what tells them apart.
bool IsGroup(const TCatalogItemRec& r) {
    return r.Nodetype == ntciCategory || r.Nodetype == ntciCurrency;
}

// Formats in the currency of the record itself, so rows of different currencies can stand in one
// list.
std::string Money(const TCatalogItemRec& r, Currency value) {
    return HLFormatCurrencyTwoDecimals(r.currency_lcid, true, value);
}

// Writes the caption and the count into cell 0, for example "/ 12", and blanks the other cells. It
// runs when a group is opened and again from RecalcGroupSums, because the count is known only
// after the rows are in.
void ShowGroup(THLTreeNode& node, const TCatalogItemRec& r) {
    node.Values.assign(std::size(kColumns), std::string());
    node.StaticTexts.assign(std::size(kColumns), std::string());
    node.Values[0] = r.groupbytext;
    node.StaticTexts[0] = "/ " + std::to_string(r.totalcount);
}

} // namespace

// A quantity in the percent unit is a share of the price: 15 becomes 0.15, while 15 of another
// unit stays 15.
double HLCatalogItemEffectiveQuantity(double quantity, const std::string& itemunitNr) {
    return itemunitNr == kHLItemUnitPercent ? quantity * 0.01 : quantity;
}

// At a price of 80, a quantity of 2.5 gives 200; in the percent unit the same quantity counts as
// 0.025 and gives 2.
Currency HLCatalogItemTotal(Currency price, double quantity, const std::string& itemunitNr) {
    return price * HLCatalogItemEffectiveQuantity(quantity, itemunitNr);
}

// A template counts as built in by one of four fixed keys or by belonging to the system category.
// DeleteItems leaves such templates alone.
bool HLCatalogItemIsBuiltIn(const TCatalogItemRec& r) {
    for (const char* nr :
         {kHLCatalogBillingPeriodItem, kHLCatalogDayRateItem, kHLCatalogFlatRateItem, kHLCatalogFreeItem})
        if (r.CatalogItem_Nr == nr) return true;
    return r.itemcategory_nr == kHLCatalogSystemCategory;
}

// Builds the text of one cell without touching the list. The optional second string receives the
// unit, for the quantity column only; it is cleared first so that a reused string keeps nothing
// from an earlier cell.
std::string HLCatalogItemCellText(const TCatalogItemRec& r, int column, bool pricesVisible, std::string* second) {
    if (second) second->clear();
    const bool system = r.itemcategory_nr == kHLCatalogSystemCategory;
    const bool billingPeriod = r.CatalogItem_Nr == kHLCatalogBillingPeriodItem;
    const bool percent = r.itemunit_nr == kHLItemUnitPercent;
    // One switch for the money columns: they stay blank without the right to see prices, and for
    // system templates even with it.
    const bool money = pricesVisible && !system;
    std::string text;
    switch (column) {
    case hlcicItemnumber:
        text = std::to_string(r.itemnumber);
        break;
    case hlcicItemname:
        text = r.nodetext;
        break;
    case hlcicActive:
        text = r.active ? "J" : "N";
        break;
    case hlcicCategory:
        text = r.itemcategoryname;
        break;
    case hlcicComment:
        text = r.nodecomment;
        break;
    case hlcicPricePayable:
        if (money && !billingPeriod) text = Money(r, r.PricePayable);
        break;
    case hlcicPriceAccountable:
        // A template that is not accountable shows no sales price, although the record still holds
        // the value.
        if (money && !billingPeriod && r.accountable) text = Money(r, r.PriceAccountable);
        break;
    case hlcicQuantity:
        if (system) break;
        // Percent quantities show two to four decimals with the sign attached; others show two to
        // five, and their unit goes to the second text instead.
        text = FormatFloat(percent ? "0.00##" : "0.00###", r.quantity) + (percent ? "%" : "");
        if (second && !percent) *second = r.itemunit;
        break;
    case hlcicTotalPayable:
        if (money) text = Money(r, HLCatalogItemTotal(r.PricePayable, r.quantity, r.itemunit_nr));
        break;
    case hlcicTotalAccountable:
        if (money && r.accountable) text = Money(r, HLCatalogItemTotal(r.PriceAccountable, r.quantity, r.itemunit_nr));
        break;
    case hlcicMargin:
        // The difference of the two unit prices; the quantity does not enter into it.
        if (money) text = Money(r, r.PriceAccountable - r.PricePayable);
        break;
    case hlcicVatPercentage:
        text = FormatFloat("0.00", r.vatpercentage);
        break;
    default:
        break;
    }
    // A blank cell comes back as one space, so callers must not test for an empty string to find
    // cells without content.
    return text.empty() ? " " : text;
}

// The pointer form of any_cast gives null instead of throwing when the node holds no such record,
// and groups give null too. The result points into the node, so it must not be kept beyond the
// node's record.
const TCatalogItemRec* THLCatalogItemsBinding::TemplateOf(const THLTreeNode& node) {
    const auto* r = std::any_cast<TCatalogItemRec>(&node.Record);
    return r && r->Nodetype == ntciCatalogItem ? r : nullptr;
}

// A number outside the table gives an empty set instead of reading past the end.
THLShownMembers THLCatalogItemsBinding::ColumnShows(int column) {
    return column >= 0 && column < hlcicCount ? kColumns[column].Shows : THLShownMembers();
}

void THLCatalogItemsBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    // Hidden columns are added as well. Leaving one out would shift the numbers of those after it,
    // and they would no longer match kColumns.
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        const TColumn& k = kColumns[c];
        // An empty OfferedColumns means no restriction, so the whole table is on offer.
        const bool offered = OfferedColumns.empty() || std::find(OfferedColumns.begin(), OfferedColumns.end(),
                                                                 static_cast<int>(c)) != OfferedColumns.end();
        // The VAT column starts hidden even when it is offered; money columns also need
        // PricesVisible.
        const bool shown = offered && c != hlcicVatPercentage && (!HLShowsMoney(k.Shows) || PricesVisible);
        HLAddColumn(columns, k.Caption, k.Width, k.Min, k.Max > 0 ? k.Max : -1, shown, k.Alignment, 0, std::string(),
                    list.Dpi);
    }
}

// Builds the query from the grouping, the header's sort state and the filters. Filter values typed
// or chosen by the user go in as parameters. The joins are inner ones, so a template without a
// matching unit or category row does not appear, and neither does one that DeleteItems has marked
// in storniert.
THLListSQL THLCatalogItemsBinding::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    sql.SQL = "SELECT ci.*, iu.shortcut as itemunitname, ic.itemcategoryname, ic.color as itemcategorycolor FROM "
              "catalogitems ci, itemunits iu, itemcategory ic WHERE ci.storniert is null and iu.itemunit_nr = "
              "ci.itemunit_nr and ic.itemcategory_nr = ci.itemcategory_nr";
    const int direction = list.Header().SortDirection;
    const int column = list.HasSortColumn() ? list.Header().SortColumn : -1;
    std::string order;
    // Group fields come before the user's sort column. With both groupings and a sort by number
    // the order is currency, category name, item number; with the number first, ParentOfRow would
    // meet the same group again and again and open it anew each time.
    if (GroupBy == hlgbciCurrency) order = AddOrderByField(order, "ci.currency_lcid", 0);
    // The category takes the header's direction only when it is itself the sort column; otherwise
    // the direction applies within the groups.
    if (GroupByCategory) order = AddOrderByField(order, "ic.itemcategoryname", column == hlcicCategory ? direction : 0);
    order = AddOrderByField(order, column >= 0 ? kColumns[column].Sort : "ci.itemnumber", direction);
    sql.SQL = SQLSetOrderBy(sql.SQL, order);
    if (!FilterText.empty()) {
        // Text that is no number leaves -1 for the number test. The filter "12" finds names
        // containing 12 as well as item number 12. Upper case on both sides makes the name search
        // ignore case.
        int number = -1;
        if (!TryStrToInt(FilterText, number)) number = -1;
        sql.Params.Add("filtertext", Variant("%" + AnsiUpperCase(FilterText) + "%"));
        sql.Params.Add("filternumber", Variant(number));
        HLSQLAddCondition(sql, "(upper(ci.itemname) like :filtertext or ci.itemnumber = :filternumber)");
    }
    // Zero or less means that no currency filter is set.
    if (FilterCurrency > 0) {
        sql.Params.Add("filtercurrency", Variant(FilterCurrency));
        HLSQLAddCondition(sql, "ci.currency_lcid = :filtercurrency");
    }
    std::string categories;
    int n = 0;
    std::stringstream parts(FilterItemCategory_Nr);
    for (std::string part; std::getline(parts, part, ';');) {
        // Skips empty and malformed parts of the semicolon list. The valid ones get parameters of
        // their own, category0, category1 and so on, numbered without gaps.
        if (!IsValidGUID(part)) continue;
        const std::string name = "category" + std::to_string(n++);
        sql.Params.Add(name, Variant(part));
        categories += (categories.empty() ? "" : " OR ") + std::string(" (ci.itemcategory_nr = :") + name + ") ";
    }
    // The outer brackets hold the OR terms together; without them the other conditions would bind
    // to just one of the alternatives.
    if (!categories.empty()) HLSQLAddCondition(sql, "(" + categories + ")");
    if (FilterStatus == hlfsciActiveOnly) HLSQLAddCondition(sql, "ci.active <> 0");
    if (FilterStatus == hlfsciInactiveOnly) HLSQLAddCondition(sql, "ci.active = 0");
    if (!ShowSystemRecords) {
        sql.Params.Add("systemcategory", Variant(std::string(kHLCatalogSystemCategory)));
        HLSQLAddCondition(sql, "ci.itemcategory_nr <> :systemcategory");
    }
    return sql;
}

// Forgets the groups of the previous read. Otherwise the first row could be hung under a node that
// belongs to the old tree.
void THLCatalogItemsBinding::BeginRows(TqdHLListCore&) {
    fCurrencyNode = fCategoryNode = nullptr;
    fCategoryName.clear();
}

// Decodes the row, opens a currency or category group when the key differs from the open one, and
// returns the innermost group the row belongs to. Null means that no group applies. Only the most
// recently opened groups are remembered, hence the dependence on the sort order set in BuildSQL.
THLTreeNode* THLCatalogItemsBinding::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const auto text = [&row](const char* name) { return HLPricesText(row, name); };
    const auto number = [&row](const char* name) { return HLPricesInt(row, name); };
    const auto money = [&row](const char* name) { return HLPricesMoney(row, name); };
    TCatalogItemRec r;
    r.Nodetype = ntciCatalogItem;
    r.CatalogItem_Nr = text("catalogitem_nr");
    r.nodetext = text("itemname");
    r.nodecomment = text("comment");
    r.itemnumber = number("itemnumber");
    r.active = number("active") != 0;
    r.itemunit_nr = text("itemunit_nr");
    r.itemunit = text("itemunitname");
    r.itemcategory_nr = text("itemcategory_nr");
    r.itemcategoryname = text("itemcategoryname");
    r.categorycolor = static_cast<TColor>(number("itemcategorycolor"));
    r.PricePayable = money("price_payable");
    r.PriceAccountable = money("price_accountable");
    r.accountable = number("accountable") != 0;
    r.quantity = static_cast<float>(HLPricesFloat(row, "quantity"));
    r.currency_lcid = number("currency_lcid");
    // A negative stored rate is taken as 0.
    const double v = HLPricesFloat(row, "vatpercentage");
    r.vatpercentage = static_cast<float>(v < 0 ? 0 : v);
    // For these fixed templates the stored rate is replaced by DefaultVat.
    if (r.CatalogItem_Nr == kHLCatalogBillingPeriodItem || r.CatalogItem_Nr == kHLCatalogFreeItem ||
        r.CatalogItem_Nr == kHLCatalogFlatRateItem)
        r.vatpercentage = static_cast<float>(DefaultVat);
    // FillNode takes its data from this copy and does not read the row itself, so it must follow
    // the call for the same row.
    fRow = r;

    THLTreeNodes& nodes = list.ChangingNodes();
    if (GroupBy == hlgbciCurrency) {
        const std::string key = std::to_string(r.currency_lcid);
        const auto* open = fCurrencyNode ? std::any_cast<TCatalogItemRec>(&fCurrencyNode->Record) : nullptr;
        if (!open || open->groupby != key) {
            TCatalogItemRec g;
            g.Nodetype = ntciCurrency;
            g.groupby = key;
            g.currency_lcid = r.currency_lcid;
            g.groupbytext = r.currency_lcid > 0 ? HLGetCurrency(r.currency_lcid) : "< Ohne Währung >";
            fCurrencyNode = nodes.Root().Add({}, "currency:" + key);
            fCurrencyNode->Kind = kGroupKind + ntciCurrency;
            fCurrencyNode->Record = g;
            fCurrencyNode->FontStyle.Include(fsBold);
            ShowGroup(*fCurrencyNode, g);
            // A new currency starts its own categories. Without the reset, a category of the same
            // name would stay open and the new currency's rows would land under the previous
            // currency.
            fCategoryNode = nullptr;
        }
    }
    // The break goes by name because the query sorts by name. Rows with an empty category key open
    // no group.
    if (GroupByCategory && HLCheckGuidNotEmpty(r.itemcategory_nr) &&
        (!fCategoryNode || fCategoryName != r.itemcategoryname)) {
        TCatalogItemRec g;
        g.Nodetype = ntciCategory;
        g.itemcategory_nr = r.itemcategory_nr;
        g.itemcategoryname = g.groupbycategory = g.groupbytext = r.itemcategoryname;
        g.categorycolor = r.categorycolor;
        g.nodeimageindex = -1;
        g.currency_lcid = r.currency_lcid;
        // With both groupings a category hangs under its currency, otherwise directly under the
        // root.
        THLTreeNode& parent = fCurrencyNode ? *fCurrencyNode : nodes.Root();
        // The currency is part of the key because the same category can occur under several
        // currencies and would otherwise get the same key twice.
        fCategoryNode = parent.Add({}, "category:" + std::to_string(r.currency_lcid) + ":" + r.itemcategory_nr);
        fCategoryNode->Kind = kGroupKind + ntciCategory;
        fCategoryNode->Record = g;
        fCategoryNode->FontStyle.Include(fsBold);
        ShowGroup(*fCategoryNode, g);
        fCategoryName = r.itemcategoryname;
    }
    // A row without a category must not fall into the category still open from the row before, so
    // it goes to the currency group or, without one, to null.
    if (GroupByCategory && !HLCheckGuidNotEmpty(r.itemcategory_nr)) return fCurrencyNode;
    return fCategoryNode ? fCategoryNode : fCurrencyNode;
}

// Turns fRow into a node. Its Key is the template's catalogitem_nr, which DeleteItems uses to find
// the node and Drop to name the templates to move. PricesVisible takes effect here, when the texts
// are made, not when they are drawn.
void THLCatalogItemsBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet&) {
    node.Key = fRow.CatalogItem_Nr;
    node.Kind = ntciCatalogItem;
    node.Record = fRow;
    node.Values.resize(std::size(kColumns));
    node.StaticTexts.assign(std::size(kColumns), std::string());
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
        node.Values[c] = HLCatalogItemCellText(fRow, static_cast<int>(c), PricesVisible, &node.StaticTexts[c]);
}

// Drops the group pointers, which are meant for one read only, and then fills in the counts, since
// all rows are now in place.
void THLCatalogItemsBinding::EndRows(TqdHLListCore& list) {
    fCurrencyNode = fCategoryNode = nullptr;
    RecalcGroupSums(list.ChangingNodes());
}

// Works in three passes: set the groups to zero, add the templates up, rewrite the captions.
// Starting from zero makes it repeatable, so after a deletion "/ 3" becomes "/ 2" instead of
// growing.
void THLCatalogItemsBinding::RecalcGroupSums(THLTreeNodes& nodes) const {
    std::vector<THLTreeNode*> all = nodes.All();
    for (THLTreeNode* node : all) {
        auto* g = std::any_cast<TCatalogItemRec>(&node->Record);
        if (!g || !IsGroup(*g)) continue;
        g->quantity = 0;
        g->PricePayable = g->PriceAccountable = Currency();
        g->totalcount = 0;
    }
    for (THLTreeNode* node : all) {
        const TCatalogItemRec* t = TemplateOf(*node);
        if (!t) continue;
        // Climbs through all ancestors below the root, so with both groupings a template counts
        // once in its category and once in its currency.
        for (THLTreeNode* up = node->Parent.get(); up && up != &nodes.Root(); up = up->Parent.get()) {
            auto* g = std::any_cast<TCatalogItemRec>(&up->Record);
            if (!g) continue;
            g->quantity += t->quantity;
            g->PricePayable = g->PricePayable + t->PricePayable;
            g->PriceAccountable = g->PriceAccountable + t->PriceAccountable;
            ++g->totalcount;
        }
    }
    for (THLTreeNode* node : all)
        if (const auto* g = std::any_cast<TCatalogItemRec>(&node->Record); g && IsGroup(*g)) ShowGroup(*node, *g);
}

// Returns no style at all when nothing about the cell is special. The colour rules form one chain
// and the first match wins: a system template stays navy even in the price and margin columns.
// Unit text, colour box and corner mark are independent of that chain.
std::optional<THLCellStyle> THLCatalogItemsBinding::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                              int column) const {
    const auto* r = std::any_cast<TCatalogItemRec>(&node.Record);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (IsGroup(*r)) {
        style.FontColor = clNavy;
        style.FontStyle = THLFontStyles{fsBold};
        // The count is always taken from cell 0, whichever column is asked for, because ShowGroup
        // puts it there.
        style.StaticText = node.StaticText(0);
        // A category row shows its colour in front of its name.
        if (r->Nodetype == ntciCategory && HLCellColorSet(r->categorycolor) &&
            column == HLFirstVisibleColumn(list.Columns()))
            style.ColorBox = r->categorycolor;
        return style;
    }
    bool styled = false;
    if (column == hlcicCategory && HLCheckGuidNotEmpty(r->itemcategory_nr) && HLCellColorSet(r->categorycolor)) {
        style.ColorBox = r->categorycolor;
        styled = true;
    }
    if (r->itemcategory_nr == kHLCatalogSystemCategory) {
        style.FontColor = clNavy;
        styled = true;
    } else if (column == hlcicPricePayable || column == hlcicPriceAccountable) {
        style.FontColor = clGray;
        styled = true;
    } else if (column == hlcicTotalAccountable && !r->accountable) {
        style.FontColor = clSilver;
        styled = true;
    } else if (column == hlcicMargin && r->PricePayable > r->PriceAccountable) {
        style.FontColor = kMaroon;
        styled = true;
    }
    // This is the unit that FillNode stored beside the quantity; percent quantities have none.
    if (column == hlcicQuantity && !node.StaticText(hlcicQuantity).empty()) {
        style.StaticText = node.StaticText(hlcicQuantity);
        styled = true;
    }
    if (column == hlcicItemname && !r->nodecomment.empty()) {
        style.CornerMark = true;
        styled = true;
    }
    return styled ? std::optional<THLCellStyle>(style) : std::nullopt;
}

// Compares values from the records, since as text "10" would come before "9". A pair with a group
// in it yields 0, so this gives groups no order of their own. Columns without a case of their own
// are compared by their cell texts.
int THLCatalogItemsBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TCatalogItemRec *x = TemplateOf(a), *y = TemplateOf(b);
    if (!x || !y) return 0;
    // Amounts compare in whole currency units, as the list shows them.
    const auto whole = [](Currency c) { return static_cast<long long>(std::trunc(c.ToDouble())); };
    const auto cmp = [](const auto& l, const auto& r) { return l < r ? -1 : r < l ? 1 : 0; };
    switch (column) {
    case hlcicItemnumber:
        return cmp(x->itemnumber, y->itemnumber);
    case hlcicActive:
        return cmp(x->active, y->active);
    case hlcicPricePayable:
        return cmp(whole(x->PricePayable), whole(y->PricePayable));
    case hlcicPriceAccountable:
        return cmp(whole(x->PriceAccountable), whole(y->PriceAccountable));
    case hlcicQuantity:
        return cmp(static_cast<long long>(x->quantity), static_cast<long long>(y->quantity));
    case hlcicTotalPayable:
        return cmp(whole(HLCatalogItemTotal(x->PricePayable, x->quantity, x->itemunit_nr)),
                   whole(HLCatalogItemTotal(y->PricePayable, y->quantity, y->itemunit_nr)));
    case hlcicTotalAccountable:
        return cmp(whole(HLCatalogItemTotal(x->PriceAccountable, x->quantity, x->itemunit_nr)),
                   whole(HLCatalogItemTotal(y->PriceAccountable, y->quantity, y->itemunit_nr)));
    case hlcicMargin:
        return cmp(whole(x->PriceAccountable - x->PricePayable), whole(y->PriceAccountable - y->PricePayable));
    case hlcicVatPercentage:
        return cmp(static_cast<long long>(x->vatpercentage), static_cast<long long>(y->vatpercentage));
    default:
        return HLCompareNodeValues(a, b, column);
    }
}

bool THLCatalogItemsBinding::SpansRow(const THLTreeNode& node) const {
    const auto* r = std::any_cast<TCatalogItemRec>(&node.Record);
    return r && IsGroup(*r);
}

// Gives a hint under the same condition that sets the corner mark in CellStyle: a template with a
// comment, in the name column. Beyond 1000 bytes the text is cut and "..." added.
std::optional<std::string> THLCatalogItemsBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                        int column) const {
    const TCatalogItemRec* r = TemplateOf(node);
    if (!r || column != hlcicItemname || r->nodecomment.empty()) return std::nullopt;
    return r->nodecomment.size() > 1000 ? r->nodecomment.substr(0, 1000) + "..." : r->nodecomment;
}

bool THLCatalogItemsBinding::HasCheckBox(const TqdHLListCore&, const THLTreeNode& node) const {
    return CheckBoxes && TemplateOf(node);
}

bool THLCatalogItemsBinding::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return !ReadOnly && TemplateOf(node);
}

// Accepts drags from a catalogue item tree only. With Ctrl held the drop means duplicating, so any
// node with a record will do; without it the target must be a category group, which exists only
// while grouping by category.
bool THLCatalogItemsBinding::CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const {
    const auto* r = std::any_cast<TCatalogItemRec>(&target.Record);
    if (ReadOnly || source != "TqdHLTreeCatalogItems" || !r) return false;
    if (CtrlHeld()) return true;
    return GroupByCategory && r->Nodetype == ntciCategory;
}

// Reads the Ctrl key afresh, so its state may differ from the one CanDrop saw; the node type is
// therefore checked again before a move.
bool THLCatalogItemsBinding::Drop(const std::string&, const THLTreeNode& target) {
    const auto* r = std::any_cast<TCatalogItemRec>(&target.Record);
    if (!Core || !r) return false;
    if (CtrlHeld()) {
        // The command does the copying. True says that the drop was handled, not that a copy was
        // made.
        Core->ExecuteCommand(pmcciDuplicate);
        return true;
    }
    if (r->Nodetype != ntciCategory) return false;
    std::vector<std::string> nrs;
    // Groups can be selected too, and TemplateOf keeps them out of the list of templates to move.
    for (const THLTreeNode* node : Core->Nodes().All())
        if (node->Selected && TemplateOf(*node)) nrs.push_back(node->Key);
    const std::string focused = Core->FocusedKey();
    // With no template selected, the focused node is the one to move.
    if (nrs.empty() && !focused.empty()) nrs.push_back(focused);
    if (nrs.empty()) return false;
    // Copied first, because r points into the target node and MoveToCategory may process window
    // messages while it runs.
    const std::string category = r->itemcategory_nr;
    const bool ok = MoveToCategory(*Core, nrs, category);
    // Reads again after a failure as well, because some of the templates may already have moved;
    // the former focus is asked for again.
    Core->Read(focused);
    return ok;
}

bool THLCatalogItemsBinding::HasFilter() const {
    return !FilterText.empty() || FilterStatus != hlfsciAll || !FilterItemCategory_Nr.empty();
}

// Marks templates as deleted instead of removing their rows: storniert is set, and BuildSQL leaves
// such rows out. Keys not found in the list and built-in templates are passed over without an
// error.
bool THLCatalogItemsBinding::DeleteItems(TqdHLListCore& list, const std::vector<std::string>& nrs) {
    if (ReadOnly || !list.Connection) return false;
    bool ok = true;
    for (const std::string& nr : nrs) {
        const THLTreeNode* node = list.Nodes().Find(nr);
        const TCatalogItemRec* r = node ? TemplateOf(*node) : nullptr;
        if (!r || HLCatalogItemIsBuiltIn(*r)) continue;
        THLDBParams p;
        p.Add("nr", Variant(nr));
        ok = HLDBExecSql(list.Connection,
                         "update catalogitems set storniert = :now, lastchange = :utcnow where catalogitem_nr = :nr "
                         "and storniert is null",
                         p, true);
        // After a failed update the node stays, so the list keeps showing what the database still
        // holds.
        if (!ok) continue;
        if (const THLTreeNode* n = list.Nodes().Find(nr)) list.RemoveNode(*n);
    }
    // The counts in the group captions are out of date once nodes are gone.
    list.ChangeRows([&] { RecalcGroupSums(list.ChangingNodes()); });
    return ok;
}

// Loads the stored template, changes its key, name and record-keeping fields and writes it as a
// new one; all other fields carry over. Returns the new key, or an empty string when read-only,
// without a connection, or when reading or writing fails. No node is added here, so the list must
// be read again to show the copy.
std::string THLCatalogItemsBinding::Duplicate(TqdHLListCore& list, const std::string& nr, const std::string& name) {
    if (ReadOnly || !list.Connection) return std::string();
    THLUserRequest request(HLContextUser(list.UsedContext()), *list.Connection);
    THLObjectCatalogitemDB item(request);
    if (item.ReadFromDB(nr) != 0) return std::string();
    THLCatalogitemData& d = item.fields;
    // Needed before the write, as the loaded fields still hold the key of the source.
    d.catalogitem_nr = CreateGUIDString();
    d.itemname = name;
    d.datecreated = 0;
    d.lastchange = 0;
    d.creator_nr = list.Connection->HLUserNr;
    d.lastchangeby_nr.clear();
    if (item.WriteToDB(true) != 0) return std::string();
    return d.catalogitem_nr;
}

// Without the right to see prices, money columns are not even listed for choosing.
bool THLCatalogItemsBinding::ColumnListed(const TqdHLListCore&, int column) const {
    return PricesVisible || !HLShowsMoney(ColumnShows(column));
}

bool THLCatalogItemsBinding::ColumnCanHide(const TqdHLListCore&, int column) const {
    return column != hlcicItemname;
}

// Runs one update per template and opens no transaction, so after a failure or a cancel the
// earlier moves remain. Cancelling by itself does not turn the result false. The tree is left as
// it was; Drop reads it again afterwards.
bool THLCatalogItemsBinding::MoveToCategory(TqdHLListCore& list, const std::vector<std::string>& nrs,
                                            const std::string& categoryNr) {
    if (ReadOnly || !list.Connection) return false;
    bool ok = true;
    // More than ten: a progress window that can stop before the next template.
    std::unique_ptr<TQDHLProgress> progress;
    // Ten templates run without a window, eleven bring it up.
    if (nrs.size() > 10) {
        progress = CreateProgressWindow(nullptr, "Fortschritt", static_cast<int>(nrs.size()));
        progress->SetCancelButtonVisible(true);
        progress->Show();
    }
    int done = 0;
    for (const std::string& nr : nrs) {
        if (progress) {
            if (progress->GetCanceled()) break;
            // Counts the template about to be moved, so the first of twelve shows "1 / 12".
            ++done;
            progress->SetText1("Verschiebe Leistungsvorlage " + std::to_string(done) + " / " +
                               std::to_string(nrs.size()) + " ...");
            progress->SetPosition(done);
            // Lets the window repaint and take a click on cancel while this loop holds the thread;
            // the click is noticed at the start of the next round.
            progress->ProcessMessages();
        }
        THLDBParams p;
        p.Add("nr", Variant(nr));
        p.Add("category", Variant(categoryNr));
        // The call stands left of && so that it still runs after an earlier failure, while one
        // failure keeps the result false. Templates already in the target category are excluded by
        // the statement and keep their lastchange.
        ok = HLDBExecSql(list.Connection,
                         "update catalogitems set itemcategory_nr = :category, lastchange = :utcnow where "
                         "catalogitem_nr = :nr and itemcategory_nr <> :category",
                         p, true) &&
             ok;
    }
    return ok;
}

// Lists each currency once over all templates not marked as deleted, whatever filters are set.
// Without a connection or a query result the list is empty.
std::vector<int> THLCatalogItemsBinding::UsedCurrencies(const TqdHLListCore& list) const {
    std::vector<int> out;
    if (!list.Connection) return out;
    if (THLDBQueryPtr q = HLDBOpenSql(list.Connection,
                                      "select currency_lcid from catalogitems where storniert is null and "
                                      "currency_lcid > 0 group by currency_lcid",
                                      THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("currency_lcid").AsInteger());
    return out;
}

// Needs only a connection, so the categories can be had without a list;
// THLCatalogItemsBinding::Categories passes its own connection on.
std::vector<THLCatalogItemsBinding::TCategory> HLItemCategories(THLADConnection* connection) {
    std::vector<THLCatalogItemsBinding::TCategory> out;
    if (!connection) return out;
    if (THLDBQueryPtr q = HLDBOpenSql(connection,
                                      "select itemcategoryname, itemcategory_nr, color from itemcategory where "
                                      "storniert is null order by itemcategoryname",
                                      THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next()) {
            // A missing or null colour becomes 0.
            THLDBField* color = q->FindField("color");
            out.push_back({q->FieldByName("itemcategory_nr").AsString(), q->FieldByName("itemcategoryname").AsString(),
                           static_cast<TColor>(color && !color->IsNull() ? color->AsInteger() : 0)});
        }
    return out;
}

std::vector<THLCatalogItemsBinding::TCategory> THLCatalogItemsBinding::Categories(const TqdHLListCore& list) const {
    return HLItemCategories(list.Connection);
}

// Switches one category in the semicolon list on or off: "A;B" with B becomes "A", with C it
// becomes "A;B;C". An empty key clears the filter. Only the filter text changes, so the list must
// be read again before the effect shows.
void THLCatalogItemsBinding::ToggleCategoryFilter(const std::string& categoryNr) {
    if (categoryNr.empty()) {
        FilterItemCategory_Nr.clear();
        return;
    }
    std::vector<std::string> parts;
    std::stringstream in(FilterItemCategory_Nr);
    bool found = false;
    for (std::string part; std::getline(in, part, ';');) {
        // Drops empty parts, so stray separators vanish when the list is put together again.
        if (part.empty()) continue;
        if (part == categoryNr)
            found = true;
        else
            parts.push_back(part);
    }
    if (!found) parts.push_back(categoryNr);
    FilterItemCategory_Nr.clear();
    for (const std::string& p : parts) FilterItemCategory_Nr += (FilterItemCategory_Nr.empty() ? "" : ";") + p;
}

} // namespace hl
