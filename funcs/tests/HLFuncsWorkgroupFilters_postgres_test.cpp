// labels: postgres
// The workgroup visibility filters on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "funcs/tests/HLFuncsWorkgroupFiltersSuite.h"

namespace hl::test::workgroupfilters {

INSTANTIATE_TEST_SUITE_P(Kinds, WorkgroupFilters, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(patchlevel::KindName(p.param));
                         });

} // namespace hl::test::workgroupfilters
