// labels: sqlite
// Upgrade levels 87 and 88 on SQLite files in a temporary folder.
#include "data/schema/tests/HLDBPatchlevel87_88Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel87, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
