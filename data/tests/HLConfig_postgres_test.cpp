// labels: postgres
// The settings-object suite on PostgreSQL.
#include "data/tests/HLConfigSuite.h"

namespace hl::test {
INSTANTIATE_TEST_SUITE_P(PostgreSQL, HLConfigSuite, ::testing::Values(hldbPostgreSQL),
                         [](const auto&) { return std::string("PostgreSQL"); });
INSTANTIATE_TEST_SUITE_P(PostgreSQL, HLConfigUserSuite, ::testing::Values(hldbPostgreSQL),
                         [](const auto&) { return std::string("PostgreSQL"); });
} // namespace hl::test
