// labels: postgres
// The default-data writers on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "data/schema/tests/HLDBDefaultDataWritersSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, DefaultDataWriters, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::rights::KindName(p.param));
                         });
