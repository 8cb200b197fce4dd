// labels: sqlite ui
// The work-time list kit through the list widget, as the programs open it for the supervisor who logged in: the
// overtime bookings of an account as the account dialog embeds them (the toolbar from the descriptor and his rights,
// no printout, the Delete key with its question, the grouping menu's caption), and Ctrl+P printing (not in a
// read-only list) on the absence day list, whose printout goes to the print outputs.
#include "screens/worktime/widgets/qdWTAbsenceDayTree.h"
#include "screens/worktime/widgets/qdWTOvertimeTree.h"

#include "reporting/HLFRDocumentPrint.h"
#include "screens/worktime/tests/HLWTOvertimeListProgram.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtlist {
namespace {

class TPrintCounter : public THLDocumentPrintOutputs {
public:
    bool ReportOptions(THLReportOptions&, const THLDesktopContext*) override { return true; }
    bool PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo&) override { return ++Printed > 0; }
    int Printed = 0;
};

class WTListWidget : public WTOvertimeProgram {
protected:
    void SetUp() override {
        HLTestApplication();
        WTOvertimeProgram::SetUp();
    }
    void TearDown() override {
        fTree.reset();
        WTOvertimeProgram::TearDown();
    }
    // The account's bookings as its dialog places them, for the user of the login, the booking to focus.
    TqdWTOvertimeTree& Embed(const std::string& focus) {
        fTree.reset(HLWTEmbedOvertimeList(nullptr, fContext, fContext->User.Context(), A()));
        fTree->List().MasterOvertimeaccount_Nr = kAccount;
        EXPECT_TRUE(fTree->Read(A(), focus));
        fTree->resize(600, 300);
        fTree->show();
        return *fTree;
    }
    static QAction* Button(TqdWTList& list, int command) { return HLFindToolbutton(list.Tree().Toolbar(), command); }

    std::unique_ptr<TqdWTOvertimeTree> fTree;
};

TEST_P(WTListWidget, ToolbarAndDeleteKey) {
    if (IsSkipped()) GTEST_SKIP();
    TqdWTOvertimeTree& list = Embed(kTwo);
    ASSERT_NE(Button(list, pmcotNew), nullptr);
    ASSERT_NE(Button(list, pmcotDelete), nullptr);
    EXPECT_TRUE(Button(list, pmcotDelete)->isEnabled());
    EXPECT_EQ(Button(list, pmcotDelete)->text(), QString::fromUtf8("Löschen"));
    EXPECT_EQ(Button(list, pmcotPrint), nullptr) << "the account's bookings are not printed as a list";
    TqdHLTreeView& view = *list.Tree().View();
    view.setFocus();
    fDialogs->Answers = {HLDialogIdYes};
    HLTestKey(view, Qt::Key_Delete);
    const std::string day = FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2025, 6, 2));
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back(), "Überstundeneintrag löschen|Wollen Sie den Überstundeneintrag\r\n\r\n\"" + day +
                                          "-" + day + " E. Muster\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(Count("select count(*) from overtimes where storniert is null"), 2);
    EXPECT_EQ(list.Core().Nodes().Find(kTwo), nullptr);

    // Without the delete right (his next login) the list has no delete button and the key deletes nothing.
    LogInWithout({hlrights::DeleteOvertimes});
    TqdWTOvertimeTree& viewer = Embed(kOne);
    EXPECT_EQ(Button(viewer, pmcotDelete), nullptr);
    ASSERT_NE(Button(viewer, pmcotNew), nullptr);
    fDialogs->Shown.clear();
    viewer.Tree().View()->setFocus();
    HLTestKey(*viewer.Tree().View(), Qt::Key_Delete);
    EXPECT_TRUE(fDialogs->Shown.empty());
    EXPECT_NE(viewer.Core().Nodes().Find(kOne), nullptr);
}

TEST_P(WTListWidget, GroupingCommandRegroupsAndCaptions) {
    if (IsSkipped()) GTEST_SKIP();
    TqdWTOvertimeTree& list = Embed(std::string());
    EXPECT_EQ(list.Tree().Model().rowCount(), 3);
    list.Tree().ExecuteCommand(pmcotGroupByYear);
    list.Tree().ShowState();
    EXPECT_EQ(list.Tree().Model().rowCount(), 2) << "2025 and 2026";
    QAction* group = Button(list, pmcotGroupByOpenPopupmenu);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), "G:Jahr");
}

// Ctrl+P prints only in a list that is not read-only; its button prints in any list.
TEST_P(WTListWidget, CtrlPPrintsUnlessReadOnly) {
    if (IsSkipped()) GTEST_SKIP();
    InsertAbsenceTypes();
    Insert("absencedays", {V("absenceday_nr", Id(811)), V("user_nr", kUser), V("absenceblock_nr", kEmpty),
                           V("absencetype_nr", kVacation), D("itemdate", EncodeDate(2026, 4, 13)), N("hours", 8)});
    GrantRights(C(), kSupervisor, {hlrights::ViewAbsences});
    LogInAgain();
    TPrintCounter outputs;
    TqdWTAbsenceDayTree list;
    list.Core().Context = fContext;
    list.List().MasterUser_nr = kUser;
    list.Connect(fContext->User.Context(), A(), &outputs);
    ASSERT_TRUE(list.Read(A(), Id(811)));
    list.resize(600, 300);
    list.show();
    TqdHLTreeView& view = *list.Tree().View();
    view.setFocus();
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(outputs.Printed, 1);
    list.Core().ReadOnly = true;
    list.Tree().ShowState();
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(outputs.Printed, 1);
    QAction* print = Button(list, pmcalPrint);
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(outputs.Printed, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTListWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace
} // namespace hl::test::wtlist
