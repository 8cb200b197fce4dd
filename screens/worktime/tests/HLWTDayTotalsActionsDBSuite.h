/*
 * Runs list commands against a database and checks their effect in the tables, in the loaded list
 * and in the questions asked. A test writes days and month requests, loads them with ReadList, and
 * lets Actions build a command object over the shared fArgs, fList and fMe. Questions take their
 * replies from fDialogs->Answers and are logged in fDialogs->Shown as title and text. What Execute
 * returns tells whether the list has to be read again, not whether something was done. Rows
 * inserted or rights changed later count only after another ReadList or login.
 */
#pragma once
// The commands of the daily totals list through the work-time model on a database, with scripted answers:
// recalculating a month, setting an absence type on selected days (one question per current type), ignoring
// errors, deleting days (a closed month's day stays), confirming a month and taking the confirmation back, and the
// period commands.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsActions.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/tests/HLWTDayTotalsTestLookups.h"

#include "core/datefuncCalendar.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtdaytotals {

using namespace hl::test::wttotals;

class WTDayTotalsActionsDB : public WTDayTotalsDB {
protected:
    // The login comes before Args, and the list stays empty: a test calls ReadList itself once its
    // days are in the table.
    void SetUp() override {
        WTDayTotalsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartAndLogIn({});
        fArgs = Args();
    }
    void ReadList() { ASSERT_TRUE(HLWTDayTotalsRead(A(), fArgs, fList)); }
    // The first selected day is also the focused one, and an empty selection means no focus. The
    // object works on the fixture's own fArgs and fList, so a command's changes can be checked
    // there afterwards.
    THLWTDayTotalsActions Actions(std::vector<std::string> selected) {
        THLWTDayTotalsActions actions(A(), fMe, Sys(), fArgs, fList);
        // Must come before the move below, which leaves the vector without its contents.
        actions.FocusedNr = selected.empty() ? std::string() : selected.front();
        actions.SelectedNrs = std::move(selected);
        return actions;
    }
    // Counts rows that are not cancelled, so a deleted day drops out even if its row stays in the
    // table.
    int LiveDays(const std::string& user) {
        return Count("select count(*) from worktimetotals where storniert is null and user_nr = :nr", P(user));
    }
    // The column name becomes part of the statement, since a parameter cannot stand for a column;
    // the number is bound.
    std::string Column(const std::string& nr, const std::string& column) {
        return Text("select " + column + " from worktimetotals where worktimetotal_nr = :nr", P(nr));
    }
    THLWTDayTotalsReadArgs fArgs;
    THLWTDayTotals fList;
};

TEST_P(WTDayTotalsActionsDB, RecalculatingAMonthComputesEveryWorkDayAndSeveralUsersAreAskedFirst) {
    ReadList();
    EXPECT_EQ(LiveDays(kUser), 0);
    fArgs.Filter.MasterUser_Nr = kUser;
    ASSERT_TRUE(Actions({}).Execute(pmcwttRecalcMonth));
    // March 2026 starts on a Sunday and has 22 days from Monday to Friday. The check is a lower
    // bound, so totals for other days do not upset it.
    EXPECT_GE(LiveDays(kUser), 22) << "the work days of March 2026";
    EXPECT_TRUE(fDialogs->Shown.empty());
    // Two users: declined, nothing is computed for the second.
    MeWith({hlrights::EditDayTotals});
    fArgs.Filter.MasterUser_Nr = kUser + ";" + kUser2;
    // The question depends on the number of employees in the filter: the single one above was
    // recalculated without a dialog, two have to be confirmed.
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(Actions({}).Execute(pmcwttRecalcMonth));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Tagessummen neu berechnen|Wollen Sie wirklich die Tagessummen für 2 Mitarbeiter neu "
                                  "berechnen?");
    EXPECT_EQ(LiveDays(kUser2), 0);
    // Without the edit right another user is skipped silently.
    WithdrawRightsByRules(C(), kUser, {hlrights::EditDayTotals});
    // Withdrawing the right changes only the database; fMe has to be read by a new login before
    // the command sees it.
    fMe = LogIn(kUser);
    fDialogs->Answers = {HLDialogIdYes};
    // The result is true although kUser2 gets no totals: the own month was still recalculated, and
    // the skipped employee is not reported.
    EXPECT_TRUE(Actions({}).Execute(pmcwttRecalcMonth));
    EXPECT_EQ(LiveDays(kUser2), 0);
}

TEST_P(WTDayTotalsActionsDB, AnAbsenceTypeOverwritesAfterOneQuestionPerType) {
    InsertAbsenceTypes();
    const std::string a = Day(kUser, EncodeDate(2026, 3, 2), 0, 8, 0, kVacation);
    const std::string b = Day(kUser, EncodeDate(2026, 3, 3), 0, 8, 0, kVacation);
    const std::string c = Day(kUser, EncodeDate(2026, 3, 4), 8, 8, 0);
    const std::string closed = Request(kUser, 2026, 3, 1, true, false, false, false);
    const std::string d = Day(kUser, EncodeDate(2026, 3, 5), 8, 8, 0, kEmpty, "", closed);
    ReadList();
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(Actions({a, b, c, d}).Execute(pmcwttSetAbsencetype, kSick));
    // The days a and b both hold vacation, so the answer for a covers b too. Day c has no absence
    // to overwrite and raises no question.
    ASSERT_EQ(fDialogs->Shown.size(), 1u) << "one question for the two vacation days";
    EXPECT_EQ(fDialogs->Shown[0], "Abwesenheit überschreiben|Für den 02.03.2026 ist bereits die Abwesenheit \"Urlaub\" "
                                  "gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"Krank\" überschreiben?");
    THLDBParams p;
    p.Add("t", Variant(kSick));
    // Three sick days: a, b and c. Day d belongs to the confirmed month and keeps its state.
    EXPECT_EQ(Count("select count(*) from absencedays where storniert is null and absencetype_nr = :t", p), 3)
        << "the day of the confirmed month is left alone";
    // Declined: nothing changes.
    ReadList();
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(Actions({a}).Execute(pmcwttSetAbsencetype, kVacation));
    EXPECT_EQ(Count("select count(*) from absencedays where storniert is null and absencetype_nr = :t", p), 3);
}

TEST_P(WTDayTotalsActionsDB, BreaksStampsAndWholeDaysEnteredAfterwards) {
    const std::string empty = Day(kUser, EncodeDate(2026, 3, 2), 0, 8, 0);
    const std::string worked = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0);
    ReadList();
    const auto stamps = [&] {
        return Count("select count(*) from worktimestamps where storniert is null and user_nr = :nr", P(kUser));
    };
    // No InputTimeRange is set on this object, so the command has nowhere to get the times from
    // and leaves without a stamp.
    EXPECT_FALSE(Actions({worked}).Execute(pmcwttNewBreak)) << "no input: nothing";
    // A whole day only where no hours are: come, break (closing, pause pair, reopening) and go.
    EXPECT_TRUE(Actions({empty, worked}).Execute(pmcwttFillEmptyDays));
    // Six stamps, all for the empty day: come, four for the break, go. The worked day already has
    // 8 hours and gets none.
    EXPECT_EQ(stamps(), 6);
    // A come and a go stamp of the row's employee, preset with the day at 00:00.
    std::vector<std::string> asked;
    // Makes an input callback that notes the preset moment before replacing its time. The hour is
    // captured by value because the callback outlives this call; asked is shared by reference, so
    // both commands write to one log.
    const auto at = [&](int hour) {
        return [&asked, hour](const std::string& caption, const std::string& label, TDateTime& moment) {
            asked.push_back(caption + "|" + label + "|" + FormatDateTime("dd.mm.yyyy hh:nn", moment));
            moment = DateOf(moment) + EncodeTime(hour, 0, 0, 0);
            return true;
        };
    };
    THLWTDayTotalsActions come = Actions({worked});
    come.InputDateTime = at(9);
    EXPECT_TRUE(come.Execute(pmcwttTimestampAddComes));
    THLWTDayTotalsActions go = Actions({worked});
    go.InputDateTime = at(17);
    EXPECT_TRUE(go.Execute(pmcwttTimestampAddLeaves));
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Nachstempeln|Kommt|03.03.2026 00:00", "Nachstempeln|Geht|03.03.2026 00:00"}));
    EXPECT_EQ(stamps(), 8);
    // A break inside that presence.
    THLWTDayTotalsActions pause = Actions({worked});
    std::string caption;
    // Hands back times of day without a date; the day comes from the selected row, as the caption
    // shows. 12:00 to 12:30 lies within the stamps of 9:00 and 17:00 set above.
    pause.InputTimeRange = [&](const std::string& text, TDateTime& from, TDateTime& till) {
        caption = text;
        from = EncodeTime(12, 0, 0, 0);
        till = EncodeTime(12, 30, 0, 0);
        return true;
    };
    EXPECT_TRUE(pause.Execute(pmcwttNewBreak));
    EXPECT_EQ(caption, "Pause nachtragen (03.03.2026)");
    EXPECT_GT(stamps(), 8);
    // The employee of the row opens.
    std::string opened;
    THLWTDayTotalsActions user = Actions({worked});
    user.OpenUser = [&](const std::string& nr) { opened = nr; };
    // False although the employee was opened: nothing in the list changed, so no new read is
    // needed.
    EXPECT_FALSE(user.Execute(pmcwttOpenUser));
    EXPECT_EQ(opened, kUser);
}

TEST_P(WTDayTotalsActionsDB, ProjectTimesTakenOverAndFixedBreaksWrittenForTheFocusedDay) {
    const TDateTime monday = EncodeDate(2026, 3, 2);
    const std::string pauseProject = CreateGUIDString();
    // Creates a project that is its own parent and one time entry on it, because the entry refers
    // to the project by number.
    const auto entry = [&](int from, int till, const std::string& project) {
        Insert("projects", {V("project_nr", project), V("parent_project_nr", project), V("projectname", "Projekt")});
        Insert("times", {V("times_nr", CreateGUIDString()), V("user_nr", kUser), D("itemdate", monday),
                         D("fromtime", At(monday, from)), D("tilltime", At(monday, till)), V("project_nr", project)});
    };
    entry(8, 12, CreateGUIDString());
    entry(12, 13, pauseProject);
    entry(13, 16, CreateGUIDString());
    const std::string day = Day(kUser, monday, 0, 8, 0);
    MeWith({hlrights::WorktimeFromTimeEntries});
    ReadList();
    // The focused row gives the user and the day where the list has none.
    fArgs.Filter.MasterUser_Nr.clear();
    fArgs.Filter.FilterDateFrom = fArgs.Filter.FilterDateTill = 0;
    const auto stamps = [&] {
        return Count("select count(*) from worktimestamps where storniert is null and user_nr = :nr", P(kUser));
    };
    // her settings dialog chose the pause project; the list's commands act in the settings her login read
    fProgram->WriteUserSettings(kUser, [&](TConfiguration& s) { s.ActionStartProjectOnPause = pauseProject; });
    THLWTDayTotalsActions actions = Actions({day});
    actions.UserSettings = fMe.UserSettings;
    const std::string question = "Projektzeiten einlesen|Wollen Sie die fehlende Arbeitszeiten für 1"
                                 " Tage aus den Projektzeitstempeln einlesen?\r\n\r\n(Arbeitstage an den bereits "
                                 "Arbeitszeiten erfasst wurden, werden ignoriert)";
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(actions.Execute(pmcwttImportProjecttimes));
    EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{question});
    EXPECT_EQ(stamps(), 0);
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    // the wait cursor spans the reading of the stamps and of the breaks, each ended before the next message
    struct TCursor : THLDBInteraction {
        // Logs the switching on and off in order, which shows that the two waits follow one
        // another and do not nest.
        void SetWaitCursor(bool on) override { Events.push_back(on ? "wait" : "end"); }
        std::vector<std::string> Events;
    };
    const std::shared_ptr<THLDBInteraction> before = HLDBInteraction();
    const auto cursor = std::make_shared<TCursor>();
    HLSetDBInteraction(cursor);
    EXPECT_TRUE(actions.Execute(pmcwttImportProjecttimes));
    // The interaction is set program-wide, so the former one is put back at once. The check before
    // it is an EXPECT, which does not leave the test and so cannot skip this line.
    HLSetDBInteraction(before);
    EXPECT_EQ(cursor->Events, (std::vector<std::string>{"wait", "end", "wait", "end"}));
    EXPECT_EQ(fDialogs->Shown,
              (std::vector<std::string>{question, "Projektzeiten einlesen|Es wurden für 1 offene Tage Projektzeiten "
                                                  "eingelesen."}));
    // The entries run from 8 to 16 with the pause project from 12 to 13: one come, one go and four
    // stamps for the break make six.
    EXPECT_EQ(stamps(), 6) << "the come and go and the four stamps of the pause project's break";
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(actions.Execute(pmcwttImportProjecttimes)) << "the day has work time now";
    EXPECT_EQ(fDialogs->Shown.back(),
              "Projektzeiten einlesen|Es wurden keine Zeiten im gewünschten Zeitraum gefunden.");

    // The week model's fixed break of that day, written for the focused row.
    Exec("update workmodelweeks set breakmode = 2");
    THLDBParams times;
    times.SetDateTime("f", EncodeTime(14, 0, 0, 0));
    times.SetDateTime("t", EncodeTime(14, 15, 0, 0));
    Exec("update workmodeldays set fixedbreak1_from = :f, fixedbreak1_till = :t", times);
    // The model was changed by plain SQL, past the cached data, so everything is read again before
    // the command uses the break times.
    ASSERT_TRUE(WTReadAllFromDatabase(true, true, A()));
    EXPECT_TRUE(actions.Execute(pmcwttWriteFixedBreaksToDatabase));
    // The 14:00 break adds four stamps to the six. Running the command again returns true as well
    // but must not write the break twice.
    EXPECT_EQ(stamps(), 10);
    EXPECT_TRUE(actions.Execute(pmcwttWriteFixedBreaksToDatabase));
    EXPECT_EQ(stamps(), 10) << "the break is there already";
}

TEST_P(WTDayTotalsActionsDB, IgnoringErrorsMarksAndClearsTheDays) {
    const std::string a = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0, kEmpty, "16");
    ReadList();
    THLWTDayTotalsActions actions = Actions({a});
    // without the right to ignore errors of daily totals nothing is written
    EXPECT_FALSE(actions.Execute(pmcwttSetIgnoreError));
    EXPECT_EQ(fList.FindByNr(a)->date_ignore_errors, 0);
    EXPECT_TRUE(Column(a, "ignoredby_nr").empty());
    // The actions object made before this login is used on: it refers to fMe, so the new right
    // applies without building it again.
    MeWith({hlrights::IgnoreDayTotalErrors});
    // False here does not mean refused: the row is marked in the table and in fList alike, so the
    // list need not be read again. A second call takes the mark back, and the day counts as an
    // error once more.
    EXPECT_FALSE(actions.Execute(pmcwttSetIgnoreError));
    EXPECT_NE(fList.FindByNr(a)->date_ignore_errors, 0);
    EXPECT_EQ(fList.FindByNr(a)->ignoredby_nr, kUser);
    EXPECT_EQ(Column(a, "ignoredby_nr"), kUser);
    EXPECT_EQ(fList.ErrorCount(Date()), 0);
    actions.Execute(pmcwttSetIgnoreError);
    EXPECT_EQ(fList.FindByNr(a)->date_ignore_errors, 0);
    EXPECT_EQ(fList.ErrorCount(Date()), 1);
}

TEST_P(WTDayTotalsActionsDB, DeletingSkipsTheClosedMonthAndAnnouncesTheDays) {
    const std::string open = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    const std::string closed = Request(kUser, 2026, 3, 3, true, true, true, false);
    const std::string locked = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0, kEmpty, "", closed);
    ReadList();
    fDialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(Actions({open, locked}).DeleteSelected(true));
    // Two days are selected, yet the question names only the open one: the day of the closed month
    // is sorted out before asking.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Tagesumme löschen|Wollen Sie die Tagesumme\r\n\r\n\"02.03.2026\"\r\n\r\ndes "
                                  "Mitarbeiters\r\n\r\n\"Erika Muster\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(LiveDays(kUser), 2);
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(Actions({open, locked}).DeleteSelected(true));
    EXPECT_EQ(LiveDays(kUser), 1);
    // The command takes the row out of fList and corrects the footer itself; no ReadList runs
    // between the deletion and these checks.
    EXPECT_EQ(fList.FindByNr(open), nullptr);
    ASSERT_NE(fList.FindByNr(locked), nullptr);
    EXPECT_EQ(fList.Footer.totalcount, 1);
}

TEST_P(WTDayTotalsActionsDB, ConfirmingAMonthAndTakingItBack) {
    // The approval workflow and the employee's own confirmation are switched on before the login
    // and before the month is confirmed.
    fProgram->WriteSystemSettings([](TSysConfiguration& s) {
        s.WTUseApprovementWorkflow = true;
        s.WTUserHasToConfirmTimes = true;
    });
    MeWith({hlrights::MonthEndConfirmOwnTimes});
    const std::string a = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    ReadList();
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(Actions({a}).Execute(pmcwttConfirmTimes));
    TWTWorktimeTotals totals;
    // No request is inserted by this test, so finding a number for March shows that confirming
    // brought one about.
    const std::string nr = totals.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(RequestColumn(nr, "confirmedbyuser_nr"), kUser);
    // Whether a day lies in a closed month is part of the loaded row, so the list is read again
    // after confirming and again after taking it back.
    ReadList();
    ASSERT_TRUE(fList.FindByNr(a)->InClosedMonth());
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdYes};
    ASSERT_TRUE(Actions({a}).Execute(pmcwttDeleteConfirmation));
    EXPECT_EQ(fDialogs->Shown[0], "Bestätigung zurückziehen|Bestätigung für Mitarbeiter \"Erika Muster\" für März 2026 "
                                  "zurückziehen?");
    ReadList();
    EXPECT_FALSE(fList.FindByNr(a)->InClosedMonth());
}

TEST_P(WTDayTotalsActionsDB, PeriodAndFilterCommandsAskForARead) {
    THLWTDayTotalsActions actions = Actions({});
    // These commands change only fArgs.Filter; true tells the caller to read the list with it. The
    // month goes from March to 4, then back twice to 2.
    EXPECT_TRUE(actions.Execute(pmcwttDateNext));
    EXPECT_EQ(fArgs.Filter.FilterMonth, 4);
    EXPECT_TRUE(actions.Execute(pmcwttDatePrevious));
    EXPECT_TRUE(actions.Execute(pmcwttDatePrevious));
    EXPECT_EQ(fArgs.Filter.FilterMonth, 2);
    EXPECT_TRUE(actions.Execute(pmcwttSetViewmode, "3"));
    EXPECT_EQ(fArgs.Filter.ViewMode, wtvmYear);
    EXPECT_TRUE(actions.Execute(pmcwttGroupByWeek));
    EXPECT_EQ(fArgs.Filter.GroupBy, wtgbwttWeek);
    EXPECT_TRUE(actions.Execute(pmcwttFilterStatusShowErrors));
    EXPECT_EQ(fArgs.Filter.FilterStatus, wtfswttErrors);
    EXPECT_TRUE(actions.Execute(pmcwttOptionsFilterDontShowAccounted));
    // The two options exclude each other: choosing the second clears the first, which the next two
    // checks confirm.
    EXPECT_TRUE(actions.Execute(pmcwttOptionsFilterOnlyShowAccounted));
    EXPECT_FALSE(HLWTHasOption(fArgs.Filter.OptionsExt, wtoewttFilterDontShowAccounted));
    EXPECT_TRUE(HLWTHasOption(fArgs.Filter.OptionsExt, wtoewttFilterOnlyShowAccounted));
    EXPECT_TRUE(actions.Execute(pmcwttFilterDateLastYear));
    EXPECT_EQ(fArgs.Filter.FilterDate, hlfdDateLastYear);
    EXPECT_FALSE(actions.Execute(pmcwttTimestampFinish));
}

TEST_P(WTDayTotalsActionsDB, TheKitsDeleteCancelsOpenOwnDaysOnly) {
    const std::string open = Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
    const std::string other = Day(kUser2, EncodeDate(2026, 3, 2), 8, 8, 0);
    const std::string closed = Request(kUser, 2026, 3, 1, true, false, false, false);
    const std::string locked = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0, kEmpty, "", closed);
    MeWith({hlrights::SeeDayTotalsOfCompany});
    TqdHLListCore core;
    THLWTDayTotalsListBinding binding;
    binding.Args = Args(hlvmAll);
    ASSERT_TRUE(HLWTDayTotalsRead(A(), binding.Args, binding.Model));
    THLWTListKit kit(core, HLWTDayTotalsDescriptor(), fMe);
    // Gives the kit its delete function, bound to the model and to fMe. The later logins replace
    // the content of fMe, so the same kit answers by the new rights without being connected again.
    HLWTDayTotalsConnectKit(kit, binding, A(), fMe);
    EXPECT_FALSE((*kit.DeleteInDB)(locked)) << "a day of a confirmed month";
    EXPECT_FALSE((*kit.DeleteInDB)(other)) << "another user's day without the right";
    EXPECT_TRUE((*kit.DeleteInDB)(open));
    EXPECT_EQ(LiveDays(kUser), 1);
    EXPECT_EQ(LiveDays(kUser2), 1);
    // The deleted day leaves the model as well as the table, without a new read.
    EXPECT_EQ(binding.Model.FindByNr(open), nullptr);
    GrantRights(C(), kUser, {hlrights::DeleteWorktimeOfOthers});
    fMe = LogIn(kUser);
    EXPECT_TRUE((*kit.DeleteInDB)(other));
    EXPECT_EQ(LiveDays(kUser2), 0);
    // A member of the administrators' group deletes another user's day without a right of her own.
    const std::string another = Day(kUser2, EncodeDate(2026, 3, 4), 8, 8, 0);
    // The day was inserted after the model was loaded, so it has to be read in before the kit can
    // find it.
    ASSERT_TRUE(HLWTDayTotalsRead(A(), binding.Args, binding.Model));
    MeWith({});
    EXPECT_FALSE((*kit.DeleteInDB)(another));
    JoinAdministrators(kUser);
    // Joining the group counts only from the next login, as with a single right.
    fMe = LogIn(kUser);
    EXPECT_TRUE((*kit.DeleteInDB)(another));
    EXPECT_EQ(LiveDays(kUser2), 0);
}

} // namespace hl::test::wtdaytotals
