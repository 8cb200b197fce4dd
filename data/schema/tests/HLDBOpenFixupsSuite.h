#pragma once
// The fix-ups at open on a real database at the program's level (the fixture of HLDBPatchlevelFixture.h): what they
// add is there afterwards and takes values, a second run changes nothing, and the stored level stays.
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel.h"
#include "tests/support/HLDBPatchlevelFixture.h"

namespace hl::test::patchlevel {
class OpenFixups : public PatchlevelDatabase {
protected:
    void SetUp() override { SetUpAtProgramLevel(); }
};
} // namespace hl::test::patchlevel

using hl::test::patchlevel::OpenFixups;

TEST_P(OpenFixups, AddTheVacationRequestCheckColumnsOnceAndKeepTheLevel) {
    using namespace hl;
    using hl::test::patchlevel::Id;
    for (const char* column : {"checkedby_nr", "date_checked"})
        EXPECT_FALSE(C()->FieldExists("vacationrequests", column)) << column << ": a schema level makes it now";
    const int level = HLDBGetPatchlevel(C(), -1);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        THLDBLogList errors;
        EXPECT_TRUE(HLDBApplyOpenFixups(*C(), errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        Commit();
        for (const char* column : {"checkedby_nr", "date_checked"})
            EXPECT_TRUE(C()->FieldExists("vacationrequests", column)) << column;
    }
    EXPECT_EQ(HLDBGetPatchlevel(C(), -1), level);
    THLDBParams p;
    p.Add("nr", Variant(Id(1)));
    p.Add("by", Variant(Id(2)));
    p.SetDateTime("at", EncodeDateTime(2026, 4, 14, 12, 0, 0));
    Exec("insert into vacationrequests (vacationrequest_nr, checkedby_nr, date_checked) values (:nr, :by, :at)", p);
    Exec("insert into vacationrequests (vacationrequest_nr) values (:by)", p);
    Commit();
    EXPECT_EQ(Text("select checkedby_nr from vacationrequests where vacationrequest_nr = :nr", p), Id(2));
    EXPECT_EQ(Count("select count(*) from vacationrequests where checkedby_nr is null and date_checked is null"), 1);
}
