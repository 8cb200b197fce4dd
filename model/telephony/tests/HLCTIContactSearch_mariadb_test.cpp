// labels: mariadb
// The telephony look-ups and the contacts' search column on the MariaDB test server (HL_TEST_* from
// scripts/test-databases).
#include "model/telephony/tests/HLCTIContactSearchSuite.h"

namespace hl::test::cti {

HL_CTI_CONTACT_SEARCH_ON(hldbMySQL);

} // namespace hl::test::cti
