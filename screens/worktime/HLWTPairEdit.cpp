/*
 * Edits a come stamp and its go stamp as one pair of a day. LoadPair reads both into records,
 * snapshots them as JSON and caches the facts of the day; State applies the entered values to the
 * records and has HLWTPairStatus work out texts and enabled controls. Save applies the values
 * again, checks for overlaps and future times, writes the stamps, recalculates the affected day
 * totals and takes the stored state as the new baseline. LoadPair has to come first, since changes
 * and rights are judged against what it loaded.
 */
#include "screens/worktime/HLWTPairEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDialog.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestampQueries.h"

#include <cmath>

namespace hl {

namespace {

constexpr double kFiveMinutes = 5.0 / 1440;

} // namespace

// Works from the values and facts handed in and changes no record. Times are fractions of a day,
// and a go of 0 means that the pair is still open.
THLWTPairState HLWTPairStatus(const THLWTPairInput& in, const THLWTFullDayFacts& f, const THLUserContext& acting,
                              bool changed) {
    THLWTPairState s;
    s.Caption = std::string("Ändern Kommt/Geht") + (changed ? " (*)" : "");
    const bool others = HLUserHasRightByRules(acting, hlrights::DeleteWorktimeOfOthers);
    s.UserEnabled = others;
    // The same rule as in DetailAllowed. The two have to agree, or the dialog would open fields
    // whose changes Apply throws away.
    s.DetailEnabled = HLUserHasRightByRules(acting, hlrights::EditWorktime) && (others || in.user_nr == acting.UserNr);
    s.UserValid = HLCheckGuidNotEmpty(in.user_nr);
    s.EditUserEnabled = HLUserHasRightByRules(acting, hlrights::EditUsers) && s.UserValid && s.UserEnabled;

    // Only the first problem is kept, so the order of the calls is the priority: employment, then
    // no working day, then an absence already entered.
    const auto problem = [&s](const std::string& text) {
        if (s.Error.empty()) s.Error = text;
    };
    const std::string dayText = in.date > 0 ? HLWTFullDayDayText(in.date) : std::string();
    problem(f.EmploymentText);
    s.EntryAllowed = HLWTEntryAllowedOnDay(f);
    if (s.Error.empty()) {
        if (s.UserValid && in.date > 0 && !f.IsWorkday)
            problem("Der " + dayText + " ist kein Arbeitstag für den Mitarbeiter \"" + f.Username + "\".");
        else if (!s.EntryAllowed)
            problem(dayText + " Abwesenheit bereits erfasst: " + AnsiUpperCase(f.AbsencetypeName));
    }

    if (!f.EditableText.empty()) {
        s.Info = f.EditableText;
    } else {
        s.Info = dayText;
        // A negative target stands for no target and skips the figures. With a target of 8, a 30
        // minute break and no actual hours, the line shows the day, "Soll:" with the hours, and "
        // / Pause: 30 min".
        if (f.TargetHours >= 0) {
            s.Info += " ";
            if (f.TargetHours != 0)
                s.Info += "Soll: " + WTFormatHours(wtddmTime, false, false, f.TargetHours, 2) + " h";
            if (f.DayModelBreakMinutes != 0) s.Info += " / Pause: " + std::to_string(f.DayModelBreakMinutes) + " min";
            if (f.ActualHours != 0)
                s.Info += " / Ist: " + WTFormatHours(wtddmTime, false, false, f.ActualHours, 2) + " h";
        } else if (!f.IsWorkday) {
            s.Info += " Kein Arbeitstag";
        }
    }

    s.ShowClosed = f.MonthClosed;
    s.DayEnabled = !f.MonthClosed;
    // Day fractions become hours: come 0.375 and go 0.75 give 9. An open pair, or a go not after
    // the come, gives 0.
    s.WorkHours = in.go != 0 && in.go > in.come ? (in.go - in.come) * 24.0 : 0;
    s.DateValid = in.date > 0;
    s.ComeValid = in.come > 0;
    s.GoValid = in.go == 0 || in.go > in.come;
    s.WorkplaceValid = !in.workplace_nr.empty();
    s.SaveEnabled = s.UserValid && in.date > 0 && f.ManualEntryText.empty() && s.EntryAllowed && !f.MonthClosed &&
                    in.come > 0 && f.IsWorkday && (in.go == 0 || in.go > in.come);
    return s;
}

// Both stamps are built on fRequest. Members are initialised in the order of their declaration, so
// fRequest must be declared before them.
THLWTPairEdit::THLWTPairEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& sys)
    : fConnection(connection), fUser(user), fSys(sys), fRequest(user, connection), fCome(fRequest), fGo(fRequest) {}

// The come stamp supplies employee, day, workplace and comment, overriding the arguments. A key
// that is empty or cannot be read leaves its time at 0.
bool THLWTPairEdit::LoadPair(const std::string& user_nr, const std::string& come_nr, const std::string& go_nr,
                             TDateTime date) {
    THLWTPairInput in;
    in.user_nr = user_nr;
    in.date = DateOf(date);
    fCome.Clear();
    fGo.Clear();
    if (HLCheckGuidNotEmpty(come_nr) && fCome.ReadFromDB(come_nr) == 0) {
        const auto& c = fCome.fields;
        in.user_nr = c.user_nr;
        in.date = DateOf(c.stamptime);
        in.come = WTTimePart(c.stamptime);
        in.workplace_nr = c.workplace_nr;
        in.comment = c.comment;
    }
    if (HLCheckGuidNotEmpty(go_nr) && fGo.ReadFromDB(go_nr) == 0) {
        const auto& g = fGo.fields;
        in.go = WTTimePart(g.stamptime);
        // The go stamp only fills what the come stamp left empty.
        if (in.workplace_nr.empty()) in.workplace_nr = g.workplace_nr;
        if (in.comment.empty()) in.comment = g.comment;
    }
    if (!HLCheckGuidNotEmpty(in.user_nr)) in.user_nr = fUser.UserNr;
    in.workplace_nr = WTKeyToCombo(in.workplace_nr);
    // Taken before any entered value reaches the records, because Apply detects changes by
    // comparing against these texts.
    fComeJSON = fCome.ToJSONString();
    fGoJSON = fGo.ToJSONString();
    fLoaded = in;
    ReadDayInfo(in, true);
    return true;
}

// Keeps the facts until day or employee changes, so that State can run on each input without
// reading them again. LoadPair forces the read, as the facts may have changed for the same day.
void THLWTPairEdit::ReadDayInfo(const THLWTPairInput& in, bool force) {
    if (!force && in.date == fFactsDate && in.user_nr == fFactsUser) return;
    fFactsDate = in.date;
    fFactsUser = in.user_nr;
    fFacts = HLWTReadFullDayFacts(fConnection, fUser, fSys, in.user_nr, in.date);
}

bool THLWTPairEdit::DetailAllowed(const std::string& user_nr) const {
    return HLUserHasRightByRules(fUser, hlrights::EditWorktime) &&
           (HLUserHasRightByRules(fUser, hlrights::DeleteWorktimeOfOthers) || user_nr == fUser.UserNr);
}

bool THLWTPairEdit::Apply(const THLWTPairInput& entered) {
    THLWTPairInput in = entered;
    // Whoever may not change the pair's day, times and workplace changes its comment alone; a closed month keeps
    // them as well.
    if (!DetailAllowed(fLoaded.user_nr) || !DetailAllowed(in.user_nr) || fFacts.MonthClosed) {
        const std::string comment = in.comment;
        in = fLoaded;
        in.comment = comment;
    }
    auto& c = fCome.fields;
    c.user_nr = in.user_nr;
    c.stamptime = in.date + in.come;
    c.workplace_nr = in.workplace_nr;
    c.comment = in.comment;
    if (in.go != 0) {
        auto& g = fGo.fields;
        g.user_nr = in.user_nr;
        g.stamptime = in.date + in.go;
        g.workplace_nr = in.workplace_nr;
    }
    return fCome.ToJSONString() != fComeJSON || fGo.ToJSONString() != fGoJSON;
}

THLWTPairState THLWTPairEdit::State(const THLWTPairInput& in) {
    const bool changed = Apply(in);
    ReadDayInfo(in, false);
    return HLWTPairStatus(in, fFacts, fUser, changed);
}

bool THLWTPairEdit::Save(const THLWTPairInput& entered) {
    // Cleared first, so that a save refused below leaves no key from an earlier one.
    Worktimetotal_nr.clear();
    Apply(entered);
    auto& c = fCome.fields;
    auto& g = fGo.fields;
    if (!HLCheckGuidNotEmpty(fCome.UUID()) || c.stamptime <= 0) return false;
    // Without the detail right Apply has put the loaded values back, so an entered go time counts
    // only if the go record itself carries a time.
    const bool withGo = entered.go != 0 && (DetailAllowed(fLoaded.user_nr) || fGo.fields.stamptime != 0);
    const TDateTime goTime = withGo ? g.stamptime : 0;
    const std::string& user = c.user_nr;
    if (WTIsTimeInStampPairs(fConnection, fUser, user, fCome.UUID(), false, c.stamptime, false)) {
        HLShowInfoMessage("Der Anfang würde sich mit einer anderen Stempelung überschneiden.", "Überschneidung");
        return false;
    }
    if (goTime != 0 && WTIsTimeInStampPairs(fConnection, fUser, user, fCome.UUID(), false, goTime, false)) {
        HLShowInfoMessage("Das Ende würde sich mit einer anderen Stempelung überschneiden.", "Überschneidung");
        return false;
    }
    const TDateTime now = Now();
    // Allows five minutes of tolerance: at 12:00 a stamp for 12:04 passes and one for 12:06 is
    // refused.
    if (c.stamptime > now + kFiveMinutes || goTime > now + kFiveMinutes) {
        HLShowInfoMessage("Sie können keine Stempelung für die Zukunft eintragen.", "Eingabeprüfung");
        return false;
    }
    // A stamp moved to another day is an entry afterwards, and its state before is logged.
    const bool goStored = HLCheckGuidNotEmpty(fGo.UUID()) && !fGoJSON.empty() && fLoaded.go != 0;
    // Does nothing for an unchanged stamp or one that stays on its day. It has to run ahead of
    // WriteToDB, while the database still holds the old time.
    const auto moved = [&](TWTObjectWorktimestampDB& stamp, const std::string& before) {
        if (stamp.ToJSONString() == before || DateOf(stamp.fields.stamptime) == fLoaded.date) return;
        stamp.fields.ismanualentry = true;
        std::string log;
        WTLogWorktimestampChange(fConnection, fUser, stamp.UUID(), WTStampLogChangeTime, log);
    };
    moved(fCome, fComeJSON);
    if (goTime != 0 && goStored) moved(fGo, fGoJSON);
    if (fCome.WriteToDB(true) != 0) return false;
    if (goTime != 0) {
        if (goStored) {
            if (fGo.WriteToDB(true) != 0) return false;
        } else {
            // The pair had no go stamp: the go time closes it.
            std::string nr;
            // The new stamp joins the come stamp's pair; if that has no pair key yet, its own key
            // is used. An empty nr afterwards means that no stamp was added.
            WTAddWorktimestamp(fConnection, fUser, user, wtstOut, c.workplace_nr, goTime, c.stampmode, wtsdPC,
                               std::string(), false, true, false, false,
                               c.worktimestamp_pair_nr.empty() ? fCome.UUID() : c.worktimestamp_pair_nr, nr);
            if (nr.empty() || fGo.ReadFromDB(nr) != 0) return false;
        }
    }
    // Runs after both stamps are written, so the total includes them.
    WTCalculateDayTotal(fConnection, fUser, user, true, Worktimetotal_nr, c.stamptime);
    if (!Worktimetotal_nr.empty()) WTItemChanged(hlitWorktimetotal, hlicsUpdateAndKeepSelection, Worktimetotal_nr);
    // The day the pair left keeps no hours of it.
    if (fLoaded.date != DateOf(c.stamptime) || fLoaded.user_nr != user) {
        std::string old;
        WTCalculateDayTotal(fConnection, fUser, fLoaded.user_nr, true, old, fLoaded.date);
        if (!old.empty()) WTItemChanged(hlitWorktimetotal, hlicsUpdateAndKeepSelection, old);
    }
    WTItemChanged(hlitWorktimestamp, hlicsNew, fCome.UUID());
    // The saved state becomes the baseline, so the same values no longer count as a change.
    fComeJSON = fCome.ToJSONString();
    fGoJSON = fGo.ToJSONString();
    fLoaded = entered;
    fLoaded.date = DateOf(c.stamptime);
    fLoaded.user_nr = user;
    return true;
}

} // namespace hl
