/*
 * Brings the derived values in the records of an existing tree up to date, in passes over one list
 * of its nodes, and counts rows for the screens. The total row is summed first, then the price
 * tables in force are settled, the users' estimates go up to their projects, and the projects'
 * values go up to main-project, client and group rows. The passes share nothing but the records,
 * so a later one reads what an earlier one wrote there. Where a row is cleared and the rows below
 * add to it, the node list has to name parents before their children.
 */
#include "screens/projects/HLProjectsSums.h"

#include "model/prices/HLPrices.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Main projects belong to the projects for the total, the price tables and the counts. The
// aggregation names ntProject and ntSubProject itself, because a main project is only a receiver
// there.
bool IsProject(int kind) {
    return kind == ntProject || kind == ntSubProject || kind == ntMainProject;
}
bool IsAggregated(int kind) {
    return kind == ntMainProject || kind == ntClient || kind == ntMasterGroup;
}
// The project takes times and is billed.
bool Counted(const TProjectRec& r) {
    // A main project without a time account holds the sums of its sub-projects; failing this test
    // keeps it out of the total, which would otherwise count those minutes twice.
    return r.Timeaccount && r.accountmode != hlamNone;
}

} // namespace

int HLProjectsProgressTarget(int minutesNeeded, int minutesEstimated) {
    // Also keeps the division below from a zero estimate.
    if (minutesNeeded <= 0 || minutesEstimated <= 0) return 0;
    // There is no cap at 100: 150 of 120 minutes give 125. A half goes to the even side: 1 of 8 is
    // 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(std::nearbyint(100.0 * minutesNeeded / minutesEstimated));
}

namespace {

// The price table in force on every project row that takes its prices from one: the client's and the main
// project's tables handed down from the rows above, then the first set of project, main project, client and system.
void EffectivePricetables(const std::vector<THLTreeNode*>& all, const TSysConfiguration* settings,
                          const THLProjectsPricetableName& name) {
    for (THLTreeNode* node : all) {
        TProjectRec* r = HLProjectRecOf(node);
        if (!r || !IsProject(node->Kind) || r->GetPriceFrom != gpmPricetable) continue;
        THLTreeNode* parent = node->Parent.get();
        if (TProjectRec* p = parent ? HLProjectRecOf(parent) : nullptr) {
            // The client's table reaches a sub-project in two steps, from the client to the main
            // project and from there to the row. Directly below a client the second step is
            // enough; below any other parent the row keeps the values it has.
            THLTreeNode* above = parent->Parent.get();
            if (const TProjectRec* client = above && above->Kind == ntClient ? HLProjectRecOf(above) : nullptr)
                p->client_pricetable_id_nr = client->client_pricetable_id_nr;
            if (parent->Kind == ntMainProject || parent->Kind == ntClient)
                r->client_pricetable_id_nr = p->client_pricetable_id_nr;
            if (parent->Kind == ntMainProject) r->parentproject_pricetable_id_nr = p->project_pricetable_id_nr;
        }
        const std::string table = HLGetPricetableNrFromHierarchy(
            r->client_pricetable_id_nr, r->parentproject_pricetable_id_nr, r->project_pricetable_id_nr, settings);
        // The name is looked up only when the table changes, and an empty table clears the name
        // without a call.
        if (table == r->pricetable_id_nr) continue;
        r->pricetable_id_nr = table;
        r->pricetablename = table.empty() ? std::string() : name(table);
    }
}

} // namespace

void HLProjectsRecalcTotals(THLTreeNodes& nodes, bool showUsers, const TSysConfiguration* settings,
                            const THLProjectsPricetableName& pricetableName) {
    // The passes change records but add, move or remove no node, so one list serves them all.
    const std::vector<THLTreeNode*> all = nodes.All();
    // 1. The total row.
    TProjectRec* total = nullptr;
    for (THLTreeNode* node : all)
        if (node->Kind == ntProjectTotal) {
            total = HLProjectRecOf(node);
            break;
        }
    if (total) {
        // The sums start from zero on every call, since the same rows are recomputed again and
        // again.
        total->minutesneededuser = total->MinutesNeededTeam = total->minutesestimateduser = 0;
        total->MinutesEstimatedTeam = total->MinutesLeftTeam = total->MinutesLeftUser = 0;
        for (THLTreeNode* node : all) {
            const TProjectRec* r = HLProjectRecOf(node);
            if (!r || !IsProject(node->Kind) || !Counted(*r)) continue;
            total->minutesneededuser += r->minutesneededuser;
            total->MinutesNeededTeam += r->MinutesNeededTeam;
            total->minutesestimateduser += r->minutesestimateduser;
            total->MinutesEstimatedTeam += r->MinutesEstimatedTeam;
            total->MinutesLeftTeam += r->MinutesLeftTeam;
            total->MinutesLeftUser += r->MinutesLeftUser;
        }
        // With user rows shown, the users' estimates replace the team's as soon as there are any:
        // team 600 and users 300 + 120 give 420.
        if (showUsers && total->minutesestimateduser > 0) total->MinutesEstimatedTeam = total->minutesestimateduser;
    }
    // 2. The price tables in force.
    if (pricetableName) EffectivePricetables(all, settings, pricetableName);
    // 3. The users' estimates on their projects.
    if (showUsers) {
        for (THLTreeNode* node : all) {
            TProjectRec* r = HLProjectRecOf(node);
            if (!r || node->Kind == ntProjectTotal) continue;
            // Cleared here and refilled by the user rows below it, so the project has to come
            // before its users in the list.
            if (node->Kind == ntProject || node->Kind == ntSubProject) {
                r->minutesestimateduser = 0;
                r->MinutesLeftUser = 0;
            } else if (node->Kind == ntUser) {
                // An overrun stays negative: 60 estimated and 90 needed leave -30. Without an
                // estimate nothing is left.
                r->MinutesLeftUser = r->minutesestimateduser > 0 ? r->minutesestimateduser - r->minutesneededuser : 0;
                for (THLTreeNode* up = node->Parent.get(); up; up = up->Parent.get()) {
                    TProjectRec* p = HLProjectRecOf(up);
                    if (!p || (up->Kind != ntProject && up->Kind != ntSubProject)) continue;
                    p->minutesestimateduser += r->minutesestimateduser;
                    p->MinutesLeftUser += r->MinutesLeftUser;
                    // Set again after each user, so the last one leaves the full sum: users with
                    // 120 and 60 give 180. A project whose users have no estimate keeps the
                    // team's.
                    if (p->minutesestimateduser > 0) p->MinutesEstimatedTeam = p->minutesestimateduser;
                }
            }
        }
    }
    // 4. The aggregated rows.
    for (THLTreeNode* node : all) {
        TProjectRec* r = HLProjectRecOf(node);
        if (!r) continue;
        // Back to the row's own values before its projects add theirs; otherwise a second call
        // would add on top of the first. A main project with its own time account is left out
        // because its minutes are its own.
        if (IsAggregated(node->Kind) && !r->Timeaccount) {
            r->StartDate = r->StartDateOrig;
            r->EndDate = r->EndDateOrig;
            r->FlatratePrice = r->FlatratePriceMP;
            r->MinutesNeededTeam = r->minutesneededuser = r->MinutesNeededWithEstimateTeam = 0;
            r->MinutesEstimatedTeam = r->minutesestimateduser = r->MinutesLeftUser = r->MinutesLeftTeam = 0;
            r->groupbytotalcount = 0;
            // Starts above and below the expected orders, so that the first sub-project sets both
            // ends.
            r->SubProjectOrder_min = 9999;
            r->SubProjectOrder_max = 0;
            continue;
        }
        // Each project walks up to the root itself and so reaches main project, client and group
        // directly. Passing a main project's sums on as well would count its sub-projects twice in
        // the client.
        if (node->Kind != ntProject && node->Kind != ntSubProject) continue;
        r->ProgressTarget = HLProjectsProgressTarget(r->MinutesNeededWithEstimateTeam, r->MinutesEstimatedTeam);
        r->MinutesLeftTeam =
            r->MinutesEstimatedTeam > 0 ? r->MinutesEstimatedTeam - r->MinutesNeededWithEstimateTeam : 0;
        for (THLTreeNode* up = node->Parent.get(); up; up = up->Parent.get()) {
            TProjectRec* a = HLProjectRecOf(up);
            if (!a) continue;
            // Orders of 1 and below stay out of the range; if there are no others, a cleared row
            // keeps 9999 and 0.
            if (up->Kind == ntMainProject && r->subprojectorder > 1) {
                a->SubProjectOrder_min = std::min(a->SubProjectOrder_min, r->subprojectorder);
                a->SubProjectOrder_max = std::max(a->SubProjectOrder_max, r->subprojectorder);
            }
            // The number of projects, flat rates and dates come from every project below, the
            // minutes only from those that pass Counted.
            if (up->Kind == ntClient || up->Kind == ntMasterGroup || (up->Kind == ntMainProject && !a->Timeaccount)) {
                ++a->groupbytotalcount;
                a->FlatratePrice = a->FlatratePrice + r->FlatratePrice;
                if (Counted(*r)) {
                    a->minutesneededuser += r->minutesneededuser;
                    a->MinutesNeededTeam += r->MinutesNeededTeam;
                    a->minutesestimateduser += r->minutesestimateduser;
                    a->MinutesEstimatedTeam += r->MinutesEstimatedTeam;
                    if (r->MinutesNeededWithEstimateTeam > 0)
                        a->MinutesNeededWithEstimateTeam += r->MinutesNeededWithEstimateTeam;
                    // Worked out anew from the sums after each project, as percents cannot be
                    // added: 60 of 120 gives 50, and with 180 of 240 added it is 240 of 360, that
                    // is 67, with 120 minutes left.
                    a->ProgressTarget =
                        HLProjectsProgressTarget(a->MinutesNeededWithEstimateTeam, a->MinutesEstimatedTeam);
                    a->MinutesLeftTeam =
                        a->MinutesEstimatedTeam > 0 ? a->MinutesEstimatedTeam - a->MinutesNeededWithEstimateTeam : 0;
                }
                // A date of 0 means none. Without the special case the 0 would win every minimum;
                // the maximum for the end needs no such case.
                if (r->StartDate > 0)
                    a->StartDate = a->StartDate == 0 ? r->StartDate : std::min(a->StartDate, r->StartDate);
                if (r->EndDate > 0) a->EndDate = std::max(a->EndDate, r->EndDate);
            }
            if (showUsers && a->minutesestimateduser > 0) a->MinutesEstimatedTeam = a->minutesestimateduser;
        }
    }
}

THLProjectsRowCounts HLProjectsCountRows(const THLTreeNodes& nodes) {
    THLProjectsRowCounts c;
    for (const THLTreeNode* node : nodes.All()) {
        // The focused row counts as selected even when it is not marked, and a row that is both
        // counts once.
        const bool marked = node->Selected || node->Focused;
        if (IsProject(node->Kind)) {
            ++c.Projects;
            if (marked) ++c.SelectedProjects;
            if (node->CheckState == csCheckedNormal) ++c.CheckedProjects;
            const TProjectRec* r = HLProjectRecOf(node);
            if (r && r->projectstate == 3) ++c.Finished;
        } else if (node->Kind == ntUser && marked) {
            ++c.SelectedUsers;
        }
    }
    return c;
}

std::string HLProjectsProgressObjectname(bool readingClients, TqdHLVisibilityMode mode) {
    if (readingClients) return "Kunden";
    return mode == hlvmOwn ? "Projekte" : "Projektzuordnungen";
}

} // namespace hl
