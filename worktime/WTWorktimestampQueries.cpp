// Attendance from project time entries and the small stamp queries.
#include "worktime/WTWorktimestampQueries.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFormatSettings.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/WTWorktimestamps.h"

#include <cstdio>
#include <vector>

namespace hl {

namespace {

// One time span of a user on a day, copied out of the query so that the loops below hold no open
// result while they insert stamps. In the attendance query a row stands for a whole day, in the
// break query for a single entry.
struct TEntryRow {
    std::string user_nr;
    TDateTime itemdate = 0, fromtime = 0, tilltime = 0;
};

// The live time entries of the user from the day of datefrom to the day of datetill (their end before the day
// after), with an extra condition.
std::vector<TEntryRow> ReadEntries(THLADConnection& adc, const std::string& select, const std::string& user_nr,
                                   TDateTime datefrom, TDateTime datetill, const std::string& condition,
                                   const std::string& tail, THLDBParams p) {
    // p comes by value and may already hold the parameters of the extra condition; the three added
    // here belong to the fixed part of the statement.
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("df", DateOf(datefrom));
    // The upper bound is the midnight after datetill, whatever time datetill carries: 5 May 14:00
    // gives 6 May 00:00, so an entry ending on 5 May at 23:59 is taken.
    p.SetDateTime("dt", DateOf(datetill) + 1);
    std::vector<TEntryRow> rows;
    // The statement is put together from pieces, so condition and tail must begin with a blank.
    // Values belong in p and not in the text.
    auto q = HLDBOpenSql(&adc,
                         select +
                             " from times where user_nr = :user_nr and fromtime >= :df and tilltime < :dt and "
                             "storniert is null" +
                             condition + tail,
                         p, true);
    // The columns are read by name: select must deliver user_nr, itemdate, fromtime and tilltime,
    // which is why the grouped query gives its min and max those aliases.
    for (q->First(); !q->Eof(); q->Next())
        rows.push_back({wtdb::TextOf(*q, "user_nr"), wtdb::DateTimeOf(*q, "itemdate"), wtdb::DateTimeOf(*q, "fromtime"),
                        wtdb::DateTimeOf(*q, "tilltime")});
    return rows;
}

// The user's stamps of the days, read; false when the read fails.
bool ReadDays(THLADConnection& adc, const THLUserContext& acting, TWTWorktimestamps& stamps, const std::string& user_nr,
              TDateTime from, TDateTime till, bool IgnoreFixedBreaks) {
    try {
        return stamps.ReadFromDatabase(adc, acting, user_nr, from, till, false, IgnoreFixedBreaks);
    } catch (const std::exception&) {
        // The callers pass this on as their own false, so a failed read looks to them like "not
        // present" or "no such break".
        return false;
    }
}

} // namespace

int WTCreateStampsFromTimeEntries(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  TDateTime datefrom, TDateTime datetill) {
    // Without the right nothing is read or written, and the result is the same 0 as for a range
    // without entries.
    if (!HLUserHasRightByRules(acting, hlrights::WorktimeFromTimeEntries)) return 0;
    // The user is settled here because ReadEntries binds the number as it gets it and knows no
    // acting user.
    const std::string user = user_nr.empty() ? acting.UserNr : user_nr;
    const THLDBWaitCursor wait(true);
    int count = 0;
    // Grouping by day makes one row of several entries: 08:00 to 10:00 and 13:00 to 17:00 become
    // 08:00 to 17:00. The gap between them is not entered as a break.
    for (const TEntryRow& row :
         ReadEntries(adc, "select user_nr, itemdate, min(fromtime) as fromtime, max(tilltime) as tilltime", user,
                     datefrom, datetill, std::string(),
                     " group by user_nr, itemdate order by user_nr, itemdate, fromtime", THLDBParams())) {
        // One live stamp is enough to leave the day alone, so recorded attendance is not mixed
        // with times taken from projects.
        if (WTHasWorktimestamps(adc, acting, row.user_nr, row.itemdate, row.itemdate)) continue;
        if (WTAddWorktimestampPair(adc, acting, row.user_nr, std::string(), wtsmWorktime, row.itemdate, row.fromtime,
                                   row.tilltime, 0, 0, wtsdPC, std::string()))
            ++count;
    }
    return count;
}

int WTCreateBreaksFromTimeEntries(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  const std::string& pauseproject_nr, TDateTime datefrom, TDateTime datetill) {
    // An empty project would turn the condition into a search for entries with an empty project
    // number, so it ends here.
    if (!HLUserHasRightByRules(acting, hlrights::WorktimeFromTimeEntries) || pauseproject_nr.empty()) return 0;
    const std::string user = user_nr.empty() ? acting.UserNr : user_nr;
    const THLDBWaitCursor wait(true);
    THLDBParams p;
    // Goes with ":project_nr" in the condition passed below; ReadEntries adds the user and the
    // dates to its own copy.
    p.Add("project_nr", Variant(pauseproject_nr));
    int count = 0;
    for (const TEntryRow& row :
         ReadEntries(adc, "select user_nr, itemdate, fromtime, tilltime", user, datefrom, datetill,
                     " and project_nr = :project_nr", " order by user_nr, itemdate, fromtime", p)) {
        // The reverse of the test in WTCreateStampsFromTimeEntries: a break needs attendance to
        // lie in. When both are run for the same range, the stamps have to be made first, or the
        // new days get no breaks.
        if (!WTHasWorktimestamps(adc, acting, row.user_nr, row.itemdate, row.itemdate)) continue;
        // Entries for which no break was added are left out of the count, and the loop goes on
        // with the next one.
        if (WTAddBreak(adc, acting, row.user_nr, wtsdPC, false, row.itemdate, row.fromtime, row.tilltime)) ++count;
    }
    return count;
}

int WTImportProjecttimeDays(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            TDateTime datefrom, TDateTime datetill) {
    return WTCreateStampsFromTimeEntries(adc, acting, user_nr, datefrom, datetill);
}

int WTImportPauseProjectBreaks(THLADConnection& adc, const THLUserContext& acting, const TConfiguration& settings,
                               const std::string& user_nr, TDateTime datefrom, TDateTime datetill) {
    // A setting that is not a well-formed GUID counts as no pause project.
    if (!HLIsStrictGUID(settings.ActionStartProjectOnPause)) return 0;
    return WTCreateBreaksFromTimeEntries(adc, acting, user_nr, settings.ActionStartProjectOnPause, datefrom, datetill);
}

bool WTHasWorktimestamps(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         TDateTime datefrom, TDateTime datetill) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr.empty() ? acting.UserNr : user_nr));
    // Both bounds are cut to days, so passing the same date twice asks about that whole day, as
    // the two create functions do.
    p.SetDateTime("df", DateOf(datefrom));
    p.SetDateTime("dt", DateOf(datetill) + 1);
    return HLDBOpenSqlCheckCount(&adc,
                                 "select count(*) from worktimestamps where user_nr = :user_nr and stamptime >= :df "
                                 "and stamptime < :dt and storniert is null",
                                 p, true);
}

bool WTIsUserPresentInTimeRange(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                bool Completely, TDateTime itemdate, TDateTime fromtime, TDateTime tilltime) {
    TWTWorktimestamps stamps(user_nr);
    if (!ReadDays(adc, acting, stamps, user_nr, itemdate, itemdate, false)) return false;
    // The times are moved onto itemdate, so date parts in fromtime and tilltime have no effect.
    // The last argument makes the ends count: a pair from 08:00 covers a range that starts at
    // 08:00.
    const TDateTime day = DateOf(itemdate);
    return stamps.IsUserPresentAtTimerange(day + TimeOf(fromtime), day + TimeOf(tilltime), Completely, true);
}

bool WTIsTimeInStampPairs(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                          const std::string& exclude_nr, bool Inclusive, TDateTime stamptime, bool IgnoreFixedBreaks) {
    TWTWorktimestamps stamps(user_nr);
    if (!ReadDays(adc, acting, stamps, user_nr, stamptime, stamptime, IgnoreFixedBreaks)) return false;
    // exclude_nr leaves out the pair that the stamp belongs to, so an existing stamp can be tested
    // at a new time without meeting its own period.
    return stamps.IsTimstampInTimeRangePairs(stamptime, exclude_nr, Inclusive);
}

bool WTBreakExists(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                   const std::string& exclude_nr, bool IgnoreFixedBreaks, TDateTime breakfrom, TDateTime breaktill) {
    TWTWorktimestamps stamps(user_nr);
    // IgnoreFixedBreaks acts twice: in the read, and again in the test below, where it passes over
    // pause pairs with two virtual ends.
    if (!ReadDays(adc, acting, stamps, user_nr, breakfrom, breaktill, IgnoreFixedBreaks)) return false;
    return stamps.CheckBreakExists(breakfrom, breaktill, exclude_nr, IgnoreFixedBreaks);
}

int WTCountDayTotals(THLADConnection& adc, const std::string& user_nr, TDateTime datefrom, TDateTime datetill) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("df", DateOf(datefrom));
    std::string sql = "select count(*) as anzahl from worktimetotals where user_nr = :user_nr and storniert is null "
                      "and fromtime >= :df";
    // The bound and its parameter are added together, so the statement never names a parameter
    // that was not supplied.
    if (datetill != 0) {
        sql += " and (fromtime < :dt)";
        p.SetDateTime("dt", DateOf(datetill) + 1);
    }
    return wtdb::CountOf(adc, sql, p);
}

std::string WTFormatTime(bool WithSeconds, bool WithMilliseconds, std::string& text, TDateTime time) {
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(time, h, n, s, ms);
    const char sep = FormatSettings().TimeSeparator;
    // The longest text, such as 23:59:59.999, has 12 characters and fits easily.
    char buf[32];
    if (WithMilliseconds)
        std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d.%03d", h, sep, n, sep, s, ms);
    else if (WithSeconds)
        std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", h, sep, n, sep, s);
    else
        std::snprintf(buf, sizeof buf, "%02d%c%02d", h, sep, n);
    // The caller gets the text twice, in the reference and as the result.
    text = buf;
    return text;
}

std::string WTFormatDateTime(bool WithSeconds, bool WithMilliseconds, std::string& text, TDateTime datetime) {
    // A separate string for the time part, since text is written in one go when both parts are
    // ready.
    std::string time;
    WTFormatTime(WithSeconds, WithMilliseconds, time, datetime);
    text = DateToStr(datetime) + " " + time;
    return text;
}

bool WTReadSiteCaches(THLADConnection& adc) {
    // Each result is kept in its own variable because calls chained with && would stop at the
    // first failure and leave the later caches unread.
    const bool sites = WTReadCompanysitesCache(adc);
    const bool departments = WTReadDepartmentsCache(adc);
    const bool workplaces = WTReadWorkplacesCache(adc);
    return sites && departments && workplaces;
}

} // namespace hl
