// labels: sqlite
// The currency of clients, projects, invoices and quotes on SQLite in a temporary folder.
#include "funcs/tests/HLFuncsCurrencySuite.h"

namespace hl::test::currency {

INSTANTIATE_TEST_SUITE_P(Kinds, CurrencyLookups, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::currency
