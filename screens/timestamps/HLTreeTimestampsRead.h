#pragma once
// Reading a time-entry list for a window: the rule that a list needs a master, the expansion kept over a re-read
// (by the group texts, as group rows carry no record key), the expansion after a filtered read, the count of the
// booking archives the user may see, and the notice after a slow read; on this thread or with the rows fetched on
// a worker thread. The read's context (THLTimestampsReadContext) is in HLTreeTimestamps.h.
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// Some master (main project, project, client, workgroup, task) holds a valid GUID.
bool HLTimestampsHasMaster(const TqdHLTreeTimestampsBase& list);
// The group key (or the user key of a user row) of every expanded row with children.
std::vector<std::string> HLTimestampsSaveExpansionState(const THLTreeNodes& nodes);
// Expands the rows with children whose group or user key is in the state; a list of exactly one entry focuses it.
void HLTimestampsRestoreExpansionState(TqdHLListCore& core, const std::vector<std::string>& state);
// Whether a read expands every row: a user or text filter with at most one top-level row (two with the footer) or
// any text filter; the day grouping.
bool HLTimestampsExpandAllAfterRead(const TqdHLTreeTimestampsBase& list, int topLevelCount);
// The text of the notice after a read of that many seconds and rows; empty when none is due (3 seconds or less, or
// a date range or a record limit narrows the list and the date filter is not all, this or last year).
std::string HLTimestampsSlowReadText(const TqdHLTreeTimestampsBase& list, int nodeCount, double seconds);
// The count of the booking archives; in the single-workgroup mode those of the workgroup or of none.
THLListSQL HLTimestampsBookingArchiveCountSQL(THLWorkgroupMode mode, const std::string& workgroup_nr);

// Reads the list (selecting the key afterwards, else the focused entry): false without a logged-in user, while a
// read runs, without a master (the list is emptied) or when the query fails. The expansion is kept (all expanded
// stays so), the booking-archive count is taken and a slow read is noticed.
bool HLTimestampsRead(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsReadContext& ctx,
                      const std::string& times_nr = std::string());
// The same read with the rows fetched on a worker thread (TqdHLListCore::ReadThread): the rules now, the steps
// after the rows when they arrive on the main thread, then done (false when the fetch failed: the rows that were
// there stay). A read asked while one fetches supersedes it. False when the read was refused or did not start.
// The list, the core and the context must outlive the read.
bool HLTimestampsReadThread(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampsReadContext& ctx,
                            const std::string& times_nr = std::string(), std::function<void(bool ok)> done = nullptr);

} // namespace hl
