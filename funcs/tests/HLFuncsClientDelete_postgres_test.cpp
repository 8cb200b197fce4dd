// labels: postgres
// Deleting a client with its dependants on postgres.
#include "funcs/tests/HLFuncsClientDeleteSuite.h"

namespace hl::test::clientdelete {

INSTANTIATE_TEST_SUITE_P(Kinds, ClientDelete, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& info) {
                             return std::string(hl::test::patchlevel::KindName(info.param));
                         });

} // namespace hl::test::clientdelete
