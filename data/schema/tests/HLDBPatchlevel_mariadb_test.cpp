// labels: mariadb
// The patch-level engine on MariaDB.
#include "data/schema/tests/HLDBPatchlevelSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelEngine, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
