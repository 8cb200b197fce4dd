/*
 * Seeds three employees and four absence types, then reads the calendar as kAnna and checks the
 * filled rows. A test adds absences with Day, chooses the rights with LogInWith, sets fRows.Filter
 * and calls Read, which derives the period, builds the SQL for the acting user and fills fRows.
 * Rows and sums are those of the last Read, so a change of rights, data or period shows only after
 * another one. The list test leaves fRows unread and drives a list core with a binding that has
 * its own filter and rows.
 */
#pragma once
// The team absence calendar's rows on a real database (each test in a database of its own): a row per master
// employee with its day slots, the absence days of the period put into their slots, the vacation and sick sums,
// and the acting user's visibility (all employees with the right, else only the own absences). The clock stands at
// Thursday 19 March 2026.
#include "core/HLClock.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/HLWTAbsencesTeam.h"
#include "screens/worktime/HLWTAbsencesTeamList.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtabsdb {

using namespace hl::test::patchlevel;
using namespace hl::test::wtrows;

const std::string kAnna = Id(101), kBert = Id(102), kOther = Id(103);
const std::string kSick = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";

// Shares one acting user and one set of rows among its helpers. fRows.Filter survives a Read, so a
// test with several reads changes only the fields that differ.
class WTAbsencesTeam : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel returns from that function only;
        // without this check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDate(2026, 3, 19) + 0.5));
        WTCreateCaches();
        for (const auto& [user, name] : {std::pair{kAnna, "Anna"}, std::pair{kBert, "Bert"}, std::pair{kOther, "Olga"}})
            InsertRow(C(), "users",
                      {V("user_nr", user), V("shortcut", name), V("firstname", name), V("lastname", "X")});
        // The category and the half-day mark come from the type, not from the absence row: both
        // vacation types share a category, but the half one adds 0.5 to the sum.
        const struct {
            std::string Nr;
            const char* Shortcut;
            int Category;
            int Halfday;
        } types[] = {{std::string(WTAbsencetypeUrlaubNr), "U", wtatcVacation, 0},
                     {std::string(WTAbsencetypeUrlaubHalfNr), "U½", wtatcVacation, 1},
                     {kSick, "K", wtatcSick, 0},
                     {std::string(WTAbsencetypeZeitausgleichNr), "ZA", wtatcZeitausgleich, 0}};
        for (const auto& t : types)
            InsertRow(C(), "absencetypes",
                      {V("absencetype_nr", t.Nr), V("shortcut", t.Shortcut), V("absencetypename", t.Shortcut),
                       I("category", t.Category), I("halfday", t.Halfday), I("active", 1)});
        // Has to follow the inserts, because it reads the types back from the table just filled.
        ASSERT_TRUE(ReadAbsencetypes(*C()));
        LogInWith({});
        // Stands in for the name lookup. It answers "Bert X" for kOther too, so the tests on fRows
        // tell the employees apart by position.
        fRows.Username = [](const THLUserContext*, const std::string& user, THLADConnection*) {
            return user == kAnna ? "Anna X" : "Bert X";
        };
    }
    // Renews the caches so that the types read here do not stay for the next test, and ends the
    // fixed clock before the base class takes the database down.
    void TearDown() override {
        WTCreateCaches();
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    // Anna's own rights group holds exactly these rights; she acts as her next login reads her.
    void LogInWith(const std::vector<std::string>& rights) {
        // The rights are stored and committed before the login, because fActing carries what that
        // login read; changing the group alone would leave the acting user as before.
        SetOwnRights(C(), kAnna, rights);
        Commit();
        fActing = LoginUser(*C(), kAnna);
    }
    // Writes 8 hours and daytime 0 for whatever type is given, so a half day differs from a whole
    // one only by its type.
    void Day(const std::string& user, TDateTime day, const std::string& type) {
        InsertRow(C(), "absencedays",
                  {V("absenceday_nr", CreateGUIDString()), V("user_nr", user), D("itemdate", day),
                   V("absencetype_nr", type), N("hours", 8), I("daytime", 0)});
    }
    void Read(TqdHLVisibilityMode mode) {
        HLWTAbsencesTeamSetPeriod(fRows.Filter);
        THLWTAbsencesVisibility v;
        v.Mode = mode;
        const THLListSQL sql = HLWTAbsencesTeamBuildSQL(fRows.Filter, fActing, v, 0);
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, true);
        // A failed assertion leaves only Read; the calling test goes on with the rows of an
        // earlier Read, or with none.
        ASSERT_TRUE(q) << sql.SQL;
        fRows.Fill(q.get());
    }
    std::string Codes(const TAbsenceTeamRec& row) const {
        std::string codes;
        // An empty slot becomes a dot, so gaps keep their place. Codes differ in length ("K",
        // "ZA"), so a position in the string is not a day number.
        for (const TAbsenceDayRec& slot : row.Absences) codes += slot.absencetext.empty() ? "." : slot.absencetext;
        return codes;
    }
    THLUserContext fActing;
    THLWTAbsencesTeamRows fRows;
    std::unique_ptr<ScopedFixedClock> fClock;
};

TEST_P(WTAbsencesTeam, RowsSlotsAndSums) {
    if (IsSkipped()) return;
    const TDateTime march = EncodeDate(2026, 3, 1);
    Day(kAnna, march + 1, std::string(WTAbsencetypeUrlaubNr));
    Day(kAnna, march + 2, std::string(WTAbsencetypeUrlaubHalfNr));
    Day(kAnna, march + 6, std::string(WTAbsencetypeUrlaubNr)); // a Saturday
    Day(kAnna, march + 9, kSick);
    Day(kAnna, march + 10, std::string(WTAbsencetypeZeitausgleichNr));
    Day(kAnna, EncodeDate(2026, 4, 1), kSick); // outside the month
    Day(kBert, march + 3, kSick);
    LogInWith({hlrights::SeeAbsencesOfCompany});
    fRows.Filter.ViewMode = wtabtvmMonth;
    fRows.Filter.FilterYear = 2026;
    fRows.Filter.FilterMonth = 3;
    fRows.Filter.MasterUser_Nr = kAnna + ";" + kBert + ";" + kOther;
    Read(hlvmAll);
    ASSERT_EQ(fRows.Rows.size(), 3u);
    EXPECT_EQ(fRows.Rows[0].Absences.size(), 31u);
    // Slot by slot: 1 March empty, U on the 2nd, U½ on the 3rd, three empty days, U on the 7th,
    // two empty days, K on the 10th, ZA on the 11th, then 20 empty days up to the 31st. The sick
    // day of 1 April must not appear.
    EXPECT_EQ(Codes(fRows.Rows[0]), ".UU½...U..KZA" + std::string(20, '.'));
    EXPECT_DOUBLE_EQ(fRows.Rows[0].rowsumvacation, 1.5) << "the Saturday counts only with weekends shown";
    EXPECT_DOUBLE_EQ(fRows.Rows[0].rowsumsick, 1);
    EXPECT_DOUBLE_EQ(fRows.Rows[1].rowsumsick, 1);
    EXPECT_TRUE(fRows.Rows[2].Absences[6].isweekend) << "an employee without absences gets initialised slots";
    EXPECT_DOUBLE_EQ(fRows.Rows[2].Absences[0].itemdate, march);
    fRows.Filter.ShowWeekends = true;
    // Adds up the rows already loaded, without a new query: 1 + 0.5 + 1 for the Saturday gives
    // 2.5.
    fRows.RecalcSums();
    EXPECT_DOUBLE_EQ(fRows.Rows[0].rowsumvacation, 2.5);
    // Without the rights: only the own absences (the master rows stay, empty).
    LogInWith({});
    Read(hlvmAll);
    // The mode still asks for all employees; it is the missing right of the acting user that
    // empties the row of kBert.
    EXPECT_EQ(Codes(fRows.Rows[1]), std::string(31, '.'));
    EXPECT_NE(Codes(fRows.Rows[0]), std::string(31, '.'));
    // A leap year's year view has 366 slots; 31 December gets its own.
    Day(kAnna, EncodeDate(2028, 12, 31), kSick);
    LogInWith({hlrights::SeeAbsencesOfCompany});
    fRows.Filter.ViewMode = wtabtvmYear;
    fRows.Filter.FilterYear = 2028;
    Read(hlvmAll);
    ASSERT_EQ(fRows.Rows[0].Absences.size(), 366u);
    // Slots count from 0, so the 366th day of 2028 has index 365. FilterMonth is still 3 from
    // above and plays no part in the year view.
    EXPECT_EQ(fRows.Rows[0].Absences[365].absencetext, "K");
}

TEST_P(WTAbsencesTeam, QuotesInFilterValuesStayValues) {
    if (IsSkipped()) return;
    fRows.Filter.FilterYear = 2026;
    fRows.Filter.FilterMonth = 3;
    fRows.Filter.MasterUser_Nr = "x' or '1'='1;" + kAnna;
    fRows.Filter.FilterAbsencetype_Nr = "{x'); drop table users; --}";
    HLWTAbsencesTeamSetPeriod(fRows.Filter);
    // Looking at the text is not enough: the statement is opened below as well, so the parameters
    // must fit it and the odd values must not break its syntax.
    const THLListSQL sql = HLWTAbsencesTeamBuildSQL(fRows.Filter, fActing, {}, 0);
    EXPECT_EQ(sql.SQL.find("drop"), std::string::npos);
    EXPECT_EQ(sql.SQL.find("'1'"), std::string::npos);
    EXPECT_TRUE(HLDBOpenSql(C(), sql.SQL, sql.Params, true));
}

// The calendar on the list core: a node per employee, the name, sum and day texts, the month's columns with the
// weekends hidden.
TEST_P(WTAbsencesTeam, ListShowsRowsAndColumns) {
    if (IsSkipped()) return;
    Day(kAnna, EncodeDate(2026, 3, 2), std::string(WTAbsencetypeUrlaubNr));
    Day(kAnna, EncodeDate(2026, 3, 3), std::string(WTAbsencetypeUrlaubHalfNr));
    // Bert's day total of Wednesday: its actual hours show in the day without absence ("Zeiten anzeigen")
    const std::string request = Id(801);
    InsertRow(C(), "monthtotalrequests",
              {V("monthtotalrequest_nr", request), V("user_nr", kBert), I("year", 2026), I("month", 3)});
    InsertRow(C(), "worktimetotals",
              {V("worktimetotal_nr", Id(802)), V("user_nr", kBert), D("fromtime", EncodeDate(2026, 3, 4)),
               N("actualhours", 7.5), V("monthtotalrequest_nr", request)});
    LogInWith({hlrights::SeeAbsencesOfCompany});
    TqdMemIniFile store;
    store.SetText("[Start]\nx=1\n");
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{6B1F3C0E-2D4A-4E8B-9C1D-0A5F7E3B2C11}");
    THLWTAbsencesTeamListBinding binding;
    binding.Connection = C();
    binding.Acting = &fActing;
    binding.Visibility.Mode = hlvmAll;
    // The binding reads into its own rows; only the name lookup is borrowed from the fixture.
    binding.Rows.Username = fRows.Username;
    binding.Rows.Filter.FilterYear = 2026;
    binding.Rows.Filter.FilterMonth = 3;
    binding.Rows.Filter.MasterUser_Nr = kAnna + ";" + kBert;
    core.SetDefinition(&binding);
    core.Initialize();
    ASSERT_TRUE(core.Read());
    ASSERT_EQ(core.Nodes().Root().Children.size(), 2u);
    const THLTreeNode& anna = *core.Nodes().Find(kAnna);
    EXPECT_EQ(anna.Value(0), "Anna X");
    EXPECT_EQ(anna.Value(1), "1,5");
    // The day columns begin at 3 and count from 0, so 3 + 1 is 2 March and 3 + 3 is 4 March.
    EXPECT_EQ(anna.Value(3 + 1), "U");
    EXPECT_EQ(anna.Value(3 + 2), "U½");
    EXPECT_EQ(anna.Value(3 + 3), " ");
    ASSERT_EQ(core.Columns().size(), 3u + 31u);
    EXPECT_FALSE(core.Columns()[3].Visible) << "1 March 2026 is a Sunday";
    EXPECT_TRUE(core.Columns()[4].Visible);
    EXPECT_EQ(core.Columns()[4].Caption, "Mo\r02.");
    ASSERT_TRUE(binding.Rows.Filter.ShowHours) << "on by default";
    const THLTreeNode& bert = *core.Nodes().Find(kBert);
    EXPECT_EQ(bert.Value(3 + 3), FormatFloat("0.00", 7.5));
    // 5 March has neither an absence nor a day total, and the cell then holds a blank, not "0,00".
    EXPECT_EQ(bert.Value(3 + 4), " ") << "no total, no hours";
    const std::string hint = binding.Hint(core, bert, 3 + 3).value_or("");
    EXPECT_NE(hint.find("Ist-Zeit: 7:30"), std::string::npos) << hint;
}

} // namespace hl::test::wtabsdb
