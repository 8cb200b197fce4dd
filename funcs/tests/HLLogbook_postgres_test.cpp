// labels: postgres
// The database logbook on PostgreSQL.
#include "funcs/tests/HLLogbookSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, Logbook, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
