// labels: postgres
// Upgrade levels 75 to 82 on PostgreSQL.
#include "data/schema/tests/HLDBPatchlevel75_82Suite.h"

// Runs the level 75 to 82 tests against PostgreSQL only, with the kind's name as the test name
// suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel75, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
