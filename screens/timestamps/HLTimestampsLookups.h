#pragma once
// What a time-entry list looks up beside its rows, taken from the list's own context when it is set up: the
// activities, price-group names, table rates and the system's default table of the rows; the invoice, project-item
// and user names, the local time zone, the anonymisation right and the pause of the cells. No window fills these.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsRows.h"

#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;

// The price table of a project as its entries take it (the project's, the main projects', the client's or the
// system's default).
std::string HLTimestampProjectPricetable(const std::string& projectNr, const TSysConfiguration* settings,
                                         THLADConnection& connection);

// Fills what the cell context leaves empty of the list: the logged-in user and the local time zone's name; other
// users anonymised by the right of the list's user.
void HLTimestampFillCellLookups(THLTimestampCellContext& ctx, const TqdHLTreeTimestampsBase& list);
// Whether the running entry of the list's user is paused now (false without a connection).
bool HLTimestampUserPaused(const TqdHLTreeTimestampsBase& list, THLADConnection* connection);

} // namespace hl
