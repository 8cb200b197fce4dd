// The stamp list's periods: pairing with its totals, in-memory breaks, the flexible-break shortfall and the text of
// the pair list.
#include "core/HLFormatSettings.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncCalendar.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTWorktimestamps.h"

#include <cstdio>

namespace hl {

namespace {

int Duration(TDateTime start, TDateTime end) {
    // The first day of a period over midnight counts up to midnight.
    if (WTIsDayEndStamp(end)) end = DateOf(end) + 1;
    return HLGetDurationMinutes(0, start, end);
}

std::string HourMinute(TDateTime value) {
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(value, h, n, s, ms);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h % 100, n % 100);
    return buf;
}

// The day model of the user's week model at the date, when the week model's break mode is the one asked for.
std::shared_ptr<const TWTWorkmodelday> BreakDayModel(THLADConnection& adc, const std::string& user_nr,
                                                     TDateTime itemdate, TWTBreakMode mode) {
    const auto employment = WTFindEmploymentByUserNr(adc, user_nr, itemdate);
    if (!employment || !employment->workmodelweek) return nullptr;
    const auto& week = employment->workmodelweek;
    const auto day = week->FindDay(itemdate);
    if (!day || week->breakmode != mode) return nullptr;
    return day;
}

} // namespace

int TWTWorktimestamps::GeneratePairsFromTimestamps(bool terminatecurrenttimestamp) {
    WorktimestampPairs.clear();
    if (Worktimestamps.empty()) return -1;
    FDayStartTime = Worktimestamps.front()->stamptime;
    const TDateTime now = Now();
    const TDateTime today = DateOf(now);
    for (const auto& in : Worktimestamps) {
        if (in->stamptype != wtstIn) continue;
        const TWTWorktimestamp* closing = nullptr;
        if (!FixBreakMode && HLCheckGuidNotEmpty(in->worktimestamp_pair_nr)) {
            for (const auto& s : Worktimestamps)
                if (s->stamptype == wtstOut && s->worktimestamp_pair_nr == in->worktimestamp_pair_nr) {
                    closing = s.get();
                    break;
                }
        }
        if (!closing) {
            for (const auto& s : Worktimestamps)
                if (s->stamptype == wtstOut && s->stampmode == in->stampmode && s->stamptime > in->stamptime) {
                    closing = s.get();
                    break;
                }
        }
        FDayStartTime = FDayStartTime <= 0 ? in->stamptime : std::min(FDayStartTime, in->stamptime);
        bool current = false;
        TWTWorktimestamp virtualOut;
        if (terminatecurrenttimestamp && !closing && DateOf(in->stamptime) == today) {
            virtualOut.stamptime = now;
            virtualOut.user_nr = in->user_nr;
            virtualOut.stampmode = in->stampmode;
            virtualOut.stampdevice = in->stampdevice;
            virtualOut.stamptype = wtstOut;
            virtualOut.isvirtual = true;
            closing = &virtualOut;
            current = true;
        }
        TWTWorktimestampPair* pair = AddPair(in.get(), closing);
        if (pair) pair->iscurrenttimestamp = current;
    }
    const int result = static_cast<int>(WorktimestampPairs.size());
    FDayEndTime = 0;
    int work = 0, pause = 0;
    const TWTWorktimestamp* current = CurrentTimestamp();
    for (const auto& p : WorktimestampPairs) {
        const TDateTime s = TruncToMinute(p->fromtime);
        TDateTime e = TruncToMinute(p->tilltime);
        if (e == 0 && current && current->worktimestamp_nr == p->worktimestamp_comes_nr) {
            e = now;
            if (DateOf(s) == today) p->iscurrenttimestamp = true;
        }
        if (p->stampmode == wtsmWorktime && s > 0 && e > 0) {
            work += Duration(s, e);
            FDayEndTime = std::max({FDayEndTime, s, e});
        } else if (p->stampmode == wtsmPause) {
            pause += e > 0 ? Duration(s, e) : 0;
        }
    }
    FTotalMinutes = work;
    ftotalbreakminutes = pause;
    return result;
}

TWTWorktimestampPair* TWTWorktimestamps::AddPair(const TWTWorktimestamp* wts1, const TWTWorktimestamp* wts2) {
    const TWTWorktimestamp* base = wts1 ? wts1 : wts2;
    if (!base) return nullptr;
    auto p = std::make_unique<TWTWorktimestampPair>();
    if (wts1) p->worktimestamp_comes_nr = wts1->worktimestamp_nr;
    if (wts2) p->worktimestamp_leaves_nr = wts2->worktimestamp_nr;
    p->user_nr = base->user_nr;
    p->stampmode = base->stampmode;
    p->comment = base->comment;
    p->workplace_nr = base->workplace_nr;
    p->hasmanualentries = base->ismanualentry;
    p->isvirtual_from = base->isvirtual;
    p->hasnoemployment = base->hasnoemployment;
    p->itemdate = DateOf(base->stamptime);
    if (wts1) {
        p->fromtime = wts1->stamptime;
        p->worktimestamp_pair_nr = wts1->worktimestamp_pair_nr;
    }
    if (wts2) {
        p->tilltime = wts2->stamptime;
        p->hasmanualentries = p->hasmanualentries || wts2->ismanualentry;
        p->isvirtual_till = wts2->isvirtual;
        if (p->worktimestamp_pair_nr.empty()) p->worktimestamp_pair_nr = wts2->worktimestamp_pair_nr;
        if (p->comment.empty() && !wts2->comment.empty()) p->comment = wts2->comment;
    }
    if (p->fromtime > 0) p->minutes = Duration(p->fromtime, p->tilltime > 0 ? p->tilltime : Now());
    WorktimestampPairs.push_back(std::move(p));
    return WorktimestampPairs.back().get();
}

bool TWTWorktimestamps::BreakExists(TDateTime itemdate, TDateTime cometime, TDateTime leavetime) const {
    for (const auto& p : WorktimestampPairs)
        if (p->itemdate == itemdate && p->stampmode == wtsmPause && p->fromtime == cometime && p->tilltime == leavetime)
            return true;
    return false;
}

void TWTWorktimestamps::AddBreak(TDateTime itemdate, TDateTime cometime, TDateTime leavetime) {
    const TDateTime start = DateOf(itemdate) + TimeOf(cometime);
    const TDateTime end = DateOf(itemdate) + TimeOf(leavetime);
    if (!IsUserPresentAtTimerange(start, end, false, true)) return;
    if (BreakExists(itemdate, start, end)) return;
    const bool atStart = IsUserPresentAtTimerange(start, start, false, true);
    const bool atEnd = IsUserPresentAtTimerange(end, end, false, true);
    if (atStart) AddWorktimestamp(start, wtstOut, wtsmWorktime, true);
    if (AddWorktimestamp(start, wtstIn, wtsmPause, true)) AddWorktimestamp(end, wtstOut, wtsmPause, true);
    if (atEnd) AddWorktimestamp(end, wtstIn, wtsmWorktime, true);
    Sort();
}

void TWTWorktimestamps::AddFixedBreaksForDay(THLADConnection& adc, TDateTime itemdate) {
    if (Worktimestamps.empty()) return;
    const auto day = BreakDayModel(adc, user_nr, itemdate, wtbmFixBreak);
    if (!day) return;
    const std::pair<TDateTime, TDateTime> breaks[] = {{day->fixedbreak1_from, day->fixedbreak1_till},
                                                      {day->fixedbreak2_from, day->fixedbreak2_till},
                                                      {day->fixedbreak3_from, day->fixedbreak3_till}};
    for (const auto& [from, till] : breaks)
        if (from > 0 && till > 0) AddBreak(itemdate, from, till);
}

int TWTWorktimestamps::CheckMissingFlexibreakMinutesForDay(THLADConnection& adc, TDateTime itemdate) const {
    if (Worktimestamps.empty()) return 0;
    const auto day = BreakDayModel(adc, user_nr, itemdate, wtbmFlexiBreak);
    if (!day || day->flexibreakhours <= 0) return 0;
    return static_cast<int>(day->flexibreakhours * 60) - ftotalbreakminutes;
}

std::string TWTWorktimestamps::GeneratePairsText(bool addheader, TWTDurationDisplayMode displaymode) const {
    std::string lines;
    for (const auto& p : WorktimestampPairs) {
        std::string line =
            "  " + HourMinute(p->fromtime) + " - " + (p->tilltime > 0 ? HourMinute(p->tilltime) : "Jetzt");
        char buf[64];
        const char* prefix = p->stampmode == wtsmPause ? " (Pause" : " (";
        if (displaymode == wtddmDecimal) {
            std::snprintf(buf, sizeof buf, " %.3f h)", p->minutes / 60.0);
            std::string hours = buf;
            for (char& c : hours)
                if (c == '.') c = FormatSettings().DecimalSeparator;
            line += prefix + hours;
        } else {
            std::snprintf(buf, sizeof buf, " %d min)", p->minutes);
            line += prefix + std::string(buf);
        }
        if (p->isvirtual_from || p->isvirtual_till) line += " (*)";
        if (!lines.empty()) lines += "\r\n";
        lines += line;
    }
    if (lines.empty()) return "Noch keine Stempel\r\nvorhanden.";
    return addheader ? "Zeitstempel\r\n" + lines + "\r\n" : lines;
}

} // namespace hl
