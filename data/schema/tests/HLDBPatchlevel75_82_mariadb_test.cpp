// labels: mariadb
// Upgrade levels 75 to 82 on MariaDB.
#include "data/schema/tests/HLDBPatchlevel75_82Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel75, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
