// labels: postgres
// InvoiceLists on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/invoices/tests/HLInvoiceListsSuite.h"

namespace hl::test::invoicelists {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceLists, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoicelists
