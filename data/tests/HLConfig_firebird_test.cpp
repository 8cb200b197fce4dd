// labels: firebird
// The settings-object suite on Firebird.
#include "data/tests/HLConfigSuite.h"

namespace hl::test {
INSTANTIATE_TEST_SUITE_P(Firebird, HLConfigSuite, ::testing::Values(hldbFirebird),
                         [](const auto&) { return std::string("Firebird"); });
INSTANTIATE_TEST_SUITE_P(Firebird, HLConfigUserSuite, ::testing::Values(hldbFirebird),
                         [](const auto&) { return std::string("Firebird"); });
} // namespace hl::test
