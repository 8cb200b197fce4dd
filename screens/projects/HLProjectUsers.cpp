/*
 * Builds the query for the users assigned to projects, turns its rows into records and cell texts,
 * and writes edits, removals and new assignments back. HLProjectUsersSQL fills a text and a
 * parameter list that belong together; HLReadProjectUsers runs both and maps each record through
 * HLReadProjectUserRow. The edit functions check the typed text, change the caller's row and then
 * update its record in userprojects. Removing several users asks one question and then passes row
 * by row through the single removal, which keeps its further questions. Nothing is remembered
 * between calls: connection, user and settings come from the caller.
 */
#include "screens/projects/HLProjectUsers.h"
#include "funcs/HLFuncsRights.h"

#include "data/HLFuncsDBCoreDataSet.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLObjectsProjects.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Adds the condition together with its values, so the text and params stay in step; an empty
// condition adds neither.
void AddCondition(std::string& sql, THLDBParams& params, const THLSQLWorkgroupCondition& c) {
    if (c.Condition.empty()) return;
    sql = SQLAddWhere(sql, c.Condition);
    for (const THLDBParam& p : c.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
}

constexpr const char* kCaption = "Mitarbeiterzuordnung löschen";

// Every removal question shares this caption and icon; guid is the question's don't-show-again
// key, and the questions about the person in charge pass none.
bool Ask(THLDialogOwner owner, const std::string& text, const char* guid = "") {
    return HLShowQuestionOnForm(owner, text, kCaption, guid, 0, "icoDelete");
}

} // namespace

// Grouping puts its own fields first, and the chosen column follows them; "desc" applies to that
// column alone. Grouped by project with column 8 descending this gives
// "p.projectname,lastname,firstname,up.progress desc". Column -1 without grouping gives project,
// last name, first name.
std::string HLProjectUsersSortOrder(TqdHLTreeUserProjectsGroupBy groupBy, int column, bool descending) {
    // The position in this array is the value of TqdHLTreeUserProjectsColumn, so both must change
    // together, as must the 14 in the range check below. The null entry at 5 is the price group,
    // which then sorts by the default order.
    static const char* const fields[] = {
        "u.persnr",         "u.lastname",          "u.firstname", "u.title",    "u.nickname",     nullptr,
        "up.minutesneeded", "up.minutesestimated", "up.progress", "u.HoursDay", "u.HoursDayPlan", "u.DaysWeek",
        "u.email",          "u.mainworkgroup_nr"};
    const char* field = column >= 0 && column < 14 ? fields[column] : nullptr;
    std::string order = groupBy == hlgbupProject ? "p.projectname,lastname,firstname" : "";
    const std::string sort = field ? std::string(field) + (descending ? " desc" : "")
                                   : std::string("p.projectname, u.lastname, u.firstname");
    return order.empty() ? sort : order + "," + sort;
}

std::string HLProjectUsersSQL(const THLUserContext& user, const THLProjectUsersQuery& query, bool workgroupsActive,
                              const TSysConfiguration& sys, THLDBParams& params) {
    // The aliases u, up and p are used by all the conditions added below and by the sort fields. A
    // row needs a user, a project and an assignment that all have storniert empty.
    std::string sql =
        "select u.user_nr,u.active,u.nickname,u.title,u.date_created,up.minutesneeded,up.minutesestimated,"
        "up.userproject_nr,up.progress, p.project_nr,p.projectname,up.pricegroup_nr,u.mainworkgroup_nr,u.lastname,"
        "u.firstname,u.persnr,u.email,u.HoursDay,u.HoursDayPlan,u.DaysWeek from users u, userprojects up, projects p "
        " where u.storniert is null and up.storniert is null and p.storniert is null and  up.user_nr = u.user_nr and "
        " p.project_nr = up.project_nr  order by p.projectname, u.lastname, u.firstname";
    sql = SQLSetOrderBy(sql, HLProjectUsersSortOrder(query.GroupBy, query.SortColumn, query.SortDescending));
    // A personnel number replaces the text, state and project filters, so an inactive user is
    // found by number even while State is hlfsupActive. The guid list, the visibility and UserNr
    // further down still apply.
    if (query.Persnr > 0) {
        sql = SQLAddWhere(sql, "u.persnr = :pu_persnr ");
        params.Add("pu_persnr", Variant(query.Persnr));
    } else {
        if (!query.Text.empty()) {
            // One parameter serves all three name fields; both sides are in upper case, so "mei"
            // is bound as "%MEI%" and finds "Meier".
            sql = SQLAddWhere(sql, "upper(u.firstname) like :pu_text or upper(u.lastname) like :pu_text or "
                                   "upper(u.nickname) like :pu_text");
            params.Add("pu_text", Variant("%" + UpperCase(query.Text) + "%"));
        }
        if (query.State == hlfsupActive) sql = SQLAddWhere(sql, "u.active <> 0 ");
        if (query.State == hlfsupInactive) sql = SQLAddWhere(sql, "u.active = 0 ");
        if (!query.ProjectNr.empty()) {
            sql = SQLAddWhere(sql, "p.project_nr = :pu_project ");
            params.Add("pu_project", Variant(query.ProjectNr));
        }
    }
    if (query.UseFilterGuids) {
        // A filter that is switched on but has no guids must match nobody, which differs from a
        // filter that is off; hence a condition that is never true.
        if (query.FilterGuids.empty()) {
            sql = SQLAddWhere(sql, "(1 = 0)");
        } else {
            std::string any;
            // Each guid gets its own parameter: two of them give "(u.user_nr = :pu_guid0)  OR
            // (u.user_nr = :pu_guid1)". The brackets put around the whole chain keep its OR from
            // loosening the other conditions.
            for (std::size_t n = 0; n < query.FilterGuids.size(); ++n) {
                const std::string name = "pu_guid" + std::to_string(n);
                any += (n ? " OR " : "") + std::string(" (u.user_nr = :") + name + ") ";
                params.Add(name, Variant(query.FilterGuids[n]));
            }
            sql = SQLAddWhere(sql, "(" + any + ")");
        }
    }
    // visibility of the users
    const bool all = HLUserHasRightByRules(user, hlprojectusersrights::SeeUsersOfCompany),
               workgroup = HLUserHasRightByRules(user, hlprojectusersrights::SeeUsersOfAssignedWorkgroups),
               leader = HLUserHasRightByRules(user, hlprojectusersrights::ProjectLeaderSeesUsersOfProjects),
               groupLeader = HLUserHasRightByRules(user, hlprojectusersrights::WorkgroupLeaderSeesUsersOfWorkgroups);
    const TqdHLVisibilityMode mode = query.Mode;
    // When set, the list is narrowed to the current user's own assignments.
    bool me = false;
    // Without workgroups one of the four rights is enough to lift the narrowing, unless the mode
    // asks for the own assignments. The project leader's condition below is still added in its
    // mode.
    if (!workgroupsActive) {
        me = mode == hlvmOwn || !(all || workgroup || leader || groupLeader);
    } else if (mode == hlvmWorkgroup && workgroup) {
        if (sys.WorkgroupMode == hlwmMultiWorkgroup)
            AddCondition(sql, params,
                         HLBuildSQLWorkgroupVisibilityFilter(user, "u", "p", user.UserNr, std::string(),
                                                             hlprojectusersrights::WorkgroupLeaderSeesUsersOfWorkgroups,
                                                             hlrights::WorkgroupLeaderSeesStaffOfProjects, params));
        else if (!user.MainWorkgroupNr.empty())
            AddCondition(sql, params,
                         HLBuildSQLWorkgroupUsersFilter(user, "u", user.UserNr, user.MainWorkgroupNr, params));
    } else if (sys.WorkgroupMode == hlwmMultiWorkgroup && mode == hlvmInChargeOfWorkgroup && groupLeader) {
        AddCondition(sql, params,
                     HLBuildSQLInChargeOfWorkgroupUserProjectsFilter(user, "u", user.UserNr, std::string(), params));
    } else {
        // Whatever was not handled above ends here, including the workgroup mode without its
        // right. Only a mode that is backed by its right escapes the narrowing: hlvmAll without
        // SeeUsersOfCompany gives me = true.
        me = !((mode == hlvmInChargeOfProject && leader) || (mode == hlvmAll && all));
    }
    // The conditions on pu_me exclude each other, since me is false in both branches above when
    // the leader's mode has its right. The value is therefore added once, and only when the text
    // names it.
    if (me || (mode == hlvmInChargeOfProject && leader)) params.Add("pu_me", Variant(user.UserNr));
    if (me) sql = SQLAddWhere(sql, "u.user_nr = :pu_me");
    if (mode == hlvmInChargeOfProject && leader)
        sql = SQLAddWhere(sql, "u.user_nr in (select up.user_nr from userprojects up, projects p, projects pp  where "
                               "p.project_nr = up.project_nr and pp.project_nr = p.parent_project_nr and  (((p.user_nr "
                               "= :pu_me or pp.user_nr = :pu_me or p.secondincharge_nr = :pu_me or "
                               "pp.secondincharge_nr = :pu_me) and p.storniert is null) )  and up.storniert is null)");
    // Added on top of the visibility, so naming a user can narrow the list but never show someone
    // the rights above left out.
    if (!query.UserNr.empty()) {
        sql = SQLAddWhere(sql, "u.user_nr = :pu_user ");
        params.Add("pu_user", Variant(query.UserNr));
    }
    return sql;
}

// NULL becomes an empty text, 0 or 0.0, so callers need no null checks; a NULL in "active"
// therefore reads as inactive. MainWorkgroupname and pricegroupname stay empty, because the query
// selects only their keys.
THLUserProjectRow HLReadProjectUserRow(THLDataSet& q) {
    const auto s = [&q](const char* name) {
        THLDBField& f = q.FieldByName(name);
        return f.IsNull() ? std::string() : f.AsString();
    };
    const auto i = [&q](const char* name) {
        THLDBField& f = q.FieldByName(name);
        return f.IsNull() ? 0 : f.AsInteger();
    };
    const auto d = [&q](const char* name) {
        THLDBField& f = q.FieldByName(name);
        return f.IsNull() ? 0.0 : f.AsFloat();
    };
    THLUserProjectRow r;
    r.userproject_nr = s("userproject_nr");
    r.user_nr = s("user_nr");
    r.project_nr = s("project_nr");
    r.projectname = s("projectname");
    r.firstname = s("firstname");
    r.lastname = s("lastname");
    r.email = s("email");
    r.nickname = s("nickname");
    r.title = s("title");
    r.MainWorkgroup_Nr = s("mainworkgroup_nr");
    r.pricegroup_nr = s("pricegroup_nr");
    r.persnr = i("persnr");
    r.progress = i("progress");
    r.minutesneeded = i("minutesneeded");
    r.minutesestimated = i("minutesestimated");
    r.HoursPerDay = d("hoursday");
    r.PlannedHoursPerDay = d("hoursdayplan");
    r.DaysPerWeek = d("daysweek");
    r.Active = i("active") != 0;
    return r;
}

std::vector<THLUserProjectRow> HLReadProjectUsers(THLADConnection& c, const std::string& sql,
                                                  const THLDBParams& params) {
    // The whole result is copied into rows before the query goes out of scope; no match gives an
    // empty vector. The params must be those filled along with sql.
    std::vector<THLUserProjectRow> rows;
    THLDBQueryPtr q = HLDBOpenSql(&c, sql, params, true);
    for (q->First(); !q->Eof(); q->Next()) rows.push_back(HLReadProjectUserRow(*q));
    return rows;
}

std::string HLProjectUsersCellText(const THLUserProjectRow& row, TqdHLTreeUserProjectsColumn column,
                                   const std::string& workgroupName, const std::string& pricegroupName) {
    // Two decimals in the user's number format ("8,00"), as every other list writes hours and days.
    const auto fixed = [](double value) { return FormatFloat("0.00", value); };
    std::string text;
    switch (column) {
    case hlcolupPersnr:
        // 0 is also what a NULL number was read as, so it shows as blank instead of as a number.
        text = row.persnr > 0 ? std::to_string(row.persnr) : "";
        break;
    case hlcolupLastname:
        text = row.lastname;
        break;
    case hlcolupFirstname:
        text = row.firstname;
        break;
    case hlcolupTitle:
        text = row.title;
        break;
    case hlcolupNickname:
        text = row.nickname;
        break;
    case hlcolupPricegroup:
        text = pricegroupName;
        break;
    case hlcolupMinutesNeeded:
        text = HLMinutesToTimeString(row.minutesneeded, false);
        break;
    case hlcolupMinutesEstimated:
        text = HLMinutesToTimeString(row.minutesestimated, false);
        break;
    case hlcolupProgress:
        // Zero progress stays blank, while zero hours in the columns below are written out with
        // two decimals. The "%" shown here is accepted again by HLProjectUsersEditProgress.
        text = row.progress != 0 ? std::to_string(row.progress) + "%" : "";
        break;
    case hlcolupHoursPerDay:
        text = fixed(row.HoursPerDay);
        break;
    case hlcolupPlannedHoursPerDay:
        text = fixed(row.PlannedHoursPerDay);
        break;
    case hlcolupDaysPerWeek:
        text = fixed(row.DaysPerWeek);
        break;
    case hlcolupEmail:
        text = row.email;
        break;
    case hlcolupMainWorkgroup:
        // Only the main workgroup has a text for "none"; a price group without a name ends up as
        // the single space below.
        text = workgroupName.empty() ? "< ohne >" : workgroupName;
        break;
    }
    // No cell text is ever empty: a missing value is returned as one space.
    return text.empty() ? " " : text;
}

// --- editing ------------------------------------------------------------------------------------------------------

namespace {

// The column name goes into the statement as text because a parameter cannot stand for a column,
// so it must be a literal from the code; the value and the key are bound. ":utcnow" is not among
// the parameters added here.
bool WriteAssignment(THLADConnection& c, const char* column, int value, const std::string& userprojectNr) {
    THLDBParams p;
    p.Add("v", Variant(value));
    p.Add("nr", Variant(userprojectNr));
    std::int64_t rows = 0;
    return HLDBExecuteParams(std::string("update userprojects set ") + column +
                                 " = :v,LastChange = :utcnow where userproject_nr = :nr ",
                             rows, &c, p);
}

} // namespace

bool HLProjectUsersEditEstimate(THLADConnection& c, THLUserProjectRow& row, const std::string& text,
                                std::string& message) {
    const std::string value = TrimRight(text);
    int minutes = 0;
    message = HLReadDurationField(value, 0, minutes);
    // A negative duration keeps its own message; any other reading error is replaced by the one
    // that quotes the typed text.
    if (message == kNegativeDurationMessage) return false;
    if (!message.empty()) {
        message = HLNotANumberMessage(value);
        return false;
    }
    // From here message is empty, so a false result comes from the update and not from the check
    // of the input.
    row.minutesestimated = minutes;
    return WriteAssignment(c, "minutesestimated", minutes, row.userproject_nr);
}

bool HLProjectUsersEditProgress(THLADConnection& c, THLUserProjectRow& row, const std::string& text,
                                std::string& message) {
    const std::string value = TrimRight(text);
    // A whole per cent as the cell shows it ("40%"); a fraction is refused, never dropped.
    THLNumberField field = HLWholeNumberField();
    // The suffix lets the text of the cell be typed back unchanged: "40%" is read as 40, just as
    // "40" is.
    field.Suffix = "%";
    double number = 0;
    message = HLReadNumberField(value, field, number);
    if (!message.empty()) return false;
    const int progress = static_cast<int>(number);
    // Both limits are allowed; 100 is stored, while 101 is refused before the row or the database
    // is touched.
    if (progress < 0 || progress > 100) {
        message = "Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.";
        return false;
    }
    row.progress = progress;
    return WriteAssignment(c, "progress", progress, row.userproject_nr);
}

// --- commands -----------------------------------------------------------------------------------------------------

bool HLProjectUsersDelete(THLDialogOwner owner, const THLUserContext& user, THLADConnection& c,
                          const std::string& projectNr, const THLUserProjectRow& row, bool ask) {
    // A row without a user is refused before any question appears.
    if (row.user_nr.empty()) return false;
    // HLProjectUsersDeleteSelected passes ask = false because its own question has replaced this
    // one. The questions further down do not depend on ask.
    if (ask && !Ask(owner,
                    "Wollen Sie den Mitarbeiter\r\n\r\n\"" +
                        HLBuildUsername(user, row.firstname, row.lastname, row.title, row.nickname, 0, std::string(),
                                        false, false) +
                        "\"\r\n\r\n aus dem Projekt wirklich löschen?",
                    kHLProjectUsersDeleteGuid))
        return false;
    // The project is read fresh, because the questions depend on who is in charge of it now; if it
    // cannot be read, nothing is removed.
    THLObjectProjectDB project(&c);
    if (project.ReadFromDB(projectNr) != 0) return false;
    const THLProjectData& p = project.fields;
    const std::string leaderText = "Der Mitarbeiter \"" + HLGetUsername(user, row.user_nr, false, false, true, &c) +
                                   "\" ist der derzeitige Projektverantwortliche.\r\n\r\nWollen Sie mit dem Löschen "
                                   "wirklich fortfahren?";
    // Asked for the first and the second person in charge, also within a removal of several rows.
    // A "no" ends the removal of this user with nothing changed.
    if (row.user_nr == p.incharge_nr && !Ask(owner, leaderText)) return false;
    if (row.user_nr == p.secondincharge_nr && !Ask(owner, leaderText)) return false;
    if (row.user_nr == user.UserNr &&
        !Ask(owner,
             "Wenn Sie sich selbst aus der Projektzuordnung löschen, können Sie das Projekt in Zukunft weder sehen "
             "noch bearbeiten.\r\rWollen Sie trotzdem fortfahren?",
             kHLProjectUsersDeleteSelfGuid))
        return false;
    // A main project carries its own number as its parent.
    const bool main = p.project_nr == p.parent_project_nr;
    // The main project itself has to be left out of the count: with two active sub-projects three
    // rows have this parent, and subs is 2. A sub-project skips the query and counts 0.
    const int subs = main ? HLDBOpenSQLFieldValue<int>(&c,
                                                       "select count(*) from projects where parent_project_nr <> "
                                                       "project_nr and parent_project_nr = :p and storniert is null",
                                                       THLDBParams::Texts({{"p", projectNr}}), std::string(), 0)
                          : 0;
    // "No" is not a cancel here: it goes on to remove only the assignment of the given row. "Yes"
    // leaves the removal to RemoveUserFromSubprojects, and CancelUserProject is not called.
    if (subs > 0 && Ask(owner,
                        "Dem Projekt sind Unterprojekte zugeordnet.\r\n\r\nWollen Sie den Mitarbeiter dort ebenfalls "
                        "entfernen?",
                        kHLProjectUsersDeleteSubGuid))
        return RemoveUserFromSubprojects(projectNr, row.user_nr, c);
    return CancelUserProject(row.userproject_nr, c);
}

int HLProjectUsersDeleteSelected(THLDialogOwner owner, const THLUserContext& user, THLADConnection& c,
                                 const std::string& projectNr, const std::vector<THLUserProjectRow>& rows) {
    if (rows.empty()) return 0;
    const std::string text = rows.size() == 1
                                 ? "Wollen Sie wirklich die Projektzuordnung des Mitarbeiters\r\n\r\n\"" +
                                       HLGetUsername(user, rows.front().user_nr, false, false, true, &c) +
                                       "\"\r\n\r\nentfernen?"
                                 : Format("Wollen Sie die %d Mitarbeiter wirklich aus dem Projekt entfernen?",
                                          static_cast<int>(rows.size()));
    if (!Ask(owner, text, kHLProjectUsersDeleteSelectedGuid)) return 0;
    int removed = 0;
    // A refused or failed row does not stop the rest. With three rows and one "no" to a later
    // question the result is 2.
    for (const THLUserProjectRow& row : rows)
        if (HLProjectUsersDelete(owner, user, c, projectNr, row, false)) ++removed;
    return removed;
}

bool HLProjectUsersAssign(THLDialogOwner owner, const TSysConfiguration* settings, THLADConnection& c,
                          const std::string& projectNr, const std::vector<std::string>& userNrs, bool notify) {
    if (userNrs.empty()) return false;
    THLObjectProjectDB project(&c);
    if (project.ReadFromDB(projectNr) != 0) return false;
    const THLProjectData& p = project.fields;
    // The parent counts only if it is another project and its number is a valid GUID; otherwise
    // the second assignment below is skipped.
    const bool sub = p.project_nr != p.parent_project_nr && IsValidGUID(p.parent_project_nr);
    bool any = false;
    for (const std::string& userNr : userNrs) {
        // A non-empty return value counts as assigned, and one such user is enough for true.
        if (!AssignUserToProject(owner, projectNr, userNr, notify, p.getpricefrom == 4, std::string(), settings, c)
                 .empty())
            any = true;
        // Runs whatever the assignment above returned, and its own result does not count towards
        // the return value.
        if (sub) AssignUserToProject(owner, p.parent_project_nr, userNr, notify, false, std::string(), settings, c);
    }
    return any;
}

} // namespace hl
