// labels: sqlite
// Every registered record pair against the schema of a new SQLite database.
#include "tests/HLObjectSchemaSuite.h"

namespace hl::test::objectschema {

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectSchema, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::objectschema
