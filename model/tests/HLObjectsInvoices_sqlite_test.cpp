// labels: sqlite
// The billing and item pairs on a new SQLite database.
#include "model/tests/HLObjectsInvoicesSuite.h"

namespace hl::test::invoices {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectsInvoices, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::invoices
