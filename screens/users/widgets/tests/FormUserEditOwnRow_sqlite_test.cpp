// labels: sqlite ui
// The logged-in user saves his own row in the user dialog: the context he works in is read again, so that his
// windows decide by the saved values (his security level opens a client of that level).
#include "screens/users/widgets/FormUserEdit.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "tests/support/HLTestProgramStartFixture.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::userownrow {
namespace {

using patchlevel::Id;

class UserOwnRow : public ProgramStartDatabase {
protected:
    // Anna may edit users, at security level 0; the client "Geheim" needs level 3.
    void Rows(TDataBuilder& data) override {
        data.UserWithRights(Id(1), "anna", {hlrights::EditUsers});
        Exec("update users set shortcut = 'ANNA', firstname = 'Anna', hoursday = 8, securitylevel = 0, "
             "billingunit = 60 where user_nr = :u",
             THLDBParams::Texts({{"u", Id(1)}}));
        data.Client().Key(Id(5)).Set("clientname", "Geheim").Set("securitylevel", 3).Insert();
    }
};

TEST_P(UserOwnRow, SavingTheOwnRowRenewsTheContextTheWindowsDecideBy) {
    const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(Id(1));
    const auto mayOpenTheClient = [&] {
        return HLCheckSecuritylevel(context->User.Context(), nullptr, hlsoClient, Id(5), false, C());
    };
    EXPECT_FALSE(mayOpenTheClient()) << "level 0";

    const std::unique_ptr<TFrmUserEdit> form =
        HLMakeUserEdit(nullptr, Id(1), std::string(), std::string(), *C(), HLUserEditEnvironmentOf(context));
    ASSERT_TRUE(form);
    form->show();
    auto* level = form->findChild<QComboBox*>("cbSecuritylevel");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->isEnabled());
    level->setCurrentIndex(level->findData(3));
    form->Displaystatus();
    ASSERT_TRUE(form->SaveButton()->isEnabled());
    form->SaveButton()->click();
    EXPECT_EQ(Count("select securitylevel from users where user_nr = :u", THLDBParams::Texts({{"u", Id(1)}})), 3);
    EXPECT_EQ(context->User.Context().Securitylevel, 3);
    EXPECT_TRUE(mayOpenTheClient()) << "the window's context decides by the saved level";
    EXPECT_EQ(context->User.Context().Settings, SysConfiguration) << "in the settings she acts in";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserOwnRow, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::userownrow
