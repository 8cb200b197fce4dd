// labels: postgres
// The client, contact and user records on postgres.
#include "model/tests/HLObjectsClientsSuite.h"

namespace hl::test::clients {

const auto kName = [](const ::testing::TestParamInfo<THLDBKind>& p) {
    return std::string(hl::test::patchlevel::KindName(p.param));
};
INSTANTIATE_TEST_SUITE_P(Kinds, ClientObjects, ::testing::Values(hldbPostgreSQL), kName);

} // namespace hl::test::clients
