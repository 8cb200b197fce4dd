// Time-entry operations and amounts.
#include "model/HLFuncsTimestampOps.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"

#include <cmath>
#include <exception>
#include <functional>
#include <vector>

namespace hl {

using timedetail::Params;
using namespace rowcopy;

namespace {

// Changes rows of `times` (cancel, move, copy, set bounds, add afterwards, set single columns),
// checks for overlaps and calculates amounts. Adding and cancelling also carry the entry's minutes
// into the totals of project, assignment and task through HLAddStopMinutes, inside the same
// transaction as the entry. Change messages go out after the database work and only when the
// caller asks for them. The amount functions touch no database: GetTimestampUnitPrices picks a
// rate and CalcTimestampPricesFromRate turns it into amounts. The identifier below is written
// where an entry has no task, activity or booking archive.
constexpr const char* kEmpty = "{11111111-1111-1111-1111-111111111111}";

// A null `rows` means the caller does not need the count. Callers that pass it use it to see
// whether the condition in the statement matched.
bool Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params, std::int64_t* rows = nullptr) {
    std::int64_t affected = 0;
    const bool ok = HLDBExecuteParams(sql, affected, &c, params);
    if (rows) *rows = affected;
    return ok;
}

// The overlap condition on `times t` for the user, leaving out one entry.
const char* const kOverlapWhere =
    " from times t where t.user_nr = :u and t.storniert is null and t.tilltime is not null and t.times_nr <> :x and "
    "((:s >= t.fromtime and :s1 < t.tilltime) or (:e > t.fromtime and :e < t.tilltime) or (:s <= t.fromtime and "
    ":e > t.tilltime))";

// The end comes before the start here and in the overlap functions. Both are TDateTime, so swapped
// arguments compile without complaint. A new entry has no identifier to leave out; the placeholder
// then takes its place, so one SQL text serves both cases.
THLDBParams OverlapParams(const std::string& userNr, const std::string& excludeTimesNr, TDateTime end,
                          TDateTime start) {
    THLDBParams p = Params({{"u", userNr}, {"x", HLIsStrictGUID(excludeTimesNr) ? excludeTimesNr : kEmpty}});
    p.SetDateTime("s", start);
    // One second later than the start, so that an entry may begin where another ends: with an
    // existing 9:00 to 10:00 and a new start at 10:00, 10:00:01 is not before 10:00 and the start
    // does not collide.
    p.SetDateTime("s1", start + 1.0 / 86400);
    p.SetDateTime("e", end);
    return p;
}

// The project takes new time entries: not cancelled, not archived, not accounted, and its state is open.
bool ProjectTakesEntries(THLADConnection& c, const THLUserContext& acting, const std::string& projectNr) {
    if (!HLIsStrictGUID(projectNr)) return false;
    // The -1 is the default for a query without a row, so an unknown and a cancelled project are
    // both refused by the next test, before any right is looked at.
    const int state =
        HLDBOpenSQLFieldValue(&c, "select state from projects where project_nr = :p and storniert is null",
                              Params({{"p", projectNr}}), std::string(), -1);
    if (state < 0) return false;
    // The right lifts only the limit on the state. Without it, states 0, 1 and 100 to 109 take
    // entries; 2 to 99 and 110 upwards do not.
    return HLUserHasRightByRules(acting, hlrights::TimestampsOnClosedProject) || state < 2 ||
           (state >= 100 && state <= 109);
}

// Shared core of the copy functions: reads the whole row, resets what belongs to the original
// alone, lets `change` adjust the rest and inserts the result. Returns the new identifier, or an
// empty string when the entry cannot be read, its project takes no entries or the insert throws.
std::string CopyWith(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                     const std::function<void(TRow&)>& change) {
    TRow row;
    if (!HLIsStrictGUID(timesNr) || !ReadRow(c, "times", "times_nr", timesNr, row)) return std::string();
    if (!ProjectTakesEntries(c, acting, row.Text("project_nr"))) return std::string();
    const std::string nr = CreateGUIDString();
    // A new key and cleared cancel and archive fields make the copy a live entry of its own, even
    // when the source is cancelled or archived. An archive reference left in place would make
    // CalcTimestampAmounts return archived totals for the copy.
    row.Set("times_nr", Variant(nr));
    row.Set("creator_nr", Variant(std::string()));
    row.Set("lastchange", Variant::Null());
    row.Set("storniert", Variant::Null());
    row.Set("storniertvon_nr", Variant::Null());
    row.Set("bookingarchive_nr", Variant(std::string(kEmpty)));
    // Runs after the resets, so `change` has the last word on every column.
    change(row);
    try {
        InsertRow(c, "times", row);
        return nr;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return std::string();
    }
}

// Sets one bound and recalculates `minutesneeded` from the new bound, the stored other one and the
// pause. False when the entry does not exist.
bool SetBound(THLADConnection& c, const std::string& timesNr, bool start, TDateTime value) {
    if (!HLIsStrictGUID(timesNr)) return false;
    TDateTime from = 0, till = 0;
    int pause = 0;
    {
        // The block ends the life of the query before the update runs on the same connection.
        THLDBQueryPtr q = HLDBOpenSql(&c, "select fromtime, tilltime, minutespause from times where times_nr = :t",
                                      Params({{"t", timesNr}}), true);
        q->First();
        if (q->Eof()) return false;
        from = q->Fields(0).IsNull() ? 0 : q->Fields(0).AsDateTime();
        till = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsDateTime();
        pause = q->Fields(2).IsNull() ? 0 : q->Fields(2).AsInteger();
    }
    (start ? from : till) = value;
    THLDBParams p = Params({{"t", timesNr}});
    p.SetDateTime("v", value);
    p.SetDateTime("d", DateOf(value));
    // A running entry has no end yet. With either bound missing the minutes are 0 instead of a
    // span measured from date zero.
    p.Add("m", Variant(from != 0 && till != 0 ? HLGetDurationMinutes(pause, from, till) : 0));
    return HLDBExecSql(&c,
                       start ? "update times set fromtime = :v, itemdate = :d, minutesneeded = :m, lastchange = "
                               ":utcnow where times_nr = :t"
                             : "update times set tilltime = :v, minutesneeded = :m, lastchange = :utcnow where "
                               "times_nr = :t",
                       p, true);
}

// Writes a column only when its value changes, so that an unchanged entry keeps its `lastchange`
// and causes no message. `column` becomes part of the SQL text, since a name cannot be a
// parameter; it must be a fixed name from the code, as both callers pass.
bool SetIfDiffers(THLADConnection& c, const std::string& timesNr, const char* column, const std::string& value,
                  bool broadcast) {
    if (!HLIsStrictGUID(timesNr)) return false;
    const std::string col(column);
    std::int64_t rows = 0;
    const bool ok = InTransaction(c, [&] {
        // The null test is needed because in SQL a comparison of null with `<>` is not true, so an
        // entry without a value would never get its first one.
        return Exec(c,
                    "update times set " + col + " = :v, lastchange = :utcnow where times_nr = :t and (" + col +
                        " is null or " + col + " <> :v)",
                    Params({{"t", timesNr}, {"v", value}}), &rows);
    });
    // True is also returned when no row was changed; the row count alone decides about the
    // message.
    if (ok && rows > 0 && broadcast) HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, timesNr);
    return ok;
}

// The price for the minutes at `price` per `unit` minutes: 90.00 per 60 for 45 minutes gives
// 67.50. The unit must not be 0; the callers pass only units above 0.
Currency Times(Currency price, int minutes, int unit) {
    return price * static_cast<double>(minutes) / static_cast<double>(unit);
}

} // namespace

// --- overlap ------------------------------------------------------------------------------------------------------

int CountOverlappingTimestamps(THLADConnection& c, const std::string& userNr, const std::string& excludeTimesNr,
                               TDateTime end, TDateTime start) {
    // Without a valid user there is nobody whose entries could collide, so the answer is 0 and
    // CheckTimestampOverlap lets the entry pass.
    if (!HLIsStrictGUID(userNr)) return 0;
    return HLDBOpenSQLFieldValue(&c, std::string("select count(*)") + kOverlapWhere,
                                 OverlapParams(userNr, excludeTimesNr, end, start), std::string(), 0);
}

// True means the entry may be saved: the check is off, nothing overlaps, or the user agreed in the
// dialog. `force` checks even when the setting is off.
bool CheckTimestampOverlap(THLADConnection& c, const TConfiguration& settings, THLDialogOwner owner,
                           const std::string& userNr, const std::string& excludeTimesNr, bool force, TDateTime end,
                           TDateTime start) {
    if (!force && !settings.AvoidOverlappingTimestamps) return true;
    const int count = CountOverlappingTimestamps(c, userNr, excludeTimesNr, end, start);
    if (count == 0) return true;
    std::string text = count == 1 ? std::string("Der neue Zeitstempel überschneidet sich mit folgendem bereits "
                                                "vorhandenen Zeitstempel:")
                                  : Format("Der neue Zeitstempel überschneidet sich mit %d bereits vorhandenen "
                                           "Zeitstempel, u.a.:",
                                           count);
    // Fetches the overlapping entries by start time and describes the first as an example. This
    // query leaves out cancelled projects, which the count does not, so it can be empty although
    // the count is above 0; the question is then asked without details.
    THLDBQueryPtr q =
        HLDBOpenSql(&c,
                    std::string("select t.project_nr, t.todo_nr, t.fromtime, t.tilltime, t.comment") + kOverlapWhere +
                        " and t.project_nr in (select project_nr from projects where storniert is "
                        "null) order by t.fromtime",
                    OverlapParams(userNr, excludeTimesNr, end, start), true);
    q->First();
    if (!q->Eof()) {
        text += "\r\n\r\nProjekt: " + HLGetProjectname(q->Fields(0).AsString(), true, true, &c);
        const std::string todo = q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString();
        if (HLCheckGuidNotEmpty(todo))
            text += "\r\nAufgabe: " + HLDBOpenSQLFieldValue(&c, "select text from todo where todo_nr = :t",
                                                            Params({{"t", todo}}), std::string(), std::string());
        text += "\r\n\r\nVon/Bis: " + DateTimeToStr(q->Fields(2).AsDateTime()) + " - " +
                DateTimeToStr(q->Fields(3).AsDateTime());
        const std::string comment = q->Fields(4).IsNull() ? std::string() : q->Fields(4).AsString();
        if (!comment.empty()) text += "\r\n\r\nKommentar: " + comment;
    }
    text += "\r\n\r\nWollen Sie den Zeitstempel trotzdem anlegen?";
    return HLShowQuestionOnForm(owner, text, "Zeitstempelüberschneidung", "{9D2D3EA5-C7E1-4E8A-8B97-CDCA4ADAE60A}", 0,
                                "icoWarning");
}

// --- totals and cancelling ----------------------------------------------------------------------------------------

void HLAddStopMinutes(THLADConnection& c, const TSysConfiguration& sys, const std::string& actingNr,
                      const std::string& projectNr, const std::string& todoNr, const std::string& userNr, int minutes) {
    // Adds minutes to the running totals; a negative number takes them back, as CancelTimestamp
    // does. It opens no transaction itself, so call it inside the one that changes the entry, or
    // entry and totals can drift apart.
    if (minutes == 0) return;
    THLDBParams p = Params({{"p", projectNr}, {"u", userNr}, {"t", todoNr}, {"w", actingNr}});
    p.Add("m", Variant(minutes));
    if (HLIsStrictGUID(projectNr)) {
        // A total that is still null counts as 0; without coalesce, null plus minutes would stay
        // null.
        Exec(c,
             "update projects set minutesneeded = coalesce(minutesneeded, 0) + :m, lastchangeby_nr = :w, lastchange "
             "= :utcnow where project_nr = :p",
             p);
        // The assignment of the user to the project has its own total, kept only when the system
        // works with assignments. The same statement clears `timeactivated`.
        if (sys.UseProjectAssignments && HLIsStrictGUID(userNr))
            Exec(c,
                 "update userprojects set timeactivated = null, minutesneeded = coalesce(minutesneeded, 0) + :m, "
                 "lastchange = :utcnow where project_nr = :p and user_nr = :u and storniert is null",
                 p);
    }
    // The second test leaves out the identifier that stands for no task, which
    // AddTimestampAfterwards passes for an entry without one.
    if (HLIsStrictGUID(todoNr) && HLCheckGuidNotEmpty(todoNr))
        Exec(c,
             "update todo set minutesneeded = coalesce(minutesneeded, 0) + :m, lastchange = :utcnow where todo_nr = "
             ":t",
             p);
}

// Marks the entry as cancelled and takes its minutes out of the totals. The texts are passed by
// value because the lookup below may overwrite them.
bool CancelTimestamp(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                     const std::string& timesNr, std::string projectNr, std::string todoNr, bool broadcast, int minutes,
                     std::string userNr) {
    if (!HLUserHasRightByRules(acting, hlrights::DeleteTimestamps) || !HLIsStrictGUID(timesNr)) return false;
    // An empty project means that the caller knows only the entry: user, project, task and minutes
    // are then all read from the row and the arguments ignored. A caller that names the project
    // must pass the other values to match, since they are subtracted as given.
    if (projectNr.empty()) {
        THLDBQueryPtr q =
            HLDBOpenSql(&c, "select user_nr, project_nr, todo_nr, minutesneeded from times where times_nr = :t",
                        Params({{"t", timesNr}}), true);
        q->First();
        if (q->Eof()) return false;
        userNr = q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
        projectNr = q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString();
        todoNr = q->Fields(2).IsNull() ? std::string() : q->Fields(2).AsString();
        minutes = q->Fields(3).IsNull() ? 0 : q->Fields(3).AsInteger();
    }
    const bool ok = InTransaction(c, [&] {
        THLDBParams p = Params({{"t", timesNr}, {"w", acting.UserNr}});
        p.SetDateTime("now", Now());
        std::int64_t rows = 0;
        Exec(c,
             "update times set storniert = :now, lastchange = :utcnow, storniertvon_nr = :w where times_nr = :t and "
             "storniert is null",
             p, &rows);
        // The update skips entries already cancelled. Cancelling an entry of 45 minutes a second
        // time therefore matches no row and ends here, before another 45 minutes are taken off.
        if (rows != 1) return false;
        HLAddStopMinutes(c, sys, acting.UserNr, projectNr, todoNr, userNr, -minutes);
        return true;
    });
    if (ok && broadcast) {
        HLItemChanged(hlitTimestamp, hlicsDelete, timesNr);
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
        // An entry without a task has no task display to refresh.
        if (HLCheckGuidNotEmpty(todoNr)) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todoNr);
    }
    return ok;
}

// --- moving, copying, bounds --------------------------------------------------------------------------------------

bool SetTimestampProject(THLADConnection& c, const std::string& timesNr, const std::string& projectNr,
                         const std::string& todoNr) {
    if (!HLIsStrictGUID(timesNr) || !HLIsStrictGUID(projectNr)) return false;
    if (!todoNr.empty() && !HLIsStrictGUID(todoNr)) return false;
    // The control character is a default that no project identifier can equal, so a missing entry
    // is told apart from one whose project is empty.
    const std::string old = HLDBOpenSQLFieldValue(&c, "select project_nr from times where times_nr = :t",
                                                  Params({{"t", timesNr}}), std::string(), std::string("\x01"));
    if (old == "\x01") return false;
    THLDBParams p = Params({{"t", timesNr}, {"p", projectNr}});
    if (!todoNr.empty()) {
        // A task given by the caller is set together with the project, whether or not the project
        // changes.
        p.Add("k", Variant(todoNr));
        HLDBExecSql(&c, "update times set project_nr = :p, todo_nr = :k, lastchange = :utcnow where times_nr = :t", p,
                    true);
    } else if (old != projectNr) {
        // The project changes and no task is given: the old task belongs to the former project, so
        // the reference is reset to the placeholder.
        p.Add("k", Variant(std::string(kEmpty)));
        HLDBExecSql(&c, "update times set project_nr = :p, todo_nr = :k, lastchange = :utcnow where times_nr = :t", p,
                    true);
    } else {
        // Project unchanged and no task given: the entry keeps its task and only `lastchange`
        // moves.
        HLDBExecSql(&c, "update times set project_nr = :p, lastchange = :utcnow where times_nr = :t", p, true);
    }
    return true;
}

std::string CopyTimestampToDate(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                                TDateTime date) {
    return CopyWith(c, acting, timesNr, [&](TRow& row) {
        // The time part of `date` is dropped and each bound keeps its own time of day: an entry
        // from 8:30 to 9:15 copied to 2 May 15:00 runs from 8:30 to 9:15 on 2 May. A bound that
        // reads as 0 is left as copied.
        const TDateTime day = DateOf(date);
        row.Set("itemdate", Variant::FromDateTime(day));
        const TDateTime from = row.Date("fromtime"), till = row.Date("tilltime");
        if (from != 0) row.Set("fromtime", Variant::FromDateTime(day + TimeOf(from)));
        if (till != 0) row.Set("tilltime", Variant::FromDateTime(day + TimeOf(till)));
    });
}

std::string CopyTimestampToUser(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                                const std::string& userNr) {
    if (!HLIsStrictGUID(userNr)) return std::string();
    return CopyWith(c, acting, timesNr, [&](TRow& row) { row.Set("user_nr", Variant(userNr)); });
}

bool SetTimestampStart(THLADConnection& c, const std::string& timesNr, TDateTime value) {
    return SetBound(c, timesNr, true, value);
}

bool SetTimestampEnd(THLADConnection& c, const std::string& timesNr, TDateTime value) {
    return SetBound(c, timesNr, false, value);
}

// Creates a finished entry from given bounds and returns its identifier, or an empty string when
// the right is missing or the input is refused. An empty user means the acting one. The end must
// lie after the start, so an entry of zero length is refused.
std::string AddTimestampAfterwards(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                                   const THLAfterwardsEntry& e, bool broadcast) {
    if (!HLUserHasRightByRules(acting, hlrights::AddTimestamps)) return std::string();
    const std::string userNr = e.UserNr.empty() ? acting.UserNr : e.UserNr;
    if (!HLIsStrictGUID(userNr) || !HLIsStrictGUID(e.ProjectNr)) return std::string();
    if (!e.TodoNr.empty() && !HLIsStrictGUID(e.TodoNr)) return std::string();
    if (e.Start == 0 || e.End <= e.Start) return std::string();
    const std::string todo = e.TodoNr.empty() ? std::string(kEmpty) : e.TodoNr;
    // Unlike an invalid task, which is refused above, an invalid activity counts as none.
    const std::string activity = HLIsStrictGUID(e.ActivityNr) ? e.ActivityNr : std::string(kEmpty);
    const int accountmode = HLDBOpenSQLFieldValue(&c, "select accountmode from projects where project_nr = :p",
                                                  Params({{"p", e.ProjectNr}}), std::string(), 0);
    const int minutes = HLGetDurationMinutes(e.Pause, e.Start, e.End);
    const std::string nr = CreateGUIDString();
    const bool ok = InTransaction(c, [&] {
        THLDBParams p = Params({{"nr", nr},
                                {"u", userNr},
                                {"p", e.ProjectNr},
                                {"t", todo},
                                {"a", activity},
                                {"c", e.Comment},
                                {"w", acting.UserNr}});
        p.SetDateTime("from", e.Start);
        p.SetDateTime("till", e.End);
        p.SetDateTime("day", DateOf(e.Start));
        p.Add("pause", Variant(e.Pause));
        p.Add("m", Variant(minutes));
        // Account mode 0 gives state 1, for which CalcTimestampPricesFromRate leaves the external
        // amount at 0; every other mode starts with state 0.
        p.Add("state", Variant(accountmode == 0 ? 1 : 0));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, todo_nr, activity_nr, comment, fromtime, tilltime, "
             "itemdate, minutespause, minutesneeded, state, manualentry, creator_nr, lastchange) values (:nr, :u, :p, "
             ":t, :a, :c, :from, :till, :day, :pause, :m, :state, 1, :w, :utcnow)",
             p);
        // Uses the same minutes as the inserted row, so that a later cancel takes off exactly what
        // was added here.
        HLAddStopMinutes(c, sys, acting.UserNr, e.ProjectNr, todo, userNr, minutes);
        return true;
    });
    if (!ok) return std::string();
    if (broadcast) {
        HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, nr);
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, e.ProjectNr);
    }
    return nr;
}

bool SetTimestampLocation(THLADConnection& c, const THLUserContext& acting, const std::string& timesNr,
                          const std::string& location, bool broadcast) {
    if (!HLUserHasRightByRules(acting, hlrights::EditTimestamps) || !HLIsStrictGUID(timesNr)) return false;
    // Writes without comparing first, so setting the same location again still renews `lastchange`
    // and sends the message. An empty location is accepted and clears the text.
    const bool ok = HLDBExecSql(&c, "update times set location = :l, lastchange = :utcnow where times_nr = :t",
                                Params({{"t", timesNr}, {"l", location}}), true);
    if (ok && broadcast) HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, timesNr);
    return ok;
}

bool SetTimestampPricegroup(THLADConnection& c, const std::string& timesNr, const std::string& pricegroupNr,
                            bool broadcast) {
    // Only the form of the identifier is checked here; SetIfDiffers checks that of the entry.
    if (!HLIsStrictGUID(pricegroupNr)) return false;
    return SetIfDiffers(c, timesNr, "pricegroup_nr", pricegroupNr, broadcast);
}

bool SetTimestampActivity(THLADConnection& c, const std::string& timesNr, const std::string& activityNr,
                          bool broadcast) {
    if (!HLIsStrictGUID(activityNr)) return false;
    return SetIfDiffers(c, timesNr, "activity_nr", activityNr, broadcast);
}

// --- amounts ------------------------------------------------------------------------------------------------------

THLUnitPrice GetTimestampUnitPrices(int accountmode, const THLPriceSettings& s) {
    THLUnitPrice unit;
    if (accountmode != 2) return unit;
    const THLUnitPrice user{s.BillingUnitUser > 0 ? s.BillingUnitUser : 60, s.PricePerBillingUnitUser};
    switch (s.GetPriceFromP) {
    case 0:
        return {s.BillingUnitP, s.PricePerBillingUnitP};
    case 1:
        // The main project may itself refer to the user's price, so source 1 needs this second
        // look.
        return s.GetPriceFromMP == 2 ? user : THLUnitPrice{s.BillingUnitMP, s.PricePerBillingUnitMP};
    case 2:
        return user;
    default:
        return unit;
    }
}

// Calculates both amounts from a rate. `minutes` is input and output: with round mode 1 the caller
// gets the rounded number back, even when state 1 leaves the external amount at 0.
THLTimestampAmounts CalcTimestampPricesFromRate(const THLUnitPrice& rate, int& minutes, int accountmode, int state,
                                                int roundmode, const THLPriceSettings& s) {
    THLTimestampAmounts a;
    if (accountmode == 1 || accountmode == 2) {
        const int userUnit = s.BillingUnitUser > 0 ? s.BillingUnitUser : 60;
        // Must stay ahead of the rounding below: the internal amount is based on the minutes
        // actually worked.
        a.Internal = Times(s.PricePerBillingUnitInternalUser, minutes, userUnit);
    }
    // Also keeps a unit of 0, as unset price settings can supply, out of the divisions below.
    if (accountmode != 2 || rate.BillingUnit <= 0) return a;
    // Rounds up to whole billing units: 50 minutes at unit 15 give (50 + 14) / 15 = 4 units in
    // integer division, so 60 minutes. A full multiple such as 45 stays as it is.
    if (roundmode == 1 && minutes > 0)
        minutes = rate.BillingUnit * ((minutes + rate.BillingUnit - 1) / rate.BillingUnit);
    if (state != 1) a.External = Times(rate.Price, minutes, rate.BillingUnit);
    // Round mode 2 leaves the minutes alone and rounds the amount up to a multiple of the unit
    // price: 50 minutes at 20.00 per 15 come to about 66.67, which becomes 4 units or 80.00. The
    // formula holds only for positive values, and a price of 0 would divide by zero, hence both
    // tests.
    if (roundmode == 2 && a.External > Currency() && rate.Price > Currency()) {
        const std::int64_t units = (a.External.Raw() + rate.Price.Raw() - 1) / rate.Price.Raw();
        a.External = Currency::FromRaw(rate.Price.Raw() * units);
    }
    return a;
}

THLTimestampAmounts CalcTimestampPrices(int& minutes, int accountmode, int state, int roundmode,
                                        const THLPriceSettings& s) {
    return CalcTimestampPricesFromRate(GetTimestampUnitPrices(accountmode, s), minutes, accountmode, state, roundmode,
                                       s);
}

} // namespace hl
