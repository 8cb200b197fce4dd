// labels: sqlite
// The user time reports on a new SQLite database: the period of a month or a year (February of a leap year), the
// entries that count (billable projects, not deleted, the attendance only with an end), the sums per month and
// user, and the attendance rows with first and last stamp, presence, breaks and over-time.
#include "reporting/HLFRUserTimeReports.h"

#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRights.h"

namespace hl::test::documentprint {

class UserTimeReports : public DocumentPrint {
protected:
    void SetUp() override {
        DocumentPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        data.User().Key(kAnna).LastName("Albers").FirstName("Anna").Shortcut("AA").Set("hoursday", 8).Insert();
        data.User().Key(kBen).LastName("Berg").FirstName("Ben").Shortcut("BB").Set("hoursday", 6).Insert();
        // the viewer, whose group lets him see every user's entries, logs in
        data.User().Key(kViewer).LastName("Vogt").FirstName("Vera").Shortcut("VV").Set("active", 1).Insert();
        GrantRights(C(), kViewer, HLViewTimestampsRights());
        fUser = fStart->Context(kViewer).User.Context();
        data.Project().Key(Id(70)).Main().Name("Haupt").Set("accountmode", 1).Insert();
        data.Project().Key(kBillable).Parent(Id(70)).Name("Unter").Set("accountmode", 1).Insert();
        data.Project().Key(kFree).Parent(Id(70)).Name("Frei").Set("accountmode", 0).Insert();
        int n = 0;
        // user, project, start, end (0: running), minutes, pause, deleted
        Entry(n++, kAnna, kBillable, At(2026, 3, 2, 8, 0), At(2026, 3, 2, 9, 0), 60, 0, false);
        Entry(n++, kAnna, kBillable, At(2026, 3, 2, 13, 0), At(2026, 3, 2, 13, 30), 30, 15, false);
        Entry(n++, kAnna, kBillable, At(2026, 3, 2, 14, 0), 0, 15, 0, false); // running
        Entry(n++, kAnna, kFree, At(2026, 3, 2, 15, 0), At(2026, 3, 2, 16, 0), 60, 0, false);
        Entry(n++, kAnna, kBillable, At(2026, 3, 3, 7, 0), At(2026, 3, 3, 8, 0), 60, 0, true);
        Entry(n++, kAnna, kBillable, At(2026, 4, 7, 9, 0), At(2026, 4, 7, 9, 45), 45, 0, false);
        Entry(n++, kBen, kBillable, At(2026, 3, 7, 10, 0), At(2026, 3, 7, 17, 0), 420, 0, false); // a Saturday
        Entry(n++, kBen, kBillable, At(2027, 1, 4, 10, 0), At(2027, 1, 4, 11, 0), 60, 0, false);
    }
    static TDateTime At(int y, int m, int d, int h, int min) { return EncodeDate(y, m, d) + (h * 60 + min) / 1440.0; }
    void Entry(int n, const std::string& user, const std::string& project, TDateTime from, TDateTime till, int minutes,
               int pause, bool deleted) {
        test::TDataBuilder(C())
            .TimeEntry(user, project)
            .Key(Id(100 + n))
            .Day(DateOf(from))
            .From(from)
            .Set({{"tilltime", till > 0 ? Variant::FromDateTime(till) : Variant()},
                  {"minutesneeded", minutes},
                  {"minutespause", pause},
                  {"storniert", deleted ? Variant("x") : Variant()}})
            .Insert();
    }
    // The texts of the printed items, trimmed, separated by blanks.
    static std::string Text(THLReport& report) {
        std::string text;
        for (const THLRPPreparedPage& page : report.Prepare().Pages)
            for (const THLRPDrawItem& item : page.Items)
                if (!Trim(item.Text).empty()) text += (text.empty() ? "" : " ") + Trim(item.Text);
        return text;
    }
    // The font style of the first item with that text.
    static int StyleOf(THLReport& report, const std::string& text) {
        for (const THLRPPreparedPage& page : report.Prepare().Pages)
            for (const THLRPDrawItem& item : page.Items)
                if (Trim(item.Text) == text) return item.Font.Style;
        return -1;
    }
    const std::string kAnna = Id(61), kBen = Id(62), kViewer = Id(63), kBillable = Id(71), kFree = Id(72);
    THLUserContext fUser;
};

TEST_P(UserTimeReports, ThePeriodOfAMonthOrAYear) {
    struct Case {
        int year, month;
        TDateTime from, till;
    };
    for (const Case& c : {Case{2026, 0, EncodeDate(2026, 1, 1), EncodeDate(2027, 1, 1)},
                          Case{2028, 2, EncodeDate(2028, 2, 1), EncodeDate(2028, 3, 1)},
                          Case{2026, 12, EncodeDate(2026, 12, 1), EncodeDate(2027, 1, 1)}}) {
        const THLFRUserTimeQuery q = HLFRUserAttendanceSQL(fUser, kAnna, c.year, c.month, hlvmAll, hldbSQLite);
        ASSERT_GE(q.Params.size(), 3u);
        EXPECT_EQ(q.Params[0].second.AsDateTime(), c.from) << c.month;
        EXPECT_EQ(q.Params[1].second.AsDateTime(), c.till) << c.month;
        EXPECT_EQ(q.Params[2].second.AsString(), kAnna);
    }
}

TEST_P(UserTimeReports, HoursPerMonthCountRunningEntriesButNotFreeProjects) {
    auto report = BuildUserMonthHoursReport(fUser, kAnna, 2026, 3, hlvmAll, *C());
    EXPECT_EQ(report->VariableValue("reporttitle").AsString(), "Erfasste Zeiten 2026");
    const std::string text = Text(*report);
    // March: 60 + 30 + 15 (running) minutes; April 45; the user's year 150 minutes.
    EXPECT_NE(text.find("März 1,75  h April 0,75  h 2,50  h"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ben"), std::string::npos);
    auto all = BuildUserMonthHoursReport(fUser, "", 2026, 0, hlvmAll, *C());
    EXPECT_EQ(all->VariableValue("username").AsString(), "Alle Mitarbeiter");
    const std::string both = Text(*all);
    EXPECT_NE(both.find("Albers, Anna"), std::string::npos) << both;
    EXPECT_NE(both.find("Berg, Ben März 7,00  h 7,00  h"), std::string::npos) << both;
}

// A viewer acting in other system settings than the program's (a window on another database): both reports carry
// his settings' company, the program's company appears nowhere.
TEST_P(UserTimeReports, TheReportsCarryTheCompanyOfTheViewersSettings) {
    TSysConfiguration other;
    ASSERT_TRUE(other.ReadConfig(true, C()));
    other.company_name = "Andere Zeiten AG";
    THLUserContext viewer = fUser;
    viewer.Settings = &other;
    for (const bool attendance : {false, true}) {
        SCOPED_TRACE(attendance ? "attendance" : "hours");
        std::unique_ptr<THLReport> report = attendance
                                                ? BuildUserAttendanceReport(viewer, "", 2026, 3, hlvmAll, nullptr, *C())
                                                : BuildUserMonthHoursReport(viewer, "", 2026, 3, hlvmAll, *C());
        EXPECT_EQ(report->VariableValue("licensename").AsString(), "Andere Zeiten AG");
        const std::string text = Text(*report);
        EXPECT_NE(text.find("Andere Zeiten AG"), std::string::npos) << text;
        EXPECT_EQ(text.find("Muster Software GmbH"), std::string::npos) << text;
    }
    // the program's own window: its company
    EXPECT_EQ(BuildUserMonthHoursReport(fUser, "", 2026, 3, hlvmAll, *C())->VariableValue("licensename").AsString(),
              "Muster Software GmbH");
}

TEST_P(UserTimeReports, TheAttendanceOfAMonth) {
    auto report = BuildUserAttendanceReport(fUser, "", 2026, 3, hlvmAll, nullptr, *C());
    EXPECT_EQ(report->VariableValue("reporttitle").AsString(), "Übersicht Kommt / Geht -  März 2026");
    const std::string text = Text(*report);
    // Anna on Monday: 08:00 to 13:30, present 5:30 h, booked 1:30 h, 15 minutes break, 6:30 h under her 8 hours.
    EXPECT_NE(text.find("02.03.2026 Montag 08:00 13:30 5:30 h 1:30 h 0:15 h (-6:30 h)"), std::string::npos) << text;
    EXPECT_NE(text.find("07.03.2026 Samstag 10:00 17:00 7:00 h 7:00 h (+1:00 h) März 7:00 h 7:00 h +1:00 h"),
              std::string::npos)
        << text;
    // The user's sums and the month under the date column; the weekend in italics.
    EXPECT_NE(text.find("(-6:30 h) März 5:30 h 1:30 h 0:15 h -6:30 h"), std::string::npos) << text;
    EXPECT_EQ(StyleOf(*report, "Samstag") & 2, 2);
    EXPECT_EQ(StyleOf(*report, "Montag") & 2, 0);
}

// Every user's sum is the sum of the column printed above it: the months' hours under the year, the presence, the
// booked hours, the breaks and the over-time (negative and positive) under the month; every word in its cell.
TEST_P(UserTimeReports, EverySumIsTheSumOfItsColumn) {
    auto hours = BuildUserMonthHoursReport(fUser, "", 2026, 0, hlvmAll, *C());
    const THLRPPrepared year = hours->Prepare();
    EXPECT_EQ(RenderFaults(year), std::vector<std::string>{});
    EXPECT_EQ(SumsThatAreNotTheirColumns(year, "MemoTimesGFMonth", "MemoTimesGFUser"), std::vector<std::string>{});
    auto attendance = BuildUserAttendanceReport(fUser, "", 2026, 3, hlvmAll, nullptr, *C());
    const THLRPPrepared month = attendance->Prepare();
    EXPECT_EQ(RenderFaults(month), std::vector<std::string>{});
    for (const auto& [column, sum] : {std::pair{"memInoffice", "memMinutesGFUserInoffice"},
                                      {"memMinutes", "memMinutesGFUser"},
                                      {"memMinutesPause", "memMinutesPauseGFUser"},
                                      {"memMinutesOvertime", "memOvertimeGFUser"}})
        EXPECT_EQ(SumsThatAreNotTheirColumns(month, column, sum), std::vector<std::string>{}) << sum;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserTimeReports, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
