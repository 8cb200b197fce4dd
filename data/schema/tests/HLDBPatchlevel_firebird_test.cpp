// labels: firebird owndb
// The patch-level engine on Firebird.
#include "data/schema/tests/HLDBPatchlevelSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelEngine, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
