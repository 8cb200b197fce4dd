// labels: sqlite
// The price model on SQLite.
#include "model/prices/tests/HLPricesSuite.h"

namespace hl::test::prices {

INSTANTIATE_TEST_SUITE_P(Kinds, Prices, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::prices
