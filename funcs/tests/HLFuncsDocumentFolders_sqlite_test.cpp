// labels: sqlite
// The folders of the document store on sqlite.
#include "funcs/tests/HLFuncsDocumentFoldersSuite.h"

namespace hl::test::documentfolders {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentFolders, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::documentfolders
