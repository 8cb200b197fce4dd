// labels: postgres
// InvoiceItemsDB on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/invoices/tests/HLInvoiceItemsDBSuite.h"

namespace hl::test::invoiceitems {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceItemsDB, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoiceitems
