#include "model/HLObjectReport.h"

#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreOutside.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLFuncsTotals.h"
#include "model/HLHandlerConnection.h"
#include "model/HLObjectCommandStatements.h"
#include "model/HLObjectJSONArrays.h"

#include <cctype>
#include <string_view>

namespace hl {

namespace {

// Every occurrence of the word (compared without regard to case) replaced by the text.
std::string ReplaceAllNoCase(const std::string& text, std::string_view word, const std::string& by) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (SameTextAt(text, i, word)) {
            out += by;
            i += word.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// The project and its active sub-projects.
constexpr const char* kProjectAndSubProjects =
    "(project_nr = :project_nr or project_nr in (select project_nr from projects where parent_project_nr = "
    ":parent_nr and storniert is null))";

// A main project's chain of parents ends at once; a broken chain that runs in a circle ends here.
constexpr int kMaxParentDepth = 16;

} // namespace

std::string HLReportReplaceDateMacros(const std::string& sql, TDateTime now, TDateTime utcNow) {
    std::string s = ReplaceAllNoCase(sql, ":now", DateTimeToSQL(now));
    s = ReplaceAllNoCase(s, ":today", DateToSQL(DateOf(now)));
    return ReplaceAllNoCase(s, ":utcnow", DateTimeToSQL(utcNow));
}

// --- reports ----------------------------------------------------------------------------------------------------

THLObjectReportDB::THLObjectReportDB(THLADConnection* connection)
    : fConnection(connection), fEncoding(HLRESTEncoding()) {}

THLObjectReportDB::THLObjectReportDB(THLRequestContext& context)
    : fConnection(&context.Connection()), fEncoding(context.Encoding()) {}

std::string THLObjectReportDB::getProjectTotal(const std::string&, const std::string&, const std::string&, TDateTime,
                                               TDateTime) {
    return std::string();
}

std::string THLObjectReportDB::getUserTotal(const std::string&, TDateTime, TDateTime) {
    return std::string();
}

std::string THLObjectReportDB::listProjectTotals(const std::string&, const std::string&, const std::string&, TDateTime,
                                                 TDateTime) {
    return std::string();
}

std::string THLObjectReportDB::listUserTotals(const std::string& client_nr, const std::string& parentproject_nr,
                                              TDateTime FromDate, TDateTime TillDate, const std::string& user_nr,
                                              int securitylevel) {
    std::string sql =
        "select sum(t.minutesneeded) as minutesneeded, u.user_nr, u.firstname, u.lastname, u.persnr, p.project_nr, "
        "p.projectname,pp.projectname as parentprojectname, c.clientname  from users u,times t, projects p, projects "
        "pp, clients c where t.user_nr = u.user_nr and t.project_nr = p.project_nr and p.parent_project_nr = "
        "pp.project_nr and p.client_nr = c.client_nr and  t.storniert is null and u.storniert is null and "
        "p.storniert is null  group by u.user_nr,u.firstname, u.lastname, u.persnr, c.clientname, pp.projectname, "
        "p.projectname,p.project_nr  order by u.firstname, u.lastname";
    THLDBParams params;
    if (!client_nr.empty()) {
        sql = SQLAddWhere(sql, "p.client_nr = :client_nr");
        params.Add("client_nr", Variant(client_nr));
    }
    if (!parentproject_nr.empty()) {
        sql = SQLAddWhere(sql, "p.parent_project_nr = :parent_project_nr");
        params.Add("parent_project_nr", Variant(parentproject_nr));
    }
    if (!user_nr.empty()) {
        sql = SQLAddWhere(sql, "t.user_nr = :user_nr");
        params.Add("user_nr", Variant(user_nr));
    }
    if (securitylevel >= 0) {
        for (const char* alias : {"p", "pp", "c"})
            sql = SQLAddWhere(sql, std::string("(") + alias + ".securitylevel <= :securitylevel or " + alias +
                                       ".securitylevel is null)");
        params.Add("securitylevel", Variant(securitylevel));
    }
    if (FromDate > 0) {
        sql = SQLAddWhere(sql, "t.fromtime >= :fromdate");
        params.SetDateTime("fromdate", FromDate);
    }
    if (TillDate > 0) {
        // The whole last day counts.
        sql = SQLAddWhere(sql, "t.fromtime < :tilldate");
        params.SetDateTime("tilldate", DateOf(TillDate) + 1);
    }
    THLHandlerConnection connection(fConnection);
    THLDBQueryPtr rows = HLDBOpenSql(connection.Get(), sql, params, false);
    if (rows) rows->First();
    return DatasetToJSONArray(rows.get(), fEncoding);
}

std::string THLObjectReportDB::listSQLSELECT(const std::string& sql, std::int32_t FirstRec, std::int32_t RecCount) {
    const std::string text = HLReportReplaceDateMacros(sql, Now(), NowUTC());
    THLHandlerConnection connection(fConnection);
    const std::string refusal = HLDBOutsideStatementRefusal(text, connection.Get()->GetDatabaseType());
    if (!refusal.empty()) throw Exception(refusal);
    THLDBOutsideStatementScope guard(*connection.Get());
    // The rows are written as they are read: the answer's limit also bounds what is held of them.
    THLADQuery rows(connection.Get());
    rows.SQL = text;
    if (FirstRec > 0) {
        rows.FetchSkip = FirstRec;
        rows.FetchMax = RecCount > 0 ? RecCount : 0;
    }
    return QueryToJSONArray(rows, fEncoding, kHLDBOutsideMaxAnswer);
}

bool THLObjectReportDB::executeSQL(const std::string& sql) {
    try {
        const std::string text = HLReportReplaceDateMacros(sql, Now(), NowUTC());
        THLHandlerConnection connection(fConnection);
        if (!HLDBOutsideStatementRefusal(text, connection.Get()->GetDatabaseType()).empty()) return false;
        THLDBOutsideStatementScope guard(*connection.Get());
        return HLDBExecute(text, connection.Get());
    } catch (...) {
        return false;
    }
}

// --- commands ---------------------------------------------------------------------------------------------------

THLObjectCommandDB::THLObjectCommandDB(THLRequestContext& context)
    : fConnection(&context.Connection()), fSettings(context.Settings()) {}

int THLObjectCommandDB::StartProject(const std::string& user_nr, const std::string& project_nr,
                                     const std::string& comment) {
    if (!HLIsStrictGUID(user_nr) || !HLIsStrictGUID(project_nr)) return 4;
    THLHandlerConnection connection(fConnection);
    return HLCommandStartProject(*connection.Get(), fSettings, user_nr, project_nr, comment);
}

int THLObjectCommandDB::StopRunningProject(const std::string& user_nr, const std::string& comment) {
    if (!HLIsStrictGUID(user_nr)) return 4;
    THLHandlerConnection connection(fConnection);
    return HLCommandStopRunningProject(*connection.Get(), fSettings, user_nr, comment);
}

int THLObjectCommandDB::PauseRunningProject(const std::string& user_nr) {
    if (!HLIsStrictGUID(user_nr)) return 4;
    return StopRunningProject(user_nr, std::string());
}

int THLObjectCommandDB::RecalcProjectTotals(const std::string& project_nr) {
    return RecalcProjectTotals(project_nr, 0);
}

int THLObjectCommandDB::RecalcProjectTotals(const std::string& project_nr, int depth) {
    if (!HLIsStrictGUID(project_nr)) return 4;
    std::string parentNr;
    {
        THLHandlerConnection own(fConnection);
        THLADConnection* c = own.Get();
        const THLDBParams project = Params({{"project_nr", project_nr}});
        const THLDBParams withSubs = Params({{"project_nr", project_nr}, {"parent_nr", project_nr}});
        c->StartTransaction();
        try {
            bool ok = HLDBExecSql(c,
                                  "update projects set minutesneeded = 0  where (minutesneeded <> 0 or minutesneeded "
                                  "is null) and storniert is null and project_nr = :project_nr ",
                                  project, false);
            const int total = HLDBOpenSQLFieldValue(
                c,
                std::string("select sum(minutesneeded) as summe  from times where storniert is null and ") +
                    kProjectAndSubProjects,
                withSubs, "summe", 0, false);
            THLDBParams totalParams = project;
            totalParams.Add("minutes", Variant(static_cast<std::int64_t>(total)));
            ok = ok && HLDBExecSql(c,
                                   "update projects set minutesneeded = :minutes  where project_nr = :project_nr and "
                                   "minutesneeded <> :minutes and storniert is null ",
                                   totalParams, false);
            ok = ok && HLDBExecSql(c,
                                   "update userprojects set minutesneeded = 0  where (minutesneeded <> 0 or "
                                   "minutesneeded is null) and storniert is null and project_nr = :project_nr ",
                                   project, false);
            if (ok) {
                THLDBQueryPtr users = HLDBOpenSql(
                    c,
                    std::string("select user_nr, sum(minutesneeded) as summe  from times where storniert is null "
                                " and ") +
                        kProjectAndSubProjects + " group by user_nr",
                    withSubs, false);
                for (users->First(); ok && !users->Eof(); users->Next()) {
                    const std::string userNr = users->FieldByName("user_nr").AsString();
                    if (!HLIsStrictGUID(userNr)) continue;
                    const THLDBField& sum = users->FieldByName("summe");
                    THLDBParams p = project;
                    p.Add("user_nr", Variant(userNr));
                    p.Add("minutes", Variant(static_cast<std::int64_t>(sum.IsNull() ? 0 : sum.AsInteger())));
                    ok = HLDBExecSql(c,
                                     "update userprojects set minutesneeded = :minutes  where user_nr = :user_nr and "
                                     "minutesneeded <> :minutes and storniert is null  and project_nr = :project_nr",
                                     p, false);
                }
            }
            // A failing statement leaves every total as it was.
            if (ok)
                c->Commit();
            else
                c->Rollback();
        } catch (...) {
            c->Rollback();
            throw;
        }
        parentNr = HLDBOpenSQLFieldValue(
            c, "select parent_project_nr from projects where project_nr = :project_nr and storniert is null", project,
            "parent_project_nr", std::string(), false);
    }
    // A sub-project's recount also recounts its main project.
    if (!parentNr.empty() && parentNr != project_nr && depth < kMaxParentDepth)
        RecalcProjectTotals(parentNr, depth + 1);
    return 0;
}

int THLObjectCommandDB::RecalcTaskTotals(const std::string& todo_nr) {
    if (!HLIsStrictGUID(todo_nr)) return 4;
    THLHandlerConnection connection(fConnection);
    RecalcTaskMinutes(todo_nr, fSettings, *connection.Get());
    return 0;
}

} // namespace hl
