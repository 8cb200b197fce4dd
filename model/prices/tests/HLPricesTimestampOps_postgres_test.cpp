// labels: postgres
// The price tables in the time measurement and the amounts of time entries on the PostgreSQL test server.
#include "model/prices/tests/HLPricesTimestampOpsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, PricedTimeMeasure, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
