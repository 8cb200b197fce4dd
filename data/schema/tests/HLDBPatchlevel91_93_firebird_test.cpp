// labels: firebird owndb
// Upgrade levels 91 to 93 on Firebird.
#include "data/schema/tests/HLDBPatchlevel91_93Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel91, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
