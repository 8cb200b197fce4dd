// labels: sqlite
// Project notifications, tasks from templates and invoice payment states on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsNotificationsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, Notifications, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
