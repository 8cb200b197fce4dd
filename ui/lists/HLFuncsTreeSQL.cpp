/*
 * Builds the conditions and sort order of list statements and the texts for empty lists and filter
 * captions. A condition is text that names parameters while its values go into the parameter list,
 * so both must end up in the same statement. An empty condition stands for no restriction, and
 * HLSQLAddCondition passes over it. Some conditions name :emptyguid, which the caller has to bind.
 */
#include "ui/lists/HLFuncsTreeSQL.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

bool HLProjectFilterAccepted(std::size_t count, THLDBKind kind, int maxFilterProjects) {
    // The setting can only widen the limits below, never tighten them: with 500 set, 300 projects
    // pass on MS Access; with 100 set, 150 projects still pass there, because the check falls
    // through to 199.
    if (maxFilterProjects > 0 && static_cast<std::size_t>(maxFilterProjects) >= count) return true;
    switch (kind) {
    case hldbMySQL:
    case hldbMSSQL:
        return count <= 99999;
    case hldbSQLite:
        return count <= 899;
    case hldbMSAccess:
        return count <= 199;
    default:
        return false;
    }
}

int HLMaxFilterProjects() {
    return static_cast<int>(HLReadIniValue("General", "maxfilterprojects", Variant(0)).AsInteger());
}

bool HLAddProjectFilterToSQL(THLListSQL& sql, const std::vector<std::string>& projects, bool apply, THLDBKind kind,
                             int maxFilterProjects, const std::string& prefix) {
    // All refusals come before the first parameter is added, so a false answer leaves text and
    // parameters as they were.
    if (projects.empty() || !HLProjectFilterAccepted(projects.size(), kind, maxFilterProjects) || !apply) return false;
    std::string condition = "(";
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        if (i > 0) condition += " OR ";
        condition += " (p.project_nr = :" + name + ") ";
        sql.Params.Add(name, Variant(projects[i]));
    }
    // The outer brackets keep the OR chain together beside other conditions. Two projects give,
    // blanks aside, ((p.project_nr = :pfilter1) OR (p.project_nr = :pfilter2)).
    sql.SQL = SQLAddWhere(sql.SQL, condition + ")");
    return true;
}

bool AddProjectFilterToSQL(THLListSQL& sql, const std::vector<std::string>& projects, bool apply) {
    if (projects.empty()) return false;
    return HLAddProjectFilterToSQL(sql, projects, apply, HLDBMainKind(), HLMaxFilterProjects());
}

std::vector<std::string> HLSQLGuidList(const std::string& list) {
    std::vector<std::string> guids;
    std::size_t start = 0;
    // The last part has no separator after it: find then gives npos, min cuts that to the size,
    // and start moves one past the size, which ends the loop before substr could throw.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string part = Trim(std::string_view(list).substr(start, end - start));
        if (HLIsStrictGUID(part)) guids.push_back(part);
        start = end + 1;
    }
    return guids;
}

std::string HLSQLGuidListCondition(const std::string& field, const std::string& list, const std::string& prefix,
                                   THLDBParams& params, bool untyped) {
    std::string condition;
    int n = 0;
    // Numbers are given to valid identifiers only, so the names have no gaps: one invalid entry
    // followed by two valid ones yields <prefix>1 and <prefix>2. Two lists in the same statement
    // need different prefixes.
    for (const std::string& guid : HLSQLGuidList(list)) {
        const std::string name = prefix + std::to_string(++n);
        params.Add(name, Variant(guid));
        if (!condition.empty()) condition += " OR ";
        condition += "(" + field + " = :" + name + ")";
        if (untyped && guid == kHLProjecttypeWithoutType) condition += " OR (" + field + " = :emptyguid)";
    }
    return condition.empty() ? condition : "(" + condition + ")";
}

void HLSQLAddCondition(THLListSQL& sql, const std::string& condition) {
    if (!condition.empty()) sql.SQL = SQLAddWhere(sql.SQL, condition);
}

std::string HLSQLAccountmodeCondition(TFilterAccountmodes mode) {
    switch (mode) {
    case hlfamNone:
        return "p.accountmode = 0 ";
    case hlfamInternalOnly:
        return "p.accountmode = 1 ";
    case hlfamInternalAndExternal:
        return "p.accountmode = 2 ";
    case hlfamInternalOnlyAndInternalExternal:
        return "(p.accountmode = 2 or p.accountmode = 1)";
    default:
        return std::string();
    }
}

std::string HLSQLBookingArchiveCondition(TFilterBookingArchive mode) {
    switch (mode) {
    case hlfbaOnlyWhenArchived:
        // In SQL a comparison with null is not true, so this leaves out entries whose archive
        // number is null; the opposite case has to ask for null explicitly.
        return "t.bookingarchive_nr <> :emptyguid ";
    case hlfbaOnlyWhenNotArchived:
        return "(t.bookingarchive_nr = :emptyguid or t.bookingarchive_nr is null)";
    default:
        return std::string();
    }
}

// Both checks compare plain text, and a field already in the list keeps the direction it has
// there. List "a asc " with field "b" and direction 1 becomes "a asc ,b desc ".
std::string AddOrderByField(const std::string& orderList, const std::string& field, int direction) {
    std::string list = orderList;
    std::string remaining = field;
    if (!remaining.empty() && list.find(remaining) != std::string::npos)
        remaining.clear();
    else if (!list.empty() && remaining.find(list) != std::string::npos)
        list.clear();
    if (remaining.empty()) return list;
    remaining += direction == 1 ? " desc " : " asc ";
    return list.empty() ? remaining : list + "," + remaining;
}

std::string HLTreeEmptyListText(const std::string& objectname, bool reading, bool hasFilter,
                                const std::string& filterText) {
    const std::string name = objectname.empty() ? "Daten" : objectname;
    if (reading) return "Lese " + name + ". Bitte warten ...";
    // The blank goes in only with a filter text, so the closing bracket follows exactly one blank
    // either way.
    if (hasFilter) return "< Keine " + name + " im Filterbereich " + (filterText.empty() ? "" : filterText + " ") + ">";
    return "< Keine " + name + " >";
}

// The caption has two halves, what is selected and whose data is shown; in each half the first
// matching branch wins. A selected project with a user filter gives the project's name followed by
// the user names in square brackets.
std::string HLBuildFilterStringForHeader(const THLFilterCaptionInput& in, const THLFilterCaptionNames& names) {
    std::string first;
    if (in.AllProjects)
        first = TranslateBusinessTerms("Alle Projekte");
    else if (in.SelectedProject)
        first = names.ProjectWithClient;
    else if (in.SelectedClient)
        first = names.ClientNames;
    else if (in.SelectedWorkgroup)
        first = names.WorkgroupName;
    const auto html = [&](const std::string& text) {
        return in.UseHtml ? "<FONT size=\"8\" >" + text + "</FONT>" : text;
    };
    std::string second;
    // The user filter outranks the visibility mode, and a master workgroup that is set outranks
    // the workgroup modes. Names are shortened before the brackets are added, so the closing
    // bracket is never cut off.
    if (in.UserFilter)
        second = "[" + TruncateTextMiddle(names.UserNames, 80) + "]";
    else if (in.Mode == hlvmOwn)
        second = "[" + TruncateTextMiddle(names.LoggedInUser, 80) + "]";
    else if (in.MasterWorkgroup && !in.MasterWorkgroupEmpty)
        second = "[" + names.MasterWorkgroupName + "]";
    else if (in.Mode == hlvmWorkgroup)
        second = names.UserWorkgroups;
    else if (in.Mode == hlvmInChargeOfProject)
        second = html(" [" + TranslateBusinessTerms("Projektmitarbeiter") + "]");
    else if (in.Mode == hlvmInChargeOfEmployee)
        second = html(" [" + TranslateBusinessTerms("Vorgesetzter") + "]");
    else if (in.Mode == hlvmInChargeOfWorkgroup)
        second = html(" [" + TranslateBusinessTerms("Arbeitsgruppenleiter") + ": " + names.LedWorkgroups + "]");
    else if (in.MasterWorkgroupEmpty)
        second = "[" + TranslateBusinessTerms("Alle Mitarbeiter") + "]";
    if (second.empty()) return first;
    return first.empty() ? second : first + " " + second;
}

} // namespace hl
