// labels: sqlite
// The patch-level engine on SQLite files in a temporary folder.
#include "data/schema/tests/HLDBPatchlevelSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelEngine, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
