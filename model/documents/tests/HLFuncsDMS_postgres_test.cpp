// labels: postgres
// The storage core of the document store on PostgreSQL (the content is a byte column there).
#include "model/documents/tests/HLFuncsDMSSuite.h"

namespace hl::test::dms {

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentStorage, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::dms
