// labels: mariadb
// Upgrade levels 91 to 93 on MariaDB.
#include "data/schema/tests/HLDBPatchlevel91_93Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel91, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
