// labels: postgres
// The patch-level engine on PostgreSQL.
#include "data/schema/tests/HLDBPatchlevelSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelEngine, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
