// labels: postgres
// The folders of the document store on postgres.
#include "funcs/tests/HLFuncsDocumentFoldersSuite.h"

namespace hl::test::documentfolders {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentFolders, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::documentfolders
