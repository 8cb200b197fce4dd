// The client list's query and its sort order: the base statement with the main workgroup and the main contact, the
// grouping by category, the filters, the security level and the visibility by rights and workgroups. Every value
// from outside (numbers of users, clients, categories and workgroups, search terms, dates, states) is a bound
// parameter.
#include "screens/clients/HLTreeClientsBase.h"

#include "core/HLCTIPhoneNumbers.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hl {

namespace {

void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// A case-insensitive "contains" of the search term (a search-filter template: the term is its bound value).
std::string Like(const std::string& field) {
    // This form suits addTerms, which hands the template to HLBuildSQLSearchFilter. Conditions
    // passed to addSearch need LikeParam instead, as their value is bound by name.
    return "{fn UCASE(" + field + ")} LIKE {fn UCASE({s %%%s%%})}";
}

// The same with the term bound once under the name.
std::string LikeParam(const std::string& field, const std::string& param) {
    return "{fn UCASE(" + field + ")} LIKE {fn UCASE(:" + param + ")}";
}

// A non-deleted contact of the client meeting the condition (contact alias cts).
std::string ContactExists(const std::string& condition) {
    // The inner parentheses keep a condition with "or" together. Without them, the second half of
    // "address1 or address2" would escape the link to the client and the test for deleted
    // contacts.
    return "exists (select cts.contact_nr from contacts cts where cts.client_nr = c.client_nr and cts.storniert is "
           "null and (" +
           condition + "))";
}

bool IsWholeNumber(const std::string& text) {
    // At most nine digits pass, so std::stoi cannot overflow a 32-bit int: the largest is
    // 999999999. Signs and blanks fail. The unsigned char matters because std::isdigit is
    // undefined for negative char values.
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

} // namespace

std::string HLClientsProjectsAssignedCondition(bool assignments) {
    // The text refers to the alias "c", so the surrounding query must name its clients table that
    // way. With assignments, both the project and its assignment row must be undeleted.
    return assignments ? "exists (select p.client_nr from projects p,userprojects up where p.client_nr = c.client_nr "
                         "and up.project_nr = p.project_nr and up.storniert is null and p.storniert is null )"
                       : "exists (select p.client_nr from projects p where p.client_nr = c.client_nr and p.storniert "
                         "is null )";
}

bool HLClientsAddWorkgroupVisibility(THLListSQL& sql, const THLUserContext& user, const THLClientsVisibility& v,
                                     const std::string& prefix) {
    THLDBParams& params = sql.Params;
    const std::string workgroup = ":" + prefix + "workgroup";
    // The chosen workgroup is bound once here under the prefixed name, and the conditions below
    // refer to it by that name. The prefix lets a caller keep these names apart from its own
    // parameters.
    if (!v.FilterWorkgroup_Nr.empty()) params.Add(prefix + "workgroup", Variant(v.FilterWorkgroup_Nr));
    const auto add = [&](const THLSQLWorkgroupCondition& w) {
        AddParams(params, w.Params);
        HLSQLAddCondition(sql, w.Condition);
    };
    // The result starts as true while workgroups are active and falls back to false in the last
    // branch, for the modes that workgroups do not decide, such as all, own or in charge of
    // project.
    bool handled = v.WorkgroupsActive;
    if (!v.WorkgroupsActive) {
    } else if (v.Mode == hlvmWorkgroup && v.WorkgroupRight) {
        if (v.WorkgroupMode == hlwmMultiWorkgroup) {
            add(HLBuildSQLWorkgroupClientsFilter(user, "c", user.UserNr, v.FilterWorkgroup_Nr, params));
        } else if (v.WorkgroupMode == hlwmSingleworkgroup && !user.MainWorkgroupNr.empty()) {
            params.Add(prefix + "currentwg", Variant(user.MainWorkgroupNr));
            HLSQLAddCondition(sql,
                              " c.created_workgroup_nr = :" + prefix + "currentwg" +
                                  (v.FilterWorkgroup_Nr.empty() ? "" : " and c.created_workgroup_nr = " + workgroup));
        }
    } else if (v.WorkgroupMode == hlwmMultiWorkgroup && v.Mode == hlvmInChargeOfWorkgroup) {
        add(HLBuildSQLInChargeOfWorkgroupClientsFilter(user, "c", user.UserNr, v.FilterWorkgroup_Nr, params));
    } else {
        handled = false;
    }
    // In the workgroup modes above, the chosen workgroup is passed into their conditions. With all
    // clients visible, or with workgroups off, it has to be added here as a plain comparison.
    if (!v.FilterWorkgroup_Nr.empty() && (!v.WorkgroupsActive || v.Mode == hlvmAll))
        HLSQLAddCondition(sql, "c.created_workgroup_nr = " + workgroup);
    return handled;
}

std::string HLContactPhoneCondition(const std::string& alias, const std::string& search, const std::string& param,
                                    THLDBParams& params) {
    std::string condition;
    // These three comparisons use `param` itself, which is not bound here: the caller must bind it
    // with the wildcards, as addSearch does. Only the numbered variants below are bound in this
    // function.
    for (const char* field : {".phone1", ".phone2", ".mobile"})
        condition += (condition.empty() ? "" : " or ") + CTIStrippedPhoneSQL(alias + field) + " LIKE :" + param;
    const THLCTILocation own = CTIGetOwnLocation();
    // The list starts with the search text as typed. Empty results and duplicates are left out, so
    // a number that its conversions do not change gives one comparison instead of five.
    std::vector<std::string> variants = {search};
    for (const std::string& v : {CTINumberToInternational(search, own), CTINumberAddAreaCode(search, own),
                                 CTINumberStripAreaCode(search, own), CTINumberStripCountryCode(search, own)})
        if (!v.empty() && std::find(variants.begin(), variants.end(), v) == variants.end()) variants.push_back(v);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const std::string name = param + "phone" + std::to_string(i + 1);
        // The bars make the match cover a whole number between separators: 123 finds "|123|" but
        // not "|1234|". The percent signs allow further numbers before and after it.
        params.Add(name, Variant("%|" + variants[i] + "|%"));
        condition += " or " + alias + ".cti_phone LIKE :" + name;
    }
    return condition;
}

bool TqdHLTreeClientsBase::ReadsContactColumns() const {
    // The size is checked before the index is used, since ColumnVisible is public and may be
    // shorter than the column list. The category statement selects no contact fields, hence the
    // first test.
    return fGroupBy != hlgbclCategory && ColumnsAvailable.Contains(hlclContactname) &&
           static_cast<std::size_t>(hlclContactname) < ColumnVisible.size() && ColumnVisible[hlclContactname];
}

std::string TqdHLTreeClientsBase::GetSQLSortOrder() const {
    // This must stay the same test as in BuildSQL: wg.groupname may be sorted by only when the
    // statement joins the workgroups table, otherwise the query would name an unknown alias.
    const bool workgroupJoin = WorkgroupsActive() && Env.Switches().WorkgroupMode != hlwmOff;
    const std::string workgroupField = workgroupJoin ? "wg.groupname, c.clientname" : "c.clientname";
    // With price tables, a client's currency comes from its price table, so rows are ordered by
    // the price table's number; this keeps clients of one price table together.
    const std::string currencyField = Env.Switches().PricetablesActive ? "c.pricetable_id_nr" : "c.currency_lcid";
    std::string group;
    switch (fGroupBy) {
    case hlgbclAlphabet:
        group = "c.clientname";
        break;
    case hlgbclCategory:
        group = "cc.categoryname";
        break;
    case hlgbclRelationState:
        group = "c.relationstate";
        break;
    case hlgbclSecuritylevel:
        group = "c.securitylevel";
        break;
    case hlgbclWorkgroup:
        group = workgroupField;
        break;
    case hlgbclCurrency:
        group = currencyField;
        break;
    case hlgbclNone:
        break;
    default:
        // The number is the field's position after hlgbclUserdef1: value 7 gives c.userdefined1
        // and value 16 gives c.userdefined10.
        group = "c.userdefined" + std::to_string(fGroupBy - hlgbclUserdef1 + 1);
    }
    std::string sort;
    switch (SortColumn) {
    case hlclClientId:
        sort = "c.clientid";
        break;
    case hlclClientname:
        sort = "c.clientname";
        break;
    case hlclComment:
        // Sorting looks at the first 80 characters of the comment text, so comments that differ
        // only after that count as equal.
        sort = "{SUBSTRING(c.info,1,80)}";
        break;
    case hlclSecuritylevel:
        sort = "c.securitylevel";
        break;
    case hlclMainworkgroup:
        sort = workgroupField;
        break;
    case hlclCurrency:
        sort = currencyField;
        break;
    case hlclDateCreated:
        sort = "c.date_created";
        break;
    default:
        // The contact name column and the value -1 (no sort column) both end here and sort by
        // client name.
        sort = SortColumn >= hlclUserDefined1 && SortColumn <= hlclUserDefined10
                   ? "c.userdefined" + std::to_string(SortColumn - hlclUserDefined1 + 1)
                   : "c.clientname";
    }
    // The group field comes first so that rows of one group follow each other; the chosen column
    // then sorts within the group. Both take the same direction, so a descending sort also
    // reverses the groups.
    std::string order = group.empty() ? std::string() : AddOrderByField(std::string(), group, SortDirection);
    return AddOrderByField(order, sort, SortDirection);
}

THLListSQL TqdHLTreeClientsBase::BuildSQL(const std::string& guid_nr) const {
    const THLUserContext& user = User();
    THLListSQL sql;
    std::string& s = sql.SQL;
    THLDBParams& params = sql.Params;
    // The user's number is bound once for the whole statement; the conditions for own clients and
    // for projects in the user's charge both refer to :cluser.
    params.Add("cluser", Variant(user.UserNr));
    const auto add = [&](const std::string& condition) { HLSQLAddCondition(sql, condition); };

    // 1-5: the statement.
    std::string search = FilterText;
    // The opening bracket is removed before the tests for an empty search, so a text of just "["
    // counts as no search at all.
    search.erase(std::remove(search.begin(), search.end(), '['), search.end());
    const bool contacts = ReadsContactColumns();
    const std::string contactFields = contacts ? ",ct.firstname as firstname_contact, ct.name as lastname_contact,"
                                                 "ct.title as title_contact, ct.salutation as salutation_contact "
                                               : "";
    const bool workgroupJoin = WorkgroupsActive() && Env.Switches().WorkgroupMode != hlwmOff;
    // The tables are joined by equality in the where clause, so a client needs a matching row in
    // each joined table to be listed. Contacts are joined only when their names are read, which
    // spares the other lists that join.
    if (workgroupJoin)
        s = "select c.*" + contactFields + ",wg.groupname from clients c, workgroups wg " +
            (contacts ? ", contacts ct " : "") +
            "where c.created_workgroup_nr = wg.workgroup_nr and c.storniert is null " +
            (contacts ? "and c.maincontact_nr = ct.contact_nr " : "") + "order by c.clientname asc";
    else
        s = "select c.*" + contactFields + " from clients c " + (contacts ? ", contacts ct " : "") +
            "where c.storniert is null " + (contacts ? "and c.maincontact_nr = ct.contact_nr " : "") +
            "order by c.clientname";
    s = SQLSetOrderBy(s, GetSQLSortOrder());
    // This replaces the statement built above, its order included. A client gives one row for each
    // of its undeleted categories, so one that is in two categories appears twice. It must come
    // before the conditions below, which are added to the final statement.
    if (fGroupBy == hlgbclCategory)
        s = "select c.*, cc.clientcategory_nr,cc.categoryname from clients c, clientcategory cc, clientclientcategory "
            "ccc  where c.storniert is null and cc.storniert is null and ccc.storniert is null  and c.client_nr = "
            "ccc.client_nr and ccc.clientcategory_nr = cc.clientcategory_nr  order by cc.categoryname, "
            "cc.clientcategory_nr,c.clientname";

    // 6-9: currency, categories, creation date, the placeholder client.
    if (FilterCurrency > 0 && !Env.Switches().PricetablesActive) {
        params.Add("clcurrency", Variant(FilterCurrency));
        // A client without a currency counts as one in the system currency, so the null rows
        // belong to that filter and to no other.
        add(FilterCurrency == Env.Switches().SystemCurrency ? "c.currency_lcid is null or c.currency_lcid = :clcurrency"
                                                            : "c.currency_lcid = :clcurrency");
    }
    // The call also binds the category numbers under names starting with "clcat". An empty text
    // means that there is nothing to filter by.
    const std::string categories = HLSQLGuidListCondition("clientcategory_nr", FilterCategory_Nr, "clcat", params);
    if (!categories.empty())
        add("c.client_nr in (select client_nr from clientclientcategory where storniert is null and " + categories +
            ")");
    // The range is worked out again on local copies, so a named range follows the current day even
    // if it was chosen earlier, and this const method leaves the stored dates alone. A
    // user-defined range keeps the stored dates.
    TDateTime from = FilterDateFrom, till = FilterDateTill;
    HLGetFilterDateRange(fFilterDate, from, till);
    // Cutting off the time of day makes the bounds whole days: 45000.6 becomes 45000. A bound of 0
    // or below is open.
    from = std::floor(from);
    till = std::floor(till);
    if (from > 0) {
        params.SetDateTime("cldatefrom", from);
        add("c.date_created >= :cldatefrom ");
    }
    if (till > 0) {
        // The upper bound is the start of the next day with "<", so the last day counts in full:
        // for 45000, a client created at 45000.99 is below 45001 and is included.
        params.SetDateTime("cldatetill", till + 1);
        add("c.date_created < :cldatetill ");
    }
    add("c.client_nr <> :emptyguid ");

    // The term is bound once per statement, with wildcards on both sides, and a condition may name
    // :clsearch several times, as the street and e-mail searches do. Call it once per query, as a
    // second call would add the name again.
    const auto addSearch = [&](const std::string& condition) {
        params.Add("clsearch", Variant("%" + search + "%"));
        add(condition);
    };
    // Unlike addSearch, this passes the whole statement through HLBuildSQLSearchFilter and stores
    // the result back, because that function puts the condition into the statement itself.
    const auto addTerms = [&](const std::string& term, const std::string& condition) {
        s = HLBuildSQLSearchFilter(nullptr, term, s, condition, params);
    };
    // 10: the client number or reference replaces the search, state, assignment, selection and alphabet filters.
    if (!FilterClientId.empty() || (FilterSearchField == hlsfClientId && !search.empty())) {
        // A set FilterClientId wins over the search text.
        const std::string id = FilterClientId.empty() ? search : FilterClientId;
        // A text that is not a number of up to nine digits is bound as 0 and can match by
        // reference: "A-17" gives number 0 and reference "A-17", while "4711" is compared both
        // ways.
        params.Add("clclientid", Variant(IsWholeNumber(id) ? std::stoi(id) : 0));
        params.Add("clclientref", Variant(id));
        add("c.clientid = :clclientid or c.clientreference = :clclientref");
    } else {
        // 11, 12: the search text by its field.
        std::string wild = search;
        // An asterisk becomes the SQL wildcard in the copy used by the addTerms searches: "mei*er"
        // turns into "mei%er".
        std::replace(wild.begin(), wild.end(), '*', '%');
        // The switch is the body of this if, and the else after it belongs to the same if: an
        // empty text with the category field lists the clients that have no undeleted category.
        if (!search.empty()) switch (FilterSearchField) {
            case hlsfClientname:
                // The name search also finds a client whose reference equals the term exactly, or
                // one with a contact whose address name contains it.
                addTerms(wild, "(" + Like("c.clientname") + " or c.clientreference = %s or " +
                                   ContactExists(Like("cts.clientnameaddress")) + ")");
                break;
            case hlsfContactname:
                addSearch(ContactExists(LikeParam("cts.name", "clsearch")));
                break;
            case hlsfCity:
                addSearch(ContactExists(LikeParam("cts.city", "clsearch")));
                break;
            case hlsfZip:
                addSearch(ContactExists(LikeParam("cts.zip", "clsearch")));
                break;
            case hlsfCountry:
                addSearch(ContactExists(LikeParam("cts.country", "clsearch")));
                break;
            case hlsfState:
                addSearch(ContactExists(LikeParam("cts.state", "clsearch")));
                break;
            case hlsfStreet:
                addSearch(ContactExists(LikeParam("cts.address1", "clsearch") + " or " +
                                        LikeParam("cts.address2", "clsearch")));
                break;
            case hlsfEmail:
                addSearch(
                    ContactExists(LikeParam("cts.email1", "clsearch") + " or " + LikeParam("cts.email2", "clsearch")));
                break;
            case hlsfPhone:
                // The phone condition is built first and binds its number variants; addSearch then
                // binds :clsearch, which the same condition uses for the three stripped phone
                // fields.
                addSearch(ContactExists(HLContactPhoneCondition("cts", search, "clsearch", params)));
                break;
            case hlsfKeyword:
                addSearch(LikeParam("c.keywords", "clsearch"));
                break;
            case hlsfCategory:
                // The category name is bound as typed, without added wildcards, so it must match
                // as a whole unless the user enters a percent sign.
                params.Add("clcategory", Variant(search));
                add("exists (select ccs.client_nr from clientclientcategory ccs, clientcategory cgs where "
                    "ccs.client_nr "
                    "= c.client_nr and ccs.clientcategory_nr = cgs.clientcategory_nr and ccs.storniert is null and "
                    "cgs.storniert is null and cgs.categoryname LIKE :clcategory)");
                break;
            case hlsfUserdef:
                // The field number becomes part of a column name and cannot be bound, so it is
                // limited to the ten existing fields; another number adds no condition.
                if (FilterUserField >= 1 && FilterUserField <= 10)
                    addTerms(wild, Like("c.userdefined" + std::to_string(FilterUserField)));
                break;
            case hlsfNote:
                addSearch("exists (select ns.note_nr from notes ns where ns.client_nr = c.client_nr and ns.storniert "
                          "is null and (" +
                          LikeParam("ns.subject", "clsearch") + " or " +
                          LikeParam("{fn CONVERT(ns.text, CHAR)}", "clsearch") + "))");
                break;
            case hlsfInvoicenumber:
                addSearch("exists (select ivs.invoice_nr from invoices ivs where ivs.client_nr = c.client_nr and "
                          "ivs.storniert is null and " +
                          LikeParam("ivs.invoicenumber", "clsearch") + ")");
                break;
            case hlsfDocumentname:
                addSearch("exists (select dps.document_nr from documentprojects dps, documents ds where "
                          "dps.client_nr = c.client_nr and dps.document_nr = ds.document_nr and dps.storniert is null "
                          "and ds.storniert is null and " +
                          LikeParam("ds.title", "clsearch") + ")");
                break;
            // A text for this field was already handled by the client number branch above, so
            // nothing is left to do here.
            case hlsfClientId:
                break;
            }
        else if (FilterSearchField == hlsfCategory)
            add("c.client_nr not in (select client_nr from clientclientcategory ccc, clientcategory cc  where "
                "ccc.clientcategory_nr = cc.clientcategory_nr and ccc.storniert is null and  cc.storniert is null ) ");

        // 13, 14: the state and the project assignments.
        const std::string project = "exists (select p.project_nr from projects p where p.client_nr = c.client_nr and "
                                    "p.storniert is null and ";
        // This prefix and the one for projects leave their "exists (" open. Each case that uses
        // them must end with one extra closing parenthesis.
        const std::string contact = "exists (select ctc.contact_nr from contacts ctc where ctc.client_nr = "
                                    "c.client_nr and ctc.storniert is null and ";
        switch (FilterState) {
        case hlfsclActive:
            add("c.active <> 0 ");
            break;
        case hlfsclInactive:
            add("c.active = 0 ");
            break;
        case hlfsclProjectsAssigned:
            add(HLClientsProjectsAssignedCondition(Env.Switches().UseProjectAssignments));
            break;
        case hlfsclOpenInvoices:
            add("c.client_nr in (select client_nr from invoices where date_payed is null and storniert is null) ");
            break;
        case hlfsclOpenProjectItems:
            // A client qualifies through a project item that is accountable and has no undeleted
            // invoice item; an item whose invoice items were all deleted counts as open again.
            add(project + "exists (select pi.projectitem_nr from projectitems pi where pi.project_nr = p.project_nr "
                          "and pi.storniert is null and pi.accountable <> 0 and not exists (select ii.invoiceitem_nr "
                          "from invoiceitems ii where ii.projectitem_nr = pi.projectitem_nr and ii.storniert is "
                          "null)))");
            break;
        case hlfsclOpenProjects:
            add("exists (select p.client_nr from projects p where p.client_nr = c.client_nr and state <= 2 and "
                "p.storniert is null )");
            break;
        case hlfsclOpenTodos:
            add(project + "exists (select td.todo_nr from todo td where td.project_nr = p.project_nr and td.storniert "
                          "is null and td.istemplate <> 1 and td.donedate is null))");
            break;
        case hlfsclOpenTimestamps:
            add(project + "p.accountmode = 2 and exists (select t.times_nr from times t where t.project_nr = "
                          "p.project_nr and t.storniert is null and t.state = 0))");
            break;
        case hlfsclOpenQuotes:
            add("c.client_nr in (select client_nr from quotes where state = 0 and storniert is null) ");
            break;
        case hlfsclBirthdaycardlist: {
            const int month = Env.CurrentMonth();
            // The list is for the coming month: in May, 5 % 12 + 1 gives 6, and in December 12 %
            // 12 + 1 gives 1, so the year's end wraps to January.
            params.Add("clmonth", Variant(month % 12 + 1));
            add(contact + "ctc.send_card_birthday = 1 and ctc.birthday is not null and {fn MONTH(ctc.birthday)} = "
                          ":clmonth)");
            break;
        }
        case hlfsclChristmascardlist:
            add(contact + "ctc.send_card_christmas = 1)");
            break;
        case hlfsclChristmasgiftlist:
            add(contact + "ctc.send_gift_christmas = 1)");
            break;
        case hlfsclAll:
            break;
        }
        if (FilterProjectAssignments == hlfsasProjectsAssigned)
            add(HLClientsProjectsAssignedCondition(Env.Switches().UseProjectAssignments));
    }

    // 15, 16: security level and visibility.
    if (!HLIsAdminUser(user)) {
        params.Add("cllevel", Variant(user.Securitylevel));
        add("(c.securitylevel <= :cllevel or c.securitylevel is null) ");
    }
    const THLVisibilityRights rights = VisibilityRights();
    const bool anyRight = HasRight(rights.All) || HasRight(rights.Workgroup) || HasRight(rights.InChargeOfProject) ||
                          HasRight(rights.InChargeOfWorkgroupUsers);
    const auto own = [&] {
        // The limit to own clients applies in the own mode, and also in other modes if the user
        // holds none of the four rights, so a saved wider mode does not widen the list after the
        // rights are gone.
        if (Visibilitymode != hlvmOwn && anyRight) return;
        // Own clients are those the user created or has a project assignment for. Without project
        // assignments in the settings, no condition is added here.
        if (Env.Switches().UseProjectAssignments)
            add("(c.creator_nr = :cluser) or (c.client_nr in (select p.client_nr from projects p,userprojects up "
                "where up.project_nr = p.project_nr and up.storniert is null and p.storniert is null and up.user_nr = "
                ":cluser))");
    };
    // The values are matched to the fields of THLClientsVisibility by position, so a change in the
    // order of its members must be repeated here.
    const THLClientsVisibility visibility{WorkgroupsActive(), Env.Switches().WorkgroupMode, Visibilitymode,
                                          HasRight(rights.Workgroup), FilterWorkgroup_Nr};
    // The call adds its conditions and also reports whether workgroups decided the visibility; if
    // they did not, the limit to own clients is considered.
    if (!HLClientsAddWorkgroupVisibility(sql, user, visibility, "cl")) own();
    // The mode alone is not enough; the right must be held too. In that case own() has added
    // nothing, so this condition decides: the user must lead an undeleted project of the client,
    // as first or second in charge.
    if (Visibilitymode == hlvmInChargeOfProject && HasRight(rights.InChargeOfProject))
        add("exists (select p.project_nr from projects p where p.client_nr = c.client_nr and p.storniert is null and "
            "(p.user_nr = :cluser or p.secondincharge_nr = :cluser))");

    // 17, 18: the loaded client selection and the alphabet.
    if (FilterClientId.empty()) {
        // Both the selection's number and its checked clients are needed; with either one empty,
        // no condition is added. Each client gets its own parameter, clsel1, clsel2 and so on,
        // joined by OR.
        if (!ClientSelection_Nr.empty() && !FilterGUIDS.empty()) {
            std::string terms;
            for (std::size_t i = 0; i < FilterGUIDS.size(); ++i) {
                const std::string name = "clsel" + std::to_string(i + 1);
                params.Add(name, Variant(FilterGUIDS[i]));
                terms += (terms.empty() ? "" : " OR ") + std::string(" (c.client_nr = :") + name + ") ";
            }
            add(terms);
        }
        if (FilterAlphabet > 0 && FilterAlphabet <= 26) {
            // The letter comes from its character code: 1 gives 65, "A", and 26 gives 90, "Z", so
            // the pattern for 2 is "B%". Numbers outside 1 to 26 do not filter.
            params.Add("clletter", Variant(std::string(1, static_cast<char>(64 + FilterAlphabet)) + "%"));
            add("c.clientname like :clletter ");
        }
    }
    // 19: the one client (also with the number filter, so that a single row is never read as another).
    if (!guid_nr.empty()) {
        params.Add("clclient", Variant(guid_nr));
        add("c.client_nr = :clclient ");
    }
    return sql;
}

} // namespace hl
