// labels: sqlite
// The settings-object suite on SQLite.
#include "data/tests/HLConfigSuite.h"

namespace hl::test {
INSTANTIATE_TEST_SUITE_P(SQLite, HLConfigSuite, ::testing::Values(hldbSQLite),
                         [](const auto&) { return std::string("SQLite"); });
INSTANTIATE_TEST_SUITE_P(SQLite, HLConfigUserSuite, ::testing::Values(hldbSQLite),
                         [](const auto&) { return std::string("SQLite"); });
} // namespace hl::test
