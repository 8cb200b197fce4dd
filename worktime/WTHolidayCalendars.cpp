/*
 * Computes holiday dates, loads calendars with their holidays and answers lookups by date, and
 * writes the holiday rows of a new year. Reading the list loads the calendars first and then the
 * days of each one; every row's date is worked out once at that point, so the lookups only compare
 * stored values. Generation works on the database alone: calendars already in memory do not show
 * the new rows until they are read again.
 */
#include "worktime/WTHolidayCalendars.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "worktime/WTFuncsDB.h"

#include <algorithm>

namespace hl {

namespace {
// The first Sunday on or after 1 September plus 14 days: the third Sunday of September.
TDateTime SwissDayOfPrayer(int year) {
    // In 2024, 1 September is itself a Sunday, so the result is 15 September; in 2025 the loop
    // moves on to the 7th and the result is the 21st.
    TDateTime d = EncodeDate(year, 9, 1);
    while (GetISODayOfWeek(d) != 7) d += 1;
    return d + 14;
}

THLDBParams CalendarYear(const std::string& holidaycalendar_nr, int year) {
    THLDBParams p;
    p.Add("cal", Variant(holidaycalendar_nr));
    p.Add("y", Variant(static_cast<std::int64_t>(year)));
    return p;
}
} // namespace

TDateTime GetHolidayDateByType(std::uint8_t holidaytype, int year) {
    if (holidaytype < 10 || holidaytype > 24) return 0;
    // Types 18 and 24 must return before the table is used: it covers types 10 to 23, its 0 for
    // type 18 is only a filler, and type 24 would read past its end.
    if (holidaytype == 18) return GetRepentanceDay(year);
    if (holidaytype == 24) return SwissDayOfPrayer(year);
    static constexpr int kEasterOffset[] = {50, 60, 39, 1, -2, -46, 0, 49, 0, -52, 38, -41, -39, -3};
    // With Easter on 31 March 2024, type 14 (offset -2) gives 29 March and type 10 (offset 50)
    // gives 20 May.
    return GetEasterSunday(year) + kEasterOffset[holidaytype - 10];
}

TDateTime WTHolidayDateInYear(std::uint8_t holidaytype, TDateTime templatedate, int year) {
    if (holidaytype > 2) return GetHolidayDateByType(holidaytype, year);
    int y = 0, m = 0, d = 0;
    DecodeDate(templatedate, y, m, d);
    if (y > 1900) return templatedate;
    TDateTime result = 0;
    // A template of 29 February has no date in a common year; the holiday then gets date 0.
    return TryEncodeDate(year, m, d, result) ? result : 0;
}

void TWTHolidayCalendar::ReadDaysFromDatabase(THLADConnection& adc) {
    using namespace wtdb;
    // Cleared before the query, so a failed read leaves the calendar without days instead of with
    // the old ones.
    Days.clear();
    THLDBParams p;
    p.Add("cal", Variant(holidaycalendar_nr));
    THLDBQueryPtr q = HLDBOpenSql(&adc,
                                  "select  hd.holiday_nr, hd.holidaycalendar_nr, hd.holidaytemplate_nr, hd.{id year},  "
                                  "hdt.holidayname, hdt.date_holiday, hdt.holidaytype, hdt.halfday from holidays hd, "
                                  "holidaytemplates hdt  where hd.storniert is null and hd.holidaycalendar_nr = :cal "
                                  "and hdt.storniert is null and hd.holidaytemplate_nr = hdt.holidaytemplate_nr order "
                                  "by hdt.holidayname",
                                  p, true);
    for (q->First(); !q->Eof(); q->Next()) {
        TWTHoliday h;
        h.holiday_nr = TextOf(*q, "holiday_nr");
        h.holidaycalendar_nr = TextOf(*q, "holidaycalendar_nr");
        h.holidaytemplate_nr = TextOf(*q, "holidaytemplate_nr");
        h.holidayname = TextOf(*q, "holidayname");
        h.year = IntegerOf(*q, "year");
        h.holidaytype = static_cast<std::uint8_t>(IntegerOf(*q, "holidaytype"));
        h.halfday = FlagOf(*q, "halfday");
        h.date_holiday = WTHolidayDateInYear(h.holidaytype, DateTimeOf(*q, "date_holiday"), h.year);
        Days.push_back(std::move(h));
    }
}

const TWTHoliday* TWTHolidayCalendar::FindDay(TDateTime itemdate) const {
    const int year = YearOfDate(itemdate);
    // Both conditions are needed: a template dated after 1900 keeps its own date whatever the year
    // of its row, and such a row must not match under another year.
    for (const TWTHoliday& h : Days)
        if (h.year == year && h.date_holiday == itemdate) return &h;
    return nullptr;
}

bool TWTHolidayCalendar::IsHalfday(TDateTime itemdate) const {
    const TWTHoliday* h = FindDay(itemdate);
    return h && h->halfday;
}

int TWTHolidayCalendar::CountDaysByYear(int year) const {
    int n = 0;
    for (const TWTHoliday& h : Days)
        if (h.year == year) ++n;
    return n;
}

TWTHolidayCalendars TWTHolidayCalendars::ReadFromDatabase(bool forcereadall, THLADConnection& adc) {
    using namespace wtdb;
    TWTHolidayCalendars list;
    std::string sql = "select *  from holidaycalendars where storniert is null and active = 1 ";
    if (!forcereadall)
        sql += " and holidaycalendar_nr in (select holidaycalendar_nr from employments where storniert is null) ";
    sql += " order by calendarname";
    THLDBQueryPtr q = HLDBOpenSql(&adc, sql, true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto c = std::make_shared<TWTHolidayCalendar>();
        c->holidaycalendar_nr = TextOf(*q, "holidaycalendar_nr");
        c->calendarname = TextOf(*q, "calendarname");
        c->state = TextOf(*q, "state");
        c->countrycode = TextOf(*q, "countrycode");
        c->active = FlagOf(*q, "active");
        c->ReadDaysFromDatabase(adc);
        list.HolidayCalendars.push_back(std::move(c));
    }
    return list;
}

// The shared pointer keeps the calendar alive for the caller even after the list that held it is
// gone.
std::shared_ptr<const TWTHolidayCalendar>
TWTHolidayCalendars::FindCalendarByNr(const std::string& holidaycalendar_nr) const {
    for (const auto& c : HolidayCalendars)
        if (c->holidaycalendar_nr == holidaycalendar_nr && c->active) return c;
    return nullptr;
}

bool HolidaysOfYearExist(THLADConnection& adc, const std::string& holidaycalendar_nr, int year) {
    if (year < 2020 || holidaycalendar_nr.empty()) return false;
    return wtdb::CountOf(adc,
                         "select count(*) as anzahl from holidays where storniert is null and HolidayCalendar_Nr = "
                         ":cal and {id year} = :y",
                         CalendarYear(holidaycalendar_nr, year)) > 0;
}

bool GenerateHolidaysOfYear(THLADConnection& adc, const std::string& holidaycalendar_nr, int year) {
    if (year < 2020 || HLCheckGuidEmpty(holidaycalendar_nr)) return false;
    if (HolidaysOfYearExist(adc, holidaycalendar_nr, year)) return false;
    // With the clock in 2025, target 2026 copies from 2025 and target 2028 from 2027, so years
    // further ahead have to be generated one after the other.
    const int source = std::max(year - 1, YearOfDate(Date()));
    THLDBQueryPtr q = HLDBOpenSql(&adc,
                                  "select distinct hd.holidaytemplate_nr, ht.date_holiday from holidays hd, "
                                  "holidaytemplates ht where hd.storniert is null and hd.HolidayCalendar_Nr = :cal "
                                  "and {id year} = :y and hd.holidaytemplate_nr = ht.holidaytemplate_nr",
                                  CalendarYear(holidaycalendar_nr, source), true);
    // Records that the source year had rows, not that one was inserted: it is set before the
    // template filter, so the result is true even when each template is skipped.
    bool any = false;
    for (q->First(); !q->Eof(); q->Next()) {
        any = true;
        const int templateYear = YearOfDate(wtdb::DateTimeOf(*q, "date_holiday"));
        // For target 2026, a template dated 2025 is a one-off holiday and is left out; one dated
        // 1900 or 2026 is copied.
        if (templateYear > 1900 && templateYear != year) continue;
        THLDBParams p = CalendarYear(holidaycalendar_nr, year);
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("tpl", Variant(wtdb::TextOf(*q, "holidaytemplate_nr")));
        HLDBExecSql(&adc,
                    "INSERT INTO holidays (holiday_Nr,HolidayCalendar_Nr,holidaytemplate_nr,{id year}) "
                    "values(:nr,:cal,:tpl,:y)",
                    p, false);
    }
    return any;
}

} // namespace hl
