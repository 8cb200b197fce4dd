// labels: postgres
// Upgrade levels 87 and 88 on PostgreSQL.
#include "data/schema/tests/HLDBPatchlevel87_88Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel87, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             // GoogleTest needs a std::string of letters, digits and underscores
                             // here, so the result of KindName is wrapped in one.
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
