#include "screens/worktime/HLWTDayTotalsList.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsUserLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {

std::vector<std::string> SplitFields(const std::string& list) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        fields.push_back(Trim(list.substr(start, end - start)));
        start = end + 1;
    }
    return fields;
}

void TakeParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

class TCacheLookups final : public IHLWTDayTotalsLookups {
public:
    TCacheLookups(THLADConnection& connection, const THLUserContext& acting)
        : fConnection(connection), fActing(acting), fEmployments(WTEmploymentsRead(connection)) {}
    std::string Username(const std::string& user_nr) const override {
        return HLGetUsernameCached(fActing, user_nr, false, false, false, &fConnection);
    }
    std::string AbsencetypeName(const std::string& nr) const override { return GetAbsencetypeName(nr, true); }
    int AbsencetypeCategory(const std::string& nr) const override { return GetAbsencetypeCategory(nr); }
    std::string WorkmodelName(const std::string& nr) const override { return GetWorkmodelWeekName(nr, true); }
    bool HasEmployment(const std::string& user_nr, TDateTime day) const override {
        return fEmployments && fEmployments->HasEmployment(user_nr, day);
    }
    std::string HolidayName(const std::string& user_nr, TDateTime day) const override {
        return GetHolidayNameForUser(fConnection, user_nr, day);
    }

private:
    THLADConnection& fConnection;
    const THLUserContext fActing;
    std::shared_ptr<const TWTEmployments> fEmployments;
};

void AppendLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += line;
}

} // namespace

std::unique_ptr<IHLWTDayTotalsLookups> HLWTDayTotalsCacheLookups(THLADConnection& connection,
                                                                 const THLUserContext& acting) {
    return std::make_unique<TCacheLookups>(connection, acting);
}

TqdWTTreeWorktimeTotalsGroupBy HLWTDayTotalsEffectiveGroupBy(TqdWTTreeWorktimeTotalsGroupBy stored,
                                                             const std::string& masterUser_Nr) {
    const std::string trimmed = Trim(masterUser_Nr);
    const std::size_t fields = trimmed.empty() ? 0 : SplitFields(trimmed).size();
    if (fields > 1 && stored != wtgbwttMonthtotalRequest) return wtgbwttUser;
    if (fields == 1 && stored == wtgbwttUser) return wtgbwttNone;
    return stored;
}

void HLWTDayTotalsWeekRange(int year, int week, bool startsSunday, TDateTime& from, TDateTime& till) {
    from = DateFromISOWeek(year, std::max(week, 1), startsSunday ? 0 : 1);
    till = from + 6;
}

void HLWTDayTotalsPeriod(const THLWTDayTotalsFilter& filter, TDateTime& from, TDateTime& till) {
    const int month = std::clamp(filter.FilterMonth, 1, 12);
    switch (filter.ViewMode) {
    case wtvmAll:
        from = filter.FilterDateFrom;
        till = filter.FilterDateTill;
        HLGetFilterDateRange(filter.FilterDate, from, till);
        break;
    case wtvmWeek:
        HLWTDayTotalsWeekRange(filter.FilterYear, filter.FilterWeek, filter.WeekStartsSunday, from, till);
        break;
    case wtvmMonth:
        from = EncodeDate(filter.FilterYear, month, 1);
        till = EncodeDate(filter.FilterYear, month, CivilDaysInMonth(filter.FilterYear, month));
        break;
    case wtvmYear:
        from = EncodeDate(filter.FilterYear, 1, 1);
        till = EncodeDate(filter.FilterYear, 12, 31);
        break;
    }
    from = from > 0 ? DateOf(from) : 0;
    till = till > 0 ? DateOf(till) : 0;
}

std::string HLWTDayTotalsSortOrder(TqdWTTreeWorktimeTotalsGroupBy effective, int direction) {
    std::string fields;
    switch (effective) {
    case wtgbwttUser:
        fields = "wtt.user_nr";
        break;
    case wtgbwttWeek:
        fields = "{fn YEAR(wtt.fromtime)}, {fn WEEK(wtt.fromtime)}, wtt.fromtime";
        break;
    case wtgbwttMonth:
        fields = "{fn YEAR(wtt.fromtime)}, {fn MONTH(wtt.fromtime)}";
        break;
    case wtgbwttYear:
        fields = "{fn YEAR(wtt.fromtime)}";
        break;
    case wtgbwttMonthtotalRequest:
        fields = "wtt.monthtotalrequest_nr,wtt.user_nr";
        break;
    default:
        break;
    }
    // The days of a group follow by their start in the header's direction (the week's fields end with it).
    const std::string start = std::string("wtt.fromtime") + (direction == 1 ? " desc " : " asc ");
    if (effective == wtgbwttWeek) return fields.substr(0, fields.size() - 12) + start;
    return fields.empty() ? start : fields + ", " + start;
}

THLListSQL HLWTDayTotalsBuildSQL(const THLWTDayTotalsFilter& filter, const THLUserContext& user,
                                 const std::string& worktimetotal_nr, TDateTime& from, TDateTime& till,
                                 THLDBKind kind) {
    THLListSQL sql;
    THLDBParams& params = sql.Params;
    sql.SQL = "SELECT wtt.*, mtr.year, mtr.month, mtr.approvalstate as mtr_approvalstate, mtr.confirmedbyuser_nr as "
              "mtr_confirmedbyuser_nr, mtr.date_confirmedbyuser as mtr_date_confirmedbyuser, "
              "mtr.approvedbysupervisor_nr as mtr_approvedbysupervisor_nr, mtr.date_approvedbysupervisor as "
              "mtr_date_approvedbysupervisor, mtr.accountedby_nr as mtr_accountedby_nr, mtr.date_accounted as "
              "mtr_date_accounted, mtr.date_rejected as mtr_date_rejected, mtr.rejectedby_nr as mtr_rejectedby_nr, "
              "mtr.rejectioncomment as mtr_rejectioncomment, mtr.storniert as mtr_storniert, u.firstname, "
              "u.lastname, " +
              SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", false) +
              " as username  FROM worktimetotals wtt, users u, monthtotalrequests mtr  WHERE u.storniert is null "
              "and wtt.storniert is null   and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr   and u.user_nr = "
              "wtt.user_nr  ORDER BY " +
              HLWTDayTotalsSortOrder(HLWTDayTotalsEffectiveGroupBy(filter.GroupBy, filter.MasterUser_Nr),
                                     filter.SortDirection);
    const auto add = [&](const std::string& condition) { HLSQLAddCondition(sql, condition); };
    const auto take = [&](const THLSQLWorkgroupCondition& c) {
        TakeParams(params, c.Params);
        add(c.Condition);
    };

    HLWTDayTotalsPeriod(filter, from, till);
    if (from != 0) {
        params.SetDateTime("wttfrom", from);
        add("wtt.fromtime >= :wttfrom");
    }
    if (till != 0) {
        params.SetDateTime("wtttill", till + 1);
        add("wtt.fromtime < :wtttill");
    }
    if (!filter.FilterText.empty()) {
        params.Add("wtttext", Variant("%" + AnsiUpperCase(filter.FilterText) + "%"));
        add("upper(wtt.comment) like :wtttext");
    }
    if (HLWTHasOption(filter.OptionsExt, wtoewttFilterBySupervisor))
        add("wtt.user_nr in (select user_nr from employments where storniert is null and (supervisor_nr = "
            ":hluser_nr or supervisor2_nr = :hluser_nr or user_nr = :hluser_nr or user_nr = :emptyguid) )");
    if (HLWTHasOption(filter.OptionsExt, wtoewttFilterDontShowAccounted))
        add("wtt.monthtotalrequest_nr = :emptyguid");
    else if (HLWTHasOption(filter.OptionsExt, wtoewttFilterOnlyShowAccounted))
        add("wtt.monthtotalrequest_nr <> :emptyguid");

    // Whose days: each mode opens only with its own right; every other case is the user's own days.
    const auto holds = [&](const char* right) { return HLUserHasRightByRules(user, right); };
    const TqdHLVisibilityMode mode = filter.Visibility;
    const bool allOpen = mode == hlvmAll && holds(hlrights::SeeDayTotalsOfCompany);
    const bool employeesOpen = mode == hlvmInChargeOfEmployee && holds(hlrights::SupervisorSeesDayTotalsOfStaff);
    params.Add("wttuser", Variant(user.UserNr));
    const std::string own = "wtt.user_nr = :wttuser";
    if (filter.WorkgroupsActive) {
        if (mode == hlvmWorkgroup && holds(hlrights::SeeDayTotalsOfWorkgroups))
            take(HLBuildSQLWorkgroupUsersFilter(user, "u", user.UserNr, filter.MasterWorkgroup_Nr, params));
        else if (filter.MultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
                 holds(hlrights::WorkgroupLeaderSeesDayTotalsOfStaff))
            take(HLBuildSQLInChargeOfWorkgroupUsersFilter(user, "u", user.UserNr, filter.MasterWorkgroup_Nr, params));
        else if (!allOpen && !employeesOpen)
            add(own);
        if (!filter.MasterWorkgroup_Nr.empty())
            take(HLBuildSQLWorkgroupMemberFilter(user, "u", filter.MasterWorkgroup_Nr, params));
    } else if (!allOpen && !employeesOpen) {
        add(own);
    }
    if (employeesOpen) {
        params.SetDateTime("wtttoday", Date());
        const std::string today = " and em.user_nr = u.user_nr and em.date_start <= :wtttoday and (em.date_end is "
                                  "null or em.date_end >= :wtttoday)";
        add("((u.user_nr in (select distinct em.user_nr from employments em  where em.storniert is null and  "
            "(em.supervisor_nr = :hluser_nr or em.supervisor2_nr = :hluser_nr) " +
            today +
            ")) OR ((u.user_nr in (select distinct em.user_nr from employments em, departments dep  where "
            "em.storniert is null and dep.storniert is null and em.department_nr = dep.department_nr and "
            "dep.active = 1  and (dep.supervisor_nr = :hluser_nr or dep.supervisor2_nr = :hluser_nr) " +
            today + "))))");
    }
    if (!Trim(filter.MasterUser_Nr).empty()) {
        const std::string users = HLSQLGuidListCondition("wtt.user_nr", filter.MasterUser_Nr, "wttmuser", params);
        add(users.empty() ? std::string("1=0") : users);
    }
    if (!worktimetotal_nr.empty()) {
        params.Add("wttnr", Variant(worktimetotal_nr));
        add("wtt.worktimetotal_nr = :wttnr");
    }
    return sql;
}

void HLWTDayTotalsDerive(TWorktimetotalRec& rec, const IHLWTDayTotalsLookups& lookups, TDateTime today) {
    rec.Nodetype = ntwttWorktimetotal;
    rec.itemdate = DateOf(rec.fromtime);
    rec.presencehours = rec.tilltime > 0 ? HLGetDurationMinutes(0, rec.fromtime, rec.tilltime) / 60.0 : 0;
    rec.absencehours =
        rec.actualhours < rec.presencehours && rec.breakhours == 0 ? Round2(rec.presencehours - rec.actualhours) : 0;
    if (HLCheckGuidNotEmpty(rec.user_nr)) {
        // The cached display name; the statement's name when the cache does not know the user.
        std::string cached = lookups.Username(rec.user_nr);
        if (!cached.empty()) rec.username = std::move(cached);
    } else {
        rec.username.clear();
    }
    rec.firstname = Trim(rec.firstname);
    rec.lastname = Trim(rec.lastname);
    rec.absencetypename = HLCheckGuidNotEmpty(rec.absencetype_nr) ? lookups.AbsencetypeName(rec.absencetype_nr) : "";
    rec.workmodelname = lookups.WorkmodelName(rec.workmodelweek_nr);
    rec.isweekend = IsWeekend(rec.itemdate);
    rec.hasnoemployment = !lookups.HasEmployment(rec.user_nr, rec.itemdate);
    rec.warnings = WTTagsToWarnings(rec.warningtags);
    if (rec.itemdate == DateOf(today)) rec.warnings.Exclude(wtwtNotStampedOut); // the day is still running
    WTGetWarningsText(rec.warnings, rec.warningstext);
    rec.isholiday = rec.warnings.Contains(wtwtHoliday) || rec.warnings.Contains(wtwtHolidayHalfday);
    rec.isholidayhalfday = rec.warnings.Contains(wtwtHolidayHalfday);
    rec.nodecomment = rec.comment;
    rec.holidayname = lookups.HolidayName(rec.user_nr, rec.itemdate);
    AppendLine(rec.nodecomment, rec.holidayname);
    if (rec.hasnoemployment) AppendLine(rec.nodecomment, "Keine Beschäftigung vorhanden");
    const int category =
        HLCheckGuidNotEmpty(rec.absencetype_nr) ? lookups.AbsencetypeCategory(rec.absencetype_nr) : wtatcNone;
    switch (category) {
    case wtatcVacation:
        rec.nodeimageindex = 344;
        break;
    case wtatcSpecialVacation:
        rec.nodeimageindex = 181;
        break;
    case wtatcEducation:
        rec.nodeimageindex = 345;
        break;
    case wtatcSick:
        rec.nodeimageindex = 343;
        break;
    default:
        rec.nodeimageindex = rec.isholiday ? 209 : WTGetWarningsImageIndex(rec.warnings);
        break;
    }
}

TWorktimetotalRec HLWTDayTotalsReadRecord(THLDataSet& d, const IHLWTDayTotalsLookups& lookups, TDateTime today) {
    const auto field = [&](const char* name) -> THLDBField* { return d.FindField(name); };
    const auto text = [&](const char* name) {
        THLDBField* f = field(name);
        return f && !f->IsNull() ? f->AsString() : std::string();
    };
    const auto number = [&](const char* name) {
        THLDBField* f = field(name);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    const auto date = [&](const char* name) {
        THLDBField* f = field(name);
        return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
    };
    TWorktimetotalRec r;
    r.worktimetotal_nr = text("worktimetotal_nr");
    r.comment = text("comment");
    r.warningtags = text("warningtags");
    r.date_ignore_errors = date("date_ignore_errors");
    r.ignoredby_nr = text("ignoredby_nr");
    r.fromtime = date("fromtime");
    r.tilltime = date("tilltime");
    r.actualhours = number("actualhours");
    r.targethours = number("targethours");
    r.overtimehours = number("overtimehours");
    r.breakhours = number("breakhours");
    r.shortworkhours = number("shortworkhours");
    r.vacationhours = number("vacationhours");
    r.sickhours = number("sickhours");
    r.surchargehours = number("surchargehours");
    r.timestampcount = static_cast<int>(number("timestampcount"));
    r.hasmanualentries = number("hasmanualentries") == 1;
    r.workmodelweek_nr = text("workmodelweek_nr");
    r.absencetype_nr = text("absencetype_nr");
    r.user_nr = text("user_nr");
    r.overtime_nr = text("overtime_nr");
    r.monthtotalrequest_nr = text("monthtotalrequest_nr");
    r.username = Trim(text("username"));
    r.firstname = text("firstname");
    r.lastname = text("lastname");
    r.mtr_year = static_cast<int>(number("year"));
    r.mtr_month = static_cast<int>(number("month"));
    r.mtr_approvalstate =
        static_cast<TWTWorktimetotalApprovalstate>(std::clamp(static_cast<int>(number("mtr_approvalstate")), 0, 4));
    r.mtr_confirmedbyuser_nr = text("mtr_confirmedbyuser_nr");
    r.mtr_date_confirmedbyuser = date("mtr_date_confirmedbyuser");
    r.mtr_approvedbysupervisor_nr = text("mtr_approvedbysupervisor_nr");
    r.mtr_date_approvedbysupervisor = date("mtr_date_approvedbysupervisor");
    r.mtr_accountedby_nr = text("mtr_accountedby_nr");
    r.mtr_date_accounted = date("mtr_date_accounted");
    r.mtr_date_rejected = date("mtr_date_rejected");
    r.mtr_rejectedby_nr = text("mtr_rejectedby_nr");
    r.mtr_rejectioncomment = text("mtr_rejectioncomment");
    HLWTDayTotalsDerive(r, lookups, today);
    return r;
}

std::string HLWTDayTotalsGroupKey(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsGroupBy effective) {
    char buffer[32];
    switch (effective) {
    case wtgbwttUser:
        return day.username.empty() ? std::string(kWTNoUserCaption) : day.username;
    case wtgbwttWeek:
        std::snprintf(buffer, sizeof buffer, "%d/%d", CalcISOWeekNumber(day.itemdate),
                      YearOfDate(GetWeekStart(day.itemdate)));
        return buffer;
    case wtgbwttMonth:
        return FormatDateTime("yyyymm", day.itemdate);
    case wtgbwttYear:
        return FormatDateTime("yyyy", day.itemdate);
    case wtgbwttMonthtotalRequest:
        return day.monthtotalrequest_nr + " " + day.user_nr;
    default:
        return std::string();
    }
}

TWorktimetotalRec HLWTDayTotalsGroupRow(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsGroupBy effective,
                                        const IHLWTDayTotalsLookups& lookups) {
    TWorktimetotalRec g;
    g.groupby = HLWTDayTotalsGroupKey(day, effective);
    g.itemdate = day.itemdate;
    const auto setUser = [&] {
        g.user_nr = day.user_nr;
        g.username = HLCheckGuidEmpty(day.user_nr) ? std::string(kWTNoUserCaption) : lookups.Username(day.user_nr);
        if (g.username.empty()) g.username = day.username;
        g.firstname = Trim(day.firstname);
        g.lastname = Trim(day.lastname);
    };
    switch (effective) {
    case wtgbwttUser:
        g.Nodetype = ntwttUser;
        setUser();
        g.groupbytext = g.username;
        g.nodeimageindex = HLCheckGuidEmpty(day.user_nr) ? 100 : 28;
        break;
    case wtgbwttWeek:
    case wtgbwttMonth:
    case wtgbwttYear:
        g.Nodetype = ntwttMasterGroup;
        g.fromtime = day.fromtime;
        g.user_nr = day.user_nr;
        g.nodeimageindex = -1;
        g.groupbytext = effective == wtgbwttWeek    ? "KW " + g.groupby
                        : effective == wtgbwttMonth ? FormatDateTime("mmmm yyyy", day.itemdate)
                                                    : g.groupby;
        break;
    case wtgbwttMonthtotalRequest: {
        g.Nodetype = ntwttMonthtotalRequest;
        g.fromtime = day.fromtime;
        setUser();
        g.monthtotalrequest_nr = day.monthtotalrequest_nr;
        g.mtr_year = day.mtr_year;
        g.mtr_month = day.mtr_month;
        g.mtr_approvalstate = day.mtr_approvalstate;
        g.mtr_confirmedbyuser_nr = day.mtr_confirmedbyuser_nr;
        g.mtr_approvedbysupervisor_nr = day.mtr_approvedbysupervisor_nr;
        g.mtr_accountedby_nr = day.mtr_accountedby_nr;
        g.mtr_rejectedby_nr = day.mtr_rejectedby_nr;
        g.mtr_date_confirmedbyuser = day.mtr_date_confirmedbyuser;
        g.mtr_date_approvedbysupervisor = day.mtr_date_approvedbysupervisor;
        g.mtr_date_accounted = day.mtr_date_accounted;
        g.mtr_date_rejected = day.mtr_date_rejected;
        g.mtr_rejectioncomment = day.mtr_rejectioncomment;
        const bool none = HLCheckGuidEmpty(day.monthtotalrequest_nr);
        g.nodeimageindex = none ? 100 : 28;
        if (none) {
            g.groupbytext = "< Offen > / " + g.username;
        } else {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%02d/%d", day.mtr_month, day.mtr_year);
            std::string state;
            WTGetApprovalstateText(day.mtr_approvalstate, state);
            g.groupbytext = std::string(buffer) + ": " + g.username + " / " + state;
        }
        break;
    }
    default:
        break;
    }
    return g;
}

bool HLWTDayTotalsHiddenByStatus(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsFilterStatus status) {
    switch (status) {
    case wtfswttHintsWarningsErrors:
        return !day.HasErrors() && !day.HasWarnings() && !day.HasHints();
    case wtfswttErrors:
        return !day.HasErrors();
    case wtfswttWarnings:
        return !day.HasWarnings();
    case wtfswttHints:
        return !day.HasHints();
    default:
        return false;
    }
}

// --- THLWTDayTotals ---------------------------------------------------------------------------------------------

void THLWTDayTotals::Clear() {
    Groups.clear();
    Footer = TWorktimetotalRec();
    HasFooter = false;
}

THLWTDayTotals::Group* THLWTDayTotals::FindGroup(const std::string& key) {
    for (Group& g : Groups)
        if (g.Row.groupby == key) return &g;
    return nullptr;
}

void THLWTDayTotals::AddDay(const TWorktimetotalRec& day, const IHLWTDayTotalsLookups& lookups) {
    const std::string key = Grouped() ? HLWTDayTotalsGroupKey(day, Effective) : std::string();
    if (Groups.empty() || Groups.back().Row.groupby != key) {
        Group g;
        if (Grouped()) g.Row = HLWTDayTotalsGroupRow(day, Effective, lookups);
        Groups.push_back(std::move(g));
    }
    Groups.back().Days.push_back(day);
    Groups.back().Days.back().groupby = key;
    Groups.back().Days.back().groupbytext = Groups.back().Row.groupbytext;
}

void THLWTDayTotals::PutDay(const TWorktimetotalRec& day, const IHLWTDayTotalsLookups& lookups) {
    const std::string key = Grouped() ? HLWTDayTotalsGroupKey(day, Effective) : std::string();
    Group* target = Grouped() ? FindGroup(key) : (Groups.empty() ? nullptr : &Groups.front());
    for (Group& g : Groups) {
        auto it = std::find_if(g.Days.begin(), g.Days.end(),
                               [&](const TWorktimetotalRec& d) { return d.worktimetotal_nr == day.worktimetotal_nr; });
        if (it == g.Days.end()) continue;
        if (&g == target) {
            *it = day;
            it->groupby = key;
            it->groupbytext = g.Row.groupbytext;
            return;
        }
        g.Days.erase(it);
        break;
    }
    if (!target) {
        Group g;
        if (Grouped()) g.Row = HLWTDayTotalsGroupRow(day, Effective, lookups);
        Groups.push_back(std::move(g));
        target = &Groups.back();
    }
    target->Days.push_back(day);
    target->Days.back().groupby = key;
    target->Days.back().groupbytext = target->Row.groupbytext;
    std::erase_if(Groups, [](const Group& g) { return g.Days.empty(); });
    if (!HasFooter) AddFooter();
}

bool THLWTDayTotals::RemoveDay(const std::string& worktimetotal_nr) {
    bool removed = false;
    for (Group& g : Groups)
        removed |= std::erase_if(
                       g.Days, [&](const TWorktimetotalRec& d) { return d.worktimetotal_nr == worktimetotal_nr; }) > 0;
    std::erase_if(Groups, [](const Group& g) { return g.Days.empty(); });
    return removed;
}

void THLWTDayTotals::AddFooter() {
    if (Groups.empty()) return;
    Footer = TWorktimetotalRec();
    Footer.Nodetype = ntwttFooter;
    Footer.nodeimageindex = -1;
    Footer.nodetext = "Gesamt:";
    HasFooter = true;
}

void THLWTDayTotals::RecalcGroupSum(TDateTime today) {
    const auto clear = [](TWorktimetotalRec& r) {
        r.actualhours = r.targethours = r.overtimehours = r.breakhours = r.shortworkhours = r.vacationhours =
            r.sickhours = r.surchargehours = 0;
        r.totalcount = 0;
    };
    const auto add = [today](TWorktimetotalRec& to, const TWorktimetotalRec& d) {
        to.actualhours += d.actualhours;
        to.targethours += d.targethours;
        to.breakhours += d.breakhours;
        to.shortworkhours += d.shortworkhours;
        to.vacationhours += d.vacationhours;
        to.sickhours += d.sickhours;
        to.surchargehours += d.surchargehours;
        if (d.itemdate != DateOf(today)) to.overtimehours += d.overtimehours;
        ++to.totalcount;
    };
    clear(Footer);
    for (Group& g : Groups) {
        clear(g.Row);
        for (const TWorktimetotalRec& d : g.Days) {
            add(g.Row, d);
            add(Footer, d);
        }
    }
}

const TWorktimetotalRec* THLWTDayTotals::FindByNr(const std::string& worktimetotal_nr) const {
    for (const TWorktimetotalRec* d : Days())
        if (d->worktimetotal_nr == worktimetotal_nr) return d;
    return nullptr;
}

const TWorktimetotalRec* THLWTDayTotals::FindByUserAndDate(const std::string& user_nr, TDateTime day) const {
    for (const TWorktimetotalRec* d : Days())
        if (d->user_nr == user_nr && d->itemdate == DateOf(day)) return d;
    return nullptr;
}

const TWorktimetotalRec* THLWTDayTotals::FindLatest() const {
    const TWorktimetotalRec* latest = nullptr;
    for (const TWorktimetotalRec* d : Days())
        if (!latest || d->itemdate > latest->itemdate) latest = d;
    return latest;
}

std::vector<const TWorktimetotalRec*> THLWTDayTotals::Days() const {
    std::vector<const TWorktimetotalRec*> days;
    for (const Group& g : Groups)
        for (const TWorktimetotalRec& d : g.Days) days.push_back(&d);
    return days;
}

int THLWTDayTotals::Count() const {
    return static_cast<int>(Days().size());
}

int THLWTDayTotals::CountTimesToConfirm(const THLUserContext& user) const {
    return static_cast<int>(std::ranges::count_if(Days(), [&](const TWorktimetotalRec* d) {
        return (user.Admin || d->user_nr == user.UserNr) && d->mtr_date_confirmedbyuser == 0 &&
               d->mtr_date_approvedbysupervisor == 0 && d->mtr_date_accounted == 0 && d->mtr_date_rejected == 0;
    }));
}

int THLWTDayTotals::CountTimesToApprove(const THLWTDayTotalsWorkflow& workflow) const {
    return static_cast<int>(std::ranges::count_if(Days(), [&](const TWorktimetotalRec* d) {
        return (d->mtr_date_confirmedbyuser != 0 || !workflow.UserHasToConfirmTimes) &&
               d->mtr_date_approvedbysupervisor == 0;
    }));
}

int THLWTDayTotals::CountTimesToAccount(const THLWTDayTotalsWorkflow& workflow) const {
    return static_cast<int>(std::ranges::count_if(Days(), [&](const TWorktimetotalRec* d) {
        if (d->mtr_date_accounted != 0) return false;
        if (!workflow.UseApprovementWorkflow) return true;
        return (d->mtr_date_confirmedbyuser != 0 || !workflow.UserHasToConfirmTimes) &&
               (d->mtr_date_approvedbysupervisor != 0 || !workflow.SupervisorHasToApproveTimes);
    }));
}

int THLWTDayTotals::CountEmptyDays() const {
    return static_cast<int>(
        std::ranges::count_if(Days(), [](const TWorktimetotalRec* d) { return d->timestampcount == 0; }));
}

int THLWTDayTotals::ErrorCount(TDateTime today) const {
    return static_cast<int>(std::ranges::count_if(Days(), [&](const TWorktimetotalRec* d) {
        if (!d->HasErrors() || d->date_ignore_errors != 0) return false;
        return !d->warnings.Contains(wtwtNotStampedOut) || d->itemdate != DateOf(today);
    }));
}

int THLWTDayTotals::WarningCount() const {
    return static_cast<int>(std::ranges::count_if(
        Days(), [](const TWorktimetotalRec* d) { return d->HasWarnings() && d->date_ignore_errors == 0; }));
}

} // namespace hl
