// labels: postgres
// Every registered record pair against the schema of the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "tests/HLObjectSchemaSuite.h"

namespace hl::test::objectschema {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectSchema, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::objectschema
