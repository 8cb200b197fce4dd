#pragma once
// The world of the daily-totals, month-closing and overtime suites on SQLite: two employees working Monday to Friday,
// 8 hours, from 1 January 2025, with an overtime rule (no compensation or cap unless a test sets them) and a
// calendar with a full holiday on Friday 13 February 2026 and a half holiday on Monday 16 February 2026; a user
// without employment; the placeholder month-total request. The clock stands at Wednesday 15 April 2026, 10:00;
// questions are answered from a script.
#include "core/HLClock.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTWorktimeTotals.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::wttotals {

using namespace hl::test::patchlevel;
using namespace hl::test::wtrows;

const std::string kUser = Id(101), kUser2 = Id(102), kNoEmployment = Id(103), kSupervisor = Id(199);
const std::string kDayModel = Id(301), kWeekModel = Id(302), kRule = Id(303), kCalendar = Id(401);
const std::string kEmpty = "{11111111-1111-1111-1111-111111111111}";
const std::string kVacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}",
                  kVacationHalf = "{811B6F7B-0F61-46D5-BD37-0757B074158D}",
                  kSick = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}",
                  kSickNoDoc = "{3967974A-A165-4687-A517-2D0C69727973}",
                  kTraining = "{48E5C767-8AA6-4588-B355-150969F535C2}",
                  kWedding = "{16736561-3BFB-4099-A7CE-A55D8390BCE5}",
                  kParental = "{CB8E0726-7A4E-446B-8107-3648BBEC64A2}",
                  kZeitausgleich = "{955E8454-3739-45C6-BF75-4190D72727DE}",
                  kShortwork = "{2DB225FD-085E-4839-9209-EC6F66BFAEDE}", kOtherType = Id(501);
const TDateTime kHoliday = EncodeDate(2026, 2, 13), kHalfHoliday = EncodeDate(2026, 2, 16);

inline TDateTime At(TDateTime day, int h, int n = 0, int sec = 0) {
    return day + EncodeTime(h, n, sec, 0);
}
inline std::string KindLabel(const ::testing::TestParamInfo<THLDBKind>& kind) {
    return std::string(KindName(kind.param));
}
inline THLDBParams P(const std::string& nr) {
    THLDBParams p;
    p.Add("nr", Variant(nr));
    return p;
}

class WTTotals : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(At(EncodeDate(2026, 4, 15), 10)));
        WTCreateCaches();
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fActing.UserNr = kSupervisor;
        fEmployee.UserNr = kUser;
        InsertWorld();
    }
    void TearDown() override {
        fProgram.reset();
        WTCreateCaches();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    THLADConnection& A() { return *C(); }
    // The program starts on the test's database (its start-up step, the settings and caches read from it) for the
    // rest of the test; a suite that acts on the program's settings starts it in its SetUp.
    TProgramStart& StartProgram() {
        fProgram = std::make_unique<TProgramStart>(*C());
        return *fProgram;
    }
    // The system settings the program read (once it started).
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    // The user as his login reads him: his row and the rights of his groups (in the settings the program read, once
    // it started).
    THLUserContext LogIn(const std::string& user) {
        Commit();
        return fProgram ? fProgram->Context(user).User.Context() : LoginUser(*C(), user);
    }
    // The user joins the administrators' group (whose members hold every right but one) as the user dialog writes it.
    void JoinAdministrators(const std::string& user) {
        TDataBuilder(C())
            .Row("userusergroups", "userusergroup_nr")
            .Set("usergroup_nr", std::string(HLAdministratorsUsergroupNr))
            .Set("user_nr", user)
            .Insert();
    }
    // His own rights group holds exactly these rights, and he logs in.
    THLUserContext LogInWith(const std::string& user, const std::vector<std::string>& rights) {
        SetOwnRights(C(), user, rights);
        return LogIn(user);
    }
    void Insert(const std::string& table, const std::vector<TValue>& values) { InsertRow(C(), table, values); }
    void SetToday(int year, int month, int day) {
        Clock::SetFixed(LocalDateTimeToTimePoint(At(EncodeDate(year, month, day), 10)));
    }

    void InsertWorld() {
        Insert("overtimerules", {V("overtimerule_nr", kRule), V("rulename", "Standard"), I("active", 1)});
        Insert("workmodeldays",
               {V("workmodelday_nr", kDayModel), V("daymodelname", "Normaltag"), N("hoursday", 8), I("active", 1)});
        std::vector<TValue> week = {V("workmodelweek_nr", kWeekModel),
                                    V("weekmodelname", "Vollzeit"),
                                    N("hoursweek", 40),
                                    I("active", 1),
                                    I("hoursmode", 0),
                                    V("overtimerule_nr", kRule),
                                    V("workmodelday6_nr", kEmpty),
                                    V("workmodelday7_nr", kEmpty)};
        for (int d = 1; d <= 5; ++d) week.push_back(V("workmodelday" + std::to_string(d) + "_nr", kDayModel));
        Insert("workmodelweeks", week);
        Insert("holidaycalendars", {V("holidaycalendar_nr", kCalendar), V("calendarname", "Test"), I("active", 1)});
        for (const auto& [day, half] : {std::pair{kHoliday, 0}, std::pair{kHalfHoliday, 1}}) {
            const std::string tpl = CreateGUIDString();
            Insert("holidaytemplates", {V("holidaytemplate_nr", tpl), V("holidayname", "Feiertag"),
                                        D("date_holiday", day), I("holidaytype", 0), I("halfday", half)});
            Insert("holidays", {V("holiday_nr", CreateGUIDString()), V("holidaycalendar_nr", kCalendar),
                                V("holidaytemplate_nr", tpl), I("year", 2026)});
        }
        for (const std::string& user : {kUser, kUser2})
            Insert("employments",
                   {V("employment_nr", CreateGUIDString()), V("user_nr", user), D("date_start", EncodeDate(2025, 1, 1)),
                    V("workmodelweek_nr", kWeekModel), V("holidaycalendar_nr", kCalendar)});
        for (const auto& [user, name] : {std::pair{kUser, "Muster"}, std::pair{kUser2, "Beispiel"},
                                         std::pair{kSupervisor, "Chef"}, std::pair{kNoEmployment, "Ohne"}})
            Insert("users", {V("user_nr", user), V("shortcut", name), V("firstname", "Erika"), V("lastname", name),
                             I("accessmode", 0)});
    }

    // A daily total of the user (8:00 to 16:00 on the day).
    std::string Day(const std::string& user, TDateTime day, double actual, double target, double overtime,
                    const std::string& absence = kEmpty, const std::string& tags = "",
                    const std::string& request = kEmpty) {
        const std::string nr = CreateGUIDString();
        Insert("worktimetotals",
               {V("worktimetotal_nr", nr), V("user_nr", user), D("fromtime", At(day, 8)), D("tilltime", At(day, 16)),
                N("actualhours", actual), N("targethours", target), N("overtimehours", overtime),
                V("absencetype_nr", absence), V("workmodelweek_nr", kWeekModel), V("warningtags", tags),
                V("monthtotalrequest_nr", request)});
        return nr;
    }
    // A clock stamp of the day total.
    std::string StampOf(const std::string& user, const std::string& worktimetotal_nr, TDateTime time) {
        const std::string nr = CreateGUIDString();
        Insert("worktimestamps", {V("worktimestamp_nr", nr), V("user_nr", user), D("stamptime", time),
                                  V("worktimetotal_nr", worktimetotal_nr), V("monthtotalrequest_nr", kEmpty)});
        return nr;
    }
    // A request with the given date columns set (confirmed, approved, accounted, rejected).
    std::string Request(const std::string& user, int year, int month, int state, bool confirmed, bool approved,
                        bool accounted, bool rejected) {
        const std::string nr = CreateGUIDString();
        std::vector<TValue> v = {V("monthtotalrequest_nr", nr), V("user_nr", user), I("year", year), I("month", month),
                                 I("approvalstate", state)};
        const TDateTime when = EncodeDate(2026, 4, 1);
        if (confirmed) v.push_back(D("date_confirmedbyuser", when));
        if (approved) v.push_back(D("date_approvedbysupervisor", when));
        if (accounted) v.push_back(D("date_accounted", when));
        if (rejected) v.push_back(D("date_rejected", when));
        Insert("monthtotalrequests", v);
        return nr;
    }
    void SetRule(double compensated, double cut, int mode) {
        THLDBParams p;
        p.Add("c", Variant(compensated));
        p.Add("h", Variant(cut));
        p.Add("m", Variant(static_cast<std::int64_t>(mode)));
        p.Add("nr", Variant(kRule));
        Exec("update overtimerules set compensatedhoursmonth = :c, cuthours = :h, cuthoursmode = :m where "
             "overtimerule_nr = :nr",
             p);
        WTCreateCaches();
    }
    // The vacation, half-day vacation and sickness types in the absence-type cache, and the half-day column of the
    // absence blocks.
    void InsertAbsenceTypes() {
        for (const auto& [nr, name, category, half] :
             {std::tuple{kVacation, "Urlaub", 1, 0}, std::tuple{kVacationHalf, "Urlaub halber Tag", 1, 1},
              std::tuple{kSick, "Krank", 2, 0}})
            Insert("absencetypes", {V("absencetype_nr", nr), V("absencetypename", name), I("category", category),
                                    I("halfday", half), I("active", 1)});
        ReadAbsencetypes(A());
    }
    std::string RequestColumn(const std::string& nr, const std::string& column) {
        return Text("select " + column + " from monthtotalrequests where monthtotalrequest_nr = :nr", P(nr));
    }
    std::string DayRequest(const std::string& worktimetotal_nr) {
        return Text("select monthtotalrequest_nr from worktimetotals where worktimetotal_nr = :nr",
                    P(worktimetotal_nr));
    }
    std::string StampRequest(const std::string& worktimestamp_nr) {
        return Text("select monthtotalrequest_nr from worktimestamps where worktimestamp_nr = :nr",
                    P(worktimestamp_nr));
    }
    int LiveRequests(const std::string& user) {
        return Count("select count(*) from monthtotalrequests where storniert is null and user_nr = :nr", P(user));
    }
    double Hours(const std::string& table, const std::string& key, const std::string& nr, const std::string& column) {
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + key + " = :nr", P(nr),
                                     std::string(), 0.0f, true);
    }
    double AccountHours(const std::string& user) { return WTGetOvertimeAccountTotalHours(A(), user, wtotOvertime); }
    int LiveBookings() { return Count("select count(*) from overtimes where storniert is null"); }

    TSysConfiguration fSys;
    THLUserContext fActing, fEmployee;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::unique_ptr<ScopedFixedClock> fClock;
    std::unique_ptr<TProgramStart> fProgram;
};

} // namespace hl::test::wttotals
