// The stamp list of a user: reading, order, finders and the range, presence and break tests.
#include "worktime/WTWorktimestamps.h"

#include "core/datefuncCalendar.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTFuncsUserLookups.h"

#include <algorithm>
#include <cmath>

namespace hl {

// Milliseconds are not looked at, so 23:59:59.000 and 23:59:59.999 both count. The type of the
// stamp is not known here; the caller has to test for Out itself, as ReadFromDatabase does.
bool WTIsDayEndStamp(TDateTime stamptime) {
    int h = 0, n = 0, sec = 0, ms = 0;
    DecodeTime(stamptime, h, n, sec, ms);
    return h == 23 && n == 59 && sec == 59;
}

// Shared by all stamp lists of the process: creating any list sets it again. A read therefore
// takes its value once and uses it for all its rows.
std::atomic<bool> gWTExactStampTimes{false};

namespace {

// A moment in whole milliseconds, for the exact comparisons of the range tests.
long long Millis(TDateTime value) {
    // A TDateTime counts days, so 0.5 gives 43200000. Two values for the same moment can differ in
    // their last bits when one was added up from a day and a time; rounded to milliseconds they
    // compare equal.
    return std::llround(value * 86400000.0);
}

// Clears the reading flag when the read ends, also by an exception.
class TReadingGuard {
public:
    // Create it after testing the flag. A guard made during a running read would clear the flag of
    // that read when it goes.
    explicit TReadingGuard(bool& flag) : fFlag(flag) { fFlag = true; }
    ~TReadingGuard() { fFlag = false; }
    TReadingGuard(const TReadingGuard&) = delete;
    TReadingGuard& operator=(const TReadingGuard&) = delete;

private:
    bool& fFlag;
};

} // namespace

TWTWorktimestamps::TWTWorktimestamps() {
    // A virtual call inside a constructor runs this class's Initialize, even when a derived class
    // overrides it.
    Initialize(std::string(), 0, 0);
}

TWTWorktimestamps::TWTWorktimestamps(const std::string& auser_nr) {
    Initialize(std::string(), 0, 0);
    // Set after Initialize, which has just emptied it.
    user_nr = auser_nr;
}

void TWTWorktimestamps::Initialize(const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end) {
    // Takes over the developer switch for the whole process, not just for this list. Stamps
    // already read keep the precision they were read with.
    gWTExactStampTimes = HLDeveloperSwitch.load();
    user_nr = auser_nr;
    date_start = adate_start;
    date_end = adate_end;
}

void TWTWorktimestamps::Clear() {
    // The list owns its stamps, so pointers handed out by the finders are dead after this. The
    // totals stay until the next pairing.
    Worktimestamps.clear();
    WorktimestampPairs.clear();
}

bool TWTWorktimestamps::ReadFromDatabase(THLADConnection& adc, const THLUserContext& acting,
                                         const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end,
                                         bool /*NotAccountedOnly*/, bool IgnoreFixedBreaks) {
    // Must come before the guard and before any field is changed, so that a refused call leaves
    // the running read untouched.
    if (FIsReading) return false;
    TReadingGuard guard(FIsReading);
    user_nr = auser_nr.empty() ? acting.UserNr : auser_nr;
    date_start = DateOf(adate_start);
    date_end = DateOf(adate_end);
    // The old content goes before the query runs: if that raises, the list is left empty with the
    // new user and range already set.
    Clear();
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("ds", date_start);
    // The midnight after the last day, compared with "<", so stamps at 23:59:59 of that day are
    // included.
    p.SetDateTime("de", date_end + 1);
    auto q = HLDBOpenSql(&adc,
                         "select * from worktimestamps where user_nr = :user_nr and stamptime >= :ds and "
                         "stamptime < :de and storniert is null order by stamptime asc, stamptype desc, "
                         "worktimestamp_pair_nr asc",
                         p, true);
    // Read once for all rows rather than once per stamp.
    const auto employments = WTEmploymentsRead(adc);
    const bool exact = gWTExactStampTimes.load();
    for (q->First(); !q->Eof(); q->Next()) {
        auto s = std::make_unique<TWTWorktimestamp>();
        s->worktimestamp_nr = wtdb::TextOf(*q, "worktimestamp_nr");
        s->user_nr = wtdb::TextOf(*q, "user_nr");
        s->stamptime = wtdb::DateTimeOf(*q, "stamptime");
        // A stored 1 means Out; any other value is taken as In.
        s->stamptype = wtdb::IntegerOf(*q, "stamptype") == 1 ? wtstOut : wtstIn;
        const int mode = wtdb::IntegerOf(*q, "stampmode");
        // Modes other than 1 and 2 count as work time.
        s->stampmode = mode == 1 ? wtsmPause : mode == 2 ? wtsmDienstgang : wtsmWorktime;
        s->comment = wtdb::TextOf(*q, "comment");
        s->workplace_nr = wtdb::TextOf(*q, "workplace_nr");
        s->ismanualentry = wtdb::FlagOf(*q, "ismanualentry");
        s->worktimestamp_pair_nr = wtdb::TextOf(*q, "worktimestamp_pair_nr");
        s->date_created = wtdb::DateTimeOf(*q, "date_created");
        s->lastchange = wtdb::DateTimeOf(*q, "lastchange");
        s->creator_nr = wtdb::TextOf(*q, "creator_nr");
        s->lastchangeby_nr = wtdb::TextOf(*q, "lastchangeby_nr");
        // Without employment data the stamp is marked as having no employment. The test uses the
        // stored time, before it is cut below.
        s->hasnoemployment = !employments || !employments->HasEmployment(user_nr, s->stamptime);
        // 08:15:42 becomes 08:15. An Out stamp at 23:59:59 keeps its seconds, because as 23:59 it
        // would no longer be recognized as the end of the day. An In stamp at that time is cut
        // like the others.
        if (!exact && !(s->stamptype == wtstOut && WTIsDayEndStamp(s->stamptime)))
            s->stamptime = TruncToMinute(s->stamptime);
        Worktimestamps.push_back(std::move(s));
    }
    // Has to be known before Sort, which also does the pairing, and the pairing depends on this
    // mode.
    FixBreakMode = IsFixBreakMode(adc, acting, std::string(), 0);
    // Needed although the query is ordered: cutting to the minute can make different times equal,
    // and then the type decides the order.
    Sort();
    if (!IgnoreFixedBreaks) AddFixedBreaks();
    return true;
}

bool TWTWorktimestamps::ReadFromDatabaseYear(THLADConnection& adc, const THLUserContext& acting,
                                             const std::string& auser_nr, int ayear, bool NotAccountedOnly) {
    // The end is given as a day, not a moment; the read covers all of 31 December.
    return ReadFromDatabase(adc, acting, auser_nr, EncodeDate(ayear, 1, 1), EncodeDate(ayear, 12, 31), NotAccountedOnly,
                            false);
}

bool TWTWorktimestamps::ReadFromDatabaseMonth(THLADConnection& adc, const THLUserContext& acting,
                                              const std::string& auser_nr, int ayear, int amonth,
                                              bool NotAccountedOnly) {
    // The number of days follows the calendar: February 2024 ends on the 29th.
    return ReadFromDatabase(adc, acting, auser_nr, EncodeDate(ayear, amonth, 1),
                            EncodeDate(ayear, amonth, CivilDaysInMonth(ayear, amonth)), NotAccountedOnly, false);
}

bool TWTWorktimestamps::RereadFromDatabase(THLADConnection& adc, const THLUserContext& acting) {
    // Uses the user and range of the last read, and reads with the default for fixed breaks
    // whatever that read had asked for.
    return ReadFromDatabase(adc, acting, user_nr, date_start, date_end, false, false);
}

void TWTWorktimestamps::Sort() {
    // At equal times the greater type comes first, so with an Out and an In both at 12:00 the old
    // period closes before the new one opens. Stamps equal in both keep their order in the list,
    // which after a read is that of the pair numbers.
    std::stable_sort(Worktimestamps.begin(), Worktimestamps.end(), [](const auto& a, const auto& b) {
        if (a->stamptime != b->stamptime) return a->stamptime < b->stamptime;
        return a->stamptype > b->stamptype;
    });
    // The pairs are made from the sorted list, so they are rebuilt with each sort.
    GeneratePairsFromTimestamps(true);
}

TWTWorktimestamp* TWTWorktimestamps::FindByDateTime(TDateTime stamptime) const {
    // The times must match exactly. While stamps are kept to the minute, a search for 08:15:42
    // misses the stamp held as 08:15. If an Out and an In share the moment, the first in the list
    // is returned.
    for (const auto& s : Worktimestamps)
        if (s->stamptime == stamptime) return s.get();
    return nullptr;
}

TWTWorktimestamp* TWTWorktimestamps::FindByDateTime(TDateTime stamptime, TWTStampType stamptype) const {
    // Stamps must also carry the list's user, so changing user_nr without a new read makes this
    // finder and the ones by number return null.
    for (const auto& s : Worktimestamps)
        if (s->stamptime == stamptime && s->stamptype == stamptype && s->user_nr == user_nr) return s.get();
    return nullptr;
}

TWTWorktimestamp* TWTWorktimestamps::FindByNr(const std::string& worktimestamp_nr) const {
    for (const auto& s : Worktimestamps)
        if (s->worktimestamp_nr == worktimestamp_nr && s->user_nr == user_nr) return s.get();
    return nullptr;
}

const TWTWorktimestampPair* TWTWorktimestamps::FindPairByPairNr(const std::string& worktimestamp_pair_nr) const {
    // Searches the result of the last pairing; stamps added since then are in no pair yet.
    for (const auto& p : WorktimestampPairs)
        if (p->worktimestamp_pair_nr == worktimestamp_pair_nr && p->user_nr == user_nr) return p.get();
    return nullptr;
}

TWTWorktimestamp* TWTWorktimestamps::CurrentTimestamp() const {
    const TDateTime now = Now();
    // Goes from the back and so relies on the time order. With stamps at 08:00, 12:00 and 17:00
    // and a clock at 13:00, the one at 17:00 is passed over and 12:00 is returned.
    for (auto it = Worktimestamps.rbegin(); it != Worktimestamps.rend(); ++it)
        if ((*it)->stamptime <= now) return it->get();
    return nullptr;
}

TDateTime TWTWorktimestamps::CurrentTimestampTime() const {
    const TWTWorktimestamp* s = CurrentTimestamp();
    // 0 stands for no stamp up to now.
    return s ? s->stamptime : 0;
}

std::string TWTWorktimestamps::CurrentWorkTimestampWorkplace_Nr() const {
    const TWTWorktimestamp* s = CurrentTimestamp();
    // Empty both when there is no current stamp and when that stamp names no workplace.
    return s ? s->workplace_nr : std::string();
}

TWTWorktimestamp* TWTWorktimestamps::FirstTimestamp() const {
    // The earliest stamp only while the list is sorted; stamps just appended stand at the end
    // whatever their time.
    return Worktimestamps.empty() ? nullptr : Worktimestamps.front().get();
}

TWTWorktimestamp* TWTWorktimestamps::LastTimestamp() const {
    return Worktimestamps.empty() ? nullptr : Worktimestamps.back().get();
}

bool TWTWorktimestamps::IsTimstampInTimeRange(TDateTime stamptime, TDateTime fromtime, TDateTime tilltime,
                                              bool inclusive) {
    // An open pair has tilltime 0 and therefore contains no moment at all.
    if (fromtime <= 0 || tilltime <= 0) return false;
    const long long s = Millis(stamptime), f = Millis(fromtime), t = Millis(tilltime);
    // For 08:00 to 12:00 the moment 12:00 is inside when inclusive and outside otherwise.
    return inclusive ? f <= s && s <= t : f < s && s < t;
}

bool TWTWorktimestamps::IsTimstampInTimeRangePairs(TDateTime stamptime, const std::string& ignoreworktimestamp_nr,
                                                   bool inclusive) const {
    for (const auto& p : WorktimestampPairs) {
        // The pair is left out when the given stamp is either of its ends; an empty number leaves
        // out nothing.
        if (!ignoreworktimestamp_nr.empty() && (p->worktimestamp_comes_nr == ignoreworktimestamp_nr ||
                                                p->worktimestamp_leaves_nr == ignoreworktimestamp_nr))
            continue;
        if (IsTimstampInTimeRange(stamptime, p->fromtime, p->tilltime, inclusive)) return true;
    }
    return false;
}

bool TWTWorktimestamps::IsUserPresentAtTimerange(TDateTime fromtime, TDateTime tilltime, bool Completely,
                                                 bool inclusive) const {
    // Both ends must lie in one and the same pair. With pairs 08:00 to 12:00 and 12:30 to 17:00,
    // the range 11:00 to 13:00 fails here but passes the looser test below. The mode of a pair is
    // not looked at, so pause pairs count too.
    if (Completely) {
        for (const auto& p : WorktimestampPairs)
            if (IsTimstampInTimeRange(fromtime, p->fromtime, p->tilltime, inclusive) &&
                IsTimstampInTimeRange(tilltime, p->fromtime, p->tilltime, inclusive))
                return true;
        return false;
    }
    for (const auto& p : WorktimestampPairs) {
        if (p->fromtime == fromtime && p->tilltime == tilltime) continue;
        if (IsTimstampInTimeRange(fromtime, p->fromtime, p->tilltime, inclusive) ||
            IsTimstampInTimeRange(tilltime, p->fromtime, p->tilltime, inclusive))
            return true;
    }
    // Finds pairs that lie wholly inside the range: for 07:00 to 18:00 neither end falls into a
    // pair from 08:00 to 17:00, but its stamp at 08:00 falls into the range.
    for (const auto& s : Worktimestamps)
        if (IsTimstampInTimeRange(s->stamptime, fromtime, tilltime, inclusive)) return true;
    return false;
}

bool TWTWorktimestamps::CheckBreakExists(TDateTime breaktimefrom, TDateTime breaktimetill,
                                         const std::string& ignoreworktimestamp_nr, bool ignorevirtual) const {
    // Breaks are compared by the minute, also while stamps are kept to the millisecond.
    const TDateTime from = TruncToMinute(breaktimefrom), till = TruncToMinute(breaktimetill);
    for (const auto& p : WorktimestampPairs) {
        if (!ignoreworktimestamp_nr.empty() && (p->worktimestamp_comes_nr == ignoreworktimestamp_nr ||
                                                p->worktimestamp_leaves_nr == ignoreworktimestamp_nr))
            continue;
        if (p->stampmode != wtsmPause) continue;
        // A break with at least one real end still counts.
        if (ignorevirtual && p->isvirtual_from && p->isvirtual_till) continue;
        // Catches what the range test misses with exact times: a break from 12:00:20 to 12:00:50
        // does not contain 12:00, yet cut to the minute both are the same.
        if (Millis(TruncToMinute(p->fromtime)) == Millis(from) && Millis(TruncToMinute(p->tilltime)) == Millis(till))
            return true;
        // The ends count as inside, so after a break from 12:00 to 12:30 one starting at 12:30 is
        // reported as existing.
        if (IsTimstampInTimeRange(from, p->fromtime, p->tilltime, true) ||
            IsTimstampInTimeRange(till, p->fromtime, p->tilltime, true))
            return true;
    }
    return false;
}

TWTWorktimestamp* TWTWorktimestamps::AddWorktimestamp(TDateTime stamptime, TWTStampType stamptype,
                                                      TWTStampMode StampMode, bool IsVirtual) {
    // Keeps moment and type unique among the stamps of the list's user; an In and an Out at the
    // same moment may stand side by side.
    if (FindByDateTime(stamptime, stamptype)) return nullptr;
    auto s = std::make_unique<TWTWorktimestamp>();
    s->worktimestamp_nr = CreateGUIDString();
    s->user_nr = user_nr;
    s->stamptime = stamptime;
    s->stamptype = stamptype;
    s->stampmode = StampMode;
    s->isvirtual = IsVirtual;
    // The list owns the stamp and the caller gets a plain pointer that it must not delete. Call
    // Sort when all stamps are added, since the pairs and the search for the current stamp depend
    // on it.
    Worktimestamps.push_back(std::move(s));
    return Worktimestamps.back().get();
}

bool TWTWorktimestamps::AddTimestampFull(TDateTime cometime, TDateTime leavetime, bool IsVirtual) {
    // If the In stamp exists already, the Out stamp is not tried. If only the Out stamp exists,
    // the result is false as well, but the new In stamp stays in the list.
    if (!AddWorktimestamp(cometime, wtstIn, wtsmWorktime, IsVirtual)) return false;
    return AddWorktimestamp(leavetime, wtstOut, wtsmWorktime, IsVirtual) != nullptr;
}

int TWTWorktimestamps::KeepOnlyNotFinalizedTimestamps() {
    // Runs from the back so that erasing does not shift pairs still to be visited. The test before
    // the decrement also ends the loop at once for an empty list, where an unsigned index could
    // not go below 0.
    for (std::size_t i = WorktimestampPairs.size(); i-- > 0;) {
        const auto& p = WorktimestampPairs[i];
        // Pairs lacking an end and pairs with a virtual till stay. The stamps and totals are not
        // touched, so the next pairing builds the dropped pairs again.
        if (p->fromtime > 0 && p->tilltime > 0 && !p->isvirtual_till)
            WorktimestampPairs.erase(WorktimestampPairs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return static_cast<int>(WorktimestampPairs.size());
}

} // namespace hl
