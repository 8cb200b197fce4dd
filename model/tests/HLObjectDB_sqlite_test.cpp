// labels: sqlite
// The common form of the SQL twins on a new SQLite database.
#include "model/tests/HLObjectDBSuite.h"

namespace hl::test::objectdb {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::objectdb
