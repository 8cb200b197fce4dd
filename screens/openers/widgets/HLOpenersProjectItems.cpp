#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

void HLInstallProjectItemsOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    THLProjectItemsOpeners& open = HLProjectItemsOpeners();
    const auto byType = [](THLItemType type) {
        return [type](QWidget* owner, const std::string& nr) { HLOpenDialogOfItem(owner, type, nr); };
    };
    if (!open.OpenClient) open.OpenClient = byType(hlitClient);
    if (!open.OpenProject) open.OpenProject = byType(hlitProject);
    if (!open.OpenUser) open.OpenUser = byType(hlitUser);
    if (!open.NewInvoice)
        open.NewInvoice = [context](QWidget* owner, std::string& nr, const std::string& client,
                                    const std::string& project) {
            return HLProjectsOpenNewInvoiceNr(context, owner, nr, client, project);
        };
    if (!open.PickProject)
        open.PickProject = [context](QWidget* owner, std::string& project, std::string& user, std::string& client) {
            return HLProjectsPickProjectForItem(context, owner, project, user, client);
        };
}

} // namespace hl
