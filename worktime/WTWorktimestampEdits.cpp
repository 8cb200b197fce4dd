// The clock-stamp edits with their pairing, the month lock, the change log and the broadcast.
#include "worktime/WTWorktimestampEdits.h"

#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTWorktimestampQueries.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace hl {

namespace {

// A stamp row as the edits need it, read by key whether cancelled or not.
struct TStampRow {
    // Stays false for an empty key and for a key that names no row, so callers must test it before
    // they use the other fields.
    bool found = false;
    std::string user_nr;
    TDateTime stamptime = 0;
    // True when storniert holds a time; the row itself stays in the table, since cancelling only
    // marks it.
    bool canceled = false;
};

// The query does not filter on storniert, so each caller must decide what a cancelled stamp means
// for it: the time change refuses one by this flag, while the cancel relies on the condition in
// its update.
TStampRow ReadStamp(THLADConnection& adc, const std::string& worktimestamp_nr) {
    TStampRow row;
    if (worktimestamp_nr.empty()) return row;
    auto q = HLDBOpenSql(&adc, "select user_nr, stamptime, storniert from worktimestamps where worktimestamp_nr = :nr",
                         wtdb::Params({{"nr", worktimestamp_nr}}), true);
    if (q->Eof()) return row;
    row.found = true;
    row.user_nr = wtdb::TextOf(*q, "user_nr");
    row.stamptime = wtdb::DateTimeOf(*q, "stamptime");
    row.canceled = wtdb::DateTimeOf(*q, "storniert") != 0;
    return row;
}

// Binds only the row key and the acting user. The statements also name :now, :utcnow and in one
// case :emptyguid, which no code here binds; they are left to the database layer, so keep these
// names exactly as they are.
THLDBParams ActingParams(const THLUserContext& acting, const std::string& nr) {
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("acting", Variant(wtdb::ActingNr(acting.UserNr)));
    return p;
}

// Recomputes the user's day and announces the total.
void RecalcDay(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, TDateTime day,
               bool Broadcast) {
    std::string total;
    // Must run after the stamps are written, because the total is worked out for the whole day.
    // The key of the total comes back in the string, and an empty one means there is nothing to
    // announce.
    WTCalculateDayTotal(adc, acting, user_nr, true, total, day);
    if (Broadcast && !total.empty()) WTItemChanged(hlitWorktimetotal, hlicsUpdateAndSelect, total);
}

// Inserts with the options every stamp of a pair or break entry shares.
bool AddManual(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr, TWTStampType type,
               const std::string& workplace_nr, TDateTime stamptime, TWTStampMode mode, TWTStampDevice device,
               const std::string& comment, const std::string& pair_nr) {
    std::string nr;
    // The four flags are Broadcast on, manual entry on, ShowMessages off and RecalcDayTotal off.
    // With the recalculation off, the caller has to compute the day total itself once all its
    // stamps are in; a total per stamp would be built on a half-entered day.
    WTAddWorktimestamp(adc, acting, user_nr, type, workplace_nr, stamptime, mode, device, comment, true, true, false,
                       false, pair_nr, nr);
    // An empty key covers every way in which no stamp was stored: no employment, a locked day, a
    // failed insert, and also an Out that only cancelled an In of the same minute.
    return !nr.empty();
}

// The failure that rolls back a multi-stamp entry.
struct TEntryFailed {};

} // namespace

void WTLogWorktimestampChange(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                              int changemode, std::string& worktimestampslog_nr) {
    worktimestampslog_nr.clear();
    if (worktimestamp_nr.empty()) return;
    try {
        // The values are read back from the table instead of being taken from the caller, so the
        // log must be written after the change. A time change therefore logs the new time, and an
        // insert logs the time the server's clock gave it.
        auto q = HLDBOpenSql(&adc,
                             "select user_nr, stamptime, stamptype, stampmode, ismanualentry from worktimestamps "
                             "where worktimestamp_nr = :nr",
                             wtdb::Params({{"nr", worktimestamp_nr}}), false);
        if (q->Eof()) return;
        const std::string nr = CreateGUIDString();
        THLDBParams p = ActingParams(acting, nr);
        p.Add("stamp", Variant(worktimestamp_nr));
        p.Add("user_nr", Variant(wtdb::TextOf(*q, "user_nr")));
        p.Add("changemode", Variant(static_cast<std::int64_t>(changemode)));
        p.SetDateTime("stamptime", wtdb::DateTimeOf(*q, "stamptime"));
        p.Add("stamptype", Variant(static_cast<std::int64_t>(wtdb::IntegerOf(*q, "stamptype"))));
        p.Add("stampmode", Variant(static_cast<std::int64_t>(wtdb::IntegerOf(*q, "stampmode"))));
        p.Add("ismanualentry", Variant(static_cast<std::int64_t>(wtdb::FlagOf(*q, "ismanualentry") ? 1 : 0)));
        // The query is closed before the insert runs on the same connection; everything needed
        // from it is already in the parameters.
        q.reset();
        // The key is handed out only when the insert reports success, so a non-empty result stands
        // for a log row that was written.
        if (HLDBExecSql(&adc,
                        "insert into worktimestampslog (worktimestampslog_nr, worktimestamp_nr, user_nr, changemode, "
                        "stamptime, stamptype, stampmode, ismanualentry, date_created, creator_nr) values (:nr, "
                        ":stamp, :user_nr, :changemode, :stamptime, :stamptype, :stampmode, :ismanualentry, :now, "
                        ":acting)",
                        p, false))
            worktimestampslog_nr = nr;
    } catch (const std::exception&) {
        // An exception ends here so that it can't leave the transaction lambda of the calling edit
        // and take the change down with it.
        worktimestampslog_nr.clear();
    }
}

std::string WTStampDayClosedText(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                 TDateTime itemdate) {
    // An open day gives an empty text, and WTCheckStampDayOpen reads exactly that as permission,
    // so this function must not return text for any other purpose.
    if (!WTIsDayInMonthtotalRequest(adc, user_nr, itemdate)) return {};
    return "Der Tag \"" + DateToStr(DateOf(itemdate)) + "\" wurde für Mitarbeiter \"" +
           HLGetUsername(acting, user_nr, false, false, true, &adc) + "\" bereits abgeschlossen.";
}

bool WTCheckStampDayOpen(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                         TDateTime itemdate, const std::string& caption) {
    const std::string closed = WTStampDayClosedText(adc, acting, user_nr, itemdate);
    if (closed.empty()) return true;
    HLShowInfoMessage(closed, caption);
    return false;
}

void WTAddWorktimestamp(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                        TWTStampType stamptype, const std::string& workplace_nr, TDateTime stamptime,
                        TWTStampMode stampmode, TWTStampDevice stampdevice, const std::string& comment, bool Broadcast,
                        bool ismanualentry, bool ShowMessages, bool RecalcDayTotal,
                        const std::string& worktimestamp_pair_nr, std::string& worktimestamp_nr) {
    // The result is cleared before the other arguments are read, so the caller must not pass the
    // same string as pair key or user key and as result.
    worktimestamp_nr.clear();
    if (WTCheckEmployment(adc, acting, user_nr, ShowMessages, stamptime) != 1) return;
    // The key is made before the transaction because an In stamp without a pair key uses it as its
    // pair key as well.
    const std::string newkey = CreateGUIDString();
    const std::string workplace = workplace_nr.empty() ? std::string(HLEmptyGuid) : workplace_nr;
    // The clock is read once. A stamp time of 0 then equals this value exactly, which the later
    // test for a stamp made now depends on.
    const TDateTime now = Now();
    if (stamptime == 0) stamptime = now;
    // The whole part of a TDateTime counts days and the fraction is the time of day. A bare 08:30
    // is about 0.354, lies below 1 and has no date to be stored under.
    if (stamptime < 1) return;
    // A locked day shows its message even when ShowMessages is false; that flag only reaches the
    // employment check.
    if (!WTCheckStampDayOpen(adc, acting, user_nr, stamptime, "Speichern nicht möglich")) return;

    try {
        wtdb::InTransaction(adc, [&] {
            std::string pair = worktimestamp_pair_nr;
            // A pair key from the caller is used as it stands: no partner is looked up, no other
            // stamp is unpaired and no stamp of the same minute is cancelled.
            if (pair.empty()) {
                // An In with the new key K gets K as its pair key too, and a later Out takes K
                // over from it. Any other stamp starts as unpaired with the empty GUID.
                pair = stamptype == wtstIn ? newkey : std::string(HLEmptyGuid);
                if (stamptype == wtstOut) {
                    THLDBParams p;
                    p.Add("user_nr", Variant(user_nr));
                    // The search runs from midnight of the stamp's own day up to and including the
                    // stamp time. An Out at 00:30 therefore looks only at 00:00 to 00:30 and never
                    // finds an In of the evening before.
                    p.SetDateTime("ds", DateOf(stamptime));
                    p.SetDateTime("de", stamptime);
                    auto q =
                        HLDBOpenSql(&adc,
                                    "select worktimestamp_nr, worktimestamp_pair_nr, stampmode, stamptype, stamptime "
                                    "from worktimestamps where storniert is null and user_nr = :user_nr and "
                                    "stamptime >= :ds and stamptime <= :de order by stamptime desc, stamptype asc",
                                    p, true);
                    // Only the latest stamp counts. After In 08:00 and Out 12:00, another Out at
                    // 12:30 finds the Out first and stays unpaired instead of reaching back to
                    // 08:00.
                    if (!q->Eof() && wtdb::IntegerOf(*q, "stamptype") == wtstIn) {
                        const std::string in_nr = wtdb::TextOf(*q, "worktimestamp_nr");
                        const std::string in_pair = wtdb::TextOf(*q, "worktimestamp_pair_nr");
                        const TDateTime in_time = wtdb::DateTimeOf(*q, "stamptime");
                        // The three values are copied first, because the query has to be closed
                        // before further statements run on this connection.
                        q.reset();
                        // A pair of length zero removes its come stamp.
                        if (TruncToMinute(in_time) == TruncToMinute(stamptime)) {
                            // In 08:00:10 and Out 08:00:50 both cut down to 08:00, so the In is
                            // cancelled here. This cancel is always broadcast, whatever the caller
                            // asked for.
                            WTCancelWorktimestamp(adc, acting, in_nr, true);
                            // A normal return, not a throw, so the cancel is kept. The new key has
                            // not been handed out yet and the caller sees an empty one.
                            return 0;
                        }
                        pair = in_pair.empty() ? in_nr : in_pair;
                        if (HLCheckGuidNotEmpty(in_pair)) {
                            THLDBParams u;
                            u.Add("pair", Variant(in_pair));
                            u.Add("nr", Variant(in_nr));
                            // Frees the pair key from its former partner so that the new Out can
                            // hold it. With In 08:00 and Out 17:00 on key K, a new Out at 12:00
                            // finds the In; the 17:00 stamp loses K, the In is spared by its key,
                            // and the new Out is stored with K.
                            HLDBExecSql(
                                &adc,
                                "update worktimestamps set lastchange = :utcnow, worktimestamp_pair_nr = "
                                ":emptyguid where worktimestamp_pair_nr = :pair and worktimestamp_nr <> :nr and "
                                "storniert is null",
                                u, true);
                        }
                    }
                }
            }
            // A stamp made now takes the database server's clock (local time with milliseconds), unless the clock is
            // fixed.
            const bool serverClock = !Clock::IsFixed() && adc.GetDatabaseType() != hldbMSAccess && !adc.MSSQLIsAzure &&
                                     std::llround(stamptime * 86400.0) == std::llround(now * 86400.0);
            THLDBParams p = ActingParams(acting, newkey);
            p.Add("user_nr", Variant(user_nr));
            p.Add("pair", Variant(pair));
            // Bound only when the statement text contains :stamptime; with the server's clock that
            // place holds the CURRENT_TIMESTAMP expression. The test multiplies by 86400, the
            // seconds of a day, so a time that rounds to the same second as the clock read above
            // counts as made now.
            if (!serverClock) p.SetDateTime("stamptime", stamptime);
            p.Add("stamptype", Variant(static_cast<std::int64_t>(stamptype)));
            p.Add("stampmode", Variant(static_cast<std::int64_t>(stampmode)));
            p.Add("stampdevice", Variant(static_cast<std::int64_t>(stampdevice)));
            p.Add("workplace", Variant(workplace));
            p.Add("comment", Variant(comment));
            p.Add("ismanualentry", Variant(static_cast<std::int64_t>(ismanualentry ? 1 : 0)));
            // A reported failure becomes an exception so that the lambda is left at once, before
            // the total, the log and the broadcast can act on a stamp that isn't there.
            if (!HLDBExecSql(
                    &adc,
                    std::string("insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, "
                                "stamptime, stamptype, stampmode, stampdevice, workplace_nr, comment, "
                                "ismanualentry, date_created, creator_nr, lastchange, lastchangeby_nr) values "
                                "(:nr, :user_nr, :pair, ") +
                        (serverClock ? "{CURRENT_TIMESTAMP(3)}" : ":stamptime") +
                        ", :stamptype, :stampmode, :stampdevice, :workplace, :comment, :ismanualentry, :now, "
                        ":acting, :utcnow, :acting)",
                    p, true))
                throw TEntryFailed{};
            worktimestamp_nr = newkey;
            // Runs after the insert so that the new stamp counts. Callers that enter several
            // stamps switch it off and compute the total once at the end.
            if (RecalcDayTotal) RecalcDay(adc, acting, user_nr, stamptime, Broadcast);
            std::string log;
            WTLogWorktimestampChange(adc, acting, newkey, WTStampLogInsert, log);
            if (Broadcast) {
                // Receivers get the pair key when there is one, so an Out is announced under the
                // key it shares with its In; only an unpaired stamp is announced under its own
                // key.
                WTItemChanged(hlitWorktimestamp, hlicsNew, HLCheckGuidNotEmpty(pair) ? pair : newkey);
                WTItemChanged(hlitUserInfo, hlicsUpdateAndKeepSelection, user_nr);
            }
            return 0;
        });
    } catch (const TEntryFailed&) {
        // Only the failed insert ends here and is reported as an empty key. Any other exception
        // goes on to the caller, so callers need to be ready for both.
        worktimestamp_nr.clear();
    }
}

bool WTCancelWorktimestamp(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                           bool Broadcast) {
    // The user and the time are needed before the update, for the lock check and to know which day
    // to recompute.
    const TStampRow stamp = ReadStamp(adc, worktimestamp_nr);
    if (!stamp.found) return false;
    if (!WTCheckStampDayOpen(adc, acting, stamp.user_nr, stamp.stamptime, "Löschen nicht möglich")) return false;
    const bool done = wtdb::InTransaction(adc, [&] {
        // The condition on storniert makes a second cancel change no row: it returns false and
        // writes no log row. Only this one row is touched, so the partner stamp keeps its pair
        // key.
        if (!wtdb::ExecChanged(adc,
                               "update worktimestamps set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                               ":acting where worktimestamp_nr = :nr and storniert is null",
                               ActingParams(acting, worktimestamp_nr)))
            return false;
        std::string log;
        WTLogWorktimestampChange(adc, acting, worktimestamp_nr, WTStampLogCancel, log);
        // Without an employment at the stamp's time the total is left alone, but the cancel still
        // counts as done.
        if (WTFindEmploymentByUserNr(adc, stamp.user_nr, stamp.stamptime))
            RecalcDay(adc, acting, stamp.user_nr, stamp.stamptime, Broadcast);
        return true;
    });
    if (done && Broadcast) WTItemChanged(hlitWorktimestamp, hlicsDelete, worktimestamp_nr);
    return done;
}

bool WTChangeWorktimestampTime(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                               bool Broadcast, TDateTime newtime) {
    if (worktimestamp_nr.empty() || newtime <= 0) return false;
    const TStampRow stamp = ReadStamp(adc, worktimestamp_nr);
    if (!stamp.found || stamp.canceled) return false;
    // Both days are checked because the move takes a stamp out of one and puts it into the other.
    // The second check runs only when the first passes, so the user sees one message at most.
    if (!WTCheckStampDayOpen(adc, acting, stamp.user_nr, stamp.stamptime, "Ändern nicht möglich") ||
        !WTCheckStampDayOpen(adc, acting, stamp.user_nr, newtime, "Ändern nicht möglich"))
        return false;
    const bool done = wtdb::InTransaction(adc, [&] {
        THLDBParams p = ActingParams(acting, worktimestamp_nr);
        p.SetDateTime("newtime", newtime);
        // Type and pair key stay as they are. A stamp moved past its partner, or to another day,
        // is not paired anew.
        if (!wtdb::ExecChanged(adc,
                               "update worktimestamps set stamptime = :newtime, ismanualentry = 1, lastchange = "
                               ":utcnow, lastchangeby_nr = :acting where worktimestamp_nr = :nr and storniert is null",
                               p))
            return false;
        std::string log;
        WTLogWorktimestampChange(adc, acting, worktimestamp_nr, WTStampLogChangeTime, log);
        RecalcDay(adc, acting, stamp.user_nr, newtime, Broadcast);
        // Moving a stamp from 23:00 on the 1st to 01:00 on the 2nd recomputes the 2nd and then the
        // 1st. A move from 08:00 to 09:00 on one day needs only the first of the two.
        if (DateOf(stamp.stamptime) != DateOf(newtime))
            RecalcDay(adc, acting, stamp.user_nr, stamp.stamptime, Broadcast);
        return true;
    });
    if (done && Broadcast) WTItemChanged(hlitWorktimestamp, hlicsUpdateAndKeepSelection, worktimestamp_nr);
    return done;
}

namespace {

// The column name goes into the statement text, as a name can't be bound as a parameter, so it
// must be a literal from the code, as in both callers below; the value is bound. No change-log row
// is written and no total is recomputed.
bool SetStampText(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                  const char* column, const std::string& value, bool Broadcast) {
    if (worktimestamp_nr.empty()) return false;
    const TStampRow stamp = ReadStamp(adc, worktimestamp_nr);
    if (!stamp.found) return false;
    if (!WTCheckStampDayOpen(adc, acting, stamp.user_nr, stamp.stamptime, "Ändern nicht möglich")) return false;
    THLDBParams p = ActingParams(acting, worktimestamp_nr);
    p.Add("value", Variant(value));
    const bool done = wtdb::ExecChanged(adc,
                                        std::string("update worktimestamps set ") + column +
                                            " = :value, lastchange = :utcnow, lastchangeby_nr = :acting where "
                                            "worktimestamp_nr = :nr",
                                        p);
    if (done && Broadcast) WTItemChanged(hlitWorktimestamp, hlicsUpdateAndKeepSelection, worktimestamp_nr);
    return done;
}

} // namespace

bool WTSetWorktimestampComment(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimestamp_nr,
                               const std::string& comment, bool Broadcast) {
    return SetStampText(adc, acting, worktimestamp_nr, "comment", comment, Broadcast);
}

bool WTSetWorktimestampWorkplace(THLADConnection& adc, const THLUserContext& acting,
                                 const std::string& worktimestamp_nr, const std::string& workplace_nr, bool Broadcast) {
    return SetStampText(adc, acting, worktimestamp_nr, "workplace_nr", workplace_nr, Broadcast);
}

bool WTAddWorktimestampPair(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                            const std::string& workplace_nr, TWTStampMode stampmode, TDateTime itemdate,
                            TDateTime fromtime, TDateTime tilltime, TDateTime breakfrom, TDateTime breaktill,
                            TWTStampDevice stampdevice, const std::string& comment) {
    const TDateTime date = DateOf(itemdate);
    // The date comes from itemdate and only the time of day from fromtime, so it doesn't matter
    // whether the caller's times carry a date.
    const TDateTime come = date + TimeOf(fromtime);
    TDateTime leave = 0;
    // A tilltime of 0 means that no leave was given: the pair stays open, and a break passed along
    // with it is ignored.
    if (tilltime != 0) {
        leave = date + TimeOf(tilltime);
        // Come 22:00 and leave 06:00 on day D first give D + 0.917 and D + 0.25; the leave is
        // earlier, so it becomes D + 1.25. Equal times are not moved.
        if (come > leave) leave += 1;
    }
    auto add = [&](TWTStampType type, TDateTime at, TWTStampMode mode, const std::string& text,
                   const std::string& pair) {
        if (!AddManual(adc, acting, user_nr, type, workplace_nr, at, mode, stampdevice, text, pair))
            throw TEntryFailed{};
    };
    try {
        return wtdb::InTransaction(adc, [&] {
            // The key is made here and handed to both stamps of a period, which keeps the
            // automatic pairing from tying them to other stamps of the day.
            std::string pair = CreateGUIDString();
            add(wtstIn, come, stampmode, comment, pair);
            // A break that fails one of these tests is left out without a message, and the come
            // and leave are still entered.
            if (leave != 0 && breakfrom != 0 && breaktill != 0 && breaktill < leave && breakfrom < breaktill) {
                // Come 08:00, break 12:00 to 12:30 and leave 17:00 become three closed pairs: work
                // 08:00 to 12:00, pause 12:00 to 12:30, work 12:30 to 17:00. Each has its own key,
                // and the last one is closed by the final Out below.
                add(wtstOut, date + TimeOf(breakfrom), stampmode, std::string(), pair);
                pair = CreateGUIDString();
                add(wtstIn, date + TimeOf(breakfrom), wtsmPause, std::string(), pair);
                add(wtstOut, date + TimeOf(breaktill), wtsmPause, std::string(), pair);
                pair = CreateGUIDString();
                add(wtstIn, date + TimeOf(breaktill), stampmode, std::string(), pair);
            }
            if (leave != 0) {
                // A period over midnight ends at 23:59:59 of its first day and starts again at 00:00 of the next,
                // so that each day holds a closed pair of its own.
                if (DateOf(leave) > date) {
                    // Passing no pair key makes WTAddWorktimestamp look for the latest stamp of
                    // the first day. When nothing else was stamped later that day, this is the
                    // come or the end of the break, and its key is taken over.
                    add(wtstOut, date + EncodeTime(23, 59, 59, 0), stampmode, comment, std::string());
                    pair = CreateGUIDString();
                    add(wtstIn, date + 1, stampmode, comment, pair);
                }
                // At this point pair holds the key of the period that is still open: the first
                // one, the one after the break, or the one begun at midnight.
                add(wtstOut, leave, stampmode, comment, pair);
            }
            std::string total;
            // Computed only now, when all stamps are in. An empty total makes the result false.
            WTCalculateDayTotal(adc, acting, user_nr, true, total, come);
            bool result = !total.empty();
            // A leave on the next day, even at exactly 00:00, needs a total for that day as well.
            if (result && leave != 0 && DateOf(leave) > date) {
                WTCalculateDayTotal(adc, acting, user_nr, true, total, leave);
                result = !total.empty();
            }
            return result;
        });
    } catch (const TEntryFailed&) {
        return false;
    }
}

bool WTAddBreak(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                TWTStampDevice stampdevice, bool IgnoreFixedBreaks, TDateTime itemdate, TDateTime breakfrom,
                TDateTime breaktill) {
    // 0 stands for a missing time, so a break that starts or ends at a bare 00:00 is refused.
    if (breakfrom == 0 || breaktill == 0) return false;
    const TDateTime date = DateOf(itemdate);
    const TDateTime start = date + TimeOf(breakfrom);
    // A break from 23:45 to 00:15 ends on the next day, hence the extra 1; for 12:00 to 12:30
    // nothing is added.
    const TDateTime end = date + TimeOf(breaktill) + (TimeOf(breakfrom) > TimeOf(breaktill) ? 1 : 0);
    if (WTBreakExists(adc, acting, user_nr, std::string(), IgnoreFixedBreaks, start, end)) return false;
    // Both questions about the work periods are asked before anything is written, since the stamps
    // entered below would change the answers.
    const bool startInPair = WTIsTimeInStampPairs(adc, acting, user_nr, std::string(), false, start, IgnoreFixedBreaks);
    const bool endInPair =
        WTIsTimeInStampPairs(adc, acting, user_nr, std::string(), false, date + TimeOf(breaktill), IgnoreFixedBreaks);
    auto add = [&](TWTStampType type, TDateTime at, TWTStampMode mode) {
        if (!AddManual(adc, acting, user_nr, type, std::string(), at, mode, stampdevice, std::string(), std::string()))
            throw TEntryFailed{};
    };
    try {
        return wtdb::InTransaction(adc, [&] {
            // The order matters because these stamps carry no pair key and find their partners by
            // time. With presence 08:00 to 17:00 and a break 12:00 to 12:30, the Out at 12:00
            // closes the 08:00 In and takes the 17:00 stamp off that key; then the pause is
            // entered, and the In at 12:30 opens a work pair of its own.
            if (startInPair) add(wtstOut, start, wtsmWorktime);
            add(wtstIn, start, wtsmPause);
            add(wtstOut, end, wtsmPause);
            if (endInPair) add(wtstIn, date + TimeOf(breaktill), wtsmWorktime);
            std::string total;
            WTCalculateDayTotal(adc, acting, user_nr, true, total, date);
            return !total.empty();
        });
    } catch (const TEntryFailed&) {
        return false;
    }
}

bool WTCancelDayTotal(THLADConnection& adc, const THLUserContext& acting, const std::string& worktimetotal_nr) {
    if (worktimetotal_nr.empty()) return false;
    auto q = HLDBOpenSql(&adc, "select fromtime, user_nr from worktimetotals where worktimetotal_nr = :nr",
                         wtdb::Params({{"nr", worktimetotal_nr}}), true);
    if (q->Eof()) return false;
    const TDateTime day = DateOf(wtdb::DateTimeOf(*q, "fromtime"));
    const std::string user_nr = wtdb::TextOf(*q, "user_nr");
    q.reset();
    // Without a day or a user there is nothing to check the lock against, and further down no
    // stamps are looked up either; then only the total's own row is marked.
    if (day > 0 && !user_nr.empty() && !WTCheckStampDayOpen(adc, acting, user_nr, day, "Löschen nicht möglich"))
        return false;
    return wtdb::InTransaction(adc, [&] {
        if (!HLDBExecSql(&adc,
                         "update worktimetotals set storniert = :now, lastchange = :utcnow, storniertvon_nr = :acting "
                         "where worktimetotal_nr = :nr",
                         ActingParams(acting, worktimetotal_nr), true))
            return false;
        if (day > 0 && !user_nr.empty()) {
            THLDBParams p;
            p.Add("user_nr", Variant(user_nr));
            p.SetDateTime("day", day);
            // The upper bound is the next midnight, excluded, so a stamp in the last fraction of a
            // second of the day is still included.
            p.SetDateTime("nextday", day + 1);
            std::vector<std::string> stamps;
            {
                // The keys are collected first and the query closes with its block, because each
                // cancel below runs statements of its own and changes the very rows this query
                // selects.
                auto s = HLDBOpenSql(&adc,
                                     "select worktimestamp_nr from worktimestamps where user_nr = :user_nr and "
                                     "stamptime >= :day and stamptime < :nextday and storniert is null",
                                     p, true);
                for (s->First(); !s->Eof(); s->Next()) stamps.push_back(wtdb::TextOf(*s, "worktimestamp_nr"));
            }
            // Each cancel checks the lock again, writes its log row and recomputes the day.
            // Broadcast is off, so the caller has to announce the change.
            for (const std::string& nr : stamps) WTCancelWorktimestamp(adc, acting, nr, false);
        }
        return true;
    });
}

namespace {
// One flag for the whole process, set while an offer is running, so that a second call can't open
// its questions on top of the first.
std::atomic<bool> gCheckingUnfinished{false};
} // namespace

bool WTCheckUnfinishedWorktimestamps(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner parentform,
                                     bool moduleactive, int days, bool IncludeToday,
                                     const TWTInputDateTimeFunc& inputdatetime) {
    // The exchange must stay last. It sets the flag, and an early return through one of the other
    // conditions would leave it set, as the object that clears it does not exist yet.
    if (!moduleactive || !inputdatetime || gCheckingUnfinished.exchange(true)) return false;
    struct TReset {
        // Clears the flag on every way out, including an exception from a dialog or the database.
        ~TReset() { gCheckingUnfinished = false; }
    } reset;
    const TDateTime today = DateOf(Now());
    TWTWorktimestamps stamps(acting.UserNr);
    // At least one day back is read, so 0 or a negative number acts like 1; with 3, the range is
    // today - 3 up to today. Today is always read and is sorted out in the loop below.
    if (!stamps.ReadFromDatabase(adc, acting, acting.UserNr, today - std::max(days, 1), today)) return false;
    if (stamps.KeepOnlyNotFinalizedTimestamps() == 0) return false;
    bool result = false;
    for (auto it = stamps.WorktimestampPairs.rbegin(); it != stamps.WorktimestampPairs.rend(); ++it) {
        const TWTWorktimestampPair& pair = **it;
        const TDateTime come = pair.fromtime;
        // Skips pairs without a come time, pairs of today unless IncludeToday is set, and pairs
        // dated after today in any case.
        if (come <= 0 || (DateOf(come) >= today && !(IncludeToday && DateOf(come) == today))) continue;
        if (!HLShowQuestionOnForm(parentform,
                                  "Sie haben vergessen am " + FormatDateTime("dddd ", come) + DateToStr(come) +
                                      " die Arbeitszeitstempelung zu beenden.\r\n\r\nGekommen um: " + TimeToStr(come) +
                                      "\r\n\r\nWollen Sie die Stempelung jetzt nachtragen?",
                                  "Arbeitszeitstempel nicht abgeschlossen"))
            continue;
        // The input starts at midnight of the come day, so confirming it unchanged is rejected
        // below unless the come itself was at 00:00.
        TDateTime value = DateOf(come);
        for (;;) {
            // Cancelling ends only the question for this pair and the loop goes on with the next
            // one. After a rejected entry the same variable is passed again, so the user corrects
            // the last value.
            if (!inputdatetime("Endzeit ändern", "Datum/Zeit", "Gestartet am:\r\n" + DateTimeToStr(come), value)) break;
            if (value < come) {
                HLShowErrorMessageOnForm(parentform,
                                         "Sie haben keine gültige Zeit eingegeben!\r\n\r\nDie Uhrzeit muss nach dem " +
                                             DateTimeToStr(come) + " liegen!",
                                         "Eingabeprüfung");
                continue;
            }
            std::string nr;
            try {
                // No pair key is given, so the Out looks for its In on the day of the entered
                // time. The day total is recomputed as part of this call.
                WTAddWorktimestamp(adc, acting, acting.UserNr, wtstOut, std::string(), value, pair.stampmode, wtsdPC,
                                   std::string(), true, true, false, true, std::string(), nr);
            } catch (const std::exception&) {
                // An exception leads back to the input. A refusal, such as a locked day, returns
                // normally with an empty key and ends the input for this pair.
                HLShowErrorMessageOnForm(parentform, "Sie haben keine gültige Zeit eingegeben!", "Programmhinweis");
                continue;
            }
            // An end in the same minute as the come passes the check above but cancels the come
            // stamp; the key stays empty and the result is not set.
            if (!nr.empty()) result = true;
            break;
        }
    }
    return result;
}

void WTItemChanged(THLItemType itemtype, THLItemChangedState state, const std::string& key, const std::string& /*data*/,
                   const std::string& sender) {
    // The edits call this inside their transactions, so an exception from a receiver that got
    // through would abort the write around it. The data argument is accepted but not passed on.
    try {
        HLItemChanged(itemtype, state, key, sender);
    } catch (const std::exception& e) {
        if (HLDeveloperSwitch.load()) HLShowErrorMessage(std::string("function WTItemChanged()\r\n\r\n") + e.what());
    }
}

void WTWriteVirtualBreaksToDatabase(THLADConnection& adc, const THLUserContext& acting, const TWTWorktimestamps& stamps,
                                    const std::string& user_nr) {
    // Both ends must be virtual: a pause with one real stamp is already partly in the table.
    // WTAddBreak refuses a pause where a break exists and its result is ignored here. Times are
    // cut to the minute, so 12:00:40 is stored as 12:00.
    for (const auto& p : stamps.WorktimestampPairs)
        if (p->stampmode == wtsmPause && p->isvirtual_from && p->isvirtual_till &&
            (user_nr.empty() || p->user_nr == user_nr))
            WTAddBreak(adc, acting, p->user_nr, wtsdPC, true, p->itemdate, TruncToMinute(p->fromtime),
                       TruncToMinute(p->tilltime));
}

bool WTWriteVirtualBreaksForUsers(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                                  TDateTime datefrom, TDateTime datetill) {
    // The parentheses around the two access modes are needed because the user condition is
    // appended with "and"; without them it would bind to the second mode only.
    std::string sql = "select user_nr from users where storniert is null and (accessmode = 2 or accessmode = 0)";
    THLDBParams p;
    if (!user_nr.empty()) {
        sql += " and user_nr = :user_nr";
        p.Add("user_nr", Variant(user_nr));
    }
    sql += " order by shortcut";
    std::vector<std::string> users;
    {
        // The users are listed first and the query is closed, since the loop below reads and
        // writes on the same connection.
        auto q = HLDBOpenSql(&adc, sql, p, true);
        for (q->First(); !q->Eof(); q->Next()) users.push_back(wtdb::TextOf(*q, "user_nr"));
    }
    bool result = false;
    for (const std::string& user : users) {
        TWTWorktimestamps stamps(user);
        if (stamps.ReadFromDatabase(adc, acting, user, datefrom, datetill)) {
            WTWriteVirtualBreaksToDatabase(adc, acting, stamps, user);
            // True means that stamps were read for at least one user, not that a break was
            // written.
            result = true;
        }
    }
    return result;
}

int WTWriteFixedBreaks(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr,
                       TDateTime datefrom, TDateTime datetill) {
    const std::string user = user_nr.empty() ? acting.UserNr : user_nr;
    int count = 0;
    // Both ends of the range are included and times of day are dropped; a start after the end
    // gives 0.
    for (TDateTime day = DateOf(datefrom); day <= DateOf(datetill); day += 1) {
        // A new list for each day keeps the pauses of one day from being entered and counted again
        // on the next.
        TWTWorktimestamps stamps(user);
        if (!stamps.ReadFromDatabase(adc, acting, user, day, day)) continue;
        // The fixed breaks are added to the list in memory only, and they become stamps through
        // WTAddBreak in the loop below.
        stamps.AddFixedBreaksForDay(adc, day);
        // WTAddBreak stands last in the condition, so it runs only for pauses that are virtual at
        // both ends, and a break it refuses is not counted.
        for (const auto& p : stamps.WorktimestampPairs)
            if (p->stampmode == wtsmPause && p->isvirtual_from && p->isvirtual_till &&
                WTAddBreak(adc, acting, user, wtsdPC, true, day, TruncToMinute(p->fromtime),
                           TruncToMinute(p->tilltime)))
                ++count;
    }
    return count;
}

} // namespace hl
