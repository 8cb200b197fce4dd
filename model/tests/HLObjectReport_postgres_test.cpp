// labels: postgres
// The login, user status, report and command objects on the PostgreSQL test server (HL_TEST_* from
// scripts/test-databases).
#include "model/tests/HLObjectReportSuite.h"

namespace hl::test::report {

INSTANTIATE_TEST_SUITE_P(Kinds, ReportObjects, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::report
