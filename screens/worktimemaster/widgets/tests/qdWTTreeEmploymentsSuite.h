/*
 * Tests the employment list and the employment dialog on one employee with two employments, an
 * open one from 2025 and one ended in 2024, while the clock stands at noon on 15 March 2026. A
 * test first widens the rights of the acting user, then builds its widgets from the shared user
 * context. Commands and buttons change the database, and the results are read back by SQL.
 * Questions are answered from a queue, whereas real modal dialogs are closed by a timer. An
 * including file has to instantiate the suite.
 */
#pragma once
// The employment list through its widget on a database at the program's level: the master user's employments under
// their department group, the department column hidden, the context menu's copy and close, and the close from that
// menu with its date. One test file per kind instantiates the suite.
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/tests/WTTestRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

// The acting user kMe works on the employments of another user, kAnna. The clock, the dialog queue
// and the user context are fixture state that the tests share with the widgets they build.
class WTEmploymentsWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kAnna = Id(101), kOpen = Id(601), kEnded = Id(602);
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Several expectations depend on this date: the employment that ended in 2024 lies in the
        // past, 2026 is the current year for the warning about the start, and December 2026 is
        // still to come.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        InsertRow(C(), "users", {V("user_nr", kAnna), V("shortcut", "AB"), V("lastname", "Berger"), I("active", 1)});
        // The open employment gets a zero end date, the other one 31 December 2024. Both are
        // stored without a site or department, as empty keys.
        for (const auto& [nr, start, end] : {std::tuple{kOpen, EncodeDate(2025, 1, 1), TDateTime(0)},
                                             std::tuple{kEnded, EncodeDate(2020, 1, 1), EncodeDate(2024, 12, 31)}})
            InsertRow(C(), "employments",
                      {V("employment_nr", nr), V("user_nr", kAnna), D("date_start", start), D("date_end", end),
                       V("companysite_nr", kWTEmptyKey), V("department_nr", kWTEmptyKey)});
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(*C(), kMe,
                                   {WTEmploymentRights().View, WTEmploymentRights().Create, WTEmploymentRights().Edit});
        Commit();
        HLSetDialogInteraction(fDialogs);
        WTCreateCaches();
    }
    void TearDown() override {
        // The queue and the fixed clock are taken back before the base class tears down, so
        // neither stays in force for later tests.
        HLSetDialogInteraction(nullptr);
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }
    // Her own rights group gains the rights she does not hold yet, and she logs in again.
    void Grant(std::vector<std::string> rights) {
        // Works on its own copy of the list. Rights from SetUp drop out here: Grant with only the
        // Edit right leaves an empty list and amounts to a new login. Call it before widgets are
        // built from fUser, as the tests here do.
        std::erase_if(rights, [this](const std::string& right) { return fUser.Rights.count(right) > 0; });
        GrantAndLogIn(*C(), fUser, rights);
        Commit();
    }
    // The result points into the list passed in, so it is valid only while that list exists and is
    // unchanged. It is null when the command is missing, and separators are passed over even if
    // their command number matches.
    static const THLMenuItem* Item(const THLMenuItems& items, int command) {
        const auto it = std::find_if(items.begin(), items.end(), [command](const THLMenuItem& i) {
            return i.Command == command && !i.IsSeparator();
        });
        return it == items.end() ? nullptr : &*it;
    }
    QApplication& fApp = HLTestApplication();
    std::unique_ptr<ScopedFixedClock> fClock;
    std::shared_ptr<TQueuedDialogs> fDialogs = std::make_shared<TQueuedDialogs>();
    THLUserContext fUser;
};

TEST_P(WTEmploymentsWidget, TheListAndItsClose) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({HLWTEmploymentsVisibilityRights().All});
    TqdWTTreeEmployments list(*C(), fUser);
    // Visibility mode and master user decide which rows are read, so both are set before Read.
    list.Core().SetVisibilitymode(hlvmAll);
    list.SetMasterUser_nr(kAnna);
    // The key passed to Read picks the employment the context menu is then built for: the ended
    // one here, the open one further down.
    ASSERT_TRUE(list.Read(kEnded));
    EXPECT_EQ(list.Commands().RecordCount(), 2);
    EXPECT_FALSE(list.Core().Columns()[wtemcDepartment].Visible);
    THLMenuItems menu = list.Core().BuildContextMenu();
    ASSERT_NE(Item(menu, pmcemCloseEmployment), nullptr);
    EXPECT_EQ(Item(menu, pmcemCloseEmployment)->Caption, "Beschäftigung abschließen ...");
    EXPECT_FALSE(Item(menu, pmcemCloseEmployment)->Enabled) << "already ended";
    ASSERT_NE(Item(menu, pmcemCopyEmployment), nullptr);
    EXPECT_TRUE(Item(menu, pmcemCopyEmployment)->Enabled);
    ASSERT_TRUE(list.Read(kOpen));
    // A menu keeps the states of the moment it was built, so it is built again after the other
    // employment was selected.
    menu = list.Core().BuildContextMenu();
    ASSERT_TRUE(Item(menu, pmcemCloseEmployment)->Enabled);
    // Stands in for the date question: it fills in 30 April 2026, and returning true confirms it.
    list.Commands().InputCloseDate = [](TDateTime& date) {
        date = EncodeDate(2026, 4, 30);
        return true;
    };
    list.Commands().ExecutePopupmenuCommand(Item(menu, pmcemCloseEmployment)->Command);
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select date_end from employments where employment_nr = :n",
                                    THLDBParams::Texts({{"n", kOpen}}), std::string(), TDateTime(0), false),
              EncodeDate(2026, 4, 30));
    // The stored end is still ahead of the fixed today, yet the command is off: an end date in the
    // future is enough to disable it. The temporary menu lives until the whole expression is
    // evaluated, so the pointer is still good here.
    EXPECT_FALSE(Item(list.Core().BuildContextMenu(), pmcemCloseEmployment)->Enabled);
}

// The modal dialog the click opens: its title (empty when none opened); it is closed at once.
inline std::string ModalOpenedBy(const std::function<void()>& click) {
    // The click blocks while a modal dialog runs its own event loop. The timer ticks in that loop
    // every 5 ms, notes the title and rejects the dialog, which lets the click return. A dialog
    // without a title cannot be told from none at all.
    std::string title;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&title, &timer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before the rejection, so one call closes one dialog. A second modal dialog
        // opened by the same click would stay open and block the test.
        timer.stop();
        title = dialog->windowTitle().toStdString();
        dialog->reject();
    });
    timer.start();
    click();
    // Needed when no dialog opened and the timer is still running.
    timer.stop();
    return title;
}

// The employment dialog's side doors: the accounts (made when missing), the user, the work model; the settings
// beside the selectors need the configuration; the warnings follow the changed fields; the departments follow
// the site; the first year's vacation is prorated from the start.
TEST_P(WTEmploymentsWidget, TheEmploymentDialogsButtonsAndWarnings) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kNorth = Id(701), kSouth = Id(702), kSales = Id(711), kStore = Id(712), kWeek = Id(721),
                      kShort = Id(722), kCalendar = Id(731);
    // Two active sites with one department each show the filter by site; the inactive third one
    // must not be offered.
    for (const auto& [nr, name] : {std::pair{kNorth, "Nord"}, std::pair{kSouth, "Süd"}})
        InsertRow(C(), "companysites", {V("companysite_nr", nr), V("sitename", name), I("active", 1)});
    InsertRow(C(), "companysites", {V("companysite_nr", Id(703)), V("sitename", "Alt"), I("active", 0)});
    for (const auto& [nr, name, site] : {std::tuple{kSales, "Vertrieb", kNorth}, std::tuple{kStore, "Lager", kSouth}})
        InsertRow(C(), "departments",
                  {V("department_nr", nr), V("departmentname", name), V("companysite_nr", site), I("active", 1)});
    for (const auto& [nr, name] : {std::pair{kWeek, "40 Stunden"}, std::pair{kShort, "20 Stunden"}})
        InsertRow(C(), "workmodelweeks", {V("workmodelweek_nr", nr), V("weekmodelname", name), I("active", 1)});
    InsertRow(C(), "holidaycalendars",
              {V("holidaycalendar_nr", kCalendar), V("calendarname", "Bayern"), I("active", 1)});
    // There is no where clause, so both employments get the model, the calendar and the southern
    // site.
    HLDBExecSql(C(), "update employments set workmodelweek_nr = :w, holidaycalendar_nr = :c, companysite_nr = :s",
                THLDBParams::Texts({{"w", kWeek}, {"c", kCalendar}, {"s", kSouth}}), false);
    Commit();
    Grant({WTEmploymentRights().Edit, hlrights::ViewOvertimeaccount, hlrights::ViewVacationaccount, hlrights::EditUsers,
           hlrights::ViewWorkmodels});
    // Counts the employee's rows whose storniert is null, so a row with a value there is treated
    // as gone.
    const auto live = [this](const std::string& table) {
        return HLDBOpenSQLFieldValue(C(), "select count(*) from " + table + " where storniert is null and user_nr = :u",
                                     THLDBParams::Texts({{"u", kAnna}}), std::string(), 0, false);
    };

    TfrmWTEmploymentEdit dialog(nullptr, *C(), fUser);
    ASSERT_TRUE(dialog.OpenEdit(kOpen));
    dialog.show();
    // Lets Qt handle the events that showing the dialog has queued before the visibility of its
    // parts is checked.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.btnEditUser->isVisible());
    EXPECT_TRUE(dialog.btnOpenVacationAccount->isVisible());
    EXPECT_TRUE(dialog.btnOpenOvertimeAccount->isVisible());
    EXPECT_FALSE(dialog.btnSettingsCompanysite->isEnabled()) << "no configuration to open";
    EXPECT_TRUE(dialog.btnSettingsWorkmodel->isEnabled()) << "the chosen model opens in its own dialog";
    // Only active sites; the departments of the employment's site.
    EXPECT_EQ(dialog.cbCompanysite->findText("Alt"), -1);
    // The employment belongs to the southern site, so only that site's department is offered.
    // findText returns -1 for a missing entry.
    EXPECT_NE(dialog.cbDepartment->findText("Lager"), -1);
    EXPECT_EQ(dialog.cbDepartment->findText("Vertrieb"), -1);
    const int north = dialog.cbCompanysite->findText("Nord");
    dialog.cbCompanysite->setCurrentIndex(north);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is emitted by hand. The same holds for the work model below.
    emit dialog.cbCompanysite->activated(north);
    EXPECT_NE(dialog.cbDepartment->findText("Vertrieb"), -1);
    EXPECT_EQ(dialog.cbDepartment->findText("Lager"), -1);

    EXPECT_EQ(live("overtimeaccounts"), 0);
    EXPECT_EQ(ModalOpenedBy([&dialog] { dialog.btnOpenOvertimeAccount->click(); }), "Überstundenkonto");
    // The helper rejected the account dialog, yet the account exists, so making it does not depend
    // on accepting that dialog.
    EXPECT_EQ(live("overtimeaccounts"), 1) << "made when missing";
    EXPECT_NE(ModalOpenedBy([&dialog] { dialog.btnOpenVacationAccount->click(); }), "");
    EXPECT_EQ(live("vacationaccounts"), 1);
    EXPECT_NE(ModalOpenedBy([&dialog] { dialog.btnEditUser->click(); }), "");
    EXPECT_NE(ModalOpenedBy([&dialog] { dialog.btnSettingsWorkmodel->click(); }), "");

    // The warnings of a saved employment.
    EXPECT_FALSE(dialog.lbMessageBeginChanged->isVisible());
    // Moves the start from 1 January to 1 February 2025. Only the warning about the start may
    // appear, not the one for the work model, which is changed afterwards.
    dialog.edDateFrom->SetDateValue(EncodeDate(2025, 2, 1));
    dialog.Displaystatus();
    EXPECT_TRUE(dialog.lbMessageBeginChanged->isVisible());
    EXPECT_FALSE(dialog.lbMessageWorktimeModelChanged->isVisible());
    const int shorter = dialog.cbWorkmodel->findText("20 Stunden");
    dialog.cbWorkmodel->setCurrentIndex(shorter);
    emit dialog.cbWorkmodel->activated(shorter);
    EXPECT_TRUE(dialog.lbMessageWorktimeModelChanged->isVisible());
    EXPECT_FALSE(dialog.lbMessageHolidayCalendarChanged->isVisible());
    // The start now lies in 2025, before the current year, but this warning stays hidden for a
    // saved employment; the new one below does show it.
    EXPECT_FALSE(dialog.lbMessageBeginInPast->isVisible());
    // Leaves without saving, so the changed start and model are not stored.
    dialog.reject();

    // A new employment: the start before this year warns; the first year prorated from July.
    TfrmWTEmploymentEdit fresh(nullptr, *C(), fUser);
    std::string key;
    fresh.OpenNewFor(key, kAnna);
    fresh.show();
    QApplication::processEvents();
    EXPECT_FALSE(fresh.btnOpenVacationAccount->isVisible());
    EXPECT_FALSE(fresh.btnCalcVacationFirstYear->isEnabled()) << "no start yet";
    // 1 July 2025 is before the current year 2026 of the fixed clock and must warn; 1 July 2026
    // further down must not.
    fresh.edDateFrom->SetDateValue(EncodeDate(2025, 7, 1));
    fresh.Displaystatus();
    EXPECT_TRUE(fresh.lbMessageBeginInPast->isVisible());
    fresh.edDateFrom->SetDateValue(EncodeDate(2026, 7, 1));
    fresh.Displaystatus();
    EXPECT_FALSE(fresh.lbMessageBeginInPast->isVisible());
    ASSERT_TRUE(fresh.btnCalcVacationFirstYear->isEnabled());
    fresh.btnCalcVacationFirstYear->click();
    // A start on 1 July leaves six of the twelve months. The test enters no yearly entitlement, so
    // the 15 also depends on the value a new employment opens with.
    EXPECT_EQ(fresh.edVacationEntitlementFirstYear->value(), 15);
    fresh.reject();
}

// The Delete key asks the list's question, then the model's: the active employment only after its warning, the
// user's accounts with the last employment only on the user's word.
TEST_P(WTEmploymentsWidget, DeleteGoesThroughTheEmploymentSafeguards) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({HLWTEmploymentsVisibilityRights().All, hlrights::DeleteEmployments});
    // One account of each kind, so that the last deletion has something to ask about.
    InsertRow(C(), "overtimeaccounts", {V("overtimeaccount_nr", Id(950)), V("user_nr", kAnna)});
    InsertRow(C(), "vacationaccounts", {V("vacationaccount_nr", Id(951)), V("user_nr", kAnna), I("year", 2026)});
    // The open employment is the active one today.
    HLDBExecSql(C(), "update employments set date_end = null where employment_nr = :nr",
                THLDBParams::Texts({{"nr", kOpen}}), false);
    Commit();
    // Unlike the counter in the dialog test, this one does not filter by user, so the expected
    // numbers need the tables to hold no other rows.
    const auto live = [this](const std::string& table) {
        return HLDBOpenSQLFieldValue(C(), "select count(*) from " + table + " where storniert is null", THLDBParams(),
                                     std::string(), 0, false);
    };
    TqdWTTreeEmployments list(*C(), fUser);
    list.Core().SetVisibilitymode(hlvmAll);
    list.SetMasterUser_nr(kAnna);
    list.show();
    ASSERT_TRUE(list.Read(kOpen));
    // Counts the shown questions that begin with the title and first words of the warning; rfind
    // from position 0 compares the beginning only. Shown keeps growing until it is cleared, hence
    // 1 after the first attempt and 2 after the second.
    const auto warned = [this] {
        return std::count_if(fDialogs->Shown.begin(), fDialogs->Shown.end(), [](const std::string& s) {
            return s.rfind("Aktive Beschäftigung löschen|Sie versuchen gerade die derzeit aktive Beschäftigung", 0) ==
                   0;
        });
    };

    // Answers are used in the order of the questions: Yes to the list, No to the warning, so
    // nothing is deleted.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdNo};
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    EXPECT_EQ(warned(), 1);
    EXPECT_EQ(live("employments"), 2) << "the warning was answered No";

    // With both questions answered Yes the open employment goes and the ended one remains.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes};
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    EXPECT_EQ(warned(), 2);
    EXPECT_EQ(live("employments"), 1);
    EXPECT_EQ(live("overtimeaccounts"), 1) << "an employment is left: no account question";
    ASSERT_EQ(list.Commands().RecordCount(), 1);

    // The ended employment is not the active one; with it the last goes, and the accounts are asked about.
    ASSERT_TRUE(list.Read(kEnded));
    // Cleared so that the warning count starts at 0 again and the indexes below refer to this
    // deletion alone.
    fDialogs->Shown.clear();
    // Yes deletes the employment, the second Yes the overtime account, and No keeps the vacation
    // account, which gives the counts 0, 0 and 1 below.
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes, HLDialogIdNo};
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    EXPECT_EQ(warned(), 0);
    EXPECT_EQ(live("employments"), 0);
    EXPECT_EQ(live("overtimeaccounts"), 0);
    EXPECT_EQ(live("vacationaccounts"), 1);
    ASSERT_EQ(fDialogs->Shown.size(), 3U);
    // The title is the part before the bar. Without a bar, find returns npos and substr yields the
    // whole string, so the comparison fails instead of throwing.
    EXPECT_EQ(fDialogs->Shown[1].substr(0, fDialogs->Shown[1].find('|')), "Überstundenkonto löschen");
    EXPECT_EQ(fDialogs->Shown[2].substr(0, fDialogs->Shown[2].find('|')), "Urlaubskonto löschen");
}

// An ended employment keeps only its end date (and its comment) editable; an open one all its fields. Moved into
// the future again, the ended one is editable as a whole.
TEST_P(WTEmploymentsWidget, AnEndedEmploymentKeepsOnlyItsEndDateEditable) {
    if (IsSkipped()) GTEST_SKIP();
    Grant({WTEmploymentRights().Edit});
    struct TCase {
        std::string Key;
        bool Ended;
    };
    // Both cases run through the same checks, each with a dialog of its own, and the trace names
    // the case in a failure message.
    for (const TCase& c : {TCase{kOpen, false}, TCase{kEnded, true}}) {
        SCOPED_TRACE(c.Ended ? "ended" : "open");
        TfrmWTEmploymentEdit dialog(nullptr, *C(), fUser);
        ASSERT_TRUE(dialog.OpenEdit(c.Key));
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.edDateTill->isEnabled());
        EXPECT_TRUE(dialog.memComment->isEnabled());
        // The list type is written out because the pointers have different widget types, from
        // which the compiler could not deduce a common one. The class name in the message tells
        // which field failed.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.edDateFrom, dialog.cbEmploymenttype, dialog.edPosition,
                                                          dialog.edVacationEntitlement, dialog.cbWorkmodel,
                                                          dialog.cbHolidayCalendar, dialog.chkbxHandicapped})
            EXPECT_EQ(w->isEnabled(), !c.Ended) << w->metaObject()->className();
        if (c.Ended) {
            // 31 December 2026 lies after the fixed today, so the employment no longer counts as
            // ended. The date is changed only in the dialog, and the rejection below discards it.
            dialog.edDateTill->SetDateValue(EncodeDate(2026, 12, 31));
            dialog.Displaystatus();
            EXPECT_TRUE(dialog.edDateFrom->isEnabled()) << "no longer ended";
            EXPECT_TRUE(dialog.cbWorkmodel->isEnabled());
        }
        dialog.reject();
    }
}

// The comment offers the phrases of the general group; "Als Textbaustein aufnehmen" (for those who may add phrases)
// stores it as a phrase when the employment is saved.
TEST_P(WTEmploymentsWidget, TheCommentBecomesAPhraseWhenAsked) {
    if (IsSkipped()) GTEST_SKIP();
    const std::string kWeek = Id(721), kCalendar = Id(731);
    InsertRow(C(), "workmodelweeks", {V("workmodelweek_nr", kWeek), V("weekmodelname", "40 Stunden"), I("active", 1)});
    InsertRow(C(), "holidaycalendars",
              {V("holidaycalendar_nr", kCalendar), V("calendarname", "Bayern"), I("active", 1)});
    // SetUp stores neither a work model nor a holiday calendar; both are filled in before the
    // dialog is asked to save.
    HLDBExecSql(C(), "update employments set workmodelweek_nr = :w, holidaycalendar_nr = :c",
                THLDBParams::Texts({{"w", kWeek}, {"c", kCalendar}}), false);
    Commit();
    Grant({WTEmploymentRights().Edit});
    {
        // The first dialog has its own block, so it is destroyed before Grant changes the user
        // context it was built with.
        TfrmWTEmploymentEdit dialog(nullptr, *C(), fUser);
        ASSERT_TRUE(dialog.OpenEdit(kOpen));
        dialog.show();
        EXPECT_FALSE(dialog.chkbxAddTextphrase->isVisible()) << "without the right to add phrases";
        dialog.reject();
    }
    Grant({hlrights::NewTextphrase});
    TfrmWTEmploymentEdit dialog(nullptr, *C(), fUser);
    ASSERT_TRUE(dialog.OpenEdit(kOpen));
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.chkbxAddTextphrase->isVisible());
    dialog.memComment->setPlainText("Elternzeit bis Ende Mai");
    dialog.chkbxAddTextphrase->setChecked(true);
    // Refreshes the button states after the comment and the check mark were set from code.
    dialog.Displaystatus();
    // Clicking a disabled button does nothing in Qt, so this stops the test here rather than at
    // the count below, where the cause would be hidden.
    ASSERT_TRUE(dialog.btnSave->isEnabled());
    dialog.btnSave->click();
    // Looks for the exact text in group 0, so a phrase filed under another group or stored twice
    // would fail as well.
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select count(*) from textphrases where textphrase = :t and groupid = 0",
                                    THLDBParams::Texts({{"t", "Elternzeit bis Ende Mai"}}), std::string(), 0, false),
              1);
    dialog.reject();
}

} // namespace hl::test::wtmaster
