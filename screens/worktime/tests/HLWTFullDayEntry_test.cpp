// labels: sqlite
// The full-day entry: its state as a table of entries and day facts (the first problem, the save button), and the
// save on SQLite: the stamps the writer enters for a day with a break and for a shift over midnight, the question
// for hours already there and the refusal of future times; the back-dating limits of the stored settings.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTFullDayEntry.h"

#include "worktime/tests/WTTotalsFixture.h"

namespace hl::test::wttotals {

namespace {

const TDateTime kDay = EncodeDate(2026, 4, 14); // Tuesday; the fixture's clock stands at 15 April 10:00
// Gives only the fraction of a day, to be added to a date. Midnight is 0, the value that also
// stands for a time not entered.
TDateTime T(int h, int m = 0) {
    return EncodeTime(h, m, 0, 0);
}

} // namespace

TEST(WTFullDayEntryState, FirstProblemAndSaveButton) {
    // The time is passed in, so the result does not depend on the day of the run. Against 10:00 a
    // go at 10:04 passes and one at 10:10 is reported: the tolerance is at least four and less
    // than ten minutes.
    const TDateTime now = EncodeDate(2026, 4, 15) + T(10);
    // Each case changes one aspect of the same plain day, 08:00 to 16:30 with a break from 12:00
    // to 12:30. Among the vacation cases, a half day passes and a full day blocks unless
    // CanWorkOnVacation is set.
    const struct {
        const char* Name;
        std::function<void(THLWTFullDayInput&, THLWTFullDayFacts&)> Change;
        const char* Error; // the start of the first problem; empty: none
        // This is not the reverse of Error. A half holiday and a go in the future show a problem
        // and keep Save on; a closed month, a day outside the entry range and a lone come with the
        // punch clock present switch Save off without a text here.
        bool Save;
    } cases[] = {
        {"a plain day", nullptr, "", true},
        {"no employment",
         [](auto&, auto& f) {
             f.EmploymentText = "Der Mitarbeiter hat keine gültige Beschäftigung für den 14.04.2026.";
         },
         "Der Mitarbeiter hat keine", false},
        {"sick",
         [](auto&, auto& f) {
             // The expected message has the absence name in capitals, so "Krank" appears as KRANK.
             f.AbsencetypeNr = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}", f.AbsencetypeName = "Krank";
         },
         "Dienstag, 14.04.2026 Abwesenheit bereits erfasst: KRANK", false},
        {"half vacation", [](auto&, auto& f) { f.AbsencetypeNr = wtabsencetypes::UHalf; }, "", true},
        {"vacation without work on vacation",
         [](auto&, auto& f) { f.AbsencetypeNr = wtabsencetypes::U, f.AbsencetypeName = "Urlaub"; },
         "Dienstag, 14.04.2026 Abwesenheit bereits erfasst: URLAUB", false},
        {"vacation with work on vacation",
         [](auto&, auto& f) { f.AbsencetypeNr = wtabsencetypes::U, f.CanWorkOnVacation = true; }, "", true},
        {"a holiday", [](auto&, auto& f) { f.IsHoliday = true, f.HolidayName = "Ostern"; },
         "Der Dienstag, 14.04.2026 ist ein Feiertag: Ostern", false},
        {"a half holiday", [](auto&, auto& f) { f.IsHoliday = f.IsHalfHoliday = true, f.HolidayName = "Heiligabend"; },
         "Der Dienstag, 14.04.2026 ist ein Feiertag: Heiligabend", true},
        {"no work day", [](auto&, auto& f) { f.IsWorkday = false, f.Username = "Erika Muster"; },
         "Der Dienstag, 14.04.2026 ist kein Arbeitstag für den Mitarbeiter \"Erika Muster\".", false},
        {"break too short", [](auto& in, auto& f) { in.breaktill = T(12, 10), f.MinimumBreakMinutes = 30; },
         "Die kürzest mögliche Pause beträgt 30 Minuten.", false},
        {"break without go", [](auto& in, auto&) { in.go = 0; },
         "Die Pausenzeit muss innerhalb der zu stempelnden Arbeitszeit liegen. 08:00 - 00:00", false},
        {"go in the future",
         [](auto& in, auto&) { in.date = EncodeDate(2026, 4, 15), in.go = T(10, 10), in.breakfrom = in.breaktill = 0; },
         "Sie können keine Stempelung für die Zukunft eintragen.", true},
        {"go four minutes ahead",
         [](auto& in, auto&) { in.date = EncodeDate(2026, 4, 15), in.go = T(10, 4), in.breakfrom = in.breaktill = 0; },
         "", true},
        {"outside the range for entries",
         [](auto&, auto& f) { f.ManualEntryText = "Nachträge können nur 30 Tage rückwirkend vorgenommen werden."; }, "",
         false},
        {"a closed month", [](auto&, auto& f) { f.MonthClosed = true; }, "", false},
        {"come only, clock not present", [](auto& in, auto&) { in.go = in.breakfrom = in.breaktill = 0; }, "", true},
        {"come only, clock present",
         [](auto& in, auto& f) { in.go = in.breakfrom = in.breaktill = 0, f.PunchClockPresent = true; }, "", false},
    };
    for (const auto& c : cases) {
        THLWTFullDayInput in;
        in.user_nr = kUser;
        in.date = kDay;
        in.come = T(8);
        in.go = T(16, 30);
        in.breakfrom = T(12);
        in.breaktill = T(12, 30);
        THLWTFullDayFacts f;
        f.TargetHours = 8;
        // The plain day has no change function, and calling an empty std::function would throw.
        if (c.Change) c.Change(in, f);
        const THLWTFullDayState s = HLWTFullDayStatus(in, f, now);
        EXPECT_EQ(s.Error.substr(0, std::string(c.Error).size()), c.Error) << c.Name << ": " << s.Error;
        // The comparison above looks only at as many characters as the expected text has. For an
        // empty expectation it would accept any error, so emptiness is checked separately.
        if (!*c.Error) {
            EXPECT_EQ(s.Error, "") << c.Name;
        }
        EXPECT_EQ(s.SaveEnabled, c.Save) << c.Name;
    }
    THLWTFullDayInput in{kUser, "", "", kDay, T(8), T(16, 30), T(12), T(12, 30)};
    THLWTFullDayFacts f;
    f.TargetHours = 8;
    f.ActualHours = 2;
    const THLWTFullDayState s = HLWTFullDayStatus(in, f, now);
    // From 08:00 to 16:30 are 8.5 hours, less the half hour of break.
    EXPECT_DOUBLE_EQ(s.WorkHours, 8);
    EXPECT_EQ(s.Info, "Dienstag, 14.04.2026 Soll: 8:00 h / Ist: 2:00 h");
    // The break of the day model gets its own part between Soll and Ist. It is a different value
    // from the break entered in the input, which does not appear in this line.
    f.DayModelBreakMinutes = 45;
    EXPECT_EQ(HLWTFullDayStatus(in, f, now).Info, "Dienstag, 14.04.2026 Soll: 8:00 h / Pause: 45 min / Ist: 2:00 h");
}

class WTFullDayEntryDB : public WTTotals {
protected:
    // The live stamps of the user as "hh:nn in/out (w/p)" in time order.
    std::string Stamps() {
        // Cancelled stamps are left out, so the expected strings describe only what still counts
        // for the user.
        auto q = HLDBOpenSql(C(),
                             "select stamptime, stamptype, stampmode from worktimestamps where storniert is null "
                             "and user_nr = :nr order by stamptime",
                             P(kUser), false);
        std::string out;
        // A stamp becomes, for example, "14 12:00 in(p); " with the day of the month in front.
        // Type 0 is in and anything else is out; mode 1 adds the (p). The separator also follows
        // the last stamp, so a complete expected string ends with it.
        for (q->First(); !q->Eof(); q->Next())
            out += FormatDateTime("dd hh:nn", q->FieldByName("stamptime").AsDateTime()) +
                   (q->FieldByName("stamptype").AsInteger() == 0 ? " in" : " out") +
                   (q->FieldByName("stampmode").AsInteger() == 1 ? "(p)" : "") + "; ";
        return out;
    }
};

TEST_P(WTFullDayEntryDB, TheWriterEntersPairsBreaksAndMidnightSplits) {
    // the employee logs in with the right to add work times
    fEmployee = LogInWith(kUser, {hlrights::AddWorktime});
    const TDateTime now = Now();
    THLWTFullDayInput in{kUser, "", "Nachtrag", kDay, T(8), T(16, 30), T(12), T(12, 30)};
    std::string nr;
    ASSERT_TRUE(HLWTFullDaySave(A(), fEmployee, in, THLWTFullDayFacts{}, now, nr));
    EXPECT_FALSE(nr.empty());
    // One entry with a break becomes three pairs: work up to the break, the break itself marked
    // (p), and work after it. Neighbouring pairs share their time, so 12:00 and 12:30 each occur
    // twice.
    EXPECT_EQ(Stamps(), "14 08:00 in; 14 12:00 out; 14 12:00 in(p); 14 12:30 out(p); 14 12:30 in; 14 16:30 out; ");
    // Hours already there: asked; No writes nothing.
    THLWTFullDayFacts there;
    // This question rests on the facts handed in, not on stored stamps: 13 April has none at this
    // point, yet 8 hours in the facts are enough to ask.
    there.ActualHours = 8;
    fDialogs->Answers = {HLDialogIdNo};
    // An end earlier than the start means the next morning, here 14 April at 06:00. The two zeros
    // stand for no break.
    THLWTFullDayInput night{kUser, "", "", kDay - 1, T(22), T(6), 0, 0};
    EXPECT_FALSE(HLWTFullDaySave(A(), fEmployee, night, there, now, nr));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Zeiten bereits vorhanden|Für Montag, 13.04.2026 wurden bereits 8,00 Stunden "
                                  "eingetragen.\r\n\r\nWollen Sie den Zeitraum trotzdem eintragen?");
    // A range inside a pair already there: asked; No writes nothing.
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    const std::string before = Stamps();
    // 09:00 to 11:00 lies inside the stored pair from 08:00 to 12:00. The facts are left empty so
    // that the hours question stays away and the overlap question comes alone.
    THLWTFullDayInput inside{kUser, "", "", kDay, T(9), T(11), 0, 0};
    EXPECT_FALSE(HLWTFullDaySave(A(), fEmployee, inside, THLWTFullDayFacts{}, now, nr));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Zeiten überschneiden sich|Der Zeitraum überschneidet sich mit einem bereits "
                                  "vorhandenem Zeitraum.\r\n\r\nWollen Sie die Zeiten trotzdem eintragen?");
    EXPECT_EQ(Stamps(), before);
    // A shift over midnight is split at midnight.
    ASSERT_TRUE(HLWTFullDaySave(A(), fEmployee, night, THLWTFullDayFacts{}, now, nr));
    // The first 52 characters are exactly these four stamps without the last separator; the six
    // older stamps of the 14th follow them.
    EXPECT_EQ(Stamps().substr(0, 52), "13 22:00 in; 13 23:59 out; 14 00:00 in; 14 06:00 out");
    // Future times are refused with the message.
    THLWTFullDayInput future{kUser, "", "", Date(), T(9), T(11), 0, 0};
    // The save has to check this itself, since the state leaves the Save button enabled for a go
    // in the future.
    EXPECT_FALSE(HLWTFullDaySave(A(), fEmployee, future, THLWTFullDayFacts{}, now, nr));
    EXPECT_EQ(fDialogs->Shown.back(), "Eingabeprüfung|Sie können keine Stempelung für die Zukunft eintragen.");
}

TEST_P(WTFullDayEntryDB, TheStoredLimitsHoldForEveryoneButTheBuiltInAdministrator) {
    // the settings dialog limits times added afterwards to 7 days back and changes to 14
    StartProgram().WriteSystemSettings([](TSysConfiguration& s) {
        s.WTManualEntryRangeActive = true;
        s.WTManualEntryRangeDays = 7;
        s.WTEditTimesRangeActive = true;
        s.WTEditTimesRangeDays = 14;
    });
    const THLUserContext employee = LogInWith(kUser, {hlrights::AddWorktime});
    // The flag is written before the login because the user context takes it over there, as the
    // assertion below confirms. This user shows that the flag alone does not lift the limits.
    Exec("update users set admin = 1 where user_nr = :nr", P(kSupervisor));
    const THLUserContext flagged = LogInWith(kSupervisor, {hlrights::AddWorktime});
    ASSERT_TRUE(flagged.Admin);
    const THLUserContext builtIn = LogIn(HLAdminUserNr);
    ASSERT_EQ(builtIn.UserNr, HLAdminUserNr);
    const std::string manual = "Nachträge können nur 7 Tage rückwirkend vorgenommen werden.",
                      editable = "Änderungen können nur 14 Tage rückwirkend vorgenommen werden.";
    // Counted back from the fixture's 15 April these are 5, 12 and 30 days: within both limits,
    // beyond the 7 days only, and beyond the 14 days as well.
    const TDateTime lastWeek = EncodeDate(2026, 4, 10), twoWeeks = EncodeDate(2026, 4, 3),
                    lastMonth = EncodeDate(2026, 3, 16);
    const struct {
        const char* Name;
        // A reference, so the three contexts above must live as long as the table.
        const THLUserContext& Acting;
        TDateTime Day;
        std::string Manual, Editable;
    } cases[] = {
        {"the employee, yesterday", employee, kDay, "", ""},
        {"the employee, within both limits", employee, lastWeek, "", ""},
        {"the employee, beyond the entry limit", employee, twoWeeks, manual, ""},
        {"the employee, beyond both", employee, lastMonth, manual, editable},
        {"a user with the administrator flag", flagged, lastMonth, manual, editable},
        {"the built-in administrator", builtIn, lastMonth, "", ""},
    };
    for (const auto& c : cases) {
        // The times belong to kUser in every case and only the acting user differs, so the limits
        // follow the person who enters the times, not the employee they are entered for.
        const THLWTFullDayFacts facts = HLWTReadFullDayFacts(A(), c.Acting, Sys(), kUser, c.Day);
        EXPECT_EQ(facts.ManualEntryText, c.Manual) << c.Name;
        EXPECT_EQ(facts.EditableText, c.Editable) << c.Name;
        const THLWTFullDayInput in{kUser, "", "", c.Day, T(8), T(16, 30), T(12), T(12, 30)};
        // No case has the change limit without the entry limit, so Save is expected to follow the
        // entry text.
        EXPECT_EQ(HLWTFullDayStatus(in, facts, Now()).SaveEnabled, c.Manual.empty()) << c.Name;
    }
}

// Only the database tests are bound to SQLite here; the state table above is a plain TEST and runs
// once without a database kind.
INSTANTIATE_TEST_SUITE_P(Kinds, WTFullDayEntryDB, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
