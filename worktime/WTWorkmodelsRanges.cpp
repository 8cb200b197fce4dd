// The time-range algorithms of a week model: the longest stretch of work, the statutory break derived from it,
// the surcharge and midnight splits, and the fixed-break cut. They change ranges in place and insert new ranges
// behind the one being split; they never remove a range.
#include "worktime/WTWorkmodels.h"

#include "core/HLFuncsTimeFormats.h"

#include <algorithm>
#include <cstddef>

namespace hl {

using wttime::CompareDateTime;
using wttime::CompareTimeOfDay;

float TWTWorkmodelweek::GetLongestUninterruptedRange(const TWTTimeRanges& timeranges, float actualhours) const {
    std::vector<const TWTTimeRange*> work;
    for (const TWTTimeRange& r : timeranges)
        if (r.stampmode != wtsmPause) work.push_back(&r);
    if (work.empty()) return 0;
    const int limit = breaktimerule ? breaktimerule->GetBreakDurationMinutesByHours(actualhours) : 0;
    int longest = 0, sum = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        sum += HLGetDurationMinutes(0, work[i]->fromtime, work[i]->tilltime);
        longest = std::max(longest, sum);
        if (i + 1 < work.size() && HLGetDurationMinutes(0, work[i]->tilltime, work[i + 1]->fromtime) > limit) sum = 0;
    }
    return static_cast<float>(static_cast<long double>(longest) / 60.0L);
}

long double TWTWorkmodelweek::CalculateBreakHours(long double hours, long double breakhours,
                                                  float LongestUninterruptedRangeHours) const {
    return breaktimerule ? breaktimerule->CalculateBreakHours(hours, breakhours, LongestUninterruptedRangeHours) : 0;
}

namespace {
// Splits range i at the time of day S of its start day; with a window end E inside the same range once more at E.
// Nothing when S is the time of day of the range's start or end.
void SplitTimeRangeAt(TWTTimeRanges& ranges, std::size_t i, TDateTime S, TDateTime E) {
    const TWTTimeRange r = ranges[i];
    if (CompareTimeOfDay(S, r.fromtime) == 0 || CompareTimeOfDay(S, r.tilltime) == 0) return;
    const TDateTime day = DateOf(r.fromtime);
    TWTTimeRange part2(day + TimeOf(S), r.tilltime, r.stampmode);
    ranges[i] = TWTTimeRange(r.fromtime, day + TimeOf(S), r.stampmode);
    if (E != 0 && CompareTimeOfDay(r.fromtime, E) < 0 && CompareTimeOfDay(r.tilltime, E) > 0) {
        part2.tilltime = day + TimeOf(E);
        const TWTTimeRange part3(day + TimeOf(E), r.tilltime, r.stampmode);
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i) + 1, {part2, part3});
    } else {
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i) + 1, part2);
    }
}

// Splits range i at the midnight after its start: the first part ends at 00:00 of the next day, where the second
// begins, so that no minute is lost. Nothing when the range ends at that midnight.
void SplitAtMidnight(TWTTimeRanges& ranges, std::size_t i) {
    const TWTTimeRange r = ranges[i];
    const TDateTime midnight = DateOf(r.fromtime) + 1;
    if (CompareDateTime(r.tilltime, midnight) <= 0) return;
    ranges[i] = TWTTimeRange(r.fromtime, midnight, r.stampmode);
    ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i) + 1, TWTTimeRange(midnight, r.tilltime, r.stampmode));
}

// A window applies when its start is set and lies strictly inside the range's times of day.
bool WindowStartsInside(const TWTTimeRange& r, TDateTime windowFrom) {
    return windowFrom != 0 && CompareTimeOfDay(r.fromtime, windowFrom) < 0 &&
           CompareTimeOfDay(r.tilltime, windowFrom) > 0;
}
} // namespace

void TWTWorkmodelweek::SplitTimestampsForExtraCharge(TWTTimeRanges& timeranges) const {
    if (!overtimerule || !overtimerule->active) return;
    const TWTOvertimeRule& rule = *overtimerule;
    for (std::size_t i = 0; i < timeranges.size(); ++i) {
        const TWTTimeRange& r = timeranges[i];
        if (r.stampmode == wtsmPause) continue;
        if (WindowStartsInside(r, rule.extracharge50_from))
            SplitTimeRangeAt(timeranges, i, rule.extracharge50_from, rule.extracharge50_till);
        else if (WindowStartsInside(r, rule.extracharge100_from))
            SplitTimeRangeAt(timeranges, i, rule.extracharge100_from, rule.extracharge100_till);
        else if (r.tilltime > 0 && DateOf(r.tilltime) > DateOf(r.fromtime))
            SplitAtMidnight(timeranges, i);
    }
}

namespace {
bool Within(TDateTime value, TDateTime b1, TDateTime b2) {
    return CompareDateTime(value, b1) >= 0 && CompareDateTime(value, b2) <= 0;
}

// A pause range of the list lies exactly on the break.
bool BreakStamped(const TWTTimeRanges& ranges, TDateTime BF, TDateTime BT) {
    for (const TWTTimeRange& r : ranges) {
        const TDateTime day = DateOf(r.fromtime);
        if (r.stampmode == wtsmPause && CompareDateTime(r.fromtime, day + TimeOf(BF)) == 0 &&
            CompareDateTime(r.tilltime, day + TimeOf(BT)) == 0)
            return true;
    }
    return false;
}

void CutOutFixedBreak(TWTTimeRanges& ranges, std::size_t& i, TDateTime BF, TDateTime BT) {
    if (BF <= 0 || BT <= 0) return;
    if (BreakStamped(ranges, BF, BT)) return;
    TWTTimeRange& r = ranges[i];
    if (r.tilltime == 0) return;
    const TDateTime B1 = DateOf(r.fromtime) + TimeOf(BF);
    const TDateTime B2 = DateOf(r.tilltime) + TimeOf(BT);
    const bool fromWithin = Within(r.fromtime, B1, B2), tillWithin = Within(r.tilltime, B1, B2);
    if (fromWithin && tillWithin) {
        r.fromtime = B1;
        r.tilltime = B2;
    } else if (CompareDateTime(B1, r.fromtime) > 0 && CompareDateTime(B2, r.tilltime) < 0) {
        const TWTTimeRange rest(B2, r.tilltime, wtsmWorktime);
        r.tilltime = B1;
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        ++i;
    } else if (tillWithin) {
        r.tilltime = B1;
    } else if (fromWithin) {
        r.fromtime = B2;
    }
}
} // namespace

void TWTWorkmodelweek::CutOutFixedBreaks(TWTTimeRanges& timeranges) const {
    if (breakmode != wtbmFixBreak || timeranges.empty()) return;
    const auto day = FindDay(timeranges.front().fromtime);
    if (!day) return;
    const std::array<std::array<TDateTime, 2>, 3> breaks = {{{day->fixedbreak1_from, day->fixedbreak1_till},
                                                             {day->fixedbreak2_from, day->fixedbreak2_till},
                                                             {day->fixedbreak3_from, day->fixedbreak3_till}}};
    for (const auto& [from, till] : breaks) {
        std::size_t i = 0;
        do {
            CutOutFixedBreak(timeranges, i, from, till);
            ++i;
        } while (i < timeranges.size());
    }
}

} // namespace hl
