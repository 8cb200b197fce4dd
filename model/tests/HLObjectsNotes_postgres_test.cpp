// labels: postgres
// The note, reminder, history, call-log, activity and other small record pairs on the PostgreSQL test server
// (HL_TEST_* from scripts/test-databases).
#include "model/tests/HLObjectsNotesSuite.h"

namespace hl::test::notes {

INSTANTIATE_TEST_SUITE_P(Kinds, NoteObjects, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::notes
