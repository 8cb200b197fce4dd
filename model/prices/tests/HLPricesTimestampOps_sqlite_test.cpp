// labels: sqlite
// The price tables in the time measurement and the amounts of time entries on an SQLite file in a temporary folder.
#include "model/prices/tests/HLPricesTimestampOpsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, PricedTimeMeasure, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
