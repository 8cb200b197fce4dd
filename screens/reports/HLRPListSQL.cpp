/*
 * Turns the entry-state filter into an SQL condition; the query that takes it must define the
 * aliases t and p.
 */
#include "screens/reports/HLRPListSQL.h"

namespace hl {

std::string HLReportListEntryStateCondition(TqdHLTreeReportingFilterState state) {
    switch (state) {
    case hlrpfsNotAccountable:
        return "t.state = 1";
    case hlrpfsNotAccounted:
        // A null state counts as 0.
        return "(t.state = 0 or t.state is null) and p.accountmode = 2";
    case hlrpfsAccounted:
        return "t.state = 2 and p.accountmode = 2";
    default:
        return std::string();
    }
}

} // namespace hl
