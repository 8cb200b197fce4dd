/*
 * Divides one time entry into two adjoining ones at a time, a duration or a percentage. Load fills
 * Source, Show restores the user's last choices into Inputs, and CalcSplit turns both into Result.
 * Status and Save read that stored Result, so CalcSplit has to run after every change of Inputs
 * and, for a running entry, whenever ClockMoved reports a new minute. Save then shortens the
 * existing row and inserts the second part. The calculation itself takes the current time as an
 * argument and touches no database.
 */
#include "screens/timestamps/HLTimestampSplit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLObjectsProjectsWork.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"

#include <cmath>

namespace hl {

namespace {
// Show and WriteSettings share this section and the key names below it; a name changed on one side
// only loses the remembered choice.
const char* const kSection = "frmTimestampSplit";

// The whole minutes of a date-time difference as a date-time.
TDateTime Minutes(int minutes) {
    return minutes / 1440.0;
}

std::string HourMinute(TDateTime value) {
    return FormatDateTime("hh:nn", value);
}
} // namespace

// Fixes the end (now for a running entry), places the split, divides the break and takes the net
// minutes of both parts. Example: 08:00 to 12:00 with a break of 30 has a Total of 210; 50 percent
// splits at 10:00, a break on both sides gives 15 and 15, and each part comes to 105 minutes.
THLSplitResult HLCalcSplit(const THLSplitSource& s, const THLSplitInputs& in, TDateTime now) {
    THLSplitResult r;
    const TDateTime end = s.Running() ? now : s.TillTime, start = s.FromTime;
    r.Total = HLGetDurationMinutes(s.Pause, start, end);
    r.Start1 = start;
    TDateTime split = start;
    switch (in.Mode) {
    case hlsmTime:
        split = DateOf(start) + TimeOf(in.SplitTime);
        // The input's date is ignored, so a time of day before the start means the next day: 22:00
        // to 02:00 split at 01:00 falls after midnight. The split thus lies less than 24 hours
        // after the start.
        if (TimeOf(in.SplitTime) < TimeOf(start)) split += 1;
        break;
    case hlsmDuration:
        // The duration is clock time, break included: 60 minutes on 08:00 to 12:00 split at 09:00,
        // or at 11:00 when counted from the end.
        split = in.DurationFromEnd ? end - MinutesToDateTime(in.DurationMinutes)
                                   : start + MinutesToDateTime(in.DurationMinutes);
        break;
    case hlsmPercentage:
        // Adding the break back makes the percentage one of the whole span, not of the net time.
        // Fractions of a minute are dropped: 33 percent of 240 is 79.2, so 79 minutes.
        split = start + Minutes(static_cast<int>(std::trunc((r.Total + s.Pause) * in.Percentage / 100.0)));
        break;
    }
    r.End1 = r.Start2 = split;
    r.End2 = end;
    r.Pause1 = r.Pause2 = 0;
    switch (in.Pause) {
    case hlspBoth: {
        const int gross = HLGetDurationMinutes(0, start, end);
        // The break is shared by clock time; the test for a span above 0 avoids a division by
        // zero.
        const float share = gross > 0 ? static_cast<float>(HLGetDurationMinutes(0, start, split)) / gross : 0.0f;
        r.Pause1 = static_cast<int>(std::nearbyint(static_cast<float>(s.Pause) * share)); // halves to even
        // Taking the remainder keeps the sum exact: a break of 45 at one half gives 22 and 23.
        r.Pause2 = s.Pause - r.Pause1;
        break;
    }
    case hlspFirst:
        r.Pause1 = s.Pause;
        break;
    case hlspSecond:
        r.Pause2 = s.Pause;
        break;
    case hlspNone:
        break;
    }
    r.Total1 = HLGetDurationMinutes(r.Pause1, start, split);
    r.Total2 = HLGetDurationMinutes(r.Pause2, split, end);
    return r;
}

// Judges a Result that was already calculated. The current time is used for the end hint and the
// end of a running entry.
THLSplitStatus HLSplitStatus(const THLSplitSource& s, const THLSplitInputs& in, const THLSplitResult& r, TDateTime now,
                             bool mayChangeAccountState) {
    THLSplitStatus st;
    if (s.Running()) st.EndHint = HourMinute(now);
    // States other than 0 and 1 cannot be chosen here; Save relies on this flag and then hands the
    // stored state to both parts.
    st.AccountVisible = (s.State == 0 || s.State == 1) && mayChangeAccountState;
    st.PauseGroupVisible = s.Pause > 0;
    const TDateTime end = s.Running() ? now : s.TillTime;
    st.DurationInvalid = in.DurationMinutes > r.Total;
    st.SplitTimeInvalid = DateOf(s.FromTime) + TimeOf(in.SplitTime) > end;
    st.PercentageInvalid = in.Percentage >= 100;
    // compared to the minute, as the edits show them
    const auto minuteOfDay = [](TDateTime t) { return static_cast<int>(std::lround(TimeOf(t) * 1440.0)) % 1440; };
    st.Part1TimesInvalid = minuteOfDay(r.End1) <= minuteOfDay(r.Start1);
    st.Part2TimesInvalid = minuteOfDay(r.End2) <= minuteOfDay(r.Start2);
    st.Total1Invalid = r.Total1 < 1;
    st.Total2Invalid = r.Total2 < 1;
    // Only the mode in use counts, so a leftover value in another input cannot block OK. Zero
    // percent is not flagged as invalid, but it leaves the first part under one minute and so
    // disables OK too.
    const bool modeInvalid = in.Mode == hlsmTime       ? st.SplitTimeInvalid
                             : in.Mode == hlsmDuration ? st.DurationInvalid
                                                       : st.PercentageInvalid;
    st.OkEnabled = r.Total1 >= 1 && r.Total2 >= 1 && !modeInvalid;
    return st;
}

THLTimestampSplitPresenter::THLTimestampSplitPresenter(THLTimestampDialogEnv env) : Env(std::move(env)) {}

// On false, Source keeps its previous content. Result is not calculated here; Show does that.
bool THLTimestampSplitPresenter::Load(const std::string& timesNr) {
    const tsdialogdb::TEntry e = tsdialogdb::ReadEntry(Env.C(), timesNr);
    if (!e.Found) return false;
    Source.TimesNr = timesNr;
    Source.UserNr = e.UserNr;
    Source.FromTime = e.FromTime;
    Source.TillTime = e.TillTime;
    Source.Pause = e.Pause;
    Source.State = e.State;
    return true;
}

// Needs a loaded Source: one's own entry needs no extra right.
bool THLTimestampSplitPresenter::MaySplit() const {
    return Source.UserNr == Env.UserNr() || Env.Right(hlrights::EditTimestampsOfOthers);
}

// Call after Load. The split time begins at the entry's start, so in time mode the first part is
// empty and OK stays disabled until the time is moved.
void THLTimestampSplitPresenter::Show() {
    Inputs.SplitTime = Source.FromTime;
    const int mode = static_cast<int>(HLReadUserParam(kSection, "rgmode", Variant(0)).AsInteger());
    Inputs.Mode = mode == 1 ? hlsmDuration : mode == 2 ? hlsmPercentage : hlsmTime;
    Inputs.DurationMinutes =
        static_cast<int>(HLReadUserParam(kSection, "edSplitHours.MinutesTotal", Variant(60)).AsInteger());
    Inputs.Percentage = static_cast<int>(HLReadUserParam(kSection, "edSplitPercentage.Value", Variant(50)).AsInteger());
    const int pause = static_cast<int>(HLReadUserParam(kSection, "SplitPause", Variant(2)).AsInteger());
    // A stored value outside 1 to 3 means that neither part gets the break; without a stored value
    // both share it.
    Inputs.Pause = pause == 1 ? hlspFirst : pause == 3 ? hlspSecond : pause == 2 ? hlspBoth : hlspNone;
    Inputs.Account1 = Inputs.Account2 = Source.State == 0;
    CalcSplit();
}

// Stores the enum numbers as they are, so they must agree with the numbers Show tests for. The
// split time, the counting direction and the account choices are not remembered.
void THLTimestampSplitPresenter::WriteSettings() const {
    HLWriteUserParam(kSection, "rgmode", Variant(static_cast<int>(Inputs.Mode)));
    HLWriteUserParam(kSection, "edSplitHours.MinutesTotal", Variant(Inputs.DurationMinutes));
    HLWriteUserParam(kSection, "edSplitPercentage.Value", Variant(Inputs.Percentage));
    HLWriteUserParam(kSection, "SplitPause", Variant(static_cast<int>(Inputs.Pause)));
}

void THLTimestampSplitPresenter::CalcSplit() {
    // One reading of the clock serves both the remembered minute and the result, so ClockMoved
    // compares with the moment the result belongs to.
    const TDateTime now = Now();
    fLastMinute = HourMinute(now);
    Result = HLCalcSplit(Source, Inputs, now);
}

THLSplitStatus THLTimestampSplitPresenter::Status() const {
    return HLSplitStatus(Source, Inputs, Result, Now(), Env.Right(hlrights::ChangeAccountState));
}

// Stays true until CalcSplit runs again; a finished entry does not depend on the clock.
bool THLTimestampSplitPresenter::ClockMoved() const {
    return Source.Running() && HourMinute(Now()) != fLastMinute;
}

// Both rows change in one transaction: a failed insert leaves the entry as it was, and no key names nothing.
bool THLTimestampSplitPresenter::Save() {
    THLADConnection& c = Env.C();
    // The fresh read supplies state, project, task and user and catches an entry deleted
    // meanwhile; times, minutes and breaks come from the last CalcSplit.
    const tsdialogdb::TEntry e = tsdialogdb::ReadEntry(c, Source.TimesNr);
    if (!e.Found) return false;
    int state1 = e.State, state2 = e.State;
    if (Status().AccountVisible) {
        // A ticked account choice is stored as state 0, an unticked one as 1.
        state1 = Inputs.Account1 ? 0 : 1;
        state2 = Inputs.Account2 ? 0 : 1;
    }
    const THLSplitResult& r = Result;
    const std::string me = Env.UserNr(), newNr = CreateGUIDString();
    const bool running = Source.Running();
    bool ok = false;
    try {
        ok = projectwork::InTransaction(&c, [&] {
            THLDBParams p = tsdialogdb::Params({{"t", Source.TimesNr}, {"w", me}});
            p.SetDateTime("till", r.End1);
            p.Add("mn", Variant(r.Total1));
            p.Add("mp", Variant(r.Pause1));
            p.Add("s", Variant(state1));
            std::int64_t rows = 0;
            // Anything but exactly one changed row gives up before the second part is inserted.
            if (!HLDBExecuteParams("update times set tilltime = :till, minutesneeded = :mn, minutespause = :mp, "
                                   "lastchange = :utcnow, state = :s, lastchangeby_nr = :w where times_nr = :t",
                                   rows, &c, p) ||
                rows != 1)
                return false;
            // the closed first part of a running entry is booked like a stop; a finished entry keeps its sum
            if (running)
                HLAddStopMinutes(c, Env.SysConfig(), me, e.ProjectNr,
                                 HLCheckGuidEmpty(e.TodoNr) ? std::string() : e.TodoNr, e.UserNr, r.Total1);
            // The splitting user becomes creator of the new row, even when the entry belongs to
            // someone else.
            THLDBParams q = tsdialogdb::Params({{"n", newNr}, {"t", Source.TimesNr}, {"w", me}});
            q.SetDateTime("from", r.Start2);
            // The day follows the second part's own start, so a split after midnight files it
            // under the next day.
            q.SetDateTime("day", DateOf(r.Start2));
            // With a NULL end and 0 minutes the second part of a running entry goes on running in
            // place of the first, already carrying its share of the break.
            if (running)
                q.Add("till", Variant());
            else
                q.SetDateTime("till", r.End2);
            q.Add("mn", Variant(running ? 0 : r.Total2));
            q.Add("mp", Variant(r.Pause2));
            q.Add("s", Variant(state2));
            // the second part takes user, project, task, price group, call log, comment and location of the first
            return HLDBExecuteParams(
                       std::string(
                           "insert into times (times_nr, user_nr, project_nr, todo_nr, pricegroup_nr, ctilog_nr, "
                           "fromtime, tilltime, minutesneeded, minutespause, manualentry, itemdate, lastchange, "
                           "state, creator_nr, lastchangeby_nr, comment, location) "
                           "select :n, user_nr, project_nr, todo_nr, pricegroup_nr, coalesce(ctilog_nr, "
                           ":emptyguid), :from, :till, :mn, :mp, ") +
                           (running ? "0" : "manualentry") +
                           ", :day, :utcnow, :s, :w, :w, comment, location from times where times_nr = :t",
                       rows, &c, q) &&
                   rows == 1;
        });
    } catch (const std::exception&) {
        ok = false; // rolled back; the database layer reported it
    }
    // A failed save leaves an earlier NewTimesNr in place, so the return value has to be tested
    // first.
    if (ok) NewTimesNr = newNr;
    return ok;
}

} // namespace hl
