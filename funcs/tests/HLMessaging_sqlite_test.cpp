// labels: sqlite
// Internal messages on SQLite.
#include "funcs/tests/HLMessagingSuite.h"

// Runs the messaging suite on SQLite alone, with the database kind's name ending each test name.
INSTANTIATE_TEST_SUITE_P(Kinds, Messaging, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
