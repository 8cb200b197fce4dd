// labels: ui sqlite
// The absence day list through its widget on SQLite: the employee's days listed, Enter opening the absence
// dialog of the day's block, the Delete key asking first and cancelling the day, and Ctrl+P printing through the
// print outputs after their options.
#include "data/HLDBRightNames.h"
#include "screens/worktime/widgets/qdWTAbsenceDayTree.h"

#include "reporting/HLFRDocumentPrint.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/tests/WTTotalsFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace hl::test::wttotals {

namespace {

class TPrintRecorder : public THLDocumentPrintOutputs {
public:
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        Asked.push_back(options.reporttitle);
        return true;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title);
        Text = pages.PlainText();
        return true;
    }
    std::vector<std::string> Asked, Printed;
    std::string Text;
};

} // namespace

class WTAbsenceDayTreeWidget : public WTTotals {
protected:
    void SetUp() override {
        HLTestApplication();
        WTTotals::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InsertAbsenceTypes();
        Exec("update users set active = 1");
        Insert("absenceblocks",
               {V("absenceblock_nr", kBlock), V("user_nr", kUser), V("absencetype_nr", kVacation),
                D("date_from", EncodeDate(2026, 4, 13)), D("date_till", EncodeDate(2026, 4, 14)), N("days", 2)});
        for (const auto& [nr, day] : {std::pair{kFirst, 13}, std::pair{kSecond, 14}})
            Insert("absencedays",
                   {V("absenceday_nr", nr), V("user_nr", kUser), V("absenceblock_nr", kBlock),
                    V("absencetype_nr", kVacation), D("itemdate", EncodeDate(2026, 4, day)), N("hours", 8)});
        if (C()->InTransaction()) C()->Commit();
        // the acting supervisor logs in from his row and his own rights group
        fActing = LoginWithOwnRights(
            *C(), kSupervisor,
            {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences});
        Commit();
    }
    int LiveDays() { return Count("select count(*) from absencedays where storniert is null"); }
    const std::string kBlock = Id(801), kFirst = Id(811), kSecond = Id(812);
};

TEST_P(WTAbsenceDayTreeWidget, KeysOpenDeleteAndPrint) {
    TPrintRecorder outputs;
    TqdWTAbsenceDayTree tree;
    tree.List().MasterUser_nr = kUser;
    tree.Connect(fActing, A(), &outputs);
    tree.resize(600, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_TRUE(tree.Read(A(), kFirst));
    ASSERT_EQ(tree.Commands()->RecordCount(), 2);
    TqdHLTreeView& view = *tree.Tree().View();
    view.setFocus();

    // Enter opens the absence dialog of the day's block.
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle();
            dialog->reject();
        }
    });
    HLTestKey(view, Qt::Key_Return);
    EXPECT_FALSE(shown.isEmpty()) << "Enter opens the block";

    // Delete asks; No keeps the day, Yes cancels it.
    fDialogs->Shown.clear();
    fDialogs->Answers = {HLDialogIdNo};
    HLTestKey(view, Qt::Key_Delete);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0],
              "Abwesenheit löschen|Wollen Sie die Abwesenheit\r\n\r\n\"13.04.2026 Urlaub\"\r\n\r\nwirklich löschen?");
    EXPECT_EQ(LiveDays(), 2);
    fDialogs->Answers = {HLDialogIdYes};
    HLTestKey(view, Qt::Key_Delete);
    EXPECT_EQ(LiveDays(), 1);
    EXPECT_EQ(tree.Commands()->RecordCount(), 1);
    EXPECT_EQ(tree.Core().Nodes().Find(kFirst), nullptr);

    // Ctrl+P prints what the list shows.
    HLTestKey(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(outputs.Asked, std::vector<std::string>{"Abwesenheiten"});
    ASSERT_EQ(outputs.Printed.size(), 1u);
    EXPECT_NE(outputs.Text.find("14.04.2026"), std::string::npos) << outputs.Text;
    EXPECT_EQ(outputs.Text.find("13.04.2026"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTAbsenceDayTreeWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wttotals
