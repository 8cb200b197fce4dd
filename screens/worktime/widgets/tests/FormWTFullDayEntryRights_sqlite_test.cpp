// labels: sqlite ui
// The full-day entry's inputs for another employee's day, for users logged in as in the programs: the rights of
// their groups with the rights these imply, and the administrator flag that gives every right.
#include "screens/worktime/widgets/FormWTFullDayEntry.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "tests/support/HLTestProgramStartFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace hl::test::wtfulldayrights {
namespace {

using patchlevel::Id;

class WTFullDayEntryRights : public ProgramStartDatabase {
protected:
    void Rows(TDataBuilder& data) override {
        data.UserWithRights(Id(1), "personal",
                            {hlrights::NewUser, hlrights::EditWorktime, hlrights::DeleteWorktimeOfOthers});
        data.UserWithRights(Id(2), "erfasser", {hlrights::AddWorktime, hlrights::EditWorktime});
        data.UserWithRights(Id(3), "chef", {}, true);
        data.UserWithRights(Id(4), "anna", {});
    }
};

// "Mitarbeiter anlegen" implies editing employees, so its holder may open Anna's record from her day; without the
// right to others' work times the day stays read-only.
TEST_P(WTFullDayEntryRights, AnotherEmployeesDayFollowsTheRightsRules) {
    const struct {
        std::string User;
        bool Detail, EditUser;
    } cases[] = {
        {Id(1), true, true},
        {Id(2), false, false},
        {Id(3), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        const auto context = fStart->ContextPtr(c.User);
        TfrmWorktimestampAddFull form(nullptr, *C(), context->User.Context(), *context->Settings.System, context);
        form.UserOpener = [](const std::string&) {};
        form.Preset(Id(4), std::string(), EncodeDate(2026, 3, 2), 0, 0, 0, 0, std::string());
        EXPECT_EQ(form.paDetail->isEnabled(), c.Detail);
        EXPECT_EQ(form.btnEditUser->isEnabled(), c.EditUser);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTFullDayEntryRights, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::wtfulldayrights
