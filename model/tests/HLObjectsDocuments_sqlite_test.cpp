// labels: sqlite
// The document, category, message, progress, sync-client and system records on sqlite.
#include "model/tests/HLObjectsDocumentsSuite.h"

namespace hl::test::documents {

const auto kName = [](const ::testing::TestParamInfo<THLDBKind>& p) {
    return std::string(hl::test::patchlevel::KindName(p.param));
};
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentObjects, ::testing::Values(hldbSQLite), kName);
INSTANTIATE_TEST_SUITE_P(Kinds, SystemObject, ::testing::Values(hldbSQLite), kName);

} // namespace hl::test::documents
