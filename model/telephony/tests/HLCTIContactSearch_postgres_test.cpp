// labels: postgres
// The telephony look-ups and the contacts' search column on the PostgreSQL test server (HL_TEST_* from
// scripts/test-databases).
#include "model/telephony/tests/HLCTIContactSearchSuite.h"

namespace hl::test::cti {

HL_CTI_CONTACT_SEARCH_ON(hldbPostgreSQL);

} // namespace hl::test::cti
