// labels: postgres
// Deleting a client with its dependants on postgres.
#include "funcs/tests/HLFuncsClientDeleteSuite.h"

namespace hl::test::clientdelete {

INSTANTIATE_TEST_SUITE_P(Kinds, ClientDelete, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::clientdelete
