// labels: mariadb
// The settings-object suite on MariaDB.
#include "data/tests/HLConfigSuite.h"

namespace hl::test {
INSTANTIATE_TEST_SUITE_P(MariaDB, HLConfigSuite, ::testing::Values(hldbMySQL),
                         [](const auto&) { return std::string("MariaDB"); });
INSTANTIATE_TEST_SUITE_P(MariaDB, HLConfigUserSuite, ::testing::Values(hldbMySQL),
                         [](const auto&) { return std::string("MariaDB"); });
} // namespace hl::test
