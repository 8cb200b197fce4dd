// labels: postgres
// CreateSQLLogin on the PostgreSQL test server.
#include "data/schema/tests/HLDBSQLLoginsSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, SQLLogins, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("PG"); });
