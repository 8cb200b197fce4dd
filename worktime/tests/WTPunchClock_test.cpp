// labels: sqlite
// The punch clock on SQLite: presence from today's stamps, stamping in, out and breaks with their refusals and
// alerts, the one-minute re-read rule, the texts, the workplace lines and the show modes of the window.
#include "core/datefuncCalendar.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "worktime/WTPunchClock.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <map>

namespace hl::test::wttotals {

namespace {

// Stands in for the program around the punch clock. Alerts, window state and user parameters are
// kept in memory, where a test can set them beforehand and read them afterwards.
class TFakePunchClockServices : public TWTPunchClockServices {
public:
    std::string RunningProjectNr() override { return Project; }
    bool RunningEntryPaused() override { return Paused; }
    void ToggleRunningEntryPause() override { Paused = !Paused; }
    void StopRunningProject() override { Project.clear(); }
    void DesktopAlert(const std::string& text, int, int) override { Alerts.push_back(text); }
    void RefreshTimePanel() override { ++Refreshes; }
    bool PunchClockWindowExists() override { return WindowExists; }
    bool PunchClockWindowVisible() override { return Visible; }
    void ShowPunchClockWindow() override { Visible = true; }
    void HidePunchClockWindow() override { Visible = false; }
    bool WorktimeModuleActive() override { return true; }
    // Answers like a user who closes the dialog without entering a time; the value passed in stays
    // as it was.
    bool InputDateTime(const std::string&, const std::string&, const std::string&, TDateTime&) override {
        return false;
    }
    std::string ReadUserParameter(const std::string& section, const std::string& key) override {
        // The map's index operator adds a missing key with an empty value, so a parameter that was
        // not written reads as an empty string.
        return Parameters[section + "/" + key];
    }
    void WriteUserParameter(const std::string& section, const std::string& key, const std::string& value) override {
        Parameters[section + "/" + key] = value;
    }
    std::string Project;
    bool Paused = false, WindowExists = true, Visible = false;
    int Refreshes = 0;
    // Alerts in the order they were raised. Calling back() needs at least one entry, so a test
    // reads it after a step that must have raised an alert.
    std::vector<std::string> Alerts;
    std::map<std::string, std::string> Parameters;
};

const TDateTime kToday = EncodeDate(2026, 4, 15); // a Wednesday

} // namespace

class WTPunchClock : public WTTotals {
protected:
    // Rights and settings have to be in the database before LogIn, because the user context takes
    // them over there. When the base class skips or fails there may be no connection to work with,
    // hence the early return.
    void SetUp() override {
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        // the program starts; the employee logs in with the punch clock's right and the display settings his
        // settings dialog wrote
        GrantRights(C(), kUser, {hlrights::PunchClock});
        StartProgram().WriteUserSettings(kUser, [](TConfiguration& c) {
            // Refusals and stamps raise alerts with this setting alone; the holiday test switches
            // it off to show that.
            c.UseBalloonHint = true;
            // Durations come out as hours and minutes, so 6.5 hours read 6:30.
            c.WTDurationdisplaymode = wtddmTime;
            c.WTDurationdisplayDigits = 2;
        });
        fEmployee = LogIn(kUser);
        // Settings() dereferences this pointer, so the test stops here rather than crash later.
        ASSERT_NE(fEmployee.UserSettings, nullptr);
        fServices = std::make_shared<TFakePunchClockServices>();
        fClock = std::make_unique<TWTPunchClock>(A(), fEmployee, Settings(), fServices);
        // Initialize does not count as reading today's stamps. A test that stamps has to call
        // RereadTodayFromDatabase first, or PunchIn refuses.
        fClock->Initialize(kUser, kToday, kToday);
    }
    void TearDown() override {
        // The clock works on the fixture's connection and so has to go before the base class takes
        // the database down.
        fClock.reset();
        WTTotals::TearDown();
    }
    // The employee's settings as the program read them at his login, and a change his settings dialog writes.
    const TConfiguration& Settings() const { return *fEmployee.UserSettings; }
    // A change written here reaches the running clock without a new login: once UseBalloonHint is
    // off, the next refusal raises no alert.
    void WriteSettings(const std::function<void(TConfiguration&)>& change) {
        fProgram->WriteUserSettings(kUser, change);
    }
    // Time stands still between calls, so a test moves it by hand before a stamp that shall have
    // another time.
    void SetNow(TDateTime moment) { Clock::SetFixed(LocalDateTimeToTimePoint(moment)); }
    // Today's live stamps of the user as "hh:nn In/Out work/pause" in time order.
    std::string Stamps() {
        THLDBParams p = P(kUser);
        p.SetDateTime("day", DateOf(Now()));
        // Descending stamptype puts Out (1) before In (0) at the same moment, so a change at 09:30
        // reads "09:30 Out/work 09:30 In/work". Cancelled stamps are left out. There is no upper
        // limit, so stamps later than now would be listed too.
        auto q = HLDBOpenSql(C(),
                             "select stamptime, stamptype, stampmode from worktimestamps where user_nr = :nr and "
                             "storniert is null and stamptime >= :day order by stamptime, stamptype desc",
                             p, true);
        std::string s;
        // Each entry ends with a blank, which is why the expected strings end with one as well.
        for (q->First(); !q->Eof(); q->Next())
            s += FormatDateTime("hh:nn", q->FieldByName("stamptime").AsDateTime()) +
                 (q->FieldByName("stamptype").AsInteger() == wtstIn ? " In" : " Out") +
                 (q->FieldByName("stampmode").AsInteger() == wtsmPause ? "/pause " : "/work ");
        return s;
    }
    std::shared_ptr<TFakePunchClockServices> fServices;
    std::unique_ptr<TWTPunchClock> fClock;
};

TEST_P(WTPunchClock, ComingAndGoing) {
    // This clock has not read today's stamps and cannot know whether the user is present, so it
    // refuses without a dialog and without writing a row.
    TWTPunchClock fresh(A(), fEmployee, Settings(), fServices);
    EXPECT_FALSE(fresh.PunchIn(0, wtsmWorktime, "", false, false)) << "today's stamps not read yet";
    EXPECT_TRUE(fDialogs->Shown.empty());
    EXPECT_EQ(Stamps(), "");
    ASSERT_TRUE(fClock->RereadTodayFromDatabase(true));
    EXPECT_EQ(fClock->Presencestate(), wtpsAway);
    EXPECT_EQ(fClock->PresenceText(), "Abwesend");
    EXPECT_FALSE(fClock->PunchOut(0, wtsmWorktime, false)) << "away";

    SetNow(At(kToday, 8, 0));
    // A time of 0 means now, so the stamp gets the 08:00 set just above.
    ASSERT_TRUE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_EQ(Stamps(), "08:00 In/work ");
    EXPECT_TRUE(fClock->IsPresent());
    EXPECT_EQ(fServices->Alerts.back(), "Kommt am Mi. 15.04.2026 um 08:00");
    EXPECT_EQ(fClock->FirstPunchInText(), "8:00 Uhr");
    EXPECT_FALSE(fClock->PunchIn(0, wtsmWorktime, "", false, false)) << "present, not forced";
    EXPECT_EQ(Stamps(), "08:00 In/work ");

    SetNow(At(kToday, 9, 30));
    // With the force flag a second coming is accepted. The running pair is closed at the same
    // moment, which gives an Out and an In at 09:30.
    ASSERT_TRUE(fClock->PunchIn(0, wtsmWorktime, "", true, false));
    EXPECT_EQ(Stamps(), "08:00 In/work 09:30 Out/work 09:30 In/work ");

    SetNow(At(kToday, 12, 0));
    ASSERT_TRUE(fClock->PunchOut(0, wtsmWorktime, false));
    EXPECT_EQ(fServices->Alerts.back(), "Geht am Mi. 15.04.2026 um 12:00");
    EXPECT_TRUE(fClock->IsAway());
    // 08:00 to 09:30 and 09:30 to 12:00 are 1.5 + 2.5 = 4 hours; the forced change lost no time.
    EXPECT_EQ(fClock->TotalHoursText(), "4:00");

    // Going within the minute of coming cancels the coming.
    SetNow(At(kToday, 13, 0));
    ASSERT_TRUE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    // 20.0 / 86400 is 20 seconds as a fraction of a day. 13:00:20 lies in the minute of the coming
    // at 13:00, so neither stamp remains.
    ASSERT_TRUE(fClock->PunchOut(At(kToday, 13, 0) + 20.0 / 86400, wtsmWorktime, false));
    EXPECT_EQ(Stamps(), "08:00 In/work 09:30 Out/work 09:30 In/work 12:00 Out/work ");
    EXPECT_TRUE(fClock->IsAway());

    // Once the punch clock's right is taken from him, his next login cannot stamp.
    WithdrawRightsByRules(C(), kUser, {hlrights::PunchClock});
    // Rights are taken over at login, so the withdrawal needs a new context to show.
    const THLUserContext noRight = LogIn(kUser);
    TWTPunchClock other(A(), noRight, Settings(), fServices);
    // The stamps are read and the coming is forced, which leaves the missing right as the reason
    // for the refusal.
    other.RereadTodayFromDatabase(true);
    EXPECT_FALSE(other.PunchIn(0, wtsmWorktime, "", true, false));
    EXPECT_EQ(Stamps(), "08:00 In/work 09:30 Out/work 09:30 In/work 12:00 Out/work ");
}

TEST_P(WTPunchClock, AMemberOfTheAdministratorsGroupStampsWithoutARightOfHisOwn) {
    JoinAdministrators(kUser2);
    const THLUserContext administrator = LogIn(kUser2);
    // The Admin flag must be off here, otherwise the test would not show that membership in the
    // group is enough.
    ASSERT_FALSE(administrator.Admin);
    TWTPunchClock clock(A(), administrator, Settings(), fServices);
    // Initialize ties the clock to kUser2; the display settings passed in are still those of the
    // other employee.
    clock.Initialize(kUser2, kToday, kToday);
    ASSERT_TRUE(clock.RereadTodayFromDatabase(true));
    SetNow(At(kToday, 8, 0));
    EXPECT_TRUE(clock.PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_TRUE(clock.IsPresent());
}

TEST_P(WTPunchClock, BreaksAlternateWorkAndPause) {
    // The workplace is kept as a user parameter and goes into later stamps, see the query on the
    // 12:30 stamp below.
    fClock->SetWorkplace_nr(Id(801));
    EXPECT_EQ(fServices->Parameters["WTPunchClock/workplace_nr"], Id(801));
    fClock->RereadTodayFromDatabase(true);
    SetNow(At(kToday, 8, 0));
    ASSERT_TRUE(fClock->PunchIn(0, wtsmWorktime, kEmpty, false, false));
    // the presence as a window without the punch clock reads it from today's stamps
    EXPECT_TRUE(WTUserPresentToday(A(), fEmployee));
    SetNow(At(kToday, 12, 0));
    // PunchBreak switches over: from work it writes Out/work and In/pause at one moment, from a
    // break Out/pause and In/work.
    ASSERT_TRUE(fClock->PunchBreak(0));
    EXPECT_TRUE(fClock->IsInBreak());
    EXPECT_FALSE(WTUserPresentToday(A(), fEmployee)) << "in a break";
    EXPECT_EQ(fClock->PresenceText(), "Pause");
    EXPECT_EQ(fServices->Alerts.back(), "Geht in Pause am Mi. 15.04.2026 um 12:00");
    SetNow(At(kToday, 12, 30));
    ASSERT_TRUE(fClock->PunchBreak(0));
    EXPECT_TRUE(fClock->IsPresent());
    // rfind with start position 0 tests for a prefix, so the alert may go on after the time.
    EXPECT_EQ(fServices->Alerts.back().rfind("Kommt aus Pause am Mi. 15.04.2026 um 12:30", 0), 0u);
    EXPECT_EQ(Stamps(), "08:00 In/work 12:00 Out/work 12:00 In/pause 12:30 Out/pause 12:30 In/work ");
    // Two stamps share 12:30. The type 0 picks the coming, and its workplace is the one set at the
    // start, as PunchBreak was given none.
    EXPECT_EQ(Text("select workplace_nr from worktimestamps where stamptime = {dt 2026-04-15 12:30:00} and "
                   "stamptype = 0"),
              Id(801));
    SetNow(At(kToday, 15, 0));
    ASSERT_TRUE(fClock->PunchInBreak(0));
    SetNow(At(kToday, 15, 10));
    // Unlike PunchBreak this writes the end of the break without a new coming to work.
    ASSERT_TRUE(fClock->PunchOutBreak(0));
    EXPECT_TRUE(fClock->IsAway()) << "ending a break alone leaves the user away";
    EXPECT_FALSE(WTUserPresentToday(A(), fEmployee));
    EXPECT_EQ(fServices->Alerts.back(), "Pause beendet am Mi. 15.04.2026 um 15:10");
}

TEST_P(WTPunchClock, HolidaysAndVacationDaysRefuseComing) {
    // The clock moves to another day, so today's stamps have to be read again before PunchIn can
    // decide.
    SetNow(At(EncodeDate(2026, 2, 13), 8));
    fClock->RereadTodayFromDatabase(true);
    EXPECT_FALSE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_EQ(fServices->Alerts.back(), "Der Freitag, 13.02.2026 ist ein Feiertag: Feiertag");
    EXPECT_EQ(Stamps(), "");

    SetNow(At(EncodeDate(2025, 3, 3), 8));
    Insert("absencedays", {V("absenceday_nr", CreateGUIDString()), V("user_nr", kUser),
                           D("itemdate", EncodeDate(2025, 3, 3)), V("absencetype_nr", kVacation)});
    fClock->RereadTodayFromDatabase(true);
    EXPECT_FALSE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_EQ(fServices->Alerts.back(), "Der Montag, 03.03.2025 ist ein Urlaubstag");
    // Switching the hints off silences the alert, but the refusal stays. The alerts are cleared
    // first, since the earlier ones would hide that.
    WriteSettings([](TConfiguration& c) { c.UseBalloonHint = false; });
    fServices->Alerts.clear();
    EXPECT_FALSE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_TRUE(fServices->Alerts.empty()) << "alerts only with balloon hints";
}

TEST_P(WTPunchClock, TodayIsReadAtMostOnceAMinute) {
    EXPECT_TRUE(fClock->RereadTodayFromDatabase(false)) << "never read";
    // The argument false leaves the decision to the one-minute rule, and the result tells whether
    // the database was read.
    EXPECT_FALSE(fClock->RereadTodayFromDatabase(false));
    SetNow(At(kToday, 10, 0, 50));
    EXPECT_FALSE(fClock->RereadTodayFromDatabase(false)) << "within the minute";
    SetNow(At(kToday, 10, 1, 30));
    EXPECT_TRUE(fClock->RereadTodayFromDatabase(false));
    EXPECT_TRUE(fClock->RereadTodayFromDatabase(true)) << "forced";
    SetNow(At(kToday + 1, 0, 0, 10));
    // 23:59:50 to 00:00:10 are just 20 seconds, which the one-minute rule would refuse. The new
    // day overrides it, because the stamps held belong to yesterday.
    fClock->lastread = At(kToday, 23, 59, 50);
    EXPECT_TRUE(fClock->RereadTodayFromDatabase(false)) << "after midnight at once";

    // A stamp in the future does not count.
    SetNow(At(kToday, 10, 0));
    Insert("worktimestamps", {V("worktimestamp_nr", CreateGUIDString()), V("user_nr", kUser),
                              D("stamptime", At(kToday, 7, 5)), I("stamptype", wtstIn), I("stampmode", wtsmWorktime)});
    // The going at 11:00 lies after the fixed 10:00, so the coming at 07:05 still decides and the
    // user counts as present.
    Insert("worktimestamps",
           {V("worktimestamp_nr", CreateGUIDString()), V("user_nr", kUser), D("stamptime", At(kToday, 11, 0)),
            I("stamptype", wtstOut), I("stampmode", wtsmWorktime)});
    // The clock was set back a day after the last read, so this read is forced rather than left to
    // the rule.
    ASSERT_TRUE(fClock->RereadTodayFromDatabase(true));
    EXPECT_TRUE(fClock->IsPresent());
    EXPECT_EQ(fClock->FirstPunchInText(), "7:05 Uhr");
}

TEST_P(WTPunchClock, WorkplaceLinesVacationAndOvertime) {
    for (const auto& [nr, name] : {std::pair{Id(801), "Halle"}, std::pair{Id(802), "Büro"}})
        Insert("workplaces", {V("workplace_nr", nr), V("workplacename", name), I("active", 1)});
    // The last field is 1 for the workplace whose key is passed in, here 802, and 0 for the other.
    EXPECT_EQ(fClock->BuildPopupWorkplaces(Id(802)),
              (std::vector<std::string>{"Halle;" + Id(801) + ";1;-1;0", "Büro;" + Id(802) + ";1;-1;1"}));

    Insert("vacationaccounts", {V("vacationaccount_nr", CreateGUIDString()), V("user_nr", kUser), I("year", 2026),
                                I("accounttype", wtvaDays), N("daysentitlement", 30), N("daysleft", 12.5)});
    const std::string account = WTCreateOvertimeAccount(A(), kUser, wtotOvertime);
    // The text for overtime adds what is booked and what is still open: 5 hours from this booking
    // and 1.5 from 14 April make 6:30.
    WTInsertOvertimeBooking(A(), fActing, account, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 5);
    Day(kUser, EncodeDate(2026, 4, 14), 9.5, 8, 1.5);
    fClock->RereadVacation(true);
    fClock->RereadOvertime(true);
    EXPECT_EQ(fClock->VacationText(), "12,5 Tage");
    EXPECT_EQ(fClock->OvertimeHoursText(), "6:30");
    EXPECT_FALSE(fClock->IsOvertimeNotification());
    // The limit of 6 lies below the 6.5 hours reached. The rules are held in caches, so the update
    // takes effect once WTCreateCaches has built them anew.
    Exec("update overtimerules set notifyhoursmode = 1, notifyhours = 6");
    WTCreateCaches();
    EXPECT_EQ(fClock->Notifyhoursmode(), wtnmRed);
    EXPECT_TRUE(fClock->IsOvertimeNotification());
}

TEST_P(WTPunchClock, TheWindowFollowsTheShowMode) {
    fClock->RereadTodayFromDatabase(true);
    // The window's state afterwards follows from mode and presence alone, which is why the rows
    // repeat a case with different states before. For wtpcsmWhenNotPresent the window is visible
    // exactly when the user is away.
    const struct {
        TWTPunchClockShowMode Mode;
        bool Present, VisibleBefore, VisibleAfter;
    } cases[] = {
        {wtpcsmVisible, false, false, true},        {wtpcsmVisible, true, true, true},
        {wtpcsmInvisible, false, true, false},      {wtpcsmInvisible, true, false, false},
        {wtpcsmWhenNotPresent, false, false, true}, {wtpcsmWhenNotPresent, false, true, true},
        {wtpcsmWhenNotPresent, true, true, false},  {wtpcsmWhenNotPresent, true, false, false},
    };
    SetNow(At(kToday, 8, 0));
    for (const auto& c : cases) {
        if (c.Present != fClock->IsPresent()) {
            // 5.0 / 1440 is five minutes. Without the step a going could fall into the minute of
            // the coming and cancel it instead of closing it.
            SetNow(Now() + 5.0 / 1440);
            c.Present ? fClock->PunchIn(0, wtsmWorktime, "", false, false) : fClock->PunchOut(0, wtsmWorktime, false);
        }
        ASSERT_EQ(fClock->IsPresent(), c.Present);
        WriteSettings([&c](TConfiguration& s) { s.WTPunchClockShowmode = c.Mode; });
        // Set after the stamp, since stamping itself shows or hides the window, as the end of this
        // test proves.
        fServices->Visible = c.VisibleBefore;
        fClock->UpdatePunchClockWindow();
        EXPECT_EQ(fServices->Visible, c.VisibleAfter) << int(c.Mode) << " present " << c.Present;
    }
    // With the mode of the away user: coming hides the window, going shows it.
    WriteSettings([](TConfiguration& s) { s.WTPunchClockShowmode = wtpcsmWhenNotPresent; });
    fServices->Visible = true;
    SetNow(Now() + 5.0 / 1440);
    // The last row of the table left the user present, so the going has to come before the coming.
    ASSERT_TRUE(fClock->PunchOut(0, wtsmWorktime, false));
    EXPECT_TRUE(fServices->Visible);
    SetNow(Now() + 5.0 / 1440);
    ASSERT_TRUE(fClock->PunchIn(0, wtsmWorktime, "", false, false));
    EXPECT_FALSE(fServices->Visible);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTPunchClock, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
