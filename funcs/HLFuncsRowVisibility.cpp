// Whose rows of the user-owned records a user may see: the conditions over the users table by visibility mode.
#include "funcs/HLFuncsRowVisibility.h"

#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"

namespace hl {

namespace {

// Appends the entries under the names they already have and tests for no duplicates, so the names
// in both sets have to differ beforehand.
void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// The workgroup settings a list passes as its two switches.
THLWorkgroupSettings SettingsOf(bool workgroupsActive, bool multiWorkgroup) {
    THLWorkgroupSettings s;
    s.Active = workgroupsActive;
    s.Mode = !workgroupsActive ? hlwmOff : multiWorkgroup ? hlwmMultiWorkgroup : hlwmSingleworkgroup;
    return s;
}

// The conditions of one mode, joined by AND, with their values.
class TConditions {
public:
    void Add(const std::string& condition) {
        // An empty condition is skipped, because "()" would break the SQL.
        if (condition.empty()) return;
        // The parentheses keep an OR inside one condition from reaching into the next: "a or b"
        // followed by "c" gives "(a or b) and (c)".
        fText += fText.empty() ? "(" + condition + ")" : " and (" + condition + ")";
    }
    void Add(const THLSQLWorkgroupCondition& c) {
        // Leaves before the values are taken over, so that no value is bound for a placeholder the
        // text does not contain.
        if (c.Condition.empty()) return;
        AddParams(fResult.Params, c.Params);
        Add(c.Condition);
    }
    THLDBParams& Params() { return fResult.Params; }
    // Moves the gathered values out, so it has to be the last call on the object.
    THLSQLWorkgroupCondition Result() {
        fResult.Condition = fText;
        return std::move(fResult);
    }

private:
    std::string fText;
    THLSQLWorkgroupCondition fResult;
};

} // namespace

THLSQLWorkgroupCondition HLBuildSQLUserVisibilityFilter(const THLUserContext& user, const THLVisibilityRights& rights,
                                                        TqdHLVisibilityMode mode, THLWorkgroupMode workgroupMode,
                                                        const std::string& workgroupNr, TDateTime today,
                                                        const THLDBParams& usedParams) {
    THLWorkgroupSettings settings;
    settings.Mode = workgroupMode;
    // With the mode off the user's setting is not asked at all. Mode keeps the given value even
    // when Active turns out false; the overload called below tests Active first and reads Mode
    // only in its active branches.
    settings.Active = workgroupMode != hlwmOff && HLUserWorkgroupsActive(user);
    return HLBuildSQLUserVisibilityFilter(settings, user, rights, mode, workgroupNr, today, usedParams);
}

// The condition refers to the users table as u, so the statement that takes it needs that alias. A
// mode the user lacks the right for is not refused but narrowed.
THLSQLWorkgroupCondition HLBuildSQLUserVisibilityFilter(const THLWorkgroupSettings& settings,
                                                        const THLUserContext& user, const THLVisibilityRights& rights,
                                                        TqdHLVisibilityMode mode, const std::string& workgroupNr,
                                                        TDateTime today, const THLDBParams& usedParams) {
    // An empty right name stands for a right the list does not have and counts as not held,
    // without asking the context.
    const auto Has = [&user](const std::string& right) { return !right.empty() && user.HoldsRight(right); };
    const THLVisibilityRights& r = rights;
    const std::string& me = user.UserNr;
    TConditions c;
    THLDBParams used = usedParams;
    const auto own = [&] {
        c.Params().Add("otame", Variant(me));
        c.Add("u.user_nr = :otame");
    };
    const auto workgroupCondition = [&](const THLSQLWorkgroupCondition& w) {
        c.Add(w);
        AddParams(used, w.Params);
    };
    const THLWorkgroupMode workgroupMode = settings.Mode;
    // Without workgroups the mode hardly matters: any one of the four rights lifts the restriction
    // for modes other than hlvmOwn, and only the employee mode is narrowed again further down. A
    // user with none of them gets his own rows in whatever mode.
    if (!settings.Active) {
        if (mode == hlvmOwn ||
            !(Has(r.All) || Has(r.Workgroup) || Has(r.InChargeOfEmployee) || Has(r.InChargeOfWorkgroupUsers)))
            own();
    } else if (mode == hlvmWorkgroup && Has(r.Workgroup)) {
        if (workgroupMode == hlwmMultiWorkgroup)
            workgroupCondition(HLBuildSQLWorkgroupVisibilityFilter(settings, user, "u", "", me, workgroupNr,
                                                                   r.InChargeOfWorkgroupUsers,
                                                                   r.InChargeOfWorkgroupProjects, used));
        else if (!user.MainWorkgroupNr.empty())
            workgroupCondition(HLBuildSQLWorkgroupUsersFilter(settings, user, "u", me, user.MainWorkgroupNr, used));
    } else if (workgroupMode == hlwmMultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
               Has(r.InChargeOfWorkgroupUsers)) {
        workgroupCondition(HLBuildSQLInChargeOfWorkgroupUsersFilter(settings, user, "u", me, workgroupNr, used));
    } else if (!((mode == hlvmInChargeOfEmployee && Has(r.InChargeOfEmployee)) || (mode == hlvmAll && Has(r.All)))) {
        own();
    }
    // Stands outside the chain because it applies with and without workgroups. Neither path above
    // has added the own condition in this case, so this is the only condition of the result.
    if (mode == hlvmInChargeOfEmployee && Has(r.InChargeOfEmployee)) {
        c.Params().SetDateTime("otaday", today);
        c.Params().Add("otasuper", Variant(me));
        // Shared by both subqueries, which therefore both have to name employments em. Both date
        // bounds are inclusive and an employment without an end date counts as running.
        const std::string current = " and em.user_nr = u.user_nr and em.date_start <= :otaday and (em.date_end is "
                                    "null or em.date_end >= :otaday)";
        // Two ways lead to an employee: the user is first or second supervisor in the employment
        // itself, or in the active department the employment belongs to. The outer parentheses
        // hold the OR together.
        c.Add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is "
              "null and  (em.supervisor_nr = :otasuper or em.supervisor2_nr = :otasuper) " +
              current +
              ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, "
              "departments dep  where em.storniert is null and dep.storniert is null and "
              "em.department_nr = dep.department_nr and dep.active = 1  and (dep.supervisor_nr "
              "= :otasuper or dep.supervisor2_nr = :otasuper) " +
              current + "))))");
    }
    return c.Result();
}

// The conditions use the aliases d, dp, p and pp, which the statement has to provide.
THLSQLWorkgroupCondition HLBuildSQLDocumentVisibilityFilter(const THLUserContext& user, TqdHLVisibilityMode mode,
                                                            bool workgroupsActive, bool multiWorkgroup,
                                                            const std::string& workgroupNr,
                                                            const THLDBParams& usedParams) {
    const THLWorkgroupSettings settings = SettingsOf(workgroupsActive, multiWorkgroup);
    TConditions c;
    // Determined up front because it is needed twice: it suppresses the own condition in the
    // workgroup branch and adds the project condition at the end. The two never occur together, so
    // :listuser is bound at most once.
    const bool inChargeOfProject =
        mode == hlvmInChargeOfProject && user.HoldsRight(hlrights::ProjectLeaderSeesDocuments);
    const bool all = mode == hlvmAll && user.HoldsRight(hlrights::SeeDocumentsOfCompany);
    const auto me = [&c, &user] {
        c.Params().Add("listuser", Variant(user.UserNr));
        c.Params().Add("listempty", Variant(std::string(HLEmptyGuid)));
    };
    const auto own = [&] {
        me();
        // Opens the documents the user created, those whose creator is the empty identifier and
        // those of projects assigned to him. Assignments to the empty project are left out;
        // otherwise one such row would open the documents filed under the empty project number.
        c.Add("d.creator_nr = :listuser or d.creator_nr = :listempty or dp.project_nr in (SELECT DISTINCT "
              "up.project_nr FROM userprojects up WHERE up.project_nr <> :listempty AND up.storniert IS null AND "
              "up.user_nr = :listuser) ");
    };
    if (workgroupsActive) {
        const bool leader = user.HoldsRight(hlrights::WorkgroupLeaderSeesDocuments);
        if (mode == hlvmWorkgroup && user.HoldsRight(hlrights::SeeDocumentsOfAssignedWorkgroups)) {
            if (multiWorkgroup) {
                c.Add(HLBuildSQLWorkgroupVisibilityFilter(settings, user, "", "p", user.UserNr, workgroupNr,
                                                          hlrights::WorkgroupLeaderSeesDocuments, std::string(),
                                                          usedParams));
            } else if (!user.MainWorkgroupNr.empty()) {
                c.Params().Add("mainworkgroup", Variant(user.MainWorkgroupNr));
                c.Add("p.created_workgroup_nr = :mainworkgroup");
            }
        } else if (multiWorkgroup && mode == hlvmInChargeOfWorkgroup && leader) {
            c.Add(HLBuildSQLInChargeOfWorkgroupFilter(settings, user, "", "p", user.UserNr, workgroupNr, usedParams));
        } else if (!inChargeOfProject && !all) {
            own();
        }
    } else {
        const bool anyRight = user.HoldsRight(hlrights::SeeDocumentsOfCompany) ||
                              user.HoldsRight(hlrights::SeeDocumentsOfAssignedWorkgroups) ||
                              user.HoldsRight(hlrights::ProjectLeaderSeesDocuments) ||
                              user.HoldsRight(hlrights::WorkgroupLeaderSeesDocuments);
        if (mode == hlvmOwn || !anyRight) own();
    }
    if (inChargeOfProject) {
        me();
        // With no pp row the comparisons on pp give null, and the OR still succeeds through p.
        c.Add("p.user_nr = :listuser or pp.user_nr = :listuser or p.secondincharge_nr = :listuser or "
              "pp.secondincharge_nr = :listuser");
    }
    return c.Result();
}

// The conditions written here name the user as :hluser_nr, but no value for it is added to the
// result. The statement that takes the condition has to bind it.
THLSQLWorkgroupCondition HLBuildSQLCallVisibilityFilter(const THLUserContext& user, TqdHLVisibilityMode mode,
                                                        bool workgroupsActive, bool multiWorkgroup,
                                                        const std::string& workgroupNr, const THLDBParams& usedParams) {
    const THLWorkgroupSettings settings = SettingsOf(workgroupsActive, multiWorkgroup);
    TConditions c;
    const auto holds = [&](const char* right) { return user.HoldsRight(right); };
    const bool staff = holds(hlrights::WorkgroupLeaderSeesCallsOfStaff);
    const bool projects = holds(hlrights::WorkgroupLeaderSeesCallsOfProjects);
    const bool ledProjects = mode == hlvmInChargeOfProject && holds(hlrights::ProjectLeaderSeesCallsOfStaff);
    const auto own = [&] { c.Add("cti.creator_nr = :hluser_nr"); };
    if (workgroupsActive) {
        if (mode == hlvmWorkgroup && holds(hlrights::SeeCallsOfAssignedWorkgroups)) {
            if (multiWorkgroup) {
                c.Add(HLBuildSQLWorkgroupVisibilityFilter(settings, user, "u", "p", user.UserNr, workgroupNr,
                                                          hlrights::WorkgroupLeaderSeesCallsOfStaff,
                                                          hlrights::WorkgroupLeaderSeesCallsOfProjects, usedParams));
            } else {
                c.Params().Add("mainworkgroup", Variant(user.MainWorkgroupNr));
                c.Add("p.created_workgroup_nr = :mainworkgroup");
            }
        } else if (multiWorkgroup && mode == hlvmInChargeOfWorkgroup && (staff || projects)) {
            // The alias of a side the user has no right for goes in empty: with only the right for
            // projects the call gets "" and "p".
            c.Add(HLBuildSQLInChargeOfWorkgroupFilter(settings, user, staff ? "u" : "", projects ? "p" : "",
                                                      user.UserNr, workgroupNr, usedParams));
        } else if (!ledProjects && !(mode == hlvmAll && holds(hlrights::SeeCallsOfCompany))) {
            own();
        }
    } else {
        const bool seeOthers = holds(hlrights::SeeCallsOfCompany) || holds(hlrights::SeeCallsOfAssignedWorkgroups) ||
                               holds(hlrights::ProjectLeaderSeesCallsOfStaff) || staff;
        // hlvmNotInitialized is treated like hlvmOwn, so a list whose mode is not set yet shows no
        // calls of others.
        if (mode == hlvmOwn || mode == hlvmNotInitialized || !seeOthers) own();
    }
    if (ledProjects)
        c.Add("p.user_nr = :hluser_nr or pp.user_nr = :hluser_nr or p.secondincharge_nr = :hluser_nr or "
              "pp.secondincharge_nr = :hluser_nr");
    return c.Result();
}

// Joins the conditions of the opened modes by OR, giving the union of what they show. The own mode
// is among them and yields a condition, so an empty result means no restriction, not "nothing
// visible". The joined text has no parentheses around the whole; a caller adding it with AND has
// to set them.
THLSQLWorkgroupCondition HLBuildSQLVisibleUsersFilter(const THLWorkgroupSettings& settings, const THLUserContext& user,
                                                      const THLVisibilityRights& rights, TDateTime today,
                                                      const THLDBParams& usedParams) {
    THLSQLWorkgroupCondition result;
    THLDBParams used = usedParams;
    for (TqdHLVisibilityMode mode : HLVisibilityModesOpenedBy(user, rights, settings.Active)) {
        const THLSQLWorkgroupCondition c =
            HLBuildSQLUserVisibilityFilter(settings, user, rights, mode, std::string(), today, used);
        // One unrestricted mode makes the whole OR unrestricted. The values gathered so far are
        // dropped with the text, as nothing refers to them any more.
        if (c.Condition.empty()) return {};
        // The conditions end up in one statement, so the values of earlier modes count as used
        // when the next one is built.
        AddParams(used, c.Params);
        AddParams(result.Params, c.Params);
        result.Condition += result.Condition.empty() ? "(" + c.Condition + ")" : " or (" + c.Condition + ")";
    }
    return result;
}

std::vector<TqdHLVisibilityMode> HLVisibilityModesOpenedBy(const THLUserContext& user,
                                                           const THLVisibilityRights& rights, bool workgroupsActive) {
    const auto holds = [&user](const std::string& right) { return !right.empty() && user.HoldsRight(right); };
    // The own mode needs no right and comes first, so the list is never empty. Someone holding All
    // and InChargeOfEmployee without workgroups gets own, all, employee.
    std::vector<TqdHLVisibilityMode> modes{hlvmOwn};
    if (holds(rights.All)) modes.push_back(hlvmAll);
    if (workgroupsActive && holds(rights.Workgroup)) modes.push_back(hlvmWorkgroup);
    if (holds(rights.InChargeOfProject)) modes.push_back(hlvmInChargeOfProject);
    // Either of the two rights opens the mode, but only while workgroups are active; the project
    // and employee modes do not depend on them.
    if (workgroupsActive && (holds(rights.InChargeOfWorkgroupUsers) || holds(rights.InChargeOfWorkgroupProjects)))
        modes.push_back(hlvmInChargeOfWorkgroup);
    if (holds(rights.InChargeOfEmployee)) modes.push_back(hlvmInChargeOfEmployee);
    return modes;
}

} // namespace hl
