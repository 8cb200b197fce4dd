// labels: sqlite
// Identifiers in the system's own form on sqlite.
#include "tests/HLServerIdentifiersSuite.h"

namespace hl::test::identifiers {

INSTANTIATE_TEST_SUITE_P(Kinds, RESTIdentifiers, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return HLDBGetDatabaseTypeName(kind.param);
                         });

} // namespace hl::test::identifiers
