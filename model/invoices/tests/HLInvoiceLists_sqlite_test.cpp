// labels: sqlite
// InvoiceLists on a new SQLite database.
#include "model/invoices/tests/HLInvoiceListsSuite.h"

namespace hl::test::invoicelists {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceLists, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoicelists
