// labels: firebird owndb
// The telephony look-ups and the contacts' search column on the Firebird test server (HL_TEST_* from
// scripts/test-databases).
#include "model/telephony/tests/HLCTIContactSearchSuite.h"

namespace hl::test::cti {

HL_CTI_CONTACT_SEARCH_ON(hldbFirebird);

} // namespace hl::test::cti
