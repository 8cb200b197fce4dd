// labels: sqlite
// Sync-client activation on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsSyncActivationSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, SyncActivation, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
