// labels: sqlite
// The storage core of the document store on sqlite.
#include "model/documents/tests/HLFuncsDMSSuite.h"

namespace hl::test::dms {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentStorage, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::dms
