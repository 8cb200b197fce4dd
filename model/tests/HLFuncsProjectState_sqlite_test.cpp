// labels: sqlite
// Sub-project order, archiving, project state and the field setters on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsProjectStateSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectState, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
