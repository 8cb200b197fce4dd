// Duplicating a day or the selected time entries to another day, and joining the selected entries into one.
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTimestampOps.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsDB.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Title of each refusal and of both confirmation dialogs in JoinSelected.
constexpr const char* kJoinCaption = "Zeitstempel zusammenfassen";

// Whole minutes from a to b.
int WholeMinutes(TDateTime a, TDateTime b) {
    // TDateTime counts in days, so the factor 86400 turns the difference into seconds. Rounding to
    // whole seconds comes first: a difference stored as 599.9999 s becomes 600 and gives 10
    // minutes, where plain truncation would give 9. The integer division then drops the spare
    // seconds, so 659 s also gives 10.
    return static_cast<int>(std::llround((b - a) * 86400.0) / 60);
}

// Text down to the second, used to compare two times. Two doubles for the same second may differ
// in their last bits, so comparing them directly could report a gap between entries that touch.
std::string SecondText(TDateTime t) {
    return FormatDateTime("dd.mm.yyyy hh:nn:ss", t);
}

} // namespace

// Fills the table entries for duplicating a day, duplicating, splitting and joining. Enabled
// judges from the state it is handed, Run does the work and reports back through the call. Most of
// the lambdas hold this object's pointer, so the object must outlive its use by the table.
void THLTimestampsJoinCommands::Register(THLTimestampsCommandTable& table) {
    THLTimestampsCommand& day = table.At(pmctsDuplicateWholeDay);
    // Needs a focused row with a date but asks for no selected entry, because the whole day of
    // that row is copied. A row with itemdate 0 names no day.
    day.Enabled = [](const THLTimestampsCommandState& s) {
        return s.Edit && !s.ReadOnly && s.Focused && s.Focused->itemdate != 0;
    };
    day.Run = [this](THLTimestampsCommandCall& call) {
        call.Reread = call.Focused && DuplicateWholeDay(call.Focused->itemdate);
    };
    THLTimestampsCommand& duplicate = table.At(pmctsDuplicate);
    duplicate.Enabled = [](const THLTimestampsCommandState& s) {
        return s.Edit && !s.ReadOnly && s.Focused && s.Selected >= 1;
    };
    // The result is dropped because DuplicateSelected reads the list again itself; Reread is left
    // as the caller set it.
    duplicate.Run = [this](THLTimestampsCommandCall&) { DuplicateSelected(); };
    THLTimestampsCommand& split = table.At(pmctsTimestampSplit);
    split.Enabled = [](const THLTimestampsCommandState& s) {
        return s.Selected == 1 && s.EntryKey && !s.ReadOnly && s.Edit;
    };
    split.Run = [this](THLTimestampsCommandCall& call) {
        std::string key;
        // The key is taken over only when the split succeeded and handed one back. Otherwise
        // Guid_nr and Reread keep their values and the list stays as it is.
        if (call.Focused && Area.SplitTimestamp(call.Focused->times_nr, key) && !key.empty()) {
            call.Guid_nr = key;
            call.Reread = true;
        }
    };
    THLTimestampsCommand& join = table.At(pmctsTimestampJoin);
    // Joining takes at least two entries, and one running entry (TillTime 0) in the selection is
    // enough to switch the command off, as it has no end to join.
    join.Enabled = [this](const THLTimestampsCommandState& s) {
        bool enabled = s.Selected > 1 && s.EntryKey && !s.ReadOnly && s.Edit;
        for (const THLTreeNode* n : SelectedEntryNodes())
            if (HLTimestampRecOf(n)->TillTime == 0) enabled = false;
        return enabled;
    };
    join.Run = [this](THLTimestampsCommandCall& call) {
        // Guid_nr goes in as the focused key and comes back as the key of the kept entry. With
        // Area.AddTimeStamp set, JoinSelected has already updated the rows one by one, so no
        // reread is requested.
        call.Reread = JoinSelected(call.Guid_nr, &call.Guid_nr) && !Area.AddTimeStamp;
    };
}

// Copies the logged-in user's entries of one day to a date that is asked for. It answers true only
// when the transaction succeeded and the loop reached its last entry; a missing right, a cancelled
// date or a failed query gives false.
bool THLTimestampsJoinCommands::DuplicateWholeDay(TDateTime day) {
    if (!Has(hlrights::EditTimestamps) || ReadOnly()) return false;
    HLShowInfoMessage(
        "WICHTIG: Diese Funktion dupliziert alle Zeiten eines Tages des angemeldeten Mitarbeiters auf ein "
        "anderes Datum. Dies ist projektübergreifend und nicht auf die in der Ansicht gezeigten "
        "Zeitstempel begrenzt.",
        "Tag duplizieren", "{C95CA92E-B5CC-4205-9D4B-CEEB44363D55}", "icoInfo");
    const TDateTime d = DateOf(day);
    // Today is the preset of the date question, which overwrites it through the reference. A
    // missing InputDate service counts as cancelled, and so does a target of zero or less, which
    // is no usable date.
    TDateTime target = Date();
    if (!Services.Input.InputDate ||
        !Services.Input.InputDate("Tag duplizieren: " + FormatDateTime("ddd", d) + ", " + DateToStr(d), "Zieldatum",
                                  target) ||
        target <= 0)
        return false;
    THLADConnection& c = Conn();
    // The keys are complete before the first copy is made. If the target is the same day, the new
    // copies therefore cannot enter the loop and be copied again.
    std::vector<std::string> keys;
    try {
        THLDBParams p = HLTimestampsParams({{"u", User().UserNr}});
        // A half-open range from midnight to midnight: an entry starting at 23:30 belongs to the
        // day even if it ends after midnight, while one starting at 00:00 belongs to the next day.
        p.SetDateTime("d0", d);
        p.SetDateTime("d1", d + 1);
        keys = HLTimestampsKeys(c,
                                "select times_nr from times where fromtime >= :d0 and fromtime < :d1 and storniert is "
                                "null and user_nr = :u order by fromtime",
                                p);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    // The copies in one transaction; those made before a copy that fails stay, and the day then answers false.
    bool reachedEnd = true;
    const bool written = HLTimestampsInTransaction(c, [&] {
        for (const std::string& key : keys)
            if (CopyTimestampToDate(c, User(), key, target).empty()) {
                // The failure is carried by this flag, not by the callback's answer, which stays
                // true so that the earlier copies are kept. If the third of five entries fails,
                // two copies remain.
                reachedEnd = false;
                break;
            }
        return true;
    });
    return written && reachedEnd;
}

// Copies the selected entries to one date. It answers false in every case, even after success,
// because it has then reread the list itself and the caller has nothing left to do.
bool THLTimestampsJoinCommands::DuplicateSelected() {
    if (!Has(hlrights::EditTimestamps) || ReadOnly()) return false;
    TDateTime target = Date();
    if (!Services.Input.InputDate ||
        !Services.Input.InputDate(std::to_string(SelectedCount()) + " Zeitstempel duplizieren", "Zieldatum", target) ||
        target <= 0)
        return false;
    THLADConnection& c = Conn();
    std::vector<std::string> keys;
    for (const THLTreeNode* node : SelectedEntryNodes()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        // Entries the user may not change are passed over silently; a running one is reported and
        // skipped. The remaining entries are still duplicated.
        if (!MayChange(*rec)) continue;
        if (rec->TillTime == 0)
            HLShowErrorMessage("Ein laufender Zeitstempel kann nicht dupliziert werden.", "Zeitstempel Duplizieren");
        else
            keys.push_back(rec->times_nr);
    }
    // The copies in one transaction; those made before a copy that fails stay.
    std::string last;
    bool reachedEnd = true;
    HLTimestampsInTransaction(c, [&] {
        for (const std::string& key : keys) {
            const std::string copy = CopyTimestampToDate(c, User(), key, target);
            if (copy.empty()) {
                reachedEnd = false;
                break;
            }
            last = copy;
        }
        return true;
    });
    if (reachedEnd) ReadList(last);
    return false;
}

// Joins the selected entries into one: it checks them pairwise while adding up times, minutes and
// comments, asks the user, then cancels all but one in a transaction and writes the totals to that
// one. Nothing is written before all checks and the question are passed.
bool THLTimestampsJoinCommands::JoinSelected(const std::string& focused, std::string* kept) {
    const TTimestampRec* prev = nullptr;
    TDateTime s = 0, e = 0;
    int m = 0, q = 0;
    std::string comment;
    bool gap = false;
    std::vector<const TTimestampRec*> accepted;
    // Shows the warning and answers false, so that a check can refuse and leave in one statement.
    const auto refuse = [](const char* text) {
        HLShowWarningMessage(text, kJoinCaption);
        return false;
    };
    for (const THLTreeNode* node : SelectedEntryNodes()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        if (rec->user_nr != User().UserNr && !Has(hlrights::EditTimestampsOfOthers))
            return refuse("Sie können nur eigene Zeitstempel zusammenfassen.");
        // Comparing with the previous entry is enough: if each equals its neighbour in user,
        // status and project, all are equal. The first entry has no predecessor and sets the
        // standard.
        if (prev && rec->user_nr != prev->user_nr)
            return refuse("Sie können nur Zeitstempel eines einzelnen Mitarbeiters zusammenfassen.");
        if (prev && rec->timestampstate != prev->timestampstate)
            return refuse("Sie können nur Zeitstempel mit gleichem Abrechnungsstatus zusammenfassen.");
        if (prev && rec->project_nr != prev->project_nr)
            return refuse("Sie können nur Zeitstempel desselben Projekts zusammenfassen.");
        if (prev && rec->TillTime == 0) return refuse("Der laufende Zeitstempel kann nicht zusammengefasst werden.");
        // The first entry sets start and end. Taking the minimum against the initial 0 would leave
        // the start at 0 whatever the entries hold.
        s = accepted.empty() ? rec->FromTime : std::min(s, rec->FromTime);
        e = accepted.empty() ? rec->TillTime : std::max(e, rec->TillTime);
        m += rec->MinutesNeeded;
        q += rec->MinutesPause;
        if (!rec->nodecomment.empty() && rec->nodecomment != comment)
            comment += (comment.empty() ? "" : "\r\n") + rec->nodecomment;
        // Two neighbours touch when one starts in the second the other ends. Both directions are
        // tried, so ascending and descending lists work alike. 08:00-09:00 beside 09:00-10:00 has
        // no gap, beside 09:15-10:00 it has one; an overlap also sets the flag.
        if (prev && SecondText(rec->FromTime) != SecondText(prev->TillTime) &&
            SecondText(rec->TillTime) != SecondText(prev->FromTime))
            gap = true;
        accepted.push_back(rec);
        prev = rec;
    }
    if (accepted.empty()) return false;
    // The survivor is one of the joined entries: an entry outside the selection is never overwritten.
    const bool focusedJoined = std::any_of(accepted.begin(), accepted.end(),
                                           [&focused](const TTimestampRec* rec) { return rec->times_nr == focused; });
    const std::string keep = focusedJoined ? focused : accepted.front()->times_nr;
    // Judged on the whole span, after the loop has settled start and end. An end at 00:00 already
    // carries the next day's date and is refused.
    if (DateOf(s) != DateOf(e)) return refuse("Sie können nur Zeitstempel des gleichen Tages zusammenfassen.");
    // The span less the minutes already booked. 08:00-09:00 with 60 minutes and 09:15-10:00 with
    // 45 span 120 minutes, so g is 120 - 105 = 15. Overlapping entries can make it negative.
    const int g = WholeMinutes(s, e) - m;
    int answer = -1; // 0: take the gaps over, 1: remove them, -1: no gap
    const int count = SelectedTimestampsCount();
    if (gap) {
        // The answer is the position of the button, so the order of the three captions must match
        // the tests on 0 and 1 below.
        answer = HLShowButtonsDialog("Alle zusammenzufassenden Zeitstempel müssen lückenlos aneinander hängen.\r\rWas "
                                     "wollen Sie mit den vorhandenen Lücken tun?",
                                     kJoinCaption, "icoClock",
                                     {"Lücken übernehmen und Gesamtdauer um " + std::to_string(g) + " Min. verlängern",
                                      "Lücken entfernen und Gesamtdauer beibehalten", "Abbrechen"});
        if (answer != 0 && answer != 1) return false; // "Abbrechen" or closed
    } else if (!HLShowQuestion("Wollen Sie wirklich die " + std::to_string(count) +
                                   " gewählten Zeitstempel von\r\n\r\n" + FormatDateTime("hh:nn", s) + " bis " +
                                   FormatDateTime("hh:nn", e) + "\r\n\r\nzusammenfassen?",
                               kJoinCaption, "{272D7E81-25E1-4653-895F-F94BD674D016}")) {
        return false;
    }
    const std::string project = accepted.front()->project_nr, user = accepted.front()->user_nr;
    // In the example above, taking the gap over raises the minutes from 105 to 120 and keeps the
    // end at 10:00. Removing it keeps 105 minutes and pulls the end forward to 09:45; 1440 is the
    // number of minutes in a day. Without a gap both stay as summed.
    if (answer == 0)
        m = WholeMinutes(s, e);
    else if (answer == 1)
        e = s + (q + m) / 1440.0;
    THLADConnection& c = Conn();
    const std::string by = User().UserNr;
    std::vector<std::string> keys;
    // The keys are copied as texts because the list is changed row by row further down, when the
    // record pointers can no longer be relied on.
    for (const TTimestampRec* rec : accepted) keys.push_back(rec->times_nr);
    const bool joined = HLTimestampsInTransaction(c, [&] {
        for (const TTimestampRec* rec : accepted) {
            if (rec->times_nr == keep) continue;
            // The entries joined away are marked as cancelled, not deleted; queries that ask for
            // storniert is null then pass over them.
            HLTimestampsExec(c,
                             "update times set storniert = :now, lastchange = :utcnow, lastchangeby_nr = :by, "
                             "storniertvon_nr = :by where times_nr = :t",
                             HLTimestampsParams({{"by", by}, {"t", rec->times_nr}}));
        }
        // The project total grows by just the minutes the joined entry gained. With the gaps
        // removed the booked minutes stay the same, so the total is not touched. A null total
        // counts as 0.
        if (answer == 0 && g > 0) {
            THLDBParams p = HLTimestampsParams({{"p", project}, {"by", by}, {"u", user}});
            p.Add("g", Variant(g));
            HLTimestampsExec(c,
                             "update projects set minutesneeded = coalesce(minutesneeded, 0) + :g, lastchange = "
                             ":utcnow, lastchangeby_nr = :by where project_nr = :p",
                             p);
            if (Sys().UseProjectAssignments)
                HLTimestampsExec(c,
                                 "update userprojects set minutesneeded = coalesce(minutesneeded, 0) + :g, lastchange "
                                 "= :utcnow where project_nr = :p and user_nr = :u",
                                 p);
        }
        THLDBParams p = HLTimestampsParams({{"t", keep}, {"by", by}, {"c", comment}});
        p.SetDateTime("s", s);
        p.SetDateTime("e", e);
        p.SetDateTime("d", DateOf(s));
        p.Add("m", Variant(m));
        p.Add("q", Variant(q));
        // The number of changed rows decides the callback's answer: if the kept entry is no longer
        // in the table, the join does not count as done.
        const bool updated =
            HLTimestampsExec(c,
                             "update times set fromtime = :s, tilltime = :e, minutesneeded = :m, "
                             "minutespause = :q, itemdate = :d, lastchange = :utcnow, manualentry = 1, "
                             "lastchangeby_nr = :by where times_nr = :t",
                             p) > 0;
        HLTimestampsExec(c,
                         "update times set comment = :c, lastchange = :utcnow, lastchangeby_nr = :by where times_nr = "
                         ":t",
                         p);
        return updated;
    });
    // The joined entries leave the list and the kept one changes, row by row; the kept one is then the selection.
    if (joined && Area.AddTimeStamp) {
        for (const std::string& key : keys) (*Area.AddTimeStamp)(key);
        // Looked up only after all rows have been brought up to date, since a node found earlier
        // might have been replaced.
        if (const THLTreeNode* node = FindByNr(keep)) {
            fCore.ClearSelection(true);
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(node->Key);
        }
    }
    // Must stay the last step: in the join command focused and kept refer to the same string, so
    // an earlier write would change the key that is still being compared.
    if (joined && kept) *kept = keep;
    return joined;
}

} // namespace hl
