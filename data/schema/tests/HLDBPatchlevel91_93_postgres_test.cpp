// labels: postgres
// Upgrade levels 91 to 93 on PostgreSQL.
#include "data/schema/tests/HLDBPatchlevel91_93Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel91, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
