// labels: postgres
// Identifiers in the system's own form on postgres.
#include "tests/HLServerIdentifiersSuite.h"

namespace hl::test::identifiers {

INSTANTIATE_TEST_SUITE_P(Kinds, RESTIdentifiers, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return HLDBGetDatabaseTypeName(kind.param);
                         });

} // namespace hl::test::identifiers
