// labels: postgres
// The whole upgrade on PostgreSQL.
#include "tests/HLUpgradeSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, UpgradeToProgramLevel, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
