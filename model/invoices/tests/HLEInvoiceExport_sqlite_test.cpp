// labels: sqlite
// EInvoiceExport on a new SQLite database.
#include "model/invoices/tests/HLEInvoiceExportSuite.h"

namespace hl::test::einvoiceexport {

INSTANTIATE_TEST_SUITE_P(Kinds, EInvoiceExport, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::einvoiceexport
