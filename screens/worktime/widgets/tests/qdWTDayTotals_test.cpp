// labels: ui sqlite
// The daily totals list through the list widget in the window of Erika's login on SQLite: the rows of the model on
// screen, the Delete key with its question on a day row, Ctrl+P printing, the toolbar from the list's commands.
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/widgets/qdWTList.h"

#include "funcs/HLFuncsUserContext.h"
#include "screens/worktime/tests/HLWTDayTotalsTestLookups.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

using namespace hl::test;
using namespace hl::test::wttotals;

// Answers each lookup with a constant whatever key or date is asked: each day counts as employed,
// none is a holiday, and no absence type has a name or a category.
class TLookups final : public IHLWTDayTotalsLookups {
public:
    std::string Username(const std::string&) const override { return "Erika Muster"; }
    std::string AbsencetypeName(const std::string&) const override { return ""; }
    int AbsencetypeCategory(const std::string&) const override { return 0; }
    std::string WorkmodelName(const std::string&) const override { return "Vollzeit"; }
    bool HasEmployment(const std::string&, TDateTime) const override { return true; }
    std::string HolidayName(const std::string&, TDateTime) const override { return ""; }
};

// Wires list, binding and kit by hand. The two day rows are built in memory and not read from a
// table, and the kit's delete and print hooks only record their calls, so the test can check what
// the keys set off.
class WTDayTotalsWidget : public hl::test::wtdaytotals::WTDayTotalsDB {
protected:
    void SetUp() override {
        WTDayTotalsDB::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here before anything is built on the login.
        if (IsSkipped() || HasFatalFailure()) return;
        HLTestApplication();
        StartAndLogIn(
            {hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::DeleteDayTotals, hlrights::AddWorktime});
        fList = std::make_unique<TqdWTList>("TqdWTTreeWorktimeTotals", "{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B13}",
                                            "Tagesummen");
        TProgramContextOptions window;
        fList->Core().Context = fProgram->ContextPtr(kUser, window);
        fBinding.Args.User = &fMe;
        fBinding.Args.Lookups = &fNames;
        fKit = std::make_unique<THLWTListKit>(fList->Core(), HLWTDayTotalsDescriptor(), fMe);
        fKit->Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
        // Notes the key and reports success without touching the database.
        fKit->DeleteInDB = [this](const std::string& key) {
            Deleted.push_back(key);
            return true;
        };
        // This text stands between the quotes of the delete question, here the date of the day.
        fKit->DeleteEntryText = [](const THLTreeNode& node) { return node.Value(wtdtcDate); };
        fKit->PrintList = [this](bool) { return ++Printed > 0; };
        fList->Attach(fBinding, *fKit);
        fList->Tree().Initialize(0);
        fBinding.Model.Effective = wtgbwttNone;
        // Day 2 gives the key ending in 2 and 2 March 2026, day 3 the key ending in 3 and 3 March.
        for (int day : {2, 3}) {
            TWorktimetotalRec r;
            r.worktimetotal_nr = "{00000000-0000-0000-0000-00000000000" + std::to_string(day) + "}";
            r.user_nr = kUser;
            // A date value counts in days, so 8.0 / 24 is eight hours: the day runs from 08:00 to
            // 16:00.
            r.fromtime = EncodeDate(2026, 3, day) + 8.0 / 24;
            r.tilltime = r.fromtime + 8.0 / 24;
            r.actualhours = r.targethours = 8;
            HLWTDayTotalsDerive(r, fNames, EncodeDate(2026, 4, 15));
            fBinding.Model.AddDay(r, fNames);
        }
        // The footer follows the two days and is the third child of the root that the test counts.
        fBinding.Model.AddFooter();
        fBinding.Model.RecalcGroupSum(EncodeDate(2026, 4, 15));
        // The key passed is that of 3 March, the row the Delete key then asks about.
        fList->Tree().ChangeRows([&] { fBinding.Show(fList->Core(), "{00000000-0000-0000-0000-000000000003}"); });
        fList->resize(900, 300);
        fList->show();
    }
    void TearDown() override {
        // The list goes before the kit it is attached to. Left to the members' destructors the kit
        // would go first, as it is declared after the list.
        fList.reset();
        fKit.reset();
        WTDayTotalsDB::TearDown();
    }

    // The binding holds a plain pointer to this object; declared before it, it is destroyed after
    // it.
    TLookups fNames;
    THLWTDayTotalsListBinding fBinding;
    std::unique_ptr<TqdWTList> fList;
    std::unique_ptr<THLWTListKit> fKit;
    std::vector<std::string> Deleted;
    int Printed = 0;
};

TEST_P(WTDayTotalsWidget, DeleteKeyAsksForTheDayAndCtrlPPrints) {
    ASSERT_NE(HLFindToolbutton(fList->Tree().Toolbar(), pmcwttDelete), nullptr);
    ASSERT_EQ(fList->Core().Nodes().Root().Children.size(), 3u); // two days and the total row
    TqdHLTreeView& view = *fList->Tree().View();
    view.setFocus();
    // First the refusal: the question must appear, yet no key may reach Deleted.
    fDialogs->Answers = {HLDialogIdNo};
    HLTestKey(view, Qt::Key_Delete);
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back(),
              "Tagesumme löschen|Wollen Sie die Tagesumme\r\n\r\n\"03.03.2026\"\r\n\r\nwirklich löschen?");
    EXPECT_TRUE(Deleted.empty());
    fDialogs->Answers = {HLDialogIdYes};
    HLTestKey(view, Qt::Key_Delete);
    // Exactly one key: the refused press has left nothing behind.
    EXPECT_EQ(Deleted, (std::vector<std::string>{"{00000000-0000-0000-0000-000000000003}"}));
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Printed, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTDayTotalsWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace
} // namespace hl
