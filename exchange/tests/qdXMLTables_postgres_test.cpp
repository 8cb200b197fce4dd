// labels: postgres
// The XML data files on the PostgreSQL test server (HL_TEST_* from scripts/test-databases).
#include "exchange/tests/qdXMLTablesSuite.h"

namespace hl::test::xmltables {

INSTANTIATE_TEST_SUITE_P(Kinds, XmlTables, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>& kindInfo) {
                             return std::string(KindName(kindInfo.param));
                         });

} // namespace hl::test::xmltables
