// labels: postgres
// The currency of clients, projects, invoices and quotes on the PostgreSQL test server (HL_TEST_* from
// scripts/test-databases).
#include "funcs/tests/HLFuncsCurrencySuite.h"

namespace hl::test::currency {

INSTANTIATE_TEST_SUITE_P(Kinds, CurrencyLookups, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::currency
