// labels: postgres
// The billing and item pairs on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLObjectsInvoicesSuite.h"

namespace hl::test::invoices {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectsInvoices, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::invoices
