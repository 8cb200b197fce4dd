// labels: mariadb
// CreateSQLLogin on the MariaDB test server.
#include "data/schema/tests/HLDBSQLLoginsSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, SQLLogins, ::testing::Values(hldbMySQL),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("MYSQL"); });
