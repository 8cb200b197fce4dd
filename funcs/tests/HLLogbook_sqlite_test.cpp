// labels: sqlite
// The database logbook on SQLite.
#include "funcs/tests/HLLogbookSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, Logbook, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });
