#include "screens/reports/HLRPListSQL.h"

namespace hl {

std::string HLReportListEntryStateCondition(int state) {
    switch (state) {
    case 1:
        return "t.state = 1";
    case 2:
        return "(t.state = 0 or t.state is null) and p.accountmode = 2";
    case 3:
        return "t.state = 2 and p.accountmode = 2";
    default:
        return std::string();
    }
}

} // namespace hl
