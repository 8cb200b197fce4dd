#pragma once
// What a project list looks up beside its rows, taken from the list's own context at each read: the users (display
// names, the persons in charge with the first name's initial, the active flag) and the workgroup names of the rows;
// whether the list's user may see others' times, workgroups on, today and the pause of the running entry for the
// cells. No window fills these.
#include "screens/projects/HLProjectsCells.h"
#include "screens/projects/HLProjectsRows.h"

namespace hl {

class THLADConnection;

// The row look-ups of the user cache (read on the connection while it is empty, and once more for a user it does
// not hold) and the workgroup names (read on the connection while workgroups are on). Every member of `given` that
// is set stays as it is.
THLProjectsRowServices HLProjectsRowServicesOf(const TqdHLTreeProjectsBase& list, THLADConnection* connection,
                                               THLProjectsRowServices given = {});
// The names of the price tables valid today (read on the connection while none are cached) while the list allows
// price tables (the module on, the right to see them); unset otherwise.
THLProjectsPricetableName HLProjectsPricetableNames(const TqdHLTreeProjectsBase& list, THLADConnection* connection);
// The cell facts of the list's context: others' times by the rights of the list's user, workgroups on, today's date
// (the day given) and whether the running entry is paused.
void HLProjectsFillCellFacts(THLProjectsCellContext& ctx, const TqdHLTreeProjectsBase& list,
                             THLADConnection* connection, TDateTime today);

} // namespace hl
