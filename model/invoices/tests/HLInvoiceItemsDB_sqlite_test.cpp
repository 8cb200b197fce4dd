// labels: sqlite
// InvoiceItemsDB on a new SQLite database.
#include "model/invoices/tests/HLInvoiceItemsDBSuite.h"

namespace hl::test::invoiceitems {

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceItemsDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::invoiceitems
