// labels: postgres
// Internal messages on PostgreSQL.
#include "funcs/tests/HLMessagingSuite.h"

// Runs the messaging suite on PostgreSQL alone, with the name of the database kind ending each
// test name.
INSTANTIATE_TEST_SUITE_P(Kinds, Messaging, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
