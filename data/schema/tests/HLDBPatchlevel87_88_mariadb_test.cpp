// labels: mariadb
// Upgrade levels 87 and 88 on MariaDB.
#include "data/schema/tests/HLDBPatchlevel87_88Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel87, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
