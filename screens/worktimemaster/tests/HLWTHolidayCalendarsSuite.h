#pragma once
// The holiday calendars' statements on every database kind: the calendars of a country (the filter value bound,
// an unknown country taken as "DE"), the templates of the country, the ticks that insert, cancel and restore a
// holidays row of the year (the year column in its escape form), the rows of the year. One test file per kind
// instantiates the suite.
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"

#include "core/HLDateTime.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTHolidayCalendarsDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kBavaria = Id(401), kVienna = Id(402), kNoCountry = Id(403);
    const std::string kNewYear = Id(411), kEasterMonday = Id(412), kNational = Id(413);

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(
            C(), "holidaycalendars",
            {V("holidaycalendar_nr", kBavaria), V("calendarname", "Bayern"), V("countrycode", "DE"), I("active", 1)});
        InsertRow(
            C(), "holidaycalendars",
            {V("holidaycalendar_nr", kVienna), V("calendarname", "Wien"), V("countrycode", "AT"), I("active", 1)});
        InsertRow(C(), "holidaycalendars",
                  {V("holidaycalendar_nr", kNoCountry), V("calendarname", "Firma"), I("active", 1)});
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kNewYear), V("holidayname", "Neujahr"), I("holidaytype", 0),
                   D("date_holiday", EncodeDate(1900, 1, 1)), V("countrycode", "DEATCH")});
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kEasterMonday), V("holidayname", "Christi Himmelfahrt"),
                   I("holidaytype", 12), V("countrycode", "DEAT")});
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kNational), V("holidayname", "Nationalfeiertag"), I("holidaytype", 0),
                   D("date_holiday", EncodeDate(1900, 10, 26)), V("countrycode", "AT")});
        Commit();
        C()->HLUserNr = kMe;
    }
    std::vector<std::string> Column(const THLListSQL& sql, const char* field) {
        std::vector<std::string> values;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, true);
        EXPECT_TRUE(q) << sql.SQL;
        for (; q && !q->Eof(); q->Next()) values.push_back(q->FieldByName(field).AsString());
        return values;
    }
    int Rows(const std::string& calendar, int year, bool live) {
        THLDBParams p = THLDBParams::Texts({{"c", calendar}});
        p.Add("y", Variant(year));
        return Count(std::string("select count(*) from holidays where holidaycalendar_nr = :c and {id year} = :y and "
                                 "storniert is ") +
                         (live ? "null" : "not null"),
                     p);
    }
};

TEST_P(WTHolidayCalendarsDB, CalendarsAndTemplatesOfACountry) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        std::string Country;
        std::vector<std::string> Calendars, Templates;
    } cases[] = {
        {"DE", {"Bayern", "Firma"}, {"Christi Himmelfahrt", "Neujahr"}},
        {"AT", {"Firma", "Wien"}, {"Christi Himmelfahrt", "Nationalfeiertag", "Neujahr"}},
        {"de' or '1'='1", {"Bayern", "Firma"}, {"Christi Himmelfahrt", "Neujahr"}},
        {"CH", {"Firma"}, {"Neujahr"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Column(WTHolidayCalendarsSQL("", "", c.Country, wtfshdcAll), "calendarname"), c.Calendars)
            << c.Country;
        EXPECT_EQ(Column(WTHolidayTemplatesSQL(c.Country, ""), "holidayname"), c.Templates) << c.Country;
    }
    EXPECT_EQ(Column(WTHolidayCalendarsSQL(kVienna, "", "", wtfshdcAll), "calendarname"),
              std::vector<std::string>{"Wien"});
    EXPECT_EQ(Column(WTHolidayCalendarsSQL("", "ay", "", wtfshdcAll), "calendarname"),
              std::vector<std::string>{"Bayern"});
    EXPECT_EQ(Column(WTHolidayTemplatesSQL("AT", "neu"), "holidayname"), std::vector<std::string>{"Neujahr"});
    EXPECT_TRUE(Column(WTHolidayCalendarsSQL("", "", "", wtfshdcAssignedCalendarsOnly), "calendarname").empty())
        << "no employment uses a calendar";
}

TEST_P(WTHolidayCalendarsDB, TickingAssignsAndRestoresTheDayOfTheYear) {
    if (IsSkipped()) GTEST_SKIP();
    std::string nr;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, nr));
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(Rows(kBavaria, 2027, true), 1);
    std::string looked;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, false, looked)) << "the row looked up";
    EXPECT_EQ(looked, nr);
    EXPECT_EQ(Rows(kBavaria, 2027, true), 0);
    EXPECT_EQ(Rows(kBavaria, 2027, false), 1);
    std::string again;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, again));
    EXPECT_EQ(again, nr) << "the cancelled row restored, none inserted";
    EXPECT_EQ(Rows(kBavaria, 2027, true), 1);
    EXPECT_EQ(Rows(kBavaria, 2027, false), 0);
    std::string none;
    EXPECT_FALSE(WTSetHolidayAssigned(*C(), kBavaria, kEasterMonday, 2027, false, none)) << "nothing to take away";
    std::string other;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2028, true, other));
    EXPECT_NE(other, nr) << "another year, another row";
    EXPECT_EQ(Column(WTHolidaysOfYearSQL(2027), "holiday_nr"), std::vector<std::string>{nr});
}

} // namespace hl::test::wtmaster
