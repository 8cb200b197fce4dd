// labels: sqlite
// Reminders, task state changes and history entries on an SQLite file in a temporary folder.
#include "model/tests/HLFuncsTaskHistorySuite.h"

namespace hl::test::tasks {

INSTANTIATE_TEST_SUITE_P(Kinds, TaskHistory, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::tasks
