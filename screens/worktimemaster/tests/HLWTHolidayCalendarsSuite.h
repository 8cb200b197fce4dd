/*
 * Runs the holiday calendar statements and the list built on them against a real test database,
 * with parameterised tests that share one fixture. The fixture commits three calendars and three
 * templates, logs in a user with the holiday rights and installs scripted dialogs. Tests then
 * either call the SQL builders and WTSetHolidayAssigned directly, or build a list, read it and
 * drive it by ticks and popup commands. Results are checked in the tree and again by counting
 * rows, so a display that is right over wrong data still fails. Rights and dialog answers have to
 * be set before the list or command that uses them.
 */
#pragma once
// The holiday calendars' statements on every database kind: the calendars of a country (the filter value bound,
// an unknown country taken as "DE"), the templates of the country, the ticks that insert, cancel and restore a
// holidays row of the year (the year column in its escape form), the rows of the year; the list with its days and
// ticks, its assignment filter, a new calendar from the input dialog and the delete. One test file per kind
// instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"
#include "screens/worktimemaster/HLWTHolidayCalendarTree.h"

#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLTestDialogs.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/tests/WTTestRows.h"

#include "worktime/WTFuncsCaches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

// Holds the rows, the user and the dialogs the tests start from. SetUp inserts no holidays row, so
// a test that needs an assigned day creates it first with WTSetHolidayAssigned.
class WTHolidayCalendarsDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kBavaria = Id(401), kVienna = Id(402), kNoCountry = Id(403);
    // kEasterMonday keys the template named "Christi Himmelfahrt", which is the name to look for
    // in the expected results.
    const std::string kNewYear = Id(411), kEasterMonday = Id(412), kNational = Id(413);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal failure in the helper leaves only the helper, so it has to be asked for here;
        // without the return the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        InsertRow(
            C(), "holidaycalendars",
            {V("holidaycalendar_nr", kBavaria), V("calendarname", "Bayern"), V("countrycode", "DE"), I("active", 1)});
        InsertRow(
            C(), "holidaycalendars",
            {V("holidaycalendar_nr", kVienna), V("calendarname", "Wien"), V("countrycode", "AT"), I("active", 1)});
        // No country code is given: this calendar is expected under DE, AT and CH alike, next to
        // the calendars that carry the country themselves.
        InsertRow(C(), "holidaycalendars",
                  {V("holidaycalendar_nr", kNoCountry), V("calendarname", "Firma"), I("active", 1)});
        // The country codes stand one after the other in one text, and a template counts for each
        // country contained in it: "DEATCH" is found for DE, AT and CH, "DEAT" below not for CH.
        // The year 1900 is not shown; for 2027 the list gives 01.01.2027.
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kNewYear), V("holidayname", "Neujahr"), I("holidaytype", 0),
                   D("date_holiday", EncodeDate(1900, 1, 1)), V("countrycode", "DEATCH")});
        // This template has no date of its own, only its holidaytype; the list has to work out the
        // day for the year, 06.05.2027 in the list test.
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kEasterMonday), V("holidayname", "Christi Himmelfahrt"),
                   I("holidaytype", 12), V("countrycode", "DEAT")});
        InsertRow(C(), "holidaytemplates",
                  {V("holidaytemplate_nr", kNational), V("holidayname", "Nationalfeiertag"), I("holidaytype", 0),
                   D("date_holiday", EncodeDate(1900, 10, 26)), V("countrycode", "AT")});
        Commit();
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(
            *C(), kMe, {hlrights::ViewHolidays, hlrights::NewHoliday, hlrights::EditHoliday, hlrights::DeleteHoliday});
        fDialogs = std::make_shared<TQueuedDialogs>();
        // Lets a test answer input dialogs through InputText, as the new calendar and the copy for
        // another year need.
        fDialogs->ScriptInput = true;
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The interaction is installed globally, so it is taken out here to keep one test's
        // scripted answers from reaching the next.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    using TList = TWTTestList<THLWTHolidayCalendarTree, THLWTHolidayCalendarCommands>;
    // Builds an attached but unread list for the user in fUser at the time of the call; to test
    // other rights, assign fUser first and then call this again. The list lives on the heap
    // because its core keeps pointers to the Store and Definition beside it, which a move would
    // leave dangling.
    std::unique_ptr<TList> List() {
        auto l = std::make_unique<TList>(*C(), fUser);
        // Set before Attach, since Attach ends by initialising the core.
        l->Core.Options.Include(hlopCheckboxSupport);
        l->Attach(*C(), kWTHolidayCalendarsTreeGUID, "holidaycalendar_nr", [this](TqdHLListCore& core, auto& tree) {
            return std::make_unique<THLWTHolidayCalendarCommands>(core, tree, fUser, *C());
        });
        // Pins the year, so that expected dates, weekdays and row counts do not depend on the day
        // the test runs.
        l->Definition.FilterYear = 2027;
        return l;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
    // Returns one field of all rows in statement order, so comparisons check the sorting too. A
    // statement that yields no query fails the test here and returns an empty vector; an expected
    // empty result therefore cannot pass by a failed open.
    std::vector<std::string> Column(const THLListSQL& sql, const char* field) {
        std::vector<std::string> values;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, true);
        EXPECT_TRUE(q) << sql.SQL;
        for (; q && !q->Eof(); q->Next()) values.push_back(q->FieldByName(field).AsString());
        return values;
    }
    // Counts the calendar's rows of one year that are live (storniert is null) or cancelled
    // (storniert is set). Asking for both tells a cancelled row from one that was deleted or
    // inserted twice.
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
    // The text with quotes is just another unknown country and gives the DE rows; put into the
    // statement unbound, its quotes would alter the condition. "CH" is known but has no calendar
    // of its own, so only "Firma" and the one template containing CH remain.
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
    // With a blank country the calendar is found by its number alone: "Wien" belongs to AT and
    // would be missing if blank were taken as DE.
    EXPECT_EQ(Column(WTHolidayCalendarsSQL(kVienna, "", "", wtfshdcAll), "calendarname"),
              std::vector<std::string>{"Wien"});
    // The name filter matches inside the name, "ay" in "Bayern"; below, "neu" finds "Neujahr", so
    // case does not matter either.
    EXPECT_EQ(Column(WTHolidayCalendarsSQL("", "ay", "", wtfshdcAll), "calendarname"),
              std::vector<std::string>{"Bayern"});
    EXPECT_EQ(Column(WTHolidayTemplatesSQL("AT", "neu"), "holidayname"), std::vector<std::string>{"Neujahr"});
    EXPECT_TRUE(Column(WTHolidayCalendarsSQL("", "", "", wtfshdcAssignedCalendarsOnly), "calendarname").empty())
        << "no employment uses a calendar";
}

TEST_P(WTHolidayCalendarsDB, TickingAssignsAndRestoresTheDayOfTheYear) {
    if (IsSkipped()) GTEST_SKIP();
    // Goes in empty and comes back with the key of the inserted row, which the later steps compare
    // against.
    std::string nr;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, nr));
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(Rows(kBavaria, 2027, true), 1);
    // A fresh empty string, so the function has to find the row by calendar, template and year
    // instead of being handed its key.
    std::string looked;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, false, looked)) << "the row looked up";
    EXPECT_EQ(looked, nr);
    EXPECT_EQ(Rows(kBavaria, 2027, true), 0);
    EXPECT_EQ(Rows(kBavaria, 2027, false), 1);
    std::string again;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, again));
    EXPECT_EQ(again, nr) << "the cancelled row restored, none inserted";
    EXPECT_EQ(Rows(kBavaria, 2027, true), 1);
    // Together with the live count of 1 this proves a single row went from live to cancelled and
    // back.
    EXPECT_EQ(Rows(kBavaria, 2027, false), 0);
    std::string none;
    // Taking away a day that has no row reports false, unlike the cancel above, which found one.
    EXPECT_FALSE(WTSetHolidayAssigned(*C(), kBavaria, kEasterMonday, 2027, false, none)) << "nothing to take away";
    std::string other;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2028, true, other));
    EXPECT_NE(other, nr) << "another year, another row";
    // The 2028 row exists by now as well, so the statement must limit by year to return just the
    // first key.
    EXPECT_EQ(Column(WTHolidaysOfYearSQL(2027), "holiday_nr"), std::vector<std::string>{nr});
}

TEST_P(WTHolidayCalendarsDB, TheListTicksFiltersAndCalendars) {
    if (IsSkipped()) GTEST_SKIP();
    std::string nr;
    // Written before the list is read, so that the day is loaded as ticked and not ticked by the
    // user.
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, nr));
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    const auto& top = l->Core.Nodes().Root().Children;
    ASSERT_EQ(top.size(), 2u) << "Bayern and Firma under DE";
    const THLTreeNode& bavaria = *top[0];
    EXPECT_EQ(bavaria.Value(0), "Bayern");
    // Assigned days against the days offered: New Year has a row, the second DE template has none,
    // hence 1 of 2.
    EXPECT_EQ(bavaria.StaticText(0), "(1 / 2)");
    ASSERT_EQ(bavaria.Children.size(), 2u);
    // Days follow the order of their names, not of their dates: "Christi Himmelfahrt" in May comes
    // before "Neujahr" in January.
    const THLTreeNode& ascension = *bavaria.Children[0];
    const THLTreeNode& newyear = *bavaria.Children[1];
    EXPECT_EQ(newyear.Value(1), "01.01.2027 Fr");
    EXPECT_EQ(newyear.CheckState, csCheckedNormal);
    EXPECT_EQ(ascension.Value(1), "06.05.2027 Do");
    EXPECT_EQ(ascension.CheckState, csUncheckedNormal);
    EXPECT_EQ(top[1]->StaticText(0), "(0 / 2)");

    ASSERT_TRUE(l->Core.UserChecked(ascension, csCheckedNormal));
    EXPECT_EQ(Rows(kBavaria, 2027, true), 2) << "the tick wrote the row";
    // Fetched from the tree again and not through the reference taken above, as the tick may have
    // rebuilt the nodes.
    EXPECT_EQ(l->Core.Nodes().Root().Children[0]->StaticText(0), "(2 / 2)");

    l->Commands->ExecutePopupmenuCommand(pmchdcFilterUnassignedDaysOnly);
    // Both days of "Bayern" are assigned by now, so none is left under it, yet the calendar node
    // itself stays. "Firma" keeps its two, and its text is now the plain count "(2)".
    EXPECT_TRUE(l->Core.Nodes().Find(kBavaria)->Children.empty());
    EXPECT_EQ(l->Core.Nodes().Find(kNoCountry)->Children.size(), 2u);
    EXPECT_EQ(l->Core.Nodes().Find(kNoCountry)->StaticText(0), "(2)");
    l->Commands->ExecutePopupmenuCommand(pmchdcFilterShowAll);
    // "Wien" is an AT calendar and appears only after the country changes; the choice is also
    // written to the layout store.
    l->Commands->ExecutePopupmenuCommand(pmchdcFilterCountryAT);
    EXPECT_NE(l->Core.Nodes().Find(kVienna), nullptr);
    EXPECT_NE(l->Store.Text().find("FilterCountrycode=AT"), std::string::npos);

    // Answers are laid out before the commands run, because the dialogs are answered from this
    // script. The text becomes the calendar's name, and its country is expected to be AT, the one
    // filtered at that moment.
    fDialogs->Answers = {HLDialogIdYes};
    fDialogs->InputText = "Tirol";
    l->Commands->ExecutePopupmenuCommand(pmchdcNew);
    EXPECT_EQ(Count("select count(*) from holidaycalendars where calendarname = 'Tirol' and countrycode = 'AT'"), 1);
    // Reads with "Wien" as the key to stand on, so that the delete command acts on that calendar.
    ASSERT_TRUE(l->Core.Read(kVienna));
    l->Commands->ExecutePopupmenuCommand(pmchdcDelete);
    // Counts only rows that are not cancelled, so the check holds whether the delete cancels the
    // row or removes it.
    EXPECT_EQ(Count("select count(*) from holidaycalendars where storniert is null and calendarname = 'Wien'"), 0);
    EXPECT_EQ(l->Core.Nodes().Find(kVienna), nullptr);
}

// The calendar drop-down: "< Alle Kalender >" until a calendar is chosen from its items (the country's
// calendars); the choice limits the list and is kept; "Alle Anzeigen" clears it.
TEST_P(WTHolidayCalendarsDB, TheCalendarDropDownFiltersTheList) {
    if (IsSkipped()) GTEST_SKIP();
    WTCreateCaches();
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    const THLListCommand* button = l->Core.FindCommand(pmchdcFilterHolidaycalendarOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(l->Core.CommandVisible(*button));
    EXPECT_EQ(button->Caption(l->Core, *button), "< Alle Kalender >");
    std::vector<std::string> captions;
    const THLMenuItem* bavaria = nullptr;
    // Kept in a named variable because bavaria points into it and is used after the loop; looping
    // over the returned menu directly would leave that pointer dangling.
    const THLMenuItems items = button->Menu(l->Core);
    for (const THLMenuItem& item : items) {
        if (item.IsSeparator() || !item.Enabled) continue;
        // The star marks the checked item, so one comparison covers captions, order and check
        // mark.
        captions.push_back(item.Caption + (item.Checked ? "*" : ""));
        if (item.Caption == "Bayern") bavaria = &item;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Alle Anzeigen*", "Bayern", "Firma"})) << "the country DE";
    ASSERT_NE(bavaria, nullptr);
    // The item's String1 carries the choice along with the command, so both have to be passed on
    // as a click would.
    l->Commands->ExecutePopupmenuCommand(bavaria->Command, bavaria->String1);
    EXPECT_EQ(button->Caption(l->Core, *button), "Bayern");
    EXPECT_NE(l->Core.Nodes().Find(kBavaria), nullptr);
    EXPECT_EQ(l->Core.Nodes().Find(kNoCountry), nullptr);
    EXPECT_NE(l->Store.Text().find("FilterHolidayCalendar_Nr=" + kBavaria), std::string::npos);
    // The menu is built anew, since the items fetched earlier still hold the check marks from
    // before the choice.
    const THLMenuItems again = button->Menu(l->Core);
    const auto all =
        std::find_if(again.begin(), again.end(), [](const THLMenuItem& i) { return i.Caption == "Alle Anzeigen"; });
    ASSERT_NE(all, again.end());
    EXPECT_FALSE(all->Checked);
    l->Commands->ExecutePopupmenuCommand(all->Command, all->String1);
    EXPECT_EQ(button->Caption(l->Core, *button), "< Alle Kalender >");
    EXPECT_NE(l->Core.Nodes().Find(kNoCountry), nullptr);
}

// "Feiertag deaktivieren" is offered on a day of a calendar whose holiday row is live: not on a day never assigned,
// nor on one unassigned again (its row cancelled), whether by the command or by the tick; and only with the edit
// right.
TEST_P(WTHolidayCalendarsDB, TheDayIsDeactivatedWhileItsHolidayIsLive) {
    if (IsSkipped()) GTEST_SKIP();
    std::string nr;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, nr));
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    // A day's key is the calendar's key, a slash and the template's key, as the same template
    // occurs under several calendars.
    const std::string newYear = kBavaria + "/" + kNewYear, ascension = kBavaria + "/" + kEasterMonday;
    // The command's state depends on the focused row, so the focus is moved first. It stays there
    // afterwards, which is why the day is focused again before the command is executed below.
    const auto offered = [&l](const std::string& key) {
        l->Core.SetFocusedKey(key);
        return l->Commands->CheckEnabled(pmchdcRemoveDay);
    };
    EXPECT_TRUE(offered(newYear));
    EXPECT_FALSE(offered(ascension)) << "never assigned";
    EXPECT_FALSE(offered(kBavaria)) << "a calendar";
    l->Core.SetFocusedKey(newYear);
    l->Commands->ExecutePopupmenuCommand(pmchdcRemoveDay, newYear);
    EXPECT_EQ(Rows(kBavaria, 2027, false), 1) << "the row cancelled";
    ASSERT_TRUE(l->Core.Read());
    EXPECT_FALSE(offered(newYear)) << "its row is cancelled";
    // ticked and unticked in the list: the day's record follows its row
    ASSERT_TRUE(l->Core.UserChecked(*l->Core.Nodes().Find(newYear), csCheckedNormal));
    EXPECT_TRUE(offered(newYear));
    ASSERT_TRUE(l->Core.UserChecked(*l->Core.Nodes().Find(newYear), csUncheckedNormal));
    EXPECT_FALSE(offered(newYear));
    // Leaves the row live again, so that the refusal below can come only from the missing edit
    // right and not from a cancelled row.
    ASSERT_TRUE(l->Core.UserChecked(*l->Core.Nodes().Find(newYear), csCheckedNormal));
    fUser = LoginWithOwnRights(*C(), kMe, {hlrights::ViewHolidays, hlrights::NewHoliday});
    auto withoutEdit = List();
    ASSERT_TRUE(withoutEdit->Core.Read());
    withoutEdit->Core.SetFocusedKey(newYear);
    EXPECT_FALSE(withoutEdit->Commands->CheckEnabled(pmchdcRemoveDay)) << "without the edit right";
}

TEST_P(WTHolidayCalendarsDB, WithoutTheEditRightTheTickIsRefused) {
    if (IsSkipped()) GTEST_SKIP();
    fUser = LoginWithOwnRights(*C(), kMe, {hlrights::ViewHolidays});
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    const THLTreeNode& day = *l->Core.Nodes().Root().Children[0]->Children[0];
    // The box of a user who may not edit is drawn pressed, where the same unassigned day is
    // csUncheckedNormal with the right.
    EXPECT_EQ(day.CheckState, csUncheckedPressed);
    // True does not mean that the tick was written: the refusal shows only in the message and in
    // the table staying empty.
    EXPECT_TRUE(l->Core.UserChecked(day, csCheckedNormal));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown[0], "Rechtesystem|Sie haben keine Rechte um Feiertage zu ändern.");
    EXPECT_EQ(Count("select count(*) from holidays"), 0);
    EXPECT_FALSE(l->Commands->CheckEnabled(pmchdcRecreateDays)) << "the regeneration needs the right to change";
    EXPECT_FALSE(l->Commands->CheckEnabled(pmchdcDuplicate));
}

// "Kopie für weiteres Jahr anlegen": the year typed is read as a whole year from 2020; any other text is answered
// and asked for again with the text as typed, and nothing is written until a year reads (a blank text does nothing).
TEST_P(WTHolidayCalendarsDB, TheYearOfACopyIsReadAsTypedOrRefusedWithTheTextKept) {
    if (IsSkipped()) GTEST_SKIP();
    // answers the first question with the year typed and cancels the next one
    struct TTypedOnce : TQueuedDialogs {
        // InputOk is set before the base class answers, so it applies to this very question.
        // Cancelling from the second question on ends the asking; the same refused text would
        // otherwise be given again and again.
        bool ExecuteInputDialog(THLInputDialogRequest& request) override {
            const bool first = Asked++ == 0;
            InputOk = first;
            return TQueuedDialogs::ExecuteInputDialog(request);
        }
        int Asked = 0;
    };
    const std::string caption = "Feiertagskalender für weiteres Jahr erstellen|Jahr|";
    const struct {
        const char* Typed;
        int Year; // the year whose days are written; 0: refused or nothing done
        bool Answered;
    } cases[] = {
        {"2028", 2028, false}, {"2030,5", 0, true}, {"20a7", 0, true},
        {"2019", 0, true},     {"-2031", 0, true},  {"", 0, false},
    };
    // Puts today into 2027, the year the list is filtered on, so the offered year is 2028 whenever
    // the test runs.
    ScopedFixedClock clock{UTCDateTimeToTimePoint(EncodeDateTime(2027, 6, 1, 10, 0, 0))};
    std::string nr;
    ASSERT_TRUE(WTSetHolidayAssigned(*C(), kBavaria, kNewYear, 2027, true, nr)) << "the year the copy is made of";
    auto l = List();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // New dialogs for each case, so that Asked and Shown start empty and the positions checked
        // below hold.
        auto dialogs = std::make_shared<TTypedOnce>();
        dialogs->ScriptInput = true;
        dialogs->InputText = c.Typed;
        HLSetDialogInteraction(dialogs);
        // Counted afresh per case, because the accepted 2028 has already added rows when the
        // refused texts are tried.
        const int before = Count("select count(*) from holidays");
        ASSERT_TRUE(l->Core.Read(kBavaria));
        ASSERT_TRUE(l->Commands->CheckEnabled(pmchdcDuplicate));
        l->Commands->ExecutePopupmenuCommand(pmchdcDuplicate);
        ASSERT_FALSE(dialogs->Shown.empty());
        EXPECT_EQ(dialogs->Shown[0], caption + "2028|250") << "the next year is offered";
        if (c.Year != 0) {
            EXPECT_GT(Rows(kBavaria, c.Year, true), 0);
            EXPECT_EQ(dialogs->Asked, 1);
            continue;
        }
        EXPECT_EQ(Count("select count(*) from holidays"), before) << "nothing written";
        // A blank text ends the command after the one question, without a message.
        if (!c.Answered) continue;
        // The first question, the message and the repeated question, which is then cancelled.
        ASSERT_EQ(dialogs->Shown.size(), 3u);
        EXPECT_EQ(dialogs->Shown[1], "Eingabeprüfung|\"" + std::string(c.Typed) + "\" ist keine gültige Zahl.");
        EXPECT_EQ(dialogs->Shown[2], caption + c.Typed + "|250") << "asked again with the text as typed";
    }
    // Puts the fixture's dialogs back in place of those of the last case.
    HLSetDialogInteraction(fDialogs);
}

} // namespace hl::test::wtmaster
