// labels: sqlite
// Opening, editing and moving the files of documents on sqlite.
#include "model/documents/tests/HLFuncsDMSFilesSuite.h"

namespace hl::test::dmsfiles {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentFiles, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::dmsfiles
