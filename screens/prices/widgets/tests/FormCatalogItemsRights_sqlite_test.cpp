// labels: sqlite ui
// The catalogue selection's "&Neu" for users logged in as in the programs: the right of their groups, or the
// administrator flag that gives every right.
#include "screens/prices/widgets/FormCatalogItems.h"

#include "data/HLDBRightNames.h"
#include "tests/support/HLTestProgramStartFixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace hl::test::catalogrights {
namespace {

using patchlevel::Id;

class CatalogItemsRights : public ProgramStartDatabase {
protected:
    void Rows(TDataBuilder& data) override {
        data.UserWithRights(Id(1), "anleger", {hlrights::NewCatalogItems});
        data.UserWithRights(Id(2), "leser", {hlrights::PricesVisible});
        data.UserWithRights(Id(3), "chef", {}, true);
    }
};

TEST_P(CatalogItemsRights, NewTemplateOfferedByTheRightsRules) {
    for (const auto& [user, offered] : {std::pair{Id(1), true}, std::pair{Id(2), false}, std::pair{Id(3), true}}) {
        SCOPED_TRACE(user);
        const auto context = fStart->ContextPtr(user);
        TfrmCatalogItems form(nullptr, *C(), context->User.Context(), false, context);
        EXPECT_EQ(form.btnNew->isVisibleTo(&form), offered);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CatalogItemsRights, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::catalogrights
