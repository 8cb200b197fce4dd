// Stopping and pausing the running time entry.
#include "core/HLException.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLConfigUserParamStore.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLLogbook.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLItemChanged.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace hl {

using namespace timedetail;

namespace {

// The row count is dropped, so this suits statements whose effect need not be confirmed. The
// booking update in HLBLProjectStop calls HLDBExecuteParams itself because it depends on the
// count.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::int64_t rows = 0;
    HLDBExecuteParams(sql, rows, &c, params);
}

// A probable fault of the time computation: written to the logbook and shown.
void ReportFault(const THLTimeContext& ctx, const std::string& text) {
    // The logbook entry is written before the message is shown, so it does not depend on the user
    // answering the dialog.
    HLLogbookAddEntry(text, etError, &ctx.Connection);
    HLShowInfoMessageOnForm(ctx.Owner, text, "Debugmeldung");
}

std::string Hm(TDateTime t) {
    return FormatDateTime("hh:nn", t);
}

// The rounding rule of the entry: the project's own, with price source 1 the main project's, with prices from a
// price table the rule of the rate of the entry's price group in the project's price table (when there is one).
void RoundingRule(const THLTimeContext& ctx, const TProjectRow& p, const std::string& timesNr, int& mode, int& unit,
                  int& threshold) {
    THLADConnection& c = ctx.Connection;
    // The project's own rule is the fallback: each path below that finds nothing better returns
    // with these three values in place.
    mode = p.RoundMode;
    unit = p.BillingUnit;
    threshold = p.RoundThreshold;
    // All three conditions must hold. With price source 4 but the price table module switched off,
    // the check for source 1 further down returns and the project's own rule stays.
    if (p.GetPriceFrom == 4 && p.Accountmode == 2 && ctx.Sys.ModuleActivePricetables) {
        const std::string group = HLDBOpenSQLFieldValue(&c, "select pricegroup_nr from times where times_nr = :t",
                                                        Params({{"t", timesNr}}), std::string(), std::string());
        THLRoundingRule rule;
        // An entry without a price group yields an empty text, which IsKey rejects. A group
        // without a rounding rule of its own likewise leaves the project's rule standing.
        if (IsKey(group) && HLTimestampPriceServices()->PricegroupRounding(c, p.ProjectNr, group, rule, &ctx.Sys)) {
            mode = rule.Mode;
            unit = rule.BillingUnit;
            threshold = rule.Threshold;
        }
        return;
    }
    // A project without a valid parent, or one that is its own parent, keeps its own rule. Only
    // one level is climbed: the parent's rule is taken as it stands, whatever price source the
    // parent itself has.
    if (p.GetPriceFrom != 1 || !HLIsStrictGUID(p.ParentNr) || p.ParentNr == p.ProjectNr) return;
    const TProjectRow parent = ReadProjectRow(c, p.ParentNr);
    if (!parent.Found) return;
    mode = parent.RoundMode;
    unit = parent.BillingUnit;
    threshold = parent.RoundThreshold;
}

// What the stop does before it books: the history (the dialog of modes 2 and 3, the text of mode 5), the comment
// (the given one, the text of mode 5, the time-entry dialog of modes 2 and 3) and the progress check. A dialog
// moves a given stop time to the moment it closed, unless keepEnd.
void EndRunningTimestampActions(const THLTimeContext& ctx, const TProjectRow& p, const std::string& timesNr,
                                const std::string& userNr, const std::string& comment, TDateTime& stopTime,
                                bool keepEnd) {
    // Mode 6 is replaced by the user's setting here, so the code below compares only resolved
    // modes.
    const int historyMode = ResolveMode(p.AddHistoryMode, static_cast<int>(ctx.Settings.AddHistoryMode));
    const int stampMode = ResolveMode(p.AddTimestampMode, static_cast<int>(ctx.Settings.AddTimestampMode));
    const std::shared_ptr<THLTimeMeasureDialogs> dialogs = HLTimeMeasureDialogs();
    const bool noDialogs = ctx.Session.NoDialogs;
    // A stop time of 0 is left alone because the caller replaces it with Now() only after this
    // function returns, which already includes the time spent in dialogs. Only an explicitly given
    // time has to be moved.
    const auto afterDialog = [&] {
        if (!keepEnd && stopTime != 0) stopTime = Now();
    };
    // The right to create history entries is required for the dialog and for the automatic text of
    // mode 5 alike.
    if (historyMode != 0 && HLUserHasRightByRules(ctx.User, hlrights::NewHistory)) {
        if (historyMode == 2 || historyMode == 3) {
            if (!noDialogs && !dialogs->IsActiveForm(THLTimeMeasureDialog::HistoryEdit)) {
                dialogs->ShowHistoryEdit(ctx.Owner, p.ProjectNr, timesNr, p.AddHistoryText, false);
                afterDialog();
            }
        } else if (historyMode == 5 && !p.AddHistoryText.empty())
            AddHistoryEntry(ctx.User, p.ProjectNr, p.AddHistoryText, false, Now(), timesNr, userNr, ctx.Connection);
    }
    std::string text = comment;
    // A comment given by the caller wins over the project's text. Any non-empty text also skips
    // the time-entry dialog below, even in modes 2 and 3.
    if (text.empty() && stampMode == 5) text = p.AddTimestampText;
    if (!text.empty()) {
        if (HLDBExecSql(&ctx.Connection, "update times set comment = :c, lastchange = :utcnow where times_nr = :t",
                        Params({{"c", text}, {"t", timesNr}}), true))
            HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, timesNr);
    } else if ((stampMode == 2 || stampMode == 3) && !noDialogs &&
               !dialogs->IsActiveForm(THLTimeMeasureDialog::TimeEdit)) {
        dialogs->ShowTimeEdit(ctx.Owner, timesNr, p.AddTimestampText);
        afterDialog();
        HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, timesNr);
    }
    // This check comes last and is not followed by afterDialog, so time spent in it does not move
    // a given stop time.
    if (ctx.Settings.ProgressReminder && p.ProgressMode == 1 && !noDialogs)
        dialogs->CheckProjectProgress(ctx.Owner, p.ProjectNr);
}

// Resets what mirrors the running entry. LastActiveProjectNr and LastActiveTodoNr are deliberately
// not among the fields, since resuming an interrupted project or returning from the pause project
// reads them, and the guards for start and stop in progress stay untouched as well.
void ClearSession(THLTimeSession& s) {
    s.ActiveTimesNr.clear();
    s.ActiveProjectNr.clear();
    s.ActiveTodoNr.clear();
    s.ActiveTodoText.clear();
    s.CallProjectNr.clear();
    s.AutoPauseActive = false;
    s.QuickStartRunning = false;
    s.ActiveProjectIsInterrupt = false;
}

// The desktop alert of a stop, unless the project is the pause or the stop project.
void StopAlert(const THLTimeContext& ctx, const TRunningRow& running, const THLStopFigures& f,
               const std::string& tail) {
    if (!ctx.Settings.UseBalloonHint || running.ProjectNr == ctx.Settings.ActionStartProjectOnPause ||
        running.ProjectNr == ctx.Settings.ActionStartProjectOnStop)
        return;
    std::string alert =
        Format("Projekt gestoppt \"%s\"", HLGetProjectname(running.ProjectNr, true, true, &ctx.Connection)) +
        "\r\n\r\n";
    if (!HLCheckGuidEmpty(running.TodoNr)) {
        const std::string text = HLDBOpenSQLFieldValue(&ctx.Connection, "select text from todo where todo_nr = :t",
                                                       Params({{"t", running.TodoNr}}), std::string(), std::string());
        if (!text.empty()) alert += "Aufgabe: " + text + "\r\n\r\n";
    }
    // A discarded entry has no booked minutes worth showing, so the measured ones appear. For a
    // booked entry the figure is net of the pause: 09:00 to 10:00 with a 15 minute pause and no
    // rounding reads 45 minutes.
    alert += Format("%s - %s = %d Minuten.", Hm(f.Start), Hm(f.End), f.Discard ? f.RawMinutes : f.Minutes) + tail;
    HLTaskServices()->ShowDesktopAlert(alert, 0, 5000);
}

// Starts a project as the consequence of a stop or pause, with start 0 when no time is given. When
// HLBLProjectStop calls this, its guard is still set, so a nested stop on the same session would
// return false at once; the old entry must therefore be closed beforehand.
bool StartAgain(const THLTimeContext& ctx, const std::string& projectNr, const std::string& todoNr,
                TDateTime start = 0) {
    THLStartRequest r;
    r.ProjectNr = projectNr;
    r.TodoNr = todoNr;
    r.StartTime = start;
    r.NoRetroactive = true;
    return StartProject(ctx, r);
}

// Both ends are cut to the minute before subtracting, the same way HLBLProjectStop measures a
// pause in progress. From 10:00:50 to 10:05:10 gives 5 minutes, although only 4:20 have passed.
int PauseMinutes(TDateTime since) {
    return DateTimeToMinutes(TruncToMinute(Now()) - TruncToMinute(since));
}

// The buttons of the idle-pause question, in their order.
enum TIdlePauseAnswer { ipDrop, ipTransfer, ipAccept };

// Ends the pause in progress of the running entry. After an idle pause of at least UseIdlePauseShowMenuMinutes
// (askIdle) the user chooses: drop the pause (it counts as working time), accept it, or book part of it as a
// finished entry on another project (the running entry stops where the kept pause ends, what ran starts again).
bool EndPause(const THLTimeContext& ctx, const TRunningRow& running, const std::string& userNr, bool askIdle) {
    // The caller must pass an entry that is paused, because PausedSince is used here without a
    // check for 0.
    int minutes = PauseMinutes(running.PausedSince);
    // Without the question the pause is accepted in full.
    int answer = ipAccept;
    if (askIdle && ctx.Settings.UseIdlePauseShowMenu && minutes >= ctx.Settings.UseIdlePauseShowMenuMinutes) {
        const std::string text = Format("Das Projekt \"%s\" wurde vor %d Minuten automatisch pausiert.",
                                        HLGetProjectname(running.ProjectNr, true, true, &ctx.Connection), minutes) +
                                 "\r\n\r\nWas wollen Sie mit der angefallenen Pause machen?";
        // The position of the pressed button is used directly as TIdlePauseAnswer, so the order of
        // these captions and of the enum values must change together.
        answer = HLShowButtonsDialog(
            text, "Erinnerung", "icoClock",
            {"Pause streichen", "Pausenzeit als Zeitstempel auf anderes Projekt übertragen", "Pause akzeptieren"},
            ipAccept, std::string(), 0, false, std::string(), ctx.Owner);
        // Any answer outside the three buttons writes nothing to the entry, and its pause keeps
        // running in the database.
        if (answer < ipDrop || answer > ipAccept) return false;
        // The question can stay open for a while as the pause goes on. If 12 minutes were shown
        // and 15 have passed by the answer, the user is told and 15 is used from here on.
        const int now = PauseMinutes(running.PausedSince);
        if (now > minutes) {
            HLShowInfoMessageOnForm(
                ctx.Owner,
                Format("Die angezeigte Pause hat sich zwischenzeitlich von %d min auf %d min verlängert.", minutes,
                       now),
                "Pausenzeit verlängert", "{DE13EA7B-D316-42DC-BABF-11B31518A600}");
            minutes = now;
        }
    }
    const THLDBParams key = Params({{"t", running.TimesNr}});
    // Dropping clears only the start of the pause and leaves minutespause as it was, so the idle
    // minutes fall into the working time when the entry is stopped.
    if (answer == ipDrop)
        return HLDBExecSql(&ctx.Connection,
                           "update times set pausedsince = null, lastchange = :utcnow where times_nr = :t and "
                           "pausedsince is not null",
                           key, true);
    // The transfer stays 0 when either dialog is cancelled, and the whole pause is then booked as
    // accepted.
    int transfer = 0;
    std::string project;
    if (answer == ipTransfer &&
        HLTimeMeasureDialogs()->PickProject(ctx.Owner, "Pause als Zeitstempel übertragen",
                                            "Bitte wählen Sie ein Projekt auf das Sie die Pausenzeit als Zeitstempel "
                                            "übertragen wollen.",
                                            std::string(), project)) {
        std::string text = std::to_string(minutes);
        // The input is limited to the length of the pause: with 30 minutes of pause, an entry of
        // 50 becomes 30, and the fallback of -1 becomes 0, which transfers nothing.
        if (HLShowInputDialogOnForm(ctx.Owner, "Pause als Zeitstempel übertragen",
                                    "Wieviele Minuten wollen Sie übertragen?", text, false, 0))
            transfer = std::clamp(DurationTextToMinutes(text, -1), 0, minutes); // "90", "1:30", "1,5h"
    }
    THLDBParams p = key;
    // Only the part that is kept is added to the entry's pause. Of 30 minutes with 20 to transfer,
    // 10 are added; a null in minutespause counts as 0.
    p.Add("m", Variant(minutes - transfer));
    const bool written = HLDBExecSql(&ctx.Connection,
                                     "update times set minutespause = coalesce(minutespause, 0) + :m, pausedsince = "
                                     "null, lastchange = :utcnow where times_nr = :t and pausedsince is not null",
                                     p, true);
    // From here on there are minutes to transfer, and pausedsince is already cleared. That order
    // matters: the stop below reads the entry again and would otherwise add the pause in progress
    // a second time.
    if (!written || transfer <= 0) return written;
    const std::string lastProject = running.ProjectNr;
    const std::string lastTodo = HLCheckGuidEmpty(running.TodoNr) ? std::string() : running.TodoNr;
    // The kept pause comes first and the transferred part after it. A pause since 10:00 of 30
    // minutes with 20 to transfer stops the entry at 10:10, and the new entry runs from 10:10 to
    // 10:30.
    TDateTime stop = AddMinutes(minutes - transfer, TruncToMinute(running.PausedSince));
    THLStopOptions o;
    // NoFollowUp keeps the stop from starting another project, as the previous one is restarted
    // below. Silent skips the question about the stop project. KeepEnd makes rounding move the
    // start instead of the end, so the stopped entry does not run into the transferred one.
    o.UserNr = userNr;
    o.NoFollowUp = true;
    o.Silent = true;
    o.KeepEnd = true;
    // The pause itself has already been written at this point, so the result is true even when the
    // stop fails; the restart and the transferred entry are then left out.
    if (!HLBLProjectStop(ctx, stop, o)) return true;
    StartAgain(ctx, lastProject, lastTodo);
    THLAfterwardsEntry entry;
    entry.UserNr = ctx.User.UserNr;
    entry.ProjectNr = project;
    entry.Start = stop;
    entry.End = AddMinutes(transfer, stop);
    AddTimestampAfterwards(ctx.Connection, ctx.User, ctx.Sys, entry);
    return true;
}

} // namespace

namespace timedetail {

void CancelQuickStartProject(const THLTimeContext& ctx, const std::string& projectNr) {
    THLDBParams p = Params({{"p", projectNr}, {"w", ctx.User.UserNr}});
    p.SetDateTime("now", Now());
    // The project row is kept and only stamped as cancelled. The condition on storniert preserves
    // the time and user of an earlier cancellation, should this run twice.
    if (HLDBExecSql(&ctx.Connection,
                    "update projects set storniert = :now, storniertvon_nr = :w, lastchange = :utcnow where "
                    "project_nr = :p and storniert is null",
                    p, true))
        HLItemChanged(hlitProject, hlicsDelete, projectNr);
}

} // namespace timedetail

// Works out the booked times without touching the database or the session. Example: 08:00 to 09:07
// with 10 minutes of pause gives 67 raw and 57 working minutes. If these round to 60, the end
// becomes 08:00 + 60 + 10 = 09:10; with keepEnd the end stays 09:07 and the start becomes 07:57.
THLStopFigures HLComputeStopFigures(TDateTime start, TDateTime stop, int pause, int roundMode, int billingUnit,
                                    int threshold, bool flatRate, bool keepEnd) {
    THLStopFigures f;
    f.Start = TruncToMinute(start);
    f.End = TruncToMinute(stop);
    // RawMinutes keeps the measured length even when the cap below applies, so that messages can
    // show it. It is negative when the stop lies before the start, which leads to a discard.
    f.RawMinutes = DateTimeToMinutesRaw(f.End - f.Start);
    int minutes = f.RawMinutes;
    if (minutes > HLStopReportMinutes) f.Reported = true;
    if (minutes > HLStopCapMinutes) minutes = HLStopCapMinutes;
    // The test looks at the length before the pause is deducted, so a pause alone never causes a
    // discard. The return leaves the fields for the pause and the end before rounding at their
    // initial values.
    if (minutes < 1) {
        f.Discard = true;
        f.Minutes = minutes;
        return f;
    }
    f.EndBeforeRounding = f.End;
    f.Pause = pause < 0 ? 0 : pause;
    // A pause as long as the entry or longer is taken as a fault and dropped: 30 minutes with a
    // pause of 30 count as 30 working minutes. At least one minute is therefore left before
    // rounding. A negative pause was already turned into 0.
    if (f.Pause >= minutes) {
        f.PauseDropped = f.Pause > 0;
        f.Pause = 0;
    }
    minutes -= f.Pause;
    // Flat-rate projects are not rounded, whatever their mode. HLBLProjectStop repeats this
    // condition to decide on the overlap check and the returned stop time, so both places must
    // agree.
    if (roundMode != 0 && !flatRate) {
        const int rounded = HLRoundMinutes(minutes, roundMode, billingUnit, threshold);
        f.Rounded = rounded != minutes;
        minutes = rounded;
        // The pause is added back because the span between start and end covers work and pause
        // together.
        if (keepEnd)
            f.Start = AddMinutes(-(minutes + f.Pause), f.End);
        else
            f.End = AddMinutes(minutes + f.Pause, f.Start);
    }
    f.Minutes = minutes;
    return f;
}

// Closes the user's open entry in this order: actions and dialogs, figures, booking or deletion,
// notifications, follow-up start. A stopTime of 0 means now; after a booking it holds the actual
// end. False is returned when nothing was running, the user declined, an overlap was refused or an
// exception was shown. For a user other than the acting one, the session fields of the running
// entry, the dialogs before the stop and the follow-up starts are left out.
bool HLBLProjectStop(const THLTimeContext& ctx, TDateTime& stopTime, const THLStopOptions& o) {
    THLTimeSession& s = ctx.Session;
    // The dialogs opened during a stop may let other actions run, so a second stop on the same
    // session is turned away. The scope object below resets the flag on every exit, including
    // exceptions.
    if (s.StopInProgress) return false;
    TFlagScope flag(s.StopInProgress);
    const std::string userNr = TargetUser(ctx, o.UserNr);
    if (userNr.empty()) return false;
    const bool acting = IsActingUser(ctx, userNr);
    THLADConnection& c = ctx.Connection;
    try {
        TRunningRow running = ReadRunningRow(c, userNr);
        if (running.TimesNr.empty()) {
            // The database decides what is running. If it has no open entry, whatever the session
            // still mirrors is outdated.
            if (acting) ClearSession(s);
            return false;
        }
        const std::string& stopProject = ctx.Settings.ActionStartProjectOnStop;
        if (running.ProjectNr == stopProject && !o.Silent &&
            !HLShowQuestionOnForm(ctx.Owner, "Sind Sie sicher das Sie das Stoppprojekt anhalten wollen?",
                                  "Stoppprojekt anhalten", "{4D85C9B3-B6E1-4DF8-8365-1168B504205E}"))
            return false;
        // Both flags are copied now because ClearSession resets them before the follow-up start is
        // chosen.
        const bool wasInterrupt = acting && s.ActiveProjectIsInterrupt;
        const bool quickStart = acting && s.QuickStartRunning;
        const TProjectRow p = ReadProjectRow(c, running.ProjectNr);
        // This must run before the stop moment is fixed, since a dialog can move stopTime.
        if (acting) EndRunningTimestampActions(ctx, p, running.TimesNr, userNr, o.Comment, stopTime, o.KeepEnd);

        const TDateTime stop = stopTime == 0 ? Now() : stopTime;
        // A pause in progress ends with the stop.
        int pause = running.Pause;
        // Earlier pauses and the one in progress are added up: 10 minutes already recorded plus a
        // pause since 11:00 with a stop at 11:20 gives 30.
        if (running.PausedSince != 0)
            pause += DateTimeToMinutes(TruncToMinute(stop) - TruncToMinute(running.PausedSince));
        int mode = 0, unit = 0, threshold = 0;
        RoundingRule(ctx, p, running.TimesNr, mode, unit, threshold);
        const THLStopFigures f =
            HLComputeStopFigures(running.FromTime, stop, pause, mode, unit, threshold, p.FlatRate, o.KeepEnd);
        if (f.Reported)
            ReportFault(ctx, Format("Voraussichtlicher Fehler in Zeitberechnung\r\n\r\nZeit=%s\r\nStartzeit: %s "
                                    "Endzeit: %s\r\nMinuten: %d\r\n\r\nDer Zeitstempel wird auf %dmin gekürzt.",
                                    HLMinutesToTimeString(f.RawMinutes, false), Hm(f.Start), Hm(f.End), f.RawMinutes,
                                    f.RawMinutes > HLStopCapMinutes ? HLStopCapMinutes : f.RawMinutes));
        // The moment of the last stop, in the acting user's parameters.
        HLStoreUserParam(c, ctx.User.UserNr, "General", "LastClosed", Variant::FromDateTime(TruncToMinute(stop)),
                         ctx.UserParams);
        const std::string todo = HLCheckGuidEmpty(running.TodoNr) ? std::string() : running.TodoNr;
        if (f.Discard) {
            // The conditions limit the deletion to an entry that is still open and not cancelled,
            // in case it was closed elsewhere in the meantime.
            Exec(c, "delete from times where times_nr = :t and tilltime is null and storniert is null",
                 Params({{"t", running.TimesNr}}));
            HLItemChanged(hlitTimestamp, hlicsDelete, running.TimesNr);
            StopAlert(ctx, running, f, "\r\n\r\nDer Zeitstempel beträgt weniger als 1 Minute und wird gelöscht.");
            if (quickStart) CancelQuickStartProject(ctx, running.ProjectNr);
        } else {
            if (f.PauseDropped)
                ReportFault(ctx, Format("Voraussichtlicher Fehler in Zeitberechnung\r\n\r\nZeit=%s\r\nStartzeit: "
                                        "%s Endzeit: %s\r\nMinuten: %d\r\nMinuten Pause: %d\r\n\r\nDie Pause wird "
                                        "auf %dmin gekürzt.",
                                        HLMinutesToTimeString(f.RawMinutes, false), Hm(f.Start), Hm(f.End),
                                        f.RawMinutes, pause, 0));
            // Overlaps are checked here only when no rounding applies. A refusal returns before
            // the booking, so the entry stays open.
            const bool rounds = mode != 0 && !p.FlatRate;
            if (!rounds &&
                !CheckTimestampOverlap(c, ctx.Settings, ctx.Owner, userNr, running.TimesNr, false, f.End, f.Start))
                return false;
            bool booked = false;
            // The closed entry and the minutes added through HLAddStopMinutes belong together, so
            // they are committed or rolled back as one.
            c.StartTransaction();
            try {
                THLDBParams u = Params({{"t", running.TimesNr}});
                u.SetDateTime("from", f.Start);
                u.SetDateTime("till", f.End);
                u.SetDateTime("before", f.EndBeforeRounding);
                u.Add("m", Variant(f.Minutes));
                u.Add("pause", Variant(f.Pause));
                u.Add("mode", Variant(mode));
                std::int64_t rows = 0;
                // Only the still open entry is booked: a stop elsewhere in between books nothing twice.
                HLDBExecuteParams("update times set fromtime = :from, tilltime = :till, minutesneeded = :m, "
                                  "minutespause = :pause, pausedsince = null, lastchange = :utcnow, "
                                  "fulltimestampmode = :mode, tilltimebeforerounding = :before where times_nr = :t "
                                  "and tilltime is null",
                                  rows, &c, u);
                // If the entry was closed elsewhere, no row matches and no minutes are added,
                // which prevents counting them twice.
                booked = rows == 1;
                if (booked) HLAddStopMinutes(c, ctx.Sys, ctx.User.UserNr, p.ProjectNr, todo, userNr, f.Minutes);
                c.Commit();
            } catch (...) {
                // After the rollback the exception goes on to the outer handler, which shows it
                // and returns false.
                if (c.InTransaction()) c.Rollback();
                throw;
            }
            // The caller gets the end before rounding, so that a following entry can join at the
            // real moment: 09:07 in place of a rounded 09:10.
            stopTime = rounds ? f.EndBeforeRounding : f.End;
            // A silent stop skips the estimate check when a pause project is configured.
            if (!(o.Silent && HLIsStrictGUID(ctx.Settings.ActionStartProjectOnPause)))
                CheckProjectEstimate(ctx.Owner, p.ProjectNr, 0,
                                     ctx.Settings.ProjectWarnOnEstimation || ctx.Sys.ProjectsWarnOnEstimation, c);
            StopAlert(ctx, running, f, f.Rounded ? " (automatisch gerundet)" : "");
            if (quickStart && booked) QuickStartFollowUp(ctx, running, userNr);
            // The split works on the stored entry, so it has to follow the commit.
            if (ctx.Sys.ModuleActivePricetables)
                HLTimestampPriceServices()->SplitTimestampByDayFactors(c, ctx.User, running.TimesNr);
            HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, running.TimesNr);
        }
        if (!todo.empty()) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, todo);
        const std::string lastProject = s.LastActiveProjectNr, lastTodo = s.LastActiveTodoNr;
        // The session is cleared before the stop is announced, so a receiver that looks at it no
        // longer finds the ended entry.
        if (acting) ClearSession(s);
        HLItemChanged(hlitProjectStopped, hlicsUpdateAndKeepSelection, running.ProjectNr);

        // At most one project is started, by priority: the stop project, then the project that was
        // interrupted, then the same project without its task. The comparison with the running
        // project keeps the stop project from being restarted by its own stop.
        if (acting && !o.NoFollowUp) {
            if (HLIsStrictGUID(stopProject) && stopProject != running.ProjectNr)
                StartAgain(ctx, stopProject, std::string());
            else if (wasInterrupt && HLIsStrictGUID(lastProject))
                StartAgain(ctx, lastProject, lastTodo);
            else if (ctx.Settings.TodoStartProjectOnStop && !todo.empty())
                StartAgain(ctx, running.ProjectNr, std::string());
        }
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, running.ProjectNr);
        // When the stop happens within a start, the status refresh is left out here.
        if (!s.StartInProgress) HLItemChanged(hlitStatus, hlicsRereadItem);
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(ctx.Owner, Format("Exception - HLBLProjectStop\r\rError: %s", e.what()));
        return false;
    }
}

bool StopProject(const THLTimeContext& ctx) {
    TDateTime stop = 0;
    return HLBLProjectStop(ctx, stop, THLStopOptions());
}

// Works as a switch: a running entry is paused, a paused one resumes, and endOnly permits only the
// resuming. True means the entry's own pause was written. With a pause project configured the
// result is false even when the project was switched.
bool PauseRunningTimestamp(const THLTimeContext& ctx, bool endOnly, TDateTime pauseTime, const std::string& userNr,
                           bool askIdle) {
    THLTimeSession& s = ctx.Session;
    const std::string user = TargetUser(ctx, userNr);
    if (user.empty()) return false;
    const TRunningRow running = ReadRunningRow(ctx.Connection, user);
    if (running.TimesNr.empty()) return false;
    const std::string& pauseProject = ctx.Settings.ActionStartProjectOnPause;
    // With a pause project, pausing means changing projects, and pausedsince is not used. The
    // first call starts the pause project, and a call while it runs goes back to the last active
    // project and task, if there is one.
    if (HLIsStrictGUID(pauseProject)) {
        if (endOnly) return false;
        if (running.ProjectNr != pauseProject) {
            StartAgain(ctx, pauseProject, std::string(), pauseTime);
            if (ctx.Settings.LockWorkstationOnPause) HLTimeMeasureDialogs()->LockWorkstation();
        } else if (HLIsStrictGUID(s.LastActiveProjectNr))
            StartAgain(ctx, s.LastActiveProjectNr, s.LastActiveTodoNr);
        return false;
    }
    bool written = false;
    // A given pauseTime is written even when a pause is already in progress, which moves the
    // beginning of that pause. Without one, only an entry that is not paused gets here.
    if ((running.PausedSince == 0 && !endOnly) || (pauseTime != 0 && !endOnly)) {
        THLDBParams p = Params({{"t", running.TimesNr}});
        p.SetDateTime("since", pauseTime != 0 ? pauseTime : Now());
        written = HLDBExecSql(&ctx.Connection,
                              "update times set pausedsince = :since, lastchange = :utcnow where times_nr = :t and "
                              "tilltime is null",
                              p, true);
        if (written && ctx.Settings.LockWorkstationOnPause) HLTimeMeasureDialogs()->LockWorkstation();
    } else if (running.PausedSince != 0) {
        // The stamp records when an automatic pause ended; after a manual pause it keeps its
        // earlier value.
        if (s.AutoPauseActive) s.AutoPauseStamp = Now();
        s.AutoPauseActive = false;
        written = EndPause(ctx, running, user, askIdle);
    }
    // With endOnly these notifications are left to the caller.
    if (written && !endOnly) {
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, running.ProjectNr);
        HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, running.TimesNr);
        HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, running.TodoNr);
        HLItemChanged(hlitStatus, hlicsRereadItem);
        // The row was read before the update, so a PausedSince of 0 here means that the pause has
        // just begun.
        HLItemChanged(running.PausedSince == 0 ? hlitProjectPaused : hlitProjectStarted, hlicsUpdateAndKeepSelection,
                      running.ProjectNr);
    }
    return written;
}

bool DiscardRunningTimestamp(const THLTimeContext& ctx) {
    const std::string userNr = TargetUser(ctx, std::string());
    // The number is fetched before the stop, because afterwards the entry can no longer be found
    // as the running one.
    const std::string timesNr = GetRunningTimesNr(ctx.Connection, userNr);
    if (timesNr.empty()) return false;
    if (!HLShowQuestionOnForm(ctx.Owner, "Wollen Sie wirklich den aktuellen Zeitstempel verwerfen?",
                              "Zeitstempel löschen", std::string(), 0, "icoDelete"))
        return false;
    // A plain stop: what follows a stop (the stop project, the interrupted project) starts as after any stop. A
    // stop that did not end the entry (the stop project kept, an overlap refused) leaves it running as it was.
    TDateTime stop = 0;
    // A false result alone does not end the discard: the entry may have been closed elsewhere
    // meanwhile. Only when it is also still open does the function give up.
    if (!HLBLProjectStop(ctx, stop, THLStopOptions()) &&
        HLDBOpenSqlCheck(&ctx.Connection, "select times_nr from times where times_nr = :t and tilltime is null",
                         Params({{"t", timesNr}}), true))
        return false;
    // Under one minute the stop deleted the entry already.
    if (!HLDBOpenSqlCheck(&ctx.Connection, "select times_nr from times where times_nr = :t and storniert is null",
                          Params({{"t", timesNr}}), true))
        return true;
    // By now the entry is closed and booked, so it is cancelled like any other finished entry.
    return CancelTimestamp(ctx.Connection, ctx.User, ctx.Sys, timesNr);
}

} // namespace hl
