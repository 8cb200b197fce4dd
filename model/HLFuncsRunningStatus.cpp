// Running-entry status, user totals, entry amounts and the project end estimate.
#include "model/HLFuncsRunningStatus.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLObjectUserStatus.h"

#include <cmath>
#include <exception>

namespace hl {

using timedetail::IntOf;
using timedetail::Params;
using timedetail::TextOf;

namespace {

// A null price becomes a zero amount. In GetTimestampAmount the user columns come from a left join
// and are null when the entry has no matching user.
Currency Money(THLADQuery& q, const char* name) {
    const THLDBField& f = q.FieldByName(name);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

// Fills the project part of st from st.activeproject_nr, which must be set before the call. The
// main project is joined with an inner join, so a project whose parent row is missing gives no
// record and leaves the fields at their defaults. Client and project type are left joins and may
// be absent.
void ReadProject(THLADConnection& c, const THLStatusOptions& o, THLRunningStatus& st) {
    THLDBQueryPtr q = HLDBOpenSql(
        &c,
        "select p.isinterrupt, p.progress, p.noidlepause, p.minutesestimated, pp.minutesestimated as "
        "mainminutesestimated, p.minutesneeded, pp.minutesneeded as mainminutesneeded, pt.icon, p.accountmode, "
        "p.parent_project_nr, p.client_nr, p.blinking, c.currency_lcid, p.getpricefrom, c.pricetable_id_nr as "
        "client_pricetable_id_nr, p.pricetable_id_nr as project_pricetable_id_nr, pp.pricetable_id_nr as "
        "parentproject_pricetable_id_nr from projects p inner join "
        "projects pp on pp.project_nr = p.parent_project_nr left join clients c on c.client_nr = p.client_nr left "
        "join projecttypes pt on pt.projecttype_nr = p.projecttype_nr where p.project_nr = :p",
        Params({{"p", st.activeproject_nr}}), true);
    q->First();
    if (q->Eof()) return;
    st.ActiveProjectIsInterrupt = IntOf(*q, "isinterrupt") != 0;
    st.ActiveProjectProgress = IntOf(*q, "progress");
    st.ActiveProjectNoIdlePause = IntOf(*q, "noidlepause") != 0;
    st.MinutesEstimatedProject = IntOf(*q, "minutesestimated");
    st.MinutesEstimatedMainProject = IntOf(*q, "mainminutesestimated");
    st.MinutesNeededProject = IntOf(*q, "minutesneeded");
    st.MinutesNeededMainProject = IntOf(*q, "mainminutesneeded");
    // The remainder goes negative once more minutes are booked than estimated: 120 estimated and
    // 150 needed give -30.
    st.MinutesEstimateRemainingProject = st.MinutesEstimatedProject - st.MinutesNeededProject;
    st.MinutesEstimateRemainingMainProject = st.MinutesEstimatedMainProject - st.MinutesNeededMainProject;
    st.activeprojecticon = IntOf(*q, "icon");
    st.activeprojectaccountmode = IntOf(*q, "accountmode");
    st.activeparentproject_nr = TextOf(*q, "parent_project_nr");
    st.activeclient_nr = TextOf(*q, "client_nr");
    st.ActiveProjectBlinking = IntOf(*q, "blinking") != 0;
    st.ActiveClientCurrency_Lcid = TextOf(*q, "currency_lcid");
    st.activeprojectGetPriceFrom = IntOf(*q, "getpricefrom");
    // A main project is stored as its own parent, which is also why the inner join on the parent
    // finds a row for it.
    st.activeprojectIsMainproject = st.activeparentproject_nr == st.activeproject_nr;
    st.activeprojectname = HLGetProjectname(st.activeproject_nr, true, true, &c);
    // Both conditions are needed: price tables must be in use, and the project must have the value
    // 4 here. Otherwise the price table fields stay empty and the client's currency stands.
    if (o.WithPricetables && st.activeprojectGetPriceFrom == 4) {
        // The price table through the hierarchy, its name valid today and its currency.
        const std::shared_ptr<THLTimestampPriceServices> prices = HLTimestampPriceServices();
        st.activepricetable_id_nr = prices->PricetableFromHierarchy(TextOf(*q, "client_pricetable_id_nr"),
                                                                    TextOf(*q, "parentproject_pricetable_id_nr"),
                                                                    TextOf(*q, "project_pricetable_id_nr"), o.Settings);
        // Starts at -1 so that a price table without a currency can be told from one that has it.
        // Only a value of 0 or more replaces the client's currency read above.
        int currency = -1;
        if (prices->PricetableNameAndCurrency(st.activepricetable_id_nr, Date(), st.activepricetablename, currency,
                                              c) &&
            currency >= 0)
            st.ActiveClientCurrency_Lcid = std::to_string(currency);
    }
    // The two counts below belong to the extended read; a plain read ends here and leaves them at
    // 0.
    if (!o.Extended) return;
    if (o.WithTasks)
        st.activeprojecttodosopen = HLDBOpenSQLFieldValue(
            &c,
            "select count(*) from todo where project_nr = :p and donedate is null and storniert is null and "
            "(istemplate is null or istemplate <> 1) and user_nr = :u",
            Params({{"p", st.activeproject_nr}, {"u", st.user_nr}}), std::string(), 0);
    // Three kinds of link are counted: to the project, to its main project, or to the client with
    // no project named. Links to a task are left out, as are cancelled links and documents, those
    // above the reader's security level and those not meant for the time panel. Parent and client
    // numbers must already be in st, so this has to follow the assignments above.
    if (o.WithDocuments) {
        THLDBParams p =
            Params({{"p", st.activeproject_nr}, {"m", st.activeparentproject_nr}, {"c", st.activeclient_nr}});
        p.Add("level", Variant(o.Securitylevel));
        st.activeprojectdocuments =
            HLDBOpenSQLFieldValue(&c,
                                  "select count(*) from documentprojects dp, documents d where (dp.project_nr = :p or "
                                  "dp.project_nr = :m or (dp.client_nr = :c and dp.project_nr = :emptyguid)) and "
                                  "dp.todo_nr = :emptyguid and d.storniert is null and dp.storniert is null and "
                                  "dp.document_nr = d.document_nr and d.securitylevel <= :level and "
                                  "d.showintimepanel <> 0",
                                  p, std::string(), 0);
    }
}

void ReadTask(THLADConnection& c, THLRunningStatus& st) {
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select text, minutesestimated, todonumber, notecount from todo where todo_nr = :t "
                                  "and storniert is null",
                                  Params({{"t", st.activetodo_nr}}), true);
    q->First();
    // A cancelled or missing task leaves subject, number and estimate empty, but activetodo_nr
    // stays set, so ReadUserStatus still sums the minutes booked on that task.
    if (q->Eof()) return;
    st.activetodosubject = TextOf(*q, "text");
    st.MinutesEstimatedTodo = IntOf(*q, "minutesestimated");
    st.activetodonumber = IntOf(*q, "todonumber");
    st.activetodonotes = IntOf(*q, "notecount");
}

} // namespace

// Works in a fixed order: reset the record, read the running entry, then its project and task,
// then the sums. Later steps depend on numbers the earlier ones store in st. True means the read
// was carried out, not that an entry is running; an idle user shows as an empty activetimes_nr.
bool ReadUserStatus(THLADConnection& c, const std::string& userNr, const THLStatusOptions& o, THLRunningStatus& st) {
    // Must be saved before the reset below. The same reset empties st.user_nr, so userNr must not
    // be a reference to that field.
    const bool idle = st.IsIdlePause;
    st = THLRunningStatus();
    st.IsIdlePause = idle;
    // Taken once so that the end of the entry, the running pause and the total all refer to the
    // same moment.
    const TDateTime now = Now();
    // Set before the user number is checked, so a refused read also carries its time.
    st._lastread = now;
    if (!HLIsStrictGUID(userNr) || HLCheckGuidEmpty(userNr)) return false;
    st.user_nr = userNr;
    {
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select times_nr, project_nr, todo_nr, fromtime, minutespause, pausedsince, "
                                      "comment, pricegroup_nr from times where user_nr = :u and tilltime is null and "
                                      "storniert is null order by fromtime",
                                      Params({{"u", userNr}}), true);
        // Should several entries be open, the one that began first is taken, because the query
        // sorts by fromtime.
        q->First();
        if (!q->Eof()) {
            st.activetimes_nr = TextOf(*q, "times_nr");
            st.activeproject_nr = TextOf(*q, "project_nr");
            // The all-zero identifier stands for "no task" and becomes an empty string, since the
            // steps below test with empty() whether there is a task.
            st.activetodo_nr = HLCheckGuidEmpty(TextOf(*q, "todo_nr")) ? std::string() : TextOf(*q, "todo_nr");
            st.activetimestampstart = q->FieldByName("fromtime").AsDateTime();
            st.activetimestampend = now;
            st.activetimestamppause = IntOf(*q, "minutespause");
            // 0 means that no pause is in progress; the sum below relies on it.
            st.activetimestamppausesince =
                q->FieldByName("pausedsince").IsNull() ? 0 : q->FieldByName("pausedsince").AsDateTime();
            st.activetimestampcomment = TextOf(*q, "comment");
            if (o.WithPricetables) {
                st.activepricegroup_nr = TextOf(*q, "pricegroup_nr");
                st.activepricegroupname = HLTimestampPriceServices()->PricegroupName(st.activepricegroup_nr, c);
            }
            // The stored pause and the one in progress are added in a local variable, so
            // activetimestamppause keeps only the stored minutes. Start 8:00, stored pause 10,
            // paused since 9:00 and now 9:20 give a pause of 30 and a total of 80 - 30 = 50, the
            // same as at 9:00.
            int pause = st.activetimestamppause;
            if (st.activetimestamppausesince != 0) pause += HLGetDurationMinutes(0, st.activetimestamppausesince, now);
            st.activetimestamptotal = HLGetDurationMinutes(pause, st.activetimestampstart, now);
        }
    }
    // Has to come before the totals below, because it supplies activeparentproject_nr for the sum
    // over the main project.
    if (!st.activeproject_nr.empty()) ReadProject(c, o, st);
    if (!st.activetodo_nr.empty()) ReadTask(c, st);
    if (o.SumToday) st.UserMinutesNeededToday = GetUserMinutesNeeded(c, userNr, hlmpToday);
    if (!st.activeproject_nr.empty() && o.SumProjectDay)
        st.ProjectMinutesNeededDay = GetUserMinutesNeeded(c, userNr, hlmpToday, {}, {}, st.activeproject_nr);
    if (o.Extended) {
        if (!st.activetodo_nr.empty())
            st.TodoMinutesNeededTotal = GetUserMinutesNeeded(c, userNr, hlmpAll, {}, {}, {}, st.activetodo_nr);
        if (!st.activeproject_nr.empty()) {
            // Project and main project go into different parameters of the same function: the
            // sixth narrows to the project itself, the fifth to everything under the main project.
            st.ProjectMinutesNeededTotal = GetUserMinutesNeeded(c, userNr, hlmpAll, {}, {}, st.activeproject_nr);
            if (!st.activeparentproject_nr.empty())
                st.MainProjectMinutesNeededtotal =
                    GetUserMinutesNeeded(c, userNr, hlmpAll, {}, st.activeparentproject_nr);
        }
        st.UserMinutesNeededWeek = GetUserMinutesNeeded(c, userNr, hlmpWeek);
        st.UserMinutesNeededMonth = GetUserMinutesNeeded(c, userNr, hlmpMonth);
    }
    return true;
}

// Runs ReadUserStatus on a thread of its own. The arguments are moved or copied into the task, so
// the caller's variables may go away, but options.Settings is a bare pointer and must stay valid
// until the task ends. Exceptions from the task come out of the future's get(). Destroying the
// future before the task is finished waits for it.
std::future<THLRunningStatus> HLBLActiveUserStatusReadThread(std::function<std::unique_ptr<THLADConnection>()> open,
                                                             std::string userNr, THLStatusOptions options,
                                                             THLRunningStatus current) {
    return std::async(std::launch::async, [open = std::move(open), userNr = std::move(userNr), options,
                                           status = std::move(current)]() mutable {
        // Opened inside the task, so the connection is made, used and released on the background
        // thread and not shared with the caller.
        std::unique_ptr<THLADConnection> c = open();
        if (!c) throw Exception("no connection for the status reader");
        // The result is not looked at: for an invalid user number the caller receives an emptied
        // status with only _lastread and IsIdlePause carried over.
        ReadUserStatus(*c, userNr, options, status);
        return status;
    });
}

int GetUserMinutesNeeded(THLADConnection& c, const std::string& userNr, int period, const std::string& clientNr,
                         const std::string& parentProjectNr, const std::string& projectNr, const std::string& todoNr) {
    if (!HLIsStrictGUID(userNr)) return 0;
    // A malformed filter gives 0 minutes. Dropping it instead would widen the sum, for example
    // from one project to all of the user's entries.
    for (const std::string* key : {&clientNr, &parentProjectNr, &projectNr, &todoNr})
        if (!key->empty() && !HLIsStrictGUID(*key)) return 0;
    // A period outside the known range counts as today.
    const int known = period >= hlmpAll && period <= hlmpYear ? period : hlmpToday;
    // The order differs from this function's own parameters: here the project comes before the
    // main project. All are strings, so the compiler would not notice a swap.
    return HLGetUserMinutesNeeded(&c, userNr, known, Now(), clientNr, projectNr, parentProjectNr, todoNr);
}

// Collects the price settings of project, main project and user in one query, hands them to
// CalcTimestampAmounts and returns only the external amount. The minutes come from the caller, so
// an amount can be worked out for a duration other than the stored one.
Currency GetTimestampAmount(THLADConnection& c, int minutes, const std::string& timesNr, bool modulePricetables,
                            const TSysConfiguration* settings) {
    if (!HLIsStrictGUID(timesNr)) return Currency();
    THLDBQueryPtr q = HLDBOpenSql(
        &c,
        "select p.priceperbillingunit as ppu_p, p.billingunit as bu_p, p.roundmode, p.accountmode, p.getpricefrom as "
        "gpf_p, pp.priceperbillingunit as ppu_mp, pp.billingunit as bu_mp, pp.getpricefrom as gpf_mp, t.state, "
        "t.pricegroup_nr, c.pricetable_id_nr as client_pricetable_id_nr, p.pricetable_id_nr as "
        "project_pricetable_id_nr, pp.pricetable_id_nr as parentproject_pricetable_id_nr, u.billingunit as bu_u, "
        "u.priceperbillingunit as ppu_u, u.priceperbillingunitinternal as ppi_u from times t inner join projects p "
        "on p.project_nr = t.project_nr inner join projects pp on pp.project_nr = p.parent_project_nr left join "
        "clients c on c.client_nr = p.client_nr left join users u on u.user_nr = t.user_nr where t.times_nr = :t and "
        "p.accountmode > 0 and p.storniert is null",
        Params({{"t", timesNr}}), true);
    q->First();
    // Reached for an unknown entry, but also for a cancelled project or one whose accountmode is
    // not above 0, since the query filters on both.
    if (q->Eof()) return Currency();
    THLTimestampAmountInput in;
    THLPriceSettings& s = in.Prices;
    s.GetPriceFromP = IntOf(*q, "gpf_p");
    s.BillingUnitP = IntOf(*q, "bu_p");
    s.PricePerBillingUnitP = Money(*q, "ppu_p");
    s.GetPriceFromMP = IntOf(*q, "gpf_mp");
    s.BillingUnitMP = IntOf(*q, "bu_mp");
    s.PricePerBillingUnitMP = Money(*q, "ppu_mp");
    s.BillingUnitUser = IntOf(*q, "bu_u");
    s.PricePerBillingUnitUser = Money(*q, "ppu_u");
    s.PricePerBillingUnitInternalUser = Money(*q, "ppi_u");
    in.Accountmode = IntOf(*q, "accountmode");
    in.State = IntOf(*q, "state");
    in.Roundmode = IntOf(*q, "roundmode");
    in.ModulePricetables = modulePricetables;
    in.PricegroupNr = TextOf(*q, "pricegroup_nr");
    // The all-zero identifier means "no price group" and is turned into an empty string, as
    // ReadUserStatus does for tasks.
    if (HLCheckGuidEmpty(in.PricegroupNr)) in.PricegroupNr.clear();
    if (modulePricetables)
        in.PricetableIdNr = HLTimestampPriceServices()->PricetableFromHierarchy(
            TextOf(*q, "client_pricetable_id_nr"), TextOf(*q, "parentproject_pricetable_id_nr"),
            TextOf(*q, "project_pricetable_id_nr"), settings);
    in.Date = Now();
    return CalcTimestampAmounts(in, minutes, settings, &c).External;
}

// Asks up to two questions and writes end only after the last one is accepted; on each false
// return the caller's date is unchanged.
bool EstimateProjectEnd(THLADConnection& c, THLDialogOwner owner, const std::string& userNr, int effortMinutes,
                        TDateTime begin, TDateTime& end) {
    if (!HLIsStrictGUID(userNr)) return false;
    double hoursDay = 0;
    int daysWeek = 0;
    std::string first, last;
    {
        THLDBQueryPtr q =
            HLDBOpenSql(&c, "select hoursdayplan, daysweek, firstname, lastname from users where user_nr = :u",
                        Params({{"u", userNr}}), true);
        q->First();
        if (!q->Eof()) {
            hoursDay = q->FieldByName("hoursdayplan").IsNull() ? 0 : q->FieldByName("hoursdayplan").AsFloat();
            daysWeek = IntOf(*q, "daysweek");
            first = TextOf(*q, "firstname");
            last = TextOf(*q, "lastname");
        }
    }
    // A user without a record ends here too, because hoursDay is still 0. This check and the next
    // also protect the division below from a zero divisor.
    if (hoursDay <= 0) {
        HLShowInfoMessageOnForm(owner, "Sie haben für den Mitarbeiter noch keine Planstunden eingegeben");
        return false;
    }
    if (daysWeek <= 0) {
        HLShowInfoMessageOnForm(owner, "Sie haben für den Mitarbeiter noch keine Wochenarbeitstage eingegeben");
        return false;
    }
    // Whole hours only: 150 minutes count as 2 hours.
    const int hours = effortMinutes / 60;
    // Gives the days after the first one. The 1 is subtracted so that a full day does not spill
    // over: 8 hours at 8 a day give 7 / 8, so 0 further days, and 40 hours give 39 / 8 = 4.875, so
    // 4. Fewer working days stretch the span: 32 hours on 4 days a week give 31 / 8 * 5 / 4 =
    // 4.84, again 4.
    const int days = static_cast<int>(std::trunc((hours - 1) / hoursDay * 5 / daysWeek));
    // Without the lower bound a very small effort could end before it begins: 0 hours at 0.5 a day
    // give -2.
    TDateTime result = DateOf(begin) + (days > 0 ? days : 0);
    if (!HLShowQuestionOnForm(owner, "Wollen Sie die Wochenenden ebenfalls mit einrechnen?", "Wochenenden einrechnen",
                              "{62020E80-A0A2-41C4-822F-8167FBE3D8B6}")) {
        // Each Saturday or Sunday in the span moves the end by one day, and the loop then runs on
        // to the moved end, so weekends reached only through the shift count as well. Thursday
        // plus 4 is Monday; Saturday and Sunday move it to Wednesday, which makes five working
        // days. A start on Saturday with no further days ends on Monday.
        for (TDateTime day = DateOf(begin); day <= result; day += 1) {
            const int weekday = GetISODayOfWeek(day); // 1 Monday .. 7 Sunday
            if (weekday >= 6) result += 1;
        }
    }
    const std::string text = Format(
        "Das geschätzte Projektende ist der %s\r\n\r\nFolgende Eingangsdaten wurden berücksichtigt:\r\n\r\n"
        "Projektbeginn: %s\r\nAufwand: %d Stunden\r\nMitarbeiter: %s\r\nArbeitstage pro Woche: %d\r\nVerplanbare "
        "Arbeitsstunden pro Tag: %d\r\n\r\nWollen Sie dieses Datum übernehmen?",
        DateToStr(result), DateToStr(begin), hours, first + " " + last, daysWeek, static_cast<int>(hoursDay));
    if (!HLShowQuestionOnForm(owner, text, "Projektendeschätzung")) return false;
    end = result;
    return true;
}

} // namespace hl
