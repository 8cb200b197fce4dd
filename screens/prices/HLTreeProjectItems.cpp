/*
 * Feeds a project item list: it declares the columns, builds the SELECT from filters, grouping and
 * rights, and turns the result rows into a tree of groups, categories, items and a footer. For
 * each row ParentOfRow fills fRow and finds or opens the group node, then FillNode writes fRow
 * into the item's node, so the two must run in that order between BeginRows and EndRows. EndRows
 * adds open times, footer, invoice dates and sums. Each node keeps a TProjectItemRec in Record;
 * cell texts are derived from it by ShowRow and must be refreshed whenever the record or the
 * totals change.
 */
#include "screens/prices/HLTreeProjectItems.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLObjectsInvoices.h"
#include "screens/prices/HLPricesFields.h"
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLTreeCatalogItems.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hl {

namespace {

// One row of the column table. The position in kColumns is the column number used throughout, so
// the rows must stand in the order of the hlpic constants.
struct TColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Alignment;
    const char* Sort;      // the order field of the statement
    THLShownMembers Shows; // the members of the item its cells show: a money one is shown only with the right
};
// Address of the type description shared by the member lists below; each list pairs it with the
// field name that a column displays.
constexpr auto kItem = &THLProjectItemData::TypeInfo;
constexpr THLShownMember kName[] = {{kItem, "projectitemname"}};
constexpr THLShownMember kDate[] = {{kItem, "itemdate"}};
constexpr THLShownMember kDateAccounted[] = {{kItem, "date_accounted"}};
constexpr THLShownMember kLocation[] = {{kItem, "location"}};
constexpr THLShownMember kPricePayable[] = {{kItem, "price_payable"}};
constexpr THLShownMember kPriceAccountable[] = {{kItem, "price_accountable"}};
constexpr THLShownMember kQuantity[] = {{kItem, "quantity"}};
// A computed column names each member it is calculated from. The totals thus carry their price
// member and are hidden together with the price column when prices are not visible.
constexpr THLShownMember kTotalPayable[] = {{kItem, "price_payable"}, {kItem, "quantity"}};
constexpr THLShownMember kTotalAccountable[] = {{kItem, "price_accountable"}, {kItem, "quantity"}};
constexpr THLShownMember kProfit[] = {{kItem, "price_accountable"}, {kItem, "price_payable"}, {kItem, "quantity"}};
constexpr THLShownMember kVat[] = {{kItem, "vatpercentage"}};
constexpr THLShownMember kUserdefined[5][1] = {{{kItem, "userdefined1"}},
                                               {{kItem, "userdefined2"}},
                                               {{kItem, "userdefined3"}},
                                               {{kItem, "userdefined4"}},
                                               {{kItem, "userdefined5"}}};
constexpr THLShownMember kComment[] = {{kItem, "comment"}};
// Columns whose Sort does not match their own content, such as Gewinn or Kommentar, let the
// statement order by pi.itemdate. The five empty captions are replaced at run time by the
// user-defined ones.
const TColumn kColumns[] = {
    {"Leistung", 200, 100, 600, hlcaLeft, "pi.projectitemname", kName},
    {"Nr.", 50, 50, 600, hlcaLeft, "ci.itemnumber", {}},
    {"Art", 80, 60, -1, hlcaLeft, "pi.itemdate", {}},
    {"Projektname", 100, 50, 600, hlcaLeft, "pi.itemdate", {}},
    {"Kategorie", 100, 50, 200, hlcaLeft, "ic.itemcategoryname", {}},
    {"Erbracht", 80, 60, -1, hlcaLeft, "pi.itemdate", kDate},
    {"Abrechnungsdatum", 110, 50, -1, hlcaLeft, "pi.itemdate", kDateAccounted},
    {"Mitarbeiter", 100, 50, 400, hlcaLeft, "u.lastname,u.firstname", {}},
    {"Ort", 100, 50, 400, hlcaLeft, "pi.location", kLocation},
    {"Einkaufspreis", 90, 60, -1, hlcaRight, "pi.price_payable", kPricePayable},
    {"Verkaufspreis", 90, 60, -1, hlcaRight, "pi.price_accountable", kPriceAccountable},
    {"Menge", 70, 50, -1, hlcaRight, "pi.quantity", kQuantity},
    {"Gesamt(EK)", 80, 60, -1, hlcaRight, "pi.itemdate", kTotalPayable},
    {"Gesamt(VK)", 80, 60, -1, hlcaRight, "pi.itemdate", kTotalAccountable},
    {"Gewinn", 80, 60, -1, hlcaRight, "pi.itemdate", kProfit},
    {"Mwst.%", 60, 60, 80, hlcaRight, "pi.vatpercentage", kVat},
    {"", 120, 50, -1, hlcaLeft, "pi.userdefined1", kUserdefined[0]},
    {"", 120, 50, -1, hlcaLeft, "pi.userdefined2", kUserdefined[1]},
    {"", 120, 50, -1, hlcaLeft, "pi.userdefined3", kUserdefined[2]},
    {"", 120, 50, -1, hlcaLeft, "pi.userdefined4", kUserdefined[3]},
    {"", 120, 50, -1, hlcaLeft, "pi.userdefined5", kUserdefined[4]},
    {"Kommentar", 400, 100, -1, hlcaLeft, "pi.itemdate", kComment},
};
// Catches a column constant added without a table row, or the reverse. It checks the number only,
// not the order, so a swapped pair of rows would still compile.
static_assert(std::size(kColumns) == hlpicCount);

// TColor holds blue in the high byte and red in the low one, so 0x000080 is RGB 128, 0, 0.
constexpr TColor kMaroon = 0x000080;
constexpr TColor kAccountedGreen = 0xDDFFEE; // RGB 238, 255, 221

// Caption of user-defined field n, counted from 0. A leading underscore marks the field as hidden,
// and underscores are removed wherever they stand: "_Farbe" gives "Farbe" with hidden set,
// "Bau_Ort" gives "BauOrt" and stays visible. A missing or empty caption falls back to the
// numbered default, so n = 2 gives "Benutzerdefiniert 3". hidden may be null when the caller needs
// the text alone.
std::string UserdefCaption(const std::vector<std::string>& captions, int n, bool* hidden) {
    std::string c = n < static_cast<int>(captions.size()) ? captions[n] : std::string();
    if (hidden) *hidden = !c.empty() && c.front() == '_';
    c.erase(std::remove(c.begin(), c.end(), '_'), c.end());
    return c.empty() ? "Benutzerdefiniert " + std::to_string(n + 1) : c;
}

// The texts of a row from its record.
void ShowRow(THLTreeNode& node, const TProjectItemRec& r, bool pricesVisible, bool dontShowQuantity) {
    // Both vectors get their full size before the loop, because the loop indexes Values directly
    // and hands out the address of each StaticTexts element. Assigning StaticTexts anew also drops
    // texts left from an earlier call on the same node.
    node.Values.resize(hlpicCount);
    node.StaticTexts.assign(hlpicCount, std::string());
    for (int c = 0; c < hlpicCount; ++c)
        node.Values[c] = HLProjectItemCellText(r, c, pricesVisible, dontShowQuantity, &node.StaticTexts[c]);
}

} // namespace

const TProjectItemRec* THLProjectItemsBinding::RecOf(const THLTreeNode& node) {
    // The pointer form of any_cast yields null instead of throwing when the node has no record or
    // one of another type. Callers therefore test the result rather than the node kind.
    return std::any_cast<TProjectItemRec>(&node.Record);
}

// Narrows RecOf to real items: group, category, open-times and footer rows carry a record too, but
// give null here.
const TProjectItemRec* THLProjectItemsBinding::ItemOf(const THLTreeNode& node) {
    const TProjectItemRec* r = RecOf(node);
    return r && r->Nodetype == ntpiProjectItem ? r : nullptr;
}

std::string THLProjectItemsBinding::UserdefCaptionText(int n) const {
    return UserdefCaption(UserdefCaptions, n, nullptr);
}

// The setting holds one caption per line, and the line number is the field index. An empty line
// must keep its place, otherwise later captions would move to the wrong field. Until this has run,
// the numbered default captions are used.
void THLProjectItemsBinding::ReadUserdefCaptions(THLADConnection& connection) {
    UserdefCaptions.clear();
    std::string text = HLReadUserdefFields("userfields_projectitems", connection);
    // Lines may end in CR LF while getline splits at LF alone; a CR left over would become part of
    // the caption and make an empty line look filled.
    std::erase(text, '\r');
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) UserdefCaptions.push_back(line);
}

bool THLProjectItemsBinding::HasMaster() const {
    return IsValidGUID(MasterClient_Nr) || IsValidGUID(MasterProject_Nr);
}

// Label of the current grouping. Category is an extra level below the main one, so grouping by
// client with categories gives "Kategorie/Kunde", and categories alone give "Kategorie".
std::string THLProjectItemsBinding::GroupByText() const {
    std::string text;
    switch (GroupBy) {
    case hlgbpiProject:
        text = "Projekt";
        break;
    case hlgbpiUser:
        text = "Mitarbeiter";
        break;
    case hlgbpiMonth:
        text = "Monat";
        break;
    case hlgbpiClient:
        text = "Kunde";
        break;
    case hlgbpiCurrency:
        text = "Währung";
        break;
    case hlgbpiNone:
        break;
    default:
        // The remaining values are the user-defined groupings, which follow one another from
        // hlgbpiUserdef1, so the difference is the caption index.
        text = UserdefCaption(UserdefCaptions, GroupBy - hlgbpiUserdef1, nullptr);
        break;
    }
    if (GroupByCategory) return text.empty() ? "Kategorie" : "Kategorie/" + text;
    return text;
}

THLShownMembers THLProjectItemsBinding::ColumnShows(int column) {
    // An out-of-range column yields an empty member list instead of reading past the table.
    return column >= 0 && column < hlpicCount ? kColumns[column].Shows : THLShownMembers();
}

// Adds a column for each table row, even for those not shown, so that the column index in the list
// stays equal to the hlpic constant. Hiding is done through the shown flag; leaving a column out
// would shift the ones after it.
void THLProjectItemsBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    for (int c = 0; c < hlpicCount; ++c) {
        const TColumn& k = kColumns[c];
        bool hidden = false;
        std::string caption = k.Caption;
        if (c >= hlpicUserdef1 && c <= hlpicUserdef5)
            caption = UserdefCaption(UserdefCaptions, c - hlpicUserdef1, &hidden);
        // The type column is never shown. Others need to be in ColumnsAvailable, not hidden by
        // their caption and, if they show money, to have PricesVisible.
        const bool shown =
            c != hlpicType && !hidden && ColumnsAvailable.contains(c) && (!HLShowsMoney(k.Shows) || PricesVisible);
        HLAddColumn(columns, caption, k.Width, k.Min, k.Max, shown, k.Alignment, 0, std::string(), list.Dpi);
    }
}

// Checks for undeleted items in a currency other than the system one. Items with a currency_lcid
// of 0 have no currency and do not count as foreign.
bool THLProjectItemsBinding::OtherCurrenciesUsed(THLADConnection& connection, int systemCurrency) {
    THLDBParams p;
    p.Add("lcid", Variant(systemCurrency));
    return HLDBOpenSqlCheckCount(&connection,
                                 "select count(*) from projectitems where storniert is null and currency_lcid > 0 and "
                                 "currency_lcid <> :lcid",
                                 p, false);
}

// Whether a column may be offered at all. It applies the same exclusions as DeclareColumns except
// ColumnsAvailable, so a column that is merely switched off is still listed.
bool THLProjectItemsBinding::ColumnListed(const TqdHLListCore&, int column) const {
    if (column < 0 || column >= hlpicCount || column == hlpicType) return false;
    if (!PricesVisible && HLShowsMoney(kColumns[column].Shows)) return false;
    if (column >= hlpicUserdef1 && column <= hlpicUserdef5) {
        bool hidden = false;
        UserdefCaption(UserdefCaptions, column - hlpicUserdef1, &hidden);
        return !hidden;
    }
    return true;
}

THLVisibilityRights HLProjectItemsVisibilityRights() {
    // The values are assigned by position, so their order must follow the fields of
    // THLVisibilityRights.
    return {hlrights::SeeProjectItemsOfCompany,
            hlrights::SeeProjectItemsOfAssignedWorkgroups,
            hlrights::ProjectLeaderSeesProjectItemsOfStaff,
            std::string(),
            hlrights::WorkgroupLeaderSeesProjectItemsOfStaff,
            hlrights::WorkgroupLeaderSeesProjectItemsOfProjects};
}

// Adds the conditions that limit whose items are seen. With workgroups active and a user given,
// the mode counts only if the user holds a matching right, otherwise the list falls back to the
// user's own items. Without active workgroups, own items are the limit in own mode or when none of
// the four tested rights is held. The project-leader restriction comes on top in either case.
void HLProjectItemsAddVisibility(THLListSQL& sql, const THLUserContext* user, TqdHLVisibilityMode mode,
                                 bool workgroupsActive, bool withNoUser, const std::string& masterWorkgroup_Nr) {
    THLDBParams& p = sql.Params;
    // BuildItemSQL has already bound emptyguid; the check keeps it from being added twice while
    // still letting the function work on a statement that lacks it.
    if (!p.FindParam("emptyguid")) p.Add("emptyguid", Variant(std::string(kHLProjectItemsEmptyGuid)));
    // Whose items: the company's, the workgroups' or one's own (with the items of nobody).
    const auto holds = [user](const char* right) { return user && HLUserHasRightByRules(*user, right); };
    const std::string noUser = "(pi.user_nr is null or pi.user_nr = :emptyguid)";
    const std::string own =
        withNoUser ? noUser + " or (pi.user_nr = :hluser_nr)" : std::string("pi.user_nr = :hluser_nr");
    if (user) p.Add("hluser_nr", Variant(user->UserNr));
    const bool all = holds(hlrights::SeeProjectItemsOfCompany);
    const bool wg = holds(hlrights::SeeProjectItemsOfAssignedWorkgroups);
    const bool leader = holds(hlrights::ProjectLeaderSeesProjectItemsOfStaff);
    const bool wgUsers = holds(hlrights::WorkgroupLeaderSeesProjectItemsOfStaff);
    const bool wgProjects = holds(hlrights::WorkgroupLeaderSeesProjectItemsOfProjects);
    if (workgroupsActive && user) {
        if (mode == hlvmWorkgroup && (wg || wgUsers || wgProjects)) {
            THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupVisibilityFilter(
                *user, "pi", "pi", user->UserNr, masterWorkgroup_Nr, hlrights::WorkgroupLeaderSeesProjectItemsOfStaff,
                hlrights::WorkgroupLeaderSeesProjectItemsOfProjects, p);
            for (const THLDBParam& param : c.Params.Items()) p.Add(param.Name, param.Value, param.DataType);
            HLSQLAddCondition(sql, withNoUser ? "(" + c.Condition + ") or (" + noUser + " and (" + c.Condition + "))"
                                              : c.Condition);
        } else if (!((mode == hlvmInChargeOfProject && leader) || (mode == hlvmAll && all))) {
            // Reached when the mode is not backed by a right. For example, mode hlvmAll without
            // SeeProjectItemsOfCompany ends here and shows the user's own items.
            HLSQLAddCondition(sql, "pi.user_nr = :hluser_nr");
        }
    } else if (mode == hlvmOwn || !(all || wg || leader || wgUsers)) {
        HLSQLAddCondition(sql, own);
    }
    // A leader in this mode is not bound to his own items above; instead he must be first or
    // second in charge of the project or of its main project.
    if (mode == hlvmInChargeOfProject && leader)
        HLSQLAddCondition(sql, "p.user_nr = :hluser_nr or pp.user_nr = :hluser_nr or p.secondincharge_nr = "
                               ":hluser_nr or pp.secondincharge_nr = :hluser_nr");
}

THLListSQL THLProjectItemsBinding::BuildSQL(const TqdHLListCore& list) {
    return BuildItemSQL(list, std::string());
}

// Builds the SELECT for the filters, grouping, sort column and rights; with a guid it is narrowed
// to that item. ReadInvoiceDates reuses the result as a subquery, so a filter added here also
// applies there. Every placeholder used in a condition must be bound in sql.Params.
THLListSQL THLProjectItemsBinding::BuildItemSQL(const TqdHLListCore& list, const std::string& guid) const {
    THLListSQL sql;
    // The tables are joined by equality in the WHERE clause, so an item appears only if each
    // joined table has its counterpart. pp is the main project of p; a main project is its own
    // parent, so there p and pp are the same row.
    sql.SQL = "SELECT pi.*, c.clientid, c.clientname, c.client_nr, p.projectname, p.parent_project_nr, p.state, "
              "pp.projectname as mainprojectname, c.color as client_color, p.color as project_color, "
              "pp.projectnumber as mainprojectnumber, p.projectnumber, pt.icon, iu.shortcut as itemunitname, "
              "ic.itemcategoryname, ic.color as itemcategorycolor, ci.itemnumber as catalogitemnumber, "
              "c.currency_lcid as client_currency_lcid, pi.bookingarchive_nr, " +
              SQLUserNameExpressionForKind(Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", false) +
              " as username FROM projects p, projects pp, projecttypes pt, projectitems pi, itemunits iu, users u, "
              "clients c, catalogitems ci, itemcategory ic WHERE p.storniert is null and pp.storniert is null and "
              "pi.storniert is null and p.parent_project_nr = pp.project_nr and p.projecttype_nr = "
              "pt.projecttype_nr and p.project_nr = pi.project_nr and iu.itemunit_nr = pi.itemunit_nr and "
              "ic.itemcategory_nr = pi.itemcategory_nr and ci.catalogitem_nr = pi.catalogitem_nr and u.user_nr = "
              "pi.user_nr and c.client_nr = p.client_nr";

    // The order: the group fields, then the sort column.
    std::string groups;
    // The group fields must lead the order. ParentOfRow compares a row with the current group
    // only, so rows of one group that did not arrive together would open the same group several
    // times. Where names can be equal, the id follows the name to keep such groups apart.
    switch (GroupBy) {
    case hlgbpiProject:
        groups = "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                 "p.projectname, p.project_nr";
        break;
    case hlgbpiUser:
        groups = "pi.user_nr";
        break;
    case hlgbpiMonth:
        groups = "{fn YEAR(pi.itemdate)}, {fn MONTH(pi.itemdate)}";
        break;
    case hlgbpiClient:
        groups = "c.clientname, p.client_nr";
        break;
    case hlgbpiCurrency:
        groups = "pi.currency_lcid";
        break;
    case hlgbpiNone:
        break;
    default:
        // hlgbpiUserdef1 gives pi.userdefined1, the next value pi.userdefined2, and so on.
        groups = "pi.userdefined" + std::to_string(GroupBy - hlgbpiUserdef1 + 1);
        break;
    }
    // Without a chosen sort column the items are ordered by date.
    const int column = list.HasSortColumn() ? list.Header().SortColumn : hlpicDate;
    const int direction = list.Header().SortDirection;
    // The category comes after the main group and before the sort column. Grouped by client, with
    // categories and sorted by quantity, the order is c.clientname, p.client_nr,
    // ic.itemcategoryname, then pi.quantity. The sort direction applies to the category name only
    // when the category column itself is sorted.
    if (GroupByCategory)
        groups += std::string(groups.empty() ? "" : ", ") + "ic.itemcategoryname" +
                  (column == hlpicCategory ? (direction ? " desc" : " asc") : "");
    sql.SQL = SQLSetOrderBy(sql.SQL, AddOrderByField(groups, kColumns[column].Sort, direction));

    THLDBParams& p = sql.Params;
    p.Add("emptyguid", Variant(std::string(kHLProjectItemsEmptyGuid)));
    if (FilterCurrency > 0) {
        p.Add("filtercurrency", Variant(FilterCurrency));
        HLSQLAddCondition(sql, "pi.currency_lcid = :filtercurrency");
    }
    HLSQLAddCondition(sql, HLSQLGuidListCondition("pi.itemcategory_nr", FilterItemCategory_Nr, "fcategory", p));
    if (!FilterText.empty()) {
        // Both sides are upper-cased, so the search ignores case and finds the text anywhere in
        // the name. A percent sign or underscore typed by the user acts as a LIKE wildcard.
        p.Add("filtertext", Variant("%" + AnsiUpperCase(FilterText) + "%"));
        HLSQLAddCondition(sql, "upper(pi.projectitemname) like :filtertext");
    }
    TDateTime from = FilterDateFrom, till = FilterDateTill;
    // A named period replaces the two stored dates; they count only for the user-defined setting.
    if (FilterDate != hlfdDateUserdefined) HLGetFilterDateRange(FilterDate, from, till);
    // When one booking archive is chosen, the period is ignored so that the archive is listed
    // whole.
    if (FilterBookingArchive_Nr.empty()) {
        if (from != 0) {
            // The comparison is a strict "greater than", so the bound is set a sixtieth of a
            // second before midnight (1 / 86400 of a day is a second). Items dated exactly at
            // midnight of the first day are thereby included.
            p.SetDateTime("filterfrom", std::floor(from) - 1.0 / (86400.0 * 60.0));
            HLSQLAddCondition(sql, "pi.itemdate > :filterfrom");
        }
        if (till != 0) {
            // The bound is midnight after the last day, compared with "less than", so items with a
            // time of day on the last day still belong to the period.
            p.SetDateTime("filtertill", std::floor(till) + 1);
            HLSQLAddCondition(sql, "pi.itemdate < :filtertill");
        }
    }
    // The null test inside the subquery matters for the negated use under hlfspiOpen: NOT IN over
    // a list containing a null is never true in SQL, so a single invoice line without an item
    // would empty the list of open items.
    const char* invoiced = "pi.projectitem_nr in (select projectitem_nr from invoiceitems where storniert is null "
                           "and projectitem_nr is not null)";
    switch (FilterStatus) {
    // Open and invoiced complement each other among accountable items: either an accounting date
    // or an undeleted invoice line makes an item invoiced. Items that are not accountable belong
    // to neither.
    case hlfspiOpen:
        HLSQLAddCondition(sql, std::string("(pi.date_accounted is null) and (not ") + invoiced +
                                   ") and pi.accountable <> 0");
        break;
    case hlfspiInvoiced:
        HLSQLAddCondition(sql, std::string("((pi.date_accounted is not null) or (") + invoiced +
                                   ")) and pi.accountable <> 0");
        break;
    case hlfspiNotAccountable:
        HLSQLAddCondition(sql, "pi.accountable = 0");
        break;
    case hlfspiAll:
        break;
    }
    if (FilterBookingArchive == hlfbaOnlyWhenArchived) HLSQLAddCondition(sql, "pi.bookingarchive_nr <> :emptyguid");
    // An item outside any archive may hold either null or the empty guid, so both are accepted.
    if (FilterBookingArchive == hlfbaOnlyWhenNotArchived)
        HLSQLAddCondition(sql, "(pi.bookingarchive_nr = :emptyguid or pi.bookingarchive_nr is null)");
    if (!FilterBookingArchive_Nr.empty()) {
        p.Add("filterarchive", Variant(FilterBookingArchive_Nr));
        HLSQLAddCondition(sql, "pi.bookingarchive_nr = :filterarchive");
    }
    bool projectsAdded = false;
    // The project filter applies only to a list without a master. When a master client or project
    // is set, its condition below takes that place.
    if (MasterClient_Nr.empty() && MasterProject_Nr.empty())
        projectsAdded = HLAddProjectFilterToSQL(sql, FilterProjectGUIDS, true, Kind, HLMaxFilterProjects());
    if (!projectsAdded) {
        if (!MasterClient_Nr.empty() && MasterClient_Nr != kHLProjectItemsEmptyGuid) {
            p.Add("masterclient", Variant(MasterClient_Nr));
            // The client may be attached to the project or to its main project. Likewise a master
            // project below brings in the items of its subprojects.
            HLSQLAddCondition(sql, "((p.client_nr = :masterclient) or (pp.client_nr = :masterclient))");
        }
        if (!MasterProject_Nr.empty()) {
            p.Add("masterproject", Variant(MasterProject_Nr));
            HLSQLAddCondition(sql, "(p.project_nr = :masterproject or p.parent_project_nr = :masterproject)");
        }
    }
    HLSQLAddCondition(sql, ShowArchivedProjectsOnly ? "p.archived is not null"
                                                    : "p.archived is null and pp.archived is null");
    // Project, main project and client must each lie within the user's security level; a null
    // level counts as unrestricted. Administrators are exempt.
    if (User && !HLIsAdminUser(*User)) {
        p.Add("securitylevel", Variant(User->Securitylevel));
        for (const char* alias : {"p", "pp", "c"})
            HLSQLAddCondition(sql, std::string("(") + alias + ".securitylevel <= :securitylevel or " + alias +
                                       ".securitylevel is null)");
    }
    HLProjectItemsAddVisibility(sql, User, list.Visibilitymode(), WorkgroupsActive, ShowItemsWithNoUser,
                                MasterWorkgroup_Nr);
    const std::string noUser = "(pi.user_nr is null or pi.user_nr = :emptyguid)";
    if (!MasterWorkgroup_Nr.empty()) {
        p.Add("masterworkgroup", Variant(MasterWorkgroup_Nr));
        HLSQLAddCondition(sql, "exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                               "workgroup_nr = :masterworkgroup and storniert is null)");
    }
    // The user filter is combined with OR when nobody's items are shown, so choosing a user does
    // not hide the items without one. If no filter is set, those items are excluded unless
    // ShowItemsWithNoUser asks for them.
    if (!FilterUser_Nr.empty()) {
        std::string users = HLSQLGuidListCondition("pi.user_nr", FilterUser_Nr, "fuser", p);
        if (ShowItemsWithNoUser) users = users.empty() ? noUser : noUser + " OR " + users;
        HLSQLAddCondition(sql, users.empty() ? std::string() : "(" + users + ")");
    } else if (!ShowItemsWithNoUser) {
        HLSQLAddCondition(sql, "((pi.user_nr is not null and pi.user_nr <> :emptyguid))");
    }
    if (!guid.empty()) {
        p.Add("guid_nr", Variant(guid));
        HLSQLAddCondition(sql, "pi.projectitem_nr = :guid_nr");
    }
    return sql;
}

// Reads only for a logged-in user. A list that depends on a master but has none is emptied, along
// with its totals, rather than left showing the rows of the previous master.
bool THLProjectItemsBinding::Read(TqdHLListCore& list, const std::string& guid) {
    if (!User || !User->LoggedIn()) return false;
    if (!HasMaster() && !DisplayDataWithoutMaster) {
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
        Totals = {};
        list.DisplayStatus();
        return false;
    }
    // Must happen before the rows are replaced, since the open and closed state is taken from the
    // present nodes; EndRows restores it on the new ones.
    RememberExpansion(list.Nodes());
    return IHLListDefinition::Read(list, guid);
}

// Drops the grouping state of the previous read. The node pointers refer to the old tree, and an
// old key could make the first row look like a continuation of its group.
void THLProjectItemsBinding::BeginRows(TqdHLListCore&) {
    fGroupNode = fCategoryNode = fMainProjectNode = nullptr;
    fGroupKey.clear();
    fCategoryName.clear();
    fCurrentProject.clear();
    fCurrentParent.clear();
}

// Builds the display name for a row. Numbers are passed as empty or 0 when their display is off;
// the last two arguments are filled only when the list hangs on a master client or master project.
std::string THLProjectItemsBinding::ProjectDisplayName(THLDataSet& row) const {
    const auto text = [&row](const char* name) { return HLPricesText(row, name); };
    return HLBuildProjectname(text("clientname"), text("mainprojectname"), text("projectname"),
                              ShowProjectNumbers ? text("projectnumber") : std::string(),
                              ShowClientNumbers ? HLPricesInt(row, "clientid") : 0,
                              ShowProjectNumbers ? text("mainprojectnumber") : std::string(),
                              MasterClient_Nr.empty() ? std::string() : text("clientname"),
                              MasterProject_Nr.empty() ? std::string() : text("mainprojectname"));
}

// Copies the row into a record, keeps it in fRow for FillNode, and returns the node the item
// belongs under, opening group and category nodes when the key changes. Null is returned if
// neither a group nor a category applies.
THLTreeNode* THLProjectItemsBinding::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    const auto text = [&row](const char* name) { return HLPricesText(row, name); };
    const auto number = [&row](const char* name) { return HLPricesInt(row, name); };
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = text("projectitem_nr");
    r.client_nr = text("client_nr");
    r.project_nr = text("project_nr");
    r.parent_project_nr = text("parent_project_nr");
    r.projectitemname = r.nodetext = text("projectitemname");
    r.catalogitemnumber = number("catalogitemnumber");
    r.nodecomment = text("comment");
    r.location = text("location");
    r.projectname = ProjectDisplayName(row);
    r.projectnumber = text("projectnumber");
    r.mainprojectname = text("mainprojectname");
    r.mainprojectnumber = text("mainprojectnumber");
    r.clientname = text("clientname");
    r.clientid = number("clientid");
    r.itemunit_nr = text("itemunit_nr");
    r.itemunitname = text("itemunitname");
    r.catalogitem_nr = text("catalogitem_nr");
    r.itemcategory_nr = text("itemcategory_nr");
    r.itemcategoryname = text("itemcategoryname");
    r.categorycolor = static_cast<TColor>(number("itemcategorycolor"));
    r.creator_nr = text("creator_nr");
    // A value outside 0 to 2 is clamped before the cast, so 5 becomes 2 and the enum never holds
    // an unknown state.
    r.projectitemstate = static_cast<TqdHLProjectItemsState>(std::clamp(number("projectitemstate"), 0, 2));
    r.currency_lcid = number("currency_lcid");
    r.vatpercentage = static_cast<float>(std::max(0.0, HLPricesFloat(row, "vatpercentage")));
    r.PricePayable = HLPricesMoney(row, "price_payable");
    r.PriceAccountable = HLPricesMoney(row, "price_accountable");
    r.itemdate = HLPricesDate(row, "itemdate");
    r.accountable = number("accountable") != 0;
    r.quantity = static_cast<float>(HLPricesFloat(row, "quantity"));
    r.user_nr = text("user_nr");
    // The name stays empty for an item without a user; the grouping by user relies on this to put
    // it under "< ohne Mitarbeiter >".
    if (HLCheckGuidNotEmpty(r.user_nr)) r.username = Trim(text("username"));
    r.daterange_from = HLPricesDate(row, "daterange_from");
    r.daterange_till = HLPricesDate(row, "daterange_till");
    r.daterange_minutesneeded = number("daterange_minutesneeded");
    r.date_accounted = HLPricesDate(row, "date_accounted");
    // A missing date arrives as 0. ReadInvoiceDates may still set accounted later for items found
    // on an invoice.
    r.accounted = r.date_accounted > 0;
    r.daterange_priceperhour_extern = HLPricesMoney(row, "daterange_priceperhour");
    r.daterange_priceperhour_intern = HLPricesMoney(row, "daterange_priceperhour_intern");
    r.client_color = static_cast<TColor>(number("client_color"));
    r.project_color = static_cast<TColor>(number("project_color"));
    r.userdef1 = text("userdefined1");
    r.userdef2 = text("userdefined2");
    r.userdef3 = text("userdefined3");
    r.userdef4 = text("userdefined4");
    r.userdef5 = text("userdefined5");
    r.nodeimageindex = r.accountable ? -1 : 177;
    // The field is filled only by a real archive id. CellStyle and MayChange treat any non-empty
    // value as archived, so copying the empty guid would turn ordinary items into archived, locked
    // ones.
    if (const std::string archive = text("bookingarchive_nr"); HLCheckGuidNotEmpty(archive))
        r.bookingarchive_nr = archive;
    r.IsSameCurrency = true;
    // Has to be set on every path, as FillNode ignores its row argument and takes all values from
    // here.
    fRow = r;

    THLTreeNodes& nodes = list.ChangingNodes();
    // Opens a bold group node below parent and makes it the current group. g is passed by value
    // because the currency fields are set on the copy. The group takes the currency of its first
    // item. Clearing fCategoryNode makes the next item open a category under the new group instead
    // of the old one.
    const auto addGroup = [&](THLTreeNode& parent, TProjectItemRec g, const std::string& key) {
        g.IsSameCurrency = true;
        g.currency_lcid = r.currency_lcid;
        THLTreeNode* n = parent.Add({}, std::string());
        n->Kind = g.Nodetype;
        n->ImageIndex = g.nodeimageindex;
        n->FontStyle.Include(fsBold);
        ShowRow(*n, g, PricesVisible, false);
        n->Record = g;
        fGroupKey = key;
        fGroupNode = n;
        fCategoryNode = nullptr;
        return n;
    };
    TProjectItemRec g;
    g.nodeimageindex = -1;
    switch (GroupBy) {
    case hlgbpiProject:
        // The test for a null group node covers the first row: the keys were just cleared, so a
        // row whose own key is empty would otherwise match and get no group. The other groupings
        // do the same.
        if (r.project_nr != fCurrentProject || !fGroupNode) {
            const bool isMain = r.parent_project_nr == r.project_nr;
            // Decides whether a subproject is nested. After main project M (its own parent),
            // subproject A with parent M keeps fMainProjectNode and goes below M. A following
            // subproject of N, where N itself has no items before it, has another parent, so the
            // pointer is cleared and the group goes to the top level.
            if (isMain || r.parent_project_nr != fCurrentParent) fMainProjectNode = nullptr;
            g.Nodetype = ntpiProject;
            g.projectname = g.groupbytext = r.projectname;
            g.projectnumber = r.projectnumber;
            g.mainprojectname = r.mainprojectname;
            g.mainprojectnumber = r.mainprojectnumber;
            g.clientname = r.clientname;
            g.clientid = r.clientid;
            g.client_nr = r.client_nr;
            g.project_nr = g.groupby = r.project_nr;
            g.parent_project_nr = r.parent_project_nr;
            g.nodeimageindex = number("icon");
            g.nodecolor = g.project_color = r.project_color;
            THLTreeNode* n = addGroup(fMainProjectNode ? *fMainProjectNode : nodes.Root(), g, r.project_nr);
            if (isMain) fMainProjectNode = n;
            fCurrentProject = r.project_nr;
            fCurrentParent = r.parent_project_nr;
        }
        break;
    case hlgbpiUser: {
        const std::string key = r.username.empty() ? "< ohne Mitarbeiter >" : r.username;
        if (key != fGroupKey || !fGroupNode) {
            g.Nodetype = ntpiUser;
            g.username = g.groupbytext = key;
            g.user_nr = r.user_nr;
            g.groupby = key;
            g.nodeimageindex = r.user_nr == kHLProjectItemsEmptyGuid ? 100 : 28;
            addGroup(nodes.Root(), g, key);
        }
        break;
    }
    case hlgbpiMonth: {
        // Year and month form the key, so the same month of two years makes two groups. The
        // statement orders by year and month to match.
        const std::string key = FormatDateTime("yyyymm", r.itemdate);
        if (key != fGroupKey || !fGroupNode) {
            g.Nodetype = ntpiMasterGroup;
            g.itemdate = r.itemdate;
            g.groupbytext = FormatDateTime("mmmm yyyy", r.itemdate);
            g.groupby = key;
            addGroup(nodes.Root(), g, key);
        }
        break;
    }
    case hlgbpiClient:
        // Compares the client id, not the name, so two clients of the same name remain separate
        // groups.
        if (r.client_nr != fGroupKey || !fGroupNode) {
            g.Nodetype = ntpiClient;
            g.clientname = HLBuildClientname(r.clientname, ShowClientNumbers ? r.clientid : 0);
            g.clientid = r.clientid;
            g.groupbytext = r.clientname.empty() ? "< ohne Kunde >" : g.clientname;
            g.groupby = g.client_nr = r.client_nr;
            g.nodecolor = g.client_color = r.client_color;
            addGroup(nodes.Root(), g, r.client_nr);
        }
        break;
    case hlgbpiCurrency: {
        const std::string key = std::to_string(r.currency_lcid);
        if (key != fGroupKey || !fGroupNode) {
            g.Nodetype = ntpiCurrency;
            g.groupbytext = r.currency_lcid > 0 ? HLGetCurrency(r.currency_lcid) : "< Ohne Währung >";
            g.groupby = key;
            addGroup(nodes.Root(), g, key);
        }
        break;
    }
    case hlgbpiNone:
        break;
    default: {
        const int n = GroupBy - hlgbpiUserdef1;
        // GroupBy must be one of the five user-defined values here, as the difference indexes this
        // array without a check.
        const std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
        // Trimming lets contents that differ only in surrounding blanks share a group, and a blank
        // content is gathered under the placeholder text.
        std::string key = Trim(*fields[n]);
        if (key.empty()) key = "< ohne Inhalt >";
        if (key != fGroupKey || !fGroupNode) {
            g.Nodetype = ntpiMasterGroup;
            g.groupbytext = UserdefCaption(UserdefCaptions, n, nullptr) + ": " + key;
            g.groupby = key;
            addGroup(nodes.Root(), g, key);
        }
        break;
    }
    }
    // Without category grouping, or for an item lacking a category, the item hangs directly on its
    // group, which is null when the list is ungrouped.
    if (!GroupByCategory || !HLCheckGuidNotEmpty(r.itemcategory_nr)) return fGroupNode;
    // A category node is reused only within its group, since addGroup resets it. The same category
    // therefore appears once under each client or project that has items in it.
    if (!fCategoryNode || r.itemcategoryname != fCategoryName) {
        TProjectItemRec c;
        c.Nodetype = ntpiCategory;
        c.nodeimageindex = -1;
        c.project_nr = r.project_nr;
        c.parent_project_nr = r.parent_project_nr;
        c.itemcategory_nr = r.itemcategory_nr;
        c.itemcategoryname = c.groupbycategory = c.groupbytext = r.itemcategoryname;
        c.categorycolor = r.categorycolor;
        c.currency_lcid = r.currency_lcid;
        c.IsSameCurrency = true;
        THLTreeNode& parent = fGroupNode ? *fGroupNode : nodes.Root();
        fCategoryNode = parent.Add({}, std::string());
        fCategoryNode->Kind = ntpiCategory;
        fCategoryNode->FontStyle.Include(fsBold);
        ShowRow(*fCategoryNode, c, PricesVisible, false);
        fCategoryNode->Record = c;
        fCategoryName = r.itemcategoryname;
    }
    return fCategoryNode;
}

// The item number becomes the node key, by which ReadInvoiceDates and SelectedItems find the row
// again. Group and footer nodes are added without a key.
void THLProjectItemsBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet&) {
    node.Key = fRow.ProjectItem_Nr;
    node.Kind = ntpiProjectItem;
    node.ImageIndex = fRow.nodeimageindex;
    ShowRow(node, fRow, PricesVisible, false);
    node.Record = fRow;
}

void THLProjectItemsBinding::ReadInvoiceDates(TqdHLListCore& list) {
    THLTreeNodes& nodes = list.ChangingNodes();
    // Nothing to look up in an empty tree, which saves the query.
    if (!list.Connection || nodes.Empty()) return;
    // One query for the items of the list: those posted to a non-deleted invoice take its date.
    THLListSQL sql = BuildItemSQL(list, std::string());
    // The list's own statement becomes the subquery, reduced to the item number and stripped of
    // its ORDER BY, which many databases reject in a subquery. The bound parameters stay valid
    // because the conditions are unchanged.
    sql.SQL = "select ii.projectitem_nr, i.invoicedate, i.invoice_nr from invoiceitems ii, invoices i where "
              "ii.storniert is null and i.storniert is null and i.invoice_nr = ii.invoice_nr and ii.projectitem_nr "
              "in (" +
              SQLSetSelectFields(SQLSetOrderBy(sql.SQL, std::string()), "pi.projectitem_nr") + ")";
    THLDBQueryPtr q = HLDBOpenSql(list.Connection, sql.SQL, sql.Params, true);
    if (!q) return;
    for (q->First(); !q->Eof(); q->Next()) {
        THLTreeNode* node = nodes.Find(q->FieldByName("projectitem_nr").AsString());
        auto* r = node ? std::any_cast<TProjectItemRec>(&node->Record) : nullptr;
        // Skips invoice lines whose item has no row in the tree, which can happen as the data is
        // queried a second time.
        if (!r) continue;
        // The invoice date replaces the item's own accounting date. If an item is on several
        // invoices, the one read last remains. The row must be shown again, as its texts were made
        // before the date was known.
        r->date_accounted = q->FieldByName("invoicedate").AsDateTime();
        r->invoice_nr = q->FieldByName("invoice_nr").AsString();
        r->accounted = true;
        ShowRow(*node, *r, PricesVisible, false);
    }
}

// Appends the total row at the top level. It has to be added last, because ReadOpenTimes
// recognises the footer by its being the last child of the root. Its sums are still empty here and
// appear when the caller shows it again after the recalculation.
void THLProjectItemsBinding::AddFooter(THLTreeNodes& nodes) const {
    TProjectItemRec f;
    f.Nodetype = ntpiFooter;
    f.nodeimageindex = -1;
    f.nodetext = "Gesamt:";
    f.IsSameCurrency = true;
    THLTreeNode* footer = nodes.Root().Add({}, std::string());
    footer->Kind = ntpiFooter;
    footer->FontStyle.Include(fsBold);
    footer->Record = f;
    ShowRow(*footer, f, PricesVisible, false);
}

// Finishes a read, in a fixed order: open-times rows first, so that they stand above the footer
// and count towards a tree being non-empty; then footer and invoice dates; then the sums over the
// complete tree.
void THLProjectItemsBinding::EndRows(TqdHLListCore& list) {
    fGroupNode = fCategoryNode = fMainProjectNode = nullptr;
    THLTreeNodes& nodes = list.ChangingNodes();
    PlaceOpenTimes(list, nodes);
    if (!nodes.Empty()) AddFooter(nodes);
    ReadInvoiceDates(list);
    RestoreExpansion(nodes);
    Totals = HLProjectItemsRecalcGroupSum(nodes, Totals);
    // Only rows other than items are shown again, since the recalculation changes the sums of
    // those. The quantity is suppressed in the footer alone, when Totals says so.
    for (THLTreeNode* n : nodes.All())
        if (const TProjectItemRec* r = RecOf(*n); r && r->Nodetype != ntpiProjectItem)
            ShowRow(*n, *r, PricesVisible, r->Nodetype == ntpiFooter && Totals.DontShowQuantityInFooter);
}

// Describes the open times wanted for this list, with the same master and the same period as the
// item query, so that both cover the same range. The system settings are added by PlaceOpenTimes.
THLOpenTimesRequest THLProjectItemsBinding::OpenTimesRequest() const {
    THLOpenTimesRequest r;
    r.MasterClient_Nr = MasterClient_Nr;
    r.MasterProject_Nr = MasterProject_Nr;
    r.From = FilterDateFrom;
    r.Till = FilterDateTill;
    if (FilterDate != hlfdDateUserdefined) HLGetFilterDateRange(FilterDate, r.From, r.Till);
    r.SumUpMode = OpenTimesSumUpMode;
    r.SumUpByUser = OpenTimesSumUpByUser;
    r.WithoutMaster = DisplayDataWithoutMaster;
    return r;
}

// Reads the open times if they are switched on and puts them into the tree as rows of their own.
// With the display off, no user logged in or no connection, sums stays as constructed, and the
// placing function still gets to see the tree.
void THLProjectItemsBinding::PlaceOpenTimes(TqdHLListCore& list, THLTreeNodes& nodes) {
    THLOpenTimesSums sums;
    THLOpenTimesRequest request = OpenTimesRequest();
    request.Sys = HLContextSystemSettings(list.UsedContext());

    if (ShowTimestamps && User && User->LoggedIn() && list.Connection)
        sums = OpenTimesSource(*list.Connection, *User, request);
    TColor color = 0;
    // The colour of the times category is needed only if there is time to show; otherwise the
    // query is skipped and the colour stays 0.
    if (sums.Read && sums.TotalMinutes > 0 && list.Connection) {
        THLDBParams p;
        p.Add("nr", Variant(std::string(kHLItemCategoryTimes)));
        if (THLDBQueryPtr q =
                HLDBOpenSql(list.Connection, "select color from itemcategory where itemcategory_nr = :nr", p, true);
            q && !q->Eof())
            color = static_cast<TColor>(q->Fields(0).AsInteger());
    }
    // A false result ends the method here; otherwise the open-times rows get their texts, which
    // are not yet made from their records.
    if (!HLProjectItemsPlaceOpenTimes(nodes, request, sums, color)) return;
    for (THLTreeNode* n : nodes.All())
        if (const TProjectItemRec* r = RecOf(*n);
            r && (r->Nodetype == ntpiTimestampTotal || r->Nodetype == ntpiTimestampGrandTotal))
            ShowRow(*n, *r, PricesVisible, false);
}

// Refreshes the open times and the sums without reading the items again. It works on a finished
// tree that may already have a footer, unlike EndRows, which adds the footer itself.
bool THLProjectItemsBinding::ReadOpenTimes(TqdHLListCore& list) {
    list.ChangeRows([&] {
        THLTreeNodes& nodes = list.ChangingNodes();
        PlaceOpenTimes(list, nodes);
        // A list of open times only gets its footer now; one without any row loses it.
        auto& top = nodes.Root().Children;
        // A footer standing alone has nothing left to total, for instance after the last
        // open-times row went away, so the tree becomes empty.
        const bool onlyFooter = top.size() == 1 && top.front()->Kind == ntpiFooter;
        if (onlyFooter) top.clear();
        if (!top.empty() && top.back()->Kind != ntpiFooter) AddFooter(nodes);
        Totals = HLProjectItemsRecalcGroupSum(nodes, Totals);
        for (THLTreeNode* n : nodes.All())
            if (const TProjectItemRec* r = RecOf(*n); r && r->Nodetype != ntpiProjectItem)
                ShowRow(*n, *r, PricesVisible, r->Nodetype == ntpiFooter && Totals.DontShowQuantityInFooter);
    });
    list.DisplayStatus();
    return false;
}

// The chart is made from the rows in the list at this moment, so it follows the active filters and
// grouping without a query.
THLChartData THLProjectItemsBinding::Chart(const TqdHLListCore& list) const {
    return HLProjectItemsChartData(list.Nodes(), GroupBy != hlgbpiNone, GroupByCategory, ChartOptions);
}

// Recomputes the sums after records were changed in place. Unlike EndRows it shows the item rows
// again as well, because their values may be what changed.
void THLProjectItemsBinding::RecalcGroupSum(TqdHLListCore& list) {
    list.ChangeValues([&](THLTreeNodes& nodes) {
        Totals = HLProjectItemsRecalcGroupSum(nodes, Totals);
        for (THLTreeNode* n : nodes.All())
            if (const TProjectItemRec* r = RecOf(*n))
                ShowRow(*n, *r, PricesVisible, r->Nodetype == ntpiFooter && Totals.DontShowQuantityInFooter);
    });
}

// Style of one cell, built in layers: first by row type, then the loss colour, then the
// mixed-currency style. Later layers overwrite earlier ones, so their order is the priority.
std::optional<THLCellStyle> THLProjectItemsBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                              int column) const {
    const TProjectItemRec* r = RecOf(node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    style.StaticText = node.StaticText(column);
    const bool sums = column >= hlpicTotalPayable && column <= hlpicProfit;
    switch (r->Nodetype) {
    case ntpiProjectItem:
        if (!r->bookingarchive_nr.empty()) style.FontColor = clNavy;
        // Comes after the archive colour on purpose of priority: in these two columns an archived
        // item that is not accountable is silver, not navy.
        if ((column == hlpicTotalAccountable || column == hlpicProfit) && !r->accountable) style.FontColor = clSilver;
        if (r->accounted) style.Blend(kAccountedGreen, 255);
        if (column == hlpicName && !r->nodecomment.empty()) style.CornerMark = true;
        break;
    case ntpiTimestampTotal:
        style.FontColor = !r->bookingarchive_nr.empty()                                        ? clNavy
                          : column >= hlpicPriceAccountable && column <= hlpicTotalAccountable ? clGray
                                                                                               : kHLCellNoColor;
        break;
    case ntpiTimestampGrandTotal:
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = column >= hlpicPriceAccountable && column <= hlpicProfit ? clGray : kMaroon;
        break;
    case ntpiFooter:
        style.FontStyle = column == hlpicProfit ? THLFontStyles{fsBold, fsUnderline} : THLFontStyles{fsBold};
        break;
    default:
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = column >= hlpicQuantity && column <= hlpicProfit ? clGray : clNavy;
        if (column == hlpicName &&
            (r->Nodetype == ntpiMasterGroup || r->Nodetype == ntpiClient || r->Nodetype == ntpiProject) &&
            HLCellColorSet(r->nodecolor))
            style.Blend(r->nodecolor, 145);
        break;
    }
    // Marks a loss in any row type. An item bought at 80 and sold at 60 gets a maroon profit, even
    // if the switch had set silver or navy.
    if (column == hlpicProfit && r->PricePayable > r->PriceAccountable) style.FontColor = kMaroon;
    // A sum over several currencies is no true amount, so it is shown small, grey and without
    // bold. This stands last so that it also replaces the loss colour and the footer's underline.
    if (sums && r->Nodetype != ntpiProjectItem && !r->IsSameCurrency) {
        style.FontColor = clGray;
        style.SmallFont = true;
        style.FontStyle = THLFontStyles{};
    }
    return style;
}

// True for each row that is not an item, including one without a record: groups, open-times rows
// and the footer are not to be moved by sorting.
bool THLProjectItemsBinding::KeepsPlace(const THLTreeNode& node) const {
    const TProjectItemRec* rec = RecOf(node);
    return !rec || rec->Nodetype != ntpiProjectItem;
}

// Compares two rows for a column. Numbers, dates and amounts come from the records rather than the
// cell texts, since as text "10" would sort before "9". Rows without a record, and the columns
// type, VAT and comment, count as equal.
int THLProjectItemsBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TProjectItemRec *x = RecOf(a), *y = RecOf(b);
    if (!x || !y) return 0;
    const auto cmp = [](long long l, long long r) { return l < r ? -1 : r < l ? 1 : 0; };
    const auto whole = [](Currency c) { return static_cast<long long>(std::trunc(c.ToDouble())); };
    switch (column) {
    case hlpicNumber:
        return cmp(x->catalogitemnumber, y->catalogitemnumber);
    case hlpicDate:
        return cmp(static_cast<long long>(std::trunc(x->itemdate - y->itemdate)), 0);
    case hlpicDateAccounted:
        return cmp(static_cast<long long>(std::trunc(x->date_accounted - y->date_accounted)), 0);
    case hlpicPricePayable:
        return cmp(static_cast<long long>(std::trunc((x->PricePayable - y->PricePayable).ToDouble())), 0);
    case hlpicPriceAccountable:
        return cmp(static_cast<long long>(std::trunc((x->PriceAccountable - y->PriceAccountable).ToDouble())), 0);
    case hlpicQuantity:
        return cmp(static_cast<long long>(std::trunc(x->quantity - y->quantity)), 0);
    case hlpicTotalPayable:
        return cmp(
            whole(x->PricePayable * HLProjectItemQuantityFactor(x) - y->PricePayable * HLProjectItemQuantityFactor(y)),
            0);
    case hlpicTotalAccountable:
        return cmp(whole(x->PriceAccountable * HLProjectItemQuantityFactor(x) -
                         y->PriceAccountable * HLProjectItemQuantityFactor(y)),
                   0);
    case hlpicProfit:
        return cmp(whole((x->PriceAccountable - x->PricePayable) - (y->PriceAccountable - y->PricePayable)), 0);
    case hlpicType:
    case hlpicVat:
    case hlpicComment:
        return 0;
    default:
        return HLCompareTextUserLocale(a.Value(column), b.Value(column));
    }
}

// Hint for items and open-times totals. An accountable item priced at zero or less gets the price
// warning; the comment follows after a blank line. Returns nothing if neither applies, and long
// texts are cut at 1000.
std::optional<std::string> THLProjectItemsBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TProjectItemRec* r = RecOf(node);
    if (!r || (r->Nodetype != ntpiProjectItem && r->Nodetype != ntpiTimestampTotal)) return std::nullopt;
    std::string hint;
    if (!r->accountable)
        hint = "Nicht verrechenbar.";
    else if (r->PriceAccountable <= Currency())
        hint = "Leistung ist verrechenbar, hat aber einen Preis von " +
               HLFormatCurrencyTwoDecimals(r->currency_lcid, true, r->PriceAccountable) + ".";
    if (const std::string comment = Trim(r->nodecomment); !comment.empty())
        hint += (hint.empty() ? "" : "\r\n\r\n") + std::string("Kommentar: ") + comment;
    if (hint.empty()) return std::nullopt;
    return hint.size() > 1000 ? TruncateText(hint, 1000) : hint;
}

bool THLProjectItemsBinding::HasCheckBox(const TqdHLListCore&, const THLTreeNode& node) const {
    return ItemOf(node) != nullptr;
}

// Reports a filter for text, status, category or period. The remaining ones, such as currency,
// user, project and archive, do not count here.
bool THLProjectItemsBinding::HasFilter() const {
    return !FilterText.empty() || FilterStatus != hlfspiAll || !FilterItemCategory_Nr.empty() ||
           FilterDate != hlfdDateAll;
}

// The selected items or, if none is selected, the focused one. Selected group rows are skipped.
// The pointers lead into the list's own nodes and must not be kept beyond a change of its rows.
std::vector<const THLTreeNode*> THLProjectItemsBinding::SelectedItems(const TqdHLListCore& list) const {
    std::vector<const THLTreeNode*> out;
    for (const THLTreeNode* node : list.Nodes().All())
        if (node->Selected && ItemOf(*node)) out.push_back(node);
    if (out.empty())
        if (const THLTreeNode* node = list.Nodes().Find(list.FocusedKey()); node && ItemOf(*node)) out.push_back(node);
    return out;
}

// An archived item cannot be changed by anyone. Otherwise the right to edit items suffices for
// one's own items and for those without a user; another user's item needs the additional right.
bool THLProjectItemsBinding::MayChange(const TProjectItemRec& r) const {
    if (ReadOnly || !User || !HLUserHasRightByRules(*User, hlrights::EditProjectItem) || !r.bookingarchive_nr.empty())
        return false;
    return r.user_nr == User->UserNr || !HLCheckGuidNotEmpty(r.user_nr) ||
           HLUserHasRightByRules(*User, hlrights::EditOtherUsersProjectItems);
}

bool THLProjectItemsBinding::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    // Any row with a record can be dragged, groups included, as RecOf is tested and not ItemOf.
    return !ReadOnly && RecOf(node);
}

// Accepts rows dragged from a project item list onto a user, project or category row, and only
// while the list is grouped by that very thing. The other group types, such as month or client,
// are no targets.
bool THLProjectItemsBinding::CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const {
    const TProjectItemRec* r = RecOf(target);
    if (ReadOnly || source != "TqdHLTreeProjectItems" || !r) return false;
    return (r->Nodetype == ntpiUser && GroupBy == hlgbpiUser) ||
           (r->Nodetype == ntpiProject && GroupBy == hlgbpiProject) || (r->Nodetype == ntpiCategory && GroupByCategory);
}

} // namespace hl
