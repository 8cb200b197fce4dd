// labels: postgres
// Documents and tasks made from files on PostgreSQL (the content is a byte column there).
#include "model/documents/tests/HLFuncsDMSImportSuite.h"

namespace hl::test::dmsfiles {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentImport, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::dmsfiles
