// labels: sqlite
// The table helpers that read the database, on SQLite.
#include "funcs/tests/HLFuncsTablesSuite.h"

namespace hl::test::tables {
INSTANTIATE_TEST_SUITE_P(Kinds, TablesDatabase, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(patchlevel::KindName(p.param));
                         });
} // namespace hl::test::tables
