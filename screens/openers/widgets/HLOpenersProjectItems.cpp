/*
 * Fills the client, project and user openers of the project items lists with calls to
 * HLOpenDialogOfItem, then lets the projects area install its own.
 */
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

void HLInstallProjectItemsOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    THLProjectItemsOpeners& open = HLProjectItemsOpeners();
    const auto byType = [](THLItemType type) {
        // Looks the dialog up by type when called, so later changes to HLDialogOpeners count; the
        // result is dropped.
        return [type](QWidget* owner, const std::string& nr) { HLOpenDialogOfItem(owner, type, nr); };
    };
    // Only empty slots are filled, so an opener set earlier stays.
    if (!open.OpenClient) open.OpenClient = byType(hlitClient);
    if (!open.OpenProject) open.OpenProject = byType(hlitProject);
    if (!open.OpenUser) open.OpenUser = byType(hlitUser);
    HLProjectsInstallProjectItemsOpeners(context);
}

} // namespace hl
