// labels: sqlite
// The work-time record pairs on SQLite.
#include "worktime/records/tests/WTObjectsSuite.h"

namespace hl::test::wtobjects {

INSTANTIATE_TEST_SUITE_P(Kinds, WTObjects, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::wtobjects
