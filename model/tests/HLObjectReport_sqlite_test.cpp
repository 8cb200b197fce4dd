// labels: sqlite
// The login, user status, report and command objects on an SQLite file in a temporary folder.
#include "model/tests/HLObjectReportSuite.h"

namespace hl::test::report {

INSTANTIATE_TEST_SUITE_P(Kinds, ReportObjects, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::report
