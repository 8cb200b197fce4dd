// Minute totals of projects, user assignments and tasks, and the note and document counters of tasks.
#include "model/HLFuncsTotals.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace hl {

namespace {

// Keeps the stored `minutesneeded` totals in line with the rows of `times`, by summing them again
// or by applying a signed difference. A recalculation reads the sum for a project, writes it to
// the project row, then renews the totals of its user assignments and tasks, and on request
// repeats this for the parent project. The bulk run walks a filtered list of projects through the
// same recalculation and shows its progress in a window. The incremental functions never read
// `times`; they trust the stored total and shift it. Nothing is cached between calls and no
// transaction is opened here, so a caller that needs several writes to stand or fall together has
// to hold one around the call.
constexpr const char* kRecalcCaption = "Projektsummenabgleich";

// The two system settings the totals follow, read once per operation from the settings the caller acts in.
struct TSettings {
    bool UserProjectTotals = false;
    bool TaskTotals = true;
};

// Copies the values while the shared lock is held, so the lock is released before the callers run
// SQL. Without settings from the caller the system defaults apply.
TSettings Settings(const TSysConfiguration* settings) {
    const TSysConfiguration& sys = settings ? *settings : HLSystemSettingsDefaults();
    std::shared_lock lock(sys.Guard());
    TSettings s;
    s.UserProjectTotals = sys.UseProjectAssignments;
    // with the task module off the totals are kept only while the system has no settings text at all
    s.TaskTotals = sys.ModuleActiveTodo || sys.sysparams.Text().empty();
    return s;
}

// Builds the named text values of a statement. The SQL here also uses `:utcnow`, `:emptyguid` and
// `:hluser_nr`, which are not put into these lists and are left to the data layer.
THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

// Takes the list by value, so the caller's list stays as it was and can be reused: `project`
// serves a query without minutes and afterwards the update that needs them.
THLDBParams With(THLDBParams params, const char* name, int value) {
    params.Add(name, Variant(value));
    return params;
}

// GUID texts compare without regard to the case of their hexadecimal digits.
struct TGuidLess {
    // Without this order a user number written in lower case in `times` would miss the same number
    // in upper case in `userprojects`, and that assignment would be treated as having no entries.
    bool operator()(const std::string& a, const std::string& b) const { return UpperCase(a) < UpperCase(b); }
};
using TSums = std::map<std::string, int, TGuidLess>;

// One statement; a failure is false (shown in the error dialog with showErrors).
bool Exec(THLADConnection* c, const std::string& sql, const THLDBParams& params, bool showErrors) {
    return HLDBExecSql(c, sql, params, showErrors);
}

// The rows of a query, each read by the caller; false when the query failed.
template <class F>
bool ForEachRow(THLADConnection* c, const std::string& sql, const THLDBParams& params, bool showErrors, F&& row) {
    // A database error becomes false, but any other exception from the callback passes through.
    // Rows handed over before the error have already been processed, so a caller that collects
    // data should drop it on false if an incomplete set would do harm.
    try {
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, showErrors);
        for (q->First(); !q->Eof(); q->Next()) row(*q);
        return true;
    } catch (const EHLDBEngineError&) {
        return false;
    }
}

// The first field of the first row as a number; nullopt when it is null, there is no row or the query failed.
std::optional<int> ReadNumber(THLADConnection* c, const std::string& sql, const THLDBParams& params, bool showErrors,
                              bool* failed = nullptr) {
    // A sum over no rows is null in SQL, whereas count(*) gives 0. An empty result therefore has
    // two causes, no counted entries or a failed query, and `failed` is what tells them apart.
    std::optional<int> value;
    const bool ok = ForEachRow(c, sql, params, showErrors, [&](THLADQuery& q) {
        if (!value && q.FieldCount() > 0 && !q.Fields(0).IsNull()) value = q.Fields(0).AsInteger();
    });
    if (failed) *failed = !ok;
    return value;
}

std::string ReadText(THLADConnection* c, const std::string& sql, const THLDBParams& params) {
    std::string value;
    bool first = true;
    // An empty text also stands for a missing row or a failed query; for the parent lookup this
    // means that no parent is recalculated.
    ForEachRow(c, sql, params, false, [&](THLADQuery& q) {
        if (first && q.FieldCount() > 0) value = q.Fields(0).AsString();
        first = false;
    });
    return value;
}

// The counted time entries of a project: its own and those of its active sub-projects that are accounted.
const std::string kProjectScope = " from times where storniert is null and minutesneeded is not null and "
                                  "(project_nr = :project_nr or project_nr in (select project_nr from projects "
                                  "where parent_project_nr = :project_nr and storniert is null and accountmode > 0))";

// The sums of the scope grouped by a key column; only keys that are GUIDs with a sum.
bool ReadGroupSums(THLADConnection* c, const std::string& keyColumn, const std::string& extraCondition,
                   const THLDBParams& params, TSums& sums) {
    // The scope covers the sub-projects too: 60 minutes of a user on the project and 30 on an
    // active, accounted sub-project give 90. `keyColumn` and `extraCondition` go into the SQL as
    // text, so they must be fixed strings from the code, and the condition has to begin with " and
    // " because it continues the where clause.
    return ForEachRow(c,
                      "select " + keyColumn + ", sum(minutesneeded) as minutes" + kProjectScope + extraCondition +
                          " group by " + keyColumn,
                      params, false, [&](THLADQuery& q) {
                          const std::string key = q.FieldByName(keyColumn).AsString();
                          const THLDBField& minutes = q.FieldByName("minutes");
                          // Entries without a usable key form a group of their own in the result;
                          // leaving it out keeps their minutes from being looked up for any row.
                          if (IsValidGUID(key) && !minutes.IsNull()) sums[key] = minutes.AsInteger();
                      });
}

// A stored total to write: with a sum only when it differs (always on MS Access), without one 0 when it is not 0.
bool NeedsWrite(const std::optional<int>& stored, const std::optional<int>& sum, bool always) {
    // Stored 90 with sum 90 writes nothing, stored 90 with sum 120 writes, and an empty total is
    // written even when the sum is 0. `always` has an effect only when there is a sum.
    if (sum) return always || !stored || *stored != *sum;
    // Without a sum an empty total becomes 0, while a stored 0 is left alone so that `lastchange`
    // does not move for nothing.
    return !stored || *stored != 0;
}

struct TTotalRow {
    // `Key` identifies the row to update, `Group` is the value to look up among the sums. For
    // assignments these are two columns, for tasks the same one.
    std::string Key, Group;
    std::optional<int> Stored;
    // Stays true when the query does not select `storniert`, as with the assignments, whose query
    // already leaves out cancelled rows.
    bool Active = true;
};

// The rows of a table that carry a total of the project: their key, the group column's value and the stored total
// (none after a failed query).
std::vector<TTotalRow> ReadTotalRows(THLADConnection* c, const std::string& sql, const THLDBParams& params,
                                     const std::string& keyColumn, const std::string& groupColumn) {
    // All rows are collected before the caller starts updating, so no update runs while this loop
    // is still reading from the same table.
    std::vector<TTotalRow> rows;
    ForEachRow(c, sql, params, false, [&](THLADQuery& q) {
        TTotalRow row;
        row.Key = q.FieldByName(keyColumn).AsString();
        row.Group = q.FieldByName(groupColumn).AsString();
        const THLDBField& stored = q.FieldByName("minutesneeded");
        if (!stored.IsNull()) row.Stored = stored.AsInteger();
        if (const THLDBField* cancelled = q.FindField("storniert")) row.Active = cancelled->IsNull();
        rows.push_back(std::move(row));
    });
    return rows;
}

// The user-project totals of the project: the users' sums with UseProjectAssignments, 0 for every other active row.
void StoreUserProjectTotals(THLADConnection* c, const std::string& projectNr, bool userTotals, bool always) {
    const THLDBParams project = P({{"project_nr", projectNr}});
    TSums sums;
    // With the setting off the sums stay empty and every active assignment goes to 0. A failed sum
    // query must end the function here, since empty sums would otherwise wipe all the totals in
    // the same way.
    if (userTotals && !ReadGroupSums(c, "user_nr", "", project, sums)) return;
    const std::vector<TTotalRow> rows = ReadTotalRows(
        c,
        "select userproject_nr, user_nr, minutesneeded from userprojects where project_nr = :project_nr and "
        "storniert is null",
        project, "userproject_nr", "user_nr");
    for (const TTotalRow& row : rows) {
        // Looked up by user, but written by assignment number below, so several active assignments
        // of one user to the project each receive the user's full sum.
        const auto it = sums.find(row.Group);
        const std::optional<int> sum = it == sums.end() ? std::nullopt : std::optional<int>(it->second);
        if (!NeedsWrite(row.Stored, sum, always)) continue;
        Exec(c, "update userprojects set minutesneeded = :minutes, lastchange = :utcnow where userproject_nr = :key",
             With(P({{"key", row.Key}}), "minutes", sum.value_or(0)), false);
    }
}

// The task totals of the project's own tasks: the tasks' sums, 0 for every other active task.
void StoreTaskTotals(THLADConnection* c, const std::string& projectNr, bool always) {
    const THLDBParams project = P({{"project_nr", projectNr}});
    TSums sums;
    // As with the assignments, a failed query must not be taken for "no entries". The extra
    // condition leaves out entries that carry the empty task number.
    if (!ReadGroupSums(c, "todo_nr", " and todo_nr <> :emptyguid", project, sums)) return;
    const std::vector<TTotalRow> rows =
        ReadTotalRows(c, "select todo_nr, minutesneeded, storniert from todo where project_nr = :project_nr", project,
                      "todo_nr", "todo_nr");
    // The sums may also hold tasks of sub-projects, because the scope includes their entries.
    // Those are not written here, as the loop runs over the project's own tasks.
    for (const TTotalRow& row : rows) {
        const auto it = sums.find(row.Key);
        const std::optional<int> sum = it == sums.end() ? std::nullopt : std::optional<int>(it->second);
        // a cancelled task gets the sum of its entries, but is not set to 0
        if ((!sum && !row.Active) || !NeedsWrite(row.Stored, sum, always)) continue;
        Exec(c, "update todo set minutesneeded = :minutes, lastchange = :utcnow where todo_nr = :key",
             With(P({{"key", row.Key}}), "minutes", sum.value_or(0)), false);
    }
}

// HLGetProjectname with the client and without numbers: client, main project (when it differs) and project.
std::string ProjectDisplayName(THLADConnection* c, const std::string& projectNr) {
    std::string result;
    ForEachRow(c,
               "select p.projectname, c.clientname, pp.projectname as mainprojectname from projects p left join "
               "clients c on c.client_nr = p.client_nr left join projects pp on pp.project_nr = p.parent_project_nr "
               "where p.project_nr = :project_nr",
               P({{"project_nr", projectNr}}), false, [&](THLADQuery& q) {
                   // The left joins keep a project that has no client or parent; the missing parts
                   // are skipped below.
                   if (!result.empty()) return;
                   const std::string name = Trim(q.FieldByName("projectname").AsString());
                   const std::string client = Trim(q.FieldByName("clientname").AsString());
                   const std::string main = Trim(q.FieldByName("mainprojectname").AsString());
                   // Client "A", main project "B" and project "C" give "A » B » C". If the main
                   // project's name equals the project's, as when a project is its own parent, the
                   // result is "A » C".
                   for (const std::string& part : {client, main == name ? std::string() : main, name}) {
                       if (part.empty()) continue;
                       if (!result.empty()) result += " » ";
                       result += part;
                   }
               });
    return result;
}

// ScaleFormValue: a value in pixels for the form's screen density; without a desktop there is none to scale to.
int ScaleFormValue(THLDialogOwner, int value) {
    return value;
}

// HLItemChanged for a task (hlitTodo, hlicsUpdateAndKeepSelection): the open lists reread the task. Nothing
// listens until the desktop's lists exist.
void TaskChanged(const std::string&) {}

int StoreTaskCount(const std::string& todoNr, bool broadcast, THLADConnection& connection, const std::string& table,
                   const std::string& column) {
    // `table` and `column` become part of the SQL text and must be fixed names from the code,
    // never input.
    if (!HLCheckGuidNotEmpty(todoNr)) return 0;
    THLADConnection* c = &connection;
    const THLDBParams todo = P({{"todo_nr", todoNr}});
    bool failed = false;
    const int count = ReadNumber(c, "select count(*) from " + table + " where todo_nr = :todo_nr and storniert is null",
                                 todo, true, &failed)
                          .value_or(0);
    // After a failed count the stored counter is left untouched. The returned 0 can thus mean no
    // rows as well as no answer.
    if (failed) return 0;
    Exec(c,
         "update todo set " + column + " = :count, lastchange = :utcnow where todo_nr = :todo_nr and storniert is null",
         With(todo, "count", count), true);
    // Announced after the update, so that a listener rereading the task finds the new counter.
    if (broadcast) TaskChanged(todoNr);
    return count;
}

int ReadTaskCount(const std::string& todoNr, THLADConnection& connection, const std::string& table) {
    if (!HLCheckGuidNotEmpty(todoNr)) return 0;
    THLADConnection* c = &connection;
    return ReadNumber(c, "select count(*) from " + table + " where todo_nr = :todo_nr and storniert is null",
                      P({{"todo_nr", todoNr}}), true)
        .value_or(0);
}

} // namespace

// --- recalculation ------------------------------------------------------------------------------------------------
int RecalcProjectMinutes(const std::string& projectNr, bool recalcParent, const TSysConfiguration* systemSettings,
                         THLADConnection& connection) {
    // The result is the project's sum, or -1 for an invalid number, a failed query or a project
    // without counted entries. A result of 0 means that entries exist but add up to nothing.
    if (!IsValidGUID(projectNr)) return -1;
    THLADConnection* c = &connection;
    const TSettings settings = Settings(systemSettings);
    // On MS Access an existing sum is written without comparing it to the stored total, here and
    // in the two helpers; other databases skip rows that already match.
    const bool always = c->GetDatabaseType() == hldbMSAccess;
    const THLDBParams project = P({{"project_nr", projectNr}});

    int result = -1;
    bool failed = false;
    // The condition on `storniert` in the updates below keeps a cancelled project's stored total
    // unchanged, though its sum is still read and returned.
    const std::optional<int> sum =
        ReadNumber(c, "select sum(minutesneeded) as minutes" + kProjectScope, project, false, &failed);
    if (!failed) {
        if (sum) {
            result = *sum;
            Exec(c,
                 std::string("update projects set minutesneeded = :minutes, lastchange = :utcnow where project_nr = "
                             ":project_nr and storniert is null") +
                     (always ? "" : " and (minutesneeded <> :minutes or minutesneeded is null)"),
                 With(project, "minutes", *sum), false);
        } else {
            // No counted entries: the stored total goes to 0, while the function still returns -1.
            Exec(c,
                 "update projects set minutesneeded = 0, lastchange = :utcnow where project_nr = :project_nr and "
                 "storniert is null and (minutesneeded <> 0 or minutesneeded is null)",
                 project, false);
        }
    }

    // Runs even when the project's sum could not be read, since each helper reads its own sums and
    // stops by itself on failure.
    StoreUserProjectTotals(c, projectNr, settings.UserProjectTotals, always);
    if (settings.TaskTotals) StoreTaskTotals(c, projectNr, always);

    const std::string parent = ReadText(
        c, "select parent_project_nr from projects where project_nr = :project_nr and storniert is null", project);
    // The parent's sum contains this project's minutes, so it goes stale when they change: 120 own
    // minutes plus 45 from here make 165. Passing false limits this to one level, and the
    // comparison keeps a project that is its own parent from being calculated twice.
    if (recalcParent && !parent.empty() && !SameText(parent, projectNr))
        RecalcProjectMinutes(parent, false, systemSettings, *c);
    return result;
}

// False means an invalid task number and nothing else; switched-off task totals and a failed query
// also return true. The sum goes by task alone, whichever project the entries belong to.
bool RecalcTaskMinutes(const std::string& todoNr, const TSysConfiguration* settings, THLADConnection& connection) {
    if (!IsValidGUID(todoNr)) return false;
    if (!Settings(settings).TaskTotals) return true;
    THLADConnection* c = &connection;
    const THLDBParams todo = P({{"todo_nr", todoNr}});
    bool failed = false;
    const std::optional<int> sum =
        ReadNumber(c,
                   "select sum(minutesneeded) as minutes from times where todo_nr = :todo_nr and storniert is null "
                   "and minutesneeded is not null",
                   todo, false, &failed);
    if (failed) return true;
    if (sum)
        Exec(c,
             "update todo set minutesneeded = :minutes, lastchange = :utcnow where todo_nr = :todo_nr and storniert "
             "is null and (minutesneeded <> :minutes or minutesneeded is null)",
             With(todo, "minutes", *sum), false);
    else
        Exec(c,
             "update todo set minutesneeded = 0, lastchange = :utcnow where todo_nr = :todo_nr and storniert is null "
             "and (minutesneeded <> 0 or minutesneeded is null)",
             todo, false);
    return true;
}

int RecalcAllProjectTotals(THLDialogOwner owner, const std::string& clientNr, const std::string& mainProjectNr,
                           const TSysConfiguration* settings, THLADConnection& connection, TQDHLProgress* progress,
                           TDateTime createdSince, bool showResult, bool onlyActive) {
    THLADConnection* c = &connection;

    // Conditions and values are filled in pairs, because a condition without its value, or the
    // reverse, would leave the statement and its parameters out of step.
    THLDBParams params;
    std::vector<std::string> conditions;
    if (HLCheckGuidNotEmpty(clientNr)) {
        conditions.emplace_back("client_nr = :client_nr");
        params.Add("client_nr", Variant(clientNr));
    }
    if (HLCheckGuidNotEmpty(mainProjectNr)) {
        conditions.emplace_back("parent_project_nr = :main_nr");
        params.Add("main_nr", Variant(mainProjectNr));
    }
    if (createdSince != 0) {
        conditions.emplace_back("date_created >= :created_since");
        params.SetDateTime("created_since", createdSince);
    }
    if (onlyActive) conditions.emplace_back("state = 0");
    // Both the count and the list go through this filter, so the progress maximum matches the
    // projects visited.
    auto selection = [&](std::string sql) {
        for (const std::string& condition : conditions) sql = SQLAddWhere(sql, condition);
        return sql;
    };

    const int count =
        ReadNumber(c, selection("select count(*) from projects where storniert is null and archived is null"), params,
                   false)
            .value_or(0);
    // Also reached when the count fails; no window is opened and no result message appears.
    if (count < 1) return 0;

    struct TProject {
        std::string Nr;
        int Minutes = 0;
    };
    // Read completely before the loop, which updates these same rows. `Minutes` keeps the total
    // from before the run for the later comparison.
    std::vector<TProject> projects;
    ForEachRow(
        c,
        selection("select project_nr, minutesneeded from projects where storniert is null and archived is "
                  "null order by client_nr, parent_project_nr, projectname, subprojectorder"),
        params, false, [&](THLADQuery& q) {
            const THLDBField& minutes = q.FieldByName("minutesneeded");
            projects.push_back({q.FieldByName("project_nr").AsString(), minutes.IsNull() ? 0 : minutes.AsInteger()});
        });

    // Owns the window only when the caller passed none; a window passed in remains the caller's
    // and is merely set up and used.
    std::unique_ptr<TQDHLProgress> own;
    TQDHLProgress* window = progress;
    if (window) {
        window->SetMax(count);
        window->SetCaption(kRecalcCaption);
    } else {
        own = CreateProgressWindow(owner, kRecalcCaption, count);
        window = own.get();
    }
    window->SetWidth(ScaleFormValue(owner, 500));
    window->SetSecondBarVisible(false);
    window->SetDetailsButtonVisible(true);
    window->SetCancelButtonVisible(true);
    window->SetElapsedTimeVisible(true);
    window->SetDetailsVisible(true);
    window->Show();

    int changes = 0;
    // Captures `changes` by reference, so the message gives the number reached at the time, also
    // after a cancel or an exception.
    auto finish = [&] {
        if (showResult)
            HLShowInfoMessage(Format("Es wurden %d Projektsummen durch die Neuberechung geändert.", changes),
                              kRecalcCaption, std::string(), "icoInfo", window->Form());
    };
    try {
        int i = 0;
        for (const TProject& project : projects) {
            ++i;
            // The list is read after the count and may have grown in between; the limit avoids a
            // text such as "11 / 10".
            window->SetText1(std::string("Summiere Projekt") + Format(" %d / %d", std::min(i, count), count));
            const std::string name = ProjectDisplayName(c, project.Nr);
            window->SetText2(name);
            window->SetPosition(i);
            // Lets the window react to its buttons; without it neither cancel nor pause would be
            // noticed during the run.
            window->ProcessMessages();
            if (window->GetCanceled()) break;
            while (window->GetPaused() && !window->GetCanceled()) window->ProcessMessages();
            // Checked again because a cancel may also end the pause, and the current project must
            // then not be calculated any more.
            if (window->GetCanceled()) break;

            // No parent is recalculated here, otherwise a main project would be summed again for
            // each of its sub-projects.
            const int total = RecalcProjectMinutes(project.Nr, false, settings, *c);
            // Counts a change only between two totals above 0: 90 to 120 counts, whereas 0 to 120
            // or 90 to no entries is written but neither counted nor listed.
            if (total > 0 && project.Minutes > 0 && total != project.Minutes) {
                ++changes;
                window->AddDetail(Format("%s: Alte Summe = %s, Neue Summe = %s", name,
                                         HLMinutesToTimeString(project.Minutes, false),
                                         HLMinutesToTimeString(total, false)));
            }
        }
    } catch (...) {
        // The user still gets the number of changes so far before the exception goes on to the
        // caller.
        finish();
        throw;
    }
    finish();
    return changes;
}

// --- counters -------------------------------------------------------------------------------------------------------
int UpdateTaskNoteCount(const std::string& todoNr, bool broadcast, THLADConnection& connection) {
    return StoreTaskCount(todoNr, broadcast, connection, "notes", "notecount");
}

int UpdateTaskAttachmentCount(const std::string& todoNr, bool broadcast, THLADConnection& connection) {
    // Rows of `documentprojects` that carry the task's number are its attachments.
    return StoreTaskCount(todoNr, broadcast, connection, "documentprojects", "attachmentcount");
}

int GetTaskNoteCount(const std::string& todoNr, THLADConnection& connection) {
    return ReadTaskCount(todoNr, connection, "notes");
}

int GetTaskAttachmentCount(const std::string& todoNr, THLADConnection& connection) {
    return ReadTaskCount(todoNr, connection, "documentprojects");
}

// --- incremental changes
// ----------------------------------------------------------------------------------------------
bool AddMinutesToTotals(const std::string& projectNr, const std::string& todoNr, const std::string& userNr, int minutes,
                        const TSysConfiguration* settings, THLADConnection& connection) {
    // Nothing to do counts as success, so callers need not test for 0 minutes or missing numbers
    // themselves.
    if (minutes == 0) return true;
    const bool project = HLCheckGuidNotEmpty(projectNr);
    const bool task = HLCheckGuidNotEmpty(todoNr);
    if (!project && !task) return true;
    THLADConnection* c = &connection;

    bool result = true;
    if (project) {
        // Stays true when assignments carry no totals, so the project is updated regardless.
        bool assignment = true;
        if (Settings(settings).UserProjectTotals)
            assignment = Exec(c,
                              "update userprojects set minutesneeded = coalesce(minutesneeded, 0) + :minutes, "
                              "lastchange = :utcnow where project_nr = :project_nr and user_nr = :user_nr",
                              With(P({{"project_nr", projectNr}, {"user_nr", userNr}}), "minutes", minutes), true);
        // The project is written only if the assignment succeeded. coalesce lets an empty total
        // start at 0: empty plus 30 gives 30, and 90 with -30 gives 60. Adding in the database
        // instead of writing a value read before keeps parallel changes from overwriting each
        // other.
        result = assignment && Exec(c,
                                    "update projects set minutesneeded = coalesce(minutesneeded, 0) + :minutes, "
                                    "lastchange = :utcnow, LastChangeBy_Nr = :hluser_nr where project_nr = :project_nr",
                                    With(P({{"project_nr", projectNr}}), "minutes", minutes), true);
    }
    if (task) {
        // Stops after the first failure, but updates already made stay in force unless the
        // caller's transaction takes them back.
        if (!result) return false;
        result = Exec(c,
                      "update todo set minutesneeded = coalesce(minutesneeded, 0) + :minutes, lastchange = :utcnow "
                      "where todo_nr = :todo_nr",
                      With(P({{"todo_nr", todoNr}}), "minutes", minutes), true);
    }
    return result;
}

bool SubtractTaskMinutes(const std::string& todoNr, int minutes, THLADConnection& connection) {
    // Here nothing to do returns false, unlike in AddMinutesToTotals.
    if (!HLCheckGuidNotEmpty(todoNr) || minutes == 0) return false;
    THLADConnection* c = &connection;
    // `minutes` is the positive amount to take off: 120 with 45 leaves 75. The totals of project
    // and assignment are not touched.
    return Exec(c,
                "update todo set minutesneeded = coalesce(minutesneeded, 0) - :minutes, lastchange = :utcnow "
                "where todo_nr = :todo_nr",
                With(P({{"todo_nr", todoNr}}), "minutes", minutes), true);
}

} // namespace hl
