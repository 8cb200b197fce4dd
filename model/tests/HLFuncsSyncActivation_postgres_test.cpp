// labels: postgres
// Sync-client activation on the PostgreSQL test server.
#include "model/tests/HLFuncsSyncActivationSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, SyncActivation, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
