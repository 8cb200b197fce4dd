// labels: sqlite
// Upgrade levels 89 and 90 on SQLite.
#include "data/schema/tests/HLDBPatchlevel89_90Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel89, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
