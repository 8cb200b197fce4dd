// labels: postgres
// Project notifications, tasks from templates and invoice payment states on the PostgreSQL test server.
#include "model/tests/HLFuncsNotificationsSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, Notifications, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
