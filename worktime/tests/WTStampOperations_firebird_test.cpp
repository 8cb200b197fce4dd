// labels: firebird owndb
// Clock stamps and daily totals on Firebird 3.
#include "worktime/tests/WTStampOperationsSuite.h"

namespace hl::test::wtstamps {

INSTANTIATE_TEST_SUITE_P(Kinds, WTStampOperations, ::testing::Values(hldbFirebird),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(KindName(kind.param));
                         });

} // namespace hl::test::wtstamps
