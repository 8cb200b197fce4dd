// labels: postgres
// The price model on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/prices/tests/HLPricesSuite.h"

namespace hl::test::prices {

INSTANTIATE_TEST_SUITE_P(Kinds, Prices, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::prices
