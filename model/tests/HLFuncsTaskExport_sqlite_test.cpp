// labels: sqlite http
// The task export to calendar files and the ticket post on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTaskExportSuite.h"

namespace hl::test::timemeasure {

INSTANTIATE_TEST_SUITE_P(Kinds, TaskExport, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(hl::test::patchlevel::KindName(param.param));
                         });

} // namespace hl::test::timemeasure
