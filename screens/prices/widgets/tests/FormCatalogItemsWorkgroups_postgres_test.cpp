// labels: postgres ui
// The catalogue manager's caption names the workgroups of the logged-in user while workgroups are on; the server
// databases keep the workgroup mode, so the caption is seen there (a user in no workgroup gets "Keine Arbeitsgruppe").
#include "screens/prices/widgets/FormCatalogItems.h"

#include "tests/support/HLTestProgramStartFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::catalogworkgroups {
namespace {

using patchlevel::Id;

class CatalogItemManagerWorkgroups : public ProgramStartDatabase {
protected:
    void Rows(TDataBuilder& data) override { data.UserWithRights(Id(3), "chef", {}, true); }
};

TEST_P(CatalogItemManagerWorkgroups, TheCaptionNamesTheWorkgroupsWhileTheyAreOn) {
    for (const auto& [mode, caption] : {std::pair{hlwmOff, "Leistungsvorlagen"},
                                        std::pair{hlwmMultiWorkgroup, "Leistungsvorlagen [Keine Arbeitsgruppe]"}}) {
        SCOPED_TRACE(caption);
        fStart->WriteWorkgroups(mode != hlwmOff, mode);
        const auto context = fStart->ContextPtr(Id(3));
        TfrmCatalogItemManager form(nullptr, *C(), context->User.Context(), context);
        form.show();
        EXPECT_EQ(form.windowTitle().toStdString(), caption);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatalogItemManagerWorkgroups, ::testing::Values(hldbPostgreSQL));

} // namespace
} // namespace hl::test::catalogworkgroups
