// labels: mariadb
// The whole upgrade on MariaDB.
#include "tests/HLUpgradeSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, UpgradeToProgramLevel, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
