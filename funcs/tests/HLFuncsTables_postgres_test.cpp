// labels: postgres
// The table helpers that read the database, on PostgreSQL (the search condition binds its terms inside the function
// escapes).
#include "funcs/tests/HLFuncsTablesSuite.h"

namespace hl::test::tables {
INSTANTIATE_TEST_SUITE_P(Kinds, TablesDatabase, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(patchlevel::KindName(p.param));
                         });
} // namespace hl::test::tables
