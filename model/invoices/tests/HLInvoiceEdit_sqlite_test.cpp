// labels: sqlite
// InvoiceEdit on a new SQLite database.
#include "model/invoices/tests/HLInvoiceEditSuite.h"

namespace hl::test::invoiceedit {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceEdit, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoiceedit
