// labels: sqlite
// Amounts and unit prices of time entries on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTimestampAmountsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, TimestampAmounts, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
