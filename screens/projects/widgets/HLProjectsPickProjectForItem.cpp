#include "funcs/HLFuncsDesktopContext.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsPickProjectForItem(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                  std::string& project, std::string& user, std::string& client) {
    return ShowProjectPicker(
        owner, project, user, "Bitte wählen Sie ein Projekt für das Sie eine Leistung erfassen möchten.",
        "Projekt für Zuordnung wählen", std::string(), 135, std::string(), client, HLProjectsEnvironmentOf(context));
}

void HLProjectsInstallProjectItemsOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    THLProjectItemsOpeners& open = HLProjectItemsOpeners();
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
