// labels: sqlite
// Deleting a client with its dependants on sqlite.
#include "funcs/tests/HLFuncsClientDeleteSuite.h"

namespace hl::test::clientdelete {

INSTANTIATE_TEST_SUITE_P(Kinds, ClientDelete, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::clientdelete
