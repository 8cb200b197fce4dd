// labels: sqlite
// The note, reminder, history, call-log, activity and other small record pairs on a new SQLite database.
#include "model/tests/HLObjectsNotesSuite.h"

namespace hl::test::notes {

INSTANTIATE_TEST_SUITE_P(Kinds, NoteObjects, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(KindName(p.param));
                         });

} // namespace hl::test::notes
