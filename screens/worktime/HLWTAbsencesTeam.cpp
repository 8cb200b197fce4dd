/*
 * Builds the team calendar of absences: one row per employee with one slot per day of a year,
 * month or week. The filter's period is set first, since the SQL bounds, the number of slots and
 * each slot's date derive from it. The query limits the absence days to the filter and to what the
 * acting user may see. Fill then creates the rows, places each absence in the slot of its day,
 * adds holiday, work-day and employment facts, and finally sums vacation and sickness. The day
 * facts come through a replaceable function.
 */
#include "screens/worktime/HLWTAbsencesTeam.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktime/HLWTList.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsUserLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {

std::string ShortDate(TDateTime day) {
    return FormatDateTime(FormatSettings().ShortDateFormat, day);
}

// "(field = :p1 OR field = :p2 ...)" with every key bound.
std::string KeyList(const std::string& field, const std::vector<std::string>& keys, const std::string& prefix,
                    THLDBParams& params) {
    // Two keys for abd.user_nr with the prefix abmu give "((abd.user_nr = :abmu1) OR (abd.user_nr
    // = :abmu2))". Numbering restarts at 1 in each call, so calls sharing one parameter set need
    // different prefixes. No keys give an empty text, which the caller treats as no condition.
    std::string condition;
    int n = 0;
    for (const std::string& key : keys) {
        const std::string name = prefix + std::to_string(++n);
        params.Add(name, Variant(key));
        condition += (condition.empty() ? "" : " OR ") + std::string("(") + field + " = :" + name + ")";
    }
    return condition.empty() ? condition : "(" + condition + ")";
}

} // namespace

// Derives both dates from year, month or week, depending on the view. Call it after changing one
// of them and before building the SQL or the rows, which read the dates. Both ends belong to the
// period, so a week ends 6 days after its first day.
void HLWTAbsencesTeamSetPeriod(THLWTAbsencesTeamFilter& f) {
    switch (f.ViewMode) {
    case wtabtvmYear:
        f.FilterDateFrom = EncodeDate(f.FilterYear, 1, 1);
        f.FilterDateTill = EncodeDate(f.FilterYear, 12, 31);
        break;
    case wtabtvmMonth:
        f.FilterDateFrom = EncodeDate(f.FilterYear, f.FilterMonth, 1);
        f.FilterDateTill = EncodeDate(f.FilterYear, f.FilterMonth, CivilDaysInMonth(f.FilterYear, f.FilterMonth));
        break;
    case wtabtvmWeek:
        f.FilterDateFrom = HLWeekFirstDay(f.FilterYear, f.FilterWeek);
        f.FilterDateTill = f.FilterDateFrom + 6;
        break;
    }
}

// Has to agree with the period set by HLWTAbsencesTeamSetPeriod, because slot k stands for the
// start date plus k days. A leap year such as 2024 has 366 slots, its February 29.
int HLWTAbsencesTeamSlotCount(const THLWTAbsencesTeamFilter& f) {
    switch (f.ViewMode) {
    case wtabtvmYear:
        return CivilIsLeapYear(f.FilterYear) ? 366 : 365;
    case wtabtvmMonth:
        return CivilDaysInMonth(f.FilterYear, f.FilterMonth);
    default:
        return 7;
    }
}

std::string HLWTAbsencesTeamFilterDateText(const THLWTAbsencesTeamFilter& f) {
    const std::string range = ShortDate(f.FilterDateFrom) + " - " + ShortDate(f.FilterDateTill);
    switch (f.ViewMode) {
    case wtabtvmYear:
        return FormatDateTime("yyyy", f.FilterDateFrom);
    case wtabtvmMonth:
        return FormatDateTime("mmmm yyyy", f.FilterDateFrom) + ": " + range;
    default: {
        // The year the ISO week belongs to: the year of its Thursday.
        const TDateTime monday = DateOf(f.FilterDateFrom) - (GetISODayOfWeek(f.FilterDateFrom) - 1);
        char week[8];
        std::snprintf(week, sizeof week, "%02d", CalcISOWeekNumber(monday));
        // For the week from Monday, 30 December 2024, the Thursday is 2 January 2025, so the text
        // begins with "KW01/2025" although the week starts in the old year.
        return "KW" + std::string(week) + "/" + FormatDateTime("yyyy", monday + 3) + ": " + range;
    }
    }
}

THLWTAbsenceDayFactsFunc HLWTAbsenceDayFactsOfModel(THLADConnection& connection) {
    // The returned function keeps a reference to the connection, which must outlive it.
    return [&connection](const std::string& user, TDateTime day) {
        THLWTAbsenceDayFacts f;
        f.IsHoliday = IsHolidayForUser(connection, user, day);
        // Name and half-day flag are looked up just for holidays, the day model just for work
        // days; otherwise these fields keep their defaults.
        if (f.IsHoliday) {
            f.HolidayName = GetHolidayNameForUser(connection, user, day);
            f.IsHolidayHalfday = IsHolidayHalfdayForUser(connection, user, day);
        }
        f.IsWorkday = IsWorkdayByWorkmodel(connection, user, day);
        if (f.IsWorkday)
            if (const auto model = GetDayModelOfUser(connection, user, day)) f.DaymodelName = model->daymodelname;
        f.HasNoEmployment = WTFindEmploymentByUserNr(connection, user, day) == nullptr;
        return f;
    };
}

// Starts from a fixed join and narrows it step by step; the added conditions all have to hold
// together. Values from the filter and the user are bound as parameters and not written into the
// text.
THLListSQL HLWTAbsencesTeamBuildSQL(const THLWTAbsencesTeamFilter& f, const THLUserContext& acting,
                                    const THLWTAbsencesVisibility& v, int sortDirection,
                                    const std::string& absenceday_nr) {
    THLListSQL q;
    // The tables are joined in the WHERE clause, so an absence day without a matching user or
    // absence type does not appear. Rows of either kind with storniert set are left out.
    q.SQL = "SELECT abd.*, u.hoursday, u.persnr, abt.category as absencetypecategory "
            " FROM absencedays abd, users u, absencetypes abt "
            " WHERE abd.user_nr = u.user_nr and abd.storniert is null and u.storniert is null and abd.absencetype_nr "
            "= abt.absencetype_nr ";
    // The direction follows the last sort field and so applies to the date alone; the names stay
    // ascending in both cases.
    q.SQL = SQLSetOrderBy(q.SQL, std::string("u.firstname,u.lastname,abd.itemdate") +
                                     (sortDirection == 1 ? " desc " : " asc "));
    THLDBParams& p = q.Params;
    // Empty conditions are ignored, which lets callers pass the result of KeyList without testing
    // it.
    const auto add = [&](const std::string& condition) {
        if (!condition.empty()) q.SQL = SQLAddWhere(q.SQL, condition);
    };
    add(KeyList("abd.user_nr", WTGuidList(f.MasterUser_Nr), "abmu", p));
    if (f.FilterDateFrom != 0) {
        // The bound lies 1/60 of a second before midnight and is compared with ">", so a day
        // stored at exactly midnight is included.
        p.Add("abfrom", Variant::FromDateTime(DateOf(f.FilterDateFrom) - 1.0 / 86400 / 60), TFieldType::ftDateTime);
        add("abd.itemdate > :abfrom");
    }
    if (f.FilterDateTill != 0) {
        // The upper bound is the next midnight, excluded. For a period ending on 31 March, an
        // entry at 15:00 that day is still found and one on 1 April is not.
        p.Add("abtill", Variant::FromDateTime(DateOf(f.FilterDateTill) + 1), TFieldType::ftDateTime);
        add("abd.itemdate < :abtill");
    }
    if (!f.FilterAbsencetype_Nr.empty() && f.FilterAbsencetype_Nr != HLEmptyGuid)
        add(KeyList("abd.absencetype_nr", WTGuidList(f.FilterAbsencetype_Nr), "abat", p));
    if (f.FilterAbsencetypeCategory != wtatcNone) {
        p.Add("abcat", Variant(static_cast<std::int64_t>(f.FilterAbsencetypeCategory)));
        add("abt.category = :abcat");
    }
    // Visibility.
    const bool anyRight = HLUserHasRightByRules(acting, hlrights::SeeAbsencesOfCompany) ||
                          HLUserHasRightByRules(acting, hlrights::SeeAbsencesOfWorkgroups) ||
                          HLUserHasRightByRules(acting, hlrights::WorkgroupLeaderSeesAbsencesOfStaff);
    // Limits the rows to the acting user. The branches below exclude each other, so the parameter
    // is added at most once.
    const auto own = [&] {
        p.Add("abown", Variant(acting.UserNr));
        add("abd.user_nr = :abown");
    };
    const auto condition = [&](const THLSQLWorkgroupCondition& c) { WTAddSQLCondition(q, c); };
    // The view mode and the matching right together choose the workgroup condition. When neither
    // workgroup branch applies, the rows are limited to the user's own if the mode is hlvmOwn or
    // none of the three rights is held.
    if (v.WorkgroupsActive) {
        if (v.Mode == hlvmWorkgroup && HLUserHasRightByRules(acting, hlrights::SeeAbsencesOfWorkgroups))
            condition(HLBuildSQLWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (v.MultiWorkgroups && v.Mode == hlvmInChargeOfWorkgroup &&
                 HLUserHasRightByRules(acting, hlrights::WorkgroupLeaderSeesAbsencesOfStaff))
            condition(HLBuildSQLInChargeOfWorkgroupUsersFilter(acting, "u", std::string(), std::string(), p));
        else if (!(v.Mode != hlvmOwn && anyRight))
            own();
        // A chosen workgroup narrows the result further and does not replace the condition above.
        // Anything but a strict GUID, such as an empty value, means no workgroup is chosen.
        if (HLIsStrictGUID(f.MasterWorkgroup_Nr))
            condition(HLBuildSQLWorkgroupMemberFilter(acting, "u", f.MasterWorkgroup_Nr, p));
    } else if (!(v.Mode != hlvmOwn && anyRight)) {
        own();
    }
    // Comes on top of the conditions above. An employee qualifies when the acting user is one of
    // two supervisors of the employment itself or of its active department.
    if (v.Mode == hlvmInChargeOfEmployee && HLUserHasRightByRules(acting, hlrights::SupervisorSeesAbsencesOfStaff)) {
        p.Add("abtoday", Variant::FromDateTime(Date()), TFieldType::ftDateTime);
        p.Add("absuper", Variant(acting.UserNr));
        // The employment must be valid today, not in the period shown; an open end counts as
        // valid. Someone whose employment ended last month is therefore missing here even when
        // last year is displayed.
        const std::string valid =
            " and em.user_nr = u.user_nr and em.date_start <= :abtoday and (em.date_end is null or em.date_end >= "
            ":abtoday)";
        add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is null and  "
            "(em.supervisor_nr = :absuper or em.supervisor2_nr = :absuper) " +
            valid +
            ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, departments dep "
            " where em.storniert is null and dep.storniert is null and em.department_nr = dep.department_nr and "
            "dep.active = 1  and (dep.supervisor_nr = :absuper or dep.supervisor2_nr = :absuper) " +
            valid + "))))");
    }
    // Narrows the query to a single absence day but keeps all other conditions, so a day outside
    // the filter or the user's view gives no row.
    if (!absenceday_nr.empty()) {
        p.Add("abnr", Variant(absenceday_nr));
        add("abd.absenceday_nr = :abnr");
    }
    return q;
}

// --- rows ---------------------------------------------------------------------------------------------------

TAbsenceTeamRec* THLWTAbsencesTeamRows::RowOf(const std::string& user_nr, bool initialise) {
    // Finds the employee's row or appends one; without a user key there is no row and the result
    // is null. Use the returned pointer before another row is added, as Rows may move its elements
    // when it grows.
    if (user_nr.empty() || user_nr == HLEmptyGuid) return nullptr;
    for (TAbsenceTeamRec& row : Rows)
        if (row.user_nr == user_nr) return &row;
    TAbsenceTeamRec row;
    row.user_nr = user_nr;
    row.username = Username(Acting, user_nr, Connection);
    row.Absences.resize(static_cast<std::size_t>(HLWTAbsencesTeamSlotCount(Filter)));
    // Without this step the slots stay as constructed, and just those that receive an absence get
    // a date and day facts.
    if (initialise) InitialiseSlots(row);
    Rows.push_back(std::move(row));
    return &Rows.back();
}

void THLWTAbsencesTeamRows::Facts(TAbsenceDayRec& slot) const {
    // A slot without a date has nothing to look up. The employee and the date must be set before
    // this method is called.
    if (slot.itemdate == 0) return;
    const int weekday = GetISODayOfWeek(slot.itemdate);
    // ISO weekdays run from Monday = 1, so 6 and 7 are Saturday and Sunday. This is set even
    // without a connection; the remaining facts need one.
    slot.isweekend = weekday >= 6;
    if (!Connection) return;
    const THLWTAbsenceDayFacts f = DayFacts(*Connection, slot.user_nr, slot.itemdate);
    // Keeps a holiday mark that AddItem has already set from the absence type, even if the
    // calendar knows no holiday on that day.
    slot.isholiday = slot.isholiday || f.IsHoliday;
    if (f.IsHoliday) {
        slot.holidayname = f.HolidayName;
        slot.isholidayhalfday = f.IsHolidayHalfday;
    }
    slot.isworkday = f.IsWorkday;
    slot.daymodelname = f.IsWorkday ? f.DaymodelName : std::string();
    slot.hasnoemployment = f.HasNoEmployment;
}

void THLWTAbsencesTeamRows::InitialiseSlots(TAbsenceTeamRec& row) const {
    for (std::size_t k = 0; k < row.Absences.size(); ++k) {
        TAbsenceDayRec& slot = row.Absences[k];
        // Resets the whole slot first, so no absence from an earlier use remains. The slot with k
        // = 14 in a period from 1 March then stands for 15 March.
        slot = TAbsenceDayRec();
        slot.user_nr = row.user_nr;
        slot.itemdate = DateOf(Filter.FilterDateFrom) + static_cast<double>(k);
        Facts(slot);
    }
}

void THLWTAbsencesTeamRows::Fill(THLDataSet* absencedays) {
    Rows.clear();
    // The chosen employees get complete rows first, in the order of the filter, and so appear even
    // without an absence. Others are added when the dataset first names them.
    for (const std::string& user : WTGuidList(Filter.MasterUser_Nr)) RowOf(user, true);
    if (!absencedays) return;
    for (absencedays->First(); !absencedays->Eof(); absencedays->Next()) AddItem(*absencedays);
    // AddItem does not touch the sums, so they are worked out once after the last row. Whoever
    // calls AddItem alone has to call this afterwards.
    RecalcSums();
}

void THLWTAbsencesTeamRows::AddItem(THLDataSet& row) {
    const std::string user = row.FieldByName("user_nr").AsString();
    TAbsenceTeamRec* r = RowOf(user, false);
    if (!r || r->Absences.empty()) return;
    const TDateTime date = DateOf(row.FieldByName("itemdate").AsDateTime());
    const int last = static_cast<int>(r->Absences.size()) - 1;
    // An absence on 5 March in a period from 1 March goes to index 4. Dates outside the period are
    // moved to the first or last slot, which keeps the index valid. A second absence on the same
    // day overwrites the first.
    const int k = std::clamp(static_cast<int>(std::floor(date - DateOf(Filter.FilterDateFrom))), 0, last);
    TAbsenceDayRec& slot = r->Absences[static_cast<std::size_t>(k)];
    slot.user_nr = user;
    slot.absenceday_nr = row.FieldByName("absenceday_nr").AsString();
    slot.absenceblock_nr = row.FieldByName("absenceblock_nr").AsString();
    slot.absencetype_nr = row.FieldByName("absencetype_nr").AsString();
    slot.itemdate = date;
    slot.hours = row.FieldByName("hours").AsFloat();
    slot.daytime = static_cast<int>(row.FieldByName("daytime").AsInteger());
    // Must precede the next lines, which take the short text and the half-day flag from the type
    // record filled here.
    GetAbsencetypeRec(slot.absencetype_nr, false, slot.absencetype);
    slot.absencetext = slot.absencetype.shortcut;
    slot.isabsencehalfday = slot.absencetype.halfday;
    // Set before Facts, which adds the calendar's holiday to this value and does not clear it.
    slot.isholiday = IsAbsencetypeAnyHoliday(slot.absencetype_nr);
    Facts(slot);
}

// Starts from zero for each row, so it can be repeated, for instance after ShowWeekends has
// changed.
void THLWTAbsencesTeamRows::RecalcSums() {
    for (TAbsenceTeamRec& row : Rows) {
        row.rowsumvacation = row.rowsumsick = 0;
        for (const TAbsenceDayRec& slot : row.Absences) {
            if (slot.itemdate == 0 || slot.absencetype_nr.empty()) continue;
            // Weekend absences count just while weekends are shown, so the sums match the visible
            // days.
            if (GetISODayOfWeek(slot.itemdate) >= 6 && !Filter.ShowWeekends) continue;
            const double days = slot.isabsencehalfday ? 0.5 : 1;
            if (slot.absencetype.category == wtatcVacation) {
                // True when the calendar makes the day a holiday and not the absence type itself.
                // In the year view such a vacation day is not counted. Vacation from Monday to
                // Friday with a holiday on Thursday and a half-day type on Friday gives 3.5 there,
                // but 4.5 in the month view. Sick days are counted in either view.
                const bool calendarHoliday = slot.isholiday && !IsAbsencetypeAnyHoliday(slot.absencetype_nr);
                if (Filter.ViewMode == wtabtvmYear && calendarHoliday) continue;
                row.rowsumvacation += days;
            } else if (slot.absencetype.category == wtatcSick) {
                row.rowsumsick += days;
            }
        }
    }
}

} // namespace hl
