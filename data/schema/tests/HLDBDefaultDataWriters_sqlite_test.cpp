// labels: sqlite
#include "data/schema/tests/HLDBDefaultDataWritersSuite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, DefaultDataWriters, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             // GoogleTest appends this to each test's name, so it must be
                             // non-empty, with only ASCII letters, digits or underscores.
                             return std::string(hl::test::rights::KindName(p.param));
                         });
