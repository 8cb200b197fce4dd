#pragma once
// The time-entry dialogs that the list commands open, as the dialogs' own code registers them: the commands call
// through here and know nothing of the dialogs' windows. Main thread only.
#include <functional>
#include <string>

namespace hl {

struct THLTimestampsDialogs {
    // The split dialog for an entry: true on OK, with the key of the entry to select afterwards (may be empty).
    std::function<bool(const std::string& times_nr, std::string& newTimes_nr)> ShowTimestampSplit;
};

// The program's registration; members stay empty until a dialog registers itself.
THLTimestampsDialogs& HLTimestampsDialogs();

} // namespace hl
