// labels: firebird owndb
// The whole upgrade on Firebird.
#include "tests/HLUpgradeSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, UpgradeToProgramLevel, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
