// labels: sqlite
// The workgroup visibility filters on SQLite.
#include "funcs/tests/HLFuncsWorkgroupFiltersSuite.h"

namespace hl::test::workgroupfilters {

INSTANTIATE_TEST_SUITE_P(Kinds, WorkgroupFilters, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(patchlevel::KindName(p.param));
                         });

} // namespace hl::test::workgroupfilters
