/*
 * Lists the accountable project items that are not yet invoiced, so that some can be ticked.
 * BuildSQL turns the filters that are set into bound conditions, and FillNode makes a record and
 * the cell texts from each row. The record stays in the node, where CompareNodes and Hint read it
 * back, while CellStyle uses the static texts stored beside the values. The hlpisc constants index
 * the cells, so DeclareColumns has to list its columns in the same order.
 */
#include "screens/prices/HLProjectItemsSelect.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/HLPricesFields.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cmath>

namespace hl {

namespace {

// True for a billing period item with minutes entered. The test for more than zero also keeps
// PerHour from dividing by zero, so call PerHour only after it.
bool PeriodWithMinutes(const TProjectItemRec& r) {
    return r.catalogitem_nr == kHLCatalogBillingPeriodItem && r.daterange_minutesneeded > 0;
}

// The prices of such an item cover the whole period: 150 for 90 minutes is 150 / 1.5 = 100 per
// hour.
Currency PerHour(const TProjectItemRec& r, Currency total) {
    return total / (r.daterange_minutesneeded / 60.0);
}

std::string Money(const TProjectItemRec& r, Currency value) {
    return HLFormatCurrencyTwoDecimals(r.currency_lcid, true, value);
}

} // namespace

std::string HLProjectItemsSelectCellText(const TProjectItemRec& r, int column, std::string* second) {
    // Cleared first, so a string reused by the caller does not keep the unit of another cell. Only
    // the quantity column fills it, and null is allowed.
    if (second) second->clear();
    std::string text;
    switch (column) {
    case hlpiscDate:
        text = DateToStr(r.itemdate);
        break;
    case hlpiscName:
        text = r.nodetext;
        break;
    case hlpiscQuantity:
        // Billing periods show their minutes as a time. Other quantities get two to four decimals:
        // 2.5 shows as 2.50 and 1.125 as 1.125.
        text = PeriodWithMinutes(r) ? HLMinutesToTimeString(r.daterange_minutesneeded, false)
                                    : FormatFloat("0.00##", r.quantity);
        if (second) *second = r.itemunitname;
        break;
    case hlpiscPricePayable:
        text = Money(r, PeriodWithMinutes(r) ? PerHour(r, r.PricePayable) : r.PricePayable);
        break;
    case hlpiscPriceAccountable:
        // An item that is not accountable leaves this cell and the total blank; the purchase price
        // is shown either way.
        if (r.accountable) text = Money(r, PeriodWithMinutes(r) ? PerHour(r, r.PriceAccountable) : r.PriceAccountable);
        break;
    // For a billing period the price already is the total, so it is not multiplied: 150 for 90
    // minutes shows 100 as the price and 150 here.
    case hlpiscTotalAccountable:
        // A percentage counts a hundredth of its quantity, as everywhere else.
        if (r.accountable)
            text = Money(r, PeriodWithMinutes(r) ? r.PriceAccountable
                                                 : r.PriceAccountable * HLProjectItemQuantityFactor(&r));
        break;
    case hlpiscUsername:
        text = r.username;
        break;
    case hlpiscComment:
        text = r.nodecomment;
        break;
    default:
        break;
    }
    // A blank cell comes out as one space, so callers cannot test the result for empty.
    return text.empty() ? " " : text;
}

// The ticked count replaces the listed one as soon as anything is ticked: 12 listed and 3 ticked
// reports 3.
std::string HLProjectItemsSelectCountText(int listed, int ticked) {
    return ticked == 0 ? "Gefundene Leistungsposten: " + std::to_string(listed)
                       : "Gewählte Leistungsposten: " + std::to_string(ticked);
}

void THLProjectItemsSelectBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    const struct {
        const char* Caption;
        int Width;
        THLColumnAlignment Alignment;
    } kColumns[] = {{"Datum", 130, hlcaLeft},         {"Leistung", 220, hlcaLeft},      {"Menge", 70, hlcaRight},
                    {"Einkaufspreis", 90, hlcaRight}, {"Verkaufspreis", 90, hlcaRight}, {"Gesamt (VK)", 90, hlcaRight},
                    {"Mitarbeiter", 120, hlcaLeft},   {"Kommentar", 200, hlcaLeft}};
    for (const auto& c : kColumns)
        HLAddColumn(columns, c.Caption, c.Width, 40, -1, true, c.Alignment, 0, std::string(), list.Dpi);
}

THLListSQL THLProjectItemsSelectBinding::BuildSQL(const TqdHLListCore& list) {
    THLListSQL sql;
    // Rows must be accountable, neither cancelled nor accounted, and not on a live invoice item.
    // The "is not null" inside the subquery matters, since a single null there would make "not in"
    // true for no row and empty the list. The joins are inner, so an item without a matching user,
    // unit or parent project drops out. The text already ends in ORDER BY, so further conditions
    // go through HLSQLAddCondition and are not appended.
    sql.SQL = "SELECT pi.*, u.firstname, u.lastname, u.persnr, iu.shortcut as itemunitname FROM projectitems pi, "
              "projects p, projects pp, users u, itemunits iu WHERE pi.storniert is null and pi.accountable <> 0 and "
              "pi.date_accounted is null and pi.projectitem_nr not in (select projectitem_nr from invoiceitems where "
              "storniert is null and projectitem_nr is not null) and pi.project_nr = p.project_nr and pp.project_nr = "
              "p.parent_project_nr and iu.itemunit_nr = pi.itemunit_nr and pi.user_nr = u.user_nr ORDER BY "
              "pi.itemdate, pi.projectitemname";
    THLDBParams& p = sql.Params;
    if (!SearchText.empty()) {
        // Both sides are in upper case, so case does not matter: "ab" searches for "%AB%" anywhere
        // in the name.
        p.Add("search", Variant("%" + AnsiUpperCase(SearchText) + "%"));
        HLSQLAddCondition(sql, "upper(pi.projectitemname) like :search");
    }
    if (!Project_Nr.empty()) {
        p.Add("project", Variant(Project_Nr));
        // Takes in the project and its direct subprojects, but not deeper levels.
        HLSQLAddCondition(sql, "(p.project_nr = :project or p.parent_project_nr = :project)");
    }
    if (!Client_Nr.empty()) {
        p.Add("client", Variant(Client_Nr));
        HLSQLAddCondition(sql, "(p.client_nr = :client)");
    }
    if (!User_Nr.empty()) {
        p.Add("user", Variant(User_Nr));
        HLSQLAddCondition(sql, "(pi.user_nr = :user)");
    }
    // Zero means no limit on this side. The time is cut off so that the first day counts from
    // midnight.
    if (From != 0) {
        p.SetDateTime("from", std::floor(From));
        HLSQLAddCondition(sql, "(pi.itemdate >= :from)");
    }
    if (Till != 0) {
        // The upper limit is the start of the following day, exclusive, so items at any time on
        // the last day are included: 45000.6 becomes "before 45001".
        p.SetDateTime("till", std::floor(Till) + 1);
        HLSQLAddCondition(sql, "(pi.itemdate < :till)");
    }
    if (User && !HLIsAdminUser(*User)) {
        p.Add("securitylevel", Variant(User->Securitylevel));
        // Projects without a level stay visible; without the null test the comparison would drop
        // them.
        HLSQLAddCondition(sql, "(p.securitylevel <= :securitylevel or p.securitylevel is null)");
    }
    HLProjectItemsAddVisibility(sql, User, list.Visibilitymode(), WorkgroupsActive, false, std::string());
    if (!Category_Nr.empty()) {
        p.Add("category", Variant(Category_Nr));
        HLSQLAddCondition(sql, "pi.itemcategory_nr = :category");
    }
    return sql;
}

void THLProjectItemsSelectBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    const auto text = [&row](const char* name) { return HLPricesText(row, name); };
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = text("projectitem_nr");
    r.nodetext = r.projectitemname = text("projectitemname");
    r.nodecomment = text("comment");
    r.accountable = HLPricesInt(row, "accountable") != 0;
    r.PricePayable = HLPricesMoney(row, "price_payable");
    r.PriceAccountable = HLPricesMoney(row, "price_accountable");
    r.itemdate = HLPricesDate(row, "itemdate");
    r.quantity = static_cast<float>(HLPricesFloat(row, "quantity"));
    const std::string last = text("lastname"), first = text("firstname");
    // With both names present this gives "Last, First"; if one is missing, the other stands alone
    // without a comma.
    r.username = last.empty() || first.empty() ? last + first : last + ", " + first;
    r.daterange_from = HLPricesDate(row, "daterange_from");
    r.daterange_till = HLPricesDate(row, "daterange_till");
    r.daterange_minutesneeded = HLPricesInt(row, "daterange_minutesneeded");
    r.catalogitem_nr = text("catalogitem_nr");
    r.itemunitname = text("itemunitname");
    r.itemunit_nr = text("itemunit_nr");
    r.currency_lcid = HLPricesInt(row, "currency_lcid");
    node.Key = r.ProjectItem_Nr;
    // Both vectors get their full size first because the loop writes by index. The record must
    // also be complete by now, as the cell texts are made from it.
    node.Values.resize(hlpiscCount);
    node.StaticTexts.assign(hlpiscCount, std::string());
    for (int c = 0; c < hlpiscCount; ++c) node.Values[c] = HLProjectItemsSelectCellText(r, c, &node.StaticTexts[c]);
    // CompareNodes and Hint cast to exactly this type; with another type stored, rows would
    // compare as equal and hints would vanish.
    node.Record = r;
}

int THLProjectItemsSelectBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const auto* x = std::any_cast<TProjectItemRec>(&a.Record);
    const auto* y = std::any_cast<TProjectItemRec>(&b.Record);
    if (!x || !y) return 0;
    const auto cmp = [](double d) { return d <= -1 ? -1 : d >= 1 ? 1 : 0; };
    // Dates, quantities and prices come from the records, since as plain text 10.00 would sort
    // before 9.00.
    switch (column) {
    case hlpiscDate:
        // Only the day counts; items from the same day are equal whatever their time.
        return cmp(std::trunc(x->itemdate) - std::trunc(y->itemdate));
    case hlpiscQuantity:
        return cmp(x->quantity - y->quantity);
    case hlpiscPricePayable:
        return cmp((x->PricePayable - y->PricePayable).ToDouble());
    case hlpiscPriceAccountable:
        return cmp((x->PriceAccountable - y->PriceAccountable).ToDouble());
    case hlpiscTotalAccountable:
        return cmp((x->PriceAccountable * HLProjectItemQuantityFactor(x) -
                    y->PriceAccountable * HLProjectItemQuantityFactor(y))
                       .ToDouble());
    default:
        return HLCompareTextUserLocale(a.Value(column), b.Value(column));
    }
}

std::optional<THLCellStyle> THLProjectItemsSelectBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                    int column) const {
    // Only the quantity cell can carry a static text, the unit name, so the other columns keep the
    // default style.
    if (node.StaticText(column).empty()) return std::nullopt;
    THLCellStyle style;
    style.StaticText = node.StaticText(column);
    return style;
}

// The comment shows for the whole row, as the column is ignored. Without one there is no hint.
std::optional<std::string> THLProjectItemsSelectBinding::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                              int) const {
    const auto* r = std::any_cast<TProjectItemRec>(&node.Record);
    if (!r || r->nodecomment.empty()) return std::nullopt;
    return r->nodecomment;
}

std::optional<THLMenuItems> THLProjectItemsSelectBinding::ContextMenu(const TqdHLListCore& list, int) const {
    THLMenuItems items;
    for (const THLListCommand& c : list.Commands) {
        if ((c.Places & hlcpContextMenu) == 0) continue;
        // Separators are added before the visibility test, so they remain even if the commands
        // around them are hidden.
        if (c.Style == hlcsSeparator) {
            items.push_back(HLMenuSeparator());
            continue;
        }
        THLMenuItem item = HLMenuItem(c.Text, c.Id, "", false, 0, c.ImageIndex);
        item.Shortcut = c.Shortcut;
        // A command without its own test is visible. Hidden commands still go into the menu,
        // marked as not visible.
        item.Visible = !c.Visible || c.Visible(list);
        item.Enabled = list.CommandEnabled(c);
        item.Default = c.Id == DefaultCommand;
        items.push_back(item);
    }
    return items;
}

} // namespace hl
