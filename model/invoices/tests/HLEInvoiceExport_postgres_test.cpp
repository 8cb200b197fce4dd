// labels: postgres
// EInvoiceExport on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/invoices/tests/HLEInvoiceExportSuite.h"

namespace hl::test::einvoiceexport {

INSTANTIATE_TEST_SUITE_P(Kinds, EInvoiceExport, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::einvoiceexport
