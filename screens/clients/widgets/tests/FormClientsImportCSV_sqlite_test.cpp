// labels: sqlite ui
// The CSV client import's target categories on a database: "Kundenkategorie löschen" asks with the category's name;
// No keeps it, Yes deletes it with its client assignments and the list no longer offers it.
#include "screens/clients/widgets/FormClientsImportCSV.h"

#include "screens/clients/tests/HLClientsFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace hl::test::clients {
namespace {

// Opens the CSV import form on the fixture's database, clicks the button that deletes a category
// and compares list, dialog text and tables after each answer. Queued answers replace the real
// question, so the test runs without waiting for a user.
class ImportCSVCategories : public ClientsDB {};

TEST_P(ImportCSVCategories, DeletingACategoryAsksAndRemovesItsAssignments) {
    if (IsSkipped()) GTEST_SKIP();
    HLTestApplication();
    THLClientsImportCSVEnvironment env;
    env.Connection = C();
    env.UseStoredSettings = false;
    TfrmImportCSV form(env);
    form.show();
    // Looks the name up afresh on each call, as deleting shifts the rows; -1 means the list does
    // not have it.
    const auto row = [&form](const char* name) {
        for (int i = 0; i < form.lbCategories->count(); ++i)
            if (form.lbCategories->item(i)->text() == name) return i;
        return -1;
    };
    EXPECT_FALSE(form.btnCategoryDelete->isEnabled()) << "no category selected";
    ASSERT_GE(row("Kat1"), 0);
    const std::string question = "Kundenkategorie löschen|Wollen Sie die Kundenkategorie \"Kat1\" wirklich löschen?";
    // Counts only assignments that are not cancelled, so removed and cancelled rows both count as
    // gone.
    const auto assignments = [this] {
        return Count("select count(*) from clientclientcategory where clientcategory_nr = :c and storniert is null",
                     P({{"c", kCat1}}));
    };
    const int assigned = assignments();
    // Without an assignment at the start, the 0 after deleting would prove nothing.
    ASSERT_GT(assigned, 0);
    // No has to come first, because Yes removes the category that both rounds need.
    for (const int answer : {HLDialogIdNo, HLDialogIdYes}) {
        SCOPED_TRACE(answer);
        TInstalledDialogs<TQueuedDialogs> dialogs;
        // One answer per round, for the one question expected below.
        dialogs->Answers = {answer};
        form.lbCategories->setCurrentRow(row("Kat1"));
        ASSERT_TRUE(form.btnCategoryDelete->isEnabled());
        QTest::mouseClick(form.btnCategoryDelete, Qt::LeftButton);
        EXPECT_EQ(dialogs->Shown, std::vector<std::string>{question});
        const bool deleted = answer == HLDialogIdYes;
        EXPECT_EQ(row("Kat1") < 0, deleted);
        EXPECT_EQ(Count("select count(*) from clientcategory where clientcategory_nr = :c and storniert is null",
                        P({{"c", kCat1}})),
                  deleted ? 0 : 1);
        EXPECT_EQ(assignments(), deleted ? 0 : assigned);
    }
    EXPECT_GE(row("Kat2"), 0) << "the other category stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportCSVCategories, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::clients
