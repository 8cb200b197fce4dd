#pragma once
// The statement pieces the sums list and the project analytics list share.
#include <string>

namespace hl {

// The condition of the entry-state filter (entry alias t, project alias p): 1 not accountable, 2 not accounted yet
// (of an accountable project), 3 accounted; empty for 0 (all) and any other value.
std::string HLReportListEntryStateCondition(int state);

} // namespace hl
