#pragma once
// The clock stamps of one user over a range of days, kept in time order, and the periods (stamp pairs) made from
// them: which stamp is the current one, whether a moment lies inside a pair, whether the user was present in a
// time range, whether a break overlaps existing breaks; the pairing with its totals, the in-memory break
// insertion, the flexible-break shortfall and the text of the pair list.
//
// An instance belongs to the one caller that creates, reads, queries and frees it. Reads take the connection and
// the acting user explicitly; the acting user's fixed-break mode today, which decides how the pairing matches Out
// stamps, is asked once per read and kept in FixBreakMode.
#include "core/HLDateTime.h"
#include "data/HLConfigTypes.h"
#include "worktime/records/WTTypes.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// True for the Out stamp that closes the first day of a period over midnight: it is stored at 23:59:59 of that
// day and stands for the day's end, so that the day counts up to midnight.
bool WTIsDayEndStamp(TDateTime stamptime);

struct TWTWorktimestamp {
    std::string worktimestamp_nr;
    std::string user_nr;
    TDateTime stamptime = 0;
    TWTStampType stamptype = wtstIn;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC; // not read from the database
    bool ismanualentry = false;
    std::string workplace_nr;
    std::string comment;
    TDateTime date_created = 0;
    TDateTime lastchange = 0;
    std::string creator_nr;
    std::string lastchangeby_nr;
    std::string worktimestamp_pair_nr;
    std::string changed_worktime_nr;  // reserved
    std::string original_worktime_nr; // reserved
    bool hasnoemployment = false;
    bool isvirtual = false; // made in memory, not a database row
};

struct TWTWorktimestampPair {
    std::string worktimestamp_pair_nr;
    std::string worktimestamp_comes_nr;
    std::string worktimestamp_leaves_nr;
    std::string user_nr;
    TDateTime itemdate = 0;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0; // 0 while open
    int minutes = 0;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    bool hasmanualentries = false;
    std::string workplace_nr;
    std::string comment;
    bool hasnoemployment = false;
    bool isvirtual_from = false;
    bool isvirtual_till = false;
    bool iscurrenttimestamp = false;
    std::string virtualtimestamp_pair_nr; // reserved
};

// True while stamp times are kept to the millisecond; otherwise they are cut to the whole minute when read. Every
// Initialize sets it from the developer switch.
extern std::atomic<bool> gWTExactStampTimes;

class TWTWorktimestamps {
public:
    TWTWorktimestamps();
    explicit TWTWorktimestamps(const std::string& auser_nr);
    virtual ~TWTWorktimestamps() = default;
    TWTWorktimestamps(const TWTWorktimestamps&) = delete;
    TWTWorktimestamps& operator=(const TWTWorktimestamps&) = delete;

    virtual void Initialize(const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end);
    void Clear();

    // The user's live stamps from the start of the day of adate_start to the end of the day of adate_end, sorted
    // and paired. An empty user reads the acting user's stamps. False while another read of this object runs.
    // NotAccountedOnly changes nothing; IgnoreFixedBreaks skips AddFixedBreaks (which adds nothing). Database
    // failures are raised.
    bool ReadFromDatabase(THLADConnection& adc, const THLUserContext& acting, const std::string& auser_nr,
                          TDateTime adate_start, TDateTime adate_end, bool NotAccountedOnly = false,
                          bool IgnoreFixedBreaks = false);
    bool ReadFromDatabaseYear(THLADConnection& adc, const THLUserContext& acting, const std::string& auser_nr,
                              int ayear, bool NotAccountedOnly = false);
    bool ReadFromDatabaseMonth(THLADConnection& adc, const THLUserContext& acting, const std::string& auser_nr,
                               int ayear, int amonth, bool NotAccountedOnly = false);
    bool RereadFromDatabase(THLADConnection& adc, const THLUserContext& acting);

    // Time order (Out before In at the same moment), then pairing with the running period closed at now.
    void Sort();

    // --- finders (pointers into the list; valid until the list changes) ---
    TWTWorktimestamp* FindByDateTime(TDateTime stamptime) const;
    TWTWorktimestamp* FindByDateTime(TDateTime stamptime, TWTStampType stamptype) const;
    TWTWorktimestamp* FindByNr(const std::string& worktimestamp_nr) const;
    const TWTWorktimestampPair* FindPairByPairNr(const std::string& worktimestamp_pair_nr) const;
    // The last stamp in list order that is not later than now.
    TWTWorktimestamp* CurrentTimestamp() const;
    TDateTime CurrentTimestampTime() const;
    std::string CurrentWorkTimestampWorkplace_Nr() const;
    TWTWorktimestamp* FirstTimestamp() const;
    TWTWorktimestamp* LastTimestamp() const;

    // --- range tests ---
    static bool IsTimstampInTimeRange(TDateTime stamptime, TDateTime fromtime, TDateTime tilltime, bool inclusive);
    bool IsTimstampInTimeRangePairs(TDateTime stamptime, const std::string& ignoreworktimestamp_nr,
                                    bool inclusive) const;
    bool IsUserPresentAtTimerange(TDateTime fromtime, TDateTime tilltime, bool Completely, bool inclusive) const;
    bool CheckBreakExists(TDateTime breaktimefrom, TDateTime breaktimetill, const std::string& ignoreworktimestamp_nr,
                          bool ignorevirtual) const;

    // --- appending (no sorting, no pairing) ---
    // Null when a stamp of that moment and type exists.
    TWTWorktimestamp* AddWorktimestamp(TDateTime stamptime, TWTStampType stamptype, TWTStampMode StampMode,
                                       bool IsVirtual);
    bool AddTimestampFull(TDateTime cometime, TDateTime leavetime, bool IsVirtual);
    // Drops the closed pairs that end at a real stamp; the number of pairs left.
    int KeepOnlyNotFinalizedTimestamps();

    // --- pairing and breaks ---
    // Rebuilds the pairs and the totals; the number of pairs, -1 for an empty stamp list (totals kept).
    int GeneratePairsFromTimestamps(bool terminatecurrenttimestamp);
    // Null when both are null.
    TWTWorktimestampPair* AddPair(const TWTWorktimestamp* wts1, const TWTWorktimestamp* wts2);
    bool BreakExists(TDateTime itemdate, TDateTime cometime, TDateTime leavetime) const;
    void AddBreak(TDateTime itemdate, TDateTime cometime, TDateTime leavetime);
    void AddFixedBreaksForDay(THLADConnection& adc, TDateTime itemdate);
    void AddFixedBreaks() {}
    int CheckMissingFlexibreakMinutesForDay(THLADConnection& adc, TDateTime itemdate) const;
    std::string GeneratePairsText(bool addheader, TWTDurationDisplayMode displaymode) const;

    TDateTime DayStartTime() const { return FDayStartTime; }
    TDateTime DayEndTime() const { return FDayEndTime; }
    int TotalMinutes() const { return FTotalMinutes; }
    int TotalBreakMinutes() const { return ftotalbreakminutes; }
    bool IsReading() const { return FIsReading; }

    std::vector<std::unique_ptr<TWTWorktimestamp>> Worktimestamps;
    std::vector<std::unique_ptr<TWTWorktimestampPair>> WorktimestampPairs;
    std::string user_nr;
    TDateTime date_start = 0;
    TDateTime date_end = 0;
    // The acting user's fixed-break mode today: the pairing then matches the next Out stamp and never a pair key.
    bool FixBreakMode = false;

private:
    TDateTime FDayStartTime = 0;
    TDateTime FDayEndTime = 0;
    int FTotalMinutes = 0;
    int ftotalbreakminutes = 0;
    bool FIsReading = false;
};

} // namespace hl
