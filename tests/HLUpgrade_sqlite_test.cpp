// labels: sqlite
// The whole upgrade on SQLite.
#include "tests/HLUpgradeSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, UpgradeToProgramLevel, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
