#pragma once
// The sums of the project list after its rows exist: the total row over the projects that take times and are
// billable, the users' estimates on their projects, and the aggregated values of main-project, client and group
// rows (sums, earliest start, latest end, the percent of the estimate used, the sub-project orders); the counts that
// screens ask for and the object word shown while reading.
#include "screens/projects/HLProjectsRows.h"

#include <string>

namespace hl {

class TSysConfiguration;

// The percent of the estimate used (halves to the even neighbour), 0 unless both are above 0.
int HLProjectsProgressTarget(int minutesNeeded, int minutesEstimated);

// Recomputes every aggregated value of the rows (the list's RecalcFooterTotal). With the names of the price tables
// (price tables in use) each project row that takes its prices from a price table gets the one in force, its own,
// its main project's, its client's or the system's, and that table's name valid today.
void HLProjectsRecalcTotals(THLTreeNodes& nodes, bool showUsers, const TSysConfiguration* settings,
                            const THLProjectsPricetableName& pricetableName = {});

// The counts over the rows: projects (project, sub-project and main-project rows), the selected or focused ones,
// the selected or focused user rows, the checked projects and the finished ones (state 3).
struct THLProjectsRowCounts {
    int Projects = 0, SelectedProjects = 0, SelectedUsers = 0, CheckedProjects = 0, Finished = 0;
};
THLProjectsRowCounts HLProjectsCountRows(const THLTreeNodes& nodes);

// The object word while reading: "Kunden" while the clients without projects are read, else "Projekte" in the
// visibility mode of one's own, "Projektzuordnungen" in the others.
std::string HLProjectsProgressObjectname(bool readingClients, TqdHLVisibilityMode mode);

} // namespace hl
