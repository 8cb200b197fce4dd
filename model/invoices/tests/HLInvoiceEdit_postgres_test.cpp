// labels: postgres
// InvoiceEdit on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/invoices/tests/HLInvoiceEditSuite.h"

namespace hl::test::invoiceedit {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceEdit, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoiceedit
