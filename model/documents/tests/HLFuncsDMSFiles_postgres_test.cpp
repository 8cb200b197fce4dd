// labels: postgres
// Opening, editing and moving the files of documents on PostgreSQL (the content is a byte column there).
#include "model/documents/tests/HLFuncsDMSFilesSuite.h"

namespace hl::test::dmsfiles {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentFiles, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::dmsfiles
