// Starting a time measurement and the queries of the running entry.
#include "model/HLFuncsTimeMeasure.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace hl {

namespace timedetail {

// Starts time measurements and answers questions about a user's running entry, which is a row in
// times with a start, no end and no cancellation. StartProject leads the work: it checks rights,
// project and task, settles the start time, stops the running entry, has WriteRunningEntry store
// the new one and then adds history, comments and dialogs. The stop must come before the write,
// because WriteRunningEntry takes over an entry it still finds open instead of inserting one. The
// session in the context holds the active and last active project, and these change just when the
// target is the acting user. The field readers turn null into 0 or empty text, which the later
// tests rely on.
int IntOf(THLADQuery& q, const char* name) {
    const THLDBField& f = q.FieldByName(name);
    return f.IsNull() ? 0 : f.AsInteger();
}

std::string TextOf(THLADQuery& q, const char* name) {
    const THLDBField& f = q.FieldByName(name);
    return f.IsNull() ? std::string() : f.AsString();
}

// A null date becomes 0, so the code below can test for "not set" with a comparison to 0, as for
// archived, fromtime and pausedsince.
TDateTime StampOf(THLADQuery& q, const char* name) {
    const THLDBField& f = q.FieldByName(name);
    return f.IsNull() ? 0 : f.AsDateTime();
}

// Two conditions: the text has the form of an identifier, and it is not the one that stands for
// nothing.
bool IsKey(const std::string& nr) {
    return HLIsStrictGUID(nr) && HLCheckGuidNotEmpty(nr);
}

// Takes text values. Numbers, dates and nulls are added to the result afterwards with Add or
// SetDateTime.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

TProjectRow ReadProjectRow(THLADConnection& c, const std::string& projectNr) {
    TProjectRow row;
    // A malformed number comes back as a row with Found false, without a query. Callers must test
    // Found before they use the other members, because a missing project looks the same.
    if (!HLIsStrictGUID(projectNr)) return row;
    THLDBQueryPtr q = HLDBOpenSql(
        &c,
        "select project_nr, parent_project_nr, client_nr, projectname, timeaccount, archived, isinterrupt, "
        "flatrateprice, state, accountmode, getpricefrom, progressmode, addhistorymode, addtimestampmode, "
        "addhistorytext, addtimestamptext, fulltimestampmode, fulltimestampthreshold, billingunit from projects "
        "where project_nr = :p",
        Params({{"p", projectNr}}), true);
    q->First();
    if (q->Eof()) return row;
    row.Found = true;
    row.ProjectNr = TextOf(*q, "project_nr");
    row.ParentNr = TextOf(*q, "parent_project_nr");
    row.ClientNr = TextOf(*q, "client_nr");
    row.Name = TextOf(*q, "projectname");
    row.HasTimeAccount = IntOf(*q, "timeaccount") != 0;
    // The column holds a date; that one is set at all is what counts as archived.
    row.Archived = StampOf(*q, "archived") != 0;
    row.IsInterrupt = IntOf(*q, "isinterrupt") != 0;
    // A flat rate of 0 counts as none, just like null.
    row.FlatRate = !q->FieldByName("flatrateprice").IsNull() && q->FieldByName("flatrateprice").AsFloat() != 0;
    row.State = IntOf(*q, "state");
    row.Accountmode = IntOf(*q, "accountmode");
    row.GetPriceFrom = IntOf(*q, "getpricefrom");
    row.ProgressMode = IntOf(*q, "progressmode");
    row.AddHistoryMode = IntOf(*q, "addhistorymode");
    row.AddTimestampMode = IntOf(*q, "addtimestampmode");
    row.AddHistoryText = TextOf(*q, "addhistorytext");
    row.AddTimestampText = TextOf(*q, "addtimestamptext");
    row.RoundMode = IntOf(*q, "fulltimestampmode");
    row.RoundThreshold = IntOf(*q, "fulltimestampthreshold");
    row.BillingUnit = IntOf(*q, "billingunit");
    return row;
}

// Mode 6 hands the choice to the user's setting; other values stand. Project 6 with user 4 gives
// 4, project 1 with user 4 gives 1.
int ResolveMode(int mode, int userMode) {
    return mode == 6 ? userMode : mode;
}

TRunningRow ReadRunningRow(THLADConnection& c, const std::string& userNr) {
    TRunningRow row;
    if (!HLIsStrictGUID(userNr)) return row;
    // Should several entries be open, the sort order makes the one with the earliest start the
    // result. An empty TimesNr in the returned row means that nothing is running.
    THLDBQueryPtr q =
        HLDBOpenSql(&c,
                    "select times_nr, project_nr, todo_nr, fromtime, minutespause, pausedsince from times "
                    "where user_nr = :u and fromtime is not null and tilltime is null and storniert is "
                    "null order by fromtime",
                    Params({{"u", userNr}}), true);
    q->First();
    if (q->Eof()) return row;
    row.TimesNr = TextOf(*q, "times_nr");
    row.ProjectNr = TextOf(*q, "project_nr");
    row.TodoNr = TextOf(*q, "todo_nr");
    row.FromTime = StampOf(*q, "fromtime");
    row.PausedSince = StampOf(*q, "pausedsince");
    row.Pause = IntOf(*q, "minutespause");
    return row;
}

// An empty number means the user of the context. A malformed one yields empty text, not the
// context's user, so that a bad number cannot book time on somebody else; StartProject stops on
// it.
std::string TargetUser(const THLTimeContext& ctx, const std::string& userNr) {
    const std::string& nr = userNr.empty() ? ctx.User.UserNr : userNr;
    return HLIsStrictGUID(nr) ? nr : std::string();
}

// Decides whether the session may be changed: starting for a colleague must not alter what the
// acting user's session shows as active.
bool IsActingUser(const THLTimeContext& ctx, const std::string& userNr) {
    return !userNr.empty() && userNr == ctx.User.UserNr;
}

// Used for the small updates outside the start transaction. The result tells whether the statement
// ran, not whether it met a row.
bool Run(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    return HLDBExecSql(&c, sql, params, true);
}

} // namespace timedetail

using namespace timedetail;

namespace {

// Written into a times row that has no task, activity or price group, where users.activetodo_nr
// gets null instead.
constexpr const char* kEmpty = "{11111111-1111-1111-1111-111111111111}";

void Info(const THLTimeContext& ctx, const std::string& text, const std::string& caption,
          const std::string& guid = std::string(), const std::string& icon = "icoInfo") {
    HLShowInfoMessageOnForm(ctx.Owner, text, caption, guid, icon);
}

// Open states are those below 2 and 100 to 109. So 1 and 105 pass, while 2, 99 and 110 need the
// right to book on closed projects.
bool ProjectOpenForTimestamps(const THLTimeContext& ctx, int state) {
    return HLUserHasRightByRules(ctx.User, hlrights::TimestampsOnClosedProject) || state < 2 ||
           (state >= 100 && state <= 109);
}

// The project checks; the first failing one shows its message. True when the project may be started.
bool CheckProject(const THLTimeContext& ctx, const TProjectRow& p, const std::string& userNr, bool withTask) {
    const std::string name = HLGetProjectname(p.ProjectNr, true, true, &ctx.Connection);
    if (!p.HasTimeAccount) {
        Info(ctx, Format("Das Projekt \"%s\" wurde nicht als Zeitkonto freigeschaltet", name), "Kein Zeitkonto",
             "{A1674B3A-324F-4C71-942A-18A1FF501FA0}");
        return false;
    }
    if (p.Archived) {
        Info(ctx, Format("Das Projekt \"%s\" wurde bereits archiviert und kann nicht mehr gestartet werden.", name),
             "Projekt archiviert");
        return false;
    }
    // Must stand before the general state test. That one lets holders of the special right pass in
    // any state, and a billed project has to stay shut for them too.
    if (p.State == 5) {
        Info(ctx, Format("Das Projekt \"%s\" wurde bereits abgerechnet und kann nicht mehr gestartet werden.", name),
             "Projekt abgerechnet");
        return false;
    }
    if (!ProjectOpenForTimestamps(ctx, p.State)) {
        Info(ctx, "Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" befinden.",
             "Falscher Projektstatus");
        return false;
    }
    // The assignment is looked up for the user whose time is measured, who need not be the acting
    // user.
    if (ctx.Sys.UseProjectAssignments &&
        !HLDBOpenSqlCheckCount(&ctx.Connection,
                               "select count(*) as anzahl from userprojects where user_nr = :u and project_nr = :p "
                               "and storniert is null",
                               Params({{"u", userNr}, {"p", p.ProjectNr}}), true)) {
        Info(ctx,
             Format("Sie können für dieses Projekt \"%s\" keine Zeiten erfassen, da es Ihnen nicht zugewiesen wurde.",
                    name),
             "Projekt nicht zugewiesen");
        return false;
    }
    // The project (or its main project) books times only on tasks: the check tells so.
    if (!withTask && IsProjectTasksOnly(ctx.Owner, p.ProjectNr, true, ctx.Connection)) return false;
    return true;
}

// The task checks; true when the task may be started (its state may move to 2, its estimate may be asked).
bool CheckTask(const THLTimeContext& ctx, const std::string& todoNr, const TProjectRow& p) {
    TDateTime done = 0;
    int taskstate = 0, estimated = 0;
    bool found = false;
    {
        // The inner block ends the query before the dialogs, the state change and the updates
        // below use the same connection.
        THLDBQueryPtr q =
            HLDBOpenSql(&ctx.Connection, "select donedate, taskstate, minutesestimated from todo where todo_nr = :t",
                        Params({{"t", todoNr}}), true);
        q->First();
        if (!q->Eof()) {
            found = true;
            done = q->FieldByName("donedate").IsNull() ? 0 : q->FieldByName("donedate").AsDateTime();
            taskstate = q->FieldByName("taskstate").IsNull() ? 0 : q->FieldByName("taskstate").AsInteger();
            estimated =
                q->FieldByName("minutesestimated").IsNull() ? 0 : q->FieldByName("minutesestimated").AsInteger();
        }
    }
    // A task without a row ends the start without a message.
    if (!found) return false;
    if (done != 0) {
        Info(ctx, "Diese Aufgabe ist bereits abgeschlossen und kann nicht gestartet werden.",
             "Aufgabe bereits erledigt", "{32B008F0-ADD9-41A3-B9E2-AC25D32A2346}");
        return false;
    }
    // The same state ranges as in ProjectOpenForTimestamps, but without the right as a way around
    // them. With project state 2, a holder of that right can start the project, not a task in it.
    if (p.State >= 2 && !(p.State >= 100 && p.State <= 109)) {
        Info(ctx, "Die Aufgabe kann nicht gestartet werden, da der Projektstatus nicht auf \"Aktiv\" steht.",
             "Falscher Projektstatus", "{D133ADC0-A2AA-4445-BA6E-565622674E98}");
        return false;
    }
    // A started task is in progress, with what every state change brings (read date, messages, state note).
    if (taskstate < 2 || taskstate == 3 || taskstate == 4 || taskstate == 11) {
        // The state change decides by the user's and the system's settings the measurement acts with.
        THLUserContext acting = ctx.User;
        // Works on a copy, so the caller's context keeps its own settings. The pointers refer to
        // objects of ctx, which outlive this block.
        acting.UserSettings = &ctx.Settings;
        acting.Settings = &ctx.Sys;
        SetTaskState(acting, todoNr, 2, std::string(), true, ctx.Connection);
    }
    // Cancelling, or entering something that gives no positive number, leaves the estimate at 0.
    // The start goes on and the question returns at the next one.
    if (estimated == 0 && ctx.Settings.TodoAskForEstimation) {
        std::string minutes;
        if (HLShowInputDialogOnForm(ctx.Owner, "Zeitschätzung für Aufgabe", "Zeit", minutes, false, 0)) {
            const int value = DurationTextToMinutes(minutes, -1); // "90", "1:30", "1,5h"
            if (value > 0) {
                THLDBParams params = Params({{"t", todoNr}});
                params.Add("m", Variant(value));
                Run(ctx.Connection, "update todo set minutesestimated = :m where todo_nr = :t", params);
            }
        }
    }
    return true;
}

// The retroactive start: asks for the minutes until the start lies after the running entry's start and not in
// the future. False when cancelled.
bool AskRetroactiveStart(const THLTimeContext& ctx, const std::string& userNr, TDateTime& start) {
    // Both limits are read once, before the loop, so repeated attempts are measured against the
    // same moment. A user without a running entry has a runningStart of 0, which switches the
    // second check off.
    const TDateTime now = TruncToMinute(Now());
    const TDateTime runningStart = ReadRunningRow(ctx.Connection, userNr).FromTime;
    for (;;) {
        int preset = 0;
        // Suggests the time that has passed without a project: with the stamp at 09:10 and now
        // 09:25 the field shows 15.
        if (ctx.Settings.ReminderNoProjectRunningSince != 0)
            preset = DateTimeToMinutes(now - TruncToMinute(ctx.Settings.ReminderNoProjectRunningSince));
        std::string text = std::to_string(preset);
        if (!HLShowInputDialogOnForm(ctx.Owner, "Projekt rückwirkend starten", "Vor wieviel Minuten", text, false, 0))
            return false;
        // The sign does not matter: with a start of 09:25, both 15 and -15 give 09:10. The start
        // itself changes on acceptance, so a refused attempt does not shift the next one.
        const TDateTime candidate = AddMinutes(-std::abs(DurationTextToMinutes(text, -1)), start);
        // Can happen although the minutes are subtracted, namely when the request brought a start
        // time that lies ahead.
        if (candidate > now) {
            Info(ctx, "Sie können hier keinen Zeitpunkt eintragen der in der Zukunft liegt.", "Eingabeprüfung",
                 std::string(), "icoHint");
            continue;
        }
        // Equality is refused too, because the running entry will be ended at the new start and
        // would have no length. With a running start of 09:00, 09:00 is refused and 09:01
        // accepted.
        if (runningStart != 0 && candidate <= runningStart) {
            Info(ctx,
                 Format("Sie können hier keine Zeit wählen die vor/gleich dem Startzeitpunkt des laufenden "
                        "Zeitstempels (%s) liegt.",
                        FormatDateTime("hh:nn", runningStart)),
                 "Eingabeprüfung", std::string(), "icoHint");
            continue;
        }
        start = candidate;
        return true;
    }
}

std::string ResolvePricegroup(const THLTimeContext& ctx, const THLStartRequest& r, const std::string& userNr,
                              const std::string& projectNr) {
    // The first hit wins: the request, then the user's assignment to the project, then the user's
    // own group, then the default. The result is therefore not empty.
    if (HLIsStrictGUID(r.PricegroupNr)) return r.PricegroupNr;
    std::string nr = HLDBOpenSQLFieldValue(&ctx.Connection,
                                           "select pricegroup_nr from userprojects where user_nr = :u and project_nr "
                                           "= :p and storniert is null",
                                           Params({{"u", userNr}, {"p", projectNr}}), std::string(), std::string());
    if (HLCheckGuidEmpty(nr))
        nr = HLDBOpenSQLFieldValue(&ctx.Connection, "select pricegroup_nr from users where user_nr = :u",
                                   Params({{"u", userNr}}), std::string(), std::string());
    return HLCheckGuidEmpty(nr) ? std::string(HLDefaultPricegroupNr) : nr;
}

// Inserted false together with a number means that an open entry was taken over. StartProject then
// adds no history, comment or dialogs, as they belong to a new entry.
struct TNewEntry {
    std::string TimesNr;
    bool Inserted = false;
};

// Under the user's row lock: takes over an open entry or inserts the new one, then writes the assignment's start
// stamps and the user's active and last active project. One transaction; false (rolled back) on any failure.
bool WriteRunningEntry(const THLTimeContext& ctx, const THLStartRequest& r, const std::string& userNr,
                       const TProjectRow& p, TDateTime start, TNewEntry& entry) {
    THLADConnection& c = ctx.Connection;
    const std::string todo = HLIsStrictGUID(r.TodoNr) ? r.TodoNr : std::string(kEmpty);
    c.StartTransaction();
    try {
        // The lock: the first statement changes the user's row, so a second start of the same user waits here.
        THLDBParams user = Params({{"u", userNr}, {"p", p.ProjectNr}});
        // The task is stored differently in the two tables: null in the user's row, kEmpty in the
        // times row.
        user.Add("t", r.TodoNr.empty() ? Variant::Null() : Variant(todo));
        // Without a last project the last task is cleared as well, since it would have nothing to
        // belong to. StartProject sets both in the session before it calls this method.
        const bool hasLast = HLIsStrictGUID(ctx.Session.LastActiveProjectNr);
        user.Add("lp", hasLast ? Variant(ctx.Session.LastActiveProjectNr) : Variant::Null());
        user.Add("lt", hasLast && HLIsStrictGUID(ctx.Session.LastActiveTodoNr) ? Variant(ctx.Session.LastActiveTodoNr)
                                                                               : Variant::Null());
        std::int64_t rows = 0;
        HLDBExecuteParams("update users set activeproject_nr = :p, activetodo_nr = :t, lastactiveproject_nr = :lp, "
                          "lastactivetodo_nr = :lt where user_nr = :u",
                          rows, &c, user);
        // With no user row changed there is no lock, and two starts could both insert. The
        // exception leads to the rollback below.
        if (rows != 1) throw Exception("user row not found");

        // Has to follow the lock. A second start that waited there now sees the entry the first
        // one committed and takes it over, so the user does not end up with two.
        entry.TimesNr = HLDBOpenSQLFieldValue(&c,
                                              "select times_nr from times where user_nr = :u and tilltime is null "
                                              "and storniert is null",
                                              Params({{"u", userNr}}), std::string(), std::string());
        if (entry.TimesNr.empty()) {
            entry.TimesNr = CreateGUIDString();
            entry.Inserted = true;
            // The request's activity comes first, then the session's, then none.
            std::string activity = HLIsStrictGUID(r.ActivityNr) ? r.ActivityNr : ctx.Session.UserActivityNr;
            if (!HLIsStrictGUID(activity)) activity = kEmpty;
            THLDBParams ins = Params({{"nr", entry.TimesNr},
                                      {"p", p.ProjectNr},
                                      {"u", userNr},
                                      {"t", todo},
                                      {"a", activity},
                                      {"tz", GetLocalTimeZoneName()}});
            ins.SetDateTime("from", start);
            ins.SetDateTime("day", DateOf(Now()));
            // An Accountmode of 0 stores state 1, other modes store state 0.
            ins.Add("state", Variant(p.Accountmode == 0 ? 1 : 0));
            ins.Add("loc", r.Location.empty() ? Variant::Null() : Variant(r.Location));
            ins.Add("pg", ctx.Sys.ModuleActivePricetables ? Variant(ResolvePricegroup(ctx, r, userNr, p.ProjectNr))
                                                          : Variant(std::string(kEmpty)));
            // The end time is not among the columns; its absence is what makes the queries here
            // see the entry as running. The minutes start at 0.
            HLDBExecuteParams("insert into times (times_nr, fromtime, minutesneeded, minutespause, project_nr, "
                              "user_nr, itemdate, lastchange, manualentry, state, todo_nr, creator_nr, activity_nr, "
                              "pricegroup_nr, location, timezonebias, timezonename) values (:nr, :from, 0, 0, :p, "
                              ":u, :day, :utcnow, 0, :state, :t, :u, :a, :pg, :loc, 0, :tz)",
                              rows, &c, ins);
            // The stamps belong to the user's assignment and are written for a newly inserted
            // entry, not for one that was taken over.
            if (ctx.Sys.UseProjectAssignments) {
                THLDBParams up = Params({{"u", userNr}, {"p", p.ProjectNr}});
                up.SetDateTime("s", start);
                HLDBExecuteParams("update userprojects set laststarted = :s, timeactivated = :s, lastchange = "
                                  ":utcnow where project_nr = :p and user_nr = :u and storniert is null",
                                  rows, &c, up);
            }
        }
        // Also releases the lock on the user's row, so a waiting start can go on.
        c.Commit();
        return true;
    } catch (const std::exception& e) {
        // The failure may have ended the transaction already, hence the test before the rollback.
        if (c.InTransaction()) c.Rollback();
        HLShowErrorMessageOnForm(ctx.Owner, e.what(), "Datenbankfehler");
        // A number created before the failure belongs to no stored row, so it must not reach the
        // caller.
        entry = TNewEntry();
        return false;
    }
}

void WriteComment(const THLTimeContext& ctx, const std::string& timesNr, const std::string& comment) {
    // Replaces the whole comment, so two calls for one entry would leave the second text. The list
    // is told after a successful update.
    if (Run(ctx.Connection, "update times set comment = :c, lastchange = :utcnow where times_nr = :nr",
            Params({{"c", comment}, {"nr", timesNr}})))
        HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, timesNr);
}

std::string TodoText(THLADConnection& c, const std::string& todoNr) {
    return HLDBOpenSQLFieldValue(&c, "select text from todo where todo_nr = :t", Params({{"t", todoNr}}), std::string(),
                                 std::string());
}

// Compares times of day without the date, and both ends belong to the window: with 12:00 to 12:30,
// 12:30:00 is inside and 12:30:01 is not. The start must not be later than the end.
bool InAutoPauseWindow(const TConfiguration& s, TDateTime now) {
    const TDateTime t = TimeOf(now);
    return t >= TimeOf(s.ActionAutoPauseFrom) && t <= TimeOf(s.ActionAutoPauseTill);
}

} // namespace

std::string GetRunningTimesNr(THLADConnection& c, const std::string& userNr) {
    return ReadRunningRow(c, userNr).TimesNr;
}

std::string GetRunningProjectNr(THLADConnection& c, const std::string& userNr) {
    return ReadRunningRow(c, userNr).ProjectNr;
}

std::string GetRunningTodoNr(THLADConnection& c, const std::string& userNr) {
    return ReadRunningRow(c, userNr).TodoNr;
}

bool IsRunningTimestampPaused(THLADConnection& c, const std::string& userNr) {
    const TRunningRow row = ReadRunningRow(c, userNr);
    // The entry's existence is tested first, because a user without one is not paused.
    return !row.TimesNr.empty() && row.PausedSince > 0;
}

int GetRunningMinutes(THLADConnection& c, const std::string& userNr, TDateTime now) {
    const TRunningRow row = ReadRunningRow(c, userNr);
    if (row.TimesNr.empty() || row.FromTime <= 0) return 0;
    // The duration can turn negative, for instance when now lies before the start; the result is
    // then raised to 0.
    return std::max(0, HLGetDurationMinutes(row.Pause, row.FromTime, now));
}

// Uses the same conditions as ReadRunningRow, so a result above 1 shows that there are open
// entries which that function does not return.
int CountRunningTimestamps(THLADConnection& c, const std::string& userNr) {
    if (!HLIsStrictGUID(userNr)) return 0;
    return HLDBOpenSQLFieldValue(&c,
                                 "select count(*) from times where user_nr = :u and fromtime is not null and "
                                 "tilltime is null and storniert is null",
                                 Params({{"u", userNr}}), std::string(), 0);
}

bool StartProject(const THLTimeContext& ctx, const THLStartRequest& request) {
    THLTimeSession& s = ctx.Session;
    if (ctx.Connection.ConnectionLost || s.StandbyActive) return false;
    if (!HLUserHasRightByRules(ctx.User, hlrights::StartProjects) &&
        !HLUserHasRightByRules(ctx.User, hlrights::StartTodos))
        return false;
    // A copy, because the project number may be replaced below.
    THLStartRequest r = request;
    // A malformed task number stops the start; going on would book the time without the task that
    // was asked for.
    if (!r.TodoNr.empty() && !HLIsStrictGUID(r.TodoNr)) return false;
    // The task's project replaces the one in the request, so the two cannot contradict each other.
    // A missing or cancelled task gives an empty project, which the next test refuses.
    if (!r.TodoNr.empty())
        r.ProjectNr = HLDBOpenSQLFieldValue(&ctx.Connection,
                                            "select project_nr from todo where todo_nr = :t and storniert is null",
                                            Params({{"t", r.TodoNr}}), std::string(), std::string());
    if (!HLIsStrictGUID(r.ProjectNr) || HLCheckGuidEmpty(r.ProjectNr)) return false;
    const std::string userNr = TargetUser(ctx, r.UserNr);
    if (userNr.empty()) return false;
    const bool acting = IsActingUser(ctx, userNr);
    // Tied to the scope, so the many early returns below need no reset of their own.
    TFlagScope flag(s.StartInProgress);

    // The project's needed minutes exceed its positive estimate, and the system forbids starting it then.
    if (IsProjectEstimateExceeded(ctx.Owner, r.ProjectNr, true, ctx.Sys.ProjectsNoStartOnEstimationExceeded,
                                  ctx.Connection))
        return false;
    const TProjectRow p = ReadProjectRow(ctx.Connection, r.ProjectNr);
    if (!p.Found) {
        Info(ctx, "Can not read Project from DB: Error 1", "Projekt");
        return false;
    }
    // The project is checked first because the task check already writes: it may move the task to
    // state 2 and store an estimate. That must not happen for a project that cannot be started.
    if (!CheckProject(ctx, p, userNr, !r.TodoNr.empty())) return false;
    if (!r.TodoNr.empty() && !CheckTask(ctx, r.TodoNr, p)) return false;

    // Without a given time the current minute counts, seconds cut off: 09:25:40 becomes 09:25:00.
    // A given time is used as it is.
    TDateTime start = r.StartTime == 0 ? TruncToMinute(Now()) : r.StartTime;
    bool retroactive = false;
    // Without the right the user sees the message and the project starts at the normal time.
    // Cancelling the question, in contrast, ends the whole start.
    if (r.AskRetroactive && !r.NoRetroactive) {
        if (!HLUserHasRightByRules(ctx.User, hlrights::StartProjectsRetroactively)) {
            Info(ctx, "Sie haben nicht das Recht ein Projekt rückwirkend zu starten.", "Rechtesystem", std::string(),
                 "icoShield");
        } else {
            if (!AskRetroactiveStart(ctx, userNr, start)) return false;
            retroactive = true;
        }
    }

    const std::string& pauseProject = ctx.Settings.ActionStartProjectOnPause;
    const std::string& stopProject = ctx.Settings.ActionStartProjectOnStop;
    // The projects configured for pause and stop are started without the comment question and
    // without the desktop alert.
    const bool special = p.ProjectNr == pauseProject || p.ProjectNr == stopProject;
    // Starting something other than the pause project during the pause window, before the
    // automatic pause has set in, moves the stamp to this moment.
    if (acting && ctx.Settings.ActionAutoPauseActive && InAutoPauseWindow(ctx.Settings, Now()) &&
        s.AutoPauseStamp != 0 && !s.AutoPauseActive && p.ProjectNr != pauseProject) {
        s.AutoPauseStamp = Now();
        s.AutoPauseActive = false;
    }

    // Read after the checks and dialogs, which may have taken a while, so that it shows the entry
    // running now.
    const TRunningRow running = ReadRunningRow(ctx.Connection, userNr);
    if (!running.TimesNr.empty()) {
        // Pause, stop and interrupt projects do not become the last active one. When A is followed
        // by the pause project and then by B, A is still remembered while B runs.
        if (acting && running.ProjectNr != stopProject && running.ProjectNr != pauseProject &&
            !s.ActiveProjectIsInterrupt) {
            s.LastActiveProjectNr = running.ProjectNr;
            s.LastActiveTodoNr = HLCheckGuidEmpty(running.TodoNr) ? std::string() : running.TodoNr;
        }
        // The old entry is stopped with the new start as its time, so the two adjoin. Handing over
        // a copy keeps start itself unchanged for the new entry.
        TDateTime stopAt = start;
        THLStopOptions stop;
        stop.UserNr = userNr;
        stop.NoFollowUp = true;
        stop.Silent = true;
        stop.KeepEnd = retroactive;
        HLBLProjectStop(ctx, stopAt, stop);
    }

    std::string comment = r.Comment;
    // Asked before the transaction of WriteRunningEntry, so the lock on the user's row does not
    // wait for typing. Cancelling leaves the comment empty and the start continues.
    if (ctx.Settings.ProjectAlwaysAskForComment && comment.empty() && !special) {
        std::string text;
        if (HLShowMemoInputDialogOnForm(ctx.Owner, "Projektstart mit Kommentar", "Kommentar", text, 450, 0))
            comment = Utf8Copy(text, 1, 250);
    }

    TNewEntry entry;
    if (!WriteRunningEntry(ctx, r, userNr, p, start, entry)) {
        // The former entry may already be stopped at this point although no new one exists, so the
        // status display has to read the state again.
        HLItemChanged(hlitStatus, hlicsRereadItem);
        return false;
    }

    // The session follows after the commit, so it does not name an entry that was rolled back.
    if (acting) {
        s.ActiveProjectNr = p.ProjectNr;
        s.ActiveTimesNr = entry.TimesNr;
        s.ActiveTodoNr = HLCheckGuidEmpty(r.TodoNr) ? std::string() : r.TodoNr;
        // The configured call project counts as an interrupt even if its row does not say so. The
        // next start reads this flag to decide whether the project may become the last active one.
        s.ActiveProjectIsInterrupt = p.IsInterrupt || (!s.CallProjectNr.empty() && s.CallProjectNr == p.ProjectNr);
        s.ActiveTodoText = s.ActiveTodoNr.empty() ? std::string() : TodoText(ctx.Connection, s.ActiveTodoNr);
    }
    HLItemChanged(hlitTimestamp, hlicsNew, entry.TimesNr);
    if (!r.TodoNr.empty()) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, r.TodoNr);

    if (entry.Inserted) {
        const int historyMode = ResolveMode(p.AddHistoryMode, static_cast<int>(ctx.Settings.AddHistoryMode));
        const int stampMode = ResolveMode(p.AddTimestampMode, static_cast<int>(ctx.Settings.AddTimestampMode));
        // Mode 4 writes the history entry without a dialog. The project's text is preferred; the
        // task's text fills in when that is empty and a task was started.
        if (historyMode == 4) {
            std::string text = p.AddHistoryText;
            if (text.empty() && !r.TodoNr.empty()) text = TodoText(ctx.Connection, r.TodoNr);
            AddHistoryEntry(ctx.User, p.ProjectNr, text, false, Now(), entry.TimesNr, userNr, ctx.Connection);
        }
        // One source supplies the comment: what was given or typed, then the project's text, then
        // the task's. A chain is needed because WriteComment overwrites.
        if (!comment.empty())
            WriteComment(ctx, entry.TimesNr, comment);
        else if (stampMode == 4 && !p.AddTimestampText.empty())
            WriteComment(ctx, entry.TimesNr, p.AddTimestampText);
        else if (!r.TodoNr.empty() && ctx.Settings.TodoWriteToTimestampCommentOnStart)
            WriteComment(ctx, entry.TimesNr, TodoText(ctx.Connection, r.TodoNr));
        // Modes 1 and 3 open the record dialogs on the new entry.
        if (!s.AutoPauseActive && !s.NoDialogs) {
            // The shared pointer is held locally, so the dialog object stays alive while its
            // windows are open.
            const std::shared_ptr<THLTimeMeasureDialogs> dialogs = HLTimeMeasureDialogs();
            if ((historyMode == 1 || historyMode == 3) && HLUserHasRightByRules(ctx.User, hlrights::NewHistory))
                dialogs->ShowHistoryEdit(ctx.Owner, p.ProjectNr, entry.TimesNr, p.AddHistoryText, true);
            // A comment that was given or typed makes this dialog unnecessary. The history dialog
            // above does not depend on it.
            if ((stampMode == 1 || stampMode == 3) && comment.empty() &&
                HLUserHasRightByRules(ctx.User, hlrights::EditTimestamps))
                dialogs->ShowTimeEdit(ctx.Owner, entry.TimesNr, p.AddTimestampText);
        }
    }
    // Leaving the automatic pause for another project ends it. This stands after the dialogs on
    // purpose: they are suppressed while the flag is set, and clearing it earlier would open them.
    if (acting && s.AutoPauseActive && p.ProjectNr != pauseProject) {
        s.AutoPauseStamp = Now();
        s.AutoPauseActive = false;
    }
    if (ctx.Settings.UseBalloonHint && !special) {
        std::string alert =
            Format("Projekt gestartet \"%s\"", HLGetProjectname(p.ProjectNr, true, true, &ctx.Connection));
        const std::string todoText = r.TodoNr.empty() ? std::string() : TodoText(ctx.Connection, r.TodoNr);
        if (!todoText.empty()) alert += "\r\n\r\nAufgabe: " + todoText;
        HLTaskServices()->ShowDesktopAlert(alert, 0, 5000);
    }
    // Sent last, when row, session and comments are in place for whoever reacts to it.
    HLItemChanged(hlitProjectStarted, hlicsUpdateAndSelect, p.ProjectNr);
    return true;
}

} // namespace hl
