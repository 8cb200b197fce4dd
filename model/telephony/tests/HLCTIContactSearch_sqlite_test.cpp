// labels: sqlite
// The telephony look-ups and the contacts' search column on SQLite.
#include "model/telephony/tests/HLCTIContactSearchSuite.h"

namespace hl::test::cti {

HL_CTI_CONTACT_SEARCH_ON(hldbSQLite);

} // namespace hl::test::cti

namespace hl::test::cti {

// A write that fails half-way leaves every contact as it was.
TEST_P(ContactSearch, FailedFillLeavesTheRowsAsTheyWere) {
    // A trigger takes no parameters: the test's own fixed identifier is written into it.
    Exec("create trigger refuse_cti before update of cti_phone on contacts when new.contact_nr = '" + kOfDeletedClient +
         "' begin select raise(abort, 'refused'); end");
    Commit();
    EXPECT_FALSE(HLCTIFillContactSearchNumbers(*C()));
    EXPECT_FALSE(C()->InTransaction());
    for (const TContactRow& r : kContacts) {
        EXPECT_EQ(SearchText(r.Nr), r.Stored ? r.Stored : "") << r.Nr;
        EXPECT_FALSE(Changed(r.Nr)) << r.Nr;
    }
}

} // namespace hl::test::cti
