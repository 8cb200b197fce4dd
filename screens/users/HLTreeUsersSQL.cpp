// The user list's query and its sort order: the select list by the visible columns, the statement by grouping, the
// filters and the visibility by rights and workgroups. Every value from outside (numbers of users, workgroups,
// groups, projects, departments and sites, search terms, letters) is a bound parameter.
#include "screens/users/HLTreeUsersBase.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

namespace hl {

namespace {

// Appends copies with name, value and data type, so the parameters already in the target stay.
void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// An employment valid today (alias em).
constexpr const char* kEmploymentToday = "em.date_start <= :date and (em.date_end is null or em.date_end >= :date)";

// Sort fields that keep the rows of one group next to each other, put before the column the user
// sorts by. No grouping gives an empty prefix. The fields for workgroup and user group don't reach
// the list query, because BuildSQL leaves the fixed order of those two statements alone.
std::string GroupPrefix(TqdHLTreeUsersGroupBy group) {
    switch (group) {
    case hlgbuAlphabet:
        return "lastname,firstname";
    case hlgbuWorkgroup:
        return "wg.groupname,lastname,firstname";
    case hlgbuUsergroup:
        return "ug.groupname,lastname,firstname";
    case hlgbuLoginmode:
        return "loginmode,lastname,firstname";
    case hlgbuSecuritylevel:
        return "securitylevel,lastname,firstname";
    case hlgbuAccessmode:
        return "accessmode,lastname,firstname";
    case hlgbuDepartment:
        return "cs.sitename, dep.departmentname, lastname, firstname";
    case hlgbuCompanysite:
        return "cs.sitename";
    default:
        return "";
    }
}

// The table is read by THLUsersColumnIndex, so it needs one entry per header column in exactly
// that order. An empty entry marks a column without a sort field of its own.
std::string SortField(int column) {
    static const char* const fields[] = {
        "persnr",
        "lastname",
        "firstname",
        "shortcut",
        "admin",
        "active",
        "costcenter",
        "isloggedin",
        "lastlogin",
        "securitylevel",
        "loginmode",
        "HoursDay",
        "HoursDayPlan",
        "DaysWeek",
        "email",
        "mainworkgroup_nr",
        "hascti,hasreporting,hasoutlook",
        "applicationversion",
        "title",
        "nickname",
        "date_created",
        "",
        "accessmode",
        "",
    };
    // The range is tested before the table is read, so -1 (no sort column) is fine. Column 21
    // (vtcuPricegroup) has an empty entry and sorts by last and first name.
    if (column < 0 || column >= kHLUsersColumnCount || fields[column][0] == 0) return "lastname,firstname";
    return fields[column];
}

} // namespace

std::string TqdHLTreeUsersBase::GetSQLSortOrder() const {
    // With grouping by login mode and sort column 14, the prefix "loginmode,lastname,firstname" is
    // combined with "email" in the given direction.
    return AddOrderByField(GroupPrefix(fGroupBy), SortField(SortColumn), SortDirection);
}

// Chooses a base statement by grouping and then adds one condition per active filter, each value
// going into sql.Params. The base text already ends with its order by when the conditions come, so
// they must go through HLSQLAddCondition and not be appended to the string.
THLListSQL TqdHLTreeUsersBase::BuildSQL(const std::string& user_nr) const {
    THLListSQL sql;
    THLDBParams& params = sql.Params;
    const THLUserContext& user = User();
    const bool multi = WorkgroupsActive() && Env.WorkgroupMode == hlwmMultiWorkgroup;
    const TqdHLTreeUsersGroupBy group = fGroupBy;
    const bool byPlace = group == hlgbuDepartment || group == hlgbuCompanysite;

    // These fields are read whatever columns are shown. The extensions column needs no test below
    // because its three Has fields are already here.
    std::string select = "u.user_nr,u.active,u.admin,u.nickname,u.title,u.date_created,u.HasCTI,u.HasReporting,"
                         "u.HasOutlook,u.accessmode,u.cardnumber ";
    // The aliases cs, dep and em exist only in the from clause for department and site, so these
    // fields must depend on the same flag as that clause.
    if (byPlace) select += ",cs.sitename, dep.departmentname, em.companysite_nr, em.department_nr";
    if (Visible(vtcuPricegroup)) select += ",u.pricegroup_nr";
    // A field that the grouping works with is read even while its column is hidden; the same holds
    // for last name, security level and login mode below.
    if (Visible(vtcuMainWorkgroup) || group == hlgbuWorkgroup) select += ",u.mainworkgroup_nr";
    if (Visible(vtcuLastname) || group == hlgbuAlphabet) select += ",u.lastname";
    if (Visible(vtcuFirstname)) select += ",u.firstname";
    if (Visible(vtcuPersNr)) select += ",u.persnr";
    if (Visible(vtcuUsername)) select += ",u.shortcut";
    if (Visible(vtcuIsLoggedIn)) select += ",u.IsLoggedIn";
    if (Visible(vtcuLastLogin)) select += ",u.LastLogin";
    if (Visible(vtcuSecurityLevel) || group == hlgbuSecuritylevel) select += ",u.SecurityLevel";
    if (Visible(vtcuLoginmode) || group == hlgbuLoginmode) select += ",u.Loginmode";
    if (Visible(vtcuEmail)) select += ",u.email";
    if (Visible(vtcuCostcenter)) select += ",u.costcenter";
    if (Visible(vtcuHoursPerDay)) select += ",u.HoursDay";
    if (Visible(vtcuHoursPerDayPlanned)) select += ",u.HoursDayPlan";
    select += ",u.applicationversion";
    if (Visible(vtcuDaysPerWeek)) select += ",u.DaysWeek";

    std::string& s = sql.SQL;
    s = "select " + select;
    // One row per membership: a user in three workgroups comes three times, a user in none is
    // missing. The workgroup number follows the name in the order, so two workgroups of the same
    // name don't mix their rows.
    if (group == hlgbuWorkgroup && multi) {
        s += ",wg.groupname,wg.workgroup_nr from users u, workgroups wg, workgroupusers wgu  where u.storniert is "
             "null and wg.storniert is null and wgu.storniert is null and  u.user_nr = wgu.user_nr and "
             "wgu.workgroup_nr = wg.workgroup_nr  order by wg.groupname, wg.workgroup_nr, lastname, firstname";
    } else if (group == hlgbuWorkgroup) {
        // Without multiple workgroups the main workgroup decides, so a user comes at most once,
        // and a user without a valid main workgroup is missing.
        s += ",wg.groupname,wg.workgroup_nr from users u, workgroups wg  where u.storniert is null and wg.storniert "
             "is null and   u.mainworkgroup_nr = wg.workgroup_nr  order by wg.groupname, wg.workgroup_nr, lastname, "
             "firstname";
    } else if (group == hlgbuUsergroup) {
        // As with memberships in workgroups, a user appears once for each user group and not at
        // all without one.
        s += ",ug.groupname,ug.usergroup_nr from users u, usergroups ug, userusergroups uug  where u.storniert is "
             "null and ug.storniert is null and uug.storniert is null and  u.user_nr = uug.user_nr and "
             "uug.usergroup_nr = ug.usergroup_nr  order by ug.groupname, ug.usergroup_nr, lastname, firstname";
    } else if (byPlace) {
        // The joins leave out users without an employment valid today, and a user with two such
        // employments comes twice. The date stays a named parameter, :date, which this method does
        // not add to Params.
        s += std::string(" from users u, employments em, companysites as cs, departments as dep  where u.storniert is "
                         "null   and em.user_nr = u.user_nr and ") +
             kEmploymentToday +
             " and em.storniert is null and cs.companysite_nr = em.companysite_nr  and dep.department_nr = "
             "em.department_nr  order by cs.sitename, dep.departmentname, u.lastname, u.firstname";
        // The header's sort column takes effect here and in the ungrouped form. The workgroup and
        // user group statements keep their fixed order.
        s = SQLSetOrderBy(s, GetSQLSortOrder());
    } else {
        s += " from users u where u.storniert is null order by lastname, firstname";
        s = SQLSetOrderBy(s, GetSQLSortOrder());
    }

    // Both helpers work on the same sql object: add extends the text, bind its parameters. A
    // filter needs both under the same name.
    const auto add = [&sql](const std::string& condition) { HLSQLAddCondition(sql, condition); };
    const auto bind = [&params](const char* name, const std::string& value) { params.Add(name, Variant(value)); };

    // 1-9: the personnel number replaces the value filters.
    if (FilterPersnr >= 1) {
        // Besides the value filters, the HLADMIN exclusion and the active state fall away too, so
        // a number also finds an inactive user. The conditions from the master department on still
        // apply.
        params.Add("upersnr", Variant(static_cast<std::int64_t>(FilterPersnr)));
        add("u.persnr = :upersnr ");
    } else {
        if (!fFilterText.empty()) {
            // One parameter serves all three names. The percent signs find the text anywhere in a
            // name, and UCASE on both sides makes the search ignore case.
            bind("usearch", "%" + fFilterText + "%");
            add("{fn UCASE(u.firstname)} like {fn UCASE(:usearch)} or {fn UCASE(u.lastname)} like "
                "{fn UCASE(:usearch)} or {fn UCASE(u.nickname)} like {fn UCASE(:usearch)}");
        }
        // The null test is needed because a comparison with null is not true in SQL; without it
        // users with no shortcut would vanish.
        if (OptionsExt.Contains(hloeuNoHLADMIN)) add("(u.shortcut <> 'HLADMIN' or u.shortcut is null)");
        // With hlfsuAll neither condition is added. A user whose active field is null matches
        // neither of the two and shows up only there.
        if (FilterState == hlfsuActive) add("u.active <> 0 ");
        if (FilterState == hlfsuInactive) add("u.active = 0 ");
        if (FilterAlphabet >= 1 && FilterAlphabet <= 26) {
            // 64 is the code before "A": 1 gives "A%", 3 gives "C%" and 26 gives "Z%". The range
            // test above keeps other characters out.
            bind("ualpha", std::string(1, static_cast<char>(64 + FilterAlphabet)) + "%");
            add("u.lastname like :ualpha ");
        }
        if (!FilterWorkgroup_Nr.empty()) {
            bind("uworkgroup", FilterWorkgroup_Nr);
            // When grouped by workgroup the joined row itself is tested. With the subselect, a
            // user in workgroups A and B would still appear under B when the filter asks for A.
            add(group == hlgbuWorkgroup ? "wg.workgroup_nr = :uworkgroup "
                                        : "u.user_nr in (select user_nr from workgroupusers where storniert is null "
                                          "and workgroup_nr = :uworkgroup) ");
        }
        if (!FilterUsergroup_Nr.empty()) {
            bind("uusergroup", FilterUsergroup_Nr);
            add("u.user_nr in (select user_nr from userusergroups where storniert is null and usergroup_nr = "
                ":uusergroup) ");
        }
        // The name serves as parameter and as placeholder, so each call needs its own: both
        // project filters can be set at once.
        const auto assignment = [&](bool notIn, const char* name, const std::string& project) {
            bind(name, project);
            add(std::string(notIn ? "u.user_nr not in" : "u.user_nr in") +
                " (select user_nr from userprojects where storniert is null and project_nr = :" + name + ") ");
        };
        if (!FilterProject_Nr.empty() && Env.UseProjectAssignments)
            assignment(OptionsExt.Contains(hloeuShowOnlyUserNotAssignedToProject), "uproject", FilterProject_Nr);
        if (!FilterNotInProject_Nr.empty() && Env.UseProjectAssignments)
            assignment(true, "unotinproject", FilterNotInProject_Nr);
    }

    // 10-14: master department and site, access modes, employments, the checked users.
    if (!MasterDepartment_Nr.empty()) {
        bind("udepartment", MasterDepartment_Nr);
        // There is no date test, so a past employment in the department counts as well.
        add("u.user_nr in (select user_nr from employments where storniert is null and department_nr = "
            ":udepartment) ");
    }
    if (!MasterCompanySite_Nr.empty()) {
        bind("usite", MasterCompanySite_Nr);
        // The site is found through the department of the employment, not through the employment's
        // own companysite_nr that the grouping by site uses.
        add("u.user_nr in (select e.user_nr from employments e, departments d where e.department_nr = "
            "d.department_nr and e.storniert is null and d.storniert is null and d.companysite_nr = :usite) ");
    }
    if (OptionsExt.Contains(hloeuShowOnlyUsersWithWorktime))
        add("(u.accessmode = 2 or u.accessmode = 0)");
    else if (OptionsExt.Contains(hloeuShowOnlyUsersWithProjecttime))
        add("(u.accessmode = 1 or u.accessmode = 0)");
    if (UsageMode == hlumWorktime) {
        // The bracket is left open on purpose: each case closes it, and the last one adds its date
        // test before doing so.
        const std::string employed =
            " (select user_nr from employments where storniert is null and (date_start is not null) ";
        switch (FilterEmployment) {
        case hlfempWithAnyEmployment:
            add("u.user_nr in" + employed + ")");
            break;
        case hlfempWithoutAnyEmployment:
            add("u.user_nr not in" + employed + ")");
            break;
        case hlfempWithEmploymentValidToday:
            add("u.user_nr in" + employed + "and (date_end is null or date_end >= :date) )");
            break;
        default:
            break;
        }
    }
    if (OptionsExt.Contains(hloeuUseFilterGUIDS)) {
        // An empty choice must show nobody. Without this condition the list would show every user
        // the other filters let through.
        if (FilterGUIDS.empty()) {
            add("(1 = 0)");
        } else {
            std::string terms;
            // Two users give "(u.user_nr = :uguid1) OR (u.user_nr = :uguid2)". The brackets added
            // around the terms below keep the ORs together as one condition.
            for (std::size_t i = 0; i < FilterGUIDS.size(); ++i) {
                const std::string name = "uguid" + std::to_string(i + 1);
                params.Add(name, Variant(FilterGUIDS[i]));
                terms += (terms.empty() ? "" : " OR ") + std::string(" (u.user_nr = :") + name + ") ";
            }
            add("(" + terms + ")");
        }
    }

    // 15: visibility.
    const THLVisibilityRights rights = HLVisibilityRightsOfObjectType(hlotUser);
    // An object type can leave a right's name empty; that counts as a right not held, and HasRight
    // isn't asked.
    const auto holds = [this](const std::string& right) { return !right.empty() && HasRight(right); };
    const TqdHLVisibilityMode mode = Visibilitymode;
    // The condition and its parameters come as a pair; adding one without the other would leave a
    // placeholder without a value.
    const auto takeCondition = [&](const THLSQLWorkgroupCondition& c) {
        AddParams(params, c.Params);
        add(c.Condition);
    };
    const std::string ownOnly = "u.user_nr = :uuser";
    if (WorkgroupsActive()) {
        if (mode == hlvmWorkgroup && holds(rights.Workgroup)) {
            if (multi)
                takeCondition(HLBuildSQLWorkgroupVisibilityFilter(user, "u", "", user.UserNr, FilterWorkgroup_Nr,
                                                                  rights.InChargeOfWorkgroupUsers,
                                                                  rights.InChargeOfWorkgroupProjects, params));
            else if (!user.MainWorkgroupNr.empty())
                takeCondition(HLBuildSQLWorkgroupUsersFilter(user, "u", user.UserNr, user.MainWorkgroupNr, params));
        } else if (multi && mode == hlvmInChargeOfWorkgroup && holds(rights.InChargeOfWorkgroupUsers)) {
            // What being in charge means depends on the usage: for work time the users of the led
            // workgroups are taken, otherwise the filter built for their projects.
            takeCondition(UsageMode == hlumWorktime ? HLBuildSQLInChargeOfWorkgroupUsersFilter(
                                                          user, "u", user.UserNr, FilterWorkgroup_Nr, params)
                                                    : HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(
                                                          user, "u", user.UserNr, FilterWorkgroup_Nr, params));
        } else if (!((mode == hlvmInChargeOfProject && holds(rights.InChargeOfProject)) ||
                     (mode == hlvmInChargeOfEmployee && holds(rights.InChargeOfEmployee)) ||
                     (mode == hlvmAll && holds(rights.All)))) {
            // The fallback while workgroups are active: a mode whose right is missing shows the
            // user's own row. The project and employee modes pass here with their right and are
            // narrowed further down.
            add(ownOnly);
        }
    } else {
        // Without workgroups any one of the five rights opens the list. Only the own mode, or a
        // logged-in user with none of them, is held to the own row here.
        const bool anyRight = holds(rights.All) || holds(rights.Workgroup) || holds(rights.InChargeOfProject) ||
                              holds(rights.InChargeOfWorkgroupUsers) || holds(rights.InChargeOfEmployee);
        if (mode == hlvmOwn || (!anyRight && user.LoggedIn())) add(ownOnly);
    }

    // 16, 17: the users of the led projects, the supervised employees.
    if (mode == hlvmInChargeOfProject && holds(rights.InChargeOfProject))
        add("u.user_nr in (select up.user_nr from userprojects up, projects p, projects pp  where p.project_nr = "
            "up.project_nr and pp.project_nr = p.parent_project_nr and  (((p.user_nr = :uuser or pp.user_nr = "
            ":uuser or p.secondincharge_nr = :uuser or pp.secondincharge_nr = :uuser) and p.storniert is null) )  "
            "and up.storniert is null)");
    // Three ways lead to a supervised employee: as supervisor in the employment, as supervisor of
    // its active department, or as supervisor named in a vacation request. The first two need an
    // employment valid today.
    if (mode == hlvmInChargeOfEmployee && holds(rights.InChargeOfEmployee))
        add(std::string("u.user_nr in (select distinct em.user_nr from employments em where em.storniert is null "
                        "and ") +
            kEmploymentToday +
            " and (em.supervisor_nr = :uuser or em.supervisor2_nr = :uuser)) OR u.user_nr in (select distinct "
            "em.user_nr from employments em, departments dep where em.storniert is null and dep.storniert is null "
            "and dep.active = 1 and dep.department_nr = em.department_nr and " +
            kEmploymentToday +
            " and (dep.supervisor_nr = :uuser or dep.supervisor2_nr = :uuser)) OR u.user_nr in (select distinct "
            "vr.user_nr from vacationrequests vr where vr.storniert is null and (vr.supervisor_nr = :uuser or "
            "vr.supervisor2_nr = :uuser))");

    // 18, 19: the host's condition and the one user.
    if (!FilterSQL.empty() && mode != hlvmAll) add(FilterSQL);
    // This comes on top of the filters and the visibility, so an empty result can also mean that
    // the user exists but is filtered out.
    if (!user_nr.empty()) {
        bind("uone", user_nr);
        add("u.user_nr = :uone ");
    }
    // Several branches write :uuser, some many times, and FilterSQL may hold it too. Looking at
    // the finished text binds it once, and not at all when no condition uses it, so this has to
    // stay last.
    if (s.find(":uuser") != std::string::npos) bind("uuser", user.UserNr);
    return sql;
}

} // namespace hl
