// labels: postgres
// Sub-project order, archiving, project state and the field setters on the PostgreSQL test server.
#include "model/tests/HLFuncsProjectStateSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectState, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
