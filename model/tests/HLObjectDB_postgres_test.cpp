// labels: postgres
// The common form of the SQL twins on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLObjectDBSuite.h"

namespace hl::test::objectdb {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectDB, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::objectdb
