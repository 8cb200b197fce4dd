// labels: sqlite
// Documents and tasks made from files on sqlite.
#include "model/documents/tests/HLFuncsDMSImportSuite.h"

namespace hl::test::dmsfiles {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentImport, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::dmsfiles
