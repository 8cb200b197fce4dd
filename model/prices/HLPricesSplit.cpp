// Day entries and day factors of a price-table version, their display texts, and the split of a time entry at
// the boundaries of the day entries.
//
// Moments are compared at millisecond resolution: every time is turned into whole milliseconds first, so two
// moments less than a millisecond apart are the same and a walk over a span always moves forward.
#include "model/prices/HLPrices.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncText.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsProjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hl {

namespace {

constexpr std::int64_t kDayMs = 86400000;

std::int64_t Ms(TDateTime value) {
    return std::llround(value * MSecsPerDay);
}
TDateTime FromMs(std::int64_t ms) {
    return static_cast<double>(ms) / MSecsPerDay;
}
std::int64_t DayStartMs(std::int64_t ms) {
    std::int64_t day = ms / kDayMs;
    if (ms % kDayMs < 0) --day;
    return day * kDayMs;
}
// The time of day in milliseconds, 0 to one day.
std::int64_t TimeMs(TDateTime value) {
    const std::int64_t ms = Ms(value);
    return ms - DayStartMs(ms);
}
// A till-time: its time of day, where 00:00 is the end of the day.
std::int64_t TillMs(TDateTime value) {
    const std::int64_t ms = TimeMs(value);
    return ms == 0 ? kDayMs : ms;
}

// The spans of a day that an entry covers on each of its weekdays.
struct TRange {
    std::int64_t Start = 0;
    std::int64_t End = 0;
};
int Ranges(const THLPricetableDay& day, TRange (&out)[2]) {
    const std::int64_t from = TimeMs(day.date_fromtime);
    const std::int64_t till = TillMs(day.date_tilltime);
    if (from < till) {
        out[0] = {from, till};
        return 1;
    }
    if (from > till) { // over night: to midnight, and from midnight
        out[0] = {from, kDayMs};
        out[1] = {0, till};
        return 2;
    }
    return 0;
}

bool OnWeekday(const THLPricetableDay& day, int weekday) {
    return day.weekday_start <= weekday && weekday <= day.weekday_end;
}

// The first entry in order on the moment's weekday with a span for which test answers true.
template <class F> const THLPricetableDay* FirstOnWeekday(const THLPricetable& t, TDateTime at, F&& test) {
    const int weekday = GetISODayOfWeek(at);
    for (const THLPricetableDay& day : t.Days) {
        if (!OnWeekday(day, weekday)) continue;
        TRange ranges[2];
        const int n = Ranges(day, ranges);
        for (int i = 0; i < n; ++i)
            if (test(ranges[i])) return &day;
    }
    return nullptr;
}

// The applying entry at the moment and the end (time of day) of its span.
const THLPricetableDay* Applying(const THLPricetable& t, TDateTime at, std::int64_t* end) {
    if (!t.dayfactorsactive) return nullptr;
    const std::int64_t time = TimeMs(at);
    return FirstOnWeekday(t, at, [&](const TRange& r) {
        if (r.Start > time || time >= r.End) return false;
        if (end) *end = r.End;
        return true;
    });
}

// The first entry in order on the moment's weekday with a span that begins later that day, and that beginning.
const THLPricetableDay* Next(const THLPricetable& t, TDateTime at, std::int64_t* start) {
    const std::int64_t time = TimeMs(at);
    return FirstOnWeekday(t, at, [&](const TRange& r) {
        if (r.Start <= time) return false;
        if (start) *start = r.Start;
        return true;
    });
}

std::string ShortDayName(int day) {
    std::string text;
    GetDayTypeShortName(day, text);
    return text;
}

std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " / " + b;
}

} // namespace

// --- parts -----------------------------------------------------------------------------------------------------
THLTimestamp::THLTimestamp() : times_nr(CreateGUIDString()) {}

std::string THLTimestamp::AsString() const {
    return FormatDateTime("hh:mm", fromtime) + " - " + FormatDateTime("hh:mm", tilltime);
}

std::string THLTimestamp::AsStringWithDate() const {
    return FormatDateTime("dd.mm.yyyy hh:mm", fromtime) + " - " + FormatDateTime("dd.mm.yyyy hh:mm", tilltime);
}

// --- texts -----------------------------------------------------------------------------------------------------
std::string HLGetPricetableDayText(int weekdayStart, int weekdayEnd, TDateTime fromtime, TDateTime tilltime,
                                   float factor) {
    const std::int64_t from = TimeMs(fromtime);
    const std::int64_t till = TillMs(tilltime);
    std::string weekdays;
    if (weekdayStart > 0 && weekdayEnd > 0) {
        weekdays = ShortDayName(weekdayStart);
        if (weekdayStart != weekdayEnd) weekdays += "-" + ShortDayName(weekdayEnd);
    } else {
        weekdays = "Feiertag";
    }
    std::string times;
    if (from == 0 && till == kDayMs)
        times = TimeToStr(0) + "-" + TimeToText24(0);
    else
        times = (from != 0 ? TimeToStr(FromMs(from)) + "-" : std::string("bis ")) +
                TimeToText24(till == kDayMs ? 0 : FromMs(till));
    return Join(Join(weekdays, times), FormatV("x%.2f", {static_cast<double>(factor)}));
}

std::string HLGetPricetableDayTextByNr(const std::string& pricetabledayNr, THLADConnection& connection) {
    if (pricetabledayNr.empty()) return std::string();
    THLDBParams p;
    p.Add("nr", Variant(pricetabledayNr));
    THLDBQueryPtr q = HLDBOpenSql(&connection,
                                  "select weekday_start,weekday_end,date_fromtime,date_tilltime,factor from "
                                  "pricetabledays where storniert is null and pricetableday_nr = :nr",
                                  p, true);
    q->First();
    if (q->Eof()) return std::string();
    return HLGetPricetableDayText(
        q->FieldByName("weekday_start").AsInteger(), q->FieldByName("weekday_end").AsInteger(),
        HLDBFieldAsDateTime(&q->FieldByName("date_fromtime")), HLDBFieldAsDateTime(&q->FieldByName("date_tilltime")),
        static_cast<float>(q->FieldByName("factor").AsFloat()));
}

// --- the entries of a version ----------------------------------------------------------------------------------
bool THLPricetable::ReadDaysFromDatabase(THLADConnection& connection) {
    Days.clear();
    THLDBParams p;
    p.Add("nr", Variant(pricetable_nr));
    THLDBQueryPtr q = HLDBOpenSql(&connection,
                                  "select pricetableday_nr,pricetable_nr,weekday_start,weekday_end,date_fromtime,"
                                  "date_tilltime,factor,active from pricetabledays  where storniert is null and "
                                  "pricetable_nr = :nr and active = 1  order by weekday_start,date_fromtime",
                                  p, true);
    for (q->First(); !q->Eof(); q->Next()) {
        THLPricetableDay day;
        day.pricetableday_nr = q->FieldByName("pricetableday_nr").AsString();
        day.pricetable_nr = q->FieldByName("pricetable_nr").AsString();
        day.weekday_start = q->FieldByName("weekday_start").AsInteger();
        day.weekday_end = q->FieldByName("weekday_end").AsInteger();
        day.factor = static_cast<float>(q->FieldByName("factor").AsFloat());
        day.active = q->FieldByName("active").AsInteger() == 1;
        const TDateTime from = HLDBFieldAsDateTime(&q->FieldByName("date_fromtime"));
        const TDateTime till = HLDBFieldAsDateTime(&q->FieldByName("date_tilltime"));
        day.date_fromtime = FromMs(TimeMs(from));
        day.date_tilltime = FromMs(TillMs(till));
        day.extendedinfo = HLGetPricetableDayText(day.weekday_start, day.weekday_end, from, till, day.factor);
        Days.push_back(std::move(day));
    }
    return true;
}

const THLPricetableDay* THLPricetable::FindDay(TDateTime itemdatetime) const {
    return Applying(*this, itemdatetime, nullptr);
}

float THLPricetable::FindDayFactor(TDateTime itemdatetime) const {
    const THLPricetableDay* day = FindDay(itemdatetime);
    return day ? day->factor : 1.0f;
}

std::string THLPricetable::GetDayExtendedInfo(TDateTime itemdatetime) const {
    const THLPricetableDay* day = FindDay(itemdatetime);
    return day ? day->extendedinfo : std::string();
}

const THLPricetableDay* THLPricetable::FindNextDayFactor(TDateTime itemdatetime) const {
    return Next(*this, itemdatetime, nullptr);
}

bool THLPricetable::SplitTimestampByDayFactors(THLTimestampList& parts, TDateTime fromTime, TDateTime tillTime,
                                               int) const {
    std::int64_t pos = Ms(fromTime);
    const std::int64_t end = Ms(tillTime);
    while (pos < end) {
        const std::int64_t dayStart = DayStartMs(pos);
        const TDateTime at = FromMs(pos);
        std::int64_t boundary = kDayMs;
        float factor = 1;
        std::int64_t mark = 0;
        if (const THLPricetableDay* day = Applying(*this, at, &mark)) {
            boundary = mark;
            factor = day->factor;
        } else if (Next(*this, at, &mark)) {
            boundary = mark;
        }
        // every boundary lies after pos within its day, so the walk always moves on
        const std::int64_t partEnd = std::min(dayStart + boundary, end);
        THLTimestamp part;
        part.factor = factor;
        part.fromtime = FromMs(pos);
        part.tilltime = FromMs(partEnd);
        parts.push_back(std::move(part));
        pos = partEnd;
    }
    return true;
}

// --- through the cache -----------------------------------------------------------------------------------------
const THLPricetableDay* THLPricetables::FindDay(const std::string& pricetableIdNr, TDateTime itemdatetime) const {
    const THLPricetable* t = FindPricetableById(pricetableIdNr, itemdatetime);
    return t && t->dayfactorsactive ? t->FindDay(itemdatetime) : nullptr;
}

float THLPricetables::FindDayFactor(const std::string& pricetableIdNr, TDateTime itemdatetime) const {
    const THLPricetableDay* day = FindDay(pricetableIdNr, itemdatetime);
    return day ? day->factor : 1.0f;
}

std::string THLPricetables::GetDayExtendedInfo(const std::string& pricetableIdNr, TDateTime itemdatetime) const {
    const THLPricetable* t = FindPricetableById(pricetableIdNr, itemdatetime);
    return t ? t->GetDayExtendedInfo(itemdatetime) : std::string();
}

bool THLPricetables::SplitTimestampByDayFactors(THLTimestampList& parts, const std::string& pricetableIdNr,
                                                TDateTime fromTime, TDateTime tillTime, int minutesPause) const {
    const THLPricetable* t = FindPricetableById(pricetableIdNr, fromTime);
    if (!t || !t->dayfactorsactive) return false;
    return t->SplitTimestampByDayFactors(parts, fromTime, tillTime, minutesPause);
}

bool THLPricetables::SplitTimestampByDayFactorsDB(const std::string& timesNr, THLADConnection& connection,
                                                  const THLUserContext& acting, THLTimestampList* written) const {
    THLADConnection* c = &connection;
    // the parts are written in the acting user's name, the further ones created by him
    THLUserRequest context(acting, connection);
    THLObjectTimestampDB entry(context);
    if (entry.ReadFromDB(timesNr) != 0 || entry.fields.canceled != 0) return false;
    const THLTimestampData stored = entry.fields;
    const TDateTime itemdate = stored.itemdate != 0 ? stored.itemdate : DateOf(stored.FromTime);
    const THLPricetable* t =
        FindPricetableById(HLGetProjectPricetableNr(stored.project_nr, true, acting.Settings, *c), itemdate);
    if (!t || !t->dayfactorsactive) return false;
    THLTimestampList parts;
    t->SplitTimestampByDayFactors(parts, stored.FromTime, stored.TillTime, stored.minutespause);
    if (parts.size() < 2) return false;

    // The first part updates the stored entry, every further one is a new entry with the stored entry's other
    // values; the time-entry pair recomputes each duration and moves the minutes of the totals with it.
    const std::string& userNr = acting.UserNr;
    const int partPause = stored.minutespause / static_cast<int>(parts.size());
    bool ok = true;
    c->StartTransaction();
    try {
        for (std::size_t i = 0; i < parts.size() && ok; ++i) {
            THLTimestamp& part = parts[i];
            if (i == 0) {
                part.times_nr = timesNr;
            } else {
                entry.fields = stored;
                entry.fields.creator_nr = userNr.empty() ? stored.creator_nr : userNr;
                entry.fields_unmodified = entry.fields;
                entry.fields_unmodified.minutesneeded = 0; // a new entry adds all of its minutes
            }
            THLTimestampData& d = entry.fields;
            d.times_nr = part.times_nr;
            d.itemdate = DateOf(part.fromtime);
            d.FromTime = part.fromtime;
            d.TillTime = part.tilltime;
            d.minutespause = partPause;
            ok = entry.WriteToDB(true) == 0;
            part.minutespause = partPause;
            part.minutesneeded = d.minutesneeded;
        }
    } catch (const Exception&) {
        ok = false;
    }
    if (!ok) {
        c->Rollback();
        return false;
    }
    c->Commit();
    if (written) *written = std::move(parts);
    return true;
}

} // namespace hl
