#pragma once
// The project assignment list on the list core: the project list's rows narrowed by the assignment filter of the
// target user or workgroup (every value bound), marked after each read, and every tick written at once for the
// target through the assignment rules (THLProjectsAssigner), with the count of the assigned projects.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "screens/projects/HLTreeProjects.h"
#include "screens/users/HLProjectsAssign.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// Which projects the list shows of the target's: all, the assigned ones, the others.
enum TqdHLProjectAssignFilterMode : std::uint8_t { hlpafmAll, hlpafmAlreadyAssigned, hlpafmNotAssigned };

struct THLProjectsAssignFilter {
    TqdHLAssignmode Mode = hlamUser;
    // The target user or workgroup (user mode: the first field of a ";"-list is the target).
    std::string FilterUser_Nr, FilterWorkgroup_Nr, MasterWorkgroup_Nr;
    TqdHLProjectAssignFilterMode FilterMode = hlpafmAll;
    THLWorkgroupMode WorkgroupMode = hlwmOff; // off: workgroups are not in use
    TqdHLVisibilityMode Visibility = hlvmAll;
};

// The list's extra condition over the projects (alias p) with its values bound (names beginning with "pa"): the
// assigned or unassigned projects of the target, and, for a user filter with workgroups in use and the visibility
// "own" or "workgroup", the projects of the user's workgroups. Empty when nothing narrows.
THLListSQL HLProjectsAssignFilterSQL(const THLProjectsAssignFilter& filter);

// The reading progress: the text, a blank and the percentage (100 × position / maximum, "%d%%") or "%d / %d".
std::string HLProjectsAssignProgressText(const std::string& text, int position, int maximum, bool percentage);

// "Anzahl Projekte: %d / Zugeordnete Projekte: %d".
std::string HLProjectsAssignCountText(int total, int assigned);

class THLProjectsAssignBinding : public THLProjectsListBinding {
public:
    // The list must live as long as the binding; it is set to the assignment display mode.
    explicit THLProjectsAssignBinding(TqdHLTreeProjectsBase& list);

    THLProjectsAssignFilter Filter;
    bool NotifyUsers = false;
    bool WorkgroupAssignProjectToAllUsers = false;
    // What the progress shows: "Lese Projekte ..." while reading, "Prüfe Zuordnungen "name" ..." while marking.
    std::string ProgressText;
    bool ShowProgressPercentage = false;
    // After every read and every change of a tick: the count text.
    THLEvent<void(const std::string& text)> CountChanged;
    // A coupled user list (user mode) or workgroup list (workgroup mode): its selected rows are the targets, the
    // first of them the one the rows are marked for; none coupled: the filter's target.
    std::optional<THLHook<std::vector<std::string>()>> CoupledTargets;
    // Takes the coupled list's selection into the filter (before a read).
    void TakeCoupledTargets();

    // The project and assigned counts of the rows shown.
    std::string CountText(const TqdHLListCore& core) const;

    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void EndRows(TqdHLListCore& core) override;
    bool HasCheckBox(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // Writes the tick for the target at once (nothing while the core's events are off); the main workgroup of a
    // project cannot be taken from it in multi-workgroup mode.
    bool UserChecked(TqdHLListCore& core, const THLTreeNode& node, TqdHLCheckState state) override;

private:
    THLProjectsAssigner Assigner(TqdHLListCore& core) const;
    TqdHLTreeProjectsBase& fProjects;
};

} // namespace hl
