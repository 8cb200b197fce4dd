// labels: sqlite
// The XML data files on SQLite.
#include "exchange/tests/qdXMLTablesSuite.h"

namespace hl::test::xmltables {

INSTANTIATE_TEST_SUITE_P(Kinds, XmlTables, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kindInfo) {
                             return std::string(KindName(kindInfo.param));
                         });

} // namespace hl::test::xmltables
