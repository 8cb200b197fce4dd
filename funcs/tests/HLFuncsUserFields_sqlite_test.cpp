// labels: sqlite
// The user-field definitions on SQLite in a temporary folder.
#include "funcs/tests/HLFuncsUserFieldsSuite.h"

namespace hl::test::userfields {

INSTANTIATE_TEST_SUITE_P(Kinds, UserFields, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& info) {
                             return std::string(KindName(info.param));
                         });

} // namespace hl::test::userfields
