// The contact list model: groupings and the duplicate check, the header's columns, the user parameters, the query
// with its sort order and the texts of a contact. Every value from outside (numbers of users, clients, contacts and
// workgroups, search terms, letters) is a bound parameter.
#include "screens/clients/HLTreeContactList.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>
#include <cctype>

namespace hl {

namespace {

// A text of blanks alone gives an empty string. Once a first character is found, the search from
// the end must find one too, so the length is at least 1: "  Bonn " has first 2 and last 5, which
// gives 5 - 2 + 1 = 4 characters.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Empty parts are skipped, and the separator depends on what the result already holds, not on the
// part's position. So {"", "a", "", "b"} with ", " gives "a, b", without leading or doubled
// separators. Callers rely on this and push parts without checking them.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string result;
    for (const std::string& p : parts)
        if (!p.empty()) result += (result.empty() ? "" : separator) + p;
    return result;
}

// The search text must not be empty, because an empty one would match at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. The quote replacement needs this: its new text
    // contains the quote itself and would otherwise be found again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Upper case on both sides makes the comparison independent of case. The field goes into the SQL
// as it stands, so it has to be a column name from the code. The parameter is named without its
// colon, and the caller binds it, including the % signs.
std::string Like(const std::string& field, const std::string& param) {
    return "{fn UCASE(" + field + ")} LIKE {fn UCASE(:" + param + ")}";
}

// At most nine digits pass, so the largest value, 999999999, fits a 32-bit int and std::stoi
// cannot overflow. Signs, blanks and an empty text fail. The lambda takes unsigned char because
// isdigit is undefined for negative values.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

// A column the row lacks reads as an empty text, the same as an empty value.
std::string Field(const THLDataSet& row, const std::string& name) {
    THLDBField* f = const_cast<THLDataSet&>(row).FindField(name);
    return f ? f->AsString() : std::string();
}

// The column "name" holds the last name. The salutation is stored as a number and becomes its text
// here; an empty field counts as 0. Street lines, city, state and country are trimmed so that a
// value of blanks counts as empty and Joined drops it.
THLContactTexts TextsOf(const THLDataSet& row) {
    THLContactTexts c;
    c.clientname = Field(row, "clientname");
    c.clientnameaddress = Field(row, "clientnameaddress");
    c.firstname = Field(row, "firstname");
    c.lastname = Field(row, "name");
    c.salutation = HLGetSalutationText(static_cast<int>(std::atoi(Field(row, "salutation").c_str())));
    c.address1 = Trimmed(Field(row, "address1"));
    c.address2 = Trimmed(Field(row, "address2"));
    c.zip = Field(row, "zip");
    c.city = Trimmed(Field(row, "city"));
    c.state = Trimmed(Field(row, "state"));
    c.country = Trimmed(Field(row, "country"));
    c.textualaddress = Field(row, "textualaddress");
    c.phone1 = Field(row, "phone1");
    c.phone2 = Field(row, "phone2");
    c.mobile = Field(row, "mobile");
    c.email1 = Field(row, "email1");
    c.email2 = Field(row, "email2");
    return c;
}

} // namespace

std::string HLContactAddressText(const THLContactTexts& c, const std::string& separator, bool addClient,
                                 bool addContact, bool replaceQuotes) {
    std::vector<std::string> parts;
    // The client name kept for the address goes before the general one, which is the fallback.
    if (addClient) parts.push_back(c.clientnameaddress.empty() ? c.clientname : c.clientnameaddress);
    // The last name decides: without it the salutation and first name are left out as well.
    if (addContact && !c.lastname.empty())
        parts.push_back((c.salutation.empty() ? "" : c.salutation + " ") +
                        (c.firstname.empty() ? "" : c.firstname + " ") + c.lastname);
    std::string text;
    if (!c.textualaddress.empty()) {
        text = Joined(parts, separator);
        // The textual address is not split into parts, so an empty line in it survives as two
        // separators in a row: "A\r\n\r\nB" with ";" gives "A;;B". A lone "\n" stays as it is.
        const std::string lines = ReplaceAll(c.textualaddress, "\r\n", separator);
        text = lines.empty() ? text : (text.empty() ? lines : text + separator + lines);
    } else {
        parts.push_back(c.address1);
        parts.push_back(c.address2);
        // Zip and city form one part, so that a blank and not the separator stands between them:
        // "12345" and "Ort" give "12345 Ort". If one is missing, the other stands alone without
        // the blank.
        parts.push_back(c.zip.empty() ? c.city : (c.city.empty() ? c.zip : c.zip + " " + c.city));
        parts.push_back(c.state);
        parts.push_back(c.country);
        text = Joined(parts, separator);
    }
    // The replacement comes last and so also covers quotes in the names and in the separator.
    return replaceQuotes ? ReplaceAll(text, "\"", "/\"") : text;
}

std::string HLContactEmailText(const THLContactTexts& c) {
    return Joined({c.email1, c.email2}, " / ");
}

// The mobile number is checked before "(M) " goes in front of it; otherwise the prefix alone would
// count as a part that is not empty. With phone1 "1", no phone2 and mobile "2" the text is "1 /
// (M) 2".
std::string HLContactPhoneText(const THLContactTexts& c) {
    return Joined({c.phone1, c.phone2, Trimmed(c.mobile).empty() ? std::string() : "(M) " + c.mobile}, " / ");
}

TqdHLTreeContactListBase::TqdHLTreeContactListBase(THLClientsEnvironment env) : Env(std::move(env)) {}

// Just these two rights are taken over from the clients. The remaining members keep their
// defaults, and BuildSQL still asks for them through HasRight.
THLVisibilityRights TqdHLTreeContactListBase::VisibilityRights() {
    const THLVisibilityRights clients = HLVisibilityRightsOfObjectType(hlotClients);
    THLVisibilityRights rights;
    rights.All = clients.All;
    rights.Workgroup = clients.Workgroup;
    return rights;
}

// An empty right name counts as not held, without asking the context. A right that an object type
// does not define therefore grants nothing.
bool TqdHLTreeContactListBase::HasRight(const std::string& right) const {
    return !right.empty() && HLContextHasRight(Env.Context, right);
}

// The switch has to be on and the module active. Without a context the switch alone decides.
bool TqdHLTreeContactListBase::WorkgroupsActive() const {
    return Env.Switches().WorkgroupMode != hlwmOff && (!Env.Context || Env.Context->Modules.Active("Workgroups"));
}

const THLUserContext& TqdHLTreeContactListBase::User() const {
    return HLContextUser(Env.Context);
}

// An empty set stands for client and name. The caption, the sort order and the group key read the
// criteria through this method, so they agree on what an empty set means; reading the member
// directly would break that.
TqdHLTreeContactListDuplicates TqdHLTreeContactListBase::Criteria() const {
    return DuplicatesCriterias.Empty() ? TqdHLTreeContactListDuplicates{hldpctClient, hldpctName} : DuplicatesCriterias;
}

std::string TqdHLTreeContactListBase::GroupByText() const {
    switch (GroupBy) {
    case hlgbctNone:
        return std::string();
    case hlgbctClient:
        return "Kunde";
    case hlgbctCity:
        return "Ort";
    case hlgbctCountry:
        return "Land";
    case hlgbctDuplicates:
        return "Dublettenprüfung";
    default:
        // The user fields have the values 4 to 13, so 6 is field 6 - 4 + 1 = 3. The duplicate
        // check, 14, needs its own case above or it would be taken for field 11.
        return UserFieldCaption(GroupBy - hlgbctUserdef1 + 1);
    }
}

std::string TqdHLTreeContactListBase::DuplicatesCriteriasText() const {
    // Indexed by the criterion's value, so the order must follow the enum. Client and phone give
    // "Kunde, Telefon".
    static const char* const names[] = {"Kunde", "Name", "Telefon", "E-Mail", "Adresse"};
    std::vector<std::string> parts;
    for (int i = hldpctClient; i <= hldpctAddress; ++i)
        if (Criteria().Contains(static_cast<TqdHLTreeContactListDuplicate>(i))) parts.emplace_back(names[i]);
    return Joined(parts, ", ");
}

// The number runs from 1 to 10. A field without a caption is reported as not visible, even if its
// own flag says shown. The second argument may be null.
std::string TqdHLTreeContactListBase::UserFieldCaption(int i, bool* visible) const {
    std::string caption;
    bool shown = true;
    HLGetUserDefFieldname(&Env.UserFields, i, caption, shown);
    if (visible) *visible = shown && !caption.empty();
    return caption;
}

// The calls must follow the order of the column enum, because the index in the header is the
// value. A column that is not available is still added, with its shown flag off, so that the
// indexes behind it do not shift. The value passed to add decides availability, not the position.
void TqdHLTreeContactListBase::DeclareColumns(THLTreeColumns& columns, int dpi) const {
    columns.clear();
    const auto add = [&](int c, const std::string& caption, int width, int min, int max, bool shown = true) {
        HLAddColumn(columns, caption, width, min, max,
                    ColumnsAvailable.Contains(static_cast<TqdHLTreeContactListColumn>(c)) && shown, hlcaLeft, 0, "",
                    dpi);
    };
    add(hlctClientname, "Kunde", 180, 100, 600);
    add(hlctName, "Name", 150, 100, 600);
    add(hlctContacttype, "Adressart", 120, 50, 200);
    add(hlctDescription, "Pos./Abteilung", 120, 60, 200);
    add(hlctAddress, "Adresse", 200, 50, 800);
    add(hlctCity, "Ort", 100, 50, 200);
    add(hlctState, "Bundesland", 100, 50, 200);
    add(hlctCountry, "Land", 100, 50, 200);
    add(hlctEmail, "E-Mail", 100, 60, -1);
    add(hlctPhone, "Telefon", 100, 50, -1);
    add(hlctFax, "Fax", 100, 50, 200);
    add(hlctWebsite, "Web", 100, 50, -1);
    add(hlctInfo, "Kommentar", 200, 60, -1);
    add(hlctBirthday, "Geburtstag", 120, 60, -1);
    add(hlctDateCreated, "Erstellt am", 100, 50, -1);
    add(hlctCreatedBy, "Erstellt von", 120, 50, -1);
    // User field i becomes column 16 + i - 1, so field 3 is column 18. It is shown if the column
    // is available and the field is visible with a caption.
    for (int i = 1; i <= 10; ++i) {
        bool shown = false;
        const std::string caption = UserFieldCaption(i, &shown);
        add(hlctUserDefined1 + i - 1, caption, 120, 50, -1, shown);
    }
}

// Stored numbers are clamped before the casts, so a damaged or foreign entry cannot yield a value
// outside the enums. A missing entry reads as 0, the first value of its enum.
void TqdHLTreeContactListBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    FilterProjectAssignments = static_cast<TqdHLTreeClientsFilterProjectAssignments>(std::clamp<std::int64_t>(
        store.ReadInteger(section, "FilterProjectAssignments", 0), 0, hlfsasProjectsAssignedOwn));
    FilterText = store.ReadString(section, "FilterText", "");
    // The upper bound matters beyond the cast: BuildSQL uses the status as an index into a table
    // of nine entries, 0 to 8.
    FilterStatus = static_cast<TqdHLTreeContactListFilterStatus>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "FilterStatus", 0), 0, hlfsctlChristmasGift));
    GroupBy = static_cast<TqdHLTreeContactListGroupBy>(
        std::clamp<std::int64_t>(store.ReadInteger(section, "GroupBy", 0), 0, hlgbctDuplicates));
    // The set is emptied first and refilled for the duplicate check alone. Under another grouping
    // it stays empty, whatever the store holds.
    DuplicatesCriterias = {};
    if (GroupBy == hlgbctDuplicates) {
        const std::int64_t bits = store.ReadInteger(section, "DuplicatesCriterias", 0);
        // Bit i stands for criterion i, so 5 = 1 + 4 selects client and phone. Bits above 16 are
        // ignored.
        for (int i = hldpctClient; i <= hldpctAddress; ++i)
            if (bits & (std::int64_t{1} << i))
                DuplicatesCriterias.Include(static_cast<TqdHLTreeContactListDuplicate>(i));
        // With no known bit set, client and name go into the member itself, and a later write
        // stores 3 instead of 0.
        DuplicatesCriterias = Criteria();
    }
}

// Writes the member and not Criteria(), so an empty set is stored as 0. The bits must match those
// ReadUserparams tests.
void TqdHLTreeContactListBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    std::int64_t bits = 0;
    for (int i = hldpctClient; i <= hldpctAddress; ++i)
        if (DuplicatesCriterias.Contains(static_cast<TqdHLTreeContactListDuplicate>(i))) bits |= std::int64_t{1} << i;
    store.WriteString(section, "FilterProjectAssignments", std::to_string(FilterProjectAssignments));
    store.WriteString(section, "FilterText", FilterText);
    store.WriteString(section, "FilterStatus", std::to_string(FilterStatus));
    store.WriteString(section, "GroupBy", std::to_string(GroupBy));
    store.WriteString(section, "DuplicatesCriterias", std::to_string(bits & 31));
}

// The group's fields come before the sort column, so that the rows of a group follow one another
// and the column orders them within it. Both take the same direction.
std::string TqdHLTreeContactListBase::GetSQLSortOrder() const {
    std::string group;
    switch (GroupBy) {
    case hlgbctNone:
        break;
    case hlgbctClient:
        // The client number behind the name keeps two clients with the same name from mixing;
        // GroupKey tells them apart by that number.
        group = "c.clientname, c.client_nr";
        break;
    case hlgbctCity:
        group = "ct.city";
        break;
    case hlgbctCountry:
        group = "ct.country";
        break;
    case hlgbctDuplicates: {
        // Indexed by the criterion, like the captions in DuplicatesCriteriasText. Client and
        // address give "c.clientname,ct.address1".
        static const char* const fields[] = {"c.clientname", "ct.name, ct.firstname, ct.salutation",
                                             "ct.phone1, ct.phone2, ct.mobile", "ct.email1,ct.email2", "ct.address1"};
        std::vector<std::string> parts;
        for (int i = hldpctClient; i <= hldpctAddress; ++i)
            if (Criteria().Contains(static_cast<TqdHLTreeContactListDuplicate>(i))) parts.emplace_back(fields[i]);
        group = Joined(parts, ",");
        break;
    }
    default:
        group = "ct.userdefined" + std::to_string(GroupBy - hlgbctUserdef1 + 1);
    }
    // Indexed by the column's value, so a new column in the enum needs its entry at the same place
    // here. A null entry leaves the default order by name in force.
    static const char* const sorts[] = {"c.clientname",
                                        "ct.name, ct.firstname",
                                        "ct.contacttype",
                                        "ct.description",
                                        "ct.address1",
                                        nullptr,
                                        "ct.state",
                                        nullptr,
                                        "ct.email1,ct.email2",
                                        "ct.phone1, ct.phone2, ct.mobile",
                                        "ct.fax",
                                        "ct.website",
                                        "ct.comment",
                                        "ct.birthday",
                                        "ct.date_created"};
    std::string sort = "ct.name, ct.firstname";
    // The lower bound is needed because -1 means no sort column. That value, the null entries and
    // the creator column (15, behind the table's end) keep the order by last and first name.
    // Columns 16 to 25 map to userdefined1 to userdefined10.
    if (SortColumn >= 0 && SortColumn < static_cast<int>(std::size(sorts)) && sorts[SortColumn])
        sort = sorts[SortColumn];
    else if (SortColumn >= hlctUserDefined1 && SortColumn <= hlctUserDefined10)
        sort = "ct.userdefined" + std::to_string(SortColumn - hlctUserDefined1 + 1);
    const std::string order = group.empty() ? std::string() : AddOrderByField(std::string(), group, SortDirection);
    return AddOrderByField(order, sort, SortDirection);
}

THLListSQL TqdHLTreeContactListBase::BuildSQL(const std::string& contact_nr) const {
    const THLUserContext& user = User();
    THLListSQL sql;
    THLDBParams& params = sql.Params;
    // Bound up front because several conditions below share :ctuser: the user's own projects and
    // the projects in the user's charge.
    params.Add("ctuser", Variant(user.UserNr));
    const auto add = [&](const std::string& condition) { HLSQLAddCondition(sql, condition); };
    // The tables are joined through equality, so a contact appears only with an existing creator
    // and a client that is not cancelled. The client's name comes from the clients table and is
    // the "clientname" that TextsOf reads.
    sql.SQL = "select ct.*, c.clientname, c.info, c.clientid, c.color as clientcolor, " +
              SQLUserNameExpressionForKind(Env.Kind, "u.firstname", "u.lastname", "u.title", "u.nickname", true) +
              " as creatorname  from contacts ct, clients c, users u  where  ct.creator_nr = u.user_nr and "
              " ct.storniert is null and c.client_nr = ct.client_nr and c.storniert is null ";
    // The order is set before any condition is added, so HLSQLAddCondition receives a statement
    // that already ends in its order clause.
    sql.SQL = SQLSetOrderBy(sql.SQL, GetSQLSortOrder());

    // a, b: the master client and the status.
    if (IsValidGUID(MasterClient_Nr)) {
        // Without a valid master client the list covers all clients, subject to the conditions
        // below.
        params.Add("ctmaster", Variant(MasterClient_Nr));
        add("ct.client_nr = :ctmaster ");
    }
    // Indexed by FilterStatus, so the order must follow the enum. The null entry at 0 is the
    // setting without a condition.
    static const char* const states[] = {nullptr,
                                         "ct.active = 1 ",
                                         "ct.active = 0 ",
                                         "ct.email1 <> '' or ct.email2 <> '' ",
                                         "ct.textualaddress <> '' or ct.address1 <> '' or ct.address2 <> ''  ",
                                         "ct.phone1 <> '' or ct.phone2 <> '' or ct.mobile <> ''  ",
                                         "ct.send_card_birthday = 1  and ct.birthday is not null ",
                                         "ct.send_card_christmas = 1 ",
                                         "ct.send_gift_christmas = 1 "};
    if (states[FilterStatus]) add(states[FilterStatus]);

    // c: the client number or reference, else the search text by its field.
    const auto addClientId = [&](const std::string& id) {
        params.Add("ctclientid", Variant(IsWholeNumber(id) ? std::stoi(id) : 0));
        params.Add("ctclientref", Variant(id));
        add("c.clientid = :ctclientid or c.clientreference = :ctclientref");
    };
    // Binds the term with % on both sides, so it matches anywhere in the field. The condition
    // passed in has to use the name :ctsearch.
    const auto addSearch = [&](const std::string& condition) {
        params.Add("ctsearch", Variant("%" + FilterText + "%"));
        add(condition);
    };
    // A client number or reference takes precedence: if it is set, the search text has no effect
    // at all.
    if (!FilterClientId.empty()) {
        addClientId(FilterClientId);
    } else if (!FilterText.empty()) {
        const auto like2 = [](const char* a, const char* b) {
            return Like(a, "ctsearch") + " or " + Like(b, "ctsearch");
        };
        switch (FilterSearchField) {
        case hlsfctClientname:
            addSearch(like2("c.clientname", "ct.clientnameaddress"));
            break;
        case hlsfctContactname:
            addSearch(Like("ct.name", "ctsearch"));
            break;
        case hlsfctStreet:
            addSearch(like2("ct.address1", "ct.address2"));
            break;
        case hlsfctCity:
            addSearch(Like("ct.city", "ctsearch"));
            break;
        case hlsfctZip:
            addSearch(Like("ct.zip", "ctsearch"));
            break;
        case hlsfctState:
            addSearch(Like("ct.state", "ctsearch"));
            break;
        case hlsfctCountry:
            addSearch(Like("ct.country", "ctsearch"));
            break;
        case hlsfctEmail:
            addSearch(like2("ct.email1", "ct.email2"));
            break;
        case hlsfctUserdef:
            // A column name cannot be a bound parameter, so the number goes into the SQL itself
            // and is limited to the ten existing fields. Outside 1 to 10 no condition is added.
            if (FilterUserField >= 1 && FilterUserField <= 10)
                addSearch(Like("ct.userdefined" + std::to_string(FilterUserField), "ctsearch"));
            break;
        case hlsfctClientId:
            addClientId(FilterText);
            break;
        case hlsfctPhone:
            // The condition is built from the parameter list as well as the text, and this happens
            // before addSearch binds ctsearch.
            addSearch(HLContactPhoneCondition("ct", FilterText, "ctsearch", params));
            break;
        }
    }

    // d, e: the project assignments and the security level.
    if (FilterProjectAssignments == hlfsasProjectsAssigned)
        add(HLClientsProjectsAssignedCondition(Env.Switches().UseProjectAssignments));
    // Administrators see clients of any level. For others the null test is needed, because a
    // comparison with null is not true in SQL and would drop clients without a level.
    if (!HLIsAdminUser(user)) {
        params.Add("ctlevel", Variant(user.Securitylevel));
        add("(c.securitylevel <= :ctlevel or c.securitylevel is null) ");
    }

    // f to h: the visibility.
    const THLVisibilityRights rights = VisibilityRights();
    const bool anyRight = HasRight(rights.All) || HasRight(rights.Workgroup) || HasRight(rights.InChargeOfProject) ||
                          HasRight(rights.InChargeOfWorkgroupUsers);
    // Limits the list to clients of projects the user is assigned to. It applies in the own mode,
    // even to users with wider rights, and in other modes to users who hold none of the rights.
    // Otherwise it returns without a condition.
    const auto own = [&] {
        if (Visibilitymode != hlvmOwn && anyRight) return;
        if (Env.Switches().UseProjectAssignments)
            add("c.client_nr in (select p.client_nr from projects p,userprojects up where up.project_nr = "
                "p.project_nr and up.storniert is null and p.storniert is null and up.user_nr = :ctuser)");
    };
    const THLClientsVisibility visibility{WorkgroupsActive(), Env.Switches().WorkgroupMode, Visibilitymode,
                                          HasRight(rights.Workgroup), FilterWorkgroup_Nr};
    // The limit to own projects is the fallback for when the workgroup helper returns false; if it
    // returns true, own() does not run.
    if (!HLClientsAddWorkgroupVisibility(sql, user, visibility, "ct")) own();
    // This condition comes on top of the visibility above and does not replace it. Both the first
    // and the second person in charge count.
    if (Visibilitymode == hlvmInChargeOfProject)
        add("exists (select p.project_nr from projects p where p.client_nr = c.client_nr and p.storniert is null and "
            "(p.user_nr = :ctuser or p.secondincharge_nr = :ctuser))");

    // i, j: the alphabet and the one contact.
    if (FilterAlphabet > 0 && FilterAlphabet <= 26) {
        // 64 is the code before "A", so 1 gives "A%" and 3 gives "C%". The range check above keeps
        // the result within A to Z.
        params.Add("ctletter", Variant(std::string(1, static_cast<char>(64 + FilterAlphabet)) + "%"));
        add("ct.name like :ctletter ");
    }
    // The contact's number is one more condition beside the filters, so a contact that the current
    // filters or rights exclude gives no row.
    if (!contact_nr.empty()) {
        params.Add("ctcontact", Variant(contact_nr));
        add("ct.contact_nr = :ctcontact ");
    }
    return sql;
}

// Rows with the same key belong to one group. The fields used here have to go with those
// GetSQLSortOrder puts first, or the rows of a group would be scattered over the list.
std::string TqdHLTreeContactListBase::GroupKey(const THLDataSet& row) const {
    const THLContactTexts c = TextsOf(row);
    // Blanks alone count as empty and give the placeholder, so such rows share one group. Any
    // other text is returned as it is, not trimmed.
    const auto orEmpty = [](const std::string& text, const char* empty) {
        return Trimmed(text).empty() ? std::string(empty) : text;
    };
    switch (GroupBy) {
    case hlgbctNone:
        return std::string();
    case hlgbctClient:
        // The number and not the name, so clients with the same name stay separate groups.
        return Field(row, "client_nr");
    case hlgbctCity:
        return orEmpty(c.city, "< ohne Ort >");
    case hlgbctCountry:
        return orEmpty(c.country, "< ohne Land >");
    case hlgbctDuplicates: {
        const std::string name =
            HLBuildContactname(c.lastname, c.firstname, std::atoi(Field(row, "salutation").c_str()), std::string());
        // Indexed by the criterion's value, as in the sort order. The address is taken without the
        // client's and the contact's name, since those are criteria of their own.
        const std::string parts[] = {c.clientname, name,
                                     Joined({c.phone1, c.phone2, c.mobile.empty() ? "" : "(M) " + c.mobile}, " / "),
                                     HLContactEmailText(c), HLContactAddressText(c, ";")};
        std::vector<std::string> key;
        for (int i = hldpctClient; i <= hldpctAddress; ++i)
            if (Criteria().Contains(static_cast<TqdHLTreeContactListDuplicate>(i))) key.push_back(parts[i]);
        // A criterion without a value drops out of the key: with name and phone chosen, a contact
        // without a phone number has its name alone as key.
        return Joined(key, ", ");
    }
    default:
        // The column follows from the grouping's value as in GroupByText: 6 reads userdefined3.
        return orEmpty(Field(row, "userdefined" + std::to_string(GroupBy - hlgbctUserdef1 + 1)), "< ohne Inhalt >");
    }
}

} // namespace hl
