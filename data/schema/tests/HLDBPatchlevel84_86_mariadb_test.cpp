// labels: mariadb
// Upgrade levels 84 to 86 on MariaDB.
#include "data/schema/tests/HLDBPatchlevel84_86Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel84, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
