/*
 * The week model's edit object is tested on its totals, required fields and saving, and the list
 * on its two levels, where a week model is the parent of seven weekday rows. Hours are not stored
 * per weekday but come from the day models, so an edit object has to read those before it can add
 * anything up. The fixture seeds three day models and one week that uses them from Monday to
 * Friday. Tests change that week through the edit object or the list commands and check both the
 * screen texts and the table.
 */
#pragma once
// The week models on a database at the program's level: the dialog's record (a new model's defaults, the working
// days and week hours from the day models, the weekday without a day model stored as the empty key, the month
// mode's required fields, a stored fixed-break mode saved as flexible breaks, the name check). One test file per
// kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/HLWTWorkmodelWeekEdit.h"
#include "screens/worktimemaster/HLWTWorkmodelWeekList.h"

#include "core/qdFuncsMemIni.h"
#include "ui/lists/HLFuncsTreeList.h"

#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/tests/HLWTMasterListFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "worktime/tests/WTTestRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;
using namespace hl::test::wtrows;

class WTWorkmodelWeeksDB : public patchlevel::PatchlevelDatabase {
protected:
    // kZero is a day model with 0 hours, which is not the same as a weekday without a day model.
    const std::string kMe = Id(1), kEight = Id(301), kFour = Id(302), kZero = Id(303), kWeek = Id(311);
    const std::string kEmptyKey = "{11111111-1111-1111-1111-111111111111}";

    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Name and short name are the same text here, so the weekday rows of the list show "Acht"
        // or "Vier" as short names.
        const auto day = [&](const std::string& nr, const char* name, double hours) {
            InsertRow(C(), "workmodeldays",
                      {V("workmodelday_nr", nr), V("daymodelname", name), V("daymodelshortcut", name), I("active", 1),
                       N("hoursday", hours)});
        };
        day(kEight, "Acht", 8);
        day(kFour, "Vier", 4);
        day(kZero, "Null", 0);
        // The break mode 2 is written directly to the table, because saving through the edit
        // object would not leave it there.
        std::vector<TValue> week = {V("workmodelweek_nr", kWeek), V("weekmodelname", "Normalwoche"),
                                    V("weekmodelshortcut", "NW"), I("active", 1), I("breakmode", 2)};
        // Monday to Friday have 8 hours, Saturday and Sunday the empty key. That gives the 5 days
        // and 40 hours the later tests expect.
        for (int d = 1; d <= 7; ++d)
            week.push_back(V("workmodelday" + std::to_string(d) + "_nr", d <= 5 ? kEight : kEmptyKey));
        InsertRow(C(), "workmodelweeks", week);
        Commit();
        C()->HLUserNr = kMe;
        fUser = LoginWithOwnRights(
            *C(), kMe,
            {kWTWorkmodelRights.View, kWTWorkmodelRights.Create, kWTWorkmodelRights.Edit, hlrights::DeleteWorkmodels});
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    // The dialogs are installed globally and are removed before the base class closes down.
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // The day models have to be read before totals are calculated, since the week record holds
    // only their keys.
    std::unique_ptr<THLWTWorkmodelWeekEdit> Edit() {
        auto e = std::make_unique<THLWTWorkmodelWeekEdit>(*C(), fUser);
        e->ReadDayModels();
        return e;
    }
    using TList = TWTTestList<THLWTWorkmodelWeekList, THLWTWorkmodelWeekCommands>;
    // Each call gives an independent list, with commands that use the fixture's login.
    std::unique_ptr<TList> List() {
        auto l = std::make_unique<TList>(*C());
        l->Attach(*C(), kWTWorkmodelWeeksTreeGUID, "workmodelweek_nr", [this](TqdHLListCore& core, auto& definition) {
            return std::make_unique<THLWTWorkmodelWeekCommands>(core, definition, fUser, *C());
        });
        return l;
    }
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLUserContext fUser;
};

TEST_P(WTWorkmodelWeeksDB, WorkingDaysAndWeekHours) {
    if (IsSkipped()) GTEST_SKIP();
    const struct {
        std::vector<std::string> Days; // Monday first
        int DaysPerWeek;
        float Hours;
    } cases[] = {
        {{kEight, kEight, kEight, kEight, kEight, kZero, ""}, 5, 40},
        {{kEight, kEight, kEight, kEight, kEight, kFour, ""}, 6, 44},
        {{kEight, kEight, kEight, kEight, kZero, "", ""}, 5, 32},
        {{kEight, "", "", "", "", kFour, kFour}, 3, 16},
        {{"", "", "", "", "", "", ""}, 0, 0},
        {{Id(399), "", "", "", "", "", ""}, 1, 0},
    };
    for (const auto& c : cases) {
        auto e = Edit();
        e->New(std::string());
        // Weekdays are numbered from 1 for Monday, the vector from 0.
        for (int w = 1; w <= 7; ++w) e->SetDay(w, c.Days[w - 1]);
        e->CalculateWeekTotals();
        EXPECT_EQ(e->DaysPerWeek(), c.DaysPerWeek) << c.Hours;
        EXPECT_FLOAT_EQ(e->Data().hoursweek, c.Hours);
    }
}

TEST_P(WTWorkmodelWeeksDB, ANewWeekModel) {
    if (IsSkipped()) GTEST_SKIP();
    auto e = Edit();
    e->New(std::string());
    const auto& d = e->Data();
    EXPECT_TRUE(d.active && d.flextimeactive && d.coretimeactive && d.frametimeactive && d.vacationvalueactive);
    EXPECT_EQ(d.breakmode, wtbmOff);
    // A new model already refers to an overtime rule and a break rule by these fixed keys.
    EXPECT_EQ(d.overtimerule_nr, "{5CA94272-97A3-4345-BF19-731339D1289E}");
    EXPECT_EQ(d.breaktimerule_nr, "{2AEDD884-7A28-423B-B654-59D8289B2404}");
    EXPECT_TRUE(e->WeekMode());
    EXPECT_FALSE(e->Required());
    e->Data().weekmodelname = "Teilzeit";
    e->Data().weekmodelshortcut = "TZ";
    e->SetDay(1, kFour);
    EXPECT_TRUE(e->Required());
    // Switching to the month total adds two required fields. The month hours alone are not enough:
    // the record is complete only once the vacation value is set too.
    e->Data().hoursmode = wthmMonthTotal;
    EXPECT_FALSE(e->Required()) << "month hours and vacation value";
    e->Data().hoursmonth = 80;
    EXPECT_FALSE(e->Required());
    e->Data().vacationvalue = 4;
    EXPECT_TRUE(e->Required());
    ASSERT_TRUE(e->Save());
    // The weekdays that were left unset are written as the empty key and not as null or an empty
    // text. Tuesday is checked for all of them.
    EXPECT_EQ(Count("select count(*) from workmodelweeks where weekmodelname = 'Teilzeit' and workmodelday2_nr = :e "
                    "and workmodelday1_nr = :d",
                    THLDBParams::Texts({{"e", kEmptyKey}, {"d", kFour}})),
              1)
        << "a weekday without a day model holds the empty key";

    auto twin = Edit();
    twin->New(std::string());
    twin->Data().weekmodelname = "Normalwoche";
    twin->Data().weekmodelshortcut = "X";
    // The name belongs to the seeded week, so the save is refused with a message. It is the only
    // dialog so far, as the first save raised none.
    EXPECT_FALSE(twin->Save());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Name bereits vorhanden|Ein Wochenmodell mit dem Namen \"Normalwoche\" existiert bereits.");
}

TEST_P(WTWorkmodelWeeksDB, AFixedBreakModeIsSavedAsFlexibleBreaks) {
    if (IsSkipped()) GTEST_SKIP();
    auto e = Edit();
    ASSERT_TRUE(e->Load(kWeek));
    // The stored mode 2 is already replaced when the record is loaded, not only when it is saved.
    EXPECT_EQ(e->Data().breakmode, wtbmFlexiBreak);
    EXPECT_EQ(e->DaysPerWeek(), 5);
    e->Data().comment = "geändert";
    // The name check must leave out the record itself, or an unchanged name would block every
    // later save.
    ASSERT_TRUE(e->Save()) << "keeping its own name";
    // The query selects the break mode itself instead of a count, so the helper returns the stored
    // value: 1 where 2 was inserted.
    EXPECT_EQ(
        Count("select breakmode from workmodelweeks where workmodelweek_nr = :w", THLDBParams::Texts({{"w", kWeek}})),
        1);
}

TEST_P(WTWorkmodelWeeksDB, TheListsRows) {
    if (IsSkipped()) GTEST_SKIP();
    // A model by month hours without a short name, with a day model on Monday only. It differs
    // from the seeded week in each point the row texts depend on.
    std::vector<TValue> month = {V("workmodelweek_nr", Id(312)),
                                 V("weekmodelname", "Aushilfe"),
                                 V("weekmodelshortcut", ""),
                                 I("active", 1),
                                 I("hoursmode", 1),
                                 N("hoursmonth", 40)};
    for (int d = 1; d <= 7; ++d)
        month.push_back(V("workmodelday" + std::to_string(d) + "_nr", d == 1 ? kFour : kEmptyKey));
    InsertRow(C(), "workmodelweeks", month);
    Commit();
    auto l = List();
    ASSERT_TRUE(l->Core.Read());
    const auto& top = l->Core.Nodes().Root().Children;
    ASSERT_EQ(top.size(), 2u);
    // The rows are sorted by name. The brackets hold the month hours for the month model and the
    // short name for the week model.
    EXPECT_EQ(top[0]->Value(0), "Aushilfe (Monatsstunden 40,00 h)");
    EXPECT_EQ(top[1]->Value(0), "Normalwoche (NW)");
    // The week hours are a static text beside the name, here five days of 8 hours.
    EXPECT_EQ(top[1]->StaticText(0), "(40,00h)");
    ASSERT_EQ(top[1]->Children.size(), 7u);
    // Week is the position among the two top rows, 0 for the month model and 1 for the week model.
    // Day runs from 0 for Monday to 6 for Sunday. A weekday without a day model reads "Kein
    // Arbeitstag" in the week model but "möglich" in the month model, where work is not tied to
    // weekdays.
    const struct {
        int Week, Day;
        const char* Name;
        const char* Shortcut;
        const char* Hours;
    } rows[] = {{1, 0, "Mo.", "Acht", "8 h"},
                {1, 4, "Fr.", "Acht", "8 h"},
                {1, 5, "Sa.", "Kein Arbeitstag", ""},
                {0, 0, "Mo.", "Vier", "4 h"},
                {0, 6, "So.", "möglich", ""}};
    for (const auto& r : rows) {
        const THLTreeNode& n = *top[r.Week]->Children[r.Day];
        EXPECT_EQ(n.Value(wmdcName), r.Name);
        EXPECT_EQ(n.Value(wmdcShortcut), r.Shortcut) << r.Name;
        EXPECT_EQ(n.Value(wmdcHoursDay), r.Hours) << r.Name;
    }
}

TEST_P(WTWorkmodelWeeksDB, AssigningADayModelAndDeleting) {
    if (IsSkipped()) GTEST_SKIP();
    auto l = List();
    // The row key counts weekdays from 0, so 5 is Saturday, while the table column for the same
    // day is workmodelday6_nr.
    const std::string saturday = THLWTWorkmodelWeekList::DayRowKey(kWeek, 5);
    // Reading with the key of a weekday row focuses that child row. Which commands are enabled
    // depends on the focused level.
    ASSERT_TRUE(l->Core.Read(saturday));
    ASSERT_EQ(l->Core.FocusedKey(), saturday);
    EXPECT_FALSE(l->Commands->CheckEnabled(pmcwmwDelete)) << "a weekday row is not deleted";
    ASSERT_TRUE(l->Commands->CheckEnabled(pmcwmwSetDaymodel));
    const THLMenuItems menu = l->Commands->DaymodelMenu();
    ASSERT_FALSE(menu.empty());
    // The command takes the key of the day model as its argument and writes to the table at once,
    // without a dialog or a separate save.
    l->Commands->ExecutePopupmenuCommand(pmcwmwSetDaymodel, kFour);
    EXPECT_EQ(Count("select count(*) from workmodelweeks where workmodelweek_nr = :w and workmodelday6_nr = :d",
                    THLDBParams::Texts({{"w", kWeek}, {"d", kFour}})),
              1);
    EXPECT_EQ(l->Core.Nodes().Find(saturday)->Value(wmdcShortcut), "Vier") << "read again";
    // The parent row is updated too: 40 hours plus 4 on Saturday.
    EXPECT_EQ(l->Core.Nodes().Root().Children[0]->StaticText(0), "(44,00h)");

    // Moves the focus from the weekday to the week model, which is what enables the delete.
    ASSERT_TRUE(l->Core.Read(kWeek));
    ASSERT_EQ(l->Core.FocusedKey(), kWeek);
    ASSERT_TRUE(l->Commands->CheckEnabled(pmcwmwDelete));
    fDialogs->Answers = {HLDialogIdYes};
    l->Commands->ExecutePopupmenuCommand(pmcwmwDelete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Wochenmodell löschen|Wollen Sie das Wochenmodell\r\n\r\n\"Normalwoche\"\r\n\r\nwirklich löschen?");
    // The seeded week was the only one, so no row without a deletion mark is left and the tree is
    // empty, weekday rows included.
    EXPECT_EQ(Count("select count(*) from workmodelweeks where storniert is null"), 0);
    EXPECT_TRUE(l->Core.Nodes().Empty());
}

} // namespace hl::test::wtmaster
